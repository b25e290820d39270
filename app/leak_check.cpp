#include "leak_check.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define LAGOONETTE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LAGOONETTE_LEAK_CHECK 1
#endif
#endif

#ifdef LAGOONETTE_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

// Read by the leak check at exit: leaks whose stack passes through these system libraries are
// not reported. Only libraries of the system, never the game's own code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"   // its configuration and caches, kept until exit
           "leak:libdbus-1.so\n";      // the session bus connection SDL opens for the screen saver
}

// The list of suppressions used is left out of what a clean run prints.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace app {

void keepLibrariesForTheLeakCheck() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    // Outside the walk, which holds the loader's lock. The handles are never closed.
    for (const std::string& name : loaded) (void)dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace app

#else

namespace app {

void keepLibrariesForTheLeakCheck() {}

}  // namespace app

#endif
