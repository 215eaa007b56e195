// Whom the man on the ball passes or crosses to in the watched match.
#pragma once

// A slot of the possession side for a pass by BallHolder: preferred is a formation place (-1 none),
// maxLength the longest pass allowed. The passer's Vision and Intelligence choose among his team-mates
// ranked by how far forward the pass goes and how many opponents stand by them; when none fits, one of
// them at random, with the move's OutOfMove marks cleared first when all are marked. -1 when the side
// has nobody else on the pitch but its keeper.
int ChooseReceiver(int preferred, int maxLength);
// A slot of the possession side in the penalty area it attacks, ranked by finishing, or -1 when nobody
// is there; sets DeliveryKind for the chosen man (0 along the ground, 1 in the air).
int ChooseCrossTarget();
// 1 when the man is on the pitch, is not the side's keeper and stands in the penalty area his side
// attacks.
int IsCrossCandidate(int side, int player);
