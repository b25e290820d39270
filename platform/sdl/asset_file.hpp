#pragma once
// Reading an asset file (a picture, a sound) whole into memory before any decoder sees it, so that
// a folder, a pipe, an empty file or one that fails mid-read is told instead of handed on.
#include <string>

namespace sdlhost {

// The bytes of `file`; false with the reason when it is not a readable, non-empty file.
bool readAssetFile(const std::string& file, std::string& out, std::string& why);

}  // namespace sdlhost
