// The Compare and Improvement screens: the lists, their values and bars, the newcomer kept for the
// run, and the two forms of the skill values.
#include "menus/screens/compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "menus/menucont.h"
#include "menus/screens/improvement.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/tacticalsearch.h"
#include "query/records.h"
#include "season/training.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

// Puts two clubs in the database for both screens: club 3, run by manager 1, with six players, and
// club 4 with the one outsider. A test sets the player or club on show, runs a scripted turn, then
// reads the screens' global lists and the recorded draws.
class PlayerViewsTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        AddClub(3, {});
        AddClub(4, {});
        SetClubControl(3, 1);
        CurrentManager = 1;
        // Each player's skills all at a value of his own.
        for (int i = 0; i < 6; ++i) {
            // The profiles get the values 30, 39, 48, 57, 66 and 75. The outsider's 62 falls
            // between 57 and 66, so a descending sort has to place him inside the squad and not at
            // an end.
            SetFlatProfile(10 + i, uint8_t(30 + 9 * i));
            own.push_back(AddFullPlayer({.club = 3,
                                         .position = i % 3 == 0 ? 0 : 6,
                                         .physicalStats = 10 + i,
                                         .abilityStats = 10 + i,
                                         .shirt = i + 1}));
        }
        SetFlatProfile(30, 62);
        other = AddFullPlayer({.club = 4, .position = 6, .physicalStats = 30, .abilityStats = 30});
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // The script object has to stay in scope until DoMainMenuTurn returns, since it supplies the
    // clicks. The clicks passed in must lead off the screen, as the tick at (590, 455) does.
    void Run(int16_t option, const std::string& clicks) {
        MenuOption = option;
        ScriptRun run("screen " + std::to_string(option) + "\nwait 30\n" + clicks);
        DoMainMenuTurn();
    }
    // The height limit of 12 tells the value bars from taller shaded boxes such as panels. The
    // result points into pass.draws, so it is valid only while that pass is unchanged.
    std::vector<const DrawTraceEntry*> Bars(const RecordedPass& pass) const {
        std::vector<const DrawTraceEntry*> bars;
        for (const DrawTraceEntry& e : pass.draws)
            if (e.kind == DrawKind::ShadedBox && e.h <= 12) bars.push_back(&e);
        return bars;
    }
    std::vector<int16_t> own;
    int16_t other = -1;
};

// The outsider belongs to club 4, yet ClubOnShow must end as 3, the manager's own club. The tick
// leads to the screen number held in CompareReturn.
TEST_F(PlayerViewsTest, CompareSetsTheNewcomerAmongTheSquadAndKeepsHimForTheRun) {
    PlayerOnShow = other;
    CompareReturn = 4;
    Run(22, "click 590 455\n");
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(ComparedPlayer, other);
    EXPECT_EQ(ClubOnShow, 3);
    // Seven players sorted by Passing, the newcomer among them, then the empty places.
    int listed = 0;
    for (int16_t p : CompareRowList) listed += p >= 0;
    EXPECT_EQ(listed, 7);
    // Skill 44 is compared with >=, so equal neighbours would pass as well; only a rise down the
    // list fails.
    for (int i = 1; i < 7; ++i) {
        EXPECT_GE(GiveMeValuefor(CompareRowList[size_t(i - 1)], 44),
                  GiveMeValuefor(CompareRowList[size_t(i)], 44));
    }
    // Each bar is twice the value long, from x 300, 24 pixels apart from y 104.
    ASSERT_FALSE(passes.empty());
    const auto bars = Bars(passes[0]);
    ASSERT_EQ(bars.size(), 7u);
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i]->x, 300);
        EXPECT_EQ(bars[i]->y, 104 + 24 * int(i));
        EXPECT_EQ(bars[i]->w, 2 * CompareValues[i]);
        EXPECT_EQ(bars[i]->drawColour, i % 2 == 0 ? 0x07E0 : 0xFF20);
    }
    // Back from Player Data of his own player, the screen shows the same newcomer again.
    PlayerOnShow = own[0];
    Run(22, "click 590 455\n");
    EXPECT_EQ(PlayerOnShow, other);
    EXPECT_NE(std::find(CompareRowList.begin(), CompareRowList.end(), other), CompareRowList.end());
}

// Skills 41 to 48 read ability stats 0 to 7, and 49 to 55 read physical stats 8 to 14, so the stat
// is the skill less 41. Personality breaks the pattern: 56 reads 15, but 57 and 58 read 19 and 20.
TEST_F(PlayerViewsTest, TheSkillValuesOfBothFormsAndTheirInvalidSkills) {
    const int16_t p = own[1];
    EXPECT_EQ(GiveMeValuefor(p, 41), TBX_GetPlayerAbilityStat(p, 0));
    EXPECT_EQ(GiveMeValuefor(p, 48), TBX_GetPlayerAbilityStat(p, 7));
    EXPECT_EQ(GiveMeValuefor(p, 49), TBX_GetPlayerPhysicalStat(p, 8));
    EXPECT_EQ(GiveMeValuefor(p, 55), TBX_GetPlayerPhysicalStat(p, 14));
    EXPECT_EQ(GiveMeValuefor(p, 56), TBX_GetPlayerPersonalityStat(p, 15));
    EXPECT_EQ(GiveMeValuefor(p, 57), TBX_GetPlayerPersonalityStat(p, 19));
    EXPECT_EQ(GiveMeValuefor(p, 58), TBX_GetPlayerPersonalityStat(p, 20));
    EXPECT_EQ(GiveMeValuefor(p, 402), 0);
    // Capturing starts after the call with 402, so the expected output holds one message for each
    // of the two calls below.
    testing::internal::CaptureStdout();
    EXPECT_EQ(GiveMeValuefor(p, 40), 0);
    EXPECT_EQ(GiveMeValuefor(p, 49, 3, 3), 0); // the Improvement form knows the ability skills only
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GiveMeValuefor(): Passing an invalid skill\nGiveMeValuefor(): Passing an invalid skill\n");
    // With 0 as third argument the four-argument form gives the present value; with 12 it goes
    // through TBX_GetPlayerAbilityStat2.
    EXPECT_EQ(GiveMeValuefor(p, 44, 0, 50), TBX_GetPlayerAbilityStat(p, 3));
    EXPECT_EQ(GiveMeValuefor(p, 44, 12, 50), TBX_GetPlayerAbilityStat2(p, 3, 12, 50));
}

TEST_F(PlayerViewsTest, ImprovementSortsByTheGainAndDrawsLossesInRed) {
    ClubOnShow = 3;
    // 0xFFFF in the player field marks an entry without a player, so own[4] and own[5] find no
    // record.
    SquadTrainingTable.fill({0xFFFF, 0, 0});
    // Players 0 .. 3 recorded; 4 and 5 were not in the squad then.
    for (size_t i = 0; i < 4; ++i)
        SquadTrainingTable[i] = {uint16_t(own[i]), uint16_t(i == 0 ? 0 : 40 * i), uint16_t(20 * i)};
    Run(40, "click 590 455\n");
    EXPECT_EQ(MenuOption, 35);
    // The recorded value of a player whose appearances were 0 is his value now.
    for (const ImprovementSlot& s : ImprovementSlots) {
        if (s.player == own[0]) {
            EXPECT_EQ(s.recorded, s.current);
            EXPECT_EQ(s.improvement, 0);
        }
        if (s.player == own[4] || s.player == own[5]) {
            EXPECT_EQ(s.key, -1);
            EXPECT_EQ(s.current, -32768);
        }
    }
    for (size_t i = 1; i < ImprovementSlots.size(); ++i) {
        EXPECT_GE(ImprovementSlots[i - 1].key, ImprovementSlots[i].key);
    }
    // Unrecorded players keep their slot order below the recorded ones.
    size_t at4 = 0, at5 = 0;
    // Both have key -1, so only a sort that keeps equal keys in order leaves own[4] above own[5].
    for (size_t i = 0; i < ImprovementSlots.size(); ++i) {
        if (ImprovementSlots[i].player == own[4]) at4 = i;
        if (ImprovementSlots[i].player == own[5]) at5 = i;
    }
    EXPECT_LT(at4, at5);
    // Bars from x 270: a gain to the right, a loss in red to the left.
    ASSERT_FALSE(passes.empty());
    for (const DrawTraceEntry* b : Bars(passes[0])) {
        // Turns a bar's y back into its row: 169 gives (169 - 125) / 22 = 2.
        const int16_t row = int16_t((b->y - 125) / 22);
        const int16_t d = ImprovementSlots[size_t(row)].improvement;
        if (d > 0) {
            EXPECT_EQ(b->x, 270);
            EXPECT_EQ(b->w, d);
        } else {
            // A loss ends at the base line: -5 starts at 265 and is 5 wide.
            EXPECT_EQ(b->x, 270 + d);
            EXPECT_EQ(b->w, -d);
            EXPECT_EQ(b->drawColour, 0xF800);
        }
    }
}

TEST_F(PlayerViewsTest, ImprovementBarsGoRightForAGainAndLeftInRedForALoss) {
    ImprovementScroll = 0;
    // The fields run player, improvement, current, recorded, key; below, 60 now against 53
    // recorded gives 7.
    for (ImprovementSlot& s : ImprovementSlots) s = {-1, 0, -32768, -32768, -1};
    ImprovementSlots[0] = {own[0], 7, 60, 53, 7};
    ImprovementSlots[1] = {own[1], 4, 60, 56, 4};
    ImprovementSlots[2] = {own[2], -5, 50, 55, -5};
    ImprovementSlots[3] = {own[3], 0, 50, 50, 0};
    std::vector<DrawTraceEntry> drawn;
    SetDrawTraceHook([&](const DrawTraceEntry& e) {
        if (e.kind == DrawKind::ShadedBox) drawn.push_back(e);
    });
    ImprovementBars(40, 130, 12, 22, -1);
    // The hook refers to the local vector, so it must be removed before the test ends.
    SetDrawTraceHook(nullptr);
    // Four slots are filled but three bars come out: a player without change gets none.
    ASSERT_EQ(drawn.size(), 3u);
    const struct {
        int16_t x, y, w;
        uint16_t colour;
    } want[] = {{270, 125, 7, 0xFFE0}, {270, 147, 4, 0x07FF}, {265, 169, 5, 0xF800}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].x, want[i].x);
        EXPECT_EQ(drawn[i].y, want[i].y);
        EXPECT_EQ(drawn[i].w, want[i].w);
        EXPECT_EQ(drawn[i].h, 11);
        EXPECT_EQ(drawn[i].drawColour, want[i].colour);
        EXPECT_EQ(drawn[i].number, 50);
    }
}

} // namespace
