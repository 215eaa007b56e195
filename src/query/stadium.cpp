/*
 * Answers the screens' questions about stands, staff, stadium plans and season money by reading
 * the season tables and the club fields. Style and plan lookups share two helpers that return null
 * when out of range, which the public functions turn into 0 or a null pointer. The plan getters
 * hand out addresses inside the shared StadiumPlan, so a screen edits the plan in place, and the
 * price and redevelopment calls come after that. The season sums all go through one helper that
 * adds in 64 bits.
 */
#include "query/stadium.h"

#include <initializer_list>

#include "database/humanclub.h"
#include "season/finance.h"
#include "season/stadiums.h"
#include "season/staff.h"

namespace {

// Null for a style outside the table, -1 for no style included, so each caller has to test the row
// before reading a column.
const StandStyle* StyleRow(int16_t style) {
    return style >= 0 && style < kStandStyles ? &StandStyleTable[static_cast<size_t>(style)] : nullptr;
}

// Managers count from 1 and stands from 0: manager 3's stand 0 is StadiumPlan[2][0]. The result
// points into the live table, not at a copy.
StadiumPlanEntry* PlanOf(int16_t manager, int16_t stand) {
    if (manager < 1 || manager > 4 || stand < 0 || stand >= kStands) return nullptr;
    return &StadiumPlan[static_cast<size_t>(manager - 1)][static_cast<size_t>(stand)];
}

// Adding in 64 bits keeps the sum exact until the end: 2,000,000,000 and 500,000,000 make
// 2,500,000,000, past the int32_t limit of 2,147,483,647, and Saturate32 then brings it back into
// range.
int32_t Sum(std::initializer_list<int32_t> fields) {
    int64_t sum = 0;
    for (int32_t field : fields) sum += field;
    return Saturate32(sum);
}

} // namespace

int32_t TBX_GetStyleBuildCost(int16_t style) {
    const StandStyle* row = StyleRow(style);
    return row ? row->buildCost : 0;
}

int32_t TBX_GetStylePlaceCost(int16_t style) {
    const StandStyle* row = StyleRow(style);
    return row ? row->placeCost : 0;
}

int32_t TBX_GetStyleMaxSideCapacity(int16_t style) {
    const StandStyle* row = StyleRow(style);
    return row ? row->largestSide : 0;
}

int32_t TBX_GetStyleMaxEndCapacity(int16_t style) {
    const StandStyle* row = StyleRow(style);
    return row ? row->largestEnd : 0;
}

// This and the next function forward to the first pair, so both names give the same limit for a
// style.
int32_t TBX_GetStyleMaxSideCapacity2(int16_t style) {
    return TBX_GetStyleMaxSideCapacity(style);
}

int32_t TBX_GetStyleMaxEndCapacity2(int16_t style) {
    return TBX_GetStyleMaxEndCapacity(style);
}

int32_t TBX_GetTicketPrice(int16_t division) {
    // The limit is the table's own size, so the check follows the table if it grows.
    if (division < 0 || division >= static_cast<int16_t>(TicketPrice.size())) return 0;
    return TicketPrice[static_cast<size_t>(division)];
}

int32_t TBX_GetStaffWage(int16_t level) {
    if (level < 0 || level >= static_cast<int16_t>(StaffWageTable.size())) return 0;
    return StaffWageTable[static_cast<size_t>(level)];
}

int16_t TBX_GetStaffCandidateRole(int16_t candidate) {
    return StaffCandidateRole(candidate);
}

int16_t TBX_GetStaffCandidateLevel(int16_t candidate) {
    return StaffCandidateLevel(candidate);
}

int16_t TBX_IsStaffCandidateAvailable(int16_t candidate) {
    // The index is checked here because the market table is read directly; the role and level
    // queries above pass the candidate on as it is.
    if (candidate < 0 || candidate >= kStaffCandidates) return 0;
    return StaffMarket[static_cast<size_t>(candidate)];
}

// The stand number is pasted into the names, so (Style, 0) defines TBX_GetClubStyle0 and
// TBX_SetClubStyle0, which forward to GetClubStyle0 and SetClubStyle0. A further stand or field
// needs its own line below and its declarations in the header.
#define TB_QUERY_STAND(Field, n)                                                                             \
    int32_t TBX_GetClub##Field##n(int16_t club) {                                                            \
        return GetClub##Field##n(club);                                                                      \
    }                                                                                                        \
    void TBX_SetClub##Field##n(int16_t club, int32_t value) {                                                \
        SetClub##Field##n(club, value);                                                                      \
    }
TB_QUERY_STAND(Style, 0)
TB_QUERY_STAND(Style, 1)
TB_QUERY_STAND(Style, 2)
TB_QUERY_STAND(Style, 3)
TB_QUERY_STAND(Capacity, 0)
TB_QUERY_STAND(Capacity, 1)
TB_QUERY_STAND(Capacity, 2)
TB_QUERY_STAND(Capacity, 3)
#undef TB_QUERY_STAND

const std::array<StandGetter, kStands> StandStyleGetters = {TBX_GetClubStyle0, TBX_GetClubStyle1,
                                                            TBX_GetClubStyle2, TBX_GetClubStyle3};
// In this array and the style one above, an entry's position is its stand number, so the order
// must stay 0 to 3.
const std::array<StandGetter, kStands> StandCapacityGetters = {TBX_GetClubCapacity0, TBX_GetClubCapacity1,
                                                               TBX_GetClubCapacity2, TBX_GetClubCapacity3};

// Writing through the pointer changes the manager's plan at once, with no separate store step. The
// caller must test for null first.
int16_t* TBX_GetStandPlan(int16_t manager, int16_t stand) {
    StadiumPlanEntry* plan = PlanOf(manager, stand);
    return plan ? &plan->style : nullptr;
}

int16_t* TBX_GetStandPlanCapacity(int16_t manager, int16_t stand) {
    StadiumPlanEntry* plan = PlanOf(manager, stand);
    return plan ? &plan->planned : nullptr;
}

int16_t TBX_GetStandUnderConstruction(int16_t manager, int16_t stand) {
    const StadiumPlanEntry* plan = PlanOf(manager, stand);
    // A stand without building work and a manager or stand out of range both give 0.
    return plan ? plan->building : int16_t{0};
}

int32_t TBX_GetStadiumPlanPrice(int16_t club) {
    if (GetClubStadiumClause(club) == 0) return -1;
    // Only a human manager has a plan.
    const auto manager = static_cast<int16_t>(GetClubControl(club));
    // The club's control value serves as the manager number, and 1 to 4 are the human ones. Other
    // clubs get -1 as well, which stays distinct from a plan that costs 0.
    if (manager < 1 || manager > 4) return -1;
    return Saturate32(PlannedGroundCost(manager, club));
}

void TBX_HumanGroundRedevelopment(int16_t manager) {
    const int16_t club = FindHumanClub(manager);
    // A negative club means the manager has none, and is not passed on as a club number.
    if (club >= 0) HumanGroundRedevelopment(club);
}

int32_t TBX_GetSeasonGateReceipts(int16_t club) {
    return Sum({GetClubGateReceipts(club), GetClubSeasonGateReceipts(club)});
}

int32_t TBX_GetSeasonSponsorship(int16_t club) {
    return Sum({GetClubSeasonSponsorship(club), GetClubWeeksSponsorship(club)});
}

int32_t TBX_GetSeasonTVIncome(int16_t club) {
    return Sum({GetClubSeasonTVIncome(club), GetClubWeeksTVIncome(club)});
}

int32_t TBX_GetSeasonMerchandising(int16_t club) {
    return Sum({GetClubSeasonMerchandising(club), GetClubWeeksMerchandising(club)});
}

int32_t TBX_GetSeasonMiscIncome(int16_t club) {
    // Miscellaneous income is spread over three club fields instead of two, as is the expenditure
    // in the last function.
    return Sum({GetClubMiscIn(club), GetClubSeasonRealAndFakeMiscellaneousIncome(club),
                GetClubWeeksFakeMiscellaneousIncome(club)});
}

int32_t TBX_GetSeasonSales(int16_t club) {
    return Sum({GetClubTotalSales(club), GetClubSeasonSales(club)});
}

int32_t TBX_GetSeasonSignings(int16_t club) {
    return Sum({GetClubTotalSignings(club), GetClubSeasonSignings(club)});
}

int32_t TBX_GetSeasonPlayerWages(int16_t club) {
    return Sum({GetClubTotalWages(club), GetClubSeasonPlayerWages(club)});
}

int32_t TBX_GetSeasonWinBonuses(int16_t club) {
    return Sum({GetClubSeasonWinBonuses(club), GetClubWeeksWinBonuses(club)});
}

int32_t TBX_GetSeasonCoachingStaffWages(int16_t club) {
    return Sum({GetClubSeasonCoachingStaffWages(club), GetClubWeeksCoachingStaffWages(club)});
}

int32_t TBX_GetSeasonGroundStaffWages(int16_t club) {
    return Sum({GetClubSeasonGroundStaffWages(club), GetClubWeeksGroundStaffWages(club)});
}

int32_t TBX_GetSeasonStadiumMaintenance(int16_t club) {
    return Sum({GetClubSeasonStadiumMaintenance(club), GetClubWeeksStadiumMaintenance(club)});
}

int32_t TBX_GetSeasonMiscExpenditure(int16_t club) {
    return Sum({GetClubMiscOut(club), GetClubSeasonRealAndFakeMiscellaneousExpenditure(club),
                GetClubWeeksFakeMiscellaneousExpenditure(club)});
}
