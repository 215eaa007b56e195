#include "menus/screens/screens.h"

#include "season/leaguetable.h"

int16_t FindClubDivision(int16_t club) {
    if (club < 0 || club >= int16_t(kNoTableClub)) return -1;
    for (int d = 0; d < kLeagueDivisions; ++d)
        for (uint8_t c : DivisionList[size_t(d)])
            if (c == uint8_t(club)) return int16_t(d);
    return -1;
}
