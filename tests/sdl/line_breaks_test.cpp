// Where Korean may break into lines: between words, at the spaces, even where a word holds a
// digit or a Latin letter ("3단계", "A조").
#include "platform/sdl/line_breaks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A UTF-8 text with '|' where a line may start, as the paragraph (without the marks) and the
// code point positions of the marks.
struct Marked {
    std::u32string para;
    std::vector<std::size_t> breaks;
};

Marked unmark(const std::string& text) {
    Marked m;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(n);
        if (c == U'|') m.breaks.push_back(m.para.size());
        else m.para.push_back(c);
    }
    return m;
}

TEST(LineBreaks, KoreanWithADigitOrALatinLetterInAWordBreaksOnlyAtSpaces) {
    const char* cases[] = {
        "3단계",
        "지금 |3단계를 |시작해요",
        "단계3 |완료",
        "제12단계에서 |만나요",
        "A조가 |이겼어요",
        "키스Meter를 |채우세요",
        "Lv3단계 |도전",
        "더 |많은 |스테이지가 |기다려요",
    };
    for (const char* text : cases) {
        const Marked m = unmark(text);
        EXPECT_EQ(sdlhost::lineBreaksOf(m.para).preferred, m.breaks) << text;
    }
}

}  // namespace
