// The programs' command line: both forms of an option with a value, and every way to get it wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace {

const app::OptionSpec kSpecs[] = {
    {"windowed", nullptr}, {"data-dir", "a folder"}, {"assets", "a folder"}, {"help", nullptr, 'h'},
};

struct Parsed {
    bool ok = false;
    std::string options;  // "name=value name ..." in the order given
    std::vector<std::string> operands;
    std::string error;
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "program");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    app::CommandLine cl;
    Parsed p;
    p.ok = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), kSpecs, cl, p.error);
    for (const app::GivenOption& o : cl.options) {
        if (!p.options.empty()) p.options += " ";
        p.options += o.name + (o.value.empty() ? "" : "=" + o.value);
    }
    p.operands = cl.operands;
    return p;
}

TEST(CommandLine, TakesAValueInOneWordOrTwoAndKeepsTheOrderGiven) {
    const struct {
        std::vector<std::string> args;
        std::string options;
        std::vector<std::string> operands;
    } cases[] = {
        {{"--data-dir", "/d"}, "data-dir=/d", {}},
        {{"--data-dir=/d"}, "data-dir=/d", {}},
        // Only the first equals sign ends the name.
        {{"--assets=/a=b"}, "assets=/a=b", {}},
        // The word after a two-word option is its value, whatever it looks like.
        {{"--assets", "--windowed"}, "assets=--windowed", {}},
        {{"--data-dir", "a", "--data-dir=b"}, "data-dir=a data-dir=b", {}},
        {{"--windowed", "-h", "--help"}, "windowed help help", {}},
        // "-" is an operand (standard input), as is anything not starting with a dash.
        {{"script.txt", "--windowed", "-"}, "windowed", {"script.txt", "-"}},
        {{}, "", {}},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options, c.options);
        EXPECT_EQ(p.operands, c.operands);
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowAndNamesIt) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        // An empty folder names nothing: never quietly taken for "not given".
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--windowed", "--data-dir"}, "--data-dir needs a folder"},
        {{"--assets="}, "--assets needs a folder"},
        {{"--windowed=yes"}, "--windowed takes no value"},
        {{"--help="}, "--help takes no value"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus=1"},
        // No abbreviations: a shortened name is a mistyped one.
        {{"--data", "/d"}, "unknown option --data"},
        {{"-x"}, "unknown option -x"},
        {{"-hh"}, "unknown option -hh"},
        {{"--"}, "unknown option --"},
        {{"---help"}, "unknown option ---help"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
    }
}

}  // namespace
