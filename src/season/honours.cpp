#include "season/honours.h"

std::array<HonoursEntry, kHonoursSeasons> HonoursRoll{};

// Each body is filled in with the rest of its module.

void EndOfSeason() {}
void CreatePlayOffFinals() {}
void ShiftHonoursRoll() {}
