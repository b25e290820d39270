#include "text_layout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <vector>

namespace sdlhost {

namespace {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
        bool ok = n >= 0;
        for (int k = 1; ok && k <= n; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) ok = false;
            else cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        if (!ok) {
            out += U'\uFFFD';  // a broken byte shows as a replacement mark
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) out += {static_cast<char>(0xc0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3f))};
        else if (c < 0x10000)
            out += {static_cast<char>(0xe0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3f)), static_cast<char>(0x80 | (c & 0x3f))};
        else
            out += {static_cast<char>(0xf0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3f)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3f)), static_cast<char>(0x80 | (c & 0x3f))};
    }
    return out;
}

// A piece of a line of one level, one script and one font; its characters in logical order.
struct Run {
    std::u32string text;
    TTF_Font* font = nullptr;
    unsigned script = 0;
    int level = 0;
    SDL_Surface* surf = nullptr;
};

// Runs of one embedding level, one script and one font, in display order.
std::vector<Run> runsOf(FontSet& fonts, const std::u32string& line, const TextRequest& req) {
    std::vector<Run> runs;
    const auto n = static_cast<FriBidiStrIndex>(line.size());
    if (n == 0) return runs;
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType dir = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, levels.data()))
        std::fill(levels.begin(), levels.end(), 0);

    // Scripts: common characters (spaces, digits, marks) take the script around them.
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(n);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (FriBidiStrIndex i = 0; i < n; ++i) {
        hb_script_t s = hb_unicode_script(uf, line[i]);
        if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = last;
        scripts[i] = s;
        if (s != HB_SCRIPT_INVALID) last = s;
    }
    hb_script_t next = HB_SCRIPT_LATIN;
    for (FriBidiStrIndex i = n; i-- > 0;) {
        if (scripts[i] == HB_SCRIPT_INVALID) scripts[i] = next;
        else next = scripts[i];
    }

    for (FriBidiStrIndex i = 0; i < n; ++i) {
        TTF_Font* f = fonts.fontFor(line[i], scripts[i], req.px, req.bold);
        if (!runs.empty() && runs.back().level == levels[i] && runs.back().script == scripts[i] && runs.back().font == f) {
            runs.back().text += line[i];
        } else {
            runs.push_back(Run{std::u32string(1, line[i]), f, static_cast<unsigned>(scripts[i]), levels[i], nullptr});
        }
    }
    // Display order: from the highest level down to the lowest odd one, reverse every stretch
    // of runs at that level or above.
    int maxLevel = 0, minOdd = 1000;
    for (const Run& r : runs) {
        maxLevel = std::max(maxLevel, r.level);
        if (r.level % 2) minOdd = std::min(minOdd, r.level);
    }
    for (int lv = maxLevel; lv >= minOdd && lv > 0; --lv) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < lv) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= lv) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return runs;
}

void freeRuns(std::vector<Run>& runs) {
    for (Run& r : runs)
        if (r.surf) SDL_FreeSurface(r.surf);
    runs.clear();
}

// Shapes every run; returns the line's width, and its ascent and descent in pixels.
int shape(std::vector<Run>& runs, int& ascent, int& descent) {
    int w = 0;
    ascent = descent = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (Run& r : runs) {
        if (!r.font) continue;
        char tag[5];
        hb_tag_t t = hb_script_to_iso15924_tag(static_cast<hb_script_t>(r.script));
        tag[0] = static_cast<char>(t >> 24), tag[1] = static_cast<char>(t >> 16), tag[2] = static_cast<char>(t >> 8),
        tag[3] = static_cast<char>(t), tag[4] = 0;
        TTF_SetFontScriptName(r.font, tag);
        TTF_SetFontDirection(r.font, (r.level % 2) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        const std::string utf8 = encodeUtf8(r.text);
        r.surf = TTF_RenderUTF8_Blended(r.font, utf8.c_str(), white);
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        descent = std::max(descent, -TTF_FontDescent(r.font));
        if (r.surf) w += r.surf->w;
    }
    return w;
}

int widthOf(FontSet& fonts, const std::u32string& line, const TextRequest& req) {
    auto runs = runsOf(fonts, line, req);
    int w = 0;
    for (Run& r : runs) {
        if (!r.font) continue;
        int rw = 0, rh = 0;
        TTF_SetFontDirection(r.font, (r.level % 2) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        if (TTF_SizeUTF8(r.font, encodeUtf8(r.text).c_str(), &rw, &rh) == 0) w += rw;
    }
    return w;
}

bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The paragraph cut into lines no wider than the box, at spaces or between wide characters.
std::vector<std::u32string> wrap(FontSet& fonts, const std::u32string& para, const TextRequest& req) {
    if (req.boxWidth <= 0 || widthOf(fonts, para, req) <= req.boxWidth) return {para};
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (start < para.size()) {
        std::size_t lastFit = std::u32string::npos;  // a break after which the rest goes on
        for (std::size_t i = start + 1; i <= para.size(); ++i) {
            const bool canBreak = i == para.size() || para[i] == U' ' || isWide(para[i]) || isWide(para[i - 1]);
            if (!canBreak) continue;
            if (widthOf(fonts, para.substr(start, i - start), req) <= req.boxWidth) lastFit = i;
            else break;
        }
        if (lastFit == std::u32string::npos) {
            // Not even one word fits: the word stands alone on its line.
            lastFit = para.find(U' ', start + 1);
            if (lastFit == std::u32string::npos) lastFit = para.size();
        }
        lines.push_back(para.substr(start, lastFit - start));
        start = lastFit;
        while (start < para.size() && para[start] == U' ') ++start;
    }
    return lines;
}

}  // namespace

std::vector<DisplayRun> displayRuns(FontSet& fonts, const std::string& line, int px) {
    TextRequest req;
    req.px = px;
    std::vector<DisplayRun> out;
    for (Run& r : runsOf(fonts, decodeUtf8(line), req)) out.push_back({r.text, r.level});
    return out;
}

SDL_Surface* layoutText(FontSet& fonts, const TextRequest& req) {
    if (req.text.empty() || fonts.empty() || req.px <= 0) return nullptr;
    std::u32string all = decodeUtf8(req.text);
    std::vector<std::u32string> lines;
    std::size_t from = 0;
    while (from <= all.size()) {
        std::size_t nl = all.find_first_of(U"\n\r", from);
        std::u32string para = all.substr(from, nl == std::u32string::npos ? std::u32string::npos : nl - from);
        for (auto& l : wrap(fonts, para, req)) lines.push_back(std::move(l));
        if (nl == std::u32string::npos) break;
        from = nl + ((all[nl] == U'\r' && nl + 1 < all.size() && all[nl + 1] == U'\n') ? 2 : 1);
    }

    struct Laid {
        std::vector<Run> runs;
        int w, ascent, descent;
    };
    std::vector<Laid> laid;
    int width = 0, height = 0;
    TTF_Font* any = fonts.fontFor(U'A', HB_SCRIPT_LATIN, req.px, req.bold);
    const int skip = any ? TTF_FontLineSkip(any) : req.px;
    for (auto& l : lines) {
        Laid x{runsOf(fonts, l, req), 0, 0, 0};
        x.w = shape(x.runs, x.ascent, x.descent);
        if (x.runs.empty() && any) x.ascent = TTF_FontAscent(any), x.descent = -TTF_FontDescent(any);
        width = std::max(width, x.w);
        height += std::max(skip, x.ascent + x.descent);
        laid.push_back(std::move(x));
    }
    SDL_Surface* out = nullptr;
    if (width > 0 && height > 0) {
        const int boxW = std::max(width, req.boxWidth);
        out = SDL_CreateRGBSurfaceWithFormat(0, boxW, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    }
    int y = 0;
    for (Laid& x : laid) {
        if (out) {
            const int lineH = std::max(skip, x.ascent + x.descent);
            int pen = req.align == eng::Align::Left ? 0 : req.align == eng::Align::Right ? out->w - x.w : (out->w - x.w) / 2;
            for (Run& r : x.runs) {
                if (!r.surf) continue;
                SDL_SetSurfaceBlendMode(r.surf, SDL_BLENDMODE_BLEND);
                SDL_Rect dst{pen, y + x.ascent - TTF_FontAscent(r.font), r.surf->w, r.surf->h};
                SDL_BlitSurface(r.surf, nullptr, out, &dst);
                pen += r.surf->w;
            }
            y += lineH;
        }
        freeRuns(x.runs);
    }
    return out;
}

}  // namespace sdlhost
