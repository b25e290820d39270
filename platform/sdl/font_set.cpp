/*
 * Picks an open SDL_ttf font for a character. Construction fills the face list, from fontconfig or
 * from given files. fontFor tries the face named for the script, then the rest in list order,
 * opening each through a cache keyed by face, size and boldness. If SDL_ttf does not start, the
 * list stays empty and fontFor gives null. The cache owns the fonts, so pointers handed out last
 * only until trim or the destructor.
 */
#include "font_set.hpp"

#include "engine/log.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <cctype>

namespace sdlhost {

namespace {

// The families in fallback order; the first that draws a character wins, after the script's own.
const char* const kFamilies[] = {
    "Noto Sans",           "Noto Sans Arabic", "Noto Sans Hebrew",   "Noto Sans Devanagari",
    "Noto Sans Thai",      "Noto Sans CJK JP", "DejaVu Sans",        "Droid Sans Fallback",
};

bool sameFamily(const std::string& a, const std::string& b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a has. The casts keep bytes above 0x7F from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The file of a family at a weight, only when fontconfig has that very family.
bool match(const char* family, int weight, std::string& file, int& index, bool& exactWeight) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, weight);
    // Substitution adds fallback families and defaults, so the match is the nearest font, perhaps
    // of another family: a request for Noto Sans Thai can come back as DejaVu Sans, which the name
    // test below refuses.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!found) return false;
    bool ok = false;
    FcChar8* fam = nullptr;
    FcChar8* path = nullptr;
    int idx = 0, w = 0;
    if (FcPatternGetString(found, FC_FAMILY, 0, &fam) == FcResultMatch && sameFamily(reinterpret_cast<char*>(fam), family) &&
        FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &idx);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &w);
        // The string belongs to the found pattern, so it is copied before the pattern is
        // destroyed.
        file = reinterpret_cast<char*>(path);
        index = idx;
        // Bold is 200 in fontconfig: a semibold face of 180 gives false here, though its file is
        // still filled in.
        exactWeight = w >= weight;
        ok = true;
    }
    FcPatternDestroy(found);
    return ok;
}

}  // namespace

FontSet::FontSet() {
    if (TTF_Init() != 0) {  // counted; let go in the destructor
        eng::logWarning("text", std::string("cannot start SDL_ttf (") + TTF_GetError() + ")");
        return;
    }
    ttfStarted_ = true;
    FcInit();
    std::string missing;
    for (const char* family : kFamilies) {
        Face f;
        f.family = family;
        bool exact = false;
        if (!match(family, FC_WEIGHT_REGULAR, f.file, f.index, exact)) {
            missing += (missing.empty() ? "" : ", ") + f.family;
            continue;
        }
        // boldFile may be set without realBold; open uses it only when realBold is true.
        if (match(family, FC_WEIGHT_BOLD, f.boldFile, f.boldIndex, exact) && exact) f.realBold = true;
        faces_.push_back(std::move(f));
    }
    if (faces_.empty()) eng::logWarning("text", "no fonts found (install fonts-noto-core and fonts-noto-cjk); texts are not drawn");
    else if (!missing.empty()) eng::logWarning("text", "fonts not found: " + missing + "; some scripts may show boxes");
}

// realBold stays false for these faces, so bold is drawn synthetically from the given file.
FontSet::FontSet(const std::vector<std::pair<std::string, std::string>>& files) {
    if (TTF_Init() != 0) {
        eng::logWarning("text", std::string("cannot start SDL_ttf (") + TTF_GetError() + ")");
        return;
    }
    ttfStarted_ = true;
    for (const auto& [family, file] : files) {
        Face f;
        f.family = family;
        f.file = file;
        faces_.push_back(std::move(f));
    }
}

FontSet::~FontSet() {
    // Fonts must be closed while SDL_ttf is still running.
    trim();
    if (ttfStarted_) TTF_Quit();
}

void FontSet::trim() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
}

std::vector<std::string> FontSet::families() const {
    std::vector<std::string> out;
    for (const auto& f : faces_) out.push_back(f.family);
    return out;
}

TTF_Font* FontSet::open(std::size_t face, int px, bool bold) {
    auto key = std::make_tuple(face, px, bold);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    const Face& f = faces_[face];
    const bool useBoldFile = bold && f.realBold;
    TTF_Font* font = TTF_OpenFontIndex(useBoldFile ? f.boldFile.c_str() : f.file.c_str(), px, useBoldFile ? f.boldIndex : f.index);
    // Told once a file: it is asked for again at every size a text is drawn at.
    if (!font && unopenable_.insert(useBoldFile ? f.boldFile : f.file).second)
        eng::logWarning("text", "cannot open " + (useBoldFile ? f.boldFile : f.file) + " (" + TTF_GetError() + "); its script may show boxes");
    else if (bold && !useBoldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A failed open is kept as null too, so the same face, size and boldness is not tried again
    // until trim.
    open_[key] = font;
    return font;
}

std::size_t FontSet::primaryFace(unsigned script) const {
    const char* want = "Noto Sans";
    switch (static_cast<hb_script_t>(script)) {
        case HB_SCRIPT_ARABIC: want = "Noto Sans Arabic"; break;
        case HB_SCRIPT_HEBREW: want = "Noto Sans Hebrew"; break;
        case HB_SCRIPT_DEVANAGARI: want = "Noto Sans Devanagari"; break;
        case HB_SCRIPT_THAI: want = "Noto Sans Thai"; break;
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_HANGUL:
        case HB_SCRIPT_BOPOMOFO: want = "Noto Sans CJK JP"; break;
        default: break;
    }
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].family == want) return i;
    // Index 0 is valid only with at least one face, which fontFor checks before calling.
    return 0;
}

TTF_Font* FontSet::fontFor(char32_t cp, unsigned script, int px, bool bold) {
    if (faces_.empty()) return nullptr;
    const std::size_t first = primaryFace(script);
    TTF_Font* firstFont = open(first, px, bold);
    if (firstFont && TTF_GlyphIsProvided32(firstFont, cp)) return firstFont;
    // With all eight families found, a Hangul character missing from face 5 is looked for in faces
    // 0 to 4, then 6 and 7; each face tried is opened at this size and stays cached.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (i == first) continue;
        TTF_Font* f = open(i, px, bold);
        if (f && TTF_GlyphIsProvided32(f, cp)) return f;
    }
    return firstFont;  // shows the missing-glyph box
}

}  // namespace sdlhost
