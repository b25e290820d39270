#pragma once
// Runs a program to its end, without a shell, and says how long it took and how much memory it
// held at its peak (the kernel's own count for the finished process).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <string>
#include <vector>

extern char** environ;

namespace benchproc {

struct Finished {
    bool ran = false;        // started, and ended by itself with status 0
    int status = -1;         // exit status, or -1
    double seconds = 0;      // wall time from start to end
    long long startNs = 0;   // CLOCK_MONOTONIC just before it was started
    double peakMiB = 0;      // the largest resident set it had
};

// `env` entries ("NAME=value") are added to this process's environment, replacing a name already
// there. Standard output and error go to `logFile` (appended) when one is given.
inline Finished runToEnd(std::vector<std::string> args, const std::vector<std::string>& env = {}, const std::string& logFile = {}) {
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& add : env)
            if (entry.compare(0, add.find('=') + 1, add, 0, add.find('=') + 1) == 0) replaced = true;
        if (!replaced) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string out = logFile.empty() ? "/dev/null" : logFile;
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    Finished f;
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    f.startNs = static_cast<long long>(t0.tv_sec) * 1000000000LL + t0.tv_nsec;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return f;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return f;
    clock_gettime(CLOCK_MONOTONIC, &t1);
    f.seconds = static_cast<double>(t1.tv_sec - t0.tv_sec) + static_cast<double>(t1.tv_nsec - t0.tv_nsec) * 1e-9;
    f.peakMiB = static_cast<double>(use.ru_maxrss) / 1024.0;  // kilobytes on Linux
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.ran = f.status == 0;
    return f;
}

}  // namespace benchproc
