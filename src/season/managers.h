// Managers: jobs, sackings and appointments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Per human manager: the club applied to, the decision day and the answer; -1 in each for none.
struct JobApplicationEntry {
    int16_t club;
    int16_t day;
    int16_t accepted;
};
extern std::array<JobApplicationEntry, 4> JobApplication;

// The human manager with a job offer, and the one just sacked; 0 none.
extern int16_t JobOfferManager;
extern int16_t SackedManager;
// The club that last sacked a human manager; -1 none.
extern int16_t SackingClub;

// The club is run by the computer again: control 0 and none of a human manager's contract clauses.
void HandClubToComputer(int16_t club);

// The current human manager's application withdrawn.
void ClearJobApplication();

// Every day: the review of the clubs of the day and their managers.
void ReviewClubManagers();
