/*
 * Creates label clips on a running game and compares the text in their "txt" field with the
 * language tables. A label has no text on creation: it is added to the main clip, the host ticks,
 * and the lookup it asks for fills the field, so the tests here tick between a change and its
 * check. A lookup also writes the back-key dialog and, while the title key is set, the title,
 * which one test uses as its probe. The last test walks the real screens instead of creating
 * labels itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shell/label_clips.hpp"
#include "title_screen.hpp"

using gametest::Game;
using gametest::tableText;
using gametest::textOf;

namespace {

// The main clip holds the label after addChild, which puts it on the stage. The text is not there
// yet on return; callers tick twice first.
eng::Clip* showLabel(Game& g, const std::string& cls) {
    eng::Clip* c = g.main().addChild(g.host->runtime().create(cls));
    return c;
}

// A null clip or an absent field gives a marker no table text equals, so the comparison fails with
// a readable message instead of a crash.
std::string labelText(const eng::Clip* c) {
    const eng::TextField* t = c ? c->textField("txt") : nullptr;
    return t ? t->text() : "<no txt>";
}

}  // namespace

TEST(LabelClips, EachClassShowsItsOwnTextAllAtOnce) {
    // All 22 appear on one screen in the same tick; each shows its own English text.
    const std::vector<std::pair<std::string, std::string>> english = {
        {"AreYouSureLabel", "are you sure"},
        {"YesLabel", "yes"},
        {"NoLabel", "no"},
        {"TryAgainLabel", "Try Again"},
        {"LevelFailedLabel", "level failed"},
        {"GameTitleLabel", "Lagoonette"},
        {"Instruction1Label", "Tap to Kiss"},
        {"Instruction2Label", "Fill the kiss Meter before time runs out"},
        {"Instruction3Label", "Don't kiss when someone is watch"},
        {"Instruction4Label", "Pick a hidden life if you lose one"},
        {"InstructionsLabel", "Instructions"},
        {"SelectLabel", "select"},
        {"LevelScoreLabel", "Level Score"},
        {"NextLabel", "next"},
        {"ComingSoonLabel", "coming soon"},
        {"SkipLabel", "skip"},
        {"StageCompleteLabel", "stage Completed"},
        {"LevelUpLabel", "Level Up"},
        {"TimeUpLabel", "Time Up"},
        {"NextLevelLabel", "Next Level"},
        {"RateHintLabel", "Rate the Game"},
        {"RewardSpeechLabel", "I\u2019m Happy!"},
    };
    // Ties the list above to the registered label classes: a class added without its English text
    // stops the test here.
    ASSERT_EQ(english.size(), game::labelClasses().size());
    Game g;
    gametest::toTitleScreen(g);
    std::vector<eng::Clip*> shown;
    for (const auto& [cls, text] : english) shown.push_back(showLabel(g, cls));
    g.host->tick(2);
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_EQ(labelText(shown[i]), english[i].second) << english[i].first;
        // A label left playing would run on to its next frame, and so to another text.
        EXPECT_FALSE(shown[i]->isPlaying()) << english[i].first;
    }
}

TEST(LabelClips, TextsComeFromTheCurrentTable) {
    // A new game for each table, so no text from the previous language can linger.
    for (int table : {7, 10, 13, 32}) {
        Game g;
        gametest::toTitleScreen(g);
        gametest::pickLanguage(g, table);
        std::vector<eng::Clip*> shown;
        for (const game::LabelClass& c : game::labelClasses()) shown.push_back(showLabel(g, c.className));
        g.host->tick(2);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const game::LabelClass& c = game::labelClasses()[i];
            // A newly created label stands on frame 1, whose key is keys[0].
            EXPECT_EQ(labelText(shown[i]), tableText(table, c.keys[0])) << table << ' ' << c.className;
        }
        // The loop above could not tell a translated text from an English one if the table held
        // English. Index 6 counts on the order of labelClasses().
        EXPECT_NE(labelText(shown[6]), "Tap to Kiss") << table;
    }
}

TEST(LabelClips, SpeechTextShowsOneTextPerFrameAndTheLastMoveWins) {
    Game g;
    gametest::toTitleScreen(g);
    eng::Clip* speech = showLabel(g, "RewardSpeechLabel");
    g.host->tick(2);
    const std::pair<int, std::string> frames[] = {
        {2, "More Stages to Play"}, {3, "Pleasant Day!"}, {4, "Rate the Game"}, {1, "I\u2019m Happy!"}};
    // Ends by going back from frame 4 to 1, so a return to an earlier frame must look its text up
    // again too.
    for (const auto& [frame, text] : frames) {
        speech->gotoAndStop(frame);
        g.host->tick();
        EXPECT_EQ(labelText(speech), text) << frame;
        EXPECT_EQ(speech->currentFrame(), frame);
    }
    // Several moves before their lookups run: the frame entered last gives the text.
    speech->gotoAndPlay(4);
    // No tick comes between these moves, so their lookups are still pending together: 4, then 2,
    // then 3 must end as the text of frame 3.
    speech->gotoAndStop(2);
    speech->gotoAndStop(3);
    g.host->tick();
    EXPECT_EQ(labelText(speech), "Pleasant Day!");
    EXPECT_EQ(speech->currentFrame(), 3);
}

// The label itself hardly matters here; it sets off the lookup whose side effects on the title and
// the yes button are checked.
TEST(LabelClips, LookupsSetTheTitleTextOnlyWhileTheTitleKeyIsSet) {
    Game g;
    game::MainClip& m = gametest::toTitleScreen(g);
    gametest::pickLanguage(g, 8);
    gametest::markTitle(g);
    showLabel(g, "SkipLabel");
    g.host->tick(2);
    EXPECT_EQ(textOf(g, "title1"), tableText(8, "IDS_TR_GAME_Title="));
    EXPECT_EQ(textOf(g, "gamesClose_mc.yes_btn"), tableText(8, "IDS_TR_YES="));

    // Another screen clears the title key: the title clip is left alone, the dialog is not.
    g.host->clip("title1")->textField("txt")->setText("untouched");
    // Must come before the pick, since picking a language with the title key set writes the title
    // at once and would replace "untouched".
    m.disarmTitleText();
    gametest::pickLanguage(g, 5);
    eng::Clip* label = showLabel(g, "SkipLabel");
    g.host->tick(2);
    EXPECT_EQ(labelText(label), tableText(5, "IDS_TR_SKIP="));
    EXPECT_EQ(textOf(g, "title1"), "untouched");
    EXPECT_EQ(textOf(g, "gamesClose_mc.yes_btn"), tableText(5, "IDS_TR_YES="));
}

TEST(LabelClips, ALabelOffTheStageShowsNothingAndDoesNotFail) {
    Game g;
    gametest::toTitleScreen(g);
    // The holder is never added to the main clip, so its label ticks without being on the stage.
    // The empty result differs from "<no txt>": the field exists but was not filled.
    eng::ClipPtr holder = g.host->runtime().createEmpty();
    holder->addChild(g.host->runtime().create("NextLabel"));
    g.host->tick(3);
    EXPECT_EQ(labelText(holder->children().front().get()), "");
}

namespace {

// Visits the clip itself, then its children depth first, so nested labels are found at whatever
// depth they stand.
void forEachLabel(eng::Clip& c, const std::function<void(game::LabelClip&)>& f) {
    if (auto* l = dynamic_cast<game::LabelClip*>(&c)) f(*l);
    for (const eng::ClipPtr& child : c.children()) forEachLabel(*child, f);
}

}  // namespace

TEST(LabelClips, EveryLabelPlacedOnTheScreensShowsItsText) {
    for (int table : {1, 20}) {
        Game g;
        game::MainClip& m = gametest::toTitleScreen(g);
        gametest::pickLanguage(g, table);
        // The instructions page carries its heading and four lines; the level select its heading
        // and the coming-soon note.
        const std::pair<const char*, int> screens[] = {{"select_page1", 5}, {"select_page", 2}, {"start", 0}};
        for (const auto& [screen, atLeast] : screens) {
            m.gotoAndStop(screen);
            g.host->tick(3);
            int seen = 0;
            forEachLabel(m, [&](game::LabelClip& l) {
                // Labels off the stage are not looked up, so they have no text to compare.
                if (!l.onStage()) return;
                ++seen;
                // Frames count from 1 and keys from 0: a label on frame 3 shows keys[2].
                const std::string key = l.keys()[static_cast<std::size_t>(l.currentFrame() - 1)];
                EXPECT_EQ(labelText(&l), tableText(table, key)) << screen << ' ' << l.name() << ' ' << key;
            });
            // Without a lower bound a screen on which no label was found would pass. The start
            // screen asks for none.
            EXPECT_GE(seen, atLeast) << screen;
        }
    }
}
