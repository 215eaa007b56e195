// The live-match calls through which the in-game team menus read and change the running match of
// either engine (the 3D match's figures, or the match simulator's players while TextMatchLive is set).
// The calls belong to the menu system above the match, so they reach the menus as a table that the
// front end installs; without it the team menus have nothing to work on and leave at once.
#pragma once

#include <cstdint>

struct LiveMatchCalls {
    const char* (*GetPlayerName)(int16_t side, int16_t slot);
    void (*FillPlayerMatchStats)(uint8_t* block, int16_t side, int16_t slot);
    int16_t (*HasPlayedInGoal)(int16_t side, int16_t slot);
    int16_t (*HasPlayedOutfield)(int16_t side, int16_t slot);
    int16_t (*HasPlayed)(int16_t side, int16_t slot);
    int16_t (*GetPlayerInPosition)(int16_t side, int16_t position);
    int16_t (*GetPlayersPosition)(int16_t side, int16_t slot);
    int16_t (*IsPlayerOnPitch)(int16_t side, int16_t slot);
    int16_t (*IsPlayerOnBench)(int16_t side, int16_t slot);
    int16_t (*IsPlayerStretcheredOff)(int16_t side, int16_t slot);
    int16_t (*GetSubstitutionsUsed)(int16_t side);
    void (*SubstitutePlayer)(int16_t side, int16_t on, int16_t off);
    void (*SwapPlayers)(int16_t side, int16_t a, int16_t b);
    // The roles: captain, penalty taker, direct free-kick taker, free-kick taker, corner taker.
    int16_t (*IsCaptain)(int16_t side, int16_t slot);
    int16_t (*IsPenaltyTaker)(int16_t side, int16_t slot);
    int16_t (*IsDirectFreeKickTaker)(int16_t side, int16_t slot);
    int16_t (*IsFreeKickTaker)(int16_t side, int16_t slot);
    int16_t (*IsCornerTaker)(int16_t side, int16_t slot);
    int16_t (*PickCaptain)(int16_t side);
    int16_t (*PickPenaltyTaker)(int16_t side);
    int16_t (*PickDirectFreeKickTaker)(int16_t side);
    int16_t (*PickFreeKickTaker)(int16_t side);
    void (*SetCaptain)(int16_t side, int16_t slot);
    void (*SetPenaltyTaker)(int16_t side, int16_t slot);
    void (*SetDirectFreeKickTaker)(int16_t side, int16_t slot);
    void (*SetFreeKickTaker)(int16_t side, int16_t slot);
    void (*SetCornerTaker)(int16_t side, int16_t slot);
};

extern LiveMatchCalls LiveMatch;
void SetLiveMatchCalls(const LiveMatchCalls& calls);
// True once every entry is installed.
bool LiveMatchCallsInstalled();
