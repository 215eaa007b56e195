// The goal celebration of the scorer and of the team-mates who run to him, the shoot-out players'
// states, and the short states that play a gesture or hand the figure back to a saved state.
#pragma once

#include <cstdint>

void PS_Celebrate(int16_t figure);
void PS_JoinCelebration(int16_t figure);
void PS_ShootOutReturn(int16_t figure);
void PS_StandAside(int16_t figure);
void PS_CallForBall(int16_t figure);
void PS_ResumeState(int16_t figure);
void PS_PickUpBall(int16_t figure);
void PS_PutDownBall(int16_t figure);
void PS_ResumeStateTurn(int16_t figure);
