// The sides of the match being prepared: who plays in which slot, and the match skills of the
// PlayerInfo entries of EnterGameInfo.
#pragma once

#include <array>
#include <cstdint>

// Per side (0 home, 1 away) 17 player numbers, -1 for an empty slot: 0 .. 10 the starting eleven
// (slot i wears shirt i + 1), 11 .. 15 the substitutes, 16 the club's manager.
constexpr int kLineUpSlots = 17;
constexpr int kLineUpManagerSlot = 16;
extern std::array<std::array<int16_t, kLineUpSlots>, 2> MatchLineUp;

// Stretches one skill of both sides' occupied slots 0 .. 15 so that the best reaches 95: 0 Keeping (of
// the goalkeepers only, against the best of everybody), 1 Heading, 2 Tackling, 3 Passing, 4 Shooting,
// 6 Control. A best of 95 or more leaves the skill as it is; other numbers do nothing.
void ScaleMatchSkills(int16_t skill);

// The club's captain picked afresh from the current SquadList (the caller builds it); -1 without one.
int16_t PickCaptain(int16_t club);
// Suggested takers among the current SquadList's players in shirts 2 .. 11, by the first best sum of
// two stats: corners Vision and Deadball, penalties Passing and Deadball, free kicks Composure and
// Deadball. -1 for a human-controlled club, or when nobody's sum is above 0.
int16_t PickCornerTakerFromSquad(int16_t club);
int16_t PickPenaltyTakerFromSquad(int16_t club);
int16_t PickFreeKickTakerFromSquad(int16_t club);
