#include "mq/sim/goalframe.h"

#include <array>
#include <cstdlib>

#include "mq/sim/matchstate.h"
#include "mq/sim/phases.h"
#include "mq/sim/presentation.h"

namespace {

constexpr int16_t kRestartGrace = 100;
constexpr int32_t kHighlightDelay = 200;
constexpr int16_t kShootOutGoalPause = 100;
constexpr int16_t kLinesmanFlagLeft = 12;
constexpr int16_t kLinesmanFlagRight = 13;

// The goal frame, in pitch units and height units.
constexpr int kPostInside = 3;  // the goal mouth starts 3 units inside the post's X
constexpr int kLineMargin = 2;  // behind the goal line from 3 units on
constexpr int kNetDepth = 35;   // the back of the net
constexpr int kDeepNet = 21;    // the last 14 units before it
constexpr int16_t kBarLow = 13; // the underside of the crossbar
constexpr int16_t kNetRoof = 19;
constexpr int kNearMissWidth = 60;
constexpr int16_t kNearMissBelow = 36;
constexpr int16_t kBoardsBelow = 8;

// The stadium limits: stand X, stand Y, board X, board Y at the small end; board X, stand X, board Y,
// stand Y at the large end.
enum StadiumLimit : size_t {
    kStandLowX,
    kStandLowY,
    kBoardLowX,
    kBoardLowY,
    kBoardHighX,
    kStandHighX,
    kBoardHighY,
    kStandHighY,
};

// The post regions 1 .. 6 run from the side facing the mouth outwards; past them lie the mouth and the
// side netting.
constexpr int kRegionNone = 0;
constexpr int kRegionMouth = 7;
constexpr int kRegionSideNet = 8;

MatchStateRecord& M() {
    return MatchState;
}

int16_t Limit(StadiumLimit k) {
    return PitchGeometry.StadiumLimits[k];
}

void ReverseHalve(int32_t& v) {
    v = -(v / 2);
}

void ReverseQuarter(int32_t& v) {
    v = -(v / 4);
}

bool TopGoal() {
    return M().SweepY < PitchGeometry.HalfwayY;
}

// A divided component sent towards the pitch: turned round while the ball is on the pitch side of the
// goal line, kept as it is behind it.
int32_t TowardsPitch(int32_t divided) {
    const PitchGeometryRecord& g = PitchGeometry;
    const int16_t y = M().SweepY;
    const bool pitchSide = TopGoal() ? y > g.GoalLineTopY : y < g.GoalLineBottomY;
    return pitchSide ? -divided : divided;
}

void QuarterTurn() {
    MatchStateRecord& m = M();
    const int32_t vx = m.BallVelX;
    const int32_t vy = m.BallVelY;
    if (TopGoal()) {
        m.BallVelX = vy;
        m.BallVelY = -vx;
    } else {
        m.BallVelX = -vy;
        m.BallVelY = vx;
    }
}

void ReboundPostInner() {
    ReverseHalve(M().BallVelX);
}
void ReboundPostMiddle() {
    ReverseHalve(M().BallVelY);
}
void ReboundBarUnderside() {
    MatchStateRecord& m = M();
    m.BallVelZ = -std::abs(m.BallVelZ);
    m.BallVelY = TowardsPitch(m.BallVelY / 4);
}
void ReboundBarLow() {
    MatchStateRecord& m = M();
    m.BallVelZ = -(std::abs(m.BallVelZ) / 2);
    m.BallVelY = TowardsPitch(m.BallVelY / 3);
}
void ReboundBarMiddle() {
    ReverseHalve(M().BallVelY);
}
void ReboundBarHigh() {
    MatchStateRecord& m = M();
    m.BallVelZ = std::abs(m.BallVelZ) / 2;
    m.BallVelY = TowardsPitch(m.BallVelY / 3);
}
void ReboundBarTop() {
    MatchStateRecord& m = M();
    m.BallVelZ = std::abs(m.BallVelZ);
    m.BallVelY = TowardsPitch(m.BallVelY / 4);
}

// Entries 0 .. 6 by post region (0 is reached by none), 7 .. 13 by crossbar height 13 .. 19.
constexpr std::array<void (*)(), 14> kRebound = {
    QuarterTurn,      ReboundPostInner, ReboundPostMiddle,   ReboundPostMiddle,   ReboundPostMiddle,
    ReboundPostInner, QuarterTurn,      ReboundBarUnderside, ReboundBarUnderside, ReboundBarLow,
    ReboundBarMiddle, ReboundBarHigh,   ReboundBarTop,       ReboundBarTop,
};

void Woodwork(int entry) {
    MatchStateRecord& m = M();
    const PresentationTable& view = Presentation();
    // A goal given is no chance: a ball rising to the bar inside the net would cancel its replay.
    if (m.BallOutState != kBallInNet) view.ActivateHighLight(HL_CHANCE, kHighlightDelay);
    ++m.SweepHits;
    kRebound[static_cast<size_t>(entry)]();
    view.PlayMatchSound(SFX_GOALFRAME);
    m.WoodworkPause = kWoodworkPauseSteps;
}

void RestartPhase(int16_t phase) {
    MatchStateRecord& m = M();
    m.MatchPhase = phase;
    m.ClockGrace = kRestartGrace;
    m.PhaseSteps = 0;
}

void StartThrowIn() {
    MatchStateRecord& m = M();
    const PitchGeometryRecord& g = PitchGeometry;
    m.ThrowInX = m.SweepX < g.CentreX ? g.TouchLineLeftX : g.TouchLineRightX;
    m.ThrowInY = m.SweepY;
    if (m.ThrowInY < g.GoalLineTopY) m.ThrowInY = static_cast<int16_t>(g.GoalLineTopY + 1);
    if (m.ThrowInY > g.GoalLineBottomY) m.ThrowInY = static_cast<int16_t>(g.GoalLineBottomY - 1);
    RestartPhase(kPhaseThrowIn);
    m.BallOutState = kBallOutOfPlay;
    if (MatchPlayer[kBallFigure].X < g.CentreX)
        MatchPlayer[kLinesmanA].State = kLinesmanFlagLeft;
    else
        MatchPlayer[kLinesmanB].State = kLinesmanFlagRight;
    m.OutToucher = m.LastToucher;
    m.Possession = static_cast<uint8_t>((m.LastToucher / kSquadFigures) ^ 1);
}

// The side defending the goal in whose half the sweep point lies.
int DefendingSide() {
    return TopGoal() ? M().OpeningSide : M().OpeningSide ^ 1;
}

void OverTheGoalLine() {
    MatchStateRecord& m = M();
    const PitchGeometryRecord& g = PitchGeometry;
    if (g.PostLeftX - kNearMissWidth < m.SweepX && m.SweepX < g.PostRightX + kNearMissWidth &&
        m.BallHeight < kNearMissBelow) {
        Presentation().PlayMatchSound(SFX_NEAR_MISS);
        Presentation().ActivateHighLight(HL_CHANCE, kHighlightDelay);
    }
    if (m.Period == kShootOutPeriod && m.MatchPhase < kPhasePenaltyKick) {
        m.PhaseSteps = 0;
        m.MatchPhase = kPhaseShootOut;
        return;
    }
    const int defending = DefendingSide();
    if (m.LastToucher / kSquadFigures != defending) {
        StartGoalKick();
        return;
    }
    m.BallOutState = kBallOutOfPlay;
    RestartPhase(kPhaseCorner);
    m.CornerSpotX = m.SweepX;
    m.CornerSpotY = m.SweepY;
    m.KeeperHolding = 0;
    m.Possession = static_cast<uint8_t>(defending ^ 1);
}

} // namespace

void CheckBallBounds() {
    MatchStateRecord& m = M();
    const PitchGeometryRecord& g = PitchGeometry;
    if (m.Period == kShootOutPeriod && m.MatchPhase < kPhasePenaltyKick &&
        m.MatchPhase != kPhaseEndOfPeriod) {
        // Every kick goes towards the small-Y goal: one coming back, saved or at rest in the field is over.
        const bool over =
            m.BallVelY > 0 || (m.BallVelY == 0 && m.KeeperTouchPause != 0) ||
            (m.BallVelY >= 0 && m.BallSpeed == 0 && MatchPlayer[kBallFigure].Y > g.GoalLineTopY);
        if (over) {
            m.MatchPhase = kPhaseShootOut;
            m.PhaseSteps = 0;
        }
    }
    CheckStadiumWalls();
    int side = 0;
    if (m.MatchPhase == kPhaseOpenPlay) {
        // A later test overrides an earlier one: across a corner the ball is over the goal line.
        if (m.SweepX < g.TouchLineLeftX || m.SweepX > g.TouchLineRightX) side = 1;
        if (m.SweepY < g.GoalLineTopY - kLineMargin) side = 2;
        if (m.SweepY > g.GoalLineBottomY + kLineMargin) side = 3;
    }
    if (side == 0 && (m.SweepY < g.GoalLineTopY + kLineMargin || m.SweepY > g.GoalLineBottomY - kLineMargin))
        CheckGoalFrame();
    if (side == 1) {
        StartThrowIn();
    } else if (side >= 2) {
        CheckGoalFrame();
        if (m.BallOutState == kBallInPlay && m.MatchPhase == kPhaseOpenPlay && m.KeeperHolding == 0)
            OverTheGoalLine();
    }
}

void CheckStadiumWalls() {
    MatchStateRecord& m = M();
    const PresentationTable& view = Presentation();
    const bool low = m.BallHeight < kBoardsBelow;
    const bool free = m.KeeperHolding == 0 && m.BallInHands == 0;
    const bool hitY = m.BallVelY < 0 && free
                          ? (m.SweepY == Limit(kBoardLowY) && low) || m.SweepY == Limit(kStandLowY)
                          : (m.SweepY == Limit(kBoardHighY) && low) || m.SweepY == Limit(kStandHighY);
    if (hitY) {
        m.BallVelY = -(m.BallVelY / 6);
        m.BallVelZ += m.BallVelY;
        view.PlayMatchSound(SFX_BALL_STAND);
        ++m.SweepHits;
    }
    const bool hitX = m.BallVelX < 0 && free
                          ? (m.SweepX == Limit(kBoardLowX) && low) || m.SweepX == Limit(kStandLowX)
                          : (m.SweepX == Limit(kBoardHighX) && low) || m.SweepX == Limit(kStandHighX);
    if (hitX) {
        m.BallVelX = -(m.BallVelX / 6);
        m.BallVelZ += m.BallVelX;
        view.PlayMatchSound(SFX_BALL_STAND);
        ++m.SweepHits;
    }
}

void CheckGoalFrame() {
    MatchStateRecord& m = M();
    const PitchGeometryRecord& g = PitchGeometry;
    const int L = g.PostLeftX;
    const int R = g.PostRightX;
    const int T = g.GoalLineTopY;
    const int B = g.GoalLineBottomY;
    int16_t& x = m.SweepX;
    int16_t& y = m.SweepY;
    int16_t& h = m.BallHeight;
    const auto behindLine = [&] { return y < T - kLineMargin || y > B + kLineMargin; };
    const auto deepNet = [&] { return y <= T - kDeepNet || y >= B + kDeepNet; };
    if (m.BallOutState == kBallInNet) {
        // Unconditional: a ball moving away from a net is turned back too, which damps it in the goal.
        if (h > kNetRoof) h = kNetRoof;
        if (x < L + kPostInside || x > R - kPostInside) {
            x = static_cast<int16_t>(x < L + kPostInside ? L + kPostInside : R - kPostInside);
            ReverseQuarter(m.BallVelX);
            ++m.SweepHits;
            if (deepNet()) ReverseQuarter(m.BallVelY);
        }
        if (y < T - kNetDepth || y > B + kNetDepth) {
            y = static_cast<int16_t>(y < T - kNetDepth ? T - kNetDepth : B + kNetDepth);
            ReverseQuarter(m.BallVelX);
            ++m.SweepHits;
            ReverseQuarter(m.BallVelY);
        }
    } else if (m.BallOutState == kBallOutOfPlay) {
        const bool top = TopGoal();
        const auto beforeBack = [&] { return top ? y > T - kNetDepth : y < B + kNetDepth; };
        if (L - kPostInside < x && x < g.CentreX && beforeBack() && h < kBarLow && m.BallVelX > 0) {
            x = static_cast<int16_t>(L - kPostInside);
            ++m.SweepHits;
        } else if (R + kPostInside > x && x > g.CentreX && beforeBack() && h < kBarLow && m.BallVelX < 0) {
            x = static_cast<int16_t>(R + kPostInside);
            ++m.SweepHits;
        }
        if (beforeBack() && L - kPostInside < x && x < R + kPostInside) {
            if (h < kBarLow) {
                // Out of play the ball cannot enter the goal from behind.
                y = static_cast<int16_t>(top ? T - kNetDepth : B + kNetDepth);
                ++m.SweepHits;
            } else if (h < kNetRoof) {
                h = kNetRoof; // on the roof of the net
                return;
            }
        }
    }
    if (h > kNetRoof || x < L - kPostInside || x > R + kPostInside || y < T - kNetDepth || y > B + kNetDepth)
        return;
    int region = kRegionNone;
    if (x < L + kPostInside || x > R - kPostInside) {
        const bool left = x < L + kPostInside;
        if (behindLine()) {
            region = kRegionSideNet;
            if (left ? m.BallVelX > 0 : m.BallVelX < 0) {
                ReverseQuarter(m.BallVelX);
                ++m.SweepHits;
                if (m.BallOutState != kBallInPlay && deepNet()) ReverseQuarter(m.BallVelY);
            }
        } else {
            region = left ? L + kPostInside - x : x - (R - kPostInside);
        }
    } else {
        region = kRegionMouth;
    }
    if (region >= 1 && region <= 6 && m.BallInHands == 0 && m.KeeperHolding == 0 && m.WoodworkPause == 0)
        Woodwork(region);
    if (behindLine() && m.MatchPhase == kPhaseOpenPlay && m.KeeperHolding == 0 &&
        m.BallOutState == kBallInPlay && h < kBarLow) {
        // Counted, and the scorer credited, by the goal phase.
        Presentation().ActivateHighLight(HL_GOAL, kHighlightDelay);
        RestartPhase(kPhaseGoal);
        m.BallOutState = kBallInNet;
        if (m.Period == kShootOutPeriod) {
            Presentation().PlayMatchSound(SFX_GOAL_LEVEL);
            m.ShootOutPause = kShootOutGoalPause;
            ++m.ShootOutGoals[static_cast<size_t>(m.OpeningSide ^ 1)];
        }
    }
    if (region != kRegionMouth) return;
    if (behindLine()) {
        if (h >= kBarLow) {
            if (m.BallOutState == kBallInNet && m.BallVelZ >= 0)
                m.BallVelZ = 0; // it cannot rise through the roof from inside
            else if (m.BallOutState == kBallInPlay && m.BallVelZ < 0)
                m.BallVelZ = std::abs(m.BallVelZ) / 2; // dropping on the roof, it bounces up
        } else if (deepNet()) {
            // The back of the net nearly stops the ball.
            ++m.SweepHits;
            m.BallVelY = -(m.BallVelY / 32);
        }
    }
    if (h >= kBarLow && m.BallInHands == 0 && m.KeeperHolding == 0 && m.WoodworkPause == 0)
        Woodwork(7 + h - kBarLow);
}

void StartGoalKick() {
    MatchStateRecord& m = M();
    const int defending = DefendingSide();
    m.BallOutState = kBallOutOfPlay;
    RestartPhase(kPhaseGoalKick);
    m.GoalKickSpotX = m.SweepX;
    m.GoalKickSpotY = m.SweepY;
    m.KeeperHolding = 0;
    m.Possession = static_cast<uint8_t>(defending);
    m.ShotFrom = -1;
}

void StartKeeperPossession() {
    MatchStateRecord& m = M();
    m.MatchPhase = kPhaseKeeperHolds;
    m.GoalKickSpotX = m.BallX;
    m.GoalKickSpotY = m.BallY;
    m.ClockGrace = kRestartGrace;
    m.PhaseSteps = 0;
}
