// Open play in the watched match: what the man on the ball does and how it turns out.
#pragma once

// What the holder does in open play.
enum OpenPlayAction : int {
    kActionRun = 1,  // carries the ball on, past up to two men
    kActionPass = 2, // to a team-mate
    kActionShoot = 3,
    kActionCross = 4,
    kActionRunAtGoal = 5, // at the keeper
    kActionHoof = 6,      // a long kick upfield from the own third
};

// The action for BallHolder, the ball lying in the zone (0 .. 4) of the possession side.
int ChooseAction(int zone);
// Plays the action; an action outside 1 .. 6 does nothing. The run and the run at goal are played out
// here, the others handed to the pass, the shot, the cross and the long kick.
void OpenPlayStep(int action, int zone);

// The holder carries the ball about one row forward, toward the column of fewest opponents when he has
// the sense to look.
void RunWithBall();
// The runner goes from in front of the penalty area to its line; every other man of both sides but the
// keepers moves along the pitch as far as his speed lets him in that time, the challenger after the
// runner. Nobody is taken off the grid.
void RunIntoBox(int side, int player);
