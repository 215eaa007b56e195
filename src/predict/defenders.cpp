/*
 * Settles what a defender does with a cross, and where a cleared ball ends up. A challenge is a
 * race between defender and target, whose loser may foul; otherwise the ball goes on to ClearCross
 * or to the finish. ClearCross turns three skill checks into a clearance, a corner, a mistake or
 * an own goal, and ClearBall looks for a team-mate, an empty square or just a spot upfield. Each
 * path leaves its result in BallState, often with RestartType, for the play that follows. Replay
 * marks are set before a line is told and the switch to live comes after it.
 */
#include "predict/defenders.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/crossfinish.h"
#include "predict/duels.h"
#include "predict/matchops.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/watchedstep.h"

namespace {

constexpr int kInAir = 1;
constexpr int kKeyClearance = 5;
constexpr int kToTeamMate = 0;
constexpr int kIntoSpace = 1;
constexpr int kUpfield = 2;
constexpr int kGroundClearanceLength = 150;
constexpr int kHeadedClearanceLength = 100;
constexpr int kLastColumn = 4;
constexpr int kLastRow = 5;
// RestartType.
constexpr int kRestartHoof = 1;
constexpr int kRestartClearance = 2;
constexpr int kRestartMiscued = 16;
constexpr int kOwnGoal = 11;
// Commentary kinds.
constexpr int kKindMistake = 2;
constexpr int kKindClearance = 5;
constexpr int kKindCorner = 6;

bool InAir() {
    return DeliveryKind == kInAir;
}

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

// A race of a skill: the eff value, at least 1.
int Race(int side, int slot, PP::F skill) {
    // The floor of 1 leaves even the weakest man a chance and keeps the sum in the race positive.
    return std::max(1, Eff(side, slot, SimSkill(side, slot, skill)));
}

bool Chance(int percent) {
    return GameRandom() % 100 < percent;
}

struct Square {
    int column, row;
};

// The squares ahead a clearance looks at, in order: the columns across from the wing's side, and in
// each the rows from the target row back toward the ball's, the ball's own left out.
std::vector<Square> SquaresAhead(int cmin, int cmax, int t, int r, int w) {
    // With columns 1 to 3, target row 3, ball row 5 and w = 1, the order is column 1 rows 3 and 4,
    // then columns 2 and 3 likewise. When t equals r the list is empty.
    std::vector<Square> squares;
    const int step = r > t ? 1 : -1;
    for (int k = 0; k <= cmax - cmin; ++k) {
        const int column = w == 1 ? cmin + k : cmax - k;
        for (int row = t; row != r; row += step) squares.push_back({column, row});
    }
    return squares;
}

// The ball put anywhere in the square, its row drawn first.
void BallIntoSquare(int column, int row) {
    // Column 4, row 2 gives x from 40 to 49 and y from 20 to 29.
    const int y = row * 10 + GameRandom() % 10;
    const int x = column * 10 + GameRandom() % 10;
    MoveBall(x, y, 0);
}

} // namespace

// The ball is still the target's when this runs, so BallHolder is the man to beat.
void DefenderChallengesCross(int defender, int a, int w) {
    const int attacking = MatchFlag(MF::PossessionSide);
    const int defending = MatchFlag(MF::DefendingSide);
    const int target = BallHolder;
    PredictPlayer& d = SimPlayer(defending, defender);
    PredictPlayer& t = SimPlayer(attacking, target);
    d.Add(PP::TackleAttempts, 1);
    t.Add(PP::TackleAttempts, 1);
    const PP::F race = InAir() ? PP::Heading : PP::Pace;
    const int dv = Race(defending, defender, race);
    const int av = Race(attacking, target, race);
    // With 60 against 40 the draw runs from 0 to 100 and the defender wins on 60 of the 101
    // values; the odd one goes to the attacker.
    if (GameRandom() % (dv + av + 1) < dv) {
        d.Add(PP::Touches, 1);
        CountCrossPossession(defending);
        // The beaten man is the one who may foul, with his aggression as the percentage.
        if (Chance(t.Get(PP::Aggression)))
            CrossFoul(attacking, target, defender, InAir() ? kDefenderFoulLoose : kDefenderFoulLate);
        else
            ClearCross(defender, w);
        return;
    }
    if (Chance(d.Get(PP::Aggression)))
        CrossFoul(defending, defender, target, InAir() ? kDefenderFoulLate : kFoulInChallenge);
    else
        FinishCross(a);
}

void ClearCross(int defender, int w) {
    const int defending = MatchFlag(MF::DefendingSide);
    PredictPlayer& d = SimPlayer(defending, defender);
    // A header goes as far as the man heads it.
    const int distance =
        InAir() ? Fresh(defending, defender, d.Get(PP::Heading)) / 9 + 10
                : Misplaced(defending, defender, Fresh(defending, defender, d.Get(PP::Power))) / 5 + 10;
    // All three checks are drawn whatever the first ones give, so the number of random draws does
    // not depend on the results.
    const bool r1 = Chance(d.Get(InAir() ? PP::Heading : PP::Control));
    const bool r2 = Chance(d.Get(PP::Intelligence));
    const bool r3 = Chance(d.Get(PP::Composure));
    const int passed = int(r1) + int(r2) + int(r3);
    if (passed == 3) {
        d.Add(PP::SafeClearances1, 1);
        ClearBall(defender, kToTeamMate, distance, w);
    } else if (passed == 2) {
        d.Add(PP::SafeClearances1, 1);
        // Two checks passed: with composure among them the ball goes upfield, without it the other
        // two find space.
        ClearBall(defender, r3 ? kUpfield : kIntoSpace, distance, w);
    } else if (passed == 1) {
        // Put behind: a corner to the side on the ball.
        d.Add(PP::SafeClearances1, 1);
        if (Shown()) {
            // The mark must come before the line, which takes it into the ring and sets off the
            // replay. GoLive follows, since a line told live would drop the mark instead of being
            // recorded.
            MarkLineIfFree();
            Commentate("0240", kKindCorner, PlayerNameText(defending, defender),
                       SideNameText(MatchFlag(MF::AttackingSide)));
            GoLive();
        }
        BallState = kCornerKick;
    } else {
        d.Add(PP::ClearanceMistakes, 1);
        // One mistake in fifty, on a draw of 0, is an own goal; it returns before the captain's
        // loss of team spirit and the loose ball.
        if (GameRandom() % 50 == 0) {
            Commentate(InAir() ? "0173" : "0174", kKindMistake, PlayerNameText(defending, defender));
            Scorer = static_cast<int8_t>(defender);
            GoalKind = kOwnGoal;
            BallState = kBallInNet;
            return;
        }
        if (defender == SimSide(defending).Get(PS::Captain)) AddTeamSpirit(defending, -1);
        if (Shown()) {
            MarkLineIfFree();
            Commentate(InAir() ? "0070" : "0063", kKindMistake, PlayerNameText(defending, defender));
            GoLive();
        }
        RestartType = kRestartMiscued;
        BallState = kLooseBallContest;
    }
}

// Tries the modes in turn: no team-mate ahead falls back to an empty square, and no empty square
// to the random spot at the end.
void ClearBall(int defender, int mode, int distance, int w) {
    const int s = MatchFlag(MF::DefendingSide);
    NoteKeyMove(s, defender, kKeyClearance, 1);
    const int d = AttackDirection(s);
    const int c = std::clamp(BallX / 10, 0, kLastColumn);
    const int r = std::clamp(BallY / 10, 0, kLastRow);
    // A ball cleared off the grid's end goes to the end row.
    const int to = BallY + distance * d;
    int t = RowBand(to);
    if (t < 0) t = to < 0 ? 0 : kLastRow;
    // A target in the ball's own row moves one row on, so that there are squares to search. On the
    // end row the clamp keeps it in place, the search finds nothing, and the random spot decides.
    if (t == r) t = std::clamp(t + d, 0, kLastRow);
    const int cmin = std::max(c - 1, 0);
    const int cmax = std::min(c + 1, kLastColumn);
    SetPassLength(InAir() ? kHeadedClearanceLength : kGroundClearanceLength);
    const char* name = PlayerNameText(s, defender);
    const std::vector<Square> ahead = SquaresAhead(cmin, cmax, t, r, w);
    if (mode == kToTeamMate) {
        int receiver = -1;
        for (const Square& q : ahead) {
            receiver = FirstPlayerInSquare(s, q.column, q.row);
            if (receiver >= 0) break;
        }
        // Stored even when nobody was found, so Receiver is then -1 and not the man of an earlier
        // pass.
        Receiver = static_cast<int8_t>(receiver);
        if (receiver >= 0) {
            if (Shown()) {
                MarkLineIfFree();
                Commentate(InAir() ? "0067" : "0064", kKindClearance, name, PlayerNameText(s, receiver));
            }
            SetBallHolder(s, receiver);
            MoveBall(SimSkill(s, receiver, PP::PosX), SimSkill(s, receiver, PP::PosY), 0);
            BallState = kMayBeChallenged;
            RestartType = kRestartClearance;
            return;
        }
        mode = kIntoSpace;
    }
    if (mode == kIntoSpace) {
        for (const Square& q : ahead) {
            // Both sides are counted, because a single man of either makes the square unfit.
            if (CountPlayersInSquare(0, q.column, q.row) != 0 ||
                CountPlayersInSquare(1, q.column, q.row) != 0)
                continue;
            if (Shown()) {
                MarkLineIfFree();
                Commentate(InAir() ? "0068" : "0065", kKindClearance, name);
            }
            BallIntoSquare(q.column, q.row);
            BallState = kLooseBallContest;
            RestartType = kRestartClearance;
            return;
        }
    }
    int column, row;
    // Half the time the ball goes to an outer column in its own row, column 0 for w = -1 and
    // otherwise 4. The other half takes any square between the ball's row and the target row, both
    // included: t = 3 and r = 5 give rows 3 to 5.
    if (GameRandom() % 2 == 1) {
        column = w == -1 ? 0 : kLastColumn;
        row = r;
    } else {
        column = cmin + GameRandom() % (cmax - cmin + 1);
        row = std::min(t, r) + GameRandom() % (std::abs(t - r) + 1);
    }
    BallIntoSquare(column, row);
    if (Shown()) {
        MarkLineIfFree();
        Commentate(InAir() ? "0069" : "0066", kKindClearance, name);
    }
    BallState = kLooseBallContest;
    RestartType = kRestartClearance;
}

// The ball lands in any column of row 2 or 3, the middle of the six rows, so the direction of
// attack does not matter.
void HoofUpfield() {
    const int side = MatchFlag(MF::PossessionSide);
    const int column = GameRandom() % 5;
    const int row = GameRandom() % 2 + 2;
    BallIntoSquare(column, row);
    SimPlayer(side, BallHolder).Add(PP::SafeClearances2, 1);
    if (Shown()) {
        MarkLineIfFree();
        Commentate("0066", kKindClearance, PlayerNameText(side, BallHolder));
        // These flags wait until the line is told: set earlier, the start mark would be cleared
        // along with the replay mark. Now the next recorded line opens a new move, even if the
        // commentary was live before.
        SetMatchFlag2(MF2::LiveCommentary, 0);
        SetMatchFlag2(MF2::RecordCommentary, 1);
        SetMatchFlag2(MF2::MoveStartMark, 1);
    }
    BallState = kLooseBallContest;
    RestartType = kRestartHoof;
}
