// The Champions League group, the League History graph's series, the Injury List, club results with
// line-ups, the Cup Run and the league fixtures and results lists, from laid fixture tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/screendata.h"
#include "database/smalltables.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/screens/clubresults.h"
#include "menus/screens/cupfixtures.h"
#include "menus/screens/cuprun.h"
#include "menus/screens/leaguefixtures.h"
#include "menus/screens/leaguehistory.h"
#include "menus/screens/weekfixtures.h"
#include "season/cups.h"
#include "support/database.h"
#include "support/fixturetable.h"

namespace {

// Marks a number cell that shows nothing. Being the lowest int16_t, it can't be mistaken for a
// score, a rating or a count of weeks. Cells that hold a text or a club use -1 for the same
// purpose.
constexpr int16_t kBlank = -32768;

// The tests call the screens' build and step functions directly, without running the menus: they
// lay a fixture table, set the day and the club or group, build, and read the global rows. SetUp
// empties the groups and goes back to the first one, because these globals would otherwise carry
// over from test to test.
class CompetitionListTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (auto& g : ChampLeagueGroups) g.fill(255);
        ChampLeagueGroup = 0;
        CupOpensChampLeague = 0;
    }
};

TEST_F(CompetitionListTest, AChampionsLeagueGroupCountsItsPlayedMatchesAndSortsByPointsKeepingSlotOrder) {
    ChampLeagueGroups[1] = {10, 11, 12, 13};
    SeasonCalendar.DayNo = 50;
    // Each match is day, competition code, home club, away club, home goals, away goals. Goals of
    // 15 and 15 stand for a match not yet played. Code 101 is the group stage.
    LayFixtures({
        {20, 101, 10, 11, 0, 2}, // an away win: 3 points and its own goals for club 11
        {20, 101, 12, 13, 1, 1},
        {27, 101, 11, 12, 1, 1},
        {27, 101, 13, 10, 0, 0},
        {34, 101, 20, 21, 3, 0},   // another group's
        {60, 101, 10, 12, 15, 15}, // to come
        {27, 102, 10, 13, 1, 0},   // a knock-out code
    });
    ChampLeagueGroup = 1;
    BuildChampLeagueGroup();
    // 11: 4 points; 12 and 13 on 2, 10 on 1: slot order keeps 12 before 13.
    const int16_t order[] = {11, 12, 13, 10};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(ChampLeagueTable[size_t(r)].club, order[r]) << r;
    const GroupTableRow& top = ChampLeagueTable[0];
    EXPECT_EQ(top.won, 1);
    EXPECT_EQ(top.drawn, 1);
    // Two goals from the away win and one from the draw, so goals must be credited to the right
    // side for home and away matches alike.
    EXPECT_EQ(top.goalsFor, 3);
    EXPECT_EQ(top.goalsAgainst, 1);
    EXPECT_EQ(top.points, 4);
    EXPECT_EQ(top.played, 2);
    EXPECT_EQ(ChampLeagueMatches[0].separator, 125);
    // The four played matches of the group fill rows 0 to 3, so the one to come is row 4. The
    // other group's match and the knock-out tie take no row, which leaves row 5 blank.
    EXPECT_EQ(ChampLeagueMatches[4].home, 10);
    EXPECT_EQ(ChampLeagueMatches[4].homeGoals, kBlank);
    EXPECT_EQ(ChampLeagueMatches[4].separator, 152);
    EXPECT_EQ(ChampLeagueMatches[5].home, -1);
    EXPECT_EQ(ChampLeagueMatches[5].separator, -1);
}

TEST_F(CompetitionListTest, AGroupNotDrawnYetShowsBlankRowsAndTheArrowsMoveToTheKnockOut) {
    // Both 255 and 0xFFFF count as a place not drawn, and each gives a row with a negative club.
    ChampLeagueGroups[0] = {10, 255, 0xFFFF, 12};
    LayFixtures({{20, 101, 10, 12, 15, 15}});
    BuildChampLeagueGroup();
    int empty = 0;
    for (const GroupTableRow& r : ChampLeagueTable) empty += r.club < 0 ? 1 : 0;
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(ChampLeagueMatches[0].separator, 152);
    // The left arrow on the first group stays there and still returns 2. The right arrow returns 2
    // while it moves from group to group, but 6 from the last one, when it sets MenuOption to the
    // cup screen and leaves the group at 3.
    EXPECT_EQ(ChampLeagueLeft(), 2);
    EXPECT_EQ(ChampLeagueGroup, 0);
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(ChampLeagueRight(), 2);
        EXPECT_EQ(ChampLeagueGroup, g);
    }
    EXPECT_EQ(ChampLeagueRight(), 6);
    EXPECT_EQ(MenuOption, 25);
    EXPECT_EQ(CupOpensChampLeague, 1);
    EXPECT_EQ(ChampLeagueGroup, 3);
}

TEST_F(CompetitionListTest, TheLeagueHistoryPlotsNothingWithoutClubsAndScalesPlacesAndCrowds) {
    LeagueHistory = {};
    LeagueHistory.seasons = 3;
    // Both point functions must refuse before they scale anything: the place is divided by the
    // number of clubs, which is zero here.
    LeagueHistory.totalClubs = 0;
    int16_t x = 0, y = 0;
    EXPECT_FALSE(LeagueHistoryPlacePoint(0, &x, &y));
    EXPECT_FALSE(LeagueHistoryAttendancePoint(0, &x, &y));
    LeagueHistory.totalClubs = 80;
    LeagueHistory.place = {0, 40, 79};
    LeagueHistory.attendance = {0, 50, 120};
    ASSERT_TRUE(LeagueHistoryPlacePoint(1, &x, &y));
    // Seasons stand 52 pixels apart from x 80. A place is scaled to 320 pixels downwards from y
    // 80: 40 of 80 clubs gives 160, and 79 of 80 gives 316.
    EXPECT_EQ(x, 80 + 52);
    EXPECT_EQ(y, 80 + 160);
    ASSERT_TRUE(LeagueHistoryPlacePoint(2, &x, &y));
    EXPECT_EQ(y, 80 + 316);
    ASSERT_TRUE(LeagueHistoryAttendancePoint(1, &x, &y));
    // Crowds are in thousands and run upwards, with 100 at the top: 50 gives 80 + 320 - 160 = 240,
    // and 120 gives 16.
    EXPECT_EQ(y, 80 + 160);
    // Above 100,000 the point is above the graph: not clipped.
    ASSERT_TRUE(LeagueHistoryAttendancePoint(2, &x, &y));
    EXPECT_EQ(y, 80 - 64);
    // Only indices below the number of seasons have a point.
    EXPECT_FALSE(LeagueHistoryPlacePoint(3, &x, &y));
}

// One report entry: player, rating, goals, booked, sent off, star.
void Report(FixtureRecord& f, bool away, int slot, int16_t player, uint32_t rating, uint32_t goals,
            bool booked, bool sentOff, bool star) {
    uint8_t* e = f.data() + (away ? kFixtureAwayReports : kFixtureHomeReports) + slot * kFixtureReportSize;
    // The player number is stored low byte first. An argument of -1 becomes 0xFFFF, the mark of an
    // empty slot.
    e[0] = uint8_t(player & 0xFF);
    e[1] = uint8_t((player >> 8) & 0xFF);
    // Rating starts at bit 0, goals at bit 7, then booked at 12, sent off at 13 and the star at
    // 15. Rating 7, two goals, sent off and the star give 7 + 256 + 8192 + 32768 = 41223. Nothing
    // is masked, so a rating above 127 or more than 31 goals would run into the next field.
    const uint32_t word =
        rating | goals << 7 | uint32_t(booked) << 12 | uint32_t(sentOff) << 13 | uint32_t(star) << 15;
    // Written byte by byte, so neither the byte order of the machine nor the alignment of the
    // entry matters.
    for (int b = 0; b < 4; ++b) e[2 + b] = uint8_t(word >> (8 * b));
}

TEST_F(CompetitionListTest, ClubResultsShowTheLastThreeMatchesWithLineUpsCardsAndTheStar) {
    AddFullPlayer();
    AddFullPlayer();
    AddFullPlayer();
    ClubOnShow = 4;
    SeasonCalendar.DayNo = 40;
    LayFixtures({{3, 0, 4, 9, 1, 0},
                 {6, 117, 4, 8, 5, 0}, // a friendly: not listed
                 {10, 5, 7, 4, 2, 3},
                 {20, 0, 4, 6, 0, 0},
                 {30, 21, 5, 4, 1, 1},
                 {40, 0, 4, 3, 2, 2}}); // today's: not listed
    // Every slot of both sides is emptied first, since an entry of zeros would name player 0, who
    // exists in this test.
    for (FixtureRecord& f : FixtureTable)
        for (int s = 0; s < 16; ++s) {
            Report(f, false, s, -1, 0, 0, false, false, false);
            Report(f, true, s, -1, 0, 0, false, false, false);
        }
    // Entry 4 is the match of day 30, where club 4 plays away, so its line-up goes into the away
    // reports. The crowd is the largest 24-bit number and needs two separators when shown.
    Write(FixtureTable[4], FixtureBits::Attendance, 16777215u);
    Report(FixtureTable[4], true, 0, 0, 0, 0, true, true, false); // played without a rating
    Report(FixtureTable[4], true, 1, 1, 7, 2, false, true, true);
    Report(FixtureTable[4], true, 2, 2, 6, 0, true, false, false);
    EnterClubResults();
    // The matches of days 3, 10, 20 and 30 count. Three fit on the screen, so the first one shown
    // is number 1, the match of day 10.
    EXPECT_EQ(ClubResultsCount, 4);
    EXPECT_EQ(ClubResultsFirst, 1);
    BuildClubResults();
    EXPECT_EQ(ClubResultsColumn[0].opponent, 7);
    // Side 1 is away. The table has 2-3 from the home side's view, so the club's own goals must
    // come out as 3.
    EXPECT_EQ(ClubResultsColumn[0].side, 1);
    EXPECT_EQ(ClubResultsHeader.own[0], 3);
    EXPECT_EQ(ClubResultsHeader.theirs[0], 2);
    EXPECT_EQ(ClubResultsColumn[2].opponent, 5);
    EXPECT_STREQ(ClubResultsHeader.attendance[2].data(), "16,777,215");
    const ClubResultsLineUpValues& l = ClubResultsLineUps[2];
    EXPECT_EQ(l.mark[0], 125); // "-": no rating
    EXPECT_EQ(l.rating[0], kBlank);
    EXPECT_EQ(l.card1[0], kIconBooked);
    EXPECT_EQ(l.card2[0], kIconSentOff);
    EXPECT_EQ(l.mark[1], -1);
    EXPECT_EQ(l.rating[1], 7);
    EXPECT_EQ(l.goals[1], 2);
    // With no booking the sending-off moves up into the first card place; in slot 0 above it
    // stands second, behind the booking.
    EXPECT_EQ(l.card1[1], kIconSentOff);
    EXPECT_EQ(l.card2[1], 2);
    EXPECT_EQ(l.star[1], kIconStar);
    EXPECT_EQ(l.card1[2], kIconBooked);
    EXPECT_EQ(l.goals[2], kBlank);
    EXPECT_EQ(l.name[3], -1); // an empty slot: nothing
    EXPECT_EQ(l.mark[3], -1);
    // The return value tells whether the list moved: 2 for a step, 1 at either end. The first
    // match shown goes from 1 to 0 and stays there.
    EXPECT_EQ(ClubResultsRight(), 1);
    EXPECT_EQ(ClubResultsLeft(), 2);
    EXPECT_EQ(ClubResultsLeft(), 1);
    // The arrows only move the position; the columns change when they are built again.
    BuildClubResults();
    EXPECT_EQ(ClubResultsColumn[0].opponent, 9);
}

TEST_F(CompetitionListTest, TheCupRunListsTheClubsTiesOfTheCupWithRoundAndLeg) {
    ClubOnShow = 4;
    SeasonCalendar.DayNo = 30;
    LayFixtures({{10, 5, 4, 9, 1, 1}, {14, 13, 9, 4, 0, 2}, {20, 21, 4, 8, 15, 15}, {40, 6, 3, 4, 15, 15}});
    BuildCupRun();
    // The tie of day 20 has the code of another cup and is left out. Ties still to come are listed
    // with those played, but without a dash or goals.
    EXPECT_EQ(CupRunRowClub[0], 9);
    EXPECT_EQ(CupRunRowClub[1], 9);
    EXPECT_EQ(CupRunRowClub[2], 3);
    EXPECT_EQ(CupRunRowClub[3], -1);
    // Club 4 won 2-0 away, stored as 0-2, so the goals are turned round to its own view.
    EXPECT_EQ(CupRunRows.own[1], 2);
    EXPECT_EQ(CupRunRows.venue[1], 103);
    EXPECT_NE(CupRunRows.leg[1], -1); // the replay
    EXPECT_EQ(CupRunRows.dash[2], -1);
    EXPECT_EQ(CupRunRows.own[2], kBlank);
    EXPECT_EQ(CupRunMessage, -1);
    // Another choice sets a new range of codes. No laid match has a code from 69 to 84, so a
    // message takes the place of the rows.
    ChooseCupRunCup(4);
    BuildCupRun();
    EXPECT_EQ(CupRunLowCode, 69);
    EXPECT_EQ(CupRunHighCode, 84);
    EXPECT_EQ(CupRunMessage, 1489);
}

TEST_F(CompetitionListTest, LeagueResultsListTheWeeksResultsNewestFirstAndFixturesTodays) {
    SeasonCalendar.DayNo = 30;
    LayFixtures({{20, 0, 0, 1, 1, 0},
                 {23, 0, 2, 3, 2, 0},
                 {25, 0, 4, 5, 3, 0},
                 {25, 2, 6, 7, 4, 0},
                 {29, 5, 0, 2, 1, 1},
                 {30, 0, 1, 0, 15, 15},
                 {30, 0, 3, 2, 2, 2}});
    EnterLeagueList(LeagueResultsState);
    BuildLeagueList(LeagueResultsState, true);
    // The week reaches back seven days, so day 23 is just inside on day 30. Today's 2-2 is no
    // result yet for this list.
    ASSERT_EQ(LeagueResultsState.count, 3); // day 20 is more than a week back, day 29's is a cup tie
    EXPECT_EQ(LeagueResultsState.rowHome[0], 4);
    EXPECT_EQ(LeagueResultsState.rowHome[1], 6); // a play-off leg, after the league match of its day
    EXPECT_EQ(LeagueResultsState.rowHome[2], 2);
    EXPECT_EQ(LeagueResultsState.homeGoals[1], 4);
    EnterLeagueList(LeagueFixturesState);
    BuildLeagueList(LeagueFixturesState, false);
    // Today's matches are listed whether or not they already have a score.
    EXPECT_EQ(LeagueFixturesState.count, 2);
    EXPECT_EQ(LeagueFixturesState.middle[0], 152);
    EXPECT_EQ(LeagueFixturesState.message, -1);
    LeagueFixturesState.division = 3;
    // The division was changed by hand, so the flag has to be set as well for the list to be made
    // again.
    LeagueFixturesState.rebuild = 1;
    BuildLeagueList(LeagueFixturesState, false);
    EXPECT_EQ(LeagueFixturesState.message, 159);
}

TEST_F(CompetitionListTest, TheWeeksFixturesSearchOnInTheLastDaysDirectionAndComeBackToTheLastGoodDay) {
    SeasonCalendar.DayNo = 100;
    AddClub(0, {});
    AddClub(1, {});
    LayFixtures({{102, 0, 0, 1, 15, 15}, {102, 5, 1, 0, 15, 15}, {95, 5, 0, 1, 2, 1}});
    WeekScreenState& s = WeeksFixtures;
    EnterWeekScreen(s, false);
    BuildWeekScreen(s, false);
    // The search for fixtures starts today and goes forward to the first day with a match, two
    // days on.
    EXPECT_EQ(s.dayOffset, 2);
    EXPECT_EQ(s.rowHome[0], 1); // the cup's category comes before the league's
    EXPECT_EQ(s.middle[0], 152);
    // Weekday texts start at 127 with Saturday, and month texts follow from 8, so October is 8 +
    // 10.
    EXPECT_EQ(s.dayWeekday, 127 + 4); // day 102: Wednesday 21 October 1998
    EXPECT_EQ(s.dayOfMonth, 21);
    EXPECT_EQ(s.dayMonthName, 8 + 10);
    WeekPageStep(s, 1);
    BuildWeekScreen(s, false);
    EXPECT_EQ(s.rowHome[0], 0); // the league page, titled with the division
    EXPECT_EQ(s.title, TBX_GetDivisionNameTextId(0));
    // This step asks for a later day. The search finds none and must return to day 102, leaving no
    // message, instead of showing an empty page.
    WeekDayStep(s, false, 1);
    BuildWeekScreen(s, false);
    EXPECT_EQ(s.dayOffset, 2); // nothing later in the week: back to the last good day
    EXPECT_EQ(s.message, -1);

    WeekScreenState& r = WeeksResults;
    EnterWeekScreen(r, true);
    BuildWeekScreen(r, true);
    // Results search backwards from today: day 95 is five days before day 100.
    EXPECT_EQ(r.dayOffset, -5);
    EXPECT_EQ(r.homeGoals[0], 2);
    EXPECT_EQ(r.middle[0], 125);
    // With an empty table the search has no good day to come back to, so the offset stays at -1
    // and the message is shown.
    LayFixtures({});
    EnterWeekScreen(r, true);
    BuildWeekScreen(r, true);
    EXPECT_EQ(r.message, 160);
    EXPECT_EQ(r.dayOffset, -1);
    EXPECT_EQ(r.rowHome[0], -1);
}

TEST_F(CompetitionListTest, TheInjuryListSkipsAPlayerWithoutAPatientSlotAndLeavesLaterRowsBlank) {
    InjuredPlayers.fill(-1);
    InjuredPlayers[0] = 0;
    InjuredPlayers[1] = 1;
    InjuredPlayers[2] = 2;
    InjuredCount = 3;
    // Patient slots are separate from the list of injured players: slot 0 belongs to player 0 and
    // slot 1 to player 2, which leaves player 1 without one.
    SetPatientPlayer(0, 0);
    SetPatientInjuryType(0, 3);
    SetPatientInjuryTime(0, 4);
    SetPatientPlayer(1, 2);
    SetPatientInjuryType(1, 5);
    SetPatientInjuryTime(1, 30);
    BuildInjuryList();
    // The injury's text is 200 plus its type, so type 3 gives 203. A player without a patient slot
    // leaves his row blank, and the next player doesn't move up into it.
    EXPECT_EQ(InjuryRows.injury[0], 203);
    EXPECT_EQ(InjuryRows.weeks[0], 4);
    EXPECT_EQ(InjuryRows.unknownWeeks[0], -1);
    EXPECT_EQ(InjuryRows.name[1], -1); // no patient slot
    EXPECT_EQ(InjuryRows.injury[1], -1);
    EXPECT_EQ(InjuryRows.injury[2], 205);
    EXPECT_EQ(InjuryRows.weeks[2], kBlank);
    EXPECT_EQ(InjuryRows.unknownWeeks[2], 767); // "??": 26 weeks or more
    for (int r = 3; r < kInjuryRows; ++r) EXPECT_EQ(InjuryRows.name[size_t(r)], -1);
    EXPECT_EQ(InjuryMessage, -1);
    // All three entries now name the player without a patient slot, so no row can be filled and
    // the message appears although InjuredCount is still 3.
    InjuredPlayers[0] = InjuredPlayers[2] = 1;
    BuildInjuryList();
    EXPECT_EQ(InjuryMessage, 1485);
}

// A weekday counted from a Saturday, as in the first season, would be wrong here: 234 leaves 3
// over weeks, which is Tuesday from Saturday but Wednesday from Sunday.
TEST_F(CompetitionListTest, CupRunAndLeagueResultsTakeTheirWeekdaysFromTheCalendarInALaterSeason) {
    // The season of 1999-2000 began on Sunday 11 July; its day 234 is Wednesday 1 March 2000.
    SeasonCalendar.Year = 2000;
    SeasonCalendar.DayNo = 236;
    ClubOnShow = 4;
    LayFixtures({{0, 5, 4, 9, 1, 0}, {234, 0, 4, 9, 2, 0}, {234, 6, 9, 4, 0, 1}});
    ChooseCupRunCup(0);
    BuildCupRun();
    EXPECT_EQ(CupRunRows.weekday[0], 127 + 1); // "Sun."
    EXPECT_EQ(CupRunRows.day[0], 11);
    EXPECT_EQ(CupRunRows.weekday[1], 127 + 4); // "Wed."
    EXPECT_EQ(CupRunRows.month[1], 3);
    EnterLeagueList(LeagueResultsState);
    BuildLeagueList(LeagueResultsState, true);
    ASSERT_EQ(LeagueResultsState.count, 1);
    EXPECT_EQ(LeagueResultsState.weekday[0], 127 + 4);
    EXPECT_EQ(LeagueResultsState.day[0], 1);
    EXPECT_EQ(LeagueResultsState.month[0], 3);
}

TEST_F(CompetitionListTest, AWeekDayShowsFifteenTiesOfACompetitionAndNextPageCyclesThroughTheDaysOthers) {
    SeasonCalendar.DayNo = 100;
    // Clubs 0 to 35 are in division 0 and 36 to 39 in division 1, so the two league pages can be
    // told apart by their home clubs.
    for (int16_t c = 0; c < 40; ++c) AddClub(c, {.division = c < 36 ? 0 : 1});
    std::vector<LaidMatch> m;
    // Seventeen matches are two more than a page holds. Homes 30 and 32 don't appear, and the next
    // page goes on to the other division, not to them.
    for (int k = 0; k < 17; ++k) m.push_back({100, 0, 2 * k, 2 * k + 1, 15, 15});
    m.push_back({100, 5, 36, 37, 15, 15});
    m.push_back({100, 0, 38, 39, 15, 15});
    LayFixtures(m);
    WeekScreenState& s = WeeksFixtures;
    EnterWeekScreen(s, false);
    BuildWeekScreen(s, false);
    // The cup comes first, alone on its page.
    EXPECT_EQ(s.rowHome[0], 36);
    EXPECT_EQ(s.rowHome[1], -1);
    // Division 0's first fifteen in table order, titled with the division.
    WeekPageStep(s, 1);
    BuildWeekScreen(s, false);
    for (int r = 0; r < kWeekRows; ++r) EXPECT_EQ(s.rowHome[size_t(r)], 2 * r) << r;
    EXPECT_EQ(s.title, TBX_GetDivisionNameTextId(0));
    WeekPageStep(s, 1);
    BuildWeekScreen(s, false);
    EXPECT_EQ(s.rowHome[0], 38);
    EXPECT_EQ(s.title, TBX_GetDivisionNameTextId(1));
    // On past the day's last competition the search wraps round to its first.
    WeekPageStep(s, 1);
    BuildWeekScreen(s, false);
    EXPECT_EQ(s.rowHome[0], 36);
    EXPECT_EQ(s.dayOffset, 0);
}

TEST_F(CompetitionListTest, TheCupRunNamesBothLegsOfATwoLeggedRound) {
    ClubOnShow = 4;
    SeasonCalendar.DayNo = 30;
    // League Cup round 2: first legs 22, second legs 30.
    LayFixtures({{10, 22, 4, 9, 1, 0}, {40, 30, 9, 4, 15, 15}});
    // The cup must be chosen before building, because the codes 22 and 30 belong to the second cup
    // of the list. The first leg is past and the second still to come, and both must name the same
    // round.
    ChooseCupRunCup(1);
    BuildCupRun();
    EXPECT_STREQ(GetText(CupRunRows.leg[0]), "Leg 1");
    EXPECT_STREQ(GetText(CupRunRows.leg[1]), "Leg 2");
    EXPECT_EQ(CupRunRows.round[0], CupRunRows.round[1]);
    EXPECT_EQ(CupRunRows.dash[1], -1);
}

} // namespace
