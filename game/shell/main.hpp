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

    // ---- what the screens hold (the fields below), for reading: only the main clip's own files
    // and LevelHost, its face toward the levels, change them.
    int levelToPlay() const { return levelToPlay_; }
    int pickedLevel() const { return pickedLevel_; }
    LevelTemplate* level() const { return level_.get(); }
    bool totalClockHeld() const { return totalClockHeld_; }
    double openLevels() const { return openLevels_; }
    const std::array<int, 34>& ratings() const { return ratings_; }
    double kissScore() const { return kissScore_; }
    int totalSeconds() const { return totalSeconds_; }
    const std::array<double, 3>& keptScores() const { return keptScores_; }
    const std::array<int, 3>& keptCounts() const { return keptCounts_; }
    bool inBackground() const { return inBackground_; }
    bool muted() const { return muted_; }
    int tuneChannel() const { return tuneChannel_; }
    int language() const { return language_; }
    const std::optional<std::string>& pickedLanguageName() const { return pickedLanguageName_; }
    const std::optional<int>& pickedFlagFrame() const { return pickedFlagFrame_; }
    const std::optional<std::string>& titleKey() const { return titleKey_; }
    const std::string& bannerUnit() const { return bannerUnit_; }
    const std::string& fullscreenUnit() const { return fullscreenUnit_; }
    const eng::RecordStore* record() const { return record_; }
    const std::array<bool, 6>& pageMarks() const { return pageMarks_; }
    const std::vector<int>& rewardTextOrder() const { return rewardTextOrder_; }

    // ---- languages (language.cpp)
    // Shows the current language's texts in the quit dialog and the title, and returns the text of
    // `labelKey` (the empty text for none). A text the current table lacks comes from English.
    std::string showTexts(const std::string& labelKey = "");
    void armTitleText();                  // the title screen shows its title
    void disarmTitleText();
    void onLanguagePicked(eng::PointerEvent& e);  // a press on a row of the picker's list

    // ---- music, mute and activation (music.cpp)
    // Plays the tune from its start with a loop count of 2^31 - 1 and keeps the channel. All sound
    // is stopped first, so that one loop plays at a time whatever path starts it.
    void startMusic();
    void stopSound();
    void toggleMute(eng::Clip& muteSwitch);  // a press on any mute switch

    // ---- adverts (adverts.cpp)
    void offerFullscreenAdvert();            // show one if it is ready, else ask for one

    // ---- the record (record.cpp)
    void saveLevelComplete();             // the next level opened, the ratings; flushes
    void saveScores();                    // the kiss score and the time counts (no flush)
    void clearRatings();                  // every rating back to 1, in memory only
    // Makes everything written so far durable. The quit dialog's yes calls it before the game
    // ends (the hosts also flush the record when their window closes or the platform ends the
    // game), so that the last phase panel's score is not lost on a normal exit.
    void flushRecord();

    // ---- level select (level_select.cpp)
    void onLevelPicked(eng::PointerEvent& e);  // a press on an open level button

    // ---- reward scene (reward_scene.cpp)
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
    friend class LevelHost;

    // ---- the level being played
    int levelToPlay_ = 1;                 // the level the game page makes
    int pickedLevel_ = 0;                 // the level of the last level button pressed
    eng::Ref<LevelTemplate> level_;       // the level on the game page
    bool totalClockHeld_ = false;         // the total-time clock holds until the level select shows

    // ---- progress, kept in the record "levels" under the names in brackets
    double openLevels_ = 33;              // levels 1 to this are open [selectCnt]
    std::array<int, 34> ratings_{};       // ratings_[1] .. ratings_[33], 1 = not rated [rate1 .. rate33]
    double kissScore_ = 0;                // a point a frame tick of kissing [levelScore]
    int totalSeconds_ = 0;                // seconds of play [tcount]
    // Three more score slots and three more counts that the record holds and play never changes;
    // they are written back as they were read [levelScore1 .. levelScore3, tcount1 .. tcount3].
    std::array<double, 3> keptScores_{};
    std::array<int, 3> keptCounts_{};

    // ---- the application and the music
    bool inBackground_ = false;           // the application is deactivated
    bool muted_ = false;                  // a mute switch is off
    std::string tune_ = "bgSound";        // the background tune
    int tuneChannel_ = 0;                 // the channel of the loop started last
    eng::GlowFilter buttonGlow_;          // on a level button under the pointer

    // ---- languages and the language picker, kept in the record
    int language_ = 1;                               // the current language table, 1 to 33 [strloc]
    std::optional<std::string> pickedLanguageName_;  // the picked language's name as shown [loc1]
    std::optional<int> pickedFlagFrame_;             // the frame of its flag [loc2]
    std::optional<std::string> titleKey_;            // the title's text key, set only on the title screen

    std::string bannerUnit_, fullscreenUnit_;  // advert unit ids, from the settings
    eng::RecordStore* record_ = nullptr;  // null when the platform has no record
    // Which page the level select opens on: pageMarks_[p] for pages 1 to 5, the last one set wins.
    std::array<bool, 6> pageMarks_{};

    // ---- reward scene
    bool pairFormNext_ = false;           // the next reward scene shows both characters
    bool lastSingleWasForm2_ = false;     // of the one-character forms, 2 was shown last
    std::vector<int> rewardTextOrder_;    // the order of the reward texts, the numbers 1 to 4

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
