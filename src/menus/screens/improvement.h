// The Improvement screen (MenuOption 40): how far each player of the club on show has come in one
// ability skill since the squad training table was recorded, sorted by the gain.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem ImprovementScreen[];

constexpr int kImprovementRows = 12;
extern int16_t ImprovementSkill; // 0 .. 6
extern uint16_t ImprovementTypeOn;
extern int16_t ImprovementScroll;
struct ImprovementSlot {
    int16_t player;
    int16_t improvement;
    int16_t current;  // -32768 blank
    int16_t recorded; // -32768 blank
    int16_t key;      // the sort key, -1 without a recorded entry
};
extern std::array<ImprovementSlot, 32> ImprovementSlots;
// The skill TextIds of the seven buttons: Passing, Shooting, Tackling, Heading, Dribbling, Keeping,
// Control.
extern const std::array<int16_t, 7> ImprovementSkills;

// This screen's form: ability skill TextId 41 .. 48 as it would be with these appearances and
// training value when the appearances are above 0, else as it is now; 402 gives 0, any other TextId a
// line on standard output and 0.
int16_t GiveMeValuefor(int16_t player, int16_t skill, int16_t appearances, int16_t training);
// The rows' bars: the gain to the right of x 270, a loss in red to its left.
void ImprovementBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
