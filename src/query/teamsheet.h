// The team sheet before a match and the squad screens: who can play in the club's next match, the
// captains, each player's status icon, and the squad list with its count.
#pragma once

#include <cstdint>

// Builds the club's SquadList and returns its count, also kept in QuerySquadCount.
int16_t TBX_BuildSquadList(int16_t club);
// The squad players in shirts 1 .. 11 with the captain flag.
int16_t TBX_CountCaptainsInTeam(int16_t club);
// 1 when every player of the sheet (shirts 1 .. 11 and the next match's bench) can play in the club's
// next match, else 0. With nobody unselected who could play, the first who cannot loses his shirt.
int16_t TBX_CheckTeamSelection(int16_t club);

// The status icons of the squad screens.
constexpr int16_t kIconInjured = 96;      // injury types 1 .. 7
constexpr int16_t kIconBadlyInjured = 97; // types 8 and above
constexpr int16_t kIconIll = 101;         // type 0
constexpr int16_t kIconOnDuty = 100;
constexpr int16_t kIconSuspended = 99;
constexpr int16_t kIconCupTied = 102;
constexpr int16_t kIconAvailable = 2;
// The first that holds: injured, on international duty, suspended, cup-tied for his club's next cup match.
int16_t TBX_GetPlayerStatusIcon(int16_t player);

int16_t TBX_FindPatientSlot(int16_t player);
int16_t TBX_IsPlayerCupTied(int16_t player);
int16_t TBX_GetSide(int16_t player);
int16_t TBX_FindClubManager(int16_t club);
// Fills the free shirts 1 .. 16 of the club's team.
void TBX_CompleteClubTeam(int16_t club, int16_t substitutes, int16_t mode);
int16_t TBX_GetPlayerCaptain(int16_t player);
void TBX_SetPlayerCaptain(int16_t player, int16_t flag);
