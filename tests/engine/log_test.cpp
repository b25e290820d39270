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

TEST(Log, ControlBytesAndBrokenUtf8AreWrittenAsEscapes) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain ascii and ü ش 漢 🙂", "plain ascii and ü ش 漢 🙂"},
        {"/tmp/\x1b[31mred\x1b[0m", "/tmp/\\x1b[31mred\\x1b[0m"},
        {"two\nlines\r\t", "two\\x0alines\\x0d\\x09"},
        {"a back\\slash stays", "a back\\slash stays"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                 // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},        // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"del\x7f", "del\\x7f"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::escapeForLog(c.in), c.out) << c.in;
    eng::LogCapture capture;
    eng::logWarning("record\n", "path /x\x1b]0;title\x07");
    EXPECT_EQ(capture.lines().at(0), "warning: record\\x0a: path /x\\x1b]0;title\\x07");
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
