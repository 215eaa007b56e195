/*
 * Turns played matches into league standings and the standings into ordered tables.
 * AddLeagueResult finds the points for a win and CountLeagueResult adds the match to
 * LeagueStanding; nothing moves in TableOrder until SortLeagueTables rebuilds it from
 * DivisionList. Both rank functions read TableOrder, so their answers are as old as the last sort.
 * The remaining functions write a club's cup results and top scorers into raw byte blocks supplied
 * by the caller.
 */
#include "season/leaguetable.h"

#include <utility>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "season/squadlist.h"

// Indexed by club number. It starts zero-filled like the two tables below, and 0 is itself a club
// number, so the tables mean nothing until their rows are filled.
std::array<LeagueStandingRecord, 250> LeagueStanding{};
TableRows DivisionList{};
TableRows TableOrder{};

namespace {

// A club with 30-12 at home and 15-20 away gets 18 + (-5) = 13.
int16_t GoalDifference(const LeagueStandingRecord& s) {
    auto home = static_cast<int16_t>(s.HomeFor - s.HomeAgainst);
    auto away = static_cast<int16_t>(s.AwayFor - s.AwayAgainst);
    return static_cast<int16_t>(home + away);
}

int16_t GoalsScored(const LeagueStandingRecord& s) {
    return static_cast<int16_t>(s.HomeFor + s.AwayFor);
}

// True when b belongs above a; clubs level by the rule keep their order.
bool RanksAbove(uint8_t b, uint8_t a, uint8_t rule) {
    const LeagueStandingRecord& sa = LeagueStanding[a];
    const LeagueStandingRecord& sb = LeagueStanding[b];
    // Points decide first; the division's rule is consulted only when they are equal.
    if (sb.Points != sa.Points) return sb.Points > sa.Points;
    const int16_t gdA = GoalDifference(sa), gdB = GoalDifference(sb);
    const int16_t gfA = GoalsScored(sa), gfB = GoalsScored(sb);
    // With a at 50-30 and b at 60-42 on equal points, goal difference (20 against 18) keeps a
    // above, while goals scored (50 against 60) puts b above. An unlisted rule value leaves the
    // pair as it stands.
    switch (rule) {
        case kTieGoalDifference: return gdA < gdB || (gdA == gdB && gfA < gfB);
        case kTieGoalsScored: return gfA < gfB || (gfA == gfB && gdA < gdB);
        default: return false;
    }
}

// A cup owns 16 consecutive competition codes, from CupCode(cup, 0, 0) to that plus 15, so one
// range test takes in all its fixtures.
void CollectCupResults(int cup, int16_t club, uint8_t* block) {
    const int32_t first = CupCode(cup, 0, 0);
    const int32_t last = first + 15;
    // Walks backwards and lets every match overwrite the block, so what remains at the end is the
    // fixture with the lowest index. With no match the block is not written at all.
    for (int i = kFixtureCount - 1; i >= 0; --i) {
        const FixtureRecord& f = FixtureTable[static_cast<size_t>(i)];
        auto comp = static_cast<int32_t>(Read(f, FixtureBits::Comp));
        if (comp < first || comp > last) continue;
        auto home = static_cast<int32_t>(Read(f, FixtureBits::Home));
        auto away = static_cast<int32_t>(Read(f, FixtureBits::Away));
        if (home != club && away != club) continue;
        // The goals stay in home and away order whichever side the club played on; only the fifth
        // value depends on the club, being its opponent.
        const uint32_t values[5] = {static_cast<uint32_t>(comp), Read(f, FixtureBits::HomeGoals),
                                    Read(f, FixtureBits::AwayGoals), Read(f, FixtureBits::Penalties),
                                    static_cast<uint32_t>(home == club ? away : home)};
        for (size_t k = 0; k < 5; ++k) StoreU32(block + 4 * k, values[k]);
    }
}

} // namespace

void SortLeagueTables() {
    const int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kFixtureNations)
        DataError("SortLeagueTables(): no leagues for nation %d", nation);
    for (int d = 0; d < kLeagueDivisions; ++d) {
        auto& row = TableOrder[static_cast<size_t>(d)];
        // Starts again from DivisionList rather than from the previous order, so clubs that are
        // wholly level fall back to their DivisionList order each time.
        row = DivisionList[static_cast<size_t>(d)];
        const int n = ClubsPerDivision[static_cast<size_t>(nation)][static_cast<size_t>(d)].clubs;
        for (int i = 0; i < kTableRowSize; ++i) {
            uint8_t club = row[static_cast<size_t>(i)];
            // The first n places must hold clubs, later ones may be empty, and any club number
            // present must be in range. The sort and the Place loop index LeagueStanding with
            // these values, so the check has to come first.
            if ((i < n && club == kNoTableClub) || (club != kNoTableClub && club >= kClubNumbers))
                DataError("SortLeagueTables(): division %d has no club at place %d", d, i);
        }
        const uint8_t rule = DivisionRules[static_cast<size_t>(nation)][static_cast<size_t>(d)].tieBreak;
        // Adjacent swaps carry a rising club up one place per pass. In a full row of 24 a club
        // going from bottom to top needs 23 passes, so 24 are enough. Swapping only on a strict
        // RanksAbove keeps level clubs in order.
        for (int pass = 0; pass < kTableRowSize; ++pass)
            for (int i = 0; i + 1 < n; ++i)
                if (RanksAbove(row[static_cast<size_t>(i) + 1], row[static_cast<size_t>(i)], rule))
                    std::swap(row[static_cast<size_t>(i)], row[static_cast<size_t>(i) + 1]);
        for (int i = 0; i < kTableRowSize; ++i)
            if (row[static_cast<size_t>(i)] != kNoTableClub)
                LeagueStanding[row[static_cast<size_t>(i)]].Place = static_cast<int16_t>(i);
    }
}

// Counts occupied entries through the divisions in turn: if division 0 holds 20 clubs, the third
// club of division 1 has rank 23. Callers must allow for 0, which marks a foreign club yet
// compares as better than first place.
int16_t GetClubLeagueRank(int16_t club) {
    if (GetClubNation(club) != SeasonCalendar.PlayedNation) return 0;
    int16_t rank = 0;
    for (int d = 0; d < kLeagueDivisions; ++d) {
        for (uint8_t entry : TableOrder[static_cast<size_t>(d)]) {
            if (entry == kNoTableClub) continue;
            ++rank;
            if (entry == club) return rank;
        }
    }
    return kRankOutsideTables;
}

// Gives the same ranks as asking GetClubLeagueRank for each club of the played nation, without
// walking the tables again for each. Foreign clubs get no 0 here.
std::array<int16_t, kLeagueRankClubs> LeagueTableRanks() {
    std::array<int16_t, kLeagueRankClubs> ranks;
    ranks.fill(kRankOutsideTables);
    std::array<bool, 256> seen{};
    int16_t rank = 0;
    for (int d = 0; d < kLeagueDivisions; ++d)
        for (uint8_t entry : TableOrder[static_cast<size_t>(d)]) {
            if (entry == kNoTableClub) continue;
            ++rank;
            // Only a club's first entry sets its rank, as GetClubLeagueRank stops at the first
            // match, though a repeated entry still advances the count. The size test is needed
            // because an entry can exceed the last index of ranks.
            if (entry < kLeagueRankClubs && !seen[entry]) ranks[entry] = rank;
            seen[entry] = true;
        }
    return ranks;
}

// The division comes from the home club alone; the away club is only checked to be a valid index
// into LeagueStanding.
void AddLeagueResult(int16_t home, int16_t away, int32_t homeGoals, int32_t awayGoals) {
    const int nation = SeasonCalendar.PlayedNation;
    const int32_t division = GetClubDivision(home);
    if (nation < 0 || nation >= kFixtureNations || division < 0 || division >= kLeagueDivisions)
        DataError("AddLeagueResult(): club %d is in no league of nation %d", home, nation);
    if (away < 0 || away >= kClubNumbers) DataError("AddLeagueResult(): unknown club '%d'", away);
    CountLeagueResult(home, away, homeGoals, awayGoals,
                      DivisionRules[static_cast<size_t>(nation)][static_cast<size_t>(division)].winPoints);
}

// Each goal count goes into two records: a 2-1 home win with 3 points for a win adds 2 to the home
// club's HomeFor and the away club's AwayAgainst, 1 to HomeAgainst and AwayFor, and 3 to the home
// club's Points. Place stays as it was until the next sort.
void CountLeagueResult(int16_t home, int16_t away, int32_t homeGoals, int32_t awayGoals, int16_t winPoints) {
    LeagueStandingRecord& h = LeagueStanding[static_cast<size_t>(home)];
    LeagueStandingRecord& a = LeagueStanding[static_cast<size_t>(away)];
    ++h.Played;
    ++a.Played;
    h.HomeFor = static_cast<int16_t>(h.HomeFor + homeGoals);
    h.HomeAgainst = static_cast<int16_t>(h.HomeAgainst + awayGoals);
    a.AwayFor = static_cast<int16_t>(a.AwayFor + awayGoals);
    a.AwayAgainst = static_cast<int16_t>(a.AwayAgainst + homeGoals);
    if (homeGoals == awayGoals) {
        ++h.HomeDrawn;
        ++a.AwayDrawn;
        ++h.Points;
        ++a.Points;
    } else if (homeGoals > awayGoals) {
        ++h.HomeWon;
        ++a.AwayLost;
        h.Points = static_cast<int16_t>(h.Points + winPoints);
    } else {
        ++h.HomeLost;
        ++a.AwayWon;
        a.Points = static_cast<int16_t>(a.Points + winPoints);
    }
}

// This and the six functions after it fix the cup number so that each fits the CupResultCollector
// signature; a collector's index in CupResultCollectors is its cup number.
void CollectClubCupResults0(int16_t club, uint8_t* block) {
    CollectCupResults(0, club, block);
}
void CollectClubCupResults1(int16_t club, uint8_t* block) {
    CollectCupResults(1, club, block);
}
void CollectClubCupResults2(int16_t club, uint8_t* block) {
    CollectCupResults(2, club, block);
}
void CollectClubCupResults3(int16_t club, uint8_t* block) {
    CollectCupResults(3, club, block);
}
void CollectClubCupResults4(int16_t club, uint8_t* block) {
    CollectCupResults(4, club, block);
}
void CollectClubCupResults5(int16_t club, uint8_t* block) {
    CollectCupResults(5, club, block);
}
void CollectClubCupResults6(int16_t club, uint8_t* block) {
    CollectCupResults(6, club, block);
}

// Keeps a sorted list of five while walking the squad once. BuildSquadList replaces the shared
// SquadList, so a caller still using another club's list loses it.
void CollectClubTopScorers(int16_t club, uint8_t* block) {
    // The -1 default marks a free place for the search below and is also what unused places write
    // to the block.
    struct Scorer {
        int16_t player = -1;
        int32_t goals = 0;
    };
    std::array<Scorer, kTopScorers> top{};
    BuildSquadList(club);
    for (int16_t p : SquadList) {
        // Skips empty squad entries and players of position 0, the goalkeepers.
        if (p < 0 || GetPlayerPosition(p) == 0) continue;
        int32_t goals = GetPlayerGoals(p);
        if (goals <= 0) continue;
        // Equal scorers keep their list order.
        size_t at = 0;
        while (at < top.size() && top[at].player >= 0 && top[at].goals >= goals) ++at;
        if (at == top.size()) continue;
        // Shifts the lower scorers down from the end, dropping the last. With 9, 7, 7 in the list,
        // another player on 7 goes in at index 3 and moves nobody who has scored.
        for (size_t k = top.size() - 1; k > at; --k) top[k] = top[k - 1];
        top[at] = {p, goals};
    }
    for (size_t k = 0; k < top.size(); ++k) {
        StoreU16(block + 4 * k, static_cast<uint16_t>(top[k].player));
        StoreU16(block + 4 * k + 2, static_cast<uint32_t>(top[k].goals));
    }
}
