#pragma once
// What the game reads from assets/ besides the layout: settings, the level table and the 33
// language tables.
#include <array>
#include <string>
#include <vector>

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
    // Table N (1..33) at index N - 1: the raw bytes of main_XX, byte-order mark included; empty
    // for a table that cannot be read or is not UTF-8 text.
    std::array<std::string, 33> languageTables;
    // Faults that leave the game playable, one line each naming its file: a language table that
    // cannot be used, or lacks texts, whose texts then come from the English table.
    std::vector<std::string> problems;
};

// The two-letter codes of the tables, in table order (EN is table 1).
extern const std::array<const char*, 33> kLanguageCodes;

// Reads assets/settings.json, assets/level_table.json and assets/lang/main_XX.txt. False with a
// clear message in `error` when the settings, the level table or the English table (every other
// table's fallback) are missing or damaged; a fault in another table is told in `problems`.
bool loadSettings(const std::string& path, Settings& out, std::string& error);
bool loadLevelTable(const std::string& path, LevelTable& out, std::string& error);
bool loadGameAssets(const std::string& assetDir, GameAssets& out, std::string& error);

}  // namespace game
