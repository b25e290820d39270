#pragma once
// The main clip: the root of everything on screen. Screens are frames of its timeline; levels and
// scene clips reach it as the root and use the fields and operations below directly.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "game/game_assets.hpp"

namespace game {

class LevelTemplate;

class main : public eng::Clip {
public:
    main(eng::Runtime& rt, const eng::Symbol& symbol, const GameAssets& assets);

    // ---- shared with levels and scene clips
    int lev = 1;                          // number of the level to play
    int nos = 0;                          // number read from the last pressed level button
    eng::Ref<LevelTemplate> bgClip;       // the current level
    bool stop_var = false;                // true holds the total-time clock
    int tid = 0;                          // the running level's total-time clock interval
    double selectCnt = 33;                // count of open levels
    std::array<int, 34> rate{};           // rate[1] .. rate[33]: rating slots, 1 = not rated
    double levelScore = 0;                // kiss score
    double levelScore1 = 0, levelScore2 = 0, levelScore3 = 0;
    int tcount = 0;                       // total seconds of play
    int tcount1 = 0, tcount2 = 0, tcount3 = 0;
    bool gamePauseVar = false;            // the application is deactivated
    bool pauseSoundVar = false, mv = false;  // the music is muted
    std::string bgsndobj = "bgSound";     // the background tune
    int bgchannel = 0;                    // channel of the loop started last
    eng::GlowFilter glow;                 // white, opacity 1, blur 5 by 5, strength 4, quality 4

    // ---- languages (language.cpp) and the picker (picker.cpp)
    int strloc = 1;                       // current language table, 1 to 33
    std::optional<std::string> loc1;      // display name of the picked language
    std::optional<int> loc2;              // frame of the picked language's flag
    std::string getstring3 = "IDS_TR_ARE_YOU_SURE=", getstring4 = "IDS_TR_YES=", getstring5 = "IDS_TR_NO=";
    std::optional<std::string> getstring7;  // the title text key, set only on the title screen
    // Language lookup for label clips: set commanString1, call getLanguage, read commanString2.
    std::string commanString1, commanString2;
    void getLanguage();
    void locText(eng::TextField* field, const std::string& text);
    void resetfun();                      // arms the title text key
    void referstring();                   // clears it
    void startfunloc();                   // sets the language picker up (title screen)
    void over_fun(eng::PointerEvent& e);
    void out_fun(eng::PointerEvent& e);
    void click_fun(eng::PointerEvent& e);
    void loadcook();                      // stores strloc, loc1, loc2 and flushes
    // The picker's rows: larr[N] is row N's display name, larr1[N] its flag's frame label
    // (entry 0 of each is empty).
    static const std::array<std::string, 34> larr, larr1;

    // ---- music, mute and activation (music.cpp)
    // Plays bgsndobj from its start with a loop count of 2^31 - 1 and keeps the channel. All sound
    // is stopped first, so that one loop plays at a time whatever path starts it.
    void startMusicLoop();
    void stopAllSound();
    void mute_fun(eng::PointerEvent& e);  // press on any mute switch
    void onActivate();                    // music back unless muted; the levels count again
    void onDeactivate();                  // silence; the levels hold their countdown

    // ---- adverts and the store button (adverts.cpp)
    std::string bannerID, fullID;         // advert unit ids, from the settings
    void interAdFun();                    // full-screen advert: show if ready, else request
    void decorefun(eng::PointerEvent& e); // click on the title's store button

    // ---- the local record "levels" (record.cpp)
    eng::RecordStore* sharedObj = nullptr;  // null when the platform has no record
    void inFun();                         // level-complete bookkeeping (flushes)
    void incFun();                        // saves kiss score and time counters (no flush)
    void refre();                         // every rating slot back to 1, in memory only
    // Makes everything written so far durable. The quit dialog's yes calls it before the game
    // ends (the hosts also flush the record when their window closes or the platform ends the
    // game), so that the last phase panel's score is not lost on a normal exit.
    void flushRecord();

    // ---- screens (main.cpp)
    void playfun(eng::PointerEvent& e);   // title's play button: to the instructions
    void playfun1(eng::PointerEvent& e);  // instructions' button: to the level select
    void initFun2();                      // display set-up: awake, top-left, exact fit, full screen

    // ---- level select (level_select.cpp)
    bool myvar1 = false, myvar2 = false, myvar3 = false, myvar4 = false, myvar5 = false;  // page flags
    void levelSelectFun(eng::PointerEvent& e);  // press on an open level button
    void overFun(eng::PointerEvent& e);         // hover glow on
    void outFun(eng::PointerEvent& e);          // hover glow off
    void nextfunction(eng::PointerEvent& e);    // `nextlevel`: slide toward page 1
    void prevlevelfun(eng::PointerEvent& e);    // `prevlevel`: slide toward page 5
    void nextfun1(eng::PointerEvent& e);        // `playAgain`: ratings cleared in memory, to the title

    // ---- reward scene (reward_scene.cpp)
    bool myvarkk = false, myvarkk1 = false;  // make the scene's form alternate
    std::vector<int> genArrayk;              // reward text order, the numbers 1 to 4
    void bigcharfun();                    // starts the reward scene (levels 1 to 30)
    void bigcharfun1();                   // dims the game page
    void bigcharfun2();                   // shows the bubbles and the next button
    void nextttfun(eng::PointerEvent& e); // the scene's next button: to the level select

    // ---- back-key dialog (back_key.cpp)
    void handleKeys(eng::KeyEvent& e);
    void yesFunclose1(eng::PointerEvent& e);  // quit
    void noFunclose1(eng::PointerEvent& e);   // fade the dialog away

    // Children of the game page that levels drive (null elsewhere).
    eng::Clip* cont_mc() const { return getChildByName("cont_mc"); }
    eng::Clip* levelfail() const { return getChildByName("levelfail"); }
    eng::Clip* timeUp_mc() const { return getChildByName("timeUp_mc"); }
    eng::Clip* stage_mc() const { return getChildByName("stage_mc"); }
    eng::Clip* bigchar() const { return getChildByName("bigchar"); }
    // On every screen.
    eng::Clip* gamesClose_mc() const { return getChildByName("gamesClose_mc"); }
    // Where the layout puts it (the title screen).
    eng::Clip* gamesPanel_mc() const { return getChildByName("gamesPanel_mc"); }

    const GameAssets& assets() const { return assets_; }

private:
    void init();  // creates the current level on the game page

    void titleScript();
    void instructionsScript();
    void selectPageScript();
    void gamePageScript();
    void readRecord();
    void showPage(int page);              // strip and page buttons of one level-select page at once
    void slideTo(double x, bool nextShown, bool prevShown);
    void rewardFrame(int frame);          // the reward scene's characters and bubbles, coming in
    eng::Random* random() const { return runtime().services().random; }

    bool displaySet_ = false;             // the display set-up has run
    int dialogSeq_ = 0;                   // raised by each open and each fade of the back-key dialog

    const GameAssets& assets_;
};

}  // namespace game
