// Many seasons of a generated game, played as the front end plays them: what the turn of the season
// leaves must hold at every season's start, the money stays within each season, and every season's end
// finds a league that keeps its players, squads, goalkeepers, managers, strength and goals. Each
// season's league fixtures, as laid out and as played after every move, meet each pair once at each
// ground. The twenty-season soak and the long fifty-season one share it.
#pragma once

#include <cstdint>
#include <string>

#include "headless/census.h"

// What every season's end must show of the league, against season 1's where it drifts: recorded from
// the world's own runs (twenty seasons of seed 26, fifty of nation 0 seeds 1 to 3 and nation 1 seeds 1
// and 2). Where they are wide the season's rules make them so: a club's squad target follows its
// transfer budget (16 to 26, and the players it lacks to injuries and bans come on top), a full club
// buys nobody and a seller of 16 or fewer sells nobody.
struct WorldBands {
    // The market shuts for the season's last weeks, and a club at the floor of 16 may lose a man to a
    // sale agreed before: it refills when the market opens again, the reserves filling its shirts.
    int smallestSquad = 14;
    // A club whose last goalkeeper has just gone is buying one: the season may end in that short gap,
    // the market being shut for its last weeks and a club seeing to its squad once a month after the
    // last league day.
    int mostWithoutKeeper = 1;
    // Of the league's clubs: those with a single goalkeeper (a full club buys no second one) and those
    // outside 23 to 30 players (a poor club's target is about 20, a rich one's buys past 30).
    double mostWithOneKeeper = 0.16;
    double mostOutsideSquadBand = 0.62;
    double playersMoved = 0.10; // of season 1's count, either way
    double youngestMeanAge = 24, oldestMeanAge = 29;
    int64_t mostOverseas = 36;
    double fewestManagers = 0.80; // of the league clubs, run by a manager who does not play
    int mostCaretakers = 5;
    double topEleven[2] = {76, 92};
    double bottomEleven[2] = {55, 72};
    // The top and lowest divisions' best elevens apart, and the top division's goals a match, within
    // these parts of season 1's: the generated squads are graded more steeply by division than the
    // newcomers and the market keep them, and the top division's goals follow its strength down.
    double gapMoved = 0.48;
    double goalsMoved = 0.35;
};

// Fifty seasons: the generated players' first careers end in waves, which leave clubs without a
// manager for a while and squads at their floor.
inline WorldBands FiftySeasonBands() {
    WorldBands b;
    b.smallestSquad = 12;
    b.mostWithOneKeeper = 0.17;
    b.mostOutsideSquadBand = 0.68;
    b.mostCaretakers = 15;
    b.goalsMoved = 0.45;
    return b;
}

// The first band a season's end breaks, with its World line; empty when it holds them all.
std::string WorldFault(const WorldCensus& census, const WorldCensus& first, const WorldBands& bands);

// A new game of the nation (the generator seeded), played for the seasons with every check above;
// failures are the test's.
void PlayAndHoldSeasons(int8_t nation, uint32_t seed, int seasons, const WorldBands& bands);
