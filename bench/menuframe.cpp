// A front-end frame in 16 bits from the game's own menu graphics: the background, 40 strings, 30
// shaded boxes and 20 icons drawn into the back buffer, then presented. Target: well under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/machine.h"
#include "menus/menupc.h"

namespace {

void Compose() {
    RestoreBackgroundRect(0, 0, 640, 480, kAlignLeftTop);
    for (int i = 0; i < 30; ++i) {
        SetDrawAttribute(2, i % 3 == 0 ? 0x0000 : 0x001F);
        DoShadedBox(int16_t(20 + (i % 2) * 300), int16_t(70 + i * 12), 280, 10, int16_t(i % 2 ? 50 : 25));
    }
    for (int i = 0; i < 40; ++i) {
        SetFont(int16_t(i % 4 == 0 ? 2 : 1));
        SetDrawAttribute(1, int16_t(i % 3));
        DoTextAddr(int16_t(40 + (i % 2) * 300), int16_t(80 + (i / 2) * 18),
                   "Brackwell United  12  7  \xA3"
                   "1.5M",
                   kAlignLeftTop);
    }
    for (int i = 0; i < 20; ++i) DoIcon(int16_t(10 + i * 30), 440, int16_t(110 + i), kAlignLeftTop);
}

void BM_MenuFrame16(benchmark::State& state) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    DoBackground(0);
    SaveMenuBackground();
    UpdateMenuScreen();
    Compose(); // the fonts, icons and shade tables loaded once
    UpdateMenuScreen();
    for (auto _ : state) {
        Compose();
        UpdateMenuScreen();
    }
    StopMenuDisplay();
}

BENCHMARK(BM_MenuFrame16)->Unit(benchmark::kMicrosecond);

} // namespace
