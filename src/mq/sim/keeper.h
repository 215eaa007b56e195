// The goalkeeper's base state: he faces the ball, keeps a spot on the line from the middle of his goal
// towards it, watches for shots and decides whether to come off his line; and the save he chooses from
// the ball's predicted flight. Each side's keeper is figure 0 or 16; the side OpeningSide defends the
// goal at GoalLineTopY, and for the other keeper every Y of his goal is mirrored about the pitch's
// length.
#pragma once

#include <cstdint>

// The keeper defends the goal at GoalLineTopY in this period.
bool KeepsTopGoal(int16_t keeper);
// A Y seen from the keeper's own goal as if it were the small-Y one (the same Y for the keeper of
// that goal, mirrored about the pitch's length for the other).
int16_t KeeperViewY(int16_t keeper, int32_t y);

// The spot the keeper keeps in PS_KeeperReady: an eighth of the way from the middle of his goal line
// to the ball in open play with the ball in front of the line, else just off the middle of his line
// (in the shoot-out the kicking end's keeper on his line, the other at the edge of that area).
struct KeeperSpot {
    int16_t x = 0;
    int16_t y = 0;
    bool stopped = false; // the spot of a stopped play, which is also his formation spot
};
KeeperSpot KeeperHomeSpot(int16_t keeper);

// The save for the ball's predicted flight: the state to enter (122, PS_KeeperReady, when none is
// needed); a save also sets MoveX, MoveY, KeeperReachX, KeeperReachY and KeeperDiveDir. It draws its
// misjudgements (and a penalty's guess) each time it is called.
int16_t ChooseSave(int16_t keeper);
// One step of walking to (x, y) facing the ball: forwards, sideways or backing off by the angle
// between the way and the ball; on the spot he turns to the ball.
void KeeperStepTo(int16_t keeper, int16_t x, int16_t y);
// Which of a pair of mirrored clips the keeper plays for a ball predicted at X p: 0 when p lies towards
// smaller X of him at the small-Y goal or towards larger X at the other, else 1.
int16_t KeeperMirror(int16_t keeper, int32_t p);

// The keeper in goal; a figure not in the keeper's place leaves the state for his run to his place.
void PS_KeeperReady(int16_t figure);
