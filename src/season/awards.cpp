/*
 * Chooses a division's best players and managers, posts the news and, for the yearly awards,
 * enters the honour through AwardPlayer. Each award hands BestPlayer or BestManager a function
 * that turns a candidate into a figure, where 0 rules him out, and the highest figure wins.
 * Without a winner nothing is posted or stored. The manager of the month is kept in
 * MonthAwardWinners instead, and the promising youngster is news only.
 */
#include "season/awards.h"

#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/teamnumbers.h"
#include "season/clubform.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/textmess.h"

// Indexed by division. A new winner overwrites the division's entry; in a month without one the
// old entry stays.
std::array<MonthAward, 5> MonthAwardWinners{};

namespace {

constexpr int16_t kNewsManagerOfYear = 69;
constexpr int16_t kNewsPlayerOfYear = 70;
constexpr int16_t kNewsYoungPlayerOfYear = 71;
constexpr int16_t kNewsGoldenBoot = 72;
constexpr int16_t kNewsManagerOfMonth = 99;
constexpr int16_t kNewsPromisingYoungster = 140;
constexpr int16_t kMonthText = 9; // + month, 0 = January
constexpr int16_t kPositionText = 300;
constexpr int32_t kYouthAge = 5; // an age field below it is under 21
constexpr int16_t kManagerCode = 13;

bool ValidDivision(int16_t d) {
    return d >= 0 && d < kLeagueDivisions;
}

// A full player at a club of the played nation's division; a club number without a team is nobody's.
bool OfDivision(int16_t player, int16_t d) {
    const int32_t club = GetPlayerClub(player);
    // The range test comes before the club lookups below, which take the number as an int16_t.
    if (club < 0 || club >= kClubNumbers) return false;
    const auto c = static_cast<int16_t>(club);
    return GetClubTeamNumber(c) != static_cast<int16_t>(kNoTeam) &&
           GetClubNation(c) == SeasonCalendar.PlayedNation && GetClubDivision(c) == d;
}

int32_t Years(int16_t person) {
    return GetPlayerAge(person) + 16;
}

// The first candidate of the division strictly best by the figure, which must reach 1; -1 for none.
template <typename Figure> int16_t BestPlayer(int16_t d, Figure figure) {
    int32_t best = 0;
    int16_t winner = -1;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (!OfDivision(player, d)) continue;
        const int32_t f = figure(player);
        // A strict comparison leaves a tie with the lower player number, and starting from 0 keeps
        // out candidates whose figure is 0.
        if (f > best) {
            best = f;
            winner = player;
        }
    }
    return winner;
}

// The manager of the division's clubs in table order whose club's figure is strictly best, caretakers
// and clubs without a manager aside; -1 for none.
template <typename Figure> int16_t BestManager(int16_t d, Figure figure) {
    int32_t best = 0;
    int16_t winner = -1;
    // Going through the table from the top means that a tie goes to the manager of the club listed
    // first.
    for (uint8_t slot : TableOrder[static_cast<size_t>(d)]) {
        if (slot == kNoTableClub) continue;
        const auto club = static_cast<int16_t>(slot);
        const int16_t manager = FindClubManager(club);
        // The missing manager has to be tested first, so that the caretaker flag is not read for
        // kNoClubManager.
        if (manager == kNoClubManager || GetPlayerCaretaker(manager)) continue;
        const int32_t f = figure(club);
        if (f > best) {
            best = f;
            winner = manager;
        }
    }
    return winner;
}

// Managers share the numbering of the players, so the player awards have to leave them out.
bool Plays(int16_t player) {
    return GetPlayerPositionOrManager(player) != kManagerCode;
}

// The number is the figure named in the news: the age in years for most awards, the goals for the
// golden boot.
void PostAward(int16_t kind, int16_t winner, int16_t d, int32_t number) {
    const auto club = static_cast<int16_t>(GetPlayerClub(winner));
    SetNewsParams(club, -1, winner, -1, -1, TBX_GetDivisionNameTextId(d), -1, number, -1);
    PostNews(ComposeNews(kind), 3, club, -1);
}

void AwardPlayerOfKind(int16_t d, int32_t fewestApps, bool young, int16_t news, int16_t award) {
    if (!ValidDivision(d)) return;
    const int16_t winner = BestPlayer(d, [&](int16_t p) {
        // The limit itself is not enough: with fewestApps 40 a player needs 41 appearances. An age
        // field of 4, which is 20 years, still counts as young, 5 no longer does.
        if (!Plays(p) || GetPlayerApps(p) <= fewestApps || (young && GetPlayerAge(p) >= kYouthAge)) return 0;
        return GetPlayerPerf(p);
    });
    if (winner < 0) return;
    PostAward(news, winner, d, Years(winner));
    AwardPlayer(winner, award, d);
}

} // namespace

void AwardGoldenBoot(int16_t division) {
    if (!ValidDivision(division)) return;
    const int16_t winner = BestPlayer(division, [](int16_t p) {
        const int32_t role = GetPlayerPositionOrManager(p);
        // Role 0 is the goalkeeper, whose goals field counts clean sheets; left in, he could win
        // the scorers' award with them.
        return role == kManagerCode || role == 0 ? 0 : GetPlayerGoals(p);
    });
    if (winner < 0) return;
    PostAward(kNewsGoldenBoot, winner, division, GetPlayerGoals(winner));
    AwardPlayer(winner, kAwardGoldenBoot, division);
}

void AwardPlayerOfYear(int16_t division) {
    AwardPlayerOfKind(division, 40, false, kNewsPlayerOfYear, kAwardPlayerOfYear);
}

void AwardYoungPlayerOfYear(int16_t division) {
    AwardPlayerOfKind(division, 30, true, kNewsYoungPlayerOfYear, kAwardYoungPlayerOfYear);
}

// Adds the league position to the form, while the monthly award goes by form alone.
void AwardManagerOfYear(int16_t division) {
    if (!ValidDivision(division)) return;
    const int16_t winner = BestManager(
        division, [](int16_t club) { return GetClubFormRating(club) + GetClubLeaguePosRating(club); });
    if (winner < 0) return;
    PostAward(kNewsManagerOfYear, winner, division, Years(winner));
    AwardPlayer(winner, kAwardManagerOfYear, division);
}

void AwardManagerOfMonth(int16_t division) {
    if (!ValidDivision(division)) return;
    const int16_t winner = BestManager(division, [](int16_t club) { return GetClubFormRating(club); });
    if (winner < 0) return;
    const auto club = static_cast<int16_t>(GetPlayerClub(winner));
    // Keeps the surname and club of this moment, so a later move of the manager does not change
    // the entry.
    MonthAwardWinners[static_cast<size_t>(division)] = {static_cast<int16_t>(GetPlayerSurname(winner)),
                                                        static_cast<uint16_t>(club)};
    SetNewsParams(club, -1, winner, -1, -1, TBX_GetDivisionNameTextId(division),
                  static_cast<int16_t>(kMonthText + SeasonCalendar.Month), Years(winner), -1);
    PostNews(ComposeNews(kNewsManagerOfMonth), 3, club, -1);
}

void ReportPromisingYoungster(int16_t division) {
    if (!ValidDivision(division)) return;
    const int16_t winner = BestPlayer(division, [](int16_t p) {
        // At least 6 appearances are needed, far fewer than for the yearly award.
        if (!Plays(p) || GetPlayerAge(p) >= kYouthAge || GetPlayerApps(p) <= 5) return 0;
        return GetPlayerPerf(p);
    });
    if (winner < 0) return;
    const auto club = static_cast<int16_t>(GetPlayerClub(winner));
    // When the winner's club has control 0 the report is dropped, and the next best player is not
    // tried.
    if (GetClubControl(club) == 0) return;
    SetNewsParams(club, -1, winner, -1, -1, static_cast<int16_t>(kPositionText + TBX_GetPositionType(winner)),
                  -1, Years(winner), -1);
    PostNews(ComposeNews(kNewsPromisingYoungster), 0, club, -1);
}
