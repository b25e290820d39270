#pragma once
// Opens web addresses in the system's browser through SDL's own call, never a shell.
#include <functional>

#include "engine/services.hpp"

namespace sdlhost {

class SdlBrowser : public eng::Browser {
public:
    using Opener = std::function<bool(const char* url)>;
    // The default opener is SDL_OpenURL.
    explicit SdlBrowser(Opener opener = {});
    void openUrl(const std::string& url) override;

private:
    Opener opener_;
};

}  // namespace sdlhost
