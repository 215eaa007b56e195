// The searches for the team-mate to pass to, each over the side's figures in ranking order with its
// bounds of distance and state and its test of the lane against the opponents, keeping the candidate
// whose pass goes most straight at goal; the team-mate the tactic says to feed wins when he qualifies.
// Each returns the figure, -1 when none (no goalkeeper is ever chosen; figure 0 may play outfield).
#pragma once

#include <cstdint>

// The team-mate the passer's tactic tells him to feed: the figure now in the fed slot (a substitute or
// a man swapped into it included), -1 none.
int16_t FedFigure(int16_t passer);

// FindCrossReceiver's answer when the passer is in no place to cross.
constexpr int16_t kNoCross = -2;

int16_t FindReceiverShort(int16_t passer);
int16_t FindReceiverMedium(int16_t passer);
int16_t FindReceiverLong(int16_t passer);
int16_t FindReceiverNear(int16_t passer);
// only 1: the fed team-mate alone qualifies, wherever the pass goes.
int16_t FindReceiverSupport(int16_t passer, int16_t only);
int16_t FindReceiverFar(int16_t passer);
int16_t FindHeaderReceiver(int16_t passer);
int16_t FindReceiverClose(int16_t passer);
// From near a corner flag of the attacked end: the receiver of a cross that will find him, -1 for a
// cross into the box to nobody, or kNoCross (also for a good roll that finds nobody short of the line);
// counts the cross.
int16_t FindCrossReceiver(int16_t passer);

// The lane tests: the pass direction 0 .. 255, or -1 when an opponent or an offside receiver refuses it.
int16_t LaneOpenShort(int16_t passer, int16_t receiver);
int16_t LaneOpenMedium(int16_t passer, int16_t receiver);
int16_t LaneOpenLong(int16_t passer, int16_t receiver);
int16_t LaneOpenNear(int16_t passer, int16_t receiver);
int16_t LaneOpenFar(int16_t passer, int16_t receiver);
