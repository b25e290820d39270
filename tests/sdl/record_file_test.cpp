#include "platform/sdl/record_file.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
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

// ---- Limits, two games on one folder, failed saves, and what the log lines may hold

constexpr std::size_t kMiB = 1 << 20;  // the most a record file may hold

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool anyTemporary(const fs::path& dir) {
    for (const std::string& n : namesIn(dir))
        if (n.rfind("levels.json.tmp", 0) == 0) return true;
    return false;
}

// A record of exactly `size` bytes: a few of the game's values and one key it does not know,
// whose text fills the rest.
struct SizedRecord {
    std::string bytes, unknownText;
};
SizedRecord recordOfSize(std::size_t size) {
    const std::string head = R"({"strloc": 4, "rate2": 3, "notOurs": ")", tail = "\"}";
    const std::string text(size - head.size() - tail.size(), 'x');
    return {head + text + tail, text};
}

TEST(RecordFileLimits, ARecordUpToTheLimitIsReadAndItsUnknownKeysSavedBack) {
    // The record laid out on one line, as another program may write it: up to the limit itself
    // it is read, and a save keeps the key the game does not know.
    struct Case {
        std::size_t size;
        bool addsAValue;  // the save adds one of the game's values, or writes the same again
    } cases[] = {{kMiB - 64, true}, {kMiB, false}};
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir.path / "levels.json", recordOfSize(c.size).bytes);
        {
            Record r(dir.path);
            EXPECT_EQ(num(r.levels(), "strloc"), 4) << c.size;
            EXPECT_TRUE(r.log.empty()) << c.size << ": " << r.log[0];
            if (c.addsAValue) r.levels().set("rate5", 2.0);
            ASSERT_TRUE(r.levels().flush()) << c.size;
            EXPECT_TRUE(r.log.empty()) << c.size << ": " << r.log[0];
        }
        EXPECT_LE(fs::file_size(dir.path / "levels.json"), kMiB) << c.size;
        Record again(dir.path);
        EXPECT_TRUE(again.log.empty()) << c.size << ": " << again.log[0];
        EXPECT_EQ(num(again.levels(), "rate2"), 3) << c.size;
        if (c.addsAValue) {
            EXPECT_EQ(num(again.levels(), "rate5"), 2) << c.size;
        }
        ASSERT_TRUE(again.levels().get("notOurs")) << c.size;
        EXPECT_EQ(std::get<std::string>(*again.levels().get("notOurs")), recordOfSize(c.size).unknownText) << c.size;
    }
}

TEST(RecordFileLimits, ARecordOverTheLimitIsSetAsideUnreadAndPlayStartsAfresh) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path& file)> make;  // false: cannot be arranged here
        bool keptByteForByte;
        const char* size;  // as the log tells it
    } cases[] = {
        {"one byte over", [](const fs::path& f) { writeFile(f, recordOfSize(kMiB + 1).bytes); return true; }, true, "(1048577 bytes;"},
        {"hundreds of megabytes (a sparse file)", [](const fs::path& f) {
             writeFile(f, R"({"strloc": 4, "x": ")");
             return ::truncate(f.c_str(), 256LL << 20) == 0;
         }, false, "(268435456 bytes;"},
        // A file that says it is empty and holds more: only the first bytes past the limit are read.
        {"larger than it says", [](const fs::path& f) {
             std::error_code ec;
             if (fs::file_size("/proc/kallsyms", ec) != 0 || ec) return false;
             std::ifstream in("/proc/kallsyms", std::ios::binary);
             std::size_t n = 0;
             char buf[65536];
             while (in.read(buf, sizeof buf) || in.gcount() > 0) n += static_cast<std::size_t>(in.gcount());
             if (n <= kMiB) return false;
             fs::create_symlink("/proc/kallsyms", f);
             return true;
         }, false, "(more than 1048576 bytes;"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path file = dir.path / "levels.json";
        if (!c.make(file)) {
            std::cout << "[ SKIPPED  ] " << c.what << ": cannot be arranged here\n";
            continue;
        }
        const std::string before = c.keptByteForByte ? readFile(file) : std::string();
        Record r(dir.path);
        EXPECT_FALSE(r.levels().get("strloc")) << c.what;
        ASSERT_EQ(r.log.size(), 1u) << c.what;
        EXPECT_NE(r.log[0].find("is too large"), std::string::npos) << r.log[0];
        EXPECT_NE(r.log[0].find(c.size), std::string::npos) << r.log[0];
        EXPECT_NE(r.log[0].find("at most 1048576"), std::string::npos) << r.log[0];
        EXPECT_NE(r.log[0].find("kept as " + (dir.path / "levels.json.damaged-1").string()), std::string::npos) << r.log[0];
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path / "levels.json.damaged-1"))) << c.what;
        if (c.keptByteForByte) {
            EXPECT_EQ(readFile(dir.path / "levels.json.damaged-1"), before) << c.what;
        }
        // Play goes on, and the next save writes a good record in its place.
        r.levels().set("strloc", 2.0);
        ASSERT_TRUE(r.levels().flush()) << c.what;
        Record again(dir.path);
        EXPECT_EQ(num(again.levels(), "strloc"), 2) << c.what;
        EXPECT_TRUE(again.log.empty()) << c.what << ": " << again.log[0];
    }
}

// What a save writes stays within the limit, so the next start reads it: when it would not fit,
// values read from the file that this run never wrote are left out, the largest first, and the
// save says so; the game's own values are never left out.
TEST(RecordFileLimits, ASaveStaysWithinTheLimitAndLeavesOutOnlyValuesThisRunNeverWrote) {
    TempDir dir;
    const std::size_t big = kMiB / 2;
    writeFile(dir.path / "levels.json", R"({"strloc": 4, "rate7": 3, "small": "keep", "large": ")" + std::string(big, 'a') + R"(", "larger": ")" +
                                            std::string(big - 100, 'b') + "\"}");
    ASSERT_LE(fs::file_size(dir.path / "levels.json"), kMiB);
    Record r(dir.path);
    ASSERT_TRUE(r.log.empty()) << r.log[0];
    r.levels().set("larger", std::string(big - 50, 'c'));  // this run's own value, a little longer
    ASSERT_TRUE(r.levels().flush());
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log[0].find("without 1 values"), std::string::npos) << r.log[0];
    EXPECT_NE(r.log[0].find("(large)"), std::string::npos) << r.log[0];
    EXPECT_LE(fs::file_size(dir.path / "levels.json"), kMiB);
    // Said once: the next save has nothing more to leave out.
    ASSERT_TRUE(r.levels().flush());
    EXPECT_EQ(r.log.size(), 1u);
    Record again(dir.path);
    EXPECT_TRUE(again.log.empty()) << again.log[0];
    EXPECT_FALSE(again.levels().get("large"));
    EXPECT_EQ(std::get<std::string>(again.levels().get("larger").value()), std::string(big - 50, 'c'));
    EXPECT_EQ(std::get<std::string>(again.levels().get("small").value()), "keep");
    EXPECT_EQ(num(again.levels(), "strloc"), 4);
    EXPECT_EQ(num(again.levels(), "rate7"), 3);
}

TEST(RecordFileLimits, ASaveOfMoreThanTheLimitIsRefusedAndTheRecordKept) {
    TempDir dir;
    writeFile(dir.path / "levels.json", R"({"strloc": 4})");
    Record r(dir.path);
    r.levels().set("loc1", std::string(kMiB, 'n'));
    EXPECT_FALSE(r.levels().flush());
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log[0].find("cannot save"), std::string::npos) << r.log[0];
    EXPECT_NE(r.log[0].find("1048576"), std::string::npos) << r.log[0];
    EXPECT_EQ(readFile(dir.path / "levels.json"), R"({"strloc": 4})");
    EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"levels.json"});
}

// A second game that starts while the first one saves: its start leaves the first one's
// temporary file alone, so that save still lands; the save that finishes last wins.
TEST(RecordFileLimits, AGameThatStartsDuringAnotherGamesSaveLeavesThatSaveAlone) {
    TempDir dir;
    writeFile(dir.path / "levels.json", R"({"rate4": 3})");
    Record first(dir.path);
    int calls = 0;
    first.service.setWhileSaving([&](const fs::path& tmp) {
        ++calls;
        ASSERT_TRUE(fs::exists(tmp));
        Record second(dir.path);
        EXPECT_EQ(num(second.levels(), "rate4"), 3);  // the record as it stands
        EXPECT_TRUE(fs::exists(tmp)) << "a game that started removed the temporary file another game is saving";
        // The second game saves too, and starts again: the first one's file still stands.
        second.levels().set("rate4", 2.0);
        EXPECT_TRUE(second.levels().flush());
        Record third(dir.path);
        EXPECT_EQ(num(third.levels(), "rate4"), 2);
        EXPECT_TRUE(fs::exists(tmp)) << "a game that started removed the temporary file another game is saving";
        EXPECT_TRUE(second.log.empty() && third.log.empty());
    });
    first.levels().set("rate4", 4.0);
    ASSERT_TRUE(first.levels().flush());
    EXPECT_TRUE(first.log.empty()) << first.log[0];
    EXPECT_EQ(calls, 1) << "the save never held its temporary file";
    // The first save finished last: it wins, and nothing is left beside the record.
    Record after(dir.path);
    EXPECT_EQ(num(after.levels(), "rate4"), 4);
    EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"levels.json"});
}

TEST(RecordFileLimits, ASaveThatFailsLeavesNoTemporaryFileBeside) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> breakIt, mend;
    } cases[] = {
        {"the record cannot be replaced (a folder in its place)", [](const fs::path& d) {
             fs::remove(d / "levels.json");
             fs::create_directories(d / "levels.json" / "inside");
         }, [](const fs::path& d) { fs::remove_all(d / "levels.json"); }},
        {"the file cannot be written (over the size a process may write)", [](const fs::path&) {
             ::signal(SIGXFSZ, SIG_IGN);
             rlimit small{16, RLIM_INFINITY};
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
         }, [](const fs::path&) {
             rlimit any{RLIM_INFINITY, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &any);
             ::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir.path / "levels.json", R"({"rate4": 3})");
        Record r(dir.path);
        r.levels().set("loc1", std::string(200, 'n'));
        c.breakIt(dir.path);
        const bool saved = r.levels().flush();
        c.mend(dir.path);
        EXPECT_FALSE(saved) << c.what;
        ASSERT_EQ(r.log.size(), 1u) << c.what;
        EXPECT_NE(r.log[0].find("cannot save"), std::string::npos) << r.log[0];
        EXPECT_FALSE(anyTemporary(dir.path)) << c.what << ": left beside the record";
    }
}

// Whatever the bytes of a path or of a damaged file, a line of the log holds no control byte and
// nothing that is not UTF-8: a terminal shows it as it is.
TEST(RecordFileLimits, LogLinesHoldNoControlBytesAndOnlyUtf8) {
    struct Case {
        const char* what;
        std::string folder, bytes;
        const char* shown;  // how the log shows what was in them
    } cases[] = {
        {"an escape sequence in the folder's name", "red\x1b[31mfolder", "{", "red\\x1b[31mfolder"},
        {"a byte that is not UTF-8 in the folder's name", "bad\xff", "{", "bad\\xff"},
        {"a C1 control in the folder's name", "csi\xc2\x9b" "2J", "{", "csi\\u009b2J"},
        {"bytes that are not UTF-8 in a text", "plain", "{\"loc1\": \"\xff\xfe\x1b]0;title\x07\"}", "\\xff"},
        {"an escape in a key, written as JSON writes it", "plain", R"({"a\u001b[2Jb": [1]})", "(a\\x1b[2Jb)"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::create_directory(dir.path / c.folder);
        writeFile(dir.path / c.folder / "levels.json", c.bytes);
        Record r(dir.path / c.folder);
        r.levels();
        ASSERT_EQ(r.log.size(), 1u) << c.what;
        EXPECT_NE(r.log[0].find(c.shown), std::string::npos) << c.what << ": " << eng::escapeForLog(r.log[0]);
        const bool control = std::any_of(r.log[0].begin(), r.log[0].end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; });
        EXPECT_FALSE(control) << c.what << ": a control byte in " << eng::escapeForLog(r.log[0]);
        EXPECT_EQ(eng::escapeForLog(r.log[0]), r.log[0]) << c.what << ": not UTF-8, or controls left";
    }
}

TEST(RecordFileLimits, EscapingShowsEachBadByteAndLeavesGoodTextAsItIs) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"plain text, a\\b", "plain text, a\\b"},
        {"عربي 日本語 😀", "عربي 日本語 😀"},
        {"\x1b[2J\r\n\t\x7f", "\\x1b[2J\\x0d\\x0a\\x09\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\xc2\x9b\xc2\x85\xc2\xa0", "\\u009b\\u0085\xc2\xa0"},       // C1 controls; a no-break space is text
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc0\xaf", "\\xc0\\xaf"},                                   // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                          // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},                 // past U+10FFFF
        {"cut \xe2\x82", "cut \\xe2\\x82"},                           // a character cut off at the end
        {"\xe2\x82" "A", "\\xe2\\x82" "A"},                          // and in the middle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::escapeForLog(c.text), c.shown) << eng::escapeForLog(c.text);
        EXPECT_EQ(eng::escapeForLog(c.shown), c.shown) << "escaping twice changes it: " << c.shown;
    }
    // Every log line is escaped on the way, whoever wrote it.
    eng::LogCapture capture;
    eng::logWarning("sound", "cannot open \x1b[31mred\xff.wav");
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"warning: sound: cannot open \\x1b[31mred\\xff.wav"});
    // An excerpt is escaped as well, and stays short however the bytes escape.
    const std::string excerpt = eng::excerptForLog(std::string(100000, '\xff'), 160);
    EXPECT_LE(excerpt.size(), 200u) << excerpt;
    EXPECT_EQ(excerpt.rfind("\\xff\\xff", 0), 0u) << excerpt;
    EXPECT_NE(excerpt.find("100000 bytes in all"), std::string::npos) << excerpt;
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
