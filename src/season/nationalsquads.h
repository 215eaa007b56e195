// The national teams of the internationals: each nation's squad named two weeks ahead, on duty from
// four days ahead, its eleven, captain and substitutes picked on the day, released the day after.
#pragma once

#include <array>
#include <cstdint>

constexpr int kNations = 32;
constexpr int kNationalTeamSlots = 16;
// Per nation: slot 0 the goalkeeper, 1 .. 10 the outfield starters, 11 .. 15 the substitutes; -1 empty.
extern std::array<std::array<int16_t, kNationalTeamSlots>, kNations> NationalTeam;

constexpr int kNationalSquadSize = 24;
// Per nation the named squad in template order; -1 empty.
extern std::array<std::array<int16_t, kNationalSquadSize>, kNations> NationalSquad;
// Per nation the captain chosen last time; -1 none.
extern std::array<int16_t, kNations> NationalCaptain;

// Per nation the formation (0 "4-4-2" .. 5 "4-5-1") and its variant that its team plays.
struct NationalShape {
    int8_t formation;
    int8_t variant;
};
extern const std::array<NationalShape, kNations> NationalFormation;

// The places of a squad in naming order: a player position and the side wanted (3 either).
struct SquadPlace {
    int8_t position;
    int8_t side;
};
extern const std::array<SquadPlace, kNationalSquadSize> NationalSquadTemplate;

// The best player of the nationality for a squad place who is not yet in its squad: fit (Fitness 50 or
// more), not injured, neither a reserve without a wage nor a manager who does not play; for the
// goalkeeper's place a goalkeeper, else the best outfield player. He gains max(1, 10 - Caps) percent
// morale. -1, and a warning in the log, when there is nobody.
int16_t FindNationalPlayer(int16_t position, int16_t side, int16_t nation);
// Names the nation's 24 for an international against the opponent, the squad named before released
// first; a human manager hears of each of his players called up.
void BuildNationalSquad(int16_t nation, int16_t opponent);
// The squad's players go on international duty, or come off it.
void CallUpNationalSquad(int16_t nation);
void ReleaseNationalSquad(int16_t nation);
// SquadList: the squad's 24 places, the other entries -1; a count of 24.
void NationalSquadToSquadList(int16_t nation);
// From the SquadList: the nation's team in NationalTeam and its captain. Returns 0.
int16_t SelectNationalTeam(int16_t nation);
// The captain among the starters (slots 0 .. 10, -1 passed over): the first best in experience and
// leadership. He gains 2 reputation, and a human manager hears of it when he is one of his players.
void PickNationalCaptain(int16_t nation);
