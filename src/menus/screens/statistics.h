// The three season statistics screens of the club on show, which link to one another: Goal stats
// (MenuOption 43), Attendance stats (44) and Misc stats (46). Their bars are DoStatBar's.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem GoalStatsScreen[];       // 43
extern const MenuItem AttendanceStatsScreen[]; // 44
extern const MenuItem MiscStatsScreen[];       // 46

// What the three share: the smallest multiple of step greater than value, and the club's league
// matches before today at home and away.
int32_t MultipleAbove(int32_t value, int32_t step);
void CountLeagueMatchesPlayed(int16_t club, int16_t* home, int16_t* away);

// An axis: its maximum and the pixels per unit.
struct StatScale {
    int32_t maximum;
    float pixels;
};

// ---- Goal stats ----

constexpr int kGoalScorerEntries = 32;
constexpr int kGoalScorerRows = 12;
constexpr int kGoalHowCategories = 8;
constexpr int kGoalWhenBands = 7;
struct GoalScorerEntry {
    int16_t player; // -1 none
    uint8_t league, cup;
};
extern std::array<GoalScorerEntry, kGoalScorerEntries> GoalScorers;
extern int16_t GoalScorersTop;
extern std::array<std::array<uint8_t, kGoalHowCategories>, 2> GoalHowCounts; // [for, against]
extern std::array<std::array<uint8_t, kGoalWhenBands>, 2> GoalWhenCounts;
extern std::array<std::array<float, 2>, 2> GoalAverages; // [for, against][home, away]
extern StatScale GoalScorerScale, GoalHowScale, GoalWhenScale, GoalAverageScale;

// The entry's work: the scorers, the counts, the averages and the four scales of the club on show.
void ComputeGoalStats();
// The band of a minute: 0 "0-15" .. 5 "76-90", 6 extra time.
int16_t MinuteBand(int32_t minute);
int16_t GoalScorersUp();
int16_t GoalScorersDown();
void DrawGoalStatsBackground(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawGoalScorerBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawGoalHowBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawGoalWhenBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawGoalAverageBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);

// ---- Attendance stats ----

constexpr int kAttendanceEntries = 24;
constexpr uint8_t kAttendanceNoMatch = 99;
// Attendance kept in 24 bits, the order in 8 and the average in a signed 24.
struct AttendanceEntry {
    int16_t club; // -1 empty
    int32_t attendance;
    uint8_t order;
    int32_t average;
};
extern std::array<AttendanceEntry, kAttendanceEntries> AttendanceTable;
extern int16_t AttendanceEntriesUsed; // s x n
extern int16_t AttendanceDivisionSize;
extern int16_t AttendanceMatches; // the home matches placed by the last pass
extern StatScale AttendanceHomeScale, AttendanceAverageScale;
void BuildAttendanceTable();
void PlaceHomeAttendances();
void SortAttendanceByOrder();
void SortAttendanceByAverage();
// The axis of the largest value: the smallest of 4000, 6000, 8000 ... greater than it.
int32_t AttendanceAxis(int32_t largest);
void DrawAttendanceBackground(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawHomeAttendanceBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawAverageAttendanceBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);

// ---- Misc stats ----

// Per game: [for, against][home, away].
using MiscStatValues = std::array<std::array<float, 2>, 2>;
struct MiscStats {
    MiscStatValues shotsOn, shotsOff, corners, bookings, sendingsOff;
    std::array<std::array<uint8_t, 2>, kGoalWhenBands> bands; // [band][booked, sent off]
};
extern MiscStats MiscStatsValues;
extern StatScale MiscShotScale, MiscCornerScale, MiscCardScale, MiscBookingScale;
void ComputeMiscStats();
void DrawMiscStatsBackground(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawMiscShotBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawMiscCornerBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawMiscCardBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawMiscBookingBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
