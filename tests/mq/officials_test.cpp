// The officials on a bare match state: where the referee and the linesmen go, the whistle, the word,
// the caution and the sending-off with what they report, the linesmen's signals, and the walk off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "mq/sim/frameloop.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/officials.h"
#include "mq/sim/playerstates.h"
#include "mqtest.h"
#include "support/fatal.h"

namespace {

// A figure of the second side, so his cards are counted in Bookings[1] and DismissalCount[1].
constexpr int16_t kOffender = 20;

class OfficialsTest : public MatchStateTest {
protected:
    // The base fixture runs first, and the values below are laid over its state. Starters have to
    // be marked as on the pitch, because the referee gives up on an offender who is off it.
    void SetUp() override {
        MatchStateTest::SetUp();
        for (int figure = 0; figure < kPlayerFigures; ++figure) {
            MatchPlayerRecord& f = Fig(static_cast<int16_t>(figure));
            f.OffPitch = SquadIndexOf(figure) < kStartingPlayers ? 0 : 1;
            f.State = 92;
        }
        MatchPlayer[kReferee].Pace = 80;
        MatchPlayer[kLinesmanA].Pace = 60;
        MatchPlayer[kLinesmanB].Pace = 60;
        Place(kOffender, 800, 1000);
    }
    static MatchPlayerRecord& Fig(int16_t figure) { return MatchPlayer[static_cast<size_t>(figure)]; }
    // Writes the whole-unit position and its fixed-point copy together, since the two have to
    // agree: x 800 is stored as 800 in X and 800 * kFixedOne in X16.
    static void Place(int16_t figure, int16_t x, int16_t y) {
        MatchPlayerRecord& f = Fig(figure);
        f.X = x;
        f.Y = y;
        f.X16 = x * kFixedOne;
        f.Y16 = y * kFixedOne;
    }
    static void PlaceBall(int16_t x, int16_t y) { Place(kBallFigure, x, y); }
    // The referee sent to deal with the offender, the clips of the given length.
    static void RefereeTo(int16_t state, int16_t action) {
        // Nobody is moved here, so a test places the referee as well: 30 from the offender to have
        // him deal with the player at once, 400 away to see the run.
        SetPlayerState(kReferee, state);
        MatchState.RefereeAction = action;
        MatchState.OffenderFig = kOffender;
        MatchState.MatchPhase = 22;
    }
    // Officials' steps until the referee leaves the state (at most n); how many were taken.
    static int StepWhile(int16_t state, int n) {
        // The state is checked before each step, so the step that leaves it is counted too. The
        // result is 0 if the referee was already in another state, and n if the limit ran out.
        int steps = 0;
        while (steps < n && Fig(kReferee).State == state) {
            OfficialsUpdate();
            ++steps;
        }
        return steps;
    }
};

TEST_F(OfficialsTest, FarFromPointLooksAtEachAxisAndTheBallsHeight) {
    struct Case {
        int16_t x, y, d, maxHeight, ballHeight;
        int16_t far;
    };
    // FarFromPoint takes no figure: it measures from the current position held in MatchState, so
    // that has to be set before the call.
    MatchState.CurrentX = 500;
    MatchState.CurrentY = 700;
    // The limits are inclusive and each axis is judged alone. A point 9 off on both axes is still
    // near with d 9, though the straight line is almost 13; 10 off on a single axis gives -1.
    // Likewise a ball at height 6 passes a maximum of 6 but not one of 5.
    for (const Case& c :
         {Case{509, 691, 9, 1000, 0, 0}, Case{510, 700, 9, 1000, 0, -1}, Case{500, 690, 9, 1000, 0, -1},
          Case{500, 700, 0, 1000, 0, 0}, Case{500, 700, 9, 5, 6, -1}, Case{500, 700, 9, 6, 6, 0}}) {
        MatchState.BallHeight = c.ballHeight;
        EXPECT_EQ(FarFromPoint(c.x, c.y, c.d, c.maxHeight), c.far) << c.x << "," << c.y << " d " << c.d;
    }
}

TEST_F(OfficialsTest, TheRefereeJogsToHisPointBesideThePlayAndThenWatchesTheBall) {
    // The ball in the top half, left of the middle: his point is 200 across and 200 down from it.
    PlaceBall(600, 800);
    Place(kReferee, 1200, 1600);
    SetPlayerState(kReferee, kRefereeFollowPlay);
    MatchState.RefereeAction = 7;
    OfficialsUpdate();
    const MatchPlayerRecord& r = Fig(kReferee);
    EXPECT_EQ(MatchState.RefereeAction, 0) << "open play clears what he had still to do";
    EXPECT_EQ(r.Clip, 10);
    // The ball at (600, 800) plus 200 on each axis gives the point (800, 1000).
    EXPECT_EQ(r.BallDirection, DirectionTo(1200, 1600, 800, 1000));
    EXPECT_EQ(MatchState.PlayersMoving, 1);
    EXPECT_LT(r.Y, 1600);
    // At his point he turns to the ball on the spot.
    Place(kReferee, 790, 1010);
    // The run above left this at 1; it is cleared so that the zero below proves the second step
    // moved nobody.
    MatchState.PlayersMoving = 0;
    OfficialsUpdate();
    EXPECT_EQ(r.Clip, 0);
    // He stands 10 off his point on each axis, which still counts as arrived, so he is not pulled
    // onto it exactly.
    EXPECT_EQ(r.X, 790);
    EXPECT_EQ(MatchState.PlayersMoving, 0);
    // Before a centre kick his point is 15 yards off the centre spot; from the tunnel he first runs out.
    MatchState.MatchPhase = 25;
    Place(kReferee, -200, 1500);
    OfficialsUpdate();
    EXPECT_EQ(r.BallDirection, 64) << "straight out of the tunnel";
    // 15 yards are 240 units here, so a yard is 16 units.
    Place(kReferee, 556, 842);
    OfficialsUpdate();
    EXPECT_EQ(r.Clip, 0) << "(CentreX - 240, HalfwayY - 240) reached";
}

TEST_F(OfficialsTest, AtACornerTheRefereeWaitsAtTheFarCornerOfTheBoxFacingTheBall) {
    MatchState.MatchPhase = 8;
    PlaceBall(160, 126); // the top left corner flag
    SetPlayerState(kReferee, kRefereeFollowPlay);
    Place(kReferee, 1000, 500);
    OfficialsUpdate();
    EXPECT_EQ(Fig(kReferee).BallDirection, DirectionTo(1000, 500, 1116, 410)) << "runs to the far corner";
    Place(kReferee, 1113, 413);
    // Directions wrap round at 256, so one step of turning from 0 the short way to a ball on his
    // left gives 255.
    Fig(kReferee).Facing = 0;
    OfficialsUpdate();
    const MatchPlayerRecord& r = Fig(kReferee);
    // He is 3 short of (1116, 410) on each axis, near enough to stop and only turn.
    EXPECT_EQ(r.X, 1113);
    EXPECT_EQ(r.Y, 413);
    EXPECT_EQ(r.Clip, 0);
    EXPECT_EQ(r.Facing, 255) << "turning towards the ball at " << DirectionTo(1113, 413, 160, 126);
}

TEST_F(OfficialsTest, TheLinesmenKeepLevelWithThePlayAndAreNeverDrawn) {
    MatchPlayerRecord& a = Fig(kLinesmanA);
    SetPlayerState(kLinesmanA, kLinesmanPatrolLeft);
    // The ball in the top half: linesman 33 keeps to halfway, on his line 32 outside the touchline.
    PlaceBall(700, 500);
    Place(kLinesmanA, 124, 1082);
    OfficialsUpdate();
    EXPECT_EQ(a.X, 124);
    EXPECT_EQ(a.Y, 1082);
    EXPECT_EQ(a.Clip, -1);
    // Down the line he side-steps facing the pitch.
    PlaceBall(700, 1500);
    OfficialsUpdate();
    EXPECT_EQ(a.Facing, 64);
    // The fixed-point value is compared because a step may be smaller than one whole unit, which Y
    // would not show.
    EXPECT_GT(a.Y16, 1082 * kFixedOne);
    EXPECT_EQ(a.X, 124);
    // At a throw-in he stands 64 short of the throw towards halfway.
    MatchState.MatchPhase = 6;
    // 1600 less 64 is 1536, so the linesman placed there is already at his post and must stay.
    MatchState.ThrowInY = 1600;
    Place(kLinesmanA, 124, 1536);
    OfficialsUpdate();
    EXPECT_EQ(a.Y, 1536);
    EXPECT_EQ(MatchState.PlayersMoving, 1) << "only the step down the line ran";
    // Off his line he turns and runs to it.
    MatchState.MatchPhase = 0;
    Place(kLinesmanA, 400, 1500);
    // He is 276 off his line at x 124. Any facing but 64 afterwards shows that he turns to run
    // instead of side-stepping with his face to the pitch.
    a.Facing = 0;
    OfficialsUpdate();
    EXPECT_NE(a.Facing, 64);
    EXPECT_LT(a.X, 400);
    EXPECT_EQ(a.Clip, -1);
}

TEST_F(OfficialsTest, TheFlagsAndTheThrowInSignalsPlayOnceAndGoBackToThePatrol) {
    struct Case {
        int16_t linesman, state, possession;
        int16_t facing, clip, patrol;
    };
    MatchState.OpeningSide = 0;
    for (const Case& c : {Case{kLinesmanA, kLinesmanFlagLeft, 0, 64, 67, kLinesmanPatrolLeft},
                          Case{kLinesmanB, kLinesmanFlagRight, 0, 192, 67, kLinesmanPatrolRight},
                          Case{kLinesmanA, kLinesmanThrowInLeft, 0, 64, 66, kLinesmanPatrolLeft},
                          Case{kLinesmanA, kLinesmanThrowInLeft, 1, 64, 65, kLinesmanPatrolLeft},
                          Case{kLinesmanB, kLinesmanThrowInRight, 0, 192, 65, kLinesmanPatrolRight},
                          Case{kLinesmanB, kLinesmanThrowInRight, 1, 192, 66, kLinesmanPatrolRight}}) {
        // The throw-in clip depends on both the side in possession and the linesman: for
        // possession 0 linesman A plays 66 and B plays 65, and for possession 1 they swap. The
        // flag clip is 67 for both.
        MatchState.Possession = static_cast<uint8_t>(c.possession);
        SetPlayerState(c.linesman, c.state);
        // The state is called straight from the table, so this counts as the clip's first step and
        // the count below starts at 1. The cap of 20 ends the loop if the state never changes.
        OfficialStateTable[static_cast<size_t>(c.state)](c.linesman);
        const MatchPlayerRecord& l = Fig(c.linesman);
        EXPECT_EQ(l.Facing, c.facing) << c.state;
        EXPECT_EQ(l.Clip, c.clip) << c.state << " possession " << c.possession;
        int steps = 1;
        while (l.State == c.state && steps < 20) {
            OfficialsUpdate();
            ++steps;
        }
        EXPECT_EQ(l.State, c.patrol);
        EXPECT_EQ(steps, TestClipFrames) << "the clip once";
    }
}

TEST_F(OfficialsTest, TheWhistleSoundsAtItsFrameOnceAndTheRefereeGoesOnToWhatIsNext) {
    struct Case {
        int16_t aux, clip, sound, frame;
    };
    // The clip has to outlast the latest whistle, at frame 50, so that there are steps left in
    // which a second sound would show.
    TestClipFrames = 60;
    for (const Case& c : {Case{1, 55, SFX_WHISTLE_END, 40}, Case{2, 54, SFX_WHISTLE_SHORT, 25},
                          Case{3, 56, SFX_WHISTLE, 50}}) {
        // The log is emptied for each case, or the previous whistle would break the check for
        // silence before the sound.
        Reports = ReportLog{};
        MatchPlayerRecord& r = Fig(kReferee);
        SetPlayerState(kReferee, kRefereeWhistling);
        r.ResumeState = kRefereeFaceTunnel;
        r.StateAux = c.aux;
        r.BallDirection = 77;
        // For the short whistle 24 steps pass in silence, the 25th sounds, and 35 more bring the
        // clip to its 60 frames and the referee to ResumeState.
        for (int step = 1; step < c.frame; ++step) OfficialsUpdate();
        EXPECT_TRUE(Reports.sounds.empty()) << c.aux;
        EXPECT_EQ(r.Clip, c.clip);
        EXPECT_EQ(r.Facing, 77) << "the way he last ran";
        OfficialsUpdate();
        EXPECT_EQ(Reports.sounds, std::vector<int16_t>{c.sound});
        const int rest = StepWhile(kRefereeWhistling, 100);
        EXPECT_EQ(c.frame + rest, TestClipFrames);
        EXPECT_EQ(Reports.sounds.size(), 1u) << "once";
        EXPECT_EQ(r.State, kRefereeFaceTunnel);
    }
    SetPlayerState(kReferee, kRefereeWhistling);
    Fig(kReferee).StateAux = 4;
    EXPECT_FATAL(OfficialsUpdate(), "whistle 4 unknown");
}

TEST_F(OfficialsTest, TheRefereeSprintsToTheOffenderWhoWaitsAndHasAWord) {
    Place(kReferee, 800, 1400);
    // The offender starts in open play so that the change to standing shows. His formation point
    // becomes the spot he is on, which keeps him there while the referee runs up.
    Fig(kOffender).State = kStateOpenPlay;
    RefereeTo(kRefereeHavingAWord, 7);
    OfficialsUpdate();
    const MatchPlayerRecord& r = Fig(kReferee);
    const MatchPlayerRecord& o = Fig(kOffender);
    EXPECT_EQ(MatchState.CameraFigure, kReferee);
    EXPECT_EQ(r.Clip, 12) << "sprinting";
    EXPECT_EQ(o.State, kStateStand);
    EXPECT_EQ(o.FormationX, 800);
    EXPECT_EQ(o.FormationY, 1000);
    const int approach = StepWhile(kRefereeHavingAWord, 500);
    EXPECT_GT(approach, 20);
    EXPECT_EQ(r.State, kRefereeFollowPlay);
    // The run ends once the referee is within 32 of the player, not on top of him.
    EXPECT_LE(DirectedDistance(r.X, r.Y, o.X, o.Y), 32);
    EXPECT_EQ(MatchState.RefereeAction, 0);
    EXPECT_EQ(MatchState.CameraFigure, kBallFigure);
    EXPECT_EQ(MatchState.WordShown, 0);
    EXPECT_EQ(o.WorkB, 80);
    EXPECT_EQ(o.Cautions, 0);
    EXPECT_TRUE(Reports.infoBars.empty());
}

TEST_F(OfficialsTest, AFirstCautionIsShownOnTheBarAndBooked) {
    // 30 away is already within reach, so the card is shown in the very first step with no run
    // before it.
    Place(kReferee, 800, 1030);
    RefereeTo(kRefereeCautioning, 8);
    OfficialsUpdate();
    EXPECT_EQ(Reports.infoBars, std::vector<int16_t>{INFOBAR_YELLOW});
    EXPECT_EQ(MatchState.RefereeSignal, 10);
    EXPECT_EQ(MatchState.RefereeSignalSteps, 180);
    EXPECT_EQ(MatchState.CautionShown, 1);
    // The step that showed the card comes before these, so the whole caution takes one step more
    // than the clip has frames.
    const int steps = StepWhile(kRefereeCautioning, 100);
    EXPECT_EQ(steps, TestClipFrames) << "the booking clip once";
    EXPECT_EQ(Fig(kOffender).Cautions, 1);
    EXPECT_EQ(Reports.highlightTypes, std::vector<int16_t>{HL_CARD});
    EXPECT_EQ(Reports.infoBars.size(), 1u);
    EXPECT_TRUE(Reports.sounds.empty());
    EXPECT_EQ(MatchState.RefereeAction, 0);
    EXPECT_EQ(MatchState.CautionShown, 0);
    EXPECT_EQ(Fig(kReferee).State, kRefereeFollowPlay);
    EXPECT_EQ(MatchState.Bookings[1], 1);
    EXPECT_NE(MatchState.CautionMinute[kOffender], kNoMinute);
    // The result's discipline code is 1 after a single caution, 2 after a sending-off for a second
    // caution and 3 after a straight red card.
    EXPECT_EQ(ResultDiscipline(kOffender), 1);
}

// A player with one caution who commits a caution offence is cautioned again and then sent off in the
// same stoppage, and is parked off the pitch at the next step.
TEST_F(OfficialsTest, ASecondCautionSendsThePlayerOffInTheSameStoppage) {
    // The earlier caution is written straight into the record, so the count of 2 below comes from
    // one more caution, not two.
    Fig(kOffender).Cautions = 1;
    Place(kReferee, 800, 1030);
    RefereeTo(kRefereeCautioning, 8);
    const int caution = StepWhile(kRefereeCautioning, 100);
    EXPECT_EQ(caution, TestClipFrames + 1);
    EXPECT_TRUE(Reports.infoBars.empty()) << "no yellow on the bar for the second";
    EXPECT_EQ(Reports.sounds, std::vector<int16_t>(static_cast<size_t>(caution), SFX_EVENT12))
        << "the crowd at every frame of it";
    EXPECT_EQ(Fig(kOffender).Cautions, 2);
    EXPECT_EQ(Fig(kReferee).State, kRefereeSendingOff);
    // The action is cleared only when the sending-off is finished, so it keeps its value across
    // the change of state.
    EXPECT_EQ(MatchState.RefereeAction, 8) << "the referee is not done yet";
    StepWhile(kRefereeSendingOff, 100);
    const MatchPlayerRecord& o = Fig(kOffender);
    EXPECT_EQ(Reports.infoBars, std::vector<int16_t>{INFOBAR_RED});
    EXPECT_EQ(MatchState.RefereeSignal, 11);
    EXPECT_EQ(o.OffPitch, 1);
    EXPECT_EQ(o.SentOff, 1);
    EXPECT_EQ(o.State, kStateLeavePitch);
    // The caution and the sending-off that follows it make one highlight between them, not two.
    EXPECT_EQ(Reports.highlightTypes, std::vector<int16_t>{HL_CARD});
    EXPECT_EQ(MatchState.RefereeAction, 0);
    EXPECT_EQ(MatchState.CameraFigure, kBallFigure);
    EXPECT_EQ(MatchState.DismissalCount[1], 1);
    EXPECT_EQ(ResultDiscipline(kOffender), 2);
    // The officials' step only puts the player into the leaving state; it is the players' step
    // that moves him to (0, 0) and takes away his clip.
    PlayersUpdate();
    EXPECT_EQ(o.X, 0);
    EXPECT_EQ(o.Y, 0);
    EXPECT_EQ(o.State, 0);
    EXPECT_EQ(o.Clip, -1);
}

TEST_F(OfficialsTest, ARedCardIsShownOnTheBarAndTheDismissalListed) {
    Place(kReferee, 800, 1030);
    RefereeTo(kRefereeSendingOff, 9);
    OfficialsUpdate();
    EXPECT_EQ(Reports.infoBars, std::vector<int16_t>{INFOBAR_RED});
    StepWhile(kRefereeSendingOff, 100);
    EXPECT_EQ(Fig(kOffender).SentOff, 1);
    // A straight red adds no caution, so the player's count and his side's bookings both stay at
    // 0.
    EXPECT_EQ(Fig(kOffender).Cautions, 0);
    EXPECT_EQ(ResultDiscipline(kOffender), 3);
    EXPECT_EQ(MatchState.Bookings[1], 0);
}

TEST_F(OfficialsTest, WithNobodyOnThePitchToBookTheRefereeGoesBackToPlay) {
    for (const int16_t state : {kRefereeHavingAWord, kRefereeCautioning, kRefereeSendingOff}) {
        Fig(kOffender).OffPitch = 1;
        Place(kReferee, 300, 300);
        // The state number doubles as the action, since all that matters here is that it is
        // cleared to 0.
        RefereeTo(state, state);
        OfficialsUpdate();
        EXPECT_EQ(Fig(kReferee).State, kRefereeFollowPlay) << state;
        EXPECT_EQ(MatchState.RefereeAction, 0);
        // He has not moved from where he was placed, so the offender is checked before any run
        // begins.
        EXPECT_EQ(Fig(kReferee).X, 300);
        EXPECT_TRUE(Reports.infoBars.empty());
    }
    RefereeTo(kRefereeCautioning, 8);
    // -1 names no figure, and cast to size_t as an index it would reach far beyond the player
    // records, so it has to be caught before the lookup.
    MatchState.OffenderFig = -1;
    OfficialsUpdate();
    EXPECT_EQ(MatchState.RefereeAction, 0);
}

TEST_F(OfficialsTest, AtTheEndTheOfficialsGoOffToTheBench) {
    const PitchGeometryRecord& g = PitchGeometry;
    SetPlayerState(kLinesmanA, kLinesmanToTunnel);
    Place(kLinesmanA, 124, 1400);
    SetPlayerState(kReferee, kRefereeFaceTunnel);
    // 5 off the tunnel on each axis is near enough for the first step to send him on to the bench,
    // while the linesman still has his way to go.
    Place(kReferee, g.TunnelX + 5, g.TunnelY - 5);
    OfficialsUpdate();
    EXPECT_EQ(Fig(kReferee).State, kOfficialToBench) << "within 9 of the tunnel";
    int steps = 0;
    while (Fig(kLinesmanA).State == kLinesmanToTunnel && steps < 2000) {
        OfficialsUpdate();
        ++steps;
    }
    EXPECT_EQ(Fig(kLinesmanA).State, kOfficialToBench);
    // The loop above has moved the referee too, since one update steps all the officials. Frame -1
    // marks that he has finished, and the cap stops the test from hanging if he never does.
    for (int k = 0; k < 2000 && Fig(kReferee).Frame != -1; ++k) OfficialsUpdate();
    EXPECT_EQ(Fig(kReferee).Frame, -1);
    EXPECT_LE(std::abs(Fig(kReferee).X - g.BenchX), 9);
    EXPECT_LE(std::abs(Fig(kReferee).Y - g.TunnelY), 9);
}

TEST_F(OfficialsTest, AStateOutsideTheTableEndsTheMatch) {
    // The number of states is also the first index past the table: 0 to 15 are valid and 16 is
    // fatal.
    Fig(kLinesmanB).State = kOfficialStates;
    EXPECT_FATAL(OfficialsUpdate(), "official's state 16 out of range");
}

} // namespace
