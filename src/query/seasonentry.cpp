/*
 * Passes the front end's calls on to the season code, most of them with their arguments unchanged.
 * Three entries do more: clearing the transfer log, moving on a day and picking a club's team,
 * which also depends on shared season state being set up first.
 */
#include "query/seasonentry.h"

#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "season/calendar.h"
#include "season/clubnumbers.h"
#include "season/clubsquads.h"
#include "season/matchday.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"
#include "season/staff.h"
#include "season/teamselection.h"
#include "season/training.h"
#include "season/transferlog.h"

void TBX_NewGameSetup() {
    NewGameSetup();
}

void TBX_ClearTransferLog() {
    // Bytes of 0xFF make a signed field of whatever width read as -1.
    for (TransferLogRecord& record : TransferLog) record.fill(0xFF);
}

void TBX_DoDay() {
    const int16_t season = SeasonCalendar.SeasonNumber;
    AdvanceOneDay();
    // The season number is compared across the day's advance, so the table is rebuilt just on the
    // day that changes it. The club is looked up afterwards, so it is the one manager 1 has by
    // then.
    if (SeasonCalendar.SeasonNumber != season) BuildSquadTrainingTable(FindHumanClub(1));
}

int16_t TBX_PlayMatchDay(int16_t* fixture) {
    return PlayMatchDay(fixture);
}

void TBX_FindHumanFixtureToday() {
    FindHumanFixtureToday();
}

int16_t TBX_ReorderTodaysFixtures() {
    return ReorderTodaysFixtures();
}

void TBX_HireComputerClubStaff() {
    HireComputerClubStaff();
}

void TBX_ManageAllClubSquads(int16_t mode) {
    ManageAllClubSquads(mode);
}

void TBX_HireCoachesForHumanClubs() {
    HireCoachesForHumanClubs();
}

void TBX_SelectClubTeam(int16_t club, int16_t substitutes) {
    // The manager and the squad list are shared globals. Both are set for this club before the
    // selection, or it would work from those of whichever club was handled last.
    SquadManager = FindClubManager(club);
    BuildSquadList(club);
    SelectClubTeam(club, substitutes, 0, 0);
}

void TBX_StoreTeamTrainingSettings() {
    StoreTeamTrainingSettings();
}

void TBX_ResetTeamTrainingWheels() {
    ResetTeamTrainingWheels();
}

void TBX_BuildSquadTrainingTable(int16_t club) {
    BuildSquadTrainingTable(club);
}

void TBX_InstallHumanManager(int16_t manager, int16_t oldManager) {
    InstallHumanManager(manager, oldManager);
}
