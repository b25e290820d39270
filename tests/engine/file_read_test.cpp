// The one file reader: whatever stands in a file's place, the answer comes at once, with a reason
// that says what is wrong and the one form of message.
#include "engine/file_read.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The process id keeps test programs that run side by side out of each other's folder. Removal
// takes an error code because an exception leaving a destructor would end the program.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("file-read-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// reader opens it.
void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

TEST(FileRead, ReadsAFileWholeAndRefusesWhatIsNotOneWithItsReason) {
    Folder dir;
    const struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // The cap itself is allowed: with 1024, a file of 1024 bytes is read and one of 1025 is
        // refused.
        std::size_t cap;
        const char* why;  // empty: read whole
        // The text case gives its length, 4, because its second byte is a NUL that would otherwise
        // end the string after "a".
        std::string bytes;
    } cases[] = {
        {"text", [](const fs::path& p) { write(p, std::string("a\0b\xff", 4)); }, eng::kFileReadCap, "", std::string("a\0b\xff", 4)},
        {"empty", [](const fs::path& p) { write(p, ""); }, eng::kFileReadCap, "", ""},
        {"at the cap", [](const fs::path& p) { write(p, std::string(1024, 'x')); }, 1024, "", std::string(1024, 'x')},
        {"over the cap", [](const fs::path& p) { write(p, std::string(1025, 'x')); }, 1024, "it is larger than 1 KiB", ""},
        {"missing", [](const fs::path&) {}, eng::kFileReadCap, "it is missing", ""},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, eng::kFileReadCap, "it is not a file", ""},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, eng::kFileReadCap, "it is not a file", ""},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, eng::kFileReadCap, "it is not a file", ""},
        {"failing read", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, eng::kFileReadCap, "Input/output error", ""},
    };
    for (const Case& c : cases) {
        const fs::path p = dir.path / c.name;
        c.make(p);
        // Filled beforehand, so a refused or empty file passes only if the reader clears what the
        // caller's string held.
        std::string out = "left over", why;
        const bool ok = eng::readWholeFile(p, out, why, c.cap);
        // An empty reason in the table stands for success, so the result and the message are
        // checked against the same field.
        EXPECT_EQ(ok, std::string(c.why).empty()) << c.name << ": " << why;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_EQ(out, c.bytes) << c.name;
    }
}

TEST(FileRead, TheMessageNamesTheFileAndTheReason) {
    EXPECT_EQ(eng::cannotRead("/data/lang/main_EN.txt", "it is missing"), "/data/lang/main_EN.txt: cannot be read (it is missing)");
}

}  // namespace
