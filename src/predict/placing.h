// The players' places in the watched match: both sides laid out for a kick-off, the men off the ball
// moved after every action, and the small searches the handlers share (nearest man to the ball, men in
// a square, distance to the ball). The grid's 10 x 10 squares: column c holds x 10c + 1 .. 10c + 9, row
// r holds y 10r + 1 .. 10r + 9; the lines in between belong to no square.
#pragma once

// Both sides at their kick-off places, the side attacking row 0 turned round; every man is put there
// without effort, those off the pitch at (-1, -1).
void SetStartingPlaces();
// Every man of both sides but the holder moves as his role and the ball ask, as far as the ball's last
// travel lets him.
void MoveOffTheBall();
// One man toward (x, y) as far as his speed allows in the time; kept on the grid.
void MoveTowards(int side, int slot, int x, int y, int time);
// 1 when the ball lies in the stretch the man's tactic entry covers, from his place to his run.
int BallInPlayerArea(int side, int slot);
// 1 when the man stands further forward than both the ball and his run target.
int IsBeyondBallAndRun(int side, int slot);
// Line 0 defence, 1 midfield, 2 attack. *entry moves on to the next tactic entry of the line from where it
// stands; the slot whose LineUpSlot is that entry, or -1 (none of the line left, an entry outside
// 0 .. 10, nobody on it).
int NextPlayerOfLine(int side, int line, int* entry);
// The lowest slot of the side on the pitch inside the square, or -1.
int FirstPlayerInSquare(int side, int column, int row);
int CountPlayersInSquare(int side, int column, int row);
int DistanceToBall(int x, int y);
// The side's man on the pitch nearest the ball, neither its keeper nor out of the move, the lowest slot
// among equals; -1 when nobody qualifies.
int NearestToBall(int side);
