#pragma once
// The game's programs' command lines: long options, each a switch or one that takes a value,
// written `--name VALUE` or `--name=VALUE` (a switch may have a one-letter form, as in -h); the
// rest are operands, "-" among them.
#include <span>
#include <string>
#include <vector>

namespace app {

struct OptionSpec {
    const char* name;         // without its dashes: "data-dir"
    const char* value;        // what its value is, for the message ("a folder"); null for a switch
    char letter = 0;          // a switch's one-letter form, or 0
};

struct GivenOption {
    std::string name;   // as in its spec
    std::string value;  // empty for a switch
};

struct CommandLine {
    std::vector<GivenOption> options;  // in the order given
    std::vector<std::string> operands;
};

// False, with a message naming the argument, for an option not in `specs`, a value missing or
// empty, or a value given to a switch.
bool parseCommandLine(int argc, const char* const* argv, std::span<const OptionSpec> specs, CommandLine& out,
                      std::string& error);

}  // namespace app
