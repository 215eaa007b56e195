// The match driver: the match set up from EnterGameInfo, the periods that the rules and the score call
// for (two halves, extra time, golden goal, the shoot-out, with first-leg goals and away goals), each
// through the frame loop, the player of the match, and the tear-down. A replay file being played back
// is one pass of the frame loop.
#pragma once

#include <cstdint>

// The whole match; MatchResult holds it when it returns.
void MatchDriver();
// 1 when the engine is ready, 0 when the replay file to be played could not be loaded. Every static of
// the match starts again here.
int16_t MatchSetUp();
void MatchTearDown();
// The rules, the first-leg goals and the score of a match about to start, from the record.
void TakeMatchRules();
// One period: Period and OpeningSide as given, its set-up and its frame loop.
void PlayPeriod(uint8_t period, uint8_t openingSide);
// A loaded replay file's one period: set up as the first, played in the period it was recorded in.
void PlayReplayFile();
// Empties the replay ring (unless a replay file plays), sets the period up and runs the frame loop.
void RunPeriod();
// Figures and match state for the period in Period.
void PeriodSetUp();
void SetPitchGeometry();
// The side (0, 1) and squad index (0 .. 10) of the player of the match; side -1 when nobody played.
void PickPlayerOfTheMatch(int16_t* side, int16_t* index);
// value / 2 + 50, at most 100.
int16_t HalveSkill(int16_t value);

// The aggregate over both legs is level.
bool AggregateLevel();
// Away goals, counted double, leave the tie level too.
bool AwayGoalsLevel();
