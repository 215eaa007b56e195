// The human managers' clubs and the job market: handing clubs back to the computer, the vacant jobs, a
// manager's application and its answer, the offer of a computer club and the day's sacking.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"

// Every club the manager runs goes back to the computer, its six contract clauses cleared.
void TBX_ReleaseHumanClubs(int16_t manager);
// The club's manager leaves: the club goes to the computer and its Rep rises by 2.
void TBX_ReleaseClubManager(int16_t club);
// The league clubs of the played nation's divisions without a manager or with a caretaker, in club
// order, -1 after the last; their number.
int16_t TBX_GetJobVacancies(std::array<int16_t, kClubNumbers>& list);
// The current human manager asks the club for its job: 0 refused at once (the club that sacked him, a
// club too big for him, or apply 0), 1 when he is too big for the club, 2 when the application is made
// and its answer comes on its day.
int16_t TBX_TryJobApplication(int16_t club, int16_t apply);
// The current human manager's application: the decision day, the answer (1 accepted, 0 refused) and
// the club; -1 in each without one.
int16_t TBX_GetJobApplicationDay();
int16_t TBX_GetJobApplicationResult();
int16_t TBX_GetJobApplicationClub();
void TBX_ClearJobApplication();
int16_t TBX_GetJobOfferClub();
int16_t TBX_GetJobOfferManager();
void TBX_SetJobOfferManager(int16_t manager);
int16_t TBX_GetSackedManager();
