// The day's score flashes: every goal, sending-off, penalty not scored and player carried off of the
// fixtures of the human manager's competition of the day, and every shoot-out result of the day, for
// the latest-scores ticker and the 3D view's captions. A record's cup and round come from the season's
// competition codes.
#pragma once

#include <array>
#include <cstdint>

#include "database/bitfield.h"

constexpr size_t kScoreFlashSize = 17;
constexpr int kScoreFlashRecords = 224;
using ScoreFlashRecord = std::array<uint8_t, kScoreFlashSize>;
static_assert(sizeof(ScoreFlashRecord) == 17);

namespace ScoreFlashBits {
using F = Field<kScoreFlashSize>;
inline constexpr F Kind{0, 0, 3}; // 1 goal, 2 penalty goal, 3 own goal, 4 sent off, 5 penalty missed,
                                  // 6 carried off, 7 shoot-out result
inline constexpr F Club{0, 3, 8};
inline constexpr F Goals{0, 11, 4};
inline constexpr F Minute{0, 15, 8};
inline constexpr F Event{0, 23, 8};
inline constexpr F Side{0, 31, 1};
inline constexpr F Player{4, 0, 19}; // all ones for a shoot-out result
inline constexpr F Special{4, 19, 1};
inline constexpr F OtherClub{4, 20, 8};
inline constexpr F OtherGoals{4, 28, 4};
inline constexpr F Competition{8, 0, 8, 1};
inline constexpr F FirstLegGoals{9, 0, 5};
inline constexpr F OtherFirstLegGoals{9, 5, 5};
inline constexpr F ShootOutGoals{9, 10, 4};
inline constexpr F OtherShootOutGoals{9, 14, 4};
inline constexpr F Division{9, 18, 4};
inline constexpr F Cup{9, 22, 4};
inline constexpr F Round{9, 26, 5};
inline constexpr F Replay{9, 31, 1};
inline constexpr F SecondLeg{13, 0, 1, 1};
inline constexpr F HideInTicker{13, 2, 1, 1};
} // namespace ScoreFlashBits

enum class ScoreFlashKind : int {
    Goal = 1,
    PenaltyGoal,
    OwnGoal,
    SentOff,
    PenaltyMissed,
    CarriedOff,
    ShootOut
};

extern std::array<ScoreFlashRecord, kScoreFlashRecords> ScoreFlashes;

// Appends a record of the running match about the side (for a goal the scoring side, for an own goal
// the side credited with it, for a shoot-out the winner) and the player in the slot (-1 for a
// shoot-out). Once the day's table is full further events are dropped.
void LogScoreFlash(int kind, int side, int slot);
// 1 unless the player's InjuryType is 14, 25 or 36.
int HideInjuryInTicker(int side, int slot);
