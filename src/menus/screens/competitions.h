// The competition screens by their MenuOption (fixtures, tables, cups, club results, the league history
// graph and the Champions League), and what their handlers share.
#pragma once

#include <cstdint>
#include <span>

#include "menus/exmenu.h"

// The set of a competition screen's MenuOption; null for any other number.
const MenuItem* CompetitionScreenSet(int16_t option);

// A club name's click: nothing for an empty row (-1), else the club's squad.
int16_t ShowClubSquad(int16_t club);
// MenuOption = option, and leave.
int16_t LeaveFor(int16_t option);
// A button that only opens its pop-up list.
int16_t OpensPopUp(MenuHotspot*);
// Escape does nothing on these screens.
int16_t EscapeStays();
// Fixture indices by their day, an exchange sort that keeps fixtures of one day in table order.
void SortFixturesByDay(std::span<int16_t> fixtures, bool newestFirst);
// The name, round and leg texts of a competition code.
struct CompetitionTexts {
    int16_t name, round, leg;
};
CompetitionTexts GetCompetitionTexts(int16_t code);
// The team name of a club.
int16_t ClubNameTextId(int16_t club);
