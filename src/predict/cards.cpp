#include "predict/cards.h"

#include <algorithm>
#include <string>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/duels.h"
#include "predict/matchops.h"
#include "predict/matchscreen.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/sides.h"
#include "predict/teamscreens.h"

namespace {

constexpr int kNoCard = 0;
constexpr int kYellow = 1;
constexpr int kRed = 3;
constexpr int kMaxKnocks = 7;
constexpr int kMaxInjuries = 3;
constexpr int kGoalEntry = 0; // the goalkeeper's tactics entry
// Commentary display kinds.
constexpr int16_t kKindSentOff = 2;
constexpr int16_t kKindSecondYellow = 3;
constexpr int16_t kKindBooked = 4;
constexpr int16_t kKindInjury = 7;

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

// A key moment: when the move is being recorded, the next line ends it and it is replayed.
void MarkReplay() {
    if (StartRecording() == 1) SetMatchFlag2(MF2::ReplayMark, 1);
}

// One chance in n, for what is only shown.
bool ViewChance(int n) {
    return Shown() && ViewRandom() % n == 0;
}

const char* NameOf(int side, int slot) {
    const char* name = IsFilledSlot(side, slot) ? PlayerNameText(side, slot) : nullptr;
    return name != nullptr ? name : "";
}

// A draw of 0 .. 7 against a referee value, a fresh one each time.
bool Roll(int k) {
    return GameRandom() % 8 < RefereeValue(k);
}

int TotalFouls(int side, int slot) {
    return SeriousFouls(side, slot) + MinorFouls(side, slot);
}

// The referee's rolls come one at a time, each drawn only when the ones before it held.
int CardFor(int side, int slot, int kind) {
    const int dismissals = SimSide(side).Get(PS::Dismissals);
    const bool repeated = TotalFouls(side, slot) > 1;
    switch (kind) {
        case kFoulInChallenge:
            if (!Roll(2)) return kNoCard;
            if (Roll(3)) return kNoCard;
            return repeated && SimSkill(side, slot, PP::CardState) == 0 ? kYellow : kNoCard;
        case kFoulOnKeeper:
            if (!Roll(2)) return kRed;
            if (Roll(3)) return kRed;
            if (Roll(1)) return kRed;
            return repeated && dismissals < 2 ? kYellow : kRed;
        case kDirtyFoul:
            if (!Roll(2)) return kYellow;
            if (Roll(3)) return kYellow;
            return repeated && dismissals < 2 ? kRed : kYellow;
        case kFallAtPenaltyRestart:
            if (Roll(3)) {
                if (Roll(1)) return kYellow;
            }
            if (Roll(3)) {
                if (SeriousFouls(side, slot) < 2) return kYellow;
            }
            return dismissals > 1 ? kYellow : kRed;
        case kDive: return Roll(3) ? kNoCard : kYellow;
        default: return kNoCard;
    }
}

// The line that may follow a card, by the kind of foul and the player's new CardState; null for none.
const char* ReasonCode(int kind, int cardState) {
    switch (kind) {
        case kFoulInChallenge: return cardState == 1 ? "0206" : nullptr;
        case kFoulOnKeeper: return cardState == 3 ? "0207" : "0205";
        case kDirtyFoul: return cardState == 1 ? "0206" : (cardState == 2 ? "0204" : "0207");
        case kFallAtPenaltyRestart: return cardState == 1 ? "0208" : "0205";
        case kDive: return cardState == 3 ? nullptr : "0206";
        default: return nullptr;
    }
}

int CountOnPitch(int side) {
    int n = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (IsOnPitch(side, slot)) ++n;
    return n;
}

// "They are down to ten": one time in two, the side's men left once the player has gone.
void MaySayMenLeft(int side) {
    if (!Shown() || ViewRandom() % 2 == 0) return;
    GoLive();
    const std::string left = std::to_string(CountOnPitch(side) - 1);
    Commentate("0209", kKindBooked, SideNameText(side), left.c_str());
}

// After the man in goal has left: the reserve goalkeeper brought on for an outfield player, or the best
// goalkeeper on the pitch, takes the goalkeeper's place and entry (the swap of places hands him the -1
// of the man who left). -1 when nobody is left on the pitch.
int PutNewKeeperInGoal(int side, int gone) {
    int off = -1;
    const int keeper = ReplaceGoalkeeper(side, &off);
    if (keeper < 0) return -1;
    SwapPlayerPlaces(side, gone, keeper);
    SimPlayer(side, keeper).Set(PP::LineUpSlot, kGoalEntry);
    SimPlayer(side, gone).Set(PP::LineUpSlot, -1);
    MarkRostersStale();
    SimSide(side).Set(PS::Keeper, keeper);
    SimPlayer(side, keeper).Set(PP::PlayedInGoal, 1);
    if (off >= 0) PickRetakers(side, off);
    return keeper;
}

bool HumanChooses(int side) {
    return IsHumanSide(side) != 0 && MatchFlag(MF::HumanPlays) != 0;
}

// The human manager makes his own change on the changes menu, which may leave the place empty (as it
// does at once headless, with no menu installed): true when it did, so that the place is filled as a
// computer side's would be. The menu must not disturb what the man leaving left behind for that.
bool HumanLeftPlaceEmpty(int side, int place) {
    const uint8_t left = LeftLineUpSlot;
    StoppageTeamScreen();
    LeftLineUpSlot = left;
    return !IsOnPitch(side, PredictGetFormationSlot(side, place));
}

// A substitute for the injured player where the side can still make one; a goalkeeper nobody replaces
// from the bench would stay the side's Keeper off the pitch, so the best goalkeeper left goes in goal.
void ReplaceInjured(int side, int player, bool wasKeeper) {
    SubstitutePlayer(side, player);
    if (wasKeeper && !IsOnPitch(side, SimSide(side).Get(PS::Keeper))) PutNewKeeperInGoal(side, player);
}

void CarryOff(int side, int player) {
    PredictSide& s = SimSide(side);
    const bool wasKeeper = player == s.Get(PS::Keeper);
    const int place = SimSkill(side, player, PP::FormationSlot);
    if (MatchFlag(MF::TickerMatch) != 0) {
        LogScoreFlash(static_cast<int>(ScoreFlashKind::CarriedOff), side, player);
        ++MatchEventNumber;
    }
    TakePlayerOff(side, player, kCarriedOff);
    if (!HumanChooses(side) || HumanLeftPlaceEmpty(side, place)) ReplaceInjured(side, player, wasKeeper);
    // A set-piece taker carried off is replaced whoever's side he is on.
    PickRetakers(side, player);
    PickRetakers(side, s.Get(PS::Keeper));
}

bool PlaysOn(int injuryType) {
    return (injuryType >= 8 && injuryType <= 11) || (injuryType >= 26 && injuryType <= 28);
}

} // namespace

int BookPlayer(int side, int player, int kind) {
    if (!IsOnPitch(side, player)) return kNoCard;
    const int card = CardFor(side, player, kind);
    if (card == kNoCard) return card;
    GiveCard(side, player, card);
    const int cardState = SimSkill(side, player, PP::CardState);
    // The reason is picked now and perhaps shown last.
    char reason[kCommentaryTextMax + 1] = "";
    const char* reasonCode = ReasonCode(kind, cardState);
    if (reasonCode != nullptr && Shown())
        CopyCommentary(reason, PickCommentary(reasonCode, CommentaryBuffer));
    const char* name = NameOf(side, player);
    if (cardState == 1) {
        MarkReplay();
        Commentate("0200", kKindBooked, name);
    } else {
        if (cardState == 2) Commentate("0201", kKindSecondYellow, name);
        MarkReplay();
        Commentate("0203", kKindSentOff, name);
        MaySayMenLeft(side);
    }
    GoLive();
    if (reason[0] != 0 && ViewChance(4)) ShowCommentary(reason, name, nullptr, kKindBooked);
    CheckSendingOff(side, player);
    return card;
}

int CheckSendingOff(int side, int player) {
    const int card = SimSkill(side, player, PP::CardState);
    if (card != 2 && card != 3) return card;
    // A man already off the pitch is not sent off twice.
    if (!IsOnPitch(side, player)) return card;
    PredictSide& s = SimSide(side);
    const bool wasKeeper = player == s.Get(PS::Keeper);
    TakePlayerOff(side, player, kSentOff);
    if (wasKeeper) {
        if (!HumanChooses(side) || HumanLeftPlaceEmpty(side, 0)) PutNewKeeperInGoal(side, player);
        PickRetakers(side, s.Get(PS::Keeper));
    } else {
        PickRetakers(side, player);
    }
    s.Add(PS::OnPitch, -1);
    s.Add(PS::Dismissals, 1);
    ListSendingOff(side, player);
    if (Shown()) DrawScoreboard(1);
    if (MatchFlag(MF::TickerMatch) != 0)
        LogScoreFlash(static_cast<int>(ScoreFlashKind::SentOff), side, player);
    ++MatchEventNumber;
    return card;
}

void HurtPlayerInPlay(int side, int player, int kind, int fouler) {
    PredictPlayer& victim = SimPlayer(side, player);
    const int other = 1 - (side & 1);
    const bool oldInjury = victim.Get(PP::OldInjury) != 0;
    int divisor = 0;
    switch (kind) {
        case kDirtyFoul: divisor = oldInjury ? 1 : 2; break;
        case kFoulInChallenge:
        case kFallAtPenaltyRestart: divisor = oldInjury ? 6 : 8; break;
        case kAttackerFoulOnKeeper: divisor = oldInjury ? 8 : 10; break;
        default: break;
    }
    if (divisor > 0) {
        victim.Add(PP::Knocks, 1);
        const int aggression = IsFilledSlot(other, fouler) ? SimSkill(other, fouler, PP::Aggression) : 0;
        victim.Add(PP::InjuryPoints, aggression / divisor);
    }
    victim.Set(PP::Knocks, std::min(kMaxKnocks, victim.Get(PP::Knocks)));
    // A man already gone (a diver just sent off) takes no injury.
    if (!IsOnPitch(side, player)) return;

    const char* name = NameOf(side, player);
    const char* foulerName = NameOf(other, fouler);
    if (victim.Get(PP::InjuryPoints) >= victim.Get(PP::Resilience) && MatchInjuryCount() < kMaxInjuries) {
        if (victim.Get(PP::InjuryState) == 1) {
            victim.Set(PP::InjuryType, PickInjuryType(victim.Get(PP::Knocks) / 2, kind));
            MarkReplay();
            Commentate("0224", kKindInjury, name, foulerName);
            victim.Set(PP::InjuryState, 2);
        } else {
            const int type = PickInjuryType(victim.Get(PP::Knocks), kind);
            victim.Set(PP::InjuryType, type);
            MarkReplay();
            Commentate("0220", kKindInjury, name, foulerName);
            SetMatchInjuryCount(MatchInjuryCount() + 1);
            if (PlaysOn(type)) {
                victim.Set(PP::InjuryState, 1);
                if (victim.Get(PP::Stamina) - 8 > 0) victim.Add(PP::Stamina, -8);
                GoLive();
                Commentate("0221", kKindInjury, name);
            } else {
                victim.Set(PP::InjuryState, 2);
            }
        }
    }

    SetMatchFlag2(MF2::PrecautionOff, 0);
    if (victim.Get(PP::InjuryState) == 1) {
        // An old injury is not risked while a substitute can still come on.
        if (MaySubstituteForOldInjury(side, player) != 0) {
            victim.Set(PP::InjuryState, 2);
            SetMatchFlag2(MF2::PrecautionOff, 1);
        }
        PickRetakers(side, player);
    }
    if (victim.Get(PP::InjuryState) != 2) return;
    GoLive();
    if (MatchFlag2(MF2::PrecautionOff) == 0) {
        Commentate("0222", kKindInjury, name);
        Commentate("0223", kKindInjury, name);
    }
    CarryOff(side, player);
    SetMatchFlag2(MF2::PlayStopped, 1);
}
