// A layout library with any bytes: loading answers yes or no with a message and never throws;
// a library it takes is built, shown and played: every symbol made, each of its frames entered,
// ticks run, drawn and hit-tested, without a crash, a hang or a sanitizer report.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/library.hpp"
#include "engine/registry.hpp"
#include "platform/headless/headless_host.hpp"
#include "scratch.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// What one frame of the whole stage gives the host.
void drawAndHit(headless::HeadlessHost& host) {
    std::vector<eng::DrawItem> items;
    eng::collectDrawList(host.runtime().stage(), items);
    for (const eng::Point p : {eng::Point{0, 0}, eng::Point{640, 360}, eng::Point{-5, 1e6}})
        (void)host.runtime().hitTest(p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Library lib;
    std::string error;
    // Includes are looked for in an empty folder of this process.
    if (!lib.loadText(text, fuzzing::scratchDir().string(), error)) {
        check(!error.empty());
        return 0;
    }
    eng::Registry registry;  // no classes: every symbol is built as a plain clip
    headless::HeadlessHost host(lib, registry, 1);
    host.showRoot();
    host.tick(3);
    drawAndHit(host);
    for (const auto& [name, symbol] : lib.symbols()) {
        eng::ClipPtr c = host.runtime().create(name);
        check(c != nullptr);
        eng::Clip* shown = host.runtime().stage().addChild(std::move(c));
        // The first frames, the last and back: children built, kept and dropped by their spans.
        const int last = symbol.frameCount;
        for (int f : {2, 3, last / 2, last - 1, last, 1})
            if (f >= 1 && f <= last) shown->gotoAndStop(f);
        shown->play();
        host.tick(2);
        drawAndHit(host);
        (void)shown->boundsOnStage();
        for (const auto& [label, frame] : symbol.labels) shown->gotoAndStop(label);
        host.runtime().stage().removeChild(shown);
    }
    host.tick();
    return 0;
}
