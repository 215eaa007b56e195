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
    // sale agreed before: it refills when the market opens again, the reserves filling its shirts. The
    // floor counts the players a seller has borrowed, who go home when their loans end, so a club that
    // sold down to it with loanees among its 16 ends the season with fewer: twenty seasons of seeds 1
    // to 12 of both nations leave 10 to 13 at the least, seed 26 of nation 0 11.
    int smallestSquad = 10;
    // A club whose last goalkeeper has just gone is buying one: the season may end in that short gap,
    // the market being shut for its last weeks and a club seeing to its squad once a month after the
    // last league day.
    int mostWithoutKeeper = 1;
    // Of the league's clubs: those with a single goalkeeper (a full club buys no second one, and a club
    // short of one buys him only when keepers are its scarcest place) and those outside 23 to 30
    // players (a poor club's target is about 20, a rich one's buys past 30).
    double mostWithOneKeeper = 0.12;
    double mostOutsideSquadBand = 0.62;
    double playersMoved = 0.10; // of season 1's count, either way
    double youngestMeanAge = 25, oldestMeanAge = 28.5;
    int64_t mostOverseas = 36;
    double fewestManagers = 0.80; // of the league clubs, run by a manager who does not play
    int mostCaretakers = 5;
    double topEleven[2] = {78, 88};
    double bottomEleven[2] = {58, 72};
    // The top and lowest divisions' best elevens apart, and the top division's goals a match, within
    // these parts of season 1's. The generated divisions start where the seasons keep them, so these
    // only move by a season's chance: a division's goals a match go up and down by about a tenth from
    // one season to the next, season 1's among them.
    double gapMoved = 0.20;
    double goalsMoved = 0.30;
};

// Twenty seasons of the nation. The second nation's divisions have ten clubs, whose mean best eleven
// and goals a match a season's chance moves further.
inline WorldBands TwentySeasonBands(int8_t nation) {
    WorldBands b;
    if (nation == 1) {
        b.gapMoved = 0.35;
        // Seed 26's 1.31 goals a match in season 1 and 2.10 in season 10 (seeds 1 to 12 move up to 0.86).
        b.goalsMoved = 0.65;
    }
    return b;
}

// Fifty seasons: the clubs' reputations sink to the floor in the lower divisions as their managers are
// sacked, and such a club can take only a manager whose reputation is as low as its own; out-of-work
// managers come only from the players who retire, and only while there are few, so caretakers run
// more clubs for a while once the first managers' careers end. The second nation's goals are held to
// season 1's ninety matches, a season's chance apart from those of the seasons after. Of its forty
// clubs one is 2.5%: a season's chance leaves 8 with a single goalkeeper (seed 2's 49th season, 3 at
// most in the others) and 25 outside 23 to 30 (seed 1's 32nd); nation 0 seed 2 has 14 of 114 with a
// single goalkeeper in its 42nd.
inline WorldBands FiftySeasonBands(int8_t nation) {
    WorldBands b = TwentySeasonBands(nation);
    b.mostCaretakers = 15;
    b.goalsMoved = nation == 1 ? 0.90 : 0.32;
    b.mostWithOneKeeper = nation == 1 ? 0.20 : 0.13;
    if (nation == 1) b.mostOutsideSquadBand = 0.63;
    return b;
}

// The first band a season's end breaks, with its World line; empty when it holds them all.
std::string WorldFault(const WorldCensus& census, const WorldCensus& first, const WorldBands& bands);

// A new game of the nation (the generator seeded), played for the seasons with every check above;
// failures are the test's.
void PlayAndHoldSeasons(int8_t nation, uint32_t seed, int seasons, const WorldBands& bands);
