// The sides' marking, the return of players caught offside and the computer manager's choice of whom
// to take off and whom to bring on.
#pragma once

#include <array>
#include <cstdint>

// How well a substitute of the column's Position code fills the place of a player of the row's.
extern const std::array<std::array<uint8_t, 13>, 13> PositionAffinity;

// The substitute on the side's bench to bring on for figure out: the best all-round player weighted by
// how well his position fits, the last of equals; -1 none.
int16_t PickSubstitute(int16_t side, int16_t out);
// SubRequest of the side: an injured player on the pitch, rarely a weak one, or a tired one from the
// second half on; -1 none. Stores each outfield starter's current rating in Played.
void ChooseSubstitution(int16_t side);

// Each step, in this order: a goal-side marker for each attacker, and attackers beyond the offside line
// sent back onside after a delay.
void MarkingUpdate();
void OffsideReturn();
