// Passes in the watched match: the kick-off's to the partner, and those of open play.
#pragma once

// Mode 0: the kick-off, the ball to Receiver of the possession side, who acts next step. Mode 1, a pass
// in open play, is not played yet and changes nothing; so does any other mode. The second value does
// not change the pass.
void PassBall(int mode, int extra);
