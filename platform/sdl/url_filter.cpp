/*
 * Compares the address's lower-cased scheme with a fixed list before it looks for unwanted bytes.
 */
#include "url_filter.hpp"

#include <cctype>
#include <string>

namespace sdlhost {

bool isOpenableUrl(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 >= url.size()) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up, as in UTF-8 text, pass; as negative chars they would fall under
        // 0x20.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    if (scheme != "market" && url.substr(colon + 1, 2) != "//") return false;
    return true;
}

}  // namespace sdlhost
