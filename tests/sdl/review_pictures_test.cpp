// Runs every review script of the game (tests/game/**/pictures/*.shot) through lagoonette-shot and
// keeps the pictures in the build folder (pictures/<area>/<script>/) for a person to look at. A script
// that fails, or a picture that comes out blank, fails the test. One test a script, so that they run
// side by side.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "picture.hpp"
#include "spawn.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

bool isReviewScript(const fs::path& p) { return p.extension() == ".shot" && p.parent_path().filename() == "pictures"; }

// The scripts this build was configured with: the tests are listed from these.
std::vector<fs::path> reviewScripts() {
    static const char* const listed[] = {
#include "review_scripts.inc"
    };
    std::vector<fs::path> out;
    for (const char* s : listed)
        if (isReviewScript(s)) out.push_back(fs::path(GAME_TEST_DIR) / s);
    return out;
}

// The scripts in the sources now.
std::vector<fs::path> scriptsOnDisk() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(GAME_TEST_DIR))
        if (isReviewScript(e.path())) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A blank picture has one colour, or nearly: a screen of the game has many.
std::size_t coloursIn(const sdltest::Picture& pic) {
    std::set<Uint32> seen;
    for (int y = 0; y < pic.s->h; y += 4)
        for (int x = 0; x < pic.s->w; x += 4) seen.insert(pic.at(x, y));
    return seen.size();
}

// pictures/<area>/<script>/: scripts of two areas may share a name.
fs::path pictureDir(const fs::path& script) { return fs::path(PICTURE_DIR) / script.parent_path().parent_path().filename() / script.stem(); }

TEST(ReviewPictureScripts, AreFoundAndAreTheOnesThisBuildLists) {
    EXPECT_FALSE(reviewScripts().empty()) << "no review scripts under " << GAME_TEST_DIR;
    EXPECT_EQ(reviewScripts(), scriptsOnDisk()) << "review scripts were added, moved or removed since this build: build again";
}

class ReviewPictures : public testing::TestWithParam<fs::path> {};

TEST_P(ReviewPictures, RunsAndDrawsScreensThatAreNotBlank) {
    const fs::path& script = GetParam();
    const fs::path out = pictureDir(script);
    fs::remove_all(out);
    fs::create_directories(out);
    // A script's sample record is copied, so the run never changes the one in the sources.
    sdltest::TempDir data;
    const fs::path sample = script.parent_path() / "record";
    if (fs::is_directory(sample)) fs::copy(sample, data.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path err = out / "log.txt";
    ASSERT_EQ(sdltest::run({LAGOONETTE_SHOT, "--assets", GAME_ASSET_DIR, "--data-dir", data.path.string(), script.string()}, err, out), 0)
        << sdltest::readFile(err);
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(out)) {
        if (e.path().extension() != ".png") continue;
        ++pictures;
        sdltest::Picture pic(e.path());
        ASSERT_NE(pic.s, nullptr) << e.path();
        EXPECT_GT(coloursIn(pic), 16u) << e.path() << " looks blank";
    }
    EXPECT_GT(pictures, 0) << "the script took no picture";
}

// Named <area>_<script>, as the folder of its pictures.
INSTANTIATE_TEST_SUITE_P(Scripts, ReviewPictures, testing::ValuesIn(reviewScripts()), [](const testing::TestParamInfo<fs::path>& p) {
    std::string name = p.param.parent_path().parent_path().filename().string() + "_" + p.param.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
