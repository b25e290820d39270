// Reading assets/level_table.json. Every field is checked for its type and range, unknown fields
// are refused (a typo is reported, not ignored), and the fields that depend on each other are
// checked together, so that a level is either built whole from the table or not at all.
#include "game/levels/level_table.hpp"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;

// The heads-up display's children, in the order the chain and the parking go through them.
constexpr const char* kHudChildren[] = {"Loader_Mc", "life1", "life2", "life3", "home_mc",
                                        "mute_mc", "pause_mc", "tbox", "timer_txt"};

// Thrown by both fail functions with the finished message and caught in parseLevelTable. It is not
// a std::exception, so it needs a handler of its own.
struct Refused {
    std::string what;
};

// One JSON object whose fields are each taken once; whatever is left when it is done is unknown.
class Fields {
public:
    // Keeps a reference to the JSON, not a copy, so the parsed root must outlive every Fields made
    // from it. `where` goes in front of each message.
    Fields(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) fail("must be an object");
    }

    // Asking for a key marks it as taken, even if the caller does nothing with the value. An
    // absent key gives null; a key whose value is JSON null counts as present and is then refused
    // by the type check of its reader.
    const json* optional(const std::string& key) {
        auto it = j_.find(key);
        if (it == j_.end()) return nullptr;
        taken_.insert(key);
        return &*it;
    }
    // May be asked twice for the same key, as level() does for "level"; the set of taken keys does
    // not change the second time.
    const json& required(const std::string& key) {
        const json* v = optional(key);
        if (!v) fail("'" + key + "' is missing");
        return *v;
    }
    // Must come after the last optional() or required() call, or a valid field not yet asked for
    // would be refused. A misspelt "extra" for the optional "extras" is caught here, because
    // nobody took it.
    void done() const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!taken_.count(it.key())) fail("'" + it.key() + "' is not a field of the table");
    }
    // The place of `key` in the messages.
    std::string at(const std::string& key) const { return where_ + ": '" + key + "'"; }
    [[noreturn]] void fail(const std::string& what) const { throw Refused{where_ + ": " + what}; }

private:
    const json& j_;
    std::string where_;
    std::set<std::string> taken_;
};

// For values whose `where` already names the field, so the parts are joined by a space: "...
// 'cueWait' must be a number".
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw Refused{where + " " + what}; }

// A stream leaves out trailing zeros: 0.001 is printed as it stands, where std::to_string would
// give 0.001000.
std::string shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Whole numbers pass as well, and both limits are allowed values. Callers that give no range still
// get one of a thousand million either way.
double decimal(const json& j, const std::string& where, double lo = -1e9, double hi = 1e9) {
    if (!j.is_number()) fail(where, "must be a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) fail(where, "must be from " + shown(lo) + " to " + shown(hi));
    return v;
}

int whole(const json& j, const std::string& where, int lo, int hi) {
    // Goes by how the number is written: 3 passes, 3.0 is refused because the reader stores it as
    // a floating-point number.
    if (!j.is_number_integer()) fail(where, "must be a whole number");
    // Beyond the range of a signed 64-bit number the JSON reader keeps it unsigned.
    const bool huge = j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(hi);
    // A value above `hi` is sorted out before the signed read, which could wrap it:
    // 18446744073709551615 would turn into -1. The 0 only fills the variable. `hi` must not be
    // negative, as the cast above would make a huge limit of it.
    const long long v = huge ? 0 : j.get<long long>();
    if (huge || v < lo || v > hi) fail(where, "must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(v);
}

bool flag(const json& j, const std::string& where) {
    if (!j.is_boolean()) fail(where, "must be true or false");
    return j.get<bool>();
}

// The reference points into the JSON tree and is good only as long as the tree is.
const std::string& text(const json& j, const std::string& where) {
    if (!j.is_string()) fail(where, "must be a text");
    return j.get_ref<const std::string&>();
}

eng::Point point(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) fail(where, "must be a spot [x, y]");
    return {decimal(j[0], where + " x"), decimal(j[1], where + " y")};
}

// E can be an enum, a bool or a pointer to a member, as the callers below use it. The message
// lists the names in the map's order, which is alphabetical: "catching, flying".
template <class E>
E choice(const json& j, const std::string& where, const std::map<std::string, E>& names) {
    const std::string& s = text(j, where);
    auto it = names.find(s);
    if (it != names.end()) return it->second;
    std::string known;
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
    fail(where, "is '" + s + "', not one of " + known);
}

std::vector<PhaseRow> phaseTable(const json& j, const std::string& where) {
    // At most 4, because a level has four watchers and phase k shows the first k of them.
    if (!j.is_array() || j.empty() || j.size() > 4) fail(where, "must list 1 to 4 phases");
    std::vector<PhaseRow> rows;
    for (std::size_t k = 0; k < j.size(); ++k) {
        const int phase = static_cast<int>(k) + 1;
        Fields f(j[k], where + " phase " + std::to_string(phase));
        PhaseRow r;
        // Phase k shows watchers 1 to k: a cue for any other would come from someone out of sight.
        r.watchers = whole(f.required("watchers"), f.at("watchers"), 1, phase);
        // The next-cue delay is at least a second.
        r.cueWait = decimal(f.required("cueWait"), f.at("cueWait"), 1, 3600);
        r.cueSpread = decimal(f.required("cueSpread"), f.at("cueSpread"), 0, 3600);
        // Must be above 0 or the meter would never fill. kissTick ends the phase when the sum
        // rounds to 100, that is from 99.5 on: a step of 100 needs one tick, a step of 0.001 about
        // 99,500.
        r.meterStep = decimal(f.required("meterStep"), f.at("meterStep"), 0.001, 100);
        // The countdown goes down a second at a time and ends on 0.
        r.seconds = whole(f.required("seconds"), f.at("seconds"), 1, 3600);
        f.done();
        rows.push_back(r);
    }
    return rows;
}

// A panel's two spots, `shown` and `hidden`, in `section`'s entry `child`.
void panelSpots(Fields& section, const std::string& sectionName, const char* child, eng::Point& shown, eng::Point& hidden) {
    // The entry is required, and so are both spots; done() refuses anything else beside them.
    Fields p(section.required(child), sectionName + " '" + child + "'");
    shown = point(p.required("shown"), p.at("shown"));
    hidden = point(p.required("hidden"), p.at("hidden"));
    p.done();
}

// These spots stand once at the top of the table and are shared by all levels. They are read
// through the caller's `top`, so that its done() knows these sections as taken.
LevelScreen screen(Fields& top, const std::string& name) {
    LevelScreen s;
    Fields h(top.required("hud"), name + ": 'hud'");
    // Each spot is kept with its child's name, because findLevelParts asks for it by name. A child
    // added there needs its name in kHudChildren too, or its spot is refused here as unknown.
    for (const char* child : kHudChildren) s.hud.push_back({child, point(h.required(child), h.at(child))});
    h.done();
    const std::string dialogs = name + ": 'dialogs'";
    Fields d(top.required("dialogs"), dialogs);
    panelSpots(d, dialogs, "home_p", s.homeDialogShown, s.homeDialogHidden);
    panelSpots(d, dialogs, "level_pan", s.panelShown, s.panelHidden);
    d.done();
    const std::string panels = name + ": 'panels'";
    Fields p(top.required("panels"), panels);
    panelSpots(p, panels, "levelfail", s.failedPanelShown, s.failedPanelHidden);
    panelSpots(p, panels, "stage_mc", s.completePanelShown, s.completePanelHidden);
    panelSpots(p, panels, "timeUp_mc", s.timeUpShown, s.timeUpHidden);
    p.done();
    s.cuePark = point(top.required("cuePark"), top.at("cuePark"));
    const json& lips = top.required("lips");
    // The lips of a won phase are drawn from ten spots, two at a time.
    if (!lips.is_array() || lips.size() != s.lips.size()) top.fail("'lips' must list the 10 lips spots [x, y]");
    // Spots count from 0 in the messages, unlike phases and watchers, which count from 1.
    for (std::size_t i = 0; i < s.lips.size(); ++i) s.lips[i] = point(lips[i], top.at("lips") + " spot " + std::to_string(i));
    return s;
}

// Called only when the level has the entry; "none" is not a kind, a level without a distraction
// leaves the entry out. The fly-off fields are taken for the flying kind alone, so done() refuses
// them in a catching one.
void distraction(const json& j, const std::string& where, LevelData& d) {
    Fields f(j, where);
    d.distraction = choice<DistractionKind>(f.required("kind"), f.at("kind"),
                                            {{"flying", DistractionKind::Flying}, {"catching", DistractionKind::Catching}});
    if (d.distraction == DistractionKind::Flying) {
        d.flyOffFrame = whole(f.required("flyOff"), f.at("flyOff"), 1, 100000);
        if (const json* v = f.optional("flyOffHidesShield")) d.hideShieldAtFlyOff = flag(*v, f.at("flyOffHidesShield"));
    }
    f.done();
}

void switches(const json& j, const std::string& where, LevelData& d) {
    if (!j.is_array()) fail(where, "must list switch names");
    // Maps each name to a member of LevelData, so one loop sets whichever flag is named. A new
    // switch needs its flag in LevelData and a line here.
    const std::map<std::string, bool LevelData::*> names = {{"watcherReset", &LevelData::watcherReset},
                                                             {"busyWatcher", &LevelData::busyWatcher},
                                                             {"extraLifeOnTop", &LevelData::extraLifeOnTop},
                                                             {"tappedHitDisarmed", &LevelData::tappedHitDisarmed}};
    for (const json& s : j) {
        bool LevelData::*sw = choice(s, where, names);
        // A flag that is already on means the name came before, so `d` must come in with these
        // flags off.
        if (d.*sw) fail(where, "names '" + s.get<std::string>() + "' twice");
        d.*sw = true;
    }
}

// The order of reading matters: "kind" decides whether "selfTurning" and "walks" are allowed, and
// those two decide which watchers must have a cue spot.
LevelData level(const json& j, int number, const std::map<std::string, std::vector<PhaseRow>>& tables,
                const LevelScreen& screenSpots, const std::string& name) {
    Fields f(j, name + ": level " + std::to_string(number));
    LevelData d;
    d.screen = screenSpots;
    // The entry's place in the list and its own number must agree, so the third entry has to say
    // 3. An entry left out or swapped is found at the first one that does not fit.
    if (whole(f.required("level"), f.at("level"), 1, kLevelCount) != number)
        f.fail("stands in place " + std::to_string(number) + " of 'levels' but says 'level' " +
               std::to_string(f.required("level").get<int>()));
    d.number = number;
    if (const json* v = f.optional("kind"))
        d.kind = choice<LevelKind>(*v, f.at("kind"),
                                   {{"standard", LevelKind::Standard},
                                    {"clockHeldInBackground", LevelKind::ClockHeldInBackground},
                                    {"restlessWatcher", LevelKind::RestlessWatcher},
                                    {"phone", LevelKind::Phone},
                                    {"endPose", LevelKind::EndPose},
                                    {"selfTurning", LevelKind::SelfTurning},
                                    {"walking", LevelKind::Walking}});
    const std::string& table = text(f.required("phases"), f.at("phases"));
    auto rows = tables.find(table);
    if (rows == tables.end()) f.fail("'phases' names '" + table + "', which is not in 'phaseTables'");
    // Copied, so several levels can name the same phase table and each keeps its own rows.
    d.phases = rows->second;
    // The layout's frame labelled "try" is what the game plays; this is what the generators write.
    whole(f.required("try"), f.at("try"), 2, 10000);
    d.coupleSpot = point(f.required("couple"), f.at("couple"));

    if (const json* v = f.optional("extras")) d.extras = flag(*v, f.at("extras"));
    if (d.extras) {
        d.heartSpot = point(f.required("heart"), f.at("heart"));
        d.heartRise = decimal(f.required("heartRise"), f.at("heartRise"));
    } else {
        // done() would refuse these fields as well, but only as unknown; asking for them here lets
        // the message give the real reason.
        for (const char* key : {"heart", "heartRise"})
            if (f.optional(key)) f.fail("'" + std::string(key) + "' is given, but a level without extras raises no hearts");
    }

    if (d.kind == LevelKind::SelfTurning) {
        const json& list = f.required("selfTurning");
        if (!list.is_array() || list.empty()) f.fail("'selfTurning' must list the watchers 1 to 4 who turn by themselves");
        for (const json& w : list) {
            const int n = whole(w, f.at("selfTurning"), 1, 4);
            if (d.selfTurning[static_cast<std::size_t>(n - 1)]) f.fail("'selfTurning' names watcher " + std::to_string(n) + " twice");
            // Watchers are numbered from 1 in the table and from 0 in the array, so watcher 4 sets
            // entry 3.
            d.selfTurning[static_cast<std::size_t>(n - 1)] = true;
        }
    } else if (f.optional("selfTurning")) {
        f.fail("'selfTurning' is given, but the level's 'kind' is not selfTurning");
    }
    if (d.kind == LevelKind::Walking) {
        const json& list = f.required("walks");
        if (!list.is_array() || list.size() != 4) f.fail("'walks' must say how each of the 4 watchers goes");
        for (std::size_t w = 0; w < 4; ++w)
            d.walks[w] = choice<WalkWay>(list[w], f.at("walks") + " watcher " + std::to_string(w + 1),
                                         {{"stands", WalkWay::Stands}, {"left", WalkWay::Left},
                                          {"right", WalkWay::Right}, {"against", WalkWay::Against}});
        d.cueUnitMs = decimal(f.required("cueUnitMs"), f.at("cueUnitMs"), 1, 60000);
    } else {
        for (const char* key : {"walks", "cueUnitMs"})
            if (f.optional(key)) f.fail("'" + std::string(key) + "' is given, but the level's 'kind' is not walking");
    }

    // A watcher has a spot for the level's watch cue unless he turns by himself or walks (a
    // walker's cue rides over his head).
    const json& cues = f.required("cues");
    if (!cues.is_array() || cues.size() != 4) f.fail("'cues' must give the 4 watchers' cue spots (null for none)");
    for (std::size_t w = 0; w < 4; ++w) {
        const std::string where = f.at("cues") + " watcher " + std::to_string(w + 1);
        // In a walking level with walks "left", "stands", "right" and "stands", watchers 1 and 3
        // must have null here and watchers 2 and 4 a spot. Both mistakes are refused, a missing
        // spot and a needless one.
        const bool ownCue = d.selfTurning[w] || (d.kind == LevelKind::Walking && d.walks[w] != WalkWay::Stands);
        if (cues[w].is_null()) {
            if (!ownCue) fail(where, "has no spot, but he is cued by the level's watch cue");
        } else {
            if (ownCue) fail(where, "has a spot, but he turns by himself or walks with his own cue (give null)");
            d.cueSpots[w] = point(cues[w], where);
        }
    }

    const json& th = f.required("thresholds");
    if (!th.is_array() || th.size() != 3) f.fail("'thresholds' must give the seconds left for the ratings 2, 3 and 4");
    for (std::size_t i = 0; i < 3; ++i) {
        d.thresholds[i] = decimal(th[i], f.at("thresholds"), 0, 3600);
        // levelComplete relies on this order. Equal neighbours are allowed and the higher rating
        // wins: with 20, 20 and 30, having 20 seconds left gives 3.
        if (i > 0 && d.thresholds[i] < d.thresholds[i - 1]) f.fail("'thresholds' must not go down");
    }

    if (const json* v = f.optional("distraction")) distraction(*v, f.at("distraction"), d);
    if (const json* v = f.optional("kissFromFrame5")) d.kissFromFrame5 = flag(*v, f.at("kissFromFrame5"));
    if (const json* v = f.optional("ends"))
        d.endOnLevelSelect = choice<bool>(*v, f.at("ends"), {{"rewardScene", false}, {"levelSelect", true}});
    if (const json* v = f.optional("switches")) switches(*v, f.at("switches"), d);
    f.done();
    return d;
}

// Phase tables and screen spots are read before the levels, since level() needs both.
LevelTable table(const json& root, const std::string& name) {
    Fields top(root, name);
    // Checked to be a text and then dropped; asking for it keeps done() from refusing it.
    if (const json* c = top.optional("comment")) text(*c, top.at("comment"));
    std::map<std::string, std::vector<PhaseRow>> tables;
    const json& pt = top.required("phaseTables");
    if (!pt.is_object() || pt.empty()) top.fail("'phaseTables' must name the phase tables");
    // Every phase table is checked, also one that no level names.
    for (auto it = pt.begin(); it != pt.end(); ++it)
        tables[it.key()] = phaseTable(it.value(), name + ": phase table '" + it.key() + "'");
    const LevelScreen spots = screen(top, name);
    const json& levels = top.required("levels");
    if (!levels.is_array()) top.fail("'levels' must list the levels");
    LevelTable t;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Tested before level() reads the entry, so one entry too many is reported as a wrong
        // count and not as a 'level' number out of range.
        if (i >= static_cast<std::size_t>(kLevelCount))
            top.fail("'levels' lists " + std::to_string(levels.size()) + " levels, not " + std::to_string(kLevelCount));
        t.levels.push_back(level(levels[i], static_cast<int>(i) + 1, tables, spots, name));
    }
    if (t.levels.size() != static_cast<std::size_t>(kLevelCount))
        top.fail("level " + std::to_string(t.levels.size() + 1) + " is missing ('levels' lists " +
                 std::to_string(t.levels.size()) + " of " + std::to_string(kLevelCount) + ")");
    top.done();
    return t;
}

}  // namespace

// Turns the exceptions of the reading into a false and one message, so only the first fault is
// reported. `error` is not touched on success.
bool parseLevelTable(const std::string& text, const std::string& name, LevelTable& out, std::string& error) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Broken syntax, and numbers beyond a double.
        error = name + ": is not valid JSON (" + e.what() + ")";
        return false;
    }
    try {
        // table() builds the whole result before it is assigned, so a refused table leaves `out`
        // as it was.
        out = table(root, name);
        return true;
    } catch (const Refused& r) {
        error = r.what;
    } catch (const json::exception& e) {
        error = name + ": cannot be read as the level table (" + e.what() + ")";
    }
    return false;
}

}  // namespace game
