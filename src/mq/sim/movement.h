// The small operations of movement that the state handlers, the officials and the phases are built
// from: directions between points, polar vectors and the directed distance, the aim towards goal,
// turning, accelerating and stepping a figure, running to a point, the arrival and obstacle tests,
// keeping a figure near the pitch and the entry into a state. They act on one figure and on the
// current-figure globals (CurrentX16, CurrentY16, CurrentX, CurrentY) that the per-player loop fills.
// Directions are 0 .. 255 a turn, 0 towards smaller Y and 64 towards larger X; every conversion to an
// integer truncates toward zero.
#pragma once

#include <cstdint>

// The direction 0 .. 255 from the first point to the second. Half a unit is added before truncating,
// so a direction just short of due smaller-X comes out as 193.
int16_t DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// How far apart two directions are the shorter way round, 0 .. 128.
int RingDistance(int a, int b);
// The same with n directions a turn (a power of two).
int16_t DirectionToN(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n);
// sin and cos of direction a of n a turn; n = 256 reads a table made with the same expression.
double DirectionSin(int32_t a, int32_t n);
double DirectionCos(int32_t a, int32_t n);
// VecSin, VecCos := trunc(r sin a), trunc(r cos a); a point moves by VecSin in X and -VecCos in Y.
void PolarToXY(int32_t a, int32_t r, int32_t n);
// The distance the match measures everywhere: along direction d, |trunc(sin d |dx|)| +
// |trunc(cos d |dy|)|.
int32_t DistanceAlong(int32_t d, int32_t dx, int32_t dy);
// DistanceAlong the direction from the first point to the second.
int32_t DirectedDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// PointDistance := the directed distance from (CurrentX, CurrentY) to the marker figure.
void DistanceToMarker();
// The goal line the side attacks in this period (OpeningSide attacks GoalLineBottomY).
int16_t AttackedGoalLine(int side);
// GoalDistance := the directed distance from the figure to the middle of the goal the side attacks.
void DistanceToGoal(int16_t figure, int16_t team);
// The direction in which the figure of the side runs or aims towards the goal it attacks: mode 0 while
// running with the ball (up the wing, out to the wing to cross, straight on until near the box), mode 1
// at the goal's middle, mode 2 the same without GoalDistance (the passes).
int16_t AimAtGoal(int16_t figure, int16_t mode, int16_t team);

// Up to three units of turn by the shorter way.
void TurnTowardsOnce(int16_t figure, int16_t dir);
// TurnTowardsOnce, and once more while the ball is (nearly) still.
void TurnTowards(int16_t figure, int16_t dir);
// Speed towards the wanted speed (raised by Pace / 4 in open play) by accel, and the figure's 16.16
// position one step along dir.
void MoveAtHeading(int16_t figure, int16_t speed, int16_t dir, int16_t accel);
void MoveForward(int16_t figure, int16_t speed, int16_t accel);

// The tests return 0 when the point is reached, otherwise the distance + 1: within 5 units
// (Manhattan), within d (directed), or the ball within d of the point 32 units ahead of (x, y) along
// the figure's facing. Each also wants the ball below a height.
int32_t NotArrived(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t hmax);
int32_t NotWithin(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t d, int32_t hmax);
int32_t NotAtFootAhead(int32_t x, int32_t y, int32_t bx, int32_t by, int16_t figure, int32_t d);
// In open play, the first standing figure just ahead of the current figure, as its number + 1; 0 none.
int16_t FigureInTheWay(int16_t figure);

// The figure enters the state: Frame, StateCount, Height, StateAux and Kicked start again at 0.
void SetPlayerState(int16_t figure, int16_t state);
// One step of running towards (x, y) with the run, sprint or set-piece clip; a figure held up by another
// stands and turns until the way clears.
void RunTo(int16_t figure, int16_t x, int16_t y);
// The current figure kept within 2 units of the left touchline and 10 of the right one and the goal
// lines, tested on its place at the start of the step.
void ClampToPitch();
// The figure's stored place one whole unit towards (x, y) on each axis.
void NudgeTowards(int16_t figure, int16_t x, int16_t y);
