// End of the season: titles, promotion and relegation, play-offs and honours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/teamnumbers.h"

// Per nation and division, top first: how the season's end moves clubs.
constexpr int kHonoursNations = 3;
constexpr int kHonoursDivisions = 5;
using DivisionCounts = std::array<int16_t, kHonoursDivisions>;
using NationDivisionTable = std::array<DivisionCounts, kHonoursNations>;
// Clubs that go up from the division at the season's end, its champion first.
constexpr NationDivisionTable AutoPromotion = {{{0, 2, 2, 3, 1}, {0, 1, 2, 2, 0}, {0, 4, 1, 1, 0}}};
// Clubs that go down from the foot of the division.
constexpr NationDivisionTable RelegationPlaces = {{{3, 3, 4, 1, 0}, {1, 2, 2, 0, 0}, {4, 4, 0, 0, 0}}};
// Clubs in the division's play-off, and how many of them come from the division itself (the rest from
// the foot of the division above).
constexpr NationDivisionTable PlayOffSize = {{{0, 4, 4, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 4, 4, 0}}};
constexpr NationDivisionTable PlayOffFromBelow = {{{0, 4, 4, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 4, 4, 0}}};
// 0: two-legged semi-finals; 2: single semi-finals.
constexpr int16_t kTwoLeggedSemiFinals = 0;
constexpr int16_t kSingleSemiFinals = 2;
constexpr NationDivisionTable PlayOffFormat = {{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 2, 2, 0}}};
// Days more before the play-off final.
constexpr NationDivisionTable FinalDelay = {{{0, 2, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}};
// The division that the winner of a final between two clubs of the division goes to.
constexpr NationDivisionTable PlayOffPromotionTarget = {{{0, 0, 1, 2, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}}};
// Two parallel groups one level below a division: the second group's champion goes up two divisions,
// and the division's relegated clubs in odd places (0-based) go down to the second group, those in
// even places to the first. -1 for a nation without them.
struct ParallelGroups {
    int16_t above;
    int16_t first;
    int16_t second;
};
constexpr std::array<ParallelGroups, kHonoursNations> ParallelDivisionGroups = {
    {{-1, -1, -1}, {-1, -1, -1}, {1, 2, 3}}};

// Play-off fixtures after Finalday: semi-finals 14 days on, second legs 17 days on, the final 11 days
// after the second legs and its division's FinalDelay.
constexpr int16_t kPlayOffSemiFinalDays = 14;
constexpr int16_t kPlayOffSecondLegDays = 17;
constexpr int16_t kPlayOffFinalDays = 11;

// After the matches of Finalday: the clubs' histories, the prize money and awards, the titles,
// promotion and relegation, and the play-offs laid out.
void EndOfSeason();
// After the play-off semi-finals' second legs: each play-off's final between the survivors of its two
// ties. A tie still undecided sends the entrant earlier in the row through.
void CreatePlayOffFinals();
// The entrants of division d's play-off by the tables as they stand (TableOrder), in entry order, the
// rest 255; all 255 for a division without a play-off.
std::array<uint8_t, 4> PlayOffEntrantsFromTables(int16_t division);
// The nation plays single semi-finals in a play-off: a semi-final's one match decides its tie.
bool PlayOffsHaveSingleSemiFinals();
// The loser of a play-off tie is out: in every row that still holds both clubs, the loser's place
// becomes 255. A tie already decided stays so.
void EliminatePlayOffEntrant(int16_t loser, int16_t winner);
// A play-off final won: between two clubs of one division the winner goes to the division's
// PlayOffPromotionTarget; a winner from the division below goes up one and the loser down one; a winner
// from the division above changes nothing. The loser's place in the row becomes 255, so the row names
// the play-off's winner.
void PromoteThroughPlayOffs(int16_t winner, int16_t loser);
// At the turn of the season: a play-off final still unplayed moves its clubs as if its home club had won.
void SettleUnplayedPlayOffFinals();

// Records the club under the honour code in the current season's entry: 1 .. 4 and 28 champions of
// divisions 0 .. 4, 5 .. 8 and 29 their runners-up, 9 + 2c and 10 + 2c the winner and runner-up of cup
// c, 23 the winner of the season-opening match. A club of the played nation gains 5 reputation, and
// the club gets its trophy bonus; cup winners and the season opener's winner get news. Any other code
// is a data error.
void AddHonour(int16_t club, int16_t code);
// Every full player of the club with a shirt gains the level in experience, twice it as captain; the
// club's manager, a full player, gains twice the level in reputation.
void TrophyBonus(int16_t club, int16_t level);
// A season award of the division (kind 24 Manager of the Year, 25 Player of the Year, 26 Young Player of
// the Year, 27 Golden Boot with his goals) into the current season's entry; the player gains 5
// reputation.
void AwardPlayer(int16_t player, int16_t kind, int16_t division);
// A relegated club: 2 reputation less in the played nation, and every full player of it with the
// relegation release clause (a playing manager and a manager aside) asks to go and is listed.
void RelegationReleaseClauses(int16_t club);
// The player asks to go and is put on the transfer list, unless he is a playing manager or a manager.
void TransferListPlayer(int16_t player);
// Each club's history rows move down one, and row 0 takes the season just finished; its season lists
// are emptied.
void ShiftClubHistory();
// The honours roll moves on one season.
void ShiftHonoursRoll();
// A new game: every entry of the roll empty.
void ResetHonoursRoll();
// A new game: entry 0 from the nation's honours of the season before.
void SeedHonoursRoll();
// Entry 0 from 70 seed values of a nation: the 25 title teams, then per division the award winners
// (Manager of the Year clubs and surname ids, Player and Young Player of the Year surname ids and
// clubs, Golden Boot surname ids, clubs and goals). Teams become clubs of the played nation, 255
// where the nation has no such club.
void SeedHonoursEntry(const int16_t* seed);
// The club of the played nation that won cup 0 .. 6 in the seed's season, else 255.
uint8_t SeedCupWinner(const int16_t* seed, int cup);
// A new game: every club's history rows unplaced, and the season lists of every club record empty.
void InitClubHistories();
// The season lists of a ClubRecord slot (0 .. 113) emptied; any other slot is a data error.
void ClearClubGoalList(int16_t slot);
void ClearClubBookings(int16_t slot);
void ClearClubMiscStats(int16_t slot);

// The titles and awards of 50 seasons: entry 0 the current season, entry 1 the last one.
constexpr int kHonoursSeasons = 50;
constexpr size_t kHonoursEntrySize = 178;
using HonoursEntry = std::array<uint8_t, kHonoursEntrySize>;
extern std::array<HonoursEntry, kHonoursSeasons> HonoursRoll;
// Title slot k is cup k for k 0 .. 6 and division k - 7 above; each a winner byte and a runner-up byte.
constexpr int kHonoursTitleSlots = 12;
constexpr int kHonoursLeagueSlot = 7;
constexpr uint8_t kNoHonour = 255;
constexpr int HonoursWinnerByte(int slot) {
    return 2 * slot;
}
constexpr int HonoursRunnerUpByte(int slot) {
    return 2 * slot + 1;
}
constexpr int kHonoursOpenerByte = 24; // the season-opening match's winner
// The award groups: per division d the 32-bit value at offset + 4d, the Golden Boot's club and goals
// the byte at offset + d. A person is his surname id (-1 none), a club 255 for none.
constexpr int kManagerOfYearClub = 28;
constexpr int kManagerOfYearPerson = 48;
constexpr int kPlayerOfYearPerson = 68;
constexpr int kPlayerOfYearClub = 88;
constexpr int kYoungPlayerPerson = 108;
constexpr int kYoungPlayerClub = 128;
constexpr int kGoldenBootPerson = 148;
constexpr int kGoldenBootClub = 168;
constexpr int kGoldenBootGoals = 173;
// The kinds of AwardPlayer.
constexpr int16_t kAwardManagerOfYear = 24;
constexpr int16_t kAwardPlayerOfYear = 25;
constexpr int16_t kAwardYoungPlayerOfYear = 26;
constexpr int16_t kAwardGoldenBoot = 27;
// Honour codes of AddHonour besides the divisions' and cups'.
constexpr int16_t kHonourSeasonOpener = 23;
constexpr int16_t kHonourBottomChampion = 28; // division 4
constexpr int16_t kHonourBottomRunnerUp = 29;
constexpr int16_t HonourCupWinner(int cup) {
    return static_cast<int16_t>(9 + 2 * cup);
}

// Per nation the honours of the season before a new game: team numbers of the 25 title bytes, then
// per division the award winners (Manager, Player and Young Player of the Year: clubs and surname
// ids; Golden Boot: surname ids, clubs and goals). Made by the build with the nation's data files.
constexpr int kHonoursSeedSize = 70;
extern const std::array<std::array<int16_t, kHonoursSeedSize>, kTeamTableNations> HonoursSeed;

// Per division 0 .. 4 the clubs of its play-off in entry order; kNoHonour for none. Saved with the game.
constexpr int kPlayOffRows = 5;
constexpr int kPlayOffEntries = 4;
extern std::array<std::array<uint8_t, kPlayOffEntries>, kPlayOffRows> PlayOffEntrants;

// The copy of this season's standing into the club's history row (entry 0..9).
void SetClubHistoryPoints(int16_t club, int32_t entry);
void SetClubHistoryPlayed(int16_t club, int32_t entry);
void SetClubHistoryWon(int16_t club, int32_t entry);
void SetClubHistoryDrawn(int16_t club, int32_t entry);
void SetClubHistoryGoalsFor(int16_t club, int32_t entry);
void SetClubHistoryGoalsAgainst(int16_t club, int32_t entry);
// The season's leading scorers (builds the club's SquadList) and its cup results.
void SetClubHistoryScorers(int16_t club, int32_t entry);
void SetClubHistoryCupResults(int16_t club, int32_t entry);
