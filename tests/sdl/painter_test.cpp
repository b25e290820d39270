// The painter on the software renderer: a picture that cannot be read, or is larger than a picture
// may be, draws nothing and is told once; an SVG at a window of another shape is sharp on both
// axes; what lies off screen makes nothing, opaque shapes are drawn exactly as blending would draw
// them, and textures dropped from its cache come back the same.
#include "engine/log.hpp"
#include "platform/sdl/painter.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless_host.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 200, kH = 100;
constexpr eng::Color kBlue = 0x2040c0ff;

// A 200 by 100 picture drawn by a painter, one frame at a time.
struct Canvas {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdlhost::Painter> painter;

    explicit Canvas(const fs::path& assets, sdlhost::Painter::HeadStart head = {}) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        painter = std::make_unique<sdlhost::Painter>(renderer, assets.string(), std::move(head));
    }
    ~Canvas() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void frame(const std::vector<eng::DrawItem>& items) {
        painter->clear(kBlue);
        painter->draw(items, sdlhost::Stretch::of(kW, kH, kW, kH));
        painter->show();
        SDL_RenderPresent(renderer);
        painter->endFrame();
    }
    // A frame as the window host draws it: false when it was held back, the last frame shown again.
    bool screenFrame(const std::vector<eng::DrawItem>& items) {
        if (painter->drawsWhole(items, sdlhost::Stretch::of(kW, kH, kW, kH))) {
            frame(items);
            return true;
        }
        painter->show();
        SDL_RenderPresent(renderer);
        return false;
    }
    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x]; }
    std::vector<Uint32> pixels() const {
        const auto* p = static_cast<const Uint32*>(target->pixels);
        return {p, p + kW * kH};
    }
};

eng::DrawItem picture(const std::string& path, eng::Rect r, double alpha = 1) {
    eng::DrawItem d;
    d.kind = eng::DrawItem::Kind::Image;
    d.rect = r;
    d.alpha = alpha;
    d.image = &path;
    return d;
}

eng::DrawItem fill(eng::Color c, eng::Rect r) {
    eng::DrawItem d;
    d.kind = eng::DrawItem::Kind::Fill;
    d.rect = r;
    d.color = c;
    return d;
}

// PNG pictures made for the test: fully opaque, and opaque with a transparent hole.
struct Pictures {
    sdltest::TempDir dir;
    std::string solid = "solid.png", holed = "holed.png";
    Pictures() {
        for (bool hole : {false, true}) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = hole && x >= 10 && x < 30 && y >= 10 && y < 30 ? 0x00ffffffu : 0xffe04070u;
            IMG_SavePNG(s, (dir.path / (hole ? holed : solid)).c_str());
            SDL_FreeSurface(s);
        }
    }
};

TEST(Painter, WhatLiesWhollyOffScreenMakesNoTexture) {
    const std::string sun = "sun.svg";
    const eng::GlowFilter glow{.color = 0xffffffff, .alpha = 1, .blurX = 8, .blurY = 8, .strength = 4};
    struct Case {
        const char* name;
        eng::Rect rect;
        bool glowing;
        std::size_t textures;  // the picture, and its glow's silhouette
    } cases[] = {
        {"on screen", {50, 20, 40, 40}, false, 1},
        {"one row on screen", {50, 99, 40, 40}, false, 1},
        {"below", {50, 103, 40, 40}, false, 0},
        {"above", {50, -45, 40, 40}, false, 0},
        {"left", {-45, 20, 40, 40}, false, 0},
        {"right", {203, 20, 40, 40}, false, 0},
        {"below, its glow reaching up onto the screen", {50, 104, 40, 40}, true, 2},
        {"below, its glow short of the screen", {50, 120, 40, 40}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(SDL_FIXTURE_DIR);
        eng::DrawItem d = picture(sun, c.rect);
        if (c.glowing) d.glow = &glow;
        canvas.frame({d});
        EXPECT_EQ(canvas.painter->heldImages(), c.textures);
    }
}

TEST(Painter, TextOffScreenOnTheSideItNeverGrowsPastIsNotLaidOut) {
    eng::Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText(R"({"stage": {"root": "main"}, "symbols": {"main": {}}})", ".", error)) << error;
    eng::Registry reg;
    headless::HeadlessHost host(lib, reg);
    struct Case {
        const char* name;
        eng::Align align;
        double x;
        std::size_t laidOut;
    } cases[] = {
        {"left-aligned, right of the screen", eng::Align::Left, 203, 0},
        {"right-aligned, left of the screen", eng::Align::Right, -125, 0},
        // A centred text may grow past its box on both sides: it is laid out to be sure.
        {"centred, right of the screen", eng::Align::Center, 203, 1},
        {"left-aligned, on the screen", eng::Align::Left, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(SDL_FIXTURE_DIR);
        eng::TextStyle s{.text = "Hello", .size = 20, .color = 0xffffffff, .align = c.align, .width = 120, .height = 30};
        eng::ClipPtr field = host.runtime().createText(s);
        eng::DrawItem d;
        d.kind = eng::DrawItem::Kind::Text;
        d.rect = {c.x, 10, 120, 30};
        d.text = static_cast<const eng::TextField*>(field.get());
        canvas.frame({d});
        EXPECT_EQ(canvas.painter->heldTexts(), c.laidOut);
    }
}

TEST(Painter, OpaqueShapesCoverExactlyAndTranslucentOnesBlend) {
    Pictures pics;
    Canvas canvas(pics.dir.path);
    canvas.frame({
        fill(0x10e020ff, {0, 0, 50, 50}),           // opaque fill
        fill(0xffffff80, {50, 0, 50, 50}),          // half-transparent fill
        picture(pics.solid, {100, 0, 40, 40}),      // opaque picture
        picture(pics.solid, {150, 0, 40, 40}, 0.5), // opaque picture at half alpha
        picture(pics.holed, {100, 50, 40, 40}),     // a picture with a hole
    });
    struct Case {
        const char* name;
        int x, y;
        Uint32 argb;
        int tolerance;
    } cases[] = {
        {"opaque fill", 25, 25, 0xff10e020, 0},
        {"half-transparent fill over the blue", 75, 25, 0xff8fa0df, 2},
        {"opaque picture", 120, 5, 0xffe04070, 0},
        {"opaque picture at half alpha", 170, 5, 0xff814098, 2},
        {"the picture round its hole", 102, 52, 0xffe04070, 0},
        {"the blue through the hole", 120, 70, 0xff2040c0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Uint32 p = canvas.at(c.x, c.y);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(static_cast<int>(p >> shift & 0xff), static_cast<int>(c.argb >> shift & 0xff), c.tolerance) << std::hex << p;
    }
}

TEST(Painter, PicturesDroppedPastTheBudgetAreMadeAgainTheSame) {
    // Eight full-screen pictures of 80 kB each: more than the four screens' worth kept.
    sdltest::TempDir dir;
    std::vector<std::string> names;
    for (char c = 'a'; c < 'i'; ++c) {
        names.push_back(std::string(1, c) + ".svg");
        const int x = 20 + 20 * (c - 'a');
        std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><circle cx=")";
        svg += std::to_string(x);
        svg += R"(" cy="50" r="40" fill="#ffc83c"/></svg>)";
        sdltest::writeFile(dir.path / names.back(), svg);
    }
    Canvas canvas(dir.path);
    const std::size_t screen = kW * kH * 4;
    std::vector<Uint32> first;
    for (const std::string& n : names) {
        canvas.frame({picture(n, {0, 0, kW, kH})});
        if (first.empty()) first = canvas.pixels();
        EXPECT_LE(canvas.painter->heldImageBytes(), 4 * screen);
    }
    EXPECT_LT(canvas.painter->heldImages(), names.size());
    canvas.frame({picture(names[0], {0, 0, kW, kH})});
    EXPECT_EQ(canvas.pixels(), first);
}

TEST(Painter, AFirstFrameBegunOnOtherThreadsComesOutTheSame) {
    eng::Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText(R"({"stage": {"root": "main"}, "symbols": {"main": {}}})", ".", error)) << error;
    eng::Registry reg;
    headless::HeadlessHost host(lib, reg);
    eng::TextStyle s{.text = "Hello مرحبا", .size = 24, .color = 0xffffffff, .align = eng::Align::Center, .width = 180, .height = 40};
    eng::ClipPtr field = host.runtime().createText(s);
    s.text = "Level 12";
    s.align = eng::Align::Right;
    eng::ClipPtr other = host.runtime().createText(s);
    eng::DrawItem text, text2;
    text.kind = text2.kind = eng::DrawItem::Kind::Text;
    text.rect = {10, 30, 180, 40};
    text2.rect = {10, 60, 180, 40};
    text.text = static_cast<const eng::TextField*>(field.get());
    text2.text = static_cast<const eng::TextField*>(other.get());
    const std::string sun = "sun.svg", half = "half.svg";
    eng::DrawItem mirrored = picture(half, {120, 10, 60, 36});
    mirrored.scaleX = -1;
    const std::vector<eng::DrawItem> items{picture(sun, {0, 0, kW, kH}), mirrored, picture(sun, {50, 150, 40, 40}), text2, text};

    Canvas here(SDL_FIXTURE_DIR);
    Canvas early(SDL_FIXTURE_DIR, sdlhost::Painter::headStart(SDL_FIXTURE_DIR, items, sdlhost::Stretch::of(kW, kH, kW, kH), kW, kH));
    here.frame(items);
    early.frame(items);
    EXPECT_EQ(early.pixels(), here.pixels());
    EXPECT_EQ(early.painter->heldImages(), 2u);  // the picture off screen was not made ahead either
    EXPECT_EQ(early.painter->heldTexts(), 2u);
    // The next frame, with nothing made ahead left, is drawn the same way.
    early.frame(items);
    EXPECT_EQ(early.pixels(), here.pixels());
}

struct SoftwarePainter {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::string> log;
    eng::LogCapture capture{[this](std::string_view l) { log.emplace_back(l); }};
    std::unique_ptr<sdlhost::Painter> painter;
    explicit SoftwarePainter(const fs::path& assets) : painter(std::make_unique<sdlhost::Painter>(renderer, assets.string())) {}
    ~SoftwarePainter() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST(Painter, APictureThatCannotBeReadDrawsNothingAndIsToldOnce) {
    sdltest::TempDir dir;
    fs::copy_file(fs::path(SDL_FIXTURE_DIR) / "sun.svg", dir.path / "sun.svg");
    fs::create_directory(dir.path / "folder.svg");
    fs::create_directory(dir.path / "folder.png");
    ASSERT_EQ(::mkfifo((dir.path / "pipe.svg").c_str(), 0600), 0);  // opening it to read would wait for ever
    fs::create_symlink("/proc/self/mem", dir.path / "failing.svg");  // every read fails
    sdltest::writeFile(dir.path / "empty.svg", "");
    sdltest::writeFile(dir.path / "garbage.png", "not a picture at all");
    const std::vector<std::string> bad = {"folder.svg", "folder.png", "pipe.svg", "failing.svg", "empty.svg", "garbage.png", "missing.svg"};

    SoftwarePainter p(dir.path);
    ASSERT_NE(p.renderer, nullptr) << SDL_GetError();
    EXPECT_NE(p.painter->image("sun.svg", 32, 32, false), nullptr) << (p.log.empty() ? "" : p.log[0]);
    for (int frame = 0; frame < 3; ++frame)
        for (const std::string& name : bad)
            for (int size : {16, 24 + frame}) {
                EXPECT_EQ(p.painter->image(name, size, size, false), nullptr) << name;
                EXPECT_EQ(p.painter->image(name, size, size, true), nullptr) << name;
            }
    ASSERT_EQ(p.log.size(), bad.size());
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_NE(p.log[i].find(bad[i]), std::string::npos) << p.log[i];
}

// ---- Shapes that reach one pixel onto the picture at an edge

// Only their last row or column lies on the picture: it is drawn there, and nothing past it.
TEST(PainterEdges, AShapeOnePixelOntoThePictureAtEachEdgeIsDrawn) {
    Pictures pics;
    struct Case {
        const char* edge;
        eng::Rect rect;
        int x, y;    // the pixel it covers
        int nx, ny;  // its neighbour inside the picture, which it does not
    } cases[] = {
        {"left", {-39, 30, 40, 40}, 0, 50, 1, 50},
        {"right", {kW - 1, 30, 40, 40}, kW - 1, 50, kW - 2, 50},
        {"top", {80, -39, 40, 40}, 100, 0, 100, 1},
        {"bottom", {80, kH - 1, 40, 40}, 100, kH - 1, 100, kH - 2},
    };
    const Uint32 red = 0xffe04070;  // the solid picture, and the fill of its colour
    for (const Case& c : cases) {
        for (bool isPicture : {true, false}) {
            SCOPED_TRACE(std::string(isPicture ? "a picture" : "a fill") + " at the " + c.edge + " edge");
            Canvas canvas(pics.dir.path);
            canvas.frame({isPicture ? picture(pics.solid, c.rect) : fill(0xe04070ff, c.rect)});
            EXPECT_EQ(canvas.at(c.x, c.y), red) << "its pixel on the picture is not drawn: " << std::hex << canvas.at(c.x, c.y);
            EXPECT_EQ(canvas.at(c.nx, c.ny), 0xff2040c0u) << "it is drawn past its edge: " << std::hex << canvas.at(c.nx, c.ny);
        }
    }
}

// ---- How large a picture may be, and pictures at a window of another shape than the stage.

// The bytes of a PNG header declaring w by h pixels, and no picture after it.
std::string pngHeaderOnly(unsigned w, unsigned h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](unsigned v) {
        for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<char>(v >> shift & 0xff));
    };
    be32(13);
    b += "IHDR";
    be32(w);
    be32(h);
    b += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    be32(0);  // the checksum: never reached by a file refused for its size
    return b;
}

void writeRealPng(const fs::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffe04070u);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

TEST(Painter, APictureLargerThanAPictureMayBeIsRefusedBeforeItIsDecodedAndToldOnce) {
    // At most 8192 pixels a side and 4096 x 4096 in all.
    sdltest::TempDir dir;
    struct Case {
        const char* file;
        unsigned w, h;
        bool real;     // a whole picture; otherwise only its header
        bool refused;  // for its size, before any decoding
    } cases[] = {
        {"wide.png", 8192, 1, true, false},
        {"tall.png", 1, 8192, true, false},
        {"all_it_may.png", 4096, 4096, false, false},  // passes the limit, then fails to decode: no picture follows
        {"one_too_wide.png", 8193, 1, false, true},
        {"one_too_tall.png", 1, 8193, false, true},
        {"one_row_too_many.png", 4096, 4097, false, true},
        {"huge.png", 20000, 20000, false, true},
        {"beyond_int.png", 0xffffffffu, 0xffffffffu, false, true},
    };
    for (const Case& c : cases) {
        if (c.real) writeRealPng(dir.path / c.file, static_cast<int>(c.w), static_cast<int>(c.h));
        else sdltest::writeFile(dir.path / c.file, pngHeaderOnly(c.w, c.h));
    }
    SoftwarePainter p(dir.path);
    for (int frame = 0; frame < 3; ++frame)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            SDL_Texture* tex = p.painter->image(c.file, 64, 64, false);
            if (!c.real) {
                EXPECT_EQ(tex, nullptr);
                continue;
            }
            ASSERT_NE(tex, nullptr) << (p.log.empty() ? "" : p.log.back());
            int w = 0, h = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
            EXPECT_EQ(w, static_cast<int>(c.w));
            EXPECT_EQ(h, static_cast<int>(c.h));
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> told;
        for (const std::string& line : p.log)
            if (line.find(std::string("/") + c.file) != std::string::npos) told.push_back(line);
        ASSERT_EQ(told.size(), c.real ? 0u : 1u);
        if (c.real) continue;
        const std::string size = std::to_string(c.w) + " by " + std::to_string(c.h) + " pixels";
        EXPECT_EQ(told[0].find(size) != std::string::npos, c.refused) << told[0];
    }
}

TEST(Painter, AnSvgDeclaringAHugeSizeIsRasterisedAtTheSizeItIsDrawnAt) {
    sdltest::TempDir dir;
    sdltest::writeFile(dir.path / "vast.svg",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000" viewBox="0 0 100 100">)"
                       R"(<circle cx="50" cy="50" r="45" fill="#ffc83c"/></svg>)");
    SoftwarePainter p(dir.path);
    SDL_Texture* tex = p.painter->image("vast.svg", 100, 100, false);
    ASSERT_NE(tex, nullptr) << (p.log.empty() ? "" : p.log.back());
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    // Drawn beyond what a picture may be, it is not made, and said once.
    EXPECT_EQ(p.painter->image("vast.svg", 9000, 9000, false), nullptr);
    EXPECT_EQ(p.painter->image("vast.svg", 9000, 9000, true), nullptr);
    ASSERT_EQ(p.log.size(), 1u);
    EXPECT_NE(p.log[0].find("vast.svg"), std::string::npos) << p.log[0];
    EXPECT_NE(p.log[0].find("9000 by 9000 pixels"), std::string::npos) << p.log[0];
}

// The 100 by 100 stage on a window of w by h pixels, with one picture over all of it.
struct StretchedCanvas {
    SDL_Surface* target;
    SDL_Renderer* renderer;
    std::unique_ptr<sdlhost::Painter> painter;
    StretchedCanvas(int w, int h)
        : target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(target)),
          painter(std::make_unique<sdlhost::Painter>(renderer, SDL_FIXTURE_DIR)) {
        const std::string sun = "sun.svg";
        painter->clear(kBlue);
        painter->draw({picture(sun, {0, 0, 100, 100})}, sdlhost::Stretch::of(100, 100, w, h));
        SDL_RenderPresent(renderer);
    }
    ~StretchedCanvas() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x]; }
};

TEST(Painter, AnSvgOnAWindowOfAnotherShapeIsRasterisedAtTheLargerScale) {
    // The sun is square. A window's stretch of a tenth or less is left to the drawing.
    struct Case {
        const char* name;
        int w, h;        // the window
        int texW, texH;  // the sun's texture
    } cases[] = {
        {"the stage's shape", 100, 100, 100, 100},
        {"a stretch too slight to see", 100, 108, 100, 100},
        {"a tall window", 60, 180, 60, 180},
        {"a wide window", 180, 60, 180, 60},
        {"so far from the stage's shape that it is left stretched", 10, 200, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StretchedCanvas canvas(c.w, c.h);
        EXPECT_EQ(canvas.painter->heldImages(), 1u);
        EXPECT_EQ(canvas.painter->heldImageBytes(), static_cast<std::size_t>(c.texW * c.texH * 4)) << "bytes of a " << c.texW << " by " << c.texH << " texture";
    }
}

TEST(Painter, ACircleOnAPortraitWindowHasEdgesAPixelWide) {
    StretchedCanvas canvas(60, 180);
    // Down a column through the middle, the sun's top and bottom edges: the pixels neither the
    // sky's blue nor the sun's yellow. Stretched from a raster a third as tall, each edge would
    // be three rows of one blend.
    for (int x : {24, 30, 36}) {
        SCOPED_TRACE(x);
        int blended = 0;
        for (int y = 0; y < 180; ++y)
            if (const Uint32 p = canvas.at(x, y); p != 0xff2040c0u && p != 0xffffc83cu) ++blended;
        EXPECT_LE(blended, 4) << "pixels of the edges' blend down the column";
    }
}

// Eight full-screen pictures of 80 kB each, a circle further right in each.
struct EightPictures {
    sdltest::TempDir dir;
    std::vector<std::string> names;
    EightPictures() {
        for (char c = 'a'; c < 'i'; ++c) {
            names.push_back(std::string(1, c) + ".svg");
            std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><circle cx=")";
            svg += std::to_string(20 + 20 * (c - 'a'));
            svg += R"(" cy="50" r="40" fill="#ffc83c"/></svg>)";
            sdltest::writeFile(dir.path / names.back(), svg);
        }
    }
};

TEST(Painter, PicturesKeptForTheSessionAreMadeAheadAndOutliveTheBudget) {
    EightPictures pics;
    const std::vector<eng::DrawItem> screen{picture(pics.names[0], {0, 0, kW, kH}), picture(pics.names[1], {0, 0, kW, kH})};
    const sdlhost::Stretch same = sdlhost::Stretch::of(kW, kH, kW, kH);
    Canvas canvas(pics.dir.path);
    canvas.painter->keepForSession(sdlhost::Painter::wanted(pics.dir.path.string(), screen, same, kW, kH), true);
    // Made on other threads, then taken in at the end of a frame without being drawn.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (canvas.painter->picturesAhead() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(canvas.painter->picturesAhead(), 2u) << "the pictures made ahead, after 20 s";
    canvas.frame({});
    EXPECT_EQ(canvas.painter->picturesAhead(), 0u);
    EXPECT_EQ(canvas.painter->heldImages(), 2u);
    // Past the budget of four screens and the few seconds an unused picture is kept, they stay.
    for (const std::string& n : pics.names) canvas.frame({picture(n, {0, 0, kW, kH})});
    for (int frame = 0; frame < 200; ++frame) canvas.frame({});
    EXPECT_EQ(canvas.painter->heldImages(), 2u);
    Canvas fresh(pics.dir.path);
    canvas.frame(screen);
    fresh.frame(screen);
    EXPECT_EQ(canvas.pixels(), fresh.pixels());
}

TEST(Painter, AFrameOfManyNewPicturesMadeSideBySideComesOutAsOneAtATime) {
    EightPictures pics;
    std::vector<eng::DrawItem> items;
    for (std::size_t i = 0; i < pics.names.size(); ++i)
        items.push_back(picture(pics.names[i], {static_cast<double>(i) * 22, static_cast<double>(i) * 8, 60.0 + static_cast<double>(i), 30}, 0.7));
    Canvas together(pics.dir.path), inTurn(pics.dir.path);
    together.frame(items);
    for (const eng::DrawItem& d : items) inTurn.frame({d});
    inTurn.frame(items);
    EXPECT_EQ(together.pixels(), inTurn.pixels());
    EXPECT_EQ(together.painter->heldImages(), pics.names.size());
}

// Pictures made by the test, each a plain colour at the size asked: `slow.svg` only once the gate opens (an SVG, so that each size is a picture of its own).
struct GatedPictures {
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    std::atomic<bool> slowMade{false};
    std::chrono::milliseconds slowTakes{0};  // the slow one also takes this long
    void release() { open.set_value(); }
    sdlhost::Painter::PictureMaker maker() {
        return [this](const std::string&, const std::string& path, int w, int h, int, int, std::string&) {
            if (path == "slow.svg") {
                // Bounded: a gate never opened fails the test instead of hanging it.
                if (gate.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return static_cast<SDL_Surface*>(nullptr);
                std::this_thread::sleep_for(slowTakes);
            }
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, path == "slow.svg" ? 0xff20c040u : 0xffe0a020u);
            if (path == "slow.svg") slowMade = true;
            return s;
        };
    }
};

const std::string kSlow = "slow.svg", kQuick = "quick.svg";

TEST(PainterHoldingBack, ANewScreenShowsTheLastWholeFrameUntilItsPicturesAreMadeThenWhole) {
    sdltest::TempDir dir;
    GatedPictures pics;
    const std::vector<eng::DrawItem> before{fill(0xc02020ff, {0, 0, kW, kH}), picture(kQuick, {10, 10, 30, 30})};
    const std::vector<eng::DrawItem> after{fill(0x208020ff, {0, 0, kW / 2, kH}), picture(kSlow, {100, 0, 100, 100}), picture(kQuick, {20, 60, 30, 30})};
    Canvas held(dir.path), whole(dir.path);
    held.painter->holdBackUnmade(true);
    held.painter->setPictureMaker(pics.maker());
    whole.painter->setPictureMaker(pics.maker());
    // The very first frame goes straight to the output; from the second on a frame is kept to show again.
    ASSERT_TRUE(held.screenFrame(before)) << "a frame whose pictures are made in a moment is drawn at once";
    ASSERT_TRUE(held.screenFrame(before));
    const std::vector<Uint32> shownBefore = held.pixels();
    for (int frame = 0; frame < 3; ++frame) {
        if (held.screenFrame(after)) {
            pics.release();
            FAIL() << "frame " << frame << " of the new screen was drawn before its picture was made";
        }
        ASSERT_EQ(held.pixels(), shownBefore) << "frame " << frame << " held back shows other than the last whole frame";
    }
    pics.release();
    int heldAfterRelease = 0;
    while (!held.screenFrame(after)) ASSERT_LT(++heldAfterRelease, 2000) << "the new screen never drawn after its picture was made";
    whole.frame(after);
    EXPECT_EQ(held.pixels(), whole.pixels()) << "the new screen, once drawn, differs from it drawn whole at once";
    EXPECT_TRUE(held.screenFrame(after)) << "the frame after is held back though nothing is new";
}

TEST(PainterHoldingBack, AFrameIsHeldBackAFewFramesAtMostThenDrawnWholeWaitingForItsPictures) {
    sdltest::TempDir dir;
    GatedPictures pics;
    pics.release();
    pics.slowTakes = std::chrono::milliseconds(1500);  // far longer than a frame may be held back
    const std::vector<eng::DrawItem> after{fill(0x208020ff, {0, 0, kW / 2, kH}), picture(kSlow, {100, 0, 100, 100})};
    Canvas held(dir.path), whole(dir.path);
    held.painter->holdBackUnmade(true);
    held.painter->setPictureMaker(pics.maker());
    whole.painter->setPictureMaker(pics.maker());
    // The first frame of all has nothing to show instead: it waits.
    ASSERT_TRUE(held.screenFrame(after));
    EXPECT_TRUE(pics.slowMade);
    held.frame({fill(0xc02020ff, {0, 0, kW, kH})});
    pics.slowMade = false;
    const std::vector<eng::DrawItem> bigger{fill(0x208020ff, {0, 0, kW / 2, kH}), picture(kSlow, {0, 0, kW, kH})};
    int heldFrames = 0;
    while (!held.painter->drawsWhole(bigger, sdlhost::Stretch::of(kW, kH, kW, kH))) {
        held.painter->show();
        ASSERT_LT(++heldFrames, 5000) << "held back without end";
    }
    EXPECT_GT(heldFrames, 0) << "never held back";
    EXPECT_FALSE(pics.slowMade) << "held back until its picture was made, not a few frames at most";
    held.frame(bigger);
    whole.frame(bigger);
    EXPECT_TRUE(pics.slowMade) << "drawn before its picture was made";
    EXPECT_EQ(held.pixels(), whole.pixels()) << "drawn at the end of holding back, it differs from it drawn whole";
}

TEST(PainterHoldingBack, OffTheFrameWaitsForItsPicturesAsBefore) {
    sdltest::TempDir dir;
    GatedPictures pics;
    pics.release();
    pics.slowTakes = std::chrono::milliseconds(300);
    Canvas canvas(dir.path);
    canvas.painter->setPictureMaker(pics.maker());
    canvas.frame({fill(0xc02020ff, {0, 0, kW, kH})});
    EXPECT_TRUE(canvas.screenFrame({picture(kSlow, {0, 0, kW, kH})}));
    EXPECT_TRUE(pics.slowMade);
    EXPECT_EQ(canvas.at(kW / 2, kH / 2), 0xff20c040u);
}

}  // namespace
