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
    if (CurrentManager < 1 || CurrentManager > 4) return;
    JobApplication[static_cast<size_t>(CurrentManager - 1)] = {-1, -1, -1};
}

// Each body is filled in with the rest of its module.

void ReviewClubManagers() {}
