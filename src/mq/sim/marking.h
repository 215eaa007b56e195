// The sides' marking, the return of players caught offside, the computer manager's choice of whom
// to take off and whom to bring on, and the substitution itself, which the team-changes menu makes too.
#pragma once

#include <array>
#include <cstdint>

// How well a substitute of the column's Position code fills the place of a player of the row's.
extern const std::array<std::array<uint8_t, 13>, 13> PositionAffinity;

namespace mq {
// The substitute on the side's bench to bring on for figure out: the best all-round player weighted by
// how well his position fits, the last of equals; -1 none. (The quiet match has its own.)
int16_t PickSubstitute(int16_t side, int16_t out);
} // namespace mq
// SubRequest of the side: an injured player on the pitch, rarely a weak one, or a tired one from the
// second half on; -1 none. Stores each outfield starter's current rating in Played.
void ChooseSubstitution(int16_t side);
// The change SubRequest of the side asks for, with the substitute PickSubstitute names, reported on the
// information bar; none with three made or a changes menu opened at a stoppage. Leaves ChangesWindow 0.
void MakeAISubstitution(int16_t side);

// The side's players on and off (squad indices 0 .. 15) exchange their tactic slots in SlotFigure; a
// player in no slot takes the other's.
void SwapSlotFigures(int16_t side, int16_t a, int16_t b);
// The substitute (squad index on) comes on in the place of off: the slots exchanged, off leaves the
// pitch, on takes over his state, place and formation target and plays from now; the side's
// ChangeRequest is cleared and SubstitutionsMade grows. The caller checks that the change is allowed.
void SubstituteFigure(int16_t side, int16_t on, int16_t off);

// Each step, in this order: a goal-side marker for each attacker, and attackers beyond the offside line
// sent back onside after a delay.
void MarkingUpdate();
void OffsideReturn();
