#include "platform/sdl/text_layout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <hb.h>

#include <string>
#include <vector>

#include "engine/library.hpp"
#include "engine/registry.hpp"
#include "picture.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "temp_dir.hpp"

namespace {

sdlhost::FontSet& fonts() {
    static sdlhost::FontSet f;
    return f;
}

// Surfaces freed at the end of the test.
struct Laid {
    SDL_Surface* s;
    explicit Laid(const sdlhost::TextRequest& r) : s(sdlhost::layoutText(fonts(), r)) {}
    ~Laid() {
        if (s) SDL_FreeSurface(s);
    }
    // The top and bottom rows with ink.
    std::pair<int, int> inkRows() const {
        int lo = s->h, hi = -1;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) > 128) lo = std::min(lo, y), hi = std::max(hi, y);
        }
        return {lo, hi};
    }
    // The leftmost and rightmost columns with ink.
    std::pair<int, int> inkColumns() const {
        int lo = s->w, hi = -1;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        }
        return {lo, hi};
    }
};

TEST(TextLayout, EveryScriptOfTheGameHasAFontThatDrawsIt) {
    struct Case {
        const char* script;
        char32_t cp;
        hb_script_t hb;
    } cases[] = {
        {"Latin", U'A', HB_SCRIPT_LATIN},       {"Cyrillic", U'Ж', HB_SCRIPT_CYRILLIC},
        {"Greek", U'Ω', HB_SCRIPT_GREEK},       {"Arabic", U'م', HB_SCRIPT_ARABIC},
        {"Persian", U'پ', HB_SCRIPT_ARABIC},    {"Hebrew", U'ש', HB_SCRIPT_HEBREW},
        {"Devanagari", U'क', HB_SCRIPT_DEVANAGARI}, {"Thai", U'ก', HB_SCRIPT_THAI},
        {"Han", U'世', HB_SCRIPT_HAN},          {"Hiragana", U'か', HB_SCRIPT_HIRAGANA},
        {"Hangul", U'한', HB_SCRIPT_HANGUL},
    };
    ASSERT_FALSE(fonts().empty());
    for (const Case& c : cases) {
        for (bool bold : {false, true}) {
            TTF_Font* f = fonts().fontFor(c.cp, c.hb, 24, bold);
            ASSERT_NE(f, nullptr) << c.script;
            EXPECT_TRUE(TTF_GlyphIsProvided32(f, c.cp)) << c.script << (bold ? " bold" : "");
        }
    }
    // A character from another script inside a run still finds its glyph.
    TTF_Font* f = fonts().fontFor(U'世', HB_SCRIPT_LATIN, 24, false);
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, U'世'));
}

TEST(TextLayout, RunsComeInDisplayOrder) {
    using Runs = std::vector<std::pair<std::u32string, int>>;
    auto runs = [](const std::string& s) {
        Runs out;
        // Neighbours of one level are one stretch of text, whatever fonts they took.
        for (auto& r : sdlhost::displayRuns(fonts(), s, 24)) {
            if (!out.empty() && out.back().second == r.level) out.back().first += r.text;
            else out.emplace_back(r.text, r.level);
        }
        return out;
    };
    // Left-to-right text with a Hebrew word: the word stays in place, shaped right to left.
    EXPECT_EQ(runs("play שלום now"), (Runs{{U"play ", 0}, {U"שלום", 1}, {U" now", 0}}));
    // A right-to-left paragraph: the Latin word goes to the left of the Arabic one before it.
    EXPECT_EQ(runs("مرحبا Hello"), (Runs{{U"Hello", 2}, {U"مرحبا ", 1}}));
    // Arabic with Western digits: the number reads left to right inside the sentence.
    auto mixed = runs("المستوى 12");
    ASSERT_FALSE(mixed.empty());
    EXPECT_EQ(mixed.front().first, U"12");
    EXPECT_EQ(mixed.back().first, U"المستوى ");
    EXPECT_EQ(runs("こんにちは"), (Runs{{U"こんにちは", 0}}));
}

TEST(TextLayout, AlignsInsideTheBoxAndWrapsWhatDoesNotFit) {
    const int box = 400;
    Laid left({"lagoon", 24, false, eng::Align::Left, box});
    Laid right({"lagoon", 24, false, eng::Align::Right, box});
    Laid centre({"lagoon", 24, false, eng::Align::Center, box});
    ASSERT_TRUE(left.s && right.s && centre.s);
    EXPECT_EQ(left.s->w, box);
    EXPECT_LT(left.inkColumns().first, 10);
    EXPECT_GT(right.inkColumns().second, box - 10);
    const auto [cl, cr] = centre.inkColumns();
    EXPECT_NEAR((cl + cr) / 2.0, box / 2.0, 6);

    Laid one({"word", 24, false, eng::Align::Left, box});
    Laid many({"a kiss in the lagoon while the watchers look away and the meter fills", 24, false, eng::Align::Left, 200});
    Laid lines({"one\ntwo\r\nthree", 24, false, eng::Align::Left, box});
    ASSERT_TRUE(one.s && many.s && lines.s);
    EXPECT_GE(many.s->h, 3 * one.s->h);
    EXPECT_EQ(many.s->w, 200);  // no line is wider than the box
    EXPECT_EQ(lines.s->h, 3 * one.s->h);
    // Japanese has no spaces and still breaks.
    Laid ja({"こんにちは世界こんにちは世界こんにちは世界", 24, false, eng::Align::Left, 120});
    ASSERT_TRUE(ja.s);
    EXPECT_EQ(ja.s->w, 120);
    EXPECT_GE(ja.s->h, 3 * one.s->h);
}

// Lines break where a reader of the language expects: Japanese between phrases, Korean between
// words, Thai between words (it has no spaces), Chinese between any two characters.
TEST(TextLayout, LinesBreakByTheRulesOfTheirLanguage) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* language;
        const char* text;
        int px, box;
        Lines lines;
    } cases[] = {
        {"Latin", "Fill the kiss Meter before time runs out", 32, 350, {"Fill the kiss Meter", "before time runs out"}},
        {"Japanese", "まだまだステージがあるよ", 32, 340, {"まだまだステージが", "あるよ"}},
        {"Japanese", "時間切れになる前にキスメーターを満タンにしよう", 32, 400, {"時間切れになる前に", "キスメーターを満タンに", "しよう"}},
        {"Korean", "더 많은 스테이지가 기다려요", 32, 340, {"더 많은 스테이지가", "기다려요"}},
        {"Thai", "เติมมาตรวัดจูบให้เต็มก่อนหมดเวลา", 32, 260, {"เติมมาตรวัดจูบให้", "เต็มก่อนหมดเวลา"}},
        {"Chinese", "在时间用完之前填满亲吻槽", 32, 208, {"在时间用完之", "前填满亲吻槽"}},
        // A phrase longer than the line breaks wherever the plain rules allow.
        {"Japanese", "キスメーター", 32, 140, {"キスメー", "ター"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        EXPECT_EQ(sdlhost::layoutLines(fonts(), {c.text, c.px, true, eng::Align::Center, c.box}), c.lines);
    }
}

// A text drawn by the window host sits in the middle of its field's box in every script, as Latin
// does: in a box one line tall (where a font taller than the Latin one pushed its text down) and
// in a tall one (where the text hung from the top). Letters alone have their ink in the middle;
// marks above and descenders below move the ink of a word a little off it.
TEST(TextLayout, EveryScriptSitsInTheMiddleOfItsBox) {
    const double letters = 0.04, marks = 0.16;  // of the size: how far the ink's middle may be off
    struct Case {
        const char* script;
        const char* text;
        double tolerance;
    } cases[] = {
        {"Latin", "HOME", letters},           {"Latin", "Instructions", letters},  {"Arabic", "كلا", letters},
        {"Hebrew", "הוראות", letters},        {"Devanagari", "कमल", letters},      {"Thai", "หมดเวลา", letters},
        {"Japanese", "遊び方", letters},       {"Korean", "게임 방법", letters},     {"Chinese", "游戏说明", letters},
        {"Latin", "Time Up", marks},          {"Arabic", "التعليمات", marks},      {"Persian", "راهنمای بازی", marks},
        {"Devanagari", "निर्देश", marks},       {"Devanagari", "हिंदी", marks},        {"Thai", "วิธีเล่น", marks},
    };
    const int px = 48, gap = 60, n = static_cast<int>(std::size(cases));
    TTF_Font* latin = fonts().fontFor(U'A', HB_SCRIPT_LATIN, px, true);
    ASSERT_NE(latin, nullptr);
    for (const int boxH : {TTF_FontLineSkip(latin), 3 * px}) {
        SCOPED_TRACE("box " + std::to_string(boxH) + " tall");
        // One field per case, one under the other, black on white.
        std::string children;
        for (int k = 0; k < n; ++k)
            children += std::string(k ? "," : "") + "{\"name\": \"t" + std::to_string(k) + "\", \"x\": 20, \"y\": " +
                        std::to_string(gap + k * (boxH + gap)) + ", \"text\": {\"value\": \"" + cases[k].text +
                        "\", \"size\": " + std::to_string(px) + ", \"bold\": true, \"color\": \"#000000\", \"align\": \"center\"," +
                        " \"width\": 760, \"height\": " + std::to_string(boxH) + "}}";
        const std::string json = "{\"stage\": {\"width\": 800, \"height\": " + std::to_string(gap + n * (boxH + gap)) +
                                 ", \"fps\": 30, \"root\": \"main\", \"background\": \"#ffffff\"}, \"symbols\": {\"main\": {\"children\": [" +
                                 children + "]}}}";
        eng::Library library;
        eng::Registry registry;
        std::string error;
        ASSERT_TRUE(library.loadText(json, ".", error)) << error;
        sdlhost::HostOptions o;
        o.offscreen = true;
        sdlhost::SdlHost host(library, registry, o);
        ASSERT_TRUE(host.start(error)) << error;
        host.tick();
        sdltest::TempDir dir;
        ASSERT_TRUE(host.savePng((dir.path / "texts.png").string(), error)) << error;
        sdltest::Picture pic(dir.path / "texts.png");
        ASSERT_NE(pic.s, nullptr);
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(std::string(cases[k].script) + ": " + cases[k].text);
            const int boxTop = gap + k * (boxH + gap);
            int top = -1, bottom = -1;
            for (int y = boxTop - gap / 2; y < boxTop + boxH + gap / 2; ++y)
                if (pic.near({20, y, 760, 1}, 0x000000, 200) > 0) {
                    if (top < 0) top = y;
                    bottom = y;
                }
            ASSERT_GE(top, 0) << "no ink";
            EXPECT_NEAR((top + bottom + 1) / 2.0, boxTop + boxH / 2.0, cases[k].tolerance * px);
        }
    }
}

TEST(TextLayout, EmptyAndBrokenTextsDoNotFail) {
    EXPECT_EQ(sdlhost::layoutText(fonts(), {"", 24, false, eng::Align::Left, 100}), nullptr);
    EXPECT_EQ(sdlhost::layoutText(fonts(), {"x", 0, false, eng::Align::Left, 100}), nullptr);
    Laid broken({std::string("ok \xff\xfe \xe3\x81 end"), 24, false, eng::Align::Left, 300});
    EXPECT_NE(broken.s, nullptr);
    Laid word({"unbreakablewordthatiswiderthanitsbox", 24, false, eng::Align::Left, 50});
    ASSERT_NE(word.s, nullptr);
    EXPECT_GT(word.s->w, 50);  // shown whole rather than cut
}

}  // namespace
