// The Compare screen (MenuOption 22): a player of another club set among the manager's own squad,
// one skill at a time as bars, so that his place among them shows.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem CompareScreen[];

// The MenuOption of the back area; whoever opens the screen sets it with PlayerOnShow.
extern int16_t CompareReturn;
// The last other club's player compared, kept for the run (-1 before the first).
extern int16_t ComparedPlayer;
extern int16_t CompareSkill; // 0 .. 17
extern uint16_t CompareTypeOn;
extern int16_t CompareScroll;
constexpr int kCompareList = 33;
constexpr int kCompareRows = 12;
extern std::array<int16_t, kCompareList> CompareRowList;
extern std::array<int16_t, kCompareRows> CompareValues;

struct CompareSkillEntry {
    int16_t textId;
    uint16_t key;
};
extern const std::array<CompareSkillEntry, 18> CompareSkills;

// The bars of the twelve rows: 2 x value pixels from x 300.
void CompareBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
