#pragma once
// The table of all 33 levels, assets/level_table.json: the one place where each level's facts
// are written (assets/README.md describes its fields). The game reads it at start-up, the layout
// generators in tools/ read it, and so do the tests.
#include <string>
#include <vector>

#include "game/levels/level_data.hpp"

namespace game {

constexpr int kLevelCount = 33;

struct LevelTable {
    std::vector<LevelData> levels;  // level n at index n - 1, all 33 once the table is read

    // Level n, or null when there is no such level.
    const LevelData* level(int n) const {
        if (n < 1 || n > static_cast<int>(levels.size())) return nullptr;
        return &levels[static_cast<std::size_t>(n - 1)];
    }
};

// Reads the table from `text`; `name` is what the messages call the file. False with a message
// naming the level and the field when the table is damaged or inconsistent; `out` is then left
// as it was.
bool parseLevelTable(const std::string& text, const std::string& name, LevelTable& out, std::string& error);

}  // namespace game
