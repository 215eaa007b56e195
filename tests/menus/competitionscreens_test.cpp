// The competition screens as the dispatcher runs them: what each pass draws and where its controls are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/screendata.h"
#include "menus/screens/clubfixtures.h"
#include "platform/random.h"
#include "season/calendar.h"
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

} // namespace
