/*
 * Holds what the competition screens share: a lookup from MenuOption to the item set to show,
 * helpers for their click handlers, the fixture sort and the text lookups. Handlers steer by
 * return value: LeaveFor stores the next option and returns kMenuLeave, while kMenuStaySkip keeps
 * the present screen.
 */
#include "menus/screens/competitions.h"

#include "database/funcs.h"
#include "database/screendata.h"
#include "menus/menucont.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/clubresults.h"
#include "menus/screens/cupfixtures.h"
#include "menus/screens/cuprun.h"
#include "menus/screens/leaguefixtures.h"
#include "menus/screens/leaguehistory.h"
#include "menus/screens/weekfixtures.h"
#include "query/records.h"

const MenuItem* CompetitionScreenSet(int16_t option) {
    switch (option) {
        case 8: return ClubFixturesScreen;
        case 9: return LeagueTableScreen;
        case 11: return WeeksFixturesScreen;
        case 12: return WeeksResultsScreen;
        case 13: return LeagueFixturesScreen;
        case 14: return CupRunScreen;
        case 24: return CupsChooserScreen;
        case 25: return CupScreen;
        case 32: return LeagueResultsScreen;
        case 33: return CupResultsListScreen;
        case 47: return ClubResultsScreen;
        case 63: return LeagueHistoryScreen;
        case 64: return ChampLeagueScreen;
        default: return nullptr;
    }
}

int16_t ShowClubSquad(int16_t club) {
    if (club < 0) return kMenuStaySkip;
    ClubOnShow = club;
    return LeaveFor(2);
}

int16_t LeaveFor(int16_t option) {
    MenuOption = option;
    return kMenuLeave;
}

int16_t OpensPopUp(MenuHotspot*) {
    return kMenuStaySkip;
}

int16_t EscapeStays() {
    return kMenuStaySkip;
}

void SortFixturesByDay(std::span<int16_t> fixtures, bool newestFirst) {
    // Each pass carries the last fixture in the wanted order to the end, so the compared part
    // shrinks by one. Days 5, 3, 4 become 3, 4, 5 in the first pass; the second swaps nothing and
    // ends the sort.
    for (size_t pass = 1; pass < fixtures.size(); ++pass) {
        bool swapped = false;
        for (size_t i = 0; i + pass < fixtures.size(); ++i) {
            const int32_t a = TBX_GetFixtureDayNo(fixtures[i]);
            const int32_t b = TBX_GetFixtureDayNo(fixtures[i + 1]);
            // Both comparisons are strict, so fixtures of equal days are not swapped and keep
            // their order.
            if (newestFirst ? a < b : a > b) {
                std::swap(fixtures[i], fixtures[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

CompetitionTexts GetCompetitionTexts(int16_t code) {
    CompetitionTexts t{-1, -1, -1};
    t.name = TBX_GetCompetitionTextIds(code, &t.round, &t.leg);
    return t;
}

int16_t ClubNameTextId(int16_t club) {
    return TBX_GetTeamTextId(TBX_GetClubTeamNumber(club));
}
