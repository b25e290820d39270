#include "line_breaks.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <map>
#include <memory>

namespace sdlhost {

namespace {

// One iterator per locale, made on first use (making one loads its rules and dictionaries).
icu::BreakIterator* iteratorFor(const char* locale) {
    thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>> made;
    auto it = made.find(locale);
    if (it == made.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> bi(icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
        if (U_FAILURE(status)) bi.reset();
        it = made.emplace(locale, std::move(bi)).first;
    }
    return it->second.get();
}

UScriptCode scriptOf(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode s = uscript_getScript(static_cast<UChar32>(c), &status);
    return U_SUCCESS(status) ? s : USCRIPT_INVALID_CODE;
}

bool isHangul(char32_t c) { return scriptOf(c) == USCRIPT_HANGUL; }

// Letters, digits and ideographs: the characters a Korean word is made of, that keep together.
bool isWordPart(char32_t c) {
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
        case U_LB_ALPHABETIC:
        case U_LB_AMBIGUOUS:
        case U_LB_NUMERIC:
        case U_LB_IDEOGRAPHIC:
        case U_LB_H2:
        case U_LB_H3:
        case U_LB_JL:
        case U_LB_JV:
        case U_LB_JT: return true;
        default: return false;
    }
}

// The breaks of `para` by the rules of `locale`, in code points; null when ICU cannot break.
bool breaksBy(const char* locale, const std::u32string& para, std::vector<std::size_t>& out) {
    icu::BreakIterator* bi = iteratorFor(locale);
    if (!bi) return false;
    // UTF-16 for ICU, with the code point each unit starts; a value no character has shows as
    // the replacement mark, as it is drawn.
    icu::UnicodeString text;
    std::vector<std::size_t> pointAt;
    for (std::size_t i = 0; i < para.size(); ++i) {
        char32_t c = para[i];
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        text.append(static_cast<UChar32>(c));
        while (pointAt.size() < static_cast<std::size_t>(text.length())) pointAt.push_back(i);
    }
    pointAt.push_back(para.size());
    bi->setText(text);
    out.clear();
    bi->first();
    for (int32_t at = bi->next(); at != icu::BreakIterator::DONE; at = bi->next()) {
        const std::size_t p = pointAt[static_cast<std::size_t>(at)];
        if (p > 0 && p < para.size()) out.push_back(p);
    }
    return true;
}

}  // namespace

LineBreaks lineBreaksOf(const std::u32string& para) {
    bool kana = false, hangul = false, han = false;
    for (char32_t c : para) {
        switch (scriptOf(c)) {
            case USCRIPT_HIRAGANA:
            case USCRIPT_KATAKANA: kana = true; break;
            case USCRIPT_HANGUL: hangul = true; break;
            case USCRIPT_HAN: han = true; break;
            default: break;
        }
    }
    LineBreaks b;
    const char* plain = kana ? "ja" : han && !hangul ? "zh" : "";
    if (!breaksBy(plain, para, b.allowed)) {
        for (std::size_t i = 1; i < para.size(); ++i)
            if (para[i - 1] == U' ' && para[i] != U' ') b.allowed.push_back(i);
    }
    if (kana && breaksBy("ja@lw=phrase", para, b.preferred)) return b;
    b.preferred = b.allowed;
    if (hangul) {
        // Korean words stay whole: no break between two parts of a word.
        std::erase_if(b.preferred, [&](std::size_t p) {
            const char32_t before = para[p - 1], after = para[p];
            return (isHangul(before) || isHangul(after)) && isWordPart(before) && isWordPart(after);
        });
    }
    return b;
}

}  // namespace sdlhost
