#include "season/honours.h"

// Each body is filled in with the rest of its module.

void EndOfSeason() {}
void CreatePlayOffFinals() {}
void ShiftHonoursRoll() {}
