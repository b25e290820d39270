// Where the record is kept without --data-dir: the XDG Base Directory rules, and the folder's name
// that existing records are found under.
#include <gtest/gtest.h>

#include <string>

#include "app/data_folder.hpp"

namespace {

TEST(DataFolder, FollowsTheXdgRulesUnderTheNameRecordsAreKeptIn) {
    const struct {
        const char* xdgDataHome;  // null: not set
        const char* home;
        const char* folder;       // empty: none
        const char* why;
    } cases[] = {
        {"/x/data", "/home/u", "/x/data/Lagoonette/lagoonette", ""},
        {"/x/data/", "/home/u", "/x/data/Lagoonette/lagoonette", ""},
        {"/x/data", nullptr, "/x/data/Lagoonette/lagoonette", ""},
        {nullptr, "/home/u", "/home/u/.local/share/Lagoonette/lagoonette", ""},
        // Empty and relative values are ignored: not the root's folder, nor the current one's.
        {"", "/home/u", "/home/u/.local/share/Lagoonette/lagoonette", ""},
        {"data", "/home/u", "/home/u/.local/share/Lagoonette/lagoonette", ""},
        {"./data", "/home/u", "/home/u/.local/share/Lagoonette/lagoonette", ""},
        {"~/data", "/home/u", "/home/u/.local/share/Lagoonette/lagoonette", ""},
        {nullptr, "/home/u/", "/home/u/.local/share/Lagoonette/lagoonette", ""},
        // Nowhere to keep it: said, never a folder made up.
        {nullptr, nullptr, "", "HOME is not set"},
        {"", "", "", "HOME is not set"},
        {"data", "home/u", "", "HOME is not an absolute path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        std::string why;
        EXPECT_EQ(app::xdgDataFolder(c.xdgDataHome, c.home, why).string(), c.folder);
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
