// New players and the youth intake: the number of player records is fixed, so a newcomer is an old
// record made anew. He keeps the record's surname, nationality, position and personality.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"

// Weighted initials: a new initial is the letter at a random index, A = 1 .. Z = 26.
constexpr char InitialsTable[] = "AABCCDDFGGHIJJKLMMNNOPPRSSTTWV";
constexpr int kInitialsDrawn = 30;
static_assert(sizeof(InitialsTable) == kInitialsDrawn + 1);

// The players BuildSquadList would count for each club 0 .. 249 (a club lending players aside), kept
// up to date by whoever moves players while retirees are placed.
using SquadMemberCounts = std::array<int16_t, kClubNumbers>;
void CountSquadMembers(SquadMemberCounts& counts);
// The club 0 .. 249 whose count the player adds to, else -1.
int16_t SquadMemberClub(int16_t player);

// A retiring full player's record becomes a 16-year-old in the reserve pool (code 252 when the record
// comes from the player file); a foreigner joins the smallest club of his nation under 32 players.
// Without counts the squads are counted afresh.
void GenerateNewPlayer(int16_t player, const SquadMemberCounts* counts = nullptr);
// A free player's record becomes a trainee of the club on 12 months; quality is the club's YDO level.
void GenerateYouthPlayer(int16_t player, int16_t club, int16_t quality);
// Mondays: clubs with a youth coach may sign a trainee.
void YouthIntake();
