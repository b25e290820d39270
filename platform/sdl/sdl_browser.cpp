#include "sdl_browser.hpp"

#include <SDL.h>

#include "url_filter.hpp"

namespace sdlhost {

SdlBrowser::SdlBrowser(LogFn log, Opener opener) : log_(std::move(log)), opener_(std::move(opener)) {
    if (!opener_) opener_ = [this](const char* url) {
        if (SDL_OpenURL(url) == 0) return true;
        log_(std::string("browser: cannot open ") + url + ": " + SDL_GetError());
        return false;
    };
}

void SdlBrowser::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        std::string shown;
        for (char c : url) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        log_("browser: refused to open \"" + shown + "\": only http, https and market addresses are opened");
        return;
    }
    opener_(url.c_str());
}

}  // namespace sdlhost
