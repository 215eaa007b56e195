/*
 * Orders lists of player numbers by up to five keys. SetSortKeys fills the global SortKeyList,
 * then SortPlayerList runs qsort, whose comparison ComparePlayersByKeys asks ComparePlayersByKey
 * about one key after another until two players differ. The keys are global because qsort hands
 * its comparison nothing but two elements, so they must be set before a sort and left alone while
 * it runs.
 */
#include "menus/playersort.h"

#include <cstdlib>

#include "database/funcs.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "query/transfers.h"

std::array<uint16_t, kSortKeys> SortKeyList = {kNoSortKey, kNoSortKey, kNoSortKey, kNoSortKey, kNoSortKey};

std::array<int32_t, kMaxFullPlayers> CustomScore{};
std::array<uint32_t, kMaxFullPlayers> SearchMarks{};

void ClearSearchMarks() {
    SearchMarks.fill(0);
}

namespace {

// Only full players are scanned; any other number reads as none.
int32_t CustomScoreOf(int16_t p) {
    return p >= 0 && p < kMaxFullPlayers ? CustomScore[size_t(p)] : 0;
}
uint32_t SearchMarksOf(int16_t p) {
    return p >= 0 && p < kMaxFullPlayers ? SearchMarks[size_t(p)] : 0;
}

template <typename T> int16_t Descending(T a, T b) {
    // Compares instead of subtracting, so large values and the unsigned marks can't overflow or
    // wrap.
    return a > b ? -1 : (a < b ? 1 : 0);
}
template <typename T> int16_t Ascending(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}
int16_t Short(int32_t v) {
    return static_cast<int16_t>(v);
}
int16_t ShirtOrder(int16_t p) {
    const int16_t shirt = Short(TBX_GetPlayerShirt(p));
    // A player with shirt 0 counts as 200 and so comes after the lower shirt numbers.
    return shirt == 0 ? int16_t(200) : shirt;
}
int16_t ClubOrder(int16_t p) {
    const int16_t club = Short(TBX_GetPlayerClub(p));
    // For club 252 the file id takes the club's place, so these players sort by that instead of as
    // one group.
    return club == 252 ? Short(TBX_GetPlayerFileId(p)) : club;
}
int16_t SkillOf(int16_t p, int16_t k) {
    // The physical query gets k itself, not k - 8: key 15 gives k = 8 and asks for physical stat
    // 8.
    return k < 8 ? TBX_GetPlayerAbilityStat(p, k) : TBX_GetPlayerPhysicalStat(p, k);
}

} // namespace

int16_t ComparePlayersByKey(uint16_t key, int16_t a, int16_t b) {
    switch (key) {
        case kSortPlayerNumber: return Descending(a, b);
        case kSortCustomScore: return Descending(CustomScoreOf(a), CustomScoreOf(b));
        case kSortAge: return Descending(Short(TBX_GetPlayerAge(a)), Short(TBX_GetPlayerAge(b)));
        case kSortSearchMarks: return Descending(SearchMarksOf(a), SearchMarksOf(b));
        case kSortValue: return Descending(TBX_GetPlayerValue(a), TBX_GetPlayerValue(b));
        case kSortSide: return Descending(TBX_GetSide(a), TBX_GetSide(b));
        case kSortPositionType: return Ascending(TBX_GetPositionType(a), TBX_GetPositionType(b));
        case kSortAggression:
            return Descending(TBX_GetPlayerPersonalityStat(a, 15), TBX_GetPlayerPersonalityStat(b, 15));
        case kSortIntelligence:
            return Descending(TBX_GetPlayerPersonalityStat(a, 19), TBX_GetPlayerPersonalityStat(b, 19));
        case kSortLeadership:
            return Descending(TBX_GetPlayerPersonalityStat(a, 20), TBX_GetPlayerPersonalityStat(b, 20));
        case kSortShirt: return Ascending(ShirtOrder(a), ShirtOrder(b));
        case kSortClub: return Ascending(ClubOrder(a), ClubOrder(b));
        case kSortWage: return Descending(Short(TBX_GetPlayerWage(a)), Short(TBX_GetPlayerWage(b)));
        case kSortContract:
            return Descending(Short(TBX_GetPlayerContract(a)), Short(TBX_GetPlayerContract(b)));
        case kSortPerformance: return Descending(Short(TBX_GetPlayerPerf(a)), Short(TBX_GetPlayerPerf(b)));
        default:
            if (key >= kSortFirstSkill && key < kSortAggression) {
                const int16_t k = static_cast<int16_t>(key - kSortFirstSkill);
                return Descending(SkillOf(a, k), SkillOf(b, k));
            }
            return 0; // 30 and anything beyond the table
    }
}

int16_t SetSortKeys(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5) {
    SortKeyList.fill(kNoSortKey);
    for (const uint16_t key : {k1, k2, k3, k4, k5}) {
        if (key == kNoSortKey) continue;
        // For the keys 4, 2, 30, 4, 5 the list gets 4 and 2, the 30 is skipped and the second 4
        // returns 0, so 5 isn't added; the two keys stay in place.
        bool added = false;
        for (uint16_t& place : SortKeyList) {
            if (place == key) break; // a duplicate
            if (place == kNoSortKey) {
                place = key;
                added = true;
                break;
            }
        }
        if (!added) return 0;
    }
    return 1;
}

int ComparePlayersByKeys(const void* pa, const void* pb) {
    const int16_t a = *static_cast<const int16_t*>(pa);
    const int16_t b = *static_cast<const int16_t*>(pb);
    // Empty places are settled before the keys, so no player query is made with -1.
    if (a == -1) return b == -1 ? 0 : 1;
    if (b == -1) return -1;
    for (const uint16_t key : SortKeyList)
        if (const int16_t r = ComparePlayersByKey(key, a, b); r != 0) return r;
    // qsort promises no order for equal elements; kSortPlayerNumber as the last key makes the
    // order definite, as it parts two different numbers.
    return 0;
}

void SortPlayerList(std::span<int16_t> players) {
    std::qsort(players.data(), players.size(), sizeof(int16_t), ComparePlayersByKeys);
}
