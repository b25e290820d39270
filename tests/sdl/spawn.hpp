#pragma once
// Runs programs without a shell, their output into a file, optionally in another folder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace sdltest {

constexpr int kKilledByUs = -2;

// Waits at most `limit` for the child to end: its exit status, -1 when a signal ended it, and
// kKilledByUs when it was still running at the limit (it is killed then).
inline int waitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return kKilledByUs;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's exit status, -1 when it could not be run or did not exit normally, and
// kKilledByUs when it had not ended after `limit`: a hanging program fails the test that ran it.
inline int run(std::vector<std::string> args, const std::filesystem::path& errFile, const std::filesystem::path& cwd = {},
               std::chrono::milliseconds limit = std::chrono::seconds(120)) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    return waitFor(pid, limit);
}

// This process's environment with the variables of `changes` ("NAME=value", or "NAME" to leave it out) changed.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=')); };
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        bool changed = false;
        for (const std::string& c : changes) changed = changed || nameOf(c) == nameOf(*e);
        if (!changed) out.emplace_back(*e);
    }
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) out.push_back(c);
    return out;
}

// The game's environment for a test: nothing naming the asset folder; no display and no audio
// device needed. The window is drawn in software: the GL drivers it would load otherwise keep memory
// that the leak checker reports once SDL unloads them at the end. `more` changes it further.
inline std::vector<std::string> gameEnvironment(std::vector<std::string> more = {}) {
    std::vector<std::string> changes{"LAGOONETTE_ASSET_DIR", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                      "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"};
    auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=')); };
    for (const std::string& m : more) {
        std::erase_if(changes, [&](const std::string& c) { return nameOf(c) == nameOf(m); });
        changes.push_back(m);
    }
    return environmentWith(changes);
}

// Starts a program in `cwd` with the environment `env`, its standard output and error into `outFile`.
// The child's id, or -1 when it could not be started.
inline pid_t start(std::vector<std::string> args, const std::filesystem::path& outFile, const std::filesystem::path& cwd,
                   std::vector<std::string> env) {
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// Where `name` is on the PATH; empty when it is not installed.
inline std::filesystem::path findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path p = std::filesystem::path(dir) / name;
        if (!dir.empty() && ::access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

// Whether the process has its own handler for SIGTERM yet: the game sets one up when it opens its
// window, after it has read its assets.
inline bool catchesTerm(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// Starts the game as start() does, and once it is up runs `whileUp` (if any), then ends it as the
// system does at log-out. Its exit status; -1 when it could not be started or a signal ended it;
// kKilledByUs when it never came up within a minute or did not end.
inline int playUntilUp(std::vector<std::string> args, const std::filesystem::path& outFile, const std::filesystem::path& cwd,
                       std::vector<std::string> env, const std::function<void()>& whileUp = {}) {
    using namespace std::chrono_literals;
    const pid_t pid = start(std::move(args), outFile, cwd, std::move(env));
    if (pid < 0) return -1;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!catchesTerm(pid)) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > end) return waitFor(pid, 0ms);
        std::this_thread::sleep_for(10ms);
    }
    if (whileUp) whileUp();
    kill(pid, SIGTERM);
    return waitFor(pid, 30s);
}

}  // namespace sdltest
