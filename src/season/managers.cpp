#include "season/managers.h"

#include "season/humanclub.h"

std::array<JobApplicationEntry, 4> JobApplication = [] {
    std::array<JobApplicationEntry, 4> table{};
    table.fill({-1, -1, -1});
    return table;
}();
int16_t JobOfferManager = 0;
int16_t SackedManager = 0;

void ClearJobApplication() {
    if (CurrentHumanManager < 1 || CurrentHumanManager > 4) return;
    JobApplication[static_cast<size_t>(CurrentHumanManager - 1)] = {-1, -1, -1};
}

// Each body is filled in with the rest of its module.

void ReviewClubManagers() {}
