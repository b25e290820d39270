#include "picture_limits.hpp"

namespace sdlhost {

bool pictureSizeAllowed(long long w, long long h, std::string& why) {
    if (w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels) return true;
    why = std::to_string(w) + " by " + std::to_string(h) + " pixels, beyond the " + std::to_string(kMaxPictureSide) + " a side and " +
          std::to_string(kMaxPicturePixels) + " in all that a picture may have";
    return false;
}

bool pngDeclaredSize(std::string_view bytes, long long& w, long long& h) {
    // The signature, then the first chunk, which must be the header: its length (13), its type,
    // then the width and the height, big-endian.
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    auto be32 = [&](std::size_t at) {
        long long v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    w = be32(16);
    h = be32(20);
    return true;
}

}  // namespace sdlhost
