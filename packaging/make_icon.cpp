// make-icon: renders the game's SVG icon as a square PNG of the asked size, with the same SVG loader
// the game draws its art with. The build runs it for the desktop icons.
//   make-icon ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) return std::cerr << "usage: make-icon ICON.svg SIZE OUT.png\n", 2;
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || size < 16 || size > 1024) return std::cerr << "make-icon: SIZE is 16 to 1024 pixels\n", 2;
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) return std::cerr << "make-icon: cannot read " << argv[1] << "\n", 1;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, static_cast<int>(size), static_cast<int>(size));
    SDL_RWclose(rw);  // the sized loader leaves the stream open
    if (!s || s->w != size || s->h != size) {
        std::cerr << "make-icon: " << argv[1] << " is not a square SVG picture (" << IMG_GetError() << ")\n";
        SDL_FreeSurface(s);
        return 1;
    }
    const int saved = IMG_SavePNG(s, argv[3]);
    SDL_FreeSurface(s);
    if (saved != 0) return std::cerr << "make-icon: cannot write " << argv[3] << " (" << IMG_GetError() << ")\n", 1;
    return 0;
}
