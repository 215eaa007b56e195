// The query layer's entry points through which the front end drives the season, and the records
// that the match day writes after a played match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/club.h"
#include "database/handover.h"
#include "season/fixtures.h"

// The front end's entry points.
void TBX_NewGameSetup();
void TBX_ClearTransferLog();
void TBX_DoDay();
int16_t TBX_PlayMatchDay(int16_t* fixture);
void TBX_FindHumanFixtureToday();
int16_t TBX_ReorderTodaysFixtures();
void TBX_HireComputerClubStaff();
void TBX_ManageAllClubSquads(int16_t mode);
void TBX_HireCoachesForHumanClubs();
void TBX_SelectClubTeam(int16_t club, int16_t substitutes);
void TBX_ShowBlankBackground();
void TBX_RunMatchDayScreen();
void TBX_StoreTeamTrainingSettings();
void TBX_ResetTeamTrainingWheels();
void TBX_BuildSquadTrainingTable(int16_t club);
void TBX_InstallHumanManager(int16_t manager, int16_t oldManager);

// After a played match, for one side; the callers guarantee a valid record and a side of 0 or 1.
void TBX_ClearFixturePlayerReports(FixtureRecord* fixture, int16_t side);
void TBX_SetFixturePlayerReport(FixtureRecord* fixture, int16_t side, int16_t player, int16_t slot,
                                const uint8_t* sideResult);
void TBX_AddMatchGoals(ClubRecord* club, const uint8_t* sideResult, int16_t side, const uint8_t* matchResult);
void TBX_AddMatchBookings(ClubRecord* club, const uint8_t* sideResult);
void TBX_AddMatchMiscStats(ClubRecord* club, const uint8_t* sideResult, int16_t column);
