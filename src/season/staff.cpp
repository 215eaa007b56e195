#include "season/staff.h"

// Each body is filled in with the rest of its module.

void HireComputerClubStaff() {}
void HireCoachesForHumanClubs() {}
