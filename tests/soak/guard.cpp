/*
 * Leaves a last account of a monkey run before the process dies. Fatal signals, the sanitizer's
 * death callback and the watchdog thread all end in writeContext(), which reads the monkey through
 * one global pointer and prints once per process.
 */
#include "guard.hpp"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace soak {

namespace {

const Monkey* gMonkey = nullptr;
std::atomic<bool> gContextWritten{false};

void put(const char* s) {
    ssize_t ignored = ::write(STDERR_FILENO, s, std::strlen(s));
    (void)ignored;
}

void putNumber(unsigned long long n) {
    // Digits are filled in from the end. A 64-bit number has at most 20, so they fit with the
    // closing null, and the do loop makes 0 print as "0".
    char buf[24];
    int i = sizeof buf - 1;
    buf[i] = '\0';
    do {
        buf[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n && i > 0);
    put(buf + i);
}

// Written with write(2) alone, so that a signal handler may call it.
void writeContext(const char* what) {
    // The exchange lets one caller through: a sanitizer report followed by an abort, or a crash
    // during a hang report, prints a single account.
    if (!gMonkey || gContextWritten.exchange(true)) return;
    const MonkeyOptions& o = gMonkey->options();
    put("monkey: ");
    put(what);
    put(" at tick ");
    putNumber(gMonkey->ticks());
    put(" on the ");
    put(gMonkey->screenText());
    put(" (seed ");
    putNumber(o.seed);
    put(")\n  replay: lagoonette-monkey --seed ");
    putNumber(o.seed);
    put(" --ticks ");
    putNumber(o.ticks);
    put(" --dead-end ");
    putNumber(static_cast<unsigned long long>(o.deadEndSeconds));
    put(" --trace\n  last events:\n");
    gMonkey->log().writeTo(STDERR_FILENO);
}

// After the account the default action is restored and the signal raised again, so the parent
// process still sees which signal ended the run.
void onFatalSignal(int sig) {
    writeContext(sig == SIGABRT ? "abort" : "crash");
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerDeath() { writeContext("sanitizer report"); }
#endif

}  // namespace

void installCrashHandlers(const Monkey& monkey) {
    // Just the address is kept, so the monkey must outlive any signal that may arrive.
    gMonkey = &monkey;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reports faults itself; its last act calls this.
    __sanitizer_set_death_callback(onSanitizerDeath);
    ::signal(SIGABRT, onFatalSignal);
#else
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, onFatalSignal);
#endif
}

Watchdog::Watchdog(const Monkey& monkey, double limitSeconds)
    : thread_([this, &monkey, limitSeconds] {
          using clock = std::chrono::steady_clock;
          // The thread looks every 50 ms whether the tick count has moved; `since` is when it last
          // saw a change.
          unsigned long long last = monkey.ticks();
          auto since = clock::now();
          while (!done_.load()) {
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
              const unsigned long long now = monkey.ticks();
              if (now != last) {
                  last = now;
                  since = clock::now();
              } else if (std::chrono::duration<double>(clock::now() - since).count() > limitSeconds) {
                  gMonkey = &monkey;
                  writeContext("hang: one tick took too long");
                  put("  (a tick may take ");
                  putNumber(static_cast<unsigned long long>(limitSeconds));
                  put(" s of wall time)\n");
                  // Leaves without destructors or exit handlers, which could wait on the main
                  // thread still stuck in its tick.
                  std::_Exit(3);
              }
          }
      }) {}

Watchdog::~Watchdog() {
    // The thread uses the monkey by reference, so it is joined here, after at most about one 50 ms
    // sleep; a watchdog must be destroyed before its monkey.
    done_ = true;
    thread_.join();
}

}  // namespace soak
