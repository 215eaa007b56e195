// The scouting side of the player search: the area of each nationality, the scout's assignment, the
// world map (MenuOption 31) and the map of Europe (42) on which an area is chosen, and the simple
// criteria screen (48). No control of the game opens 31 or 48; the dispatcher still runs them.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

// ScoutArea's meanings beyond the map areas 0 .. 15.
constexpr int16_t kScoutImmediate = 16; // also "U.K. & Eire": the search shows its list at once
constexpr int16_t kScoutCriteria = 17;  // a search of the criteria screen

// The area of a nationality code; an unknown code gives 0, with a line above DebugLevel 10.
int16_t ReturnScoutAreaFromCountry(int32_t nationality);

struct ScoutAssignmentRecord {
    int16_t days = 0; // 0: the scout is free
    int16_t position = 0, side = 0;
    int16_t maxAge = 0, minAge = 0;
    int16_t area = 0;
    std::array<int16_t, 18> skills{};
};
// Not saved; nothing counts its days down.
extern ScoutAssignmentRecord ScoutAssignment;

extern const MenuItem WorldMapScreen[];
extern const MenuItem EuropeMapScreen[];
extern const MenuItem SearchCriteriaScreen[];

// The criteria screen's state.
struct CriteriaFormState {
    int8_t position = 4, side = 4;
    uint32_t minPrice = 10000, maxPrice = 100000;
    int16_t minAge = 18, maxAge = 25;
};
extern CriteriaFormState CriteriaForm;
