// The entry points through which the front end drives the season: a new game, the start of play, the
// matches of a day and the day itself, in the orders the front end keeps.
#pragma once

#include <cstdint>

void TBX_NewGameSetup();
// Every field of every transfer log record -1.
void TBX_ClearTransferLog();
// One day on; a new season rebuilds human manager 1's training table. The screens put up the busy
// pointer around it.
void TBX_DoDay();
// The next unplayed fixture of today: 1, 1000 for one of the human fixture's competition, 0 when the
// day is done. The fixture goes to the out-parameter.
int16_t TBX_PlayMatchDay(int16_t* fixture);
void TBX_FindHumanFixtureToday();
int16_t TBX_ReorderTodaysFixtures();
void TBX_HireComputerClubStaff();
void TBX_ManageAllClubSquads(int16_t mode);
void TBX_HireCoachesForHumanClubs();
// Picks the club's team from its own squad list, by its own manager's formation.
void TBX_SelectClubTeam(int16_t club, int16_t substitutes);
void TBX_StoreTeamTrainingSettings();
void TBX_ResetTeamTrainingWheels();
void TBX_BuildSquadTrainingTable(int16_t club);
void TBX_InstallHumanManager(int16_t manager, int16_t oldManager);
