/*
 * Registers the game's classes in a fresh registry and checks that each class name carried by a
 * symbol of the shipped library is found there.
 */
#include <gtest/gtest.h>

#include "game_fixture.hpp"

using gametest::Game;

TEST(Startup, EveryClassNamedInTheLayoutIsRegistered) {
    Game g;
    eng::Registry reg;
    game::registerGame(reg, gametest::SharedAssets::get().assets);
    for (const auto& [name, symbol] : gametest::SharedAssets::get().library.symbols()) {
        if (symbol.className.empty()) continue;
        EXPECT_TRUE(reg.has(symbol.className)) << name << " needs class " << symbol.className;
    }
}
