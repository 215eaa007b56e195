// The figures' animation steps, the ball owner and the match's reset.
#include <gtest/gtest.h>

#include <vector>

#include "database/handover.h"
#include "mq/sim/matchstate.h"
#include "mq/view/matchview.h"
#include "mqtest.h"
#include "support/fatal.h"

namespace {

using AnimationTest = MatchStateTest;

// Checks the steps that move a figure through its clips, the search for the ball's holder, the
// reset between matches and the choice of human or computer side. The tests write a figure's
// record in MatchPlayer, call one step and read the same record back; they count on clips of ten
// frames. Facings run from 0 to 255 and wrap, and this helper turns figure 3 step by step and
// collects the facing after each one.
std::vector<int16_t> Facings(int16_t from, int16_t to, int steps) {
    MatchPlayer[3].Facing = from;
    std::vector<int16_t> seen;
    for (int k = 0; k < steps; ++k) {
        TurnStep(3, to);
        seen.push_back(MatchPlayer[3].Facing);
    }
    return seen;
}

TEST_F(AnimationTest, TurnStepTurnsOneUnitTheShorterWayAndLoopsClipZero) {
    EXPECT_EQ(Facings(250, 5, 7), (std::vector<int16_t>{251, 252, 253, 254, 255, 0, 1}));
    // 130 is 130 units away going up but 126 going down, so the figure turns down and passes from
    // 0 to 255.
    EXPECT_EQ(Facings(0, 130, 3), (std::vector<int16_t>{255, 254, 253}));
    EXPECT_EQ(Facings(10, 137, 2), (std::vector<int16_t>{11, 12})) << "127 apart turns up";
    EXPECT_EQ(Facings(40, 40, 2), (std::vector<int16_t>{40, 40}));

    MatchPlayerRecord& f = MatchPlayer[3];
    f.Facing = 200;
    f.Speed = 90;
    f.Clip = 12;
    f.Frame = 8;
    TestClipFrames = 10;
    TurnStep(3, 210);
    // Turning is done on the spot: the step stops the figure and puts it into clip 0, but its
    // frame count runs on from 8 instead of starting again.
    EXPECT_EQ(f.Speed, 0);
    EXPECT_EQ(f.Clip, 0);
    EXPECT_EQ(f.Frame, 9);
    EXPECT_EQ(f.ShownFrame, 9);
    // The shown facing is a quarter turn, 64 units, ahead of the figure's own: 264 wraps to 8.
    EXPECT_EQ(f.ShownFacing, (200 + 64) & 255) << "the facing before the turn is shown";
    TurnStep(3, 210);
    EXPECT_EQ(f.Frame, 0) << "wraps at the clip's frame count";
}

TEST_F(AnimationTest, PlayClipThenChangesStateAtEitherEndOfTheClip) {
    MatchPlayerRecord& f = MatchPlayer[5];
    struct Case {
        int16_t frame, step;
        bool changes;
        int16_t frameAfter;
    };
    const Case cases[] = {
        {0, 3, false, 3},  {6, 3, false, 9}, {7, 3, true, 0},   {9, 1, true, 0},
        {5, -2, false, 3}, {2, -2, true, 0}, {3, -2, false, 1},
    };
    // Forwards the clip ends when the next frame would reach its length: 6 + 3 = 9 still plays, 7
    // + 3 = 10 changes the state. Backwards it ends on reaching frame 0, so 2 - 2 changes the
    // state while 3 - 2 = 1 plays on.
    for (const Case& c : cases) {
        f.State = 40;
        f.Frame = c.frame;
        // None of these start at zero, so the change of state is seen to clear them.
        f.StateAux = 7;
        f.Kicked = 1;
        f.Height = 12;
        f.Facing = 30;
        PlayClipThen(5, 17, c.step, 61);
        SCOPED_TRACE(testing::Message() << c.frame << " by " << c.step);
        EXPECT_EQ(f.Clip, 17);
        EXPECT_EQ(f.State, c.changes ? 61 : 40);
        EXPECT_EQ(f.Frame, c.frameAfter);
        if (c.changes) {
            EXPECT_EQ(f.StateAux, 0);
            EXPECT_EQ(f.Kicked, 0);
            EXPECT_EQ(f.Height, 0);
        } else {
            EXPECT_EQ(f.ShownFrame, c.frameAfter);
            // The facing of 30 plus the quarter turn of 64.
            EXPECT_EQ(f.ShownFacing, 94);
        }
    }
}

TEST_F(AnimationTest, LoopClipRestartsAtItsFrame) {
    MatchPlayerRecord& f = MatchPlayer[20];
    f.Frame = 8;
    LoopClip(20, 12, 1, 4);
    EXPECT_EQ(f.Frame, 9);
    LoopClip(20, 12, 1, 4);
    // Frame 10 is past the end, so the clip goes on from the restart frame 4 given in the call,
    // not from 0.
    EXPECT_EQ(f.Frame, 4);
    EXPECT_EQ(f.ShownFrame, 4);
    EXPECT_EQ(f.Clip, 12);
}

TEST_F(AnimationTest, AClipOutsideTheTableIsAnAbort) {
    EXPECT_FATAL(PlayClipThen(1, 159, 1, 0), "clip 159 out of range");
    EXPECT_FATAL(LoopClip(1, -1, 1, 0), "clip -1 out of range");
}

TEST_F(AnimationTest, OneFigureOwnsTheBallAndTheHighestIsTheHolder) {
    FindBallHolder();
    EXPECT_EQ(MatchState.BallHolder, -1);
    SetBallOwner(7);
    SetBallOwner(20);
    FindBallHolder();
    EXPECT_EQ(MatchState.BallHolder, 20);
    // Giving the ball to figure 20 took it from figure 7. BallHolder itself is only brought up to
    // date by FindBallHolder, so that has to be called after a change of owner.
    EXPECT_EQ(MatchPlayer[7].HasBall, 0);
    MatchPlayer[3].HasBall = 1; // two owners only by a direct write: the higher one counts
    FindBallHolder();
    EXPECT_EQ(MatchState.BallHolder, 20);
}

// Nothing of one match reaches the next: every figure, the state, the lists, the drawn ball's turn.
// The replay list's request is the caller's and stays.
TEST_F(AnimationTest, TheResetLeavesNothingOfTheLastMatch) {
    // Each value differs from its reset state, so a field the reset passes over shows up in the
    // comparisons of whole records below.
    MatchPlayer[4].Stats.Goals = 2;
    MatchPlayer[35].X = 700;
    MatchState.Goals = {3, 1};
    MatchState.SpinLastX16 = 123456;
    MatchState.BallTurnY = 2.5f;
    MatchState.GoalEventCount[1] = 4;
    MatchState.CautionMinute[9] = 33;
    MatchState.LinesmanAccuracy = 77;
    MatchState.AttackingSide = 1;
    MatchState.AttackingSideCount = 12;
    MatchState.HeaderReceiver = 9;
    MatchState.HeaderReceiverDir = 40;
    MatchState.CautionShown = 1;
    PitchGeometry.HalfwayY = 1;
    ReplayViewMode = 3;
    ResetMatchStatics();
    for (const MatchPlayerRecord& f : MatchPlayer) EXPECT_EQ(f, MatchPlayerRecord{});
    MatchStateRecord fresh;
    // An unused caution minute is kNoMinute, which a newly made record does not hold, so the
    // expected state needs this filling too.
    fresh.CautionMinute.fill(kNoMinute);
    EXPECT_EQ(MatchState, fresh);
    EXPECT_EQ(PitchGeometry, PitchGeometryRecord{});
    EXPECT_EQ(ReplayViewMode, 3u);
}

TEST_F(AnimationTest, AHumanSidePlaysAsTheComputerWhereNoMenuCanOpen) {
    uint8_t* info = ResetEnterGameInfo();
    GetTeamInfo(info, 0)[kTeamHumanManaged] = 0;
    // A value other than 1 counts as human as well.
    GetTeamInfo(info, 1)[kTeamHumanManaged] = 2;
    SetPresentation(FullPresentation());
    EXPECT_FALSE(SideIsHuman(0));
    EXPECT_TRUE(SideIsHuman(1));
    SetPresentation(HeadlessPresentation());
    // The team's flag is still 2; the presentation alone turns the answer round.
    EXPECT_FALSE(SideIsHuman(1));
}

} // namespace
