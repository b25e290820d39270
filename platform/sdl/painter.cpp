#include "painter.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/text_field.hpp"
#include "text_layout.hpp"

namespace sdlhost {

namespace {

SDL_Color colorOf(eng::Color c, double alpha) {
    const double a = std::clamp(static_cast<double>(c & 0xff) * alpha, 0.0, 255.0);
    return {static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(std::lround(a))};
}

bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// Raster sizes in steps, so that a small change of scale reuses the picture already made.
int bucket(double v) {
    int n = std::max(1, static_cast<int>(std::ceil(v)));
    int step = 1;
    while (step * 64 < n) step *= 2;
    return (n + step - 1) / step * step;
}

// The bytes of a picture file; false with the reason when it is not a readable, non-empty file.
bool readPicture(const std::string& file, std::string& out, std::string& why) {
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    if (type != std::filesystem::file_type::regular) {
        why = type == std::filesystem::file_type::not_found ? "no such file" : "not a file";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
        out.append(buf, n);
        if (out.size() > (std::size_t{1} << 30)) break;
    }
    if (std::ferror(f.get())) why = std::strerror(errno);
    else if (out.empty()) why = "empty file";
    else if (out.size() > (std::size_t{1} << 30)) why = "larger than 1 GB";
    return why.empty();
}

// Every pixel white, its alpha kept: the shape a glow is drawn from.
void whiten(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00ffffff;
    }
    SDL_UnlockSurface(s);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::string assetDir, LogFn log)
    : renderer_(renderer), assetDir_(std::move(assetDir)), log_(log), fonts_(log) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::clear(eng::Color background) {
    SDL_Color c = colorOf(background | 0xff, 1);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::endFrame() {
    images_.endFrame();
    texts_.endFrame();
    // Texts scaled by a tween open a font per size; past a few dozen, start afresh.
    if (fonts_.openFonts() > 48) fonts_.trim();
}

void Painter::fill(SDL_FRect r, eng::Color color, double alpha, float rx, float ry) {
    const SDL_Color c = colorOf(color, alpha);
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    rx = std::min(rx, r.w / 2);
    ry = std::min(ry, r.h / 2);
    if (rx < 0.5f || ry < 0.5f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // A fan from the centre round the four corner arcs.
    constexpr int kSteps = 8;
    std::vector<SDL_Vertex> v;
    v.reserve(4 * (kSteps + 1) + 1);
    const SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
    v.push_back({centre, c, {0, 0}});
    const float cx[4] = {r.x + r.w - rx, r.x + rx, r.x + rx, r.x + r.w - rx};
    const float cy[4] = {r.y + ry, r.y + ry, r.y + r.h - ry, r.y + r.h - ry};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            const double a = (corner * 90.0 + 90.0 * i / kSteps) * M_PI / 180.0;
            v.push_back({{cx[corner] + rx * static_cast<float>(std::cos(a)), cy[corner] - ry * static_cast<float>(std::sin(a))}, c, {0, 0}});
        }
    std::vector<int> idx;
    const int rim = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= rim; ++i) idx.insert(idx.end(), {0, i, i == rim ? 1 : i + 1});
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

SDL_Surface* Painter::loadSurface(const std::string& path, int w, int h) {
    // A picture that failed once is not tried again at every size it is drawn at.
    if (reported_.count(path)) return nullptr;
    const std::string file = assetDir_ + "/" + path;
    std::string bytes, why;
    SDL_Surface* s = nullptr;
    if (readPicture(file, bytes, why)) {
        // The loaders see only bytes in memory: never a folder, a pipe or a file that fails mid-read.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) s = isSvg(path) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
        if (rw) SDL_RWclose(rw);  // the sized loader leaves the stream open
        if (!s) why = IMG_GetError();
    }
    if (!s) {
        reported_.insert(path);
        log_("image: cannot load " + file + " (" + why + "); it is not drawn");
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

SDL_Texture* Painter::image(const std::string& path, int w, int h, bool silhouette) {
    const bool svg = isSvg(path);
    std::string key = path;
    if (svg) key.append("@").append(std::to_string(w)).append("x").append(std::to_string(h));
    if (silhouette) key.append("#s");
    if (auto* e = images_.find(key)) return e->tex;
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = loadSurface(path, w, h)) {
        if (silhouette) whiten(s);
        tex = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    return images_.put(key, {tex, w, h}).tex;
}

TextureCache::Entry* Painter::text(const std::string& text, int px, bool bold, eng::Align align, int boxW) {
    if (text.empty() || px <= 0) return nullptr;
    std::string key = text;
    key.append("\x1f").append(std::to_string(px)).append(bold ? "b" : "r").append(std::to_string(static_cast<int>(align)));
    key.append("/").append(std::to_string(boxW));
    if (auto* e = texts_.find(key)) return e;
    TextureCache::Entry e;
    if (SDL_Surface* s = layoutText(fonts_, {text, px, bold, align, boxW})) {
        e.tex = SDL_CreateTextureFromSurface(renderer_, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
        if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    }
    return &texts_.put(key, e);
}

void Painter::glowBehind(SDL_Texture* silhouette, SDL_FRect r, const eng::GlowFilter& g, double alpha, float blurX, float blurY) {
    if (!silhouette) return;
    // A soft halo: the shape in the glow's colour, grown in a few steps, fainter outwards.
    const SDL_Color c = colorOf(g.color | 0xff, g.alpha * alpha);
    const double layer = std::min(1.0, g.strength / 4.0) * 0.4;
    SDL_SetTextureColorMod(silhouette, c.r, c.g, c.b);
    for (int i = 3; i >= 1; --i) {
        const float dx = blurX * static_cast<float>(i) / 3, dy = blurY * static_cast<float>(i) / 3;
        SDL_FRect grown{r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy};
        SDL_SetTextureAlphaMod(silhouette, static_cast<Uint8>(std::lround(c.a * layer)));
        SDL_RenderCopyF(renderer_, silhouette, nullptr, &grown);
    }
    SDL_SetTextureColorMod(silhouette, 255, 255, 255);
    SDL_SetTextureAlphaMod(silhouette, 255);
}

void Painter::glowBehindFill(SDL_FRect r, const eng::GlowFilter& g, double alpha, float blurX, float blurY, float rx, float ry) {
    const double layer = std::min(1.0, g.strength / 4.0) * 0.4;
    for (int i = 3; i >= 1; --i) {
        const float dx = blurX * static_cast<float>(i) / 3, dy = blurY * static_cast<float>(i) / 3;
        fill({r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy}, g.color | 0xff, g.alpha * alpha * layer, rx + dx, ry + dy);
    }
}

void Painter::drawText(const std::string& str, int px, eng::Color color, SDL_FRect box, eng::Align align, double alpha) {
    TextureCache::Entry* t = text(str, px, false, align, static_cast<int>(box.w));
    if (!t || !t->tex) return;
    const SDL_Color c = colorOf(color, alpha);
    SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->tex, c.a);
    const float x = box.x + (box.w - static_cast<float>(t->w)) / 2;
    SDL_FRect dst{align == eng::Align::Left ? box.x : x, box.y + (box.h - static_cast<float>(t->h)) / 2, static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer_, t->tex, nullptr, &dst);
}

void Painter::draw(const std::vector<eng::DrawItem>& items, const Stretch& st) {
    for (const eng::DrawItem& d : items) {
        const eng::Rect wr = st.toWindow(d.rect);
        SDL_FRect r{static_cast<float>(wr.x), static_cast<float>(wr.y), static_cast<float>(wr.w), static_cast<float>(wr.h)};
        const double unitX = std::abs(d.scaleX) * st.sx, unitY = std::abs(d.scaleY) * st.sy;  // pixels per clip unit
        const float blurX = d.glow ? static_cast<float>(d.glow->blurX * st.sx) : 0;
        const float blurY = d.glow ? static_cast<float>(d.glow->blurY * st.sy) : 0;
        switch (d.kind) {
            case eng::DrawItem::Kind::Fill: {
                const float rx = static_cast<float>(d.radius * unitX), ry = static_cast<float>(d.radius * unitY);
                if (d.glow) glowBehindFill(r, *d.glow, d.alpha, blurX, blurY, rx, ry);
                fill(r, d.color, d.alpha, rx, ry);
                break;
            }
            case eng::DrawItem::Kind::Image: {
                if (!d.image || r.w <= 0 || r.h <= 0) break;
                const int w = bucket(r.w), h = bucket(r.h);
                if (d.glow) glowBehind(image(*d.image, w, h, true), r, *d.glow, d.alpha, blurX, blurY);
                if (SDL_Texture* tex = image(*d.image, w, h, false)) {
                    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(std::clamp(d.alpha, 0.0, 1.0) * 255)));
                    // A negative scale shows the picture mirrored.
                    const int flip = (d.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
                    SDL_RenderCopyExF(renderer_, tex, nullptr, &r, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
                }
                break;
            }
            case eng::DrawItem::Kind::Text: {
                if (!d.text) break;
                const eng::TextStyle& s = d.text->style();
                // Laid out at the vertical scale, then stretched to the horizontal one.
                const int px = static_cast<int>(std::lround(s.size * unitY));
                if (px <= 0 || unitY <= 0) break;
                const int boxW = static_cast<int>(std::lround(s.width * unitY));
                TextureCache::Entry* t = text(s.text, px, s.bold, s.align, boxW);
                if (!t || !t->tex) break;
                const float stretchX = static_cast<float>(unitX / unitY);
                // The laid-out lines are centred on the field's box.
                SDL_FRect dst{r.x, r.y + (r.h - static_cast<float>(t->h)) / 2, static_cast<float>(t->w) * stretchX, static_cast<float>(t->h)};
                if (t->w > boxW) {
                    // Wider than its box (one long word): it grows out from where it is aligned.
                    const float extra = static_cast<float>(t->w - boxW) * stretchX;
                    if (s.align == eng::Align::Center) dst.x -= extra / 2;
                    else if (s.align == eng::Align::Right) dst.x -= extra;
                }
                if (d.glow) {
                    const SDL_Color g = colorOf(d.glow->color | 0xff, d.glow->alpha * d.alpha);
                    SDL_SetTextureColorMod(t->tex, g.r, g.g, g.b);
                    for (int i = 3; i >= 1; --i) {
                        const float dx = blurX * static_cast<float>(i) / 3, dy = blurY * static_cast<float>(i) / 3;
                        SDL_FRect grown{dst.x - dx, dst.y - dy, dst.w + 2 * dx, dst.h + 2 * dy};
                        SDL_SetTextureAlphaMod(t->tex, static_cast<Uint8>(std::lround(g.a * std::min(1.0, d.glow->strength / 4.0) * 0.4)));
                        SDL_RenderCopyF(renderer_, t->tex, nullptr, &grown);
                    }
                }
                const SDL_Color c = colorOf(s.color, d.alpha);
                SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t->tex, c.a);
                SDL_RenderCopyF(renderer_, t->tex, nullptr, &dst);
                break;
            }
        }
    }
}

}  // namespace sdlhost
