/*
 * Works out the per-user folder for the record, from the environment on a Unix desktop and through
 * SDL elsewhere. An empty path means there is none, and `why` then says so.
 */
#include "data_folder.hpp"

#include <SDL.h>

#include <cstdlib>

namespace app {

namespace {

// The names the record has always been kept under: changing them would lose every player's record.
constexpr const char* kOrganisation = "Lagoonette";
constexpr const char* kApplication = "lagoonette";

// An empty string fails too, its first character being the terminator.
bool absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::filesystem::path xdgDataFolder(const char* xdgDataHome, const char* home, std::string& why) {
    std::filesystem::path base;
    if (absolute(xdgDataHome)) base = xdgDataHome;
    else if (absolute(home)) base = std::filesystem::path(home) / ".local" / "share";
    else {
        why = home && *home ? "HOME is not an absolute path" : "HOME is not set";
        return {};
    }
    // Only a path is worked out and nothing is created: HOME=/home/u gives
    // /home/u/.local/share/Lagoonette/lagoonette.
    return (base / kOrganisation / kApplication).lexically_normal();
}

std::filesystem::path userDataFolder(std::string& why) {
#if defined(__unix__) && !defined(__ANDROID__)
    return xdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), why);
#else
    char* pref = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!pref) {
        why = SDL_GetError();
        return {};
    }
    // The path takes its own copy before SDL's string is freed.
    std::filesystem::path dir = pref;
    SDL_free(pref);
    return dir;
#endif
}

}  // namespace app
