#include "label_clips.hpp"

#include "main.hpp"

namespace game {

LabelClip::LabelClip(eng::Runtime& rt, const eng::Symbol& symbol, std::vector<std::string> keys)
    : Clip(rt, &symbol), keys_(std::move(keys)) {
    for (int f = 1; f <= static_cast<int>(keys_.size()); ++f)
        addFrameScript(f, [this, f] {
            stop();
            runtime().setTimeout(this, 0, [this, f] { hdd(f); });
        });
}

void LabelClip::hdd(int frame) {
    auto* m = rootAs<main>();
    if (!m) return;  // not on the stage: nobody to ask
    // Key, lookup and result in one go, so label clips never see each other's result.
    m->commanString1 = keys_[static_cast<std::size_t>(frame - 1)];
    m->getLanguage();
    if (eng::TextField* t = textField("txt")) t->setText(m->commanString2);
}

const std::vector<LabelClass>& labelClasses() {
    static const std::vector<LabelClass> classes = {
        {"Symbol21copy2_8", {"IDS_TR_ARE_YOU_SURE="}},
        {"Symbol22copy2_9", {"IDS_TR_YES="}},
        {"Symbol23copy2_2304", {"IDS_TR_NO="}},
        {"cafsdfhsfsfsfsfdf_2026", {"IDS_TR_TRY_AGAIN="}},
        {"chzxvxcvcxvnvcvc_2025", {"IDS_TR_LEVELFAILL="}},
        {"drryutfi_1748", {"IDS_TR_GAME_Title="}},
        {"sryrtutygi_1820", {"IDS_TR_INS_1="}},
        {"dsyhfuj_1821", {"IDS_TR_INS_2="}},
        {"dugftyiuo_1822", {"IDS_TR_INS_3="}},
        {"ryrt8uiyi_1823", {"IDS_TR_INS_4="}},
        {"rti8uyo_1832", {"IDS_TR_INS="}},
        {"fviopgu9o__1834", {"IDS_TR_SELECT="}},
        {"hzcvzncbzxnc_136", {"IDS_TR_LEVEL_SCORE="}},
        {"rtutyiuo_2039", {"IDS_TR_NEXT="}},
        {"rtutyiuyo_1986", {"IDS_TR_COMING_SOON="}},
        {"sdgdhguj_1833", {"IDS_TR_SKIP="}},
        {"vxcnvxmnvmcv_2028", {"IDS_TR_STAGECOM="}},
        {"vxcvnnxmvnxcmvxcvxcv_135", {"IDS_TR_LEVELUP="}},
        {"vzxcvmxnc_2027", {"IDS_TR_TIMEUP="}},
        {"zvnxcvxcvvxxcmvxccv_137", {"IDS_TR_NEXTLEVEL="}},
        // The rate hint of the reward scene.
        {"syrt78utyi_2038", {"IDS_TR_TEXT3="}},
        // The speech text of the reward scene's bubbles; frame 3 is TEXT4 and frame 4 TEXT3,
        // since the reward scene takes frame 4 for the plea to rate the game.
        {"weyr7yutiy_2037", {"IDS_TR_TEXT1=", "IDS_TR_TEXT2=", "IDS_TR_TEXT4=", "IDS_TR_TEXT3="}},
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
