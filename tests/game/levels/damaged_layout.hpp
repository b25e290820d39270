#pragma once
// The shipped library with one level's layout changed: for what the game does with a level whose
// layout lacks what the level needs.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/library.hpp"

namespace leveltest {

inline nlohmann::json readAssetJson(const std::string& path) {
    std::ifstream in(std::string(GAME_SOURCE_ASSET_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Level n's symbols as the shipped layout has them ("level<n>" and the watchers of its own).
inline nlohmann::json shippedLevelSymbols(int n) { return readAssetJson("layout/levels/level" + std::to_string(n) + ".json")["symbols"]; }

// A child placement of `level` by name, or null.
inline nlohmann::json* placement(nlohmann::json& level, const std::string& name) {
    for (nlohmann::json& c : level["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

inline void removePlacement(nlohmann::json& level, const std::string& name) {
    nlohmann::json& kids = level["children"];
    for (auto it = kids.begin(); it != kids.end(); ++it)
        if ((*it)["name"] == name) {
            kids.erase(it);
            return;
        }
}

// The children of level 6 a level needs beyond its watchers and its watch cue (the heads-up
// display, the dialogs, the couple, the shield, the distraction), for a small level of a test's own.
inline nlohmann::json levelPartsBesideWatchers() {
    nlohmann::json parts = nlohmann::json::array();
    const nlohmann::json level6 = shippedLevelSymbols(6)["level6"];
    for (const nlohmann::json& c : level6["children"]) {
        const std::string name = c["name"];
        if (name.rfind("man", 0) != 0 && name != "indicator_mc") parts.push_back(c);
    }
    return parts;
}

// Loads into `out` the shipped library in which level n's symbols are what `edit` makes of them.
inline bool loadWithLevel(int n, const std::function<void(nlohmann::json& symbols)>& edit, eng::Library& out, std::string& error) {
    nlohmann::json root = readAssetJson("library.json");
    const std::string levels = "layout/levels.json", own = "levels/level" + std::to_string(n) + ".json";
    nlohmann::json include = nlohmann::json::array();
    for (const nlohmann::json& file : root["include"]) {
        if (file != levels) {
            include.push_back(file);
            continue;
        }
        // The level files are named from their own folder.
        const nlohmann::json levelFiles = readAssetJson(levels)["include"];
        for (const nlohmann::json& f : levelFiles)
            if (f != own) include.push_back("layout/" + f.get<std::string>());
    }
    root["include"] = include;
    nlohmann::json symbols = shippedLevelSymbols(n);
    edit(symbols);
    root["symbols"] = symbols;
    return out.loadText(root.dump(), GAME_SOURCE_ASSET_DIR, error);
}

}  // namespace leveltest
