#pragma once
// The fonts for every script the game shows, found through fontconfig: one face per script first,
// then the others as a fallback chain for any character the first one lacks.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>


typedef struct _TTF_Font TTF_Font;

namespace sdlhost {

class FontSet {
public:
    FontSet();
    // Faces given as files instead of found through fontconfig, for tests: family and file, the
    // family naming the scripts it is first for as the found ones do.
    explicit FontSet(const std::vector<std::pair<std::string, std::string>>& files);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font that draws `cp` best for its script, at `px` pixels; null when no font at all
    // was found. `script` is a HarfBuzz script tag of the character's run.
    TTF_Font* fontFor(char32_t cp, unsigned script, int px, bool bold);
    bool empty() const { return faces_.empty(); }
    // Closes every open font; for when no laid-out text is being made.
    void trim();
    std::size_t openFonts() const { return open_.size(); }
    // The families found, for messages and tests.
    std::vector<std::string> families() const;

private:
    struct Face {
        std::string family;
        std::string file;
        int index = 0;
        bool realBold = false;  // false: the regular face drawn with a synthetic bold
        std::string boldFile;
        int boldIndex = 0;
    };
    TTF_Font* open(std::size_t face, int px, bool bold);
    std::size_t primaryFace(unsigned script) const;

    bool ttfStarted_ = false;
    std::vector<Face> faces_;
    std::map<std::tuple<std::size_t, int, bool>, TTF_Font*> open_;
    std::set<std::string> unopenable_;  // files that failed to open, told once
};

}  // namespace sdlhost
