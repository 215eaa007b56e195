// The squad count that the squad and tactics screens read: the leading valid entries of the SquadList
// as the query layer last built it.
#pragma once

#include <cstdint>

extern int16_t QuerySquadCount;
// Builds the club's SquadList and keeps its count of leading valid entries (up to the first -1).
int16_t BuildQuerySquadList(int16_t club);
