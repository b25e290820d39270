// The window's icon: drawn from the game's own icon, refused with its reason when it cannot be, and
// set on a real X window, where task bars read it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/window_icon.hpp"
#include "spawn.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

Uint8 alphaAt(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and may be more than width times four, so pitch / 4 gives the pixels
    // per row. The shift fits ARGB8888, where alpha is the top byte.
    const Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return static_cast<Uint8>(px >> 24);
}

TEST(WindowIcon, TheGamesIconIsDrawnSquareWithItsRoundedCornersClear) {
    std::string error;
    sdlhost::WindowIcon icon = sdlhost::loadWindowIcon(std::string(GAME_ASSET_DIR) + "/art/icon.svg", 128, error);
    ASSERT_NE(icon, nullptr) << error;
    EXPECT_EQ(icon->w, 128);
    EXPECT_EQ(icon->h, 128);
    // Asserted rather than expected: alphaAt() would read another channel in a different format,
    // and the checks below would mean nothing.
    ASSERT_EQ(icon->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(alphaAt(icon.get(), 64, 64), 255);
    EXPECT_EQ(alphaAt(icon.get(), 0, 0), 0);
    EXPECT_EQ(alphaAt(icon.get(), 127, 127), 0);
}

TEST(WindowIcon, WhatIsNoSquareSvgPictureIsRefusedNamingTheFile) {
    sdltest::TempDir dir;
    sdltest::writeFile(dir.path / "text.svg", "not a picture at all");
    // Well-formed SVG of 200 by 100, so it is its shape that gets it refused; text.svg fails
    // earlier, as no picture, yet shares the message.
    sdltest::writeFile(dir.path / "wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"/>)");
    sdltest::writeFile(dir.path / "empty.svg", "");
    // A path that exists but is no regular file must give the same reason as a missing one.
    fs::create_directory(dir.path / "folder.svg");
    const struct {
        fs::path file;
        std::string says;
    } cases[] = {
        {dir.path / "missing.svg", "cannot be read"},
        {dir.path / "empty.svg", "cannot be read"},
        {dir.path / "folder.svg", "cannot be read"},
        {dir.path / "text.svg", "is not a square SVG picture"},
        {dir.path / "wide.svg", "is not a square SVG picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string error;
        EXPECT_EQ(sdlhost::loadWindowIcon(c.file.string(), 64, error), nullptr);
        // The message must hold the full path, one space and the reason; find() lets other text
        // stand around them.
        EXPECT_NE(error.find(c.file.string() + " " + c.says), std::string::npos) << error;
    }
}

// A display of its own: Xvfb picks a free number and writes it once it takes connections.
struct VirtualDisplay {
    // Declared first, so it is destroyed last: the server's log lies in this directory, and the
    // destructor stops the server before the members go.
    sdltest::TempDir dir;
    pid_t pid = -1;
    std::string display;

    explicit VirtualDisplay(const fs::path& xvfb) {
        const fs::path number = dir.path / "display";
        const fs::path log = dir.path / "xvfb.txt";
        // -displayfd 1: the number comes on standard output, which start() sends to the log.
        pid = sdltest::start({xvfb.string(), "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, log, dir.path,
                             sdltest::environmentWith({}));
        // If the server fails to start or says nothing for 30 s, the loop ends with `display`
        // still empty, which the test takes as failure and prints the log.
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (pid > 0 && std::chrono::steady_clock::now() < end) {
            const std::string said = sdltest::readFile(log);
            // The number counts once its line is complete: a read that catches "9" of "99\n" is
            // tried again 20 ms later, and the full line gives ":99". Text that starts with no
            // digit is not taken for a number.
            if (const auto nl = said.find('\n'); nl != std::string::npos && nl > 0 && std::isdigit(static_cast<unsigned char>(said[0]))) {
                display = ":";  // step by step: GCC 12 sees a false overlap in ":" + text at -O3
                display += said.substr(0, nl);
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
    }
    ~VirtualDisplay() {
        // A failed start leaves no process, and kill() with -1 would signal every process the user
        // may signal.
        if (pid > 0) {
            kill(pid, SIGTERM);
            sdltest::waitFor(pid, 10s);
        }
    }
    std::string log() const { return sdltest::readFile(dir.path / "xvfb.txt"); }
};

TEST(WindowIcon, TheGamesWindowCarriesItsIconForTheTaskBar) {
    const fs::path xvfb = sdltest::findProgram("Xvfb"), xprop = sdltest::findProgram("xprop");
    // Checked before a display is started, so a machine without these programs skips the test
    // instead of failing it.
    if (xvfb.empty() || xprop.empty()) GTEST_SKIP() << "Xvfb or xprop is not installed (scripts/setup installs xvfb and x11-utils)";
    VirtualDisplay x(xvfb);
    ASSERT_FALSE(x.display.empty()) << x.log();
    sdltest::TempDir dir;
    const fs::path out = dir.path / "out.txt", props = dir.path / "props.txt";
    std::string icon;
    const int status = sdltest::playUntilUp(
        {LAGOONETTE_GAME, "--windowed", "--assets", GAME_ASSET_DIR, "--data-dir", (dir.path / "data").string()}, out, dir.path,
        sdltest::gameEnvironment({"SDL_VIDEODRIVER=x11", "DISPLAY=" + x.display}), [&] {
            // The window is up once the game takes over SIGTERM; its properties may follow a moment later.
            const auto end = std::chrono::steady_clock::now() + 30s;
            // xprop prints the property once and exits, so each pass starts it anew and reads its
            // fresh output. The loop ends with the icon or after 30 s; `icon` then keeps the last
            // output for the failure message.
            while (icon.find("Icon (") == std::string::npos && std::chrono::steady_clock::now() < end) {
                const pid_t p = sdltest::start({xprop.string(), "-display", x.display, "-name", "Lagoonette", "_NET_WM_ICON"}, props,
                                               dir.path, sdltest::environmentWith({}));
                sdltest::waitFor(p, 10s);
                icon = sdltest::readFile(props);
                std::this_thread::sleep_for(50ms);
            }
        });
    EXPECT_EQ(status, 0) << sdltest::readFile(out);
    // The property dump can be very long, so the message shows its first 200 characters.
    EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << "the window has no icon:\n" << icon.substr(0, 200);
}

}  // namespace
