/*
 * Works out television money and the week's running costs for clubs of the played nation, and
 * resets or carries forward season figures. DailyClubFinances ranks the day's matches by the
 * summed GetClubTVAppeal of both sides, keeps the best in six broadcast slots, then pays each slot
 * from TVMoneyTable by the row TVMoneyRow gives. A second pass over the league clubs reads that TV
 * income back and books the other weekly entries against it, so the payments have to come first.
 * ResetSeasonFinances and CarryBalanceForward stand apart and cover clubs of any nation that have
 * a slot.
 */
#include "season/clubbooks.h"

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "platform/random.h"
#include "season/leaguetable.h"

namespace {

// The range is tested before the number is narrowed to int16_t, and the record before the nation
// is read, so codes that stand for no club simply give false.
bool IsPlayedNationClub(int32_t club) {
    return club >= 0 && club < kClubNumbers && ClubHasRecord(static_cast<int16_t>(club)) &&
           GetClubNation(static_cast<int16_t>(club)) == SeasonCalendar.PlayedNation;
}

// The league division of a club of the played nation, else -1.
int DivisionOf(int32_t club) {
    if (!IsPlayedNationClub(club)) return -1;
    const int32_t division = GetClubDivision(static_cast<int16_t>(club));
    return division < kLeagueDivisions ? division : -1;
}

// A fixture of -1 marks an empty slot. As the comparisons are strict and the score starts at 0, a
// match needs a score above 0 to be televised.
struct Broadcast {
    int32_t fixture = -1;
    int32_t score = 0;
};

} // namespace

int TVMoneyRow(int32_t comp) {
    if (comp == kCompLeague || comp == kCompSeasonOpener) return 0;
    if (comp == kCompPlayOffFirstLeg || comp == kCompPlayOffSecondLeg) return 1;
    if (comp == kCompPlayOffFinal) return 2;
    // Codes 5 to 12 give rows 0 to 7, and the cycle starts again at 13.
    return (comp - 5) % 8;
}

// A club outside the played nation keeps division 0 and place 0, hence the top standing. A club of
// the played nation that is in no table has no appeal at all.
int16_t GetClubTVAppeal(int16_t club) {
    int32_t division = 0;
    int32_t place = 0;
    if (IsPlayedNationClub(club)) {
        division = -1;
        for (int d = 0; d < kLeagueDivisions && division < 0; ++d) {
            const int size = TBX_GetDivisionSize(static_cast<int16_t>(d));
            for (int i = 0; i < size && i < kTableRowSize; ++i) {
                if (TableOrder[static_cast<size_t>(d)][static_cast<size_t>(i)] != club) continue;
                division = d;
                place = i;
                break;
            }
        }
        if (division < 0) return 0;
    }
    // Each division counts as 24 places. The leader of division 0 gets 63, the leader of division
    // 1 gets 63 - 24 * 64 / 120 = 51, and the last of 24 in division 3 gets 63 - 50 = 13.
    const int32_t standing = 63 - ((division * 24 + place) * 64) / 120;
    const int32_t day = SeasonCalendar.DayNo;
    // The weight moves from reputation to standing as DayNo rises. On day 183 a reputation of 40
    // and a standing of 51 give 20 + 25 = 45, each part being rounded down separately.
    return static_cast<int16_t>((GetClubRep(club) * (366 - day)) / 366 + (standing * day) / 366);
}

void DailyClubFinances() {
    std::array<Broadcast, kBroadcastSlots> slots{};
    // The step runs before the date moves on, so today's fixtures are the ones just played.
    const int32_t day = SeasonCalendar.DayNo;
    for (int32_t f = 0; f < kFixtureCount; ++f) {
        const FixtureRecord& fixture = FixtureTable[static_cast<size_t>(f)];
        const auto fixtureDay = static_cast<int32_t>(Read(fixture, FixtureBits::DayNo));
        // Stopping here relies on FixtureTable being in order of day; a fixture out of order
        // behind a later one would be missed.
        if (fixtureDay > day) break;
        if (fixtureDay != day) continue;
        const auto comp = static_cast<int32_t>(Read(fixture, FixtureBits::Comp));
        if (comp == kCompFriendly || comp == kCompSpecial) continue;
        const auto home = static_cast<int32_t>(Read(fixture, FixtureBits::Home));
        const auto away = static_cast<int32_t>(Read(fixture, FixtureBits::Away));
        if (!IsPlayedNationClub(home) && !IsPlayedNationClub(away)) continue;
        const int32_t score =
            GetClubTVAppeal(static_cast<int16_t>(home)) + GetClubTVAppeal(static_cast<int16_t>(away));
        const int homeDivision = DivisionOf(home);
        const int awayDivision = DivisionOf(away);
        auto either = [&](int d) { return homeDivision == d || awayDivision == d; };
        const Broadcast match{f, score};
        // One club of division 0 is enough to put the match here, a cup tie against a lower club
        // included. If it misses the best three it is not tried for a lower division's slot. On
        // equal scores the earlier fixture stays ahead.
        if (either(0)) {
            if (score > slots[0].score) {
                // The lower slots are moved first, from the bottom up, so that no kept match is
                // overwritten before it is copied.
                slots[2] = slots[1];
                slots[1] = slots[0];
                slots[0] = match;
            } else if (score > slots[1].score) {
                slots[2] = slots[1];
                slots[1] = match;
            } else if (score > slots[2].score) {
                slots[2] = match;
            }
        } else {
            for (int d = 1; d <= 3; ++d) {
                if (!either(d)) continue;
                Broadcast& slot = slots[static_cast<size_t>(d + 2)];
                if (score > slot.score) slot = match;
                // The higher of the two divisions claims the match, even if it then loses:
                // division 1 against division 3 competes for slot 3 only, never for slot 5.
                break;
            }
        }
    }

    for (int s = 0; s < kBroadcastSlots; ++s) {
        const Broadcast& slot = slots[static_cast<size_t>(s)];
        if (slot.fixture < 0) continue;
        const FixtureRecord& fixture = FixtureTable[static_cast<size_t>(slot.fixture)];
        const int row = TVMoneyRow(static_cast<int32_t>(Read(fixture, FixtureBits::Comp)));
        const auto a = static_cast<int32_t>(TVMoneyTable[static_cast<size_t>(row)][static_cast<size_t>(s)]);
        // Adds less than a tenth at random: a base of 250000 pays 250000 to 274999. The amount is
        // drawn once, so both sides get the same.
        const int32_t amount = a + GameRandom() % (a / 10);
        for (auto side : {FixtureBits::Home, FixtureBits::Away}) {
            const auto club = static_cast<int32_t>(Read(fixture, side));
            // Replaces the week's TV figure rather than adding to it; an opponent from another
            // nation gets nothing.
            if (IsPlayedNationClub(club)) SetClubWeeksTVIncome(static_cast<int16_t>(club), amount);
        }
    }

    const int divisions = TBX_GetNumDivisions();
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetClubSlot(club) < 0 || GetClubNation(club) != SeasonCalendar.PlayedNation) continue;
        if (GetClubDivision(club) >= divisions) continue;
        const int32_t tv = GetClubWeeksTVIncome(club);
        // An appeal of 63 gives 78750, plus up to 999 at random.
        const int32_t merchandising = (GetClubTVAppeal(club) * 80000) / 64 + GameRandom() % 1000;
        SetClubWeeksMerchandising(club, merchandising);
        const int32_t capacity =
            GetClubCapacity0(club) + GetClubCapacity1(club) + GetClubCapacity2(club) + GetClubCapacity3(club);
        const int32_t groundStaff = capacity * 365;
        SetClubWeeksGroundStaffWages(club, groundStaff);
        const int32_t maintenance = capacity * (GameRandom() % 100);
        SetClubWeeksStadiumMaintenance(club, maintenance);
        // One of the two balancing entries holds the week's net; the other must not keep an old value.
        const int32_t net = tv + merchandising - groundStaff - maintenance;
        // A surplus is booked as expenditure and a shortfall as income, so the week's entries here
        // cancel out: a net of 5000 becomes 5000 of expenditure, a net of -3000 becomes 3000 of
        // income.
        SetClubWeeksFakeMiscellaneousExpenditure(club, net > 0 ? net : 0);
        SetClubWeeksFakeMiscellaneousIncome(club, net > 0 ? 0 : -net);
    }
}

void ResetSeasonFinances() {
    // The setters share one signature, so a single loop can clear them; a season total missing
    // from this list would keep last season's value.
    void (*const setters[])(int16_t, int32_t) = {
        SetClubSeasonGateReceipts,       SetClubSeasonSales,
        SetClubSeasonSponsorship,        SetClubSeasonTVIncome,
        SetClubSeasonMerchandising,      SetClubSeasonRealAndFakeMiscellaneousIncome,
        SetClubSeasonPlayerWages,        SetClubSeasonSignings,
        SetClubSeasonCoachingStaffWages, SetClubSeasonGroundStaffWages,
        SetClubSeasonStadiumMaintenance, SetClubSeasonRealAndFakeMiscellaneousExpenditure,
    };
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (GetClubSlot(club) >= 0)
            for (auto set : setters) set(club, 0);
}

void CarryBalanceForward() {
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (GetClubSlot(club) >= 0) SetClubBalanceCarriedForward(club, GetClubBalance(club));
}
