#pragma once
// The monkey: plays the real game on the headless host with random input for a tick budget and
// watches for what must never happen. Taps, holds, lone presses and releases, pointer moves, the
// back key, deactivate and activate, and waits are drawn from one seeded generator, so a seed
// replays exactly. Most input goes to what takes presses (buttons, the couple, a looking watcher,
// the level buttons not played yet), so that every screen and every level is reached.
//
// A dead end is a state of the game from which nothing leads on. The monkey keeps a key of what
// the player sees (screen, level, phase, level frame, seconds left, meter, lives, panels, dialogs,
// the page of the level select, the language); a key not shown in the last `deadEndSeconds`
// virtual seconds is progress. When no progress comes for `deadEndSeconds` of time in which the
// application was active, the monkey tries each clip that takes a press once more (a tap, then a
// hold), the back key and activate; when none of that shows a new key either, it reports a dead
// end. Quitting through the back-key dialog restarts the game with the record it flushed; the
// monkey quits only while progress is recent (half the dead-end time), so a screen left only that
// way still runs into the check.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/library.hpp"
#include "engine/registry.hpp"
#include "game/game_assets.hpp"
#include "platform/headless/headless_host.hpp"

namespace game {
class MainClip;
class LevelTemplate;
}  // namespace game

namespace soak {

struct MonkeyOptions {
    unsigned long long seed = 1;
    unsigned long long ticks = 100000;    // the budget, over all restarts
    double deadEndSeconds = 180;          // virtual seconds without a new key before the check
    std::ostream* trace = nullptr;        // every event as it is sent, when set
    // The record "levels" as the game finds it at its first start (a restart reads what the run
    // flushed): a fixture from tests/soak/records/, or none.
    std::map<std::string, eng::RecordValue> record;
};

// What went wrong, with what replays it.
struct Finding {
    std::string kind;                     // "dead end", "clock", "exception"
    unsigned long long tick = 0;
    std::string screen;
    std::string detail;
    std::vector<std::string> recent;      // the last events sent, oldest first
};

// The last events, kept in fixed buffers so that a crash handler can write them out safely.
class EventLog {
public:
    static constexpr std::size_t kLines = 48, kWidth = 160;
    void add(const char* line);
    std::vector<std::string> lines() const;
    // For a signal handler: writes every line to fd with write(2) alone.
    void writeTo(int fd) const;

private:
    std::array<std::array<char, kWidth>, kLines> lines_{};
    std::size_t next_ = 0, count_ = 0;
};

class Monkey {
public:
    using Bind = std::function<void(eng::Registry&)>;
    Monkey(const eng::Library& library, const game::GameAssets& assets, MonkeyOptions options, const Bind& bindMore = {});
    ~Monkey();

    // Plays until the budget is spent or something is found; false on a finding.
    bool run();
    const std::optional<Finding>& finding() const { return finding_; }
    void printSummary(std::ostream& out) const;
    void printFinding(std::ostream& out) const;

    // For the watchdog and the crash handlers (read from another thread or a signal handler).
    unsigned long long ticks() const { return ticks_.load(); }
    const EventLog& log() const { return log_; }
    const char* screenText() const { return screenText_.data(); }
    const MonkeyOptions& options() const { return options_; }

    // Figures of the run.
    struct Counts {
        std::map<std::string, unsigned long long> screenTicks, screenVisits, events;
        std::array<int, 34> levelsEntered{}, levelsCompleted{};
        int phasesWon = 0, restarts = 0, deadEndChecks = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    struct Target {
        eng::Ref<eng::Clip> clip;
        eng::Point point;                 // where a press reaches it
        std::string path;                 // from the main clip, for the log
        bool hoverOnly;                   // it answers the pointer coming over it, not presses
    };

    // Time and bookkeeping
    bool step(int n = 1);                 // n ticks with the checks after each; false to stop
    bool afterTick();
    void restartGame(bool carryRecord);
    void report(const std::string& kind, const std::string& detail);
    void note(const std::string& what);
    std::string screen() const;
    bool quitDialogOpen() const;
    std::uint64_t stateKey() const;
    bool watchedSoon() const;             // a cue plays or a watcher looks
    bool quitAllowed() const;

    // Input, each sent as one event and logged
    bool pressAt(eng::Point p, const std::string& what);
    bool releaseAt(eng::Point p);
    bool moveTo(eng::Point p);
    bool backKey();
    bool activate();
    bool deactivate();
    bool wait(int ticks);
    bool tap(const Target& t);
    bool hold(eng::Point p, const std::string& what, int ticks, bool careful);

    // Choosing what to do
    bool act();
    bool directed();
    bool wild();
    bool onLevelSelect(const std::vector<Target>& ts);
    bool deadEndCheck();
    int weight(const std::string& path, bool leaving, bool paused, bool watched) const;
    std::vector<Target> targets() const;
    const Target* named(const std::vector<Target>& ts, const std::string& tail) const;
    eng::Point randomPoint();
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int waitTicks();

    game::MainClip* mainClip() const;

    const eng::Library& library_;
    const game::GameAssets& assets_;
    MonkeyOptions options_;
    eng::Rect screen_;                    // the stage: a finger presses nowhere else
    eng::Registry registry_;
    std::unique_ptr<headless::HeadlessHost> host_;
    std::mt19937_64 rng_;
    Counts counts_;
    std::optional<Finding> finding_;
    EventLog log_;
    std::array<char, 96> screenText_{};

    std::atomic<unsigned long long> ticks_{0};
    double virtualMs_ = 0;                // over all restarts
    double lastNow_ = -1;
    bool active_ = true;                  // the last application event the monkey sent
    bool fingerDown_ = false;
    eng::Point lastPoint_;
    std::string lastScreen_;
    bool quitWasOpen_ = false;
    double directedShare_ = 0.8;          // how much input goes where a player would put it
    int wantedLevel_ = 0;                 // the level the monkey goes for on the level select
    eng::Ref<game::LevelTemplate> lastLevel_;
    int lastPhase_ = 0, lastLives_ = 0;
    bool levelCounted_ = false;
    double levelSince_ = 0, leaveAfter_ = 0;  // virtual ms: this level visit began; then it leaves

    // Progress: when each state key was last shown, and the active time since the last new key.
    std::unordered_map<std::uint64_t, double> seen_;
    double sinceProgressMs_ = 0;
    bool progressed_ = false;
};

}  // namespace soak
