#include "season/weeklywages.h"

#include "season/staff.h"

// The players' part of each body is filled in with the rest of its module.

void PayPlayerWages() {
    // The staff's wages, last.
    PayClubStaff();
}

void DecayTeamSkills() {}
int16_t FindOppositeTeamMate(int16_t /*player*/) {
    return -1;
}
void CheckCompatriots(int16_t /*player*/) {}
