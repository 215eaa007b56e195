// The race for a loose ball in the watched match.
#pragma once

// The nearest men of both sides go after the ball; gives the contest's outcome. For now nobody races:
// the man who had the ball keeps it, and there is no contest (0).
int RaceForLooseBall();
