// The live-match calls through which the menus, the screens and the result writers read and change the
// players and sides of the running match of either engine: the match simulator's records while
// TextMatchLive is set, the 3D match's figures and state while it is 0. A player is (side, slot): side 0
// or 1, slot 0 .. 15 (in the 3D match the figure side x 16 + slot); a position is a place 0 .. 15 of the
// team sheet. Nothing checks its arguments.
#pragma once

#include <array>
#include <cstdint>

constexpr int kLineUpPlaces = 11;
using LiveLineUp = std::array<uint8_t, kLineUpPlaces>;

// ---- The shoot-out (the simulator's; the 3D match answers as if every kick were taken) ----

// The index 0 .. 10 in the list of the first player with the shoot-out order, -1 when none has it.
int16_t Football_FindPenaltyTakerByOrder(int16_t side, const LiveLineUp& list, int16_t order);
int16_t Football_IsSuddenDeath();
int16_t Football_GetPenaltyOrder(int16_t side, int16_t slot);
// Unchooses a player who has not kicked; outside sudden death the later takers of the first eleven
// close up.
void Football_UnselectPenaltyTaker(int16_t side, int16_t slot);
// Chooses (order above 0) or unchooses (0) a player who has not kicked; one who has is left alone.
void Football_SelectPenaltyTaker(int16_t side, int16_t slot, int16_t order);
int16_t Football_HasTakenPenalty(int16_t side, int16_t slot);
int16_t Football_MissedPenalty(int16_t side, int16_t slot);
int16_t Football_ScoredPenalty(int16_t side, int16_t slot);
int16_t Football_IsPenaltyTakerSelected(int16_t side, int16_t slot);

// ---- Figures, read from the simulator's records whichever engine plays ----

int16_t Football_GetPlayerMatchRating(int16_t side, int16_t slot);
int16_t Football_GetPlayerSpirit(int16_t side, int16_t slot);
int16_t Football_GetPlayerDeadball(int16_t side, int16_t slot);
int16_t Football_GetPlayerPower(int16_t side, int16_t slot);
int16_t Football_GetPlayerComposure(int16_t side, int16_t slot);
int16_t Football_GetPlayerShooting(int16_t side, int16_t slot);
int16_t Football_GetPlayerShirt(int16_t side, int16_t slot);
int16_t Football_GetPlayerTiredness(int16_t side, int16_t slot);
int16_t Football_GetPlayerExperiencePercent(int16_t side, int16_t slot);
// The slot in each of the eleven formation places; the count of those places whose player is on the
// pitch.
int16_t Football_GetLineUp(int16_t side, LiveLineUp& list);

// ---- Set pieces and the captain ----

void Football_SetCornerTaker(int16_t side, int16_t slot);
void Football_SetFreeKickTaker(int16_t side, int16_t slot);
void Football_SetDirectFreeKickTaker(int16_t side, int16_t slot);
void Football_SetPenaltyTaker(int16_t side, int16_t slot);
void Football_SetCaptain(int16_t side, int16_t slot);
int16_t Football_IsCornerTaker(int16_t side, int16_t slot);
int16_t Football_IsFreeKickTaker(int16_t side, int16_t slot);
int16_t Football_IsDirectFreeKickTaker(int16_t side, int16_t slot);
int16_t Football_IsPenaltyTaker(int16_t side, int16_t slot);
int16_t Football_IsCaptain(int16_t side, int16_t slot);
// The slot proposed for the role (-1 when the simulator finds nobody).
int16_t Football_PickFreeKickTaker(int16_t side);
int16_t Football_PickDirectFreeKickTaker(int16_t side);
int16_t Football_PickPenaltyTaker(int16_t side);
int16_t Football_PickCaptain(int16_t side);

// ---- Changes of the team ----

// The slot coming on takes the place of the slot going off; the side's team-change request is
// cleared and one more substitution counted.
void Football_SubstitutePlayer(int16_t side, int16_t on, int16_t off);
// The two players exchange their places of the team sheet.
void Football_SwapPlayers(int16_t side, int16_t a, int16_t b);

// ---- Status ----

int16_t Football_IsPlayerStretcheredOff(int16_t side, int16_t slot);
int16_t Football_IsPlayerOnBench(int16_t side, int16_t slot);
int16_t Football_IsPlayerOnPitch(int16_t side, int16_t slot);
// The player's 80-byte PlayerMatchStats block: from the simulator's player record, or built from the 3D
// figure's counters (bytes the figure does not fill keep what the block held).
void Football_FillPlayerMatchStats(uint8_t* block, int16_t side, int16_t slot);
// Non-zero when the player played outfield (simulator: 1) or in goal (simulator: -1).
int16_t Football_HasPlayedOutfield(int16_t side, int16_t slot);
int16_t Football_HasPlayedInGoal(int16_t side, int16_t slot);
int16_t Football_HasPlayed(int16_t side, int16_t slot);
// The name: the simulator's name text, or the 3D figure's record, which opens with it.
const char* Football_GetPlayerName(int16_t side, int16_t slot);
int16_t Football_GetSubstitutionsUsed(int16_t side);
// The slot at the position; fatal in the simulator when nobody stands there.
int16_t Football_GetPlayerInPosition(int16_t side, int16_t position);
// The position of the slot; fatal in the 3D match when the figure stands in none.
int16_t Football_GetPlayersPosition(int16_t side, int16_t slot);
