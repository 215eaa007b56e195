// The goalkeeper against a cross in the watched match.
#pragma once

// The defending side's keeper races the cross's target for the ball. w is the cross wing; the race
// does not hang on it.
void KeeperComesForCross(int w);
// The keeper catches, punches or fumbles the ball: contested 1 when he has just won a race for it, 0
// when it comes loose to him.
void KeeperTakesCross(int contested);
// A punched ball out to the row in front of the keeper's box.
void KeeperPunchesClear();
