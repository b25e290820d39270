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

    // Plays bgsndobj from its start with a loop count of 2^31 - 1 and keeps the channel.
    void startMusicLoop();
    void stopAllSound();
    void mute_fun(eng::PointerEvent& e);  // press on any mute switch
    void interAdFun();                    // full-screen advert: show if ready, else request
    void inFun();                         // level-complete bookkeeping (flushes)
    void incFun();                        // saves kiss score and time counters (no flush)
    void bigcharfun();                    // starts the reward scene (levels 1 to 30)

    // Children of the game page that levels drive (null elsewhere).
    eng::Clip* cont_mc() const { return getChildByName("cont_mc"); }
    eng::Clip* levelfail() const { return getChildByName("levelfail"); }
    eng::Clip* timeUp_mc() const { return getChildByName("timeUp_mc"); }
    eng::Clip* stage_mc() const { return getChildByName("stage_mc"); }

    const GameAssets& assets() const { return assets_; }

private:
    void init();  // creates the current level on the game page

    const GameAssets& assets_;
    // The shell's own state and operations live in the .cpp files of game/shell/.
    struct Shell;
    friend struct Shell;
};

}  // namespace game
