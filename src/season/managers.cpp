#include "season/managers.h"

#include "database/club.h"
#include "season/humanclub.h"

std::array<JobApplicationEntry, 4> JobApplication = [] {
    std::array<JobApplicationEntry, 4> table{};
    table.fill({-1, -1, -1});
    return table;
}();
int16_t JobOfferManager = 0;
int16_t SackedManager = 0;
int16_t SackingClub = -1;

void ClearJobApplication() {
    if (CurrentManager < 1 || CurrentManager > 4) return;
    JobApplication[static_cast<size_t>(CurrentManager - 1)] = {-1, -1, -1};
}

void HandClubToComputer(int16_t club) {
    SetClubControl(club, 0);
    SetClubTarrowbyClause(club, 0);
    SetClubStadiumClause(club, 0);
    SetClubHiringClause(club, 0);
    SetClubFinancialClause(club, 0);
    SetClubTrainingClause(club, 0);
    SetClubContractClause(club, 0);
}

// The weekly visit of the clubs of the day comes with the rest of the module; a sacking is the day's
// news only.
void ReviewClubManagers() {
    SackedManager = 0;
}
