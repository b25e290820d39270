/*
 * Feeds layout JSON to the library and checks the symbols it builds, the message it gives on
 * refusal and what it still holds afterwards. Many texts are put together in memory by stageJson,
 * whose first argument names the root symbol; the tests of stage-only reading and of includes
 * write real files, because both start from a path. Several loads meant to succeed go through
 * libraryFrom, which reports a failure itself, while refusals call the loader directly to see its
 * error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixture.hpp"

using namespace enginetest;

TEST(Library, ReadsSymbolsWithTheirFramesLabelsGraphicsAndChildren) {
    auto lib = libraryFrom(stageJson("main", R"(
        "main": {"class": "main", "frames": 6, "labels": {"start": 3, "game": 6}, "stops": [1],
                 "graphics": [{"frames": [1, 2], "rect": [0, 0, 100, 100], "fill": "#ff000080", "radius": 4},
                              {"frames": 3, "rect": [10, 10, 20, 20], "image": "art/a.svg"}],
                 "children": [{"name": "b", "symbol": "box", "frames": [2, 4], "x": 5, "y": 6, "scale": 2, "alpha": 0.5},
                              {"name": "txt", "text": {"value": " hi ", "size": 12, "color": "#fff", "align": "center"}},
                              {"name": "m", "symbol": "box", "keys": [{"frame": 1, "x": 0}, {"frame": 5, "x": 40}]}]},
        "box": {"graphics": [{"rect": [0, 0, 10, 10], "fill": "#00ff00"}]})"));
    const eng::Symbol* m = lib->symbol("main");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->className, "main");
    EXPECT_EQ(m->frameCount, 6);
    EXPECT_EQ(m->frameOfLabel("game"), 6);
    // A label holds from its frame until the next one: "start" at 3 still covers 5, because "game"
    // begins at 6. Frame 2 comes before the first label and so has an empty one.
    EXPECT_EQ(m->labelAt(5), "start");
    EXPECT_EQ(m->labelAt(2), "");
    EXPECT_TRUE(m->stopsAt(1));
    ASSERT_EQ(m->graphics.size(), 2u);
    // Eight digits are taken as written, with alpha last, so 80 is the opacity. The short "#fff"
    // further down has its digits doubled and gets a full alpha of ff.
    EXPECT_EQ(*m->graphics[0].fill, 0xff000080u);
    // A lone number may stand where a pair of first and last frame is otherwise given.
    EXPECT_EQ(m->graphics[1].frames.first, 3);
    EXPECT_EQ(m->graphics[1].image, "art/a.svg");
    ASSERT_EQ(m->children.size(), 3u);
    // The layout gives a single "scale" of 2, which has to reach the vertical factor too.
    EXPECT_EQ(m->children[0].scaleY, 2);
    EXPECT_EQ(m->children[0].frames.last, 4);
    EXPECT_EQ(m->children[1].text->text, " hi ");
    EXPECT_EQ(m->children[1].text->color, 0xffffffffu);
    EXPECT_EQ(m->children[1].frames.last, 6);  // a child without frames spans the timeline
    EXPECT_EQ(lib->symbol("box")->frameCount, 1);
}

TEST(Library, RejectsBrokenFilesWithAMessageThatSaysWhere) {
    struct Case {
        const char* what;
        std::string json;
        // A part of the message only, so the wording around it can change without breaking the
        // case.
        const char* mentions;
    };
    // Apart from the fault named, a case should be valid, or another check may answer first. The
    // span case is an exception: its symbol also contains itself, yet the message about the span
    // is expected, so spans have to be checked before loops.
    const std::vector<Case> cases = {
        {"not JSON", "{", "not valid JSON"},
        {"no stage", R"({"symbols": {}})", "no file sets the stage"},
        {"unknown root", stageJson("nope", ""), "root symbol 'nope'"},
        {"unknown field", stageJson("a", R"("a": {"frame": 2})"), "unknown field 'frame'"},
        {"bad colour", stageJson("a", R"("a": {"graphics": [{"rect": [0,0,1,1], "fill": "red"}]})"), "colour"},
        {"span past the end", stageJson("a", R"("a": {"frames": 2, "children": [{"symbol": "a", "frames": [1, 3]}]})"), "outside 1..2"},
        {"label past the end", stageJson("a", R"("a": {"frames": 2, "labels": {"x": 9}})"), "label 'x'"},
        {"unknown child symbol", stageJson("a", R"("a": {"children": [{"name": "c", "symbol": "zz"}]})"), "unknown symbol 'zz'"},
        {"graphic without paint", stageJson("a", R"("a": {"graphics": [{"rect": [0,0,1,1]}]})"), "fill or an image"},
        {"image outside assets", stageJson("a", R"("a": {"graphics": [{"rect": [0,0,1,1], "image": "../x.png"}]})"), "inside the assets"},
        {"negative rect", stageJson("a", R"("a": {"graphics": [{"rect": [0,0,-1,1], "fill": "#000"}]})"), "negative"},
        {"zero fps", R"({"stage": {"fps": 0}})", "frame rate"},
        {"wrong type", stageJson("a", R"("a": {"frames": "six"})"), "whole number"},
        {"a number too large for a double", stageJson("a", R"("a": {"graphics": [{"rect": [0,0,1e400,1], "fill": "#000"}]})"), "number overflow"},
    };
    for (const Case& c : cases) {
        eng::Library lib;
        std::string error;
        EXPECT_FALSE(lib.loadText(c.json, ".", error)) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    }
}

// Building such a symbol would never end; the load refuses it and names the whole chain.
TEST(Library, ASymbolThatContainsItselfIsRefusedWithItsChain) {
    struct Case {
        const char* what;
        std::string symbols;
        const char* chain;
    };
    // The third chain is b > b although the load starts at a, since only b is in the loop. In the
    // last case the root a has no children at all, so looking for loops from the root alone would
    // miss x and y.
    const std::vector<Case> cases = {
        {"directly", R"("a": {"children": [{"name": "me", "symbol": "a"}]})", "a > a"},
        {"through others", R"("a": {"children": [{"symbol": "b"}]}, "b": {"children": [{"symbol": "box"}, {"symbol": "c"}]},
                              "c": {"children": [{"symbol": "a"}]}, "box": {})", "a > b > c > a"},
        {"on a later frame only", R"("a": {"frames": 3, "children": [{"symbol": "b", "frames": 3}]},
                                     "b": {"frames": 2, "children": [{"symbol": "b", "frames": 2}]})", "b > b"},
        {"away from the root", R"("a": {}, "x": {"children": [{"symbol": "y"}]}, "y": {"children": [{"symbol": "x"}]})", "x > y > x"},
    };
    for (const Case& c : cases) {
        eng::Library lib;
        std::string error;
        EXPECT_FALSE(lib.loadText(stageJson("a", c.symbols), ".", error)) << c.what;
        EXPECT_NE(error.find("contains itself"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.chain), std::string::npos) << c.what << ": " << error;
    }
    // The same symbol placed twice, or reached along two ways, is no loop.
    auto lib = libraryFrom(stageJson("a", R"("a": {"children": [{"symbol": "b"}, {"symbol": "c"}, {"symbol": "c"}]},
                                             "b": {"children": [{"symbol": "d"}]}, "c": {"children": [{"symbol": "d"}]}, "d": {})"));
    // Here d is reached through both b and c, and c is placed twice. A search that took any symbol
    // seen before for a loop would refuse this layout; only one still open on the current path
    // counts.
    EXPECT_NE(lib->symbol("d"), nullptr);
}

TEST(Library, AFailedLoadKeepsWhatWasLoadedBefore) {
    eng::Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText(stageJson("a", R"("a": {})"), ".", error)) << error;
    // The text breaks off inside its list, so it fails as JSON, and the symbol from the first load
    // must outlive that.
    EXPECT_FALSE(lib.loadText("[1, 2", ".", error));
    EXPECT_NE(lib.symbol("a"), nullptr);
}

TEST(Library, MissingFileIsAnError) {
    eng::Library lib;
    std::string error;
    EXPECT_FALSE(lib.loadFile("/nonexistent/library.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// The stage alone, from a library's own file, without its symbols or includes: what a window
// needs to open while the rest is read. Anything less than a valid stage in that file gives false
// and leaves the settings as they were.
TEST(Library, ReadsTheStageOfItsOwnFileAlone) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("lagoonette-stage-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Returns the full path so that a case can write its file and pass it on in one expression.
    // The stream is a temporary, closed before the return, so the text is complete when it is
    // read.
    auto write = [&](const char* name, const char* text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    // A valid stage within reach of included.json: that case must fail because includes are not
    // followed, not because the included file is bad.
    write("part.json", R"({"stage": {"width": 640, "height": 360, "root": "main"}, "symbols": {"main": {}}})");
    struct Case {
        const char* file;
        const char* text;
        bool found;
    };
    // The include in own.json names a file that does not exist, so success there shows that
    // includes are not opened. In unknown.json a good width comes before the unknown field, which
    // catches a reader that stores values before the whole stage has passed.
    const Case cases[] = {
        {"own.json", R"({"stage": {"width": 800, "height": 600, "fps": 24, "root": "main"}, "include": ["not-there.json"]})", true},
        {"included.json", R"({"include": ["part.json"]})", false},
        {"broken.json", R"({"stage": {"width": 800,)", false},
        {"zero.json", R"({"stage": {"width": 0, "height": 600}})", false},
        {"unknown.json", R"({"stage": {"width": 800, "depth": 3}})", false},
        {"list.json", "[1, 2]", false},
    };
    for (const Case& c : cases) {
        eng::StageSettings stage;
        // A marker that no case's file contains: if it is still 1 after a refusal, the width was
        // not touched.
        stage.width = 1;
        EXPECT_EQ(eng::Library::readStage(write(c.file, c.text), stage), c.found) << c.file;
        if (c.found) {
            EXPECT_EQ(stage.width, 800) << c.file;
            EXPECT_EQ(stage.height, 600) << c.file;
            EXPECT_EQ(stage.fps, 24) << c.file;
            EXPECT_EQ(stage.root, "main") << c.file;
        } else {
            EXPECT_EQ(stage.width, 1) << c.file;
        }
    }
    eng::StageSettings stage;
    EXPECT_FALSE(eng::Library::readStage((dir / "missing.json").string(), stage));
    EXPECT_FALSE(eng::Library::readStage(dir.string(), stage));  // a folder
    // Reached even when a check above fails, since EXPECT, unlike ASSERT, does not leave the
    // function.
    fs::remove_all(dir);
}

// A whole number past an int's range is refused, naming its field: read as it stands it would
// wrap around ("frames": 4294967302 would give 6 frames).
TEST(Library, AWholeNumberPastTheRangeOfAnIntIsRefusedNamingItsField) {
    struct Case {
        const char* what;
        const char* symbols;
        const char* field;
    };
    // Cut to 32 bits, many of these would look valid: 4294967298 is 2^32 + 2 and would put the
    // label on frame 2 of 6, and -4294967295 would give 1 frame. The key's frame, 2^64 - 1, is
    // past a signed 64-bit number as well and would turn into -1. The last case is the smallest
    // number too large, 2^31.
    const Case cases[] = {
        {"frames", R"("a": {"frames": 4294967302})", "a.frames"},
        {"frames, below", R"("a": {"frames": -4294967295})", "a.frames"},
        {"a label's frame", R"("a": {"frames": 6, "labels": {"go": 4294967298}})", "a.labels.go"},
        {"a stop", R"("a": {"frames": 6, "stops": [4294967297]})", "a.stops"},
        {"a graphic's frames", R"("a": {"frames": 6, "graphics": [{"frames": 4294967297, "rect": [0, 0, 1, 1], "fill": "#000"}]})",
         "a.graphics[0].frames"},
        {"a child's span", R"("a": {"frames": 6, "children": [{"symbol": "b", "frames": [1, 4294967302]}]}, "b": {})",
         "a.children[0].frames"},
        {"a key's frame", R"("a": {"frames": 6, "children": [{"symbol": "b", "keys": [{"frame": 18446744073709551615}]}]}, "b": {})",
         "a.children[0].keys.frame"},
        {"just past", R"("a": {"frames": 2147483648})", "a.frames"},
    };
    for (const Case& c : cases) {
        eng::Library lib;
        std::string error;
        EXPECT_FALSE(lib.loadText(stageJson("a", c.symbols), ".", error)) << c.what;
        // The colon straight after the field ties the match to the end of the path, so a message
        // about a longer path does not pass.
        EXPECT_NE(error.find(std::string(c.field) + ": the whole number"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("out of range"), std::string::npos) << c.what << ": " << error;
        // The library is new for each case, so finding the symbol would mean a refused load had
        // left part of its work behind.
        EXPECT_EQ(lib.symbol("a"), nullptr) << c.what;
    }
    // The largest an int holds is still a number of frames.
    auto lib = libraryFrom(stageJson("a", R"("a": {"frames": 2147483647, "labels": {"end": 2147483647}})"));
    // Stops the test here on null, because the next line reads through the pointer.
    ASSERT_NE(lib->symbol("a"), nullptr);
    EXPECT_EQ(lib->symbol("a")->frameCount, 2147483647);
}

// A layout file that is inside its own includes would be read without end: the load refuses it
// and names the ring of files.
TEST(Library, AFileThatIncludesItselfIsRefusedWithTheChain) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("lagoonette-include-test-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;  // the first is loaded
        // The ring alone, with its first file repeated at the end; files that merely lead to it
        // are left out.
        std::vector<const char*> chain;
    };
    const char* stage = R"("stage": {"root": "main"}, "symbols": {"main": {}})";
    // Includes are relative to the file that holds them: "b.json" inside parts/a.json means
    // parts/b.json. The file sub/keep.json is there only to make the folder sub exist, so that
    // sub/../root.json can be opened; it must be recognised as root.json despite the spelling.
    const std::vector<Case> cases = {
        {"itself", {{"root.json", "[\"root.json\"]"}}, {"root.json", "root.json"}},
        {"itself, spelt another way", {{"root.json", "[\"sub/../root.json\"]"}, {"sub/keep.json", "[]"}}, {"root.json", "root.json"}},
        {"two include each other", {{"root.json", "[\"a.json\"]"}, {"a.json", "[\"b.json\"]"}, {"b.json", "[\"a.json\"]"}},
         {"a.json", "b.json", "a.json"}},
        {"a ring through a folder", {{"root.json", "[\"parts/a.json\"]"}, {"parts/a.json", "[\"b.json\"]"}, {"parts/b.json", "[\"../root.json\"]"}},
         {"root.json", "parts/a.json", "parts/b.json", "root.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the files of the case before, as the cases reuse names such as root.json and
        // a.json.
        fs::remove_all(dir);
        bool first = true;
        for (const auto& [name, includes] : c.files) {
            // An output stream does not create folders, so parts and sub have to exist before
            // their files are written.
            fs::create_directories((dir / name).parent_path());
            // Only the file that is loaded gets the stage and symbols; the others hold nothing but
            // their include list.
            std::ofstream(dir / name) << "{" << (first ? std::string(stage) + ", " : std::string()) << "\"include\": " << includes << "}";
            first = false;
        }
        eng::Library lib;
        std::string error;
        EXPECT_FALSE(lib.loadFile((dir / c.files.front().first).string(), error));
        std::string chain;
        for (const char* f : c.chain) chain += (chain.empty() ? "" : " > ") + (dir / f).string();
        // The chain must follow the words directly, so when root.json includes a.json and the ring
        // is a and b, a message that starts the chain at root.json fails.
        EXPECT_NE(error.find("includes itself: " + chain), std::string::npos) << error;
    }
    fs::remove_all(dir);
}
