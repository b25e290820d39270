// lagoonette-monkey: the monkey soak on the headless host (see monkey.hpp for what it does and
// what it reports). Exits 0 after a clean run, 1 on a finding (a dead end, a stopped clock, an
// exception), 2 on bad arguments or assets, 3 on a hang; a crash or a sanitizer report ends it by
// its signal, after the seed and the last events are written out.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "engine/library.hpp"
#include "game/game_assets.hpp"
#include "monkey.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

const soak::Monkey* gMonkey = nullptr;
std::atomic<bool> gContextWritten{false};

void put(const char* s) {
    ssize_t ignored = ::write(STDERR_FILENO, s, std::strlen(s));
    (void)ignored;
}

void putNumber(unsigned long long n) {
    char buf[24];
    int i = sizeof buf - 1;
    buf[i] = '\0';
    do {
        buf[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n && i > 0);
    put(buf + i);
}

// Written with write(2) alone, so that a signal handler may call it.
void writeContext(const char* what) {
    if (!gMonkey || gContextWritten.exchange(true)) return;
    const soak::MonkeyOptions& o = gMonkey->options();
    put("monkey: ");
    put(what);
    put(" at tick ");
    putNumber(gMonkey->ticks());
    put(" on the ");
    put(gMonkey->screenText());
    put(" (seed ");
    putNumber(o.seed);
    put(")\n  replay: lagoonette-monkey --seed ");
    putNumber(o.seed);
    put(" --ticks ");
    putNumber(o.ticks);
    put(" --dead-end ");
    putNumber(static_cast<unsigned long long>(o.deadEndSeconds));
    put(" --trace\n  last events:\n");
    gMonkey->log().writeTo(STDERR_FILENO);
}

void onFatalSignal(int sig) {
    writeContext(sig == SIGABRT ? "abort" : "crash");
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerDeath() { writeContext("sanitizer report"); }
#endif

void installCrashHandlers() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reports faults itself; its last act calls this.
    __sanitizer_set_death_callback(onSanitizerDeath);
    ::signal(SIGABRT, onFatalSignal);
#else
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, onFatalSignal);
#endif
}

// Ends the process when one tick takes longer than `limit` of wall time.
class Watchdog {
public:
    Watchdog(const soak::Monkey& monkey, double limitSeconds) : thread_([this, &monkey, limitSeconds] {
        using clock = std::chrono::steady_clock;
        unsigned long long last = monkey.ticks();
        auto since = clock::now();
        while (!done_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const unsigned long long now = monkey.ticks();
            if (now != last) {
                last = now;
                since = clock::now();
            } else if (std::chrono::duration<double>(clock::now() - since).count() > limitSeconds) {
                writeContext("hang: a tick took too long");
                put("  (the wall-clock limit for one tick is ");
                putNumber(static_cast<unsigned long long>(limitSeconds));
                put(" s)\n");
                std::_Exit(3);
            }
        }
    }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

bool count(const char* s, unsigned long long& out) {
    if (!*s || std::strspn(s, "0123456789") != std::strlen(s) || std::strlen(s) > 18) return false;
    out = std::strtoull(s, nullptr, 10);
    return true;
}

int usage(const char* why) {
    if (why) std::cerr << "lagoonette-monkey: " << why << "\n";
    std::cerr << "usage: lagoonette-monkey [--seed N] [--ticks N] [--dead-end SECONDS] [--hang SECONDS] [--assets DIR] [--trace]\n"
                 "  --seed N           the random seed; the same seed and options replay the same run (1)\n"
                 "  --ticks N          frame ticks to play, over all restarts of the game (100000)\n"
                 "  --dead-end S       virtual seconds without a new state before the dead-end check (180)\n"
                 "  --hang S           wall-clock seconds one tick may take (10)\n"
                 "  --assets DIR       the game's assets (the source tree's assets/)\n"
                 "  --trace            print every event as it is sent\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    soak::MonkeyOptions options;
    unsigned long long hang = 10, deadEnd = 180;
    std::string assetDir = LAGOONETTE_ASSET_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--help" || a == "-h") return usage(nullptr), 0;
        if (a == "--trace") {
            options.trace = &std::cout;
        } else if (a == "--seed" && value && count(value, options.seed)) {
            ++i;
        } else if (a == "--ticks" && value && count(value, options.ticks)) {
            ++i;
        } else if (a == "--dead-end" && value && count(value, deadEnd) && deadEnd > 0) {
            ++i;
        } else if (a == "--hang" && value && count(value, hang) && hang > 0) {
            ++i;
        } else if (a == "--assets" && value) {
            assetDir = value;
            ++i;
        } else {
            return usage(("not understood: " + a + (value ? " " + std::string(value) : "")).c_str());
        }
    }
    options.deadEndSeconds = static_cast<double>(deadEnd);

    eng::Library library;
    game::GameAssets assets;
    std::string error;
    if (!library.loadFile(assetDir + "/library.json", error) || !game::loadGameAssets(assetDir, assets, error)) {
        std::cerr << "lagoonette-monkey: the assets in " << assetDir << " can't be used: " << error << "\n";
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    soak::Monkey monkey(library, assets, options);
    gMonkey = &monkey;
    installCrashHandlers();
    bool clean;
    {
        Watchdog watchdog(monkey, static_cast<double>(hang));
        clean = monkey.run();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    monkey.printSummary(std::cout);
    std::cout << "  wall time " << wall << " s\n";
    if (!clean) {
        monkey.printFinding(std::cerr);
        return 1;
    }
    return 0;
}
