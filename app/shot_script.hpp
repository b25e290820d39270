#pragma once
// The little language of lagoonette-shot: one command a line, run against the host in order.
//   tick N | wait MS | press PATH | press X Y | release | key back | deactivate | activate
//   seed N | shot FILE.png        (blank lines and lines starting with # are skipped)
#include <istream>
#include <ostream>

#include "platform/sdl/sdl_host.hpp"

namespace app {

// 0 when every line ran; 1 when a command failed (no such clip, a picture not written);
// 2 for a line that is not a command. Messages name the line.
int runShotScript(sdlhost::SdlHost& host, std::istream& script, std::ostream& err);

}  // namespace app
