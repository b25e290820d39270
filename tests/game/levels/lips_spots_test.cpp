// Where the lips of a won phase stand: the first pair's two spots are the second and the third
// number of a fresh shuffle of the spot numbers 0 to 9.
#include <string>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

const eng::Clip* lipsNamed(LevelGame& g, const std::string& symbol) {
    for (const auto& c : g.main().levelContainer()->children())
        if (c->symbol() && c->symbol()->name == symbol) return c.get();
    return nullptr;
}

}  // namespace

TEST(LipsSpots, ThePairStandsOnTheSecondAndTheThirdNumberOfTheShuffle) {
    struct Spot {
        double x, y;
    };
    struct Case {
        double draw;  // every draw of the shuffle: 0 takes the pool's first number, 0.99 its last
        const char* order;
        Spot lips, lips1;
    };
    const Case cases[] = {
        {0.0, "0 1 2 ... 9", {482.9, 71.75}, {747.3, 67.75}},     // spots 1 and 2
        {0.99, "9 8 7 ... 0", {1111.8, 512.4}, {817.45, 662.6}},  // spots 8 and 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        LevelGame g(1);
        g.toPlay();
        ASSERT_TRUE(g.winPhase());
        ASSERT_EQ(g.lipsUp(), 0) << "lips before the lips interval's first beat";
        for (int i = 0; i < 10; ++i) g.host->random.script(c.draw);
        ASSERT_TRUE(g.tickUntil([&] { return g.lipsUp() == 2; }, 30)) << "no pair of lips 500 ms after the won phase";
        const eng::Clip* lips = lipsNamed(g, "lips");
        const eng::Clip* lips1 = lipsNamed(g, "lips1");
        ASSERT_TRUE(lips && lips1);
        EXPECT_EQ(lips->x, c.lips.x);
        EXPECT_EQ(lips->y, c.lips.y);
        EXPECT_EQ(lips1->x, c.lips1.x);
        EXPECT_EQ(lips1->y, c.lips1.y);
    }
}
