#pragma once
// The library's sounds through SDL_mixer. With no audio device, or no SDL_mixer, the game goes on
// silent.
//
// SDL_mixer is loaded when the sound is opened, not with the program: it brings a dozen libraries
// (synthesisers, codecs, sound servers) that the first frame has no use for. The host opens the sound on another thread once
// the first frame shows; whatever asks for a sound first waits for that, or opens it itself.
#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/library.hpp"
#include "engine/services.hpp"

struct Mix_Chunk;

namespace sdlhost {

class MixerSound : public eng::SoundService {
public:
    // SDL_mixer 2's library on Linux.
    static constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

    // Opens nothing yet; `mixerLibrary` is the file SDL_mixer is loaded from when it is.
    explicit MixerSound(const eng::Library& library, std::string mixerLibrary = kMixerLibrary);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    // Begins opening the audio device on another thread, unless it is open or opening already.
    // When there is none, it says so once and the sound stays silent.
    void openInBackground();

    int play(const std::string& sound, int loops) override;
    void stopAll() override;

    bool hasDevice();

private:
    struct Mixer;  // SDL_mixer's functions, found when it is loaded
    void open();   // on whichever thread opens it; writes only what ready() hands over
    void ready();  // the device opened, or found missing: waited for, or done here
    Mix_Chunk* chunk(const std::string& sound);

    const eng::Library& library_;
    std::string mixerLibrary_;
    std::future<void> opening_;
    bool ready_ = false;         // open() has run and its thread, if any, is joined
    bool audioStarted_ = false;  // SDL's audio subsystem, let go in the destructor
    std::unique_ptr<Mixer> mix_;  // null while the device is not open
    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded (said once)
};

}  // namespace sdlhost
