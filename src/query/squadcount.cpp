/*
 * Builds a club's squad list and counts its entries up to the first negative one or the list's
 * end: 5, 9, -1, 7 counts 2.
 */
#include "query/squadcount.h"

#include "season/squadlist.h"

int16_t QuerySquadCount = 0;

int16_t BuildQuerySquadList(int16_t club) {
    BuildSquadList(club);
    int16_t count = 0;
    while (count < kSquadListSize && SquadList[static_cast<size_t>(count)] >= 0) ++count;
    QuerySquadCount = count;
    return count;
}
