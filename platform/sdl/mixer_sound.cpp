#include "mixer_sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace sdlhost {

MixerSound::MixerSound(const eng::Library& library, LogFn log) : library_(library), log_(std::move(log)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_(std::string("sound: no audio (") + SDL_GetError() + "); playing silent");
        return;
    }
    audioStarted_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        // The audio subsystem is let go with the rest at the end: quitting it waits for SDL's
        // device watcher to wake (a tenth of a second), which must not hold up the first frame.
        log_(std::string("sound: no audio device (") + Mix_GetError() + "); playing silent");
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
}

MixerSound::~MixerSound() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSound::chunk(const std::string& sound) {
    auto it = chunks_.find(sound);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    auto s = library_.sounds().find(sound);
    if (s == library_.sounds().end()) {
        log_("sound: the library has no sound \"" + sound + "\"");
    } else {
        c = Mix_LoadWAV(s->second.c_str());
        if (!c) log_("sound: cannot load " + s->second + " (" + Mix_GetError() + ")");
    }
    chunks_[sound] = c;
    return c;
}

int MixerSound::play(const std::string& sound, int loops) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(sound);
    if (!c) return 0;
    // SDL_mixer counts the repeats after the first play.
    const int repeats = loops <= 1 ? 0 : loops - 1;
    const int channel = Mix_PlayChannel(-1, c, repeats);
    return channel < 0 ? 0 : channel + 1;
}

void MixerSound::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace sdlhost
