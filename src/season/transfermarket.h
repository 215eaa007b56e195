// The transfer market of the computer clubs: a club's money limits, the two ratings every transfer
// decision uses, how many players the club wants and where it is short, which players it will not
// sell, its transfer and loan listing, and the days on which the market is open.
#pragma once

#include <array>
#include <cstdint>

// The last club assessed (AssessClubSquad, FindClubNeed and the buying); not saved.
extern int16_t SquadTarget;       // players the club wants, 16 .. 26
extern int16_t AvailableCount;    // of them, those it can count on now
extern int16_t TransferRequester; // the last player asking to leave who is not listed, -1 none
extern int16_t WeakestSurplus;    // the least promising player of an over-covered group, -1 none
extern int16_t NeedFlag;          // 1 short of a position group, 0 the weakest first-team place
extern int16_t WantedPosition;
extern int16_t WantedSide;

// A club's squad grows by one player for each of these budgets it exceeds.
constexpr std::array<int32_t, 10> SquadBudgetThresholds = {500000,  1000000,  2000000,  3500000,  5000000,
                                                           7500000, 10000000, 15000000, 20000000, 25000000};

// Whether a pair of the calendar's deadline and reopening days leaves the market open on the day:
// before the deadline or after the reopening when the reopening comes later, else strictly between the
// two.
bool IsTransferPairOpen(int16_t deadline, int16_t reopen, int32_t day);
// Open on the day when all three pairs of the calendar are.
bool IsTransferMarketOpen(int32_t day);

// What the club may spend: three quarters of its balance less four weeks of its SquadList's wages (the
// caller builds the list); Rep x 750,000 + 100,000 for a club of another nation.
int32_t GetClubTransferBudget(int16_t club);
// The mean weekly wage of the club's shirt holders (managers and loans aside); 50,000 when none.
int32_t GetClubAverageWage(int16_t club);
// The highest weekly wage the club offers, at most 50,000.
int32_t GetClubMaxWage(int16_t club);

// Weighted skills for a Position: the current stats, and the stats SquadManager expects the player to
// reach. Callers compare them as signed 16-bit values.
int32_t RatePlayerForPosition(int16_t player, int16_t position);
int32_t RatePlayerPotential(int16_t player, int16_t position);

// The mean rating of the club's full players holding shirts 1 .. 11 at their own Positions, always
// over eleven: the level a seller's player must pass before it would rather keep him.
int32_t GetClubFirstElevenRating(int16_t club);

// How a buyer and a seller compare, lower meaning bigger: for a club of another nation 50 - 2 x Rep as
// buyer and 70 - 2 x Rep as seller, else its rank through all divisions less Rep, 20 more as seller.
int32_t GetClubStanding(int16_t club, bool asSeller);
// The same with the club's rank through the tables given (read only for a club of the played nation).
int32_t ClubStandingAtRank(int16_t club, int16_t rank, bool asSeller);

// The text of the player's position word in the news ("goalkeeper", "defender", "midfielder",
// "forward"); -1 for a manager who does not play.
int16_t PositionWordText(int16_t player);

// The steps of a club's visit, after SquadManager and BuildSquadList for the club.
void AssessClubSquad(int16_t club);
// The rating a new player must reach; sets NeedFlag, WantedPosition and WantedSide.
int32_t FindClubNeed(int16_t club);
void MarkKeyPlayersNotForSale(int16_t club);
// Both work on the SquadList while the market is open.
void ClubTransferListing(int16_t club);
void ListPlayersForLoan(int16_t club);
