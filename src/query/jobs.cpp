/*
 * Answers the job screens from club control, reputations and the shared offer and sacking values,
 * and hands changes on to the season engine. TBX_TryJobApplication may start an application, whose
 * day, answer and club the getters then read.
 */
#include "query/jobs.h"

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "season/managers.h"
#include "season/squadlist.h"

void TBX_ReleaseHumanClubs(int16_t manager) {
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (GetClubControl(club) == manager) HandClubToComputer(club);
}

void TBX_ReleaseClubManager(int16_t club) {
    ReleaseClubManager(club);
}

int16_t TBX_GetJobVacancies(std::array<int16_t, kClubNumbers>& list) {
    list.fill(-1);
    const int16_t divisions = TBX_GetNumDivisions();
    int16_t count = 0;
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetClubSlot(club) < 0 || GetClubNation(club) != SeasonCalendar.PlayedNation ||
            GetClubDivision(club) >= divisions)
            continue;
        const int16_t manager = FindClubManager(club);
        if (manager == kNoClubManager || GetPlayerCaretaker(manager))
            list[static_cast<size_t>(count++)] = club;
    }
    return count;
}

// Compares reputations by a factor of two either way. With 40 for the manager, a club of 19 or
// less gives 1, one of 81 or more gives 0, and 20 .. 80 leads to an application unless apply is 0.
// The first test comes before apply is looked at, so 1 can come back even when it is 0.
int16_t TBX_TryJobApplication(int16_t club, int16_t apply) {
    // Only a human manager has a reputation of his own to apply with.
    if (CurrentManager < 1 || CurrentManager > 4 || club == SackingClub) return 0;
    // Human manager 1 .. 4 is person 0 .. 3 in the player records, hence the range check first.
    const int32_t his = GetPlayerReputation(static_cast<int16_t>(CurrentManager - 1));
    const int32_t theirs = GetClubRep(club);
    if (his > 2 * theirs) return 1;
    if (2 * his < theirs || apply == 0) return 0;
    ApplyForJob(club);
    return 2;
}

int16_t TBX_GetJobApplicationDay() {
    return GetJobApplicationDay();
}

int16_t TBX_GetJobApplicationResult() {
    return GetJobApplicationAccepted();
}

int16_t TBX_GetJobApplicationClub() {
    return GetJobApplicationClub();
}

void TBX_ClearJobApplication() {
    ClearJobApplication();
}

int16_t TBX_GetJobOfferClub() {
    return JobOfferClub;
}

int16_t TBX_GetJobOfferManager() {
    return JobOfferManager;
}

void TBX_SetJobOfferManager(int16_t manager) {
    JobOfferManager = manager;
}

int16_t TBX_GetSackedManager() {
    return SackedManager;
}
