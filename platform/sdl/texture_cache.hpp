#pragma once
// Textures made for drawing (images at a size, laid-out texts), kept while they are in use: an
// entry left unused for a few seconds of frames is dropped, so sizes that a tween passed through
// do not pile up.
#include <SDL.h>

#include <map>
#include <string>

namespace sdlhost {

class TextureCache {
public:
    explicit TextureCache(int keepFrames = 150) : keepFrames_(keepFrames) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        SDL_Texture* tex = nullptr;  // null: could not be made (not tried again while kept)
        int w = 0, h = 0;
    };
    // Null when not held.
    Entry* find(const std::string& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.lastUsed = frame_;
        return &it->second.entry;
    }
    Entry& put(const std::string& key, Entry e) {
        Held& h = entries_[key];
        if (h.entry.tex && h.entry.tex != e.tex) SDL_DestroyTexture(h.entry.tex);
        h.entry = e;
        h.lastUsed = frame_;
        return h.entry;
    }
    // Ends a frame: drops what was not used lately.
    void endFrame() {
        ++frame_;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.lastUsed > keepFrames_) {
                if (it->second.entry.tex) SDL_DestroyTexture(it->second.entry.tex);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    void clear() {
        for (auto& [k, h] : entries_)
            if (h.entry.tex) SDL_DestroyTexture(h.entry.tex);
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Held {
        Entry entry;
        long long lastUsed = 0;
    };
    int keepFrames_;
    long long frame_ = 0;
    std::map<std::string, Held> entries_;
};

}  // namespace sdlhost
