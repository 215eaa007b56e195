/*
 * Decides what a foul leads to: whether it is given, which card it brings and whether the victim
 * is hurt. QuietJudgeFoul returns the next BallState and, for the kinds that can bring a card,
 * goes through QuietBookPlayer, which has QuietCheckSendingOff act on the card. QuietHurtPlayer
 * stands apart from the judging and builds up injury points until the player has to leave. A
 * sending-off and an injury share the repair work afterwards, which finds a new goalkeeper where
 * needed and picks set-piece takers again.
 */
#include "predict/quietreferee.h"

#include <algorithm>

#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietattack.h"
#include "predict/scoreflash.h"

namespace {

constexpr int kPlayOn = 10;
constexpr int kFreeKick = 6;
constexpr int kPenalty = 8;
constexpr int kNoCard = 0;
constexpr int kYellow = 1;
constexpr int kRed = 3;
constexpr int kMaxKnocks = referee_detail::kMaxKnocks;
constexpr int kMaxInjuries = 3;
constexpr int kGoalEntry = 0; // the goalkeeper's PredictTactics entry

// A draw of 0..7 against a referee value: each call draws a fresh number.
bool Roll(int k) {
    // The value is a chance in eighths: 6 holds for draws 0 to 5, 0 never holds, and 8 or more
    // always does.
    return GameRandom() % 8 < RefereeValue(k);
}

// The referee sees the foul; a late call by the third value only where allowed.
bool Seen(bool lateCall) {
    // The calls add up. With values of 4, about one foul in four is missed, or one in eight when
    // the late call is allowed.
    if (Roll(0)) return true;
    if (Roll(1)) return true;
    return lateCall && Roll(2);
}

int Fouls(int side, int slot) {
    return SeriousFouls(side, slot) + MinorFouls(side, slot);
}

// The referee's rolls for a card come one at a time, each drawn only when the ones before held.
int CardForKind(int s, int p, int kind) {
    const int dismissals = SimSide(s).Get(PS::Dismissals);
    // For kinds 1 to 3 QuietJudgeFoul has added the present foul before it asks for the card.
    const bool cautionable = Fouls(s, p) > 1;
    switch (kind) {
        case 1:
            // Kind 1 starts from no card. A yellow needs Roll(2) to hold, Roll(3) to fail, more
            // than one foul and a player without a card.
            if (!Roll(2)) return kNoCard;
            if (Roll(3)) return kNoCard;
            return cautionable && SimSkill(s, p, PP::CardState) == 0 ? kYellow : kNoCard;
        case 2:
            if (!Roll(2)) return kRed;
            if (Roll(3)) return kRed;
            if (Roll(1)) return kRed;
            return cautionable && dismissals < 2 ? kYellow : kRed;
        case 3:
            // Kind 3 starts from yellow. Red needs Roll(2) to hold, Roll(3) to fail, more than one
            // foul and fewer than two dismissals on his side.
            if (!Roll(2)) return kYellow;
            if (Roll(3)) return kYellow;
            return cautionable && dismissals < 2 ? kRed : kYellow;
        case 6:
            // The two Roll(3) calls are separate draws, so the second can hold after the first has
            // failed.
            if (Roll(3)) {
                if (Roll(1)) return kYellow;
            }
            if (Roll(3) && SeriousFouls(s, p) < 2) return kYellow;
            return dismissals <= 1 ? kRed : kYellow;
        case 8: return Roll(3) ? kNoCard : kYellow;
        default: return kNoCard;
    }
}

// After the man in goal has left: his replacement takes the goalkeeper's place and entry (the swap of
// places hands him the -1 of the man who left). Off: the outfield player taken off for a reserve
// goalkeeper, -1 for none. The new goalkeeper, -1 when nobody is left on the pitch.
int PutNewKeeperInGoal(int side, int gone, int* off) {
    // Both callers take the old goalkeeper off the pitch before this and pick the takers again
    // after it.
    const int keeper = ReplaceGoalkeeper(side, off);
    if (keeper < 0) return -1;
    SwapPlayerPlaces(side, gone, keeper);
    SimPlayer(side, keeper).Set(PP::LineUpSlot, kGoalEntry);
    SimPlayer(side, gone).Set(PP::LineUpSlot, -1);
    MarkRostersStale();
    SimSide(side).Set(PS::Keeper, keeper);
    SimPlayer(side, keeper).Set(PP::PlayedInGoal, 1);
    return keeper;
}

// The slot now holding the place the man who left held, when on the pitch; else any outfield player.
int HeirOf(int side, int place, int gone) {
    // If nobody took over the place it can still lead to the man who left, so he is ruled out
    // first.
    const int heir = PredictGetFormationSlot(side, place);
    if (heir != gone && IsOnPitch(side, heir)) return heir;
    return AnyOutfieldOnPitch(side, gone);
}

} // namespace

// Side a is the fouled one, h its player and q the fouler. The injury is worked out after the
// judging, even when play goes on.
int referee_detail::DuelFoul(int a, int h, int q, int outcome) {
    const int kind = outcome == 3 ? 1 : 3;
    const int result = QuietJudgeFoul(ZoneForSide(a, BallX, BallY), kind, 1 - a, q, h);
    QuietHurtPlayer(a, h, kind, q);
    return result;
}

// Side f commits the foul with player x on player v, and the zone is the fouled side's view of the
// ball. Possession changes here only for a dive.
int QuietJudgeFoul(int zone, int kind, int f, int x, int v) {
    const int victimSide = 1 - f;
    const bool inBox = zone == 4 && f == MatchFlag(MF::DefendingSide);
    PredictPlayer& fouler = SimPlayer(f, x);
    switch (kind) {
        case 1:
            if (inBox ? QuietDecidePenalty(1, victimSide) == 0 : !Seen(false)) return kPlayOn;
            fouler.Add(PP::UnnecessaryFouls1, 1);
            QuietBookPlayer(f, x, 1);
            return inBox ? kPenalty : kFreeKick;
        case 2:
            if (ProvokesFoul(victimSide, v, x) != 0) {
                if (QuietDecidePenalty(8, victimSide) != 0) {
                    fouler.Add(PP::UnnecessaryFouls1, 1);
                    QuietBookPlayer(f, x, RestartType == 8 ? 6 : 2);
                    return kPenalty;
                }
                // A dive: the free kick goes to the side that was said to foul.
                QuietBookPlayer(victimSide, v, 8);
                // SimStep gives a free kick to the side PossessionSide names, so possession must
                // pass to f.
                SetMatchFlag(MF::PossessionSide, f);
                return kFreeKick;
            }
            if (QuietDecidePenalty(2, victimSide) == 0) return kPlayOn;
            fouler.Add(PP::UnnecessaryFouls1, 1);
            QuietBookPlayer(f, x, 2);
            return kPenalty;
        case 3:
            // Kinds 3 and 7 are given without asking Seen, so they cannot end in play going on.
            fouler.Add(PP::DirtyFouls, 1);
            QuietBookPlayer(f, x, 3);
            return kFreeKick;
        case 4:
            if (inBox ? QuietDecidePenalty(4, victimSide) == 0 : !Seen(true)) return kPlayOn;
            // The kinds counted as UnnecessaryFouls2 bring no card.
            fouler.Add(PP::UnnecessaryFouls2, 1);
            return inBox ? kPenalty : kFreeKick;
        case 5:
            if (!Seen(false)) return kPlayOn;
            fouler.Add(PP::UnnecessaryFouls2, 1);
            return kFreeKick;
        case 7: fouler.Add(PP::UnnecessaryFouls2, 1); return kFreeKick;
        default: return kPlayOn;
    }
}

// Limits come first: two misses or three penalties in the match, or two for the fouled side, rule
// out another. SimStep counts a penalty when it is taken, so one still waiting is not included. A
// clear view needs both rolls: with values of 4 that is one in four, so an ordinary foul gives a
// penalty one time in four and a contested fall three in four.
int QuietDecidePenalty(int kind, int v) {
    const PredictSide& fouled = SimSide(v);
    const PredictSide& other = SimSide(1 - v);
    if (fouled.Get(PS::MissedPenalties) + other.Get(PS::MissedPenalties) >= 2 ||
        fouled.Get(PS::PenaltiesAwarded) + other.Get(PS::PenaltiesAwarded) >= 3 ||
        fouled.Get(PS::PenaltiesAwarded) >= 2)
        return 0;
    if (PenaltyIncidentRecently(v, MatchMinute) != 0) return 0;
    bool clear = Roll(0);
    if (clear) clear = Roll(1);
    // For a contested fall a clear view is the one that sees the dive.
    return (kind == 8 ? !clear : clear) ? 1 : 0;
}

int QuietBookPlayer(int s, int p, int kind) {
    const int card = CardForKind(s, p, kind);
    if (card != kNoCard) {
        GiveCard(s, p, card);
        QuietCheckSendingOff(s, p);
    }
    return card;
}

int QuietCheckSendingOff(int s, int p) {
    const int card = SimSkill(s, p, PP::CardState);
    // Card states 2 and 3 both send the player off, though CardForKind itself never returns 2.
    if (card != 2 && card != 3) return card;
    TakePlayerOff(s, p, kSentOff);
    PredictSide& side = SimSide(s);
    if (p == side.Get(PS::Keeper)) {
        int off = -1;
        const int keeper = PutNewKeeperInGoal(s, p, &off);
        if (off >= 0) PickRetakers(s, off);
        if (keeper >= 0) PickRetakers(s, keeper);
    } else {
        PickRetakers(s, p);
    }
    // The side loses one man even when the goalkeeper goes, as a reserve goalkeeper comes on for
    // an outfield player.
    side.Add(PS::OnPitch, -1);
    side.Add(PS::Dismissals, 1);
    ListSendingOff(s, p);
    if (MatchFlag(MF::TickerMatch) != 0) LogScoreFlash(static_cast<int>(ScoreFlashKind::SentOff), s, p);
    ++MatchEventNumber;
    return card;
}

void QuietHurtPlayer(int V, int v, int kind, int x) {
    PredictPlayer& victim = SimPlayer(V, v);
    const int old = victim.Get(PP::OldInjury);
    const int aggression = SimSkill(1 - V, x, PP::Aggression);
    int divisor = 0;
    // An old injury makes the divisor smaller and the harm greater. With aggression 6 and no old
    // injury, kind 3 adds 6 / 2 = 3 points, while kind 1 adds 6 / 8 = 0 but still counts a knock.
    // A divisor of 0 or less adds nothing.
    if (kind == 3)
        divisor = 2 - old;
    else if (kind == 1 || kind == 6)
        divisor = 8 - 2 * old;
    else if (kind == 7)
        divisor = 10 - 2 * old;
    if (divisor > 0) {
        victim.Add(PP::Knocks, 1);
        victim.Add(PP::InjuryPoints, aggression / divisor);
        victim.Set(PP::Knocks, std::min(kMaxKnocks, victim.Get(PP::Knocks)));
    }

    // Nothing here lowers InjuryPoints, so a player who carries on in state 1 meets this test
    // again at his next knock. He then moves to state 2 without raising the match's injury count.
    if (victim.Get(PP::Resilience) <= victim.Get(PP::InjuryPoints) && MatchInjuryCount() < kMaxInjuries) {
        if (victim.Get(PP::InjuryState) == 1) {
            victim.Set(PP::InjuryType, PickInjuryType(victim.Get(PP::Knocks) / 2, kind));
            victim.Set(PP::InjuryState, 2);
        } else {
            const int type = PickInjuryType(victim.Get(PP::Knocks), kind);
            victim.Set(PP::InjuryType, type);
            SetMatchInjuryCount(MatchInjuryCount() + 1);
            if ((type >= 8 && type <= 11) || (type >= 26 && type <= 28)) {
                victim.Set(PP::InjuryState, 1);
                // Stamina is cut only where something remains: 9 becomes 1, but 8 stays 8.
                if (victim.Get(PP::Stamina) - 8 > 0) victim.Add(PP::Stamina, -8);
            } else {
                victim.Set(PP::InjuryState, 2);
            }
        }
    }

    if (victim.Get(PP::InjuryState) == 1) {
        if (MaySubstituteForOldInjury(V, v) != 0) victim.Set(PP::InjuryState, 2);
        PickRetakers(V, v);
    }
    // The status test keeps a player who has already left from being taken off twice.
    if (victim.Get(PP::InjuryState) != 2 || victim.Get(PP::Status) != kOnPitch) return;

    if (MatchFlag(MF::TickerMatch) != 0) {
        LogScoreFlash(static_cast<int>(ScoreFlashKind::CarriedOff), V, v);
        ++MatchEventNumber;
    }
    // Read before the substitution, which can change who is goalkeeper and who holds the place;
    // HeirOf needs the old place.
    const bool wasKeeper = v == SimSide(V).Get(PS::Keeper);
    const int place = victim.Get(PP::FormationSlot);
    TakePlayerOff(V, v, kCarriedOff);
    SubstitutePlayer(V, v);
    if (wasKeeper && !IsOnPitch(V, SimSide(V).Get(PS::Keeper))) {
        // No substitute came on: the best goalkeeper left on the pitch goes in goal.
        int off = -1;
        const int keeper = PutNewKeeperInGoal(V, v, &off);
        if (off >= 0) PickRetakers(V, off);
        if (keeper >= 0) PickRetakers(V, keeper);
    }
    PickRetakers(V, v);
    PickRetakers(V, SimSide(V).Get(PS::Keeper));
    // Without an heir the next step would play on with a ball holder who has left the pitch.
    if (MatchFlag(MF::PossessionSide) == V && BallHolder == v)
        BallHolder = static_cast<int8_t>(HeirOf(V, place, v));
}
