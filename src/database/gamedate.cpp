/*
 * Defines the shared season calendar, zeroed at start, and the start date.
 */
#include "database/gamedate.h"

SeasonCalendarRecord SeasonCalendar{};
StartDateRecord StartDate = kGameStartDate;
