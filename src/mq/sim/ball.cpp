/*
 * Moves the ball one step at a time. BallUpdate takes the place from the ball figure, integrates
 * velocity, curl, drag, gravity and bounce in 16.16 fixed point, walks the path against the
 * boundaries, then refreshes course and speed, handles contact and writes the place back to the
 * figure. The figure thus keeps its old place until the end of the step, which the path walk and
 * the look-ahead rely on. MatchState carries velocity and fractions over to the next step.
 */
#include "mq/sim/ball.h"

#include <cstdlib>

#include "mq/sim/contact.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/goalframe.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"

namespace {

constexpr int32_t kRestBelow = 4095; // under 1/16 unit a step
constexpr int16_t kLookAheadPhases = 2;
constexpr int16_t kWindAbove = 2;

int64_t Magnitude(int32_t v) {
    return std::llabs(v);
}

// One unit at a time from the old place to the new, the boundary check at every cell; true when the
// check met something, the sweep point then being where the ball stops.
bool WalkPath(int16_t fromX, int16_t fromY, int32_t toX, int32_t toY) {
    MatchStateRecord& m = MatchState;
    const auto dx = static_cast<int16_t>(toX - fromX);
    const auto dy = static_cast<int16_t>(toY - fromY);
    m.SweepX = fromX;
    m.SweepY = fromY;
    // Without movement no cell is checked here; BallUpdate makes its own check at the final place.
    if (dx == 0 && dy == 0) return false;
    const bool majorX = std::abs(dy) < std::abs(dx);
    const int major = majorX ? dx : dy;
    const int minor = majorX ? dy : dx;
    int16_t& alongMajor = majorX ? m.SweepX : m.SweepY;
    int16_t& alongMinor = majorX ? m.SweepY : m.SweepX;
    const int units = std::abs(major);
    // Units on the major axis per unit on the minor one. For dx 10 and dy 3 the ratio is 3, so y
    // moves at i = 3, 6 and 9. With no minor movement the ratio equals units, which i never
    // reaches.
    const int ratio = minor != 0 ? units / std::abs(minor) : units;
    const int majorStep = major > 0 ? 1 : -1;
    const int minorStep = minor > 0 ? 1 : -1;
    int acc = ratio;
    const auto check = [] {
        // Cleared before each check, so a hit counted earlier cannot stop the ball at this cell.
        MatchState.SweepHits = 0;
        CheckBallBounds();
        return MatchState.SweepHits != 0;
    };
    for (int i = 0; i < units; ++i) {
        alongMajor = static_cast<int16_t>(alongMajor + majorStep);
        if (i >= acc) {
            // The minor axis moves at every ratio-th unit, after the cell on the major axis is checked.
            acc += ratio;
            if (check()) return true;
            alongMinor = static_cast<int16_t>(alongMinor + minorStep);
        }
        if (check()) return true;
    }
    return false;
}

} // namespace

int32_t BallDragged(int32_t v) {
    // The product is formed in 64 bits because a 16.16 velocity times the drag can exceed 32 bits;
    // the drag is in thousandths.
    return static_cast<int32_t>(static_cast<int64_t>(v) * MatchState.BallDrag / 1000);
}

int32_t BallRolled(int32_t v) {
    return static_cast<int32_t>(static_cast<float>(v) * MatchState.BallRoll);
}

int32_t BallBounced(int32_t vz) {
    return static_cast<int32_t>(static_cast<float>(-vz) * MatchState.BallBounce);
}

int32_t BallMoved(int32_t v) {
    return static_cast<int32_t>(static_cast<int64_t>(v) * MatchState.BallStepScale / 100);
}

int32_t BallRested(int32_t v) {
    return v > -kRestBelow && v < kRestBelow ? 0 : v;
}

void BallUpdate() {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    if (m.FormationHoldSteps > 0) --m.FormationHoldSteps;
    if (m.WoodworkPause > 0) --m.WoodworkPause;
    m.BallX = ball.X;
    m.BallY = ball.Y;
    BallRotationStep();
    IntegrateBall();
    m.SweepX = m.BallX;
    m.SweepY = m.BallY;
    CheckBallBounds();
    UpdateBallCourse();
    BallContact();
    if (m.MatchPhase <= kLookAheadPhases) {
        // From the place at the start of the step: the ball figure has not moved yet.
        m.BallAheadX1 = static_cast<int16_t>(ball.X + m.BallVelX / 10000);
        m.BallAheadX2 = static_cast<int16_t>(ball.X + m.BallVelX / 3000);
        m.BallAheadX3 = static_cast<int16_t>(ball.X + m.BallVelX / 750);
        m.BallAheadY1 = static_cast<int16_t>(ball.Y + m.BallVelY / 10000);
        m.BallAheadY2 = static_cast<int16_t>(ball.Y + m.BallVelY / 3000);
        m.BallAheadY3 = static_cast<int16_t>(ball.Y + m.BallVelY / 750);
    }
    if (m.BallHeight > kWindAbove && m.KeeperHolding == 0 && m.BallInHands == 0 && m.MatchPhase == 0) {
        // Added after the integration, so the wind first moves the ball in the next step.
        m.BallVelX += m.WindX;
        m.BallVelY += m.WindY;
    }
    if (m.KeeperHolding != 0) m.BallHeight = 0;
    ball.X = m.BallX;
    ball.Y = m.BallY;
    ball.X16 = m.BallX16;
    ball.Y16 = m.BallY16;
}

void IntegrateBall() {
    MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // Whatever moved the ball figure since the last step takes effect; the fractions stay.
    int32_t x16 = m.BallX * kFixedOne + (m.BallX16 & 0xFFFF);
    int32_t y16 = m.BallY * kFixedOne + (m.BallY16 & 0xFFFF);
    int32_t z16 = m.BallHeight * kFixedOne + (m.BallHeight16 & 0xFFFF);
    // Curl ends when the ball is in hands, or lies at height 0 once NoTouchSteps has run out.
    if (m.BallInHands != 0 || (m.BallHeight == 0 && m.NoTouchSteps == 0 && m.BallCurlSteps != 0)) {
        m.BallCurlX = m.BallCurlY = m.BallCurlZ = 0;
        m.BallCurlSteps = 0;
    }
    int32_t vx = m.BallVelX;
    int32_t vy = m.BallVelY;
    int32_t vz = m.BallVelZ;
    if (m.BallCurlSteps != 0) {
        vx += m.BallCurlX;
        vy += m.BallCurlY;
        vz += m.BallCurlZ;
        --m.BallCurlSteps;
    }
    vx = BallDragged(vx);
    vy = BallDragged(vy);
    vz -= m.BallGravity;
    z16 += vz;
    // A landing. From z16 1000 with vz -3000 the height would be -2000; with a bounce of 0.5, vz
    // becomes 1500 and z16 returns to 1000. The fall must be kept before vz is overwritten.
    if (z16 < 0) {
        if (m.LandingMarked != 0) {
            m.LandingMarked = 0;
            MatchPlayerRecord& marker = MatchPlayer[kMarkerFigure];
            marker.X = marker.Y = PitchGeometry.MarkerParkY;
            marker.X16 = marker.Y16 = PitchGeometry.MarkerParkY * kFixedOne;
        }
        vx = BallRolled(vx);
        vy = BallRolled(vy);
        const int32_t fall = vz;
        vz = BallBounced(vz);
        // Back to the height before this step's fall, not to the ground: a lying ball keeps a tiny hop.
        z16 -= fall;
    }
    // The movement uses the velocity from before the rest test, so a ball coming to rest still
    // makes its last small move. The step scale applies across the pitch but not to the height.
    x16 += BallMoved(vx);
    y16 += BallMoved(vy);
    vx = BallRested(vx);
    vy = BallRested(vy);
    // Velocities are stored before the walk, so a change a boundary check makes to them survives.
    // The height is stored early too, but is written again from z16 afterwards.
    m.BallVelX = vx;
    m.BallVelY = vy;
    m.BallVelZ = vz;
    m.BallHeight = static_cast<int16_t>(BallWhole(z16));
    if (WalkPath(ball.X, ball.Y, BallWhole(x16), BallWhole(y16))) {
        // A stopped ball sits exactly on the sweep cell, with its fraction dropped.
        x16 = m.SweepX * kFixedOne;
        y16 = m.SweepY * kFixedOne;
    }
    m.BallX = static_cast<int16_t>(BallWhole(x16));
    m.BallY = static_cast<int16_t>(BallWhole(y16));
    m.BallHeight = static_cast<int16_t>(BallWhole(z16));
    m.BallX16 = x16;
    m.BallY16 = y16;
    m.BallHeight16 = z16;
}

void UpdateBallCourse() {
    MatchStateRecord& m = MatchState;
    if (m.BallVelX == 0 && m.BallVelY == 0) {
        m.BallSpeed = 0;
        // 256 lies outside the directions 0 to 255 and marks a ball with no course.
        m.BallCourse = 256;
        return;
    }
    // Dividing by 4096 keeps sixteenths of a unit, so a slow ball still has a direction: 40960
    // gives 10, where whole units would give 0.
    m.BallCourse =
        DirectionTo(0, 0, static_cast<int16_t>(m.BallVelX / 4096), static_cast<int16_t>(m.BallVelY / 4096));
    // The speed is the sum of the whole units on both axes, not the length of the vector: 3.5 and
    // 4.9 give 7. A ball moving less than one unit on each axis has speed 0.
    m.BallSpeed = static_cast<uint8_t>((Magnitude(m.BallVelX) >> 16) + (Magnitude(m.BallVelY) >> 16));
}

void StopBall() {
    MatchState.BallVelX = 0;
    MatchState.BallVelY = 0;
    MatchState.BallVelZ = 0;
}

// BallX and BallY are not set here; BallUpdate copies them from the figure at the start of its
// next step.
void BallToCentreSpot() {
    MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    ball.X = PitchGeometry.CentreX;
    ball.Y = PitchGeometry.HalfwayY;
    ball.X16 = ball.X * kFixedOne;
    ball.Y16 = ball.Y * kFixedOne;
    MatchState.BallX16 = ball.X16;
    MatchState.BallY16 = ball.Y16;
    MatchState.BallHeight16 = 0;
    MatchState.BallHeight = 0;
    StopBall();
}
