/*
 * Fills a small surface with varied colours and alphas, saves it with sdlhost::writePng, loads it
 * back through SDL_image and counts the pixels that differ. A second save, into a folder that does
 * not exist, must fail.
 */
#include "platform/sdl/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace {

TEST(PngFile, KeepsEveryPixelAndItsAlphaExactly) {
    sdltest::TempDir dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Red and green stay within a byte (63 * 4 = 252, 47 * 5 = 235). Pixel (7, 23) gets
            // alpha 512 % 256 = 0 with colour 28, 115, 161, so colour under full transparency must
            // survive too.
            const Uint32 a = (x * 37 + y * 11) % 256, r = x * 4, g = y * 5, b = (x * y) % 256;
            // Pitch counts bytes, hence the division by 4.
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = a << 24 | r << 16 | g << 8 | b;
        }
    const std::string file = (dir.path / "p.png").string();
    std::string error;
    ASSERT_TRUE(sdlhost::writePng(s, file, error)) << error;
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The loader chooses its own pixel layout; whole words compare only in the same format.
    SDL_Surface* back = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_EQ(back->w, 64);
    ASSERT_EQ(back->h, 48);
    int differ = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            differ += static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] != static_cast<Uint32*>(back->pixels)[y * back->pitch / 4 + x];
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(back);
    SDL_FreeSurface(raw);

    // A folder that is not there: the reason, naming the file.
    const std::string missing = (dir.path / "no" / "p.png").string();
    EXPECT_FALSE(sdlhost::writePng(s, missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    SDL_FreeSurface(s);
}

}  // namespace
