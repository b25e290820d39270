#include "platform/sdl/mixer_sound.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

eng::Library libraryWithTune() {
    eng::Library lib;
    std::string error;
    const std::string text = R"({"stage": {"root": "main"}, "sounds": {"bgSound": "sound/bgSound.wav", "broken": "nothing/here.wav"},
                                 "symbols": {"main": {}}})";
    EXPECT_TRUE(lib.loadText(text, GAME_ASSET_DIR, error)) << error;
    return lib;
}

TEST(MixerSound, PlaysALoopAndStopsAllOnASilentDevice) {
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    eng::Library lib = libraryWithTune();
    std::vector<std::string> log;
    sdlhost::MixerSound sound(lib, [&](std::string_view l) { log.emplace_back(l); });
    ASSERT_TRUE(sound.hasDevice());
    const int a = sound.play("bgSound", 2147483647);
    const int b = sound.play("bgSound", 1);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    sound.stopAll();
    EXPECT_TRUE(log.empty());

    // A sound that is not there, or cannot be read, plays nothing and is reported once.
    EXPECT_EQ(sound.play("nope", 1), 0);
    EXPECT_EQ(sound.play("broken", 1), 0);
    EXPECT_EQ(sound.play("broken", 1), 0);
    EXPECT_EQ(log.size(), 2u);
}

TEST(MixerSound, NoAudioDeviceLeavesTheGameSilentButWorking) {
    const std::string before = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::Library lib = libraryWithTune();
    std::vector<std::string> log;
    {
        sdlhost::MixerSound sound(lib, [&](std::string_view l) { log.emplace_back(l); });
        EXPECT_FALSE(sound.hasDevice());
        EXPECT_EQ(sound.play("bgSound", 2147483647), 0);
        sound.stopAll();
    }
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("silent"), std::string::npos) << log[0];
}

}  // namespace
