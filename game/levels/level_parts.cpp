/*
 * Looks up by name the child clips a level drives, following dotted paths down from the level
 * clip, and gathers them into one LevelParts. A lookup that fails adds a line to the shared
 * `missing` list and the search goes on, so one run reports several faults at once. Children of a
 * clip are asked for only when that clip was found, so an absent parent gives one line and not one
 * more for each child. The caller's LevelParts is written only when the run added no line.
 */
#include "game/levels/level_parts.hpp"

namespace game {

namespace {

// The child `name` of `parent` when its placement spans all of the parent's frames, so that it
// stays as long as the parent does; else null, with the reason.
eng::Clip* lastingChild(const eng::Clip& parent, const std::string& name, std::string& why) {
    eng::Clip* child = parent.getChildByName(name);
    const eng::Symbol* s = parent.symbol();
    if (!child || !s) {
        // A parent without a symbol has no placements to check, so its child is reported as
        // missing too.
        why = "is missing";
        return nullptr;
    }
    for (const eng::Placement& p : s->children)
        if (p.name == name) {
            // Both ends count: in a parent of 40 frames a placement on 1 to 40 passes and one on 1
            // to 39 does not. Only the first placement of that name is looked at, so a child split
            // into 1 to 20 and 21 to 40 is refused.
            if (p.frames.first <= 1 && p.frames.last >= s->frameCount) return child;
            break;
        }
    why = "is placed on some of its parent's frames only";
    return nullptr;
}

class Finder {
public:
    Finder(const eng::Clip& level, std::vector<std::string>& missing) : level_(level), missing_(missing) {}

    // The clip at `path` ("a.b"), each step lasting; null, and a line in `missing`, when it is not.
    eng::Clip* required(const std::string& path, const char* what) {
        const eng::Clip* at = &level_;
        std::size_t from = 0;
        std::string why;
        // For "home_p.yes_btn" the first pass finds the dot at 6, looks up "home_p" and sets
        // `from` to 7; the second finds no dot, takes the rest and returns "yes_btn". The line in
        // `missing` names the whole path, even when an earlier step failed.
        while (at) {
            const std::size_t dot = path.find('.', from);
            const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            eng::Clip* next = lastingChild(*at, name, why);
            if (!next || dot == std::string::npos) {
                if (!next) missing_.push_back("'" + path + "' (" + what + ") " + why);
                return next;
            }
            at = next;
            from = dot + 1;
        }
        return nullptr;
    }
    HudPart hud(const std::string& name, const char* what, const LevelScreen& screen) {
        // Spot and clip are checked apart, so a child lacking both gives two lines. The (0, 0)
        // used for a missing spot never reaches the caller, because the added line makes
        // findLevelParts fail.
        const eng::Point* spot = screen.hudSpot(name);
        if (!spot) missing_.push_back("'" + name + "' (" + what + ") has no spot in the level table's 'hud'");
        return {required(name, what), spot ? *spot : eng::Point{}};
    }
    // Null both when the child is absent and when it is placed on some frames only; the reason is
    // dropped and nothing goes into `missing`.
    eng::Clip* optional(const std::string& name) {
        std::string why;
        return level_.getChildByName(name) ? lastingChild(level_, name, why) : nullptr;
    }

private:
    const eng::Clip& level_;
    std::vector<std::string>& missing_;
};

}  // namespace

bool findLevelParts(const eng::Clip& level, const LevelData& data, LevelParts& parts, std::vector<std::string>& missing) {
    const std::size_t before = missing.size();
    Finder f(level, missing);
    LevelParts p;
    for (int w = 1; w <= 4; ++w) {
        const std::size_t i = static_cast<std::size_t>(w - 1);
        const std::string man = "man" + std::to_string(w);
        p.watchers[i] = f.required(man, "a watcher");
        if (p.watchers[i]) p.hits[i] = f.required(man + ".hit", "his tap target");
        if (data.kind == LevelKind::Walking && data.walks[i] != WalkWay::Stands && p.watchers[i])
            p.walkerCues[i] = f.required(man + ".ind_mc", "the cue a walker carries");
    }
    p.cue = f.required("indicator_mc", "the watch cue");
    p.couple = f.required("char_mc", "the couple");
    p.shield = f.required("action_mc", "the input shield");
    p.meter = f.hud("Loader_Mc", "the kiss meter", data.screen);
    if (p.meter.clip) p.meterBar = f.required("Loader_Mc.loder", "the kiss meter's bar");
    for (std::size_t i = 0; i < 3; ++i) p.lives[i] = f.hud("life" + std::to_string(i + 1), "a life", data.screen);
    p.home = f.hud("home_mc", "the home button", data.screen);
    p.mute = f.hud("mute_mc", "the mute switch", data.screen);
    p.pause = f.hud("pause_mc", "the pause button", data.screen);
    p.timerBox = f.hud("tbox", "the countdown's box", data.screen);
    p.timer = f.hud("timer_txt", "the countdown", data.screen);
    p.timerText = level.textField("timer_txt");
    // Asked only when the clip was found; otherwise an absent timer_txt would be reported twice.
    if (p.timer.clip && !p.timerText) missing.push_back("'timer_txt' (the countdown) is not a text");
    p.panel = f.required("level_pan", "the phase panel");
    if (p.panel) p.panelNext = f.required("level_pan.next_btn", "the phase panel's next button");
    p.homeDialog = f.required("home_p", "the home dialog");
    if (p.homeDialog) {
        p.homeYes = f.required("home_p.yes_btn", "the home dialog's yes button");
        p.homeNo = f.required("home_p.no_btn", "the home dialog's no button");
    }
    p.pauseOverlay = f.required("pauseBg_mc", "the pause overlay");
    if (p.pauseOverlay) p.resume = f.required("pauseBg_mc.pause_btngea", "the pause overlay's resume button");

    // The level table says whether a level has the extra life; an exlife in a layout without
    // extras stays where it is placed and is never offered.
    if (data.extras) p.extraLife = f.optional("exlife");
    // Required, not optional: distractionTick and disarmDistraction use the pointer without a null
    // check once the table gives the level a distraction.
    if (data.distraction != DistractionKind::None) p.distraction = f.required("bird_mc", "the distraction");
    if (data.kind == LevelKind::Phone) p.phone = f.required("cell", "the phone");
    if (data.kind == LevelKind::Walking) {
        p.exitRight = f.required("bl1", "the exit mark beyond the right edge");
        p.exitLeft = f.required("bl2", "the exit mark beyond the left edge");
    }
    // Compared with the count at the start, so lines the caller already had in `missing` do not
    // fail this level. On failure `parts` keeps what it held.
    if (missing.size() != before) return false;
    parts = p;
    return true;
}

}  // namespace game
