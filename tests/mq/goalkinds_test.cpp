// How a goal of the 3D match was scored, as its goal list records it: each strike into the goal gives
// its kind (a shot, a long shot from outside the area, a header, a volley, a penalty, a direct free
// kick); a touch by another player after the strike, or a stoppage, leaves a plain shot; an own goal is
// an own goal. On a bare match state: the striker's state runs to its contact, then the goal is
// credited with the ball in the net.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mq/sim/contact.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/skills.h"
#include "mqtest.h"
#include "platform/random.h"

namespace {

constexpr int16_t kHeld = 92; // PS_None
constexpr int16_t kStriker = 5;
constexpr int16_t kMate = 7;
constexpr int16_t kDefender = 20;

MatchPlayerRecord& Fig(int figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

void Put(int figure, int16_t x, int16_t y) {
    MatchPlayerRecord& f = Fig(figure);
    f.X = x;
    f.Y = y;
    f.X16 = x * kFixedOne;
    f.Y16 = y * kFixedOne;
}

// The striker in his state on the pitch's middle line at y with the ball at his feet, the aim at the
// far goal's middle.
MatchPlayerRecord& Striker(int16_t state, int16_t y) {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(kStriker);
    Put(kStriker, g.CentreX, y);
    Put(kBallFigure, g.CentreX, y);
    SetPlayerState(kStriker, state);
    f.Facing = 128;
    f.HasBall = 1;
    f.Kicked = 0;
    f.Power = 100;
    m.AimX = g.CentreX;
    m.AimY = static_cast<int16_t>(g.GoalLineBottomY + 5);
    m.CurrentX = f.X;
    m.CurrentY = f.Y;
    m.CurrentX16 = f.X16;
    m.CurrentY16 = f.Y16;
    m.LastToucher = kStriker;
    m.LastTeamToucher = {kStriker, kSquadFigures};
    m.BallHeight = 0;
    return f;
}

class GoalKindsTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        TestClipFrames = 120;
        ScriptGameRandom({});
        for (int16_t k = 0; k < kPlayerFigures; ++k) {
            MatchPlayerRecord& f = Fig(k);
            f.State = kHeld;
            f.OffPitch = SquadIndexOf(k) >= kStartingPlayers ? 1 : 0;
            f.Left = f.Right = 1; // two-footed: the flank of his place never halves a skill
            Put(k, static_cast<int16_t>(300 + 60 * SquadIndexOf(k)), SideOf(k) == 0 ? 900 : 1200);
            f.BallDistance = 2000;
        }
        for (int side = 0; side < 2; ++side)
            for (int index = 0; index < kSquadFigures; ++index) {
                const auto figure = static_cast<int16_t>(FigureOf(side, index));
                MatchState.TeamSlots[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
                MatchState.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(index)] = figure;
            }
        // Team A attacks the far goal, team B's.
        MatchState.OpeningSide = 0;
        MatchState.CurrentTeam = 0;
        MatchState.SetPieces1 = MatchState.SetPieces2 = MatchState.SetPieces3 = {100, 100};
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchStateTest::TearDown();
    }
    // Steps of his state until he strikes the ball (at most n).
    static void StrikeWithin(int n) {
        MatchPlayerRecord& f = Fig(kStriker);
        for (int k = 0; k < n && f.Kicked == 0; ++k) RunPlayerState(kStriker);
        ASSERT_EQ(f.Kicked, 1) << "struck";
    }
    // The ball in the far goal and the goal credited: the type the goal list records.
    static int CreditedType() {
        const PitchGeometryRecord& g = PitchGeometry;
        MatchStateRecord& m = MatchState;
        Put(kBallFigure, g.CentreX, static_cast<int16_t>(g.GoalLineBottomY + 20));
        m.MatchPhase = kPhaseGoal;
        m.PhaseSteps = 0;
        m.GoalEventCount = {0, 0};
        RunMatchPhase();
        if (m.GoalEventCount[0] != 1) return -1;
        return m.GoalEvents[0][0].type;
    }
};

void Shot(int16_t y) {
    Striker(kStateShootFirm, y);
}

void Penalty() {
    MatchStateRecord& m = MatchState;
    Striker(kStatePenaltyKick, static_cast<int16_t>(PitchGeometry.SpotBottomY - 10));
    m.MatchPhase = kPhasePenaltyKick;
    Fig(kStriker).Frame = 37;
}

void FreeKick() {
    MatchState.MatchPhase = kPhaseDirectFreeKick;
    Striker(kStateFreeKickShot, 1600);
    Fig(kStriker).Frame = 37;
}

void Volley() {
    MatchPlayerRecord& f = Striker(kStateVolleyEarly, 1850);
    f.HasBall = 0;
    f.MoveX = f.X;
    f.MoveY = f.Y;
    f.Agility = 100; // no spread: both draws rand() % 1
    f.StateAux = 17; // the fast frames are behind him
    f.Frame = 17;
}

// A header of the table meeting a ball 12 high at his contact frame.
void Header(int16_t state, int16_t contact) {
    MatchPlayerRecord& f = Striker(state, 1850);
    f.HasBall = 0;
    f.Heading = 99;
    f.Frame = static_cast<int16_t>(contact - 1);
    f.StateAux = 100; // no more double speed
    f.MoveX = f.X;
    f.MoveY = f.Y;
    MatchState.BallHeight = 12;
}

// The ball running fast through a team-mate standing in its way.
void DeflectedByTheMate() {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& mate = Fig(kMate);
    mate.State = kStateOpenPlay;
    m.BallX = mate.X;
    m.BallY = mate.Y;
    m.BallHeight = 2;
    m.BallSpeed = 15;
    m.BallCourse = 128;
    BallContact();
    ASSERT_EQ(m.LastToucher, kMate) << "deflected";
}

struct StrikeCase {
    const char* what;
    std::function<void()> setUp;
    int steps;
    int type;
};

TEST_F(GoalKindsTest, EachStrikeIntoTheGoalGivesItsKind) {
    const PitchGeometryRecord& g = PitchGeometry;
    const auto inside = static_cast<int16_t>(g.BoxBottomY + 40);
    const auto outside = static_cast<int16_t>(g.BoxBottomY - 40);
    const StrikeCase cases[] = {
        {"a shot inside the area", [&] { Shot(inside); }, 60, kGoalShot},
        {"a shot from outside the area", [&] { Shot(outside); }, 60, kGoalLongShot},
        {"a sliding shot",
         [&] {
             MatchPlayerRecord& f = Striker(kStateSlideShot, inside);
             f.HasBall = 0;
             f.BallDistance = 10;
         },
         1, kGoalShot},
        {"a volley", Volley, 5, kGoalVolley},
        {"a header at goal", [] { Header(kStateHeaderShot, 47); }, 1, kGoalHeader},
        {"a power header", [] { Header(kStatePowerHeaderShot, 54); }, 1, kGoalHeader},
        {"a header forward", [] { Header(kStateJumpHeaderForward, 38); }, 1, kGoalHeader},
        {"a flick-on", [] { Header(kStateFlickOnHeader, 40); }, 1, kGoalHeader},
        {"an overhead kick", [] { Header(kStateOverheadKick, 54); }, 1, kGoalVolley},
        {"a penalty", Penalty, 1, kGoalPenalty},
        {"a direct free kick", FreeKick, 1, kGoalFreeKick},
    };
    for (const StrikeCase& c : cases) {
        TearDown();
        SetUp();
        c.setUp();
        StrikeWithin(c.steps);
        EXPECT_EQ(CreditedType(), c.type) << c.what;
    }
}

// The kind is the scorer's last strike's only while nobody but the defending keeper has touched the ball
// since; an own goal stays one.
TEST_F(GoalKindsTest, ATouchAfterTheStrikeLeavesAShotAndAKeepersParryKeepsIt) {
    struct Case {
        const char* what;
        std::function<void()> after;
        int type;
    };
    const Case cases[] = {
        {"untouched", [] {}, kGoalPenalty},
        {"parried in by the keeper", [] { MatchState.LastToucher = kSquadFigures; }, kGoalPenalty},
        {"touched in by a team-mate", [] { RecordBallTouch(kMate); }, kGoalShot},
        {"deflected in by a team-mate", DeflectedByTheMate, kGoalShot},
        {"turned in by a defender", [] { RecordBallTouch(kDefender); }, kGoalOwnGoal},
        {"a stoppage between",
         [] {
             MatchState.MatchPhase = kPhaseIndirectFreeKick;
             RunMatchPhase();
         },
         kGoalShot},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Penalty();
        StrikeWithin(1);
        c.after();
        EXPECT_EQ(CreditedType(), c.type) << c.what;
    }
    // The striker's own touch after his header, a dribble on, leaves a shot too.
    TearDown();
    SetUp();
    Header(kStateHeaderShot, 47);
    StrikeWithin(1);
    RecordBallTouch(kStriker);
    EXPECT_EQ(CreditedType(), kGoalShot);
}

} // namespace
