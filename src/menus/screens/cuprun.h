// The Cup Run: the club on show's ties in one cup, played and to come, in date order.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem CupRunScreen[]; // 14

constexpr int kCupRunRows = 15;
extern int16_t CupRunLowCode;
extern int16_t CupRunHighCode;
extern std::array<int16_t, kCupRunRows> CupRunRowClub;
struct CupRunRowValues {
    std::array<int16_t, kCupRunRows> weekday, day, slash, month, venue, own, dash, theirs, name, round, leg;
};
extern CupRunRowValues CupRunRows;
extern int16_t CupRunMessage;
void BuildCupRun();
// A cup 0 .. 6 from the pop-up lists: its whole range of codes.
void ChooseCupRunCup(int16_t cup);
