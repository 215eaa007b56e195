/*
 * Finds the club in divisions 0 to 4 of the played nation that a manager controls, else -1.
 */
#include "season/humanclub.h"

#include "database/club.h"
#include "season/calendar.h"

int16_t CurrentManager = 1;

int16_t FindHumanClub(int16_t manager) {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetClubNation(club) != SeasonCalendar.PlayedNation || GetClubDivision(club) >= 5) continue;
        if (GetClubControl(club) == manager) return club;
    }
    return -1;
}
