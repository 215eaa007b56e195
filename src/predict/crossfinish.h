// What the man a cross finds does with it in the watched match, and what the cross's handlers share:
// the handlers of the situations a cross hands over to, its lines and its fouls.
#pragma once

// The handlers outside the cross's own modules that a cross hands the ball over to, called through this
// table so that a test can stand in for them. Each entry starts as the real handler.
struct CrossHandOffs {
    int (*ChooseCrossTarget)();
    void (*TakeShot)(int mode, int kind, int variant);
    void (*KeeperDistributes)(int side);
    void (*FoulCommentary)(int foulSide, int fouler, int victim, int zone, int kind);
    void (*PunishFoul)(int zone, int kind, int foulSide, int fouler, int victim);
    void (*HurtPlayerInPlay)(int side, int player, int kind, int fouler);
};
extern CrossHandOffs CrossCalls;
// The real handlers, as CrossCalls starts.
CrossHandOffs RealCrossCalls();

// a is the target's square as the cross found it: 2 the column 2 + CrossWing, 3 the column 2 -
// CrossWing, 4 any other; any other value counts only the touch and the cross received.
void FinishCross(int a);
// The holder lays the ball off to the receiver, a slot of his side, who may then be challenged.
void LayOffPass(int receiver);

// The next line ends the move and is replayed, unless the commentary is live.
void MarkLineIfFree();
// The side's possession grows when the match is shown and the side on the ball attacks the half the ball
// is in.
void CountCrossPossession(int side);
// A foul at a cross by fouler of foulSide on victim of the other side, of the FoulKind: the fouler is
// the challenger, the zone the ball's for the side on the ball; told, judged, then the fouled man's
// knock.
void CrossFoul(int foulSide, int fouler, int victim, int kind);
