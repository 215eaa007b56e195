// The query layer's entry points through which the front end drives the season, and the records
// that the match day writes after a played match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/club.h"
#include "season/fixtures.h"

// One side block of MatchResult (side 0 home, side 1 away), as both match engines leave it.
constexpr size_t kMatchResultSideSize = 1770;
constexpr size_t kMatchResultGoals = 0;
constexpr size_t kMatchResultPlayerResults = 16;
constexpr size_t kPlayerResultSize = 90;
constexpr size_t kPlayerResultRating = 0;
constexpr size_t kPlayerResultGoals = 2;
constexpr size_t kPlayerResultCards = 4;
constexpr size_t kMatchResultPlayerOfMatch = 1546;
constexpr size_t kMatchResultGoalList = 1548;
constexpr int kMatchResultGoalEvents = 20;
constexpr size_t kGoalEventSize = 8;
constexpr size_t kMatchResultBookingList = 1708;
constexpr int kMatchResultBookings = 21;
constexpr size_t kMatchResultCounters = 1750;
constexpr int kMatchCounters = 10;
static_assert(kMatchResultCounters + kMatchCounters * 2 == kMatchResultSideSize);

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
