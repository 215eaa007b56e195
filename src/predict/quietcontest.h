// Open play in the quiet match: the line of the side on the ball nearest the ball passes or carries it
// against the facing line of the other side, and the contest's counts decide whether the side keeps
// the ball and how far it goes. The players' statistics are counted as the contest is played.
#pragma once

#include <array>
#include <cstdint>

#include "predict/predict.h"

struct ContestRecord {
    int16_t PassesMade = 0;
    int16_t VisionPasses = 0;                 // completed passes whose passer also saw the run
    std::array<int16_t, kStarters> Carries{}; // by LineUpSlot: carries to be challenged
    int16_t CarriesThrough = 0;               // carries past a challenge or unchallenged
    int16_t Advance = 0;                      // 1 .. 3 rows of 10 the ball goes forward; set by the defence
    int16_t ChallengesWon = 0;
    int16_t PassesLost = 0;
    int16_t ReceptionsLost = 0;
};

// Per side and line, the slot from which the defending phase looks for its next challenger. Every
// match starts from 0.
extern std::array<std::array<uint16_t, 6>, 2> DefenceLineStart;
void ResetContestState();

// 1 when the player has a place in the line-up whose role belongs to the line (0 nearest the side's
// own goal .. 5 nearest the goal it attacks); the goalkeeper's entry belongs to none.
int InLine(int side, int slot, int line);
// Clears the record (its Advance aside) and plays the side's line.
void QuietAttackPhase(int side, int line, ContestRecord& record);
// The defending side's line challenges the carries: 10, or the judged first foul of the step.
int QuietDefencePhase(int side, int line, ContestRecord& record);
// Charges every player on the pitch but the goalkeepers for the ball's travel.
void AddRunningWork(int distance);
// AddRunningWork, then UpdateTiredness.
void AddRunningWorkThenTiredness(int distance);
// The same walking the records one by one, as the quicker way must give it.
void AddRunningWorkThenTirednessByRecords(int distance);
