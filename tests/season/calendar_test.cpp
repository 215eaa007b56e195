/*
 * Drives the calendar one day at a time and checks the date, the order of the daily processes and
 * the message boxes. DailyStep moves the date and, in mode 1, runs the day's work; AdvanceOneDay
 * wraps it, adding the league and cup work, the day count and the turn of the season. A hook set
 * in SetUp writes the name of each process into g_calls, which the tests compare with lists joined
 * from the constants below. Months count from 0, and weekdays run from 0 for Saturday to 6 for
 * Friday.
 */
#include "database/club.h"
#include "database/gamedate.h"
#include "season/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fixturetable.h"
#include "database/texts.h"
#include "platform/random.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/leaguefixtures.h"
#include "season/seasondrivers.h"
#include "season/textmess.h"
#include "support/daywalker.h"
#include "support/fatal.h"
#include "support/messageboxes.h"
#include "support/world.h"

namespace {

using Names = std::vector<std::string>;

// The two lists grow together, so an index into g_calls also finds the progress at the moment of
// that call. Both must start empty at the same time for this to hold.
Names g_calls;
std::vector<ProgressStepsRecord> g_progress;

// The hook the calendar calls for each process. A negative argument means that the process has
// none, so its name is stored alone; otherwise it is stored as in "AwardManagerOfMonth(2)".
void RecordProcess(const char* name, int16_t argument) {
    // The team selection inside the squad business releases each club's unpicked reserves: that is
    // the squad business's own step, not one of the calendar's.
    if (std::string(name) == "ReleaseUnpickedReserves") return;
    g_calls.push_back(argument < 0 ? std::string(name)
                                   : std::string(name) + "(" + std::to_string(argument) + ")");
    g_progress.push_back(ProgressSteps);
}

Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The argument 1 marks the daily run of the squad business; the turn of the season runs it with 0.
const Names kEveryDay = {"ComputerClubsDaily", "ReviewClubManagers", "HealInjuries", "ClearReservePicks",
                         "ManageAllClubSquads(1)"};
const Names kNewMonth = {"CountDownContracts", "TurnOverStaffMarket", "HireComputerClubStaff"};
const Names kBoard = {"BoardFormReview"};
const Names kMondayWork = {"BalanceMoneyPool", "BuildClubStrengthTable", "ResetWeeklyFinances",
                           "PayPlayerWages",   "CountDownLoans",         "DecayTeamSkills",
                           "YouthIntake"};
const Names kFinances = {"DailyClubFinances"};
const Names kSaturdayWork = {"AdjustLeviesAndDebts", "StartPendingBans"};

// Both awards of a division come before those of the next, so the list is interleaved and not
// grouped by award.
Names Awards(int divisions) {
    Names names;
    for (int d = 0; d < divisions; ++d) {
        names.push_back("AwardManagerOfMonth(" + std::to_string(d) + ")");
        names.push_back("ReportPromisingYoungster(" + std::to_string(d) + ")");
    }
    return names;
}

class CalendarTest : public SeasonTest {
protected:
    // The season fixtures are built first and then cleared, which leaves the tables without
    // matches to play. The hook is set after that, so none of the set-up's own calls reach the
    // lists. The days 28 and 300 are the bounds that the month-end and end-of-season cases below
    // rely on.
    void SetUp() override {
        SeasonTest::SetUp();
        // The clubs of the tables, which the game days sort, and nothing in the fixture table.
        BuildWorld({.nation = 0, .squadSize = 0, .statTables = false});
        BuildSeasonFixtures();
        ClearFixturesAndStandings();
        g_calls.clear();
        g_progress.clear();
        SetDayProcessHook(RecordProcess);
        SeasonCalendarRecord& c = SeasonCalendar;
        c.FirstLeagueDay = 28;
        c.Finalday = 300;
        c.DeadlineDay = {250, 250, 250};
        c.ReopenDay = {320, 320, 320};
    }
    void TearDown() override {
        // The hook is global and would otherwise go on recording in tests that do not expect it.
        SetDayProcessHook(nullptr);
        SeasonTest::TearDown();
    }

    // Sets the fields as given, without checking that the weekday or DayNo fits the date, so that
    // a test can combine them freely.
    static void SetDate(int weekday, int day, int month, int year, int dayNo) {
        SeasonCalendarRecord& c = SeasonCalendar;
        c.Weekday = static_cast<int16_t>(weekday);
        c.DayOfMonth = static_cast<int16_t>(day);
        c.Month = static_cast<int16_t>(month);
        c.Year = static_cast<int16_t>(year);
        c.DayNo = static_cast<int16_t>(dayNo);
    }

    // The harmony check depends on a random draw, so it is left out wherever a fixed list of calls
    // is expected; its own test covers it.
    static Names CallsWithoutHarmony() {
        Names names;
        for (const std::string& n : g_calls)
            if (n != "CheckSquadHarmony") names.push_back(n);
        return names;
    }
    MessageBoxCapture boxes_;
};

TEST_F(CalendarTest, QuietStepsFollowTheCivilCalendar) {
    SetDate(kSaturday, 11, 6, 1998, 0);
    int64_t start = DaysFromCivil({1998, 6, 11});
    // 3 * 366 = 1098 days lead from 11 July 1998 to 13 July 2001, past 29 February 2000 and the
    // ends of two ordinary Februaries. The expected date is computed from the start each time, so
    // an error cannot cancel itself out.
    for (int day = 1; day <= 3 * 366; ++day) {
        DailyStep(0);
        CivilDate expected = CivilFromDays(start + day);
        ASSERT_EQ(SeasonCalendar.Year, expected.year) << day;
        ASSERT_EQ(SeasonCalendar.Month, expected.month) << day;
        ASSERT_EQ(SeasonCalendar.DayOfMonth, expected.day) << day;
        ASSERT_EQ(SeasonCalendar.Weekday, WeekdayOfDays(start + day)) << day;
    }
    // Mode 0 moves the date alone: no process, no box, and DayNo stays, since counting it is left
    // to AdvanceOneDay.
    EXPECT_EQ(SeasonCalendar.DayNo, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(CalendarTest, MonthAndYearEnds) {
    struct {
        CivilDate from;
        CivilDate to;
    } cases[] = {
        {{1998, 11, 31}, {1999, 0, 1}}, {{1999, 1, 28}, {1999, 2, 1}}, {{2000, 1, 28}, {2000, 1, 29}},
        {{2000, 1, 29}, {2000, 2, 1}},  {{1998, 8, 30}, {1998, 9, 1}}, {{1998, 9, 30}, {1998, 9, 31}},
    };
    for (auto c : cases) {
        // Both modes must turn the date alike. Weekday 6 is set each time so that its wrap to 0 is
        // tested along with the month.
        for (int16_t mode : {0, 1}) {
            SetDate(6, c.from.day, c.from.month, c.from.year, 100);
            DailyStep(mode);
            EXPECT_EQ(SeasonCalendar.Year, c.to.year);
            EXPECT_EQ(SeasonCalendar.Month, c.to.month);
            EXPECT_EQ(SeasonCalendar.DayOfMonth, c.to.day)
                << c.from.day << "/" << c.from.month << " mode " << mode;
            EXPECT_EQ(SeasonCalendar.Weekday, 0);
            EXPECT_EQ(SeasonCalendar.DayNo, 100);
        }
    }
}

TEST_F(CalendarTest, AMonthOutsideTheYearIsADataError) {
    // 12 and -1 are the first values outside 0 to 11 on either side, one tried in each mode.
    SeasonCalendar.Month = 12;
    EXPECT_DATA_ERROR(DailyStep(0), "DailyStep(): bad month '12'");
    SeasonCalendar.Month = -1;
    EXPECT_DATA_ERROR(DailyStep(1), "DailyStep(): bad month '-1'");
}

TEST_F(CalendarTest, EachProcessRunsOnItsDaysInItsOrder) {
    // The weekday is the one the step leaves: from 1 it arrives on a Monday, from 6 on a Saturday,
    // and the work belongs to the day of arrival. Likewise the last day of a month brings the new
    // month's work. Awards and the board review also need a DayNo strictly between FirstLeagueDay
    // and Finalday, so 142 has them while 28 and 300 do not. Nation 0 has five divisions to award,
    // nation 1 four.
    struct {
        const char* what;
        int weekday, day, month, year, dayNo, nation;
        Names expected;
    } cases[] = {
        {"midweek", 3, 15, 9, 1998, 96, 0, Join({kEveryDay, kFinances})},
        {"to a Monday", 1, 14, 8, 1998, 65, 0, Join({kEveryDay, kMondayWork, kFinances})},
        {"to a Saturday", 6, 18, 8, 1998, 69, 0, Join({kEveryDay, kFinances, kSaturdayWork})},
        {"month end in the league season", 2, 30, 10, 1998, 142, 0,
         Join({Awards(5), kEveryDay, kNewMonth, kBoard, kFinances})},
        {"month end in a nation of four divisions, to a Monday", 1, 31, 0, 1999, 204, 1,
         Join({Awards(4), kEveryDay, kNewMonth, kBoard, kMondayWork, kFinances})},
        {"month end before the league season, to a Saturday", 6, 31, 6, 1998, 20, 0,
         Join({kEveryDay, kNewMonth, kFinances, kSaturdayWork})},
        {"month end on the first league day", 3, 31, 7, 1998, 28, 0, Join({kEveryDay, kNewMonth, kFinances})},
        {"month end on Finalday", 3, 30, 3, 1999, 300, 0, Join({kEveryDay, kNewMonth, kFinances})},
        {"month end after Finalday", 4, 31, 4, 1999, 325, 0, Join({kEveryDay, kNewMonth, kFinances})},
    };
    for (const auto& c : cases) {
        SeasonCalendar.PlayedNation = static_cast<int8_t>(c.nation);
        SetDate(c.weekday, c.day, c.month, c.year, c.dayNo);
        g_calls.clear();
        DailyStep(1);
        EXPECT_EQ(CallsWithoutHarmony(), c.expected) << c.what;
    }
}

TEST_F(CalendarTest, SquadHarmonyIsCheckedFirstOnOneDayInSeven) {
    int checks = 0;
    for (uint32_t seed = 1; seed <= 700; ++seed) {
        SeedGameRandom(seed);
        bool due = GameRandom() % 7 == 0;
        // Seeding again makes the step draw the number just looked at. This works because the
        // harmony check takes the first random number of the step; a draw placed before it would
        // break the comparison.
        SeedGameRandom(seed);
        SetDate(3, 15, 9, 1998, 96);
        g_calls.clear();
        DailyStep(1);
        ASSERT_EQ(!g_calls.empty() && g_calls.front() == "CheckSquadHarmony", due) << seed;
        checks += due ? 1 : 0;
    }
    // One in seven of 700 seeds is about 100; the wide bounds allow for chance and still catch a
    // check that runs far too often or too rarely.
    EXPECT_GT(checks, 60);
    EXPECT_LT(checks, 140);
}

// A news text is picked from several wordings of its kind, so a match with one of them is enough.
// Empty entries are null pointers, which must not be compared with a string.
bool IsVariantOf(int16_t kind, const std::string& text) {
    for (const char* variant : NewsTemplates[static_cast<size_t>(kind)])
        if (variant && text == variant) return true;
    return false;
}

TEST_F(CalendarTest, OneDeadlineReminderADayWhateverFallsTogether) {
    // Kind 36 comes at DayNo 8 days before a deadline, 37 one day before and 38 on the day itself;
    // the reopening box comes on the reopening day. When several fall together, 36 and 37 go
    // before 38, and a reminder goes before the box. For deadlines 100 and 108, day 100 is 108 -
    // 8, so 36 wins over 38.
    struct {
        std::array<int16_t, 3> deadlines;
        std::array<int16_t, 3> reopens;
        int16_t day;
        int16_t kind; // a news kind, 1030 for the reopening box, -1 for nothing
    } cases[] = {
        {{100, 100, 100}, {150, 150, 150}, 92, 36},  {{100, 100, 100}, {150, 150, 150}, 99, 37},
        {{100, 100, 100}, {150, 150, 150}, 100, 38}, {{100, 100, 100}, {150, 150, 150}, 150, 1030},
        {{100, 100, 100}, {150, 150, 150}, 93, -1},  {{100, 100, 100}, {150, 150, 150}, 101, -1},
        {{100, 108, 200}, {150, 150, 150}, 100, 36}, // a week before one deadline, the day of another
        {{100, 101, 200}, {150, 150, 150}, 100, 37}, // the eve of one, the day of another
        {{100, 180, 260}, {92, 99, 210}, 92, 36},    // a reminder keeps the reopening quiet
        {{100, 180, 260}, {92, 99, 210}, 99, 37},    {{100, 180, 260}, {92, 99, 210}, 210, 1030},
        {{2, 64, 156}, {33, 125, 275}, 56, 36},      {{2, 64, 156}, {33, 125, 275}, 125, 1030},
    };
    for (const auto& c : cases) {
        SeasonCalendar.DeadlineDay = c.deadlines;
        SeasonCalendar.ReopenDay = c.reopens;
        SetDate(3, 15, 9, 1998, c.day);
        boxes_.Clear();
        DailyStep(1);
        if (c.kind == -1) {
            EXPECT_TRUE(boxes_.Texts().empty()) << c.day;
            continue;
        }
        // Three equal pairs must still give a single box. The assertion also guards the access to
        // the first text below.
        ASSERT_EQ(boxes_.Texts().size(), 1u) << c.day;
        if (c.kind == 1030)
            EXPECT_EQ(boxes_.Texts()[0], GetText(1030));
        else
            EXPECT_TRUE(IsVariantOf(c.kind, boxes_.Texts()[0])) << c.day << ": " << boxes_.Texts()[0];
    }
    // Day 92 would bring the reminder in mode 1, as the first case shows; a quiet step must not
    // show it.
    SetDate(3, 15, 9, 1998, 92);
    SeasonCalendar.DeadlineDay = {100, 100, 100};
    boxes_.Clear();
    DailyStep(0);
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(CalendarTest, AGameDayWrapsTheDailyStep) {
    // The season's end names the award winners of each of the five divisions.
    Names endOfSeason = {"SortLeagueTables", "ReorderClubRankingList", "EndOfSeason"};
    for (int d = 0; d < 5; ++d)
        for (const char* award :
             {"AwardManagerOfYear", "AwardPlayerOfYear", "AwardYoungPlayerOfYear", "AwardGoldenBoot"})
            endOfSeason.push_back(std::string(award) + "(" + std::to_string(d) + ")");
    // The extra work depends on the DayNo the day starts with: 300 is Finalday and 317 is 17 days
    // later, when the play-off finals are made. Days 301 and 318 show that neither is repeated on
    // the next day. The date is an ordinary midweek one, so no weekly or monthly work mixes in.
    struct {
        int16_t dayNo;
        Names before;
    } cases[] = {
        {50, {"SortLeagueTables"}}, {300, endOfSeason}, {317, {"CreatePlayOffFinals"}}, {301, {}}, {318, {}},
    };
    for (const auto& c : cases) {
        SetDate(3, 15, 9, 1998, c.dayNo);
        g_calls.clear();
        AdvanceOneDay();
        Names expected =
            Join({c.before, kEveryDay, kFinances, {"PostponeWaterloggedFixtures", "DoDailyCupWork"}});
        EXPECT_EQ(CallsWithoutHarmony(), expected) << c.dayNo;
        EXPECT_EQ(SeasonCalendar.DayNo, c.dayNo + 1);
    }
}

TEST_F(CalendarTest, DaysSinceLeagueStartCountTheDaysAfterTheFirstLeagueDay) {
    SetDate(3, 15, 9, 1998, 26);
    SeasonCalendar.DaysSinceLeagueStart = 0;
    // The four days end on DayNo 27, 28, 29 and 30. Day 28 is the first league day and still
    // counts 0, so 29 gives 28 + 1 - 28 = 1.
    for (int expected : {0, 0, 1, 2}) {
        AdvanceOneDay();
        EXPECT_EQ(SeasonCalendar.DaysSinceLeagueStart, expected) << SeasonCalendar.DayNo;
    }
}

TEST_F(CalendarTest, ASeasonEndingInALeapYearPlaysDay365) {
    struct {
        int year;
        int16_t lastDayNo; // on 10 July
    } cases[] = {{1999, 364}, {2000, 365}, {2001, 364}};
    for (auto c : cases) {
        // Starts on 9 July, so the first step reaches the last day of the season and the second
        // its turn on 11 July. The season ending in 2000 contains 29 February and so has 366 days,
        // numbered 0 to 365; a turn at a fixed DayNo would come a day early there.
        SetDate(3, 9, 6, c.year, c.lastDayNo - 1);
        SeasonCalendar.SeasonNumber = 4;
        AdvanceOneDay();
        EXPECT_EQ(SeasonCalendar.DayNo, c.lastDayNo);
        EXPECT_EQ(SeasonCalendar.SeasonNumber, 4);
        AdvanceOneDay();
        EXPECT_EQ(SeasonCalendar.DayNo, 0) << c.year;
        EXPECT_EQ(SeasonCalendar.SeasonNumber, 5);
        EXPECT_EQ(SeasonCalendar.DayOfMonth, 11);
        EXPECT_EQ(SeasonCalendar.Month, 6);
    }
}

TEST_F(CalendarTest, TheTurnOfTheSeasonResetsThePoolAndRunsItsStepsInOrder) {
    SetDate(3, 10, 6, 1999, 364);
    // The values set here differ from those expected after the turn, so the checks cannot pass on
    // what was there before.
    SeasonCalendar.PoolTax = 25;
    SeasonCalendar.TxLevy = 12;
    SeasonCalendar.InterestRate = 3;
    MoneyPool = 123;
    g_calls.clear();
    AdvanceOneDay();

    EXPECT_EQ(SeasonCalendar.SeasonNumber, 1);
    EXPECT_EQ(SeasonCalendar.DayNo, 0);
    EXPECT_EQ(SeasonCalendar.PoolTax, 17);
    EXPECT_EQ(SeasonCalendar.TxLevy, 17);
    EXPECT_EQ(SeasonCalendar.InterestRate, 1);
    EXPECT_EQ(MoneyPool, 400000000);
    EXPECT_EQ(ProgressSteps.total, kNoProgress);
    EXPECT_EQ(ProgressSteps.current, kNoProgress);

    const Names steps = {"ShiftHonoursRoll",          "CarryOverEuropeanHolders",  "SelectEuropeanEntrants",
                         "ClearFixturesAndStandings", "BuildSeasonFixtures",       "RebuildReservePool",
                         "ManageAllClubSquads(0)",    "SeedEuropeanCups",          "BuildClubStrengthTable",
                         "BuildDivisionClubLists",    "ArrangePreSeasonFriendlies"};
    // The old season's last day finishes its daily and cup work before NewSeason starts. The
    // accounts are settled next, then come the counted steps, and the finance reset closes the
    // turn.
    Names expected = Join({kEveryDay,
                           kFinances,
                           {"PostponeWaterloggedFixtures", "DoDailyCupWork", "NewSeason"},
                           {"SettleUnplayedPlayOffFinals", "SkimRichClubs", "PaySponsorship",
                            "UpdateClubStadiums", "EndOfSeasonSquads", "ResetMoneyPool",
                            "TBX_ClearHumanSales", "TBX_ClearHumanOffers", "TBX_ClearTodaysBids"},
                           steps,
                           {"ResetSeasonFinances", "CarryBalanceForward"}});
    // The list must match before the progress is read, because the index below is counted from its
    // end.
    ASSERT_EQ(CallsWithoutHarmony(), expected);

    // Each of the eleven steps starts with the steps before it counted as done.
    size_t first = g_calls.size() - steps.size() - 2;
    for (size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(g_progress[first + k].total, steps.size());
        EXPECT_EQ(g_progress[first + k].current, k);
    }
}

} // namespace
