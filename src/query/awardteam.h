// The season award teams and the Do a Day screen's club box: the best eleven of a category, a club's
// in-form player and its top scorer.
#pragma once

#include <array>
#include <cstdint>

// A 1-4-4-2 side: row 0 the goalkeeper, 1 .. 4 the defenders, 5 .. 8 the midfielders, 9 .. 10 the
// forwards, each group in descending order of value; player -1 and value -1 in an empty row. Not saved.
struct AwardTeamRow {
    int16_t player;
    int16_t value;
};
constexpr int kAwardTeamRows = 11;
extern std::array<AwardTeamRow, kAwardTeamRows> AwardTeamTable;

// Categories: 0 "All Stars" and 2 "Pants People" from the division's clubs, 1 "Bad Boys", 3 "Young Ones"
// and 4 "Dad's Army" from all of the played nation's. Their titles are text 888 + category.
constexpr int16_t kAllStars = 0;
constexpr int16_t kBadBoys = 1;
constexpr int16_t kPantsPeople = 2;
constexpr int16_t kYoungOnes = 3;
constexpr int16_t kDadsArmy = 4;

// Fills the AwardTeamTable with the category's best full players of the played nation's clubs (managers
// aside): by performance (All Stars, and the young and the old), by disciplinary points (Bad Boys, every
// player) or by 100 less performance (Pants People), each but the Bad Boys having played in more than
// 60 percent of his club's fixtures so far. The earlier player keeps the higher row among equals.
void TBX_BuildAwardTeam(int16_t category, int16_t division);
// The club's squad player in the best form (performance above 0) who passes that appearance test; -1
// if none. Builds the club's squad list.
int16_t TBX_GetClubInFormPlayer(int16_t club);
// The club's squad player, goalkeepers aside, with the most season goals (at least one); -1 if none.
// Builds the club's squad list.
int16_t TBX_GetClubTopScorer(int16_t club);
