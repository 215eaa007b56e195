// The frame loop of one period: the menu and replay requests, one simulation step in its fixed order of
// sub-steps, the frame handed to the view, and at the period's end the result written.
#pragma once

// Runs until the period is over (or the replay file's playback has ended), then WriteMatchResult.
void FrameLoop();
// One step of the simulation in the loop's order; the match harness also runs it alone.
void SimulationStep();
// The state handler of each of the 32 players on the pitch; the others parked off it.
void PlayersUpdate();
// The direction to the ball of half the figures, and in open play the offside line of one side.
void OffsideLinesUpdate();
// The frame counters and the countdowns.
void FrameCounters();
// The handler of MatchPhase.
void PhaseUpdate();
// The drawn ball's turn from the ball's movement since the last step, reported to the view.
void BallRotationStep();
