#pragma once
// Textures made for drawing (images at a size, laid-out texts), kept while they are in use: an
// entry left unused for a few seconds of frames is dropped, so sizes that a tween passed through
// do not pile up. Past a budget of bytes, what was drawn longest ago goes at once, whatever its
// age, so screens left behind (a level's scene, a parked panel) do not add up either. Nothing
// drawn in the frame just ended is dropped, nor what is pinned (it still counts in the bytes).
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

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
        bool opaque = false;         // every pixel fully opaque: drawn at full alpha it needs no blending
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
        bytes_ -= h.bytes;
        h.entry = e;
        h.bytes = bytesOf(e.tex);
        bytes_ += h.bytes;
        h.lastUsed = frame_;
        return h.entry;
    }
    // Kept whatever its age or the budget, held or not yet.
    void pin(const std::string& key) { pinned_.insert(key); }
    void unpinAll() { pinned_.clear(); }
    // Ends a frame: drops what was not used lately, then what was drawn longest ago while the
    // textures held come to more than `budgetBytes`.
    void endFrame(std::size_t budgetBytes) {
        const long long ended = frame_++;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.lastUsed > keepFrames_ && !pinned_.count(it->first)) it = drop(it);
            else ++it;
        }
        if (bytes_ <= budgetBytes) return;
        std::vector<std::map<std::string, Held>::iterator> idle;
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < ended && !pinned_.count(it->first)) idle.push_back(it);
        std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
        for (auto it : idle) {
            if (bytes_ <= budgetBytes) break;
            drop(it);
        }
    }
    void clear() {
        for (auto& [k, h] : entries_)
            if (h.entry.tex) SDL_DestroyTexture(h.entry.tex);
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Held {
        Entry entry;
        std::size_t bytes = 0;
        long long lastUsed = 0;
    };
    static std::size_t bytesOf(SDL_Texture* tex) {
        int w = 0, h = 0;
        if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return 0;
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
    std::map<std::string, Held>::iterator drop(std::map<std::string, Held>::iterator it) {
        if (it->second.entry.tex) SDL_DestroyTexture(it->second.entry.tex);
        bytes_ -= it->second.bytes;
        return entries_.erase(it);
    }
    int keepFrames_;
    long long frame_ = 0;
    std::size_t bytes_ = 0;
    std::map<std::string, Held> entries_;
    std::set<std::string> pinned_;
};

}  // namespace sdlhost
