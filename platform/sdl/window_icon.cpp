#include "window_icon.hpp"

#include "asset_file.hpp"
#include "svg_picture.hpp"

namespace sdlhost {

WindowIcon loadWindowIcon(const std::string& file, int size, std::string& error) {
    std::string bytes, why;
    if (!readAssetFile(file, bytes, why)) {
        error = "the window's icon " + file + " cannot be read (" + why + ")";
        return nullptr;
    }
    // The SVG loader draws whatever it makes of the bytes, nothing at all included: an empty
    // picture is no icon either.
    WindowIcon icon(svgPicture(bytes, size, size));
    if (!icon || icon->w != size || icon->h != size) {
        error = "the window's icon " + file + " is not a square SVG picture";
        return nullptr;
    }
    return icon;
}

}  // namespace sdlhost
