/*
 * Reads a file whole and turns a successful read of zero bytes into a failure.
 */
#include "asset_file.hpp"

#include "engine/file_read.hpp"


namespace sdlhost {

bool readAssetFile(const std::string& file, std::string& out, std::string& why) {
    if (!eng::readWholeFile(file, out, why)) return false;
    if (out.empty()) why = "it is empty";
    return why.empty();
}

}  // namespace sdlhost
