/*
 * Keeps the clubs' ranking list, pays the season's prizes, clears the weekly finance fields and
 * arranges today's fixtures. The ranking list is seeded from the nation's data and later reordered
 * by league rank, with the clubs outside the tables filling the gaps. The reorder and the prizes
 * both read the league tables as they stand, so they must run while the final order is still
 * there. The fixture reorder only swaps entries of the same day, which keeps the fixture table
 * sorted by day.
 */
#include "season/clubnumbers.h"

#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "season/finance.h"
#include "season/friendlies.h"
#include "season/leaguetable.h"
#include "season/textmess.h"

// Club 0 is a real club number, so the list has to start filled with -1 and not with zeros.
std::array<int16_t, kClubRankingSize> ClubRankingList = [] {
    std::array<int16_t, kClubRankingSize> list{};
    list.fill(-1);
    return list;
}();

namespace {

constexpr int16_t kNewsPrizeMoney = 39;
constexpr int16_t kTextFirstOrdinal = 336;

bool IsInLeagueTables(int16_t club) {
    // The filler is ruled out before the comparison, so a club number equal to kNoTableClub is not
    // taken for a club in the tables.
    for (int d = 0; d < kLeagueDivisions; ++d)
        for (uint8_t entry : TableOrder[static_cast<size_t>(d)])
            if (entry != kNoTableClub && entry == club) return true;
    return false;
}

int32_t FixtureField(int32_t i, FixtureBits::F bits) {
    return static_cast<int32_t>(Read(FixtureTable[static_cast<size_t>(i)], bits));
}

bool PlaysIn(int32_t i, int32_t club) {
    return FixtureField(i, FixtureBits::Home) == club || FixtureField(i, FixtureBits::Away) == club;
}

} // namespace

int16_t CountLeagueClubs() {
    int16_t count = 0;
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (GetClubSlot(club) >= 0 && GetClubNation(club) == SeasonCalendar.PlayedNation &&
            GetClubDivision(club) < kLeagueDivisions)
            ++count;
    return count;
}

void SeedClubRankingList() {
    ClubRankingList.fill(-1);
    int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kTeamTableNations) return;
    const auto& seed = ClubRankingSeed[static_cast<size_t>(nation)];
    // Two equal neighbours mark the end of the seed, and the repeated value itself is not entered:
    // 5, 9, 12, 12 fills two entries. The last entry of the list stays -1, as it has no neighbour
    // to compare.
    for (size_t i = 0; i + 1 < kClubRankingSize && seed[i] != seed[i + 1]; ++i)
        ClubRankingList[i] = FindClubByTeamNumber(static_cast<int16_t>(seed[i]));
}

void ReorderClubRankingList() {
    // Ranks are 1-based and the list is read from entry 0. A club outside the tables has no rank of
    // its own (its number may equal the last club's rank), so it keeps its place among the others.
    const auto copy = ClubRankingList;
    // Clubs with a rank are placed first; taken marks the filled ranks and placed the list entries
    // dealt with. With the list 7, 40, 3, where 3 has rank 1, 7 has rank 2 and 40 is outside the
    // tables, the result is 3, 7, 40. A second entry of the same club finds its rank taken and is
    // treated like an unranked one.
    std::array<int16_t, kClubRankingSize> ordered{};
    std::array<bool, kClubRankingSize> taken{};
    std::array<bool, kClubRankingSize> placed{};
    for (size_t i = 0; i < kClubRankingSize; ++i) {
        int16_t club = copy[i];
        if (club < 0 || !IsInLeagueTables(club)) continue;
        int16_t rank = GetClubLeagueRank(club);
        if (rank < 1 || rank > kClubRankingSize || taken[static_cast<size_t>(rank - 1)]) continue;
        ordered[static_cast<size_t>(rank - 1)] = club;
        taken[static_cast<size_t>(rank - 1)] = true;
        placed[i] = true;
    }
    // As many ranks are taken as entries are placed, so there is a free slot for each entry left
    // and the search cannot run past the end. Empty entries are carried over the same way.
    size_t free = 0;
    for (size_t i = 0; i < kClubRankingSize; ++i) {
        if (placed[i]) continue;
        while (taken[free]) ++free;
        ordered[free++] = copy[i];
    }
    ClubRankingList = ordered;
}

void ResetWeeklyFinances() {
    // A weekly finance field is cleared only if its setter stands in this table, so a new one has
    // to be added here.
    void (*const setters[])(int16_t, int32_t) = {
        SetClubTotalWages,
        SetClubGateReceipts,
        SetClubTotalSignings,
        SetClubTotalSales,
        SetClubMiscIn,
        SetClubMiscOut,
        SetClubWeeksSponsorship,
        SetClubWeeksTVIncome,
        SetClubWeeksMerchandising,
        SetClubWeeksFakeMiscellaneousIncome,
        SetClubWeeksWinBonuses,
        SetClubWeeksCoachingStaffWages,
        SetClubWeeksGroundStaffWages,
        SetClubWeeksStadiumMaintenance,
        SetClubWeeksFakeMiscellaneousExpenditure,
    };
    for (int16_t club = 0; club < kClubNumbers; ++club)
        for (auto set : setters) set(club, 0);
}

void AwardSeasonPrizeMoney() {
    for (int16_t d = 0; d < kLeagueDivisions; ++d) {
        int16_t clubs = TBX_GetDivisionSize(d);
        for (int16_t place = 0; place < clubs && place < kTableRowSize; ++place) {
            uint8_t entry = TableOrder[static_cast<size_t>(d)][static_cast<size_t>(place)];
            if (entry == kNoTableClub) continue;
            auto club = static_cast<int16_t>(entry);
            // A PoolTax of 15 pays the prize in full and each point above it takes off 5 percent,
            // so from 35 on nothing is paid. At 25, first place in division 1 gets 28 * 78000 * 50
            // / 100 = 1092000. The 64-bit product matters: at a tax of 0, the top prize reaches
            // 2450000000 before the division.
            int64_t prize = int64_t{PrizePoints[static_cast<size_t>(place)]} *
                            PrizeBase[static_cast<size_t>(d)] * (100 - 5 * (SeasonCalendar.PoolTax - 15)) /
                            100;
            if (prize <= 0) continue;
            const int32_t amount = Saturate32(prize);
            SetNewsParams(club, -1, -1, -1, amount, static_cast<int16_t>(kTextFirstOrdinal + place), -1, -1,
                          -1);
            PostNews(ComposeNews(kNewsPrizeMoney), 2, club, -1);
            PayFromPool(club, amount);
            AddClubMiscIn(club, amount);
        }
    }
}

int16_t ReorderTodaysFixtures() {
    int16_t human = kClubNumbers;
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetClubControl(club) != 0) {
            human = club;
            break;
        }
    }
    const int32_t today = SeasonCalendar.DayNo;
    auto isToday = [today](int32_t i) { return FixtureField(i, FixtureBits::DayNo) == today; };
    int32_t first = -1;
    for (int32_t i = 0; i < kFixtureCount && first == -1; ++i)
        if (isToday(i) && FixtureField(i, FixtureBits::Comp) != kCompSpecial && PlaysIn(i, human)) first = i;
    if (first == -1) return 0;

    // The group is kept as values, because the swaps below may move another match to the index in
    // first. League matches are narrowed to the human club's division, while another competition
    // counts as a whole.
    const int32_t groupComp = FixtureField(first, FixtureBits::Comp);
    const int32_t groupDivision = GetClubDivision(human);
    auto inGroup = [&](int32_t i) {
        return isToday(i) && FixtureField(i, FixtureBits::Comp) == groupComp &&
               (groupComp != kCompLeague ||
                GetClubDivision(static_cast<int16_t>(FixtureField(i, FixtureBits::Home))) == groupDivision);
    };

    // Each pass swaps today's first match outside the group with the next group match behind it
    // and starts again, until none is left behind. With X for outside and G for group, X G X G
    // becomes G X X G, then G G X X. The group keeps its order; the outside matches may change
    // theirs.
    for (bool swapped = true; swapped;) {
        swapped = false;
        int32_t outside = -1;
        for (int32_t i = 0; i < kFixtureCount && !swapped; ++i) {
            if (!isToday(i)) continue;
            if (!inGroup(i)) {
                if (outside == -1) outside = i;
            } else if (outside != -1) {
                SwapFixtures(outside, i);
                swapped = true;
            }
        }
    }

    int32_t last = -1;
    for (int32_t i = 0; i < kFixtureCount; ++i)
        if (inGroup(i)) last = i;
    // Only the human club's matches of the group move, so the group stays together.
    for (int32_t i = 0; i < last; ++i)
        if (inGroup(i) && PlaysIn(i, human)) SwapFixtures(i, last);
    return 1;
}
