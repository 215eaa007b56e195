// The states that strike the ball at goal or at an aim point: five shots from the feet, the sliding
// shot and three volleys of a ball arriving through the air.
#pragma once

#include <cstdint>

void PS_Shoot(int16_t figure);
void PS_ShootFirm(int16_t figure);
void PS_ShootSoft(int16_t figure);
void PS_ShootPower(int16_t figure);
void PS_ShootStrong(int16_t figure);
void PS_SlideShot(int16_t figure);
void PS_VolleyEarly(int16_t figure);
void PS_VolleyMid(int16_t figure);
void PS_VolleyLate(int16_t figure);

// The shot counted for the figure, and the shot pending for the goal or the save.
void RecordShot(int16_t figure);
