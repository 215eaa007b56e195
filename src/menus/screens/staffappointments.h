// The Staff Appointments screen (MenuOption 17): the eleven posts of the manager's club with each
// holder's level and contract, sacking a holder and hiring a candidate of the staff market.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem StaffAppointmentsScreen[];

struct StaffScreenState {
    int16_t marketPost = 0; // 0 .. 10, for the run
    int16_t holder = -1;    // the selected holder row
    int16_t candidateRow = -1;
    int32_t totalRelease = 0;             // every holder's release cost
    std::array<int16_t, 10> candidates{}; // the market rows' candidates, -1 empty
};
extern StaffScreenState StaffScreen;

// The club's post of the role: level 0 .. 10 and months of contract.
int32_t StaffPostLevel(int16_t club, int16_t role);
int32_t StaffPostContract(int16_t club, int16_t role);
// What releasing the holder costs: four weeks' wage a month of contract left.
int32_t StaffReleaseCost(int16_t club, int16_t role);
