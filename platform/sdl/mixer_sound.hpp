#pragma once
// The library's sounds through SDL_mixer. With no audio device the game goes on silent.
#include <map>
#include <string>

#include "engine/library.hpp"
#include "engine/services.hpp"
#include "record_file.hpp"

struct Mix_Chunk;

namespace sdlhost {

class MixerSound : public eng::SoundService {
public:
    // Opens the audio device; when there is none, says so once and stays silent.
    explicit MixerSound(const eng::Library& library, LogFn log = logToStderr);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    int play(const std::string& sound, int loops) override;
    void stopAll() override;

    bool hasDevice() const { return open_; }

private:
    Mix_Chunk* chunk(const std::string& sound);

    const eng::Library& library_;
    LogFn log_;
    bool audioStarted_ = false;  // SDL's audio subsystem, let go in the destructor
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded (said once)
};

}  // namespace sdlhost
