#pragma once
// Steps a player takes through the shell's screens, and a record prepared before start-up.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/levels/level_template.hpp"
#include "game_fixture.hpp"

namespace shelltest {

// The shipped library plus a bare level symbol for each level number asked for that has no layout
// of its own, so that the game page has a level object to create.
struct ExtraLevels {
    eng::Library library_;
    explicit ExtraLevels(std::initializer_list<int> levels) {
        const gametest::SharedAssets& a = gametest::SharedAssets::get();
        std::string extra;
        for (int n : levels) {
            const std::string name = "level" + std::to_string(n);
            if (a.library.symbol(name)) continue;
            extra += std::string(extra.empty() ? "" : ",") + "\"" + name + "\": {\"class\": \"shellTestLevel\"}";
        }
        std::string error;
        const std::string text = "{\"include\": [\"library.json\"], \"symbols\": {" + extra + "}}";
        if (!library_.loadText(text, GAME_SOURCE_ASSET_DIR, error)) ADD_FAILURE() << error;
    }
};

// The real game on that library.
class LevelGame : private ExtraLevels, public gametest::Game {
public:
    explicit LevelGame(std::initializer_list<int> levels, unsigned long long seed = 1)
        : ExtraLevels(levels), gametest::Game(library_, seed, [](eng::Registry& r) {
              r.add("shellTestLevel", [](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new game::LevelTemplate(rt, s, game::LevelData{})); });
          }) {}
};

// What an earlier run left in the record "levels" (flushed, so start-up reads it).
template <class G>
inline void storeBeforeStart(G& g, const std::map<std::string, eng::RecordValue>& values) {
    headless::MemoryRecord& r = g.host->record.store("levels");
    for (const auto& [k, v] : values) r.set(k, v);
    r.flush();
    r.flushCount = 0;
}

// A second run of the game on what the first one made durable.
template <class G, class H>
inline void carryRecordOver(G& from, H& to) {
    headless::MemoryRecord& old = from.host->record.store("levels");
    old.restart();
    storeBeforeStart(to, {old.flushed().begin(), old.flushed().end()});
}

inline double numberIn(const headless::MemoryRecord& r, const std::string& key, bool flushed) {
    auto v = flushed ? r.flushedValue(key) : r.get(key);
    if (!v || !std::holds_alternative<double>(*v)) return -1;
    return std::get<double>(*v);
}

template <class G>
inline void toInstructions(G& g) {
    g.toTitle();
    g.host->tap("play_btn");
}

template <class G>
inline void toLevelSelect(G& g) {
    toInstructions(g);
    g.host->tap("play_btn1");
}

template <class G>
inline eng::Clip* strip(G& g) { return g.host->clip("comm.comlevel"); }

// The page the strip shows, 0 while it is between pages.
template <class G>
inline int pageShown(G& g) {
    const double xs[] = {-65, -1500, -3000, -4300, -5750};
    eng::Clip* s = strip(g);
    for (int p = 0; p < 5 && s; ++p)
        if (s->x == xs[p]) return p + 1;
    return 0;
}

// Slides the level select to `page` with the page buttons, waiting out each slide.
template <class G>
inline void slideToPage(G& g, int page) {
    for (int guard = 0; guard < 8 && pageShown(g) != page; ++guard) {
        g.host->tap(pageShown(g) < page ? "prevlevel" : "nextlevel");
        g.host->advance(1100);
    }
}

inline int pageOf(int level) { return level <= 8 ? 1 : level <= 14 ? 2 : level <= 22 ? 3 : level <= 30 ? 4 : 5; }

// From the level select: to the level's page, then a tap on its button.
template <class G>
inline void pickLevel(G& g, int level) {
    slideToPage(g, pageOf(level));
    ASSERT_EQ(pageShown(g), pageOf(level)) << "the level select never showed level " << level << "'s page";
    g.host->tap("comm.comlevel.leve" + std::to_string(level));
    ASSERT_EQ(g.main().currentLabel(), "gamepage1") << "picking level " << level << " did not lead to the game page";
}

}  // namespace shelltest
