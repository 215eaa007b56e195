// The in-match team screens: the menus run until they leave, then the human side's goalkeeper, its
// men on the pitch and both sides' set-piece takers follow the changes made.
#include <gtest/gtest.h>

#include <functional>

#include "menus/matchlaunch.h"
#include "platform/timerint.h"
#include "predict/matchtest.h"
#include "predict/menucalls.h"
#include "predict/teamscreens.h"

namespace {

// What the test's manager does in the team-changes menu.
std::function<void()> g_changes;
int g_changesRuns = 0;
int g_sheetRuns = 0;

class TeamScreenTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Nothing drawn; a wait moves the clock one tick.
        MatchMenuCalls calls{};
        calls.WaitTick = [] { ++TickCount; };
        SetMatchMenuCalls(calls);
        g_changes = [] {};
        g_changesRuns = g_sheetRuns = 0;
        SetInGameMenuCalls({[] {
                                ++g_changesRuns;
                                g_changes();
                            },
                            [] {
                                ++g_sheetRuns;
                                InGameMenuId = -1;
                            }});
        FillSides();
        SetUpFacingEnds();
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag(MF::HumanPlays, 1);
        SetMatchFlag(MF::HumanAway, 1);
    }
    void TearDown() override {
        SetInGameMenuCalls({});
        InstallScreenHooks();
        MatchTest::TearDown();
    }
};

TEST_F(TeamScreenTest, ANewGoalkeeperIsTheKeeperAndNoLongerATaker) {
    const int h = 1, outfield = 6;
    SimSide(h).Set(PS::PenaltyTaker, outfield);
    SimSide(h).Set(PS::CornerTaker, outfield);
    // The manager puts an outfield man in goal, then looks at the team sheet before leaving.
    g_changes = [&] {
        SwapPlayerPlaces(h, 0, outfield);
        InGameMenuId = 2;
    };
    SetMatchFlag(MF::TeamChangeRequest, 1);
    const uint32_t start = TickCount;
    StoppageTeamScreen();
    EXPECT_EQ(g_changesRuns, 1);
    EXPECT_EQ(g_sheetRuns, 1);
    EXPECT_EQ(MenuAtStoppage, 1);
    EXPECT_EQ(MenuTeam, h);
    EXPECT_EQ(SimSide(h).Get(PS::Keeper), outfield);
    EXPECT_EQ(SimSkill(h, outfield, PP::PlayedInGoal), 1);
    EXPECT_NE(SimSide(h).Get(PS::PenaltyTaker), outfield);
    EXPECT_NE(SimSide(h).Get(PS::CornerTaker), outfield);
    EXPECT_EQ(SimSkill(h, 0, PP::PlayedOutfield), 1);
    EXPECT_EQ(MatchFlag(MF::TeamChangeRequest), 0);
    EXPECT_GE(TickCount - start, 100u) << "the screen stays up a second after the menus";
}

TEST_F(TeamScreenTest, TheMenTheSideHasOnThePitchAreCounted) {
    struct Case {
        int sentOff;
        int onPitch;
    };
    // The goalkeeper's place counts always, the ten others for men on the pitch.
    for (const Case& c : {Case{0, 11}, Case{1, 10}, Case{2, 9}}) {
        for (int k = 0; k < c.sentOff; ++k) SimPlayer(1, 9 + k).Set(PP::Status, kSentOff);
        g_changes = [] { InGameMenuId = -1; };
        HalfTimeTeamScreen();
        EXPECT_EQ(SimSide(1).Get(PS::OnPitch), c.onPitch) << c.sentOff;
        for (int k = 0; k < c.sentOff; ++k) SimPlayer(1, 9 + k).Set(PP::Status, kOnPitch);
    }
}

TEST_F(TeamScreenTest, WithoutTheMenusTheScreenLeavesAtOnce) {
    SetInGameMenuCalls({});
    HalfTimeTeamScreen();
    EXPECT_EQ(InGameMenuId, -1);
    EXPECT_EQ(SimSide(1).Get(PS::OnPitch), 11);
}

// A menu that names no menu of its own does not keep the screen up for ever.
TEST_F(TeamScreenTest, AnUnknownMenuLeaves) {
    g_changes = [] { InGameMenuId = 3; };
    StoppageTeamScreen();
    EXPECT_EQ(g_changesRuns, 1);
    EXPECT_EQ(InGameMenuId, -1);
}

} // namespace
