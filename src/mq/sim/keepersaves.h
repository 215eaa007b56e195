// The goalkeeper's saves of a ball that comes to his body or above his head: the low gather, the
// standing block, the jumping catch, the tip over the bar, the punch and the sideways block at close
// range; going down at an attacker's feet; and kicking a loose ball clear outside his area. The catching
// ones go on through a short gathering state into KeeperTakeBall.
#pragma once

#include <cstdint>

void PS_KeeperGatherLow(int16_t figure);
void PS_KeeperBlock(int16_t figure);
void PS_KeeperJumpCatch(int16_t figure);
void PS_KeeperTipOver(int16_t figure);
void PS_KeeperPunch(int16_t figure);
void PS_KeeperBlockSideA(int16_t figure);
void PS_KeeperBlockSideB(int16_t figure);
void PS_KeeperSmother(int16_t figure);
void PS_KeeperClearFeet(int16_t figure);
void PS_KeeperJumpCatchHold(int16_t figure);
void PS_KeeperGatherA(int16_t figure);
void PS_KeeperGatherB(int16_t figure);
void PS_KeeperSmotherHold(int16_t figure);
