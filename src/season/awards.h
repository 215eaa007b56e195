// The monthly and the season's awards of each division.
#pragma once

#include <array>
#include <cstdint>

// Per division the latest Manager of the Month and his club; -1 in both at a new game.
struct MonthAward {
    int16_t person;
    uint16_t club;
};
extern std::array<MonthAward, 5> MonthAwardWinners;

// On a month's last day inside the league season.
void AwardManagerOfMonth(int16_t division);
// Right after the manager of the month of the division.
void ReportPromisingYoungster(int16_t division);
// At the season's end, in this order, for each division with clubs: each names its winner through
// AwardPlayer.
void AwardManagerOfYear(int16_t division);
void AwardPlayerOfYear(int16_t division);
void AwardYoungPlayerOfYear(int16_t division);
void AwardGoldenBoot(int16_t division);
