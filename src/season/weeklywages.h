// The weekly wages, the fading of the clubs' team skills, and how a player stands among his team-mates.
#pragma once

#include <cstdint>
#include <span>

// Mondays until 35 days after the season's end: every league player is paid his wage (25 a unit) out
// of his club's balance into the money pool, unless he is absent without leave. A club deeper in debt
// than its division's OverdraftLimit pays nobody: its players ask to go and lose morale. The staff's
// wages follow.
void PayPlayerWages();
// Mondays: every club's teamwork halves and its set-piece skills lose 30 percent.
void DecayTeamSkills();
// A team-mate of the opposite outlook (his Outlook 200 minus the player's) who leads better than the
// player, found by a random walk through the full players; -1 when the walk meets none.
int16_t FindOppositeTeamMate(int16_t player);
// The same with the player's club's players given, in number order.
int16_t FindOppositeTeamMate(int16_t player, std::span<const int16_t> clubPlayers);
// A player without a compatriot (by nationality group) at his club feels lonely and may say so; one
// with two or more feels at home.
void CheckCompatriots(int16_t player);
