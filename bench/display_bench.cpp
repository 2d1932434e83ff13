// Presenting a 640 x 480 frame on the headless display: the frame count, the
// clock's tick, and keeping the picture shown when the next one is drawn over
// it (the case of every screen but the game's own frames).
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/video.h"

#include <benchmark/benchmark.h>

static void BM_FlipScreen(benchmark::State& state) {
    platform::DisplayOptions o;
    o.headless = true;
    platform::SetDisplayOptions(o);
    platform::UseVirtualClock(true);
    InitDisplay(640, 480, 16, 1, true);
    ClearSprite(BackBuffer, RGBTo16(40, 120, 200));
    for (auto _ : state) {
        FlipScreen();
        benchmark::DoNotOptimize(BackBuffer.Surface->Lock());
    }
    state.SetItemsProcessed(state.iterations());
    DoneDisplay();
}
BENCHMARK(BM_FlipScreen);
