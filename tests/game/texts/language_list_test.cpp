// assets/lang/languages.json, the list of the 33 languages: the shipped one is what the game's
// design says, and a damaged one is refused with a message naming the entry and the field.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/game_assets.hpp"
#include "game/language_list.hpp"
#include "game_fixture.hpp"
#include "language_rows.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Serves both as the file's name in the lang folder and as the name given to the parser, which
// puts it at the head of its messages.
const char* const kName = "languages.json";

// Parses the file anew on each call, so a case can damage its copy without touching the next
// one's. A file that cannot be read gives an empty text, on which json::parse throws and the test
// fails.
json shippedList() {
    std::ifstream in(fs::path(GAME_SOURCE_ASSET_DIR) / "lang" / kName, std::ios::binary);
    return json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

// Compares the loaded list with the rows the tests keep for the picker, field by field, then looks
// each language up by its picker name.
TEST(LanguageList, TheShippedListIsThePickersRowsInTableOrder) {
    const game::LanguageList& list = gametest::SharedAssets::get().assets.languages;
    for (int n = 1; n <= 33; ++n) {
        const game::Language& l = list[static_cast<std::size_t>(n - 1)];
        // The rows are indexed by language number and the list from 0: language 33 is list[32]
        // beside kLanguageRows[33].
        const gametest::LanguageRow& row = gametest::kLanguageRows[n];
        EXPECT_EQ(l.number, n);
        EXPECT_EQ(l.code, row.table) << n;
        EXPECT_EQ(l.pickerName, row.name) << n;
        EXPECT_EQ(l.flag, row.flag) << n;
        // Arabic, Hebrew and Persian are written from right to left, and no other.
        EXPECT_EQ(l.rightToLeft, n == 10 || n == 20 || n == 29) << n;
        // Compares addresses, so the lookup must return the entry inside the list passed in, not
        // merely an equal one.
        EXPECT_EQ(game::languageByPickerName(list, row.name), &l) << n;
    }
    // Only a picker name finds its language: not its English name, not its own.
    for (const char* other : {"", "English", "Deutsch", "Español ", "ENGLISH"}) EXPECT_EQ(game::languageByPickerName(list, other), nullptr) << other;
}

// Each case spoils one thing in a good list, so the message can only be about that. Messages count
// entries from 1 while the edits index from 0: erasing a field of j[4] must be reported as entry
// 5.
TEST(LanguageList, ADamagedListIsRefusedWithTheEntryAndTheFieldNamed) {
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* mentions;
    };
    // Some values sit just past a rule. 1.5 cut down to an int would be 1, the very number
    // expected, so the fraction itself must be refused; 65 bytes is one over the limit of 64. For
    // a value used twice, the later entry is the one named: EN copied into j[8] is reported at
    // entry 9, not at entry 1.
    const Case cases[] = {
        {"a field missing", [](json& j) { j[4].erase("flag"); }, "entry 5: 'flag' is missing"},
        {"a misspelt field", [](json& j) { j[6]["pickr"] = "x"; }, "entry 7: 'pickr' is not a field of a language"},
        {"out of order", [](json& j) { std::swap(j[1], j[2]); }, "entry 2: 'n' must be 2"},
        {"a number as a fraction", [](json& j) { j[0]["n"] = 1.5; }, "entry 1: 'n' must be 1"},
        {"a number beyond any int", [](json& j) { j[0]["n"] = 18446744073709551615ull; }, "entry 1: 'n' must be 1"},
        {"a small code", [](json& j) { j[8]["code"] = "ch"; }, "entry 9: 'code' must be two capital letters"},
        {"a code that leaves the folder", [](json& j) { j[8]["code"] = "/."; }, "entry 9: 'code' must be two capital letters"},
        {"a code of three", [](json& j) { j[8]["code"] = "CHN"; }, "entry 9: 'code' must be two capital letters"},
        {"a code twice", [](json& j) { j[8]["code"] = "EN"; }, "entry 9: 'code' EN is another entry's too"},
        {"a picker name twice", [](json& j) { j[11]["picker"] = "english"; }, "entry 12: 'picker' \"english\" is another entry's too"},
        {"a flag twice", [](json& j) { j[32]["flag"] = "ru"; }, "entry 33: 'flag' ru is another entry's too"},
        {"a flag in capitals", [](json& j) { j[32]["flag"] = "UN"; }, "entry 33: 'flag' must be two small letters"},
        {"an empty picker name", [](json& j) { j[3]["picker"] = ""; }, "entry 4: 'picker' must be a non-empty text"},
        {"a number for a name", [](json& j) { j[3]["name"] = 4; }, "entry 4: 'name' must be a non-empty text"},
        {"a name too long for the box", [](json& j) { j[3]["native"] = std::string(65, 'a'); }, "entry 4: 'native' is 65 bytes long, at most 64"},
        {"a control character", [](json& j) { j[3]["picker"] = "Rom\x1b[2J"; }, "entry 4: 'picker' holds a control character"},
        {"rtl as a text", [](json& j) { j[9]["rtl"] = "yes"; }, "entry 10: 'rtl' must be true or false"},
        {"no script", [](json& j) { j[9]["script"] = nullptr; }, "entry 10: 'script' must be a non-empty text"},
        {"an entry that is no object", [](json& j) { j[20] = "TR"; }, "entry 21: must be an object"},
        {"one language short", [](json& j) { j.erase(j.size() - 1); }, "must be a list of the 33 languages"},
        {"one language more", [](json& j) { j.push_back(j[0]); }, "must be a list of the 33 languages"},
        {"an object instead of the list", [](json& j) { j = json::object({{"languages", j}}); }, "must be a list of the 33 languages"},
    };
    for (const Case& c : cases) {
        json j = shippedList();
        c.damage(j);
        game::LanguageList out;
        // A mark to show that a refused list leaves the caller's one alone. It matters most for
        // damage in entry 33: by then 32 good entries have been read, and a parser writing
        // straight into the result would have replaced the mark.
        out[0].code = "untouched";
        std::string error;
        EXPECT_FALSE(game::parseLanguageList(j.dump(), kName, out, error)) << c.what;
        // rfind with position 0 matches only at the very start, so this asks that the message
        // begin with the file's name.
        EXPECT_EQ(error.rfind(std::string(kName) + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out[0].code, "untouched") << c.what;
    }
    // Not JSON at all: cut short, broken UTF-8, a number beyond a double.
    for (const std::string& text : {shippedList().dump().substr(0, 200), std::string("[{\"n\": 1, \"name\": \"\xff\"}]"), std::string("[1e999]")}) {
        game::LanguageList out;
        std::string error;
        EXPECT_FALSE(game::parseLanguageList(text, kName, out, error)) << text.substr(0, 40);
        // The three texts fail before any entry is looked at, so the message names the file alone:
        // one ends in the middle of the list, one holds the byte 0xFF, which UTF-8 never uses, and
        // 1e999 is past the largest double, about 1.8e308.
        EXPECT_NE(error.find("languages.json: is not valid JSON"), std::string::npos) << error;
    }
    // And the shipped one reads.
    game::LanguageList out;
    std::string error;
    // Shows that the refusals above come from the damage and not from the round trip through
    // dump(), which writes the fields of an object in sorted order; the parser may not depend on
    // the order in the file.
    EXPECT_TRUE(game::parseLanguageList(shippedList().dump(), kName, out, error)) << error;
}

// Without its list of languages the game cannot find its tables: it does not start, and says why.
TEST(LanguageList, AMissingOrDamagedListStopsTheStartWithTheFileNamed) {
    struct Case {
        const char* what;
        // Null and "" are different cases: null leaves the folder without the file, "" writes a
        // file of no bytes.
        const char* bytes;  // null: no file
        const char* mentions;
    };
    const Case cases[] = {
        {"missing", nullptr, "cannot be read (it is missing)"},
        {"empty", "", "is not valid JSON"},
        {"a list of nothing", "[]", "must be a list of the 33 languages"},
    };
    for (const Case& c : cases) {
        std::string tmpl = (fs::temp_directory_path() / "lagoonette-languages-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and creates a new
        // folder for each case.
        const fs::path dir = ::mkdtemp(tmpl.data());
        for (const char* f : {"settings.json", "level_table.json"}) fs::copy_file(fs::path(GAME_SOURCE_ASSET_DIR) / f, dir / f);
        // All the other assets are the shipped ones, which leaves the list as the only reason for
        // the start to fail.
        fs::copy(fs::path(GAME_SOURCE_ASSET_DIR) / "lang", dir / "lang");
        const fs::path list = dir / "lang" / kName;
        // The copied list goes in each case; only a case with bytes puts another in its place.
        fs::remove(list);
        if (c.bytes) std::ofstream(list, std::ios::binary) << c.bytes;
        game::GameAssets assets;
        std::string error;
        EXPECT_FALSE(game::loadGameAssets(dir.string(), assets, error)) << c.what;
        // Here the message must begin with the full path of the list, where the parser alone gave
        // the bare name it was handed.
        EXPECT_EQ(error.rfind(list.string() + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
        std::error_code ec;
        // The form with an error code does not throw, so a failed clean-up cannot fail the test.
        fs::remove_all(dir, ec);
    }
}
