// What the texture cache keeps: what was drawn lately, within a budget of bytes, the longest
// undrawn going first; never what the frame just ended drew.
#include "platform/sdl/texture_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Cache {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    sdlhost::TextureCache cache{5};  // kept five frames unused
    Cache() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    ~Cache() {
        cache.clear();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A texture of w by h pixels: w * h * 4 bytes.
    void put(const std::string& key, int w, int h) {
        cache.put(key, {SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h), w, h});
    }
    bool held(const std::string& key) { return cache.find(key) != nullptr; }
};

TEST(TextureCache, WhatIsNotDrawnForAFewFramesGoes) {
    Cache c;
    c.put("kept", 10, 10);
    c.put("left", 10, 10);
    for (int frame = 0; frame < 8; ++frame) {
        c.cache.find("kept");
        c.cache.endFrame(1 << 30);
    }
    EXPECT_EQ(c.cache.size(), 1u);
    EXPECT_TRUE(c.held("kept"));
    EXPECT_EQ(c.cache.bytes(), 400u);
}

TEST(TextureCache, PastItsBudgetWhatWasDrawnLongestAgoGoesButNotWhatTheFrameDrew) {
    Cache c;
    // Frame 1 draws "a", frame 2 "b", frame 3 "c" and "d": 400 bytes each.
    c.put("a", 10, 10);
    c.cache.endFrame(1 << 30);
    c.put("b", 10, 10);
    c.cache.endFrame(1 << 30);
    c.put("c", 10, 10);
    c.put("d", 10, 10);
    // Room for three: "a", drawn longest ago, goes.
    c.cache.endFrame(1200);
    EXPECT_EQ(c.cache.bytes(), 1200u);
    EXPECT_FALSE(c.held("a"));
    // Frame 4 draws "b" again: past a budget of one, "c" and "d" go, and "b" stays though
    // it alone is more than the budget.
    c.cache.find("b");
    c.cache.endFrame(100);
    EXPECT_EQ(c.cache.size(), 1u);
    EXPECT_TRUE(c.held("b"));
    EXPECT_EQ(c.cache.bytes(), 400u);
}

TEST(TextureCache, WhatIsPinnedStaysWhateverItsAgeOrTheBudgetAndStillCounts) {
    Cache c;
    c.cache.pin("screen");  // pinned before it is made, as a picture made ahead is
    c.put("screen", 10, 10);
    c.put("other", 10, 10);
    for (int frame = 0; frame < 8; ++frame) c.cache.endFrame(500);  // room for one of the two
    EXPECT_EQ(c.cache.bytes(), 400u);
    EXPECT_TRUE(c.held("screen"));
    EXPECT_FALSE(c.held("other"));
    c.cache.unpinAll();
    for (int frame = 0; frame < 8; ++frame) c.cache.endFrame(1 << 30);
    EXPECT_FALSE(c.held("screen"));
}

}  // namespace
