// The skill tests of every decision, the slow change of skills during a match and the bookkeeping of
// the players' match counters.
#pragma once

#include <cstdint>

// The value, or half of it plus 1 when the figure plays on a flank it is not at home on: its tactic
// slot lies left of lateral place 4 without Left, or right of 11 without Right.
int16_t FootFactor(int16_t figure, int16_t value);
// Every 400 clock steps (a stand-in until skill changes are built).
void VarySkills();
// Each open-play step for a figure on the pitch (a stand-in until the counters are built).
void RecordTimeOnPitch(int16_t figure);
