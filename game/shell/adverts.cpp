// Full-screen adverts between phases and the title's button to the maker's store page.
#include "main.hpp"
#include "engine/log.hpp"

namespace game {

void MainClip::offerFullscreenAdvert() {
    auto* ads = runtime().services().ads;
    if (!ads) return;
    // Show a loaded advert, or ask for one to be ready next time; never both.
    if (ads->fullscreenReady()) ads->showFullscreen();
    else ads->requestFullscreen(fullscreenUnit_);
}

void MainClip::onStorePressed(eng::PointerEvent&) {
    auto* browser = runtime().services().browser;
    const std::string& url = assets().settings.storeUrl;
    if (!browser || url.empty()) {
        eng::logWarning("store button", "no store page to open");
        return;
    }
    browser->openUrl(url);
}

}  // namespace game
