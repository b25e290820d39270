// The window program itself, ended by the system as a user's session would end it. Under the
// sanitizer build its leak check runs at exit: only the system libraries keep memory then, so a
// clean run ends with 0.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Whether the process has its own handler for `sig` yet (the SigCgt mask of /proc).
bool catches(pid_t pid, int sig) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
    return false;
}

}  // namespace

TEST(Window, EndedByTheSystemItSavesAndExitsCleanly) {
    sdltest::TempDir dir;
    // The leak check must see the program's own suppressions, not the ones of this test program.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LSAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<std::string> args{LAGOONETTE_GAME, "--windowed", "--data-dir", (dir.path / "data").string()};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const fs::path err = dir.path / "stderr.txt";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&fa);

    // Up and playing once SDL has taken over SIGTERM; then a moment of play.
    using namespace std::chrono_literals;
    bool up = false;
    for (int i = 0; i < 600 && !up; ++i) {
        up = catches(pid, SIGTERM);
        if (!up) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(up) << "the game did not start within 30 s";
    std::this_thread::sleep_for(1500ms);
    kill(pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 1200 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(50ms);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "the game did not end within 60 s of SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << sdltest::readFile(err);
    EXPECT_EQ(sdltest::readFile(err), "");
    EXPECT_TRUE(fs::is_regular_file(dir.path / "data" / "levels.json"));  // the record was saved on the way out
}
