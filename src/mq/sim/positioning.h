// The states that keep a figure where its formation wants it when it has nothing else to do: standing
// at its spot watching the ball, running back to it, walking out and off at a period's ends; and the
// centre kick's states, the taker's walk, his partner's place and the short pass that starts play.
#pragma once

#include <cstdint>

void PS_Stand(int16_t figure);
void PS_TurnStepMinus(int16_t figure);
void PS_TurnStepPlus(int16_t figure);
void PS_RunToFormationSpot(int16_t figure);
void PS_WalkOut(int16_t figure);
void PS_WalkToTunnel(int16_t figure);
void PS_LeavePitch(int16_t figure);

void PS_StartCentreKickPhase(int16_t figure);
void PS_CentreKickStand(int16_t figure);
void PS_CentreKickPartner(int16_t figure);
void PS_CentreKickTaker(int16_t figure);
