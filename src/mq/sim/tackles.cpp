/*
 * Plays one step of a challenge, fall, dive or handball for the figure being stepped. The three
 * slides share SlidingTackle, which moves the figure, advances the clip, lets SlideFoulTest settle
 * the tackle and a possible foul, and then lets SlideContact play the ball. The order matters,
 * because a foul sets MatchPhase to 1 and tests later in the same step read it. Distances and
 * sides come from CurrentX, CurrentY and CurrentTeam in MatchState, so these must already describe
 * the figure passed in. PolarToXY leaves its result in VecSin and VecCos, which are read straight
 * after it.
 */
#include "mq/sim/tackles.h"

#include <cstdlib>

#include "mq/sim/contact.h"
#include "mq/sim/firsttouch.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/skills.h"
#include "mq/sim/tackling.h"
#include "platform/random.h"

namespace {

// Values for RefereeAction; SlideCard takes 0 there to mean that the referee does nothing.
constexpr int16_t kRefereeWord = 7;
constexpr int16_t kRefereeYellow = 8;
constexpr int16_t kRefereeRed = 9;
// Carrier and ball count as reached only below this distance, so 15 is contact and 16 is not.
constexpr int kReach = 16;
constexpr int32_t kHalfHeight = 0x8000; // half a unit a step upwards, in 16.16

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// Measured from CurrentX and CurrentY, not from a figure passed in, so it is right only for the
// figure being stepped.
int DistanceToCarrier(const MatchPlayerRecord& c) {
    const MatchStateRecord& m = MatchState;
    return DirectedDistance(m.CurrentX, m.CurrentY, c.X, c.Y);
}

bool ValidFigure(int16_t figure) {
    return figure >= 0 && figure < kPlayerFigures;
}

// The kick is taken where the carrier stands, not where the offender does. MatchPhase leaves 0
// here, which keeps the rest of the step from counting a tackle or giving a second foul. The
// carrier must already have passed ValidFigure.
void AwardFreeKick(int16_t figure, int16_t carrier) {
    MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& c = Fig(carrier);
    m.FouledFig = static_cast<int8_t>(carrier);
    m.MatchPhase = 1;
    m.ClockGrace = 100;
    m.SetPieceX = c.X;
    m.SetPieceY = c.Y;
    m.PhaseSteps = 0;
    m.RefereeSignal = 20;
    m.OffendingTeam = m.CurrentTeam;
    m.RefereeSignalSteps = 180;
    m.OffenderFig = static_cast<int8_t>(figure);
}

// The offender as his side's deepest outfield player, with the ball in the middle of the pitch: a red.
void LastManRule(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const int side = SideOf(figure);
    const bool low = side == m.OpeningSide;
    // The side equal to OpeningSide has its deepest man at the smallest Y, the other side at the
    // largest, so the search starts from the opposite extreme. On equal Y the figure found first
    // stays the deepest.
    int best = low ? 10000 : 0;
    int16_t deepest = -1;
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto f = static_cast<int16_t>(FigureOf(side, index));
        if (IsGoalkeeper(f) || !OnPitch(f)) continue;
        const int y = Fig(f).Y;
        if (low ? y < best : y > best) {
            best = y;
            deepest = f;
        }
    }
    const int16_t ballX = MatchPlayer[kBallFigure].X;
    // The ball's X must be 413 to 1179. The red replaces whatever card the caller had already
    // chosen.
    if (deepest == figure && ballX > 412 && ballX < 1180) {
        Presentation().PlayMatchSound(SFX_EVENT12);
        m.RefereeAction = kRefereeRed;
    }
}

// Chooses the referee's answer to a foul by a slide; a goalkeeper gets none.
void SlideCard(int16_t figure, int16_t state) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (IsGoalkeeper(figure)) return;
    if (state == kStateSlideTackle) {
        m.RandomDraw = static_cast<int16_t>(GameRandom() % 100);
        // With a CardThreshold of 10, draws 0 to 10 give a red and 11 to 99 a yellow, so this
        // slide always costs at least a yellow.
        m.RefereeAction = m.RandomDraw <= m.CardThreshold ? kRefereeRed : kRefereeYellow;
        LastManRule(figure);
        return;
    }
    m.RandomDraw = static_cast<int16_t>(GameRandom() % 300);
    // With a CardThreshold of 10 and no warnings, a draw of 8 is a yellow, 12 is a word because it
    // divides by four, and 13 is nothing. From two warnings on, the foul is a yellow whatever the
    // draw.
    if (m.RandomDraw < m.CardThreshold || f.Warnings > 1) {
        m.RefereeAction = kRefereeYellow;
    } else if ((m.RandomDraw & 3) == 0) {
        m.RefereeAction = kRefereeWord;
        ++f.Warnings;
    }
    if (m.RefereeAction != 0) LastManRule(figure);
}

// Milder than SlideCard: the outcome is a word or a yellow, and the last man rule is not applied.
void ChargeCard(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (IsGoalkeeper(figure)) return;
    m.RandomDraw = static_cast<int16_t>(GameRandom() % 100);
    if (f.Warnings <= 10) return;
    const int draw = GameRandom() % 200;
    m.RefereeAction = draw < m.CardThreshold ? kRefereeYellow : kRefereeWord;
    ++f.Warnings;
}

// The challenge's common conditions: close to the carrier of the other side in open play, free of the ball.
bool Challenges(const MatchPlayerRecord& f, int16_t carrier) {
    const MatchStateRecord& m = MatchState;
    if (!ValidFigure(carrier)) return false;
    return DistanceToCarrier(Fig(carrier)) < kReach && m.Possession != m.CurrentTeam && f.HasBall == 0 &&
           m.MatchPhase == 0 && f.TouchCooldown == 0;
}

// What sets the three slides apart. The figure moves at speed while ShownFrame is below runFrames.
// foulDraw is the range of the draw held against FoulThreshold, so a smaller one fouls more often:
// a threshold of 10 gives 10 in 50 or 10 in 100.
struct Slide {
    int16_t clip;
    int16_t step;
    int16_t runFrames;
    int16_t speed;
    int foulDraw;
};

void SlideFoulTest(int16_t figure, int16_t state, const Slide& s, bool carrierAtFeet) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t carrier = m.LastToucher;
    if (!Challenges(f, carrier)) return;
    MatchPlayerRecord& c = Fig(carrier);
    // States are compared by number here, so the order of the state constants matters.
    if (c.State >= kStateKeeperTakeBall || SideOf(carrier) == m.CurrentTeam) return;
    // The tackle is resolved before the foul draw, so the carrier escapes or falls whether or not
    // a foul follows. A carrier whose Kicked is set gives 1 at once, which rules out a foul below.
    const int16_t kept = ResolveTackle(carrier, figure);
    const int draw = GameRandom() % s.foulDraw;
    if (draw >= m.FoulThreshold) return;
    // A carrier close to the ball is fair game, and a better tackler gets more room: Tackling 60
    // allows a distance of up to 5, Tackling 96 up to 8.
    if (c.BallDistance <= f.Tackling / 12) return;
    // No foul once the slide has played the ball (StateAux), when the carrier kept it, or when he
    // had it at his feet as the step began.
    if (f.StateAux != 0 || kept != 0 || carrierAtFeet || m.MatchPhase != 0) return;
    if (state == kStateSlideTackle) {
        CountUp(f.Stats.FoulsA);
        CountUp(f.Stats.FoulsC);
    } else if (state == kStateSlideTackleWin) {
        CountUp(f.Stats.FoulsA);
    } else {
        CountUp(f.Stats.FoulsD);
    }
    Presentation().InfoBar(INFOBAR_FOUL, 0, 0);
    AwardFreeKick(figure, carrier);
    SlideCard(figure, state);
}

// Adds to the ball's present velocity instead of replacing it. Y is subtracted because heading 0
// points towards smaller Y. The cooldown keeps Challenges false for this figure while it lasts.
void KnockOn(int16_t figure, int32_t power) {
    MatchStateRecord& m = MatchState;
    PolarToXY(Fig(figure).Facing, power, 256);
    m.BallVelZ = kHalfHeight;
    m.BallVelX += m.VecSin;
    Fig(figure).TouchCooldown = 16;
    m.BallVelY -= m.VecCos;
}

// The slide's touch of the ball. StateAux is set to 1 at the touch and checked on entry, so one
// slide plays the ball once.
void SlideContact(int16_t figure, int16_t state, bool carrierAtFeet) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    if (m.KeeperHolding != 0 || f.BallDistance >= kReach || f.StateAux != 0 || m.BallHeight >= 8) return;
    // Read before RecordBallTouch, which makes the tackler himself the last toucher.
    const int16_t carrier = m.LastToucher;
    if (state == kStateSlideTackleWin) {
        f.StateAux = 1;
        if (!carrierAtFeet) {
            KnockOn(figure, f.Power * 2560);
        } else {
            // The ball at the carrier's feet: the tackler takes it and runs on through the clip.
            f.HasBall = 1;
            f.State = kStateTackleRecover;
            PlaceBallAtFeet(figure);
        }
    } else {
        // The same push as KnockOn but a fifth harder, 3072 instead of 2560 for each point of
        // Power.
        PolarToXY(f.Facing, f.Power * 3072, 256);
        m.BallVelZ = kHalfHeight;
        f.StateAux = 1;
        m.BallVelX += m.VecSin;
        f.TouchCooldown = 16;
        m.BallVelY -= m.VecCos;
    }
    // A foul given earlier in this step has already moved MatchPhase off 0, so a fouling slide
    // earns no tackle in the statistics.
    if (m.MatchPhase == 0) {
        CountUp(f.Stats.Tackles);
        CountOwnBoxTackle(figure);
        if (ValidFigure(carrier)) CountUp(Fig(carrier).Stats.TimesTackled);
    }
    if (ValidFigure(carrier)) Fig(carrier).HasBall = 0;
    m.NoTouchSteps = 16;
    RecordBallTouch(figure);
    m.Possession = m.CurrentTeam;
    m.LastTeamToucher[static_cast<size_t>(m.CurrentTeam & 1)] = figure;
}

// The state is passed in because PlayClipThen may already have changed f.State when the tests
// below need to know which slide this is.
void SlidingTackle(int16_t figure, int16_t state, const Slide& s) {
    const MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t carrier = m.LastToucher;
    // Taken before SlideFoulTest, since resolving the tackle can put the carrier into another
    // state.
    const bool carrierAtFeet = ValidFigure(carrier) && Fig(carrier).State == kStateBallAtFeet;
    if (f.ShownFrame < s.runFrames) {
        MoveForward(figure, s.speed, 8);
        ClampToPitch();
    }
    PlayClipThen(figure, s.clip, s.step, kStateOpenPlay);
    SlideFoulTest(figure, state, s, carrierAtFeet);
    SlideContact(figure, state, carrierAtFeet);
    // The winning slide ends facing the other way: half a circle is 128 of 256, so facing 200
    // becomes 72.
    if (state == kStateSlideTackleWin && f.State == kStateOpenPlay)
        f.Facing = static_cast<int16_t>((f.Facing + 128) & 255);
}

} // namespace

void PS_SlideTackle(int16_t figure) {
    SlidingTackle(figure, kStateSlideTackle, {83, 1, 50, 160, 50});
}

void PS_SlideTackleWin(int16_t figure) {
    SlidingTackle(figure, kStateSlideTackleWin, {88, 1, 40, 128, 100});
}

void PS_SlideTackleLong(int16_t figure) {
    SlidingTackle(figure, kStateSlideTackleLong, {89, 2, 50, 160, 100});
}

// A charge can foul, and apart from that can knock the carrier off his stride. Kicked is read
// first, so the whole step judges by its value on entry and a charge already marked does neither
// again.
void PS_ShoulderCharge(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const bool charged = f.Kicked != 0;
    MoveForward(figure, 140, 8);
    PlayClipThen(figure, 74, 1, kStateOpenPlay);
    const int16_t carrier = m.LastToucher;
    if (Challenges(f, carrier) && Fig(carrier).State <= kStateRunToReceive &&
        SideOf(carrier) != m.CurrentTeam) {
        // Drawn from 1000, so a FoulThreshold of 10 fouls in 10 of 1000 eligible steps, far less
        // often than a slide.
        const int draw = GameRandom() % 1000;
        if (draw < m.FoulThreshold && Fig(carrier).BallDistance > f.Tackling / 12 && !charged &&
            m.MatchPhase == 0) {
            CountUp(f.Stats.FoulsB);
            Presentation().InfoBar(INFOBAR_PUSHING, 0, 0);
            AwardFreeKick(figure, carrier);
            ChargeCard(figure);
        }
    }
    if (m.KeeperHolding == 0 && f.BallDistance < kReach && !charged && m.BallHeight < 8 &&
        ValidFigure(carrier)) {
        MatchPlayerRecord& c = Fig(carrier);
        // The carrier must fail his dribbling test: Dribble 80 fails in 20 of 81 draws, Dribble 1
        // to 49 every time.
        if (SkillDraw(c.Dribble, 100) > c.Dribble) {
            MarkContact(figure, kStateShoulderCharge);
            // The test for 0 keeps the remainder from dividing by zero; the new speed is always
            // below the old one.
            if (c.Speed != 0) c.Speed = static_cast<uint16_t>(GameRandom() % c.Speed);
            c.TouchCooldown = 16;
            // After a foul in this same step MatchPhase is 1, so the carrier is not made to
            // stumble as well.
            if (m.MatchPhase == 0 && carrier != figure) {
                SetPlayerState(carrier, kStateStumble);
                if (f.Power > c.Power) {
                    // The ball runs on ahead of the falling carrier.
                    PolarToXY(c.Facing, f.Power * 2048, 256);
                    m.BallVelX += m.VecSin;
                    m.BallVelZ = kHalfHeight;
                    m.BallVelY -= m.VecCos;
                }
            }
        }
    }
    // Past frame 32 he may break off early, with Intelligence as the chance in a hundred: 60 at
    // home, but 31 on a foreign flank, where FootFactor halves it and adds 1.
    const int broken = GameRandom() % 100;
    if (broken < FootFactor(figure, f.Intelligence) && f.Frame > 32) SetPlayerState(figure, kStateOpenPlay);
}

// Follows a slide that took the ball from the carrier's feet. It plays the same clip 88 as the
// winning slide, carries the ball along, and makes the same half turn at the end.
void PS_TackleRecover(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    if (f.ShownFrame < 40) {
        MoveForward(figure, 128, 8);
        ClampToPitch();
    }
    PlayClipThen(figure, 88, 3, kStateOpenPlay);
    if (f.HasBall != 0) PlaceBallAtFeet(figure);
    if (f.State == kStateOpenPlay) f.Facing = static_cast<int16_t>((f.Facing + 128) & 255);
}

void PS_Stumble(int16_t figure) {
    PlayClipThen(figure, 81, 1, kStateOpenPlay);
    MoveForward(figure, 64, 1);
}

void PS_Dive(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // Read before MarkContact, so a dive already marked does not try the referee again.
    const bool dived = f.Kicked != 0;
    PlayClipThen(figure, 84, 1, kStateOpenPlay);
    MoveForward(figure, 0, 2);
    if (dived) return;
    MarkContact(figure, kStateDive);
    const int draw = GameRandom() % 100;
    // Dribble is the chance in a hundred that the dive is believed: with 70, draws 0 to 69 win the
    // free kick.
    if (draw >= f.Dribble) return;
    const int other = SideOf(figure) ^ 1;
    m.FouledFig = static_cast<int8_t>(figure);
    m.SetPieceX = m.CurrentX;
    m.SetPieceY = m.CurrentY;
    m.OffendingTeam = static_cast<uint8_t>(other);
    m.MatchPhase = 1;
    m.ClockGrace = 100;
    // Nobody need have touched him, so the figure in the other side's slot 0 is named as offender.
    m.OffenderFig = static_cast<int8_t>(m.TeamSlots[static_cast<size_t>(other)][0]);
    m.PhaseSteps = 0;
}

void PS_Jockey(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    TurnTowards(figure, DirectionTo(f.X, f.Y, m.BallAheadX2, m.BallAheadY2));
    PlayClipThen(figure, 1, 1, kStateOpenPlay);
    // Holding the frame at 30 or below keeps the pose while he waits for one of the exits below.
    if (f.Frame > 30) f.Frame = 30;
    const int other = SideOf(figure) ^ 1;
    const int16_t c = m.Chaser[static_cast<size_t>(other)];
    // Must come before Fig(c), since kNoChaser names no figure.
    if (m.MatchPhase >= 6 || c == kNoChaser || m.Possession == m.CurrentTeam) {
        SetPlayerState(figure, kStateRunToFormationSpot);
        return;
    }
    const int16_t a = AimAtGoal(c, 1, static_cast<int16_t>(other));
    const int e = DirectionTo(Fig(c).X, Fig(c).Y, m.CurrentX, m.CurrentY) - a;
    // He goes on waiting while he stands within 16 of 256 of the chaser's line to goal and three
    // quarters of his distance to the ball is no less than the chaser's. The 240 covers the wrap:
    // headings 250 and 4 differ by 246 but lie 10 apart. With the chaser 30 from the ball he waits
    // at 40 (30) and goes at 39 (29).
    if ((std::abs(e) >= 240 || std::abs(e) <= 16) && f.BallDistance * 75 / 100 >= Fig(c).BallDistance) return;
    f.Speed = 100;
    SetPlayerState(figure, kStateOpenPlay);
}

void PS_Handball(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    TurnTowards(figure, static_cast<int16_t>(f.BallDirection));
    const bool touched = f.Kicked != 0;
    PlayClipThen(figure, 93, 1, kStateStand);
    if (touched || NotWithin(m.CurrentX, m.CurrentY, ball.X, ball.Y, 12, 16) != 0) return;
    MarkContact(figure, kStateHandball);
    PolarToXY(f.Facing, kFixedOne, 256);
    // The velocity is set outright, so the ball loses its old course and leaves along the figure's
    // facing.
    m.BallVelX = m.VecSin;
    m.BallVelY = -m.VecCos;
    m.BallVelZ = VzForHeight(HeightVzTable2, m.BallHeight);
    // Given only in open play: a foul already being dealt with keeps its award and its card.
    if (m.MatchPhase != 0) return;
    CountUp(f.Stats.Handballs);
    Presentation().InfoBar(INFOBAR_HANDBALL, 0, 0);
    m.FouledFig = static_cast<int8_t>(m.LastToucher);
    m.MatchPhase = 1;
    m.SetPieceX = m.CurrentX;
    m.SetPieceY = m.CurrentY;
    m.ClockGrace = 100;
    m.PhaseSteps = 0;
    m.OffendingTeam = m.CurrentTeam;
    CountUp(f.Stats.FoulsB);
    m.OffenderFig = static_cast<int8_t>(figure);
}
