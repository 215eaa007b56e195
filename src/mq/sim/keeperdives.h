// The goalkeeper's dives: six catching and six parrying dives, one for each height class (high, middle,
// low) and reach (near, far), and six that finish a caught dive with the ball in his hands; the one save
// attempt each dive makes, the rebound off his hands and the fingertip touch at the edge of his reach;
// and the end of every catch, the keeper taking the ball in his hands and holding it until the
// keeper-possession phase lets him distribute it.
#pragma once

#include <cstdint>

// The save attempt of a dive, once a dive: when the ball lies in his hands box and at a height his
// dive's class reaches, he fumbles or parries it against his Keeping and Agility, or catches it in
// open play. parryOnly 1: a parrying dive, which never catches.
void SaveAttempt(int16_t keeper, int16_t parryOnly);
// A ball off the keeper keeps 10 to 99 % of each horizontal component and its vertical speed grows by
// up to twice; each percentage drawn is left in LastReboundDraw.
void ScaleRebound();
// The fingertip touch at the edge of the hands box: the ball goes on towards larger X, whichever way it
// came, at 0 to 49 % of its speed across.
void EdgeDeflect(int16_t keeper);
// The close saves' parry: the ball back along the pitch off his hands, rebounding, and his side's.
void ParryBall(int16_t keeper);
// The shot the keeper dealt with counts as on target for its shooter; true when there was one.
bool CountShotOnTarget();
// The ball figure on the keeper's place.
void BallToKeeper(int16_t keeper);
// The keeper takes the ball in his hands (his caller has set its height to 8): he holds it and play
// stops for his possession (phase 12). A shoot-out kick is over instead; with the ball out of play, or
// play already stopped for something else, he lets it go and gets ready.
void KeeperTakeBall(int16_t keeper);

// The holding states.
void PS_KeeperTakeBall(int16_t figure);
void PS_KeeperHoldHigh(int16_t figure);

// The dives.
void PS_KeeperDiveHighFar(int16_t figure);
void PS_KeeperDiveHighNear(int16_t figure);
void PS_KeeperParryHighFar(int16_t figure);
void PS_KeeperParryHighNear(int16_t figure);
void PS_KeeperDiveMidFar(int16_t figure);
void PS_KeeperDiveMidNear(int16_t figure);
void PS_KeeperParryMidFar(int16_t figure);
void PS_KeeperParryMidNear(int16_t figure);
void PS_KeeperDiveLowFar(int16_t figure);
void PS_KeeperDiveLowNear(int16_t figure);
void PS_KeeperParryLowFar(int16_t figure);
void PS_KeeperParryLowNear(int16_t figure);
void PS_KeeperDiveHighFarCaught(int16_t figure);
void PS_KeeperDiveMidFarCaught(int16_t figure);
void PS_KeeperDiveLowFarCaught(int16_t figure);
void PS_KeeperDiveHighNearCaught(int16_t figure);
void PS_KeeperDiveMidNearCaught(int16_t figure);
void PS_KeeperDiveLowNearCaught(int16_t figure);
