#include "headless/frontend.h"

#include "database/club.h"
#include "menus/menucont.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "query/humanbusiness.h"
#include "query/seasonentry.h"
#include "season/calendar.h"
#include "season/clubnumbers.h"
#include "season/leaguetable.h"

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
    TBX_ClearTransferLog();
    TBX_NewGameSetup();
    SetBusyPointer(0);
}

void HeadlessStartOfPlay() {
    SetBusyPointer(1);
    TBX_HireComputerClubStaff();
    TBX_ManageAllClubSquads(0);
    TBX_HireCoachesForHumanClubs();
    // The front end picks its own club's team here; with no human manager every league club is picked.
    for (int16_t club : LeagueClubs()) TBX_SelectClubTeam(club, kStartOfPlaySubstitutes);
    SetBusyPointer(0);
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
    TBX_DoDay();
}
