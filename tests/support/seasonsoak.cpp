/*
 * Plays a generated game through a number of seasons and turns a broken rule into a test failure.
 * PlayAndHoldSeasons starts the game, hooks its checks into a DayWalker and only then walks, so
 * the judging happens inside the hooks while the days pass. The fault functions share one
 * convention: they return an empty string when all holds, else the text of the first fault they
 * meet. Those in the unnamed namespace read the game's global tables, while WorldFault judges only
 * the censuses and bands it is given.
 */
#include "support/seasonsoak.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "database/teamnumbers.h"
#include "query/seasonentry.h"
#include "season/european.h"
#include "season/reserves.h"
#include "season/staffmarket.h"
#include "support/daywalker.h"
#include "support/seasonchecks.h"

#include "headless/frontend.h"

namespace {

// Records 0 to 4 are held apart: Eligible refuses them, and PlayersFault wants them unchanged and
// at club 255.
constexpr int16_t kSpecialRecords = 5;
// PlayersFault accepts this number and the next for a full player, although they need not be below
// kClubNumbers.
constexpr int16_t kOverseasClub = 252;
constexpr int16_t kFreeClub = 255;

// The defaulted comparison covers all four fields, so a change in any one of them makes a record
// differ from its earlier copy.
struct SpecialRecord {
    int32_t club, manager, tarrowby, caretaker;
    bool operator==(const SpecialRecord&) const = default;
};

SpecialRecord SpecialOf(int16_t p) {
    return {GetPlayerClub(p), GetPlayerManager(p), GetPlayerTarrowby(p), GetPlayerCaretaker(p)};
}

// Record 4 is never eligible; record 5 is while its manager field is 0.
bool Eligible(int16_t p) {
    return p >= kSpecialRecords && !GetPlayerManager(p);
}

// The table lists entries 0 .. n - 1 only, each an eligible full player with Wage 0 in the pool (or, in
// use, at the club that took him), none twice; n is 150 unless no eligible player of the pool or without
// a club is left unlisted.
std::string ReserveTableFault() {
    // Serves twice: a failed insert shows a duplicate, and the scan at the end looks up who was
    // left out.
    std::set<int32_t> listed;
    // The index of the first empty slot, or kReserveSlots when the table is full. With slots 0 to
    // 139 filled and 140 empty it is 140, and a filled slot 141 is then reported.
    int n = 0;
    while (n < kReserveSlots && GetReservePlayer(static_cast<int16_t>(n)) != kNoReserve) ++n;
    for (int16_t slot = 0; slot < kReserveSlots; ++slot) {
        const int32_t stored = GetReservePlayer(slot);
        if (slot >= n) {
            if (stored != kNoReserve) return "entry " + std::to_string(slot) + " after an empty one";
            continue;
        }
        // The range test uses the unnarrowed number and comes first, so p reaches a getter only
        // when it is below FullPlayerCount; Eligible sets the lower bound.
        const auto p = static_cast<int16_t>(stored);
        if (stored >= FullPlayerCount || !Eligible(p))
            return "entry " + std::to_string(slot) + " lists " + std::to_string(stored);
        // A club short of players after the turn may have one for its squad's shirts already.
        const int32_t at = GetReserveInUse(slot) ? GetReserveClub(slot) : kReservePoolClub;
        if (GetPlayerClub(p) != at || GetPlayerWage(p) != 0)
            return "reserve " + std::to_string(p) + " at club " + std::to_string(GetPlayerClub(p)) +
                   " wage " + std::to_string(GetPlayerWage(p));
        if (!listed.insert(stored).second) return "reserve " + std::to_string(p) + " twice";
    }
    // A short table is right only when the candidates ran out, so each full player is looked at
    // again. One at an ordinary club is no candidate and may stay unlisted.
    if (n < kReserveSlots) {
        for (int32_t q = 0; q < FullPlayerCount; ++q) {
            const auto p = static_cast<int16_t>(q);
            const int32_t club = GetPlayerClub(p);
            if (Eligible(p) && (club == kFreeClub || club == kReservePoolClub) && !listed.count(q))
                return std::to_string(n) + " listed while player " + std::to_string(p) + " of club " +
                       std::to_string(club) + " is not";
        }
    }
    return "";
}

std::string EntrantsFault() {
    // Shared by the three lists, so a club entered in two different cups is a fault just as one
    // named twice in the same list.
    std::set<int> seen;
    auto check = [&seen](const auto& list, const char* name) -> std::string {
        for (size_t i = 0; i < list.size(); ++i) {
            const uint8_t club = list[i];
            const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
            if (club == kNoEntrant) return at + " empty";
            if (GetClubTeamNumber(club) == static_cast<int16_t>(kNoTeam)) return at + " has no team";
            if (!seen.insert(club).second) return at + " club " + std::to_string(club) + " twice";
        }
        return "";
    };
    // The braces run all three checks before the loop begins, so once it passes, seen holds every
    // entrant for the holder test below.
    for (const std::string& fault :
         {check(Entrants16, "Entrants16"), check(Entrants32, "Entrants32"), check(Entrants64, "Entrants64")})
        if (!fault.empty()) return fault;
    // Pairs each holder with the last entry of a list, the CupHolder index falling as the lists
    // grow. A holder found anywhere in the three lists passes, and a cup without a holder is
    // skipped.
    const std::array<std::pair<uint8_t, uint8_t>, 3> holders = {
        {{SeasonCalendar.CupHolder[2], Entrants16[15]},
         {SeasonCalendar.CupHolder[1], Entrants32[31]},
         {SeasonCalendar.CupHolder[0], Entrants64[63]}}};
    // A holder defends in his slot unless he already entered another cup.
    for (const auto& [holder, slot] : holders)
        if (holder != kNoEntrant && holder != slot && !seen.count(holder))
            return "holder " + std::to_string(holder) + " in no list";
    return "";
}

std::string PlayersFault(const std::array<SpecialRecord, kSpecialRecords>& specials) {
    for (int16_t p = 0; p < kSpecialRecords; ++p)
        if (!(SpecialOf(p) == specials[static_cast<size_t>(p)]) || GetPlayerClub(p) != kFreeClub)
            return "record " + std::to_string(p) + " changed";
    // How many injury entries name each player, extra players included.
    std::vector<int> entries(static_cast<size_t>(PlayerTotal), 0);
    for (int16_t slot = 0; slot < kInjurySlots; ++slot) {
        const int32_t p = GetPatientPlayer(slot);
        if (p == kFreeSlot) continue;
        // Keeps the index of the next line inside the vector.
        if (p >= PlayerTotal) return "injury entry " + std::to_string(slot) + " names " + std::to_string(p);
        ++entries[static_cast<size_t>(p)];
    }
    for (int32_t q = 0; q < PlayerTotal; ++q) {
        const auto p = static_cast<int16_t>(q);
        const int named = entries[static_cast<size_t>(q)];
        // An extra player's record has no injured flag.
        const bool flagged = q < FullPlayerCount ? GetPlayerInFlag(p) != 0 : named == 1;
        // A full player with the flag set needs exactly one entry, and with it clear none: flag
        // set and 0 entries fails. For an extra player flagged simply follows the count, so only
        // two or more entries fail.
        if (named > 1 || flagged != (named == 1))
            return "player " + std::to_string(p) + " injured " + std::to_string(GetPlayerInFlag(p)) +
                   " with " + std::to_string(named) + " entries (club " + std::to_string(GetPlayerClub(p)) +
                   ", age field " + std::to_string(GetPlayerAge(p)) + ", wage " +
                   std::to_string(GetPlayerWage(p)) + ")";
        // The club and age rules below are for full players only.
        if (q >= FullPlayerCount) continue;
        const int32_t club = GetPlayerClub(p);
        if (club >= kClubNumbers && club != kOverseasClub && club != kReservePoolClub && club != kFreeClub)
            return "player " + std::to_string(p) + " at club " + std::to_string(club);
        if (p >= kSpecialRecords && !GetPlayerManager(p) && GetPlayerAge(p) >= 25)
            return "player " + std::to_string(p) + " of age field " + std::to_string(GetPlayerAge(p));
    }
    return "";
}

// Run after a turn of the season, when no loan or bid may be left over and the staff market must
// hold exactly kStaffOnMarket candidates.
std::string PendingFault() {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot)
        if (GetLoanPlayer(slot) != kFreeSlot) return "loan record " + std::to_string(slot);
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot)
        if (GetBidInfoPlayer(slot) != kFreeSlot) return "pending bid " + std::to_string(slot);
    if (CountStaffOnMarket() != kStaffOnMarket)
        return std::to_string(CountStaffOnMarket()) + " candidates on the staff market";
    return "";
}

std::string LeagueFixturesFault() {
    std::string why;
    return LeagueFixturesBalanced(&why) ? "" : "league fixtures: " + why;
}

} // namespace

// The order of the tests decides which fault is named when several bands break; each message ends
// with the same census line.
std::string WorldFault(const WorldCensus& c, const WorldCensus& first, const WorldBands& b) {
    auto within = [](double v, const double(&band)[2]) { return v >= band[0] && v <= band[1]; };
    // The relative change either way: 120 or 80 against 100 gives about 0.2. A base of zero counts
    // as no change, which also avoids dividing by it.
    auto moved = [](double now, double then) { return then == 0 ? 0.0 : std::fabs(now / then - 1); };
    const std::string line = WorldLine(c);
    if (c.smallestSquad < b.smallestSquad)
        return "a squad below " + std::to_string(b.smallestSquad) + ": " + line;
    // Shares are scaled by the club count, not rounded: of 40 clubs a share of 0.62 allows 24.8,
    // so 24 pass and 25 fail, while 0.63 allows 25.
    if (c.leagueClubs - c.squadsInBand > b.mostOutsideSquadBand * c.leagueClubs)
        return "too many squads outside 23 to 30: " + line;
    if (c.withoutKeeper > b.mostWithoutKeeper) return "clubs without a goalkeeper: " + line;
    if (c.singleKeeper > b.mostWithOneKeeper * c.leagueClubs)
        return "clubs with a single goalkeeper: " + line;
    if (moved(static_cast<double>(c.players), static_cast<double>(first.players)) > b.playersMoved)
        return "league players moved from season 1's: " + line;
    if (c.meanAge < b.youngestMeanAge || c.meanAge > b.oldestMeanAge) return "mean age out of band: " + line;
    if (c.overseas > b.mostOverseas) return "too many players abroad: " + line;
    if (c.managers < b.fewestManagers * c.leagueClubs) return "too few managers: " + line;
    if (c.caretakers > b.mostCaretakers) return "too many caretakers: " + line;
    if (!within(c.topEleven, b.topEleven)) return "the top division's strength out of band: " + line;
    if (!within(c.bottomEleven, b.bottomEleven)) return "the lowest division's strength out of band: " + line;
    // The gap is compared as a ratio: from 20 in season 1, with gapMoved 0.20, a gap of 17 passes
    // and 15 fails.
    if (moved(c.topEleven - c.bottomEleven, first.topEleven - first.bottomEleven) > b.gapMoved)
        return "the divisions' gap moved from season 1's: " + line;
    if (moved(c.topGoals, first.topGoals) > b.goalsMoved) return "the top division's goals moved: " + line;
    return "";
}

// The hooks hold references to locals of this function, so all the walking has to be done before
// it returns.
void PlayAndHoldSeasons(int8_t nation, uint32_t seed, int seasons, const WorldBands& bands) {
    HeadlessNewGame(nation, seed);
    HeadlessStartOfPlay();
    std::array<SpecialRecord, kSpecialRecords> specials{};
    // Copied once, after the start of play, so every later season is compared with the same copy.
    for (int16_t p = 0; p < kSpecialRecords; ++p) specials[static_cast<size_t>(p)] = SpecialOf(p);

    DayWalker walker;
    walker.SetDayStep(TBX_DoDay);
    walker.AddBeforeDay([](DayWalker&) { HeadlessPlayTodaysMatches(); });
    int starts = 0;
    walker.AddSeasonStart([&](DayWalker& w) {
        ++starts;
        for (const std::string& fault :
             {ReserveTableFault(), EntrantsFault(), PlayersFault(specials), LeagueFixturesFault()})
            if (!fault.empty()) return w.Fail(fault);
        // The first season starts from a new game, which has no turn of the season behind it.
        if (SeasonCalendar.SeasonNumber > 0) {
            const std::string fault = PendingFault();
            if (!fault.empty()) w.Fail(fault);
        }
    });
    // No season is numbered -1, so the first call takes its total as the base instead of comparing
    // it.
    struct Money {
        int16_t season = -1;
        int64_t total = 0;
    } money;
    walker.AddInvariant("money kept", [&money](const DayWalker&) {
        const int64_t now = MoneyInPlay();
        if (SeasonCalendar.SeasonNumber != money.season) {
            money = {SeasonCalendar.SeasonNumber, now}; // the turn sets the pool afresh
            return true;
        }
        if (now == money.total) return true;
        ADD_FAILURE() << "money in play moved from " << money.total << " to " << now;
        return false;
    });
    // The world as each season leaves it, before anyone retires or leaves at the turn.
    std::vector<WorldCensus> ends;
    // Season 1's census is judged against itself, so its drift is 0 and only the fixed bands can
    // fail it; later seasons are measured from it.
    walker.AddProcessWatch([&ends, &bands](DayWalker& w, const char* process, int16_t) {
        if (std::string_view(process) != "SettleUnplayedPlayOffFinals") return;
        ends.push_back(TakeWorldCensus(SeasonCalendar.SeasonNumber));
        // The season's fixtures were moved for cups, the weather and the opener, and all played.
        for (const std::string& fault : {WorldFault(ends.back(), ends.front(), bands), LeagueFixturesFault()})
            if (!fault.empty()) return w.Fail(fault);
    });
    walker.WalkSeasons(seasons);
    EXPECT_FALSE(walker.Failed());
    EXPECT_EQ(ends.size(), static_cast<size_t>(seasons));
    // The opening start counts too: 20 seasons give 21 starts, 20 censuses and a season number of
    // 20, as numbering begins at 0. A walk cut short misses these counts.
    EXPECT_EQ(starts, seasons + 1);
    EXPECT_EQ(SeasonCalendar.SeasonNumber, seasons);
}
