#include <gtest/gtest.h>

#include <string>

#include "game/game_assets.hpp"
#include "game/shell/language_table.hpp"
#include "game_fixture.hpp"

using game::lookupText;

namespace {

// A small table that holds every trap of the format: the byte-order mark before the first key,
// a "|" cut, spaces at both ends, a key that repeats later on its line, keys that begin with
// the letters of a shorter key, a commented-out key and a carriage return.
const std::string kTable =
    "\xEF\xBB\xBF"
    "IDS_TR_NEXT=next\n"
    "// IDS_TR_SKIP=commented out\n"
    "//IDS_TR_SKIP=commented out too\n"
    "\n"
    "IDS_TR_INS_1=Tap to Kiss\n"
    "IDS_TR_INS_2=Fill the meter\n"
    "IDS_TR_INS=Instructions\n"
    "IDS_TR_PIPE=before|after|more\n"
    "IDS_TR_SPACES=  padded text \n"
    "IDS_TR_TWICE=see IDS_TR_TWICE=\n"
    "IDS_TR_TWICE=the second line\n"
    "IDS_TR_DUP=first\n"
    "IDS_TR_DUP=second\n"
    "IDS_TR_CR=windows\r\n"
    "IDS_TR_EMPTY=\n"
    "IDS_TR_SKIP=skip\n"
    "IDS_TR_LAST=the last line";

}  // namespace

TEST(Lookup, FindsEachKeyAsTheFormatSays) {
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"IDS_TR_NEXT=", "next"},                // on the first line, behind the byte-order mark
        {"IDS_TR_INS=", "Instructions"},         // not the lines of IDS_TR_INS_1= or IDS_TR_INS_2=
        {"IDS_TR_INS_2=", "Fill the meter"},
        {"IDS_TR_PIPE=", "before"},              // up to the first "|"
        {"IDS_TR_SPACES=", "  padded text "},    // spaces at either end kept
        {"IDS_TR_TWICE=", "the second line"},    // a line holding the key again later is passed over
        {"IDS_TR_DUP=", "first"},                // the first matching line wins
        {"IDS_TR_CR=", "windows\r"},             // a carriage return belongs to the text
        {"IDS_TR_EMPTY=", ""},
        {"IDS_TR_SKIP=", "skip"},                // comment lines never match, with or without a space
        {"IDS_TR_LAST=", "the last line"},       // the last line has no line feed
    };
    for (const Case& c : cases) EXPECT_EQ(lookupText(kTable, c.key), c.expected) << c.key;
}

TEST(Lookup, AKeyThatNoLineMatchesGivesTheEmptyText) {
    // Not the tail of the last line, as a walk that runs off the end would leave behind.
    const std::string keys[] = {"IDS_TR_MISSING=", "IDS_TR_LAS=", "IDS_TR_IN=", "NEXT=", "=", ""};
    for (const std::string& key : keys) EXPECT_EQ(lookupText(kTable, key), "") << '"' << key << '"';
    for (const std::string& table : {std::string(), std::string("\xEF\xBB\xBF"), std::string("\n\n// only comments\n")})
        EXPECT_EQ(lookupText(table, "IDS_TR_NEXT="), "");
    // A key longer than every line, and a table without the byte-order mark.
    EXPECT_EQ(lookupText("IDS=x", "IDS_TR_A_VERY_LONG_KEY_INDEED="), "");
    EXPECT_EQ(lookupText("IDS_TR_NO=no\n", "IDS_TR_NO="), "no");
}

namespace {

// Every key that the shell and its label clips look up.
const char* const kLookedUp[] = {
    "IDS_TR_ARE_YOU_SURE=", "IDS_TR_YES=",    "IDS_TR_NO=",         "IDS_TR_GAME_Title=", "IDS_TR_TRY_AGAIN=",
    "IDS_TR_LEVELFAILL=",   "IDS_TR_INS=",    "IDS_TR_INS_1=",      "IDS_TR_INS_2=",      "IDS_TR_INS_3=",
    "IDS_TR_INS_4=",        "IDS_TR_SELECT=", "IDS_TR_LEVEL_SCORE=", "IDS_TR_NEXT=",      "IDS_TR_COMING_SOON=",
    "IDS_TR_SKIP=",         "IDS_TR_STAGECOM=", "IDS_TR_LEVELUP=",  "IDS_TR_TIMEUP=",     "IDS_TR_NEXTLEVEL=",
    "IDS_TR_TEXT1=",        "IDS_TR_TEXT2=",  "IDS_TR_TEXT3=",      "IDS_TR_TEXT4=",
};

bool holdsLineOf(const std::string& table, const std::string& key) {
    return table.compare(3, key.size(), key) == 0 || table.find("\n" + key) != std::string::npos;
}

}  // namespace

TEST(Lookup, EveryLookedUpKeyHasATextInAllShippedTables) {
    const auto& tables = gametest::SharedAssets::get().assets.languageTables;
    const auto& languages = gametest::SharedAssets::get().assets.languages;
    ASSERT_EQ(std::size(kLookedUp), 24u);
    for (std::size_t n = 0; n < tables.size(); ++n) {
        const std::string& table = tables[n];
        ASSERT_EQ(table.substr(0, 3), "\xEF\xBB\xBF") << languages[n].code;
        for (const char* key : kLookedUp) {
            EXPECT_TRUE(holdsLineOf(table, key)) << languages[n].code << " has no line of " << key;
            const std::string text = lookupText(table, key);
            EXPECT_FALSE(text.empty()) << languages[n].code << ' ' << key;
            EXPECT_EQ(text.find('\r'), std::string::npos) << languages[n].code << ' ' << key;
        }
    }
}

TEST(Lookup, ShippedTablesGiveTheKnownTexts) {
    const auto& tables = gametest::SharedAssets::get().assets.languageTables;
    const auto& languages = gametest::SharedAssets::get().assets.languages;
    const std::string& en = tables[0];
    EXPECT_EQ(lookupText(en, "IDS_TR_GAME_Title="), "Lagoonette");
    EXPECT_EQ(lookupText(en, "IDS_TR_INS="), "Instructions");
    EXPECT_EQ(lookupText(en, "IDS_TR_INS_1="), "Tap to Kiss");
    EXPECT_EQ(lookupText(en, "IDS_TR_TEXT1="), "I\u2019m Happy!");
    EXPECT_EQ(lookupText(en, "IDS_TR_TEXT4="), "Pleasant Day!");
    // Japanese (7) and Italian (6) open with the line of IDS_TR_NEXT, right behind the mark.
    for (std::size_t n : {std::size_t{5}, std::size_t{6}}) {
        const std::string& t = tables[n];
        EXPECT_EQ(t.compare(3, 12, "IDS_TR_NEXT="), 0) << languages[n].code;
        EXPECT_NE(lookupText(t, "IDS_TR_NEXT="), lookupText(en, "IDS_TR_NEXT=")) << languages[n].code;
    }
}

// What start-up says of a table: whether it is text, and which looked-up keys give nothing.
TEST(Lookup, ATableFaultNamesWhatMakesItUnfitToShow) {
    const std::vector<std::string> keys = {"IDS_TR_YES=", "IDS_TR_NO="};
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBFIDS_TR_YES=yes\nIDS_TR_NO=no\n", ""},
        {"IDS_TR_YES=\xE6\x98\xAF\nIDS_TR_NO=\xF0\x9F\x98\x80 \xC3\xA9\n", ""},  // CJK, an emoji, an accent
        {"", "is empty"},
        {"\xEF\xBB\xBF \r\n\n", "is empty"},
        {std::string("IDS_TR_YES=yes\nIDS_TR_NO=n\0o\n", 29), "is not UTF-8 text"},  // a NUL byte
        {"IDS_TR_YES=yes\nIDS_TR_NO=n\xE3o\n", "is not UTF-8 text"},           // Latin-1
        {"IDS_TR_YES=yes\nIDS_TR_NO=\xC0\xAF\n", "is not UTF-8 text"},          // an overlong form
        {"IDS_TR_YES=yes\nIDS_TR_NO=\xED\xA0\x80\n", "is not UTF-8 text"},      // a surrogate
        {"IDS_TR_YES=yes\nIDS_TR_NO=\xF4\x90\x80\x80\n", "is not UTF-8 text"},  // past U+10FFFF
        {"IDS_TR_YES=yes\nIDS_TR_NO=no\xE6\x98", "is not UTF-8 text"},          // cut inside a character
        {"IDS_TR_YES=yes\n// IDS_TR_NO=no\n", "has no text for IDS_TR_NO"},
        {"IDS_TR_YES= \t\nIDS_TR_NO=|no\n", "has no text for IDS_TR_YES, IDS_TR_NO"},
    };
    for (const auto& [table, fault] : cases) EXPECT_EQ(game::tableFault(table, keys), fault) << table;
}
