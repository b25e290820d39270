/*
 * Passes an address to the opener only when isOpenableUrl accepts it; a refused one is logged and
 * dropped.
 */
#include "sdl_browser.hpp"

#include "engine/log.hpp"

#include <SDL.h>

#include "url_filter.hpp"

namespace sdlhost {

SdlBrowser::SdlBrowser(Opener opener) : opener_(std::move(opener)) {
    if (!opener_) opener_ = [this](const char* url) {
        if (SDL_OpenURL(url) == 0) return true;
        eng::logWarning("browser", std::string("cannot open ") + url + ": " + SDL_GetError());
        return false;
    };
}

void SdlBrowser::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        std::string shown;
        // Control bytes would break up the log line. Without the cast, bytes from 0x80 up could
        // count as negative and be replaced too.
        for (char c : url) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        eng::logWarning("browser", "refused to open \"" + shown + "\": only http, https and market addresses are opened");
        return;
    }
    opener_(url.c_str());
}

}  // namespace sdlhost
