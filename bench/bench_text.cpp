// The cost of laying out a paragraph broken into lines against laying out the same paragraph as
// one line, per language. Reported as the ratio broken / one line: breaking measures each piece
// between two breaks once, so the ratio stays small however long the paragraph.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/text_layout.hpp"

namespace {

sdlhost::FontSet& fonts() {
    static sdlhost::FontSet f;
    return f;
}

// The instructions of the game, one after the other: a paragraph of a few lines in a box.
const char* const kParagraphs[] = {
    "Tap to Kiss. Fill the kiss Meter before time runs out. Don't kiss when someone is watch. Pick a hidden life if you lose one.",
    "แตะเพื่อจูบ เติมมาตรวัดจูบให้เต็มก่อนหมดเวลา อย่าจูบตอนที่มีคนมอง ถ้าเสียไปหนึ่งชีวิต ให้เก็บชีวิตที่ซ่อนไว้",
    "タップしてキス。時間切れになる前にキスメーターを満タンにしよう。誰かが見ているときはキスしないで。ライフを失ったら隠れたライフを拾おう。",
    "탭해서 키스하기. 시간이 다 되기 전에 키스 게이지를 채우세요. 누가 보고 있을 때는 키스하지 마세요. 생명을 잃으면 숨겨진 생명을 획득하세요.",
    "انقر للتقبيل. املأ عداد القبلات قبل انتهاء الوقت. لا تقبّل عندما ينظر أحد. التقط حياة مخفية إذا خسرت واحدة.",
};
const char* const kNames[] = {"Latin", "Thai", "Japanese", "Korean", "Arabic"};

void layout(benchmark::State& state, int box) {
    const sdlhost::TextRequest req{kParagraphs[state.range(0)], 32, true, eng::Align::Center, box};
    for (auto _ : state) {
        SDL_Surface* s = sdlhost::layoutText(fonts(), req);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
    state.SetLabel(kNames[state.range(0)]);
}

void BM_BrokenIntoLines(benchmark::State& state) { layout(state, 400); }
void BM_OneLine(benchmark::State& state) { layout(state, 0); }

BENCHMARK(BM_BrokenIntoLines)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneLine)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
