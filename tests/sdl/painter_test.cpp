// The painter's pictures: one that cannot be read draws nothing and is told once.
#include "platform/sdl/painter.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct SoftwarePainter {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::string> log;
    std::unique_ptr<sdlhost::Painter> painter;
    explicit SoftwarePainter(const fs::path& assets)
        : painter(std::make_unique<sdlhost::Painter>(renderer, assets.string(), [this](std::string_view l) { log.emplace_back(l); })) {}
    ~SoftwarePainter() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

}  // namespace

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
