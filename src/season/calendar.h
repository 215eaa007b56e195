// The season's transfer deadlines and last day, and the daily step that moves the date on.
#pragma once

#include <array>
#include <cstdint>

#include "database/gamedate.h"

// Per nation, days after FirstLeagueDay of DeadlineDay 0, ReopenDay 0, DeadlineDay 1, ReopenDay 1,
// DeadlineDay 2 and ReopenDay 2; the fixture layout applies them.
constexpr std::array<std::array<int16_t, 6>, kCalendarNations> DeadlineOffsets = {{
    {233, 307, 233, 307, 233, 307},
    {233, 307, 233, 307, 233, 307},
    {2, 33, 64, 125, 156, 275},
}};

// The last day of the current season: 365 when it ends in a leap year, else 364. Every season runs from
// 11 July to 10 July.
int16_t LastDayOfSeason();

// Mode 1: the civil date moves on one day and everything that happens to the clubs and players that
// day runs. Mode 0: the civil date only. DayNo is the caller's to move on.
void DailyStep(int16_t mode);
// One game day after the day's fixtures have been played, with the turn of the season after its
// last day.
void AdvanceOneDay();

// Tests follow the day's processes through the hook: it sees each process's name (and its division or
// -1) just before the process runs. Null removes it.
using DayProcessHook = void (*)(const char* process, int16_t argument);
void SetDayProcessHook(DayProcessHook hook);
void RunDayProcess(const char* name, void (*process)());
void RunDayProcess(const char* name, void (*process)(int16_t), int16_t argument);
