// Each club's standing in its division's table this season.
#pragma once

#include <array>
#include <cstdint>

struct LeagueStandingRecord {
    int16_t Played;
    int16_t HomeWon;
    int16_t HomeDrawn;
    int16_t HomeLost;
    int16_t HomeFor;
    int16_t HomeAgainst;
    int16_t AwayWon;
    int16_t AwayDrawn;
    int16_t AwayLost;
    int16_t AwayFor;
    int16_t AwayAgainst;
    int16_t Points;
    int16_t Place; // 0-based place in the division's table
};

extern std::array<LeagueStandingRecord, 250> LeagueStanding;
