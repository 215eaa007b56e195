// Open play in the watched match: what the man on the ball does and how it turns out.
#pragma once

// The action 1 .. 6 for BallHolder in the zone. For now there is none (0): the holder keeps the ball.
int ChooseAction(int zone);
// Plays the action; an action outside 1 .. 6 does nothing, and for now so does every other.
void OpenPlayStep(int action, int zone);
