#pragma once
// The main clip: the root of everything on screen. Screens are frames of its timeline. Levels
// and their scene clips reach it only through LevelHost (level_host.hpp); the screens' own files
// (this folder) and the tests use what is below.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "game/game_assets.hpp"
#include "game/shell/level_host.hpp"

namespace game {

class LevelTemplate;

class MainClip : public eng::Clip {
public:
    MainClip(eng::Runtime& rt, const eng::Symbol& symbol, const GameAssets& assets);

    LevelHost& levelHost() { return levelHost_; }
    const GameAssets& assets() const { return assets_; }

    // ---- the level being played
    int levelToPlay = 1;                  // the level the game page makes
    int pickedLevel = 0;                  // the level of the last level button pressed
    eng::Ref<LevelTemplate> level;        // the level on the game page
    bool totalClockHeld = false;          // the total-time clock holds until the level select shows

    // ---- progress, kept in the record "levels" under the names in brackets
    double openLevels = 33;               // levels 1 to this are open [selectCnt]
    std::array<int, 34> ratings{};        // ratings[1] .. ratings[33], 1 = not rated [rate1 .. rate33]
    double kissScore = 0;                 // a point a frame tick of kissing [levelScore]
    int totalSeconds = 0;                 // seconds of play [tcount]
    // Three more score slots and three more counts that the record holds and play never changes;
    // they are written back as they were read [levelScore1 .. levelScore3, tcount1 .. tcount3].
    std::array<double, 3> keptScores{};
    std::array<int, 3> keptCounts{};

    // ---- the application and the music
    bool inBackground = false;            // the application is deactivated
    bool muted = false;                   // a mute switch is off
    std::string tune = "bgSound";         // the background tune
    int tuneChannel = 0;                  // the channel of the loop started last
    eng::GlowFilter buttonGlow;           // on a level button under the pointer

    // ---- languages (language.cpp) and the language picker (picker.cpp), kept in the record
    int language = 1;                             // the current language table, 1 to 33 [strloc]
    std::optional<std::string> pickedLanguageName;  // the picked language's name as shown [loc1]
    std::optional<int> pickedFlagFrame;             // the frame of its flag [loc2]
    std::optional<std::string> titleKey;            // the title's text key, set only on the title screen
    // Shows the current language's texts in the quit dialog and the title, and returns the text of
    // `labelKey` (the empty text for none). A text the current table lacks comes from English.
    std::string showTexts(const std::string& labelKey = "");
    void armTitleText();                  // the title screen shows its title
    void disarmTitleText();
    void onLanguagePicked(eng::PointerEvent& e);  // a press on a row of the list

    // ---- music, mute and activation (music.cpp)
    // Plays the tune from its start with a loop count of 2^31 - 1 and keeps the channel. All sound
    // is stopped first, so that one loop plays at a time whatever path starts it.
    void startMusic();
    void stopSound();
    void toggleMute(eng::Clip& muteSwitch);  // a press on any mute switch

    // ---- adverts (adverts.cpp)
    std::string bannerUnit, fullscreenUnit;  // advert unit ids, from the settings
    void offerFullscreenAdvert();            // show one if it is ready, else ask for one

    // ---- the record (record.cpp)
    eng::RecordStore* record = nullptr;   // null when the platform has no record
    void saveLevelComplete();             // the next level opened, the ratings; flushes
    void saveScores();                    // the kiss score and the time counts (no flush)
    void clearRatings();                  // every rating back to 1, in memory only
    // Makes everything written so far durable. The quit dialog's yes calls it before the game
    // ends (the hosts also flush the record when their window closes or the platform ends the
    // game), so that the last phase panel's score is not lost on a normal exit.
    void flushRecord();

    // ---- level select (level_select.cpp)
    // Which page the level select opens on: pageMarks[p] for pages 1 to 5, the last one set wins.
    std::array<bool, 6> pageMarks{};
    void onLevelPicked(eng::PointerEvent& e);  // a press on an open level button

    // ---- reward scene (reward_scene.cpp)
    bool pairFormNext = false;            // the next reward scene shows both characters
    bool lastSingleWasForm2 = false;      // of the one-character forms, 2 was shown last
    std::vector<int> rewardTextOrder;     // the order of the reward texts, the numbers 1 to 4
    void startRewardScene();              // after levels 1 to 30

    // Children of the game page that levels drive (null elsewhere).
    eng::Clip* levelContainer() const { return getChildByName("cont_mc"); }
    eng::Clip* failedPanel() const { return getChildByName("levelfail"); }
    eng::Clip* timeUpBanner() const { return getChildByName("timeUp_mc"); }
    eng::Clip* completePanel() const { return getChildByName("stage_mc"); }
    eng::Clip* rewardScene() const { return getChildByName("bigchar"); }
    // On every screen.
    eng::Clip* quitDialog() const { return getChildByName("gamesClose_mc"); }
    // Where the layout puts it (the title screen).
    eng::Clip* moreGamesPanel() const { return getChildByName("gamesPanel_mc"); }

private:
    // ---- screens (main.cpp)
    void titleScript();
    void instructionsScript();
    void selectPageScript();
    void gamePageScript();
    void makeLevel();                     // the current level on the game page
    void setUpDisplay();                  // awake, top-left, exact fit, full screen
    void onPlay(eng::PointerEvent& e);    // the title's play button: to the instructions
    void onInstructionsDone(eng::PointerEvent& e);  // to the level select

    void setUpLanguagePicker();           // the title screen's picker (picker.cpp)
    void openLanguageList(eng::PointerEvent& e);
    void closeLanguageList(eng::PointerEvent& e);
    void saveLanguage();                  // language, name and flag into the record; flushes

    void onMutePressed(eng::PointerEvent& e);
    void onActivate();                    // music back unless muted; the levels count again
    void onDeactivate();                  // silence; the levels hold their countdown
    void onStorePressed(eng::PointerEvent& e);  // the title's store button

    void readRecord();

    void showPage(int page);              // strip and page buttons of one level-select page at once
    void slideTo(double x, bool nextShown, bool prevShown);
    void onLevelButtonOver(eng::PointerEvent& e);  // glow on
    void onLevelButtonOut(eng::PointerEvent& e);   // glow off
    void onEarlierPage(eng::PointerEvent& e);  // `nextlevel`: slide toward page 1
    void onLaterPage(eng::PointerEvent& e);    // `prevlevel`: slide toward page 5
    void onPlayAgain(eng::PointerEvent& e);    // `playAgain`: ratings cleared in memory, to the title

    void rewardFrame(int frame);          // the reward scene's characters and bubbles, coming in
    void dimGamePage();
    void showRewardBubbles();
    void onRewardNext(eng::PointerEvent& e);  // to the level select

    void onKey(eng::KeyEvent& e);         // the back key opens the quit dialog (back_key.cpp)
    void onQuitYes(eng::PointerEvent& e);
    void onQuitNo(eng::PointerEvent& e);  // fades the dialog away

    eng::Random* random() const { return runtime().services().random; }

    bool displaySet_ = false;             // the display set-up has run
    int dialogSeq_ = 0;                   // raised by each open and each fade of the quit dialog

    const GameAssets& assets_;
    LevelHost levelHost_{*this};
};

}  // namespace game
