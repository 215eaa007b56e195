/*
 * Gives a club's ground its four stands for a new game, moves reputations towards the crowds, lets
 * boards build at the turn of the season and carries out human managers' plans. Styles and
 * capacities live in the club records, reached through tables indexed by stand. Capacities are in
 * thousands, but the largest capacities and the free room are in places. BoardBuilds takes a
 * snapshot of the ground and hands it to ExtendStands or RebuildStand. WorkOnStand serves both the
 * quoted cost and the real works, so the two agree.
 */
#include "season/stadiums.h"

#include <algorithm>

#include "database/club.h"
#include "database/dataerror.h"
#include "database/player.h"
#include "season/finance.h"
#include "season/newgame.h"
#include "season/squadlist.h"

// Starts zero-filled, and style 0 is a real style that WorkOnStand takes as an order to rebuild,
// so ClearStadiumPlans has to run before the plans are read.
std::array<std::array<StadiumPlanEntry, 4>, 4> StadiumPlan{};

namespace {

constexpr int kEndStands = 2; // stands 0 and 1
constexpr int32_t kBlock = 1000;
constexpr int32_t kLowestTopDivisionStyle = 2;

using StandGetter = int32_t (*)(int16_t);
using StandSetter = void (*)(int16_t, int32_t);
constexpr std::array<StandGetter, kStands> kStyleGetters = {GetClubStyle0, GetClubStyle1, GetClubStyle2,
                                                            GetClubStyle3};
constexpr std::array<StandSetter, kStands> kStyleSetters = {SetClubStyle0, SetClubStyle1, SetClubStyle2,
                                                            SetClubStyle3};
constexpr std::array<StandGetter, kStands> kCapacityGetters = {GetClubCapacity0, GetClubCapacity1,
                                                               GetClubCapacity2, GetClubCapacity3};
constexpr std::array<StandSetter, kStands> kCapacitySetters = {SetClubCapacity0, SetClubCapacity1,
                                                               SetClubCapacity2, SetClubCapacity3};

const StandStyle& StyleRow(int32_t style) {
    return StandStyleTable[static_cast<size_t>(std::clamp(style, 0, kStandStyles - 1))];
}

int64_t PlacesCost(int32_t style, int32_t thousands) {
    return int64_t{StyleRow(style).placeCost} * kBlock * thousands;
}

// The amount is positive here; PayFromPool takes money out as a negative number. Saturating before
// the sign change keeps a huge sum from wrapping round.
void Pay(int16_t club, int64_t amount) {
    if (amount == 0) return;
    PayFromPool(club, -Saturate32(amount));
    AddClubMiscOut(club, amount);
}

void Receive(int16_t club, int64_t amount) {
    if (amount == 0) return;
    PayFromPool(club, Saturate32(amount));
    AddClubMiscIn(club, amount);
}

struct Ground {
    std::array<int32_t, kStands> style{};
    std::array<int32_t, kStands> capacity{}; // thousands
    std::array<int32_t, kStands> free{};     // places
};

Ground ReadGround(int16_t club) {
    Ground g;
    for (int k = 0; k < kStands; ++k) {
        g.style[static_cast<size_t>(k)] = GetStandStyle(club, k);
        g.capacity[static_cast<size_t>(k)] = GetStandCapacity(club, k);
        g.free[static_cast<size_t>(k)] = StandLargestCapacity(g.style[static_cast<size_t>(k)], k) -
                                         g.capacity[static_cast<size_t>(k)] * kBlock;
    }
    return g;
}

bool AllStylesEqual(const Ground& g) {
    return std::all_of(g.style.begin(), g.style.end(), [&g](int32_t s) { return s == g.style[0]; });
}

// Blocks of 1,000 places while the money lasts, each to a stand with more than 1,000 places free. A
// style whose places cost nothing is extended for nothing, and the places are kept: a stand rebuilt
// in such a style would otherwise hold no places for good.
void ExtendStands(int16_t club, const Ground& g, int64_t budget) {
    std::array<int32_t, kStands> blocks{};
    int64_t spent = 0;
    // Strictly more than a block must be free: a stand with 3,000 free takes two blocks and stops
    // at 1,000. This test is also what ends the loops when a block costs nothing.
    const auto roomFor = [&](int k) {
        return g.free[static_cast<size_t>(k)] - kBlock * blocks[static_cast<size_t>(k)] > kBlock;
    };
    constexpr std::array<int, kStands> kFillOrder = {2, 3, 0, 1};
    if (AllStylesEqual(g)) {
        const int64_t cost = PlacesCost(g.style[0], 1);
        // With a budget of 0 even free blocks are not built. Each search starts again at stand 2,
        // so that stand fills up before 3, then 0, then 1 get a block.
        while (spent + cost < budget) {
            const auto* stand =
                std::find_if(kFillOrder.begin(), kFillOrder.end(), [&](int k) { return roomFor(k); });
            if (stand == kFillOrder.end()) break;
            ++blocks[static_cast<size_t>(*stand)];
            spent += cost;
        }
    } else {
        const auto& s = g.style;
        // Stand 2 qualifies if no other stand has a higher style, stand 3 is measured against the
        // two ends, end 0 against end 1, and end 1 needs just free places.
        const bool candidates[kStands] = {g.free[0] > 0 && s[0] >= s[1], g.free[1] > 0,
                                          g.free[2] > 0 && s[2] >= s[0] && s[2] >= s[1] && s[2] >= s[3],
                                          g.free[3] > 0 && s[3] >= s[0] && s[3] >= s[1]};
        // Only the first stand that takes a block is built.
        for (int k : kFillOrder) {
            if (!candidates[k]) continue;
            const int64_t cost = PlacesCost(s[static_cast<size_t>(k)], 1);
            while (spent + cost < budget && roomFor(k)) {
                ++blocks[static_cast<size_t>(k)];
                spent += cost;
            }
            if (blocks[static_cast<size_t>(k)] > 0) break;
        }
    }
    if (std::all_of(blocks.begin(), blocks.end(), [](int32_t b) { return b == 0; })) return;
    for (int k = 0; k < kStands; ++k)
        SetStandCapacity(club, k, g.capacity[static_cast<size_t>(k)] + blocks[static_cast<size_t>(k)]);
    Pay(club, spent);
}

// A full ground: one stand is pulled down for the next style, the old structure paying back a fifth of
// its worth.
void RebuildStand(int16_t club, const Ground& g, int64_t budget) {
    const auto& s = g.style;
    // From equal styles the choice walks round the ground: 2,2,2,2 raises stand 2; 2,2,3,2 raises
    // stand 3; 2,2,3,3 raises stand 0; 3,2,3,3 raises stand 1, and all are equal again.
    int k = 1;
    if (AllStylesEqual(g))
        k = 2;
    else if (s[2] > s[3])
        k = 3;
    else if (s[0] < s[3])
        k = 0;
    const int32_t style = s[static_cast<size_t>(k)];
    if (style >= kStandStyles - 1) return;
    const int64_t refund = (StyleRow(style).buildCost +
                            int64_t{g.capacity[static_cast<size_t>(k)]} * StyleRow(style).placeCost) *
                           20 / 100;
    const int64_t price = StyleRow(style + 1).buildCost;
    // The refund counts towards the price. A style 1 stand pays back 20% of 500,000 = 100,000 and
    // style 2 costs 1,000,000, so the budget must exceed 900,000.
    if (budget + refund <= price) return;
    SetStandStyle(club, k, style + 1);
    SetStandCapacity(club, k, 0);
    Receive(club, refund);
    Pay(club, price);
}

void BoardBuilds(int16_t club) {
    const Ground g = ReadGround(club);
    int64_t places = 0;
    for (int32_t c : g.capacity) places += int64_t{c} * kBlock;
    // The board acts when the average crowd is above 90% of the places: with 30,000 places, above
    // 27,000.
    if (places * 90 / 100 >= GetClubAvgAtt(club)) return;

    // Four weeks of the club's own squad's wages, not those of whichever list was built last.
    BuildSquadList(club);
    int64_t wages = 0;
    for (int16_t player : SquadList)
        if (player >= 0 && GetPlayerClub(player) == club) wages += 100 * int64_t{GetPlayerWage(player)};
    const int64_t budget = std::max<int64_t>((GetClubBalance(club) - wages) / 2, 0);

    int64_t room = 0;
    for (int32_t f : g.free) room += f;
    if (room > 0)
        ExtendStands(club, g, budget);
    else
        RebuildStand(club, g, budget);
}

// What a stand's plan comes to: its style and capacity afterwards, the places then under construction
// and the cost. Planned places beyond what the stand's style (and the field) can hold are not built.
struct StandWork {
    bool rebuilt;
    int32_t style;
    int32_t capacity;
    int16_t building;
    int64_t cost;
};

StandWork WorkOnStand(int16_t club, const StadiumPlanEntry& plan, int stand) {
    if (plan.style >= 0 && plan.style < kStandStyles) {
        const int32_t room = StandLargestCapacity(plan.style, stand) / kBlock;
        const int32_t places = std::clamp<int32_t>(plan.planned, 0, room);
        return {true, plan.style, 0, static_cast<int16_t>(places),
                StyleRow(plan.style).buildCost + PlacesCost(plan.style, places)};
    }
    const int32_t style = GetStandStyle(club, stand);
    const int32_t room = StandLargestCapacity(style, stand) / kBlock;
    // Places under construction stand in for the capacity, which the rebuild had set to 0. They
    // were paid for then, so the cost covers just the extra. With none under construction, a style
    // 3 side stand at 8 with 5 planned has room for 10: it gets 2, for 2 * 120,000 = 240,000.
    const int32_t base =
        plan.building != 0 ? std::clamp<int32_t>(plan.building, 0, room) : GetStandCapacity(club, stand);
    const int32_t extra = std::clamp<int32_t>(plan.planned, 0, std::max(room - base, 0));
    return {false, style, base + extra, 0, PlacesCost(style, extra)};
}

} // namespace

int32_t StandLargestCapacity(int32_t style, int stand) {
    const StandStyle& row = StyleRow(style);
    return stand < kEndStands ? row.largestEnd : row.largestSide;
}

// The stand number indexes the table unchecked, here and in the next three functions, so it must
// be 0 .. 3.
int32_t GetStandStyle(int16_t club, int stand) {
    return kStyleGetters[static_cast<size_t>(stand)](club);
}

void SetStandStyle(int16_t club, int stand, int32_t style) {
    kStyleSetters[static_cast<size_t>(stand)](club, style);
}

int32_t GetStandCapacity(int16_t club, int stand) {
    return kCapacityGetters[static_cast<size_t>(stand)](club);
}

void SetStandCapacity(int16_t club, int stand, int32_t capacity) {
    kCapacitySetters[static_cast<size_t>(stand)](club, capacity);
}

void ClearStadiumPlans() {
    for (auto& manager : StadiumPlan) manager.fill({-1, 0, 0});
}

// Worked for 40,000 places: 17% is 6,800, so each end gets 6,000 and each side 14,000. The style
// is 40,000 / 10,000 = 4, whose sides hold 12,000, so the sides go up to style 5 while the ends
// stay at 4.
void SetDefaultStands(int16_t club) {
    const int64_t capacity = GetTeamFileCapacity(club);
    const auto thousands = [](int64_t places) { return places / kBlock * kBlock; };
    const int64_t end = thousands(std::max<int64_t>(kBlock, capacity * 17 / 100));
    const int64_t side2 = thousands(std::max<int64_t>(kBlock, (capacity - 2 * end) / 2));
    const int64_t side3 = thousands(std::max<int64_t>(kBlock, capacity - side2 - 2 * end));
    const std::array<int64_t, kStands> places = {end, end, side2, side3};
    const auto style = static_cast<int32_t>(std::min<int64_t>(capacity / 10000, kStandStyles - 1));
    for (int k = 0; k < kStands; ++k) {
        int32_t s = style;
        // One style up for a stand too big for it, but never past the last style.
        if (places[static_cast<size_t>(k)] > StandLargestCapacity(s, k))
            s = std::min(s + 1, kStandStyles - 1);
        if (GetTeamFileDivision(club) == 0) s = std::max(s, kLowestTopDivisionStyle);
        // Places beyond the style's limit are dropped: a side of 33,000 in the last style keeps
        // 29,000.
        const int64_t kept = std::min<int64_t>(places[static_cast<size_t>(k)], StandLargestCapacity(s, k));
        SetStandCapacity(club, k, static_cast<int32_t>(kept / kBlock));
        SetStandStyle(club, k, s);
    }
}

void UpdateClubStadiums() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!IsLeagueClub(club)) continue;
        const int32_t crowd = GetClubAvgAtt(club) / kBlock;
        const int32_t rep = GetClubRep(club);
        // One step a season towards the crowd in thousands: an average of 23,400 counts as 23 and
        // lifts a Rep of 20 to 21. Both tests use the Rep read beforehand, so they cannot both
        // apply.
        if (crowd > rep) SetClubRep(club, rep + 1);
        if (crowd < rep) SetClubRep(club, rep - 1);
    }
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsLeagueClub(club) && GetClubStadiumClause(club) == 0) BoardBuilds(club);
}

int64_t PlannedGroundCost(int16_t manager, int16_t club) {
    if (manager < 1 || manager > 4) return 0;
    int64_t cost = 0;
    for (int k = 0; k < kStands; ++k)
        cost +=
            WorkOnStand(club, StadiumPlan[static_cast<size_t>(manager - 1)][static_cast<size_t>(k)], k).cost;
    return cost;
}

void HumanGroundRedevelopment(int16_t club) {
    const int32_t manager = GetClubControl(club);
    if (manager < 1 || manager > 4)
        DataError("Cannot do HumanGroundRedevelopment on a stadium belonging to a computer managed team");
    for (int k = 0; k < kStands; ++k) {
        StadiumPlanEntry& plan = StadiumPlan[static_cast<size_t>(manager - 1)][static_cast<size_t>(k)];
        // Must come before the writes below, because it reads the stand's present style and
        // capacity.
        const StandWork work = WorkOnStand(club, plan, k);
        if (work.rebuilt) SetStandStyle(club, k, work.style);
        SetStandCapacity(club, k, work.capacity);
        // The order is cleared but the places under construction stay for the next run. A side
        // stand rebuilt in style 3 with 6 planned costs 1,500,000 + 720,000 now and holds nothing;
        // the next run brings the 6 into use at no cost.
        plan = {-1, 0, work.building};
        Pay(club, work.cost);
    }
}
