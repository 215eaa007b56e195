// The friendlies: Friendly Setup (MenuOption 69), two exported teams loaded from the floppy and played
// against each other, and Arrange Friendly (26), a friendly on a free day or a tour abroad.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem FriendlySetupScreen[];
extern const MenuItem ArrangeFriendlyScreen[];

// Per friendly slot: 1 once a team has been loaded into it in this run. The flags go with the slots'
// records when they exchange places.
extern std::array<int16_t, 2> FriendlySlotLoaded;

constexpr int kFriendlyDays = 15;
constexpr int kFriendlyRows = 15;
struct FriendlyDayEntry {
    int16_t busy; // -1 free, 1 a fixture
    int16_t day;
    int16_t competition; // -1 none
};
extern int16_t FriendlyFirstDay;
extern int16_t FriendlyChosenDay;
extern int16_t FriendlyDivision;
extern std::array<int16_t, 250> FriendlyVenue;
extern std::array<FriendlyDayEntry, kFriendlyDays> FriendlyDays;
extern std::array<int16_t, 250> FriendlyCandidates;
extern std::array<int16_t, 250> FriendlyTeams;
extern int16_t FriendlyTeamCount;
extern int16_t FriendlyTeamTop;

// The tours of the "Friendly Tour" list, in its order: the text and the nation passed.
struct FriendlyTour {
    int16_t textId;
    int16_t nation;
};
extern const std::array<FriendlyTour, 16> FriendlyTours;
