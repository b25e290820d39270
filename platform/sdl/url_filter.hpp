#pragma once
// Web addresses the game may open: only http, https and the app store's market addresses.
#include <string_view>

namespace sdlhost {

// True for an address whose scheme is http, https or market (any case) with something after
// it, and that holds no spaces or control characters.
bool isOpenableUrl(std::string_view url);

}  // namespace sdlhost
