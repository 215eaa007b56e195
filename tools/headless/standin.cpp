#include "headless/standin.h"

#include "database/smalltables.h"
#include "platform/random.h"
#include "season/calendar.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"

namespace {

int32_t g_played = 0;

// A home side scores a little more: 0 .. 4 goals at home, 0 .. 3 away.
constexpr int kHomeGoalRange = 5;
constexpr int kAwayGoalRange = 4;

void PlayFixture(int16_t index) {
    FixtureRecord& f = *GetFixtureRecord(index);
    const auto home = static_cast<uint32_t>(GameRandom() % kHomeGoalRange);
    const auto away = static_cast<uint32_t>(GameRandom() % kAwayGoalRange);
    Write(f, FixtureBits::HomeGoals, home);
    Write(f, FixtureBits::AwayGoals, away);
    if (GetFixtureComp(index) == kCompLeague)
        AddLeagueResult(static_cast<int16_t>(GetFixtureHome(index)),
                        static_cast<int16_t>(GetFixtureAway(index)), static_cast<int32_t>(home),
                        static_cast<int32_t>(away));
    ++g_played;
}

} // namespace

int16_t StandInPlayMatchDay(int16_t* fixture) {
    const int32_t today = SeasonCalendar.DayNo;
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = GetFixtureDayNo(i);
        if (day > today) break; // the table is sorted by day, empty records last
        if (day != today || GetFixtureHomeGoals(i) != kUnplayedGoals ||
            GetFixtureAwayGoals(i) != kUnplayedGoals)
            continue;
        PlayFixture(i);
        *fixture = i;
        return 1;
    }
    return 0;
}

void StandInPlayToday() {
    int16_t fixture = 0;
    while (StandInPlayMatchDay(&fixture) != 0) {
    }
}

int32_t StandInPlayedCount() {
    return g_played;
}

void ClearStandInPlayedCount() {
    g_played = 0;
}
