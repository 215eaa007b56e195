// The states that play the ball from the feet to a team-mate: three passes with four kinds of flight
// each and three back-heels; at the clip's contact frame the ball is given the velocity that carries it
// to the target and the receiver runs to meet it.
#pragma once

#include <cstdint>

void PS_Pass(int16_t figure);
void PS_PassB(int16_t figure);
void PS_PassC(int16_t figure);
void PS_BackheelPassA(int16_t figure);
void PS_BackheelPassB(int16_t figure);
void PS_BackheelPassC(int16_t figure);
// The curled crosses, to the left and (with the mirrored clips) to the right.
void PS_CrossLeft(int16_t figure);
void PS_CrossRight(int16_t figure);

// The directed distance from the current figure to the pass target, stored in KickDistance.
int16_t PassDistance();
// The kind's flight (0 flat, 1 and 3 rising, 2 lofted with a draw between two flights) to the target;
// another kind leaves the ball as it is.
void KickPassOfKind(int16_t kind);
// After the contact: the receiver runs to meet the ball, the pass is pending and counted, the kicker's
// team-mates beyond the lines are marked.
void CompletePass(int16_t figure);
