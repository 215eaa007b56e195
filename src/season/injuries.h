// Injuries and illness of the players: the injury list (InjuryRecords) that the daily step counts
// down, the kinds of injury, and the news of players going down and coming back.
#pragma once

#include <array>
#include <cstdint>

// One kind of absence: its base duration in units (about a week each), whether it spreads to
// team-mates, and how rare it is (a divisor of its chances).
struct InjuryType {
    uint8_t baseTime;
    bool contagious;
    uint16_t rarity;
};

constexpr int kInjuryTypes = 37;
constexpr int16_t kAbsentWithoutLeave = 0; // type 0; 1 .. 7 are illnesses, 8 .. 36 injuries
constexpr int16_t kFirstIllness = 1;
constexpr int16_t kFirstInjury = 8;
// The name of type t is the interface text 360 + t.
constexpr int16_t kInjuryNameText = 360;

// clang-format off
constexpr std::array<InjuryType, kInjuryTypes> InjuryTypeTable = {{
    {0, false, 0},     {1, true, 250},    {1, true, 50},     {1, false, 500},   {25, false, 5000},
    {3, false, 2500},  {2, false, 2500},  {2, false, 2500},  {1, false, 50},    {1, false, 50},
    {1, false, 50},    {1, false, 100},   {1, false, 50},    {2, false, 100},   {52, false, 2600},
    {5, false, 250},   {3, false, 150},   {1, false, 250},   {4, false, 200},   {2, false, 100},
    {4, false, 200},   {4, false, 200},   {8, false, 400},   {6, false, 300},   {4, false, 200},
    {20, false, 1000}, {1, false, 50},    {1, false, 50},    {1, false, 50},    {7, false, 350},
    {8, false, 400},   {2, false, 100},   {36, false, 1800}, {2, false, 100},   {4, false, 200},
    {2, false, 100},   {12, false, 600},
}};
// clang-format on

// Puts the player on the injury list for at least one unit: type 0 without news, an illness or an
// injury (training not 0: in training) with news to his club's manager. A player has one entry at most:
// when he is already on the list, the longer absence stands, with its type, and a shorter one changes
// nothing. With all 400 entries in use nothing happens. A type outside 0 .. 36 ends the run.
void InjurePlayer(int16_t player, int16_t time, int16_t type, int16_t training);
// The first injury entry (0 .. 399) of the player, else -1.
int16_t FindPatientSlot(int16_t player);
// The match reported the player injured: an injury of a random kind and length.
void InjurePlayerInMatch(int16_t player);
// Each time the player does skill work: a chance of an injury, by his Resilience, the kind's rarity and
// his recurring-injury flag; never at a club of fewer than 16 registered players.
void InjurePlayerInTraining(int16_t player);
// The ill player's contagious illness may pass to team-mates of his club (not to managers, reserves,
// players on international duty or the injured).
void SpreadIllness(int16_t player, int16_t type);
// Every day: each full player recovers from fatigue and may fall ill.
void DailyFatigueAndIllness();
// Every day: the injury list counts down; a player whose time has run out is well again.
void HealInjuries();
