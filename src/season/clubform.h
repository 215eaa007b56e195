// Form ratings, the club strength table and the board.
#pragma once

#include <cstdint>

// On one day in seven on average: the harmony of every league squad.
void CheckSquadHarmony();
// Monthly inside the league season: the board's letters on the human managers' form.
void BoardFormReview();
// Mondays, at the turn of the season and at a new game.
void BuildClubStrengthTable();
