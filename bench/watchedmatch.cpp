// The watched match's commentary from the game's own file: a pick of the file's last code (the whole
// file scanned; target under 30 us), and a live line composed and drawn in its three frames into the
// back buffer, the hold not waited (target under 300 us). Then the match of a new game's first two
// clubs on the headless menu display, every wait returning at once: a minute's own work (nine steps, the
// bar, the possession, the clock, the ratings and the panel; under 1 ms against the fastest pace's 30
// ticks), one step alone, and the whole match (target under 40 ms: about 27 ms on a quiet core, 280
// million instructions under callgrind, most of them drawing; 29 to 34 on a core of a machine loaded
// past its core count).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "database/fixturetable.h"
#include "database/humanclub.h"
#include "database/texts.h"
#include "formats/gamesets.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/machine.h"
#include "menus/matchlaunch.h"
#include "platform/memory.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/matchscreen.h"
#include "predict/menucalls.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/sides.h"
#include "predict/watchedmatch.h"
#include "predict/watchedstep.h"
#include "season/matchprep.h"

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

// A new game with human manager 1 at club 0, on the menu display, its match with club 1 prepared as the
// match day prepares it.
constexpr int16_t kHome = 0;
constexpr int16_t kAway = 1;

void NewGameOnDisplay() {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    HeadlessNewGame(0, 1);
    HeadlessTakeCharge(1, kHome);
    InstallScreenHooks();
    // Drawn into the back buffer, never presented, and no wait pumps the window.
    MenuCalls.WaitTick = NoWait;
    MenuCalls.UpdateMenuScreen = NoPointer;
    HeadlessStartOfPlay();
    CurrentManager = 1;
    LoadSurnameTable();
}

void EndGameOnDisplay() {
    StopMenuDisplay();
}

// The match set up and kicked off as the driver does it, at minute 35 of the first half.
void KickOff() {
    PrepareLeagueMatch(kHome, kAway);
    SetMatchFlag(MF::Shown, 1);
    SetMatchFlag(MF::HumanPlays, 1);
    SetMatchFlag2(MF2::QuietMatch, 0);
    FirstHalfEnd = 46;
    SecondHalfEnd = 91;
    StepsPerMinute = 9;
    MatchCompetitionCode = uint8_t(kCompLeague);
    SetUpWatchedMatch(kHome, kAway, 0, 0, 0);
    PeriodEndMinute = uint8_t(FirstHalfEnd);
    DrawMatchScreen(5);
    SetStartingPlaces();
    StartPeriod(kFirstHalf);
    MatchMinute = 35;
}

void BM_WatchedMinute(benchmark::State& state) {
    NewGameOnDisplay();
    KickOff();
    for (auto _ : state) {
        for (int step = 0; step < 9; ++step) WatchedStep();
        DrawTerritoryBar();
        DrawPossession();
        RatePlayers(0);
        RateWorkrate();
        RateInvolvement();
        DrawPlayerPanel(0);
        DrawClock(1);
    }
    FreeMem(&CommentaryBuffer);
    EndGameOnDisplay();
}

void BM_WatchedStep(benchmark::State& state) {
    NewGameOnDisplay();
    KickOff();
    for (auto _ : state) WatchedStep();
    FreeMem(&CommentaryBuffer);
    EndGameOnDisplay();
}

void BM_WholeWatchedMatch(benchmark::State& state) {
    NewGameOnDisplay();
    for (auto _ : state) {
        state.PauseTiming();
        PrepareLeagueMatch(kHome, kAway);
        state.ResumeTiming();
        PlayMatch(kHome, kAway, kCompLeague, 0, 0, 0, 0);
    }
    EndGameOnDisplay();
}

BENCHMARK(BM_PickLastCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WatchedMinute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WatchedStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeWatchedMatch)->Unit(benchmark::kMillisecond);

} // namespace
