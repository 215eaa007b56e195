/*
 * Turns the global game state into the text lines that the season tool prints. Most functions read
 * the live tables when called, so a line describes the game at that moment. Two figures are
 * gathered earlier through hooks into file-wide state: a day-process hook keeps a state hash while
 * a game loads, and a transfer watch fills g_transfers. WatchLoadedGame and WatchTransfers
 * therefore have to run before LoadedLine and TransferLines. CupFinalLines likewise needs the
 * winners and the season number as they stood before the day it reports on.
 */
#include "report.h"

#include <cinttypes>
#include <cstdio>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "database/teamnumbers.h"
#include "headless/frontend.h"
#include "platform/bytes.h"
#include "query/statehash.h"
#include "season/calendar.h"
#include "season/finance.h"
#include "season/honours.h"
#include "season/injuries.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/stadiums.h"
#include "season/staff.h"
#include "season/transferlog.h"
#include "season/transfers.h"

namespace {

// The calendar's week starts on Saturday, so Weekday 0 is Saturday and 6 is Friday; the order here
// has to match it.
constexpr const char* kWeekdays[kDaysPerWeek] = {"Saturday",  "Sunday",   "Monday", "Tuesday",
                                                 "Wednesday", "Thursday", "Friday"};
constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Indices count from 0, so 11 in kMonths is December, while 12 or a negative value gives "?"
// instead of a read outside the array.
template <typename T, size_t N> const char* Named(const char* const (&names)[N], T index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : "?";
}

// The marker for no club is caught first, so it never reaches the team number lookup.
std::string ClubName(uint8_t club) {
    if (club == kNoHonour) return "none";
    return TBX_GetTeamName(GetClubTeamNumber(club));
}

std::string ClubList(const std::vector<uint8_t>& clubs) {
    if (clubs.empty()) return "none";
    std::string list;
    for (uint8_t club : clubs) list += (list.empty() ? "" : ", ") + ClubName(club);
    return list;
}

// "1998/99" of the game's n-th season.
std::string SeasonLabel(int16_t season) {
    // Season 0 starts in StartDate.Year. With 1998 there, season 1 gives "1999/00": the remainder
    // keeps the second year to two digits.
    const int first = StartDate.Year + season;
    char label[16];
    std::snprintf(label, sizeof label, "%04d/%02d", first, (first + 1) % 100);
    return label;
}

// Zero until the hook first fires; LoadedLine prints whatever stands here.
uint64_t g_loadedHash = 0;

// Takes the hash at the first ManageAllClubSquads call with argument 0, then unhooks itself, so
// that later days cannot overwrite the value.
void HashBeforeSquadBusiness(const char* process, int16_t argument) {
    // The std::string makes this a comparison of characters; a bare == would compare two pointers.
    if (std::string(process) == "ManageAllClubSquads" && argument == 0) {
        g_loadedHash = GameStateHash();
        SetDayProcessHook(nullptr);
    }
}

// Loans are only counted and get no line. Free transfers are in both lines and free, and fees is
// 64 bits wide so that many 32-bit fees can be summed.
struct NotedTransfers {
    std::vector<std::string> lines;
    int64_t free = 0;
    int64_t loans = 0;
    int64_t fees = 0;
};
NotedTransfers g_transfers;

// The three codes stand for places without a team of their own and must be caught before the
// lookup in the default case.
std::string TransferClubName(int16_t club) {
    switch (club) {
        case 252: return "overseas";
        case 254: return "reserves";
        case 255: return "no club";
        default: return TBX_GetTeamName(GetClubTeamNumber(club));
    }
}

// The text is built at once from the log record, so later changes to the log do not alter a noted
// line. event.logRecord must already index a filled record.
void NoteTransfer(const TransferEvent& event) {
    if (event.loan) {
        ++g_transfers.loans;
        return;
    }
    // The record is little-endian bytes: the player at 4, a four-byte fee at 6, then day, month
    // (from 0) and year in two bytes each at 10, 12 and 14.
    const uint8_t* record = TransferLog[static_cast<size_t>(event.logRecord)].data();
    const auto fee = static_cast<int32_t>(GetU32LE(record + 6));
    char line[256];
    std::snprintf(line, sizeof line, "Transfer: %u %s %u: %s %s -> %s %d", GetU16LE(record + 10),
                  Named(kMonths, GetU16LE(record + 12)), GetU16LE(record + 14),
                  TBX_GetPlayerSurnameString(static_cast<int16_t>(GetU16LE(record + 4))),
                  TransferClubName(event.seller).c_str(), TransferClubName(event.buyer).c_str(), fee);
    g_transfers.lines.push_back(line);
    if (fee == 0) ++g_transfers.free;
    g_transfers.fees += fee;
}

} // namespace

void WatchLoadedGame() {
    SetDayProcessHook(HashBeforeSquadBusiness);
}

std::string LoadedLine(int16_t slot) {
    // Needed when the awaited process never ran during the load; otherwise the hook has already
    // removed itself.
    SetDayProcessHook(nullptr);
    char text[64];
    std::snprintf(text, sizeof text, "Loaded slot %d: state hash %016" PRIx64, slot, g_loadedHash);
    return text;
}

void WatchTransfers() {
    // Drops the lines and sums of an earlier watch, so that the totals cover this one alone.
    g_transfers = {};
    SetTransferWatch(NoteTransfer);
}

std::vector<std::string> TransferLines() {
    // The summary goes onto a copy, so a second call does not find an old summary among the
    // transfers.
    std::vector<std::string> lines = g_transfers.lines;
    char summary[128];
    std::snprintf(summary, sizeof summary,
                  "Transfers: %zu, free %" PRId64 ", loans started %" PRId64 ", fees %" PRId64,
                  g_transfers.lines.size(), g_transfers.free, g_transfers.loans, g_transfers.fees);
    lines.push_back(summary);
    return lines;
}

// Returns a copy, to be taken before a day is played and handed to CupFinalLines after it.
CupWinners CurrentCupWinners() {
    CupWinners winners;
    for (size_t c = 0; c < winners.size(); ++c)
        winners[c] = HonoursRoll[0][static_cast<size_t>(HonoursWinnerByte(static_cast<int>(c)))];
    return winners;
}

std::vector<std::string> CupFinalLines(const CupWinners& before, int16_t seasonBefore) {
    // At a turn of the season the season just finished is the roll's entry 1.
    const bool turned = SeasonCalendar.SeasonNumber != seasonBefore;
    const HonoursEntry& entry = HonoursRoll[turned ? 1 : 0];
    std::vector<std::string> lines;
    for (size_t c = 0; c < before.size(); ++c) {
        const int slot = static_cast<int>(c);
        const uint8_t winner = entry[static_cast<size_t>(HonoursWinnerByte(slot))];
        // Only a change counts as a final decided: 255 before and 14 now gives a line, 14 both
        // times gives none.
        if (winner == kNoHonour || winner == before[c]) continue;
        lines.push_back("Cup " + std::to_string(c) + " " + SeasonLabel(seasonBefore) + ": winner " +
                        ClubName(winner) + ", runner-up " +
                        ClubName(entry[static_cast<size_t>(HonoursRunnerUpByte(slot))]));
    }
    return lines;
}

std::string DivisionLine(int16_t division) {
    std::string line = "Division " + std::to_string(division + 1) + ":";
    const char* separator = " ";
    for (uint8_t club : TableOrder[static_cast<size_t>(division)]) {
        if (club == kNoTableClub) continue;
        const LeagueStandingRecord& s = LeagueStanding[club];
        // Home 20-10 and away 12-15 make 10 - 3 = 7, printed as "+7".
        const int difference = s.HomeFor - s.HomeAgainst + s.AwayFor - s.AwayAgainst;
        char figures[64];
        std::snprintf(figures, sizeof figures, " (P%d Pts%d GD%+d)", s.Played, s.Points, difference);
        line += separator;
        line += TBX_GetTeamName(GetClubTeamNumber(club));
        line += figures;
        // Set only after a club is printed, so empty slots leave no stray comma.
        separator = ", ";
    }
    return line;
}

std::string MoneyLine() {
    const LeagueMoney money = CountLeagueMoney();
    const SeasonCalendarRecord& c = SeasonCalendar;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Money: pool %" PRId64 ", clubs %" PRId64 ", total %" PRId64 "; TxLevy %d, PoolTax %d, "
                  "InterestRate %d",
                  money.pool, money.clubs, money.Total(), c.TxLevy, c.PoolTax, c.InterestRate);
    return text;
}

std::string ClubsLine() {
    int64_t managers = 0, caretakers = 0, playerManagers = 0, without = 0, posts = 0, places = 0;
    for (int16_t club : LeagueClubs()) {
        const int16_t manager = FindClubManager(club);
        // The tests form one chain, so a club counts once: a manager who is both caretaker and
        // GetPlayerTarrowby counts as a caretaker.
        if (manager == kNoClubManager)
            ++without;
        else if (GetPlayerCaretaker(manager))
            ++caretakers;
        else if (GetPlayerTarrowby(manager))
            ++playerManagers;
        else
            ++managers;
        for (int16_t role = 0; role < kStaffRoles; ++role)
            if (GetClubStaffContract(club, role) != 0) ++posts;
        // Capacities are in thousands, so 12 adds 12000 places; widening comes before the
        // multiplication.
        for (int stand = 0; stand < kStands; ++stand) places += int64_t{GetStandCapacity(club, stand)} * 1000;
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "Clubs: managers %" PRId64 ", caretakers %" PRId64 ", player-managers %" PRId64
                  ", without %" PRId64 "; staff posts %" PRId64 "; ground places %" PRId64,
                  managers, caretakers, playerManagers, without, posts, places);
    return text;
}

std::string PlayersLine() {
    int injured = 0, ill = 0, absent = 0, suspended = 0, waiting = 0, loans = 0, outOfContract = 0;
    for (int16_t slot = 0; slot < kInjurySlots; ++slot) {
        if (GetPatientPlayer(slot) == kFreeSlot) continue;
        const int32_t type = GetPatientInjuryType(slot);
        // This kind has to be tested before the split at kFirstInjury, or it would be counted as
        // ill or injured.
        if (type == kAbsentWithoutLeave)
            ++absent;
        else if (type < kFirstInjury)
            ++ill;
        else
            ++injured;
    }
    for (int16_t p = 0; p < static_cast<int16_t>(FullPlayerCount); ++p) {
        // These three tests are independent, so one player can appear in several counts.
        if (IsPlayerUnderSusp(p) > 0) ++suspended;
        if (GetPlayerBanwait(p) != 0 && GetPlayerSusp(p) > 0) ++waiting;
        if (IsLeagueClub(static_cast<int16_t>(GetPlayerClub(p))) && GetPlayerPositionOrManager(p) != 13 &&
            GetPlayerContract(p) == 0)
            ++outOfContract;
    }
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) loans += GetLoanPlayer(slot) != kFreeSlot;
    char text[200];
    std::snprintf(
        text, sizeof text,
        "Players: %d injured, %d ill, %d absent without leave, %d suspended, %d with a ban to start, "
        "%d on loan, %d out of contract",
        injured, ill, absent, suspended, waiting, loans, outOfContract);
    return text;
}

std::string ClosingLine() {
    const SeasonCalendarRecord& c = SeasonCalendar;
    char text[160];
    std::snprintf(text, sizeof text, "%s %d %s %d, season %d day %d: state hash %016" PRIx64,
                  Named(kWeekdays, c.Weekday), c.DayOfMonth, Named(kMonths, c.Month), c.Year, c.SeasonNumber,
                  c.DayNo, GameStateHash());
    return text;
}

std::vector<std::string> SeasonEndLines() {
    std::vector<std::string> lines;
    // The calendar already stands in the new season's first year: 1999 here labels the finished
    // season "1998/99".
    const int first = SeasonCalendar.Year - 1;
    char label[16];
    std::snprintf(label, sizeof label, "%04d/%02d", first, (first + 1) % 100);
    const HonoursEntry& finished = HonoursRoll[1];
    for (int16_t d = 0; d < kLeagueDivisions; ++d) {
        std::vector<uint8_t> promoted, relegated;
        bool any = false;
        for (uint8_t club : TableOrder[static_cast<size_t>(d)]) {
            if (club == kNoTableClub) continue;
            any = true;
            // TableOrder still holds the finished season while GetClubDivision gives the new
            // division, and 0 is the top. A club listed under d = 1 was promoted if it is now in 0
            // and relegated if now in 2.
            const int32_t now = GetClubDivision(club);
            if (now < d) promoted.push_back(club);
            if (now > d) relegated.push_back(club);
        }
        if (!any) continue;
        // The entrants are worked out again from the tables, while PlayOffEntrants holds those
        // still in. Exactly one left is the winner; any other number prints "won by none".
        std::vector<uint8_t> entrants, left;
        for (uint8_t club : PlayOffEntrantsFromTables(d))
            if (club != kNoHonour) entrants.push_back(club);
        for (uint8_t club : PlayOffEntrants[static_cast<size_t>(d)])
            if (club != kNoHonour) left.push_back(club);
        // The league honours follow one another from kHonoursLeagueSlot, one slot per division,
        // and use the same byte lookups as the cups.
        const int slot = kHonoursLeagueSlot + d;
        lines.push_back("Division " + std::to_string(d + 1) + " " + label + ": champions " +
                        ClubName(finished[static_cast<size_t>(HonoursWinnerByte(slot))]) + "; runners-up " +
                        ClubName(finished[static_cast<size_t>(HonoursRunnerUpByte(slot))]) + "; promoted " +
                        ClubList(promoted) + "; relegated " + ClubList(relegated) + "; play-offs " +
                        ClubList(entrants) + " won by " + ClubName(left.size() == 1 ? left[0] : kNoHonour));
    }
    return lines;
}
