// The race for a loose ball in the watched match.
#pragma once

// The nearest man of each side who is on the pitch, not its keeper and not out of the move goes after
// the ball; the quicker gets it and the other becomes Challenger, and an equal race is a challenge for
// it. Gives the contest's outcome: 0 no contest, or a foul by the loser of a challenge (3, or 4 for a
// bad one). A side with nobody to send leaves the ball to the other's man, Challenger -1; with nobody on
// either side the move's marks are cleared and the race is run again, and failing that the ball stays
// where it is with no contest.
int RaceForLooseBall();
