#include "label_clips.hpp"

#include "main.hpp"

namespace game {

LabelClip::LabelClip(eng::Runtime& rt, const eng::Symbol& symbol, std::vector<std::string> keys)
    : Clip(rt, &symbol), keys_(std::move(keys)) {
    for (int f = 1; f <= static_cast<int>(keys_.size()); ++f)
        addFrameScript(f, [this, f] {
            stop();
            runtime().setTimeout(this, 0, [this, f] { showText(f); });
        });
}

void LabelClip::showText(int frame) {
    auto* m = rootAs<MainClip>();
    if (!m) return;  // not on the stage: nobody to ask
    const std::string text = m->showTexts(keys_[static_cast<std::size_t>(frame - 1)]);
    if (eng::TextField* t = textField("txt")) t->setText(text);
}

const std::vector<LabelClass>& labelClasses() {
    static const std::vector<LabelClass> classes = {
        {"AreYouSureLabel", {"IDS_TR_ARE_YOU_SURE="}},
        {"YesLabel", {"IDS_TR_YES="}},
        {"NoLabel", {"IDS_TR_NO="}},
        {"TryAgainLabel", {"IDS_TR_TRY_AGAIN="}},
        {"LevelFailedLabel", {"IDS_TR_LEVELFAILL="}},
        {"GameTitleLabel", {"IDS_TR_GAME_Title="}},
        {"Instruction1Label", {"IDS_TR_INS_1="}},
        {"Instruction2Label", {"IDS_TR_INS_2="}},
        {"Instruction3Label", {"IDS_TR_INS_3="}},
        {"Instruction4Label", {"IDS_TR_INS_4="}},
        {"InstructionsLabel", {"IDS_TR_INS="}},
        {"SelectLabel", {"IDS_TR_SELECT="}},
        {"LevelScoreLabel", {"IDS_TR_LEVEL_SCORE="}},
        {"NextLabel", {"IDS_TR_NEXT="}},
        {"ComingSoonLabel", {"IDS_TR_COMING_SOON="}},
        {"SkipLabel", {"IDS_TR_SKIP="}},
        {"StageCompleteLabel", {"IDS_TR_STAGECOM="}},
        {"LevelUpLabel", {"IDS_TR_LEVELUP="}},
        {"TimeUpLabel", {"IDS_TR_TIMEUP="}},
        {"NextLevelLabel", {"IDS_TR_NEXTLEVEL="}},
        // The rate hint of the reward scene.
        {"RateHintLabel", {"IDS_TR_TEXT3="}},
        // The speech text of the reward scene's bubbles; frame 3 is TEXT4 and frame 4 TEXT3,
        // since the reward scene takes frame 4 for the plea to rate the game.
        {"RewardSpeechLabel", {"IDS_TR_TEXT1=", "IDS_TR_TEXT2=", "IDS_TR_TEXT4=", "IDS_TR_TEXT3="}},
    };
    return classes;
}

void registerLabelClips(eng::Registry& registry) {
    for (const LabelClass& c : labelClasses()) {
        const std::vector<std::string>* keys = &c.keys;  // lives as long as the program
        registry.add(c.className, [keys](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new LabelClip(rt, s, *keys)); });
    }
}

}  // namespace game
