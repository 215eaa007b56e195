#include "menus/screens/clubfixtures.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/screendata.h"
#include "menus/menucont.h"
#include "platform/random.h"
#include "query/nation.h"
#include "support/database.h"
#include "support/fixturetable.h"
#include "support/world.h"

namespace {

constexpr int16_t kBlank = -32768;

// The club on show plays club `first + k` at home on day days[k], league matches, all unplayed
// (scored 2-1 when before today).
std::vector<LaidMatch> Programme(const std::vector<int32_t>& days, int16_t club = 0, int32_t first = 100) {
    std::vector<LaidMatch> m;
    for (size_t k = 0; k < days.size(); ++k) m.push_back({days[k], 0, club, first + int32_t(k), 2, 1});
    return m;
}

std::vector<int16_t> Shown() {
    std::vector<int16_t> v;
    for (int16_t c : ClubFixturesRowClub)
        if (c >= 0) v.push_back(c);
    return v;
}

class ClubFixturesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ClubOnShow = 0;
        ClubFixturesPageMode = 0;
        ClubFixturesFirstShown = ClubFixturesLastFound = -1;
    }
    // As the screen's entry does, then a pass.
    void Enter() {
        ClubFixturesScanDay = SeasonCalendar.DayNo;
        BuildClubFixturesPage();
    }
    void Arrow(int16_t mode) {
        ClubFixturesPageMode = mode;
        BuildClubFixturesPage();
    }
};

std::vector<int16_t> Opponents(int32_t from, int32_t to) {
    std::vector<int16_t> v;
    for (int32_t c = from; c <= to; ++c) v.push_back(int16_t(c));
    return v;
}

TEST_F(ClubFixturesTest, DownStepsFourteenMatchesAndUpThirteen) {
    std::vector<int32_t> days;
    for (int32_t k = 0; k < 40; ++k) days.push_back(3 + 4 * k);
    LayFixtures(Programme(days));
    Enter();
    EXPECT_EQ(Shown(), Opponents(100, 114));
    Arrow(2);
    EXPECT_EQ(Shown(), Opponents(114, 128)); // the old last row is the new first
    EXPECT_EQ(ClubFixturesPageMode, 0);
    Arrow(2);
    EXPECT_EQ(Shown(), Opponents(128, 139)); // the season's last twelve
    Arrow(1);
    EXPECT_EQ(Shown(), Opponents(115, 129)); // the old first row is row 13
    Arrow(1);
    EXPECT_EQ(Shown(), Opponents(102, 116));
    Arrow(1);
    EXPECT_EQ(Shown(), Opponents(100, 114)); // fewer than 13 before it: day 0
}

TEST_F(ClubFixturesTest, TheLastPageEndsWithTheSeasonAndItsDownArrowRebuildsIt) {
    LayFixtures(Programme({350, 352, 354, 356, 358}));
    SeasonCalendar.DayNo = 340;
    Enter();
    EXPECT_EQ(Shown(), Opponents(100, 104));
    EXPECT_EQ(ClubFixturesLastFound, -1);
    Arrow(2);
    EXPECT_EQ(Shown(), Opponents(100, 104));
}

TEST_F(ClubFixturesTest, APendingPageWhoseReferenceNeverComesIsBuiltPlainly) {
    LayFixtures(Programme({5, 6, 7}));
    Enter();
    // The up arrow on an empty page leaves a first-row reference from another club's page.
    ClubFixturesFirstShown = 2000;
    Arrow(1);
    EXPECT_EQ(Shown(), Opponents(100, 102));
    EXPECT_EQ(ClubFixturesPageMode, 0);
    BuildClubFixturesPage(); // and on the next pass too
    EXPECT_EQ(Shown(), Opponents(100, 102));
}

TEST_F(ClubFixturesTest, TheLastDayOfALeapSeasonIsShownWithItsRealWeekday) {
    // The season of 1999-2000 holds 29 February: 366 days, its day 365 Monday 10 July 2000.
    SeasonCalendar.Year = 2000;
    SeasonCalendar.DayNo = 360;
    LayFixtures(Programme({364, 365}));
    Enter();
    ASSERT_EQ(Shown(), Opponents(100, 101));
    EXPECT_EQ(ClubFixturesRows.day[1], 10);
    EXPECT_EQ(ClubFixturesRows.month[1], 7);
    EXPECT_EQ(ClubFixturesRows.weekday[1], 127 + 2); // "Mon."
    EXPECT_EQ(ClubFixturesRows.weekday[0], 127 + 1); // Sunday 9 July 2000
}

TEST_F(ClubFixturesTest, WeekdaysAreTheCalendarsInEverySeasonAndJanuaryDatesFallInTheNextYear) {
    struct Case {
        int16_t year, dayNo, day, month, weekday;
    };
    const Case cases[] = {
        {1998, 0, 11, 7, 0},   // Saturday 11 July 1998
        {1999, 0, 11, 7, 1},   // Sunday 11 July 1999
        {1999, 234, 1, 3, 4},  // Wednesday 1 March 2000, after 29 February
        {2000, 174, 1, 1, 2},  // Monday 1 January 2001
        {2003, 233, 29, 2, 1}, // Sunday 29 February 2004
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 1000 + c.dayNo);
        ResetDatabaseState();
        SeasonCalendar.Year = c.dayNo >= 174 ? int16_t(c.year + 1) : c.year;
        SeasonCalendar.DayNo = c.dayNo;
        LayFixtures(Programme({c.dayNo}));
        Enter();
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(ClubFixturesRows.day[0], c.day);
        EXPECT_EQ(ClubFixturesRows.month[0], c.month);
        EXPECT_EQ(ClubFixturesRows.weekday[0], 127 + c.weekday);
    }
}

TEST_F(ClubFixturesTest, RowsShowVenueScoresBeforeTodayAndNoLeagueOrFriendlyName) {
    SeasonCalendar.DayNo = 10;
    LayFixtures({
        {4, 0, 0, 101, 3, 1},   // a league win at home, played
        {6, 5, 102, 0, 0, 2},   // a cup win away, played
        {8, 117, 0, 103, 1, 1}, // a friendly
        {10, 0, 104, 0, 1, 0},  // today's match: no score even when played
        {12, 117, 0, 105, 15, 15},
        {12, 21, 0, 106, 15, 15}, // the cup tie hides the friendly of the same day
    });
    ClubFixturesScanDay = 0;
    BuildClubFixturesPage();
    ASSERT_EQ(Shown(), (std::vector<int16_t>{101, 102, 103, 104, 106}));
    const ClubFixturesRowValues& r = ClubFixturesRows;
    EXPECT_EQ(r.venue[0], 102); // "H"
    EXPECT_EQ(r.own[0], 3);
    EXPECT_EQ(r.theirs[0], 1);
    EXPECT_EQ(r.comp[0], -1);   // league
    EXPECT_EQ(r.venue[1], 103); // "A": the goals exchanged
    EXPECT_EQ(r.own[1], 2);
    EXPECT_EQ(r.theirs[1], 0);
    EXPECT_NE(r.comp[1], -1);
    EXPECT_EQ(r.comp[2], -1); // friendly
    EXPECT_EQ(r.own[3], kBlank);
    EXPECT_EQ(r.theirs[3], kBlank);
    EXPECT_EQ(r.dash[3], 125);
    EXPECT_NE(r.comp[4], -1);
    EXPECT_EQ(r.name[5], -1);
    EXPECT_EQ(r.dash[5], -1);
}

class LeagueTableTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        randomState = GameRandomState();
    }
    // Building a world draws from the game's generator; later tests find it where it was.
    void TearDown() override {
        SeedGameRandom(randomState);
        DatabaseTest::TearDown();
    }
    uint32_t randomState = 0;
};

TEST_F(LeagueTableTest, PagesAndZoneMarksFollowEachNationsDivisions) {
    // Nation 0's 24-club second division: promotion 2, play-off 4, relegation 3.
    struct Case {
        int8_t nation;
        int16_t division;
        int16_t topAfterDown;
        std::vector<std::pair<int, uint16_t>> firstPage, secondPage;
    };
    const std::vector<Case> cases = {
        {0, 0, 5, {}, {{12, kIconRelegationLine}}},
        {0, 1, 9, {{2, kIconPromotionLine}, {6, kIconPlayOffLine}}, {{12, kIconRelegationLine}}},
        {0, 3, 9, {{3, kIconPromotionLine}, {7, kIconPlayOffLine}}, {{14, kIconRelegationLine}}},
        {0, 4, 7, {{1, kIconPromotionLine}}, {}},
        // A division that fits on one page shows its relegation line there.
        {1, 0, 0, {{9, kIconRelegationLine}}, {}},
        {1, 2, 0, {{2, kIconPromotionLine}, {8, kIconRelegationLine}}, {}},
        {1, 3, 0, {{2, kIconPromotionLine}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.nation) * 10 + c.division);
        ResetDatabaseState();
        WorldShape shape;
        shape.nation = c.nation;
        shape.squadSize = 0;
        shape.statTables = false;
        const World world = BuildWorld(shape);
        RankWorldInClubOrder(world);
        TableDivision = c.division;
        TableTopRow = 0;
        BuildLeagueTable();
        for (int r = 0; r < kTableShownRows; ++r) {
            uint16_t want = kIconBlank;
            for (const auto& [row, icon] : c.firstPage)
                if (row == r) want = icon;
            EXPECT_EQ(TableZoneMark[size_t(r)], want) << "first page row " << r;
        }
        EXPECT_EQ(TableRowClub[0], world.divisions[size_t(c.division)][0]);
        LeagueTablePageDown();
        EXPECT_EQ(TableTopRow, c.topAfterDown);
        BuildLeagueTable();
        if (c.topAfterDown > 0) {
            for (int r = 0; r < kTableShownRows; ++r) {
                uint16_t want = kIconBlank;
                for (const auto& [row, icon] : c.secondPage)
                    if (row == r) want = icon;
                EXPECT_EQ(TableZoneMark[size_t(r)], want) << "second page row " << r;
            }
            // The last fifteen: the division's last club is in the last row.
            EXPECT_EQ(TableRowClub[kTableShownRows - 1], world.divisions[size_t(c.division)].back());
        }
        LeagueTablePageUp();
        EXPECT_EQ(TableTopRow, 0);
    }
}

TEST_F(LeagueTableTest, AHumanManagersClubIsHighlightedAndItsDivisionButtonSelected) {
    WorldShape shape;
    shape.nation = 0;
    shape.squadSize = 0;
    shape.statTables = false;
    const World world = BuildWorld(shape);
    RankWorldInClubOrder(world);
    const int16_t club = world.divisions[2][4];
    SetClubControl(club, 3);
    TableDivision = 2;
    TableTopRow = 0;
    BuildLeagueTable();
    for (int r = 0; r < kTableShownRows; ++r) EXPECT_EQ(LeagueTableRows.highlight[size_t(r)], r == 4 ? 1 : 0);
    for (size_t d = 0; d < TableDivisionSelected.size(); ++d)
        EXPECT_EQ(TableDivisionSelected[d], d == 2 ? 1 : 0);
    EXPECT_EQ(LeagueTableRows.played[0], 0);
}

} // namespace
