// Shots and headers at goal in the watched match, and what becomes of them.
#pragma once

// What the man shoots with, and from where.
enum ShotKind : int {
    kShotFirstTimeWide = 0, // at a ball arriving in the air out wide
    kShotAlongGround = 1,   // also open play's shot from inside the area
    kShotFromDistance = 2,  // open play's shot from outside the area
    kShotPenalty = 3,
    kShotOpenPlay = 4, // through on goal, past the keeper: only the last man can stop it
    kShotVolley = 5,
    kShotOnTheRun = 6, // a run at goal finished before the keeper comes out
    kShotRebound = 7,  // first time at a ball the keeper could not hold
    kShotDirectFreeKick = 8,
    kHeaderEdgeOfArea = 9,
    kHeaderInBox = 10,
};

enum ShotOutcome : int {
    kShotHeld = 0,
    kShotParried = 1,
    kShotTipped = 2,
    kShotFumbled = 3,
    kPenaltyParried = 4,
    kPenaltyHeld = 5,
    kPenaltyTipped = 6,
    kPenaltyFumbled = 7,
    kKeeperBeaten = 8,
    kShotWoodwork = 9,
    kShotWide = 10,
    kClearedOffLine = 11,
    kOpenPlayShotOffTarget = 15,
};

// The holder (BallHolder of the possession side) shoots, mode 0 with his foot (ResolveShot), mode 1
// with his head (ResolveHeader, for the kinds 9 and 10), at the other side's keeper; the outcome sets
// the next BallState, the keeper's figures and the lines. The variant 0 .. 2 only picks the lines. A
// goal leaves Scorer and GoalKind for the award and BallState 13.
void TakeShot(int mode, int kind, int variant);
// The attempt itself: its line, the shot counted, on target or not, the keeper's save and where it
// leaves the ball and the holder.
ShotOutcome ResolveShot(int kind, int variant);
ShotOutcome ResolveHeader(int kind);
