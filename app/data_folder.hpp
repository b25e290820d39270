#pragma once
// Where the game keeps its record when no --data-dir is given.
#include <filesystem>
#include <string>

namespace app {

// By the XDG Base Directory rules: Lagoonette/lagoonette under $XDG_DATA_HOME when that is an
// absolute path (an empty or relative one is ignored), else under $HOME/.local/share. Empty, with the
// reason, when HOME is not an absolute path either. Null stands for a variable that is not set.
std::filesystem::path xdgDataFolder(const char* xdgDataHome, const char* home, std::string& why);

// The folder for this platform and user: the rules above on a Unix desktop, SDL's elsewhere.
// Empty, with the reason, when there is none.
std::filesystem::path userDataFolder(std::string& why);

}  // namespace app
