// The competition screens as the dispatcher runs them: what each pass draws and where its controls are.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "host/hostcontrol.h"
#include "menus/menucont.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/cupfixtures.h"
#include "menus/screens/leaguefixtures.h"
#include "menus/screens/mainmenu.h"
#include "platform/random.h"
#include "query/clubhistory.h"
#include "query/records.h"
#include "season/cups.h"
#include "support/database.h"
#include "support/fixturetable.h"
#include "support/menus.h"
#include "support/world.h"

namespace {

// Each test builds a world, lays fixtures and runs one or more scripted turns through the
// dispatcher. The turns leave recorded passes behind, whose draws and hot areas the tests compare
// with pixel positions. Names are looked up from the same database the screens read, so no club
// name is written into the tests.
class CompetitionScreenTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        CurrentManager = 1;
        // Must be read before a test builds its world, because building draws from the same
        // generator; TearDown puts the value back.
        randomState = GameRandomState();
    }
    void TearDown() override {
        // The dispatcher's screen history empty again (with no script the front end leaves at once).
        FrontEndStart();
        ResetDatabaseState();
        // Building the world draws from the game's generator; later tests find it where it was.
        SeedGameRandom(randomState);
        MenuEngineTest::TearDown();
    }
    // Every area of the list is among the pass's hot areas.
    static void ExpectAreas(const RecordedPass& p, const std::vector<std::array<int16_t, 4>>& areas) {
        // A missing area is reported without stopping, so one run shows each area of the list that
        // is absent.
        for (auto [x, y, w, h] : areas)
            EXPECT_TRUE(HasArea(p, x, y, w, h)) << x << "," << y << " " << w << "x" << h;
    }
    // The text is drawn once, its left edge, centre or right edge at x and its top at y (-1: any).
    enum class Edge { Left, Centre, Right };
    static void ExpectText(const RecordedPass& p, const std::string& text, Edge edge, int x, int y = -1) {
        const std::vector<const DrawTraceEntry*> found = TextsAt(p, text);
        // Exactly one match is required, so a text that also stands on a button can't be checked
        // this way. The assertion leaves only this helper; the test itself goes on.
        ASSERT_EQ(found.size(), 1u) << text;
        const DrawTraceEntry& e = *found[0];
        // The centre uses whole pixels: a text at 100 that is 21 wide has its centre at 110.
        const int at = edge == Edge::Left ? e.x : edge == Edge::Centre ? e.x + e.w / 2 : e.x + e.w;
        EXPECT_EQ(at, x) << text;
        if (y >= 0) {
            EXPECT_EQ(e.y, y) << text;
        }
    }
    // Areas are x, y, width and height. The three tabs touch each other: 140 + 120 = 260 and 260 +
    // 120 = 380. The scripts' clicks at (45, 463) fall into the down arrow and those at (590, 456)
    // into the tick.
    static constexpr std::array<int16_t, 4> kTabFixtures{140, 440, 120, 30}, kTabResults{260, 440, 120, 30},
        kTabTables{380, 440, 120, 30}, kStripUp{30, 436, 30, 15}, kStripDown{30, 456, 30, 15},
        kExitTick{570, 436, 40, 40};
    // A picture drawn in part counts as well, since the scroll arrows are cut out of a larger
    // icon.
    static bool DrewIcon(const RecordedPass& p, int16_t icon) {
        return std::any_of(p.draws.begin(), p.draws.end(), [&](const DrawTraceEntry& e) {
            return (e.kind == DrawKind::Icon || e.kind == DrawKind::IconPart) && e.number == icon;
        });
    }
    static std::string TeamName(int16_t club) {
        return GetText(TBX_GetTeamTextId(TBX_GetClubTeamNumber(club)));
    }
    // Filled by MakeWorld or by the test itself; the tests take their clubs from its lists of
    // divisions.
    World world;
    uint32_t randomState = 0;
    // A small world is enough for these screens: nation 0, no players and no stat tables. Ranking
    // the clubs in club order lets a test know who stands in which row, and manager 1 gets the
    // first club of division 1, the list at index 1. It has to run before fixtures are laid for
    // those clubs.
    void MakeWorld() {
        WorldShape shape;
        shape.nation = 0;
        shape.squadSize = 0;
        shape.statTables = false;
        world = BuildWorld(shape);
        RankWorldInClubOrder(world);
        SetClubControl(world.divisions[1][0], 1);
    }
};

TEST_F(CompetitionScreenTest, ClubFixturesDrawsItsRowsStripAndTabRowAndPagesDown) {
    MakeWorld();
    ClubOnShow = world.divisions[1][0];
    std::vector<LaidMatch> m;
    // Twenty home matches on days 2, 5, 8 and so on up to 59, against clubs 1 to 20 of the
    // division, so row r must name club 1 + r.
    for (int k = 0; k < 20; ++k) m.push_back({2 + 3 * k, 0, ClubOnShow, world.divisions[1][1 + k], 15, 15});
    LayFixtures(m);
    ClubFixturesPageMode = 0;
    // The script clicks the down arrow once and then the tick. The waits give the screen time to
    // draw between the clicks.
    ASSERT_TRUE(TurnWith(8, "screen 8\nwait 20\nclick 45 463\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 2u);
    const RecordedPass& first = passes[0];
    EXPECT_EQ(first.menuOption, 8);
    EXPECT_TRUE(HasArea(first, 30, 436, 30, 15));
    EXPECT_TRUE(HasArea(first, 30, 456, 30, 15));
    EXPECT_TRUE(HasArea(first, 570, 436, 40, 40));
    EXPECT_TRUE(HasArea(first, 140, 440, 120, 30));
    EXPECT_TRUE(HasArea(first, 260, 440, 120, 30));
    EXPECT_TRUE(HasArea(first, 380, 440, 120, 30));
    EXPECT_TRUE(DrewIcon(first, kIconArrowTick));
    // The strip's arrows alone from (24, 430), its top left, under the two arrows' areas: the
    // backdrop's tick is the exit's, and the strip's own would stand beside it.
    int strips = 0;
    // Other icons are skipped; the count makes sure that the strip is drawn once and not beside a
    // second copy.
    for (const DrawTraceEntry& e : first.draws) {
        if (e.number != kIconArrowTick) continue;
        ++strips;
        EXPECT_EQ(e.kind, DrawKind::IconPart);
        EXPECT_EQ(e.x, 24);
        EXPECT_EQ(e.y, 430);
        EXPECT_EQ(e.w, 36);
    }
    EXPECT_EQ(strips, 1);
    // Row r: the opponent's name at (6 + 175, 80 + 20 r), a click area, and the weekday at 6 + 6.
    const char* weekdays[] = {"Sat.", "Sun.", "Mon.", "Tue.", "Wed.", "Thur.", "Fri."};
    for (int r = 0; r < kFixtureRows; ++r) {
        SCOPED_TRACE(r);
        const std::vector<const DrawTraceEntry*> name = TextsAt(first, TeamName(world.divisions[1][1 + r]));
        ASSERT_EQ(name.size(), 1u);
        EXPECT_EQ(name[0]->x, 181);
        EXPECT_EQ(name[0]->y, 80 + 20 * r);
        EXPECT_EQ(name[0]->font, 1);
        // The click area is as wide and high as the drawn name, so its size is taken from the
        // trace.
        EXPECT_TRUE(HasArea(first, 181, int16_t(80 + 20 * r), name[0]->w, name[0]->h));
        bool weekday = false;
        // Weekdays repeat every seven rows, so the text alone isn't enough: one of its copies must
        // lie on this row.
        for (const DrawTraceEntry* e : TextsAt(first, weekdays[(2 + 3 * r) % 7]))
            weekday = weekday || (e->x == 12 && e->y == 80 + 20 * r);
        EXPECT_TRUE(weekday);
    }
    // After the down arrow the old last row is the first.
    const RecordedPass& paged = passes.back();
    // The last pass is a redraw within the screen, not an entry.
    EXPECT_FALSE(paged.entry);
    // One page moves on by 14 rows, one less than are shown, so row 0 now has club 15 and the last
    // six matches fill rows 0 to 5. Club 14 has moved off the top.
    for (int r = 0; r < 6; ++r) {
        const std::vector<const DrawTraceEntry*> name = TextsAt(paged, TeamName(world.divisions[1][15 + r]));
        ASSERT_EQ(name.size(), 1u) << r;
        EXPECT_EQ(name[0]->y, 80 + 20 * r);
    }
    EXPECT_TRUE(TextsAt(paged, TeamName(world.divisions[1][14])).empty());
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, TheLeagueTableShowsManagerOnesDivisionWithItsLinesAndItsDivisionButtons) {
    MakeWorld();
    // The click at x 414 falls into the button from 369 to 459, the fourth of the row.
    ASSERT_TRUE(TurnWith(9, "screen 9\nwait 20\nclick 414 455\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 2u);
    const RecordedPass& first = passes[0];
    // The five division buttons are 90 wide and 94 apart, which leaves a gap of 4 between them.
    for (int16_t x : {87, 181, 275, 369, 463}) EXPECT_TRUE(HasArea(first, x, 440, 90, 30)) << x;
    EXPECT_TRUE(HasArea(first, 30, 436, 30, 15));
    EXPECT_TRUE(HasArea(first, 30, 456, 30, 15));
    EXPECT_TRUE(HasArea(first, 570, 436, 40, 40));
    EXPECT_FALSE(TextsAt(first, "Division 1").empty());
    // Division 1: the promotion line on row 2 and the play-off line on row 6, left of the position.
    int lines = 0;
    // The position checks run only for icons that were drawn, so the count afterwards is what
    // proves that both lines are there. Row 2 starts at 140 and row 6 at 220, and each line lies 2
    // pixels higher.
    for (const DrawTraceEntry& e : first.draws) {
        if (e.kind != DrawKind::Icon) continue;
        if (e.number == kIconPromotionLine) {
            EXPECT_EQ(e.x, 0);
            EXPECT_EQ(e.y, 100 + 40 - 2);
            ++lines;
        }
        if (e.number == kIconPlayOffLine) {
            EXPECT_EQ(e.y, 100 + 120 - 2);
            ++lines;
        }
    }
    EXPECT_EQ(lines, 2);
    // The order of the rows follows from the ranking done in MakeWorld; row 0 is the club given to
    // manager 1.
    for (int r = 0; r < 15; ++r) {
        const std::vector<const DrawTraceEntry*> name =
            TextsAt(first, TeamName(world.divisions[1][size_t(r)]));
        ASSERT_EQ(name.size(), 1u) << r;
        EXPECT_EQ(name[0]->x, 60);
        EXPECT_EQ(name[0]->y, 100 + 20 * r);
        // Manager 1's club in the highlight colour.
        EXPECT_EQ(name[0]->textColour, r == 0 ? 1 : 0) << r;
    }
    // The fourth button: division 3.
    EXPECT_FALSE(TextsAt(passes.back(), "Division 3").empty());
    EXPECT_FALSE(TextsAt(passes.back(), TeamName(world.divisions[3][0])).empty());
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, TheCupScreenListsARoundAndItsRightArrowMovesToTheReplays) {
    MakeWorld();
    SeasonCalendar.DayNo = 40;
    const auto& d = world.divisions[2];
    // One tie is played and one still to come on day 40, both with the same code, so they stand on
    // one page in rows 0 and 1.
    LayFixtures({{20, 5, d[0], d[1], 2, 1}, {45, 5, d[2], d[3], 15, 15}});
    // While this flag is set the screen opens on the Champions League's knock-out. It is cleared
    // so that an earlier test can't decide which cup appears.
    CupOpensChampLeague = 0;
    // The click at (327, 420) falls into the right arrow's area, from 320 to 335.
    ASSERT_TRUE(TurnWith(25, "screen 25\nwait 20\nclick 327 420\nwait 20\nclick 590 450\n"));
    ASSERT_GE(passes.size(), 2u);
    const RecordedPass& first = passes[0];
    for (auto [x, y, w, h] : std::vector<std::array<int16_t, 4>>{{305, 405, 15, 30},
                                                                 {320, 405, 15, 30},
                                                                 {580, 440, 30, 30},
                                                                 {165, 400, 75, 30},
                                                                 {400, 400, 75, 30},
                                                                 {30, 436, 30, 15},
                                                                 {140, 440, 120, 30}})
        EXPECT_TRUE(HasArea(first, x, y, w, h)) << x << "," << y;
    EXPECT_TRUE(DrewIcon(first, 1561));
    EXPECT_TRUE(DrewIcon(first, 1210));
    // Home names end at 300, away names start at 360 of rows 20 pixels apart from 100.
    const std::vector<const DrawTraceEntry*> home = TextsAt(first, TeamName(d[2]));
    ASSERT_EQ(home.size(), 1u);
    // A right-aligned name is checked by its right end, because its left end changes with the
    // length of the name.
    EXPECT_EQ(home[0]->x + home[0]->w, 300);
    EXPECT_EQ(home[0]->y, 120);
    const std::vector<const DrawTraceEntry*> away = TextsAt(first, TeamName(d[3]));
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0]->x, 360);
    // One "Vs" for the tie to come and one dash for the score: each row has the sign that fits its
    // state.
    EXPECT_EQ(TextsAt(first, "Vs").size(), 1u);
    EXPECT_EQ(TextsAt(first, "-").size(), 1u);
    // After the arrow the screen stands on the replays, for which no matches were laid.
    EXPECT_FALSE(TextsAt(passes.back(), "No Replays").empty());
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, TheChampionsLeagueStepsThroughItsGroupsAndOnToTheKnockOut) {
    MakeWorld();
    // Group g gets clubs 4g to 4g + 3 of the top division, so group 2 starts with club 8.
    for (int g = 0; g < 4; ++g)
        for (int s = 0; s < 4; ++s)
            ChampLeagueGroups[size_t(g)][size_t(s)] = uint16_t(world.divisions[0][size_t(4 * g + s)]);
    // Without matches the groups have no points to sort by, so the first slot stays on the top
    // row.
    LayFixtures({});
    const std::string right = "click 327 440\nwait 20\n";
    // The script needs no tick: three clicks go through the groups and the fourth leaves for the
    // cup screen by itself. That is why four passes are recorded, one for each group.
    ASSERT_TRUE(TurnWith(64, "screen 64\nwait 20\n" + right + right + right + right));
    ASSERT_EQ(passes.size(), 4u);
    const char* groups[] = {"Group A", "Group B", "Group C", "Group D"};
    for (int g = 0; g < 4; ++g) {
        EXPECT_FALSE(TextsAt(passes[size_t(g)], groups[g]).empty()) << g;
        const std::vector<const DrawTraceEntry*> name =
            TextsAt(passes[size_t(g)], TeamName(world.divisions[0][size_t(4 * g)]));
        ASSERT_EQ(name.size(), 1u);
        EXPECT_EQ(name[0]->x + name[0]->w, 240);
        EXPECT_EQ(name[0]->y, 90);
    }
    EXPECT_TRUE(HasArea(passes[0], 305, 425, 15, 30));
    EXPECT_TRUE(HasArea(passes[0], 580, 440, 30, 30));
    EXPECT_EQ(MenuOption, 25);
    EXPECT_EQ(CupOpensChampLeague, 1);
    // The fourth click set the flag. It is cleared here so that a later visit to the cup screen
    // doesn't open on the knock-out.
    CupOpensChampLeague = 0;
}

TEST_F(CompetitionScreenTest, ClubResultsDrawThreeColumnsOfHeadersAndLineUpsAndTheirBoxes) {
    MakeWorld();
    ClubOnShow = world.divisions[1][0];
    SeasonCalendar.DayNo = 30;
    const auto& d = world.divisions[1];
    // The club plays home, away and home, so an opponent has to be picked from either side of a
    // match. The third match is a cup tie, which this screen lists like the league ones.
    LayFixtures(
        {{10, 0, ClubOnShow, d[1], 1, 0}, {17, 0, d[2], ClubOnShow, 2, 2}, {24, 5, ClubOnShow, d[3], 3, 1}});
    // The click at (38, 450) falls into the left arrow's area, from 32 to 45.
    ASSERT_TRUE(TurnWith(47, "screen 47\nwait 20\nclick 38 450\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& first = passes[0];
    // Opponents centred at 36 + 99 + 200 k, y 82.
    for (int k = 0; k < 3; ++k) {
        // Oldest match on the left: the centres are 135, 335 and 535.
        const std::vector<const DrawTraceEntry*> name = TextsAt(first, TeamName(d[size_t(1 + k)]));
        ASSERT_EQ(name.size(), 1u) << k;
        EXPECT_EQ(name[0]->x + name[0]->w / 2, 36 + 99 + 200 * k) << k;
    }
    // Only boxes with the number 68 are counted, which leaves out shaded boxes of another kind.
    int boxes = 0;
    for (const DrawTraceEntry& e : first.draws)
        boxes += e.kind == DrawKind::ShadedBox && e.number == 68 ? 1 : 0;
    EXPECT_EQ(boxes, 7);
    // Line-up row numbers 1 .. 16 in the left column only, centred at 38 - 20 over their strip: the
    // other columns' would touch the ratings before them. The reports were never written, so no names.
    const std::vector<const DrawTraceEntry*> sixteen = TextsAt(first, "16");
    ASSERT_EQ(sixteen.size(), 1u);
    EXPECT_EQ(sixteen[0]->x + sixteen[0]->w / 2, 18);
    EXPECT_TRUE(HasArea(first, 32, 442, 13, 30));
    EXPECT_TRUE(HasArea(first, 53, 442, 13, 30));
    EXPECT_FALSE(TextsAt(first, "League").empty());
    // Three matches only: the left arrow changes nothing.
    EXPECT_EQ(passes.size(), 1u);
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, WeeksFixturesAndResultsLayOutTheirRowsDayLineAndControls) {
    MakeWorld();
    SeasonCalendar.DayNo = 100;
    const auto& d = world.divisions[1];
    // One result three days ago, and a cup tie and a league match two days ahead. The fixtures
    // screen must find the later day and the results screen the earlier one.
    LayFixtures({{97, 0, d[4], d[5], 2, 1}, {102, 5, d[0], d[1], 15, 15}, {102, 0, d[2], d[3], 15, 15}});
    // Next Page: from the cup's page to the division's.
    ASSERT_TRUE(TurnWith(11, "screen 11\nwait 20\nclick 369 455\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 2u);
    const RecordedPass& cup = passes[0];
    ExpectAreas(cup,
                {{214, 390, 30, 30}, {414, 390, 30, 30}, {354, 440, 30, 30}, {274, 440, 30, 30}, kExitTick});
    // Home names end at 310, "Vs" is centred on 330, away names start at 350, rows from 80.
    ExpectText(cup, TeamName(d[0]), Edge::Right, 310, 80);
    ExpectText(cup, "Vs", Edge::Centre, 330);
    ExpectText(cup, TeamName(d[1]), Edge::Left, 350);
    // The day shown: Wednesday 21 October, centred on 264, 294 and 334 of line 400.
    ExpectText(cup, "21", Edge::Left, 294, 400);
    // A page holds a single competition, so the league match of the same day must not appear
    // beside the cup tie.
    EXPECT_TRUE(TextsAt(cup, TeamName(d[2])).empty());
    const RecordedPass& league = passes[1];
    EXPECT_FALSE(TextsAt(league, "Division 1").empty());
    EXPECT_EQ(TextsAt(league, TeamName(d[2])).size(), 1u);
    EXPECT_EQ(MenuOption, 3);

    // Passes pile up from turn to turn. Without clearing them, passes[0] would still be the
    // fixtures screen.
    passes.clear();
    ASSERT_TRUE(TurnWith(12, "screen 12\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& results = passes[0];
    // Each control stands 36 pixels further right than on the fixtures screen, except the tick,
    // which stays in its place.
    ExpectAreas(results,
                {{250, 390, 30, 30}, {450, 390, 30, 30}, {390, 440, 30, 30}, {310, 440, 30, 30}, kExitTick});
    // The rows of the results start at 100, not at 80. The home goals end 10 pixels left of the
    // dash's centre.
    ExpectText(results, TeamName(d[4]), Edge::Right, 310, 100);
    ExpectText(results, "2", Edge::Right, 320);
    ExpectText(results, "-", Edge::Centre, 330);
    ExpectText(results, TeamName(d[5]), Edge::Left, 350);
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, LeagueFixturesAndResultsLayOutTheirRowsDivisionButtonAndTabRow) {
    MakeWorld();
    SeasonCalendar.DayNo = 100;
    const auto& d = world.divisions[0];
    // The matches are in division 0, which both lists show here without a click on the division
    // button, although manager 1's club is in division 1.
    LayFixtures({{95, 0, d[2], d[3], 3, 0}, {99, 0, d[4], d[5], 1, 1}, {100, 0, d[0], d[1], 15, 15}});
    ASSERT_TRUE(TurnWith(13, "screen 13\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& fixtures = passes[0];
    ExpectAreas(fixtures,
                {{282, 405, 75, 30}, kTabFixtures, kTabResults, kTabTables, kStripUp, kStripDown, kExitTick});
    EXPECT_TRUE(DrewIcon(fixtures, kIconArrowTick));
    ExpectText(fixtures, TeamName(d[0]), Edge::Right, 280, 100);
    ExpectText(fixtures, "Vs", Edge::Centre, 320);
    ExpectText(fixtures, TeamName(d[1]), Edge::Left, 360);
    // League Fixtures shows only today's match; the result of day 95 must not be on it.
    EXPECT_TRUE(TextsAt(fixtures, TeamName(d[2])).empty());
    EXPECT_EQ(MenuOption, 3);

    // The week's results newest first, from 20 + 300; League Results' tick goes to the squad.
    passes.clear();
    ASSERT_TRUE(TurnWith(32, "screen 32\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& results = passes[0];
    ExpectAreas(results,
                {{282, 400, 75, 30}, kTabFixtures, kTabResults, kTabTables, kStripUp, kStripDown, kExitTick});
    // Day 99 comes before day 95, the reverse of the order in the table.
    const int16_t newest[] = {d[4], d[2]};
    for (int r = 0; r < 2; ++r) {
        // Home names end 40 pixels further right than in the fixtures list, and the home goals
        // follow them, ending at 340.
        ExpectText(results, TeamName(newest[r]), Edge::Right, 320, 100 + 20 * r);
    }
    ExpectText(results, "3", Edge::Right, 340);
    ExpectText(results, TeamName(d[3]), Edge::Left, 380);
    EXPECT_TRUE(TextsAt(results, TeamName(d[0])).empty());
    EXPECT_EQ(MenuOption, 2);
}

TEST_F(CompetitionScreenTest, TheCupRunListsTheClubsTiesWithItsListsAndTabRow) {
    MakeWorld();
    SeasonCalendar.DayNo = 40;
    const auto& d = world.divisions[1];
    ClubOnShow = d[0];
    // The tie of day 35 is between two other clubs and must take no row, so the tie of day 60
    // moves up to the second one at y 105.
    LayFixtures({{30, 5, d[0], d[1], 2, 0}, {35, 5, d[4], d[5], 1, 0}, {60, 6, d[2], d[0], 15, 15}});
    ASSERT_TRUE(TurnWith(14, "screen 14\nwait 20\nclick 585 455\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& run = passes[0];
    ExpectAreas(
        run,
        {{165, 400, 75, 30}, {400, 400, 75, 30}, {570, 440, 30, 30}, kTabFixtures, kTabResults, kTabTables});
    EXPECT_FALSE(TextsAt(run, "Domestic").empty());
    EXPECT_FALSE(TextsAt(run, "European").empty());
    // Opponents from 35 + 140, rows from 85: the played tie with its score, the next without one.
    ExpectText(run, TeamName(d[1]), Edge::Left, 175, 85);
    ExpectText(run, TeamName(d[2]), Edge::Left, 175, 105);
    // The venue is seen from the club on show: home in the first tie, away in the second.
    ExpectText(run, "H", Edge::Left, 115);
    ExpectText(run, "A", Edge::Left, 115, 105);
    // A single dash proves that the tie still to come is drawn without a score.
    EXPECT_EQ(TextsAt(run, "-").size(), 1u);
    EXPECT_TRUE(TextsAt(run, TeamName(d[4])).empty());
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, TheCupsChooserListsSevenCupsAndOpensTheCupScreenOnTheOneChosen) {
    MakeWorld();
    LayFixtures({});
    // The click at y 96 falls on the second row, since the rows are 20 pixels apart from 70 and
    // row 1 covers 90 to 109.
    ASSERT_TRUE(TurnWith(24, "screen 24\nwait 20\nclick 60 96\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& chooser = passes[0];
    ExpectAreas(chooser, {{40, 440, 30, 30}, {500, 440, 30, 30}});
    for (int k = 0; k < 7; ++k) {
        ExpectText(chooser, GetText(CupLabels[size_t(k)]), Edge::Left, 50, 70 + 20 * k);
    }
    EXPECT_EQ(MenuOption, 25);
    // The choice is kept in global state between the turns, so the cup screen run next must open
    // on this cup. With no fixtures laid, its round has no draw to show.
    const std::string chosen = GetText(CupLabels[1]);
    passes.clear();
    ASSERT_TRUE(TurnWith(25, "screen 25\nwait 20\nclick 590 450\n"));
    ASSERT_GE(passes.size(), 1u);
    EXPECT_FALSE(TextsAt(passes[0], chosen).empty());
    EXPECT_FALSE(TextsAt(passes[0], "Not Drawn Yet").empty());
}

TEST_F(CompetitionScreenTest, TheCupResultsListShowsPlayedTiesUnderItsTitlesWithTheTabRow) {
    MakeWorld();
    SeasonCalendar.DayNo = 40;
    const auto& d = world.divisions[2];
    // The tie of day 50 is still to come and must be missing. The other two appear oldest first,
    // unlike the league results, which start with the newest.
    LayFixtures({{20, 5, d[0], d[1], 2, 1}, {25, 5, d[2], d[3], 0, 3}, {50, 5, d[4], d[5], 15, 15}});
    ASSERT_TRUE(TurnWith(33, "screen 33\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& list = passes[0];
    ExpectAreas(list, {kExitTick, kStripUp, kStripDown, kTabFixtures, kTabResults, kTabTables});
    EXPECT_TRUE(DrewIcon(list, kIconArrowTick));
    // The title "Results" from 26, beside the tab row's button of that name.
    const std::vector<const DrawTraceEntry*> titles = TextsAt(list, "Results");
    EXPECT_TRUE(
        std::any_of(titles.begin(), titles.end(), [](const DrawTraceEntry* e) { return e->x == 26; }));
    for (int r = 0; r < 2; ++r) {
        ExpectText(list, TeamName(d[size_t(2 * r)]), Edge::Right, 300, 100 + 20 * r);
        ExpectText(list, TeamName(d[size_t(2 * r + 1)]), Edge::Left, 360);
    }
    EXPECT_TRUE(TextsAt(list, TeamName(d[4])).empty());
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, TheLeagueHistoryDrawsItsFrameLegendSeasonsAndBothSeries) {
    MakeWorld();
    // Two seasons are finished, so only the first two rows of the history count. Each of the two
    // series then has two points and one line to join them.
    SeasonCalendar.SeasonNumber = 2;
    ClubOnShow = world.divisions[0][0];
    ClubRecord* record = TBX_GetClubRecordAt(ClubOnShow);
    ASSERT_NE(record, nullptr);
    // Last season first of all, the one before third; crowds of 40,000 and 25,000.
    const std::array<std::pair<uint8_t, uint32_t>, 2> rows{{{1, 40000}, {3, 25000}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // The history is a block of bytes inside the club's record, and row 0 is last season. The
        // place is a single byte and the average crowd four bytes, lowest first.
        uint8_t* row = record->data() + kClubHistoryOffset + kClubHistoryEntrySize * int(i);
        row[kHistoryRank] = rows[i].first;
        for (int b = 0; b < 4; ++b) row[kHistoryAvgAtt + b] = uint8_t(rows[i].second >> (8 * b));
    }
    ASSERT_TRUE(TurnWith(63, "screen 63\nwait 20\nclick 585 451\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& graph = passes[0];
    EXPECT_TRUE(HasArea(graph, 570, 436, 30, 30));
    int frame = 0, legend = 0, points = 0, joins = 0;
    for (const DrawTraceEntry& e : graph.draws) {
        // The frame is one filled area and three border lines. The lengths are tested with >= to
        // allow one pixel more or less, depending on how the end of a line is counted.
        if (e.kind == DrawKind::ShadedBox && e.x == 60 && e.y == 80 && e.w == 520 && e.h == 320) ++frame;
        if (e.kind == DrawKind::Line && e.x == 59 && e.y == 80 && e.h >= 319) ++frame;
        if (e.kind == DrawKind::Line && e.x == 580 && e.y == 80 && e.h >= 319) ++frame;
        if (e.kind == DrawKind::Line && e.x == 60 && e.y == 400 && e.w >= 519) ++frame;
        if (e.kind == DrawKind::FilledBox && e.x == 200 && (e.y == 420 || e.y == 435)) ++legend;
        if (e.kind == DrawKind::Icon && e.number == 7) {
            // Seasons 52 apart from 80: the last finished season on the left.
            EXPECT_TRUE(e.x + e.w / 2 == 80 || e.x + e.w / 2 == 132) << e.x;
            ++points;
        }
        // A line between two neighbouring seasons starts at 80 and spans 52 pixels; 51 and 53 are
        // accepted for rounding.
        if (e.kind == DrawKind::Line && e.x == 80 && (e.w == 52 || e.w == 51 || e.w == 53)) ++joins;
    }
    EXPECT_EQ(frame, 4);
    EXPECT_EQ(legend, 2);
    // Two seasons times two series.
    EXPECT_EQ(points, 4);
    EXPECT_EQ(joins, 2);
    EXPECT_FALSE(TextsAt(graph, GetText(1482)).empty());
    EXPECT_FALSE(TextsAt(graph, GetText(1483)).empty());
    EXPECT_FALSE(TextsAt(graph, "40000").empty());
    // Under the second season from the right end, 1998/99: "99" ends at 127 and "98" starts at 131.
    const std::vector<const DrawTraceEntry*> nineties = TextsAt(graph, "99");
    // "99" is drawn for 1999/2000 as well, so one copy at the right place is looked for. "98"
    // belongs to one season only and may be checked as a single text.
    EXPECT_TRUE(std::any_of(nineties.begin(), nineties.end(),
                            [](const DrawTraceEntry* e) { return e->x + e->w == 127 && e->y == 405; }));
    ExpectText(graph, "98", Edge::Left, 131, 405);
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, LeagueResultsScrollOneRowAtATimeAndStopWithTheLastResultInTheLastRow) {
    MakeWorld();
    SeasonCalendar.DayNo = 100;
    const auto& d = world.divisions[0];
    std::vector<LaidMatch> m;
    // Three results a day from day 93 to day 98. On day 100 the week reaches back to 93, so all 18
    // are listed. The home clubs are all different, which lets a name identify its row.
    for (int k = 0; k < 18; ++k)
        m.push_back({93 + k / 3, 0, d[size_t(k % 20)], d[size_t((k + 7) % 20)], 1, 0});
    LayFixtures(m);
    const std::string down = "click 45 463\nwait 20\n";
    // Four clicks, one more than the list can move: 18 results less 15 rows leaves 3 steps.
    ASSERT_TRUE(TurnWith(32, "screen 32\nwait 20\n" + down + down + down + down + "click 590 456\n"));
    // The entry and four clicks give five passes, so a click that can't scroll any further still
    // causes a redraw.
    ASSERT_EQ(passes.size(), 5u);
    const std::array<int16_t, kLeagueListSize>& list = LeagueResultsState.list;
    // Finds a home name by its row and its right end at 320. An empty result means that the row
    // has no home name.
    auto homeAt = [&](const RecordedPass& p, int row) {
        for (const DrawTraceEntry& e : p.draws)
            if (e.kind == DrawKind::Text && e.y == 100 + 20 * row && e.x + e.w == 320) return e.text;
        return std::string();
    };
    // Newest first: the first row is the last day's first result.
    EXPECT_EQ(homeAt(passes[0], 0), TeamName(int16_t(TBX_GetFixtureHome(list[0]))));
    EXPECT_EQ(TBX_GetFixtureDayNo(list[0]), 98);
    EXPECT_EQ(homeAt(passes[1], 0), TeamName(int16_t(TBX_GetFixtureHome(list[1]))));
    // Three rows down at most: the oldest result in the last row.
    for (int p = 3; p < 5; ++p) {
        EXPECT_EQ(homeAt(passes[size_t(p)], 0), TeamName(int16_t(TBX_GetFixtureHome(list[3])))) << p;
        EXPECT_EQ(homeAt(passes[size_t(p)], 14), TeamName(int16_t(TBX_GetFixtureHome(list[17])))) << p;
    }
    EXPECT_EQ(TBX_GetFixtureDayNo(list[17]), 93);

    // In the first week of the season there is nothing to show.
    SeasonCalendar.DayNo = 3;
    passes.clear();
    ASSERT_TRUE(TurnWith(32, "screen 32\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 1u);
    EXPECT_FALSE(TextsAt(passes[0], GetText(160)).empty());
}

TEST_F(CompetitionScreenTest,
       TheLeagueHistoryShowsTenSeasonsARelegatedClubsPlaceRestartingBelowAndNoneInTheFirst) {
    MakeWorld();
    SeasonCalendar.SeasonNumber = 12;
    ClubOnShow = world.divisions[0][0];
    ClubRecord* record = TBX_GetClubRecordAt(ClubOnShow);
    ASSERT_NE(record, nullptr);
    const int top = TBX_GetDivisionSize(0);
    // Last season the first of division 1, the season before the last of division 0.
    for (int i = 0; i < kClubHistoryRows; ++i) {
        uint8_t* row = record->data() + kClubHistoryOffset + kClubHistoryEntrySize * i;
        row[kHistoryRank] = uint8_t(i == 0 ? top + 1 : top);
    }
    ASSERT_TRUE(TurnWith(63, "screen 63\nwait 20\nclick 585 451\n"));
    ASSERT_GE(passes.size(), 1u);
    int yellowPoints = 0;
    int16_t firstY = 0, secondY = 0;
    for (const DrawTraceEntry& e : passes[0].draws) {
        // Only the points in the colour of the places count; the crowds have points with the same
        // icon. They are drawn from the newest season on, so the first one found is the relegated
        // season.
        if (e.kind != DrawKind::Icon || e.number != 7 || e.drawColour != 0xFFE0) continue;
        if (yellowPoints == 0) firstY = e.y;
        if (yellowPoints == 1) secondY = e.y;
        ++yellowPoints;
    }
    EXPECT_EQ(yellowPoints, 10);
    // The relegated season's point lies lower, across the line, and reads 1; the one before reads the size.
    EXPECT_GT(firstY, secondY);
    // A label is matched by its colour too, because the same number might also be drawn for
    // something else.
    auto labelAt = [&](int x, const std::string& text) {
        return std::any_of(passes[0].draws.begin(), passes[0].draws.end(), [&](const DrawTraceEntry& e) {
            return e.kind == DrawKind::Text && e.text == text && e.x + e.w / 2 == x && e.drawColour == 0xFFE0;
        });
    };
    EXPECT_TRUE(labelAt(80, "1"));
    EXPECT_TRUE(labelAt(132, std::to_string(top)));

    // In the first season: the frame and the legend, and no point.
    SeasonCalendar.SeasonNumber = 0;
    passes.clear();
    ASSERT_TRUE(TurnWith(63, "screen 63\nwait 20\nclick 585 451\n"));
    ASSERT_GE(passes.size(), 1u);
    const std::vector<DrawTraceEntry>& first = passes[0].draws;
    EXPECT_EQ(
        std::count_if(first.begin(), first.end(),
                      [](const DrawTraceEntry& e) { return e.kind == DrawKind::Icon && e.number == 7; }),
        0);
    EXPECT_EQ(
        std::count_if(first.begin(), first.end(),
                      [](const DrawTraceEntry& e) { return e.kind == DrawKind::FilledBox && e.x == 200; }),
        2);
    EXPECT_FALSE(TextsAt(passes[0], GetText(1482)).empty());
}

TEST_F(CompetitionScreenTest, NationOnesListsHaveThreeDomesticCupsAndNoFifthDivision) {
    std::string fourthCup;
    // Nation 0 has to come first, because the text of its fourth cup is remembered and then looked
    // for in nation 1's lists.
    for (int8_t nation : {int8_t(0), int8_t(1)}) {
        SCOPED_TRACE(int(nation));
        // The world of the round before is removed first. MakeWorld can't be used here, as it
        // builds nation 0 only.
        ResetDatabaseState();
        WorldShape shape;
        shape.nation = nation;
        shape.squadSize = 0;
        shape.statTables = false;
        world = BuildWorld(shape);
        SeasonCalendar.PlayedNation = nation;
        ClubOnShow = world.divisions[0][0];
        LayFixtures({});
        // Every text drawn after each screen's first pass, its pop-up list among them (so none of
        // the screen before).
        std::set<std::string> seen;
        size_t firstPass = 0;
        // An opened list is gone again before the next pass is recorded, so the texts are gathered
        // on every tick instead. Ticks before the new screen's first pass are skipped.
        onPump = [&] {
            if (passes.size() <= firstPass) return;
            for (const std::string& t : Texts(TickDraws())) seen.insert(t);
        };
        // Each list opened, the pointer moved away to close it, then the tick.
        passes.clear();
        // The click falls into the button of the domestic cups, which opens the list. The pointer
        // must leave it before the tick is clicked.
        EXPECT_TRUE(TurnWith(
            14, "screen 14\nwait 20\nclick 202 415\nwait 10\nmove 202 250\nwait 10\nclick 585 455\n"));
        // The passes of the first screen are kept, so the limit moves up; gathering starts again
        // only when the second screen has drawn its first pass.
        firstPass = passes.size();
        EXPECT_TRUE(TurnWith(
            32, "screen 32\nwait 20\nclick 319 415\nwait 10\nmove 319 250\nwait 10\nclick 590 456\n"));
        // The callback refers to locals of this round of the loop and must be gone before they
        // are.
        onPump = nullptr;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(seen.count(GetText(CupLabels[size_t(k)])), 1u) << k;
        if (nation == 0) fourthCup = GetText(CupLabels[3]);
        // The remembered text must be in nation 0's lists and absent from nation 1's, while the
        // first three cups are listed in both.
        EXPECT_EQ(seen.count(fourthCup), nation == 0 ? 1u : 0u);
        // Text 178 must be listed for both nations, 179 for nation 0 only.
        EXPECT_EQ(seen.count(GetText(178)), 1u);
        EXPECT_EQ(seen.count(GetText(179)), nation == 0 ? 1u : 0u);
    }
}

} // namespace
