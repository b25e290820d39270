// Peak memory and time of lagoonette-shot showing the title, the instructions and the level select,
// with the shipped assets and with a copy whose English instruction text is 200 KB and then 10 MB
// long. Each way runs three times, as processes of their own; the best of each is kept, and the
// long ones are given as ratios to the shipped one (target: within 1.5 times the memory and 3
// times the time).
//   bench_long_text
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "child_process.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript =
    "tick 140\n"
    "press play_btn\nrelease\ntick 5\nshot instructions.png\n"
    "press play_btn1\nrelease\ntick 5\nshot level_select.png\n";

// The assets with the English instruction line's text grown to `bytes`.
bool assetsWithLongText(const fs::path& to, std::size_t bytes) {
    std::error_code ec;
    fs::copy(LAGOONETTE_ASSET_DIR, to, fs::copy_options::recursive, ec);
    if (ec) return false;
    const fs::path table = to / "lang" / "main_EN.txt";
    std::ifstream in(table, std::ios::binary);
    std::string t(std::istreambuf_iterator<char>(in), {});
    in.close();
    const std::string key = "IDS_TR_INS_2=";
    const std::size_t at = t.find(key);
    if (at == std::string::npos) return false;
    std::string text;
    while (text.size() < bytes) text += "Fill the kiss Meter before time runs out. ";
    const std::size_t from = at + key.size();
    t.replace(from, t.find('\n', from) - from, text);
    std::ofstream(table, std::ios::binary | std::ios::trunc) << t;
    return true;
}

struct Best {
    bool ran = true;
    double peakMiB = 1e300, seconds = 1e300;
};

Best runThrice(const fs::path& assets, const fs::path& dir, const std::string& log) {
    Best b;
    const fs::path script = dir / "route.shot";
    std::ofstream(script) << kScript;
    for (int i = 0; i < 3; ++i) {
        const benchproc::Finished f = benchproc::runToEnd({LAGOONETTE_SHOT_BIN, "--assets", assets.string(), script.string()}, {}, log);
        b.ran = b.ran && f.ran;
        b.peakMiB = std::min(b.peakMiB, f.peakMiB);
        b.seconds = std::min(b.seconds, f.seconds);
    }
    return b;
}

}  // namespace

int main(int argc, char**) {
    if (argc != 1) return std::fprintf(stderr, "usage: bench_long_text\n"), 2;
    std::string tmpl = (fs::temp_directory_path() / "lagoonette-long-text-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return std::perror("bench_long_text: a temporary folder"), 1;
    const fs::path dir = tmpl;
    const std::string log = (dir / "log.txt").string();
    bool ok = assetsWithLongText(dir / "assets_200k", 200 * 1024) && assetsWithLongText(dir / "assets_10m", 10 * 1024 * 1024);
    Best shipped, k200, m10;
    if (ok) {
        // The pictures go to the current folder of the runs: this one's.
        fs::current_path(dir);
        shipped = runThrice(LAGOONETTE_ASSET_DIR, dir, log);
        k200 = runThrice(dir / "assets_200k", dir, log);
        m10 = runThrice(dir / "assets_10m", dir, log);
        ok = shipped.ran && k200.ran && m10.ran;
    }
    if (!ok) {
        std::ifstream in(log);
        std::fprintf(stderr, "bench_long_text: a run failed\n%s", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    } else {
        std::printf("title, instructions and level select, best of three (targets: memory 1.5x, time 3x):\n");
        std::printf("  shipped texts               %6.1f MiB  %5.2f s\n", shipped.peakMiB, shipped.seconds);
        std::printf("  a 200 KB instruction text   %6.1f MiB  %5.2f s   %4.2fx memory  %4.2fx time\n", k200.peakMiB, k200.seconds,
                    k200.peakMiB / shipped.peakMiB, k200.seconds / shipped.seconds);
        std::printf("  a 10 MB instruction text    %6.1f MiB  %5.2f s   %4.2fx memory  %4.2fx time\n", m10.peakMiB, m10.seconds,
                    m10.peakMiB / shipped.peakMiB, m10.seconds / shipped.seconds);
    }
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir, ec);
    return ok ? 0 : 1;
}
