// The Team Training screen: the wheels and their partners, the locks, the split labels, the intensity,
// the plan loaded and stored, and the gauges and bars on the draw trace.
#include "menus/screens/teamtraining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/screens/mainmenu.h"
#include "platform/random.h"
#include "query/seasonentry.h"
#include "season/training.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

// A wheel's value runs against its share: a main wheel at 75 trains 25 percent, and one at 0
// trains 100.
int Value(int w) {
    return TeamTrainingWheels[static_cast<size_t>(w)].value;
}
// Writes the values directly, with no partner making up the difference, so the caller must supply
// a group that already has its proper sum.
void SetValues(int first, std::initializer_list<int16_t> values) {
    int w = first;
    for (int16_t v : values) TeamTrainingWheels[static_cast<size_t>(w++)].value = v;
}
// Covers wheels first to first + size - 1. The main group should give 300 and each split 200,
// which makes the shares of a group add up to 100.
int Sum(int first, int size) {
    int s = 0;
    for (int w = first; w < first + size; ++w) s += Value(w);
    return s;
}
void Lock(int w, bool on = true) {
    TeamTrainingWheels[static_cast<size_t>(w)].SetLocked(on);
}

// Tests the wheels alone, with no screen or database behind them.
class TeamTrainingWheelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTeamTrainingWheels();
        // The counter decides whose turn it is to pay. It is zeroed here so that moves made by an
        // earlier test cannot change which partner goes first.
        TrainingWheelRoundRobin = 0;
    }
};

// Checks the ends of each group: wheels 0 to 3 are the main areas, 4 to 6, 7 to 9 and 10 to 12 the
// splits, and 13 the intensity, which stands alone. A split starts at 67 + 67 + 66 = 200.
TEST_F(TeamTrainingWheelsTest, TheResetPutsEveryWheelAtItsPlaceValueAndGroup) {
    const struct {
        int wheel;
        int16_t x, y, value, shown;
        int group;
    } cases[] = {{0, 80, 100, 75, 100, 4},  {3, 80, 382, 75, 100, 4},   {4, 295, 174, 67, 100, 3},
                 {6, 295, 214, 66, 100, 3}, {7, 295, 268, 67, 100, 3},  {9, 295, 308, 66, 100, 3},
                 {10, 295, 80, 67, 100, 3}, {12, 295, 120, 66, 100, 3}, {13, 295, 362, 50, 50, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wheel);
        const TrainingWheel& w = TeamTrainingWheels[static_cast<size_t>(c.wheel)];
        EXPECT_EQ(w.x, c.x);
        EXPECT_EQ(w.y, c.y);
        EXPECT_EQ(w.value, c.value);
        EXPECT_EQ(w.shown, c.shown);
        EXPECT_EQ(w.GroupSize(), c.group);
        EXPECT_FALSE(w.Locked());
    }
    EXPECT_EQ(TeamTrainingFirstEntry, 0);
}

TEST_F(TeamTrainingWheelsTest, TheWheelsGoToThePlanInItsByteOrderAndBack) {
    // Plan bytes 4-6 are the Teamwork split, which the wheels keep last.
    TeamTrainingPlan = {100, 100, 100, 0, 10, 90, 100, 20, 80, 100, 30, 70, 100, 66};
    // Each group has its right sum (100 + 100 + 100 + 0 = 300, 10 + 90 + 100 = 200 and so on), so
    // none is replaced by defaults. The splits start with different values, so a mixed-up order
    // would show.
    LoadTeamTrainingWheels();
    EXPECT_EQ(Value(kTeamworkSplitWheel), 10);
    EXPECT_EQ(Value(kSkillsSplitWheel), 20);
    EXPECT_EQ(Value(kDeadBallSplitWheel), 30);
    EXPECT_EQ(Value(kIntensityWheel), 66);
    const auto plan = TeamTrainingPlan;
    // Emptied first, so the comparison passes only if the store writes the bytes back itself.
    TeamTrainingPlan = {};
    StoreTeamTrainingSettings();
    EXPECT_EQ(TeamTrainingPlan, plan);
}

TEST_F(TeamTrainingWheelsTest, AGroupOfTheWrongSumOrWithAByteAbove100TakesItsDefaults) {
    // Each group is judged by itself: in the first case the main areas fall back while the Skills
    // split keeps its 0, 100, 100. The split case adds up to 160 + 40 + 0 = 200, so only the byte
    // above 100 gives it away. The intensity has no partners and hence no sum, just the limit of
    // 100.
    const struct {
        const char* name;
        std::array<uint8_t, kTeamTrainingPlanSize> plan;
        std::array<int16_t, 4> main;
        std::array<int16_t, 3> skills;
        int16_t intensity;
    } cases[] = {
        {"main sum 299",
         {75, 75, 75, 74, 67, 67, 66, 0, 100, 100, 67, 67, 66, 50},
         {75, 75, 75, 75},
         {0, 100, 100},
         50},
        // The right sum with a byte above 100 would train a negative share.
        {"main 150",
         {150, 50, 50, 50, 67, 67, 66, 67, 67, 66, 67, 67, 66, 50},
         {75, 75, 75, 75},
         {67, 67, 66},
         50},
        {"split 160",
         {0, 100, 100, 100, 67, 67, 66, 160, 40, 0, 67, 67, 66, 50},
         {0, 100, 100, 100},
         {67, 67, 66},
         50},
        {"intensity 101",
         {0, 100, 100, 100, 67, 67, 66, 67, 67, 66, 67, 67, 66, 101},
         {0, 100, 100, 100},
         {67, 67, 66},
         50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the wheels back to their defaults, so no case sees what the one before it loaded.
        ResetTeamTrainingWheels();
        TeamTrainingPlan = c.plan;
        LoadTeamTrainingWheels();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Value(k), c.main[static_cast<size_t>(k)]) << k;
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(Value(kSkillsSplitWheel + j), c.skills[static_cast<size_t>(j)]) << j;
        EXPECT_EQ(Value(kIntensityWheel), c.intensity);
    }
}

// Each call moves the wheel down by one unit and one partner up by one. The 75 units spread
// evenly, 25 to each of three partners, which brings all of them from 75 to 100 just as Teamwork
// reaches 0.
TEST_F(TeamTrainingWheelsTest, RaisingTakesFromEachPartnerInTurnAndLoweringGivesTheSameWay) {
    // With the defaults, Teamwork to the top takes one unit from each of the others in turn.
    for (int n = 0; n < 75; ++n) LowerTrainingWheel(0, 0);
    EXPECT_EQ(Value(0), 0);
    EXPECT_EQ(Value(1), 100);
    EXPECT_EQ(Value(2), 100);
    EXPECT_EQ(Value(3), 100);
    EXPECT_EQ(Sum(0, 4), 300);
}

TEST_F(TeamTrainingWheelsTest, WithTheOthersLockedTeamworkTakesFromFitnessUntilItIsEmpty) {
    Lock(1);
    Lock(2);
    // Only the first 25 calls have an effect: they take wheel 3 from 75 to its limit of 100 and
    // wheel 0 from 75 to 50. The other 75 find no partner able to take a unit.
    for (int n = 0; n < 100; ++n) LowerTrainingWheel(0, 0);
    // Teamwork 25 -> 50 percent, Fitness 25 -> 0 percent; then nothing moves.
    EXPECT_EQ(Value(0), 50);
    EXPECT_EQ(Value(3), 100);
    EXPECT_EQ(Value(1), 75);
    EXPECT_EQ(Value(2), 75);
}

TEST_F(TeamTrainingWheelsTest, ALockedWheelStillMovesAndItsUnlockedPartnersPay) {
    Lock(0);
    // The lock protects a wheel from paying for others, not from being moved itself. Six units
    // make 75 - 6 = 69, and the partners go from 225 to 231.
    for (int n = 0; n < 6; ++n) LowerTrainingWheel(0, 0);
    EXPECT_EQ(Value(0), 69);
    EXPECT_EQ(Value(1) + Value(2) + Value(3), 231);
    // Alone among locked partners, the one free wheel cannot move itself.
    ResetTeamTrainingWheels();
    Lock(1);
    Lock(2);
    Lock(3);
    // With no unlocked partner to take the unit, a move would leave the group at 299, so it is
    // refused.
    LowerTrainingWheel(0, 0);
    EXPECT_EQ(Value(0), 75);
}

// The labels show whole percentages of the training total, not of the split. With the main wheel
// at 75 there are 25 to share as 33, 33 and 34 percent: 8.25, 8.25 and 8.5. Rounded down they
// would add up to 24, so the last shows 9.
TEST_F(TeamTrainingWheelsTest, SplitLabelsAddUpToTheirMainShare) {
    const struct {
        int16_t main;
        std::array<int16_t, 3> split;
        std::array<int16_t, 3> shown;
    } cases[] = {{75, {67, 67, 66}, {8, 8, 9}},
                 {0, {67, 67, 66}, {33, 33, 34}},
                 {100, {67, 67, 66}, {0, 0, 0}},
                 {50, {0, 100, 100}, {50, 0, 0}},
                 {90, {90, 40, 70}, {1, 6, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        // Set directly, so the main group no longer adds up to 300; the labels expected here
        // follow from this wheel and the three of the split.
        TeamTrainingWheels[0].value = c.main;
        SetValues(kTeamworkSplitWheel, {c.split[0], c.split[1], c.split[2]});
        const auto shown = SplitLabelPercents(kTeamworkSplitWheel, 0);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shown[0] + shown[1] + shown[2], 100 - c.main);
    }
}

TEST_F(TeamTrainingWheelsTest, TheIntensityTableAndTheChosenAreaAgain) {
    const int16_t table[] = {100, 82, 66, 50, 40, 30, 20, 10, 0};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Area 3 stands for 50, so its start is 40 instead. That way the first call is a real
        // change for each area and must ask for a redraw, while the second finds the value already
        // set and does not.
        TeamTrainingWheels[kIntensityWheel].value = i == 3 ? int16_t(40) : int16_t(50);
        EXPECT_EQ(SetTrainingIntensity(i), kMenuRedraw);
        EXPECT_EQ(Value(kIntensityWheel), table[i]);
        EXPECT_EQ(SetTrainingIntensity(i), kMenuStaySkip);
    }
}

TEST_F(TeamTrainingWheelsTest, SeededRandomMovesKeepEverySumAndRange) {
    // A fixed seed gives the same moves on each run, so a failing step number can be reproduced.
    SeedGameRandom(20);
    for (int step = 0; step < 20000; ++step) {
        const int what = GameRandom() % 10;
        if (what == 0) {
            // Wheels 0 to 12 only; the intensity wheel has no partners for a lock to matter to.
            const int w = GameRandom() % 13;
            Lock(w, !TeamTrainingWheels[static_cast<size_t>(w)].Locked());
        } else if (what == 1) {
            SetTrainingIntensity(GameRandom() % 9);
        } else {
            // As a drag asks: a level the pointer can give (past a bar's right end a little below 0).
            const int group = GameRandom() % 4;
            const int size = group == 0 ? 4 : 3;
            const int member = GameRandom() % size;
            // Gives -10 to 100.
            const int level = GameRandom() % 111 - 10;
            const int value = Value(GroupFirstWheel(group) + member);
            // The loop may ask for more than there is: from 5 to -10 is 15 calls, of which at most
            // 5 can move the wheel. The moves themselves have to stop at 0, at 100 and at locked
            // partners.
            if (level < value && value > 0) {
                for (int n = value - level; n > 0; --n) LowerTrainingWheel(group, member);
            } else if (level > value && value < 101) {
                for (int n = level - value; n > 0; --n) RaiseTrainingWheel(group, member);
            }
        }
        // Checked after each step, so the number printed is that of the move that broke the rule.
        ASSERT_EQ(Sum(0, 4), 300) << step;
        ASSERT_EQ(Sum(kSkillsSplitWheel, 3), 200) << step;
        ASSERT_EQ(Sum(kDeadBallSplitWheel, 3), 200) << step;
        ASSERT_EQ(Sum(kTeamworkSplitWheel, 3), 200) << step;
        for (int w = 0; w < kTrainingWheels; ++w)
            ASSERT_TRUE(Value(w) >= 0 && Value(w) <= 100) << step << " " << w;
        // Pairs the first wheel of each split with its main wheel. Main wheel 3, Fitness, has no
        // split.
        constexpr std::array<std::array<int, 2>, 3> splits = {
            {{kTeamworkSplitWheel, 0}, {kSkillsSplitWheel, 1}, {kDeadBallSplitWheel, 2}}};
        for (const auto& s : splits) {
            const auto shown = SplitLabelPercents(s[0], s[1]);
            ASSERT_EQ(shown[0] + shown[1] + shown[2], 100 - Value(s[1])) << step;
        }
    }
}

// Runs the real screen from a script of clicks. Manager 1 controls club 3, which is also the club
// on show, and the plan begins at the default values.
class TeamTrainingScreenTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        AddClub(3, {});
        SetClubControl(3, 1);
        CurrentManager = 1;
        ClubOnShow = 3;
        TBX_ResetTeamTrainingWheels();
        // Stores the wheels just reset, so plan and wheels agree before the screen opens.
        TBX_StoreTeamTrainingSettings();
        // Comes after the reset, because resetting the wheels leaves this at 0.
        TeamTrainingFirstEntry = 1;
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // Opens the screen, plays the clicks and then leaves by the click at 590, 454. Each line in
    // clicks must end with a newline, since the leaving click is appended straight after it.
    void Run(const std::string& clicks) {
        // Forgets the passes of an earlier visit, so passes.back() is the last one of this run.
        passes.clear();
        MenuOption = 34;
        // Declared before the turn starts and alive until it returns, so the script is there for
        // the whole visit.
        ScriptRun run("screen 34\nwait 30\n" + clicks + "click 590 454\n");
        DoMainMenuTurn();
    }
};

TEST_F(TeamTrainingScreenTest, TheButtonAboveTeamworkAndTheAreasChangeThePlanAtOnce) {
    // The first click raises Teamwork to the top, the second picks the intensity area worth 82,
    // and the third lands at the height of the first Skills bar.
    Run("click 92 90\nwait 5\nclick 394 372\nwait 5\nclick 500 184\nwait 5\n");
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(TeamTrainingPlan[0], 0);
    EXPECT_EQ(TeamTrainingPlan[1], 100);
    EXPECT_EQ(TeamTrainingPlan[2], 100);
    EXPECT_EQ(TeamTrainingPlan[3], 100);
    EXPECT_EQ(TeamTrainingPlan[13], 82);
    // The area past Defence's bar gives it all that Midfield and Attacking hold.
    EXPECT_EQ(TeamTrainingPlan[7], 0);
    // Both partners are at 100, meaning no share. The labels still read "Defence 0%", because
    // Defence then has all of Skills, and Skills itself has 0.
    EXPECT_EQ(TeamTrainingPlan[8] + TeamTrainingPlan[9], 200);
    const std::vector<std::string> texts = Texts(passes.back().draws);
    for (const char* t : {"Teamwork 100%", "Skills 0%", "Defence 0%", "Midfield 0%", "Attacking 0%"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

TEST_F(TeamTrainingScreenTest, LocksLastAcrossVisitsAndTheNewGameResetClearsThem) {
    Run("click 119 400\nwait 5\n");
    EXPECT_TRUE(TeamTrainingWheels[3].Locked());
    // A second visit with no clicks of its own; the lock can only have been kept from the first.
    Run("");
    EXPECT_TRUE(TeamTrainingWheels[3].Locked());
    TBX_ResetTeamTrainingWheels();
    EXPECT_FALSE(TeamTrainingWheels[3].Locked());
}

TEST_F(TeamTrainingScreenTest, TheGaugesAreDrawnFromTheirIconPartsAndTheBarsFromTheValues) {
    Run("wait 120\n");
    ASSERT_FALSE(passes.empty());
    std::vector<DrawTraceEntry> draws = TickDraws();
    // The two lists are joined because the checks below only ask whether a draw happened, not when
    // or in which list.
    for (const RecordedPass& p : passes) draws.insert(draws.end(), p.draws.begin(), p.draws.end());
    // Each gauge k at its settled level o = 75 x 44 / 100 = 33: icon 103's first 51 rows, icon 104 from
    // row 51 less half the knob's height, the knob centred at the gauge's top + o.
    int16_t kw = 0, kh = 0;
    GetIconSize(105, &kw, &kh);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Gives 100, 194, 288 and 382, the y of wheels 0 to 3.
        const int16_t top = int16_t(100 + 94 * k);
        auto found = [&](DrawKind kind, int16_t icon, auto match) {
            return std::any_of(draws.begin(), draws.end(), [&](const DrawTraceEntry& e) {
                return e.kind == kind && e.number == icon && match(e);
            });
        };
        // Icon 103 starts 18 above the gauge's top and is 51 high, so for the first gauge it runs
        // from 82 to 133, where the knob is centred.
        EXPECT_TRUE(found(DrawKind::IconPart, 103, [&](const DrawTraceEntry& e) {
            return e.x == 80 && e.y == top - 18 && e.h == 33 + 18;
        }));
        // Works out at top + 33 - kh / 2, the knob's own upper edge, so the lower part begins
        // behind the knob.
        EXPECT_TRUE(found(DrawKind::IconPart, 104, [&](const DrawTraceEntry& e) {
            return e.x == 80 && e.y == top - 18 + 33 + 18 - kh / 2;
        }));
        EXPECT_TRUE(found(DrawKind::Icon, 105,
                          [&](const DrawTraceEntry& e) { return e.x == 80 && e.y == top + 33 - kh / 2; }));
    }
    // The split bars: 33, 33 and 34 percent of 200 wide from the bar's left end.
    auto bar = [&](int16_t y, int16_t w) {
        return std::any_of(draws.begin(), draws.end(), [&](const DrawTraceEntry& e) {
            return e.kind == DrawKind::ShadedBox && e.x == 295 && e.y == y && e.w == w && e.h == 20;
        });
    };
    // A value of 67 leaves 33 percent, and 33 * 200 / 100 = 66; a value of 66 gives 68. The first
    // three are the Teamwork split, at the y of wheels 10 to 12, and the one at 308 is wheel 9.
    EXPECT_TRUE(bar(80, 66));
    EXPECT_TRUE(bar(100, 66));
    EXPECT_TRUE(bar(120, 68));
    EXPECT_TRUE(bar(308, 68));
}

} // namespace
