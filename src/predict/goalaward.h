// The referee's word on a ball in the net in the watched match.
#pragma once

// The side scored with a shot of the kind (3 a penalty, 11 an own goal, whose Scorer is a player of the
// other side): the goal shown and listed, the scorer, the move and the assist credited, the golden goal
// applied. Play restarts with the other side's kick-off in the next step, unless the goal ended the
// match.
void AwardGoal(int side, int shotKind);
