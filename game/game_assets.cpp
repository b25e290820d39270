#include "game_assets.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {

const std::array<const char*, 33> kLanguageCodes = {
    "EN", "PT", "RU", "RO", "RM", "IT", "JP", "FR", "CH", "AR", "IN", "SP", "HI", "NE", "KO", "CZ", "PO",
    "SV", "DA", "HE", "TR", "VI", "EA", "FP", "GK", "KH", "LA", "MY", "PN", "SA", "SK", "TI", "UN"};

namespace {

bool readAll(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

bool isWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

}  // namespace

bool loadSettings(const std::string& path, Settings& out, std::string& error) {
    std::string text;
    if (!readAll(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = path + ": is not valid JSON (" + e.what() + ")";
        return false;
    }
    auto str = [&](const char* key, std::string& dst) {
        if (!j.is_object() || !j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
            error = path + ": '" + key + "' must be a non-empty text";
            return false;
        }
        dst = j[key].get<std::string>();
        return true;
    };
    Settings s;
    if (!str("bannerId", s.bannerId) || !str("fullscreenId", s.fullscreenId) || !str("storeUrl", s.storeUrl)) return false;
    if (!isWebAddress(s.storeUrl)) {
        error = path + ": 'storeUrl' must be an http or https address";
        return false;
    }
    if (!j.contains("storeLinks") || !j["storeLinks"].is_array() || j["storeLinks"].size() != 17) {
        error = path + ": 'storeLinks' must list the 17 store addresses";
        return false;
    }
    for (const auto& l : j["storeLinks"]) {
        if (!l.is_string() || !isWebAddress(l.get<std::string>())) {
            error = path + ": every store link must be an http or https address";
            return false;
        }
        s.storeLinks.push_back(l.get<std::string>());
    }
    out = std::move(s);
    return true;
}

bool loadGameAssets(const std::string& assetDir, GameAssets& out, std::string& error) {
    namespace fs = std::filesystem;
    GameAssets a;
    if (!loadSettings((fs::path(assetDir) / "settings.json").string(), a.settings, error)) return false;
    const fs::path table = fs::path(assetDir) / "level_table.json";
    std::string text;
    if (!readAll(table, text)) {
        error = table.string() + ": cannot be read";
        return false;
    }
    if (!parseLevelTable(text, table.string(), a.levels, error)) return false;
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        fs::path p = fs::path(assetDir) / "lang" / (std::string("main_") + kLanguageCodes[i] + ".txt");
        if (!readAll(p, a.languageTables[i])) {
            error = p.string() + ": cannot be read";
            return false;
        }
    }
    out = std::move(a);
    return true;
}

}  // namespace game
