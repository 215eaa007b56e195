/*
 * Assigns defenders to attackers, sends offside attackers back and carries out the computer side's
 * substitutions. MarkingUpdate first lets FollowPossession settle which side counts as attacking,
 * then gives attackers in slot order the nearest free defender by overwriting that defender's
 * formation target. OffsideReturn works on the side in possession and steers through the same
 * formation fields. For changes, ChooseSubstitution leaves a figure in SubRequest,
 * MakeAISubstitution reads it and finds the replacement, and SubstituteFigure swaps the two men in
 * the slots and on the pitch.
 */
#include "mq/sim/marking.h"

#include <algorithm>
#include <cstdlib>

#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

// The diagonal 13 beats the next best 10, so the same position wins unless the other man is
// clearly better: a skill sum of 200 in position scores 2600, a sum of 250 at affinity 10 scores
// 2500.
const std::array<std::array<uint8_t, 13>, 13> PositionAffinity = {{
    {13, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 13, 9, 10, 8, 7, 5, 4, 3, 6, 2, 1, 1},
    {1, 9, 13, 7, 10, 8, 6, 4, 3, 2, 5, 1, 1},
    {1, 10, 8, 13, 7, 6, 5, 4, 3, 9, 2, 1, 1},
    {1, 6, 10, 5, 13, 8, 7, 9, 4, 3, 2, 1, 1},
    {1, 4, 3, 5, 6, 13, 10, 9, 8, 7, 2, 1, 1},
    {1, 4, 3, 5, 6, 10, 13, 9, 8, 7, 2, 1, 1},
    {1, 4, 3, 5, 6, 10, 8, 13, 9, 7, 2, 1, 1},
    {1, 1, 1, 2, 3, 10, 8, 9, 13, 7, 5, 6, 4},
    {1, 9, 8, 10, 7, 6, 5, 4, 3, 13, 2, 1, 1},
    {1, 5, 1, 6, 1, 4, 3, 2, 7, 8, 13, 10, 9},
    {1, 5, 1, 6, 1, 4, 3, 2, 7, 8, 9, 13, 10},
    {1, 5, 1, 6, 1, 4, 3, 2, 7, 8, 9, 10, 13},
}};

namespace {

constexpr int16_t kMaxSubstitutions = 3;
constexpr int16_t kNone = -1;
constexpr int kMarkSwitchSteps = 50;
constexpr int kFarBehindBall = 200;
constexpr int kFarAway = 10000;
constexpr int8_t kTakesPart = 50;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// Codes from 13 up share the last row and column, which keeps the table lookup in range.
uint8_t PositionCode(uint8_t position) {
    return position < 13 ? position : 12;
}

bool MarkingPhase(int16_t phase) {
    return phase == 0 || phase == 6 || phase == 17 || phase == 18 || phase == 8;
}

// Delays the change of attacking side so that a brief loss of the ball does not turn the marking
// round. With the ball in the half the new side attacks, the count jumps to 50 and the switch
// comes at once; elsewhere it takes 50 steps of unbroken possession, since the count returns to 0
// when the attacking side has the ball again.
void FollowPossession() {
    MatchStateRecord& m = MatchState;
    if (m.Possession == m.AttackingSide) {
        m.AttackingSideCount = 0;
        return;
    }
    const int16_t ballY = MatchPlayer[kBallFigure].Y;
    const int16_t halfway = PitchGeometry.HalfwayY;
    const bool inTheirHalf = m.Possession == m.OpeningSide ? ballY > halfway : ballY < halfway;
    if (inTheirHalf) m.AttackingSideCount = kMarkSwitchSteps;
    ++m.AttackingSideCount;
    if (m.AttackingSideCount >= kMarkSwitchSteps) m.AttackingSide = m.Possession;
}

// In phase 0 just the first test can apply. At the other marking phases the side's chaser and men
// in states above 15 are left too, as are those near the ball in phases 8, 17 and 18.
bool LeftUnmarked(int16_t a) {
    const MatchStateRecord& m = MatchState;
    const auto side = static_cast<size_t>(m.AttackingSide & 1);
    const MatchPlayerRecord& f = Fig(a);
    if (IsGoalkeeper(a) || !OnPitch(a) || f.State == kStateOpenPlay) return true;
    if (m.MatchPhase != 0 && (a == m.Chaser[side] || f.State > 15)) return true;
    if (m.MatchPhase == 8 && f.BallDistance < 320) return true;
    if ((m.MatchPhase == 17 || m.MatchPhase == 18) && f.BallDistance < 160) return true;
    return false;
}

} // namespace

// Candidates have not played, are off the pitch and are on the bench. The score is held in 16
// bits, so the four skills together must not exceed 2520 at the top affinity of 13.
int16_t mq::PickSubstitute(int16_t side, int16_t out) {
    const uint8_t p = PositionCode(Fig(out).Position);
    int best = -1;
    int16_t chosen = kNone;
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto c = static_cast<int16_t>(FigureOf(side, index));
        const MatchPlayerRecord& f = Fig(c);
        if (f.Played != 0 || OnPitch(c) || f.OnBench != 1) continue;
        const int all = f.Shooting + f.Pace + f.Passing + f.Tackling;
        const auto score = static_cast<int16_t>(all * PositionAffinity[p][PositionCode(f.Position)]);
        if (score >= best) {
            best = score;
            chosen = c;
        }
    }
    return chosen;
}

// The old request is dropped before the early return, so none is left over when no change is
// possible. An injury outranks the other reasons and is acted on in any period; the rest wait
// until Period is no longer 0.
void ChooseSubstitution(int16_t side) {
    MatchStateRecord& m = MatchState;
    const auto s = static_cast<size_t>(side & 1);
    m.SubRequest[s] = kNone;
    if (m.SubstitutionsMade[s] >= kMaxSubstitutions || m.ChangesWindow[s] != 0) return;
    int16_t injured = kNone;
    for (int slot = 1; slot <= 10; ++slot) {
        const int16_t f = m.SlotFigure[s][static_cast<size_t>(slot)];
        // Ratings are refreshed for the ten slots before any choice, because the weakest man is
        // found from Played in the second loop.
        Fig(f).Played = static_cast<int8_t>(Football_GetMatchRating(0, f) & 0xFF);
        if (OnPitch(f) && Fig(f).Injury != 0) injured = f;
    }
    int16_t tired = kNone;
    int tiredness = 0;
    int16_t weak = kNone;
    int weakest = 100;
    for (int slot = 1; slot <= 10; ++slot) {
        const int16_t f = m.SlotFigure[s][static_cast<size_t>(slot)];
        if (!OnPitch(f)) continue;
        // The strict comparisons keep the first man in slot order among equals.
        if (Fig(f).Fatigue > tiredness) {
            tiredness = Fig(f).Fatigue;
            tired = f;
        }
        if (Fig(f).Played < weakest) {
            weakest = Fig(f).Played;
            weak = f;
        }
    }
    if (injured != kNone) {
        m.ChangeRequest[s] = 1;
        m.SubRequest[s] = static_cast<int8_t>(injured);
        return;
    }
    if (weak > 0 && m.Period != 0) {
        // One value in 10000 matches whichever man is weakest, so such a change is rare. The
        // number is drawn before the count of changes is tested, so the random sequence advances
        // either way.
        const int draw = GameRandom() % 10000;
        // A weak player is not replaced once two changes are made, which keeps the third for an
        // injury or tiredness.
        if (draw == 10 * weak && m.SubstitutionsMade[s] < 2) {
            m.SubRequest[s] = static_cast<int8_t>(weak);
            return;
        }
    }
    if (tiredness > 20 && m.Period != 0) m.SubRequest[s] = static_cast<int8_t>(tired);
}

// Nothing happens when the request is empty or the bench offers no one. The request stays in
// SubRequest until ChooseSubstitution next resets it.
void MakeAISubstitution(int16_t side) {
    MatchStateRecord& m = MatchState;
    const auto s = static_cast<size_t>(side & 1);
    if (m.SubstitutionsMade[s] >= kMaxSubstitutions || m.ChangesWindow[s] != 0) return;
    const int16_t out = m.SubRequest[s];
    if (out >= 0 && out < kPlayerFigures) {
        const int16_t in = mq::PickSubstitute(side, out);
        if (in >= 0) {
            SubstituteFigure(side, static_cast<int16_t>(SquadIndexOf(in)),
                             static_cast<int16_t>(SquadIndexOf(out)));
            Presentation().InfoBar(INFOBAR_SUBSTITUTION, in, out);
        }
    }
    m.ChangesWindow[s] = 0;
}

void SwapSlotFigures(int16_t side, int16_t a, int16_t b) {
    auto& slots = MatchState.SlotFigure[static_cast<size_t>(side & 1)];
    const auto fa = static_cast<int16_t>(FigureOf(side & 1, a & 15));
    const auto fb = static_cast<int16_t>(FigureOf(side & 1, b & 15));
    // Both places are looked up before either is written; otherwise the second search could find
    // the figure just put in the first slot.
    const auto at = std::find(slots.begin(), slots.end(), fa);
    const auto bt = std::find(slots.begin(), slots.end(), fb);
    if (at != slots.end()) *at = fb;
    if (bt != slots.end()) *bt = fa;
}

// The newcomer takes the state number directly, without SetPlayerState, and both the whole and the
// fine coordinates, so that the two forms of his place agree. A nonzero Played also bars him from
// being picked as a substitute again.
void SubstituteFigure(int16_t side, int16_t on, int16_t off) {
    MatchStateRecord& m = MatchState;
    const auto s = static_cast<size_t>(side & 1);
    m.ChangeRequest[s] = 0;
    SwapSlotFigures(side, on, off);
    MatchPlayerRecord& in = Fig(static_cast<int16_t>(FigureOf(side & 1, on & 15)));
    MatchPlayerRecord& out = Fig(static_cast<int16_t>(FigureOf(side & 1, off & 15)));
    out.OffPitch = 1;
    ++out.TakenOff;
    in.OnBench = 0;
    in.OffPitch = 0;
    in.Played = kTakesPart;
    in.State = out.State;
    in.X = out.X;
    in.Y = out.Y;
    in.X16 = out.X16;
    in.Y16 = out.Y16;
    in.FormationX = out.FormationX;
    in.FormationY = out.FormationY;
    ++m.SubstitutionsMade[s];
}

void MarkingUpdate() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    // Runs before the phase test, so the attacking side keeps following possession in phases
    // without marking.
    FollowPossession();
    if (!MarkingPhase(m.MatchPhase)) return;
    m.MarkerTaken.fill(0);
    const int attacking = m.AttackingSide & 1;
    const int defending = attacking ^ 1;
    const bool towardsHighY = m.OpeningSide == attacking;
    const int16_t goal = towardsHighY ? g.GoalLineBottomY : g.GoalLineTopY;
    const int16_t ballY = MatchPlayer[kBallFigure].Y;
    for (int slot = 0; slot < kSquadFigures; ++slot) {
        const int16_t a = m.TeamSlots[static_cast<size_t>(attacking)][static_cast<size_t>(slot)];
        if (LeftUnmarked(a)) continue;
        const MatchPlayerRecord& af = Fig(a);
        // Goal-side of him, on his line to the middle of the goal he attacks.
        const int l = std::abs(goal - af.Y) / 32 + 48;
        PolarToXY(DirectionTo(af.X, af.Y, g.CentreX, goal), l, 256);
        const int mx = af.X + m.VecSin;
        const int my = af.Y - m.VecCos;
        // An attacker more than 200 behind the ball, seen in his direction of attack, needs no
        // marker.
        if ((towardsHighY ? ballY - af.Y : af.Y - ballY) > kFarBehindBall) continue;
        int best = kFarAway;
        int16_t chosen = kNone;
        // The keepers and the men off the pitch stay out of the scan: their targets are never run to.
        const int16_t keeper = GoalkeeperOf(defending);
        for (int index = 0; index < kSquadFigures; ++index) {
            const auto d = static_cast<int16_t>(FigureOf(defending, index));
            MatchPlayerRecord& df = Fig(d);
            // Cleared ahead of the filter, so the keeper and men already marking lose their
            // offside marks as well.
            df.OffsideMark = 0;
            df.OffsideTimer = 0;
            if (d == keeper || !OnPitch(d) || m.MarkerTaken[static_cast<size_t>(d)] != 0 ||
                df.State == kStateOpenPlay || df.State == kStateWall)
                continue;
            // A defender is judged from a point a quarter of the way to his formation target: at X
            // 100 with target 200 he counts as standing at 125.
            const int px = (3 * df.X + df.FormationX) / 4;
            const int py = (3 * df.Y + df.FormationY) / 4;
            const int16_t h2 = DirectionTo(mx, my, px, py);
            // The two projections on the line between the points add up to the straight distance:
            // differences of 30 and 40 give 18 + 32 = 50. VecSin has to be saved before the second
            // call replaces it.
            PolarToXY(h2, std::abs(mx - px), 256);
            const int along = std::abs(m.VecSin);
            PolarToXY(h2, std::abs(my - py), 256);
            const int dist = along + std::abs(m.VecCos);
            // In phase 0 a defender's range grows with Tackling, so 50 lets him take a man less
            // than 270 away; at other phases the range limit falls away.
            if (dist < best && (dist < 3 * df.Tackling + 120 || m.MatchPhase != 0)) {
                best = dist;
                chosen = d;
            }
        }
        if (chosen == kNone) continue;
        Fig(chosen).FormationX = static_cast<int16_t>(mx);
        Fig(chosen).FormationY = static_cast<int16_t>(my);
        // A defender taken here is closed to later attackers in this update, so the slot order
        // decides who is served first.
        m.MarkerTaken[static_cast<size_t>(chosen)] = 1;
    }
}

// The timer starts when a man is found beyond the line and is counted down even if he gets back.
// With a FootFactor of 80 it starts at 20 and reaches 1 after 19 more steps; if he is still beyond
// then, his target moves 16 units onside.
void OffsideReturn() {
    const MatchStateRecord& m = MatchState;
    if (m.OffsideActive == 0 || m.MatchPhase != 0) return;
    const int side = m.Possession & 1;
    const bool towardsHighY = m.Possession == m.OpeningSide;
    const int16_t line = m.OffsideLine[static_cast<size_t>(side ^ 1)];
    for (int slot = 1; slot <= 10; ++slot) {
        const int16_t figure = m.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(slot)];
        MatchPlayerRecord& f = Fig(figure);
        const bool beyond = towardsHighY ? f.Y > line : f.Y < line;
        if (f.OffsideTimer != 0) --f.OffsideTimer;
        if (f.OffsideTimer == 0 && beyond)
            f.OffsideTimer = static_cast<int16_t>(100 - FootFactor(figure, f.Intelligence));
        if (f.OffsideTimer == 1 && beyond) {
            // Setting 2 makes the next countdown reach 1 again, so the target follows the line at
            // each step until he is back; after that the timer runs out.
            f.OffsideTimer = 2;
            f.FormationY = static_cast<int16_t>(towardsHighY ? line - 16 : line + 16);
        }
    }
}
