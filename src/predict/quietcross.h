// Crosses in the quiet match: an open-play cross, a corner or a free kick on a wing goes to a target
// who lays it off, shoots or heads, unless the goalkeeper or a defender gets there first; the
// defenders' clearances. A foul in a challenge for the ball gives its free kick or penalty to the
// fouled side (a dive to the other side); a foul the referee lets go leaves play going on.
#pragma once

void QuietCross(int side, int crosser);
// k: 2 the target may lay the ball off, 3 a header or a low shot, 4 a volley, header or low shot.
void QuietFinishCross(int side, int target, int k);
// The side is the goalkeeper's.
void QuietKeeperComesForCross(int side, int target);
// Punch 1 lets the goalkeeper punch a high ball clear.
void QuietKeeperTakesCross(int side, int punch);
// The side is the defending side.
void QuietChallengeForCross(int side, int defender, int target, int k);
void QuietDefenderClears(int side, int defender);
// Mode 0 to a midfielder, 1 a long ball anybody may win, 2 a shorter one; length in grid units.
void QuietClearanceKick(int side, int player, int mode, int length);
