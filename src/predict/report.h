// The match report: the two sides and their players into MatchResult, as the match day reads it.
#pragma once

// The goal type and flag that MatchResult gives a goal kind (0 .. 11) of the match simulator.
int GoalTypeOfKind(int kind);
int GoalFlagOfKind(int kind);

// After the last SumSideTotals, with the player of the match it gave (side -1 for none). A club
// without a club record gets no goal list, card list or season counters.
void WriteMatchReport(int side, int slot);
