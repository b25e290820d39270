/*
 * Walks the arguments once, left to right, matching them against the caller's table and sorting
 * them into options and operands. The first fault ends the walk with a message, and what was
 * gathered before it stays in `out`. A repeated option is kept as often as it was given, so which
 * one counts is the caller's choice.
 */
#include "command_line.hpp"

#include <string_view>

namespace app {

bool parseCommandLine(int argc, const char* const* argv, std::span<const OptionSpec> specs, CommandLine& out,
                      std::string& error) {
    out = {};
    auto byName = [&](std::string_view name) -> const OptionSpec* {
        for (const OptionSpec& s : specs)
            if (name == s.name) return &s;
        return nullptr;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The size test makes "-" and an empty argument operands, and lets arg[1] be read below.
        if (arg.size() < 2 || arg[0] != '-') {
            out.operands.emplace_back(arg);
            continue;
        }
        const OptionSpec* spec = nullptr;
        std::string_view inlineValue;
        bool hasInlineValue = false;
        if (arg[1] != '-') {
            // Only exactly two characters match, so "-hx" is unknown. A spec with no letter holds
            // 0, which no character inside an argument can equal.
            for (const OptionSpec& s : specs)
                if (arg.size() == 2 && s.letter == arg[1]) spec = &s;
        } else {
            std::string_view name = arg.substr(2);
            // Splits at the first equals sign only: "--data-dir=a=b" gives the name "data-dir" and
            // the value "a=b".
            if (const auto eq = name.find('='); eq != std::string_view::npos) {
                inlineValue = name.substr(eq + 1);
                hasInlineValue = true;
                name = name.substr(0, eq);
            }
            spec = byName(name);
        }
        if (!spec) {
            error = "unknown option " + std::string(arg);
            return false;
        }
        const std::string dashed = std::string("--") + spec->name;
        GivenOption given{spec->name, {}};
        if (!spec->value) {
            if (hasInlineValue) {
                error = dashed + " takes no value";
                return false;
            }
        } else {
            // The next argument is consumed whatever it looks like: in "--assets --help" the
            // folder is "--help".
            if (hasInlineValue) given.value = inlineValue;
            else if (i + 1 < argc) given.value = argv[++i];
            // An empty value names nothing; taking it for "not given" would quietly do something else.
            if (given.value.empty()) {
                error = dashed + " needs " + spec->value;
                return false;
            }
        }
        out.options.push_back(std::move(given));
    }
    return true;
}

}  // namespace app
