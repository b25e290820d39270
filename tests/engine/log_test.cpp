// The game's log: one form of line with its level and area, escaped so that nothing quoted in it
// can forge a line or garble the terminal, collected by captures that may end in any order.
#include "engine/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Log, ALineHasItsLevelAndAreaAndGoesToTheCapture) {
    eng::LogCapture capture;
    eng::logError("record", "cannot save levels.json");
    eng::logWarning("sound", "playing silent");
    eng::logInfo("text", "fonts found");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"error: record: cannot save levels.json", "warning: sound: playing silent", "info: text: fonts found"}));
}

TEST(Log, EscapingShowsEachBadByteAndLeavesGoodTextAsItIs) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"plain text, a\\b", "plain text, a\\b"},
        {"عربي 日本語 😀 ü", "عربي 日本語 😀 ü"},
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
    // Every line is escaped on the way, area and message, whoever wrote it.
    eng::LogCapture capture;
    eng::logWarning("record\n", "path /x\x1b]0;title\x07 \xff.wav");
    EXPECT_EQ(capture.lines().at(0), "warning: record\\x0a: path /x\\x1b]0;title\\x07 \\xff.wav");
    // An excerpt is escaped as well, and stays short however the bytes escape.
    const std::string excerpt = eng::excerptForLog(std::string(100000, '\xff'), 160);
    EXPECT_LE(excerpt.size(), 200u) << excerpt;
    EXPECT_EQ(excerpt.rfind("\\xff\\xff", 0), 0u) << excerpt;
    EXPECT_NE(excerpt.find("100000 bytes in all"), std::string::npos) << excerpt;
}

TEST(Log, CapturesEndInAnyOrderAndLinesFromOtherThreadsArrive) {
    auto first = std::make_unique<eng::LogCapture>();
    std::vector<std::string> seen;
    auto second = std::make_unique<eng::LogCapture>([&](std::string_view l) { seen.emplace_back(l); });
    std::thread([] { eng::logWarning("painter", "from a worker"); }).join();
    first.reset();  // the first to start ends first: the second still hears
    eng::logWarning("sound", "after");
    EXPECT_EQ(second->lines(), (std::vector<std::string>{"warning: painter: from a worker", "warning: sound: after"}));
    EXPECT_EQ(seen, second->lines());
}

}  // namespace
