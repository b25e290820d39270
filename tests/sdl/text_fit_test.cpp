// A text in a box of exactly its own width: the measure that wraps it and the picture drawn of it
// agree to the pixel, so it stays on one line, and one pixel less breaks it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text_layout.hpp"

namespace {

sdlhost::FontSet& fitFonts() {
    static sdlhost::FontSet f;
    return f;
}

// The width of the text laid out without a box, as drawn.
int drawnWidth(const std::string& text, int px, bool bold) {
    SDL_Surface* s = sdlhost::layoutText(fitFonts(), {text, px, bold, eng::Align::Left, 0});
    if (!s) return -1;
    const int w = s->w;
    SDL_FreeSurface(s);
    return w;
}

TEST(TextFit, ALineExactlyAsWideAsItsBoxStaysOneLine) {
    struct Case {
        const char* language;
        const char* text;
        int px;
        bool bold;
    } cases[] = {
        {"Latin", "Fill the kiss Meter", 32, true},
        {"Latin", "more games", 24, false},
        {"Korean", "더 많은 스테이지가", 32, true},
        {"Japanese", "まだまだステージがあるよ", 32, false},
        {"Arabic", "املأ عداد القبلة", 28, false},
        {"Thai", "เติมมาตรวัดจูบให้เต็ม", 30, true},
    };
    ASSERT_FALSE(fitFonts().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        const int w = drawnWidth(c.text, c.px, c.bold);
        ASSERT_GT(w, 0);
        EXPECT_EQ(sdlhost::layoutLines(fitFonts(), {c.text, c.px, c.bold, eng::Align::Center, w}), std::vector<std::string>{c.text})
            << "in a box of its own width, " << w << " px";
        SDL_Surface* s = sdlhost::layoutText(fitFonts(), {c.text, c.px, c.bold, eng::Align::Center, w});
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, w) << "the line came out wider than its box";
        SDL_FreeSurface(s);
        EXPECT_GE(sdlhost::layoutLines(fitFonts(), {c.text, c.px, c.bold, eng::Align::Center, w - 1}).size(), 2u)
            << "a pixel narrower, it still fit on one line";
    }
}

// The same for a line of a longer paragraph: the first line of each is exactly as wide as the box
// (the space after it hangs past the box's end).
TEST(TextFit, ALineOfAParagraphExactlyAsWideAsItsBoxIsNotBrokenEarlier) {
    struct Case {
        const char* language;
        std::vector<std::string> lines;
        int px;
        bool bold;
    } cases[] = {
        {"Latin", {"Fill the kiss Meter", "in time"}, 32, true},
        {"Latin", {"Tap the watcher who looks", "to turn him"}, 24, false},
        {"Korean", {"더 많은 스테이지가", "기다려요"}, 32, true},
        {"Japanese", {"まだまだステージが", "あるよ"}, 32, true},
        {"Arabic", {"املأ عداد القبلة", "قبل"}, 28, false},
    };
    for (const Case& c : cases) {
        const std::string joined = c.lines[0] + (c.language == std::string("Japanese") ? "" : " ") + c.lines[1];
        SCOPED_TRACE(std::string(c.language) + ": " + joined);
        const int w = drawnWidth(c.lines[0], c.px, c.bold);
        ASSERT_GT(w, 0);
        EXPECT_EQ(sdlhost::layoutLines(fitFonts(), {joined, c.px, c.bold, eng::Align::Center, w}), c.lines)
            << "in a box as wide as the first line, " << w << " px";
        SDL_Surface* s = sdlhost::layoutText(fitFonts(), {joined, c.px, c.bold, eng::Align::Center, w});
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, w) << "a line came out wider than its box";
        SDL_FreeSurface(s);
    }
}

}  // namespace
