// The competition screens as the dispatcher runs them: what each pass draws and where its controls are.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/screendata.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/cupfixtures.h"
#include "platform/random.h"
#include "season/calendar.h"
#include "season/cups.h"
#include "season/humanclub.h"
#include "support/database.h"
#include "support/fixturetable.h"
#include "support/menus.h"
#include "support/world.h"

namespace {

class CompetitionScreenTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        CurrentManager = 1;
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
    bool TurnWith(int16_t option, const std::string& script) {
        MenuOption = option;
        ScriptRun run(script);
        HostSetScriptFailureHandler([this](int, const std::string& message) {
            scriptFailures.push_back(message);
            HostSetPumpHook([] { HostFireTimer(1); });
        });
        const size_t failures = scriptFailures.size();
        DoMainMenuTurn();
        return scriptFailures.size() == failures;
    }
    static bool HasArea(const RecordedPass& p, int16_t x, int16_t y, int16_t w, int16_t h) {
        return std::any_of(p.hotspots.begin(), p.hotspots.end(), [&](const MenuHotspot& s) {
            return s.x == x && s.y == y && s.width == w && s.height == h;
        });
    }
    static std::vector<const DrawTraceEntry*> TextsAt(const RecordedPass& p, const std::string& text) {
        std::vector<const DrawTraceEntry*> found;
        for (const DrawTraceEntry& e : p.draws)
            if (e.kind == DrawKind::Text && e.text == text) found.push_back(&e);
        return found;
    }
    static bool DrewIcon(const RecordedPass& p, int16_t icon) {
        return std::any_of(p.draws.begin(), p.draws.end(), [&](const DrawTraceEntry& e) {
            return (e.kind == DrawKind::Icon || e.kind == DrawKind::IconPart) && e.number == icon;
        });
    }
    static std::string TeamName(int16_t club) {
        return GetText(TBX_GetTeamTextId(TBX_GetClubTeamNumber(club)));
    }
    World world;
    uint32_t randomState = 0;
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
    for (int k = 0; k < 20; ++k) m.push_back({2 + 3 * k, 0, ClubOnShow, world.divisions[1][1 + k], 15, 15});
    LayFixtures(m);
    ClubFixturesPageMode = 0;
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
    // Row r: the opponent's name at (6 + 175, 80 + 20 r), a click area, and the weekday at 6 + 6.
    const char* weekdays[] = {"Sat.", "Sun.", "Mon.", "Tue.", "Wed.", "Thur.", "Fri."};
    for (int r = 0; r < kFixtureRows; ++r) {
        SCOPED_TRACE(r);
        const std::vector<const DrawTraceEntry*> name = TextsAt(first, TeamName(world.divisions[1][1 + r]));
        ASSERT_EQ(name.size(), 1u);
        EXPECT_EQ(name[0]->x, 181);
        EXPECT_EQ(name[0]->y, 80 + 20 * r);
        EXPECT_EQ(name[0]->font, 1);
        EXPECT_TRUE(HasArea(first, 181, int16_t(80 + 20 * r), name[0]->w, name[0]->h));
        bool weekday = false;
        for (const DrawTraceEntry* e : TextsAt(first, weekdays[(2 + 3 * r) % 7]))
            weekday = weekday || (e->x == 12 && e->y == 80 + 20 * r);
        EXPECT_TRUE(weekday);
    }
    // After the down arrow the old last row is the first.
    const RecordedPass& paged = passes.back();
    EXPECT_FALSE(paged.entry);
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
    ASSERT_TRUE(TurnWith(9, "screen 9\nwait 20\nclick 414 455\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 2u);
    const RecordedPass& first = passes[0];
    for (int16_t x : {87, 181, 275, 369, 463}) EXPECT_TRUE(HasArea(first, x, 440, 90, 30)) << x;
    EXPECT_TRUE(HasArea(first, 30, 436, 30, 15));
    EXPECT_TRUE(HasArea(first, 30, 456, 30, 15));
    EXPECT_TRUE(HasArea(first, 570, 436, 40, 40));
    EXPECT_FALSE(TextsAt(first, "Division 1").empty());
    // Division 1: the promotion line on row 2 and the play-off line on row 6, left of the position.
    int lines = 0;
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
    LayFixtures({{20, 5, d[0], d[1], 2, 1}, {45, 5, d[2], d[3], 15, 15}});
    CupOpensChampLeague = 0;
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
    EXPECT_EQ(home[0]->x + home[0]->w, 300);
    EXPECT_EQ(home[0]->y, 120);
    const std::vector<const DrawTraceEntry*> away = TextsAt(first, TeamName(d[3]));
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0]->x, 360);
    EXPECT_EQ(TextsAt(first, "Vs").size(), 1u);
    EXPECT_EQ(TextsAt(first, "-").size(), 1u);
    EXPECT_FALSE(TextsAt(passes.back(), "No Replays").empty());
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(CompetitionScreenTest, TheChampionsLeagueStepsThroughItsGroupsAndOnToTheKnockOut) {
    MakeWorld();
    for (int g = 0; g < 4; ++g)
        for (int s = 0; s < 4; ++s)
            ChampLeagueGroups[size_t(g)][size_t(s)] = uint16_t(world.divisions[0][size_t(4 * g + s)]);
    LayFixtures({});
    const std::string right = "click 327 440\nwait 20\n";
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
    CupOpensChampLeague = 0;
}

TEST_F(CompetitionScreenTest, ClubResultsDrawThreeColumnsOfHeadersAndLineUpsAndTheirBoxes) {
    MakeWorld();
    ClubOnShow = world.divisions[1][0];
    SeasonCalendar.DayNo = 30;
    const auto& d = world.divisions[1];
    LayFixtures(
        {{10, 0, ClubOnShow, d[1], 1, 0}, {17, 0, d[2], ClubOnShow, 2, 2}, {24, 5, ClubOnShow, d[3], 3, 1}});
    ASSERT_TRUE(TurnWith(47, "screen 47\nwait 20\nclick 38 450\nwait 20\nclick 590 456\n"));
    ASSERT_GE(passes.size(), 1u);
    const RecordedPass& first = passes[0];
    // Opponents centred at 36 + 99 + 200 k, y 82.
    for (int k = 0; k < 3; ++k) {
        const std::vector<const DrawTraceEntry*> name = TextsAt(first, TeamName(d[size_t(1 + k)]));
        ASSERT_EQ(name.size(), 1u) << k;
        EXPECT_EQ(name[0]->x + name[0]->w / 2, 36 + 99 + 200 * k) << k;
    }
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

} // namespace
