#include "report.h"

#include <cinttypes>
#include <cstdio>

#include "database/funcs.h"
#include "headless/statehash.h"
#include "season/calendar.h"
#include "season/clubnumbers.h"
#include "season/leaguetable.h"

namespace {

constexpr const char* kWeekdays[kDaysPerWeek] = {"Saturday",  "Sunday",   "Monday", "Tuesday",
                                                 "Wednesday", "Thursday", "Friday"};
constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

template <typename T, size_t N> const char* Named(const char* const (&names)[N], T index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : "?";
}

} // namespace

std::string DivisionLine(int16_t division) {
    std::string line = "Division " + std::to_string(division + 1) + ":";
    const char* separator = " ";
    for (uint8_t club : TableOrder[static_cast<size_t>(division)]) {
        if (club == kNoTableClub) continue;
        const LeagueStandingRecord& s = LeagueStanding[club];
        const int difference = s.HomeFor - s.HomeAgainst + s.AwayFor - s.AwayAgainst;
        char figures[64];
        std::snprintf(figures, sizeof figures, " (P%d Pts%d GD%+d)", s.Played, s.Points, difference);
        line += separator;
        line += TBX_GetTeamName(GetClubTeamNumber(club));
        line += figures;
        separator = ", ";
    }
    return line;
}

std::string ClosingLine(bool standInResults) {
    const SeasonCalendarRecord& c = SeasonCalendar;
    char text[160];
    std::snprintf(text, sizeof text, "%s %d %s %d, season %d day %d: state hash %016" PRIx64 "%s",
                  Named(kWeekdays, c.Weekday), c.DayOfMonth, Named(kMonths, c.Month), c.Year, c.SeasonNumber,
                  c.DayNo, GameStateHash(), standInResults ? " (stand-in results)" : "");
    return text;
}
