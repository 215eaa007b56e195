/*
 * Plays the dead-ball restarts, from the taker's walk until the ball is away. The PS_ functions
 * are player states, run a step at a time for one figure, and pass control on through
 * SetPlayerState or PlayClipThen. A direct free kick goes walk, wait for the wall, back off, shot;
 * an indirect one goes walk, choose a target, back off, pass; the other restarts run similarly.
 * The states share counters, targets and the chosen receiver in MatchState, and the marker's Frame
 * doubles as a flag for a choice under way. The kick or throw sets MatchPhase to open play.
 */
#include "mq/sim/setpieces.h"

#include <algorithm>
#include <cstdlib>

#include "mq/sim/aerial.h"
#include "mq/sim/ball.h"
#include "mq/sim/clock.h"
#include "mq/sim/contact.h"
#include "mq/sim/decisions.h"
#include "mq/sim/kicks.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/officials.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/shooting.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr int16_t kLastFreeState = 16;
constexpr int16_t kCrowdStep = 100;

// From b to a the shorter way, -128 .. 127.
int SignedTurn(int a, int b) {
    // The mask wraps the difference past 0: a 10 and b 250 give 144 - 128 = 16, not -240.
    return ((a - b + 128) & 255) - 128;
}

} // namespace

// Measures to the places the formation gives the figures, not to where they stand, as the sum of
// the X and Y differences. Goalkeepers, men off the pitch and men in a busy state are passed over,
// and the answer is -1 when nobody is left. On a tie the later figure wins.
int16_t NearestPlaceOf(int side, int16_t x, int16_t y) {
    int16_t nearest = -1;
    int best = 0;
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto figure = static_cast<int16_t>(FigureOf(side, index));
        const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        if (IsGoalkeeper(figure) || !OnPitch(figure)) continue;
        if (f.State > kLastFreeState && f.State != kStateResumeState) continue;
        const int d = std::abs(f.FormationX - x) + std::abs(f.FormationY - y);
        if (nearest < 0 || d <= best) {
            nearest = figure;
            best = d;
        }
    }
    return nearest;
}

int16_t NearestByFormation(int16_t x, int16_t y) {
    return NearestPlaceOf(MatchState.CurrentTeam & 1, x, y);
}

// Draws the others' targets in from the sides and, in the half of the set piece, towards its
// depth. It may be called step after step, as PS_FreeKickWaitForWall does, because the shifts end
// by themselves: a target on BoxRightX moves 100 in and then fails the test, and one moved level
// with or past SetPieceY is left alone. Men in the wall keep their places.
void CrowdTargets(int16_t figure) {
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchStateRecord& m = MatchState;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        if (IsGoalkeeper(k) || k == figure || !OnPitch(k)) continue;
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        if (f.State == kStateWall) continue;
        if (f.FormationX > g.BoxRightX - kCrowdStep)
            f.FormationX = static_cast<int16_t>(f.FormationX - kCrowdStep);
        if (f.FormationX < g.BoxLeftX + kCrowdStep)
            f.FormationX = static_cast<int16_t>(f.FormationX + kCrowdStep);
        if (m.SetPieceY > g.HalfwayY) {
            if (f.FormationY >= g.HalfwayY + kCrowdStep && f.FormationY < m.SetPieceY)
                f.FormationY = static_cast<int16_t>(f.FormationY + kCrowdStep);
        } else if (f.FormationY <= g.HalfwayY - kCrowdStep && f.FormationY > m.SetPieceY) {
            f.FormationY = static_cast<int16_t>(f.FormationY - kCrowdStep);
        }
    }
}

void AimPastWall() {
    const PitchGeometryRecord& g = PitchGeometry;
    MatchStateRecord& m = MatchState;
    int16_t left = -1;
    int16_t right = -1;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        if (f.State != kStateWall) continue;
        // The wall's ends are found by the places given to its men, not by where they are, so the
        // aim can be taken while they are still running there.
        if (left < 0 || f.FormationX < MatchPlayer[static_cast<size_t>(left)].FormationX) left = k;
        if (right < 0 || f.FormationX > MatchPlayer[static_cast<size_t>(right)].FormationX) right = k;
    }
    const auto goalY =
        static_cast<int16_t>(m.CurrentTeam == m.OpeningSide ? g.GoalLineBottomY + 5 : g.GoalLineTopY - 5);
    // The aim lies 5 units behind the goal line, at the goal the current team attacks: the bottom
    // one for OpeningSide, the top one otherwise.
    m.AimY = goalY;
    if (left < 0) {
        m.AimX = g.CentreX;
        return;
    }
    const MatchPlayerRecord& l = MatchPlayer[static_cast<size_t>(left)];
    const MatchPlayerRecord& r = MatchPlayer[static_cast<size_t>(right)];
    const int a1 = DirectionTo(m.CurrentX, m.CurrentY, g.PostLeftX + 5, goalY);
    const int a2 = DirectionTo(m.CurrentX, m.CurrentY, g.PostRightX - 5, goalY);
    const int a3 = DirectionTo(m.CurrentX, m.CurrentY, l.FormationX, l.FormationY);
    const int a4 = DirectionTo(m.CurrentX, m.CurrentY, r.FormationX, r.FormationY);
    // How far inside each post the wall's ends stand, seen by the kicker: the shorter way round, and
    // turned for a kick towards the far goal, so that both ends measure the room alike.
    const bool towardsTop = goalY < g.HalfwayY;
    const int gapLeft = towardsTop ? SignedTurn(a3, a1) : SignedTurn(a1, a3);
    const int gapRight = towardsTop ? SignedTurn(a2, a4) : SignedTurn(a4, a2);
    // A negative gap means that the wall's end reaches past the post on that side; with both
    // covered he aims at the middle. Towards the bottom goal, posts at directions 140 and 118 and
    // wall ends at 134 and 122 give gaps of 6 and 4, so the left post is chosen. Equal gaps go to
    // the right post.
    if (gapLeft < 0 && gapRight < 0)
        m.AimX = g.CentreX;
    else
        m.AimX = gapLeft > gapRight ? g.PostLeftX : g.PostRightX;
}

// One row for each 16 steps of direction, its places lying across that direction: row 0, facing up
// the pitch, spreads along X, and row 4, a quarter turn on, along Y. The first man stands on the
// marker itself and the others take the entries in order, so a wall can have at most ten men.
const std::array<std::array<WallOffset, 9>, 16> WallOffsets = {{
    {{{-16, 0}, {16, 0}, {-32, 0}, {32, 0}, {-48, 0}, {48, 0}, {-24, 0}, {24, 0}, {0, 0}}},
    {{{-14, -6}, {14, 6}, {-28, -12}, {28, 12}, {-42, -18}, {42, 18}, {-21, -9}, {21, 9}, {0, 0}}},
    {{{-12, -12}, {12, 12}, {-24, -24}, {24, 24}, {-36, -36}, {36, 36}, {-18, -18}, {18, 18}, {0, 0}}},
    {{{-6, -14}, {6, 14}, {-12, -28}, {12, 28}, {-18, -42}, {18, 42}, {-9, -21}, {9, 21}, {0, 0}}},
    {{{0, -16}, {0, 16}, {0, -32}, {0, 32}, {0, -48}, {0, 48}, {0, -24}, {0, 24}, {0, 0}}},
    {{{6, -14}, {-6, 14}, {12, -28}, {-12, 28}, {18, -42}, {-18, 42}, {9, -21}, {-9, 21}, {0, 0}}},
    {{{12, -12}, {-12, 12}, {24, -24}, {-24, 24}, {36, -36}, {-36, 36}, {18, -18}, {-18, 18}, {0, 0}}},
    {{{14, -6}, {-14, 6}, {28, -12}, {-28, 12}, {42, -18}, {-42, 18}, {21, -9}, {-21, 9}, {0, 0}}},
    {{{16, 0}, {-16, 0}, {32, 0}, {-32, 0}, {48, 0}, {-48, 0}, {-24, 0}, {24, 0}, {0, 0}}},
    {{{14, 6}, {-14, -6}, {28, 12}, {-28, -12}, {42, 18}, {-42, -18}, {21, 9}, {-21, -9}, {0, 0}}},
    {{{12, 12}, {-12, -12}, {24, 24}, {-24, -24}, {36, 36}, {-36, -36}, {18, 18}, {-18, -18}, {0, 0}}},
    {{{6, 14}, {-6, -14}, {12, 28}, {-12, -28}, {18, 42}, {-18, -42}, {-9, -21}, {9, 21}, {0, 0}}},
    {{{0, 16}, {0, -16}, {0, 32}, {0, -32}, {0, 48}, {0, -48}, {0, -24}, {0, 24}, {0, 0}}},
    {{{6, -14}, {-6, 14}, {12, -28}, {-12, 28}, {18, -42}, {-18, 42}, {-9, 21}, {9, -21}, {0, 0}}},
    {{{12, -12}, {-12, 12}, {24, -24}, {-24, 24}, {36, -36}, {-36, 36}, {18, -18}, {-18, 18}, {0, 0}}},
    {{{14, -6}, {-14, 6}, {28, -12}, {-28, 12}, {42, -18}, {-42, 18}, {-21, 9}, {21, -9}, {0, 0}}},
}};

namespace {

constexpr int16_t kGroundOnly = 1000;
constexpr int16_t kMarkerHidden = -1;
constexpr int16_t kMarkerPlain = 12;
// The choosing states also read this frame as a flag: while the marker shows another one, their
// counters have still to be set up. PS_CornerBackOff uses the plain frame in the same way for its
// own first step.
constexpr int16_t kMarkerAiming = 13;
constexpr int16_t kNotBusy = 15; // wall and chaser are taken from below this state
constexpr int16_t kSlots = 10;   // the receiver searches walk the ten nearest slots

// Clips.
constexpr int16_t kStandClip = 0;
constexpr int16_t kWaitClip = 1;
constexpr int16_t kGestureClip = 5;
constexpr int16_t kBackOffClip = 7;
constexpr int16_t kBackOffRestart = 42;
constexpr int16_t kThrowBackOffClip = 9;
constexpr int16_t kThrowBackOffRestart = 57;
constexpr int16_t kJogClip = 10;
constexpr int16_t kJogRestart = 31;
constexpr int16_t kRunClip = 12;
constexpr int16_t kSprintClip = 13;
constexpr int16_t kBackPedalClip = 14;
constexpr int16_t kShortKickClip = 43;
constexpr int16_t kKickClip = 44;
constexpr int16_t kThrowClip = 50;
constexpr int16_t kLongThrowClip = 51;

// The shown frame of the kicking clip from which the ball may be struck; the run-up lasts until
// then.
constexpr int16_t kKickContact = 38;
constexpr int16_t kShortKickContact = 31;
constexpr int16_t kBackOffDistance = 52;
constexpr int16_t kShotBackOffWaitSteps = 20;
constexpr int16_t kPassBackOffWaitSteps = 30;
// The wait limits end a wait that somebody who cannot reach his place would otherwise prolong.
constexpr int16_t kSetPieceWaitLimit = 1000;
constexpr int16_t kTakerWaitLimit = 100;
constexpr int16_t kWaitForMatesLimit = 600;
constexpr int16_t kPenaltyStandSteps = 30;
constexpr int16_t kPenaltyRunUpBack = 20;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

int16_t Yards(int n) {
    return static_cast<int16_t>(n * PitchGeometry.Yard);
}

void PutFigure(int16_t figure, int32_t x, int32_t y) {
    MatchPlayerRecord& f = Fig(figure);
    f.X = static_cast<int16_t>(x);
    f.Y = static_cast<int16_t>(y);
    // The whole and the fixed-point place must agree: WalkMarker moves the fixed-point one and
    // derives the other from it, so a stale value would throw the marker back.
    f.X16 = f.X * kFixedOne;
    f.Y16 = f.Y * kFixedOne;
}

void PutBall(int32_t x, int32_t y) {
    PutFigure(kBallFigure, x, y);
}

// The marker, and the restart target with it.
void PutMarker(int32_t x, int32_t y) {
    PutFigure(kMarkerFigure, x, y);
    MatchState.RestartTargetX = Fig(kMarkerFigure).X;
    MatchState.RestartTargetY = Fig(kMarkerFigure).Y;
}

void ParkMarker() {
    // Loses the marker's Y but leaves the restart target alone, so the choosing states copy the
    // marker into PassTargetX and PassTargetY before they park it.
    PutFigure(kMarkerFigure, Fig(kMarkerFigure).X, PitchGeometry.MarkerParkY);
}

// The current figure exactly on (x, y).
void PutCurrentOn(int16_t x, int16_t y) {
    // Writes the working place of the figure being stepped, whole and fixed-point together, not
    // the figure's own record.
    MatchStateRecord& m = MatchState;
    m.CurrentX = x;
    m.CurrentY = y;
    m.CurrentX16 = x * kFixedOne;
    m.CurrentY16 = y * kFixedOne;
}

// The ball figure one unit inside the lines wherever it stands on or beyond them.
void BallWithinLines() {
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    PutBall(std::clamp<int>(ball.X, g.TouchLineLeftX + 1, g.TouchLineRightX - 1),
            std::clamp<int>(ball.Y, g.GoalLineTopY + 1, g.GoalLineBottomY - 1));
}

// The ball figure brought in from beyond the lines, one unit inside them.
void BallInFromBeyondLines() {
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    int x = ball.X;
    int y = ball.Y;
    // The tests are strict, so a ball lying exactly on a line stays there, where BallWithinLines
    // would move it one unit in.
    if (y < g.GoalLineTopY) y = g.GoalLineTopY + 1;
    if (y > g.GoalLineBottomY) y = g.GoalLineBottomY - 1;
    if (x < g.TouchLineLeftX) x = g.TouchLineLeftX + 1;
    if (x > g.TouchLineRightX) x = g.TouchLineRightX - 1;
    PutBall(x, y);
}

// The directed distance from the current figure to the ball along the figure's facing.
int32_t BallDistanceAlongFacing(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    return DistanceAlong(Fig(figure).Facing, ball.X - m.CurrentX, ball.Y - m.CurrentY);
}

bool InsideMargins(const MatchPlayerRecord& p, int margin) {
    const PitchGeometryRecord& g = PitchGeometry;
    return g.TouchLineLeftX + margin <= p.X && p.X <= g.TouchLineRightX - margin &&
           g.GoalLineTopY + margin <= p.Y && p.Y <= g.GoalLineBottomY - margin;
}

// Every figure within 10 yards of a free kick's ball, inside the pitch's margins, but the taker and the
// one spared has his target moved 4 units away from the ball; how many.
int CrowdAwayFromBall(int16_t taker, int16_t spared, bool spareWall) {
    MatchStateRecord& m = MatchState;
    int count = 0;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        MatchPlayerRecord& p = Fig(k);
        // spared may be -1, which matches nobody. The distance is the one already stored in the
        // figure, so a man goes on being counted until he has really moved off, however far his
        // target has been pushed. A result of 0 therefore tells the callers that the ten yards are
        // free.
        if (k == taker || k == spared || p.BallDistance > Yards(10) || !InsideMargins(p, 10)) continue;
        if (spareWall && p.State == kStateWall) continue;
        PolarToXY((p.BallDirection + 128) & 255, 4, 256);
        p.FormationX = static_cast<int16_t>(p.FormationX + m.VecSin);
        p.FormationY = static_cast<int16_t>(p.FormationY - m.VecCos);
        ++count;
    }
    return count;
}

// The kicker's bookkeeping once the ball is away.
void KickedAway(int16_t figure) {
    MatchStateRecord& m = MatchState;
    // The callers clear the old offside marks before the contact, so the marks set here belong to
    // this kick.
    MarkOffsidePlayers(figure);
    // PS_AfterSetPiece holds the kicker for as long as he is the last toucher, so this must be set
    // before his clip ends.
    m.LastToucher = figure;
    Fig(figure).TouchCooldown = 16;
    m.LastTeamToucher[static_cast<size_t>(m.CurrentTeam & 1)] = figure;
}

// The curl of a free kick or penalty: its steps and strength by the taker's skills k, its way by the side
// of the goal the aim lies on.
void CurlStrike(int k) {
    MatchStateRecord& m = MatchState;
    // k + 1 keeps the remainder valid for a taker with no skill. With k 150 the draw gives 10 to
    // 28 curl steps, and the strength is 75 * 12000 / 100 = 9000; it turns negative when the aim
    // is on the centre line or right of it.
    const int draw = GameRandom() % (k + 1);
    m.BallCurlSteps = static_cast<int16_t>(10 + draw / 8);
    m.BallCurlX = (k / 2) * 12000 / 100;
    if (m.AimX >= PitchGeometry.CentreX) m.BallCurlX = -m.BallCurlX;
}

// The aim moved against the curl (by nothing below k 200).
void AimCorrectedForCurl() {
    MatchStateRecord& m = MatchState;
    // Must run after CurlStrike, whose values it reads, and before StrikeTowardsAim, which takes
    // its direction from the aim. The whole division is what gives nothing below k 200: 99 * 120 =
    // 11880 divides to 0, while at k 200 the strength is 12000 and 20 steps move the aim by 20
    // units.
    m.AimX = static_cast<int16_t>(m.AimX - (m.BallCurlX / 12000) * m.BallCurlSteps);
}

// The ball struck from where it lies towards the aim at the speed.
void StrikeTowardsAim(int32_t speed) {
    MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    // The direction runs from the ball and not from the kicker, who may stand to one side of it.
    const int16_t h = DirectionTo(ball.X, ball.Y, m.AimX, m.AimY);
    PolarToXY(h, speed, 256);
    m.BallVelX = m.VecSin * 6144;
    m.BallVelY = -m.VecCos * 6144;
}

// A strike's step through the kicking clip facing the aim; true at its contact.
bool StrikeContact(int16_t figure, int16_t state) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    ClearOffsideMarks();
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.AimX, m.AimY);
    PlayClipThen(figure, kKickClip, 1, kStateAfterSetPiece);
    // Kicked makes the contact happen once, so the caller must raise it when this returns true.
    // The state is tested because PlayClipThen, just above, may already have moved the figure on.
    return f.ShownFrame >= kKickContact && m.KeeperHolding == 0 && f.Kicked == 0 && f.State == state;
}

// The run-up of a set-piece kick, until its contact.
void RunUp(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    // He moves towards the ball while StrikeContact keeps him facing the aim, so the two
    // directions may differ.
    if (f.Kicked == 0) MoveAtHeading(figure, 140, static_cast<int16_t>(f.BallDirection), 1);
}

// After a strike at goal of the kind (a goal type): its sound, the kicker's touch and the shot.
void StrikeAway(int16_t figure, uint8_t kind) {
    Presentation().PlayMatchSound(SFX_KICK);
    KickedAway(figure);
    RecordShot(figure);
    MatchState.StrikeKind = kind;
    MatchState.NoTouchSteps = 16;
}

// The taker steps back from the ball facing the target, then stands the wait out and goes on.
void BackOff(int16_t figure, int16_t targetX, int16_t targetY, int16_t& wait, int16_t waitLength,
             int16_t next) {
    // wait refers to a counter in MatchState, so it lasts from step to step, and its value tells
    // the two parts apart: 0 while he steps back, 1 and up while he stands. Kicked at 0 marks his
    // first step, where the counter is cleared and the ball is brought inside the lines once.
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (f.Kicked == 0) {
        f.Kicked = 1;
        wait = 0;
        m.CameraFigure = kBallFigure;
        BallWithinLines();
    }
    if (wait == 0) {
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, targetX, targetY);
        LoopClip(figure, kBackOffClip, 1, kBackOffRestart);
        MoveAtHeading(figure, 64, static_cast<int16_t>((f.Facing + 128) & 255), 1);
        if (BallDistanceAlongFacing(figure) > kBackOffDistance) wait = 1;
        return;
    }
    // Counting starts from the 1 set at the end of the walk, so with a length of 20 he stands for
    // 18 steps and goes on at the 19th.
    ++wait;
    if (wait < waitLength) {
        LoopClip(figure, kStandClip, 1, 0);
        return;
    }
    // Cleared for the next kick that uses the same counter.
    wait = 0;
    SetPlayerState(figure, next);
}

// The marker's steps of the walk from the spot towards the goal; the direction of the last one.
int16_t WalkMarker(int steps, int16_t goalX, int16_t goalY) {
    // Moves the marker a fixed stretch at a time and takes the direction afresh each time, so it
    // keeps heading for the goal point. The fractions are kept in the fixed-point place and add
    // up. With no steps the marker stays and just the direction is returned. The restart target
    // follows the marker.
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    MatchStateRecord& m = MatchState;
    int16_t h = DirectionTo(marker.X, marker.Y, goalX, goalY);
    for (int k = 0; k < steps; ++k) {
        h = DirectionTo(marker.X, marker.Y, goalX, goalY);
        PolarToXY(h, 100000, 256);
        marker.X16 += m.VecSin;
        marker.Y16 -= m.VecCos;
        marker.X = static_cast<int16_t>(marker.X16 / kFixedOne);
        marker.Y = static_cast<int16_t>(marker.Y16 / kFixedOne);
        m.RestartTargetX = marker.X;
        m.RestartTargetY = marker.Y;
    }
    return h;
}

// Up to the count of the defending side's free players, lowest-ranked first from the slot, into the wall
// at the marker and its offsets; the one after them, when asked, becomes their chaser. The keeper stays
// out whatever his state: one who has played the ball on is in an outfield state, and in the wall he
// would never be ready for the next restart.
void FormWall(int16_t firstSlot, int members, int16_t direction, bool chaserAfter) {
    MatchStateRecord& m = MatchState;
    const int other = (m.CurrentTeam & 1) ^ 1;
    // A direction of 130 picks row 8. The direction has to be 0 .. 255 for the row to exist.
    const auto& row = WallOffsets[static_cast<size_t>(direction / 16)];
    const MatchPlayerRecord& marker = Fig(kMarkerFigure);
    int taken = 0;
    for (int slot = firstSlot; slot >= 0; --slot) {
        const int16_t c = m.TeamSlots[static_cast<size_t>(other)][static_cast<size_t>(slot)];
        if (IsGoalkeeper(c) || !OnPitch(c) || Fig(c).State >= kNotBusy) continue;
        // Tested before a further man is placed, so with three members the fourth who qualifies
        // becomes the chaser. If the slots run out first, the wall is smaller and no chaser is
        // named.
        if (taken == members) {
            if (chaserAfter) {
                SetPlayerState(c, kStateOpenPlay);
                m.Chaser[static_cast<size_t>(other)] = c;
            }
            return;
        }
        SetPlayerState(c, kStateWall);
        // The first man takes the marker's own place, the second the row's first entry, and so on.
        const WallOffset o = taken == 0 ? WallOffset{0, 0} : row[static_cast<size_t>(taken - 1)];
        Fig(c).FormationX = static_cast<int16_t>(marker.X + o.dx);
        Fig(c).FormationY = static_cast<int16_t>(marker.Y + o.dy);
        ++taken;
    }
}

} // namespace

// Repeats on each step of the walk, which keeps the ball on the spot and the wait count at 0. In
// the free-kick phases what follows PutCurrentOn happens once, on arrival, because the state has
// changed by the next step.
void PS_WalkToFreeKickSpot(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    m.SetPieceWaitSteps = 0;
    Fig(kMarkerFigure).Frame = kMarkerHidden;
    PutBall(m.SetPieceX, m.SetPieceY);
    // A penalty's taker is handed on wherever he is; PS_PenaltyTaker brings him to the start of
    // his run-up.
    if (m.MatchPhase == kPhasePenaltyKick) {
        SetPlayerState(figure, kStatePenaltyTaker);
        m.RefereeSignal = 8;
        m.RefereeSignalSteps = 180;
    }
    if (NotArrived(m.CurrentX, m.CurrentY, m.SetPieceX, m.SetPieceY, kGroundOnly) != 0) {
        RunTo(figure, m.SetPieceX, m.SetPieceY);
        return;
    }
    // Arrival allows for a small distance, so he is put exactly on the spot before directions are
    // taken from it.
    PutCurrentOn(m.SetPieceX, m.SetPieceY);
    const int16_t phase = m.MatchPhase;
    // The result's count of the side's free kicks, once for each, as its taker reaches the spot.
    if (phase == kPhaseIndirectFreeKick || phase == kPhaseDirectFreeKick || phase == kPhaseBackPassTaken)
        RecordFreeKick(m.CurrentTeam);
    if (phase == kPhaseIndirectFreeKick) {
        SetPlayerState(figure, kStateFreeKickChooseTarget);
        m.RefereeSignal = 7;
        m.RefereeSignalSteps = 180;
    } else if (phase == kPhaseDirectFreeKick || phase == kPhaseBackPassTaken) {
        SetPlayerState(figure, kStateFreeKickWaitForWall);
        m.RefereeSignal = 24;
        m.RefereeSignalSteps = 180;
    }
    if (phase == kPhasePenaltyKick) return;
    PutMarker(m.SetPieceX, m.SetPieceY);
    Fig(kMarkerFigure).Frame = kMarkerPlain;
    const int16_t goalY = m.CurrentTeam == m.OpeningSide ? g.GoalLineBottomY : g.GoalLineTopY;
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, g.CentreX, goalY);
    // About 188 units, nearly the ten yards.
    const int16_t h = WalkMarker(g.Yard * 100 / 13, g.CentreX, goalY);
    const int other = (m.CurrentTeam & 1) ^ 1;
    if (phase == kPhaseDirectFreeKick) {
        // The order matters: FormWall gives the men the state and the places that AimPastWall
        // looks for, and CrowdTargets leaves men in that state alone.
        FormWall(15, 3, h, true);
        AimPastWall();
        CrowdTargets(figure);
    } else if (phase == kPhaseIndirectFreeKick) {
        // No wall here: the defending side's man in slot 0 becomes its chaser.
        const int16_t c = m.TeamSlots[static_cast<size_t>(other)][0];
        SetPlayerState(c, kStateOpenPlay);
        m.Chaser[static_cast<size_t>(other)] = c;
    } else if (phase == kPhaseBackPassTaken) {
        // The wall takes its places from the marker as it stands now, so the 30 further steps
        // below carry just the marker and the restart target on towards the goal.
        FormWall(14, 10, h, false);
        WalkMarker(30, g.CentreX, goalY);
        AimPastWall();
        CrowdTargets(figure);
    }
}

void PS_ShotBackOff(int16_t figure) {
    MatchStateRecord& m = MatchState;
    BackOff(figure, m.AimX, m.AimY, m.ShotBackOffWait, kShotBackOffWaitSteps, kStateFreeKickShot);
}

void PS_FreeKickBackOff(int16_t figure) {
    MatchStateRecord& m = MatchState;
    BackOff(figure, m.PassTargetX, m.PassTargetY, m.PassBackOffWait, kPassBackOffWaitSteps,
            kStateFreeKickPass);
}

// Holds the kick until nobody but the wall is within ten yards and the wall stands, or until the
// limit. Both kinds of laggard go into one count. The ball is put back on its spot each step, so
// that the distances are measured from there.
void PS_FreeKickWaitForWall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    PutBall(m.SetPieceX, m.SetPieceY);
    StopBall();
    m.Possession = m.CurrentTeam;
    m.BallHeight = 0;
    int count = CrowdAwayFromBall(figure, figure, true);
    CrowdTargets(figure);
    ++m.SetPieceWaitSteps;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        const MatchPlayerRecord& p = Fig(k);
        if (p.State == kStateWall && NotArrived(p.X, p.Y, p.FormationX, p.FormationY, kGroundOnly) != 0)
            ++count;
    }
    if (count != 0 && m.SetPieceWaitSteps < kSetPieceWaitLimit) return;
    // The aim is taken again now that the wait is over, in case men have joined or left the wall
    // since the first one.
    AimPastWall();
    SetPlayerState(figure, kStateShotBackOff);
    m.CameraFigure = kBallFigure;
}

// The man runs to his place, stands there facing the ball during the stoppage, and is let go a
// little after the kick. While he runs he adds to PlayersMoving, which tells other states that
// somebody is still on his way.
void PS_Wall(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (NotArrived(m.CurrentX, m.CurrentY, f.FormationX, f.FormationY, kGroundOnly) != 0) {
        RunTo(figure, f.FormationX, f.FormationY);
        ++m.PlayersMoving;
        return;
    }
    if (m.MatchPhase != kPhaseOpenPlay) {
        f.Facing = static_cast<int16_t>(f.BallDirection);
        // Renewed on each step of the stoppage, so the countdown below begins at 32 once the kick
        // has set MatchPhase to open play.
        f.StateCount = 32;
        LoopClip(figure, kStandClip, 1, 0);
        return;
    }
    // Play is on: he holds his place a little before he plays again.
    if (f.StateCount > 0) {
        --f.StateCount;
        // His target becomes the place where he stands, which keeps the arrival test at the top
        // met.
        f.FormationX = f.X;
        f.FormationY = f.Y;
        return;
    }
    f.StateCount = 0;
    f.State = kStateStand;
}

// Until the contact he only runs up; at the contact the lift, the curl, the aim and the speed are
// settled in that order. The lift grows with the distance to the goal line, and the side's
// SetPieces2 sets the speed.
void PS_FreeKickShot(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (!StrikeContact(figure, kStateFreeKickShot)) {
        RunUp(figure);
        return;
    }
    ++f.Kicked;
    // Level with the aim there is no range to draw the lift from: it is 0.
    const int range = std::abs(m.CurrentY - m.AimY);
    int r = 0;
    if (range > 0) r = GameRandom() % range;
    const int k = f.Deadball + f.Passing;
    CurlStrike(k);
    const int dip = GameRandom() % 100;
    // A better taker more often gets the ball to dip, which also limits the lift to a third of the
    // range: at range 300 a lift of 200 becomes 100. The upward speed below is then 100 * 384 +
    // 65536 = 103936.
    if (dip < k && r > 50) {
        m.BallCurlZ = -2000;
        r = std::min(r, range / 3);
    }
    AimCorrectedForCurl();
    StrikeTowardsAim(m.SetPieces2[static_cast<size_t>(m.CurrentTeam & 1)] + 120);
    m.MatchPhase = kPhaseOpenPlay;
    m.PhaseSteps = 0;
    m.BallVelZ = r * 384 + 0x10000;
    StrikeAway(figure, kGoalFreeKick);
}

void PS_AfterSetPiece(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    TurnStep(figure, f.Facing);
    // The kick or throw made him the last toucher, so he only turns on the spot until another
    // figure has touched the ball.
    if (MatchState.LastToucher == figure) return;
    SetPlayerState(figure, kStateStand);
    f.StateCount = 0;
}

void PS_RetreatTenYards(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& f = Fig(figure);
    const int32_t d = DistanceAlong(f.Facing, m.SetPieceX - m.CurrentX, m.SetPieceY - m.CurrentY);
    // Measured along his facing, so the way he looks counts as well as his place. He runs towards
    // his own goal and also stops once he is on or behind a goal line, where there is no more room
    // to retreat.
    if (d < Yards(10) && g.GoalLineTopY < m.CurrentY && m.CurrentY < g.GoalLineBottomY) {
        const bool top = SideOf(figure) == m.OpeningSide;
        RunTo(figure, g.CentreX, top ? g.GoalLineTopY : g.GoalLineBottomY);
        return;
    }
    SetPlayerState(figure, kStateStand);
}

// Waits with the ball held on the spot until the area is clear and the keeper is ready, then walks
// behind the ball and hands on to the run-up. Both waits share one count.
void PS_PenaltyTaker(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    const int defending = SideOf(figure) ^ 1;
    const int16_t keeper = GoalkeeperOf(defending);
    const MatchPlayerRecord& k = Fig(keeper);
    // With nobody in goal there is no keeper to wait for.
    const bool inGoal = GoalkeeperOnPitch(defending);
    // The ball lies on the spot while the area clears: one still rolling from the foul stopped where
    // the players are sent, ten yards were measured from there and the kick waited for ever.
    PutBall(m.SetPieceX, m.SetPieceY);
    StopBall();
    m.BallHeight = 0;
    if (inGoal && m.Period == kShootOutPeriod && k.Y < g.GoalLineTopY - 16) return;
    // Y grows from the top goal to the bottom one, so the ball's half tells which goal is kicked
    // at; the signs below follow from it.
    const bool topGoal = Fig(kBallFigure).Y < g.HalfwayY;
    const bool keeperNotReady = inGoal && (SideOf(figure) == m.OpeningSide ? k.Y < g.GoalLineBottomY - 20
                                                                           : k.Y < g.GoalLineTopY - 10);
    int cleared = 0;
    bool keeperAwaited = false;
    for (int16_t c = 0; c < kPlayerFigures; ++c) {
        MatchPlayerRecord& p = Fig(c);
        if (c == figure || IsGoalkeeper(c) || p.OffPitch != 0) continue;
        // A man is out of the way when his place and his target both lie between the two areas in
        // depth and he is over ten yards from the ball. With the target left inside he would run
        // back in.
        const bool clear = g.BoxTopY < p.Y && p.Y < g.BoxBottomY && g.BoxTopY < p.FormationY &&
                           p.FormationY < g.BoxBottomY && p.BallDistance > Yards(10);
        if (clear || p.X < g.TouchLineLeftX || p.X > g.TouchLineRightX) continue;
        if (keeperNotReady) {
            keeperAwaited = true;
            break;
        }
        ++cleared;
        // Sends him to a depth of ten yards and 20 units more from the spot, on the side away from
        // the goal.
        p.FormationY =
            static_cast<int16_t>(topGoal ? g.SpotTopY + 20 + Yards(10) : g.SpotBottomY - 20 - Yards(10));
    }
    // As at the other set pieces, the wait for the area and the keeper has its limit.
    if ((keeperAwaited || cleared != 0) && ++m.SetPieceWaitSteps < kSetPieceWaitLimit) return;
    const auto runUpY =
        static_cast<int16_t>(m.SetPieceY + (topGoal ? kPenaltyRunUpBack : -kPenaltyRunUpBack));
    if (NotArrived(m.CurrentX, m.CurrentY, m.SetPieceX, runUpY, kGroundOnly) != 0) {
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.SetPieceX, runUpY);
        MoveForward(figure, 140, 1);
        LoopClip(figure, kJogClip, 1, kJogRestart);
        return;
    }
    f.State = kStatePenaltyRunUp;
    m.SetPieceWaitSteps = 0; // the run-up's wait counts afresh
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.SetPieceX, m.SetPieceY);
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    if (inGoal) TurnStep(keeper, DirectionTo(k.X, k.Y, ball.X, ball.Y));
    PutFigure(kMarkerFigure, g.CentreX, topGoal ? g.GoalLineTopY : g.GoalLineBottomY);
    Fig(kMarkerFigure).Frame = kMarkerPlain;
    m.PowerCount = 8;
}

// PenaltyStage carries the three parts from step to step: 0 while he backs off, 1 to 29 while he
// stands, and from 30 on while he waits for moving players. Kicked at 0 marks the first step,
// which resets the stage, so a stage left by an earlier penalty does no harm.
void PS_PenaltyRunUp(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    PutBall(m.SetPieceX, m.SetPieceY);
    if (f.Kicked == 0) {
        m.PenaltyStage = 0;
        m.CameraFigure = kBallFigure;
        ++f.Kicked;
        BallInFromBeyondLines();
    }
    if (m.PenaltyStage == 0) {
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.SetPieceX, m.SetPieceY);
        LoopClip(figure, kBackOffClip, 1, kBackOffRestart);
        MoveAtHeading(figure, 64, static_cast<int16_t>((f.Facing + 128) & 255), 1);
        if (BallDistanceAlongFacing(figure) > kBackOffDistance) m.PenaltyStage = 1;
        return;
    }
    ++m.PenaltyStage;
    if (m.PenaltyStage < kPenaltyStandSteps) {
        LoopClip(figure, kStandClip, 1, 0);
        return;
    }
    ++m.SetPieceWaitSteps;
    // PlayersMoving must be 0 before he shoots, unless the limit has been reached.
    if (m.PlayersMoving != 0 && m.SetPieceWaitSteps < kSetPieceWaitLimit) return;
    ChooseShot(figure, 2);
    // Set after ChooseShot, so the penalty kick follows whatever state that call leaves him in.
    SetPlayerState(figure, kStatePenaltyKick);
    m.PenaltySteps = 50;
}

void PS_PenaltyKick(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (!StrikeContact(figure, kStatePenaltyKick)) {
        RunUp(figure);
        return;
    }
    ++f.Kicked;
    const int k = f.Deadball + f.Composure;
    CurlStrike(k);
    // The better the taker, the more often the lower of the two lifts.
    const int low = GameRandom() % 200;
    int r = 0;
    // With k 150 three kicks in four draw a lift of 0 to 99 and the fourth one of 0 to 199, so a
    // weaker taker more often sends the ball high.
    if (low < k)
        r = GameRandom() % 100;
    else
        r = GameRandom() % 200;
    AimCorrectedForCurl();
    // The curl and its correction must already be in the aim here, as at the free kick; the speed
    // comes from the side's SetPieces1.
    StrikeTowardsAim(m.SetPieces1[static_cast<size_t>(m.CurrentTeam & 1)] + 70);
    m.BallVelZ = r * 384 + 0x8000;
    m.PenaltySteps = 50;
    m.MatchPhase = kPhaseOpenPlay;
    m.PhaseSteps = 0;
    StrikeAway(figure, kGoalPenalty);
}

namespace {

// The indirect free kick's candidate at the cursor: 20 to 60 yards from the ball, on the pitch, not
// the taker, and ahead of the spot by at least the given amount towards the goal attacked.
bool FreeKickReceiverQualifies(int16_t c, int16_t taker, int ahead) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& r = Fig(c);
    if (r.BallDistance < Yards(20) || r.BallDistance > Yards(60)) return false;
    if (r.Y < g.GoalLineTopY || r.Y > g.GoalLineBottomY || r.X < g.TouchLineLeftX || r.X > g.TouchLineRightX)
        return false;
    if (r.OffPitch != 0 || c == taker) return false;
    // ahead is counted towards the goal attacked and may be negative: 200 asks for a man at least
    // 200 units beyond the spot, and -100 admits one up to 100 units behind it.
    return m.CurrentTeam == m.OpeningSide ? r.Y >= m.SetPieceY + ahead : r.Y <= m.SetPieceY - ahead;
}

int16_t CursorFigure() {
    const MatchStateRecord& m = MatchState;
    return m.TeamSlots[static_cast<size_t>(m.CurrentTeam & 1)][static_cast<size_t>(m.ReceiverCursor)];
}

void CursorBack() {
    MatchStateRecord& m = MatchState;
    // Both cursor steps keep it within 0 .. 9. It starts a kick at -1, which is no slot, so it has
    // to be moved before CursorFigure reads it; a step back from -1 gives 9.
    if (--m.ReceiverCursor < 0) m.ReceiverCursor = kSlots - 1;
}

void CursorForward() {
    MatchStateRecord& m = MatchState;
    if (++m.ReceiverCursor >= kSlots) m.ReceiverCursor = 0;
}

// The indirect free kick's receiver: one time in ten a long ball to a team-mate far ahead, else one
// near the line of the ball, else anyone not far behind it; -1 none.
void ChooseFreeKickReceiver(int16_t taker) {
    MatchStateRecord& m = MatchState;
    bool stands = false;
    const int longBall = GameRandom() % 10;
    if (longBall == 0) {
        // Looks at 2 to 6 slots going back, and the last of them decides. From a cursor of -1 with
        // n 3 these are slots 9, 8 and 7, so a man in 9 who qualifies is passed over when the one
        // in 7 does not.
        const int n = GameRandom() % 5 + 2;
        for (int k = 0; k < n; ++k) {
            CursorBack();
            const int16_t c = CursorFigure();
            stands = FreeKickReceiverQualifies(c, taker, 200);
            if (stands) m.ThrowReceiver = c;
        }
        // Only a search that ends on a team-mate who qualifies chooses him.
        if (!stands) m.ThrowReceiver = -1;
    }
    // A fixed start for the two searches below: the first looks at slots 1 to 9 and then 0, which
    // leaves the cursor at 0 again, and the second goes from 9 down to 0.
    m.ReceiverCursor = 0;
    if (stands) return;
    for (int k = 0; k < kSlots; ++k) {
        CursorForward();
        const int16_t c = CursorFigure();
        // The first search also wants him within 200 units of the spot across the pitch; the
        // second drops that condition.
        if (FreeKickReceiverQualifies(c, taker, -100) && std::abs(Fig(c).X - m.SetPieceX) <= 200) {
            m.ThrowReceiver = c;
            return;
        }
    }
    for (int k = 0; k < kSlots; ++k) {
        CursorBack();
        const int16_t c = CursorFigure();
        if (FreeKickReceiverQualifies(c, taker, -100)) {
            m.ThrowReceiver = c;
            return;
        }
    }
}

// The chosen team-mate calls for the ball, unless he is calling already.
void CallForBall(int16_t receiver) {
    MatchPlayerRecord& r = Fig(receiver);
    // A second call would store the calling state as the one to resume, and he would not get back
    // to what he was doing. The caller must pass a real figure, not -1.
    if (r.State == kStateCallForBall) return;
    r.ResumeState = r.State;
    SetPlayerState(receiver, kStateCallForBall);
}

} // namespace

// First waits for the retreating men, then picks a receiver once, lets the power build while the
// countdown runs, and finally fixes power and target and backs off. The marker shows where the
// ball is meant to go.
void PS_FreeKickChooseTarget(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    m.Possession = m.CurrentTeam;
    PutBall(m.SetPieceX, m.SetPieceY);
    StopBall();
    m.BallHeight = 0;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        // Counts figures looked at and not steps, so the limit of 100 is shared by the whole loop
        // and comes sooner than 100 steps.
        ++m.SetPieceWaitSteps;
        const int16_t s = Fig(k).State;
        if ((s == kStateRetreatTenYards || s == kStateRunToFormationSpot) &&
            m.SetPieceWaitSteps < kTakerWaitLimit)
            return;
    }
    if (CrowdAwayFromBall(figure, m.ThrowReceiver, false) != 0 && m.SetPieceWaitSteps < kTakerWaitLimit)
        return;
    // True on the first step after the waits: the countdown of 0 then makes the block below choose
    // a receiver straight away.
    if (marker.Frame != kMarkerAiming) {
        marker.Frame = kMarkerAiming;
        m.ReceiverCursor = -1;
        m.AimCountdown = 0;
        m.PowerCount = 0;
        m.Possession = m.CurrentTeam;
    }
    if (m.AimCountdown == 0) {
        ChooseFreeKickReceiver(figure);
        if (m.ThrowReceiver == -1) {
            // No team-mate: the aim goes on goal, and the kick stays a pass of this state's.
            ChooseShot(figure, 0);
            f.State = kStateFreeKickChooseTarget;
            PutMarker(m.AimX, m.AimY);
        }
        m.PowerLimit = 40;
        const int countdown = GameRandom() % 50;
        // Gives 30 to 79 steps. The countdown leaves this state at 1 and so does not come back to
        // 0, which is why the receiver is chosen once for a kick.
        m.AimCountdown = static_cast<int16_t>(countdown + 30);
        if (m.ThrowReceiver != -1) {
            CallForBall(m.ThrowReceiver);
            const MatchPlayerRecord& r = Fig(m.ThrowReceiver);
            // The ball is meant for the place his formation gives him, not for where he is at the
            // moment.
            PutMarker(r.FormationX, r.FormationY);
        }
        DistanceToMarker();
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, marker.X, marker.Y);
        TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
        LoopClip(figure, kStandClip, 1, 0);
        return;
    }
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    LoopClip(figure, kStandClip, 1, 0);
    DistanceToMarker();
    // Power rises by one a step, so the random countdown also decides the strength: 30 ends with
    // 29, and 60 stops at the limit of 40.
    if (m.PowerCount < m.PowerLimit) ++m.PowerCount;
    --m.AimCountdown;
    if (m.AimCountdown > 1) return;
    m.ThrowPower = static_cast<int16_t>(m.PowerCount);
    m.ThrowLoft = static_cast<int16_t>(m.PowerCount);
    SetPlayerState(figure, kStateFreeKickBackOff);
    m.PassTargetX = marker.X;
    m.PassTargetY = marker.Y;
    m.CameraFigure = kBallFigure;
    marker.Frame = kMarkerPlain;
    ParkMarker();
}

// Plays the ball to the stored target and sends a team-mate to meet it. The distance chooses the
// clip, with a contact frame to match it, and also how the ball is struck.
void PS_FreeKickPass(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    ClearOffsideMarks();
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.PassTargetX, m.PassTargetY);
    int32_t d = DistanceAlong(f.Facing, m.PassTargetX - m.CurrentX, m.PassTargetY - m.CurrentY);
    m.PointDistance = static_cast<int16_t>(d);
    const bool near = d <= Yards(30);
    PlayClipThen(figure, near ? kShortKickClip : kKickClip, 1, kStateAfterSetPiece);
    const int16_t contact = near ? kShortKickContact : kKickContact;
    if (f.ShownFrame >= contact && m.KeeperHolding == 0 && f.Kicked == 0 && f.State == kStateFreeKickPass) {
        if (d <= 480) {
            KickBallTo(m.PassTargetX, m.PassTargetY, d * 120 + 0x4000, 2400 - 2 * d);
        } else {
            // A lofted ball.
            d = std::min<int32_t>(d, 1200);
            KickBallTo(m.PassTargetX, m.PassTargetY, d * 100 + 0x24000, 1600 - d);
        }
        // With nobody of the side free near the target the ball goes there for whoever reaches it.
        const int16_t r = NearestByFormation(m.PassTargetX, m.PassTargetY);
        m.PassReceiver = r;
        // r is -1 when nobody is free, so it must not be used as an index; PassReceiver and
        // LongPassTo then take the -1.
        if (r >= 0) {
            Fig(r).MoveX = m.PassTargetX;
            Fig(r).MoveY = m.PassTargetY;
            SetPlayerState(r, kStateRunToReceive);
        }
        UpdateBallCourse();
        m.MatchPhase = kPhaseOpenPlay;
        m.PhaseSteps = 0;
        ++f.Kicked;
        Presentation().PlayMatchSound(SFX_KICK);
        m.NoTouchSteps = 16;
        m.RecentKickerSteps = 300;
        KickedAway(figure);
        m.LongPassFrom = static_cast<int8_t>(figure);
        m.RecentKicker = figure;
        m.LongPassTo = static_cast<int8_t>(r);
    } else {
        RunUp(figure);
    }
}

// Brings a team-mate to his place for a set piece, choosing his gait by the distance and by how
// far he has to turn, and then lets him stand there facing the ball. He goes back to open play as
// soon as he has the ball, the ball is moving, or it lies on the ground with play on.
void PS_MoveToSetPieceSpot(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (f.HasBall != 0 || (m.BallHeight == 0 && m.MatchPhase == kPhaseOpenPlay) || m.BallSpeed > 1) {
        SetPlayerState(figure, kStateOpenPlay);
        return;
    }
    const int32_t d = NotArrived(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY, kGroundOnly);
    if (d > 5) {
        ++m.PlayersMoving;
        // Marks that he has been moving, so the waiting clip starts from its first frame when he
        // arrives.
        f.StateCount = 1;
        const int16_t h = DirectionTo(m.CurrentX, m.CurrentY, f.MoveX, f.MoveY);
        const auto b = static_cast<int16_t>((h + 128) & 255);
        const int away = std::abs(f.Facing - b);
        // Catches directions within 8 of each other across 0 too: a facing of 2 and a b of 254
        // differ by 252, which is really 4.
        if ((away > 248 || away < 8) && d < 125) {
            // Facing away from a near place: he back-pedals to it.
            f.Facing = b;
            LoopClip(figure, kBackPedalClip, 1, 0);
            MoveAtHeading(figure, 100, h, 1);
        } else {
            TurnTowards(figure, h);
            int a = std::abs(h - f.Facing);
            // Folds the difference to the shorter way round: 200 becomes 56. He sprints or runs
            // when he already faces roughly the right way, and otherwise turns while he jogs.
            if (a > 128) a = 256 - a;
            if (d > 100 && a < 32) {
                LoopClip(figure, kSprintClip, 1, 0);
                MoveForward(figure, 190, 1);
            } else if (d > 30 && a < 48) {
                LoopClip(figure, kRunClip, 1, 0);
                MoveForward(figure, 140, 1);
            } else {
                TurnTowards(figure, h);
                // The speed falls with the distance, so he slows into his place: d 15 gives 50 and
                // then 50 * 64 / 100 = 32.
                const auto s = static_cast<int16_t>(static_cast<int16_t>(d * 100 / 30) * 64 / 100);
                LoopClip(figure, kJogClip, 1, kJogRestart);
                MoveForward(figure, s, 1);
            }
        }
    } else {
        // PS_ThrowInTaker reads this: a team-mate in this state whose Kicked is still 0 counts as
        // walking and holds up the throw.
        ++f.Kicked;
        TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
        if (f.StateCount == 1) {
            f.Frame = 0;
            f.StateCount = 0;
        }
        PlayClipThen(figure, kWaitClip, 1, kStateOpenPlay);
        if (f.Frame > 30) f.Frame = 30; // he stands in frame 30
        f.Speed = 100;
    }
    ReactToHighBall(figure);
}

// The ball waits on the line at the throw-in spot while he runs there, and on arrival it goes into
// his hands. The marker takes the depth of the throw but keeps its own X.
void PS_WalkToThrowInSpot(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    m.BallAheadX2 = m.ThrowInX;
    m.BallAheadY2 = m.ThrowInY;
    if (NotArrived(m.CurrentX, m.CurrentY, m.ThrowInX, m.ThrowInY, kGroundOnly) == 0) {
        PutCurrentOn(m.ThrowInX, m.ThrowInY);
        SetPlayerState(figure, kStateThrowInTaker);
        PutFigure(kMarkerFigure, Fig(kMarkerFigure).X, m.ThrowInY);
        Fig(kMarkerFigure).Frame = kMarkerPlain;
        PutBall(m.CurrentX, m.CurrentY);
        m.CameraFigure = kBallFigure;
        SetBallOwner(figure);
        // Stored as the figure plus one, so that 0 can stand for nobody, as it does once the throw
        // is released.
        m.BallInHands = static_cast<int16_t>(figure + 1);
        return;
    }
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.ThrowInX, m.ThrowInY);
    RunTo(figure, m.ThrowInX, m.ThrowInY);
    PutBall(m.ThrowInX, m.ThrowInY);
    m.BallHeight = 0;
    m.Possession = m.CurrentTeam;
}

namespace {

// The throw's pose held at its first frame, facing the marker.
void HoldThrowPose(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // Set back on each call, so the clip does not run on to its end and hand him over to the state
    // named below.
    f.Frame = 0;
    PlayClipThen(figure, kThrowClip, 1, kStateRunToFormationSpot);
    const MatchPlayerRecord& marker = Fig(kMarkerFigure);
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, marker.X, marker.Y);
}

// Up to n slots on from the last one looked at: the first team-mate on the pitch within range of the
// ball becomes the receiver.
bool FindThrowReceiver(int16_t thrower, int n, int range) {
    MatchStateRecord& m = MatchState;
    for (int k = 0; k < n; ++k) {
        // Goes on from where the last search ended and wraps at ten; a ThrowSlot of -1 makes slot
        // 0 the first.
        m.ThrowSlot = static_cast<int16_t>((m.ThrowSlot + 1) % kSlots);
        const int16_t c =
            m.TeamSlots[static_cast<size_t>(m.CurrentTeam & 1)][static_cast<size_t>(m.ThrowSlot)];
        if (Fig(c).BallDistance <= range && OnPitch(c) && c != thrower) {
            m.ThrowReceiver = c;
            return true;
        }
    }
    return false;
}

struct ThrowKind {
    int16_t clip;
    int16_t release; // the shown frame at which the ball leaves the hands
    int32_t loft;
    bool runUp;
};

// Both throws run through here. Until the release frame the ball is carried along with the
// thrower; at the release it gets its velocity once, guarded by Kicked, and the restart is over.
void Throw(int16_t figure, const ThrowKind& t) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.PassTargetX, m.PassTargetY);
    if (f.ShownFrame < t.release) {
        if (t.runUp) MoveAtHeading(figure, 40, f.Facing, 1);
        PlaceBallAtFeet(figure);
        m.BallInHands = static_cast<int16_t>(figure + 1);
    }
    if (f.ShownFrame >= t.release && f.Kicked == 0) {
        ++f.Kicked;
        m.BallInHands = 0;
        const MatchPlayerRecord& ball = Fig(kBallFigure);
        const int16_t h = DirectionTo(ball.X, ball.Y, m.PassTargetX, m.PassTargetY);
        // ThrowPower 20 gives 20 * 2867 + 229376 = 286716 before the pitch's ThrowFactor scales
        // it.
        const float strength = static_cast<float>(m.ThrowPower * 2867 + 0x38000) * PitchGeometry.ThrowFactor;
        PolarToXY(h, static_cast<int32_t>(strength), 256);
        m.BallVelX = m.VecSin;
        m.BallVelY = -m.VecCos;
        // The loft grows with the same power: a short throw with ThrowLoft 20 gives 20 * 1536 +
        // 32768 = 63488.
        m.BallVelZ = m.ThrowLoft * t.loft + 0x8000;
        // The marks are cleared and none are set in their place, unlike at the free kicks, since
        // nobody can be offside from a throw-in.
        ClearOffsideMarks();
        m.BallHeight = 16;
        f.TouchCooldown = 16;
        m.NoTouchSteps = 16;
        m.MatchPhase = kPhaseOpenPlay;
        BallWithinLines();
        m.LastToucher = figure;
        m.PhaseSteps = 0;
        m.LastTeamToucher[static_cast<size_t>(m.CurrentTeam & 1)] = figure;
    }
    PlayClipThen(figure, t.clip, 1, kStateAfterSetPiece);
}

} // namespace

// Stands ready with the ball until his team-mates have reached their places or 600 steps have
// passed, then picks a receiver, waits a random while, and chooses between the short throw and the
// long one by the distance.
void PS_ThrowInTaker(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    PutBall(m.CurrentX, m.CurrentY);
    m.BallHeight = 0;
    StopBall();
    bool matesWalking = false;
    for (int index = 0; index < kSquadFigures; ++index) {
        const MatchPlayerRecord& p = Fig(static_cast<int16_t>(FigureOf(m.CurrentTeam & 1, index)));
        matesWalking = matesWalking || (p.State == kStateMoveToSetPieceSpot && p.Kicked == 0);
    }
    if (matesWalking && m.ThrowWaitSteps < kWaitForMatesLimit) {
        ++m.ThrowWaitSteps;
        HoldThrowPose(figure);
        return;
    }
    if (marker.Frame != kMarkerAiming) {
        marker.Frame = kMarkerAiming;
        m.ThrowSlot = -1;
        m.ThrowDelay = 0;
        m.Possession = m.CurrentTeam;
    }
    if (m.ThrowDelay == 0) {
        // The first search looks at 7 to 11 slots for a man within 30 yards; the second goes
        // through all ten and allows 45.
        const int n = GameRandom() % 5 + 7;
        if (!FindThrowReceiver(figure, n, Yards(30)) && !FindThrowReceiver(figure, kSlots, Yards(45)))
            m.ThrowSlot = -1;
        const int delay = GameRandom() % 50;
        // Gives 10 to 59 steps. As the state is left at 1, the choice above is made once for a
        // throw.
        m.ThrowDelay = static_cast<int16_t>(delay + 10);
        if (m.ThrowReceiver != -1) {
            const MatchPlayerRecord& r = Fig(m.ThrowReceiver);
            PutMarker(r.X, r.Y);
        }
        f.Frame = 0;
        PlayClipThen(figure, kThrowClip, 1, kStateRunToFormationSpot);
        DistanceToMarker();
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, marker.X, marker.Y);
        return;
    }
    HoldThrowPose(figure);
    DistanceToMarker();
    --m.ThrowDelay;
    if (m.ThrowDelay > 1) return;
    // A marker at 300 gives power 30 and the short throw; one at 620 gives 62, which takes him
    // through the back-off to the long one. Beyond 800 the power stays at 80.
    m.ThrowPower = static_cast<int16_t>(std::min(m.PointDistance / 10, 80));
    f.Speed = 0;
    SetPlayerState(figure, m.ThrowPower < 50 ? kStateThrowIn : kStateThrowInBackOff);
    m.ThrowLoft = m.ThrowPower;
    m.PassTargetX = marker.X;
    m.PassTargetY = marker.Y;
    m.CameraFigure = kBallFigure;
    marker.Frame = kMarkerPlain;
    m.ThrowWaitSteps = 0;
    ParkMarker();
}

void PS_ThrowInBackOff(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const auto side = static_cast<size_t>(m.CurrentTeam & 1);
    // The receiver is put into open play as his side's chaser, held for as many steps as the throw
    // has power. The range is tested because there may be no receiver.
    if (m.ThrowReceiver >= 0 && m.ThrowReceiver < kPlayerFigures) {
        SetPlayerState(m.ThrowReceiver, kStateOpenPlay);
        m.Chaser[side] = m.ThrowReceiver;
        m.ChaserHoldSteps[side] = m.ThrowPower;
    }
    PutBall(m.CurrentX, m.CurrentY);
    m.BallInHands = static_cast<int16_t>(figure + 1);
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.PassTargetX, m.PassTargetY);
    LoopClip(figure, kThrowBackOffClip, 1, kThrowBackOffRestart);
    MoveAtHeading(figure, 32, static_cast<int16_t>((f.Facing + 128) & 255), 1);
    // He steps back until more than 85 units lie between him and the throw-in spot along his
    // facing, which gives him room for the run-up.
    if (DistanceAlong(f.Facing, m.CurrentX - m.ThrowInX, m.CurrentY - m.ThrowInY) > 85)
        SetPlayerState(figure, kStateLongThrowIn);
}

void PS_ThrowIn(int16_t figure) {
    Throw(figure, {kThrowClip, 71, 1536, false});
}

void PS_LongThrowIn(int16_t figure) {
    // Releases later than the short throw, with a run-up and less lift for the same power: 62
    // gives 62 * 1024 + 32768 = 96256.
    Throw(figure, {kLongThrowClip, 115, 1024, true});
}

void PS_WalkToCornerSpot(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    PutBall(m.CornerSpotX, m.CornerSpotY);
    if (FarFromPoint(m.CornerSpotX, m.CornerSpotY, 9, kGroundOnly) == 0) {
        SetPlayerState(figure, kStateCornerTaker);
        // The result's count of the side's corners, once for each.
        RecordCorner(m.CurrentTeam);
        return;
    }
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.CornerSpotX, m.CornerSpotY);
    RunTo(figure, m.CornerSpotX, m.CornerSpotY);
}

namespace {

// A team-mate in the depth of either penalty area within 45 yards of the ball.
bool CornerTargetQualifies(int16_t c, int16_t taker) {
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& p = Fig(c);
    if (SideOf(c) != (MatchState.CurrentTeam & 1) || p.BallDistance > Yards(45)) return false;
    if (p.Y < g.GoalLineTopY || p.Y > g.GoalLineBottomY || p.X < g.TouchLineLeftX || p.X > g.TouchLineRightX)
        return false;
    if (p.Y > g.BoxTopY && p.Y < g.BoxBottomY) return false;
    return p.OffPitch == 0 && c != taker;
}

int16_t NextCornerSlotFigure() {
    MatchStateRecord& m = MatchState;
    if (++m.CornerSlot >= kSlots) m.CornerSlot = 0;
    return m.TeamSlots[static_cast<size_t>(m.CurrentTeam & 1)][static_cast<size_t>(m.CornerSlot)];
}

void ChooseCornerTarget(int16_t taker) {
    MatchStateRecord& m = MatchState;
    // Moves on 2 to 6 slots, and the last one reached decides, which varies the target. From -1
    // with n 4 it looks at slots 0 to 3 and takes the man in 3 if he qualifies, whoever qualified
    // before him. Otherwise up to ten further slots are tried, and the first who qualifies is
    // taken.
    const int n = GameRandom() % 5 + 2;
    bool last = false;
    for (int k = 0; k < n; ++k) {
        const int16_t c = NextCornerSlotFigure();
        last = CornerTargetQualifies(c, taker);
        if (last) m.ThrowReceiver = c;
    }
    if (last) return;
    for (int k = 0; k < kSlots; ++k) {
        const int16_t c = NextCornerSlotFigure();
        if (CornerTargetQualifies(c, taker)) {
            m.ThrowReceiver = c;
            return;
        }
    }
    // The next search starts from slot 0 again.
    m.CornerSlot = -1;
}

} // namespace

void PS_CornerTaker(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    if (marker.Frame != kMarkerAiming) {
        marker.Frame = kMarkerAiming;
        m.CornerSlot = -1;
        m.CornerDelay = 0;
        m.PowerCount = 0;
        m.Possession = m.CurrentTeam;
    }
    if (m.CornerDelay == 0) {
        ChooseCornerTarget(figure);
        if (m.ThrowReceiver != -1) {
            CallForBall(m.ThrowReceiver);
            const MatchPlayerRecord& r = Fig(m.ThrowReceiver);
            PutMarker(r.X, r.Y);
        }
        const int delay = GameRandom() % 50;
        // Gives 80 to 129 steps, counted down to 1, so the target is chosen on the first step and
        // not again for this corner.
        m.CornerDelay = static_cast<int16_t>(delay + 80);
        f.Facing = DirectionTo(m.CurrentX, m.CurrentY, marker.X, marker.Y);
        TurnStep(figure, f.Facing);
        return;
    }
    // He stands as he is while he waits.
    --m.CornerDelay;
    if (m.CornerDelay > 1) return;
    SetPlayerState(figure, kStateCornerBackOff);
    m.PassTargetX = marker.X;
    m.PassTargetY = marker.Y;
    m.CameraFigure = kBallFigure;
    m.PassReceiver = m.ThrowReceiver;
    ParkMarker();
    // PS_CornerBackOff takes the plain frame as the sign of its first step, so this must be left
    // set when the state changes.
    marker.Frame = kMarkerPlain;
}

void PS_CornerBackOff(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    if (marker.Frame == kMarkerPlain) {
        m.CameraFigure = kBallFigure;
        marker.Frame = kMarkerAiming;
        BallInFromBeyondLines();
    }
    // Aiming at the centre line at his own depth makes him face straight across the pitch, so he
    // backs off over the touch line and not towards a goal.
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, PitchGeometry.CentreX, m.CurrentY);
    LoopClip(figure, kBackOffClip, 1, kBackOffRestart);
    MoveAtHeading(figure, 64, static_cast<int16_t>((f.Facing + 128) & 255), 1);
    if (DistanceAlong(f.Facing, m.CurrentX - m.CornerSpotX, m.CurrentY - m.CornerSpotY) <= 60) return;
    // One corner in three has the taker signal first; PS_Gesture then resumes with the same state
    // that the others enter directly.
    const int gesture = GameRandom() % 3;
    if (gesture == 0) {
        SetPlayerState(figure, kStateGesture);
        f.ResumeState = kStateStartCornerKick;
    } else {
        SetPlayerState(figure, kStateStartCornerKick);
    }
}

void PS_Gesture(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    if (f.Kicked != 0) {
        PlayClipThen(figure, kGestureClip, -1, f.ResumeState);
        return;
    }
    // The arm goes up to the clip's last frame and comes down again.
    PlayClipThen(figure, kGestureClip, 1, f.ResumeState);
    // Turns the clip round on its last frame: with 20 frames, at frame 19. From then on Kicked
    // sends each step through the branch above, which plays it backwards until it hands over to
    // ResumeState.
    if (f.Frame + 1 >= ClipFrameCount(kGestureClip)) ++f.Kicked;
}

void PS_StartCornerKick(int16_t figure) {
    SetPlayerState(figure, kStateCornerKick);
}

// Unlike the other kicks this one also needs HasBall before the contact counts. The distance is
// measured first, then the curl is settled, the target is shifted against it, and the ball is
// struck towards the shifted target.
void PS_CornerKick(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    const auto side = static_cast<size_t>(m.CurrentTeam & 1);
    ClearOffsideMarks();
    f.Facing = DirectionTo(m.CurrentX, m.CurrentY, m.PassTargetX, m.PassTargetY);
    PlayClipThen(figure, kKickClip, 1, kStateAfterSetPiece);
    if (!(f.ShownFrame >= kKickContact && m.KeeperHolding == 0 && f.Kicked == 0 && f.HasBall != 0)) {
        MoveAtHeading(figure, 140, static_cast<int16_t>(f.BallDirection), 1);
        return;
    }
    ++f.Kicked;
    const MatchPlayerRecord& ball = Fig(kBallFigure);
    const int16_t toTarget = DirectionTo(ball.X, ball.Y, m.PassTargetX, m.PassTargetY);
    m.PointDistance =
        static_cast<int16_t>(DistanceAlong(toTarget, m.CurrentX - m.PassTargetX, m.CurrentY - m.PassTargetY));
    m.BallCurlX = 0;
    m.BallCurlZ = 0;
    const int way = GameRandom() % 2;
    // The curl acts along the length of the pitch, and the draw decides whether it swings the ball
    // towards the top goal or the bottom one.
    m.BallCurlY = way == 0 ? 6000 : -6000;
    const int curl = GameRandom() % 200;
    if (curl < f.Deadball + f.Passing) {
        // What the last kick's curl left, which a stoppage has run out; never more than half the way to
        // the goal line.
        const int e = m.CurrentY > g.HalfwayY ? g.GoalLineBottomY - m.CurrentY : m.CurrentY - g.GoalLineTopY;
        // With 100 units left to the goal line, 60 curl steps are cut to 50.
        if (e < 2 * m.BallCurlSteps) m.BallCurlSteps = static_cast<int16_t>(e / 2);
    } else {
        m.BallCurlSteps = 45;
    }
    const int16_t setPieces = m.SetPieces3[side];
    // A draw above the side's SetPieces3 shortens the curl in proportion: a value of 60 turns 45
    // steps into 27.
    if (SkillDraw(setPieces, 100) > setPieces)
        m.BallCurlSteps = static_cast<int16_t>(setPieces * m.BallCurlSteps / 100);
    // Aims off against the curl: 6000 / 2000 = 3 units for each step, so 27 steps move the target
    // by 81. The direction must be taken again afterwards, while PointDistance keeps the distance
    // to the unshifted target.
    m.PassTargetY = static_cast<int16_t>(m.PassTargetY - (m.BallCurlY / 2000) * m.BallCurlSteps);
    const int16_t h = DirectionTo(ball.X, ball.Y, m.PassTargetX, m.PassTargetY);
    PolarToXY(h, m.PointDistance * 1400, 256);
    m.BallVelX = m.VecSin;
    m.BallVelY = -m.VecCos;
    const int lift = GameRandom() % 16;
    // The draw takes 0 to 15 off the factor, so the lift is 113 to 128 times the distance plus a
    // fixed amount.
    m.BallVelZ = (128 - lift) * m.PointDistance + kFixedOne;
    const int low = GameRandom() % 100;
    // The weaker the side's set pieces, the more often the ball comes in lower: a value of 60 lets
    // 39 draws in 100 do so.
    if (low > setPieces) m.BallVelZ -= 0xd000;
    PredictLanding(100);
    // With nobody of the side free near the target the ball goes there for whoever reaches it.
    m.PassReceiver = NearestByFormation(m.PassTargetX, m.PassTargetY);
    m.FormationHoldSteps = 50;
    m.MatchPhase = kPhaseOpenPlay;
    m.PhaseSteps = 0;
    Presentation().PlayMatchSound(SFX_KICK);
    m.NoTouchSteps = 16;
    m.RecentKickerSteps = 300;
    // The kicker's fields are written out here and not through KickedAway, which would mark
    // offside players; nobody is offside from a corner.
    f.TouchCooldown = 16;
    m.LastToucher = figure;
    m.LongPassFrom = static_cast<int8_t>(figure);
    m.LastTeamToucher[side] = figure;
    m.RecentKicker = figure;
    m.LongPassTo = static_cast<int8_t>(m.PassReceiver);
}
