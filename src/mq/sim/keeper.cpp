/*
 * Runs a goalkeeper's resting state and picks the save that fits the ball's predicted flight. In
 * each step PS_KeeperReady points him at the ball, finds his home spot and takes the first course
 * that applies: back to the spot in a stopped play, into a save, out to the ball, or a step
 * towards the spot. ChooseSave reads the Reach fields that PredictBallReach leaves in MatchState,
 * blurs them by his Vision and matches them to windows of height, distance and steps. Those fields
 * are shared and rewritten by each look, so code that uses them must follow the look that counts.
 */
#include "mq/sim/keeper.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "mq/sim/kicks.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kGroundOnly = 1000;
constexpr int16_t kNoReach = 10000;
constexpr int16_t kNoCourse = 256;
constexpr int16_t kWalkClip = 10;
constexpr int16_t kSprintClip = 12;
constexpr int16_t kBackOffClip = 14;
constexpr int16_t kSideStepClip = 96;
constexpr int16_t kAtHand = 24;
constexpr int16_t kComeOutBelow = 400;
constexpr int16_t kComeOutInBox = 128;
constexpr int16_t kSprintWithin = 240;
constexpr int16_t kParryAbove = 17; // a ball slower than this is never parried by choice
constexpr int16_t kLow = std::numeric_limits<int16_t>::min();

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

bool IsPlayerFigure(int32_t figure) {
    return figure >= 0 && figure < kPlayerFigures;
}

// The ball travels mostly across the pitch.
bool AcrossThePitch(int16_t course) {
    // Directions run 0 .. 255 round a ring, 0 and 128 lying along the pitch, 64 and 192 across it.
    // The ends are excluded, so 41 .. 87 and 169 .. 215 count.
    return (course > 40 && course < 88) || (course > 168 && course < 216);
}

// Roughly along the pitch, either way.
bool AlongThePitch(int32_t dir) {
    return dir < 32 || dir > 224 || (dir > 96 && dir < 160);
}

// A misjudgement, when a look at the ball fails the keeper's Vision: the value goes up and then down by
// a random amount under 12 each.
void Misjudge(int16_t& value, uint8_t vision) {
    const int look = GameRandom() % 100;
    // With Vision 70 the draws 0 .. 70 pass; at 99 or more he never errs. A failed look costs two
    // further draws.
    if (look <= vision) return;
    const int over = GameRandom() % 12;
    // Separate statements fix the order of the two draws. The net error lies in -11 .. 11, small
    // ones being likelier: over 9 and under 2 turn 20 into 27.
    value = static_cast<int16_t>(value + over);
    const int under = GameRandom() % 12;
    value = static_cast<int16_t>(value - under);
}

// A ball travelling across the pitch: he jumps for it, punches it, blocks or gathers it.
int16_t SaveAcross(const MatchPlayerRecord& f, int32_t h, int32_t d, int32_t t) {
    const MatchStateRecord& m = MatchState;
    // Heading raises the ceiling: at 80 he catches at heights 16 .. 18 and punches at 16 .. 20.
    // The catch is tested first, so the punch gets the balls too high, too far off in Y or too
    // late for it.
    if (h >= 16 && h <= f.Heading / 40 + 16 && std::abs(m.ReachY - m.CurrentY) < 80 && t > 9 && t <= 38)
        return kStateKeeperJumpCatch;
    if (h >= 16 && h <= f.Heading / 20 + 16 && d < 150 && t > 11 && t <= 46) return kStateKeeperPunch;
    if (h > 8 && h <= 12 && d <= 14 && t > 6 && t <= 24) return kStateKeeperBlock;
    if (h <= 8 && d <= 14 && t > 11 && t <= 44) return kStateKeeperGatherLow;
    return kStateKeeperReady;
}

// A ball travelling along the pitch: each row's inclusive bounds of height, distance and steps, the save
// and the parrying dive that a fast ball may turn it into (0 none).
struct AlongRow {
    int16_t hMin, hMax, dMin, dMax, tMin, tMax;
    int16_t save, parry;
};
constexpr int16_t kHigh = std::numeric_limits<int16_t>::max();
// The first row that fits wins, so a near dive takes distances 15 .. 39 and leaves the far row 40
// .. 69, although that one starts at 15 too. The open lower bounds matter because Misjudge can
// push a small height or distance below zero.
constexpr std::array<AlongRow, 10> kAlongRows = {{
    {17, kHigh, kLow, 19, 13, 50, kStateKeeperTipOver, 0},
    {13, 16, kLow, 14, 10, 38, kStateKeeperJumpCatch, 0},
    {13, 16, 15, 39, 14, 52, kStateKeeperDiveHighNear, kStateKeeperParryHighNear},
    {13, 16, 15, 69, 14, 52, kStateKeeperDiveHighFar, kStateKeeperParryHighFar},
    {9, 12, kLow, 14, 7, 24, kStateKeeperBlock, 0},
    {9, 12, 15, 39, 13, 50, kStateKeeperDiveMidNear, kStateKeeperParryMidNear},
    {9, 12, 15, 69, 13, 50, kStateKeeperDiveMidFar, kStateKeeperParryMidFar},
    {kLow, 8, kLow, 14, 12, 44, kStateKeeperGatherLow, 0},
    {kLow, 8, 15, 39, 11, 40, kStateKeeperDiveLowNear, kStateKeeperParryLowNear},
    {kLow, 8, 15, 69, 11, 40, kStateKeeperDiveLowFar, kStateKeeperParryLowFar},
}};

int16_t SaveAlong(const MatchPlayerRecord& f, int32_t h, int32_t d, int32_t t) {
    for (const AlongRow& row : kAlongRows) {
        if (h < row.hMin || h > row.hMax || d < row.dMin || d > row.dMax || t < row.tMin || t > row.tMax)
            continue;
        if (row.parry != 0 && MatchState.BallSpeed > kParryAbove) {
            const int draw = GameRandom() % 100;
            // With Keeping 70 a draw of 71 .. 99 parries. Slow balls and rows without a parry skip
            // the draw.
            if (draw > f.Keeping) return row.parry;
        }
        return row.save;
    }
    return kStateKeeperReady;
}

} // namespace

bool KeepsTopGoal(int16_t keeper) {
    return SideOf(keeper) == MatchState.OpeningSide;
}

int16_t KeeperViewY(int16_t keeper, int32_t y) {
    const PitchGeometryRecord& g = PitchGeometry;
    // The mirroring is its own inverse, so it also turns a Y worked out in the keeper's view back
    // into a pitch Y: with goal lines at 100 and 2100, 2000 becomes 200 and 200 becomes 2000.
    return static_cast<int16_t>(KeepsTopGoal(keeper) ? y : g.GoalLineTopY + g.GoalLineBottomY - y);
}

KeeperSpot KeeperHomeSpot(int16_t keeper) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    const int32_t ballY = KeeperViewY(keeper, ball.Y);
    if (m.MatchPhase == 0 && ballY > g.GoalLineTopY) {
        // A ball 400 to one side of the centre and 800 out from the line puts him 50 to that side
        // and 100 out. Division rounds towards zero, so both sides behave alike.
        const auto x = static_cast<int16_t>(g.CentreX + (ball.X - g.CentreX) / 8);
        return {x, KeeperViewY(keeper, g.GoalLineTopY + (ballY - g.GoalLineTopY) / 8), false};
    }
    const bool shootOut = m.Period == kShootOutPeriod;
    int16_t y = 0;
    if (KeepsTopGoal(keeper))
        y = static_cast<int16_t>(g.GoalLineTopY + (shootOut ? 8 : 10));
    else
        // In the shoot-out he waits at the edge of the area where the kicks are taken.
        y = static_cast<int16_t>(shootOut ? g.BoxTopY + 100 : g.GoalLineBottomY - 10);
    return {g.CentreX, y, true};
}

int16_t KeeperMirror(int16_t keeper, int32_t p) {
    const int32_t x = MatchState.CurrentX;
    const bool top = KeepsTopGoal(keeper);
    return static_cast<int16_t>((top && p < x) || (!top && p > x) ? 0 : 1);
}

int16_t ChooseSave(int16_t keeper) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(keeper);
    PredictBallReach(static_cast<int16_t>(f.Intelligence / 2), m.CurrentX, m.CurrentY, keeper, 1);
    if (m.ReachDistance == kNoReach) return kStateKeeperReady;
    if (m.PenaltySteps != 0 && m.BallCourse != kNoCourse && f.State == kStateKeeperReady) {
        // At a penalty he guesses a side and a height, and the kick arrives at once.
        const int left = GameRandom() % 120;
        // The two draws move X by at most 119 either way. ReachDistance stays as predicted, so the
        // guess changes where he dives but not the distance his row is chosen by.
        m.ReachX = static_cast<int16_t>(m.ReachX - left);
        const int right = GameRandom() % 120;
        m.ReachX = static_cast<int16_t>(m.ReachX + right);
        const int up = GameRandom() % 7;
        m.ReachHeight = static_cast<int16_t>(m.ReachHeight + up);
        // 22 lies inside the step window of every row in kAlongRows, so timing rules out a save
        // only if Misjudge then shifts it.
        m.ReachSteps = 22;
    }
    Misjudge(m.ReachHeight, f.Vision);
    Misjudge(m.ReachDistance, f.Vision);
    Misjudge(m.ReachSteps, f.Vision);
    Misjudge(m.ReachX, f.Vision);
    m.KeeperDiveDir = DirectionTo(m.CurrentX, m.CurrentY, m.ReachX, m.ReachY);
    const int16_t save = AcrossThePitch(m.BallCourse)
                             ? SaveAcross(f, m.ReachHeight, m.ReachDistance, m.ReachSteps)
                             : SaveAlong(f, m.ReachHeight, m.ReachDistance, m.ReachSteps);
    if (save != kStateKeeperReady) {
        f.MoveX = m.KeeperReachX = m.ReachX;
        f.MoveY = m.KeeperReachY = m.ReachY;
    }
    return save;
}

void KeeperStepTo(int16_t keeper, int16_t x, int16_t y) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(keeper);
    // The caller must have refreshed BallDirection, since it is read here and not worked out
    // again.
    const auto toBall = static_cast<int16_t>(f.BallDirection);
    if (NotArrived(m.CurrentX, m.CurrentY, x, y, kGroundOnly) == 0) {
        TurnTowards(keeper, toBall);
        TurnStep(keeper, toBall);
        return;
    }
    f.Facing = toBall;
    const int16_t dir = DirectionTo(m.CurrentX, m.CurrentY, x, y);
    const int a = RingDistance(dir, f.Facing);
    if (a > 96) {
        // The spot lies behind him: he backs off, still watching the ball.
        f.Facing = static_cast<int16_t>((dir + 128) & 255);
        LoopClip(keeper, kBackOffClip, 1, 0);
        MoveAtHeading(keeper, 100, dir, 1);
    } else if (a > 32) {
        LoopClip(keeper, kSideStepClip, 1, 33);
        MoveAtHeading(keeper, 64, dir, 1);
    } else {
        LoopClip(keeper, kWalkClip, 1, 31);
        MoveAtHeading(keeper, 64, dir, 1);
    }
}

void PS_KeeperReady(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    // Only the figure in the keeper's place keeps goal; anyone else goes back to his own place.
    if (!IsGoalkeeper(figure)) {
        SetPlayerState(figure, kStateRunToFormationSpot);
        return;
    }
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    const int16_t toBall = DirectionTo(m.CurrentX, m.CurrentY, ball.X, ball.Y);
    f.BallDirection = static_cast<uint16_t>(toBall);
    TurnTowards(figure, toBall);
    f.Stats.PlayedInGoal = 1;
    const int turnLeft = RingDistance(toBall, f.Facing);
    const int32_t d = DistanceAlong(toBall, ball.X - m.CurrentX, ball.Y - m.CurrentY);
    f.BallDistance = static_cast<int16_t>(d);

    const KeeperSpot spot = KeeperHomeSpot(figure);
    if (spot.stopped) {
        f.FormationX = spot.x;
        f.FormationY = spot.y;
    }
    const bool beyondLine = ball.Y < g.GoalLineTopY || ball.Y > g.GoalLineBottomY;
    if (m.MatchPhase != 0 || beyondLine || m.BallOutState != 0) {
        if (NotArrived(m.CurrentX, m.CurrentY, spot.x, spot.y, kGroundOnly) != 0 && g.GoalLineTopY < spot.y &&
            spot.y < g.GoalLineBottomY) {
            f.Facing = DirectionTo(m.CurrentX, m.CurrentY, spot.x, spot.y);
            RunTo(figure, spot.x, spot.y);
            return;
        }
        // A restart begins from a known place.
        if (m.MatchPhase != 0) {
            m.CurrentX16 = spot.x * kFixedOne;
            m.CurrentY16 = spot.y * kFixedOne;
        }
        TurnTowards(figure, toBall);
        TurnStep(figure, toBall);
        return;
    }

    const int16_t ownY = KeeperViewY(figure, m.CurrentY);
    // ChooseSave comes last because it draws random numbers and rewrites the Reach fields. The
    // tests before it leave both alone when the ball is far off, or slow and low, or he is outside
    // his area.
    if (KeeperViewY(figure, m.BallAheadY3) <= ownY + 100 && (m.BallSpeed >= 4 || m.BallHeight > 8) &&
        ownY <= g.BoxTopY && g.BoxLeftX <= m.CurrentX && m.CurrentX <= g.BoxRightX &&
        ChooseSave(figure) != kStateKeeperReady) {
        // Looked at again, the ball may tell him otherwise: the second look decides.
        const int16_t save = ChooseSave(figure);
        SetPlayerState(figure, save);
        f.StateAux = KeeperMirror(figure, m.ReachX);
        f.Facing = toBall;
        return;
    }

    const int side = SideOf(figure);
    const int16_t nearest = m.TeamSlots[static_cast<size_t>(side)][0];
    const MatchPlayerRecord& mate = Fig(IsPlayerFigure(nearest) ? nearest : figure);
    // Greed shrinks his distance in the comparison: 300 away with Greed 40 gives 24000 / 240 =
    // 100, with Greed 100 only 80, so a greedier keeper beats his team-mate's EffectiveDistance
    // sooner.
    const int32_t v = d * 80 / (f.Greed + 200);
    const int16_t ballY = KeeperViewY(figure, ball.Y);
    const bool comeOut = (v < mate.EffectiveDistance && m.MatchPhase <= 2 && d < kComeOutBelow) ||
                         (d < kComeOutInBox && m.MatchPhase <= 2 && ballY < g.BoxTopY);
    if (!comeOut) {
        KeeperStepTo(figure, spot.x, spot.y);
        return;
    }
    if (d <= kAtHand) {
        // With the ball at hand the step ends in this block. A ball at height 10 and speed 3 fits
        // neither case, so he stays ready and looks again next step.
        if (m.BallHeight <= 8 && m.BallSpeed < 6) {
            if (ballY < g.BoxTopY - 20 && g.BoxLeftX < ball.X && ball.X < g.BoxRightX) {
                m.KeeperDiveDir = toBall;
                CountUp(f.Stats.TackleAttempts);
                SetPlayerState(figure, kStateKeeperSmother);
                f.StateAux = KeeperMirror(figure, m.BallAheadX1);
                f.Speed = 80;
            } else {
                // Outside his area he may not handle it: he kicks it clear.
                SetPlayerState(figure, kStateKeeperClearFeet);
            }
        } else if (m.BallSpeed >= 6 && m.BallHeight <= 12 && turnLeft < 16) {
            SetPlayerState(figure,
                           m.BallAheadX1 > m.CurrentX ? kStateKeeperBlockSideB : kStateKeeperBlockSideA);
            // For a block StateAux carries the ball's height, not the mirror choice it carries for
            // a save or a smother.
            f.StateAux = m.BallHeight;
        }
        return;
    }
    if (ballY < KeeperViewY(figure, mate.Y) && m.BallHeight < 8 && f.BallDistance < kSprintWithin &&
        AlongThePitch(toBall)) {
        // The ball is loose between him and his nearest team-mate: he sprints at it.
        if (f.Speed < 64) f.Speed = 64;
        f.Facing = toBall;
        MoveForward(figure, 140, 1);
        LoopClip(figure, kSprintClip, 1, 0);
        return;
    }
    // He wanted to come out, but the ball is too high, too far, off to the side or beyond his
    // team-mate, so he keeps to his spot.
    KeeperStepTo(figure, spot.x, spot.y);
}
