// The monkey's own checks: each must catch the fault it is there for, on the real game with one
// part broken on purpose.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/clip.hpp"
#include "guard.hpp"
#include "monkey.hpp"

namespace {

// Loaded once, on the first get(), and shared by the tests, which reach it through const
// references. A failed load doesn't throw: each test asserts ok first and prints error.
struct Assets {
    eng::Library library;
    game::GameAssets assets;
    std::string error;
    bool ok = false;
    static const Assets& get() {
        static Assets a = [] {
            Assets s;
            const std::string dir = GAME_SOURCE_ASSET_DIR;
            // The && stops at the first failure, so error tells of the load that failed.
            s.ok = s.library.loadFile(dir + "/library.json", s.error) && game::loadGameAssets(dir, s.assets, s.error);
            return s;
        }();
        return a;
    }
};

// Every level built by `T` instead of the game's own class.
template <class T>
soak::Monkey::Bind everyLevelAs() {
    return [](eng::Registry& r) {
        // Covers Level1 to Level33, so whichever level the monkey picks, it gets a T.
        for (int n = 1; n <= 33; ++n)
            r.add("Level" + std::to_string(n), [](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new T(rt, s)); });
    };
}

// Not a level: the game page stays empty, and only the back key's quit dialog leads anywhere.
struct NoLevel : eng::Clip {
    NoLevel(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) {}
};
// The first one takes 5 s to build; the run goes on after it, so a watchdog that misses it fails
// the test instead of hanging it.
struct SlowLevel : eng::Clip {
    SlowLevel(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) {
        // Shared by all instances, so only the first construction sleeps.
        static bool slept = false;
        if (!slept) std::this_thread::sleep_for(std::chrono::seconds(5));
        slept = true;
    }
};
// abort() raises SIGABRT, which no catch block can turn into a finding; only a signal handler gets
// to report it.
struct AbortingLevel : eng::Clip {
    AbortingLevel(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) { std::abort(); }
};
struct ThrowingLevel : eng::Clip {
    ThrowingLevel(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) { throw std::runtime_error("no such level"); }
};

// The dead-end time is 20 virtual seconds instead of the default 180, so that the check can come
// within a small tick budget.
soak::MonkeyOptions options(unsigned long long seed, unsigned long long ticks) {
    soak::MonkeyOptions o;
    o.seed = seed;
    o.ticks = ticks;
    o.deadEndSeconds = 20;
    return o;
}

TEST(Monkey, ReportsAScreenWhereNothingLeadsOn) {
    ASSERT_TRUE(Assets::get().ok) << Assets::get().error;
    soak::Monkey monkey(Assets::get().library, Assets::get().assets, options(3, 40000), everyLevelAs<NoLevel>());
    EXPECT_FALSE(monkey.run());
    ASSERT_TRUE(monkey.finding());
    EXPECT_EQ(monkey.finding()->kind, "dead end");
    EXPECT_EQ(monkey.finding()->screen, "game page without a level");
    EXPECT_FALSE(monkey.finding()->recent.empty());
    std::ostringstream out;
    monkey.printFinding(out);
    // The finding must carry the options that replay it, here seed 3, 40000 ticks and 20 seconds.
    EXPECT_NE(out.str().find("--seed 3 --ticks 40000 --dead-end 20"), std::string::npos) << out.str();
}

// Compares the logged events together with the summary, since the log keeps just the last 48
// events. The summary must therefore hold no wall-clock figure; main prints that one itself.
TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    ASSERT_TRUE(Assets::get().ok) << Assets::get().error;
    auto play = [](unsigned long long seed) {
        soak::Monkey monkey(Assets::get().library, Assets::get().assets, options(seed, 6000));
        EXPECT_TRUE(monkey.run());
        std::ostringstream out;
        for (const std::string& l : monkey.log().lines()) out << l << "\n";
        monkey.printSummary(out);
        return out.str();
    };
    const std::string first = play(11);
    EXPECT_EQ(first, play(11));
    // Without this, output that is empty or the same for every seed would pass too.
    EXPECT_NE(first, play(12));
}

TEST(Monkey, AnExceptionFromTheGameIsAFinding) {
    ASSERT_TRUE(Assets::get().ok) << Assets::get().error;
    soak::Monkey monkey(Assets::get().library, Assets::get().assets, options(5, 20000), everyLevelAs<ThrowingLevel>());
    EXPECT_FALSE(monkey.run());
    ASSERT_TRUE(monkey.finding());
    EXPECT_EQ(monkey.finding()->kind, "exception");
    EXPECT_NE(monkey.finding()->detail.find("no such level"), std::string::npos);
}

// The first level sleeps 5 s against a watchdog limit of 1 s, so the process must exit with code 3
// in mid-tick. The "threadsafe" style runs the child from a fresh start of the test binary, which
// suits a test that involves threads.
TEST(MonkeyDeathTest, ATickThatNeverEndsIsAHang) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(Assets::get().ok) << Assets::get().error;
    EXPECT_EXIT(
        {
            soak::Monkey monkey(Assets::get().library, Assets::get().assets, options(7, 20000), everyLevelAs<SlowLevel>());
            soak::Watchdog watchdog(monkey, 1);
            monkey.run();
        },
        testing::ExitedWithCode(3), "hang: one tick took too long at tick [0-9]+ on the level select \\(seed 7\\)");
}

// The handlers are installed inside the death statement, so they exist only in the child process.
// The pattern ends with the path of a pressed clip: the event that led to the crash must already
// be in the log when the game aborts.
TEST(MonkeyDeathTest, ACrashTellsTheSeedAndTheLastEvents) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(Assets::get().ok) << Assets::get().error;
    EXPECT_DEATH(
        {
            soak::Monkey monkey(Assets::get().library, Assets::get().assets, options(9, 20000), everyLevelAs<AbortingLevel>());
            soak::installCrashHandlers(monkey);
            monkey.run();
        },
        "abort at tick [0-9]+ on the level select \\(seed 9\\)(.|\n)*last events:(.|\n)*comm.comlevel.leve");
}

}  // namespace
