/*
 * Checks how numberAfter reads the number behind a prefix in a clip's name, with one table of
 * names, each paired with a prefix, an upper bound and the expected result or nullopt.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/shell/name_number.hpp"

TEST(NameNumber, OnlyPlainNumbersFromOneToTheLastCount) {
    struct Case {
        const char* name;
        const char* prefix;
        int last;
        std::optional<int> expected;
    };
    // The rest of the name must be digits alone with a value from 1 to last. Leading zeros are
    // allowed, so "lb07" gives 7, while "lb00" gives 0 and is refused. The prefix must match in
    // case and stand at the very start.
    const Case cases[] = {
        {"lb1", "lb", 33, 1},
        {"lb33", "lb", 33, 33},
        {"link17", "link", 17, 17},
        {"lb07", "lb", 33, 7},
        {"lb34", "lb", 33, std::nullopt},
        {"link18", "link", 17, std::nullopt},
        {"lb0", "lb", 33, std::nullopt},
        {"lb00", "lb", 33, std::nullopt},
        {"lb", "lb", 33, std::nullopt},
        {"lb-1", "lb", 33, std::nullopt},
        {"lb+1", "lb", 33, std::nullopt},
        {"lb 1", "lb", 33, std::nullopt},
        {"lb1x", "lb", 33, std::nullopt},
        {"lb12345678901234567890", "lb", 33, std::nullopt},  // no overflow into range
        {"LB3", "lb", 33, std::nullopt},
        {"xlb3", "lb", 33, std::nullopt},
        {"l", "lb", 33, std::nullopt},
        {"", "lb", 33, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(game::numberAfter(c.name, c.prefix, c.last), c.expected) << '"' << c.name << '"';
}
