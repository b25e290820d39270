#include "platform/sdl/record_file.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using sdltest::readFile;
using sdltest::TempDir;
using sdltest::writeFile;

struct Record {
    std::vector<std::string> log;
    eng::LogCapture capture{[this](std::string_view l) { log.emplace_back(l); }};
    sdlhost::FileRecordService service;
    explicit Record(const fs::path& dir) : service(dir) {}
    eng::RecordStore& levels() { return service.open("levels"); }
};

double num(const eng::RecordStore& s, const std::string& k) { return std::get<double>(s.get(k).value()); }

TEST(RecordFile, KeepsNumbersAndTextsAcrossARestartOnlyOnceFlushed) {
    TempDir dir;
    {
        Record r(dir.path);
        EXPECT_FALSE(r.levels().get("strloc"));  // a first start is empty and says nothing
        r.levels().set("strloc", 7.0);
        r.levels().set("loc1", std::string("عربي"));
        r.levels().set("tcount", 12.5);
        ASSERT_TRUE(r.levels().flush());
        r.levels().set("selectCnt", 13.0);  // never flushed
        EXPECT_TRUE(r.log.empty());
    }
    Record again(dir.path);
    EXPECT_EQ(num(again.levels(), "strloc"), 7);
    EXPECT_EQ(std::get<std::string>(again.levels().get("loc1").value()), "عربي");
    EXPECT_EQ(num(again.levels(), "tcount"), 12.5);
    EXPECT_FALSE(again.levels().get("selectCnt"));
    EXPECT_TRUE(again.log.empty());
    // Each name is its own file; opening again gives the same store.
    EXPECT_EQ(&again.levels(), &again.service.open("levels"));
    EXPECT_TRUE(fs::exists(dir.path / "levels.json"));
}

TEST(RecordFile, FlushReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    TempDir dir;
    // What a crash during an earlier flush may leave: the old record and half a new one.
    writeFile(dir.path / "levels.json", R"({"rate4": 3})");
    writeFile(dir.path / "levels.json.tmp", R"({"rate4": 1, "ra)");
    Record r(dir.path);
    EXPECT_EQ(num(r.levels(), "rate4"), 3);  // the old record, whole
    r.levels().set("rate5", 2.0);
    ASSERT_TRUE(r.levels().flush());
    EXPECT_FALSE(fs::exists(dir.path / "levels.json.tmp"));
    Record again(dir.path);
    EXPECT_EQ(num(again.levels(), "rate4"), 3);
    EXPECT_EQ(num(again.levels(), "rate5"), 2);
    EXPECT_TRUE(again.log.empty());
}

TEST(RecordFile, DamagedFileGivesAnEmptyRecordAndIsKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", R"({"strloc": 3, "selectC)"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"a bare number", "12"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir.path / "levels.json", c.bytes);
        Record r(dir.path);
        EXPECT_FALSE(r.levels().get("strloc")) << c.what;
        ASSERT_EQ(r.log.size(), 1u) << c.what;
        EXPECT_NE(r.log[0].find("levels.json"), std::string::npos) << r.log[0];
        EXPECT_NE(r.log[0].find("levels.json.damaged-1"), std::string::npos) << r.log[0];
        // The damaged bytes are kept as they were, and the next flush writes a good file.
        EXPECT_EQ(readFile(dir.path / "levels.json.damaged-1"), c.bytes) << c.what;
        r.levels().set("strloc", 2.0);
        ASSERT_TRUE(r.levels().flush());
        Record again(dir.path);
        EXPECT_EQ(num(again.levels(), "strloc"), 2) << c.what;
        EXPECT_TRUE(again.log.empty()) << c.what;
    }
}

TEST(RecordFile, ASecondDamagedFileDoesNotOverwriteTheFirstOneKept) {
    TempDir dir;
    writeFile(dir.path / "levels.json", "first");
    { Record r(dir.path); r.levels(); }
    writeFile(dir.path / "levels.json", "second");
    Record r(dir.path);
    r.levels();
    EXPECT_EQ(readFile(dir.path / "levels.json.damaged-1"), "first");
    EXPECT_EQ(readFile(dir.path / "levels.json.damaged-2"), "second");
}

TEST(RecordFile, ValuesOfTheWrongKindAreDroppedAndTheRestKept) {
    TempDir dir;
    const std::string text = R"({"strloc": 4, "loc1": "fr", "rate1": true, "rate2": [2], "rate3": null})";
    writeFile(dir.path / "levels.json", text);
    Record r(dir.path);
    EXPECT_EQ(num(r.levels(), "strloc"), 4);
    EXPECT_EQ(std::get<std::string>(r.levels().get("loc1").value()), "fr");
    EXPECT_FALSE(r.levels().get("rate1"));
    EXPECT_FALSE(r.levels().get("rate2"));
    EXPECT_FALSE(r.levels().get("rate3"));  // null is simply no value
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log[0].find("rate1, rate2"), std::string::npos) << r.log[0];
    EXPECT_EQ(readFile(dir.path / "levels.json.damaged-1"), text);
}

TEST(RecordFile, NullAloneIsNotDamage) {
    TempDir dir;
    writeFile(dir.path / "levels.json", R"({"loc2": null, "tcount": 5})");
    Record r(dir.path);
    EXPECT_FALSE(r.levels().get("loc2"));
    EXPECT_EQ(num(r.levels(), "tcount"), 5);
    EXPECT_TRUE(r.log.empty());
    EXPECT_FALSE(fs::exists(dir.path / "levels.json.damaged-1"));
}

TEST(RecordFile, UnreadableRecordIsSetAsideAndPlayGoesOn) {
    TempDir dir;
    fs::create_directory(dir.path / "levels.json");  // something in the way that is not a file
    Record r(dir.path);
    EXPECT_FALSE(r.levels().get("strloc"));
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log[0].find("cannot be read"), std::string::npos) << r.log[0];
    r.levels().set("strloc", 3.0);
    EXPECT_TRUE(r.levels().flush());
    EXPECT_TRUE(fs::is_regular_file(dir.path / "levels.json"));
}

// Damage the reader itself trips over, not only bad syntax: the game still starts, the file is
// set aside, and what was read whole before the damage is kept.
TEST(RecordFile, ARecordThatBreaksTheReaderIsSetAsideAndTheValuesBeforeItKept) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> kept, dropped;
    } cases[] = {
        {"a number too large for a double", R"({"tcount": 1e400})", {}, {"tcount"}},
        {"a large number after good values", R"({"strloc": 3, "rate2": 4, "tcount": -1e999, "rate3": 2})",
         {"strloc", "rate2"}, {"tcount", "rate3"}},
        // The value the damage follows may be cut off itself, so it is not trusted.
        {"damage after good values", R"({"strloc": 3, "rate2": 4, "rate3": 2 ]})", {"strloc", "rate2"}, {"rate3"}},
        {"lists and objects as values, then damage", R"({"strloc": 3, "rate2": [[[[1]]]], "rate1": {"a": {"b": 1}}, "rate3": 2, "x": {)",
         {"strloc", "rate3"}, {"rate1", "rate2", "x"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir.path / "levels.json", c.bytes);
        Record r(dir.path);
        for (const std::string& k : c.kept) EXPECT_TRUE(r.levels().get(k)) << c.what << ": " << k;
        for (const std::string& k : c.dropped) EXPECT_FALSE(r.levels().get(k)) << c.what << ": " << k;
        ASSERT_EQ(r.log.size(), 1u) << c.what;
        EXPECT_NE(r.log[0].find("damaged"), std::string::npos) << r.log[0];
        EXPECT_NE(r.log[0].find(c.kept.empty() ? "starting with an empty record" : "keeping the values it could read"), std::string::npos) << r.log[0];
        EXPECT_EQ(readFile(dir.path / "levels.json.damaged-1"), c.bytes) << c.what;
        r.levels().set("rate5", 2.0);
        ASSERT_TRUE(r.levels().flush()) << c.what;
        Record again(dir.path);
        EXPECT_EQ(num(again.levels(), "rate5"), 2) << c.what;
        for (const std::string& k : c.kept) EXPECT_TRUE(again.levels().get(k)) << c.what << ": " << k;
        EXPECT_TRUE(again.log.empty()) << c.what;
    }
}

TEST(RecordFile, AHugeDamagedRecordIsQuotedShortInTheLog) {
    TempDir dir;
    // One text that never ends, and a key as long: a megabyte each, quoted in a line of a few hundred bytes.
    const std::string text = R"({"loc1": ")" + std::string(1'000'000, 'a');
    const std::string keys = R"({")" + std::string(1'000'000, 'k') + R"(": true})";
    for (const std::string& bytes : {text, keys}) {
        writeFile(dir.path / "levels.json", bytes);
        Record r(dir.path);
        EXPECT_FALSE(r.levels().get("loc1"));
        ASSERT_EQ(r.log.size(), 1u);
        EXPECT_LT(r.log[0].size(), 600u) << r.log[0].substr(0, 600);
        EXPECT_NE(r.log[0].find("bytes in all"), std::string::npos) << r.log[0].substr(0, 600);
        fs::remove(dir.path / "levels.json.damaged-1");
    }
}

// Whatever stands at a name a save might use, the save neither writes through it nor stops.
TEST(RecordFile, SavingNeverWritesThroughALinkAndNeedsNoNameToBeFree) {
    TempDir dir;
    writeFile(dir.path / "victim", "keep me");
    fs::create_symlink(dir.path / "victim", dir.path / "levels.json.tmp");
    fs::create_directory(dir.path / "levels.json.tmp-busy00");
    fs::create_directory(dir.path / "levels.json.tmp-busy00" / "inside");
    for (int run = 0; run < 2; ++run) {
        Record r(dir.path);
        r.levels().set("strloc", 4.0 + run);
        ASSERT_TRUE(r.levels().flush()) << run;
        EXPECT_TRUE(r.log.empty()) << r.log[0];
    }
    EXPECT_EQ(readFile(dir.path / "victim"), "keep me");
    EXPECT_TRUE(fs::is_symlink(dir.path / "levels.json.tmp"));  // not ours to remove
    EXPECT_TRUE(fs::is_directory(dir.path / "levels.json.tmp-busy00" / "inside"));
    Record again(dir.path);
    EXPECT_EQ(num(again.levels(), "strloc"), 5);
    // Nothing of the saves is left beside the record.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"levels.json", "levels.json.tmp", "levels.json.tmp-busy00", "victim"}));
}

TEST(RecordFile, TemporaryFilesAnInterruptedSaveLeftAreRemovedAtTheNextStart) {
    TempDir dir;
    writeFile(dir.path / "levels.json", R"({"rate4": 3})");
    writeFile(dir.path / "levels.json.tmp-Ab12Cd", R"({"rate4": 1, "ra)");
    writeFile(dir.path / "levels.json.tmp-notours", "x");  // not a name a save gives
    Record r(dir.path);
    EXPECT_EQ(num(r.levels(), "rate4"), 3);
    EXPECT_FALSE(fs::exists(dir.path / "levels.json.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir.path / "levels.json.tmp-notours"));
}

// A good record that cannot be read right now is not damage: it stays where it is, byte for
// byte, play goes on in memory, and no save of this run replaces it.
TEST(RecordFile, ARecordThatCannotBeReadNowIsLeftUntouchedAndNeverSavedOver) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path& file)> makeUnreadable;  // false: cannot be arranged here
    } cases[] = {
        {"an input/output error", [](const fs::path& file) {
             // Reading this file fails with EIO, as a failing disk would.
             fs::remove(file);
             fs::create_symlink("/proc/self/mem", file);
             return true;
         }},
        {"no permission", [](const fs::path& file) {
             if (::geteuid() == 0) return false;  // root reads everything
             return ::chmod(file.c_str(), 0) == 0;
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path file = dir.path / "levels.json";
        writeFile(file, R"({"strloc": 6, "rate1": 4})");
        if (!c.makeUnreadable(file)) {
            std::cout << "[ SKIPPED  ] " << c.what << ": cannot be arranged for this user\n";
            continue;
        }
        const auto before = fs::symlink_status(file).type();
        Record r(dir.path);
        EXPECT_FALSE(r.levels().get("strloc")) << c.what;
        ASSERT_EQ(r.log.size(), 1u) << c.what;
        EXPECT_NE(r.log[0].find("cannot be read"), std::string::npos) << r.log[0];
        EXPECT_NE(r.log[0].find("memory"), std::string::npos) << r.log[0];
        // Play goes on with the values in memory; saving says it did not save.
        r.levels().set("strloc", 2.0);
        EXPECT_EQ(num(r.levels(), "strloc"), 2) << c.what;
        EXPECT_FALSE(r.levels().flush()) << c.what;
        EXPECT_FALSE(r.service.flushAll()) << c.what;
        ASSERT_GE(r.log.size(), 2u) << c.what;
        EXPECT_NE(r.log[1].find("not saving"), std::string::npos) << r.log[1];
        EXPECT_EQ(fs::symlink_status(file).type(), before) << c.what;
        EXPECT_FALSE(fs::exists(dir.path / "levels.json.damaged-1")) << c.what;
        // Once it can be read again, it is all there.
        if (fs::is_symlink(file)) fs::remove(file), writeFile(file, R"({"strloc": 6, "rate1": 4})");
        else ::chmod(file.c_str(), 0644);
        EXPECT_EQ(readFile(file), R"({"strloc": 6, "rate1": 4})") << c.what;
        Record later(dir.path);
        EXPECT_EQ(num(later.levels(), "strloc"), 6) << c.what;
    }
}

TEST(RecordFile, FolderThatCannotBeWrittenFailsTheFlushAndKeepsTheValues) {
    TempDir dir;
    writeFile(dir.path / "not-a-folder", "x");
    Record r(dir.path / "not-a-folder" / "data");
    r.levels().set("strloc", 5.0);
    EXPECT_FALSE(r.levels().flush());
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log[0].find("cannot save"), std::string::npos) << r.log[0];
    EXPECT_EQ(num(r.levels(), "strloc"), 5);  // still there for the rest of the run
}

TEST(RecordFile, ImpossibleNumbersAreStoredAsNoValue) {
    TempDir dir;
    {
        Record r(dir.path);
        r.levels().set("levelScore", std::numeric_limits<double>::infinity());
        r.levels().set("tcount", std::nan(""));
        r.levels().set("strloc", 2.0);
        ASSERT_TRUE(r.levels().flush());
    }
    Record again(dir.path);
    EXPECT_FALSE(again.levels().get("levelScore"));
    EXPECT_FALSE(again.levels().get("tcount"));
    EXPECT_EQ(num(again.levels(), "strloc"), 2);
    EXPECT_TRUE(again.log.empty());
}

TEST(RecordFile, StoreNamesStayInsideTheFolder) {
    TempDir dir;
    Record r(dir.path / "data");
    EXPECT_EQ(r.service.fileOf("../../evil").parent_path(), dir.path / "data");
    EXPECT_EQ(r.service.fileOf("/etc/passwd").parent_path(), dir.path / "data");
}

TEST(RecordFile, FlushAllSavesEveryOpenStoreAndMemoryOnlyKeepsNothing) {
    TempDir dir;
    Record r(dir.path);
    r.service.open("levels").set("a", 1.0);
    r.service.open("other").set("b", 2.0);
    EXPECT_TRUE(r.service.flushAll());
    Record again(dir.path);
    EXPECT_EQ(num(again.service.open("levels"), "a"), 1);
    EXPECT_EQ(num(again.service.open("other"), "b"), 2);

    Record memory{fs::path()};
    memory.levels().set("a", 1.0);
    EXPECT_TRUE(memory.levels().flush());
    EXPECT_EQ(num(memory.levels(), "a"), 1);
}

}  // namespace
