// Passes in the watched match: the kick-off's to the partner, and those of open play.
#pragma once

// Mode 0: the kick-off, the ball to Receiver of the possession side, who acts next step. Mode 1: a pass
// in open play from BallHolder to the team-mate ReceiverChoice picks, which arrives, puts him through,
// goes astray near him or is cut out by the nearest opponent (astray when no opponent can cut it out);
// with nobody to pass to, the ball runs loose a row ahead of the passer. Both sides then move off the
// ball. Any other mode does nothing. The second value does not change the pass.
void PassBall(int mode, int extra);

// Whom a pass or a kick goes to, a slot of the possession side or -1: ChooseReceiver, unless a test puts
// its own.
extern int (*ReceiverChoice)(int preferred, int maxLength);
// The formation place (-16 .. 15) of the preferred receiver in the man's tactic entry; -1 none, and for
// a man without an entry.
int PreferredReceiver(int side, int slot);
