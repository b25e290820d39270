#include "text_layout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "line_breaks.hpp"

namespace sdlhost {

namespace {

// At most `limit` characters: the rest of a text longer than any screen shows is never decoded.
std::u32string decodeUtf8(const std::string& s, std::size_t limit = std::u32string::npos) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size() && out.size() < limit) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
        bool ok = n >= 0;
        for (int k = 1; ok && k <= n; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) ok = false;
            else cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;  // no such character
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
    int baseline = 0;  // the row of the baseline in `surf`
};

// The direction a paragraph reads in, from its first strong character; neutral when it has none.
FriBidiParType directionOf(const std::u32string& para) {
    if (para.empty()) return FRIBIDI_PAR_ON;
    const auto n = static_cast<FriBidiStrIndex>(para.size());
    std::vector<FriBidiChar> chars(para.begin(), para.end());
    std::vector<FriBidiCharType> types(static_cast<std::size_t>(n));
    fribidi_get_bidi_types(chars.data(), n, types.data());
    return fribidi_get_par_direction(types.data(), n);
}

// Runs of one embedding level, one script and one font, in display order. `dir` is the
// direction of the paragraph the line belongs to, so that every line of it reads the same way.
std::vector<Run> runsOf(FontSet& fonts, const std::u32string& line, const TextRequest& req, FriBidiParType dir = FRIBIDI_PAR_ON) {
    std::vector<Run> runs;
    const auto n = static_cast<FriBidiStrIndex>(line.size());
    if (n == 0) return runs;
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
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

void setUpFont(const Run& r) {
    char tag[5];
    hb_tag_t t = hb_script_to_iso15924_tag(static_cast<hb_script_t>(r.script));
    tag[0] = static_cast<char>(t >> 24), tag[1] = static_cast<char>(t >> 16), tag[2] = static_cast<char>(t >> 8),
    tag[3] = static_cast<char>(t), tag[4] = 0;
    TTF_SetFontScriptName(r.font, tag);
    TTF_SetFontDirection(r.font, (r.level % 2) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

bool rowHasInk(const SDL_Surface* s, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
        if (row[x] >> 24) return true;
    return false;
}

// The rows of `s` that hold ink, or an empty range (top > bottom).
std::pair<int, int> inkRows(const SDL_Surface* s) {
    int top = 0, bottom = s->h - 1;
    while (top <= bottom && !rowHasInk(s, top)) ++top;
    while (bottom >= top && !rowHasInk(s, bottom)) --bottom;
    return {top, bottom};
}

// SDL_ttf puts the baseline of a run at the font's ascent, lower by what its glyphs reach above
// the ascent; the surface grows by what they reach above it or below the descent.
int baselineIn(const Run& r) {
    const int ascent = TTF_FontAscent(r.font);
    const int extra = r.surf->h - TTF_FontHeight(r.font);
    if (extra <= 0 || !rowHasInk(r.surf, 0)) return ascent;
    if (!rowHasInk(r.surf, r.surf->h - 1)) return ascent + extra;
    // Both ways: what its own letters reach above the ascent.
    int top = ascent;
    for (char32_t c : r.text) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphIsProvided32(r.font, c) && TTF_GlyphMetrics32(r.font, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
            top = std::max(top, maxy);
    }
    return ascent + std::min(top - ascent, extra);
}

// The run's text cut so that it is at most `room` pixels wide (a run wider than the screen is never
// drawn whole); false when nothing of it fits.
bool cutToRoom(Run& r, int px, int room) {
    if (room <= 0) return false;
    // No glyph of the game's fonts is twice as wide as its size: a run shorter than that needs no measuring.
    if (r.text.size() * 2 * static_cast<std::size_t>(px) <= static_cast<std::size_t>(room)) return true;
    for (int tries = 0; tries < 16 && !r.text.empty(); ++tries) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.font, encodeUtf8(r.text).c_str(), &w, &h) != 0 || w <= room) return true;
        const auto keep = static_cast<std::size_t>(static_cast<double>(r.text.size()) * room / w);
        r.text.resize(std::min(keep, r.text.size() - 1));
    }
    return !r.text.empty();
}

// Shapes every run, up to `maxWidth` pixels of them when that is above 0; returns the line's width.
int shape(std::vector<Run>& runs, int px, int maxWidth) {
    int w = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (Run& r : runs) {
        if (!r.font) continue;
        setUpFont(r);
        if (maxWidth > 0 && !cutToRoom(r, px, maxWidth - w)) break;
        const std::string utf8 = encodeUtf8(r.text);
        r.surf = TTF_RenderUTF8_Blended(r.font, utf8.c_str(), white);
        if (!r.surf) continue;
        SDL_SetSurfaceBlendMode(r.surf, SDL_BLENDMODE_BLEND);
        r.baseline = baselineIn(r);
        w += r.surf->w;
    }
    return w;
}

int widthOf(FontSet& fonts, const std::u32string& text, const TextRequest& req, FriBidiParType dir) {
    int w = 0;
    for (Run& r : runsOf(fonts, text, req, dir)) {
        if (!r.font) continue;
        int rw = 0, rh = 0;
        setUpFont(r);
        if (TTF_SizeUTF8(r.font, encodeUtf8(r.text).c_str(), &rw, &rh) == 0) w += rw;
    }
    return w;
}

// The letter whose height is the body of a script's line, the part a reader centres by:
// capitals for the cased scripts, alef for Arabic, the letters up to the headline for
// Devanagari, a consonant for Thai and Hebrew, a full-width character for CJK.
char32_t bodyLetter(unsigned script) {
    switch (static_cast<hb_script_t>(script)) {
        case HB_SCRIPT_ARABIC: return U'\u0627';
        case HB_SCRIPT_HEBREW: return U'\u05D4';
        case HB_SCRIPT_DEVANAGARI: return U'\u0915';
        case HB_SCRIPT_THAI: return U'\u0E01';
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_BOPOMOFO: return U'\u56FD';
        case HB_SCRIPT_HIRAGANA: return U'\u3042';
        case HB_SCRIPT_KATAKANA: return U'\u30A2';
        case HB_SCRIPT_HANGUL: return U'\uD55C';
        case HB_SCRIPT_CYRILLIC: return U'\u041D';
        case HB_SCRIPT_GREEK: return U'\u0397';
        default: return U'H';
    }
}

// Heights above the baseline in pixels (below it: negative).
struct Span {
    int top = 0, bottom = 0;
};

// The body of a run in its font: the body letter of its script, or, where the font lacks it,
// the run's own letters.
Span bodyOf(const Run& r) {
    Span s{TTF_FontAscent(r.font), TTF_FontDescent(r.font)};  // a font with none of them: its own heights
    bool any = false;
    auto add = [&](char32_t c) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (!TTF_GlyphIsProvided32(r.font, c) || TTF_GlyphMetrics32(r.font, c, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxy <= miny)
            return;
        s.top = any ? std::max(s.top, maxy) : maxy;
        s.bottom = any ? std::min(s.bottom, miny) : miny;
        any = true;
    };
    add(bodyLetter(r.script));
    if (!any)
        for (char32_t c : r.text) add(c);
    return s;
}

struct Line {
    std::u32string text;
    FriBidiParType dir = FRIBIDI_PAR_ON;
};

// Cuts one paragraph into lines no wider than the box: at the breaks a reader expects, each
// piece between two of them measured once (the spaces after a piece hang at the end of a line).
// A piece too long for a line of its own breaks wherever the plain rules allow, and what still
// does not fit stands alone on its line, wider than the box.
class Wrapper {
public:
    Wrapper(FontSet& fonts, const TextRequest& req, const std::u32string& para, std::vector<Line>& out, std::size_t maxLines)
        : fonts_(fonts), req_(req), para_(para), dir_(directionOf(para)), out_(out), maxLines_(maxLines) {}

    void run() {
        if (req_.boxWidth <= 0 || para_.empty() || width(para_) <= req_.boxWidth) {
            emit(0, para_.size());
            return;
        }
        const LineBreaks breaks = lineBreaksOf(para_);
        fill(0, para_.size(), breaks.preferred, &breaks.allowed);
    }

private:
    struct Piece {
        std::size_t from, end, to;  // its letters are [from, end), its spaces [end, to)
        int width = 0, spaces = 0;
    };

    int width(const std::u32string& s) { return widthOf(fonts_, s, req_, dir_); }

    bool full() const { return out_.size() >= maxLines_; }
    void emit(std::size_t from, std::size_t end) {
        if (!full()) out_.push_back({para_.substr(from, end - from), dir_});
    }

    void fill(std::size_t from, std::size_t to, const std::vector<std::size_t>& at, const std::vector<std::size_t>* fallback) {
        std::vector<Piece> pieces;
        std::size_t start = from;
        auto add = [&](std::size_t stop) {
            std::size_t end = stop;
            while (end > start && para_[end - 1] == U' ') --end;
            Piece p{start, end, stop};
            p.width = end > start ? width(para_.substr(start, end - start)) : 0;
            if (stop > end) p.spaces = spaceWidth() * static_cast<int>(stop - end);
            pieces.push_back(p);
            start = stop;
        };
        for (std::size_t p : at)
            if (p > from && p < to) add(p);
        add(to);

        const int box = req_.boxWidth;
        for (std::size_t i = 0; i < pieces.size() && !full();) {
            if (pieces[i].width > box) {
                // Too long for a line of its own.
                bool inside = false;
                if (fallback)
                    for (std::size_t p : *fallback) inside = inside || (p > pieces[i].from && p < pieces[i].end);
                if (inside) fill(pieces[i].from, pieces[i].end, *fallback, nullptr);
                else emit(pieces[i].from, pieces[i].end);
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            int w = pieces[i].width;
            while (j < pieces.size() && w + pieces[j - 1].spaces + pieces[j].width <= box) {
                w += pieces[j - 1].spaces + pieces[j].width;
                ++j;
            }
            // The pieces were measured apart; the line, shaped whole, may come out wider or narrower.
            while (j > i + 1 && width(para_.substr(pieces[i].from, pieces[j - 1].end - pieces[i].from)) > box) --j;
            while (j < pieces.size() && width(para_.substr(pieces[i].from, pieces[j].end - pieces[i].from)) <= box) ++j;
            emit(pieces[i].from, pieces[j - 1].end);
            i = j;
        }
    }

    int spaceWidth() {
        if (space_ < 0) space_ = width(U" ");
        return space_;
    }

    FontSet& fonts_;
    const TextRequest& req_;
    const std::u32string& para_;
    FriBidiParType dir_;
    std::vector<Line>& out_;
    std::size_t maxLines_;
    int space_ = -1;
};

// The pitch of every line: that of the Latin face, whatever the script, so that a text is as tall
// in every language.
int pitchOf(FontSet& fonts, const TextRequest& req) {
    TTF_Font* latin = fonts.fontFor(U'A', HB_SCRIPT_LATIN, req.px, req.bold);
    return std::max(1, latin ? TTF_FontLineSkip(latin) : req.px);
}

// The lines a screen can show of the text: all of them when the request sets no screen size.
std::size_t maxLinesOf(const TextRequest& req, int pitch) {
    if (req.maxHeight <= 0) return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(req.maxHeight / pitch) + 1;
}

std::vector<Line> linesOf(FontSet& fonts, const TextRequest& req, std::size_t maxLines) {
    // A character takes at least a pixel of a line: what lies past the lines a screen can show
    // is not even decoded.
    std::size_t chars = std::u32string::npos;
    if (req.maxWidth > 0 && maxLines != std::numeric_limits<std::size_t>::max())
        chars = maxLines * static_cast<std::size_t>(req.maxWidth);
    const std::u32string all = decodeUtf8(req.text, chars);
    std::vector<Line> lines;
    std::size_t from = 0;
    while (from <= all.size() && lines.size() < maxLines) {
        const std::size_t nl = all.find_first_of(U"\n\r", from);
        const std::u32string para = all.substr(from, nl == std::u32string::npos ? std::u32string::npos : nl - from);
        Wrapper(fonts, req, para, lines, maxLines).run();
        if (nl == std::u32string::npos) break;
        from = nl + ((all[nl] == U'\r' && nl + 1 < all.size() && all[nl + 1] == U'\n') ? 2 : 1);
    }
    return lines;
}

// A text laid out and shaped, not yet drawn.
struct Block {
    struct Laid {
        std::vector<Run> runs;
        int w = 0;
        int baseline = 0;  // from the top of the line box
    };
    std::vector<Laid> lines;
    int pitch = 0, width = 0;
    int inkTop = 0, inkBottom = -1;  // rows of real ink from the top of the first line box; none when top > bottom
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    Block(Block&& o) noexcept { *this = std::move(o); }
    Block& operator=(Block&& o) noexcept {
        std::swap(lines, o.lines);
        pitch = o.pitch, width = o.width, inkTop = o.inkTop, inkBottom = o.inkBottom;
        return *this;
    }
    ~Block() {
        for (Laid& l : lines) freeRuns(l.runs);
    }
    int height() const { return static_cast<int>(lines.size()) * pitch; }
};

Block build(FontSet& fonts, const TextRequest& req) {
    Block b;
    b.pitch = pitchOf(fonts, req);
    // Inside its line box a line's body is centred: the body of the fonts its runs use (an Arabic
    // or a Devanagari face has other heights than the Latin one).
    const std::vector<Line> lines = linesOf(fonts, req, maxLinesOf(req, b.pitch));
    bool anyInk = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        Block::Laid x{runsOf(fonts, lines[k].text, req, lines[k].dir)};
        x.w = shape(x.runs, req.px, req.maxWidth);
        Span body;
        bool any = false;
        for (const Run& r : x.runs) {
            if (!r.surf) continue;
            const Span s = bodyOf(r);
            body.top = any ? std::max(body.top, s.top) : s.top;
            body.bottom = any ? std::min(body.bottom, s.bottom) : s.bottom;
            any = true;
        }
        x.baseline = (b.pitch + body.top + body.bottom + 1) / 2;
        const int lineTop = static_cast<int>(k) * b.pitch;
        for (const Run& r : x.runs) {
            if (!r.surf) continue;
            const auto [top, bottom] = inkRows(r.surf);
            if (top > bottom) continue;
            const int t = lineTop + x.baseline - r.baseline + top, u = lineTop + x.baseline - r.baseline + bottom + 1;
            b.inkTop = anyInk ? std::min(b.inkTop, t) : t;
            b.inkBottom = anyInk ? std::max(b.inkBottom, u) : u;
            anyInk = true;
        }
        b.width = std::max(b.width, x.w);
        b.lines.push_back(std::move(x));
    }
    return b;
}

// 1 when the block's ink fits the request's box, else the share of its size that would make it fit.
double fitOf(const Block& b, const TextRequest& req) {
    double f = 1;
    if (req.boxWidth > 0 && b.width > req.boxWidth) f = static_cast<double>(req.boxWidth) / b.width;
    if (req.boxHeight > 0 && b.inkTop <= b.inkBottom) {
        // The lines are centred on the box: the ink must lie within half the box of their middle.
        const double middle = b.height() / 2.0;
        const double reach = 2 * std::max(middle - b.inkTop, b.inkBottom - middle);
        if (reach > req.boxHeight) f = std::min(f, req.boxHeight / reach);
    }
    return f;
}

SDL_Surface* draw(Block& b, const TextRequest& req) {
    // Ink beyond the line boxes (tall marks, deep descenders) widens the margin on both sides, so
    // that the line boxes stay in the middle of the picture.
    const int height = b.height();
    const int margin = b.inkTop > b.inkBottom ? 0 : std::max({0, -b.inkTop, b.inkBottom - height});
    if (b.width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(b.width, req.boxWidth), height + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t k = 0; k < b.lines.size(); ++k) {
        Block::Laid& x = b.lines[k];
        const int lineTop = margin + static_cast<int>(k) * b.pitch;
        int pen = req.align == eng::Align::Left ? 0 : req.align == eng::Align::Right ? out->w - x.w : (out->w - x.w) / 2;
        for (Run& r : x.runs) {
            if (!r.surf) continue;
            SDL_Rect dst{pen, lineTop + x.baseline - r.baseline, r.surf->w, r.surf->h};
            SDL_BlitSurface(r.surf, nullptr, out, &dst);
            pen += r.surf->w;
        }
    }
    return out;
}

}  // namespace

std::vector<DisplayRun> displayRuns(FontSet& fonts, const std::string& line, int px) {
    TextRequest req;
    req.px = px;
    std::vector<DisplayRun> out;
    for (Run& r : runsOf(fonts, decodeUtf8(line), req)) out.push_back({r.text, r.level});
    return out;
}

std::vector<std::string> layoutLines(FontSet& fonts, const TextRequest& req) {
    std::vector<std::string> out;
    if (req.text.empty() || fonts.empty() || req.px <= 0) return out;
    for (const Line& l : linesOf(fonts, req, maxLinesOf(req, pitchOf(fonts, req)))) out.push_back(encodeUtf8(l.text));
    return out;
}

SDL_Surface* layoutText(FontSet& fonts, const TextRequest& asked) {
    if (asked.text.empty() || fonts.empty() || asked.px <= 0) return nullptr;
    TextRequest req = asked;
    if (req.maxWidth > 0) req.boxWidth = std::min(req.boxWidth, req.maxWidth);
    Block b = build(fonts, req);
    // Too big for its box: smaller until it fits, down to a third of its size (a text that needs
    // more has a box that is wrong, and grows out of it).
    const int smallest = std::max(1, asked.px / 3);
    for (int tries = 0; tries < 8 && req.px > smallest; ++tries) {
        const double f = fitOf(b, req);
        if (f >= 1) break;
        req.px = std::clamp(static_cast<int>(std::floor(req.px * f)), smallest, req.px - 1);
        b = build(fonts, req);
    }
    return draw(b, req);
}

}  // namespace sdlhost
