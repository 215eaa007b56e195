// The clubs of other nations that play in a league division: their squads kept complete and, while the
// money pool is well filled, now and then a bid for a player, which is how players move abroad.
#pragma once

#include <cstdint>

// The squad size the club last tried to buy for aims at (Rep / 5 + 16), and the count of its squad list
// before the attempt; not saved.
extern int16_t TargetSquadSize;
extern int16_t SquadSizeSnapshot;

// Above this the money pool lets the clubs abroad buy.
constexpr int32_t kForeignBuyingPoolAbove = 250000000;

// On the club's day (mode 1), or for every such club at the start of a season (mode 0): its team
// picked when a shirt of the first eleven is empty; in mode 1 a chance of buying and its contracts
// renewed.
void ComputerClubSquadStep(int16_t club, int16_t mode);
// The same with the club's manager (FindClubManager) already found.
void ComputerClubSquadStep(int16_t club, int16_t mode, int16_t manager);
// The club's attempt at buying the player it needs most, while the market is open and its squad is
// below its target.
void ComputerClubTryToBuy(int16_t club);
