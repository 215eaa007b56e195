// Managers: the weekly visit of the league clubs, their appointments, resignations and sackings, the
// human managers' job market, and the small services on a club's manager that the query layer needs.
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

// The club offering its job to a human manager (-1 none) and that manager (0 none); not saved.
extern int16_t JobOfferClub;
extern int16_t JobOfferManager;
// The human manager sacked today, 0 none.
extern int16_t SackedManager;
// The club that last sacked a human manager; -1 none.
extern int16_t SackingClub;

// By division: what the club receives from the pool per Reputation point of a newly appointed manager.
constexpr std::array<int32_t, 5> ManagerInvestment = {300000, 100000, 30000, 15000, 2000};

// The club is run by the computer again: control 0 and none of a human manager's contract clauses.
void HandClubToComputer(int16_t club);
// The manager leaves the club and is unattached: his wage names the club (a playing manager keeps his
// wage), and he is neither a caretaker nor a playing manager any more.
void ManagerLeavesClub(int16_t manager, int16_t club);

// Every day: the weekly visit of the league clubs whose number modulo 7 is today's weekday.
void ReviewClubManagers();
// The club's new manager, or 4 when there is none, or when the choice is human manager 1, who gets the
// club's offer instead. The caller sets his club.
int16_t FindNewManager(int16_t club);
// A senior squad player becomes the club's player-manager or its caretaker.
void AppointPlayerManager(int16_t club);
// The club's manager leaves, the club goes to the computer and its Rep rises by 2.
void ReleaseClubManager(int16_t club);

// The current human manager's application to the club: the answer and the day it comes.
void ApplyForJob(int16_t club);
// The current human manager's application; -1 in each without one, and for a manager outside 1 .. 4.
int16_t GetJobApplicationDay();
int16_t GetJobApplicationAccepted();
int16_t GetJobApplicationClub();
void ClearJobApplication();

// Builds the club's SquadList and clears the captain flag of each of its players.
void ClearClubCaptains(int16_t club);
// Down to a multiple of 25, toward zero.
int32_t RoundDownTo25(int32_t amount);
