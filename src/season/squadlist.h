// The shared list of one club's players that every squad routine walks, and the club's manager.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"

constexpr int kSquadListSize = 32;

// Player numbers in player-number order from entry 0; -1 free. Rebuilt by every user, not saved.
extern std::array<int16_t, kSquadListSize> SquadList;
extern int16_t SquadCount;
// Every squad player by position group, also those the list had no room for.
extern int16_t SquadKeepers;
extern int16_t SquadDefenders;
extern int16_t SquadMidfielders;
extern int16_t SquadForwards;
// Per club, as its list was last built: the entries, and the entries less the unavailable players.
extern std::array<int16_t, kClubNumbers> ClubSquadSize;
extern std::array<int16_t, kClubNumbers> ClubAvailablePlayers;
// The manager of the club being handled: his tactic and personality steer its selection.
extern int16_t SquadManager;

// The club's players and the players it has lent out. With more than 32, a later player takes the
// place of the first one (after entry 0) who cannot play now, or is left out.
void BuildSquadList(int16_t club);
// Whether BuildSquadList lists the player among his club's (a manager who does not play is not).
bool IsSquadMember(int16_t player);
// The club's available players as last counted; a club outside 0 .. 249 ends the run.
int16_t getsquadsize(int16_t club);
// The club's available players as BuildSquadList would count them now, those it has lent out and those
// it has borrowed among them (the floor below which it sells nobody); the SquadList left as it is.
int16_t CountAvailablePlayers(int16_t club);
// The goalkeepers who play for the club now: full players of Position 0 whose club is the club, neither
// managers nor reserves taken on for a match (a keeper it has lent out plays for the borrower).
int16_t CountClubGoalkeepers(int16_t club);
// Of those, the club's own: a keeper it has borrowed goes home when his loan ends.
int16_t CountOwnGoalkeepers(int16_t club);
// FindClubManager of every club at once.
void FindEveryClubManager(std::array<int16_t, kClubNumbers>& managers);
// The club's first full player with the captain flag, or -1.
int16_t FindClubCaptain(int16_t club);
