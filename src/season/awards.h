// The monthly and the season's awards of each division.
#pragma once

#include <cstdint>

// On a month's last day inside the league season.
void AwardManagerOfMonth(int16_t division);
// Right after the manager of the month of the division.
void ReportPromisingYoungster(int16_t division);
