// The game-wide account between the league clubs of the played nation and everybody else: its
// balancing, the clubs' debts, sponsorship, and the prices of the transfer talks with human managers.
#pragma once

#include <array>
#include <cstdint>

// The rates at a new game and at every new season.
constexpr int8_t kTxLevyAtStart = 17;
constexpr int8_t kPoolTaxAtStart = 17;
constexpr int8_t kInterestRateAtStart = 1;
// The Saturday review keeps the two rates within these.
constexpr int8_t kTxLevyLowest = 10;
constexpr int8_t kPoolTaxLowest = 15;
constexpr int8_t kRatesHighest = 31;

// Pool levels: a windfall above the first, a collection below the second, rates that rise below the
// third and fall above the fourth; clubs above the rich-club limit are skimmed at the turn of the season.
constexpr int32_t kWindfallPoolAbove = 500000000;
constexpr int32_t kCollectionPoolBelow = 250000000;
constexpr int32_t kRatesRisePoolBelow = 350000000;
constexpr int32_t kRatesFallPoolAbove = 410000000;
constexpr int32_t kRichClubLimit = 62000000;

constexpr int kFinanceDivisions = 5;
// By division: the windfalls of a new board member (also what a short pool collects).
constexpr std::array<std::array<int32_t, 10>, kFinanceDivisions> WindfallTable = {{
    {10000000, 9000000, 8000000, 7000000, 6000000, 5000000, 4000000, 3000000, 2000000, 1000000},
    {5000000, 4500000, 4000000, 3500000, 3000000, 2500000, 2000000, 1500000, 1000000, 5000000},
    {2000000, 1750000, 1500000, 1250000, 1000000, 800000, 650000, 500000, 350000, 200000},
    {750000, 700000, 650000, 600000, 520000, 480000, 360000, 240000, 120000, 50000},
    {200000, 175000, 150000, 125000, 100000, 80000, 60000, 40000, 20000, 10000},
}};
// By division: the debt beyond which the pool may bail a club out (and its staff are let go).
constexpr std::array<int32_t, kFinanceDivisions> OverdraftLimit = {5000000, 2000000, 1000000, 500000, 50000};
// By division: the sponsorship of a club whose three ratings add up to 100.
constexpr std::array<int32_t, kFinanceDivisions> SponsorBase = {10000000, 4000000, 1000000, 500000, 200000};

// An amount worked out in 64 bits, held at the limits of 32.
int32_t Saturate32(int64_t value);
// The club receives the amount from the pool (pays it in when negative): the pair of payments every
// transfer of money between a league club and the world outside is made of. The amount is held within
// plus and minus INT32_MAX, so that the pool's side is always its exact opposite.
void PayFromPool(int16_t club, int32_t amount);
// The season's other income and expenditure of the club grow by the amount, held within their fields
// (0 to kClubMiscTotalMax).
void AddClubMiscIn(int16_t club, int64_t amount);
void AddClubMiscOut(int16_t club, int64_t amount);
// The money of the closed economy: the pool and the balances of the played nation's league clubs.
struct LeagueMoney {
    int64_t pool;
    int64_t clubs;
    int64_t Total() const { return pool + clubs; }
};
LeagueMoney CountLeagueMoney();

// Mondays: a windfall for one club or a collection from the rich, by the pool's level.
void BalanceMoneyPool();
// Saturdays: the rates follow the pool's level; debts pay interest and may be bailed out.
void AdjustLeviesAndDebts();
// At the turn of the season, first: the rich computer clubs pay into the pool.
void SkimRichClubs();
// At the turn of the season, right after the skimming: every league club's sponsorship.
void PaySponsorship();
// The turn of the season's fresh pool and rates.
void ResetMoneyPool();

// The selling club's answer to a human manager's offer for its player: the offer itself when accepted.
// exchange counts the earlier offers; lastAsk is -1 before the first answer. gap receives how far the
// price is above the offer, in percent.
int32_t ComputeAskingPrice(int16_t player, int32_t offer, int32_t lastOffer, int32_t lastAsk,
                           int16_t exchange, int16_t buyer, int16_t* gap);
// A computer club's offer for a human manager's player against his asking price; works on the buying
// club's SquadList as it stands. figure receives how far the offer falls short, in percent (at least 1).
int32_t ComputeClubOffer(int16_t player, int32_t askingPrice, int16_t exchange, int16_t club, int16_t* figure,
                         int16_t bias);
// Half the value of the club's paid squad (builds its SquadList).
int32_t GetClubSquadWorth(int16_t club);

// Printouts for a developer: every club's squad size and cash with the unattached and reserve players
// (before the reserve pool's fatal stop); the clubs of a range of team numbers with the pool and its
// rates; the league clubs short of players.
void DumpClubCash();
void DumpTeamRangeCash();
void DumpSmallSquads();
