// A match's kit textures, as its set-up loads them: every part of every figure for sides dressed with
// the most texture bytes (every face a look can ask for, 30 numbered backs), from the built game's
// pak sets. The whole set-up (world, figures, kits) has 300 ms.
#include <benchmark/benchmark.h>

#include "database/handover.h"
#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "mq/view/textures.h"
#include "mqdata/kitdata.h"
#include "platform/winlib.h"

namespace {

class Kits {
public:
    Kits() {
        HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
        WinInit(HostInstance(), "Tarrowby bench", 0);
        OpenGamePakSets(TB_GAME_DIR);
        DressViewRecord(GetEnterGameInfo(), 0, 1);
        TEXT_ClearTextures();
    }
    ~Kits() {
        TEXT_FreeTextures();
        CloseGamePakSets();
        WinUninit();
        HostResetMessageQueue();
    }
};

void BM_LoadAllKitTextures(benchmark::State& state) {
    Kits kits;
    for (auto _ : state) {
        KIT_ClearFigureTextures();
        KIT_LoadAllTextures();
        state.PauseTiming();
        TEXT_FreeTextures();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAllKitTextures)->Unit(benchmark::kMillisecond);

} // namespace
