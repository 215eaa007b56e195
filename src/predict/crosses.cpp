/*
 * Plays one cross from the kick to the man who deals with it. The target and his column are
 * settled first, then a draw against the crosser's passing decides between a good delivery, which
 * gives the target the ball, and a poor one, which drops it somewhere in the square. Either way
 * the keeper gets the first chance, then the nearest defender, and only then the finisher or a
 * loose ball. The other players move last, once the outcome is known.
 */
#include "predict/crosses.h"

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/crossfinish.h"
#include "predict/defenders.h"
#include "predict/keepercross.h"
#include "predict/matchops.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

// Set before any handler runs, because the lay-off at the far post reads it from here.
int8_t CrossWing = 1;

namespace {

constexpr int kRestartCorner = 4;
constexpr int kRestartCross = 14;
constexpr int kKeyCross = 2;
constexpr int kCrossLength = 125;
constexpr int kCentreColumn = 2;
constexpr int kFarPost = 2;
constexpr int kNearPost = 3;
constexpr int kElsewhere = 4;
constexpr int kInAir = 1;
constexpr int kKindCross = 3;

// Outside the centre column no random number is drawn. There, a control value of 30 lets him reach
// it on draws 0 to 29.
bool KeeperReachesCross(int side, int column) {
    if (column != kCentreColumn) return false;
    const int keeper = SimSide(side).Get(PS::Keeper);
    if (!IsOnPitch(side, keeper)) return false;
    return GameRandom() % 100 < BallControlValue(side, keeper);
}

const char* GoodCrossLine(int a) {
    return a == kFarPost ? "0020" : a == kNearPost ? "0021" : "0022";
}

// Near post and elsewhere share a line here, unlike in the good crosses.
const char* PoorCrossLine(int a) {
    if (DeliveryKind == kInAir) return a == kFarPost ? "0024" : "0028";
    return a == kFarPost ? "0023" : "0027";
}

} // namespace

void DeliverCross(int setPiece) {
    if (RestartType != kRestartCorner) RestartType = kRestartCross;
    const int side = MatchFlag(MF::PossessionSide);
    const int other = 1 - side;
    const int crosser = BallHolder;
    const int target = CrossCalls.ChooseCrossTarget();
    Receiver = static_cast<int8_t>(target);
    NoteKeyMove(side, crosser, kKeyCross, 0);
    const int g = AttackDirection(side) > 0 ? 5 : 0;
    const int passing = Misplaced(side, crosser, Fresh(side, crosser, SimSkill(side, crosser, PP::Passing)));
    const int w = BallX <= 2 ? 1 : -1;
    CrossWing = static_cast<int8_t>(w);
    int column;
    if (target >= 0) {
        column = SimSkill(side, target, PP::PosX) / 10;
    } else {
        column = GameRandom() % 3 + 1;
    }
    // With w = 1, column 3 is the far post, column 1 the near post, and 0, 2 and 4 are elsewhere.
    const int a = column == kCentreColumn + w   ? kFarPost
                  : column == kCentreColumn - w ? kNearPost
                                                : kElsewhere;
    PredictPlayer& man = SimPlayer(side, crosser);
    man.Set(PP::OutOfMove, 1);
    SetPassLength(kCrossLength);
    // Counted before the ball moves, and used only to tell whether anybody challenges; the man
    // himself is looked up after the move.
    const int defenders = CountPlayersInSquare(other, column, g);
    // Passing 70 succeeds on draws 0 to 69. A good draw without a target still counts as a poor
    // cross below.
    const bool good = GameRandom() % 100 < passing;
    const char* crosserName = PlayerNameText(side, crosser);
    const char* targetName = target >= 0 ? PlayerNameText(side, target) : nullptr;
    if (good && target >= 0) {
        man.Add(PP::UsefulCrosses, 1);
        if (setPiece == 0) Commentate(GoodCrossLine(a), kKindCross, crosserName, targetName);
        SetBallHolder(side, target);
        MoveBall(SimSkill(side, target, PP::PosX), SimSkill(side, target, PP::PosY), setPiece);
        // Whoever of them may go for it, wherever he stands; nobody may: as if the square were empty.
        const int defender = defenders > 0 ? NearestToBall(other) : -1;
        if (KeeperReachesCross(other, column))
            KeeperComesForCross(w);
        else if (defender >= 0)
            DefenderChallengesCross(defender, a, w);
        else
            FinishCross(a);
    } else {
        if (setPiece == 0) Commentate(PoorCrossLine(a), kKindCross, crosserName, targetName);
        // Any point of the square: goal row 5 and column 3 give y from 50 to 59 and x from 30 to
        // 39.
        const int y = g * 10 + GameRandom() % 10;
        const int x = column * 10 + GameRandom() % 10;
        MoveBall(x, y, 0);
        man.Add(PP::PoorCrosses, 1);
        const int defending = MatchFlag(MF::DefendingSide);
        const int defender = defenders > 0 ? NearestToBall(defending) : -1;
        if (KeeperReachesCross(other, column))
            KeeperTakesCross(0);
        else if (defender >= 0)
            ClearCross(defender, w);
        else if (RestartType == kRestartCorner)
            KeeperTakesCross(0);
        else
            BallState = kLooseBallContest;
    }
    MoveOffTheBall();
}
