// Language tables that are damaged on the disk: start-up names each one, and a language whose
// table cannot give a text shows the English one, so no text of the shell is ever blank.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "game/shell/label_clips.hpp"
#include "game/shell/language_table.hpp"
#include "game_fixture.hpp"
#include "platform/headless/headless_host.hpp"

namespace {

namespace fs = std::filesystem;

// The shipped settings, level table and language tables, copied to a fresh folder to be damaged.
struct AssetCopy {
    fs::path dir;
    AssetCopy() {
        std::string tmpl = (fs::temp_directory_path() / "lagoonette-tables-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        for (const char* f : {"settings.json", "level_table.json"}) fs::copy_file(fs::path(GAME_SOURCE_ASSET_DIR) / f, dir / f);
        fs::copy(fs::path(GAME_SOURCE_ASSET_DIR) / "lang", dir / "lang");
    }
    ~AssetCopy() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path table(const std::string& code) const { return dir / "lang" / ("main_" + code + ".txt"); }
    void write(const std::string& code, const std::string& bytes) const { std::ofstream(table(code), std::ios::binary | std::ios::trunc) << bytes; }
    std::string read(const std::string& code) const {
        std::ifstream in(table(code), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The table without the lines of `keys`.
    void dropLines(const std::string& code, const std::vector<std::string>& keys) const {
        std::string text = read(code), out;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            const std::string line = text.substr(at, end - at);
            bool drop = false;
            for (const std::string& k : keys) drop = drop || line.find(k) != std::string::npos;
            if (!drop) out += line;
            at = end;
        }
        write(code, out);
    }
    // The table with the text of `key` (ending in '=') replaced.
    void setText(const std::string& code, const std::string& key, const std::string& text) const {
        std::string t = read(code);
        const std::size_t at = t.find(key);
        if (at == std::string::npos) return ADD_FAILURE() << code << " has no " << key;
        const std::size_t from = at + key.size();
        t.replace(from, t.find_first_of("\r\n", from) - from, text);
        write(code, t);
    }
};

// Every shipped table spells the title as the layout does. In the copies the English table spells
// it otherwise, so that a title borrowed from English, one from the table itself and the layout's
// own text each show as what they are.
const std::string kTitleKey = "IDS_TR_GAME_Title=";
const std::string kEnglishTitle = "Lagoonette (English)";

// The game on other assets, started with a language already stored in the record.
struct GameOn {
    eng::Registry registry;
    std::unique_ptr<headless::HeadlessHost> host;
    GameOn(const game::GameAssets& assets, int strloc) {
        game::registerGame(registry, assets);
        host = std::make_unique<headless::HeadlessHost>(gametest::SharedAssets::get().library, registry, 1);
        host->record.store("levels").set("strloc", static_cast<double>(strloc));
        host->record.store("levels").flush();
        host->showRoot();
        for (int i = 0; i < 400 && main().currentLabel() != "start"; ++i) host->tick();
        EXPECT_EQ(main().currentLabel(), "start") << "the title screen did not come within 400 ticks";
        host->tick();
    }
    game::MainClip& main() { return *static_cast<game::MainClip*>(host->mainClip()); }
    std::string text(const std::string& path) {
        eng::Clip* c = host->clip(path);
        eng::TextField* t = c ? c->textField("txt") : nullptr;
        return t ? t->text() : "<no text field at " + path + ">";
    }
};

std::string shipped(int table, const std::string& key) {
    return game::lookupText(gametest::SharedAssets::get().assets.languageTables[static_cast<std::size_t>(table - 1)], key);
}

}  // namespace

TEST(DamagedTables, EachIsNamedAtStartUpAndItsLanguageBorrowsTheEnglishTexts) {
    struct Case {
        int table;
        const char* code;
        std::function<void(const AssetCopy&)> damage;
        const char* fault;
        std::vector<std::string> lacks;  // the keys that come from English; empty: all of them
    };
    const std::vector<Case> cases = {
        {7, "JP", [](const AssetCopy& a) { a.write("JP", ""); }, "is empty", {}},
        {6, "IT", [](const AssetCopy& a) { a.write("IT", "\xEF\xBB\xBF\n \r\n"); }, "is empty", {}},
        {8, "FR", [](const AssetCopy& a) { a.write("FR", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); }, "is not UTF-8 text", {}},
        // Latin-1 where UTF-8 belongs: the keys are there, their texts would show as garbage.
        {2, "PT", [](const AssetCopy& a) { a.write("PT", "IDS_TR_YES=sim\nIDS_TR_NO=n\xE3o\n"); }, "is not UTF-8 text", {}},
        {3, "RU", [](const AssetCopy& a) { fs::remove(a.table("RU")); fs::create_directory(a.table("RU")); }, "cannot be read", {}},
        {4, "RO", [](const AssetCopy& a) { fs::remove(a.table("RO")); }, "cannot be read", {}},
        // Reading this file fails as a failing disk does.
        {5, "RM", [](const AssetCopy& a) { fs::remove(a.table("RM")); fs::create_symlink("/proc/self/mem", a.table("RM")); }, "cannot be read", {}},
        {12, "SP",
         [](const AssetCopy& a) {
             a.dropLines("SP", {"IDS_TR_YES=", "IDS_TR_GAME_Title="});
             std::string t = a.read("SP");
             const std::size_t no = t.find("IDS_TR_NO=");
             t.replace(no, t.find('\n', no) - no, "IDS_TR_NO=   ");  // spaces alone show nothing
             a.write("SP", t);
         },
         "has no text for", {"IDS_TR_YES=", "IDS_TR_NO=", "IDS_TR_GAME_Title="}},
    };
    AssetCopy copy;
    for (const Case& c : cases) c.damage(copy);
    copy.setText("EN", kTitleKey, kEnglishTitle);
    game::GameAssets assets;
    std::string error;
    ASSERT_TRUE(game::loadGameAssets(copy.dir.string(), assets, error)) << error;

    // One line for each damaged table, naming its file and what is wrong; nothing for the rest.
    ASSERT_EQ(assets.problems.size(), cases.size());
    for (const Case& c : cases) {
        int lines = 0;
        for (const std::string& p : assets.problems) {
            if (p.find(copy.table(c.code).string() + ":") == std::string::npos) continue;
            ++lines;
            EXPECT_NE(p.find(c.fault), std::string::npos) << p;
            EXPECT_NE(p.find("English"), std::string::npos) << p;
            for (const std::string& k : c.lacks) EXPECT_NE(p.find(k.substr(0, k.size() - 1)), std::string::npos) << p;
        }
        EXPECT_EQ(lines, 1) << c.code;
    }

    for (const Case& c : cases) {
        GameOn g(assets, c.table);
        ASSERT_EQ(g.main().language(), c.table);
        auto expected = [&](const std::string& key) {
            bool english = c.lacks.empty();
            for (const std::string& k : c.lacks) english = english || k == key;
            if (english && key == kTitleKey) return kEnglishTitle;
            return shipped(english ? 1 : c.table, key);
        };
        // The title and the back-key dialog, as the title screen shows them: no lookup has run
        // there yet, so the title is as drawn.
        EXPECT_EQ(g.text("title1"), "Lagoonette") << c.code;
        EXPECT_EQ(g.text("gamesClose_mc.aru"), expected("IDS_TR_ARE_YOU_SURE=")) << c.code;
        EXPECT_EQ(g.text("gamesClose_mc.yes_btn"), expected("IDS_TR_YES=")) << c.code;
        EXPECT_EQ(g.text("gamesClose_mc.no_btn"), expected("IDS_TR_NO=")) << c.code;
        // Every label clip of the game, on every frame.
        for (const game::LabelClass& l : game::labelClasses()) {
            eng::Clip* label = g.main().addChild(g.host->runtime().create(l.className));
            g.host->tick(2);  // its first frame, then the lookup it asks for
            for (int f = 1; f <= static_cast<int>(l.keys.size()); ++f) {
                if (f > 1) label->gotoAndStop(f), g.host->tick();
                const std::string shown = label->textField("txt")->text();
                EXPECT_TRUE(game::showsSomething(shown)) << c.code << ' ' << l.className << ' ' << f;
                EXPECT_EQ(shown, expected(l.keys[static_cast<std::size_t>(f - 1)])) << c.code << ' ' << l.className << ' ' << f;
            }
        }
        // Each of those lookups, made on the title screen, wrote the title too.
        EXPECT_EQ(g.text("title1"), expected(kTitleKey)) << c.code << ": the title after a lookup on the title screen";
    }
}

// The title as the player sees it in each language: on the preloader, in the language stored
// before the start, and on the title screen at once after a pick: the table's own, or the
// English one where the table has none to show.
TEST(DamagedTables, TheTitleIsTheTablesOwnOrElseTheEnglishOne) {
    AssetCopy copy;
    copy.setText("EN", kTitleKey, kEnglishTitle);
    copy.setText("KO", kTitleKey, "라군네트");
    copy.dropLines("SP", {kTitleKey});
    copy.setText("PT", kTitleKey, "   ");  // spaces alone show nothing
    game::GameAssets assets;
    std::string error;
    ASSERT_TRUE(game::loadGameAssets(copy.dir.string(), assets, error)) << error;
    struct Case {
        int table;
        const char* code;
        std::string title;
    };
    const Case cases[] = {{15, "KO", "라군네트"}, {12, "SP", kEnglishTitle}, {1, "EN", kEnglishTitle}, {2, "PT", kEnglishTitle}};
    for (const Case& c : cases) {
        eng::Registry registry;
        game::registerGame(registry, assets);
        headless::HeadlessHost host(gametest::SharedAssets::get().library, registry, 1);
        host.record.store("levels").set("strloc", static_cast<double>(c.table));
        host.record.store("levels").flush();
        host.showRoot();
        host.tick(3);  // the preloader's title label has shown its first frame and looked its text up
        eng::Clip* label = host.clip("preloader.name.label");
        ASSERT_NE(label, nullptr) << "the preloader has no title label";
        ASSERT_NE(label->textField("txt"), nullptr);
        EXPECT_EQ(label->textField("txt")->text(), c.title) << c.code << ", on the preloader";
    }
    GameOn g(assets, 1);
    for (const Case& c : cases) {
        g.host->hover("combobox");
        ASSERT_TRUE(g.host->clip("langbox")->visible) << "the picker's list did not open";
        ASSERT_TRUE(g.host->tap("langbox.lb" + std::to_string(c.table)));
        ASSERT_EQ(g.main().language(), c.table) << c.code << " was not picked";
        EXPECT_EQ(g.text("title1"), c.title) << c.code << ", picked on the title screen";
    }
}

// The English table is where every other table's missing texts come from: without it whole,
// the game does not start, and says which file is at fault.
TEST(DamagedTables, AnEnglishTableThatCannotGiveEveryTextStopsTheStartWithItsName) {
    const std::vector<std::pair<const char*, std::function<void(const AssetCopy&)>>> cases = {
        {"is empty", [](const AssetCopy& a) { a.write("EN", "\xEF\xBB\xBF"); }},
        {"cannot be read", [](const AssetCopy& a) { fs::remove(a.table("EN")); }},
        {"has no text for IDS_TR_NO", [](const AssetCopy& a) { a.dropLines("EN", {"IDS_TR_NO="}); }},
    };
    for (const auto& [fault, damage] : cases) {
        AssetCopy copy;
        damage(copy);
        game::GameAssets assets;
        std::string error;
        EXPECT_FALSE(game::loadGameAssets(copy.dir.string(), assets, error)) << fault;
        EXPECT_NE(error.find(copy.table("EN").string() + ": " + fault), std::string::npos) << error;
    }
}

TEST(DamagedTables, TheShippedTablesHaveNoFault) {
    EXPECT_TRUE(gametest::SharedAssets::get().ok) << gametest::SharedAssets::get().error;
    EXPECT_TRUE(gametest::SharedAssets::get().assets.problems.empty());
}

// A text far longer than any the game shows is cut when its table is read, at the last whole
// character within 4096 bytes, and told once with its key and table; the rest of the table reads
// as before.
TEST(LongTableTexts, AreCutAtACharacterWithinTheLimitAndNamed) {
    const std::size_t limit = 4096;
    struct Case {
        int table;
        const char* code;
        const char* key;
        std::string text, shown;  // what the line holds after the key; what the game is given
        bool told;
    };
    const std::string a(limit, 'a'), e = "\xC3\xA9";  // é, two bytes
    const std::vector<Case> cases = {
        {2, "PT", "IDS_TR_YES=", a, a, false},                                    // just at the limit
        {3, "RU", "IDS_TR_YES=", a + "b", a, true},                               // a byte over
        {4, "RO", "IDS_TR_YES=", a.substr(1) + e, a.substr(1), true},             // a character across it
        {5, "RM", "IDS_TR_NO=", a + "|" + std::string(9000, 'n'), a, false},      // the note after "|" is no text
        {6, "IT", "IDS_TR_NO=", std::string(3000, 'x') + e + std::string(5000, 'y'), std::string(3000, 'x') + e + std::string(limit - 3002, 'y'), true},
        {1, "EN", "IDS_TR_INS_2=", std::string(200 * 1024, 'i'), std::string(limit, 'i'), true},
    };
    AssetCopy copy;
    for (const Case& c : cases) {
        std::string t = copy.read(c.code);
        const std::size_t at = t.find(c.key);
        ASSERT_NE(at, std::string::npos) << c.code << " has no " << c.key;
        const std::size_t from = at + std::string(c.key).size();
        t.replace(from, t.find('\n', at) - from, c.text);
        copy.write(c.code, t);
    }
    game::GameAssets assets;
    std::string error;
    ASSERT_TRUE(game::loadGameAssets(copy.dir.string(), assets, error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string& table = assets.languageTables[static_cast<std::size_t>(c.table - 1)];
        const std::string got = game::lookupText(table, c.key);
        EXPECT_TRUE(got == c.shown) << c.key << " gives " << got.size() << " bytes, not the " << c.shown.size() << " expected";
        // Nothing else of the table is lost: the texts before and after it read as shipped.
        for (const char* other : {"IDS_TR_PLAY_AGAIN=", "IDS_TR_ARE_YOU_SURE=", "IDS_TR_CONGRATULATION="})
            EXPECT_EQ(game::lookupText(table, other), shipped(c.table, other)) << other;
        int lines = 0;
        for (const std::string& p : assets.problems) {
            if (p.find(copy.table(c.code).string() + ":") == std::string::npos) continue;
            ++lines;
            const std::string key(c.key, std::string(c.key).size() - 1);
            EXPECT_NE(p.find(key), std::string::npos) << p;
            EXPECT_NE(p.find(std::to_string(c.text.size())), std::string::npos) << p;
        }
        EXPECT_EQ(lines, c.told ? 1 : 0);
    }
    // The game shows the cut text where the whole one would stand.
    GameOn g(assets, 3);
    EXPECT_TRUE(g.text("gamesClose_mc.yes_btn") == a) << "the yes button shows " << g.text("gamesClose_mc.yes_btn").size() << " bytes";
}
