// Synthesises the game's background loop (four bars, C - Am - F - G at
// 105 BPM) and writes it as a 16-bit stereo PCM WAV at 22050 Hz.
//
// Every note is added into a circular buffer one loop long, so release tails
// that run past the end wrap onto the start, and the echo is run round the
// loop until it settles. The file therefore repeats without a seam.
//
// Usage: make_tune OUT.wav

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kStep = 6300;  // one eighth note at 105 BPM: 22050 * 30 / 105
constexpr int kStepsPerBar = 8;
constexpr int kBars = 4;
constexpr int kLoop = kStep * kStepsPerBar * kBars;
constexpr double kPi = std::numbers::pi;
constexpr double kNyquistGuard = 0.45 * kRate;  // drop partials above this
constexpr double kPeak = 0.668;                 // about -3.5 dBFS

double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double seconds(int samples) { return static_cast<double>(samples) / kRate; }

// Small fixed-seed generator so the noise, and so the file, is the same on
// every run and every standard library.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {  // uniform in [-1, 1)
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Raised-cosine ramp from 0 to 1 over `len` samples: no corner, no click.
double ramp(int i, int len) {
    if (i <= 0) return 0.0;
    if (i >= len) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * i / len);
}

// Gate for a held note: smooth attack, then a smooth fade once the note ends.
double gate(int i, int attack, int held, int release) {
    return ramp(i, attack) * (1.0 - ramp(i - held, release));
}

using Mono = std::vector<double>;

struct Partial {
    double ratio, amp, tau;
};

Mono additive(double hz, int held, int release, int attack, const std::vector<Partial>& partials) {
    Mono out(static_cast<std::size_t>(held + release));
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        if (f > kNyquistGuard) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            double t = seconds(static_cast<int>(i));
            out[i] += p.amp * std::exp(-t / p.tau) * std::sin(2.0 * kPi * f * t);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= gate(static_cast<int>(i), attack, held, release);
    return out;
}

// Wooden bar: strong fundamental, quickly dying overtones near 4x and 10x.
Mono marimba(double hz, int held) {
    return additive(hz, held, kRate / 6, kRate / 400,
                    {{1.0, 1.0, 0.55}, {3.93, 0.30, 0.07}, {9.9, 0.08, 0.025}});
}

// Metal bar: inharmonic partials that ring on; a fixed length lets it fade out.
Mono bell(double hz) {
    return additive(hz, kRate * 2, kRate / 2, kRate / 1000,
                    {{1.0, 1.0, 1.1}, {2.756, 0.45, 0.45}, {5.404, 0.22, 0.2}, {8.933, 0.08, 0.1}});
}

// Round, soft bass: sine with a little second and third harmonic.
Mono bass(double hz, int held) {
    return additive(hz, held, kRate / 16, kRate / 200,
                    {{1.0, 1.0, 0.6}, {2.0, 0.3, 0.3}, {3.0, 0.1, 0.15}});
}

// Plucked nylon string (Karplus-Strong) with a mellow, low-passed excitation.
Mono pluck(double hz, int held, std::uint32_t seed) {
    const int release = kRate / 8;
    Mono out(static_cast<std::size_t>(held + release));
    const double period = kRate / hz;
    const double delay = period - 0.5;  // the two-tap average adds half a sample
    const int burst = static_cast<int>(period);

    Noise noise(seed);
    Mono excite(static_cast<std::size_t>(burst));
    for (double& e : excite) e = noise.next();
    for (int pass = 0; pass < 3; ++pass)  // soften the attack
        for (int i = 1; i < burst; ++i) excite[i] = 0.5 * (excite[i] + excite[i - 1]);
    double mean = 0.0;
    for (double e : excite) mean += e;
    mean /= burst;
    for (double& e : excite) e -= mean;

    auto past = [&](double back, std::size_t now) {
        double pos = static_cast<double>(now) - back;
        if (pos < 0.0) return 0.0;
        auto k = static_cast<std::size_t>(pos);
        double frac = pos - static_cast<double>(k);
        double a = out[k];
        double b = k + 1 < now ? out[k + 1] : 0.0;
        return a + (b - a) * frac;
    };
    const double loss = 0.994;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double fed = 0.5 * (past(delay, i) + past(delay + 1.0, i));
        out[i] = (i < excite.size() ? excite[i] : 0.0) + loss * fed;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= 0.6 * gate(static_cast<int>(i), kRate / 1000, held, release);
    return out;
}

// Brushed shaker: high-passed noise with a short decay.
Mono shaker(std::uint32_t seed) {
    const int len = kRate / 8;
    Mono out(static_cast<std::size_t>(len));
    Noise noise(seed);
    double prev = 0.0;
    for (int i = 0; i < len; ++i) {
        double n = noise.next();
        double hp = n - prev;
        prev = n;
        double env = std::exp(-seconds(i) / 0.022) * (1.0 - ramp(i - len / 2, len / 2));
        out[i] = 0.5 * hp * env * ramp(i, kRate / 300);
    }
    return out;
}

struct Loop {
    Mono left = Mono(kLoop), right = Mono(kLoop), send = Mono(kLoop);

    // Adds a sound starting at `at` samples, wrapping what runs past the end.
    void add(const Mono& sound, int at, double gain, double pan, double echo) {
        double angle = (pan + 1.0) * kPi / 4.0;  // constant-power pan, -1 .. 1
        double gl = gain * std::cos(angle), gr = gain * std::sin(angle);
        for (std::size_t i = 0; i < sound.size(); ++i) {
            auto k = static_cast<std::size_t>((at + static_cast<long>(i)) % kLoop);
            left[k] += gl * sound[i];
            right[k] += gr * sound[i];
            send[k] += echo * gain * sound[i];
        }
    }
};

int steps(double n) { return static_cast<int>(std::lround(n * kStep)); }

struct Note {
    double step, length;
    int midi;
    double velocity;
};

void writeMelody(Loop& loop) {
    const std::vector<Note> tune = {
        // C
        {0, 2, 76, 0.9}, {2, 1, 79, 0.7}, {3, 2, 84, 0.85}, {5, 1, 83, 0.65}, {6, 2, 79, 0.75},
        // Am
        {8, 3, 81, 0.9}, {11, 1, 79, 0.65}, {12, 2, 76, 0.8}, {14, 1, 72, 0.65}, {15, 1, 74, 0.7},
        // F
        {16, 2, 77, 0.9}, {18, 1, 81, 0.7}, {19, 2, 84, 0.85}, {21, 1, 81, 0.65}, {22, 1, 79, 0.7},
        {23, 1, 81, 0.7},
        // G, falling back to the opening E
        {24, 2, 83, 0.9}, {26, 1, 81, 0.7}, {27, 2, 79, 0.8}, {29, 1, 77, 0.65}, {30, 2, 74, 0.75},
    };
    for (const Note& n : tune)
        loop.add(marimba(midiToHz(n.midi), steps(n.length)), steps(n.step), 0.42 * n.velocity, 0.1,
                 0.3);

    // Bells: the melody an octave up on each bar's first note, and a little
    // rising run into the loop's restart.
    const std::vector<Note> sparkle = {
        {0, 0, 88, 0.8}, {8, 0, 93, 0.7}, {16, 0, 89, 0.75}, {24, 0, 95, 0.7},
        {29, 0, 91, 0.45}, {30, 0, 95, 0.5}, {31, 0, 98, 0.55},
    };
    for (const Note& n : sparkle)
        loop.add(bell(midiToHz(n.midi)), steps(n.step), 0.14 * n.velocity, 0.45, 0.6);
}

void writeChords(Loop& loop) {
    const int voicing[kBars][4] = {
        {55, 60, 64, 67},  // C
        {57, 60, 64, 69},  // Am
        {57, 60, 65, 69},  // F
        {55, 59, 62, 67},  // G
    };
    struct Strum {
        int step;
        double velocity;
    };
    const Strum pattern[] = {{0, 0.9}, {2, 0.5}, {3, 0.7}, {5, 0.6}, {6, 0.8}, {7, 0.45}};
    const int spread = kRate / 90;  // gap between strings within one strum
    std::uint32_t seed = 1;
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Strum& s : pattern) {
            bool down = s.step % 2 == 0;
            for (int string = 0; string < 4; ++string) {
                int order = down ? string : 3 - string;
                int at = (bar * kStepsPerBar + s.step) * kStep + order * spread;
                loop.add(pluck(midiToHz(voicing[bar][string]), kStep * 2 - order * spread, seed++), at,
                         0.16 * s.velocity, -0.4, 0.1);
            }
        }
    }
}

void writeBass(Loop& loop) {
    const int root[kBars] = {48, 45, 41, 43};
    const int fifth[kBars] = {55, 52, 48, 50};
    for (int bar = 0; bar < kBars; ++bar) {
        int base = bar * kStepsPerBar;
        const Note line[] = {
            {0, 2.5, root[bar], 1.0}, {3, 1, root[bar], 0.7}, {4, 2, fifth[bar], 0.85},
            {6, 1.5, root[bar], 0.75},
        };
        for (const Note& n : line)
            loop.add(bass(midiToHz(n.midi), steps(n.length)), steps(base + n.step), 0.5 * n.velocity,
                     0.0, 0.0);
    }
}

void writeShaker(Loop& loop) {
    for (int step = 0; step < kStepsPerBar * kBars; ++step) {
        double velocity = step % 2 ? 0.9 : 0.5;
        loop.add(shaker(1000u + static_cast<std::uint32_t>(step)), step * kStep, 0.09 * velocity, 0.3,
                 0.0);
    }
}

// Dotted-quarter ping-pong echo on the send. The loop is circular, so the
// echo is run round it until the feedback has died away; the last lap is
// what a listener hears once the loop has been playing a while.
void addEcho(Loop& loop) {
    const int delay = kStep * 3;
    const double feedback = 0.38, wet = 0.45, tone = 0.35;  // tone: feedback low-pass
    Mono echoL(kLoop), echoR(kLoop);
    double lpL = 0.0, lpR = 0.0;
    for (int lap = 0; lap < 4; ++lap) {
        for (int i = 0; i < kLoop; ++i) {
            int j = (i - delay + kLoop) % kLoop;
            lpL += tone * (loop.send[j] + feedback * echoR[j] - lpL);
            lpR += tone * (feedback * echoL[j] - lpR);
            echoL[i] = lpL;
            echoR[i] = lpR;
        }
    }
    for (int i = 0; i < kLoop; ++i) {
        loop.left[i] += wet * echoL[i];
        loop.right[i] += wet * echoR[i];
    }
}

// Removes any DC and scales the loop so its peak sits at kPeak.
void normalise(Loop& loop) {
    double sumL = 0.0, sumR = 0.0;
    for (int i = 0; i < kLoop; ++i) {
        sumL += loop.left[i];
        sumR += loop.right[i];
    }
    double peak = 0.0;
    for (int i = 0; i < kLoop; ++i) {
        loop.left[i] -= sumL / kLoop;
        loop.right[i] -= sumR / kLoop;
        peak = std::max({peak, std::abs(loop.left[i]), std::abs(loop.right[i])});
    }
    double scale = peak > 0.0 ? kPeak / peak : 1.0;
    for (int i = 0; i < kLoop; ++i) {
        loop.left[i] *= scale;
        loop.right[i] *= scale;
    }
}

void putLE(std::string& out, std::uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<char>((value >> (8 * b)) & 0xFF));
}

std::string encodeWav(const Loop& loop) {
    const std::uint32_t channels = 2, bits = 16;
    const std::uint32_t blockAlign = channels * bits / 8;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(kLoop) * blockAlign;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, 1, 2);  // PCM
    putLE(out, channels, 2);
    putLE(out, kRate, 4);
    putLE(out, kRate * blockAlign, 4);
    putLE(out, blockAlign, 2);
    putLE(out, bits, 2);
    out += "data";
    putLE(out, dataBytes, 4);
    auto sample = [](double v) {
        long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    };
    for (int i = 0; i < kLoop; ++i) {
        putLE(out, sample(loop.left[i]), 2);
        putLE(out, sample(loop.right[i]), 2);
    }
    return out;
}

// Writes beside the target and renames, so a failed write never leaves a
// truncated file where a good one stood.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::fprintf(stderr, "make_tune: cannot open %s for writing\n", temp.string().c_str());
            return false;
        }
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::fprintf(stderr, "make_tune: failed writing %s\n", temp.string().c_str());
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::fprintf(stderr, "make_tune: cannot replace %s: %s\n", path.string().c_str(),
                     error.message().c_str());
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: make_tune OUT.wav\n");
        return 2;
    }
    Loop loop;
    writeMelody(loop);
    writeChords(loop);
    writeBass(loop);
    writeShaker(loop);
    addEcho(loop);
    normalise(loop);
    if (!writeFile(argv[1], encodeWav(loop))) return 1;
    std::printf("wrote %s: %.3f s, %d Hz stereo\n", argv[1], seconds(kLoop), kRate);
    return 0;
}
