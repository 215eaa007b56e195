#include "season/leaguetable.h"

std::array<LeagueStandingRecord, 250> LeagueStanding{};
