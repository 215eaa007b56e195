// Past Transfers (MenuOption 50), the game's transfer log fifteen entries a page, and Job Vacancies
// (MenuOption 58), the played nation's clubs without a manager, where a manager applies, where a
// playing manager hangs up his boots, and where a dismissed one finds his next club or the end.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"
#include "menus/exmenu.h"

extern const MenuItem PastTransfersScreen[];
extern const MenuItem JobVacanciesScreen[];

extern int16_t PastTransferTop;
constexpr int kPastTransferRows = 15;
constexpr int16_t kLastPastTransferTop = 9985;

extern std::array<int16_t, kClubNumbers> VacancyList;
extern int16_t VacancyCount;
extern int16_t VacancyTop;
extern int16_t VacancyChosen; // -1 none
extern int16_t GameOver;
constexpr int kVacancyRows = 14;

// The name a logged club value shows: -1 none, 250 .. 255 "Free Agent", any other a team.
int16_t LoggedClubTextId(int16_t value);
// A dismissed manager whom no vacancy takes at once: the club of the played nation with the highest
// Rep among those that would loses its manager; false when none would (the game is over).
bool MakeVacancyForDismissedManager();
