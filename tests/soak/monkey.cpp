/*
 * Plays the game on a headless host with seeded random input until the ticks run out or something
 * is found: an exception, a clock that stands still, or a long stretch without a new state. run()
 * calls act() for one move at a time, directed or wild, and hands over to deadEndCheck() when
 * progress is overdue. Moves come down to a few input methods and step(), which pass through
 * afterTick(), where ticks, screens, levels and progress are tracked. Their bool means "go on", so
 * callers chain them with && and unwind on false. Findings are replayed by seed, so an added or
 * reordered random draw changes the run.
 */
#include "monkey.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iomanip>
#include <sstream>

#include "game/game.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace soak {

// ---- the event log

void EventLog::add(const char* line) {
    // snprintf cuts a long line to kWidth - 1 characters and closes it with a null, which
    // writeTo() needs for strlen().
    std::snprintf(lines_[next_].data(), kWidth, "%s", line);
    next_ = (next_ + 1) % kLines;
    count_ = std::min(count_ + 1, kLines);
}

std::vector<std::string> EventLog::lines() const {
    std::vector<std::string> out;
    // Oldest line first. Adding kLines before subtracting keeps the unsigned index from wrapping:
    // with room for 4 lines, next_ 1 and count_ 4, the first index is (1 + 4 - 4) % 4 = 1, the
    // slot to be overwritten next.
    for (std::size_t i = 0; i < count_; ++i) out.emplace_back(lines_[(next_ + kLines - count_ + i) % kLines].data());
    return out;
}

// Uses write(2) on the stored characters and allocates nothing, because the crash handlers call
// it; lines() builds strings and will not do there.
void EventLog::writeTo(int fd) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const char* l = lines_[(next_ + kLines - count_ + i) % kLines].data();
        ssize_t ignored = ::write(fd, "  ", 2);
        ignored = ::write(fd, l, std::strlen(l));
        ignored = ::write(fd, "\n", 1);
        (void)ignored;
    }
}

// ---- set-up and time

namespace {

// The clip hit may be a child of the wanted one, so the chain of parents is searched too.
bool reaches(const eng::Clip* hit, const eng::Clip& c) {
    for (const eng::Clip* h = hit; h; h = h->parent())
        if (h == &c) return true;
    return false;
}

// A point on the screen where a press reaches the clip, if there is one: its centre, else a
// point of a grid over the part of it that is on the screen.
std::optional<eng::Point> onScreenPoint(const eng::Runtime& rt, const eng::Rect& screen, const eng::Clip& c) {
    const eng::Rect b = c.boundsOnStage();
    const double left = std::max(b.x, screen.x), top = std::max(b.y, screen.y);
    const double right = std::min(b.x + b.w, screen.x + screen.w), bottom = std::min(b.y + b.h, screen.y + screen.h);
    // The clip lies wholly off the screen, or the part on it has no area.
    if (right <= left || bottom <= top) return std::nullopt;
    const eng::Point centre = b.center();
    if (screen.contains(centre) && reaches(rt.hitTest(centre), c)) return centre;
    // Tries 11 by 11 inner points for a clip that is partly covered or has a hole at its centre.
    // The edges are left out: a visible part from 0 to 120 is probed at 10, 20 and so on to 110.
    for (int gy = 1; gy < 12; ++gy)
        for (int gx = 1; gx < 12; ++gx) {
            const eng::Point p{left + (right - left) * gx / 12, top + (bottom - top) * gy / 12};
            if (reaches(rt.hitTest(p), c)) return p;
        }
    return std::nullopt;
}

std::string pathOf(const eng::Clip& c) {
    std::string path;
    // The root and its direct children add no name, so the main clip's path is empty and a clip
    // two levels below it reads like "comm.comlevel". weight() and named() compare against such
    // paths.
    for (const eng::Clip* p = &c; p && p->parent() && p->parent()->parent(); p = p->parent())
        path = p->name() + (path.empty() ? "" : "." + path);
    return path;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool shows(const eng::Clip* c) { return c && c->visible; }

// Mixes one value into a running key.
void mix(std::uint64_t& h, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Each step depends on the key so far, so the order of the mixed values matters and two equal
    // values in swapped places do not cancel out.
    h ^= bits + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

}  // namespace

Monkey::Monkey(const eng::Library& library, const game::GameAssets& assets, MonkeyOptions options, const Bind& bindMore)
    : library_(library),
      assets_(assets),
      options_(options),
      screen_{0, 0, library.stage().width, library.stage().height},
      rng_(options.seed) {
    // The registry is filled before restartGame() builds the first host from it; `bindMore` comes
    // after the game's own bindings.
    game::registerGame(registry_, assets_);
    if (bindMore) bindMore(registry_);
    restartGame(false);
}

Monkey::~Monkey() = default;

// Null when the host's main clip is missing or of another type; callers check for it.
game::MainClip* Monkey::mainClip() const { return dynamic_cast<game::MainClip*>(host_->mainClip()); }

void Monkey::restartGame(bool carryRecord) {
    // What a restart reads back is what the last run flushed.
    std::map<std::string, eng::RecordValue> kept = options_.record;
    // Read before the host is destroyed, since the record lives in it. Changes the game had not
    // flushed are lost, as they would be for a player.
    if (carryRecord && host_) kept = host_->record.store("levels").flushed();
    host_.reset();
    host_ = std::make_unique<headless::HeadlessHost>(library_, registry_, rng_());
    headless::MemoryRecord& store = host_->record.store("levels");
    for (const auto& [key, value] : kept) store.set(key, value);
    // Flushed at once so that the record also survives a second quit that comes before the game
    // saves anything.
    if (!kept.empty()) store.flush();
    host_->showRoot();
    // The new host brings its own clock, so the check in afterTick() must start from its time.
    // virtualMs_ runs on across restarts.
    lastNow_ = host_->now();
    active_ = true;
    fingerDown_ = false;
    // Forgotten so that the first level of the new game counts as entered.
    lastLevel_ = nullptr;
}

void Monkey::note(const std::string& what) {
    char line[EventLog::kWidth];
    std::snprintf(line, sizeof line, "tick %llu: %s", ticks_.load(), what.c_str());
    log_.add(line);
    if (options_.trace) *options_.trace << line << "\n";
}

// With n = 0 nothing runs and the result just tells whether the run may go on; the input methods
// use that after their own tick. The budget is checked before each tick: step(3) with one tick
// left runs one and returns false.
bool Monkey::step(int n) {
    for (int i = 0; i < n; ++i) {
        if (finding_ || ticks_ >= options_.ticks) return false;
        host_->tick();
        if (!afterTick()) return false;
    }
    return !finding_ && ticks_ < options_.ticks;
}

std::string Monkey::screen() const {
    game::MainClip* m = mainClip();
    if (!m) return "no main clip";
    switch (m->currentFrame()) {
        case 1:
        case 2: return "preloader";
        case 3: return "title";
        case 4: return "instructions";
        case 5: return "level select";
        case 6: {
            // Visibility alone is not enough: the scene may be visible yet lie outside the screen,
            // and then the level is what the player sees.
            if (eng::Clip* reward = m->rewardScene(); reward && reward->visible && reward->boundsOnStage().overlaps(screen_))
                return "reward scene";
            game::LevelTemplate* level = m->level();
            return level ? "game page, level " + std::to_string(level->data().number) : "game page without a level";
        }
        default: return "frame " + std::to_string(m->currentFrame());
    }
}

bool Monkey::quitDialogOpen() const {
    game::MainClip* m = mainClip();
    eng::Clip* d = m ? m->quitDialog() : nullptr;
    return d && d->visible && d->boundsOnStage().overlaps(screen_);
}

// Sums up what the player can tell apart, and so decides what counts as progress. A value that
// keeps changing by itself would hide a dead end; a missing one could make real play look stuck.
std::uint64_t Monkey::stateKey() const {
    game::MainClip* m = mainClip();
    if (!m) return 0;
    std::uint64_t h = 0;
    // Positions are taken in steps of 8 so that small movements make no new state: 100 and 103
    // both give 13. A missing clip gives -1.
    auto y = [](const eng::Clip* c) { return c ? std::round(c->y / 8) : -1.0; };
    auto x = [](const eng::Clip* c) { return c ? std::round(c->x / 8) : -1.0; };
    mix(h, m->currentFrame());
    mix(h, quitDialogOpen());
    mix(h, m->language());
    mix(h, m->muted());
    switch (m->currentFrame()) {
        case 3:
            mix(h, shows(m->getChildByName("langbox")));
            mix(h, y(m->find("langbox.lb1")));
            mix(h, shows(m->moreGamesPanel()));
            break;
        case 5: mix(h, x(m->find("comm.comlevel"))); break;
        case 6: {
            mix(h, m->levelToPlay());
            if (eng::Clip* reward = m->rewardScene()) {
                mix(h, x(reward));
                mix(h, y(reward));
                mix(h, reward->currentFrame());
                mix(h, shows(reward->getChildByName("nextbtn")));
            }
            mix(h, y(m->failedPanel()));
            mix(h, y(m->timeUpBanner()));
            mix(h, y(m->completePanel()));
            game::LevelTemplate* level = m->level();
            if (!level) break;
            mix(h, level->currentFrame());
            mix(h, level->phase());
            // Whole seconds, not the exact time: 41.9 and 41.2 both give 42, so a running
            // countdown makes a new value once a second rather than on each tick.
            mix(h, std::ceil(level->secondsLeft()));
            mix(h, std::floor(level->meterSum()));
            mix(h, level->livesLost());
            mix(h, level->extraLifeHeld());
            mix(h, level->watcherLooking());
            mix(h, level->paused());
            mix(h, level->phaseLost());
            mix(h, shows(&level->shield()));
            mix(h, shows(level->getChildByName("home_p")));
            mix(h, y(level->getChildByName("level_pan")));
            break;
        }
        default: break;
    }
    return h;
}

// Must follow each single advance of the host, whether by tick() or by an input call. The order
// matters: the clock is judged first, then a quit is turned into a restart, and what comes after
// reads the screen and level of the host now running.
bool Monkey::afterTick() {
    ++ticks_;
    const double now = host_->now();
    if (now <= lastNow_) {
        std::ostringstream d;
        d << "the virtual clock did not move on: " << now << " ms after " << lastNow_ << " ms";
        report("clock", d.str());
        return false;
    }
    lastNow_ = now;
    virtualMs_ += host_->runtime().frameMs();

    // Done before the screen is read below, so that nothing looks at clips of the game that quit.
    if (host_->app.exits > 0) {
        note("the game quit; it starts again with the record it flushed");
        ++counts_.restarts;
        restartGame(true);
    }

    const std::string s = screen();
    // Levels share one bucket in the counts, while lastScreen_ keeps the full name; going from one
    // level to another therefore still counts as a visit. The prefix must match the text made in
    // screen().
    const std::string bucket = s.rfind("game page, level", 0) == 0 ? "game page" : s;
    ++counts_.screenTicks[bucket];
    const bool quitOpen = quitDialogOpen();
    if (quitOpen) ++counts_.screenTicks["quit dialog"];
    if (quitOpen && !quitWasOpen_) ++counts_.screenVisits["quit dialog"];
    quitWasOpen_ = quitOpen;
    if (s != lastScreen_) {
        ++counts_.screenVisits[bucket];
        // Copied into a fixed buffer, cut to fit, because the crash report prints the screen's
        // name and cannot build a string.
        std::snprintf(screenText_.data(), screenText_.size(), "%s", s.c_str());
        note("(now on the " + s + ")");
        lastScreen_ = s;
        // Drawn anew for each screen, so some visits are played almost purposefully (97 % directed
        // moves) and others quite wildly (60 %).
        directedShare_ = std::array<double, 3>{0.97, 0.9, 0.6}[static_cast<std::size_t>(between(0, 2))];
    }

    // Levels entered, phases won and levels completed.
    if (game::MainClip* m = mainClip()) {
        game::LevelTemplate* level = m->level();
        // The clip is compared, not the level's number, so a new clip for the same number counts
        // as another entry.
        if (level && level != lastLevel_.get()) {
            lastLevel_ = level;
            const int n = level->data().number;
            if (n >= 1 && n <= 33) ++counts_.levelsEntered[static_cast<std::size_t>(n)];
            if (wantedLevel_ == n) wantedLevel_ = 0;
            lastPhase_ = level->phase();
            lastLives_ = level->livesLost();
            levelCounted_ = false;
            // Time spent is measured from here in virtual milliseconds; directed() compares it
            // with leaveAfter_ to decide when to go home.
            levelSince_ = virtualMs_;
            // A level not completed yet gets longer, once every level has been played.
            const bool allPlayed = std::all_of(counts_.levelsEntered.begin() + 1, counts_.levelsEntered.end(), [](int e) { return e > 0; });
            const bool toComplete = allPlayed && n >= 1 && n <= 33 && counts_.levelsCompleted[static_cast<std::size_t>(n)] == 0;
            // 400 to 1000 s for a level still to be completed, 90 to 490 s otherwise, times 1000
            // for milliseconds.
            leaveAfter_ = (toComplete ? 400 + uniform() * 600 : 90 + uniform() * 400) * 1000;
        }
        if (level && level == lastLevel_.get()) {
            if (level->phase() > lastPhase_) {
                // Adds the difference, so two phases passed between two looks count as two.
                counts_.phasesWon += level->phase() - lastPhase_;
                lastPhase_ = level->phase();
                note("(a phase is won)");
            }
            if (level->livesLost() > lastLives_) note("(a life is lost)");
            lastLives_ = level->livesLost();
            const int n = level->data().number;
            // A phase past the last one means the level is completed. The flag keeps the ticks
            // that follow from counting it again.
            if (!levelCounted_ && level->phase() > level->lastPhase() && n >= 1 && n <= 33) {
                levelCounted_ = true;
                ++counts_.levelsCompleted[static_cast<std::size_t>(n)];
            }
        }
    }

    // Progress: a key not shown within the dead-end time.
    const std::uint64_t key = stateKey();
    const double window = options_.deadEndSeconds * 1000;
    auto it = seen_.find(key);
    // A state is new if it was never seen or not for a whole dead-end time. With 300 s, going
    // round two screens every 10 s is no progress, but coming back to one after 300 s is.
    const bool fresh = it == seen_.end() || virtualMs_ - it->second >= window;
    // Renewed on every tick, so a state that just stays on never grows old enough to count as new.
    seen_[key] = virtualMs_;
    if (fresh) {
        sinceProgressMs_ = 0;
        progressed_ = true;
    } else if (active_) {
        // Time while the game is deactivated is not held against it.
        sinceProgressMs_ += host_->runtime().frameMs();
    }
    // Keeps the map from growing without end. Dropping these entries changes no result, as a state
    // that old would count as new anyway.
    if (ticks_ % 4096 == 0) std::erase_if(seen_, [&](const auto& e) { return virtualMs_ - e.second >= window; });
    return true;
}

void Monkey::report(const std::string& kind, const std::string& detail) {
    // The screen and the last events are copied now, so the finding stays as it was when printed
    // later.
    finding_ = Finding{kind, ticks_, screen(), detail, log_.lines()};
}

// ---- input

bool Monkey::pressAt(eng::Point p, const std::string& what) {
    std::ostringstream d;
    d << std::fixed << std::setprecision(1) << "press " << p.x << " " << p.y << (what.empty() ? "" : " (" + what + ")");
    // Noted before the host acts, so that if the press crashes the game, it is already among the
    // last events.
    note(d.str());
    ++counts_.events["press"];
    fingerDown_ = true;
    lastPoint_ = p;
    host_->pressAt(p);
    // The host's input call takes a tick of its own, so afterTick() is called directly; step(0)
    // then adds the check of the budget.
    return afterTick() && step(0);
}

bool Monkey::releaseAt(eng::Point p) {
    std::ostringstream d;
    d << std::fixed << std::setprecision(1) << "release " << p.x << " " << p.y;
    note(d.str());
    ++counts_.events["release"];
    fingerDown_ = false;
    host_->releaseAt(p);
    return afterTick() && step(0);
}

bool Monkey::moveTo(eng::Point p) {
    std::ostringstream d;
    d << std::fixed << std::setprecision(1) << "move " << p.x << " " << p.y;
    note(d.str());
    ++counts_.events["move"];
    host_->moveTo(p);
    return afterTick() && step(0);
}

bool Monkey::backKey() {
    note("key back");
    ++counts_.events["back key"];
    host_->backKey();
    return afterTick() && step(0);
}

bool Monkey::activate() {
    note("activate");
    ++counts_.events["activate"];
    // Set before the host is told, because afterTick() reads it to decide whether the time counts.
    active_ = true;
    host_->activate();
    return afterTick() && step(0);
}

bool Monkey::deactivate() {
    note("deactivate");
    ++counts_.events["deactivate"];
    active_ = false;
    host_->deactivate();
    return afterTick() && step(0);
}

bool Monkey::wait(int ticks) {
    note("wait " + std::to_string(ticks) + " ticks");
    ++counts_.events["wait"];
    return step(ticks);
}

bool Monkey::tap(const Target& t) {
    eng::Clip* c = t.clip.get();
    // The clip may have gone since the list was made; a plain tick passes instead.
    if (!c) return step();
    ++counts_.events["tap"];
    const eng::Point p = t.point;
    if (!pressAt(p, t.path)) return false;
    // A gap of 0 goes straight on to the release; otherwise up to three ticks lie between.
    if (int gap = between(0, 3); gap && !step(gap)) return false;
    return releaseAt(p);
}

bool Monkey::hold(eng::Point p, const std::string& what, int ticks, bool careful) {
    ++counts_.events["hold"];
    if (!pressAt(p, what + " (held " + std::to_string(ticks) + " ticks)")) return false;
    for (int i = 0; i < ticks; ++i) {
        if (!step()) return false;
        if (careful && watchedSoon()) {
            // A careful player lets go as soon as a cue plays or a watcher looks.
            if (!step(between(1, 6))) return false;
            break;
        }
        // A careless hold drags now and then, about once in 100 ticks, to a point up to 40 units
        // away each way.
        if (!careful && uniform() < 0.01 && !moveTo({p.x + between(-40, 40), p.y + between(-40, 40)})) return false;
    }
    // One release in five comes at a random point, so presses that end off their clip are tried
    // too.
    return releaseAt(uniform() < 0.8 ? p : randomPoint());
}

bool Monkey::watchedSoon() const {
    game::MainClip* m = mainClip();
    game::LevelTemplate* level = m ? m->level() : nullptr;
    if (!level) return false;
    if (level->watcherLooking()) return true;
    eng::Clip* cue = level->getChildByName("indicator_mc");
    // The cue counts while it plays past its first frame; standing on frame 1 it gives no warning.
    return cue && cue->isPlaying() && cue->currentFrame() > 1;
}

// ---- what is on the screen

std::vector<Monkey::Target> Monkey::targets() const {
    std::vector<Target> out;
    eng::Clip* m = host_->mainClip();
    if (!m) return out;
    const eng::Runtime& rt = host_->runtime();
    std::function<void(eng::Clip&)> walk = [&](eng::Clip& c) {
        // An invisible clip hides its children as well, so the walk stops here.
        if (!c.visible) return;
        const bool presses = c.hasHandler(eng::PointerKind::Press) || c.hasHandler(eng::PointerKind::Click);
        if (presses || c.hasHandler(eng::PointerKind::RollOver)) {
            // Clips that no press can reach, being covered or off the screen, are left out. The
            // flag marks clips that react to the pointer coming over them but take no press.
            if (std::optional<eng::Point> p = onScreenPoint(rt, screen_, c)) out.push_back({eng::Ref<eng::Clip>(&c), *p, pathOf(c), !presses});
        }
        for (const eng::ClipPtr& child : c.children()) walk(*child);
    };
    walk(*m);
    return out;
}

// The dot keeps the match to whole names: "hit" finds "level.hit" but not "level.whit". The result
// points into `ts` and is good only as long as that list is unchanged.
const Monkey::Target* Monkey::named(const std::vector<Target>& ts, const std::string& tail) const {
    for (const Target& t : ts)
        if (t.path == tail || endsWith(t.path, "." + tail)) return &t;
    return nullptr;
}

eng::Point Monkey::randomPoint() {
    return {std::uniform_real_distribution<double>(0, screen_.w)(rng_), std::uniform_real_distribution<double>(0, screen_.h)(rng_)};
}

int Monkey::waitTicks() {
    // Mostly short waits: 40 % last 1 to 3 ticks, 30 % up to 30, 20 % up to 150 and 10 % up to
    // 600.
    const double u = uniform();
    if (u < 0.4) return between(1, 3);
    if (u < 0.7) return between(4, 30);
    if (u < 0.9) return between(31, 150);
    return between(151, 600);
}

// ---- choosing what to do

bool Monkey::run() {
    try {
        while (ticks_ < options_.ticks && !finding_) {
            if (sinceProgressMs_ >= options_.deadEndSeconds * 1000) {
                // A false result means a finding or the end of the tick budget; the return value
                // below tells the two apart, true when nothing was found.
                if (!deadEndCheck()) break;
                continue;
            }
            if (!act()) break;
        }
    } catch (const std::exception& e) {
        // Exceptions from the game become a finding, so the caller gets a seed and the last events
        // instead of an ended process.
        report("exception", std::string("an exception left the game: ") + e.what());
    }
    return !finding_;
}

// 500 ms per second is half the dead-end time: with 300 s, quitting is allowed until 150 s pass
// without progress.
bool Monkey::quitAllowed() const { return sinceProgressMs_ < options_.deadEndSeconds * 500; }

bool Monkey::act() {
    // Quitting restarts the game; with progress overdue the monkey keeps the dialog shut, so that
    // a screen left only by quitting runs into the dead-end check.
    if (quitDialogOpen() && !quitAllowed()) {
        const std::vector<Target> ts = targets();
        if (const Target* no = named(ts, "gamesClose_mc.no_btn")) return tap(*no);
        return wait(between(5, 30));
    }
    return uniform() < directedShare_ ? directed() : wild();
}

// The first match decides, and weights count relative to one another: among 100, 4 and 1 the first
// is picked 100 times in 105. A weight of 0 rules a clip out.
int Monkey::weight(const std::string& path, bool leaving, bool paused, bool watched) const {
    auto is = [&](const char* tail) { return path == tail || endsWith(path, std::string(".") + tail); };
    if (is("home_p.yes_btn")) return leaving ? 50 : 0;
    if (is("home_p.no_btn")) return leaving ? 1 : 50;
    if (is("hit") || is("next_btn") || is("try_btn") || is("nextbtn") || is("play_btn") || is("play_btn1")) return 100;
    if (is("pause_btngea")) return paused ? 100 : 1;
    if (is("bird_mc")) return 60;
    if (is("exlife")) return 40;
    if (is("char_mc")) return paused || watched ? 0 : 40;  // never kissed under a watcher's eyes
    if (is("home_mc")) return leaving ? 100 : 0;
    if (is("pause_mc")) return paused ? 100 : 1;
    if (is("mute_mc") || is("more_btn") || is("playAgain")) return 1;
    return 4;
}

bool Monkey::directed() {
    game::MainClip* m = mainClip();
    if (!m) return step();
    if (!active_) return activate();  // the player comes back to the game
    const std::vector<Target> ts = targets();
    if (quitDialogOpen()) {
        const Target* yes = named(ts, "gamesClose_mc.yes_btn");
        const Target* no = named(ts, "gamesClose_mc.no_btn");
        if (yes && uniform() < 0.03) return tap(*yes);
        if (no) return tap(*no);
    }
    if (m->currentFrame() == 5) return onLevelSelect(ts);
    game::LevelTemplate* level = m->currentFrame() == 6 ? m->level() : nullptr;
    const bool leaving = level && virtualMs_ - levelSince_ > leaveAfter_;
    const bool paused = level && level->paused();
    const bool watched = level && watchedSoon();
    // The cue plays but nobody looks yet: nine times in ten the monkey keeps still for a while
    // instead of choosing a clip.
    if (watched && !level->watcherLooking() && uniform() < 0.9) return wait(between(3, 15));
    std::vector<int> weights;
    int total = 0;
    for (const Target& t : ts) {
        // The title's language box opens when the pointer comes over it.
        weights.push_back(t.hoverOnly ? (m->currentFrame() == 3 ? 40 : 3) : weight(t.path, leaving, paused, watched));
        total += weights.back();
    }
    // Nothing can be picked, either because there are no clips or because each has weight 0; the
    // draw below needs a total of at least 1.
    if (total == 0) return wait(waitTicks());
    // Walks along the weights until the draw falls inside one. With 4, 100 and 1 a draw of 50
    // leaves 46 after the first and lands on the second. The draw is below the total, so the index
    // stays in the list.
    int pick = between(0, total - 1);
    std::size_t i = 0;
    while (pick >= weights[i]) pick -= weights[i++];
    const Target& t = ts[i];
    bool ok;
    if (t.hoverOnly) ok = moveTo(t.point);
    else if (endsWith(t.path, "char_mc")) ok = hold(t.point, t.path, between(15, 400), true);
    else ok = tap(t);
    return ok && step(between(2, 20));
}

bool Monkey::onLevelSelect(const std::vector<Target>& ts) {
    // The choice is kept over many calls, since the strip may need several slides; afterTick()
    // clears it once the level is entered.
    if (wantedLevel_ == 0) {
        std::vector<int> open;
        for (int n = 1; n <= 33; ++n)
            if (counts_.levelsEntered[static_cast<std::size_t>(n)] == 0) open.push_back(n);
        // Levels never entered come first. After that the choice is among those not completed,
        // with roughly one in ten of the others mixed in, and if that gives none, among all 33.
        if (open.empty())
            for (int n = 1; n <= 33; ++n)
                if (counts_.levelsCompleted[static_cast<std::size_t>(n)] == 0 || uniform() < 0.1) open.push_back(n);
        if (open.empty())
            for (int n = 1; n <= 33; ++n) open.push_back(n);
        wantedLevel_ = open[static_cast<std::size_t>(between(0, static_cast<int>(open.size()) - 1))];
    }
    const std::string name = "leve" + std::to_string(wantedLevel_);
    if (const Target* b = named(ts, name)) return tap(*b) && step(between(2, 20));
    // Its button is off the strip's page: slide toward it, once the strip stands still.
    game::MainClip* m = mainClip();
    eng::Clip* button = m ? m->find("comm.comlevel." + name) : nullptr;
    if (!button) return wild();
    const double bx = button->boundsOnStage().center().x;
    // The sign of the centre's x tells on which side the button lies: left of 0 takes "nextlevel",
    // anything else "prevlevel".
    const Target* slide = named(ts, bx < 0 ? "nextlevel" : "prevlevel");
    // Taken half the time; the 20 to 45 ticks after it let the strip move before its buttons are
    // looked for again.
    if (slide && uniform() < 0.5) return tap(*slide) && step(between(20, 45));
    return wait(between(5, 30));
}

bool Monkey::wild() {
    // Scaled to percent, so the gaps between the limits below are the shares: 30 for tapping a
    // clip, 15 for a tap anywhere, and 18 left over for waiting.
    const double u = uniform() * 100;
    std::vector<Target> ts = targets();
    // Quitting restarts the game and loses the level being played: a wild tap seldom says yes.
    if (uniform() < 0.9) std::erase_if(ts, [](const Target& t) { return endsWith(t.path, "gamesClose_mc.yes_btn"); });
    auto someTarget = [&]() -> const Target* {
        return ts.empty() ? nullptr : &ts[static_cast<std::size_t>(between(0, static_cast<int>(ts.size()) - 1))];
    };
    auto somePoint = [&]() {
        const Target* t = someTarget();
        return t && uniform() < 0.5 ? t->point : randomPoint();
    };
    if (u < 30) {
        if (const Target* t = someTarget()) return tap(*t);
        // The main clip merely fills the target, since tap() does nothing but step when the clip
        // is null; the random point is what gets pressed.
        return tap({eng::Ref<eng::Clip>(host_->mainClip()), randomPoint(), "", false});
    }
    if (u < 45) return tap({eng::Ref<eng::Clip>(host_->mainClip()), randomPoint(), "", false});
    if (u < 55) return hold(somePoint(), "", waitTicks(), false);
    // Press and release also come alone, so the game meets a finger left down and a release
    // without a press.
    if (u < 61) return pressAt(somePoint(), "");
    if (u < 67) return releaseAt(uniform() < 0.5 ? lastPoint_ : randomPoint());
    if (u < 72) return moveTo(somePoint());
    if (u < 75) return quitAllowed() ? backKey() : wait(waitTicks());
    if (u < 78) return deactivate() && wait(waitTicks()) && activate();
    // Leaves the game deactivated; directed() brings it back at its next turn, and deadEndCheck()
    // does too.
    if (u < 79.5) return deactivate();
    if (u < 81) return activate();
    if (u < 82) {
        host_->ads.ready = !host_->ads.ready;
        note(std::string("a full-screen advert is ") + (host_->ads.ready ? "ready" : "not ready"));
        return step();
    }
    return wait(waitTicks());
}

// No new state for the dead-end time: everything that takes a press gets a last try.
bool Monkey::deadEndCheck() {
    ++counts_.deadEndChecks;
    note("no new state for " + std::to_string(static_cast<int>(options_.deadEndSeconds)) + " s: trying everything once more");
    // Cleared here and set again by afterTick() on a new state, which is how the loops below learn
    // that something led on.
    progressed_ = false;
    const std::string where = screen();
    // While the game is inactive or a finger is still down, taps may not act as usual, so both are
    // put right before the trial starts.
    if (!active_ && !activate()) return false;
    if (fingerDown_ && !releaseAt(lastPoint_)) return false;
    std::vector<Target> ts = targets();
    // Quitting would restart the game and pass for progress, hiding a screen that cannot be left
    // any other way.
    std::erase_if(ts, [](const Target& t) { return endsWith(t.path, "gamesClose_mc.yes_btn"); });
    std::ostringstream tried;
    for (const Target& t : ts) tried << (tried.tellp() ? ", " : "") << (t.path.empty() ? "(unnamed)" : t.path);
    for (const Target& t : ts) {
        if (progressed_) break;
        // The 30 ticks give a reaction time to show. False also comes when the budget ends midway;
        // run() then stops without a finding.
        if (!tap(t) || !step(30)) return false;
    }
    // Some clips answer to a long press and not to a tap, so a hold of 90 ticks follows on each
    // clip still there.
    for (const Target& t : ts) {
        if (progressed_) break;
        if (!t.clip.get()) continue;
        if (!hold(t.point, t.path, 90, false) || !step(30)) return false;
    }
    // The trial may itself have opened the dialog, or it was open before; it is refused, and 60
    // ticks show whether play goes on behind it.
    if (!progressed_ && quitDialogOpen()) {
        if (const Target* no = named(targets(), "gamesClose_mc.no_btn"); no && !tap(*no)) return false;
        if (!step(60)) return false;
    }
    if (!progressed_) {
        std::ostringstream d;
        d << "nothing led on for " << options_.deadEndSeconds << " s of play, nor after a tap and a hold on each clip that takes a press"
          << (ts.empty() ? " (none does)" : " (" + tried.str() + ")") << "; it began on the " << where;
        report("dead end", d.str());
        return false;
    }
    // Gives the game a full dead-end time again; otherwise time gathered since the new state would
    // count toward the next check.
    sinceProgressMs_ = 0;
    return true;
}

// ---- the report

void Monkey::printSummary(std::ostream& out) const {
    out << "monkey seed " << options_.seed << ": " << ticks_ << " ticks (" << std::fixed << std::setprecision(0)
        << virtualMs_ / 1000 << " virtual s), " << counts_.restarts << " restarts, " << counts_.deadEndChecks
        << " dead-end checks\n";
    out << "  screens (ticks / visits):";
    for (const auto& [name, n] : counts_.screenTicks) {
        auto v = counts_.screenVisits.find(name);
        // A screen can have ticks but no entry among the visits, and then shows 0.
        out << " " << name << " " << n << "/" << (v == counts_.screenVisits.end() ? 0 : v->second) << ";";
    }
    int entered = 0, completed = 0;
    std::ostringstream levels, missing;
    // Slot 0 is left out, as levels are numbered from 1.
    for (int n = 1; n <= 33; ++n) {
        const int e = counts_.levelsEntered[static_cast<std::size_t>(n)], c = counts_.levelsCompleted[static_cast<std::size_t>(n)];
        if (e) ++entered;
        else missing << " " << n;
        if (c) ++completed;
        // Entered before completed: "7:3/1" means level 7 was entered three times and completed
        // once.
        levels << " " << n << ":" << e << "/" << c;
    }
    out << "\n  levels played " << entered << " of 33, completed " << completed << ", phases won " << counts_.phasesWon
        << "; per level (entered/completed):" << levels.str() << "\n";
    if (entered < 33) out << "  levels never played:" << missing.str() << "\n";
    out << "  events:";
    for (const auto& [name, n] : counts_.events) out << " " << name << " " << n << ";";
    out << "\n";
}

void Monkey::printFinding(std::ostream& out) const {
    if (!finding_) return;
    const Finding& f = *finding_;
    out << "monkey: " << f.kind << " at tick " << f.tick << " on the " << f.screen << " (seed " << options_.seed << ")\n  "
        << f.detail << "\n  replay: lagoonette-monkey --seed " << options_.seed << " --ticks " << options_.ticks
        << " --dead-end " << options_.deadEndSeconds << " --trace\n  last events:\n";
    // These lines were copied when the finding was made; the log itself may have moved on since.
    for (const std::string& l : f.recent) out << "    " << l << "\n";
}

}  // namespace soak
