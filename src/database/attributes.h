// The players' derived stats: eight ability, seven physical and seven personality stats, computed on
// every call from a few row numbers of the player's records and the tables drawn for the game.
#pragma once

#include <array>
#include <cstdint>
#include <span>

constexpr int kProfileRows = 250;
constexpr int kAgeCurveRows = 250;
constexpr int kStatCurveColumns = 8;
constexpr int kStatPositions = 13; // Position 0 .. 12
constexpr int kStatCurveWords = kProfileRows * kStatCurveColumns * kStatPositions;

// StatNumber: 0 .. 7 ability, 8 .. 14 physical, 15 .. 21 personality.
constexpr int16_t kStatKeeping = 0;
constexpr int16_t kStatHeading = 1;
constexpr int16_t kStatTackling = 2;
constexpr int16_t kStatPassing = 3;
constexpr int16_t kStatShooting = 4;
constexpr int16_t kStatDribble = 5;
constexpr int16_t kStatControl = 6;
constexpr int16_t kStatDeadball = 7;
constexpr int16_t kStatPace = 8;
constexpr int16_t kStatAgility = 9;
constexpr int16_t kStatPower = 10;
constexpr int16_t kStatStamina = 11;
constexpr int16_t kStatResilience = 12;
constexpr int16_t kStatVision = 13;
constexpr int16_t kStatComposure = 14;
constexpr int16_t kStatAggression = 15;
constexpr int16_t kStatGreed = 16;
constexpr int16_t kStatLoyalty = 17;
constexpr int16_t kStatSpirit = 18;
constexpr int16_t kStatIntelligence = 19;
constexpr int16_t kStatLeadership = 20;
constexpr int16_t kStatOutlook = 21;
constexpr int kStatCount = 22;

// ArchetypeTables. The first five are drawn at a new game, saved in the permanent file and then
// only read; the position index is derived from the ability profiles.
constexpr int kAgeCurveSpread = 0; // stored, read by no computation
constexpr int kAgeCurveRate = 1;
constexpr int kAgeCurveOffset = 2;
extern std::array<std::array<int16_t, 3>, kAgeCurveRows> AgeCurveTable;
// Word row x 104 + column x 13 + position: an AgeCurveTable row number.
extern std::array<uint16_t, kStatCurveWords> StatCurveTable;
extern std::array<std::array<uint8_t, 8>, kProfileRows> AbilityProfileTable;
extern std::array<std::array<uint8_t, 7>, kProfileRows> PhysicalProfileTable;
extern std::array<std::array<uint8_t, 7>, kProfileRows> PersonalityProfileTable;
// Per position the ability profile rows from the least to the best suited.
extern std::array<std::array<int16_t, kProfileRows>, kStatPositions> PositionProfileIndex;

// The curves of an AgeCurveTable row: development at x, decline at an age (years minus 16).
int16_t GetAgeCurveValue(int16_t row, int16_t x);
int16_t GetAgeDeclineValue(int16_t row, int16_t age);

// The stats; a bad player or stat number ends the run with its message.
int16_t GetPlayerAbilityStat(int16_t player, int16_t k);
int16_t GetPlayerAbilityStat2(int16_t player, int16_t k, int16_t apps, int16_t training);
int16_t GetPlayerAbilityPotential(int16_t player, int16_t k, int16_t age);
int16_t GetPlayerPhysicalStat(int16_t player, int16_t k);
int16_t GetPlayerPhysicalPotential(int16_t player, int16_t k, int16_t age);
int16_t GetPlayerPersonalityStat(int16_t player, int16_t k);
// A manager's style: his Outlook / 20.
int16_t GetPlayerPersonalityGrade(int16_t player);
// Any stat 0 .. 21 by its kind; the potential at an age for ability and physical stats, the stat
// itself for a personality stat (which age does not change).
int16_t GetPlayerStat(int16_t player, int16_t k);
int16_t GetPlayerStatPotential(int16_t player, int16_t k, int16_t age);

// Many stats of one player: the record fields are read once, then each stat is computed from them as
// its own getter computes it. A player the in-place reads do not serve (HasFullRecords false) and a
// bad stat number take the getters, stat by stat, so every error comes where it came before. The
// sheet holds the fields as they were when it was made: make it again after a write to the player.
class PlayerStatSheet {
public:
    explicit PlayerStatSheet(int16_t player);
    int16_t Stat(int16_t k) const;                   // GetPlayerStat
    int16_t Potential(int16_t k, int16_t age) const; // GetPlayerStatPotential

private:
    int16_t player_;
    bool full_;
    int16_t abilityX_ = 0; // the development point of GetPlayerAbilityStat
    int16_t age_ = 0;
    int16_t abilityCurve_ = 0;
    int16_t abilityStats_ = 0;
    int16_t physicalStats_ = 0;
    int16_t personalityStats_ = 0;
    int16_t position_ = 0;
    int16_t physicalCurveRow_ = 0;
};

// The same through every field's getter: what the fast reads of a full player must agree with (for
// the tests).
int16_t GetPlayerStatPlain(int16_t player, int16_t k);
int16_t GetPlayerStatPotentialPlain(int16_t player, int16_t k, int16_t age);

// An AbilityStats row for a new player, among the hundred best suited to his position.
int16_t ChoosePlayerAbilityStats(int16_t player);

// Game creation calls these once each, in this order.
void BuildPersonalityProfiles();
void BuildPhysicalProfiles();
void BuildAbilityProfiles(); // ends with BuildPositionProfileIndex
void BuildAgeCurveTable();   // sorts with SortAgeCurveTable
void BuildStatCurveTable();

// What of a saved game's tables and players would send a stat to a row outside its table (checked at
// a load, before the game takes them): the stat curves' words, every player's ability curve and profile
// rows. The records are the files' bytes: full players' and their permanent records, then the extra
// players'. nullptr when every row is in its table.
const char* StatCurveFault(std::span<const uint8_t> statCurves);
const char* PlayerRowFault(std::span<const uint8_t> full, std::span<const uint8_t> extra,
                           std::span<const uint8_t> perm, int32_t fullCount, int32_t total, int32_t* player);

// Also after every load of the permanent file.
void BuildPositionProfileIndex();
// Orders the rows by their curve value at 728, yielding to Poll before each comparison.
void SortAgeCurveTable();
