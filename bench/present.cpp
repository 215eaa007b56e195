// Presenting a full 640x480 frame: its conversion to the texture's format through the palette or
// the 16-bit table, the upload and the scaled copy into the window. Frames per second.
#include <benchmark/benchmark.h>

#include "host/hostcontrol.h"
#include "platform/gfx.h"
#include "platform/memory.h"
#include "platform/poll.h"
#include "platform/winlib.h"

namespace {

void Present(benchmark::State& state, int kind, uint32_t winFlags) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    WinInit(HostInstance(), "Tarrowby bench", winFlags);
    InitMemory(1024);
    GfxInit();
    SetGraphicMode(FindGraphicMode(640, 480, kind), 0);
    uint8_t palette[768];
    for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i % 64);
    if (kind == GFX_KIND_8BIT) SetPalette(palette);
    for (int y = 0; y < 480; ++y) FillScreenRect(0, y, 640, 1, uint8_t(y));
    uint8_t colour = 0;
    if (winFlags & WIN_FLAG_WINDOWED) {
        // The whole virtual screen painted into the window, converted to the desktop's format.
        for (auto _ : state) {
            FillScreenRect(0, 0, 1, 1, colour++);
            InvalidateRect(WinGetWindow(), nullptr, TRUE);
            Poll();
        }
    } else {
        // The screen itself in the mode's format, converted as it is shown.
        for (auto _ : state) {
            DrawPixel(0, 0, colour++);
            HostPresent();
        }
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    RestoreGraphicMode();
    GfxUninit();
    UninitMemory();
    WinUninit();
    HostResetMessageQueue(); // the quit message the closed window left
}

void BM_Present8BitWindow(benchmark::State& state) {
    Present(state, GFX_KIND_8BIT, WIN_FLAG_WINDOWED);
}
void BM_Present16BitWindow(benchmark::State& state) {
    Present(state, GFX_KIND_16BIT, WIN_FLAG_WINDOWED);
}
void BM_Present8BitFullScreen(benchmark::State& state) {
    Present(state, GFX_KIND_8BIT, 0);
}
void BM_Present16BitFullScreen(benchmark::State& state) {
    Present(state, GFX_KIND_16BIT, 0);
}

BENCHMARK(BM_Present8BitWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Present16BitWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Present8BitFullScreen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Present16BitFullScreen)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
