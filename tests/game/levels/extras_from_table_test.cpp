// The level table alone says whether a level has the extra life: a level without extras offers
// none, even where its layout places an exlife.
#include <nlohmann/json.hpp>

#include "damaged_layout.hpp"
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(ExtrasFromTable, ALevelWithoutExtrasOffersNoExtraLifeThoughItsLayoutHasOne) {
    eng::Library library;
    std::string error;
    // Level 32 has no extras; its layout gains the extra life the other levels place.
    ASSERT_TRUE(leveltest::loadWithLevel(32, [](nlohmann::json& s) {
        nlohmann::json& kids = s["level32"]["children"];
        kids.push_back({{"name", "exlife"}, {"symbol", "lv_exlife"}, {"x", 740}, {"y", 160}, {"scale", 0.9}, {"visible", false}});
    }, library, error)) << error;
    LevelGame g(library, 32, 9);
    ASSERT_NE(g.child("exlife"), nullptr);
    g.reachPhase(4);
    ASSERT_EQ(g.L().phase(), g.L().lastPhase());
    eng::Clip& extra = *g.child("exlife");
    ASSERT_NE(g.untilAnyLooking(30 * 30), 0) << "no watcher ever looked";
    // A catch in the last phase: every catch costs a life, nothing is offered.
    g.pressCouple();
    g.release();
    EXPECT_FALSE(extra.visible) << "the extra life was offered";
    EXPECT_TRUE(extra.filters.empty());
    EXPECT_FALSE(extra.pointerLook);
    g.host->advance(1000);
    EXPECT_FALSE(g.lifeShown(1));
    EXPECT_TRUE(g.lifeShown(2));
    // The second catch costs the second life.
    g.pressCouple();
    g.release();
    g.host->advance(1000);
    EXPECT_FALSE(g.lifeShown(2));
    EXPECT_TRUE(g.lifeShown(3));
}
