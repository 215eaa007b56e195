/*
 * Runs the squad business of the clubs that are due. It builds the visiting order, counts the
 * clubs acting today for the progress display, finds their managers in one go and then visits them
 * one by one. A league club's visit sets the shared squad list and manager first, since later
 * steps such as the contract renewal read that list. Other clubs go to their own squad step.
 */
#include "season/clubsquads.h"

#include "database/club.h"
#include "database/gamedate.h"
#include "database/teamnumbers.h"
#include "platform/poll.h"
#include "season/buying.h"
#include "season/contracts.h"
#include "season/foreignclubs.h"
#include "season/leaguetable.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"
#include "season/teamselection.h"
#include "season/transfermarket.h"

std::array<int16_t, kClubNumbers> ClubOrder = [] {
    std::array<int16_t, kClubNumbers> order{};
    order.fill(-1);
    return order;
}();

namespace {

// The played nation's team table's entries that name a team.
int16_t TeamTableEntries() {
    // The result is a count of named entries, which BuildClubOrder takes as the end of its club
    // number range; without a valid nation it is 0 and no foreign club is added.
    const int16_t nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kTeamTableNations) return 0;
    int16_t entries = 0;
    for (uint16_t team : TeamTable[static_cast<size_t>(nation)])
        if (team != kNoTeam) ++entries;
    return entries;
}

void VisitLeagueClub(int16_t club, int16_t mode, int16_t manager) {
    SquadManager = manager;
    BuildSquadList(club);
    const bool computer = GetClubControl(club) == 0;
    // The team is picked before the squad is assessed, and only when the shirt check returns -1,
    // so an existing selection stays.
    if (computer && AllShirtsAssigned(club, 11) == -1) SelectClubTeam(club, 0, kSelectForSquad, 0);
    if (computer) {
        AssessClubSquad(club);
        ClubTransferListing(club);
    }
    if (mode != 1) return;
    if (computer) {
        MarkKeyPlayersNotForSale(club);
        ListPlayersForLoan(club);
        ClubBuyPlayers(club);
    }
    // Not limited to computer clubs: a human manager's club without the contract clause set has
    // its contracts renewed here too. The renewal uses the squad list built at the start of the
    // visit.
    if (!GetClubContractClause(club)) RenewClubContracts(club);
}

} // namespace

void BuildClubOrder() {
    ClubOrder.fill(-1);
    size_t next = 0;
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsLeagueClub(club)) ClubOrder[next++] = club;
    const int16_t entries = TeamTableEntries();
    for (int16_t club = 0; club < entries && club < kClubNumbers; ++club) {
        if (GetClubNation(club) == SeasonCalendar.PlayedNation || GetClubDivision(club) >= kLeagueDivisions)
            continue;
        if (GetClubTeamNumber(club) == static_cast<int16_t>(kNoTeam)) continue;
        ClubOrder[next++] = club;
    }
}

bool ClubActsToday(int16_t club, int16_t mode) {
    if (mode == 0) return true;
    const SeasonCalendarRecord& c = SeasonCalendar;
    // Every club acts on the day the quiet days of a new game end (its first human day), every season.
    const int16_t nation = c.PlayedNation;
    if (nation >= 0 && nation < 3 && c.DayNo == kPreSeasonDays[nation]) return true;
    if (c.DayNo > c.Finalday) return club % 31 == c.DayOfMonth;
    // In the season clubs are spread over weekdays 2 .. 6: club 13 has remainder 3 and acts on
    // weekday 5. On the other weekdays no club is due by this rule.
    return club % 5 + 2 == c.Weekday;
}

void ManageAllClubSquads(int16_t mode) {
    BuildClubOrder();
    // Counted with the same test as the visits below, so that the progress ends exactly at its
    // total.
    int16_t acting = 0;
    for (int16_t club : ClubOrder)
        if (club >= 0 && ClubActsToday(club, mode)) ++acting;
    // Inside a longer sequence the front end goes on showing that sequence's progress.
    const bool ownProgress = ProgressSteps.total == kNoProgress;
    if (ownProgress) ProgressSteps = {static_cast<uint16_t>(acting), 0};

    // No visit moves a player or changes a manager, so the managers are found once for the run.
    std::array<int16_t, kClubNumbers> managers{};
    if (acting > 0) FindEveryClubManager(managers);
    for (int16_t club : ClubOrder) {
        if (club < 0 || !ClubActsToday(club, mode)) continue;
        if (ownProgress) ++ProgressSteps.current;
        Poll();
        const int16_t manager = managers[static_cast<size_t>(club)];
        if (IsLeagueClub(club))
            VisitLeagueClub(club, mode, manager);
        else
            ComputerClubSquadStep(club, mode, manager);
    }
    // Without this reset the next run would take itself for part of a longer sequence and show no
    // progress of its own.
    if (ownProgress) ProgressSteps = {kNoProgress, kNoProgress};
}
