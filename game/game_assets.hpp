#pragma once
// What the game reads from assets/ besides the layout: settings, the level table, the list of the
// 33 languages and their tables.
#include <array>
#include <string>
#include <vector>

#include "game/language_list.hpp"
#include "game/levels/level_table.hpp"

namespace game {

struct Settings {
    std::string bannerId;                 // advert unit ids
    std::string fullscreenId;
    std::string storeUrl;                 // the maker's page in the app store
    std::vector<std::string> storeLinks;  // the 17 games of the more-games panel, in panel order
};

struct GameAssets {
    Settings settings;
    LevelTable levels;
    LanguageList languages;  // language N at index N - 1
    // Table N (1..33) at index N - 1: the raw bytes of main_XX, byte-order mark included; empty
    // for a table that cannot be read or is not UTF-8 text.
    std::array<std::string, kLanguageCount> languageTables;
    // Faults that leave the game playable, one line each naming its file: a language table that
    // cannot be used, or lacks texts, whose texts then come from the English table.
    std::vector<std::string> problems;
};

// Reads assets/settings.json, assets/level_table.json, assets/lang/languages.json and the tables
// assets/lang/main_XX.txt it names. False with a clear message in `error` when the settings, the
// level table, the list of languages or the English table (every other table's fallback) are
// missing or damaged; a fault in another table is told in `problems`.
bool loadSettings(const std::string& path, Settings& out, std::string& error);
bool loadLevelTable(const std::string& path, LevelTable& out, std::string& error);
bool loadLanguageList(const std::string& path, LanguageList& out, std::string& error);
bool loadGameAssets(const std::string& assetDir, GameAssets& out, std::string& error);

}  // namespace game
