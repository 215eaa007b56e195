// The watched match's step, nine to a minute: a state machine over BallState that lets the one handler
// owning the situation act and makes the small changes of hands itself; and the kick-off of every half
// and after a goal.
#pragma once

#include <cstdint>

// BallState in the watched match.
enum WatchedBallState : uint8_t {
    kMayBeChallenged = 0,
    kHolderActs = 1,
    kBallWonInTackle = 2,
    kControlLost = 3,
    kLooseBallContest = 4,
    kCornerKick = 5,
    kFreeKickState = 6,
    kThroughOnGoal = 7,
    kPenaltyKickState = 8,
    kLooseBallOnly = 9,
    kGoalKickState = 12,
    kBallInNet = 13,
    kGoalStands = 14,
};

// Kick-off periods for StartPeriod.
enum KickOffPeriod : int {
    kFirstHalf = 0,
    kSecondHalf = 1,
    kExtraTimeFirstHalf = 2,
    kExtraTimeSecondHalf = 3,
    kAfterGoal = 4,
};

extern int8_t Challenger; // the opponent contesting the ball, -1 none
extern int8_t Receiver;   // the man the next pass goes to; at a kick-off the partner
extern uint8_t GoalKind;  // the shot kind of the ball in the net
// Open-play steps in a row that kept the move's OutOfMove marks.
extern int16_t KeepMarksCount;

// Every value above as before a match; the match's set-up calls it.
void ResetWatchedStepState();
// Clears every man's OutOfMove mark and starts the count of kept marks again.
void ClearMoveMarks();

void WatchedStep();
// 0 first half, 1 second half, 2 and 3 the halves of extra time, 4 the kick-off after a goal; above 4
// only the reset. Extra time draws the ends again: when they change, both sides' tactics are turned
// round and the sides laid out afresh for them.
void StartPeriod(int period);
