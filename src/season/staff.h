// The clubs' staff: the eleven posts of a club, the fixed candidates and their wages, the weekly wage
// bill, the monthly run-down of contracts and the board's appointments.
#pragma once

#include <array>
#include <cstdint>

#include "season/staffmarket.h"

// StaffRole: a post's number in the candidate table; its name is text 411 + role.
constexpr int16_t kStaffCoach = 0;
constexpr int16_t kStaffCoachGK = 1;
constexpr int16_t kStaffCoachDF = 2;
constexpr int16_t kStaffCoachMD = 3;
constexpr int16_t kStaffCoachFW = 4;
constexpr int16_t kStaffPhysio = 5;
constexpr int16_t kStaffYDO = 6;
constexpr int16_t kStaffDietition = 7;
constexpr int16_t kStaffCoachYouth = 8;
constexpr int16_t kStaffPsycho = 9;
constexpr int16_t kStaffFaith = 10;
constexpr int kStaffRoles = 11;
constexpr int16_t kStaffRoleTextBase = 411;
// A board appointment runs for a year.
constexpr int32_t kStaffContractMonths = 12;

// The 92 candidates: role in bits 0 .. 3, level in bits 4 .. 7. Candidates 0 .. 89 are roles 0 .. 8 at
// levels 1 .. 10, then the only psychologist and the only faith healer, both of level 8.
constexpr std::array<uint32_t, kStaffCandidates> StaffCandidateTable = [] {
    std::array<uint32_t, kStaffCandidates> table{};
    for (uint32_t i = 0; i < 90; ++i) table[i] = (i / 10) | ((i % 10 + 1) << 4);
    table[90] = kStaffPsycho | (8u << 4);
    table[91] = kStaffFaith | (8u << 4);
    return table;
}();
// The weekly wage of a staff member by level 0 .. 10.
constexpr std::array<int32_t, kStaffRoles> StaffWageTable = {0,    100,  250,  500,  750, 1000,
                                                             1500, 2000, 2500, 3500, 5000};
// The posts in the order the wages are paid and the contracts run down.
constexpr std::array<int16_t, kStaffRoles> StaffPostOrder = {
    kStaffCoach, kStaffCoachGK,   kStaffCoachDF, kStaffCoachMD, kStaffCoachFW, kStaffCoachYouth,
    kStaffYDO,   kStaffDietition, kStaffPhysio,  kStaffPsycho,  kStaffFaith};

int16_t StaffCandidateRole(int16_t candidate);
int16_t StaffCandidateLevel(int16_t candidate);

// A post of the club by its role: the level (0 nobody) and the months of contract left (0 empty).
int32_t GetClubStaffLevel(int16_t club, int16_t role);
void SetClubStaffLevel(int16_t club, int16_t role, int32_t level);
int32_t GetClubStaffContract(int16_t club, int16_t role);
void SetClubStaffContract(int16_t club, int16_t role, int32_t months);

// Fills the club's empty post of the role with the best-paid candidate on the market whom the club can
// afford (a wage below its players' average) at the level its division asks for, for a year.
void HireStaff(int16_t club, int16_t role);
inline void HireCoach(int16_t club) {
    HireStaff(club, kStaffCoach);
}
inline void HireCoachGK(int16_t club) {
    HireStaff(club, kStaffCoachGK);
}
inline void HireCoachDF(int16_t club) {
    HireStaff(club, kStaffCoachDF);
}
inline void HireCoachMD(int16_t club) {
    HireStaff(club, kStaffCoachMD);
}
inline void HireCoachFW(int16_t club) {
    HireStaff(club, kStaffCoachFW);
}
inline void HirePhysio(int16_t club) {
    HireStaff(club, kStaffPhysio);
}
inline void HireYDO(int16_t club) {
    HireStaff(club, kStaffYDO);
}
inline void HireDietition(int16_t club) {
    HireStaff(club, kStaffDietition);
}
inline void HireCoachYouth(int16_t club) {
    HireStaff(club, kStaffCoachYouth);
}
inline void HirePsycho(int16_t club) {
    HireStaff(club, kStaffPsycho);
}
inline void HireFaith(int16_t club) {
    HireStaff(club, kStaffFaith);
}

// Mondays, the last of the weekly wages: each league club pays its staff into the pool, or, deep in
// debt, gives them all a month's notice.
void PayClubStaff();
// On the first day of a month, the last of the contracts: a month off every post's contract.
void RunDownStaffContracts();
// Monthly, right after the staff market has turned over, and once when play starts: the boards of the
// clubs whose manager has not been given the appointments fill posts by their budget.
void HireComputerClubStaff();
// Once when play starts: a coach for every human-managed club.
void HireCoachesForHumanClubs();
