#include "database/humanclub.h"

#include "database/club.h"
#include "database/gamedate.h"

int16_t CurrentManager = 1;

int16_t FindHumanClub(int16_t manager) {
    // Every match asks this; nearly every club is in nobody's charge, so that is asked first.
    for (int16_t club = NextClubOfControl(manager, 0); club >= 0; club = NextClubOfControl(manager, club + 1))
        if (GetClubNation(club) == SeasonCalendar.PlayedNation && GetClubDivision(club) < 5) return club;
    return -1;
}
