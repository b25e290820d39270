// What oversized input costs: lagoonette-shot runs the same short route (the title, a language
// picked, which saves the record, and the instructions) on the shipped data and on each input
// below, and the peak memory and time of each run are told as ratios to the shipped run's:
//   record    a record of about 118 MB, most of it keys the game does not know
//   loc1      a record whose language name ("loc1") is a million characters long
//   text      the assets with a 200 KB instruction text in main_EN.txt
//   longtext  the same with a 10 MB one
//   picture   the assets with the title's background a PNG that declares 20000 by 20000 pixels
// The target for each: within 1.5 times the memory and 3 times the time of the shipped run.
// The runs take turns, RUNS rounds of them (default 3), and each case's middle figure counts.
//   bench_limits [--runs N] [CASE...]      exit 0: all within the targets; 3: some not; 1: a run failed
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kMemoryTarget = 1.5, kTimeTarget = 3.0;

// From the title, through the language picker (picking English saves the record), to the
// instructions, with a picture of the title and one of the instructions, kept in `dir`.
std::string route(const fs::path& dir) {
    return "tick 140\n"
           "shot " + (dir / "title.png").string() + "\n"
           "press 1100 45\nrelease\n"
           "press langbox.lb1\nrelease\n"
           "tick 2\n"
           "press play_btn\nrelease\n"
           "tick 5\n"
           "shot " + (dir / "instructions.png").string() + "\n";
}

struct Case {
    std::string name, what;
    fs::path assets;
    fs::path record;  // copied into a fresh data folder before each run; none when empty
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// About 118 MB of record: the game's language, then many keys of its own that no game wrote.
bool makeLargeRecord(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "{\"strloc\": 1";
    const std::string value(1000, 'x');
    char key[32];
    for (int i = 0; i < 118000; ++i) {
        std::snprintf(key, sizeof key, ",\n\"extra%06d\": \"", i);
        out << key << value << '"';
    }
    out << "}\n";
    return static_cast<bool>(out);
}

bool makeLongNameRecord(const fs::path& file) {
    std::string name;
    while (name.size() < 1000000) name += "Lagoonette ";
    name.resize(1000000);
    return writeAll(file, "{\"strloc\": 1, \"loc1\": \"" + name + "\", \"loc2\": 1}\n");
}

bool copyAssets(const fs::path& to) {
    std::error_code ec;
    fs::copy(SHIPPED_ASSET_DIR, to, fs::copy_options::recursive, ec);
    return !ec;
}

// The English table with one instruction `bytes` long, in words.
bool makeLongInstruction(const fs::path& assets, std::size_t bytes) {
    const fs::path table = assets / "lang" / "main_EN.txt";
    std::string text = readAll(table), words;
    while (words.size() < bytes) words += "Fill the kiss Meter before time runs out ";
    const std::string key = "\nIDS_TR_INS_2=";
    const auto at = text.find(key);
    if (at == std::string::npos) return false;
    const auto end = text.find('\n', at + key.size());
    text.replace(at + key.size(), end - at - key.size(), words);
    return writeAll(table, text);
}

void putBigEndian(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A true PNG of `side` by `side` transparent pixels (8-bit RGBA): small on the disk, huge once
// decoded.
std::string hugePng(std::uint32_t side) {
    std::string ihdr;
    putBigEndian(ihdr, side);
    putBigEndian(ihdr, side);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    const std::vector<Bytef> row(1 + 4 * static_cast<std::size_t>(side), 0);  // filter byte, then pixels
    std::string idat;
    std::vector<Bytef> buf(1 << 16);
    for (std::uint32_t y = 0; y <= side; ++y) {
        const bool last = y == side;
        z.next_in = last ? nullptr : const_cast<Bytef*>(row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            z.next_out = buf.data();
            z.avail_out = static_cast<uInt>(buf.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(reinterpret_cast<const char*>(buf.data()), buf.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IDAT", idat);
    putChunk(png, "IEND", "");
    return png;
}

// The title's background drawn from a PNG that declares 20000 by 20000 pixels.
bool makeHugeBackground(const fs::path& assets) {
    const fs::path layout = assets / "layout" / "shell.json";
    std::string text = readAll(layout);
    const std::string from = "\"art/shell/bg_title.svg\"";
    const auto at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), "\"art/shell/bg_title.png\"");
    return writeAll(layout, text) && writeAll(assets / "art" / "shell" / "bg_title.png", hugePng(20000));
}

struct Figures {
    std::vector<double> seconds, peakMiB;
};

double middle(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string tail(const fs::path& log, std::size_t lines) {
    std::vector<std::string> all;
    std::ifstream in(log);
    for (std::string l; std::getline(in, l);) all.push_back(l);
    std::string out;
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) out += "    " + all[i].substr(0, 300) + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<std::string> wanted;
    const std::vector<std::string> known = {"record", "loc1", "text", "longtext", "picture"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::find(known.begin(), known.end(), a) != known.end()) {
            wanted.push_back(a);
        } else {
            std::fprintf(stderr, "usage: bench_limits [--runs N] [record] [loc1] [text] [longtext] [picture]\n");
            return 2;
        }
    }
    if (runs < 1) return std::fprintf(stderr, "bench_limits: --runs takes a count of 1 or more\n"), 2;
    if (wanted.empty()) wanted = known;

    std::string tmpl = (fs::temp_directory_path() / "lagoonette-limits-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return std::perror("bench_limits: a temporary folder"), 1;
    const fs::path dir = tmpl;
    const fs::path script = dir / "route.shot", log = dir / "log.txt";
    writeAll(script, route(dir));

    std::vector<Case> cases = {{"shipped", "the shipped data", SHIPPED_ASSET_DIR, {}}};
    bool made = true;
    for (const std::string& w : wanted) {
        Case c{w, "", SHIPPED_ASSET_DIR, {}};
        if (w == "record") {
            c.what = "a record of 118 MB";
            c.record = dir / "large.json";
            made = made && makeLargeRecord(c.record);
        } else if (w == "loc1") {
            c.what = "a language name of 1M characters";
            c.record = dir / "long_name.json";
            made = made && makeLongNameRecord(c.record);
        } else if (w == "text") {
            c.what = "a 200 KB instruction text";
            c.assets = dir / "assets-text";
            made = made && copyAssets(c.assets) && makeLongInstruction(c.assets, 200 * 1024);
        } else if (w == "longtext") {
            c.what = "a 10 MB instruction text";
            c.assets = dir / "assets-longtext";
            made = made && copyAssets(c.assets) && makeLongInstruction(c.assets, 10 * 1024 * 1024);
        } else if (w == "picture") {
            c.what = "a 20000x20000 PNG background";
            c.assets = dir / "assets-picture";
            made = made && copyAssets(c.assets) && makeHugeBackground(c.assets);
        }
        cases.push_back(c);
    }
    std::error_code ec;
    if (!made) {
        std::fprintf(stderr, "bench_limits: cannot make the inputs in %s\n", dir.c_str());
        fs::remove_all(dir, ec);
        return 1;
    }

    std::map<std::string, Figures> figures;
    bool failed = false;
    for (int round = 0; round < runs && !failed; ++round) {
        for (const Case& c : cases) {
            const fs::path data = dir / ("data-" + c.name);
            fs::remove_all(data, ec);
            fs::create_directories(data);
            if (!c.record.empty()) fs::copy_file(c.record, data / "levels.json", ec);
            fs::remove(log, ec);
            const benchproc::Finished f = benchproc::runToEnd(
                {LAGOONETTE_SHOT_BIN, "--assets", c.assets.string(), "--data-dir", data.string(), script.string()}, {}, log.string());
            if (!f.ran) {
                std::fprintf(stderr, "bench_limits: %s: lagoonette-shot ended with status %d; the end of its output:\n%s", c.name.c_str(), f.status,
                             tail(log, 12).c_str());
                failed = true;
                break;
            }
            figures[c.name].seconds.push_back(f.seconds);
            figures[c.name].peakMiB.push_back(f.peakMiB);
            fs::remove_all(data, ec);
        }
    }
    fs::remove_all(dir, ec);
    if (failed) return 1;

    const double baseSeconds = middle(figures["shipped"].seconds), baseMiB = middle(figures["shipped"].peakMiB);
    std::printf("lagoonette-shot, title, language picked and instructions; middle of %d runs each\n", runs);
    std::printf("(targets: memory within %.1fx, time within %.0fx of the shipped data)\n\n", kMemoryTarget, kTimeTarget);
    std::printf("  %-44s %9s %9s %8s %8s\n", "input", "peak MiB", "seconds", "memory", "time");
    std::vector<std::string> over;
    for (const Case& c : cases) {
        const double mib = middle(figures[c.name].peakMiB), s = middle(figures[c.name].seconds);
        const double memRatio = mib / baseMiB, timeRatio = s / baseSeconds;
        const bool within = memRatio <= kMemoryTarget && timeRatio <= kTimeTarget;
        if (!within) over.push_back(c.name);
        std::printf("  %-44s %9.1f %9.2f %7.2fx %7.2fx%s\n", (c.name + ": " + c.what).c_str(), mib, s, memRatio, timeRatio,
                    within ? "" : "   over the target");
    }
    if (over.empty()) {
        std::printf("\nevery input within the targets\n");
        return 0;
    }
    std::string names;
    for (const std::string& n : over) names += (names.empty() ? "" : ", ") + n;
    std::printf("\nover the targets: %s\n", names.c_str());
    return 3;
}
