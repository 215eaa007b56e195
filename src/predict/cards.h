// Bookings, sendings-off and the injuries of fouled players in the watched match.
#pragma once

// The card given for a foul of the kind (or 6, 8): 0 none, 1 yellow, 3 red. A player off the pitch is
// never booked.
int BookPlayer(int side, int player, int kind);
// The player's CardState; at 2 or 3 he is sent off.
int CheckSendingOff(int side, int player);
// The player of side was fouled by fouler of the other side with a foul of the kind. A man who must
// leave is carried off and replaced; a goalkeeper nobody can replace from the bench hands the gloves to
// the best goalkeeper left on the pitch.
void HurtPlayerInPlay(int side, int player, int kind, int fouler);
