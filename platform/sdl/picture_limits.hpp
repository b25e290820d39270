#pragma once
// How large a picture the game will make: a few times the largest screen. A file that declares
// more is refused before it is decoded, so a small file cannot cost gigabytes.
#include <string>
#include <string_view>

namespace sdlhost {

constexpr long long kMaxPictureSide = 8192;
constexpr long long kMaxPicturePixels = 4096LL * 4096;

// True when a picture of w by h pixels is within the limits; otherwise false, with the reason.
bool pictureSizeAllowed(long long w, long long h, std::string& why);

// The width and height a PNG file's header declares; false when `bytes` does not start as a PNG.
bool pngDeclaredSize(std::string_view bytes, long long& w, long long& h);

}  // namespace sdlhost
