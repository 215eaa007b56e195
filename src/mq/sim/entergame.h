// The entry of the 3D match: RunEnterGame plays the match (or the replay) in EnterGameInfo and hands
// back MatchResult. The record is checked and mended first, since replay files carry it.
#pragma once

#include <cstdint>

// What a season fixture's launch knows beyond the record: the competition code that the goal list
// carries (-1 none) and whether away goals decide the tie after 90 minutes. Set just before
// RunEnterGame, which takes them and leaves "none" for the next caller (a friendly, a replay).
void SetLaunchRules(int16_t competitionCode, bool awayGoalsAfter90);
// The launch's rules into the match state, and back to none.
void TakeLaunchRules();

// MatchResult cleared, the match played by the installed presentation, and MatchResult's address.
uint8_t* RunEnterGame();

// Every field the 3D match relies on brought into its range, one line "Warning: RunEnterGame(): ..."
// for each fix: the names cut to their fields, DurationMinutes 1 .. 10, NumAvailableSubs 0 .. 5, the
// stand levels 0 .. 7, each side's Tactic 0 .. 107 (the side's tactic reloaded), the players' skills
// 1 .. 100, and a taker's shirt outside 1 .. 16 replaced by the best-suited of the first ten places
// (without a word for shirt 0, the match day's "nobody named").
// The bench slots beyond NumAvailableSubs and the empty places of a side short of players (PlayerId
// -1), which the writers leave unset, are mended without a word.
void CheckEnterGameInfo(uint8_t* info);
// True when CheckEnterGameInfo would find nothing to mend: a record the 3D match takes as it is.
bool EnterGameInfoInRange(const uint8_t* info);
