/*
 * Settles a contest between the man on the ball and one opponent, and decides what follows a foul.
 * ResolveDuel deals with a clean tackle itself; a foul is first told by FoulCommentary, then
 * judged by PunishFoul, and last HurtPlayerInPlay is called for the fouled holder. PunishFoul asks
 * DecidePenalty or RefereeSeesFoul for a verdict where the kind of foul needs one, and is also the
 * way in for fouls outside a duel. The result is left in BallState, RestartType and the match
 * flags, while a second set of flags steers which commentary lines are recorded, replayed or shown
 * live.
 */
#include "predict/duels.h"

#include <algorithm>

#include "platform/random.h"
#include "predict/cards.h"
#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

constexpr int kMaxKnocks = 7;
constexpr int kPenaltyArea = 4;
constexpr int kShootingRange = 3;
// RestartType after a tackle or a foul that leaves the ball with the challenger.
constexpr uint8_t kRestartChallenge = 10;
// RestartType of a penalty being taken.
constexpr uint8_t kRestartPenalty = 8;
// Commentary display kinds.
constexpr int16_t kKindShort = 1;
constexpr int16_t kKindFoul = 2;
constexpr int16_t kKindAppeal = 3;
constexpr int16_t kKindPlay = 4;
constexpr int16_t kKindDecision = 7;

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

void GoRecording() {
    SetMatchFlag2(MF2::LiveCommentary, 0);
    SetMatchFlag2(MF2::RecordCommentary, 1);
}

// A key moment: when the move is being recorded, the next line ends it and it is replayed.
void MarkReplay() {
    if (StartRecording() == 1) SetMatchFlag2(MF2::ReplayMark, 1);
}

void NoReplay() {
    SetMatchFlag2(MF2::NoReplayMark, 1);
}

// An unfilled slot or a missing name gives an empty string, so the commentary arguments built here
// are never null.
const char* NameOf(int side, int slot) {
    const char* name = IsFilledSlot(side, slot) ? PlayerNameText(side, slot) : nullptr;
    return name != nullptr ? name : "";
}

// A draw of 0 .. 7 against a referee value, a fresh one each time.
bool Roll(int k) {
    // A value of 3 succeeds on draws 0, 1 and 2, three times in eight; 0 never succeeds and 8 or
    // more always does.
    return GameRandom() % 8 < RefereeValue(k);
}

// The referee's clear view: a roll against the first value and then one against the second.
bool ClearView() {
    // Both rolls must succeed: with values 4 and 4 that is one chance in four. The second number
    // is drawn only if the first roll passes.
    if (!Roll(0)) return false;
    return Roll(1);
}

// Play stops for a set piece of the side.
void StopFor(int side, uint8_t state) {
    // This replaces the BallState a caller set for play going on, so it has to come after that
    // assignment.
    BallState = state;
    SetMatchFlag2(MF2::PlayStopped, 1);
    SetMatchFlag(MF::PossessionSide, side);
}

// The free kick's line: within shooting range a key moment shown at once, elsewhere one left out of
// the move's replay.
void FreeKickLine(int side, const char* otherTeam) {
    if (ZoneForSide(side, BallX, BallY) == kShootingRange) {
        // The mark must be set before the line, because it is the next line that ends the recorded
        // move.
        MarkReplay();
        Commentate("0151", kKindDecision, SideNameText(side), otherTeam);
        GoLive();
    } else {
        NoReplay();
        Commentate("0152", kKindDecision, SideNameText(side), otherTeam);
    }
}

} // namespace

void ResolveDuel(int outcome) {
    // Copied up front because PunishFoul can hand PossessionSide to the other team through
    // StopFor, and the injury call after it still needs the holder's own side.
    const int side = MatchFlag(MF::PossessionSide);
    const int holder = BallHolder;
    const int challenger = Challenger;
    const int other = 1 - side;
    switch (outcome) {
        case kNoContest: BallState = kHolderActs; return;
        case kHolderBeatsMan:
            SimPlayer(side, holder).Add(PP::KeptPossession, 1);
            SimPlayer(side, holder).Add(PP::ChallengesAvoided, 1);
            BallState = kHolderActs;
            return;
        case kBallWonCleanly:
        case kFoul:
        case kBadFoul: break;
        default: return;
    }
    // Nobody contests the ball: the holder plays on.
    if (!IsFilledSlot(other, challenger)) {
        BallState = kHolderActs;
        return;
    }
    if (outcome == kBallWonCleanly) {
        if (MatchFlag2(MF2::RecordCommentary) != 0) NoReplay();
        Commentate("0180", kKindPlay, NameOf(side, holder), NameOf(other, challenger));
        PredictPlayer& h = SimPlayer(side, holder);
        const int aggression = SimSkill(other, challenger, PP::Aggression);
        // A hard tackle leaves a knock, but no injury yet.
        if (GameRandom() % 100 < aggression) {
            // Aggression 40 gives a 40 in 100 chance of a knock and adds 40 / 8 = 5 injury points.
            // Below 8 the division gives no points, but the knock still counts.
            h.Add(PP::InjuryPoints, aggression / 8);
            h.Set(PP::Knocks, std::min(kMaxKnocks, h.Get(PP::Knocks) + 1));
        }
        RestartType = kRestartChallenge;
        BallState = kBallWonInTackle;
        return;
    }
    const int kind = outcome == kFoul ? kFoulInChallenge : kDirtyFoul;
    // The zone is taken for the holder's side, the fouled one, as PunishFoul and FoulCommentary
    // expect.
    const int zone = ZoneForSide(side, BallX, BallY);
    FoulCommentary(other, challenger, holder, zone, kind);
    PunishFoul(zone, kind, other, challenger, holder);
    HurtPlayerInPlay(side, holder, kind, challenger);
}

// Most branches first set the BallState for play going on; a decision for a set piece then
// overwrites it through StopFor, and a refusal just returns and leaves it standing.
void PunishFoul(int zone, int kind, int foulSide, int fouler, int victim) {
    foulSide &= 1;
    const int victimSide = 1 - foulSide;
    // Two conditions: the ball is in zone 4 as the fouled side sees it, and the fouling side is
    // the one defending. DefendingSide is not touched by StopFor.
    const bool inBox = zone == kPenaltyArea && foulSide == MatchFlag(MF::DefendingSide);
    PredictPlayer& f = SimPlayer(foulSide, fouler);
    switch (kind) {
        case kFoulInChallenge:
            RestartType = kRestartChallenge;
            BallState = kBallWonInTackle;
            if (inBox) {
                // When refused, the challenger's foul goes uncounted and unbooked.
                if (DecidePenalty(kFoulInChallenge, victimSide) == 0) return;
                f.Add(PP::UnnecessaryFouls1, 1);
                BookPlayer(foulSide, fouler, kFoulInChallenge);
                StopFor(victimSide, kPenaltyKickState);
                return;
            }
            if (RefereeSeesFoul(kFoulInChallenge, victimSide) == 0) {
                NoReplay();
                return;
            }
            f.Add(PP::UnnecessaryFouls1, 1);
            BookPlayer(foulSide, fouler, kFoulInChallenge);
            NoReplay();
            StopFor(victimSide, kFreeKickState);
            return;
        case kFoulOnKeeper:
            BallState = kLooseBallContest;
            // A contested fall is judged as kDive, which turns the referee's test round: the
            // penalty is given when he lacks the clear view.
            if (ProvokesFoul(victimSide, victim, fouler) != 0) {
                if (DecidePenalty(kDive, victimSide) != 0) {
                    f.Add(PP::UnnecessaryFouls1, 1);
                    // This branch has not written RestartType, so it still tells which restart led
                    // to the challenge.
                    BookPlayer(foulSide, fouler,
                               RestartType == kRestartPenalty ? kFallAtPenaltyRestart : kFoulOnKeeper);
                    StopFor(victimSide, kPenaltyKickState);
                    return;
                }
                // The referee judges a dive: the diver is booked and the other side has the free kick.
                Commentate("0210", kKindFoul, NameOf(victimSide, victim));
                BookPlayer(victimSide, victim, kDive);
                StopFor(foulSide, kFreeKickState);
                GoRecording();
                SetMatchFlag2(MF2::MoveStartMark, 1);
                NoReplay();
                return;
            }
            // The zone plays no part for this kind: the foul goes to the penalty decision wherever
            // the ball is.
            if (DecidePenalty(kFoulOnKeeper, victimSide) == 0) {
                NoReplay();
                return;
            }
            f.Add(PP::UnnecessaryFouls1, 1);
            BookPlayer(foulSide, fouler, kFoulOnKeeper);
            StopFor(victimSide, kPenaltyKickState);
            return;
        case kDirtyFoul:
            // Never a penalty, wherever it happens.
            BallState = kBallWonInTackle;
            f.Add(PP::DirtyFouls, 1);
            RestartType = kRestartChallenge;
            BookPlayer(foulSide, fouler, kDirtyFoul);
            NoReplay();
            StopFor(victimSide, kFreeKickState);
            return;
        case kDefenderFoulLate:
            BallState = kBallWonInTackle;
            if (inBox) {
                if (DecidePenalty(kDefenderFoulLate, victimSide) == 0) return;
                f.Add(PP::UnnecessaryFouls2, 1);
                StopFor(victimSide, kPenaltyKickState);
                return;
            }
            if (RefereeSeesFoul(kDefenderFoulLate, victimSide) != 0) {
                StopFor(victimSide, kFreeKickState);
                f.Add(PP::UnnecessaryFouls2, 1);
            }
            NoReplay();
            return;
        case kDefenderFoulLoose:
            // Set before the referee is asked, so the fouled man is marked out of the move even
            // when play goes on.
            SimPlayer(victimSide, victim).Set(PP::OutOfMove, 1);
            BallState = kLooseBallContest;
            if (RefereeSeesFoul(kDefenderFoulLoose, victimSide) == 0) return;
            StopFor(victimSide, kFreeKickState);
            f.Add(PP::UnnecessaryFouls2, 1);
            return;
        case kAttackerFoulOnKeeper:
            // No roll is made here; the free kick is certain, so its line is written directly
            // instead of through RefereeSeesFoul.
            StopFor(victimSide, kFreeKickState);
            f.Add(PP::UnnecessaryFouls2, 1);
            Commentate("0152", kKindDecision, SideNameText(victimSide), SideNameText(foulSide));
            GoRecording();
            return;
        default: return;
    }
}

int RefereeSeesFoul(int kind, int side) {
    side &= 1;
    const char* otherTeam = SideNameText(1 - side);
    // One success in two is enough, unlike the clear view for a penalty: with values 4 and 4 the
    // foul is seen three times in four. The late kind gets a third roll, which at 4 raises that to
    // seven in eight.
    bool seen = Roll(0);
    if (!seen) seen = Roll(1);
    if (seen) {
        FreeKickLine(side, otherTeam);
        return 1;
    }
    // A late call names the fouled side only.
    if (kind == kDefenderFoulLate && Roll(2)) {
        FreeKickLine(side, "");
        return 1;
    }
    NoReplay();
    Commentate("0158", kKindFoul, SideNameText(side));
    return 0;
}

int DecidePenalty(int kind, int side) {
    side &= 1;
    const char* team = SideNameText(side);
    MarkReplay();
    Commentate("0140", kKindAppeal, team);
    GoLive();
    const PredictSide& fouled = SimSide(side);
    const PredictSide& other = SimSide(1 - side);
    // Caps on penalties, counted over both sides except the last test. With one awarded to each
    // side another is possible; with one and two the total of 3 refuses it, and a side that
    // already has two gets no more.
    if (fouled.Get(PS::MissedPenalties) + other.Get(PS::MissedPenalties) >= 2 ||
        fouled.Get(PS::PenaltiesAwarded) + other.Get(PS::PenaltiesAwarded) >= 3 ||
        fouled.Get(PS::PenaltiesAwarded) >= 2) {
        Commentate("0142", kKindFoul, team);
        return 0;
    }
    // Refused with no verdict line, though the appeal has already been told.
    if (PenaltyIncidentRecently(side, MatchMinute) != 0) return 0;
    const bool clear = ClearView();
    // For a fall that may be a dive, the clear view is the one that sees the dive.
    if (kind == kDive ? !clear : clear) {
        Commentate("0141", kKindPlay, team);
        return 1;
    }
    Commentate("0142", kKindFoul, team);
    // GoLive was called for the appeal, so a refusal returns to recording and marks a new move.
    // For a dive PunishFoul does this itself, after its own line and the booking.
    if (kind != kDive) {
        SetMatchFlag2(MF2::RecordCommentary, 1);
        SetMatchFlag2(MF2::MoveStartMark, 1);
        SetMatchFlag2(MF2::LiveCommentary, 0);
    }
    return 0;
}

void FoulCommentary(int foulSide, int fouler, int victim, int zone, int kind) {
    foulSide &= 1;
    const int victimSide = 1 - foulSide;
    const bool inBox = zone == kPenaltyArea && foulSide == MatchFlag(MF::DefendingSide);
    // The fouled player is the victim passed: at a cross he need not be the man on the ball.
    const char* fouled = NameOf(victimSide, victim);
    const char* offender = NameOf(foulSide, fouler);
    switch (kind) {
        case kFoulInChallenge:
            if (inBox)
                Commentate("0182", kKindShort, fouled, offender);
            else
                Commentate("0183", kKindFoul, fouled, offender);
            return;
        case kFoulOnKeeper: Commentate("0186", kKindShort, fouled, offender); return;
        case kDirtyFoul: Commentate("0181", kKindAppeal, fouled, offender); return;
        case kDefenderFoulLate:
            if (inBox) {
                // Shown is tested first, so ViewRandom is drawn only for a match on view;
                // otherwise the milder choice of line stands.
                const bool worse = Shown() && ViewRandom() % 2 != 0;
                Commentate(worse ? "0185" : "0184", kKindShort, fouled, offender);
            } else {
                Commentate("0184", kKindFoul, fouled, offender);
            }
            return;
        case kDefenderFoulLoose:
        case kAttackerFoulOnKeeper:
            MarkReplay();
            Commentate(kind == kDefenderFoulLoose ? "0185" : "0187", kKindPlay, fouled, offender);
            GoLive();
            return;
        default: return;
    }
}
