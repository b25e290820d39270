// Peak memory of the window host drawing each of the 33 levels in one run, two ways:
//  - lagoonette-shot visiting every level from the level select with a picture of each;
//  - the same route in this program with the host drawing every frame, as on a screen.
// Each runs as a process of its own, so that each peak is its own.
//   bench_memory
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/game_launch.hpp"
#include "child_process.hpp"

namespace {

namespace fs = std::filesystem;

int pageOfLevel(int level) { return level <= 8 ? 1 : level <= 14 ? 2 : level <= 22 ? 3 : level <= 30 ? 4 : 5; }

// From the title to each level in turn, a dozen seconds into its first phase, and home again.
std::string everyLevelScript(const fs::path& pictures) {
    std::ostringstream s;
    s << "tick 140\n";
    for (int lev = 1; lev <= 33; ++lev) {
        const std::string n = std::to_string(lev);
        s << "press play_btn\nrelease\npress play_btn1\nrelease\n";
        for (int p = 1; p < pageOfLevel(lev); ++p) s << "tick 5\npress nextlevel\nrelease\ntick 40\n";
        s << "press comm.comlevel.leve" << n << "\nrelease\ntick 420\n";
        s << "shot " << (pictures / ("level" + n + ".png")).string() << "\n";
        s << "press cont_mc.level" << n << ".home_mc\nrelease\ntick 35\n";
        s << "press cont_mc.level" << n << ".home_p.yes_btn\nrelease\ntick 20\n";
    }
    return s.str();
}

// The route on the offscreen host in this process, a frame drawn after every tick.
int drawEveryFrame(const std::string& scriptFile) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto game = app::loadGame(std::string(GAME_SOURCE_ASSET_DIR), error);
    if (!game) return std::fprintf(stderr, "bench_memory: %s\n", error.c_str()), 1;
    sdlhost::HostOptions o;
    o.offscreen = true;
    sdlhost::SdlHost host(game->library, game->registry, o);
    if (!host.start(error)) return std::fprintf(stderr, "bench_memory: %s\n", error.c_str()), 1;
    std::ifstream in(scriptFile);
    std::string cmd;
    while (in >> cmd) {
        if (cmd == "tick") {
            int n = 0;
            in >> n;
            for (int i = 0; i < n; ++i) {
                host.tick();
                host.render();
            }
        } else if (cmd == "press") {
            std::string path;
            in >> path;
            eng::Point p;
            if (!host.pointOf(path, p)) return std::fprintf(stderr, "bench_memory: no clip %s\n", path.c_str()), 1;
            host.pressAt(p);
            host.render();
        } else if (cmd == "release") {
            host.release();
            host.render();
        } else if (cmd == "shot") {
            std::string file;
            in >> file;
            host.render();
        }
    }
    host.finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--draw-every-frame") return drawEveryFrame(argv[2]);
    if (argc != 1) return std::fprintf(stderr, "usage: bench_memory\n"), 2;

    std::string tmpl = (fs::temp_directory_path() / "lagoonette-memory-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return std::perror("bench_memory: a temporary folder"), 1;
    const fs::path dir = tmpl;
    const fs::path script = dir / "every_level.shot";
    std::ofstream(script) << everyLevelScript(dir);
    const std::string log = (dir / "log.txt").string();

    const benchproc::Finished shot = benchproc::runToEnd({LAGOONETTE_SHOT_BIN, "--assets", std::string(GAME_SOURCE_ASSET_DIR), script.string()}, {}, log);
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(dir)) pictures += e.path().extension() == ".png";
    const benchproc::Finished drawn = benchproc::runToEnd({fs::canonical("/proc/self/exe").string(), "--draw-every-frame", script.string()}, {}, log);

    const bool ok = shot.ran && pictures == 33 && drawn.ran;
    if (!ok) {
        std::ifstream in(log);
        std::fprintf(stderr, "bench_memory: a run failed (%d pictures of 33)\n%s", pictures, std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    } else {
        std::printf("peak memory, every level drawn in one run (target under 64 MiB):\n");
        std::printf("  lagoonette-shot, a picture of each level   %6.1f MiB\n", shot.peakMiB);
        std::printf("  the host drawing every frame, in process    %6.1f MiB\n", drawn.peakMiB);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ok ? 0 : 1;
}
