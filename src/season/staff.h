// The clubs' staff posts.
#pragma once

#include <cstdint>

// Monthly, right after the staff market has turned over.
void HireComputerClubStaff();
// Once when play starts: a coach for every human-managed club.
void HireCoachesForHumanClubs();
