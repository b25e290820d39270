#pragma once
// Label clips: a clip around one text field `txt` that shows one text of the current language.
// Each frame stops the clip and, after a zero delay (so that the screen's own frame script has
// run first), asks the main clip for that frame's key.
#include <string>
#include <vector>

#include "engine/registry.hpp"

namespace game {

class LabelClip : public eng::Clip {
public:
    // keys[f - 1] is the key (with its "=") shown on frame f.
    LabelClip(eng::Runtime& rt, const eng::Symbol& symbol, std::vector<std::string> keys);

    const std::vector<std::string>& keys() const { return keys_; }

private:
    void showText(int frame);  // the text of one frame's key

    std::vector<std::string> keys_;
};

struct LabelClass {
    const char* className;
    std::vector<std::string> keys;  // one per frame
};

// The 22 label clip classes and their keys.
const std::vector<LabelClass>& labelClasses();

void registerLabelClips(eng::Registry& registry);

}  // namespace game
