// The friendlies: Friendly Setup's loads, venue exchange and start, and Arrange Friendly's days,
// candidates, bookings and tours; and the exported team they are made of.
#include "menus/screens/friendly.h"

#include <gtest/gtest.h>

#include <cstring>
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
#include "database/tactics.h"
#include "database/texts.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "query/fixtures.h"
#include "query/records.h"
#include "query/savegame.h"
#include "support/database.h"
#include "support/fixturetable.h"
#include "support/menus.h"
#include "support/tempdir.h"

namespace {

constexpr int16_t kClub = 3;

int16_t Word(const uint8_t* at) {
    return int16_t(LoadU16(at));
}

class FriendlyTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        HostSetDrive('A', DRIVE_REMOVABLE, floppy.path());
        CurrentManager = 1;
        FriendlySlotLoaded = {0, 0};
        ExportedTeamSlots = {};
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    bool Turn(int16_t option, const std::string& script) {
        MenuOption = option;
        ScriptRun run("screen " + std::to_string(option) + "\nwait 20\n" + script);
        DoMainMenuTurn();
        return true;
    }
    bool Drew(const std::string& text) const {
        for (const RecordedPass& p : passes)
            for (const std::string& t : Texts(p.draws))
                if (t == text) return true;
        for (const std::string& t : Texts(TickDraws()))
            if (t == text) return true;
        return false;
    }
    // A team of the club on the floppy under the name.
    void SaveTeamNamed(const char* name) {
        ExportedTeam = {};
        for (int k = 0; k < kExportedShirts; ++k)
            StoreU16(ExportedTeam.data() + size_t(k) * kPlayerInfoSize + kPlayerInfoShirt, uint32_t(k + 1));
        StoreU16(ExportedTeam.data() + kExportedTeamNumber, 12);
        std::snprintf(reinterpret_cast<char*>(ExportedTeam.data() + kExportedTeamName), kExportedTeamNameSize,
                      "%s", name);
        ASSERT_EQ(SaveTeamToFloppy(), 0);
    }
    // The club's manager, whose tactic the team completion reads.
    static void AddManager() {
        const int16_t m = AddFullPlayer({.club = kClub, .position = 6});
        SetPlayerManager(m, 1);
    }
    TempDir floppy;
};

// Friendly Setup: load A (120, 200), load B (340, 200), Play Match (120, 380), Exchange (340, 380).
const char kLoadA[] = "click 220 230\nwait 10\n";
const char kLoadB[] = "click 440 230\nwait 10\n";
const char kPlay[] = "click 220 405\nwait 10\n";
const char kExchange[] = "click 440 405\nwait 10\n";
const char kBoxOk[] = "click 320 240\nwait 10\n";
const char kDone[] = "click 590 456\n";

TEST_F(FriendlyTest, PlayMatchAndExchangeNeedBothSlotsLoadedNotTwoLoadsOfOne) {
    SaveTeamNamed("Fenmouth");
    // Two loads into slot A: the match is refused, as is the exchange.
    Turn(69, std::string(kLoadA) + kLoadA + kPlay + kBoxOk + kExchange + kBoxOk + kDone);
    EXPECT_EQ(MenuOption, 36);
    EXPECT_TRUE(Drew("You have not loaded two teams"));
    EXPECT_EQ(FriendlySlotLoaded[0], 1);
    EXPECT_EQ(FriendlySlotLoaded[1], 0);
    EXPECT_TRUE(Drew("Fenmouth"));
    // Slot B too: the match starts (the friendly launch, 70) with the played nation set to 0.
    SeasonCalendar.PlayedNation = 1;
    Turn(69, std::string(kLoadB) + kPlay);
    EXPECT_EQ(MenuOption, 70);
    EXPECT_EQ(SeasonCalendar.PlayedNation, 0);
}

TEST_F(FriendlyTest, ExchangeVenueSwapsTheRecordsAndTheirFlagsAndTwiceGivesTheFirstOrder) {
    SaveTeamNamed("Fenmouth");
    Turn(69, std::string(kLoadA) + kDone);
    SaveTeamNamed("Harrowgate");
    Turn(69, std::string(kLoadB) + kExchange + kDone);
    const auto name = [](int s) {
        return std::string(
            reinterpret_cast<const char*>(ExportedTeamSlots[size_t(s)].data() + kExportedTeamName));
    };
    EXPECT_EQ(name(0), "Harrowgate");
    EXPECT_EQ(name(1), "Fenmouth");
    Turn(69, std::string(kExchange) + kDone);
    EXPECT_EQ(name(0), "Fenmouth");
    EXPECT_EQ(name(1), "Harrowgate");
}

// The two names stand either side of "Vs": a name too wide for its side gives up its last words (the
// fixture's letters are 10 wide, so 17 of them fit), one that fits is drawn whole.
TEST_F(FriendlyTest, EachTeamsNameKeepsClearOfTheVsBetweenThem) {
    SaveTeamNamed("Whinwarren Athletic Town");
    Turn(69, std::string(kLoadA) + kDone);
    SaveTeamNamed("Amblewick Athletic");
    Turn(69, std::string(kLoadB) + kDone);
    const RecordedPass& shown = passes.back();
    const std::vector<const DrawTraceEntry*> vs = TextsAt(shown, "Vs");
    ASSERT_EQ(vs.size(), 1u);
    const std::vector<const DrawTraceEntry*> a = TextsAt(shown, "Whinwarren"),
                                             b = TextsAt(shown, "Amblewick Athletic");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_LT(a[0]->x + a[0]->w, vs[0]->x);
    EXPECT_GT(b[0]->x, vs[0]->x + vs[0]->w);
    EXPECT_EQ(a[0]->x + a[0]->w / 2, 220); // still centred on its place
    EXPECT_EQ(b[0]->x + b[0]->w / 2, 440);
    // The slots keep the names whole.
    EXPECT_STREQ(reinterpret_cast<const char*>(ExportedTeamSlots[0].data() + kExportedTeamName),
                 "Whinwarren Athletic Town");
}

TEST_F(FriendlyTest, AFailedLoadSaysSoAndLeavesTheSlotUnloaded) {
    Turn(69, std::string(kLoadA) + kBoxOk + kDone);
    EXPECT_TRUE(Drew("Load Failed"));
    EXPECT_EQ(FriendlySlotLoaded[0], 0);
}

TEST_F(FriendlyTest, TheExportedTeamHoldsShirtsOneToSixteenAndReadsBack) {
    AddClub(kClub, {});
    SetClubControl(kClub, 1);
    std::vector<int16_t> players;
    for (int i = 0; i < 18; ++i)
        players.push_back(
            AddFullPlayer({.club = kClub, .position = i == 0 ? 0 : 6, .shirt = i < 16 ? 16 - i : 0}));
    AddManager();
    GiveTemper(players[1], 7, 151, 40, 3);
    HumanTacticNumber = 100;
    HumanTacticOption = 2;
    CustomTactics[3][5] = 0x07;
    // An earlier export's entry 17 is cleared.
    ExportedTeam.fill(0xEE);
    BuildExportedTeam();
    for (size_t b = 16 * kPlayerInfoSize; b < 17 * kPlayerInfoSize; ++b) ASSERT_EQ(ExportedTeam[b], 0) << b;
    for (int16_t s = 1; s <= 16; ++s) {
        const uint8_t* info = ExportedTeam.data() + size_t(s - 1) * kPlayerInfoSize;
        const int16_t p = players[size_t(16 - s)];
        EXPECT_EQ(Word(info + kPlayerInfoShirt), s);
        EXPECT_EQ(Word(info + kPlayerInfoId), p);
        EXPECT_STREQ(reinterpret_cast<const char*>(info), TBX_GetPlayerSurnameString(p));
        EXPECT_EQ(Word(info + kPlayerInfoLook + 4), -1);
        EXPECT_EQ(Word(info + StatOffset(PlayerStat::Pace)), TBX_GetPlayerPhysicalStat(p, 8));
        EXPECT_EQ(Word(info + StatOffset(PlayerStat::Deadball)), TBX_GetPlayerAbilityStat(p, 7));
        EXPECT_EQ(Word(info + StatOffset(PlayerStat::RecInjury)), 0);
    }
    // A Greed of 151 is exported halved.
    EXPECT_EQ(Word(ExportedTeam.data() + 14 * kPlayerInfoSize + StatOffset(PlayerStat::Greed)), 75);
    EXPECT_EQ(ExportedTeam[kExportedTactics + 3 * kTacticRecordSize + 5], 0x07);
    EXPECT_EQ(Word(ExportedTeam.data() + kExportedTactic), 100);
    EXPECT_EQ(Word(ExportedTeam.data() + kExportedTacticOption), 2);
    EXPECT_EQ(Word(ExportedTeam.data() + kExportedTeamNumber), TBX_GetClubTeamNumber(kClub));
    EXPECT_STREQ(reinterpret_cast<const char*>(ExportedTeam.data() + kExportedTeamName),
                 TBX_GetTeamName(TBX_GetClubTeamNumber(kClub)));
    // Saved and read back into a friendly slot as it was built.
    const ExportedTeamRecord built = ExportedTeam;
    ASSERT_EQ(SaveTeamToFloppy(), 0);
    ASSERT_EQ(LoadTeamFromFloppy(1), 0);
    EXPECT_EQ(ExportedTeamSlots[1], built);
}

TEST_F(FriendlyTest, TheSidesOfThePlayersAreExportedAsLeftAndRight) {
    AddClub(kClub, {});
    SetClubControl(kClub, 1);
    struct Case {
        int32_t side;
        int16_t left, right;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
    std::vector<int16_t> players;
    for (int i = 0; i < 4; ++i) {
        players.push_back(AddFullPlayer({.club = kClub, .shirt = i + 1}));
        SetPlayerSide(players.back(), cases[i].side);
    }
    AddManager();
    BuildExportedTeam();
    for (int i = 0; i < 4; ++i) {
        const uint8_t* info = ExportedTeam.data() + size_t(i) * kPlayerInfoSize;
        EXPECT_EQ(Word(info + StatOffset(PlayerStat::Left)), cases[i].left) << i;
        EXPECT_EQ(Word(info + StatOffset(PlayerStat::Right)), cases[i].right) << i;
    }
}

TEST_F(FriendlyTest, AShirtNobodyHoldsLeavesItsEntryClearAndTheBuildEnds) {
    AddClub(kClub, {});
    SetClubControl(kClub, 1);
    // Two players only: the completion cannot fill sixteen shirts.
    AddFullPlayer({.club = kClub, .position = 0, .shirt = 1});
    AddFullPlayer({.club = kClub, .position = 6, .shirt = 2});
    AddManager();
    BuildExportedTeam();
    int held = 0;
    for (int k = 0; k < kExportedShirts; ++k)
        held += Word(ExportedTeam.data() + size_t(k) * kPlayerInfoSize + kPlayerInfoShirt) != 0;
    EXPECT_EQ(held, 2);
    EXPECT_EQ(Word(ExportedTeam.data() + 5 * kPlayerInfoSize + kPlayerInfoShirt), 0);
    // The team loader accepts the cleared entries.
    ASSERT_EQ(SaveTeamToFloppy(), 0);
    EXPECT_EQ(LoadTeamFromFloppy(0), 0);
}

// ---- Arrange Friendly ----

class ArrangeFriendlyTest : public FriendlyTest {
protected:
    void SetUp() override {
        FriendlyTest::SetUp();
        for (int16_t c = 0; c < 20; ++c) AddClub(c, {.division = c < 12 ? 0 : 1});
        SetClubControl(kClub, 1);
        ClubOnShow = kClub;
        SeasonCalendar.DayNo = 40;
        SeasonCalendar.Finalday = 330;
    }
    // Day row i's fixture text is at (130, 100 + 20 i); team row r's name at (360, 100 + 20 r).
    static std::string DayClick(int i) { return "click 140 " + std::to_string(100 + 20 * i) + "\nwait 10\n"; }
    static std::string TeamClick(int r) {
        return "click 380 " + std::to_string(100 + 20 * r) + "\nwait 10\n";
    }
    std::vector<std::string> DayTexts(const RecordedPass& pass, int16_t x) const {
        std::vector<std::string> out;
        for (const DrawTraceEntry& e : pass.draws)
            if (e.kind == DrawKind::Text && e.x == x && e.y >= 90 && e.y < 390) out.push_back(e.text);
        return out;
    }
};

TEST_F(ArrangeFriendlyTest, ADayWithALeagueMatchShowsTheOpponentAndListsNoTeams) {
    LayFixtures({{43, 0, kClub, 7, 15, 15}});
    Turn(26, DayClick(2) + kDone);
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(FriendlyChosenDay, -1);
    EXPECT_EQ(FriendlyTeamCount, 0);
    EXPECT_EQ(FriendlyDays[2].busy, 1);
    EXPECT_EQ(FriendlyDays[2].competition, 0);
    EXPECT_TRUE(Drew(TBX_GetTeamName(TBX_GetClubTeamNumber(7))));
}

TEST_F(ArrangeFriendlyTest, AClubBusyTwoDaysAfterIsNotOfferedOneThreeDaysAfterIs) {
    // Day row 4 is day 45: club 5 plays on day 47, club 6 on day 48.
    LayFixtures({{47, 0, 5, 9, 15, 15}, {48, 0, 6, 10, 15, 15}});
    Turn(26, DayClick(4) + kDone);
    EXPECT_EQ(FriendlyChosenDay, 45);
    std::vector<int16_t> teams(FriendlyTeams.begin(), FriendlyTeams.begin() + FriendlyTeamCount);
    EXPECT_EQ(std::count(teams.begin(), teams.end(), 5), 0);
    EXPECT_EQ(std::count(teams.begin(), teams.end(), 9), 0);
    EXPECT_EQ(std::count(teams.begin(), teams.end(), 6), 1);
    EXPECT_EQ(std::count(teams.begin(), teams.end(), kClub), 0);
    // Division 0 only, and fewer than 15 teams: the list does not scroll.
    EXPECT_EQ(FriendlyTeamCount, 12 - 1 - 2);
    Turn(26, DayClick(4) + "click 609 423\nwait 10\n" + kDone);
    EXPECT_EQ(FriendlyTeamTop, 0);
}

TEST_F(ArrangeFriendlyTest, ABookingInsertsTheFriendlyAndLeavesNoDayChosen) {
    Turn(26, DayClick(1) + TeamClick(0) + TeamClick(0) + kDone);
    // One friendly on day 42 and none more: the second click found an empty list.
    int friendlies = 0;
    for (int16_t c = 0; c < 20; ++c) friendlies += TBX_FindClubFriendlyOnDay(c, 42) >= 0 && c != kClub;
    EXPECT_EQ(friendlies, 1);
    EXPECT_GE(TBX_FindClubFriendlyOnDay(kClub, 42), 0);
    EXPECT_EQ(FriendlyChosenDay, -1);
    EXPECT_EQ(FriendlyTeamCount, 0);
    // The day now shows the friendly.
    EXPECT_EQ(FriendlyDays[1].busy, 1);
    EXPECT_EQ(FriendlyDays[1].competition, kCompFriendly);
}

TEST_F(ArrangeFriendlyTest, PagingTheDaysKeepsEachRowsWeekday) {
    SeasonCalendar.Weekday = 3; // day 40 is a Tuesday
    Turn(26, std::string("click 25 463\nwait 10\n") + kDone);
    EXPECT_EQ(FriendlyFirstDay, 55);
    ASSERT_FALSE(passes.empty());
    const auto weekdays = DayTexts(passes.back(), 35);
    ASSERT_EQ(weekdays.size(), 15u);
    // Row 0 is day 56, sixteen days after a Tuesday: a Thursday.
    EXPECT_EQ(weekdays[0], GetText(int16_t(127 + (3 + 16) % 7)));
    EXPECT_EQ(weekdays[1], GetText(int16_t(127 + (3 + 17) % 7)));
    // And back, not before today.
    Turn(26, std::string("click 25 463\nwait 10\nclick 25 443\nwait 10\nclick 25 443\nwait 10\n") + kDone);
    EXPECT_EQ(FriendlyFirstDay, 40);
}

TEST_F(ArrangeFriendlyTest, TheTabsChooseTheDivisionOfTheTeamsListed) {
    // Division 1 holds clubs 12 .. 19; the conference tab is open in nation 0.
    Turn(26, std::string("click 210 455\nwait 10\n") + DayClick(3) + kDone);
    EXPECT_EQ(FriendlyDivision, 1);
    EXPECT_EQ(FriendlyTeamCount, 8);
    for (int i = 0; i < FriendlyTeamCount; ++i) EXPECT_GE(FriendlyTeams[size_t(i)], 12);
    Turn(26, std::string("click 510 455\nwait 10\n") + kDone);
    EXPECT_EQ(FriendlyDivision, 4);
}

TEST(FriendlyTours, SixteenToursInListOrderWithTheirNations) {
    const int16_t nations[] = {0, 6, 3, 4, 2, 5, 15, 1, 9, 11, 18, 10, 14, 7, 8, 12};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(FriendlyTours[size_t(i)].textId, 772 + i);
        EXPECT_EQ(FriendlyTours[size_t(i)].nation, nations[i]);
    }
}

} // namespace
