/*
 * Moves league matches off wet pitches in winter by copying each one to a later day and then
 * deleting the original. PostponeWaterloggedFixtures walks the fixture table and picks today's
 * unlucky matches; RescheduleFixture finds the new day and inserts the copy. The search rests on
 * BusyDays, a per-day table of the days on which either club already plays. Deleting is left to
 * the caller, so RescheduleFixture on its own leaves two records of the match.
 */
#include "season/postpone.h"

#include <array>

#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "platform/random.h"
#include "season/fixtures.h"
#include "season/textmess.h"

namespace {

constexpr int16_t kNewsWaterlogged = 10;
constexpr int kWetChancePercent = 5;
constexpr int kDrainedStyle = 5; // stands of this mean style or better keep the pitch playable

bool IsWinterMonth(int16_t month) {
    // Months count from 0, so 10 and 11 are November and December, 0 and 1 January and February.
    return month == 10 || month == 11 || month == 0 || month == 1;
}

int32_t FieldOf(int32_t i, FixtureBits::F bits) {
    return static_cast<int32_t>(Read(FixtureTable[static_cast<size_t>(i)], bits));
}

// Days on which either club has a competitive fixture.
std::array<bool, kEmptyFixtureDay + 1> BusyDays(int32_t home, int32_t away) {
    std::array<bool, kEmptyFixtureDay + 1> busy{};
    for (int32_t i = 0; i < kFixtureCount; ++i) {
        if (!IsCompetitiveCode(FieldOf(i, FixtureBits::Comp))) continue;
        int32_t h = FieldOf(i, FixtureBits::Home);
        int32_t a = FieldOf(i, FixtureBits::Away);
        if (h == home || h == away || a == home || a == away)
            busy[static_cast<size_t>(FieldOf(i, FixtureBits::DayNo))] = true;
    }
    return busy;
}

} // namespace

void PostponeWaterloggedFixtures() {
    const SeasonCalendarRecord& c = SeasonCalendar;
    if (!IsWinterMonth(c.Month)) return;
    for (int32_t i = 0; i < kFixtureCount;) {
        // Code and day are tested first, so a random number is drawn only for today's league
        // matches; rolls 0 to 4 pass. A match on neutral ground uses up its draw too but is never
        // moved.
        if (FieldOf(i, FixtureBits::Comp) != kCompLeague || FieldOf(i, FixtureBits::DayNo) != c.DayNo ||
            GameRandom() % 100 >= kWetChancePercent || FieldOf(i, FixtureBits::Neutral) != 0) {
            ++i;
            continue;
        }
        auto home = static_cast<int16_t>(FieldOf(i, FixtureBits::Home));
        auto away = static_cast<int16_t>(FieldOf(i, FixtureBits::Away));
        int32_t style =
            (GetClubStyle0(home) + GetClubStyle1(home) + GetClubStyle2(home) + GetClubStyle3(home)) / 4;
        // The mean is rounded down: stands 4, 4, 5, 5 give 18 / 4 = 4, which is still below the
        // limit. A style of 4 then postpones one time in five, while style 0 does so each time
        // because anything % 1 is 0.
        if (style >= kDrainedStyle || GameRandom() % (style + 1) != 0) {
            ++i;
            continue;
        }
        // RescheduleFixture and the news need the clubs of record i, so the record is deleted
        // last.
        RescheduleFixture(c.DayNo, i);
        SetNewsParams(home, away, -1, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsWaterlogged), 2, home, -1);
        DeleteFixture(i); // the next record is now at i
    }
}

void RescheduleFixture(int32_t postdate, int32_t i) {
    if (i < 0 || i >= kFixtureCount) DataError("RescheduleFixture: bad fixture index '%d'", i);
    const SeasonCalendarRecord& c = SeasonCalendar;
    int32_t comp = FieldOf(i, FixtureBits::Comp);
    int32_t home = FieldOf(i, FixtureBits::Home);
    int32_t away = FieldOf(i, FixtureBits::Away);
    int32_t neutral = FieldOf(i, FixtureBits::Neutral);
    auto busy = BusyDays(home, away);
    auto free = [&busy](int32_t day) { return !busy[static_cast<size_t>(day)]; };

    // Only days that a fixture can hold are searched.
    int32_t last = c.Finalday < kEmptyFixtureDay ? c.Finalday : kEmptyFixtureDay - 1;
    // A negative postdate opens the search at day 0; otherwise it starts the day after, so the
    // match never lands on postdate itself.
    int32_t first = postdate < 0 ? 0 : postdate + 1;
    // Counting backwards, the run is complete at its earliest day, and run / 2 steps forward to
    // its middle. With days 200 to 204 free and 205 busy, count reaches 5 at day 200 and the match
    // goes to 202.
    for (int32_t run : {5, 3}) {
        int32_t count = 0;
        for (int32_t day = last; day >= first; --day) {
            count = free(day) ? count + 1 : 0;
            if (count == run) {
                InsertFixture(day + run / 2, comp, home, away, neutral);
                return;
            }
        }
    }
    for (int32_t day = last; day >= first; --day) {
        if (free(day)) {
            InsertFixture(day, comp, home, away, neutral);
            return;
        }
    }
    DataWarning("no more fixture space on DayNo: '%d'", c.DayNo);
    DataWarning("no more fixture Finalday Postdate: '%d,%d'", c.Finalday, postdate);
    DumpFixtures();
    DataErrorExitSaying("no more fixture space on DayNo: '%d'\nno more fixture Finalday Postdate: '%d,%d'",
                        c.DayNo, c.Finalday, postdate);
}
