// assets/settings.json: a damaged file is a clear message naming it, never an abort.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/game_assets.hpp"

namespace {

namespace fs = std::filesystem;

// `first` is pasted in as raw JSON, so it brings its own quotes or is a bare number. The loop adds
// entries 2 to 17, which makes 1 + 16 = 17 in all, with only the first one varying.
std::string links(const std::string& first) {
    std::string s = "[" + first;
    for (int i = 2; i <= 17; ++i) s += ", \"https://store.example.com/" + std::to_string(i) + "\"";
    return s + "]";
}

// Both arguments go in unquoted. That lets a case pass a number as the banner, or slip a further
// key in behind it: `"b", "bannerIdd": "c"` becomes two members of the object.
std::string settings(const std::string& banner, const std::string& storeLinks) {
    return R"({"bannerId": )" + banner + R"(, "fullscreenId": "f", "storeUrl": "https://store.example.com/me", "storeLinks": )" + storeLinks + "}";
}

}  // namespace

TEST(Settings, ADamagedFileIsAMessageNamingItAndNothingIsTaken) {
    struct Case {
        const char* what;
        std::string text;
        const char* mentions;
    };
    const std::string good = links(R"("https://store.example.com/1")");
    const Case cases[] = {
        {"a number too large for a double", settings("1e400", good), "number overflow"},
        {"one inside the list", settings(R"("b")", links("-1e999")), "number overflow"},
        {"not JSON", "{\"bannerId\": ", "not valid JSON"},
        {"a number where a text belongs", settings("12", good), "'bannerId' must be a non-empty text"},
        {"not an object", "[1, 2]", "'bannerId'"},
        {"a short list", settings(R"("b")", R"(["https://store.example.com/1"])"), "17 store addresses"},
        {"a link that is no web address", settings(R"("b")", links(R"("file:///etc/passwd")")), "http or https"},
        // A key the game does not know is a typo, even beside the right one.
        {"a misspelt key", R"({"bannerIdd": "b", "fullscreenId": "f", "storeUrl": "https://store.example.com/me", "storeLinks": )" + good + "}",
         "'bannerIdd' is not a setting"},
        {"a misspelt key beside the right one", settings(R"("b", "bannerIdd": "c")", good), "'bannerIdd' is not a setting"},
        {"a key in other capitals", settings(R"("b", "StoreLinks": [])", good), "'StoreLinks' is not a setting"},
        {"an empty key", settings(R"("b", "": 1)", good), "'' is not a setting"},
    };
    // `mkdtemp` overwrites the six X in place, so the template must be a mutable string.
    std::string tmpl = (fs::temp_directory_path() / "lagoonette-settings-XXXXXX").string();
    const fs::path dir = ::mkdtemp(tmpl.data());
    const std::string path = (dir / "settings.json").string();
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // `loadSettings` opens the file.
        std::ofstream(path, std::ios::trunc) << c.text;
        game::Settings s;
        // A marker: a failed load must leave the caller's settings as they were.
        s.bannerId = "untouched";
        std::string error;
        EXPECT_FALSE(game::loadSettings(path, s, error)) << c.what;
        // `rfind` from position 0 can only match at the start, so the message has to begin with
        // the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(s.bannerId, "untouched") << c.what;
    }
    // Not a file at all.
    fs::remove(path);
    // A directory under the same name exists but cannot be read as a file. The file had to go
    // first to free the name.
    fs::create_directory(path);
    game::Settings s;
    std::string error;
    EXPECT_FALSE(game::loadSettings(path, s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // And the good one reads.
    fs::remove(path);
    std::ofstream(path) << settings(R"("b")", good);
    EXPECT_TRUE(game::loadSettings(path, s, error)) << error;
    EXPECT_EQ(s.storeLinks.size(), 17u);
    // The checks in this test are EXPECTs, which let it run on, so a failed one still reaches this
    // clean-up.
    fs::remove_all(dir);
}
