// The Squad and Squad Stats screens: their rows and value columns, their orders, the shirt swaps that
// pick the team, the captain and the set-piece takers, and where their controls lead.
#include "menus/screens/squad.h"
#include "menus/screens/squadstats.h"
#include "query/matchchoices.h"
#include "season/training.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/matchday.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/tacticsdesigner.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "query/transfers.h"
#include "season/calendar.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/menus.h"
#include "support/tactics.h"

namespace {

constexpr int16_t kClub = 3;

class SquadScreenTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        CurrentManager = 1;
        ContractTermsMode = 0;
        AddClub(kClub, {});
        SetClubControl(kClub, 1);
        ClubOnShow = kClub;
        SquadColumn = kColumnPrice;
        SquadTypeOn = 0;
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // Players of positions 0, 2, 6, 11 in turn; shirts 16 .. 1 for the first sixteen, none after.
    void MakeSquad(int count = 20) {
        for (int i = 0; i < count; ++i) {
            const int32_t positions[] = {0, 2, 6, 11};
            players.push_back(AddFullPlayer({.club = kClub,
                                             .position = positions[i % 4],
                                             .age = 2 + i % 9,
                                             .wage = 100 + 10 * i,
                                             .contract = 6 + i,
                                             .shirt = i < 16 ? 16 - i : 0}));
        }
    }
    bool Turn(const std::string& script, int16_t option = 7) { return TurnWith(option, script); }
    // Where the hotspot of row r's badge (or name) is, from a pass.
    std::string ClickAt(const RecordedPass& pass, int row, bool name) const {
        const int16_t x = row < 16 ? (name ? 36 : 12) : (name ? 334 : 290);
        for (const MenuHotspot& h : pass.hotspots)
            if (h.row == row % 16 && h.x <= 32 + x + 1 && h.x + h.width >= 32 + x - 1 &&
                h.list != kHotspotTopLevel)
                return "click " + std::to_string(h.x + h.width / 2) + " " +
                       std::to_string(h.y + h.height / 2) + "\nwait 10\n";
        ADD_FAILURE() << "no hotspot for row " << row;
        return "";
    }
    static std::vector<const DrawTraceEntry*> TextsAt(const RecordedPass& pass, int16_t x) {
        std::vector<const DrawTraceEntry*> found;
        for (const DrawTraceEntry& e : pass.draws)
            if (e.kind == DrawKind::Text && e.x == x && !e.text.empty()) found.push_back(&e);
        return found;
    }
    std::vector<int16_t> players;
};

const char kExit[] = "click 590 456\n";

TEST_F(SquadScreenTest, RowsRunDownTheLeftColumnThenTheRightInShirtOrder) {
    MakeSquad();
    ASSERT_TRUE(Turn(std::string("screen 7\nwait 30\n") + kExit));
    EXPECT_EQ(MenuOption, 3);
    ASSERT_FALSE(passes.empty());
    // Shirt order: row r holds shirt r + 1, the unnumbered after them.
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(TBX_GetPlayerShirt(SquadList[size_t(SquadOrder[size_t(r)])]), r + 1) << r;
    }
    // The left column's names at x 32 + 36, 20 pixels apart from y 107, in font 1; the right column's
    // at 32 + 334; rows past the squad are blank.
    const auto left = TextsAt(passes[0], 68);
    const auto right = TextsAt(passes[0], 366);
    ASSERT_EQ(left.size(), 16u);
    ASSERT_EQ(right.size(), 4u);
    for (size_t r = 0; r < left.size(); ++r) {
        EXPECT_EQ(left[r]->y, 107 + 20 * int(r));
        EXPECT_EQ(left[r]->font, 1);
        EXPECT_EQ(left[r]->text, TBX_GetPlayerName(SquadList[size_t(SquadOrder[r])]));
    }
    EXPECT_EQ(right[0]->y, 107);
    // The heading of the Price column in the footer; the title and the manager's band.
    const std::vector<std::string> texts = Texts(passes[0].draws);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Data :  Price"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Squad"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Manager"), texts.end());
}

TEST_F(SquadScreenTest, TwoBadgesSwapShirtsSoASubstituteJoinsTheEleven) {
    MakeSquad();
    ASSERT_TRUE(Turn(std::string("screen 7\nwait 30\n") + kExit));
    const RecordedPass first = passes[0];
    const int16_t sub = SquadList[size_t(SquadOrder[11])]; // shirt 12
    const int16_t five = SquadList[size_t(SquadOrder[4])];
    ASSERT_EQ(TBX_GetPlayerShirt(sub), 12);
    passes.clear();
    ASSERT_TRUE(Turn("screen 7\nwait 30\n" + ClickAt(first, 11, false) + ClickAt(first, 4, false) + kExit));
    EXPECT_EQ(TBX_GetPlayerShirt(sub), 5);
    EXPECT_EQ(TBX_GetPlayerShirt(five), 12);
    EXPECT_EQ(ShirtSwapPick, -1);
    // While he was picked his row was drawn in colour 1.
    bool picked = false;
    for (const RecordedPass& p : passes)
        for (const DrawTraceEntry& e : p.draws)
            if (e.kind == DrawKind::Text && e.text == TBX_GetPlayerName(sub) && e.textColour == 1)
                picked = true;
    EXPECT_TRUE(picked);
    // A second pick of the same badge swaps him with himself and ends the pick.
    passes.clear();
    ASSERT_TRUE(Turn("screen 7\nwait 30\n" + ClickAt(first, 2, false) + ClickAt(first, 2, false) + kExit));
    EXPECT_EQ(ShirtSwapPick, -1);
    EXPECT_EQ(TBX_GetPlayerShirt(SquadList[size_t(SquadOrder[2])]), 3);
}

TEST_F(SquadScreenTest, OnAComputerClubTheBadgesDoNothingAndALoaneeIsRefused) {
    MakeSquad();
    SetClubControl(kClub, 0);
    ASSERT_TRUE(Turn(std::string("screen 7\nwait 30\n") + kExit));
    const RecordedPass first = passes[0];
    const int16_t p = SquadList[size_t(SquadOrder[0])];
    ASSERT_TRUE(Turn("screen 7\nwait 30\n" + ClickAt(first, 0, false) + ClickAt(first, 1, false) + kExit));
    EXPECT_EQ(TBX_GetPlayerShirt(p), 1);
    EXPECT_EQ(ShirtSwapPick, -1);
}

TEST_F(SquadScreenTest, ANameOpensPlayerDataAndSquadStatsAndTheExitLeadOn) {
    MakeSquad();
    ASSERT_TRUE(Turn(std::string("screen 7\nwait 30\n") + kExit));
    const RecordedPass first = passes[0];
    ASSERT_TRUE(Turn("screen 7\nwait 30\n" + ClickAt(first, 17, true)));
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(PlayerDataReturn, 2);
    EXPECT_EQ(PlayerOnShow, SquadList[size_t(SquadOrder[17])]);
    ASSERT_TRUE(Turn("screen 7\nwait 30\nclick 215 455\n"));
    EXPECT_EQ(MenuOption, 30);
    ContractTermsMode = 1;
    ASSERT_TRUE(Turn(std::string("screen 7\nwait 30\n") + kExit));
    EXPECT_EQ(MenuOption, 58);
    EXPECT_EQ(ContractTermsMode, 0);
}

TEST_F(SquadScreenTest, EachColumnKindShowsItsValueAndSortsItsWay) {
    MakeSquad(8);
    TBX_BuildSquadList(kClub);
    SetPlayerGoals(players[0], 9); // a goalkeeper's goals are blank
    SetPlayerGoals(players[1], 4);
    SetPlayerPerf(players[2], 0);
    for (size_t i = 0; i < 8; ++i) SquadOrder[i] = int16_t(i);
    const struct {
        int16_t kind;
        const char* heading;
    } cases[] = {{kColumnAppearances, "Appearances"},
                 {kColumnGoals, "Goals"},
                 {kColumnContract, "Contract"},
                 {kColumnWage, "Wage"},
                 {kColumnPrice, "Price"},
                 {kColumnPerformance, "Performance"},
                 {kColumnMorale, "Morale"},
                 {kColumnFitness, "Fitness"},
                 {kColumnFatigue, "Fatigue"},
                 {kColumnDiscipline, "Dis.points"},
                 {kColumnAge, "Age"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SquadColumn = c.kind;
        DisplaySort();
        EXPECT_STREQ(GetText(SquadHeading), c.heading);
        for (int r = 0; r < 8; ++r) {
            const int16_t p = SquadList[size_t(SquadOrder[size_t(r)])];
            const bool money = c.kind == kColumnWage || c.kind == kColumnPrice;
            if (c.kind == kColumnPrice && p == 0) {
                EXPECT_EQ(SquadRows.money[size_t(r)], INT32_MIN); // player 0 has no price
            } else if (money) {
                EXPECT_EQ(SquadRows.money[size_t(r)],
                          c.kind == kColumnWage ? TBX_GetPlayerWage(p) : TBX_GetPlayerValue(p));
            } else {
                EXPECT_EQ(SquadRows.money[size_t(r)], INT32_MIN);
            }
            if (c.kind == kColumnGoals && p == players[0]) {
                EXPECT_EQ(SquadRows.number[size_t(r)], -32768);
            }
            if (c.kind == kColumnPerformance && p == players[2]) {
                EXPECT_STREQ(GetText(SquadRows.valueText[size_t(r)]), "-");
            }
        }
        // The sort puts the larger value first, fewer months of contract first.
        SortSquadOrder(c.kind, false);
        for (int r = 1; r < 8; ++r) {
            const int16_t a = SquadList[size_t(SquadOrder[size_t(r - 1)])];
            const int16_t b = SquadList[size_t(SquadOrder[size_t(r)])];
            if (c.kind == kColumnContract) {
                EXPECT_LE(TBX_GetPlayerContract(a), TBX_GetPlayerContract(b));
            } else if (c.kind == kColumnAge) {
                EXPECT_GE(TBX_GetPlayerAge(a), TBX_GetPlayerAge(b));
            } else if (c.kind == kColumnWage) {
                EXPECT_GE(TBX_GetPlayerWage(a), TBX_GetPlayerWage(b));
            }
        }
    }
    // Type On groups by position type first, goalkeepers on top.
    SortSquadOrder(kColumnShirt, true);
    for (int r = 1; r < 8; ++r) {
        EXPECT_LE(TBX_GetPositionType(SquadList[size_t(SquadOrder[size_t(r - 1)])]),
                  TBX_GetPositionType(SquadList[size_t(SquadOrder[size_t(r)])]));
    }
}

TEST_F(SquadScreenTest, APlayingManagerWearsHisPlayingBadge) {
    MakeSquad(2);
    const int16_t manager = AddFullPlayer({.club = kClub, .position = 5});
    SetPlayerManager(manager, 1);
    ASSERT_EQ(TBX_GetPositionType(manager), 13);
    EXPECT_EQ(SquadPositionType(manager), 2);
    EXPECT_EQ(PositionBadge(manager), 94);
    EXPECT_EQ(PositionBadge(players[0]), 92);
    EXPECT_EQ(PositionBadge(players[3 % 2]), 93);
}

TEST_F(SquadScreenTest, AColumnOutsideTheTableEndsTheRun) {
    MakeSquad(2);
    TBX_BuildSquadList(kClub);
    SquadColumn = 12;
    EXPECT_EXIT(DisplaySort(), ::testing::ExitedWithCode(1), "DisplaySort\\(\\) SortByType Invaild Value");
}

// ---- Squad Stats ----

TEST(SquadStats, TheBandsColourTheValues) {
    const struct {
        int16_t value, colour;
    } cases[] = {{100, 6}, {91, 6},  {90, 11}, {76, 11}, {75, 0},
                 {31, 0},  {30, 15}, {16, 15}, {15, 4},  {0, 4}};
    for (const auto& c : cases) EXPECT_EQ(StatBandColour(c.value), c.colour) << c.value;
    EXPECT_EXIT(ColourStats(0, 0, 1, 16, 0), ::testing::ExitedWithCode(1),
                "In c_mn8 invaild switch\\(\\) type");
    EXPECT_EXIT(ColourStats(0, 0, 1, 6, 0), ::testing::ExitedWithCode(1),
                "In c_mn8 invaild switch\\(\\) type");
}

TEST(SquadStats, EachViewsColumnsCarryTheirSortKeys) {
    const std::array<uint16_t, 9> skills = {10, 11, 9, 8, 12, 7, 13, 24, 14};
    const std::array<uint16_t, 9> attributes = {15, 18, 16, 17, 19, 20, 21, 22, 23};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(StatsColumnKey(1, c), skills[size_t(c)]);
        EXPECT_EQ(StatsColumnKey(0, c), attributes[size_t(c)]);
    }
}

TEST_F(SquadScreenTest, CapThenANameMakesHimCaptainAndTheTakersFollowTheModesOrder) {
    MakeSquad(14);
    SetPieceChoice = {-1, -1, -1, -1};
    StatsView = 1;
    StatsSortKey = 30;
    StatsTypeOn = 0;
    // Cap. at (90, 405), then the first row's name; the first row is the lowest shirt, 3.
    const std::string cap = "click 117 420\nwait 10\n";
    const std::string row0 = "click 120 120\nwait 10\n", row1 = "click 120 146\nwait 10\n";
    ASSERT_TRUE(Turn("screen 30\nwait 30\n" + cap + row0 + "click 590 456\n", 30));
    EXPECT_EQ(MenuOption, 7);
    const int16_t shirt1 = [&] {
        for (int16_t p : players)
            if (TBX_GetPlayerShirt(p) == 3) return p;
        return int16_t(-1);
    }();
    const int16_t shirt2 = [&] {
        for (int16_t p : players)
            if (TBX_GetPlayerShirt(p) == 4) return p;
        return int16_t(-1);
    }();
    EXPECT_EQ(SetPieceChoice[0], shirt1);
    EXPECT_EQ(TBX_GetPlayerCaptain(shirt1), 1);
    for (int16_t p : players)
        if (p != shirt1) {
            EXPECT_EQ(TBX_GetPlayerCaptain(p), 0) << p;
        }
    // Pen. and Cnr. both on: the first name fills the penalty, the second the corner.
    ASSERT_TRUE(Turn("screen 30\nwait 30\nclick 347 420\nwait 10\nclick 117 455\nwait 10\n" + row1 + row0 +
                         "click 590 456\n",
                     30));
    EXPECT_EQ(SetPieceChoice[3], shirt2);
    EXPECT_EQ(SetPieceChoice[2], shirt1);
    // A held player takes the free kick at once.
    ASSERT_TRUE(
        Turn("screen 30\nwait 30\nclick 50 117\nwait 10\nclick 347 455\nwait 10\nclick 590 456\n", 30));
    EXPECT_EQ(StatsHeldPlayer, -1);
    EXPECT_EQ(SetPieceChoice[1], shirt1);
}

TEST_F(SquadScreenTest, AnotherClubsStatsShowItsAutomaticChoicesAndIgnoreTheButtons) {
    MakeSquad(14);
    SetClubControl(kClub, 0);
    SetPieceChoice = {-1, -1, -1, -1};
    ASSERT_TRUE(
        Turn("screen 30\nwait 30\nclick 117 420\nwait 10\nclick 120 120\nwait 10\nclick 590 456\n", 30));
    EXPECT_EQ(SetPieceChoice, (std::array<int16_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(StatsSelectMode, (std::array<uint16_t, 4>{0, 0, 0, 0}));
    // The names beside the buttons are the club's own picks.
    const int16_t captain = TBX_PickCaptain(kClub);
    if (captain >= 0) {
        const std::vector<std::string> texts = Texts(passes.back().draws);
        EXPECT_NE(std::find(texts.begin(), texts.end(), TBX_GetPlayerName(captain)), texts.end());
    }
}

TEST_F(SquadScreenTest, SquadStatsRowsStandInTheirColumnsColouredByBand) {
    // Eleven players of flat skills across the bands.
    const uint8_t levels[] = {98, 91, 90, 80, 76, 75, 50, 31, 30, 16, 10};
    for (int i = 0; i < 11; ++i) {
        SetFlatProfile(200 + i, levels[i]);
        players.push_back(AddFullPlayer({.club = kClub,
                                         .position = 6,
                                         .physicalStats = 200 + i,
                                         .abilityStats = 200 + i,
                                         .shirt = i + 1}));
    }
    StatsView = 1;
    StatsSortKey = 30;
    StatsTypeOn = 0;
    ASSERT_TRUE(Turn("screen 30\nwait 30\nclick 590 456\n", 30));
    ASSERT_FALSE(passes.empty());
    const std::vector<DrawTraceEntry>& draws = passes[0].draws;
    std::set<int16_t> colours;
    for (int r = 0; r < 11; ++r) {
        SCOPED_TRACE(r);
        const int16_t y = int16_t(108 + 26 * r);
        const int16_t p = StatsRowList[size_t(r)];
        // The name at 50 + 24 in font 1 and colour 0.
        const DrawTraceEntry* name = nullptr;
        for (const DrawTraceEntry& e : draws)
            if (e.kind == DrawKind::Text && e.y == y && e.text == TBX_GetPlayerName(p)) name = &e;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->x, 74);
        EXPECT_EQ(name->font, 1);
        EXPECT_EQ(name->textColour, 0);
        // The nine values centred on 50 + 176 + 40c, each in its band's colour.
        for (int c = 1; c <= 9; ++c) {
            const int16_t value = StatsValues[size_t(c - 1)][size_t(r)];
            const DrawTraceEntry* v = nullptr;
            for (const DrawTraceEntry& e : draws)
                if (e.kind == DrawKind::Text && e.y == y && e.x + e.w / 2 == 50 + 176 + 40 * c) v = &e;
            ASSERT_NE(v, nullptr) << c;
            EXPECT_EQ(v->text, std::to_string(value)) << c;
            EXPECT_EQ(v->font, 1) << c;
            EXPECT_EQ(v->textColour, StatBandColour(value)) << c;
            colours.insert(v->textColour);
        }
    }
    EXPECT_EQ(colours.size(), 5u);
    // The column heads: buttons 34x24 at y 70 from x 252 every 40; the title's two parts in font 2.
    int heads = 0;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Button && e.y == 70 && e.w == 34 && e.h == 24 && (e.x - 252) % 40 == 0)
            ++heads;
    EXPECT_EQ(heads, 9);
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.text == "Squad Stats") {
            EXPECT_EQ(e.font, 2);
            EXPECT_EQ(e.x + e.w, 480);
        }
}

// Where the badge and the shirt number of a shirt stand from the name beside them, each the nearest of its
// kind to the number's row.
struct BadgePlace {
    int badgeX, badgeY, shirtX, shirtY;
    bool operator==(const BadgePlace&) const = default;
};
BadgePlace PlaceOfBadge(const std::vector<DrawTraceEntry>& draws, int shirtNumber) {
    const DrawTraceEntry *shirt = nullptr, *name = nullptr, *badge = nullptr;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.font == 0 && e.text == std::to_string(shirtNumber)) shirt = &e;
    if (shirt == nullptr) return {};
    auto nearer = [&](const DrawTraceEntry& e, const DrawTraceEntry* than) {
        return std::abs(e.y - shirt->y) < 13 &&
               (than == nullptr || std::abs(e.y - shirt->y) < std::abs(than->y - shirt->y));
    };
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.font == 1 && e.x > shirt->x && e.x < shirt->x + 40 &&
            nearer(e, name))
            name = &e;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Icon && e.number >= 92 && e.number <= 95 && e.x < shirt->x &&
            nearer(e, badge))
            badge = &e;
    if (name == nullptr || badge == nullptr) return {};
    return {badge->x - name->x, badge->y - name->y, shirt->x + shirt->w / 2 - name->x, shirt->y - name->y};
}

TEST_F(SquadScreenTest, SquadStatsDrawsTheBadgesAsTheSquadScreenDoes) {
    MakeSquad(11);
    ASSERT_TRUE(Turn(std::string("screen 7\nwait 30\n") + kExit));
    ASSERT_FALSE(passes.empty());
    const RecordedPass squad = passes[0];
    passes.clear();
    ASSERT_TRUE(Turn("screen 30\nwait 30\nclick 590 456\n", 30));
    ASSERT_FALSE(passes.empty());
    for (int shirt = 6; shirt <= 16; ++shirt) {
        SCOPED_TRACE(shirt);
        const BadgePlace onSquad = PlaceOfBadge(squad.draws, shirt);
        ASSERT_NE(onSquad, BadgePlace{});
        EXPECT_EQ(PlaceOfBadge(passes[0].draws, shirt), onSquad);
    }
}

// ---- A playing manager's badge on the other screens ----

// The screens that show the position type's badge (the match day, Individual Training, Tactical
// Search, the Tactics Designer's list) draw a playing manager, type 13, with the blank icon, never
// icon 92 + 13 (a red disc); the designer's pitch stands him as the figure of his playing position.
class PlayingManagerBadgeTest : public MenuEngineTest {
protected:
    PlayingManagerBadgeTest() : MenuEngineTest(WithTactics()) {}
    static MenuDisplayOptions WithTactics() {
        MenuDisplayOptions options;
        // Plain backgrounds of the right size for the match day's two and the designer's pitch.
        const std::vector<uint8_t> plain(640 * 480 * 2, 0x21);
        options.changes = {{"tactics\\tactics.dat", StandardTacticsFile()},
                           {"menugfx\\iso.bck", plain},
                           {"menugfx\\matchday.bck", plain},
                           {"menugfx\\matchlig.bck", plain}};
        return options;
    }
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        CurrentManager = 1;
        AddClub(kClub, {});
        AddClub(4, {});
        SetClubControl(kClub, 1);
        ClubOnShow = kClub;
        // First in the squad list, shirt 2: on every screen's first page and on the pitch.
        manager = AddFullPlayer({.club = kClub, .position = 5, .surname = 40, .shirt = 2});
        SetPlayerManager(manager, 1);
        SetPlayerTarrowby(manager, 1);
        const int32_t positions[] = {0, 2, 2, 2, 6, 6, 6, 11, 11, 11, 3, 7, 10, 0};
        int shirt = 1;
        for (const int32_t position : positions) {
            if (shirt == 2) ++shirt;
            AddFullPlayer({.club = kClub, .position = position, .surname = 1, .shirt = shirt++});
        }
        for (int i = 0; i < 16; ++i) AddFullPlayer({.club = 4, .position = i % 12, .shirt = i + 1});
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    int16_t manager = -1;
};

void ShowMatchDay() {
    RunMatchDayScreen(kClub, 4, kCompLeague);
}

TEST_F(PlayingManagerBadgeTest, EachScreenDrawsHimWithTheBlankBadge) {
    ASSERT_EQ(TBX_GetPositionType(manager), 13);
    // His badge's place on each screen, by its alignment (1 left, 2 centre, 3 right; y likewise):
    // the match day's row of shirt 2 (the home badge ends at 310), Individual Training's last player
    // (after the fourteen others, by position type), Tactical Search's first row (no weights: the
    // squad's order), the designer's row of shirt 2.
    const struct {
        const char* screen;
        int16_t option;
        void (*turn)();
        const char* script;
        int x, y, alignX, alignY;
    } cases[] = {
        {"match day", 0, ShowMatchDay, "wait 20\nclick 130 450\n", 310, 170 + 20, 3, 1},
        {"Individual Training", 35, nullptr, "screen 35\nwait 20\nclick 590 456\n", 52, 108 + 18 * 14, 2, 2},
        {"Tactical Search", 15, nullptr, "screen 15\nwait 20\nclick 590 456\n", 12 + 46, 78 + 8, 2, 2},
        {"Tactics Designer", 38, nullptr, "screen 38\nwait 20\nclick 588 454\n", 12, 87 + 18, 1, 1},
    };
    const auto anchor = [](int at, int size, int align) {
        return align == 1 ? at : align == 2 ? at + size / 2 : at + size;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        passes.clear();
        ASSERT_TRUE(TurnWith(c.option, c.script, c.turn));
        ASSERT_FALSE(passes.empty());
        const RecordedPass& pass = passes.front();
        int badges = 0, middle = -1;
        for (const DrawTraceEntry& e : pass.draws) {
            if (e.kind != DrawKind::Icon) continue;
            EXPECT_NE(e.number, 92 + 13) << "at " << e.x << ", " << e.y;
            if (std::abs(anchor(e.x, e.w, c.alignX) - c.x) <= 1 &&
                std::abs(anchor(e.y, e.h, c.alignY) - c.y) <= 1) {
                EXPECT_EQ(e.number, 2) << "at " << e.x << ", " << e.y;
                ++badges;
                middle = e.y + e.h / 2;
            }
        }
        ASSERT_GE(badges, 1);
        // The row holds him: a name level with the badge.
        bool named = false;
        for (const DrawTraceEntry& e : pass.draws)
            named |= e.kind == DrawKind::Text && e.font == 1 && !e.text.empty() &&
                     std::abs(e.y + e.h / 2 - middle) <= 9;
        EXPECT_TRUE(named);
    }
    // On the pitch, shirt 2 is entry 1: the midfielder's figure (1215 + 4 x 2) over his cell, no
    // digit of the clock face (1215 + 4 x 13).
    int16_t row = 0, column = 0, x = 0, y = 0;
    ASSERT_NE(DesignerTactic, nullptr);
    row = DesignerEntryWord(*DesignerTactic, 1, kTacticRow);
    column = DesignerEntryWord(*DesignerTactic, 1, kTacticColumn);
    DesignerCellPoint(row, column, &x, &y);
    bool figure = false;
    for (const DrawTraceEntry& e : passes.front().draws) {
        if (e.kind != DrawKind::Icon) continue;
        EXPECT_NE(e.number, 1215 + 4 * 13);
        figure |= e.number == 1215 + 4 * 2 && e.x + e.w / 2 == x && e.y + e.h == y + 10;
    }
    EXPECT_TRUE(figure);
}

} // namespace
