/*
 * Carries a figure through a header, an overhead kick or a chest or jump control, with one handler
 * call per step. The handlers pick a direction and turn him, play his clip and, except for the
 * chest control, run him to MoveX, MoveY until the ball is met. At that contact a header replaces
 * the ball's velocity and records the touch, while the two controls leave the ball to
 * ControlTouch. CurrentX, CurrentY and CurrentTeam must already belong to the figure, as
 * PlayersUpdate arranges before it runs a state.
 */
#include "mq/sim/headers.h"

#include <algorithm>

#include "mq/sim/ball.h"
#include "mq/sim/clock.h"
#include "mq/sim/firsttouch.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/receivers.h"
#include "mq/sim/skills.h"

// Vertical speeds that VzForHeight picks from by the ball's height; negative sends the ball down,
// positive up. This table, for the standing header, turns from down to up at entry 7. Its last
// entry is strongly negative again, as in the other three tables of 31.
const std::array<int32_t, 31> HeightVzTable0 = {
    -0x1c000, -0x1a000, -0x18000, -0x14000, -0x10000, -0x8000, -0x4000, 0,      0x1000,   0x2000, 0x3000,
    0x4000,   0x6000,   0x8000,   0xa000,   0xa000,   0xa000,  0xa000,  0xa000, 0xa000,   0xa000, 0xa000,
    0xa000,   0xa000,   0xa000,   0xa000,   0xa000,   0xa000,  0xa000,  0xa000, -0x30000,
};
// Turns upwards later than table 0, at entry 15, so more of its entries head the ball down.
const std::array<int32_t, 31> HeightVzTable1 = {
    -0x30000, -0x30000, -0x30000, -0x2c000, -0x28000, -0x24000, -0x20000, -0x1e000,
    -0x1c000, -0x1a000, -0x18000, -0x14000, -0x10000, -0x8000,  -0x4000,  0,
    0x1000,   0x2000,   0x3000,   0x4000,   0x6000,   0x8000,   0xa000,   0xb000,
    0xc000,   0xd000,   0xe000,   0xf000,   0x10000,  0,        -0x18000,
};
// The most downward of the tables: entries stay negative up to 21. The header shot and the
// overhead kick use it.
const std::array<int32_t, 31> HeightVzTable3 = {
    -0x30000, -0x30000, -0x30000, -0x30000, -0x30000, -0x30000, -0x30000, -0x30000,
    -0x30000, -0x30000, -0x2c000, -0x28000, -0x24000, -0x20000, -0x1e000, -0x1c000,
    -0x1a000, -0x18000, -0x14000, -0x10000, -0x8000,  -0x4000,  0,        0x4000,
    0x8000,   0x8000,   0x8000,   0x8000,   0x8000,   0x8000,   -0x20000,
};
const std::array<int32_t, 31> HeightVzTable4 = {
    -0x20000, -0x20000, -0x20000, -0x20000, -0x20000, -0x20000, -0x1c000, -0x18000,
    -0x14000, -0x10000, -0xc000,  -0x8000,  -0x4000,  0,        0x4000,   0x8000,
    0xc000,   0x10000,  0x14000,  0x18000,  0x1c000,  0x20000,  0x24000,  0x28000,
    0x2c000,  0x30000,  0x30000,  0x30000,  0x30000,  0x30000,  -0x10000,
};
// One entry per height from 9 to 19, all of them downward. HeaderPassVz clamps to that range, so
// the size and the two limits there must change together.
const std::array<int32_t, 11> HeightVzTable5 = {
    -0xc000, -0xb000, -0xa000, -0x9000, -0x8000, -0x7000, -0x6000, -0x5000, -0x4000, -0x3000, -0x2000,
};

namespace {

constexpr int16_t kGroundOnly = 1000;
constexpr int16_t kMeetSpeed = 140;
constexpr int16_t kMeetAccel = 8;
constexpr int16_t kLowestHeader = 8;
constexpr int16_t kHeaderTouchSteps = 16;
constexpr int16_t kRecentKickSteps = 300;
constexpr int16_t kNearGoal = 400;
constexpr int16_t kChestReach = 8;
constexpr int16_t kChestBelow = 16;
constexpr int16_t kFootAhead = 8;
constexpr int32_t kAtGoalNear = 0x80000;
constexpr int32_t kAtGoalFar = 0x58000;
constexpr int32_t kFlickOn = 0x30000;
constexpr int32_t kDrop = 0x1a0; // the ball keeps almost no pace and drops off the head
constexpr int32_t kCushioned = 0x10000;
constexpr int32_t kSpilled = 0x30000;
constexpr int16_t kJumpControlContact = 40;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// He rises in a straight line to his top at the contact frame and comes down the same way.
void JumpProfile(MatchPlayerRecord& f, int16_t contact) {
    // With Heading 80 and contact 40, t is 100 and the top is 4. Frame 20 gives height 2 and frame
    // 40 gives 4; frame 60 would give 6, which is mirrored to 2, and frame 80 gives 0. Later
    // frames are held at 0. The contact frame must not be zero.
    const int t = f.Heading * 50 / contact;
    const int top = f.Heading * 50 / 1000;
    int height = t * f.ShownFrame / 1000;
    if (height > top) height = 2 * top - height;
    f.Height = static_cast<int16_t>(std::max(height, 0));
}

// While the ball is still on its way the clip runs on at double speed, up to the contact frame.
void DoubleSpeed(int16_t figure, int16_t clip, int16_t contact) {
    MatchPlayerRecord& f = Fig(figure);
    // The caller has already played the clip once this step, so the second call below doubles its
    // speed. StateAux counts these extra calls and ends them at the contact frame.
    if (f.Kicked != 0 || f.StateAux >= contact) return;
    PlayClipThen(figure, clip, 1, kStateStand);
    ++f.StateAux;
}

int32_t HeadReach(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // This equals the top of JumpProfile, so a jumping header is judged by his full jump and not
    // by his present height. Heading 80 gives 4, hence limits of 12 and 20. A result of 0 means
    // the ball is within reach.
    const int hs = Fig(figure).Heading / 20;
    return NotWithin(m.CurrentX, m.CurrentY, ball.X, ball.Y, hs + 8, hs + 16);
}

void RunToMeetingPoint(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& f = Fig(figure);
    // MoveX and MoveY must have been set before the header state began. He stops running once he
    // has touched the ball or arrived, and stands still for a step when another figure blocks him.
    if (f.Kicked != 0 || NotArrived(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY, kGroundOnly) == 0) return;
    const int16_t dir = DirectionTo(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY);
    if (FigureInTheWay(figure) == 0) MoveAtHeading(figure, kMeetSpeed, dir, kMeetAccel);
}

bool MeetsBall(const MatchPlayerRecord& f, int32_t reach, int16_t contact) {
    const MatchStateRecord& m = MatchState;
    // The frame test is "at or past" the contact, because the doubled clip can step over the exact
    // frame and a late ball may still be met. A ball at height 8 or lower is not headed.
    return f.Kicked == 0 && m.BallHeight > kLowestHeader && reach == 0 && f.ShownFrame >= contact &&
           m.KeeperHolding == 0;
}

// The ball along dir at the speed, with the table's vertical speed for its height.
void HeadBall(int32_t dir, int32_t speed, int32_t vz) {
    MatchStateRecord& m = MatchState;
    // PolarToXY leaves its result in the shared VecSin and VecCos, so they are read at once. The
    // old velocity is replaced, not added to, and the cosine is negated because heading 0 points
    // towards smaller Y.
    PolarToXY(dir, speed, 256);
    m.BallVelX = m.VecSin;
    m.BallVelY = -m.VecCos;
    m.BallVelZ = vz;
}

// strike: the goal type a goal straight from this touch would be, 0 for a controlling touch.
void HeaderRecord(int16_t figure, uint8_t strike) {
    MatchStateRecord& m = MatchState;
    // Two separate counts start here, one for the match as a whole and one for this figure.
    m.NoTouchSteps = kHeaderTouchSteps;
    Fig(figure).TouchCooldown = kHeaderTouchSteps;
    Presentation().PlayMatchSound(SFX_KICK_LIGHT);
    MarkOffsidePlayers(figure);
    RecordBallTouch(figure);
    m.RecentKickerSteps = kRecentKickSteps;
    m.Possession = m.CurrentTeam;
    m.RecentKicker = figure;
    m.LastTeamToucher[static_cast<size_t>(m.CurrentTeam & 1)] = figure;
    m.StrikeKind = strike;
}

// The common steps of the jumping headers after the turn: the clip, the jump, the double speed, the run
// to the meeting point; true when the ball is met this step (Kicked is then counted).
bool JumpAndMeet(int16_t figure, int16_t state, int16_t clip, int16_t contact) {
    MatchPlayerRecord& f = Fig(figure);
    // Taken before the clip is played, so a figure who had touched the ball when the step began
    // reports no second meeting, whatever the calls in between do to Kicked.
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, clip, 1, kStateStand);
    // The clip has ended and handed him to another state, so the receiver is forgotten and the
    // next header at goal searches afresh.
    if (state == kStateHeaderAtGoal && f.State != kStateHeaderAtGoal) MatchState.HeaderReceiver = -1;
    if (state != kStateStandingHeader) JumpProfile(f, contact);
    // The state is tested again because PlayClipThen may just have ended the clip, and a second
    // call would then start it anew.
    if (f.State == state) DoubleSpeed(figure, clip, contact);
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // The standing header leaves the ground at no point, so it tests a spot 8 units ahead of him
    // instead of the reach of a jump. Either way the reach is measured before this step's run.
    const int32_t reach = state == kStateStandingHeader
                              ? NotAtFootAhead(m.CurrentX, m.CurrentY, ball.X, ball.Y, figure, kFootAhead)
                              : HeadReach(figure);
    RunToMeetingPoint(figure);
    if (touched || !MeetsBall(f, reach, contact)) return false;
    // CheckOffside comes before the caller redirects the ball and before HeaderRecord marks the
    // offside players for this new touch.
    MarkContact(figure, state);
    CheckOffside(figure);
    return true;
}

void ShotRecord(int16_t figure) {
    CountUp(Fig(figure).Stats.Shots);
    // Remembered until another shot replaces it or StartGoalKick sets it back to -1.
    MatchState.ShotFrom = figure;
}

// What distinguishes one header from another for PlayHeader. The contact is a frame of the clip,
// and the speed is on the scale of BallVelX and BallVelY.
struct Header {
    int16_t state;
    int16_t clip;
    int16_t contact;
    int32_t speed;
    // Points to one of the constant tables above. PlayHeader dereferences it untested, so it must
    // not be null.
    const std::array<int32_t, 31>* table;
    bool backwards; // the ball goes away from the way he faces
    bool shot;
};

void PlayHeader(int16_t figure, const Header& h, int16_t aim) {
    MatchPlayerRecord& f = Fig(figure);
    // A negative aim leaves his facing alone, as the two backward headers need. The aim does no
    // more than turn him: the ball leaves along Facing, so a turn not yet finished at contact
    // sends it off the aim.
    if (aim >= 0) TurnTowards(figure, aim);
    if (!JumpAndMeet(figure, h.state, h.clip, h.contact)) return;
    // Half a turn in 256 steps, wrapped: Facing 200 becomes 328, which is 72 after the mask.
    const int32_t dir = h.backwards ? (f.Facing + 128) & 255 : f.Facing;
    HeadBall(dir, h.speed, VzForHeight(*h.table, MatchState.BallHeight));
    // The overhead kick is struck with the foot in the air.
    HeaderRecord(figure, h.state == kStateOverheadKick ? kGoalVolley : kGoalHeader);
    if (h.shot) ShotRecord(figure);
}

// Reads AimX and AimY as they stand. The two header shots do not choose an aim themselves, so it
// must be set before their states run.
int16_t AtAim() {
    const MatchStateRecord& m = MatchState;
    return DirectionTo(m.CurrentX, m.CurrentY, m.AimX, m.AimY);
}

} // namespace

int32_t HeaderPassVz(int16_t height) {
    // Height 14 gives entry 5, -0x7000. Heights below 9 use -0xc000 and those above 19 use
    // -0x2000, so the index stays inside the table.
    return HeightVzTable5[static_cast<size_t>(std::clamp<int>(height, 9, 19) - 9)];
}

void PS_HeaderAtGoal(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const int16_t goalward = AimAtGoal(figure, 0, m.CurrentTeam);
    int16_t h = 0;
    if (m.GoalDistance < kNearGoal) {
        // Near the goal he heads for the aim point himself. Dropping the receiver also keeps the
        // contact code below from turning the header into a pass.
        m.HeaderReceiver = -1;
        h = AtAim();
    } else if (m.HeaderReceiver >= 0) {
        // The direction found with the receiver is kept while he jumps, so he does not keep
        // turning after a moving team-mate.
        h = m.HeaderReceiverDir;
    } else {
        // Searched again on later steps as long as no one is found. In the step that finds a
        // receiver he still turns towards the goal, and from the next one towards the receiver.
        m.HeaderReceiver = FindHeaderReceiver(figure);
        if (m.HeaderReceiver >= 0) {
            const MatchPlayerRecord& r = Fig(m.HeaderReceiver);
            m.HeaderReceiverDir = DirectionTo(m.CurrentX, m.CurrentY, r.X, r.Y);
            h = goalward;
        } else {
            h = AimAtGoal(figure, 1, m.CurrentTeam);
        }
    }
    TurnTowards(figure, h);
    if (!JumpAndMeet(figure, kStateHeaderAtGoal, 71, 49)) return;
    if (m.HeaderReceiver >= 0) {
        MatchPlayerRecord& r = Fig(m.HeaderReceiver);
        // The receiver may have moved since he was chosen, so the direction is taken anew at
        // contact. His own position becomes his target, which keeps him where the ball is being
        // sent.
        h = DirectionTo(m.CurrentX, m.CurrentY, r.X, r.Y);
        m.PassTargetX = r.X;
        m.PassTargetY = r.Y;
        r.MoveX = r.X;
        r.MoveY = r.Y;
        SetPlayerState(m.HeaderReceiver, kStateRunToReceive);
    }
    // Unlike PlayHeader this sends the ball along h, not along Facing. A GoalDistance of 399 gives
    // 0x80000, while 400 gives the slower 0x58000.
    HeadBall(h, m.GoalDistance < kNearGoal ? kAtGoalNear : kAtGoalFar,
             VzForHeight(HeightVzTable1, m.BallHeight));
    HeaderRecord(figure, kGoalHeader);
}

void PS_FlickOnHeader(int16_t figure) {
    // He is not turned: the ball goes on behind him, opposite to his facing.
    PlayHeader(figure, {kStateFlickOnHeader, 72, 40, kFlickOn, &HeightVzTable1, true, false}, -1);
}

void PS_HeaderPass(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const int16_t h = DirectionTo(m.CurrentX, m.CurrentY, m.PassTargetX, m.PassTargetY);
    TurnTowards(figure, h);
    if (!JumpAndMeet(figure, kStateHeaderPass, 68, 41)) return;
    // Sent along the line to the pass target even if he has not fully turned. The tiny pace and a
    // downward vertical speed drop the ball close to him.
    HeadBall(h, kDrop, HeaderPassVz(m.BallHeight));
    // The receiver may be absent, so the index is tested before it is used. The header is played
    // either way.
    const int16_t receiver = m.PassReceiver;
    if (receiver >= 0 && receiver < kPlayerFigures) {
        // He waits where he is for the ball dropping off the header.
        MatchPlayerRecord& r = Fig(receiver);
        r.MoveX = r.X;
        r.MoveY = r.Y;
        SetPlayerState(receiver, kStateRunToReceive);
    }
    // Placed after HeadBall so that it works with the new velocity.
    UpdateBallCourse();
    HeaderRecord(figure, kGoalHeader);
}

void PS_JumpHeaderForward(int16_t figure) {
    // The aim is worked out again on each step, so it follows him while he runs to the meeting
    // point.
    const int16_t aim = AimAtGoal(figure, 1, MatchState.CurrentTeam);
    PlayHeader(figure, {kStateJumpHeaderForward, 69, 38, 0x48000, &HeightVzTable4, false, false}, aim);
}

void PS_PowerHeaderShot(int16_t figure) {
    PlayHeader(figure, {kStatePowerHeaderShot, 70, 54, 0x80000, &HeightVzTable1, false, true}, AtAim());
}

void PS_HeaderShot(int16_t figure) {
    PlayHeader(figure, {kStateHeaderShot, 73, 47, 0x48000, &HeightVzTable3, false, true}, AtAim());
}

void PS_OverheadKick(int16_t figure) {
    // With his back to the target he needs no turn, and the ball leaves opposite to his facing.
    // PlayHeader records this touch as a volley.
    PlayHeader(figure, {kStateOverheadKick, 87, 54, 0x70000, &HeightVzTable3, true, true}, -1);
}

void PS_StandingHeader(int16_t figure) {
    const int16_t aim = AimAtGoal(figure, 1, MatchState.CurrentTeam);
    PlayHeader(figure, {kStateStandingHeader, 82, 21, 0x48000, &HeightVzTable0, false, false}, aim);
}

void PS_ChestControl(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, 92, 1, kStateStand);
    // Contact depends on distance alone: no clip frame is awaited, and he does not run to a
    // meeting point.
    if (touched || NotWithin(m.CurrentX, m.CurrentY, ball.X, ball.Y, kChestReach, kChestBelow) != 0) return;
    MarkContact(figure, kStateChestControl);
    RecordBallTouch(figure);
    ControlTouch(figure, kCushioned, kSpilled);
}

void PS_JumpControl(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, 158, 1, kStateStand);
    JumpProfile(f, kJumpControlContact);
    // Double speed until the ball arrives, and for the rest of the clip once he has it.
    if (f.State == kStateJumpControl && (f.Kicked != 0 || f.StateAux < kJumpControlContact)) {
        PlayClipThen(figure, 158, 1, kStateStand);
        ++f.StateAux;
    }
    // The first limit follows his height at this moment, so JumpProfile has to run first. With
    // Heading 80 and Height 2 the limits are 10 and 20, where HeadReach would give 12 and 20.
    const int32_t reach =
        NotWithin(m.CurrentX, m.CurrentY, ball.X, ball.Y, f.Height + 8, f.Heading / 20 + 16);
    RunToMeetingPoint(figure);
    // A contact frame of 1 lets him take the ball early in the jump instead of waiting for the top
    // at frame 40.
    if (touched || !MeetsBall(f, reach, 1)) return;
    MarkContact(figure, kStateJumpControl);
    CheckOffside(figure);
    ControlTouch(figure, kCushioned, kSpilled);
    HeaderRecord(figure, 0);
}
