// What the 3D match hands back in MatchResult, written at the end of every period: the score, the side
// totals, possession, each squad player's result and statistics, the goal and booking lists and the
// season counters. The later parts of the match feed the lists and the side counts here.
#pragma once

#include <cstdint>

// Goal types of the goal list.
enum : uint8_t {
    kGoalVolley = 2,
    kGoalShot = 3,
    kGoalHeader = 4,
    kGoalPenalty = 5,
    kGoalFreeKick = 6,
    kGoalOwnGoal = 7, // the scorer is the defender; the goal is the other side's
    kGoalLongShot = 8,
};

// A goal of the match at the minute the clock shows; goals of the shoot-out are not listed. A goal type
// outside 2 .. 8 ends with an Abort.
void RecordMatchGoal(int16_t scorer, uint8_t type);
// A caution (1) or a sending-off (3) of a player at the minute the clock shows; a second caution is
// reported as a caution and then a sending-off. Another kind ends with an Abort.
void RecordMatchBooking(int16_t figure, uint8_t kind);
// A corner or a free kick awarded to the side.
void RecordCorner(int side);
void RecordFreeKick(int side);

// Both sides' records of MatchResult from the match as it stands.
void WriteMatchResult();

// The result's settled values of a figure.
int16_t ResultDiscipline(int16_t figure);
int16_t ResultTiredness(int16_t figure);
int16_t ResultInjury(int16_t figure);

// A figure's rating 10 .. 99 from its match counters; 0 when it did not play, -1 when it was not in the
// squad. With the bonus flag the players of the side ahead get 5 more.
int16_t Football_GetMatchRating(int16_t bonusFlag, int16_t figure);
// The 80-byte PlayerMatchStats block of the side's player from his figure's counters (bytes the figure
// does not fill keep what the block held).
void FillFigureMatchStats(uint8_t* block, int16_t side, int16_t slot);
// Non-zero when the side's player played outfield, or in goal.
int16_t FigurePlayedOutfield(int16_t side, int16_t slot);
int16_t FigurePlayedInGoal(int16_t side, int16_t slot);
