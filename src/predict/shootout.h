// The penalty shoot-out and the second leg of a two-legged tie.
#pragma once

// Kept between kicks: the pair of decisive kicks under way.
extern bool PairOpen;
extern bool PairFirstScored;
void ResetShootOutState();

// The screen on which the human manager chooses his side's takers in a watched match, installed by the
// front end: before the first five kicks it leaves up to five chosen with orders 1 .. 5, before each
// sudden-death round the next one. Null (headless, and until installed) picks them as for a computer
// side.
using ShootOutTakersHook = void (*)(int side);
void SetShootOutTakersScreen(ShootOutTakersHook screen);

// Plays the shoot-out: the shoot-out goals, MatchOutcome, and the result's score flash. A side that
// runs out of players who may kick starts again with those who have kicked; a side with nobody left
// on the pitch misses. It always ends.
void DoPenaltyShootOut();
// One kick of the round (0 from the first) by the slot of the side; n the decisive threshold.
void TakePenalty(int side, int slot, int round, int n);
// The side's best shooter on the pitch not yet picked (the keeper only when allowed), -1 when none.
int PredictPickPenaltyTaker(int side, int keeperAllowed);
// After 90 minutes and after extra time of a second leg: the aggregate, then the away goals.
void SettleTwoLeggedTie();
void WinOnAggregate(int side);
void WinOnAwayGoals(int side);
// After the last period of either engine: the shoot-out of a tie the rules decide by one, the aggregate
// of a second leg a golden goal ended, and else the score decide MatchOutcome.
void DecideMatchOutcome();
