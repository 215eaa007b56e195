#include "season/calendar.h"

SeasonCalendarRecord SeasonCalendar{};
