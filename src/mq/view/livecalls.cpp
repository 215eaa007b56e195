/*
 * Keeps one global table of function pointers, null at start and overwritten whole by an install,
 * and tests whether it is complete.
 */
#include "mq/view/livecalls.h"

LiveMatchCalls LiveMatch{};

void SetLiveMatchCalls(const LiveMatchCalls& calls) {
    LiveMatch = calls;
}

// Entries are named singly, so a call added to the struct must join this list too.
bool LiveMatchCallsInstalled() {
    const LiveMatchCalls& c = LiveMatch;
    return c.GetPlayerName && c.FillPlayerMatchStats && c.HasPlayedInGoal && c.HasPlayedOutfield &&
           c.HasPlayed && c.GetPlayerInPosition && c.GetPlayersPosition && c.IsPlayerOnPitch &&
           c.IsPlayerOnBench && c.IsPlayerStretcheredOff && c.GetSubstitutionsUsed && c.SubstitutePlayer &&
           c.SwapPlayers && c.IsCaptain && c.IsPenaltyTaker && c.IsDirectFreeKickTaker && c.IsFreeKickTaker &&
           c.IsCornerTaker && c.PickCaptain && c.PickPenaltyTaker && c.PickDirectFreeKickTaker &&
           c.PickFreeKickTaker && c.SetCaptain && c.SetPenaltyTaker && c.SetDirectFreeKickTaker &&
           c.SetFreeKickTaker && c.SetCornerTaker;
}
