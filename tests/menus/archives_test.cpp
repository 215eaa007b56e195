// The records and archives screens: Club Transfers and the "Tables" history, Hotshots, Trophies, League
// Records, Season Transfers, Club Records, League Hotshots, the match-day sort and the award teams.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "host/hostcontrol.h"
#include "menus/menucont.h"
#include "menus/screens/archives.h"
#include "menus/screens/mainmenu.h"
#include "platform/random.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/transferlog.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/fixturetable.h"
#include "support/menus.h"
#include "support/messageboxes.h"
#include "support/world.h"

namespace {

// The award teams' background (17) beside the fixture's own.
MenuDisplayOptions WithAwardsBackground() {
    MenuDisplayOptions options;
    // Pixels go in row by row with the low byte first, so the picture comes to 640 x 480 x 2 =
    // 614400 bytes.
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint16_t pixel = FixtureBackgroundPixel(17, x, y);
            bytes.push_back(uint8_t(pixel & 0xFF));
            bytes.push_back(uint8_t(pixel >> 8));
        }
    options.changes.push_back({"menugfx\\bumhole.bck", bytes});
    return options;
}

// Ground for the screen tests. A test builds its world with MakeWorld, sets up the records it
// needs, turns a screen with a script of waits and clicks, and then looks at the recorded passes.
// A test that turns a screen again and wants the new run's first pass clears passes in between.
class ArchivesTest : public MenuEngineTest {
protected:
    // The options are handed on at construction, so a derived fixture can put in further graphics
    // before SetUp runs.
    explicit ArchivesTest(MenuDisplayOptions options = {}) : MenuEngineTest(std::move(options)) {}
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        // Set after the reset, so the reset cannot undo it.
        CurrentManager = 1;
        // Kept here and put back in TearDown, so the random numbers one test uses up do not shift
        // the sequence for the tests after it.
        randomState = GameRandomState();
    }
    void TearDown() override {
        // The front end and the database are put back while the menu engine is still up; the base
        // class comes last, the reverse of SetUp.
        FrontEndStart();
        ResetDatabaseState();
        SeedGameRandom(randomState);
        MenuEngineTest::TearDown();
    }
    // Makes the first club of division 1 the one on show and gives it to manager 1. That is why
    // many tests expect a screen to open on division 1. A test that builds a second world resets
    // the database first.
    void MakeWorld(int8_t nation = 0) {
        WorldShape shape;
        shape.nation = nation;
        shape.statTables = false;
        world = BuildWorld(shape);
        // Ranks follow club order, so place k of a division's table belongs to
        // world.divisions[d][k], and a test can name the club it expects on a row without working
        // out a table.
        RankWorldInClubOrder(world);
        // The division lists the Office's division look-up reads.
        for (size_t d = 0; d < DivisionList.size(); ++d)
            for (size_t k = 0; k < DivisionList[d].size(); ++k)
                DivisionList[d][k] = d < world.divisions.size() && k < world.divisions[d].size()
                                         ? uint8_t(world.divisions[d][k])
                                         : kNoTableClub;
        club = world.divisions[1][0];
        SetClubControl(club, 1);
        ClubOnShow = club;
        LayFixtures({});
    }
    // Writes one 16-byte record: seller at 0, buyer at 2, player at 4, a four-byte fee at 6, then
    // day, month and year at 10, 12 and 14. Seller and buyer are team numbers, not club numbers,
    // so callers convert with TBX_GetClubTeamNumber; 252 and 255 are used for a side that is no
    // club. The index is not checked and must lie within the log.
    void Log(int i, int16_t seller, int16_t buyer, int16_t player, int32_t fee, int day, int month,
             int year) {
        uint8_t* r = TransferLog[size_t(i)].data();
        StoreU16(r, uint16_t(seller));
        StoreU16(r + 2, uint16_t(buyer));
        StoreU16(r + 4, uint16_t(player));
        StoreU32(r + 6, uint32_t(fee));
        StoreU16(r + 10, uint16_t(day));
        StoreU16(r + 12, uint16_t(month));
        StoreU16(r + 14, uint16_t(year));
    }
    // With every byte 0xFF, each two-byte field reads as -1 when taken as signed. Zero bytes would
    // instead name team 0 and player 0.
    void ClearLog() {
        for (TransferLogRecord& r : TransferLog) r.fill(0xFF);
    }
    // Each area is x, y, width, height. A missing one is reported with its numbers and the rest
    // are still looked at.
    static void ExpectAreas(const RecordedPass& p, const std::vector<std::array<int16_t, 4>>& areas) {
        for (auto [x, y, w, h] : areas)
            EXPECT_TRUE(HasArea(p, x, y, w, h)) << x << "," << y << " " << w << "x" << h;
    }
    // A club's name is reached in three steps: club number to team number, team number to text id,
    // text id to the string that the draw trace holds.
    static std::string TeamName(int16_t c) { return GetText(TBX_GetTeamTextId(TBX_GetClubTeamNumber(c))); }
    static std::string PlayerName(int16_t p) { return GetText(TBX_GetPlayerTextId(p)); }
    World world;
    int16_t club = 0;
    uint32_t randomState = 0;
};

// ---- Club Transfers ----

TEST_F(ArchivesTest, ClubTransfersListsTheFirstFifteenInLogOrderAndSwitchesDirection) {
    MakeWorld();
    ClearLog();
    const int16_t team = TBX_GetClubTeamNumber(club), other = TBX_GetClubTeamNumber(world.divisions[2][0]);
    // Twenty purchases, five more than the fifteen rows can show. Record i names player 100 + i,
    // so row, record and player can be checked against one another.
    for (int i = 0; i < 20; ++i) Log(i, other, team, int16_t(100 + i), i == 0 ? 0 : 5000 * i, 3, 7, 1998);
    // Records 20 to 29 stay empty, so finding these two sales also shows that the list builder
    // goes on past empty records instead of stopping at the first.
    Log(30, team, 252, 130, 12000, 5, 8, 1998); // sold abroad
    Log(31, team, 255, 131, 0, 6, 8, 1998);     // released
    // The first two clicks switch the direction and the last one leaves, so the passes are
    // purchases, sales, purchases.
    ASSERT_TRUE(
        TurnWith(51, "screen 51\nwait 20\nclick 320 455\nwait 20\nclick 320 455\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 3u);
    const RecordedPass& bought = passes[0];
    ExpectAreas(bought, {{570, 436, 40, 40}, {240, 440, 165, 30}});
    EXPECT_FALSE(TextsAt(bought, "Players Bought").empty());
    EXPECT_FALSE(TextsAt(bought, "From").empty());
    // Row r: player 100 + r at (32 + 110, 107 + 20 r); two players may share a name.
    auto inRow = [](const RecordedPass& p, const std::string& text, int r) {
        return std::any_of(p.draws.begin(), p.draws.end(), [&](const DrawTraceEntry& e) {
            return e.kind == DrawKind::Text && e.text == text && e.x == 32 + 110 && e.y == 107 + 20 * r;
        });
    };
    for (int r = 0; r < 15; ++r) EXPECT_TRUE(inRow(bought, PlayerName(int16_t(100 + r)), r)) << r;
    // The list holds log indices, not player numbers, and 15 is the sixteenth purchase. By now the
    // second switch has rebuilt the list, so it holds purchases again.
    EXPECT_EQ(std::count(ClubTransferList.begin(), ClubTransferList.end(), int16_t(15)), 0);
    // The free transfer's fee is 0 in the money format.
    EXPECT_EQ(ClubTransferList[0], 0);
    const RecordedPass& sold = passes[1];
    EXPECT_FALSE(TextsAt(sold, "Players Sold").empty());
    EXPECT_FALSE(TextsAt(sold, "To").empty());
    EXPECT_FALSE(TextsAt(sold, PlayerName(130)).empty());
    EXPECT_FALSE(TextsAt(sold, "Free Agent").empty());
    EXPECT_EQ(TextsAt(sold, "Free Agent").size(), 2u); // 252 and 255 are no clubs
    // Twice switched: bought again, rebuilt.
    EXPECT_TRUE(inRow(passes[2], PlayerName(100), 0));
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(ArchivesTest, ALoggedRecordThatNamesNoPlayerIsPassedOver) {
    MakeWorld();
    ClearLog();
    const int16_t team = TBX_GetClubTeamNumber(club), other = TBX_GetClubTeamNumber(world.divisions[2][0]);
    // Apart from its player number, which lies past the last player, this record is like the next
    // one, so the number alone decides that it is passed over.
    Log(0, other, team, int16_t(PlayerTotal + 5), 5000, 3, 7, 1998);
    Log(1, other, team, 100, 5000, 3, 7, 1998);
    // Direction 1 lists purchases; the club is the buyer in both records.
    ClubTransfersDirection = 1;
    BuildClubTransferList();
    // The skipped record leaves no gap: record 1 takes the first row and -1 ends the list. Reading
    // record 0 directly gives player -1, so a caller can test for a negative number.
    EXPECT_EQ(ClubTransferList[0], 1);
    EXPECT_EQ(ClubTransferList[1], -1);
    EXPECT_EQ(ReadLoggedTransfer(0).player, -1);
}

// ---- Tables ----

TEST_F(ArchivesTest, TablesColumnsComeFromTheTableAndTheClubsHistoryAndAnEarlierSeasonIsBlank) {
    MakeWorld();
    // One season has been finished. Column 0 therefore comes from the present table, column 1 from
    // the club's history row 0, and column 2 has no season to show.
    SeasonCalendar.SeasonNumber = 1;
    const std::vector<int16_t>& d1 = world.divisions[1];
    // History ranks count through the divisions from the top, so division 1 starts after the clubs
    // of division 0. With 20 clubs above and 24 in the division, the first club would get rank 44
    // and the last one rank 21.
    const int16_t above = TBX_GetDivisionSize(0);
    // Last season division 1 finished in reverse club order.
    for (size_t i = 0; i < d1.size(); ++i) SetClubHistoryRank(d1[i], 0, int32_t(above + d1.size() - i));
    TablesDivision = 1;
    TablesPage = 0;
    for (int16_t k = 0; k < 4; ++k) TablesSetVars(k);
    EXPECT_EQ(TablesNames[0][0], TBX_GetTeamTextId(TBX_GetClubTeamNumber(d1[0])));
    // The last club in the list had the best rank last season, so it heads the second column while
    // the first club heads the present one.
    EXPECT_EQ(TablesNames[1][0], TBX_GetTeamTextId(TBX_GetClubTeamNumber(d1.back())));
    EXPECT_TRUE(std::all_of(TablesNames[2].begin(), TablesNames[2].end(), [](int16_t t) { return t == -1; }));
    // Columns run from 0 to 3, and the number just outside each end is tried. The expected message
    // is a pattern, hence the escaped brackets around nothing.
    EXPECT_FATAL(TablesSetVars(4), "Wrong whichvar in SetVars\\(\\) h_mn0 :4");
    EXPECT_FATAL(TablesSetVars(-1), "Wrong whichvar in SetVars\\(\\) h_mn0 :-1");
}

TEST_F(ArchivesTest, TablesShowsFourSeasonsOfADivisionWithItsButtonsAndPages) {
    MakeWorld();
    // The first click is on the Div.1 button. The second lies inside the area at 52,448 and moves
    // the page from 0 to 1.
    ASSERT_TRUE(
        TurnWith(41, "screen 41\nwait 20\nclick 250 460\nwait 20\nclick 60 460\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 3u);
    const RecordedPass& first = passes[0];
    ExpectAreas(first, {{20, 448, 30, 30}, {52, 448, 30, 30}, {570, 436, 40, 40}});
    for (const char* t : {"Tables", "League History", "Premier", "Div.1", "Div.2", "Div.3"})
        EXPECT_FALSE(TextsAt(first, t).empty()) << t;
    const std::vector<const DrawTraceEntry*> top = TextsAt(first, TeamName(world.divisions[0][0]));
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]->x, 55 + 30);
    EXPECT_EQ(top[0]->y, 74);
    // After "Div.1", a pass with division 1's leader on the first row.
    const std::string leader = TeamName(world.divisions[1][0]);
    // Any later pass will do, because the test does not rely on which one first shows the new
    // division. The name must stand at 85,74, the same first row that the top division's leader
    // had.
    EXPECT_TRUE(std::any_of(passes.begin() + 1, passes.end(), [&](const RecordedPass& p) {
        return std::any_of(p.draws.begin(), p.draws.end(), [&](const DrawTraceEntry& e) {
            return e.kind == DrawKind::Text && e.text == leader && e.x == 85 && e.y == 74;
        });
    }));
    EXPECT_EQ(TablesDivision, 1);
    EXPECT_EQ(TablesPage, 1);
    EXPECT_EQ(MenuOption, 3);
}

// ---- Hotshots ----

TEST_F(ArchivesTest, HotshotsHeadingsByTheSeasonAndTheScorersMostFirst) {
    MakeWorld();
    TBX_BuildSquadList(club);
    // Copied, because TBX_BuildSquadList writes into the shared SquadList and the screen may fill
    // it again.
    const std::vector<int16_t> squad(SquadList.begin(), SquadList.end());
    int16_t keeper = -1;
    // Empty places are negative and are sorted out before the position is asked for. Type 0 is a
    // goalkeeper; if the squad has several, the last one is kept.
    for (int16_t p : squad)
        if (p >= 0 && TBX_GetPositionType(p) == 0) keeper = p;
    ASSERT_GE(keeper, 0);
    // The goalkeeper gets the most goals of the four, so a count of three with squad[6] in front
    // shows that he is left out and not merely ranked lower. The two players on 2 goals test the
    // order of a tie.
    SetPlayerGoals(keeper, 9);
    SetPlayerGoals(squad[4], 2);
    SetPlayerGoals(squad[6], 5);
    SetPlayerGoals(squad[8], 2);
    // In the first season there is no earlier one to compare with, and each heading pair starts
    // blank.
    SeasonCalendar.SeasonNumber = 0;
    BuildHotshots();
    EXPECT_EQ(HotshotsScorerCount, 3);
    EXPECT_EQ(HotshotsScorers[0], squad[6]);
    EXPECT_EQ(HotshotsScorers[1], squad[4]); // level with squad[8]: squad order
    for (const auto& pair : HotshotsHeadings) EXPECT_EQ(pair[0], kItemI16Blank);
    SeasonCalendar.SeasonNumber = 1;
    BuildHotshots();
    EXPECT_EQ(HotshotsHeadings[0][0], 1999);
    EXPECT_EQ(HotshotsHeadings[1][0], kItemI16Blank);
    SeasonCalendar.SeasonNumber = 2;
    BuildHotshots();
    // Each pair begins with the year that ended the one before it, going back a year at a time:
    // 2000 and 99, then 99 and 98, down to 93 and 92. The first value keeps four figures, the
    // others are the year modulo 100.
    const std::array<std::array<int16_t, 2>, 8> expected = {
        {{2000, 99}, {99, 98}, {98, 97}, {97, 96}, {96, 95}, {95, 94}, {94, 93}, {93, 92}}};
    EXPECT_EQ(HotshotsHeadings, expected);
    SeasonCalendar.SeasonNumber = 3;
    BuildHotshots();
    // One season later the year 2000 has moved into the two-figure places, where modulo 100 makes
    // it 0. The value stays 0 here; the screen below has to draw it as "00".
    EXPECT_EQ(HotshotsHeadings[0], (std::array<int16_t, 2>{2001, 0}));
    EXPECT_EQ(HotshotsHeadings[1], (std::array<int16_t, 2>{0, 99}));
    // The last season's top scorer, as its end recorded him; the club's other history rows are as a new
    // game leaves them (all zero) or as a season's end leaves a place without a scorer (-1).
    uint8_t* last = GetClubHistoryRow(club, 0) + kHistoryScorers;
    // A scorer's entry is two two-byte values, player then goals. The first says squad[8] scored
    // 7; the second has player 0xFFFF and no goals, a place without a scorer.
    StoreU16(last, uint16_t(squad[8]));
    StoreU16(last + 2, 7);
    StoreU16(last + 4, 0xFFFF);
    StoreU16(last + 6, 0);
    ASSERT_TRUE(TurnWith(52, "screen 52\nwait 20\nclick 585 451\n"));
    const RecordedPass& first = passes[0];
    EXPECT_TRUE(HasArea(first, 570, 436, 30, 30));
    const std::vector<const DrawTraceEntry*> top = TextsAt(first, PlayerName(squad[6]));
    ASSERT_EQ(top.size(), 1u);
    // Names in this column are right-aligned, so the check is on x plus width and holds for a name
    // of any length.
    EXPECT_EQ(top[0]->x + top[0]->w, 130);
    EXPECT_EQ(top[0]->y, 100);
    EXPECT_TRUE(TextsAt(first, PlayerName(keeper)).empty());
    EXPECT_EQ(MenuOption, 3);
    // Only the season in progress is headed by its four figures: every later year shows two, the second
    // column's first one too (00, where it read 0).
    const std::vector<const DrawTraceEntry*> zeros = TextsAt(first, "00");
    ASSERT_EQ(zeros.size(), 2u);
    EXPECT_EQ(zeros[0]->x, 150);
    EXPECT_EQ(zeros[1]->x + zeros[1]->w, 260);
    EXPECT_TRUE(TextsAt(first, "0").empty());
    EXPECT_EQ(TextsAt(first, "2001").size(), 1u);
    // A history row without goals names nobody: only the recorded scorer shows beside this season's.
    const std::vector<const DrawTraceEntry*> past = TextsAt(first, PlayerName(squad[8]));
    ASSERT_EQ(past.size(), 2u); // last season's seven at the top of the second column, this season's two
    EXPECT_EQ(past[0]->x + past[0]->w, 260);
    EXPECT_EQ(past[0]->y, 100);
    EXPECT_EQ(past[1]->x + past[1]->w, 130);
    ASSERT_EQ(TextsAt(first, "7").size(), 1u);
    EXPECT_EQ(TextsAt(first, "7")[0]->x, 270);
    // The untouched history rows are zero and would read as player 0 if the screen looked at the
    // player number without first looking at the goals.
    EXPECT_TRUE(TextsAt(first, PlayerName(0)).empty());
}

// ---- Trophies ----

TEST_F(ArchivesTest, TrophiesListsASlotsWinnersAndScrollsOnlyWhileOlderSeasonsHaveOne) {
    MakeWorld();
    SeasonCalendar.SeasonNumber = 20;
    const std::vector<int16_t>& d0 = world.divisions[0];
    // Division 1's champions in seasons 1 .. 13: rows 1 .. 14 show seasons 0 .. 13, nothing to scroll to.
    for (int s = 1; s <= 13; ++s) {
        // Winner and runner-up are single-byte club numbers at their own offsets in the season's
        // row. The runner-up is the next club round the division, so the two differ: in a division
        // of 20, s = 13 gives clubs 13 and 14, and s = 19 would wrap to 19 and 0.
        HonoursRoll[size_t(s)][size_t(HonoursWinnerByte(8))] = uint8_t(d0[size_t(s % d0.size())]);
        HonoursRoll[size_t(s)][size_t(HonoursRunnerUpByte(8))] = uint8_t(d0[size_t((s + 1) % d0.size())]);
    }
    TrophiesSlot = 8;
    TrophiesLeague = 1;
    TrophiesScroll = 0;
    // Nothing older than the visible rows has a winner, so this step back must be refused.
    TrophiesOlder();
    EXPECT_EQ(TrophiesScroll, 0);
    // A fourteenth, in season 14, comes into view one step on.
    HonoursRoll[14][size_t(HonoursWinnerByte(8))] = uint8_t(d0[0]);
    HonoursRoll[14][size_t(HonoursRunnerUpByte(8))] = uint8_t(d0[1]);
    TrophiesOlder();
    EXPECT_EQ(TrophiesScroll, 1);
    // There is no winner beyond season 14, so the second step back is refused and the scroll stays
    // at 1.
    TrophiesOlder();
    EXPECT_EQ(TrophiesScroll, 1);
    // The first call goes from 1 to 0; the second checks that the scroll does not go below 0.
    TrophiesNewer();
    TrophiesNewer();
    EXPECT_EQ(TrophiesScroll, 0);
    // The list: row 0 blank under the heads, row 1 the season in progress (no winner), row 2 season 1.
    ASSERT_TRUE(TurnWith(59, "screen 59\nwait 20\nclick 590 456\n"));
    const RecordedPass& first = passes[0];
    ExpectAreas(first, {{30, 430, 30, 20},
                        {30, 455, 30, 20},
                        {382, 440, 180, 30},
                        {78, 440, 160, 30},
                        {240, 440, 160, 30},
                        {570, 436, 40, 40}});
    EXPECT_FALSE(TextsAt(first, "Winners").empty());
    EXPECT_FALSE(TextsAt(first, "Runners Up").empty());
    EXPECT_FALSE(TextsAt(first, GetText(TBX_GetDivisionNameTextId(1))).empty());
    // Season number 0 began in 1998, so the season before number 20 began in 1998 + 20 - 1 = 2017.
    // Rows are 20 apart from y = 80, which puts row 2 at 120.
    const std::vector<const DrawTraceEntry*> year = TextsAt(first, std::to_string(1998 + 20 - 1));
    ASSERT_FALSE(year.empty());
    EXPECT_EQ(year[0]->x, 30);
    EXPECT_EQ(year[0]->y, 80 + 40);
    const std::vector<const DrawTraceEntry*> second = TextsAt(first, "18"); // 2017-18, two digits
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0]->x, 90);
}

TEST_F(ArchivesTest, TrophiesPopUpsFollowThePlayedNation) {
    for (int8_t nation : {int8_t(0), int8_t(1)}) {
        SCOPED_TRACE(int(nation));
        // The round before has left its world and its passes behind. Both go first, so that
        // passes[0] belongs to the nation being tested.
        ResetDatabaseState();
        passes.clear();
        MakeWorld(nation);
        ASSERT_TRUE(TurnWith(59, "screen 59\nwait 20\nclick 590 456\n"));
        ASSERT_FALSE(passes.empty());
        const RecordedPass& first = passes[0];
        // A button is found by the position of its hotspot, which also carries the list that pops
        // up from it.
        const auto league = std::find_if(first.hotspots.begin(), first.hotspots.end(),
                                         [](const MenuHotspot& h) { return h.x == 78 && h.y == 440; });
        const auto cups = std::find_if(first.hotspots.begin(), first.hotspots.end(),
                                       [](const MenuHotspot& h) { return h.x == 240 && h.y == 440; });
        ASSERT_NE(league, first.hotspots.end());
        ASSERT_NE(cups, first.hotspots.end());
        // A pop-up list has no stored length. It is counted up to its kPullEnd entry, which is not
        // included.
        auto entries = [](const PullDownEntry* e) {
            int n = 0;
            while (e[n].kind != kPullEnd) ++n;
            return n;
        };
        // The first nation has one entry more in both lists.
        EXPECT_EQ(entries(league->popUp), nation == 0 ? 5 : 4);
        EXPECT_EQ(entries(cups->popUp), nation == 0 ? 7 : 6);
    }
}

// ---- League Records ----

TEST_F(ArchivesTest, LeagueRecordsTitleSeasonAndItsDivisionButtons) {
    MakeWorld();
    int16_t first = 0, second = 0;
    // The screen reports the last finished season. February 2000 lies in 1999-00, so the answer is
    // 1998 and 99. By August 2000 that season is over, giving 1999 and 2000 modulo 100 = 0.
    SeasonCalendar.Year = 2000;
    SeasonCalendar.Month = 2;
    LeagueRecordsSeason(&first, &second);
    EXPECT_EQ(first, 1998);
    EXPECT_EQ(second, 99);
    SeasonCalendar.Month = 8;
    LeagueRecordsSeason(&first, &second);
    EXPECT_EQ(first, 1999);
    EXPECT_EQ(second, 0);
    SeasonCalendar.Year = 1998;
    // Row 0 of the roll is the season in progress, so last season's winners belong in row 1.
    HonoursRoll[1][size_t(HonoursWinnerByte(8))] = uint8_t(world.divisions[1][4]);
    HonoursRoll[1][size_t(HonoursRunnerUpByte(8))] = uint8_t(world.divisions[1][5]);
    // The first click falls in the area at 60,400, the top division's button. The second pass must
    // therefore no longer show division 1's champions.
    ASSERT_TRUE(TurnWith(60, "screen 60\nwait 20\nclick 110 415\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 2u);
    const RecordedPass& p = passes[0];
    EXPECT_EQ(p.menuOption, 60);
    ExpectAreas(p, {{70, 440, 160, 30},
                    {230, 440, 160, 30},
                    {390, 440, 160, 30},
                    {60, 400, 100, 30},
                    {460, 400, 100, 30},
                    {570, 436, 40, 40}});
    for (const char* t :
         {"Champions", "Runners Up", "Manager Of The Year", "Player Of The Year", "Golden Boot Award",
          "Young Player Of The Year", "Record Transfer Fee Paid", "Manager Of The Month", "Season"})
        EXPECT_FALSE(TextsAt(p, t).empty()) << t;
    // Manager 1's division first, its button highlighted; then the top division.
    const std::vector<const DrawTraceEntry*> champions = TextsAt(p, TeamName(world.divisions[1][4]));
    ASSERT_EQ(champions.size(), 1u);
    EXPECT_EQ(champions[0]->x, 330);
    const std::vector<const DrawTraceEntry*> label = TextsAt(p, GetText(TBX_GetDivisionShortTextId(1)));
    ASSERT_FALSE(label.empty());
    // Colour 1 marks the chosen division's button.
    EXPECT_EQ(label[0]->textColour, 1);
    EXPECT_EQ(LeagueRecordsDivision, 0);
    EXPECT_TRUE(TextsAt(passes[1], TeamName(world.divisions[1][4])).empty());
}

// Each award of last season is shown on its own row with its own winner's club: the four award groups
// of manager 1's division name four different clubs.
TEST_F(ArchivesTest, LeagueRecordsShowsEachAwardWithItsOwnClub) {
    MakeWorld();
    SeasonCalendar.Year = 1999;
    SeasonCalendar.Month = 8;
    const size_t d = 1;
    uint8_t* entry = HonoursRoll[1].data();
    // person and club are byte offsets into the season's honours row, and y is the screen row. A
    // club offset of -1 marks the award whose club is stored as one byte, not four.
    struct Award {
        int person, club;
        int16_t y;
        uint32_t surname;
        int16_t winnerClub;
    };
    // Each award gets a surname and a club used by no other row, so an award shown with its
    // neighbour's winner or club would fail the check.
    const std::array<Award, 4> awards = {{
        {kManagerOfYearPerson, kManagerOfYearClub, 175, 11, world.divisions[1][2]},
        {kPlayerOfYearPerson, kPlayerOfYearClub, 205, 12, world.divisions[1][3]},
        {kGoldenBootPerson, -1, 235, 13, world.divisions[1][6]},
        {kYoungPlayerPerson, kYoungPlayerClub, 265, 14, world.divisions[1][7]},
    }};
    const std::array<const char*, 4> names = {"Oakhollow", "Brindlecombe", "Wyrmsley", "Fettering"};
    for (size_t i = 0; i < awards.size(); ++i) {
        const Award& a = awards[i];
        char* slot = &SurnameTable[a.surname * kSurnameSize];
        // The fixed-width slot is zeroed first, so the new name is ended properly and no letters
        // of a longer old one follow it.
        std::fill_n(slot, kSurnameSize, '\0');
        std::copy_n(names[i], std::strlen(names[i]), slot);
        // The awards are kept per division, four bytes each, so division 1 sits 4 bytes past the
        // offset. The Golden Boot's club and goals take one byte per division and sit 1 byte past
        // theirs.
        StoreU32(entry + a.person + 4 * d, a.surname);
        if (a.club >= 0)
            StoreU32(entry + a.club + 4 * d, uint32_t(a.winnerClub));
        else
            entry[size_t(kGoldenBootClub) + d] = uint8_t(a.winnerClub);
    }
    entry[size_t(kGoldenBootGoals) + d] = 21;
    ASSERT_TRUE(TurnWith(60, "screen 60\nwait 20\nclick 590 456\n"));
    ASSERT_FALSE(passes.empty());
    const RecordedPass& p = passes[0];
    for (const Award& a : awards) {
        const std::vector<const DrawTraceEntry*> name = TextsAt(p, TBX_GetSurnameString(int16_t(a.surname)));
        // Exactly one match is required before the entry is used. It also rules out the same
        // winner being drawn on a second row.
        ASSERT_EQ(name.size(), 1u) << "the award on row " << a.y;
        EXPECT_EQ(name[0]->x, 330);
        EXPECT_EQ(name[0]->y, a.y);
        const std::vector<const DrawTraceEntry*> team = TextsAt(p, TeamName(a.winnerClub));
        ASSERT_EQ(team.size(), 1u) << "the club on row " << a.y;
        EXPECT_EQ(team[0]->x, 430);
        EXPECT_EQ(team[0]->y, a.y);
    }
    EXPECT_EQ(TextsAt(p, "21").size(), 1u);
}

// The plain database fixture is enough here: the button's function is called directly and no
// screen is turned.
class ArchiveRefusalTest : public DatabaseTest {};

TEST_F(ArchiveRefusalTest, TheConferenceIsRefusedOutsideTheFirstNation) {
    WorldShape shape;
    shape.nation = 1;
    shape.statTables = false;
    BuildWorld(shape);
    MessageBoxCapture boxes;
    LeagueRecordsDivision = 0;
    // The refused choice returns the same value as an accepted one. What tells them apart is the
    // message box and LeagueRecordsDivision staying at 0.
    EXPECT_EQ(PickRecordsDivision(4), kMenuRedraw);
    EXPECT_EQ(LeagueRecordsDivision, 0);
    EXPECT_EQ(PickRecordsDivision(3), kMenuRedraw);
    EXPECT_EQ(LeagueRecordsDivision, 3);
    // One box after two choices, so division 3 was accepted without a message.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "There is no football conference in the scottish version.");
}

// ---- Season Transfers ----

TEST_F(ArchivesTest, SeasonTransfersListsThisSeasonsTransfersOfTheDivisionsClubs) {
    MakeWorld();
    ClearLog();
    SeasonCalendar.Year = 1998;
    SeasonCalendar.Month = 9;
    const std::vector<int16_t>& d1 = world.divisions[1];
    auto team = [](int16_t c) { return TBX_GetClubTeamNumber(c); };
    // Each record tests one rule for division 1. Records 0 and 1 are sales by its clubs, to
    // another division and to no club. Record 2 is between two of its clubs, but May 1998 falls
    // before this season. Records 3 and 4 are purchases whose sellers lie outside the division.
    Log(0, team(d1[3]), team(world.divisions[0][0]), 200, 40000, 2, 8, 1998);
    Log(1, team(d1[1]), 255, 201, 0, 3, 8, 1998);                            // released: Free Agent
    Log(2, team(d1[2]), team(d1[5]), 202, 1000, 4, 5, 1998);                 // last season
    Log(3, 255, team(d1[2]), 203, 0, 5, 9, 1998);                            // the seller is no club
    Log(4, team(world.divisions[2][0]), team(d1[0]), 204, 3000, 6, 9, 1998); // another division sells
    SeasonTransfersDivision = 1;
    // Direction 0 lists sales. With the team sort off, the entries stay in log order.
    SeasonTransfersDirection = 0;
    SeasonTransfersTeamSort = 0;
    SeasonTransfersScroll = 0;
    BuildSeasonTransferList();
    ASSERT_EQ(SeasonTransferCount, 2);
    EXPECT_EQ(SeasonTransferList[0], 0);
    EXPECT_EQ(SeasonTransferList[1], 1);
    SeasonTransfersTeamSort = 1;
    BuildSeasonTransferList();
    // With the team sort on, the sale of the lower-numbered club comes first. Record 0 was sold by
    // d1[3] and record 1 by d1[1], so the order depends on those two numbers.
    EXPECT_EQ(SeasonTransferList[0], d1[1] < d1[3] ? 1 : 0);
    // Direction 1 goes by the buyer's division, which turns the same log into records 3 and 4.
    SeasonTransfersDirection = 1;
    SeasonTransfersTeamSort = 0;
    BuildSeasonTransferList();
    ASSERT_EQ(SeasonTransferCount, 2);
    EXPECT_EQ(SeasonTransferList[0], 3);
    EXPECT_EQ(SeasonTransferList[1], 4);
    // A division without transfers lists nothing.
    SeasonTransfersDivision = 3;
    BuildSeasonTransferList();
    EXPECT_EQ(SeasonTransferCount, 0);
    SeasonTransfersDivision = 1;
    // The direction is still 1 here, yet the first pass must show sales: opening the screen starts
    // on that side. The click at 150,375 then switches to purchases, where player 204 appears.
    ASSERT_TRUE(TurnWith(61, "screen 61\nwait 20\nclick 150 375\nwait 20\nclick 585 451\n"));
    ASSERT_GE(passes.size(), 2u);
    const RecordedPass& sold = passes[0];
    ExpectAreas(sold, {{70, 360, 160, 30},
                       {230, 360, 160, 30},
                       {390, 360, 160, 30},
                       {70, 400, 160, 30},
                       {60, 440, 100, 30},
                       {10, 436, 30, 15},
                       {10, 456, 30, 15},
                       {570, 436, 30, 30}});
    EXPECT_FALSE(TextsAt(sold, "Past Transfers").empty());
    EXPECT_FALSE(TextsAt(sold, "Free Agent").empty());
    EXPECT_FALSE(TextsAt(sold, "Free").empty());
    const std::vector<const DrawTraceEntry*> row = TextsAt(sold, PlayerName(200));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->x, 80);
    EXPECT_EQ(row[0]->y, 100);
    EXPECT_FALSE(TextsAt(passes[1], PlayerName(204)).empty());
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(ArchivesTest, SeasonTransfersScrollsWithinItsList) {
    MakeWorld();
    ClearLog();
    SeasonCalendar.Year = 1998;
    SeasonCalendar.Month = 9;
    const int16_t seller = TBX_GetClubTeamNumber(world.divisions[1][2]);
    for (int i = 0; i < 15; ++i) Log(i, seller, 252, int16_t(300 + i), 0, 1, 8, 1998);
    SeasonTransfersDivision = 1;
    SeasonTransfersDirection = 0;
    SeasonTransfersScroll = 0;
    BuildSeasonTransferList();
    // Four steps are asked for, but with fifteen entries the scroll may not go beyond 2.
    for (int k = 0; k < 4; ++k) SeasonTransfersScrollDown();
    EXPECT_EQ(SeasonTransfersScroll, 2);
    SeasonTransfersDivision = 3; // nothing there: back to the start
    // Building the list also corrects the scroll. Without that, the old position 2 would point
    // past the end of an empty list.
    BuildSeasonTransferList();
    EXPECT_EQ(SeasonTransfersScroll, 0);
}

// ---- Club Records ----

TEST_F(ArchivesTest, ClubRecordsShowsTheRecordsKeptAndBlanksTheRest) {
    MakeWorld();
    ASSERT_TRUE(TurnWith(39, "screen 39\nwait 20\nclick 590 456\n"));
    const RecordedPass& empty = passes[0];
    // A slash is drawn between the parts of a date, so no slash at all means that no record has a
    // date yet.
    EXPECT_TRUE(TextsAt(empty, "/").empty());
    for (const char* t : {"Highest Gate", "Record Transfer Fee Paid", "Record Transfer Fee Received",
                          "Record Victory", "Record Defeat", "Record Goal Scorer", "Cup Honours"})
        EXPECT_FALSE(TextsAt(empty, t).empty()) << t;
    EXPECT_TRUE(HasArea(empty, 570, 436, 40, 40));
    EXPECT_EQ(MenuOption, 3);

    // Records set in 2000, whose two-digit year is 0, still show.
    SeasonCalendar.SeasonNumber = 1;
    // The calendar is set before the records are, because the calls below are given no date and
    // the screen must show this one.
    SeasonCalendar.Year = 2000;
    SeasonCalendar.Month = 2;
    SeasonCalendar.DayOfMonth = 14;
    const int16_t opponent = world.divisions[1][3];
    SetClubRecordCrowd(club, 23456, opponent);
    SetClubRecordWin(club, 7, 1, opponent);
    SetClubRecordGoals(club, 40, 31);
    // Cup 2 won in 25 of the last 50 seasons: the 20 most recent years.
    for (int s = 0; s < kTrophySeasons; s += 2) {
        HonoursRoll[size_t(s)][size_t(HonoursWinnerByte(2))] = uint8_t(club);
        HonoursRoll[size_t(s)][size_t(HonoursRunnerUpByte(2))] = uint8_t(opponent);
    }
    passes.clear();
    // In this mode the screen's exit leads to option 58, where the first turn above led to 3. It
    // is put back to 0 at the end.
    ContractTermsMode = 1;
    ASSERT_TRUE(TurnWith(39, "screen 39\nwait 20\nclick 590 456\n"));
    const RecordedPass& p = passes[0];
    EXPECT_FALSE(TextsAt(p, "23456").empty());
    EXPECT_EQ(TextsAt(p, TeamName(opponent)).size(), 2u); // the gate's and the victory's opponent
    // A date has two slashes, and the gate and the victory each have one. The scorer's record
    // shows a season instead.
    EXPECT_EQ(TextsAt(p, "/").size(), 4u);                // two dated records
    const std::vector<const DrawTraceEntry*> day = TextsAt(p, "14");
    ASSERT_FALSE(day.empty());
    EXPECT_EQ(day[0]->x, 560);
    // The dates' year in two digits: 2000 is "00", never "0".
    int dateYears = 0;
    // "00" may also stand in the scorer's season and in the cup years, so just those in the date
    // column at x = 600 are counted.
    for (const DrawTraceEntry* e : TextsAt(p, "00")) dateYears += e->x == 600 ? 1 : 0;
    EXPECT_EQ(dateYears, 2);
    for (const DrawTraceEntry* e : TextsAt(p, "0")) EXPECT_NE(e->x, 600);
    EXPECT_FALSE(TextsAt(p, "31").empty());
    EXPECT_FALSE(
        TextsAt(p, TBX_GetSurnameString(GetClubRecordContext(club, ClubRecordKind::Goals).surname)).empty());
    // The season of the scorer: 99-00.
    EXPECT_FALSE(TextsAt(p, "99").empty());
    // 2000, 1998, ... 1962: twenty years of cup 2, "00" the first.
    int years = 0;
    // Cup n has its line at 305 + 15 n, which is 335 for cup 2. Texts left of x = 150 on that line
    // are not years and are left out. The cup was won more often than kCupHonourYears, so the
    // count shows that the list is cut off there.
    for (const DrawTraceEntry& e : p.draws)
        if (e.kind == DrawKind::Text && e.y == 305 + 30 && e.x >= 150) ++years;
    EXPECT_EQ(years, kCupHonourYears);
    // Reached from the job vacancies, its exit goes back there.
    EXPECT_EQ(MenuOption, 58);
    ContractTermsMode = 0;
}

TEST_F(ArchivesTest, ClubRecordsNameEachCupSeasonByTheYearItEnds) {
    MakeWorld();
    // A cup of last season (1999-00) is "00", and this season's (2000-01) "01", in the autumn as in the
    // spring of the season 2000-01.
    HonoursRoll[0][size_t(HonoursWinnerByte(1))] = uint8_t(club);
    // The rows count back from the season in progress: in season number 2, row 0 gives "01" and
    // row 1 gives "00".
    HonoursRoll[1][size_t(HonoursWinnerByte(1))] = uint8_t(club);
    struct When {
        int16_t year, month;
    };
    // Both dates lie in the same season although the calendar year differs, so the names must
    // follow from the season. Taken from the calendar year alone, they would be a year apart in
    // the two rounds.
    for (const When when : {When{2000, 9}, When{2001, 2}}) {
        SeasonCalendar.SeasonNumber = 2;
        SeasonCalendar.Year = when.year;
        SeasonCalendar.Month = when.month;
        passes.clear();
        ASSERT_TRUE(TurnWith(39, "screen 39\nwait 20\nclick 590 456\n"));
        std::vector<std::string> years;
        for (const DrawTraceEntry& e : passes[0].draws)
            if (e.kind == DrawKind::Text && e.y == 305 + 15 && e.x >= 150) years.push_back(e.text);
        // The newest season comes first.
        EXPECT_EQ(years, (std::vector<std::string>{"01", "00"})) << "month " << when.month;
    }
}

// ---- League Hotshots ----

TEST_F(ArchivesTest, LeagueHotshotsRankByGoalsWithTiesInPlayerOrderAndNoGoalkeeper) {
    MakeWorld();
    TBX_BuildSquadList(world.divisions[0][0]);
    // SquadList is overwritten by the next club's squad, so each one is copied before going on.
    const std::vector<int16_t> a(SquadList.begin(), SquadList.end());
    TBX_BuildSquadList(world.divisions[0][1]);
    const std::vector<int16_t> b(SquadList.begin(), SquadList.end());
    int16_t keeper = -1;
    for (int16_t p : a)
        if (p >= 0 && TBX_GetPositionType(p) == 0) keeper = p;
    SetPlayerGoals(keeper, 30);
    // The player of the second club gets his 7 goals first. The expected order of the tie goes by
    // player number, whichever club or call came first.
    SetPlayerGoals(b[5], 7);
    SetPlayerGoals(a[5], 7);
    SetPlayerGoals(a[6], 9);
    // Sixteen more outfield scorers of one goal in division 0: the table holds fifteen.
    int more = 0;
    // Starting at the third club leaves the scorers set above untouched. With the three of them
    // there are nineteen candidates for fifteen places.
    for (size_t c = 2; c < world.divisions[0].size() && more < 16; ++c) {
        TBX_BuildSquadList(world.divisions[0][c]);
        for (int16_t p : SquadList)
            if (p >= 0 && TBX_GetPositionType(p) != 0 && more < 16) {
                SetPlayerGoals(p, 1);
                ++more;
            }
    }
    // Makes sure the world had enough outfield players; with fewer, the check for a full table
    // below would mean little.
    ASSERT_EQ(more, 16);
    BuildHotshotTable();
    const auto& top = HotshotTable[0];
    EXPECT_EQ(top[0], a[6]);
    EXPECT_EQ(top[1], std::min(a[5], b[5]));
    EXPECT_EQ(top[2], std::max(a[5], b[5]));
    // With 30 goals he would lead the table if goalkeepers were counted.
    EXPECT_TRUE(std::none_of(top.begin(), top.end(), [&](int16_t p) { return p == keeper; }));
    EXPECT_TRUE(std::all_of(top.begin(), top.end(), [](int16_t p) { return p >= 0; }));
}

TEST_F(ArchivesTest, LeagueHotshotsCountOnlyClubsOfTheNationsLeagues) {
    MakeWorld();
    TBX_BuildSquadList(world.divisions[0][0]);
    // Both players come from the same squad, and the one moved abroad has 12 goals against 3. He
    // would be first if the table went by nation and division alone.
    const int16_t abroad = SquadList[5], home = SquadList[6];
    SetPlayerGoals(abroad, 12);
    SetPlayerGoals(home, 3);
    SetPlayerClub(abroad, 252); // an overseas club reads as nation 0, division 0
    BuildHotshotTable();
    EXPECT_EQ(HotshotTable[0][0], home);
    for (const auto& division : HotshotTable)
        EXPECT_TRUE(std::none_of(division.begin(), division.end(), [&](int16_t p) { return p == abroad; }));
}

TEST_F(ArchivesTest, LeagueHotshotsShowsManagerOnesDivisionOrTheTopOneWithoutAClub) {
    MakeWorld();
    TBX_BuildSquadList(world.divisions[1][2]);
    const int16_t scorer = SquadList[5];
    SetPlayerGoals(scorer, 4);
    ASSERT_TRUE(TurnWith(49, "screen 49\nwait 20\nclick 585 455\n"));
    const RecordedPass& p = passes[0];
    // The buttons are 90 wide and 94 apart, so five of them reach from 87 to 553, centred on x =
    // 320.
    for (int16_t x : {87, 181, 275, 369, 463}) EXPECT_TRUE(HasArea(p, x, 440, 90, 30)) << x;
    EXPECT_TRUE(HasArea(p, 570, 440, 30, 30));
    const std::vector<const DrawTraceEntry*> name = TextsAt(p, PlayerName(scorer));
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0]->x, 130);
    EXPECT_EQ(name[0]->y, 120);
    EXPECT_EQ(HotshotDivision, 1);
    // Between jobs: the top division, not an index outside the table.
    SetClubControl(club, 0);
    passes.clear();
    ASSERT_TRUE(TurnWith(49, "screen 49\nwait 20\nclick 585 455\n"));
    EXPECT_EQ(HotshotDivision, 0);
    // The scorer belongs to division 1, so his absence confirms that the screen has really changed
    // division.
    EXPECT_TRUE(TextsAt(passes[0], PlayerName(scorer)).empty());
}

TEST_F(ArchivesTest, LeagueHotshotsHasFourDivisionButtonsInTheSecondNation) {
    MakeWorld(1);
    ASSERT_TRUE(TurnWith(49, "screen 49\nwait 20\nclick 585 455\n"));
    const RecordedPass& p = passes[0];
    // Four buttons with the same spacing start 47 further right, half a step, which keeps the row
    // from 134 to 506 centred on 320. The fifth button's place at 463 must be empty.
    for (int16_t x : {134, 228, 322, 416}) EXPECT_TRUE(HasArea(p, x, 440, 90, 30)) << x;
    EXPECT_FALSE(HasArea(p, 463, 440, 90, 30));
}

// ---- The match-day sort ----

TEST_F(ArchivesTest, MatchDaySquadsSortByShirtAroundEmptyPlaces) {
    MakeWorld();
    TBX_BuildSquadList(club);
    const std::vector<int16_t> s(SquadList.begin(), SquadList.end());
    const int shirts[] = {5, 3, 9, 1, 2, 7};
    // Shirt numbers are out of order in each run, apart from the last pair, which must stay as it
    // is.
    for (int i = 0; i < 6; ++i) SetPlayerShirt(s[size_t(i)], shirts[i]);
    std::array<int16_t, 32> home{}, away{};
    // -1 marks an empty place, and the sort works in the arrays themselves.
    home.fill(-1);
    away.fill(-1);
    // 5 3 _ 9 1 _ 2 7: each run between empty places is sorted on its own.
    home[0] = s[0];
    home[1] = s[1];
    home[3] = s[2];
    home[4] = s[3];
    home[6] = s[4];
    home[7] = s[5];
    // The away side has no gaps, so its shirts 9, 5, 1 form a single run and come out as 1, 5, 9.
    away[0] = s[2];
    away[1] = s[0];
    away[2] = s[3];
    SortMatchDaySquads(home, away);
    // An empty place is answered with -1 without asking for a shirt, since -1 is no player number.
    auto shirt = [](int16_t p) { return p < 0 ? -1 : int(TBX_GetPlayerShirt(p)); };
    EXPECT_EQ(shirt(home[0]), 3);
    EXPECT_EQ(shirt(home[1]), 5);
    EXPECT_EQ(home[2], -1);
    EXPECT_EQ(shirt(home[3]), 1);
    EXPECT_EQ(shirt(home[4]), 9);
    EXPECT_EQ(home[5], -1);
    EXPECT_EQ(shirt(home[6]), 2);
    EXPECT_EQ(shirt(home[7]), 7);
    EXPECT_EQ(shirt(away[0]), 1);
    EXPECT_EQ(shirt(away[1]), 5);
    EXPECT_EQ(shirt(away[2]), 9);
}

// ---- Award teams ----

class AwardTeamsTest : public ArchivesTest {
protected:
    // The extra background has to be in the options when the engine fixture is constructed, so it
    // cannot wait for SetUp.
    AwardTeamsTest() : ArchivesTest(WithAwardsBackground()) {}
};

TEST_F(AwardTeamsTest, AwardTeamsAreNotAvailableOutsideTheLeagueSeason) {
    MakeWorld();
    SeasonCalendar.FirstLeagueDay = 30;
    SeasonCalendar.Finalday = 300;
    struct Case {
        int16_t day;
        bool shown;
    };
    // The teams are shown from 15 days after the first league day to 6 days after the final day:
    // 30 + 15 = 45 and 300 + 6 = 306. The days 44 and 307 lie just outside.
    for (const Case& c : {Case{44, false}, Case{45, true}, Case{306, true}, Case{307, false}}) {
        SeasonCalendar.DayNo = c.day;
        passes.clear();
        ASSERT_TRUE(TurnWith(74, "screen 74\nwait 20\nclick 590 456\n"));
        EXPECT_EQ(TextsAt(passes[0], "Not Available").size(), c.shown ? 0u : 1u) << c.day;
    }
}

TEST_F(AwardTeamsTest, AwardTeamsSwitchCategoriesAndKeepTheDivision) {
    for (int8_t nation : {int8_t(0), int8_t(1)}) {
        SCOPED_TRACE(int(nation));
        ResetDatabaseState();
        passes.clear();
        MakeWorld(nation);
        SeasonCalendar.FirstLeagueDay = 30;
        SeasonCalendar.Finalday = 300;
        SeasonCalendar.DayNo = 100;
        // The click at 210,455 falls on the second button, at 160 to 260, which selects category
        // 1.
        ASSERT_TRUE(TurnWith(74, "screen 74\nwait 20\nclick 210 455\nwait 20\nclick 590 456\n"));
        ASSERT_GE(passes.size(), 2u);
        const RecordedPass& stars = passes[0];
        for (int16_t x : {60, 160, 260, 360, 460}) EXPECT_TRUE(HasArea(stars, x, 440, 100, 30)) << x;
        EXPECT_TRUE(HasArea(stars, 570, 436, 40, 40));
        const auto list = std::find_if(stars.hotspots.begin(), stars.hotspots.end(),
                                       [](const MenuHotspot& h) { return h.x == 60 && h.y == 440; });
        ASSERT_NE(list, stars.hotspots.end());
        ASSERT_NE(list->popUp, nullptr);
        int entries = 0;
        while (list->popUp[entries].kind != kPullEnd) ++entries;
        EXPECT_EQ(entries, nation == 0 ? 5 : 4);
        // All Stars of manager 1's division: its short name right of 310, the title left of 330.
        const std::vector<const DrawTraceEntry*> division =
            TextsAt(stars, GetText(TBX_GetDivisionShortTextId(1)));
        ASSERT_FALSE(division.empty());
        // The division's name and the title stand on either side of the screen's middle at 320,
        // each 10 away. The name is right-aligned, so its right edge is checked.
        EXPECT_EQ(division[0]->x + division[0]->w, 310);
        const std::vector<const DrawTraceEntry*> title = TextsAt(stars, "All Stars");
        ASSERT_FALSE(title.empty());
        EXPECT_EQ(title[0]->x, 330);
        // Bad Boys: the title alone, centred; the division stays.
        const std::vector<const DrawTraceEntry*> bad = TextsAt(passes[1], "Bad Boys");
        ASSERT_FALSE(bad.empty());
        // Halving the width finds the middle of the title, which must be the middle of the
        // 640-wide screen.
        EXPECT_EQ(bad[0]->x + bad[0]->w / 2, 320);
        EXPECT_EQ(AwardCategory, 1);
        EXPECT_EQ(AwardDivision, 1);
    }
}

} // namespace
