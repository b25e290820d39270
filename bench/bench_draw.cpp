// The cost of drawing one frame of a busy scene (200 images, 20 texts, 1280x720) with the
// window host's painter and the software renderer, against drawing the same textures at the
// same places with plain SDL calls. Reported as the ratio painter / plain. Then one frame of the
// real game at 1280x720 on the software renderer: level 27 in its last phase, reached by a
// careful player on the headless host (the game tests' own player).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "levels/level_fixture.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/sdl/painter.hpp"

namespace {

namespace fs = std::filesystem;

// Ten strings in different scripts, two of them written right to left; the twenty text clips use
// each twice.
const char* const kTexts[] = {"Play", "Level 12", "مرحبا بالعالم", "こんにちは世界", "שלום", "नमस्ते", "สวัสดี", "안녕하세요", "Привет", "Καλημέρα"};

// The busy scene and what draws it: a headless host supplies the clips, and the window host's
// painter draws them into a surface in memory. `items` keeps the last frame's draw list, from
// which the plain SDL benchmark builds its own.
struct Scene {
    fs::path dir;
    eng::Library lib;
    eng::Registry reg;
    // Declared after `lib` and `reg`, from which it is built, so it is destroyed before them.
    std::unique_ptr<headless::HeadlessHost> host;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdlhost::Painter> painter;
    std::vector<eng::DrawItem> items;

    Scene() {
        SDL_Init(SDL_INIT_VIDEO);
        std::string tmpl = (fs::temp_directory_path() / "lagoonette-bench-XXXXXX").string();
        // mkdtemp writes the folder's name over the X's, hence the writable string.
        dir = ::mkdtemp(tmpl.data());
        std::ofstream(dir / "sun.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#ffc83c"/></svg>)";
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        // A checkerboard of 8-pixel squares. Pixel (0, 0) is half-transparent white; at (8, 0) the
        // sum is 1, odd, so it is opaque pink. The pitch is in bytes, and dividing by 4 counts it
        // in 32-bit pixels.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                static_cast<Uint32*>(png->pixels)[y * png->pitch / 4 + x] = ((x / 8 + y / 8) % 2) ? 0xffe04070 : 0x80ffffff;
        IMG_SavePNG(png, (dir / "tile.png").c_str());
        SDL_FreeSurface(png);

        std::string error;
        const std::string text = R"({"stage": {"width": 1280, "height": 720, "fps": 30, "root": "main"},
          "symbols": {"main": {"graphics": [{"rect": [0, 0, 1280, 720], "fill": "#0b4f6c"}]},
                      "sun": {"graphics": [{"rect": [0, 0, 48, 48], "image": "sun.svg"}]},
                      "tile": {"graphics": [{"rect": [0, 0, 64, 64], "image": "tile.png"}]}}})";
        lib.loadText(text, dir.string(), error);
        host = std::make_unique<headless::HeadlessHost>(lib, reg);
        eng::Clip* main = host->showRoot();
        // Twenty columns by ten rows. Clip 137 is odd, so a sun, in column 17 and row 6, at x =
        // 1071 and y = 420. One clip in five is translucent, which makes the painter blend whole
        // images.
        for (int i = 0; i < 200; ++i) {
            eng::Clip* c = main->addChild(host->runtime().create(i % 2 ? "sun" : "tile"));
            c->x = (i % 20) * 63.0;
            c->y = (i / 20) * 70.0;
            c->alpha = i % 5 ? 1.0 : 0.6;
        }
        // Four columns by five rows over the images: text 13 is in column 1 and row 3, at x = 320
        // and y = 440.
        for (int i = 0; i < 20; ++i) {
            eng::TextStyle s;
            s.text = kTexts[i % 10];
            s.size = 28;
            s.color = 0xffffffff;
            s.width = 300;
            s.height = 40;
            eng::Clip* t = main->addChild(host->runtime().createText(s));
            t->x = (i % 4) * 320.0;
            t->y = 20 + (i / 4) * 140.0;
        }
        host->tick();
        target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        painter = std::make_unique<sdlhost::Painter>(renderer, dir.string());
        paint();  // fills the caches
    }
    // The painter goes first because its textures belong to the renderer, and the surface last
    // because the renderer draws into it.
    ~Scene() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // One whole frame, from walking the clips to presenting. The draw list is collected anew, so
    // that work is part of the measured time. Nothing ticks here, so the picture stays the same
    // from one call to the next. Stage and target are the same size, so nothing is scaled.
    void paint() {
        items.clear();
        eng::collectDrawList(host->runtime().stage(), items);
        painter->clear(0x000000ff);
        painter->draw(items, sdlhost::Stretch::of(1280, 720, 1280, 720));
        SDL_RenderPresent(renderer);
        painter->endFrame();
    }
};

// Built on first use and shared by both scene benchmarks, so they draw with the same painter and
// its filled caches. Both fetch it before their timed loop, which keeps the setup out of the
// figures.
Scene& scene() {
    static Scene s;
    return s;
}

void BM_PainterFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) s.paint();
}
BENCHMARK(BM_PainterFrame)->Unit(benchmark::kMicrosecond);

// The same picture with the textures made beforehand and the rectangles worked out once.
void BM_PlainSdlFrame(benchmark::State& state) {
    // The constructor has already painted once, so the list is filled even when a filter leaves
    // BM_PainterFrame out.
    Scene& s = scene();
    struct Draw {
        SDL_Texture* tex;
        SDL_FRect dst;
        Uint8 alpha;
        SDL_Color color;
        bool fill;
    };
    // Worked out before the timed loop. The textures are borrowed from the painter and must not be
    // destroyed here.
    std::vector<Draw> draws;
    for (const eng::DrawItem& d : s.items) {
        SDL_FRect r{float(d.rect.x), float(d.rect.y), float(d.rect.w), float(d.rect.h)};
        if (d.kind == eng::DrawItem::Kind::Fill) {
            // The root's fill "#0b4f6c" in decimal: 0x0b is 11, 0x4f is 79 and 0x6c is 108. A
            // change to the colour in the scene's text has to be made here too.
            draws.push_back({nullptr, r, 255, {11, 79, 108, 255}, true});
        } else if (d.kind == eng::DrawItem::Kind::Image) {
            // The painter is asked for whole pixels, so fractional sizes are rounded up, while the
            // rectangle keeps its own. An alpha of 1 becomes 255.
            draws.push_back({s.painter->image(*d.image, int(std::ceil(r.w)), int(std::ceil(r.h)), false), r, Uint8(d.alpha * 255), {255, 255, 255, 255}, false});
        } else {
            const eng::TextStyle& st = d.text->style();
            auto* t = s.painter->text(st.text, int(st.size), st.bold, st.align, int(st.width));
            // A text without a texture is left out. The rest are drawn at the texture's own size,
            // not stretched to the clip's 300 by 40 box.
            if (t && t->tex) draws.push_back({t->tex, {r.x, r.y, float(t->w), float(t->h)}, 255, {255, 255, 255, 255}, false});
        }
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
        for (const Draw& d : draws) {
            if (d.fill) {
                SDL_SetRenderDrawColor(s.renderer, d.color.r, d.color.g, d.color.b, d.color.a);
                SDL_RenderFillRectF(s.renderer, &d.dst);
            } else {
                // Colour and alpha stay with a texture, and draws may share one at different
                // alphas, so both are set before each copy.
                SDL_SetTextureColorMod(d.tex, d.color.r, d.color.g, d.color.b);
                SDL_SetTextureAlphaMod(d.tex, d.alpha);
                SDL_RenderCopyF(s.renderer, d.tex, nullptr, &d.dst);
            }
        }
        SDL_RenderPresent(s.renderer);
    }
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMicrosecond);

// Level 27 a few seconds into its fourth phase, drawn as the window host draws a frame.
struct LevelFrame {
    leveltest::LevelGame game{27};
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdlhost::Painter> painter;
    std::vector<eng::DrawItem> items;

    LevelFrame() {
        game.reachPhase(game.L().lastPhase());
        // The game is played up to here once and then stands still: paint() never ticks it, so
        // each iteration draws the same moment.
        game.waitUntil([&] { return game.sincePhaseStart() > 6000; });
        SDL_Init(SDL_INIT_VIDEO);
        target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        painter = std::make_unique<sdlhost::Painter>(renderer, GAME_SOURCE_ASSET_DIR);
        paint();  // fills the caches
    }
    // Same order as in ~Scene, for the same reasons.
    ~LevelFrame() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    void paint() {
        // Size and background come from the game's own library, so the frame is stretched from the
        // real stage to 1280x720.
        const eng::StageSettings& st = game.host->runtime().library().stage();
        items.clear();
        eng::collectDrawList(game.host->runtime().stage(), items);
        painter->clear(st.background);
        painter->draw(items, sdlhost::Stretch::of(st.width, st.height, 1280, 720));
        SDL_RenderPresent(renderer);
        painter->endFrame();
    }
};

void BM_Level27Frame(benchmark::State& state) {
    // Static because the benchmark library may call this function several times while it settles
    // the number of iterations; the level is played through only once.
    static LevelFrame f;
    // A frame from an earlier phase would be a different scene, and its time would mean nothing
    // against the target.
    if (f.game.L().phase() != f.game.L().lastPhase()) {
        state.SkipWithError("the player did not reach the last phase");
        return;
    }
    for (auto _ : state) f.paint();
    // Shown beside the time, so that a change in cost can be told from a change in the number of
    // things drawn.
    state.counters["items"] = static_cast<double>(f.items.size());
}
BENCHMARK(BM_Level27Frame)->Unit(benchmark::kMillisecond);

// Prints the ratio of the two after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Averages and other summaries of repeated runs are passed over, as are runs without
        // iterations. With repetitions the last one overwrites those before. Times are in the
        // benchmark's own unit: microseconds for the scene, milliseconds for the level.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the functions registered above; after a rename the lookup finds nothing
    // and the ratio is silently left out, as when a filter skips one of the two.
    auto p = reporter.times.find("BM_PainterFrame"), q = reporter.times.find("BM_PlainSdlFrame");
    // Both times are in microseconds, so the unit cancels: 3000 against 2000 prints 1.50. The
    // targets are only printed, and missing one does not change the exit status.
    if (p != reporter.times.end() && q != reporter.times.end() && q->second > 0)
        std::printf("painter / plain SDL: %.2f (target at most 1.5)\n", p->second / q->second);
    if (auto l = reporter.times.find("BM_Level27Frame"); l != reporter.times.end())
        std::printf("level 27 frame at 1280x720: %.2f ms (target at most 3)\n", l->second);
    benchmark::Shutdown();
    return 0;
}
