// Open play in a real match set up headless, the keepers held still: an unopposed side carries the
// ball to the box and shoots, a winger crosses to a team-mate in the area, a pressed carrier passes to
// the team-mate the receiver searches name, and a match played from open play is the same for the same
// seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "mq/sim/decisions.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/receivers.h"
#include "platform/random.h"
#include "support/match3d.h"

namespace {

bool Shooting(int16_t state) {
    static const std::vector<int16_t> kShots = {kStateShoot,      kStateShootFirm,   kStateShootSoft,
                                                kStateShootPower, kStateShootStrong, kStateSlideShot};
    return std::find(kShots.begin(), kShots.end(), state) != kShots.end();
}

class Match3DOpenPlayTest : public Match3DTest {
protected:
    // Team A's outfield in open play with the ball at figure 6's feet in the middle; team B and the
    // keepers held still.
    static void Unopposed() {
        PlaceForOpenPlay(kStateOpenPlay);
        for (int index = 0; index < kStartingPlayers; ++index) {
            MatchPlayer[static_cast<size_t>(FigureOf(1, index))].State = 92;
            if (index > 0) MatchPlayer[static_cast<size_t>(FigureOf(1, index))].OffPitch = 1;
        }
        MatchPlayer[0].State = 92;
        PlaceFigure(6, PitchGeometry.CentreX, PitchGeometry.HalfwayY);
        MatchState.Possession = 0;
        SetBallOwner(6);
    }
};

// Nobody stands in his way, so what makes the carrier shoot is the keeper within 20 yards: with the
// held keeper a little off his line, that is at the edge of the area, a few yards short of its line.
TEST_F(Match3DOpenPlayTest, AnUnopposedSideReachesTheEdgeOfTheBoxAndShoots) {
    const PitchGeometryRecord& g = PitchGeometry;
    ASSERT_EQ(MatchState.OpeningSide, 0) << "team A attacks the large-Y goal";
    Unopposed();
    int shooter = -1;
    for (int step = 0; step < 3000 && shooter < 0 && MatchState.MatchPhase == 0; ++step) {
        StepMatch(1);
        for (int figure = 1; figure < kStartingPlayers; ++figure)
            if (Shooting(MatchPlayer[static_cast<size_t>(figure)].State)) shooter = figure;
    }
    ASSERT_GE(shooter, 0) << "phase " << MatchState.MatchPhase;
    const MatchPlayerRecord& s = MatchPlayer[static_cast<size_t>(shooter)];
    const MatchPlayerRecord& keeper = MatchPlayer[static_cast<size_t>(GoalkeeperOf(1))];
    EXPECT_LT(DirectedDistance(s.X, s.Y, keeper.X, keeper.Y), 20 * g.Yard);
    EXPECT_GE(s.X, g.BoxLeftX);
    EXPECT_LE(s.X, g.BoxRightX);
    EXPECT_GE(MatchState.AimX, g.PostLeftX) << "at the goal";
    EXPECT_LE(MatchState.AimX, g.PostRightX);
    EXPECT_GE(MatchState.AimY, g.GoalLineBottomY);
}

constexpr int16_t kHeld = 92; // PS_None

// Only the figures named stay on the pitch, besides the two keepers, who are held still.
void OnlyOnThePitch(std::initializer_list<int> figures) {
    for (int k = 0; k < kPlayerFigures; ++k) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        const bool kept = std::find(figures.begin(), figures.end(), k) != figures.end();
        if (SquadIndexOf(k) == 0) {
            f.State = kHeld;
        } else if (!kept) {
            f.OffPitch = 1;
        }
    }
}

bool InTheArea(const MatchPlayerRecord& f) {
    const PitchGeometryRecord& g = PitchGeometry;
    return f.X >= g.BoxLeftX && f.X <= g.BoxRightX && f.Y >= g.BoxBottomY && f.Y <= g.GoalLineBottomY;
}

// Team A's winger near the far goal line by the right touchline, a team-mate in the area: the winger
// crosses to him and he meets the ball there.
TEST_F(Match3DOpenPlayTest, AWingerCrossesToATeamMateInTheArea) {
    ASSERT_EQ(MatchState.OpeningSide, 0) << "team A attacks the large-Y goal";
    PlaceForOpenPlay(kStateOpenPlay);
    constexpr int kWinger = 7;
    constexpr int kMate = 9;
    OnlyOnThePitch({kWinger, kMate});
    MatchPlayerRecord& w = MatchPlayer[kWinger];
    w.Shooting = 10; // never a shot from out here
    w.Passing = 95;
    w.Intelligence = 60;
    w.Vision = 80;
    w.Dribble = 40;
    w.Spirit = 50;
    w.Facing = 128;
    PlaceFigure(kWinger, 1300, 1800);
    PlaceFigure(kMate, 850, 1920);
    ASSERT_TRUE(InTheArea(MatchPlayer[kMate]));
    PlaceBall(1300, 1804);
    MatchState.Possession = 0;
    SetBallOwner(kWinger);
    int steps = 0;
    while (steps < 200 && w.State != kStateCrossLeft && w.State != kStateCrossRight &&
           MatchState.MatchPhase == 0) {
        StepMatch(1);
        ++steps;
    }
    ASSERT_TRUE(w.State == kStateCrossLeft || w.State == kStateCrossRight) << "state " << w.State;
    EXPECT_EQ(MatchState.PassReceiver, kMate);
    EXPECT_GE(w.Stats.UsefulCrosses, 1);
    EXPECT_EQ(w.Stats.CrossesBlind, 0);
    while (steps < 400 && w.Kicked == 0 && MatchState.MatchPhase == 0) {
        StepMatch(1);
        ++steps;
    }
    ASSERT_NE(w.Kicked, 0) << "the cross is struck";
    EXPECT_EQ(MatchState.CrossFrom, kWinger);
    EXPECT_EQ(MatchState.CrossTo, kMate);
    EXPECT_GT(MatchState.BallVelZ, 0) << "a high ball";
    const MatchPlayerRecord& mate = MatchPlayer[kMate];
    while (steps < 800 && MatchState.LastTeamToucher[0] != kMate && MatchState.MatchPhase == 0) {
        StepMatch(1);
        ++steps;
    }
    ASSERT_EQ(MatchState.LastTeamToucher[0], kMate) << "phase " << MatchState.MatchPhase;
    EXPECT_TRUE(InTheArea(mate)) << mate.X << ", " << mate.Y;
}

// The first of the finders the ball-at-feet state tries, in its order, that names a team-mate.
int16_t SearchesName(int16_t carrier) {
    if (const int16_t q = FindReceiverSupport(carrier, 1); q >= 0) return q;
    if (const int16_t q = FindReceiverShort(carrier); q >= 0) return q;
    if (const int16_t q = FindReceiverMedium(carrier); q >= 0) return q;
    if (const int16_t q = FindReceiverLong(carrier); q >= 0) return q;
    return -1;
}

// A carrier standing on the ball with an opponent pressing him passes: to the team-mate the receiver
// searches name in their order (here the short pass's man, not the one further on whom the medium
// search would take), and that team-mate gets the ball.
TEST_F(Match3DOpenPlayTest, APressedCarrierPassesToTheReceiverTheSearchesName) {
    PlaceForOpenPlay(kHeld);
    constexpr int16_t kCarrier = 2;
    constexpr int16_t kShort = 7;
    constexpr int16_t kFurther = 9;
    constexpr int16_t kPresser = 20;
    OnlyOnThePitch({kCarrier, kShort, kFurther, kPresser});
    MatchPlayerRecord& c = MatchPlayer[kCarrier];
    c.Vision = 50;
    c.Feed = 0;
    c.Facing = 128;
    PlaceFigure(kCarrier, 796, 1000);
    PlaceFigure(kShort, 900, 1350);
    PlaceFigure(kFurther, 700, 1800);
    PlaceFigure(kPresser, 796, 960);
    PlaceBall(796, 1004);
    MatchState.Possession = 0;
    SetBallOwner(kCarrier);
    // Four steps held, so that both sides' rankings and every direction to the ball are up to date.
    StepMatch(4);
    ASSERT_EQ(MatchState.MatchPhase, 0);
    for (const int16_t mate : {kShort, kFurther}) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(mate)];
        f.State = kStateStand;
        f.FormationX = f.X;
        f.FormationY = f.Y;
    }
    SetPlayerState(kCarrier, kStateBallAtFeet);
    c.Frame = 55; // past the frames in which he only looks up
    c.Kicked = 1;
    MatchPlayer[kPresser].State = kStateOpenPlay;
    MatchState.CurrentTeam = 0;
    MatchState.CurrentX = c.X;
    MatchState.CurrentY = c.Y;
    ASSERT_EQ(NoOpponentNear(kCarrier), 0) << "he is pressed";
    const uint32_t generator = random_detail::gameState;
    const int16_t named = SearchesName(kCarrier);
    random_detail::gameState = generator;
    ASSERT_EQ(named, kShort) << "the short pass's man";
    ASSERT_GE(FindReceiverMedium(kCarrier), 0) << "the medium search would name someone too";
    random_detail::gameState = generator;
    StepMatch(1);
    EXPECT_EQ(MatchState.PassReceiver, named);
    EXPECT_NE(c.State, kStateBallAtFeet) << "he plays the pass";
    int steps = 0;
    while (steps < 600 && MatchState.LastTeamToucher[0] != named && MatchState.MatchPhase == 0) {
        StepMatch(1);
        ++steps;
    }
    EXPECT_EQ(MatchState.LastTeamToucher[0], named) << "phase " << MatchState.MatchPhase;
}

// A side that fields only its goalkeeper: it kicks off with nobody to take the kick, the other side's
// attackers stay on the pitch (nobody is offside against a side with no outfield player), and the half
// ends at time up (nobody would come to win the ball back).
TEST_F(Match3DOpenPlayTest, AgainstASideOfOnlyItsKeeperTheAttackersStayOnThePitchAndTheHalfEnds) {
    for (int index = 1; index < kSquadFigures; ++index)
        MatchPlayer[static_cast<size_t>(FigureOf(1, index))].OffPitch = 1;
    MatchState.PeriodLength = 3000; // one minute of play
    int lowest = PitchGeometry.GoalLineBottomY;
    int steps = 0;
    for (; steps < 40000 && MatchState.PeriodOver == 0; ++steps) {
        StepMatch(1);
        if (MatchState.MatchPhase != 0) continue;
        for (int index = 1; index < kStartingPlayers; ++index)
            lowest = std::min<int>(lowest, MatchPlayer[static_cast<size_t>(FigureOf(0, index))].FormationY);
    }
    EXPECT_EQ(MatchState.PeriodOver, 1) << "after " << steps << " steps, phase " << MatchState.MatchPhase;
    EXPECT_LE(MatchState.PeriodClock, MatchState.PeriodLength + 1)
        << "ended at time up, wherever the ball was";
    EXPECT_GE(lowest, PitchGeometry.GoalLineTopY) << "no place behind their own goal line";
    EXPECT_GT(MatchState.Goals[0], 0);
}

// Both outfields in open play from the centre, the keepers held still, for n open-play steps: a
// restart (a foul, the ball out) ends a stretch and play starts again from the centre.
struct Snapshot {
    std::vector<MatchPlayerRecord> figures;
    int32_t ballX16 = 0;
    int32_t ballY16 = 0;
    int32_t ballHeight16 = 0;
    int stretches = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot PlayFromTheCentre(int steps) {
    Snapshot s;
    for (int taken = 0; taken < steps; ++taken) {
        if (taken == 0 || MatchState.MatchPhase != 0) {
            KickOffForOpenPlay();
            ++s.stretches;
        }
        StepMatch(1);
    }
    s.figures.assign(MatchPlayer.begin(), MatchPlayer.end());
    s.ballX16 = MatchState.BallX16;
    s.ballY16 = MatchState.BallY16;
    s.ballHeight16 = MatchState.BallHeight16;
    return s;
}

TEST_F(Match3DOpenPlayTest, TheSameSeedPlaysTheSameAndAnotherDiffers) {
    const Snapshot first = PlayFromTheCentre(2000);
    Reopen({});
    const Snapshot again = PlayFromTheCentre(2000);
    EXPECT_TRUE(first == again);
    EXPECT_GE(first.stretches, 1);
    Match3DShape other;
    other.seed = 2;
    Reopen(other);
    const Snapshot different = PlayFromTheCentre(2000);
    EXPECT_FALSE(first == different);
}

// A whole match from its first centre kick, keepers and officials running and every restart taken:
// after 5,000 steps the same seed leaves every figure and the whole match state alike, another seed
// not.
TEST_F(Match3DOpenPlayTest, FiveThousandStepsFromTheCentreKickPlayAlikeForTheSameSeed) {
    const auto play = [] {
        StepMatch(5000);
        return std::make_pair(MatchPlayer, MatchState);
    };
    ASSERT_EQ(MatchState.MatchPhase, kPhasePeriodStart);
    const auto first = play();
    EXPECT_NE(first.second.ClockRunning, 0) << "the centre kick was taken";
    EXPECT_GT(first.second.MatchClock, 1000u);
    Reopen({});
    const auto again = play();
    EXPECT_TRUE(first.first == again.first);
    EXPECT_TRUE(first.second == again.second);
    Match3DShape other;
    other.seed = 2;
    Reopen(other);
    const auto different = play();
    EXPECT_FALSE(first.first == different.first);
}

} // namespace
