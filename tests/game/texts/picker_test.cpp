/*
 * Plays the language picker on the title screen: the box opens the list, a press on a row picks
 * its language, and the choice shows in the box, the title and the back-key dialog and goes into
 * the "levels" record. Expected names, flags and tables come from kLanguageRows, where the row
 * number is also the language number. The tests tell values merely set in the record from values
 * flushed, since only the flushed ones outlast a restart. Rows can be pressed only while the list
 * is open, so pick hovers over the box first.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/game_assets.hpp"
#include "language_rows.hpp"
#include "title_screen.hpp"

using gametest::Game;
using gametest::tableText;
using gametest::textOf;

namespace {

// The key ends in "=", so that it cannot match a longer key that begins with the same letters.
const std::string kTitle = "IDS_TR_GAME_Title=";


headless::MemoryRecord& levels(Game& g) { return g.host->record.store("levels"); }

// Gives the image of the last graphic visited, or an empty string if the clip has none.
std::string flagImage(const eng::Clip& flag) {
    std::string image;
    flag.forEachGraphic([&](const eng::Graphic& gr) { image = gr.image; });
    return image;
}

// Opens the list the way a player does, by pointing at the box, then presses the row.
void pick(Game& g, int row) {
    g.host->hover("combobox");
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(g.host->clip("langbox")->visible);
    g.host->tap("langbox.lb" + std::to_string(row));
}

}  // namespace

TEST(Picker, FirstStartShowsEnglishAndEveryRowWithItsNameAndFlag) {
    Game g;
    game::MainClip& m = gametest::toTitleScreen(g);
    EXPECT_EQ(textOf(g, "combobox"), "english");
    EXPECT_EQ(g.host->clip("combobox.flag")->currentLabel(), "en");
    EXPECT_TRUE(g.host->clip("combobox")->pointerLook);
    EXPECT_FALSE(g.host->clip("langbox")->visible);
    EXPECT_EQ(m.language(), 1);
    // Language 1 is in force by default, but no name counts as picked until a row is pressed.
    EXPECT_FALSE(m.pickedLanguageName().has_value());
    // Counts from 1 because entry 0 of kLanguageRows is an empty filler.
    for (int n = 1; n <= 33; ++n) {
        const std::string row = "langbox.lb" + std::to_string(n);
        const eng::Clip* flag = g.host->clip(row + ".flag");
        ASSERT_NE(flag, nullptr) << row;
        EXPECT_EQ(textOf(g, row), gametest::kLanguageRows[n].name) << row;
        EXPECT_EQ(flag->currentLabel(), gametest::kLanguageRows[n].flag) << row;
        // The row's flag is the flag of table n's language.
        EXPECT_EQ(flagImage(*flag), std::string("art/flags/") + gametest::kLanguageRows[n].table + ".svg") << row;
    }
    // Merely starting and showing the picker must not write the default language to the record.
    EXPECT_EQ(levels(g).flushCount, 0);
}

TEST(Picker, ListStaysOpenWhileThePointerIsOverTheBoxOrTheList) {
    Game g;
    gametest::toTitleScreen(g);
    const eng::Clip* list = g.host->clip("langbox");

    g.host->hover("combobox");
    EXPECT_TRUE(list->visible);
    // Straight down from the box into the list, a few units at a time: no gap closes it.
    eng::Point p;
    g.host->pointOf("combobox", p);
    // Steps of 3 units make the pointer land in any wider gap between box and list, where a single
    // jump to the row would pass over it.
    for (double y = p.y; y < 130; y += 3) {
        g.host->moveTo({p.x, y});
        ASSERT_TRUE(list->visible) << "closed at y " << y;
    }
    for (const char* row : {"langbox.lb33", "langbox.lb1", "langbox.lb17.flag"}) {
        g.host->hover(row);
        EXPECT_TRUE(list->visible) << row;
    }
    g.host->moveTo({200, 600});  // off both
    EXPECT_FALSE(list->visible);
    // Hidden, the list does not catch the pointer where it would stand.
    g.host->hover("langbox.lb5");
    // A hidden row must not count as being pointed at, or the list would open whenever the pointer
    // crossed its place on the title screen.
    EXPECT_FALSE(list->visible);
    EXPECT_EQ(levels(g).flushCount, 0);
    EXPECT_EQ(textOf(g, "combobox"), "english");
}

TEST(Picker, PickingARowMakesItsLanguageCurrentAndStoresIt) {
    Game g;
    game::MainClip& m = gametest::toTitleScreen(g);
    gametest::markTitle(g);
    pick(g, 12);

    EXPECT_EQ(textOf(g, "combobox"), "Español");
    EXPECT_EQ(g.host->clip("combobox.flag")->currentLabel(), "sp");
    EXPECT_FALSE(g.host->clip("langbox")->visible);
    EXPECT_EQ(m.language(), 12);
    EXPECT_EQ(m.pickedLanguageName(), "Español");
    // The picked frame is the one on which the row's own flag stands, so box and row show the same
    // flag.
    EXPECT_EQ(m.pickedFlagFrame(), g.host->clip("langbox.lb12.flag")->currentFrame());
    // The title and the back-key dialog change at once.
    EXPECT_EQ(textOf(g, "title1"), tableText(12, kTitle));
    EXPECT_EQ(textOf(g, "gamesClose_mc.aru"), tableText(12, "IDS_TR_ARE_YOU_SURE="));
    EXPECT_EQ(textOf(g, "gamesClose_mc.yes_btn"), tableText(12, "IDS_TR_YES="));
    EXPECT_EQ(textOf(g, "gamesClose_mc.no_btn"), tableText(12, "IDS_TR_NO="));
    // Guards the checks above: if both tables had the same word, a dialog left in English would
    // pass as well.
    EXPECT_NE(tableText(12, "IDS_TR_YES="), tableText(1, "IDS_TR_YES="));

    // Durable at once: a restart reads what was flushed.
    levels(g).restart();
    // Numbers are compared as doubles, so language 12 is stored as 12.0; loc1 holds the name as
    // text and loc2 the flag's frame.
    EXPECT_EQ(levels(g).get("strloc"), eng::RecordValue(12.0));
    EXPECT_EQ(levels(g).get("loc1"), eng::RecordValue(std::string("Español")));
    EXPECT_EQ(levels(g).get("loc2"), eng::RecordValue(static_cast<double>(*m.pickedFlagFrame())));
}

TEST(Picker, APressAnywhereOnARowPicksThatRowFully) {
    // The name, the flag and the bare ends of the row all pick it.
    struct Case {
        const char* where;
        int row;
        double dx;  // from the row's left edge; negative for its right end
    };
    const Case cases[] = {{"name", 7, 120}, {"flag", 7, 30}, {"left end", 29, 3}, {"right end", 20, -4}};
    for (const Case& c : cases) {
        Game g;
        game::MainClip& m = gametest::toTitleScreen(g);
        gametest::markTitle(g);
        g.host->hover("combobox");
        // Read after the hover, when the list is open and the row can be pressed.
        const eng::Rect r = g.host->clip("langbox.lb" + std::to_string(c.row))->boundsOnStage();
        // A negative dx counts from the right edge: -4 presses at r.x + r.w - 4, and 3 presses at
        // r.x + 3. The height is always the middle of the row.
        g.host->pressAt({c.dx >= 0 ? r.x + c.dx : r.x + r.w + c.dx, r.y + r.h / 2});
        g.host->release();
        const std::string name = gametest::kLanguageRows[c.row].name;
        EXPECT_EQ(m.language(), c.row) << c.where;
        EXPECT_EQ(m.pickedLanguageName(), name) << c.where;
        EXPECT_EQ(textOf(g, "combobox"), name) << c.where;
        EXPECT_EQ(g.host->clip("combobox.flag")->currentLabel(), gametest::kLanguageRows[c.row].flag) << c.where;
        EXPECT_EQ(textOf(g, "title1"), tableText(c.row, kTitle)) << c.where;
        EXPECT_FALSE(g.host->clip("langbox")->visible) << c.where;
        // Reads the flushed value, so a choice that was set but not yet made durable fails here.
        EXPECT_EQ(levels(g).flushedValue("strloc"), eng::RecordValue(static_cast<double>(c.row))) << c.where;
        EXPECT_EQ(levels(g).flushedValue("loc1"), eng::RecordValue(name)) << c.where;
    }
}

TEST(Picker, PickingTheCurrentLanguageAgainStoresItAgainAndChangesNothingElse) {
    Game g;
    game::MainClip& m = gametest::toTitleScreen(g);
    pick(g, 32);
    // A copy of the durable values, to compare with those after the second pick.
    const auto after = levels(g).flushed();
    const std::string title = textOf(g, "title1");
    pick(g, 32);
    // One flush per pick, even though the second writes the same values.
    EXPECT_EQ(levels(g).flushCount, 2);
    EXPECT_EQ(levels(g).flushed(), after);
    EXPECT_EQ(textOf(g, "title1"), title);
    EXPECT_EQ(textOf(g, "combobox"), "ไทย");
    EXPECT_EQ(m.language(), 32);
}

TEST(Picker, ARowNameOutsideOneTo33PicksNothing) {
    Game g;
    game::MainClip& m = gametest::toTitleScreen(g);
    // Starts from row 5 and not from the default 1, so that a bad name falling back to English
    // would be noticed as well. This pick is also the single flush counted below.
    pick(g, 5);
    g.host->hover("combobox");
    eng::Clip* list = g.host->clip("langbox");
    // "lb3x" and "row3" both hold a valid number, so they fail only if the whole name is checked.
    // The long one must not wrap round into 1 to 33.
    for (const char* name : {"lb0", "lb34", "lb", "lbx", "lb3x", "lb-2", "lb99999999999999999999", "row3"}) {
        // A row the layout might add by mistake, wired like the others.
        eng::ClipPtr stray = g.host->runtime().create("langRow");
        stray->setName(name);
        // Uses the same handler as the real rows, so the refusal has to come from the name alone.
        stray->on(eng::PointerKind::Press, &m, &game::MainClip::onLanguagePicked);
        eng::Clip* row = list->addChild(std::move(stray));
        g.host->tick();
        g.host->tap(*row);
        EXPECT_EQ(m.language(), 5) << name;
        EXPECT_EQ(m.pickedLanguageName(), "Deutsche") << name;
        EXPECT_EQ(textOf(g, "combobox"), "Deutsche") << name;
        EXPECT_EQ(levels(g).flushCount, 1) << name;
        list->removeChild(row);
    }
}

TEST(Picker, TheChoiceShowsWhenTheTitleIsEnteredAgainAndLabelsFollowWhenShownAnew) {
    Game g;
    game::MainClip& m = gametest::toTitleScreen(g);
    // This label is created before the pick, so it takes its text from the English table.
    eng::Clip* label = m.addChild(g.host->runtime().create("InstructionsLabel"));
    g.host->tick(2);
    EXPECT_EQ(label->textField("txt")->text(), "Instructions");

    gametest::markTitle(g);
    pick(g, 10);
    // A label already shown keeps its text; the title changes at once.
    EXPECT_EQ(label->textField("txt")->text(), "Instructions");
    EXPECT_EQ(textOf(g, "title1"), tableText(10, kTitle));
    eng::Clip* fresh = m.addChild(g.host->runtime().create("InstructionsLabel"));
    g.host->tick(2);
    EXPECT_EQ(fresh->textField("txt")->text(), tableText(10, "IDS_TR_INS="));

    // Off to the instructions and back: the box keeps the picked language.
    m.gotoAndStop("select_page1");
    g.host->tick();
    m.gotoAndStop("start");
    g.host->tick();
    EXPECT_EQ(textOf(g, "combobox"), "العربية");
    EXPECT_EQ(g.host->clip("combobox.flag")->currentLabel(), "ar");
    EXPECT_FALSE(g.host->clip("langbox")->visible);
}

TEST(Picker, AChoiceStoredInTheRecordOpensTheNextStartInThatLanguage) {
    Game first;
    gametest::toTitleScreen(first);
    pick(first, 12);

    Game g;
    // Only flushed values are carried over, as in a real restart. They must be in the record
    // before toTitleScreen runs, because the game reads its language while starting.
    for (const auto& [key, value] : levels(first).flushed()) levels(g).set(key, value);
    levels(g).flush();
    game::MainClip& m = gametest::toTitleScreen(g);
    EXPECT_EQ(m.language(), 12);
    EXPECT_EQ(m.pickedLanguageName(), "Español");
    EXPECT_EQ(textOf(g, "combobox"), "Español");
    EXPECT_EQ(g.host->clip("combobox.flag")->currentLabel(), "sp");
    // Every table spells the title alike, so it cannot tell the language; the back-key dialog's
    // texts, looked up since the start (by the preloader's title label), can.
    EXPECT_EQ(textOf(g, "title1"), tableText(12, kTitle));
    ASSERT_NE(tableText(12, "IDS_TR_ARE_YOU_SURE="), tableText(1, "IDS_TR_ARE_YOU_SURE="));
    EXPECT_EQ(textOf(g, "gamesClose_mc.aru"), tableText(12, "IDS_TR_ARE_YOU_SURE="));
    EXPECT_EQ(textOf(g, "gamesClose_mc.yes_btn"), tableText(12, "IDS_TR_YES="));
}

TEST(Picker, AFailedFlushIsLoggedAndTheChoiceStillHolds) {
    Game g;
    game::MainClip& m = gametest::toTitleScreen(g);
    // Set before the pick, so that the flush belonging to this choice is the one that fails.
    levels(g).failFlush = true;
    pick(g, 3);
    EXPECT_EQ(m.language(), 3);
    EXPECT_EQ(textOf(g, "combobox"), "русский");
    // Nothing became durable, so the choice holds for this run only.
    EXPECT_FALSE(levels(g).flushedValue("strloc").has_value());
    EXPECT_NE(std::find_if(g.log.begin(), g.log.end(), [](const std::string& l) { return l.find("the language choice could not be saved") != std::string::npos; }), g.log.end());
}

TEST(Picker, OnATouchScreenATapOnTheBoxOpensTheListAndATapElsewhereClosesIt) {
    Game g;
    game::MainClip& m = gametest::toTitleScreen(g);
    g.host->tap("combobox");
    EXPECT_TRUE(g.host->clip("langbox")->visible);
    g.host->tick(30);  // the finger is gone; the last point touched still counts
    EXPECT_TRUE(g.host->clip("langbox")->visible);
    g.host->tap("langbox.lb20");
    EXPECT_EQ(m.language(), 20);
    EXPECT_EQ(textOf(g, "combobox"), "עִברִית");
    EXPECT_FALSE(g.host->clip("langbox")->visible);

    g.host->tap("combobox");
    EXPECT_TRUE(g.host->clip("langbox")->visible);
    // A point off both the box and the list. The press closes the list without picking, so the
    // language stays 20 and the flush count stays at 1.
    g.host->pressAt({100, 680});
    g.host->release();
    EXPECT_FALSE(g.host->clip("langbox")->visible);
    EXPECT_EQ(m.language(), 20);
    EXPECT_EQ(levels(g).flushCount, 1);
}
