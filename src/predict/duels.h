// Contests between the man on the ball and one opponent in the watched match, and the fouls they give.
#pragma once

// What a contest can end in.
enum DuelOutcome : int {
    kNoContest = 0, // the holder plays on
    kHolderBeatsMan = 1,
    kBallWonCleanly = 2,
    kFoul = 3,
    kBadFoul = 4,
};

// What kind of foul a caller hands the referee; it decides the counter, the referee's view, the penalty
// test and the booking.
enum FoulKind : int {
    kFoulInChallenge = 1,      // a duel's foul, or a defender's at a cross
    kFoulOnKeeper = 2,         // a challenge with the goalkeeper
    kDirtyFoul = 3,            // always a free kick, never a penalty
    kDefenderFoulLate = 4,     // a defender's at a cross, with the late call
    kDefenderFoulLoose = 5,    // the ball runs loose
    kFallAtPenaltyRestart = 6, // booking only: a contested fall given as a penalty at a penalty restart
    kAttackerFoulOnKeeper = 7, // always a free kick
    kDive = 8,                 // booking only: a fall judged a dive
};

// Applies the outcome to BallHolder and Challenger; outcomes above 4 do nothing.
void ResolveDuel(int outcome);
// The referee's judgement of a foul by fouler of foulSide on victim of the other side; zone is the
// ball's for the victim's side.
void PunishFoul(int zone, int kind, int foulSide, int fouler, int victim);
// 1 when a free kick is given to the fouled side, 0 when play goes on.
int RefereeSeesFoul(int kind, int side);
// 1 when the fouled side is given a penalty.
int DecidePenalty(int kind, int side);
// The line that tells of the foul itself, naming the fouled player and the fouler.
void FoulCommentary(int foulSide, int fouler, int victim, int zone, int kind);
