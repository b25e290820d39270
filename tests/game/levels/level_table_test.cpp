// The level table as the game reads it at start-up: the shipped one whole and agreeing with the
// layouts, a damaged or inconsistent one refused with the level and the field it is about.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/levels/level_table.hpp"
#include "game_fixture.hpp"

namespace {

using nlohmann::json;

// Binary mode keeps the text byte for byte as shipped, which matters below where one number is
// replaced by searching for its exact spelling. A file that can't be opened gives an empty string,
// and json::parse then throws, so the test calling shipped() fails.
std::string shippedText() {
    std::ifstream in(std::string(GAME_SOURCE_ASSET_DIR) + "/level_table.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parses the text anew on each call, so a caller may damage its tree without spoiling the table
// for the next case.
json shipped() { return json::parse(shippedText()); }

// Levels count from 1 and the list from 0: entry(t, 5) is t["levels"][4]. The reference points
// into t, so an edit through it changes the caller's tree. n must lie within the list: 0 would
// wrap round to a huge index, and one past the end would make the library add null entries.
json& entry(json& t, int n) { return t["levels"][static_cast<std::size_t>(n - 1)]; }

}  // namespace

// Compares three readings of a level: the parsed table the game uses, the raw JSON, and the symbol
// in the asset library. The 'try' frame is compared with the raw JSON, so this check rests on the
// shipped number itself and not on what the parser made of it.
TEST(LevelTable, TheShippedTableHasAll33LevelsAndAgreesWithTheirLayouts) {
    const gametest::SharedAssets& a = gametest::SharedAssets::get();
    ASSERT_TRUE(a.ok) << a.error;
    // Has to be an ASSERT, since the loop below asks for all 33 levels by number.
    ASSERT_EQ(a.assets.levels.levels.size(), 33u);
    const json t = shipped();
    for (int n = 1; n <= 33; ++n) {
        const game::LevelData& d = gametest::tableLevel(n);
        EXPECT_EQ(d.number, n);
        const eng::Symbol* s = a.library.symbol("level" + std::to_string(n));
        ASSERT_NE(s, nullptr) << n;
        EXPECT_EQ(s->className, "Level" + std::to_string(n));
        // The game plays the layout's "try" frame; the layout was made with the table's.
        EXPECT_EQ(s->frameOfLabel("try"), t["levels"][static_cast<std::size_t>(n - 1)]["try"].get<int>()) << n;
        EXPECT_EQ(s->frameOfLabel("play"), 1) << n;
        // The couple comes in at its x from below the screen.
        for (const eng::Placement& p : s->children)
            if (p.name == "char_mc") {
                // Only x is compared: the layout places the couple at the start of its way in, so
                // its y there is not the y of the table's spot.
                EXPECT_EQ(p.x, d.coupleSpot.x) << n;
            }
    }
}

// Each case spoils a fresh copy of the shipped table in one place, so the refusal can be put down
// to that one change. A new rule in the parser needs a row here with the exact wording that names
// the level and the field.
TEST(LevelTable, ADamagedOrInconsistentTableIsRefusedNamingTheLevelAndTheField) {
    struct Case {
        const char* what;
        // Edits the parsed tree in place, so the damaged table is still well-formed JSON and
        // reaches the parser's own checks instead of failing in the JSON reader.
        std::function<void(json&)> damage;
        const char* says;
    };
    // Indexes in the edits count from 0, while the messages count levels, phases and watchers from
    // 1: ["long"][3] is reported as phase 4 and ["cues"][1] as watcher 2. Lips spots keep their
    // index, so ["lips"][3] is spot 3. Two rows leave 32 levels yet expect different words:
    // erase(32) drops the last entry, so level 33 is missing, while erase(11) moves level 13 into
    // place 12, and that mismatch is what must be reported.
    const Case cases[] = {
        {"a level left out", [](json& t) { t["levels"].erase(32); }, "level 33 is missing"},
        {"one level too many", [](json& t) { t["levels"].push_back(t["levels"][0]); }, "'levels' lists 34 levels, not 33"},
        {"a level out of its place", [](json& t) { t["levels"].erase(11); },
         "level 12: stands in place 12 of 'levels' but says 'level' 13"},
        {"an unknown phase table", [](json& t) { entry(t, 5)["phases"] = "five"; },
         "level 5: 'phases' names 'five', which is not in 'phaseTables'"},
        {"a field left out", [](json& t) { entry(t, 20).erase("thresholds"); }, "level 20: 'thresholds' is missing"},
        {"a misspelt field", [](json& t) { entry(t, 9)["coupel"] = json::array({1, 2}); },
         "level 9: 'coupel' is not a field of the table"},
        {"a text for a spot", [](json& t) { entry(t, 3)["couple"] = "here"; }, "level 3: 'couple' must be a spot [x, y]"},
        {"a text for a coordinate", [](json& t) { entry(t, 4)["heart"][1] = "up"; }, "level 4: 'heart' y must be a number"},
        {"a try frame out of range", [](json& t) { entry(t, 7)["try"] = 0; }, "level 7: 'try' must be from 2 to 10000"},
        {"a try frame beyond 64 bits' half", [](json& t) { entry(t, 7)["try"] = 18446744073709551615ull; },
         "level 7: 'try' must be from 2 to 10000"},
        {"a fraction for a whole number", [](json& t) { t["phaseTables"]["four"][0]["seconds"] = 60.5; },
         "phase table 'four' phase 1: 'seconds' must be a whole number"},
        {"a fifth phase", [](json& t) { t["phaseTables"]["four"].push_back(t["phaseTables"]["four"][3]); },
         "phase table 'four' must list 1 to 4 phases"},
        {"a phase table with no phase", [](json& t) { t["phaseTables"]["three"] = json::array(); },
         "phase table 'three' must list 1 to 4 phases"},
        {"a cue for a watcher out of sight", [](json& t) { t["phaseTables"]["three"][1]["watchers"] = 3; },
         "phase table 'three' phase 2: 'watchers' must be from 1 to 2"},
        {"a cue wait of nothing", [](json& t) { t["phaseTables"]["long"][3]["cueWait"] = 0; },
         "phase table 'long' phase 4: 'cueWait' must be from 1 to 3600"},
        {"no spot for a watcher with a cue", [](json& t) { entry(t, 11)["cues"][1] = nullptr; },
         "level 11: 'cues' watcher 2 has no spot, but he is cued by the level's watch cue"},
        {"a spot for a walker", [](json& t) { entry(t, 31)["cues"][2] = json::array({1, 2}); },
         "level 31: 'cues' watcher 3 has a spot, but he turns by himself or walks"},
        {"an unknown kind", [](json& t) { entry(t, 2)["kind"] = "flying"; }, "level 2: 'kind' is 'flying', not one of"},
        {"a walking level without its walks", [](json& t) { entry(t, 33).erase("walks"); }, "level 33: 'walks' is missing"},
        {"walks for a standing level", [](json& t) { entry(t, 30)["walks"] = entry(t, 33)["walks"]; },
         "level 30: 'walks' is given, but the level's 'kind' is not walking"},
        {"a flight without its fly-off", [](json& t) { entry(t, 1)["distraction"].erase("flyOff"); },
         "level 1: 'distraction': 'flyOff' is missing"},
        {"hearts in a level without extras", [](json& t) { entry(t, 32)["heart"] = json::array({1, 2}); },
         "level 32: 'heart' is given, but a level without extras raises no hearts"},
        {"thresholds going down", [](json& t) { entry(t, 14)["thresholds"] = json::array({1, 20, 10}); },
         "level 14: 'thresholds' must not go down"},
        {"thresholds going down by half a second", [](json& t) { entry(t, 3)["thresholds"] = json::array({1, 5, 4.5}); },
         "level 3: 'thresholds' must not go down"},
        {"a switch named twice", [](json& t) { entry(t, 16)["switches"].push_back("busyWatcher"); },
         "level 16: 'switches' names 'busyWatcher' twice"},
        {"a text for a list", [](json& t) { entry(t, 15)["switches"] = "watcherReset"; }, "level 15: 'switches' must list switch names"},
        {"a heads-up display child left out", [](json& t) { t["hud"].erase("life2"); }, "'hud': 'life2' is missing"},
        {"a dialog spot left out", [](json& t) { t["dialogs"]["home_p"].erase("hidden"); }, "'dialogs' 'home_p': 'hidden' is missing"},
        {"levels that are not a list", [](json& t) { t["levels"] = json::object(); }, "'levels' must list the levels"},
        // The spots every level shares.
        {"no panels", [](json& t) { t.erase("panels"); }, "'panels' is missing"},
        {"no level-complete panel", [](json& t) { t["panels"].erase("stage_mc"); }, "'panels': 'stage_mc' is missing"},
        {"no spot for the failed panel in", [](json& t) { t["panels"]["levelfail"].erase("shown"); },
         "'panels' 'levelfail': 'shown' is missing"},
        {"no spot for the banner out", [](json& t) { t["panels"]["timeUp_mc"].erase("hidden"); },
         "'panels' 'timeUp_mc': 'hidden' is missing"},
        {"a misspelt panel spot", [](json& t) { t["panels"]["stage_mc"]["shwon"] = json::array({1, 2}); },
         "'panels' 'stage_mc': 'shwon' is not a field of the table"},
        {"a panel the game has not", [](json& t) { t["panels"]["bigchar"] = t["panels"]["stage_mc"]; },
         "'panels': 'bigchar' is not a field of the table"},
        {"no resting spot for the watch cue", [](json& t) { t.erase("cuePark"); }, "'cuePark' is missing"},
        {"a text for the cue's spot", [](json& t) { t["cuePark"] = "off"; }, "'cuePark' must be a spot [x, y]"},
        {"no lips spots", [](json& t) { t.erase("lips"); }, "'lips' is missing"},
        {"nine lips spots", [](json& t) { t["lips"].erase(9); }, "'lips' must list the 10 lips spots [x, y]"},
        {"a lips spot that is no spot", [](json& t) { t["lips"][3] = 5; }, "'lips' spot 3 must be a spot [x, y]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json t = shipped();
        c.damage(t);
        game::LevelTable out;
        std::string error;
        // The tree is turned back into text because the parser takes text. The file name passed
        // along is what the message has to start with in front of the damaged spot.
        EXPECT_FALSE(game::parseLevelTable(t.dump(), "level_table.json", out, error));
        // A substring search lets a row stop short of the message's end, as the 'flying' row does
        // at "not one of", before the list of kinds.
        EXPECT_NE(error.find(std::string("level_table.json: ") + c.says), std::string::npos) << error;
        // Matters most for late damage: with level 33 spoilt, 32 good entries come before it, and
        // still none may be handed over.
        EXPECT_TRUE(out.levels.empty()) << "no half-read table";
    }
    // What the JSON reader itself refuses: not JSON at all, and a number beyond a double.
    std::string huge = shippedText();
    // 16 is the length of the text searched for: 11 for the quoted name, 2 for colon and space, 3
    // for the number. The edit is made on the text because a double ends near 1.8e308, so a json
    // number could not carry 1e400 through dump(). If the shipped file spells this field
    // differently, find() gives npos and replace() throws.
    huge.replace(huge.find("\"heartRise\": 300"), 16, "\"heartRise\": 1e400");
    // The first text breaks off inside an open list; the second is well formed but for the size of
    // its one number.
    for (const std::string& text : {std::string("{\"levels\": ["), huge}) {
        game::LevelTable out;
        std::string error;
        EXPECT_FALSE(game::parseLevelTable(text, "level_table.json", out, error));
        // rfind with position 0 can match only at the start, so the message must begin with these
        // words; the reader's own explanation after the bracket is left open.
        EXPECT_EQ(error.rfind("level_table.json: is not valid JSON (", 0), 0u) << error;
        EXPECT_TRUE(out.levels.empty());
    }
}

