/*
 * Plays the kick-off ball and the open-play pass. PassBall either hands the ball straight to
 * Receiver or runs OpenPlayPass, which picks a receiver, settles the outcome with up to two draws
 * and leaves the rest to a function that moves the ball and sets RestartType and BallState for
 * what follows. Arrives, GoesAstray and Intercepted read the shared Receiver, so it has to be set
 * before they run. MoveOffTheBall comes last, since the men's running time is taken from the
 * distance the ball has just covered.
 */
#include "predict/passes.h"

#include <algorithm>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/receivers.h"
#include "predict/sides.h"
#include "predict/watchedstep.h"

int (*ReceiverChoice)(int preferred, int maxLength) = ChooseReceiver;

namespace {

constexpr int kKickOff = 0;
constexpr int kOpenPlay = 1;
// MoveTowards divides a man's reach by PassLength, so the larger kPassLength gives shorter runs
// for the same travel of the ball.
constexpr int kKickOffLength = 20;
constexpr int kLongestPass = 60;
constexpr int kPassLength = 100;
// A pass arrives when a draw of 125 falls below the passer's skill and this.
constexpr int kArrivalRange = 125;
// With a skill of 60 the remainders 0 to 84 out of 0 to 124 arrive; from a skill of 100 up no pass
// can fail.
constexpr int kArrivalBonus = 25;
// With nobody to pass to the ball runs this far ahead.
constexpr int kNobodyAhead = 10;
constexpr int kKeyPass = 0;
constexpr int kKeyInterception = 4;
// RestartType.
constexpr int kRestartThrough = 8;
constexpr int kRestartInterception = 9;
constexpr int kRestartPass = 12;
constexpr int kRestartAstray = 13;
constexpr int16_t kKindCutOut = 2;
constexpr int16_t kKindPass = 4;
constexpr int kFeedBits = 5;

void Arrives(int side, int passer) {
    const int receiver = Receiver;
    const char* code = "0010";
    // An offside position does not stop play here: it puts the receiver through on goal.
    if (IsOffsidePosition(side, receiver) != 0) {
        code = "0011";
        RestartType = kRestartThrough;
        BallState = kThroughOnGoal;
    } else {
        // Back to the man who gave it to him.
        if (PrevHolder == PackSideSlot(side, receiver)) code = "0017";
        RestartType = kRestartPass;
        BallState = kMayBeChallenged;
    }
    Commentate(code, kKindPass, PlayerNameText(side, passer), PlayerNameText(side, receiver));
    SimPlayer(side, passer).Add(PP::CompletedPasses, 1);
    NoteKeyMove(side, passer, kKeyPass, 0);
    SetBallHolder(side, receiver);
    MoveBall(SimSkill(side, receiver, PP::PosX), SimSkill(side, receiver, PP::PosY), 0);
}

// The ball runs loose in the receiver's square or the one beside it.
void GoesAstray(int side, int passer) {
    const int receiver = Receiver;
    Commentate("0012", kKindPass, PlayerNameText(side, passer), PlayerNameText(side, receiver));
    const int own = std::max(0, ColumnBand(SimSkill(side, receiver, PP::PosX)));
    const int shift = GameRandom();
    // The shift is -1, 0 or 1 columns. From column 4 a shift of 1 would give 5, off the grid, so
    // the ball then stays in column 4.
    int column = own + shift % 3 - 1;
    if (column < 0 || column > 4) column = own;
    const int row = std::max(0, RowBand(SimSkill(side, receiver, PP::PosY)));
    const int dy = GameRandom();
    const int dx = GameRandom();
    MoveBall(column * kZoneBandSize + dx % kZoneBandSize, row * kZoneBandSize + dy % kZoneBandSize, 0);
    RestartType = kRestartAstray;
    BallState = kLooseBallContest;
}

void Intercepted(int side, int passer) {
    const int other = 1 - side;
    const int receiver = Receiver;
    const int rx = SimSkill(side, receiver, PP::PosX);
    const int ry = SimSkill(side, receiver, PP::PosY);
    // The ball goes to the receiver's place first because NearestToBall measures from BallX and
    // BallY. The old values are kept for the case that no opponent qualifies.
    const int fromX = BallX, fromY = BallY, prevX = PrevBallX, prevY = PrevBallY;
    MoveBall(rx, ry, 0);
    const int cutter = NearestToBall(other);
    if (cutter < 0) {
        // Nobody there to cut it out: the ball has not gone to the receiver after all.
        MoveBall(fromX, fromY, 1);
        PrevBallX = static_cast<int16_t>(prevX);
        PrevBallY = static_cast<int16_t>(prevY);
        GoesAstray(side, passer);
        return;
    }
    if (IsOffsidePosition(side, receiver) != 0) NoteKeyMove(other, cutter, kKeyInterception, 1);
    SetBallHolder(other, cutter);
    // He steps in one row nearer the passing side's own goal: with that side attacking upward and
    // the receiver at (20, 40), he goes to (20, 39).
    MovePlayer(other, cutter, rx, ry - AttackDirection(side), 0);
    if (MatchFlag(MF::Shown) != 0 && MatchFlag2(MF2::RecordCommentary) != 0)
        SetMatchFlag2(MF2::NoReplayMark, 1);
    Commentate("0013", kKindCutOut, PlayerNameText(other, cutter));
    MoveBall(SimSkill(other, cutter, PP::PosX), SimSkill(other, cutter, PP::PosY), 0);
    RestartType = kRestartInterception;
    BallState = kMayBeChallenged;
}

// Nobody to pass to: the ball is played forward into space.
void ToNobody(int side, int passer) {
    PredictPlayer& p = SimPlayer(side, passer);
    p.Set(PP::OutOfMove, 1);
    p.Add(PP::PoorPasses, 1);
    MoveBall(BallX, BallY + kNobodyAhead * AttackDirection(side), 0);
    RestartType = kRestartAstray;
    BallState = kLooseBallContest;
}

void OpenPlayPass() {
    const int side = MatchFlag(MF::PossessionSide);
    const int passer = BallHolder;
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::LiveCommentary, 0);
    Receiver = static_cast<int8_t>(ReceiverChoice(PreferredReceiver(side, passer), kLongestPass));
    const int c = Misplaced(side, passer, Fresh(side, passer, SimSkill(side, passer, PP::Passing)));
    SetPassLength(kPassLength);
    if (Receiver < 0) {
        ToNobody(side, passer);
    } else {
        const int arrival = GameRandom();
        if (arrival % kArrivalRange < c + kArrivalBonus) {
            Arrives(side, passer);
        } else {
            Commentate("0016", kKindPass, PlayerNameText(side, passer), PlayerNameText(side, Receiver));
            PredictPlayer& p = SimPlayer(side, passer);
            // NearestToBall passes over a man with this mark, so the passer is not picked to go
            // after his own lost ball.
            p.Set(PP::OutOfMove, 1);
            p.Add(PP::PoorPasses, 1);
            const int astray = GameRandom();
            // A good passer's failures tend to run loose rather than be cut out. With c at 60 and
            // even draws, 68% arrive, about 19% go astray and about 13% are intercepted.
            if (astray % 100 < c)
                GoesAstray(side, passer);
            else
                Intercepted(side, passer);
        }
    }
    MoveOffTheBall();
}

} // namespace

int PreferredReceiver(int side, int slot) {
    const int entry = SimSkill(side, slot, PP::LineUpSlot);
    if (entry < 0 || entry >= kStarters) return -1;
    const int feed = PredictTactics[static_cast<size_t>(side & 1)][static_cast<size_t>(entry)].Get(PT::Feed);
    constexpr int kSignBit = 1 << (kFeedBits - 1);
    // Feed is a five-bit two's complement number: 15 stays 15, 16 becomes -16 and 31 becomes -1.
    return feed >= kSignBit ? feed - (1 << kFeedBits) : feed;
}

void PassBall(int mode, int) {
    // Receiver must already hold the partner, as nothing here chooses him; the men off the ball
    // are not moved.
    if (mode == kKickOff) {
        SetPassLength(kKickOffLength);
        SetBallHolder(MatchFlag(MF::PossessionSide), Receiver);
        BallState = kHolderActs;
    } else if (mode == kOpenPlay) {
        OpenPlayPass();
    }
}
