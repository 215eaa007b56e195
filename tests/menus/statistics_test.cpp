// The season statistics screens of the club on show: Goal stats, Attendance stats and Misc stats, their
// counts, scales and bars, and where they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "host/hostcontrol.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/statistics.h"
#include "menus/statbars.h"
#include "platform/random.h"
#include "query/teamsheet.h"
#include "season/honours.h"
#include "season/matchday.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/fixturetable.h"
#include "support/menus.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

class StatisticsTest : public MenuEngineTest {
protected:
    explicit StatisticsTest(MenuDisplayOptions options = {}) : MenuEngineTest(std::move(options)) {}
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        CurrentManager = 1;
        randomState = GameRandomState();
        WorldShape shape;
        shape.nation = 0;
        shape.statTables = false;
        world = BuildWorld(shape);
        RankWorldInClubOrder(world);
        club = world.divisions[1][0];
        SetClubControl(club, 1);
        ClubOnShow = club;
        // The season lists empty, as a new game leaves them.
        const int16_t slot = int16_t(GetClubSlot(club));
        ClearClubGoalList(slot);
        ClearClubBookings(slot);
        ClearClubMiscStats(slot);
        SeasonCalendar.DayNo = 200;
        LayFixtures({});
        TBX_BuildSquadList(club);
        squad.assign(SquadList.begin(), SquadList.end());
    }
    void TearDown() override {
        FrontEndStart();
        ResetDatabaseState();
        SeedGameRandom(randomState);
        MenuEngineTest::TearDown();
    }
    // A goal into the next free row of the column (0 for, 1 against), with the club at home or away;
    // the goal keeps the scoring side, as a match leaves it.
    void AddGoal(int side, int16_t scorer, int minute, int kind, int area, int away, int code) {
        uint8_t* list = GetClubRecord(club)->data() + kSeasonGoalListOffset;
        int r = 0;
        while (int16_t(LoadU16(list + 16 * r + 8 * side)) != -1) ++r;
        uint8_t* g = list + 16 * r + 8 * side;
        StoreU16(g, uint16_t(scorer));
        g[2] = uint8_t(minute);
        const int scorerAway = side == 0 ? away : 1 - away;
        g[3] = uint8_t(kind | area << 5 | scorerAway << 7);
        g[7] = uint8_t(code);
    }
    void AddBooking(int minute, int kind) {
        uint8_t* list = GetClubRecord(club)->data() + kSeasonBookingListOffset;
        int k = 0;
        while (list[2 * k] != 0xFF) ++k;
        list[2 * k] = uint8_t(minute);
        list[2 * k + 1] = uint8_t(kind);
    }
    // Counter k (0 corners .. 4 sendings-off) of the side (0 for, 1 against) at the venue.
    void SetCounter(int venue, int side, int k, int value) {
        StoreU16(GetClubRecord(club)->data() + kSeasonMatchCountersOffset + 20 * venue + 10 * side + 2 * k,
                 uint16_t(value));
    }
    // The boxes of the colour, in drawing order.
    // Translucent bars are shaded; the legends' swatches and the attendance bars are filled.
    static std::vector<const DrawTraceEntry*> Bodies(const RecordedPass& p, const uint8_t* rgb,
                                                     DrawKind kind = DrawKind::ShadedBox) {
        std::vector<const DrawTraceEntry*> found;
        for (const DrawTraceEntry& e : p.draws)
            if (e.kind == kind && e.drawColour == StatBarColour(rgb)) found.push_back(&e);
        return found;
    }
    World world;
    int16_t club = 0;
    std::vector<int16_t> squad;
    uint32_t randomState = 0;
};

TEST_F(StatisticsTest, ScalesStepAboveTheirLargestValue) {
    struct Case {
        int32_t value, step, axis;
    };
    for (const Case& c : {Case{0, 10, 10}, Case{9, 10, 10}, Case{10, 10, 20}, Case{4, 4, 8}, Case{3, 4, 4},
                          Case{0, 5, 5}, Case{1, 2, 2}, Case{2, 2, 4}})
        EXPECT_EQ(MultipleAbove(c.value, c.step), c.axis) << c.value << " by " << c.step;
    struct Crowd {
        int32_t largest, axis;
    };
    for (const Crowd& c : {Crowd{0, 4000}, Crowd{3999, 4000}, Crowd{4000, 6000}, Crowd{6001, 8000}})
        EXPECT_EQ(AttendanceAxis(c.largest), c.axis) << c.largest;
    struct Band {
        int minute, band;
    };
    for (const Band& b : {Band{0, 0}, Band{15, 0}, Band{16, 1}, Band{30, 1}, Band{45, 2}, Band{60, 3},
                          Band{75, 4}, Band{90, 5}, Band{91, 6}, Band{120, 6}})
        EXPECT_EQ(MinuteBand(b.minute), b.band) << b.minute;
}

TEST_F(StatisticsTest, GoalScorersCountLeagueAndCupGoalsAndSortByTotalThenLeague) {
    const int16_t a = squad[3], b = squad[5], c = squad[7], gone = squad[9];
    for (int k = 0; k < 9; ++k) AddGoal(0, a, 10, 4, 0, 0, 0); // nine league goals
    AddGoal(0, b, 10, 3, 0, 0, 5);                             // a cup goal
    for (int k = 0; k < 8; ++k) AddGoal(0, b, 10, 3, 0, 0, 2); // eight play-off goals count as league
    AddGoal(0, c, 10, 2, 0, 0, 4);                             // the season opener counts nowhere
    AddGoal(0, c, 10, 2, 0, 0, 117);
    AddGoal(0, c, 10, 2, 0, 0, 119); // above the special match: a cup
    AddGoal(0, gone, 10, 2, 0, 0, 0);
    SetPlayerClub(gone, world.divisions[2][0]);
    ComputeGoalStats();
    EXPECT_EQ(GoalScorers[0].player, a);
    EXPECT_EQ(GoalScorers[0].league, 9);
    EXPECT_EQ(GoalScorers[1].player, b);
    EXPECT_EQ(GoalScorers[1].league, 8);
    EXPECT_EQ(GoalScorers[1].cup, 1);
    EXPECT_EQ(GoalScorers[2].player, c);
    EXPECT_EQ(GoalScorers[2].league, 0);
    EXPECT_EQ(GoalScorers[2].cup, 1);
    EXPECT_TRUE(std::none_of(GoalScorers.begin(), GoalScorers.end(),
                             [&](const GoalScorerEntry& e) { return e.player == gone; }));
    // A top scorer of 9: the axis 0 .. 10; one more goal: 0 .. 20.
    EXPECT_EQ(GoalScorerScale.maximum, 10);
    EXPECT_FLOAT_EQ(GoalScorerScale.pixels, 16.0f);
    AddGoal(0, a, 10, 4, 0, 0, 0);
    ComputeGoalStats();
    EXPECT_EQ(GoalScorerScale.maximum, 20);
}

// With the standard tactics, so that matches can be played.
class PlayedStatisticsTest : public StatisticsTest {
protected:
    PlayedStatisticsTest() : StatisticsTest(WithTactics()) {}
    static MenuDisplayOptions WithTactics() {
        MenuDisplayOptions options;
        options.changes = {{"tactics\\tactics.dat", StandardTacticsFile()}};
        return options;
    }
};

// The averages of matches played through the match day, against the scores the fixtures keep.
TEST_F(PlayedStatisticsTest, AveragesOfPlayedMatchesFollowTheVenueOfEachGoal) {
    SetClubControl(club, 0); // played quietly, as any club's match
    std::vector<LaidMatch> matches;
    for (int m = 0; m < 8; ++m) {
        const int16_t other = world.divisions[1][size_t(1 + m)];
        const bool home = m % 2 == 0;
        matches.push_back({200 + m, 0, home ? club : other, home ? other : club, 15, 15});
    }
    LayFixtures(matches);
    for (int m = 0; m < 8; ++m) {
        SeasonCalendar.DayNo = 200 + m;
        int16_t fixture = -1;
        while (PlayMatchDay(&fixture) != 0) {
        }
    }
    SeasonCalendar.DayNo = 208;
    std::array<std::array<float, 2>, 2> sums{}; // [for, against][home, away]
    for (int16_t f = 0; f < 8; ++f) {
        const bool home = GetFixtureHome(f) == club;
        const int own = home ? GetFixtureHomeGoals(f) : GetFixtureAwayGoals(f);
        const int other = home ? GetFixtureAwayGoals(f) : GetFixtureHomeGoals(f);
        ASSERT_LT(own, kMostStoredGoals) << "the goal list holds every goal";
        ASSERT_LT(other, kMostStoredGoals);
        sums[0][home ? 0 : 1] += float(own);
        sums[1][home ? 0 : 1] += float(other);
    }
    // The seed gives goals against at home and away, in different numbers, so a swap shows.
    ASSERT_NE(sums[1][0], sums[1][1]);
    ComputeGoalStats();
    for (int side = 0; side < 2; ++side)
        for (int venue = 0; venue < 2; ++venue)
            EXPECT_FLOAT_EQ(GoalAverages[size_t(side)][size_t(venue)],
                            sums[size_t(side)][size_t(venue)] / 4.0f)
                << "side " << side << " venue " << venue;
}

TEST_F(StatisticsTest, HowWhenAndAveragesOfGoalsForAndAgainst) {
    AddGoal(0, squad[3], 30, 4, 0, 0, 0); // a header inside the area, at home, minute 30
    AddGoal(0, squad[3], 91, 6, 1, 1, 0); // a free kick from outside, away, extra time
    AddGoal(0, squad[3], 46, 9, 0, 1, 8); // an unknown kind: only its area counts
    AddGoal(1, 30, 15, 7, 0, 0, 0);       // an own goal against, at home
    LayFixtures({{10, 0, club, world.divisions[1][1], 1, 0},
                 {20, 0, club, world.divisions[1][2], 1, 0},
                 {30, 0, world.divisions[1][3], club, 0, 2},
                 {40, 5, club, world.divisions[1][4], 1, 0},
                 {250, 0, club, world.divisions[1][5], 15, 15}});
    ComputeGoalStats();
    EXPECT_EQ(GoalHowCounts[0][0], 2); // inside area
    EXPECT_EQ(GoalHowCounts[0][4], 1); // outside area
    EXPECT_EQ(GoalHowCounts[0][1], 1); // headers
    EXPECT_EQ(GoalHowCounts[0][6], 1); // free kicks
    EXPECT_EQ(GoalHowCounts[1][7], 1); // own goals against
    EXPECT_EQ(GoalHowCounts[1][0], 1);
    EXPECT_EQ(GoalWhenCounts[0][1], 1);
    EXPECT_EQ(GoalWhenCounts[0][3], 1);
    EXPECT_EQ(GoalWhenCounts[0][6], 1);
    EXPECT_EQ(GoalWhenCounts[1][0], 1);
    // Two home and one away league match before today: the cup match and tomorrow's do not count.
    EXPECT_FLOAT_EQ(GoalAverages[0][0], 0.5f);
    EXPECT_FLOAT_EQ(GoalAverages[0][1], 2.0f);
    EXPECT_FLOAT_EQ(GoalAverages[1][0], 0.5f);
    EXPECT_EQ(GoalAverageScale.maximum, 4); // the largest, 2.0, truncated: the next multiple of 4
    EXPECT_EQ(GoalHowScale.maximum, 10);
    EXPECT_EQ(GoalWhenScale.maximum, 5);
    // No home league match yet: the home goals stand undivided.
    LayFixtures({{30, 0, world.divisions[1][3], club, 0, 2}});
    ComputeGoalStats();
    EXPECT_FLOAT_EQ(GoalAverages[0][0], 1.0f);
    EXPECT_FLOAT_EQ(GoalAverages[1][0], 1.0f);
}

TEST_F(StatisticsTest, GoalStatsDrawsItsGraphsAndScrollsOneRowAtATime) {
    // Fourteen scorers: the arrows show, and two steps down reach the last.
    for (int i = 0; i < 14; ++i)
        for (int k = 0; k <= i % 5; ++k) AddGoal(0, squad[size_t(2 + i)], 20, 4, 0, 0, 0);
    ASSERT_TRUE(TurnWith(43,
                         "screen 43\nwait 20\nclick 40 290\nwait 10\nclick 40 290\nwait 10\nclick 40 290\n"
                         "wait 10\nclick 40 275\nwait 10\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 5u);
    const RecordedPass& first = passes[0];
    EXPECT_EQ(first.menuOption, 43);
    for (auto [x, y, w, h] : std::vector<std::array<int16_t, 4>>{{29, 269, 22, 12},
                                                                 {29, 284, 22, 12},
                                                                 {150, 440, 160, 30},
                                                                 {330, 440, 160, 30},
                                                                 {570, 436, 40, 40}})
        EXPECT_TRUE(HasArea(first, x, y, w, h)) << x << "," << y;
    for (const char* t :
         {"Goal scorers", "How goals were scored", "When goals were scored", "Average goals per game",
          "Inside Area", "Own Goals", "0-15", "E.T.", "Home For", "Away Agst", "League", "Cups"})
        EXPECT_FALSE(TextsAt(first, t).empty()) << t;
    // Twelve names, right-aligned on x 138, 13 apart from 112.
    int names = 0;
    for (const DrawTraceEntry& e : first.draws)
        if (e.kind == DrawKind::Text && e.font == 0 && e.x + e.w == 138) ++names;
    EXPECT_EQ(names, 12);
    const uint8_t green[3] = {41, 211, 0};
    const std::vector<const DrawTraceEntry*> bars = Bodies(first, green);
    ASSERT_EQ(bars.size(), 12u);
    EXPECT_EQ(bars[0]->x, 148);
    EXPECT_EQ(bars[0]->y, 108);
    EXPECT_EQ(bars[0]->h, 10);
    EXPECT_EQ(bars[0]->w, int(5 * GoalScorerScale.pixels) - 1);
    EXPECT_EQ(bars[1]->y, 108 + 13);
    EXPECT_TRUE(std::any_of(first.draws.begin(), first.draws.end(), [](const DrawTraceEntry& e) {
        return e.kind == DrawKind::Icon && e.number == 1584;
    }));
    // Down three times stops at 2 (12 rows of 14), up once gives 1.
    EXPECT_EQ(GoalScorersTop, 1);
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(StatisticsTest, FewScorersKeepTheArrowsStillAndAClubWithoutGoalsShowsTheEmptyAxis) {
    ComputeGoalStats();
    EXPECT_EQ(GoalScorersUp(), kMenuStaySkip);
    EXPECT_EQ(GoalScorersDown(), kMenuStaySkip);
    ASSERT_TRUE(TurnWith(43, "screen 43\nwait 20\nclick 230 455\n"));
    const RecordedPass& first = passes[0];
    // 0 .. 10 along the scorer axis, no bar, no arrows.
    EXPECT_FALSE(TextsAt(first, "10").empty());
    const uint8_t green[3] = {41, 211, 0};
    EXPECT_TRUE(Bodies(first, green).empty());
    EXPECT_FALSE(std::any_of(first.draws.begin(), first.draws.end(), [](const DrawTraceEntry& e) {
        return e.kind == DrawKind::Icon && e.number == 1584;
    }));
    EXPECT_EQ(MenuOption, 44);
}

TEST_F(StatisticsTest, AttendanceListsTheHomeLeagueCrowdsInOrderAndTheDivisionsAverages) {
    const std::vector<int16_t>& d = world.divisions[1];
    for (int16_t c : d) SetClubAvgAtt(c, 1000);
    SetClubAvgAtt(club, 5000);
    SetClubAvgAtt(d[2], 9000);
    LayFixtures({{10, 0, club, d[3], 1, 0},
                 {12, 5, club, d[4], 1, 0}, // a cup match is no league crowd
                 {20, 0, club, d[2], 1, 0},
                 {30, 0, d[5], club, 0, 2}});
    for (int f = 0; f < 3; ++f)
        WriteBits(GetFixtureRecord(f)->data(), FixtureBits::Attendance, f == 2 ? 4000 : 3000);
    ASSERT_TRUE(TurnWith(44, "screen 44\nwait 20\nclick 410 455\n"));
    const RecordedPass& first = passes[0];
    EXPECT_EQ(AttendanceMatches, 2);
    EXPECT_EQ(AttendanceHomeScale.maximum, 6000); // 4,000 exactly: the next step
    EXPECT_FALSE(TextsAt(first, "3,000").empty());
    EXPECT_FALSE(TextsAt(first, "6,000").empty());
    // The home names: the order played, right-aligned on 160 from y 123.
    auto name = [&](int16_t c) { return GetText(TBX_GetTeamTextId(TBX_GetClubTeamNumber(c))); };
    const std::vector<const DrawTraceEntry*> first3 = TextsAt(first, name(d[3]));
    ASSERT_FALSE(first3.empty());
    EXPECT_EQ(first3[0]->x + first3[0]->w, 160);
    // The averages: the largest first, the club on show among them.
    EXPECT_EQ(AttendanceTable[0].club, d[2]);
    EXPECT_TRUE(std::any_of(AttendanceTable.begin(), AttendanceTable.end(),
                            [&](const AttendanceEntry& e) { return e.club == club && e.average == 5000; }));
    // The first home bar in (182, 79, 53), the first average bar in (232, 238, 8).
    const uint8_t home[3] = {182, 79, 53}, average[3] = {232, 238, 8};
    const std::vector<const DrawTraceEntry*> homeBars = Bodies(first, home, DrawKind::FilledBox);
    ASSERT_FALSE(homeBars.empty()); // the second bar's colour may round to the first's
    EXPECT_EQ(homeBars[0]->x, 170);
    EXPECT_EQ(homeBars[0]->y, 120);
    EXPECT_EQ(homeBars[0]->w, int(3000 * (120.0f / 6000.0f)));
    const std::vector<const DrawTraceEntry*> averageBars = Bodies(first, average, DrawKind::FilledBox);
    ASSERT_FALSE(averageBars.empty());
    EXPECT_EQ(averageBars[0]->x, 471);
    EXPECT_EQ(averageBars[0]->y, 120);
    EXPECT_EQ(MenuOption, 46);
}

TEST_F(StatisticsTest, BeforeTheFirstHomeMatchTheHomeGraphIsEmptyAndALaterPassKeepsWhatWasPlaced) {
    ClubOnShow = club;
    BuildAttendanceTable();
    PlaceHomeAttendances();
    EXPECT_EQ(AttendanceMatches, 0);
    EXPECT_EQ(AttendanceAxis(0), 4000);
    LayFixtures({{10, 0, club, world.divisions[1][3], 1, 0}});
    PlaceHomeAttendances();
    PlaceHomeAttendances();
    EXPECT_EQ(AttendanceMatches, 1);
    EXPECT_EQ(std::count_if(AttendanceTable.begin(), AttendanceTable.end(),
                            [](const AttendanceEntry& e) { return e.order != kAttendanceNoMatch; }),
              1);
}

TEST_F(StatisticsTest, MiscStatsAveragesTheCountersOverLeagueMatchesAndBandsTheBookings) {
    SetCounter(0, 0, 1, 7); // shots on target for, at home
    SetCounter(0, 0, 2, 1); // shots off target for, at home
    SetCounter(1, 1, 0, 9); // corners against, away
    SetCounter(0, 0, 3, 4); // bookings for, at home
    SetCounter(1, 0, 4, 1); // a sending-off away
    LayFixtures({{10, 0, club, world.divisions[1][1], 1, 0}, {20, 0, club, world.divisions[1][2], 1, 0}});
    AddBooking(30, 1);
    AddBooking(90, 1);
    AddBooking(91, 3);
    ComputeMiscStats();
    const MiscStats& m = MiscStatsValues;
    EXPECT_FLOAT_EQ(m.shotsOn[0][0], 3.5f);
    EXPECT_FLOAT_EQ(m.shotsOff[0][0], 0.5f);
    // No away league match: the away totals stand.
    EXPECT_FLOAT_EQ(m.corners[1][1], 9.0f);
    EXPECT_FLOAT_EQ(m.sendingsOff[0][1], 1.0f);
    EXPECT_EQ(m.bands[1][0], 1);
    EXPECT_EQ(m.bands[5][0], 1);
    EXPECT_EQ(m.bands[6][1], 1);
    // 4 shots a game: trunc(4 x 1.25) = 5, axis 10. Corners 9: axis 10. Cards 2 + 1 = 3: 3.75 -> 3, axis 4.
    EXPECT_EQ(MiscShotScale.maximum, 10);
    EXPECT_EQ(MiscCornerScale.maximum, 10);
    EXPECT_EQ(MiscCardScale.maximum, 4);
    EXPECT_EQ(MiscBookingScale.maximum, 10);
    // 3.9 shots a game truncates to 3, scales to 3 and gives the axis 10.
    SetCounter(0, 0, 1, 39);
    SetCounter(0, 0, 2, 0);
    LayFixtures({{1, 0, club, world.divisions[1][1], 1, 0},
                 {2, 0, club, world.divisions[1][2], 1, 0},
                 {3, 0, club, world.divisions[1][3], 1, 0},
                 {4, 0, club, world.divisions[1][4], 1, 0},
                 {5, 0, club, world.divisions[1][5], 1, 0},
                 {6, 0, club, world.divisions[1][6], 1, 0},
                 {7, 0, club, world.divisions[1][7], 1, 0},
                 {8, 0, club, world.divisions[1][8], 1, 0},
                 {9, 0, club, world.divisions[1][9], 1, 0},
                 {11, 0, club, world.divisions[1][10], 1, 0}});
    ComputeMiscStats();
    EXPECT_FLOAT_EQ(MiscStatsValues.shotsOn[0][0], 3.9f);
    EXPECT_EQ(MiscShotScale.maximum, 10);
}

TEST_F(StatisticsTest, MiscStatsStacksItsBarsOnTheirBaseLines) {
    SetCounter(0, 0, 1, 2); // on target
    SetCounter(0, 0, 2, 2); // off target
    SetCounter(0, 0, 3, 1); // a booking at home
    AddBooking(50, 1);
    AddBooking(50, 3);
    ASSERT_TRUE(TurnWith(46, "screen 46\nwait 20\nclick 590 456\n"));
    const RecordedPass& first = passes[0];
    const uint8_t on[3] = {41, 134, 226}, off[3] = {26, 26, 86}, red[3] = {187, 12, 12},
                  yellow[3] = {240, 240, 0};
    const int16_t shot = int16_t(2 * MiscShotScale.pixels);
    ASSERT_EQ(Bodies(first, on).size(), 1u); // no corners for
    EXPECT_EQ(Bodies(first, on)[0]->x, 56);
    EXPECT_EQ(Bodies(first, on)[0]->y, 215 - shot);
    EXPECT_EQ(Bodies(first, on)[0]->w, 47);
    ASSERT_EQ(Bodies(first, off).size(), 1u);
    EXPECT_EQ(Bodies(first, off)[0]->y, 215 - 2 * shot);
    // The band of minute 50: sent off at the bottom, booked on top, at x 350 + 37 x 3.
    const std::vector<const DrawTraceEntry*> sent = Bodies(first, red);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0]->x, 350 + 37 * 3);
    EXPECT_EQ(sent[0]->w, 29);
    const std::vector<const DrawTraceEntry*> booked = Bodies(first, yellow);
    ASSERT_EQ(booked.size(), 2u); // the band and the home bookings' card bar
    for (const char* t :
         {"Average shots per game", "Average corners per game", "Average cards shown per game",
          "When players have been booked/sent off", "Off target", "On target"})
        EXPECT_FALSE(TextsAt(first, t).empty()) << t;
    EXPECT_TRUE(HasArea(first, 150, 440, 160, 30));
    EXPECT_TRUE(HasArea(first, 330, 440, 160, 30));
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(StatisticsTest, AClubWithoutARecordShowsEmptyStatistics) {
    ClubOnShow = 200; // no club record
    ComputeGoalStats();
    ComputeMiscStats();
    EXPECT_TRUE(std::all_of(GoalScorers.begin(), GoalScorers.end(),
                            [](const GoalScorerEntry& e) { return e.player < 0; }));
    EXPECT_EQ(GoalScorerScale.maximum, 10);
    EXPECT_EQ(MiscShotScale.maximum, 10);
}

} // namespace
