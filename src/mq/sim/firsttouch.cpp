/*
 * Runs the player states in which an outfield player meets the ball and turns his touch into a
 * ball velocity. The touch states turn him to the ball, play a clip and, once the ball is in
 * reach, record the contact and draw against his Control. PolarToXY leaves its vector in
 * MatchState and BallFromVector reads it from there, so no other polar call may come between them.
 */
#include "mq/sim/firsttouch.h"

#include <algorithm>

#include "mq/sim/aerial.h"
#include "mq/sim/decisions.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/receivers.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

// Heights 0 to 4 press the ball down, 5 leaves it level and 6 to 29 lift it; the last entry, -3.0,
// serves 30 and above.
const std::array<int32_t, 31> HeightVzTable2 = {
    -0x18000, -0x14000, -0x10000, -0x8000, -0x4000, 0,      0x1000, 0x2000, 0x3000,   0x4000, 0x6000,
    0x8000,   0xa000,   0xc000,   0xc000,  0xc000,  0xc000, 0xc000, 0xc000, 0xc000,   0xc000, 0xc000,
    0xc000,   0xc000,   0xc000,   0xc000,  0xc000,  0xc000, 0xc000, 0xc000, -0x30000,
};

namespace {

constexpr int16_t kClipControlA = 77;
constexpr int16_t kClipControlB = 78;
constexpr int16_t kClipFirstTouch = 91;
constexpr int16_t kGroundOnly = 1000;
constexpr int16_t kControlReach = 20;
constexpr int16_t kFirstTouchReach = 8;
constexpr int16_t kBelowHeight = 16;
constexpr int16_t kMeetSpeed = 140;
constexpr int16_t kMeetAccel = 8;
constexpr int32_t kSoftTouch = 0xe000;
constexpr int32_t kLooseTouch = 0x38000;
constexpr int32_t kClearTouch = 0xb333;
constexpr int kPressure = 300;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// The ball's velocity from the last polar vector and the table's vertical speed.
void BallFromVector() {
    MatchStateRecord& m = MatchState;
    m.BallVelX = m.VecSin;
    m.BallVelY = -m.VecCos;
    m.BallVelZ = VzForHeight(HeightVzTable2, m.BallHeight);
}

void Control(int16_t figure, int16_t clip) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    // State and Kicked are read before the clip call, and the contact below uses these earlier
    // values, so a figure whose Kicked was set on entry gets no second touch.
    const int16_t state = f.State;
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, clip, 1, kStateStand);
    if (f.Kicked == 0 && NotArrived(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY, kGroundOnly) != 0)
        MoveAtHeading(figure, kMeetSpeed, DirectionTo(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY), kMeetAccel);
    if (touched || NotWithin(m.CurrentX, m.CurrentY, ball.X, ball.Y, kControlReach, kBelowHeight) != 0)
        return;
    MarkContact(figure, state);
    RecordBallTouch(figure);
    ControlTouch(figure, kSoftTouch, kLooseTouch);
}

} // namespace

int32_t VzForHeight(const std::array<int32_t, 31>& table, int16_t height) {
    return table[static_cast<size_t>(std::clamp<int>(height, 0, 30))];
}

void ControlTouch(int16_t figure, int32_t soft, int32_t loose) {
    MatchPlayerRecord& f = Fig(figure);
    const int draw = GameRandom() % 100;
    // With a factor of 70, a draw of 69 is a good touch and 70 a bad one. Control passes a loose
    // strength four times the soft one.
    if (draw < FootFactor(figure, f.Control)) {
        PolarToXY(f.Facing, soft, 256);
        CountUp(f.Stats.GoodTouches);
    } else {
        PolarToXY(f.Facing, loose, 256);
        CountUp(f.Stats.BadTouches);
    }
    BallFromVector();
}

void PS_ControlA(int16_t figure) {
    Control(figure, kClipControlA);
}

void PS_ControlB(int16_t figure) {
    Control(figure, kClipControlB);
}

void PS_FirstTouch(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, kClipFirstTouch, 1, kStateStand);
    if (touched || NotWithin(m.CurrentX, m.CurrentY, ball.X, ball.Y, kFirstTouchReach, kBelowHeight) != 0)
        return;
    MarkContact(figure, kStateFirstTouch);
    RecordBallTouch(figure);
    const int16_t r = FindReceiverClose(figure);
    int16_t h = 0;
    if (r >= 0) {
        MatchPlayerRecord& rf = Fig(r);
        // His own position becomes his target, so he receives where he stands. This comes before
        // the draw, so he is set to receive even when the touch then goes wrong.
        rf.MoveX = rf.X;
        rf.MoveY = rf.Y;
        SetPlayerState(r, kStateRunToReceive);
        h = DirectionTo(m.CurrentX, m.CurrentY, rf.X, rf.Y);
    } else {
        h = ClearestDirection(figure, AimAtGoal(figure, 0, m.CurrentTeam), 350);
    }
    const int nearest = NearestOpponent(figure);
    const int draw = GameRandom() % 100;
    if (draw < FootFactor(figure, f.Control)) {
        // With nearest at 250, no team-mate and h 64, the ball goes softly along 64. At 400 with h
        // -1 it follows his facing at 0xb333; at 400 with h 64 it goes along 64 at the loose
        // strength.
        if (nearest < kPressure && r < 0) {
            // Pressed, he cushions it towards the clear way; with none clear the way is 255.
            PolarToXY(h & 255, kSoftTouch, 256);
        } else if (h < 0) {
            PolarToXY(f.Facing, kClearTouch, 256);
        } else {
            PolarToXY(h, kLooseTouch, 256);
        }
        CountUp(f.Stats.GoodTouches);
    } else {
        PolarToXY(f.Facing, kLooseTouch, 256);
        CountUp(f.Stats.BadTouches);
    }
    BallFromVector();
}

void PS_AwaitLanding(int16_t figure) {
    MatchStateRecord& m = MatchState;
    ReactToHighBall(figure);
    // ReactToHighBall may have changed his state, and the rest must not overwrite the new one.
    if (Fig(figure).State != kStateAwaitLanding) return;
    if (m.BallHeight < kBelowHeight && m.BallVelZ < 0) {
        SetPlayerState(figure, kStateRunToFormationSpot);
        m.LandingX = 0;
        m.LandingY = 0;
        return;
    }
    // A LandingX of 0 stands for no landing point, so he is sent nowhere.
    if (m.LandingX != 0) RunTo(figure, m.LandingX, m.LandingY);
}
