#pragma once
// A small library and a headless host for runtime tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_host.hpp"

namespace enginetest {

inline std::unique_ptr<eng::Library> libraryFrom(const std::string& json) {
    auto lib = std::make_unique<eng::Library>();
    std::string error;
    if (!lib->loadText(json, ".", error)) ADD_FAILURE() << error;
    return lib;
}

// A stage of 100 by 100 at 10 fps (100 ms a tick), so times read easily.
inline std::string stageJson(const std::string& root, const std::string& symbols) {
    return R"({"stage": {"width": 100, "height": 100, "fps": 10, "root": ")" + root + R"("}, "symbols": {)" + symbols + "}}";
}

struct World {
    std::unique_ptr<eng::Library> lib;
    eng::Registry reg;
    std::unique_ptr<headless::HeadlessHost> host;

    void load(const std::string& json) { lib = libraryFrom(json); }
    headless::HeadlessHost& start() {
        host = std::make_unique<headless::HeadlessHost>(*lib, reg, 7);
        host->showRoot();
        return *host;
    }
    eng::Runtime& rt() { return host->runtime(); }
};

}  // namespace enginetest
