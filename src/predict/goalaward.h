// The referee's word on a ball in the net in the watched match.
#pragma once

// The side scored with a shot of the kind. For now no goal is counted: play goes on in open play with
// the man on the ball.
void AwardGoal(int side, int shotKind);
