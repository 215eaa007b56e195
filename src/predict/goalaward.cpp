#include "predict/goalaward.h"

#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/matchscreen.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/scoreflash.h"
#include "predict/watchedstep.h"

namespace {

constexpr int kPenaltyKind = 3;
constexpr int kOwnGoalKind = 11;
constexpr int kHatTrick = 3;
constexpr int kRunKind = 1;
constexpr int kPassKind = 0;
constexpr int16_t kKindHatTrick = 5;

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

// A goal in added time is dated the minute before the half's end; none is dated minute 0.
int GoalMinute() {
    if (MatchMinute == 0) return 1;
    return MatchMinute >= PeriodEndMinute ? MatchMinute - 1 : MatchMinute;
}

// The pass before the goal counts as an assist only after these restarts.
bool AssistRestart(int restart) {
    switch (restart) {
        case 5:
        case 8:
        case 12:
        case 14:
        case 15: return true;
        default: return false;
    }
}

} // namespace

void AwardGoal(int side, int shotKind) {
    side &= 1;
    const int other = 1 - side;
    if (MatchFlag(MF::ExtraTimeBegun) != 0 && MatchFlag(MF::GoldenGoalRule) != 0) {
        SetMatchFlag(MF::PenaltiesRule, 0);
        SetMatchFlag(MF::MatchOver, 1);
    }
    if (Shown()) AnnounceGoal(static_cast<int16_t>(side), static_cast<int16_t>(shotKind));
    GoLive();
    // The move that made the goal.
    NoteKeyMove(side, -1, kPassKind, 1);
    SetMatchFlag(MF::ScoringSide, side);
    const int keeper = SimSide(other).Get(PS::Keeper);
    if (IsFilledSlot(other, keeper)) SimPlayer(other, keeper).Add(PP::GoalsConceded, 1);

    PredictSide& s = SimSide(side);
    const int n = s.Get(PS::Goals);
    // The list holds a side's first 20 goals.
    uint8_t* entry = n < kGoalListEntries ? s.GoalEntry(n) : nullptr;
    if (entry != nullptr) {
        entry[0] = static_cast<uint8_t>(Scorer);
        entry[1] = static_cast<uint8_t>(GoalMinute());
        entry[2] = static_cast<uint8_t>(shotKind);
        entry[3] = 0xFF;
        entry[4] = static_cast<uint8_t>(MatchEventNumber & 0xFF);
    }
    if (n < 0xFF) s.Set(PS::Goals, n + 1);
    const bool ownGoal = shotKind == kOwnGoalKind;
    const int scorerSide = ownGoal ? other : side;
    const bool scored = IsFilledSlot(scorerSide, Scorer);
    if (scored) SimPlayer(scorerSide, Scorer).Add(ownGoal ? PP::OwnGoals : PP::Goals, 1);
    AfterGoalMorale(side);
    // A run that ended in the runner's own goal; an own goal is nobody's run.
    if (!ownGoal && scored && KeyMoveKind() == kRunKind && PackedSide(KeyMove) == side &&
        PackedSlot(KeyMove) == Scorer)
        SimPlayer(side, Scorer).Add(PP::GoalsFromRuns, 1);

    const int prevSide = PackedSide(PrevHolder);
    const int prevSlot = PackedSlot(PrevHolder);
    const bool prevIsScorer = prevSide == scorerSide && prevSlot == Scorer;
    if (prevSide == side && IsFilledSlot(side, prevSlot) && !prevIsScorer && AssistRestart(RestartType)) {
        const int keySlot = PackedSlot(KeyMove);
        // The pass becomes the move that made the goal when another man of the side had the last word.
        if (keySlot != -1 && PackedSide(KeyMove) == side && keySlot != prevSlot)
            NoteKeyMove(side, prevSlot, kPassKind, 1);
        if (entry != nullptr) entry[3] = static_cast<uint8_t>(prevSlot);
        SimPlayer(side, prevSlot).Add(PP::Assists, 1);
    }
    if (!ownGoal && scored && SimSkill(side, Scorer, PP::Goals) == kHatTrick && Shown()) {
        Commentate("0172", kKindHatTrick, PlayerNameText(side, Scorer));
    }
    if (Shown()) DrawScoreboard(1);
    if (MatchFlag(MF::TickerMatch) != 0) {
        const ScoreFlashKind flash = shotKind == kPenaltyKind ? ScoreFlashKind::PenaltyGoal
                                     : ownGoal                ? ScoreFlashKind::OwnGoal
                                                              : ScoreFlashKind::Goal;
        LogScoreFlash(static_cast<int>(flash), side, Scorer);
    }
    ++MatchEventNumber;
    // A golden goal leaves the ball in the net: the driver ends the match.
    if (MatchFlag(MF::MatchOver) == 0) BallState = kGoalStands;
    Scorer = -1;
    SetMatchFlag2(MF2::PlayStopped, 1);
}
