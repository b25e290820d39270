#pragma once
// Holds the main clip on frame 1 until the content is loaded and the counter has reached 100.
#include "engine/runtime.hpp"

namespace game {

class Preloader : public eng::Clip {
public:
    Preloader(eng::Runtime& rt, const eng::Symbol& symbol);

    double loadedval = 0;
    int txtPerct = 0;

private:
    void loadSwf();
    void loadCompleteFun();
    bool finished_ = false;
};

}  // namespace game
