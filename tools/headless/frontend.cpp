#include "headless/frontend.h"

#include <algorithm>

#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "menus/gfx_gen.h"
#include "menus/menucont.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "query/humanbusiness.h"
#include "query/jobs.h"
#include "query/records.h"
#include "query/seasonentry.h"
#include "query/teamsheet.h"
#include "season/clubnumbers.h"
#include "season/friendlies.h"
#include "season/leaguetable.h"
#include "season/training.h"

std::vector<int16_t> LeagueClubs() {
    std::vector<int16_t> clubs;
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (GetClubSlot(club) >= 0 && GetClubNation(club) == SeasonCalendar.PlayedNation &&
            GetClubDivision(club) < kLeagueDivisions)
            clubs.push_back(club);
    return clubs;
}

void HeadlessNewGame(int8_t nation, uint32_t seed) {
    SeedGameRandom(seed);
    SeasonCalendar.PlayedNation = nation;
    SetBusyPointer(1);
    // On the hand-driven clock every pump is a tick, so a shown busy pointer would be redrawn and
    // presented every few polls of the new game's sorts: it stands still instead.
    SuspendBusyPointer(1);
    TBX_ClearTransferLog();
    TBX_NewGameSetup();
    SuspendBusyPointer(0);
    SetBusyPointer(0);
}

void HeadlessTakeCharge(int16_t manager, int16_t club) {
    SetBusyPointer(1);
    TBX_ReleaseHumanClubs(manager);
    TBX_SetClubControl(club, manager);
    TBX_InstallHumanManager(manager, TBX_FindClubManager(club));
    TBX_ManageAllClubSquads(1);
    ResetCustomTactics();
    const auto own = static_cast<int16_t>(manager - 1);
    const int32_t clubRep = GetClubRep(club);
    if (GetPlayerReputation(own) < clubRep) SetPlayerRep(own, std::max<int32_t>(12, clubRep * 75 / 100));
    SetPieceChoice.fill(-1);
    TBX_SetPlayerShirt(own, 0);
    TBX_SetJobOfferManager(0);
    BuildSquadTrainingTable(TBX_FindHumanClub(1));
    SetBusyPointer(0);
}

void HeadlessStartOfPlay() {
    SetBusyPointer(1);
    TBX_HireComputerClubStaff();
    TBX_ManageAllClubSquads(0);
    TBX_HireCoachesForHumanClubs();
    // The front end picks its own club's team here; with no human manager every league club is picked.
    const int16_t human = TBX_FindHumanClub(1);
    if (human >= 0)
        TBX_SelectClubTeam(human, kStartOfPlaySubstitutes);
    else
        for (int16_t club : LeagueClubs()) TBX_SelectClubTeam(club, kStartOfPlaySubstitutes);
    SetBusyPointer(0);
}

void HeadlessOrderTodaysFixtures() {
    ShuffleTodaysFixtures();
    TBX_ReorderTodaysFixtures();
}

void HeadlessPlayTodaysMatches() {
    // As the day screen starts: no goal flashed and no match on the ticker yet.
    ScoreFlashCount = 0;
    TickerMatchCount = 0;
    TBX_FindHumanFixtureToday();
    int16_t fixture = 0;
    while (TBX_PlayMatchDay(&fixture) != 0) {
    }
}

void HeadlessPlayDay() {
    // As the day-advance driver starts each day.
    TBX_ClearDailyTransferLists();
    HeadlessPlayTodaysMatches();
    SetBusyPointer(1);
    TBX_DoDay();
    SetBusyPointer(0);
}
