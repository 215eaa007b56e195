// Managers: jobs, sackings and appointments.
#pragma once

#include <cstdint>

// Every day: the review of the clubs of the day and their managers.
void ReviewClubManagers();
