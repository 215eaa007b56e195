// A 3D match set up headless over two clubs of a small world, for the tests and the benchmarks: the
// built game folder's pak sets open (the clips come from there), the record made by the match builder,
// the view's generator seeded from the game's as the launch does, the headless presentation, and the
// engine set up for the first period. A test then places figures, ball, phase and states and steps the
// match.
#pragma once

#include <cstdint>

#include "headless/matchbuilder.h"
#include "support/daywalker.h"

struct Match3DShape {
    uint32_t seed = 1; // of the game generator at the match's set-up
    MatchOptions match{};
};

// The world and the record, then MatchSetUp, the rules and the first period's set-up.
void OpenMatch3D(const Match3DShape& shape = {});
// The match torn down and the pak sets closed.
void CloseMatch3D();
// The world and the record, the generators seeded and the headless presentation installed, for
// RunEnterGame to play the whole match (it sets the match up and tears it down itself); and the pak
// sets closed after it.
void PrepareMatch3D(const Match3DShape& shape = {});
void ClosePreparedMatch3D();

// Open play: the 22 starters in the state (PS_None unless given) on their halves of the pitch (side
// OpeningSide below the halfway line), the ball on the centre spot, the clock running.
void PlaceForOpenPlay(int16_t state = 92);
// Both outfields in PS_OpenPlay with team A's figure 6 on the ball at the centre spot; the keepers
// held still in PS_None.
void KickOffForOpenPlay();
// A figure at (x, y) in whole units, also its 16.16 position.
void PlaceFigure(int figure, int16_t x, int16_t y);
void PlaceBall(int16_t x, int16_t y);
// n simulation steps.
void StepMatch(int steps);
// n steps of the ball's part of a simulation step (the ranking, the ball, the frame counters and the
// directions to the ball) without the players' states, the phases and the clock: for scenarios that set
// a restart up from where the ball lies.
void StepBall(int steps);
// The ball at (x, y) and height h, kicked with the velocity, as a kicking state leaves it.
void KickBall(int16_t x, int16_t y, int16_t h, int32_t vx, int32_t vy, int32_t vz);

class Match3DTest : public SeasonTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Closes the match set up by SetUp and opens another.
    void Reopen(const Match3DShape& shape);
};
