#include "platform/sdl/mixer_sound.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "temp_dir.hpp"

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
    eng::LogCapture capture([&](std::string_view l) { log.emplace_back(l); });
    sdlhost::MixerSound sound(lib);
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

// What stands in a sound's place is read whole before the decoder sees it: a folder, a pipe (which
// would hold the game for ever), an empty file or noise is told once and plays nothing, and the
// sounds that are good still play.
TEST(MixerSoundFiles, ASoundThatIsNotAGoodFileIsToldOnceAndNeverWaitedOn) {
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    namespace fs = std::filesystem;
    sdltest::TempDir assets;
    fs::create_directories(assets.path / "sound" / "folder.wav");
    ASSERT_EQ(::mkfifo((assets.path / "sound" / "pipe.wav").c_str(), 0600), 0);
    std::ofstream(assets.path / "sound" / "empty.wav").close();
    std::ofstream(assets.path / "sound" / "noise.wav") << "RIFF, but nothing a decoder can use";
    fs::copy_file(fs::path(GAME_ASSET_DIR) / "sound" / "bgSound.wav", assets.path / "sound" / "bgSound.wav");
    eng::Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText(R"({"stage": {"root": "main"}, "symbols": {"main": {}}, "sounds": {"bgSound": "sound/bgSound.wav",
        "folder": "sound/folder.wav", "pipe": "sound/pipe.wav", "empty": "sound/empty.wav", "noise": "sound/noise.wav"}})",
                             assets.path.string(), error))
        << error;
    std::vector<std::string> log;
    eng::LogCapture capture([&](std::string_view l) { log.emplace_back(l); });
    sdlhost::MixerSound sound(lib);
    const struct {
        const char* name;
        const char* said;
    } bad[] = {{"folder", "not a file"}, {"pipe", "not a file"}, {"empty", "it is empty"}, {"noise", "noise.wav"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        log.clear();
        EXPECT_EQ(sound.play(b.name, 1), 0);
        EXPECT_EQ(sound.play(b.name, 1), 0);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(b.said), std::string::npos) << log[0];
    }
    EXPECT_GT(sound.play("bgSound", 1), 0);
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
        eng::LogCapture capture([&](std::string_view l) { log.emplace_back(l); });
        sdlhost::MixerSound sound(lib, c.mixerLibrary);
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
