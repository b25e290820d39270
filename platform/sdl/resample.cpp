#include "resample.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdlhost {

namespace {

// The source pixels each of `to` pixels along an axis of `from` covers, with their shares.
struct Tap {
    int first;
    std::vector<float> weights;
};

std::vector<Tap> tapsOf(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = std::min<double>(from, (i + 1) * step);
        Tap& t = taps[static_cast<std::size_t>(i)];
        t.first = static_cast<int>(a);
        double sum = 0;
        for (int s = t.first; s < from && s < b; ++s) {
            const double share = std::min<double>(b, s + 1) - std::max<double>(a, s);
            t.weights.push_back(static_cast<float>(share));
            sum += share;
        }
        for (float& wgt : t.weights) wgt = static_cast<float>(wgt / sum);
    }
    return taps;
}

}  // namespace

SDL_Surface* resampled(SDL_Surface* src, int w, int h) {
    if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const std::vector<Tap> across = tapsOf(src->w, w), down = tapsOf(src->h, h);
    const auto n = static_cast<std::size_t>(w) * 4;
    // One source row brought across to w pixels, premultiplied (a, r, g, b); and the sum of such
    // rows for one row of the result. A row at a seam between two is made twice: that keeps the
    // memory to two rows.
    std::vector<float> across1(n), sum(n);
    auto rowAcross = [&](int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        std::fill(across1.begin(), across1.end(), 0.0f);
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) {
            const Tap& t = across[x];
            float* d = &across1[x * 4];
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const Uint32 p = row[static_cast<std::size_t>(t.first) + k];
                const float a = static_cast<float>(p >> 24) / 255.0f * t.weights[k];
                d[0] += a;
                d[1] += static_cast<float>(p >> 16 & 0xff) * a;
                d[2] += static_cast<float>(p >> 8 & 0xff) * a;
                d[3] += static_cast<float>(p & 0xff) * a;
            }
        }
    };
    auto byte = [](float f) { return static_cast<Uint32>(std::clamp(std::lround(f), 0L, 255L)); };
    for (int y = 0; y < h; ++y) {
        const Tap& t = down[static_cast<std::size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t k = 0; k < t.weights.size(); ++k) {
            rowAcross(t.first + static_cast<int>(k));
            for (std::size_t i = 0; i < n; ++i) sum[i] += across1[i] * t.weights[k];
        }
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) {
            const float* v = &sum[x * 4];
            const float a = v[0];
            row[x] = a <= 0 ? 0 : byte(a * 255.0f) << 24 | byte(v[1] / a) << 16 | byte(v[2] / a) << 8 | byte(v[3] / a);
        }
    }
    return out;
}

}  // namespace sdlhost
