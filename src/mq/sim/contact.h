// What a player's body does to a ball within his reach, once a step: a fast or high ball glances off
// him by an 8-sector table, a slow high ball drops off his chest or is cushioned in front of him, a slow
// ball stops dead; the player who controls it owns it, his touch is recorded, possession changes and his
// side keeps one chaser. Goalkeepers in their own states are not handled here. Also the ball kept at a
// dribbler's feet, and the choice of a side's chaser.
#pragma once

#include <array>
#include <cstdint>

// The contact step, after the ball's integration.
void BallContact();
// The ball kept with the figure: nudged towards his feet while he stands or turns with it, else put
// 4 units ahead of him.
void PlaceBallAtFeet(int16_t figure);
// Every figure first .. last - 1 but this one that chases the ball (PS_OpenPlay) runs back to his
// formation spot.
void ReleaseOtherChasers(int16_t figure, int16_t first, int16_t last);
// The figure becomes the side's chaser: the others are released, a standing figure starts chasing in
// open play, and a previous chaser not busy with the ball runs back.
void MakeChaser(int16_t side, int16_t figure);

// The sector 0 .. 7 of the ball's cell about the player (row the cell in Y, column in X, 9 units
// towards smaller Y or X at 0), and each sector's factors on the ball's velocity in 150ths.
extern const std::array<std::array<uint8_t, 11>, 11> DeflectSector;
extern const std::array<int16_t, 8> DeflectFactorX;
extern const std::array<int16_t, 8> DeflectFactorY;
constexpr int32_t kDeflectPauseSteps = 4;
