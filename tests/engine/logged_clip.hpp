#pragma once
// A clip class that writes "name:frame" to a shared log whenever one of its frames' scripts runs.
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace enginetest {

inline std::vector<std::string>& scriptLog() {
    static std::vector<std::string> log;
    return log;
}

class Logged : public eng::Clip {
public:
    Logged(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) {
        for (int f = 1; f <= totalFrames(); ++f)
            addFrameScript(f, [this, f] { scriptLog().push_back(name() + ":" + std::to_string(f)); });
    }
};

}  // namespace enginetest
