/*
 * Loads what the game needs from its asset folder: settings, level table, language list and one
 * text table per language. The first fault in the settings, the level table, the list or the
 * English texts stops the load with a message. Faults in other languages are gathered as problems
 * and the load goes on. Results are built in local objects and moved out at the end, so a failed
 * loadSettings or loadGameAssets leaves the caller's object unchanged.
 */
#include "game_assets.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/file_read.hpp"
#include "game/json_fields.hpp"
#include "game/shell/label_clips.hpp"
#include "game/shell/language_table.hpp"

namespace game {

namespace {

// Every key that the game looks up: the label clips' keys hold the dialog's and the title's too.
std::vector<std::string> lookedUpKeys() {
    // The set drops keys shared by several label classes, while the vector keeps them in the order
    // first met.
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const LabelClass& c : labelClasses())
        for (const std::string& k : c.keys)
            if (seen.insert(k).second) keys.push_back(k);
    return keys;
}

// Compares the beginning only, and in lower case: a scheme written in capitals is refused.
bool isWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

// The whole file as text; false with the message when it cannot be read.
bool readText(const std::string& path, std::string& text, std::string& error) {
    std::string why;
    if (eng::readWholeFile(path, text, why)) return true;
    error = eng::cannotRead(path, why);
    return false;
}

}  // namespace

bool loadSettings(const std::string& path, Settings& out, std::string& error) {
    std::string text;
    if (!readText(path, text, error)) return false;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, and numbers too large for a double
        error = path + ": is not valid JSON (" + e.what() + ")";
        return false;
    }
    // A misspelt key would leave its setting missing or, worse, hide beside a right one.
    if (auto extra = unknownField(j, {"bannerId", "fullscreenId", "storeUrl", "storeLinks"})) {
        error = path + ": '" + *extra + "' is not a setting";
        return false;
    }
    // Copies one required text into dst, or sets the error and answers false.
    auto str = [&](const char* key, std::string& dst) {
        // The order of these tests matters: j[key] throws on an array or a number, outside the try
        // above, and would insert a null for a missing key.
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
    // By now j is known to be an object, since str refuses anything else.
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

bool loadLevelTable(const std::string& path, LevelTable& out, std::string& error) {
    std::string text;
    // The path is passed on as the name that opens the parser's messages; parsing is skipped when
    // the read fails, so the read's message stands.
    return readText(path, text, error) && parseLevelTable(text, path, out, error);
}

bool loadLanguageList(const std::string& path, LanguageList& out, std::string& error) {
    std::string text;
    return readText(path, text, error) && parseLanguageList(text, path, out, error);
}

bool loadGameAssets(const std::string& assetDir, GameAssets& out, std::string& error) {
    namespace fs = std::filesystem;
    GameAssets a;
    if (!loadSettings((fs::path(assetDir) / "settings.json").string(), a.settings, error)) return false;
    if (!loadLevelTable((fs::path(assetDir) / "level_table.json").string(), a.levels, error)) return false;
    if (!loadLanguageList((fs::path(assetDir) / "lang" / "languages.json").string(), a.languages, error)) return false;
    const std::vector<std::string> keys = lookedUpKeys();
    // The index ties a language to its table, and index 0 has to be English: the order of the list
    // carries meaning.
    for (std::size_t i = 0; i < a.languages.size(); ++i) {
        fs::path p = fs::path(assetDir) / "lang" / ("main_" + a.languages[i].code + ".txt");
        std::string& table = a.languageTables[i];
        std::string why, fault;
        if (!eng::readWholeFile(p, table, why)) {
            fault = "cannot be read (" + why + ")";
        } else {
            std::vector<CutText> cut;
            // Cut before tableFault looks at it, so the check sees the texts as they will be
            // shown. A cut is only a problem to report, even in the English table.
            table = cutLongTexts(std::move(table), kLongestText, cut);
            for (const CutText& c : cut)
                a.problems.push_back(p.string() + ": the text of " + c.key + " is " + std::to_string(c.bytes) + " bytes long; only its first " +
                                     std::to_string(kLongestText) + " are shown");
            fault = tableFault(table, keys);
        }
        // The fault's first words decide what is kept. One that begins with "has no text" leaves
        // the table in place and only the lacking texts come from English; another, such as
        // "cannot be read", empties it. The message below chooses "its" or "those" by that, so the
        // clearing has to come before it. Rewording the faults in tableFault can therefore change
        // which tables survive.
        if (fault.empty()) continue;
        // Texts from a table that is not text at all would only show as garbage.
        if (fault.rfind("has no text", 0) != 0) table.clear();
        if (i == 0) {
            error = p.string() + ": " + fault + "; the English table gives every other table the texts it lacks, so it must hold them all";
            return false;
        }
        a.problems.push_back(p.string() + ": " + fault + "; " + (table.empty() ? "its" : "those") + " texts come from the English table");
    }
    // The gathered problems travel inside the assets, so a caller sees them only after a load that
    // succeeds.
    out = std::move(a);
    return true;
}

}  // namespace game
