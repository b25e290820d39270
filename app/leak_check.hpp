#pragma once
// The window program's part in AddressSanitizer's leak check at exit. The system's graphics
// drivers are unloaded when SDL lets go of the display, and the memory they held until then is
// reported as leaked from an unknown place; fontconfig keeps its caches for the life of the
// process. Neither is ours. Nothing here does anything in a build without the sanitizer.
namespace app {

// Keeps every library loaded so far mapped until the process ends, so that what they hold
// stays reachable for the leak check. Call it once the window and its renderer are up.
void keepLibrariesForTheLeakCheck();

}  // namespace app
