// Crosses into the box in the watched match.
#pragma once

#include <cstdint>

// The wing of the running cross: +1 or -1, 2 + CrossWing the column of the far post.
extern int8_t CrossWing;

// setPiece 1 for a corner or a free kick into the box, 0 in open play.
void DeliverCross(int setPiece);
