#include "support/daywalker.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/texts.h"
#include "season/fixtures.h"
#include "season/textmess.h"
#include "support/world.h"

namespace {

class DayWalkerTest : public SeasonTest {
protected:
    // A world of the nation's leagues whose first season is laid out as a new game lays it out; the key
    // days of each season walked are kept.
    void MakeWorld(DayWalker& walker) {
        BuildWorld({.nation = SeasonCalendar.PlayedNation, .squadSize = 0, .statTables = false});
        walker.AddSeasonStart(LayOutFirstSeason);
        walker.AddSeasonStart([this](DayWalker&) { keyDays_.push_back(SeasonCalendar); });
    }
    std::vector<SeasonCalendarRecord> keyDays_;

    // Per season and day, the kinds of message shown: a news kind, or 1030 for the reopening box.
    static std::map<std::pair<int, int>, std::vector<int>> MessageKinds(const DayWalker& walker) {
        std::map<std::pair<int, int>, std::vector<int>> kinds;
        for (const WalkedEvent& m : walker.Messages()) {
            int kind = m.text == GetText(1030) ? 1030 : -1;
            for (int k : {36, 37, 38})
                for (const char* variant : NewsTemplates[static_cast<size_t>(k)])
                    if (variant && m.text == variant) kind = k;
            kinds[{m.season, m.day}].push_back(kind);
        }
        return kinds;
    }
};

TEST_F(DayWalkerTest, TenSeasonsFromTheFirstDay) {
    DayWalker walker;
    walker.KeepProcesses(true);
    MakeWorld(walker);
    std::set<std::pair<int, int>> februaryEnds; // year, last day of February
    walker.AddInvariant("February ends", [&februaryEnds](const DayWalker&) {
        if (SeasonCalendar.Month == 2 && SeasonCalendar.DayOfMonth == 1)
            februaryEnds.insert({SeasonCalendar.Year, 0});
        if (SeasonCalendar.Month == 1 && SeasonCalendar.DayOfMonth >= 28)
            februaryEnds.insert({SeasonCalendar.Year, SeasonCalendar.DayOfMonth});
        return true;
    });
    walker.WalkSeasons(10);
    ASSERT_FALSE(walker.Failed());

    EXPECT_EQ(SeasonCalendar.SeasonNumber, 10);
    ASSERT_EQ(walker.Seasons().size(), 11u);
    EXPECT_EQ(walker.Seasons()[0].firstWeekday, kSaturday);
    int64_t days = 0;
    for (int k = 0; k < 10; ++k) {
        const WalkedSeason& s = walker.Seasons()[static_cast<size_t>(k)];
        EXPECT_EQ(s.number, k);
        EXPECT_EQ(s.firstDay, (CivilDate{1998 + k, 6, 11})) << k;
        EXPECT_EQ(s.days, IsLeapYear(1999 + k) ? 366 : 365) << k;
        days += s.days;
    }
    EXPECT_EQ(walker.DaysWalked(), days);
    EXPECT_EQ(walker.Seasons()[10].firstDay, (CivilDate{2008, 6, 11}));

    for (int year = 1999; year <= 2008; ++year) {
        bool leap = year % 4 == 0;
        EXPECT_EQ(februaryEnds.count({year, 29}), leap ? 1u : 0u) << year;
        EXPECT_EQ(februaryEnds.count({year, 28}), 1u) << year;
    }

    // Each season: one reminder a week before, one on the eve, one on the day of the three deadlines
    // that fall together, and one reopening, and no other day of these messages (the clubs' news, such as
    // the sackings of the managers' reviews, comes on days of its own).
    auto kinds = MessageKinds(walker);
    size_t deadlineDays = 0;
    for (const auto& [day, shown] : kinds)
        deadlineDays += std::count_if(shown.begin(), shown.end(), [](int k) { return k != -1; }) > 0 ? 1 : 0;
    EXPECT_EQ(deadlineDays, 40u);
    ASSERT_EQ(keyDays_.size(), 11u);
    int sortingDays = 0;
    for (int season = 0; season < 10; ++season) {
        const int first = keyDays_[static_cast<size_t>(season)].FirstLeagueDay;
        // The first Saturday on or after day 0, then four weeks to the lower divisions' start.
        EXPECT_EQ(first, (7 - walker.Seasons()[static_cast<size_t>(season)].firstWeekday) % 7 + 28) << season;
        sortingDays += keyDays_[static_cast<size_t>(season)].Finalday + 1;
        const std::pair<int, int> expected[] = {
            {first + 233 - 8, 36}, {first + 233 - 1, 37}, {first + 233, 38}, {first + 307, 1030}};
        for (auto [day, kind] : expected) {
            std::vector<int> shown = kinds[std::make_pair(season, day)];
            std::erase(shown, -1); // the clubs' news of the day
            EXPECT_EQ(shown, std::vector<int>{kind}) << season;
        }
    }

    std::map<std::string, int> calls;
    for (const WalkedEvent& p : walker.Processes()) ++calls[p.text];
    EXPECT_EQ(calls["NewSeason"], 10);
    EXPECT_EQ(calls["CountDownContracts"], 120);        // one a month from August 1998 to July 2008
    EXPECT_EQ(calls["PayPlayerWages"], (days + 5) / 7); // the Mondays after the first Saturday
    EXPECT_EQ(calls["StartPendingBans"], days / 7);
    EXPECT_EQ(calls["DailyClubFinances"], days);
    EXPECT_EQ(calls["AwardManagerOfMonth"], 10 * 9 * 5); // the ends of August to April, five divisions
    EXPECT_EQ(calls["SortLeagueTables"], sortingDays);
}

TEST_F(DayWalkerTest, DeadlinesApartHaveTheirOwnReminders) {
    SeasonCalendar.PlayedNation = 2;
    DayWalker walker;
    MakeWorld(walker);
    walker.WalkSeasons(1);
    ASSERT_FALSE(walker.Failed());
    // Nation 2's leagues start on the seventh Saturday.
    const int first = keyDays_[0].FirstLeagueDay;
    EXPECT_EQ(first, 49);
    std::map<std::pair<int, int>, std::vector<int>> expected;
    for (int deadline : {first + 2, first + 64, first + 156}) {
        expected[{0, deadline - 8}] = {36};
        expected[{0, deadline - 1}] = {37};
        expected[{0, deadline}] = {38};
    }
    for (int reopen : {first + 33, first + 125, first + 275}) expected[{0, reopen}] = {1030};
    EXPECT_EQ(MessageKinds(walker), expected);
}

TEST_F(DayWalkerTest, AnInvariantThatBreaksStopsTheWalk) {
    DayWalker walker;
    MakeWorld(walker);
    int days = 0;
    walker.AddInvariant("fewer than five days", [&days](const DayWalker& w) {
        ++days;
        return w.DaysWalked() < 5;
    });
    EXPECT_NONFATAL_FAILURE(walker.WalkDays(20), "invariant 'fewer than five days' broken (after 5 days");
    EXPECT_TRUE(walker.Failed());
    EXPECT_EQ(days, 5);
}

TEST_F(DayWalkerTest, ItNoticesACalendarThatGoesWrong) {
    struct {
        void (*spoil)();
        const char* message;
    } cases[] = {
        {[] { ++SeasonCalendar.DayOfMonth; }, "the date is not 16/7/1998 (after 5 days"},
        {[] { SeasonCalendar.Weekday = 3; }, "the weekday has lost count"},
        {[] { ++SeasonCalendar.DayNo; }, "day 6 follows day 4"},
        {[] { InsertFixture(2, 0, 1, 2, 0), Write(FixtureTable[1], FixtureBits::DayNo, 1); },
         "fixture table: record 1 has day 1 after day 2"},
    };
    for (auto c : cases) {
        ResetDatabaseState();
        DayWalker walker;
        MakeWorld(walker);
        walker.AddBeforeDay([&c](DayWalker& w) {
            if (w.DaysWalked() == 4) c.spoil();
        });
        EXPECT_NONFATAL_FAILURE(walker.WalkDays(10), c.message);
        EXPECT_EQ(walker.DaysWalked(), 5);
    }
}

} // namespace
