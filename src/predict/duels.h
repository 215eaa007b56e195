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

// Applies the outcome to BallHolder and Challenger. For now every contest leaves the holder on the ball
// and play goes on in open play: nobody is tackled or fouled.
void ResolveDuel(int outcome);
