// The open-play states of a player with the ball or about to have it: trapping it, standing with it
// while choosing, the dribbling turn and the small turns with it, the short acceleration runs, the
// standing tackle and three reaction clips. The general open-play state and the run onto a pass come
// with the pressing and the high-ball reaction they hand over to.
#pragma once

#include <cstdint>

void PS_OpenPlay(int16_t figure);
void PS_RunToReceive(int16_t figure);
void PS_BallAtFeet(int16_t figure);
void PS_TrapBall(int16_t figure);
void PS_DribbleTurn(int16_t figure);
void PS_TurnWithBallMinus(int16_t figure);
void PS_TurnWithBallPlus(int16_t figure);
void PS_SprintStart(int16_t figure);
void PS_RunAccelerate(int16_t figure);
void PS_Stagger(int16_t figure);
void PS_BurstRun(int16_t figure);
void PS_Brake(int16_t figure);
void PS_StandingTackle(int16_t figure);
