#include "mixer_sound.hpp"

#include "engine/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <type_traits>

#include "asset_file.hpp"

namespace sdlhost {

// Only functions that every SDL_mixer 2 release has.
struct MixerSound::Mixer {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_Quit) quit = nullptr;

    // Null, with the reason, when the library or one of its functions is not there. A library
    // loaded stays to the end, like the system's own.
    static std::unique_ptr<Mixer> load(const std::string& file, std::string& why) {
        void* lib = SDL_LoadObject(file.c_str());
        if (!lib) {
            why = SDL_GetError();
            return nullptr;
        }
        auto m = std::make_unique<Mixer>();
        auto find = [&](auto& fn, const char* name) {
            if (!why.empty()) return;
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
            if (!fn) why = file + " has no " + name;
        };
        find(m->openAudio, "Mix_OpenAudio");
        find(m->allocateChannels, "Mix_AllocateChannels");
        find(m->loadWavRw, "Mix_LoadWAV_RW");
        find(m->playChannelTimed, "Mix_PlayChannelTimed");
        find(m->haltChannel, "Mix_HaltChannel");
        find(m->freeChunk, "Mix_FreeChunk");
        find(m->closeAudio, "Mix_CloseAudio");
        find(m->quit, "Mix_Quit");
        if (!why.empty()) return nullptr;
        return m;
    }
};

MixerSound::MixerSound(const eng::Library& library, std::string mixerLibrary)
    : library_(library), mixerLibrary_(std::move(mixerLibrary)) {}

MixerSound::~MixerSound() {
    if (opening_.valid()) opening_.wait();
    if (mix_) {
        mix_->haltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) mix_->freeChunk(c);
        mix_->closeAudio();
        mix_->quit();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSound::openInBackground() {
    if (ready_ || opening_.valid()) return;
    opening_ = std::async(std::launch::async, [this] {
        open();
        SDL_TLSCleanup();  // SDL keeps an error text for each thread; one not started by SDL lets it go
    });
}

void MixerSound::ready() {
    if (ready_) return;
    if (opening_.valid()) opening_.get();
    else open();
    ready_ = true;
}

void MixerSound::open() {
    std::string why;
    std::unique_ptr<Mixer> mix = Mixer::load(mixerLibrary_, why);
    if (!mix) {
        eng::logWarning("sound", "cannot load SDL_mixer (" + why + "); playing silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::logWarning("sound", std::string("no audio (") + SDL_GetError() + "); playing silent");
        return;
    }
    audioStarted_ = true;
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        // The audio subsystem is let go with the rest at the end: quitting it waits for SDL's
        // device watcher to wake (a tenth of a second).
        eng::logWarning("sound", std::string("no audio device (") + SDL_GetError() + "); playing silent");
        return;
    }
    mix->allocateChannels(16);
    mix_ = std::move(mix);
}

bool MixerSound::hasDevice() {
    ready();
    return mix_ != nullptr;
}

Mix_Chunk* MixerSound::chunk(const std::string& sound) {
    auto it = chunks_.find(sound);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    auto s = library_.sounds().find(sound);
    if (s == library_.sounds().end()) {
        eng::logWarning("sound", "the library has no sound \"" + sound + "\"");
    } else {
        // Read whole first: a folder or a pipe in the sound's place is told, never waited on.
        std::string bytes, why;
        if (readAssetFile(s->second, bytes, why)) {
            c = mix_->loadWavRw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            if (!c) why = SDL_GetError();
        }
        if (!c) eng::logWarning("sound", "cannot load " + s->second + " (" + why + ")");
    }
    chunks_[sound] = c;
    return c;
}

int MixerSound::play(const std::string& sound, int loops) {
    ready();
    if (!mix_) return 0;
    Mix_Chunk* c = chunk(sound);
    if (!c) return 0;
    // SDL_mixer counts the repeats after the first play.
    const int repeats = loops <= 1 ? 0 : loops - 1;
    const int channel = mix_->playChannelTimed(-1, c, repeats, -1);
    return channel < 0 ? 0 : channel + 1;
}

void MixerSound::stopAll() {
    // Nothing plays before the first play, which waits for the device: no need to wait here.
    if (ready_ && mix_) mix_->haltChannel(-1);
}

}  // namespace sdlhost
