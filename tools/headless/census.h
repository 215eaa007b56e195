// What a long game's world holds at a season's end: its league's players, squads, ages, managers and
// strength, counted the same way by the season tool's World line and the twenty-season soak.
#pragma once

#include <cstdint>
#include <string>

struct WorldCensus {
    int16_t season = 0;      // the season counted (0 the first)
    int leagueClubs = 0;     // clubs of the played nation's league divisions
    int64_t players = 0;     // full players other than managers at those clubs (a loanee where he plays)
    int smallestSquad = 0;   // the fewest of them at one club
    int squadsUnder16 = 0;   // clubs with fewer than 16
    int withoutKeeper = 0;   // clubs with no player of Position 0
    int singleKeeper = 0;    // clubs with exactly one
    int largestSquad = 0;    // the most players at one club
    int squadsInBand = 0;    // clubs holding 23 to 30
    int64_t freePlayers = 0; // full players (managers aside) with no club (255)
    double meanAge = 0;      // in years
    int64_t young = 0;       // aged 21 or less
    int64_t overseas = 0;    // full players (managers aside) at club 252
    int managers = 0;        // clubs run by a manager who does not play
    int caretakers = 0;      // clubs run by a caretaker
    int playerManagers = 0;  // clubs run by a permanent player-manager
    int withoutManager = 0;  // clubs run by nobody
    int lastDivision = 0;    // the league's lowest division with clubs (0 the top)
    double topEleven = 0;    // the top division's mean best eleven
    double bottomEleven = 0; // the lowest division's
    double topGoals = 0;     // goals a league match in the top division
};

// Counts the world as it stands now; `season` names the season it closes.
WorldCensus TakeWorldCensus(int16_t season);
// A player's stats weighted as the team picker weighs them for his own Position, over the weights and
// Stamina's: on the stats' 0..100 scale.
double PositionQuality(int16_t player);
// "World <yyyy>/<yy>: league players <P>, per club <mean> min <n> max <x>, 23 to 30 <k>, under 16 <u>,
// without a goalkeeper <g>, with one <o1>, mean age <a>, aged 21 or less <y>, at overseas <o>, without
// a club <f>, managers <m>, caretakers <c>, player-managers <q>, best eleven division 1 <b1> division
// <last> <bl>, division 1 goals a match <d1>". The divisions are the lists the season was played in.
std::string WorldLine(const WorldCensus& census);

// From now on, the census of every season's end is taken just before the turn of the season, once the
// season's last matches are played; each is kept until it is read.
void WatchSeasonEnds();
// The census of the last season that ended since the last call; false when none has.
bool TakeSeasonEndCensus(WorldCensus& census);
