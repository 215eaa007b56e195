/*
 * Settles one step of the man on the ball. DecideOnBall runs DecideSteps, which tries its exits in
 * a fixed order (no ball, dive, long ball, shot, passes) and leaves the run with the ball for
 * last. ClearestDirection finds the way to run; how far it stays open and how much it strays from
 * goal make the score in a Choice, and a draw against that score picks PassFirst or DribbleFirst.
 * Directions are 0 to 255 for a full turn. PolarToXY answers through MatchState.VecSin and VecCos,
 * so they must be read before its next call.
 */
#include "mq/sim/decisions.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "mq/sim/contact.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/receivers.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kNearBall = 300;
// Stands for an opponent off the pitch. It has to stay above the ranges DecideSteps asks for, so
// that the dist > range test skips him.
constexpr int16_t kOpponentFar = 10000;
constexpr int16_t kRunClip = 15;
// Fifteen tries are dir itself and seven steps of 16 to either side, so the search reaches 112
// units off dir and never turns straight back.
constexpr int kCandidates = 15;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

int16_t Yards(int n) {
    return static_cast<int16_t>(n * PitchGeometry.Yard);
}

int16_t OpposingKeeper(int16_t figure) {
    return GoalkeeperOf(SideOf(figure) ^ 1);
}

bool OffPitchPoint(int32_t x, int32_t y) {
    const PitchGeometryRecord& g = PitchGeometry;
    return x < g.TouchLineLeftX || x > g.TouchLineRightX || y < g.GoalLineTopY || y > g.GoalLineBottomY;
}

int16_t Wrap(int v) {
    return static_cast<int16_t>(v & 255);
}

// One unit of turn towards the direction, the shorter way.
void FacingToward(MatchPlayerRecord& f, int16_t target) {
    if (f.Facing == target) return;
    // Both values must lie in 0 .. 255. Facing 250 with target 5 differs by 245, so he turns up
    // through 255 to 0 instead of going the long way round.
    const bool up = target > f.Facing ? target - f.Facing < 128 : f.Facing - target >= 128;
    f.Facing = Wrap(f.Facing + (up ? 1 : -1));
}

// The dribbling turn state for a turn of t units to the side the turn goes.
int16_t TurnState(int t, bool increasing) {
    if (t >= 112) return kStateTurnAbout;
    if (t >= 80) return increasing ? kStateTurnRight135 : kStateTurnLeft135;
    if (t >= 48) return increasing ? kStateTurnRight90 : kStateTurnLeft90;
    return increasing ? kStateTurnRight45 : kStateTurnLeft45;
}

void StopAndHold(int16_t figure) {
    MatchState.BallVelX = 0;
    MatchState.BallVelY = 0;
    SetPlayerState(figure, Fig(figure).Speed < 30 ? kStateBallAtFeet : kStateTrapBall);
}

void LongKick(int16_t figure) {
    StartClearance(figure, AimAtGoal(figure, 1, MatchState.CurrentTeam));
}

void Cross(int16_t figure, int16_t q) {
    if (q >= 0)
        PlayCross(figure, q, Fig(q).X, Fig(q).Y);
    else
        PlayCross(figure, -1, 0, 0);
}

bool PassTo(int16_t figure, int16_t q) {
    if (q < 0) return false;
    PassToPoint(figure, q, Fig(q).X, Fig(q).Y);
    return true;
}

// The on-ball choice between passing and dribbling; false when it dribbles.
struct Choice {
    int16_t figure;
    // 0 when the way is clear at the shortest range alone, 1 when it is also clear 80 units
    // further, 2 when 140 further. A man with no clear way can get 2 by a skill draw. It sets how
    // hard the ball is pushed.
    int free;
    int score;
    int16_t target;
};

using ReceiverSearch = int16_t (*)(int16_t);
using PassStarter = void (*)(int16_t, int16_t);

// The pass when the search names a receiver.
bool TryPass(int16_t figure, ReceiverSearch search, PassStarter start) {
    // The pass starts only once a receiver is found, so in a chain joined by || the first hit
    // plays its pass and the later searches are not run.
    const int16_t q = search(figure);
    if (q < 0) return false;
    start(figure, q);
    return true;
}

int16_t FindReceiverSupportAny(int16_t figure) {
    return FindReceiverSupport(figure, 0);
}

void PassToHim(int16_t figure, int16_t q) {
    PassToPoint(figure, q, Fig(q).X, Fig(q).Y);
}

bool ShortThenLong(int16_t fig) {
    return TryPass(fig, FindReceiverShort, PassIntoPathShort) || TryPass(fig, FindReceiverLong, PassIntoPath);
}

bool SupportThenMedium(int16_t fig) {
    return TryPass(fig, FindReceiverSupportAny, PassToHim) || TryPass(fig, FindReceiverMedium, PassToFeet);
}

bool PassFirst(const Choice& c) {
    const int16_t fig = c.figure;
    MatchPlayerRecord& f = Fig(fig);
    const int16_t cross = FindCrossReceiver(fig);
    if (cross != kNoCross) {
        Cross(fig, cross);
        return true;
    }
    // Here he may still keep the ball: with Dribble 79 and score 20, draws 0 .. 20 out of 0 .. 79
    // return false and he runs on.
    if (f.CrossBall != 0) {
        const int draw = GameRandom() % (f.Dribble + 1);
        if (draw <= c.score) return false;
    }
    if (SkillDraw(f.Passing, 100) < f.Passing && TryPass(fig, FindReceiverNear, PassToHim)) return true;
    if (SkillDraw(f.Vision, 100) < f.Vision && TryPass(fig, FindReceiverFar, PassIntoPathLong)) return true;
    const int draw = GameRandom() % 200;
    if (draw < f.Vision && ShortThenLong(fig)) return true;
    return SupportThenMedium(fig);
}

bool DribbleFirst(const Choice& c) {
    const int16_t fig = c.figure;
    MatchPlayerRecord& f = Fig(fig);
    const int draw = GameRandom() % 50;
    // Passing 60 needs draw + score above 40: with score 0 the draws 41 .. 49 go on to the passes,
    // with score 41 they all do. Otherwise he dribbles.
    if (draw + c.score <= 100 - f.Passing) return false;
    if (SkillDraw(f.Passing, 100) < f.Passing && TryPass(fig, FindReceiverNear, PassToHim)) return true;
    const int16_t cross = FindCrossReceiver(fig);
    if (cross != kNoCross) {
        Cross(fig, cross);
        return true;
    }
    const int far = GameRandom() % 200;
    if (far < f.Vision && TryPass(fig, FindReceiverFar, PassIntoPathLong)) return true;
    const int near = GameRandom() % 100;
    if (near < f.Vision && ShortThenLong(fig)) return true;
    return SupportThenMedium(fig);
}

void RunStep(int16_t figure) {
    MoveForward(figure, 100, 1);
    LoopClip(figure, kRunClip, 1, 0);
}

void Dribble(const Choice& c) {
    const int16_t fig = c.figure;
    MatchPlayerRecord& f = Fig(fig);
    if (c.score > 128 && f.TouchCooldown == 0 && NoOpponentNear(fig) != 0) {
        StopAndHold(fig);
        return;
    }
    const int t = RingDistance(c.target, f.Facing);
    bool runs = false;
    // From 112 units up, a draw above his Agility makes him run round in a curve, one unit of
    // facing a step, instead of entering the turn state.
    if (t >= 112 && SkillDraw(f.Agility, 100) > f.Agility) {
        runs = true;
    } else if (t < 32) {
        runs = true;
    }
    if (!runs) {
        f.DesiredFacing = c.target;
        if (f.Speed < 30 && c.score != 0) {
            SetPlayerState(fig, kStateBallAtFeet);
        } else {
            const bool increasing =
                c.target > f.Facing ? c.target - f.Facing < 128 : f.Facing - c.target >= 128;
            SetPlayerState(fig, TurnState(t, increasing));
        }
        return;
    }
    FacingToward(f, c.target);
    RunStep(fig);
    if (f.TouchCooldown != 0 || f.HasBall == 0) return;
    // t was measured before this step's unit of turn. From 10 units up the ball is kept with him
    // while he curves round; below that his facing snaps to the target and the ball is pushed
    // ahead.
    if (t >= 10) {
        PlaceBallAtFeet(fig);
        return;
    }
    f.Facing = c.target;
    // A better dribbler keeps the ball closer: Dribble 80 gives pushes of 50, 70 and 90 for free
    // 0, 1 and 2.
    const int16_t half = static_cast<int16_t>(f.Dribble / 2);
    switch (c.free) {
        case 0: PushBallAt(c.target, 90 - half, fig); break;
        case 1:
            PushBallAt(c.target, 110 - half, fig);
            f.TouchCooldown = 32;
            SetPlayerState(fig, kStateRunAccelerate);
            break;
        default: {
            const int key = GameRandom() % 400;
            if (key < f.Dribble) CountUp(f.Stats.KeyRuns);
            CountUp(f.Stats.ProgressiveRuns);
            PushBallAt(c.target, 130 - half, fig);
            f.TouchCooldown = 32;
            SetPlayerState(fig, kStateSprintStart);
            break;
        }
    }
}

void DecideSteps(int16_t fig) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(fig);
    const int16_t team = m.CurrentTeam;
    const int16_t a0 = AimAtGoal(fig, 0, team);
    // Stays 0 up to a goal distance of 1004. At 1500 it is 100, and the ranges asked for below
    // become 360, 440 and 500.
    const int c = std::max(m.GoalDistance / 5 - 200, 0);
    if (f.HasBall == 0) {
        RunStep(fig);
        return;
    }
    const int16_t d1 = ClearestDirection(fig, a0, static_cast<int16_t>(c + 260));
    int free = 0;
    // Without the -1 test two failed searches would compare equal and pass for a clear way. A
    // longer range that clears a different direction does not count either.
    if (d1 != -1 && ClearestDirection(fig, a0, static_cast<int16_t>(c + 340)) == d1) {
        free = 1;
        if (ClearestDirection(fig, a0, static_cast<int16_t>(c + 400)) == d1) free = 2;
    }
    // Outlook 59 makes this one chance in 160. The draw comes before the other tests, so it is
    // also spent on steps where no dive is possible.
    const int dive = GameRandom() % (f.Outlook + 101);
    const int16_t chaser = m.Chaser[static_cast<size_t>(SideOf(fig) ^ 1)];
    if (dive == 0 && chaser >= 0 && chaser < kPlayerFigures && Fig(chaser).BallDistance < 32 &&
        m.GoalDistance < Yards(25)) {
        SetPlayerState(fig, kStateDive);
        return;
    }
    if (f.LongBall != 0 && m.GoalDistance > 1400) {
        const int16_t q = FedFigure(fig);
        if (f.Feed == 0) {
            LongKick(fig);
            return;
        }
        // With nobody on the pitch to feed, control falls through to the ordinary choice. A mate
        // more than a quarter turn off the goal's direction is passed over for a long kick.
        if (q >= 0 && OnPitch(q)) {
            const int16_t toMate = DirectionTo(m.CurrentX, m.CurrentY, Fig(q).X, Fig(q).Y);
            if (RingDistance(toMate, AimAtGoal(fig, 1, team)) <= 64) {
                const int draw = GameRandom() % 100;
                if (draw < 50)
                    PassIntoPathShort(fig, q);
                else
                    PassIntoPath(fig, q);
            } else {
                LongKick(fig);
            }
            return;
        }
    }
    Choice choice{fig, free, 0, d1};
    if (d1 != -1) {
        // At 1500 from goal (c is 100), a way 16 units off the goal's direction scores (16 + 50) *
        // 2 = 132 with free 1 and 66 with free 2.
        choice.score = (RingDistance(d1, a0) + c / 2) * (3 - free);
        if (ShotOnChance(fig) != 0) {
            ChooseShot(fig, 0);
            return;
        }
    } else {
        if (ShotOnChance(fig) != 0) {
            ChooseShot(fig, 0);
            return;
        }
        const int16_t cross = FindCrossReceiver(fig);
        if (cross != kNoCross) {
            Cross(fig, cross);
            return;
        }
        if (PassTo(fig, FindReceiverSupport(fig, 1))) return;
        if (TryPass(fig, FindReceiverShort, PassIntoPathShort) ||
            TryPass(fig, FindReceiverMedium, PassToFeet) || TryPass(fig, FindReceiverLong, PassIntoPath))
            return;
        if (m.GoalDistance > 1600 && f.Position < 5) {
            LongKick(fig);
            return;
        }
        if (SkillDraw(f.Dribble, 100) < f.Dribble) choice.free = 2;
        // target still holds -1 from the failed search and would be taken for a direction, so he
        // carries on the way he faces.
        choice.target = f.Facing;
        choice.score = 0;
        PolarToXY(f.Facing, 100, 256);
        const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
        if (OffPitchPoint(ball.X + m.VecSin, ball.Y - m.VecCos)) {
            StopAndHold(fig);
            return;
        }
    }
    // With Dribble 80, a score of 20 sends draws 21 .. 80 to PassFirst and the rest to
    // DribbleFirst; from score 80 up it is always DribbleFirst.
    const int first = GameRandom() % (f.Dribble + 1);
    const bool passed = first > choice.score ? PassFirst(choice) : DribbleFirst(choice);
    if (!passed) Dribble(choice);
}

} // namespace

int16_t NoOpponentNear(int16_t figure) {
    const int other = SideOf(figure) ^ 1;
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto opponent = static_cast<int16_t>(FigureOf(other, index));
        if (!OnPitch(opponent)) continue;
        const MatchPlayerRecord& o = MatchPlayer[static_cast<size_t>(opponent)];
        if (o.BallDistance < kNearBall - FootFactor(opponent, o.Composure)) return 0;
    }
    return 1;
}

int16_t ShotOnChance(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& f = Fig(figure);
    const int a = AimAtGoal(figure, 1, m.CurrentTeam);
    const MatchPlayerRecord& keeper = Fig(OpposingKeeper(figure));
    const int k = DirectedDistance(m.CurrentX, m.CurrentY, keeper.X, keeper.Y);
    // The angle off the pitch's long axis, whichever goal is attacked: 0 straight on, 64 along the
    // goal line. 200 gives 56, 100 gives 28.
    int dev = 0;
    if (a < 64)
        dev = a;
    else if (a > 192)
        dev = 256 - a;
    else if (a <= 128)
        dev = 128 - a;
    else
        dev = a - 128;
    if (k < Yards(20)) return 1;
    if (f.ShootOnSight != 0) {
        // Shooting 90, dev 20 and distance 400 give 90 - 5 - 50 = 35, so draws 0 .. 35 of 50
        // shoot. Without ShootOnSight the same man gets 90 - 10 - 57 = 23, draws 0 .. 23 of 80.
        const int t = f.Shooting - dev / 4 - m.GoalDistance / 8;
        const int draw = GameRandom() % 50;
        return draw > t ? 0 : 1;
    }
    const int t = f.Shooting - dev / 2 - m.GoalDistance / 7;
    const int draw = GameRandom() % 80;
    return draw > t ? 0 : 1;
}

void ChooseShot(int16_t figure, int16_t mode) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& keeper = Fig(OpposingKeeper(figure));
    const int k = DirectedDistance(m.CurrentX, m.CurrentY, keeper.X, keeper.Y);
    const auto goalY =
        static_cast<int16_t>(m.CurrentTeam == m.OpeningSide ? g.GoalLineBottomY + 5 : g.GoalLineTopY - 5);
    const int aL = DirectionTo(m.CurrentX, m.CurrentY, g.PostLeftX + 5, goalY);
    const int aR = DirectionTo(m.CurrentX, m.CurrentY, g.PostRightX - 5, goalY);
    const int aK = DirectionTo(m.CurrentX, m.CurrentY, keeper.X, keeper.Y);
    int gapL = RingDistance(aK, aL);
    int gapR = RingDistance(aK, aR);
    // Halving the gap on the shooter's own side makes the near post less tempting: from left of
    // centre a left gap of 30 counts as 15 and loses to a right gap of 20.
    if (m.CurrentX < g.CentreX)
        gapL /= 2;
    else
        gapR /= 2;
    const int draw = GameRandom() % (mode == 2 ? 100 : 250);
    const bool post = mode == 2 ? FootFactor(figure, f.Composure) > draw : draw < f.Shooting + f.Intelligence;
    if (post) {
        const int skill = mode == 2 ? m.SetPieces1[static_cast<size_t>(SideOf(figure))] : f.Shooting;
        // The offset of the post is exact; the kick's draw is made and not used.
        GameRandom();
        // Less skill aims further inside the post: 80 gives 30 units, 100 gives 10. Equal gaps go
        // to the right post.
        m.AimX = static_cast<int16_t>(gapR < gapL ? g.PostLeftX + 10 + (100 - skill)
                                                  : g.PostRightX - 10 - (100 - skill));
    } else {
        // Taking one draw from the other makes the middle likeliest and 99 units the furthest.
        // Separate statements fix the order of the draws, which C++ leaves open within one
        // expression.
        const int left = GameRandom() % 100;
        const int right = GameRandom() % 100;
        m.AimX = static_cast<int16_t>(g.CentreX - left + right);
    }
    m.AimY = goalY;
    if (mode != 0) return;
    const int a = AimAtGoal(figure, 1, m.CurrentTeam);
    const int ahead = m.CurrentY <= g.HalfwayY ? 0 : 128;
    if (RingDistance(a, ahead) > 40) {
        const int support = GameRandom() % 100;
        if (support < FootFactor(figure, f.Composure) && PassTo(figure, FindReceiverSupport(figure, 0)))
            return;
    }
    const int close = GameRandom() % 100;
    int16_t state = KickState(KickKind::FullKick, f.Speed);
    if (close < FootFactor(figure, f.Composure)) {
        if (k < Yards(5) && f.Speed > 100)
            state = kStateSlideShot;
        else if (k < Yards(15))
            state = f.Speed < 100 ? kStateShootSoft : kStateShootFirm;
    }
    SetPlayerState(figure, state);
    // Written after SetPlayerState, so that entering the state cannot overwrite it.
    if (SkillDraw(f.Shooting, 100) < f.Shooting || m.GoalDistance >= Yards(30)) f.StateAux = 1;
}

int16_t ClearestDirection(int16_t figure, int16_t dir, int16_t range) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& f = Fig(figure);
    const int other = SideOf(figure) ^ 1;
    std::array<int, kSquadFigures> dist{};
    std::array<int, kSquadFigures> bearing{};
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto o = static_cast<int16_t>(FigureOf(other, index));
        const MatchPlayerRecord& of = Fig(o);
        const auto i = static_cast<size_t>(index);
        if (!OnPitch(o)) {
            dist[i] = kOpponentFar;
            continue;
        }
        int mm = std::abs(of.X - m.CurrentX) + std::abs(of.Y - m.CurrentY);
        int b = DirectionTo(m.CurrentX, m.CurrentY, of.X, of.Y);
        // Adding the range to his distance takes him out of the blocking test below, unless he
        // stands at distance 0.
        if (RingDistance(of.BallDirection, dir) < 32) {
            mm += range;
        } else if (mm > 75) {
            PolarToXY(of.Facing, 37, 256);
            const int px = of.X + MatchState.VecSin;
            const int py = of.Y - MatchState.VecCos;
            mm = std::abs(px - m.CurrentX) + std::abs(py - m.CurrentY);
            b = DirectionTo(m.CurrentX, m.CurrentY, px, py);
        }
        // A keeper thus blocks only within a tenth of the range, 26 units at range 260.
        if (IsGoalkeeper(o)) mm *= 10;
        dist[i] = mm;
        bearing[i] = b;
    }
    int t = std::abs(dir - f.Facing);
    if (t > 128) t = 256 - t;
    int offset = 0;
    for (int n = 0; n < kCandidates; ++n) {
        const int16_t c = Wrap(dir + offset);
        PolarToXY(c, range / 2, 256);
        bool blocked = OffPitchPoint(m.CurrentX + MatchState.VecSin, m.CurrentY - MatchState.VecCos);
        for (size_t i = 0; i < dist.size() && !blocked; ++i) {
            if (dist[i] > range) continue;
            // Half-width of the angle he closes. t 20, Dribble 80, range 260 and distance 160 give
            // 4 + 50 - 40 + 35 = 49; a Speed of 140 or more halves it to 24, ShootOnSight again to
            // 12. Nearer opponents close more.
            int w = t / 5 + 50 - f.Dribble / 2 + (range - (dist[i] - 75)) / 5;
            if (f.Speed >= 140) w /= 2;
            if (f.ShootOnSight != 0) w /= 2;
            w = std::max(w, 0);
            // The second test covers the seam between 255 and 0: bearing 250 against way 5 differs
            // by 245, though they are 11 apart.
            const int diff = std::abs(bearing[i] - c);
            if (diff < w || diff > 256 - w) blocked = true;
        }
        if (!blocked) return c;
        t = std::abs(c - f.Facing);
        // dir, dir - 16, dir + 16, dir - 32, ...
        offset = offset >= 0 ? -(offset + 16) : -offset;
    }
    return -1;
}

void DecideOnBall(int16_t figure) {
    DecideSteps(figure);
    MatchPlayerRecord& f = Fig(figure);
    if (f.TouchCooldown == 1) f.Frame = 31;
}
