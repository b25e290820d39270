// What a laid-out text may cost and where it may reach: a text of any length is laid out only as far
// as the screen shows, a text too big for its box is laid out smaller until it fits, and a font
// file that cannot be opened is told once.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <hb.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "platform/sdl/text_layout.hpp"

namespace {

sdlhost::FontSet& fonts() {
    static sdlhost::FontSet f;
    return f;
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

Surface laid(const sdlhost::TextRequest& r) { return Surface(sdlhost::layoutText(fonts(), r)); }

// Every pixel the same, so that a bound that is not reached changes nothing.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// The rows and columns with ink.
SDL_Rect inkOf(const SDL_Surface* s) {
    int l = s->w, t = s->h, r = -1, b = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) > 64) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    }
    return {l, t, r + 1 - l, b + 1 - t};
}

int pitchAt(int px) {
    TTF_Font* f = fonts().fontFor(U'A', HB_SCRIPT_LATIN, px, false);
    return f ? TTF_FontLineSkip(f) : px;
}

std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += piece;
    return s;
}

// The screen a text is laid out for: 1280 by 720 pixels.
constexpr int kScreenW = 1280, kScreenH = 720;

TEST(TextLimits, ATextOfAnyLengthIsLaidOutOnlyAsFarAsTheScreenShows) {
    ASSERT_FALSE(fonts().empty());
    const int px = 24, pitch = pitchAt(px), lines = kScreenH / pitch + 1;
    struct Case {
        const char* what;
        std::string text;
        int box;
        bool oneLine;
    } cases[] = {
        {"words that wrap to thousands of lines", repeated("kiss the lagoon ", 200 * 1024), 400, false},
        {"thousands of short lines", repeated("kiss\n", 200 * 1024), 400, false},
        {"one word without a break", std::string(200 * 1024, 'k'), 400, true},
        {"one line in no box", repeated("kiss the lagoon ", 200 * 1024), 0, true},
        {"Japanese without spaces", repeated("時間切れになる前に", 200 * 1024), 400, false},
        {"ten megabytes", repeated("kiss the lagoon ", 10 * 1024 * 1024), 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdlhost::TextRequest req{c.text, px, false, eng::Align::Left, c.box, 0, kScreenW, kScreenH};
        EXPECT_LE(sdlhost::layoutLines(fonts(), req).size(), static_cast<std::size_t>(lines));
        const Surface s = laid(req);
        ASSERT_NE(s, nullptr) << "the text shows nothing";
        // A line of ink each side at most beyond the lines: never more than the screen needs.
        EXPECT_LE(s->w, kScreenW);
        EXPECT_LE(s->h, (lines + 2) * pitch);
        const SDL_Rect ink = inkOf(s.get());
        // What the screen shows of it is drawn.
        if (c.oneLine) EXPECT_GT(ink.w, kScreenW / 2);
        else EXPECT_GT(ink.h, kScreenH / 2);
    }
}

TEST(TextLimits, WithinTheScreenATextIsLaidOutAsWithoutABound) {
    const int px = 24, pitch = pitchAt(px), lines = kScreenH / pitch;
    struct Case {
        const char* what;
        std::string text;
        int box;
    } cases[] = {
        // As many lines as fill the screen, and one line as wide as it.
        {"a screen of lines", repeated("kiss\n", static_cast<std::size_t>(lines) * 5 - 1), 400},
        {"a line as wide as the screen", "Fill the kiss Meter before time runs out and do not kiss when someone is watching", 0},
        {"a paragraph", "Tap to Kiss. Fill the kiss Meter before time runs out. Don't kiss when someone is watch.", 300},
        {"Arabic", "انقر للتقبيل. املأ عداد القبلات قبل انتهاء الوقت. لا تقبّل عندما ينظر أحد.", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface unbounded = laid({c.text, px, false, eng::Align::Center, c.box});
        ASSERT_NE(unbounded, nullptr);
        ASSERT_LE(unbounded->w, kScreenW) << "the case is meant to fit the screen";
        const Surface bounded = laid({c.text, px, false, eng::Align::Center, c.box, 0, kScreenW, kScreenH});
        EXPECT_TRUE(samePixels(unbounded.get(), bounded.get())) << "a bound that is not reached changed the text";
    }
}

TEST(TextLimits, ATextTooBigForItsBoxIsLaidOutSmallerUntilItFits) {
    const int px = 30;
    struct Case {
        const char* what;
        std::string text;
        int boxW, boxH;
        bool shrinks;
    } cases[] = {
        {"a word that fits", "Nederlands", 300, 60, false},
        {"a word wider than its box", "Nederlands", 120, 60, true},
        {"a long Ukrainian name", "український", 127, 37, true},
        {"Vietnamese marks in a box one line tall", "Tiếng Việt", 300, 32, true},
        {"lines in a box one line tall", "Remplissez la jauge de bisous avant la fin du temps", 400, 50, true},
        {"lines in a box they fit", "Remplissez la jauge de bisous avant la fin du temps", 400, 160, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface fitted = laid({c.text, px, true, eng::Align::Center, c.boxW, c.boxH});
        ASSERT_NE(fitted, nullptr);
        if (!c.shrinks) {
            const Surface anyHeight = laid({c.text, px, true, eng::Align::Center, c.boxW});
            EXPECT_TRUE(samePixels(anyHeight.get(), fitted.get())) << "a text that fits its box was changed";
            continue;
        }
        const Surface free = laid({c.text, px, true, eng::Align::Center, 0});
        ASSERT_NE(free, nullptr);
        const SDL_Rect was = inkOf(free.get()), ink = inkOf(fitted.get());
        EXPECT_LT(ink.w, was.w) << "it is no smaller";
        EXPECT_LE(fitted->w, c.boxW) << "wider than its box";
        EXPECT_LE(ink.w, c.boxW);
        // Its lines centred on the box, its ink inside the box's height.
        const double middle = fitted->h / 2.0;
        EXPECT_GE(ink.y, middle - c.boxH / 2.0 - 0.5);
        EXPECT_LE(ink.y + ink.h, middle + c.boxH / 2.0 + 0.5);
    }
    // A box far too small: no smaller than a third of the size, and shown rather than lost.
    const Surface tiny = laid({"Nederlands", px, true, eng::Align::Center, 10, 5});
    const Surface third = laid({"Nederlands", px / 3, true, eng::Align::Center, 0});
    ASSERT_TRUE(tiny && third);
    EXPECT_EQ(inkOf(tiny.get()).w, inkOf(third.get()).w);
}

TEST(TextLimits, AFontFileThatCannotBeOpenedIsToldOnce) {
    eng::LogCapture capture;
    const std::vector<std::pair<std::string, std::string>> files{{"Noto Sans", "/nonexistent/lagoonette/NotoSans-Regular.ttf"}};
    sdlhost::FontSet broken(files);
    for (int px = 10; px < 40; ++px)
        for (bool bold : {false, true}) EXPECT_EQ(broken.fontFor(U'A', HB_SCRIPT_LATIN, px, bold), nullptr);
    // No text can be laid out with it, and nothing fails.
    EXPECT_EQ(sdlhost::layoutText(broken, {"kiss", 24, false, eng::Align::Left, 100}), nullptr);
    const std::vector<std::string> log = capture.lines();
    ASSERT_EQ(log.size(), 1u) << "told " << log.size() << " times:\n" << capture.joined();
    EXPECT_NE(log[0].find("/nonexistent/lagoonette/NotoSans-Regular.ttf"), std::string::npos) << log[0];
}

}  // namespace
