// The watched match's commentary from the game's own file: a pick of the file's last code (the whole
// file scanned; target under 30 us), and a live line composed and drawn in its three frames into the
// back buffer, the hold not waited (target under 300 us).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/machine.h"
#include "platform/memory.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/menucalls.h"
#include "predict/predict.h"

namespace {

// The code of the file's last sentence, the one a pick scans longest for.
std::string LastCode() {
    std::string last;
    const char* text = reinterpret_cast<const char*>(CommentaryBuffer);
    for (uint32_t at = 0; at < CommentarySize;) {
        const std::string line = text + at;
        if (line.size() > 4 && line != "9999") last = line.substr(0, 4);
        at += uint32_t(line.size()) + 1;
    }
    return last;
}

void BM_PickLastCode(benchmark::State& state) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    OpenGamePakSets(TB_GAME_DIR);
    LoadCommentary(&CommentaryBuffer);
    const std::string code = LastCode();
    SetMatchFlag(MF::Shown, 1);
    for (auto _ : state) benchmark::DoNotOptimize(PickCommentary(code.c_str(), CommentaryBuffer));
    SetMatchFlag(MF::Shown, 0);
    FreeMem(&CommentaryBuffer);
    CloseGamePakSets();
}

// Waits take no time: each moves the clock on at once, and the pointer is left alone.
void NoWait() {
    TickCount += 1;
}
void NoPointer() {}
void StillPointer(int16_t* x, int16_t* y, int32_t* buttons) {
    *x = 0;
    *y = 0;
    *buttons = 0;
}

void BM_LiveLine(benchmark::State& state) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    DoBackground(0);
    SaveMenuBackground();
    SetMatchMenuCalls({NoWait, NoPointer, NoPointer, StillPointer, SaveMenuBackground, UpdateMenuScreen,
                       RestoreBackgroundRect, SetDrawAttribute, SetFont, DoButton, DoTextAddr, DoTextId,
                       DoIcon, DoBackground, nullptr});
    MatchFlags = 0;
    SetMatchFlag(MF::Shown, 1);
    SetMinutePace(1);
    MatchFlags2 = 0;
    SetMatchFlag2(MF2::LiveCommentary, 1);
    const char* sentence = "<1> curls it to the far post for <2>!";
    ShowCommentary(sentence, "Ames", "Birtwhistle", 0); // the fonts loaded once
    for (auto _ : state) ShowCommentary(sentence, "Ames", "Birtwhistle", 0);
    SetMatchMenuCalls(MatchMenuCalls{});
    MatchFlags = 0;
    MatchFlags2 = 0;
    StopMenuDisplay();
}

BENCHMARK(BM_PickLastCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveLine)->Unit(benchmark::kMicrosecond);

} // namespace
