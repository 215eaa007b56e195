// The reserve players that clubs borrow for empty shirts: full players of the pool (club 254), up to 150
// of them listed in the reserve table. A Wage of 0 marks a reserve wherever he plays.
#pragma once

#include <cstdint>

constexpr int16_t kReservePoolClub = 254;
constexpr int32_t kNoReserve = 0xFFFFF; // the Player field of an empty entry

// Every day: the Picked flag of every entry is cleared.
void ClearReservePicks();
// At a new game and a new season: the table lists the pool's players, then free players drafted into
// the pool, until 150 are listed; pool players beyond that are placed elsewhere. Players 0 .. 4 and
// managers are never listed nor drafted.
void RebuildReservePool();
// A reserve who now plays for the club: a goalkeeper for kind 0, an outfield player for any other kind.
// With none left to hand out today: -1, logged with the clubs' sizes and cash at debug level 1.
int16_t TakeReservePlayer(int16_t club, int16_t kind);
// The entry that lists the player, else -1.
int16_t FindReserveSlot(int16_t player);
// Before a computer club's shirts are given afresh: its reserves lose theirs too, also one its squad
// list had no room for.
void ClearClubReserveShirts(int16_t club);
// After a club's shirts are given: its reserves without a shirt and not picked today go back to the pool.
void ReleaseUnpickedReserves(int16_t club);
// Full players whose club is the pool.
int16_t CountReservePool();
// A pool player the table has no room for: a small computer club of the leagues takes him, else he is
// a free player.
void PlaceSurplusReserve(int16_t player);
