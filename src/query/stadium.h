// The stadium, staff and finance screens' queries: the stand styles and the ticket prices, the staff
// candidates and wages, the club's stands by number, the human managers' stadium plans and their price,
// and the season's finance sums.
#pragma once

#include <array>
#include <cstdint>

#include "database/club.h"

// The style table's columns; 0 for a style outside 0 .. 7.
int32_t TBX_GetStyleBuildCost(int16_t style);
int32_t TBX_GetStylePlaceCost(int16_t style);
int32_t TBX_GetStyleMaxSideCapacity(int16_t style);
int32_t TBX_GetStyleMaxEndCapacity(int16_t style);
int32_t TBX_GetStyleMaxSideCapacity2(int16_t style);
int32_t TBX_GetStyleMaxEndCapacity2(int16_t style);
// Money per spectator; 0 for a division outside 0 .. 4.
int32_t TBX_GetTicketPrice(int16_t division);

// The weekly wage of a staff level (0 outside 0 .. 10), and candidate i's role, level and market flag
// (-1, 0 and 0 outside 0 .. 91).
int32_t TBX_GetStaffWage(int16_t level);
int16_t TBX_GetStaffCandidateRole(int16_t candidate);
int16_t TBX_GetStaffCandidateLevel(int16_t candidate);
int16_t TBX_IsStaffCandidateAvailable(int16_t candidate);

// The club's stands.
int32_t TBX_GetClubStyle0(int16_t club);
int32_t TBX_GetClubStyle1(int16_t club);
int32_t TBX_GetClubStyle2(int16_t club);
int32_t TBX_GetClubStyle3(int16_t club);
int32_t TBX_GetClubCapacity0(int16_t club); // thousands of places
int32_t TBX_GetClubCapacity1(int16_t club);
int32_t TBX_GetClubCapacity2(int16_t club);
int32_t TBX_GetClubCapacity3(int16_t club);
void TBX_SetClubStyle0(int16_t club, int32_t style);
void TBX_SetClubStyle1(int16_t club, int32_t style);
void TBX_SetClubStyle2(int16_t club, int32_t style);
void TBX_SetClubStyle3(int16_t club, int32_t style);
void TBX_SetClubCapacity0(int16_t club, int32_t capacity);
void TBX_SetClubCapacity1(int16_t club, int32_t capacity);
void TBX_SetClubCapacity2(int16_t club, int32_t capacity);
void TBX_SetClubCapacity3(int16_t club, int32_t capacity);
// The same getters by stand number 0 .. 3, for the screens that walk the stands.
using StandGetter = int32_t (*)(int16_t club);
extern const std::array<StandGetter, kStands> StandStyleGetters;
extern const std::array<StandGetter, kStands> StandCapacityGetters;

// Human manager m's (1 .. 4) plan of the stand (0 .. 3): the address of its new style (-1 none) and of
// its planned extra places, and its places under construction (thousands). Null and 0 outside them.
int16_t* TBX_GetStandPlan(int16_t manager, int16_t stand);
int16_t* TBX_GetStandPlanCapacity(int16_t manager, int16_t stand);
int16_t TBX_GetStandUnderConstruction(int16_t manager, int16_t stand);
// What carrying out the plan of the club's human manager costs: -1 without the stadium clause.
int32_t TBX_GetStadiumPlanPrice(int16_t club);
// Carries out the plan of human manager m's club; nothing for a manager without a club.
void TBX_HumanGroundRedevelopment(int16_t manager);

// The season's money of the club so far, each the season's total and the part not yet booked.
int32_t TBX_GetSeasonGateReceipts(int16_t club);
int32_t TBX_GetSeasonSponsorship(int16_t club);
int32_t TBX_GetSeasonTVIncome(int16_t club);
int32_t TBX_GetSeasonMerchandising(int16_t club);
int32_t TBX_GetSeasonMiscIncome(int16_t club);
int32_t TBX_GetSeasonSales(int16_t club);
int32_t TBX_GetSeasonSignings(int16_t club);
int32_t TBX_GetSeasonPlayerWages(int16_t club);
int32_t TBX_GetSeasonWinBonuses(int16_t club);
int32_t TBX_GetSeasonCoachingStaffWages(int16_t club);
int32_t TBX_GetSeasonGroundStaffWages(int16_t club);
int32_t TBX_GetSeasonStadiumMaintenance(int16_t club);
int32_t TBX_GetSeasonMiscExpenditure(int16_t club);
