#include "season/matchday.h"

#include "database/bitfield.h"
#include "database/club.h"
#include "season/calendar.h"
#include "season/fixtures.h"
#include "season/nationalsquads.h"

int16_t MatchHomeGoals = 0;
int16_t MatchAwayGoals = 0;
int16_t MatchHomeShootOutGoals = 0;
int16_t MatchAwayShootOutGoals = 0;
int16_t FirstLegHomeGoals = 0;
int16_t FirstLegAwayGoals = 0;
int16_t MatchAggregateRule = 0;

int16_t HumanFixtureCompetition = -1;
int16_t HumanFixtureDivision = -1;

void FindHumanFixtureToday() {
    int16_t human = -1;
    for (int16_t club = 0; club < kClubNumbers && human < 0; ++club)
        if (GetClubControl(club) != 0) human = club;
    HumanFixtureCompetition = -1;
    HumanFixtureDivision = -1;
    if (human < 0) return;
    for (const FixtureRecord& f : FixtureTable) {
        if (static_cast<int32_t>(Read(f, FixtureBits::DayNo)) != SeasonCalendar.DayNo) continue;
        const auto comp = static_cast<int16_t>(Read(f, FixtureBits::Comp));
        if (comp == kCompSpecial) continue;
        if (static_cast<int16_t>(Read(f, FixtureBits::Home)) != human &&
            static_cast<int16_t>(Read(f, FixtureBits::Away)) != human)
            continue;
        HumanFixtureCompetition = comp;
        if (comp == kCompLeague) HumanFixtureDivision = static_cast<int16_t>(GetClubDivision(human));
        return;
    }
}

// Filled in with the rest of its module; until then today has nothing to play.
int16_t PlayMatchDay(int16_t* /*fixture*/) {
    return 0;
}

void UpdateNationalDuty() {
    const int32_t today = SeasonCalendar.DayNo;
    for (const FixtureRecord& f : FixtureTable) {
        const auto day = static_cast<int32_t>(Read(f, FixtureBits::DayNo));
        if (day == kEmptyFixtureDay) break;
        if (static_cast<int32_t>(Read(f, FixtureBits::Comp)) != kCompSpecial) continue;
        const auto home = static_cast<int16_t>(Read(f, FixtureBits::Home));
        const auto away = static_cast<int16_t>(Read(f, FixtureBits::Away));
        if (day == today + 14) {
            BuildNationalSquad(home, away);
            BuildNationalSquad(away, home);
        } else if (day == today + 4) {
            CallUpNationalSquad(home);
            CallUpNationalSquad(away);
        } else if (day == today - 1) {
            ReleaseNationalSquad(home);
            ReleaseNationalSquad(away);
        }
    }
}
