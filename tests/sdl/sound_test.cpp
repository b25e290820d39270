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

// The device is opened by the first play, or beforehand on another thread, as the window host does
// once its first frame shows.
class MixerSoundOpened : public testing::TestWithParam<bool> {};

TEST_P(MixerSoundOpened, PlaysALoopAndStopsAllOnASilentDevice) {
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    eng::Library lib = libraryWithTune();
    std::vector<std::string> log;
    sdlhost::MixerSound sound(lib, [&](std::string_view l) { log.emplace_back(l); });
    sound.stopAll();  // nothing plays yet
    if (GetParam()) sound.openInBackground();
    const int a = sound.play("bgSound", 2147483647);
    const int b = sound.play("bgSound", 1);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(sound.hasDevice());
    sound.stopAll();
    EXPECT_TRUE(log.empty());

    // A sound that is not there, or cannot be read, plays nothing and is reported once.
    EXPECT_EQ(sound.play("nope", 1), 0);
    EXPECT_EQ(sound.play("broken", 1), 0);
    EXPECT_EQ(sound.play("broken", 1), 0);
    EXPECT_EQ(log.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(OnFirstPlayOrInBackground, MixerSoundOpened, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "InBackground" : "OnFirstPlay"; });

// With no audio device, or no SDL_mixer to load, the game plays on silent and says why once.
struct Silence {
    const char* name;
    const char* audioDriver;
    const char* mixerLibrary;
    const char* said;
};

class MixerSoundSilent : public testing::TestWithParam<Silence> {};

TEST_P(MixerSoundSilent, LeavesTheGameSilentButWorking) {
    const Silence& c = GetParam();
    const std::string before = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", c.audioDriver, 1);
    eng::Library lib = libraryWithTune();
    std::vector<std::string> log;
    {
        sdlhost::MixerSound sound(lib, [&](std::string_view l) { log.emplace_back(l); }, c.mixerLibrary);
        sound.openInBackground();
        EXPECT_EQ(sound.play("bgSound", 2147483647), 0);
        EXPECT_FALSE(sound.hasDevice());
        EXPECT_EQ(sound.play("bgSound", 1), 0);
        sound.stopAll();
    }
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.said), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("playing silent"), std::string::npos) << log[0];
}

INSTANTIATE_TEST_SUITE_P(NoDeviceOrNoMixer, MixerSoundSilent,
                         testing::Values(Silence{"NoAudioDevice", "no-such-driver", sdlhost::MixerSound::kMixerLibrary, "no audio"},
                                         Silence{"NoMixerLibrary", "dummy", "libSDL2_mixer-no-such-version.so.0",
                                                 "cannot load SDL_mixer (Failed loading libSDL2_mixer-no-such-version.so.0"}),
                         [](const testing::TestParamInfo<Silence>& i) { return std::string(i.param.name); });

}  // namespace
