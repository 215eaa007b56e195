// Club records: the large record of each club of the played nation's leagues, the small record of
// every other club, the map between them and the clubs' wanted players.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

constexpr int kClubNumbers = 250; // ClubNumber 0 .. 249; 250 and above name no club record
constexpr int kClubRecordSlots = 114;
constexpr int kSmallClubSlots = 140;
constexpr int kSmallClubMapBase = 250; // a ClubMap entry of 250 + s names SmallClubRecord s

constexpr size_t kClubRecordSize = 4419;
constexpr size_t kSmallClubRecordSize = 12;
constexpr size_t kClubBidSlotSize = 32;

using ClubRecord = std::array<uint8_t, kClubRecordSize>;
using SmallClubRecord = std::array<uint8_t, kSmallClubRecordSize>;
using ClubBidSlot = std::array<uint8_t, kClubBidSlotSize>;
static_assert(sizeof(ClubRecord) == 4419);
static_assert(sizeof(SmallClubRecord) == 12);
static_assert(sizeof(ClubBidSlot) == 32);

// Regions of a ClubRecord that are reached through GetClubRecord.
constexpr int kClubRecordCrowdOpponent = 80;
constexpr int kClubHistoryOffset = 81;
constexpr int kClubHistoryRows = 10; // row 0 is the last finished season
constexpr int kClubHistoryEntrySize = 177;
constexpr int kSeasonGoalListOffset = 1855;
constexpr int kSeasonGoalRows = 127;
constexpr int kSeasonBookingListOffset = 3887;
constexpr int kSeasonBookings = 200;
constexpr int kSeasonMatchCountersOffset = 4287;
constexpr int kClubFinanceOffset = 4327;
constexpr int kClubFinanceFields = 23;
static_assert(kClubHistoryOffset + kClubHistoryRows * kClubHistoryEntrySize == 1851);
static_assert(kSeasonGoalListOffset + kSeasonGoalRows * 16 == kSeasonBookingListOffset);
static_assert(kSeasonBookingListOffset + kSeasonBookings * 2 == kSeasonMatchCountersOffset);
static_assert(kSeasonMatchCountersOffset + 2 * 10 * 2 == kClubFinanceOffset);
static_assert(kClubFinanceOffset + kClubFinanceFields * 4 == kClubRecordSize);

// Bytes of a ClubHistoryEntry.
constexpr int kHistoryRank = 0;
constexpr int kHistoryPoints = 1;
constexpr int kHistoryPlayed = 3;
constexpr int kHistoryWon = 5;
constexpr int kHistoryDrawn = 7;
constexpr int kHistoryGoalsFor = 9;
constexpr int kHistoryGoalsAgainst = 11;
constexpr int kHistoryAvgAtt = 13;
constexpr int kHistoryScorers = 17;
constexpr int kHistoryCupResults = 37; // cup c at 37 + 20c

extern std::array<int16_t, kClubNumbers> ClubMap;
extern std::array<ClubRecord, kClubRecordSlots> ClubRecords;
extern std::array<SmallClubRecord, kSmallClubSlots> SmallClubRecords;
extern std::array<ClubBidSlot, kClubNumbers> ClubBidSlots;

// The ClubRecord slot of a club, or -1 (no club number, or only a small record).
int32_t GetClubSlot(int16_t club);
ClubRecord* GetClubRecord(int16_t club);
// True when the club number names a ClubRecord or a SmallClubRecord.
bool ClubHasRecord(int16_t club);

// A Balance is a signed 28-bit field; its setter holds a value at these limits.
constexpr int32_t kBalanceMin = -(1 << 27);
constexpr int32_t kBalanceMax = (1 << 27) - 1;
// The season's other income and expenditure (MiscIn, MiscOut) are 24-bit totals: a larger value stored
// would keep only its low bits.
constexpr int32_t kClubMiscTotalMax = (1 << 24) - 1;

// A ground's stands: 0 and 1 the ends, 2 and 3 the sides.
constexpr int kStands = 4;

// Getters end the run on a negative club (except nation and division); setters ignore a bad club.
int32_t GetClubBalance(int16_t club);
void SetClubBalance(int16_t club, int32_t value);
int32_t GetClubDivision(int16_t club);
void SetClubDivision(int16_t club, int32_t value);
int32_t GetClubNation(int16_t club);
void SetClubNation(int16_t club, int32_t value);
int32_t GetClubStyle0(int16_t club);
int32_t GetClubStyle1(int16_t club);
int32_t GetClubStyle2(int16_t club);
int32_t GetClubStyle3(int16_t club);
void SetClubStyle0(int16_t club, int32_t value);
void SetClubStyle1(int16_t club, int32_t value);
void SetClubStyle2(int16_t club, int32_t value);
void SetClubStyle3(int16_t club, int32_t value);
int32_t GetClubCapacity0(int16_t club);
int32_t GetClubCapacity1(int16_t club);
int32_t GetClubCapacity2(int16_t club);
int32_t GetClubCapacity3(int16_t club);
void SetClubCapacity0(int16_t club, int32_t value);
void SetClubCapacity1(int16_t club, int32_t value);
void SetClubCapacity2(int16_t club, int32_t value);
void SetClubCapacity3(int16_t club, int32_t value);
int32_t GetClubStadiumClause(int16_t club);
void SetClubStadiumClause(int16_t club, int32_t value);
int32_t GetClubTrainingClause(int16_t club);
void SetClubTrainingClause(int16_t club, int32_t value);
int32_t GetClubTarrowbyClause(int16_t club);
void SetClubTarrowbyClause(int16_t club, int32_t value);
int32_t GetClubHiringClause(int16_t club);
void SetClubHiringClause(int16_t club, int32_t value);
int32_t GetClubContractClause(int16_t club);
void SetClubContractClause(int16_t club, int32_t value);
int32_t GetClubFinancialClause(int16_t club);
void SetClubFinancialClause(int16_t club, int32_t value);

// The club records: fees in hundreds, read back in money units.
int32_t GetClubRecordSale(int16_t club);
int32_t GetClubRecordBuy(int16_t club);
int32_t GetClubRecordCrowd(int16_t club);
int32_t GetClubRecordGoals(int16_t club);
int32_t GetClubRecordWinGoalsFor(int16_t club);
int32_t GetClubRecordWinGoalsAgainst(int16_t club);
int32_t GetClubRecordDefeatGoalsFor(int16_t club);
int32_t GetClubRecordDefeatGoalsAgainst(int16_t club);
// The record buy as it is kept: the fee in hundreds, the low 12 bits of the player's surname and the
// selling club; zeros for a club without a ClubRecord.
struct ClubRecordBuyEntry {
    int32_t feeHundreds;
    int32_t surname;
    int32_t seller;
};
ClubRecordBuyEntry GetClubRecordBuyEntry(int16_t club);
// What a club record keeps beside its value: the surname (its low 12 bits), the other club and the date
// (day 1 .. 31, month 0 .. 11, year modulo 100), each 0 where the record keeps none; the record goals keep
// their season's year in year. Zeros for a club without a ClubRecord and for a record never set.
enum class ClubRecordKind : uint8_t { Sale, Buy, Crowd, Goals, Win, Defeat };
struct ClubRecordContext {
    int32_t surname, club, day, month, year;
};
ClubRecordContext GetClubRecordContext(int16_t club, ClubRecordKind kind);
// Each stamps today's date.
void SetClubRecordSale(int16_t club, int16_t player, int32_t fee, int32_t buyingClub);
void SetClubRecordBuy(int16_t club, int16_t player, int32_t fee, int32_t sellingClub);
void SetClubRecordCrowd(int16_t club, int32_t crowd, int32_t opponent);
void SetClubRecordGoals(int16_t club, int16_t player, int32_t goals);
void SetClubRecordWin(int16_t club, int32_t goalsFor, int32_t goalsAgainst, int32_t opponent);
void SetClubRecordDefeat(int16_t club, int32_t goalsFor, int32_t goalsAgainst, int32_t opponent);

// Staff: level 0..10 and contract 0..12 of each of the eleven roles.
#define TB_CLUB_STAFF_ROLE(Role)                                                                             \
    int32_t GetClub##Role(int16_t club);                                                                     \
    void SetClub##Role(int16_t club, int32_t value);                                                         \
    int32_t GetClub##Role##Contract(int16_t club);                                                           \
    void SetClub##Role##Contract(int16_t club, int32_t value);
TB_CLUB_STAFF_ROLE(Coach)
TB_CLUB_STAFF_ROLE(CoachGK)
TB_CLUB_STAFF_ROLE(CoachDF)
TB_CLUB_STAFF_ROLE(CoachMD)
TB_CLUB_STAFF_ROLE(CoachFW)
TB_CLUB_STAFF_ROLE(CoachYouth)
TB_CLUB_STAFF_ROLE(YDO)
TB_CLUB_STAFF_ROLE(Physio)
TB_CLUB_STAFF_ROLE(Psycho)
TB_CLUB_STAFF_ROLE(Dietition)
TB_CLUB_STAFF_ROLE(Faith)
#undef TB_CLUB_STAFF_ROLE

int32_t GetClubControl(int16_t club); // HumanManagerNumber in charge, 0 for the computer
void SetClubControl(int16_t club, int32_t value);
// The first club from `from` on whose GetClubControl is `control`, or -1: a walk that reads the field in
// place, for the search every match makes for a human manager's club.
int16_t NextClubOfControl(int32_t control, int16_t from);
// FindHumanClub over the club map and the club records as a saved game's file holds them (a word per
// club number, kClubRecordSlots records) instead of the game's own: the first of the played nation's
// league clubs that the manager runs, -1 for none.
int16_t FindHumanClubIn(std::span<const uint8_t> clubMap, std::span<const uint8_t> clubRecords,
                        int32_t playedNation, int32_t manager);

int32_t GetClubTotalWages(int16_t club);
void SetClubTotalWages(int16_t club, int32_t value);
int32_t GetClubGateReceipts(int16_t club);
void SetClubGateReceipts(int16_t club, int32_t value);
int32_t GetClubTotalSignings(int16_t club);
void SetClubTotalSignings(int16_t club, int32_t value);
int32_t GetClubTotalSales(int16_t club);
void SetClubTotalSales(int16_t club, int32_t value);
int32_t GetClubMiscIn(int16_t club);
void SetClubMiscIn(int16_t club, int32_t value);
int32_t GetClubMiscOut(int16_t club);
void SetClubMiscOut(int16_t club, int32_t value);
int32_t GetClubAvgAtt(int16_t club);
void SetClubAvgAtt(int16_t club, int32_t value);
int32_t GetClubRep(int16_t club);
void SetClubRep(int16_t club, int32_t value);
int32_t GetClubTeamwork(int16_t club);
void SetClubTeamwork(int16_t club, int32_t value);
int32_t GetClubSetPieces1(int16_t club);
void SetClubSetPieces1(int16_t club, int32_t value);
int32_t GetClubSetPieces2(int16_t club);
void SetClubSetPieces2(int16_t club, int32_t value);
int32_t GetClubSetPieces3(int16_t club);
void SetClubSetPieces3(int16_t club, int32_t value);
int32_t GetClubXcoord(int16_t club);
void SetClubXcoord(int16_t club, int32_t value);
int32_t GetClubYcoord(int16_t club);
void SetClubYcoord(int16_t club, int32_t value);

// Finance fields, 32 bits each.
#define TB_CLUB_FINANCE(Name)                                                                                \
    int32_t GetClub##Name(int16_t club);                                                                     \
    void SetClub##Name(int16_t club, int32_t value);
TB_CLUB_FINANCE(WeeksSponsorship)
TB_CLUB_FINANCE(WeeksTVIncome)
TB_CLUB_FINANCE(WeeksMerchandising)
TB_CLUB_FINANCE(WeeksFakeMiscellaneousIncome)
TB_CLUB_FINANCE(WeeksWinBonuses)
TB_CLUB_FINANCE(WeeksCoachingStaffWages)
TB_CLUB_FINANCE(WeeksGroundStaffWages)
TB_CLUB_FINANCE(WeeksStadiumMaintenance)
TB_CLUB_FINANCE(WeeksFakeMiscellaneousExpenditure)
TB_CLUB_FINANCE(SeasonGateReceipts)
TB_CLUB_FINANCE(SeasonSales)
TB_CLUB_FINANCE(SeasonSponsorship)
TB_CLUB_FINANCE(SeasonTVIncome)
TB_CLUB_FINANCE(SeasonMerchandising)
TB_CLUB_FINANCE(SeasonRealAndFakeMiscellaneousIncome)
TB_CLUB_FINANCE(SeasonPlayerWages)
TB_CLUB_FINANCE(SeasonSignings)
TB_CLUB_FINANCE(SeasonCoachingStaffWages)
TB_CLUB_FINANCE(SeasonGroundStaffWages)
TB_CLUB_FINANCE(SeasonStadiumMaintenance)
TB_CLUB_FINANCE(SeasonRealAndFakeMiscellaneousExpenditure)
TB_CLUB_FINANCE(BalanceCarriedForward)
#undef TB_CLUB_FINANCE
int32_t GetClubSeasonWinBonuses(int16_t club); // no setter

// History rows (entry 0..9): final place and average attendance; the rest of the row is the season's
// (season/honours). The row of a club without a record, or of an entry outside 0 .. 9, is null.
uint8_t* GetClubHistoryRow(int16_t club, int32_t entry);
int32_t GetClubHistoryRank(int16_t club, int32_t entry);
void SetClubHistoryRank(int16_t club, int32_t entry, int32_t value);
void SetClubHistoryAvgAtt(int16_t club, int32_t entry, int32_t value);

// The player each club wants for each position group and its offer in hundreds; 20 bits each, a
// player word of all ones is no bid.
constexpr int32_t kNoBid = 0xFFFFF;
int32_t GetClubBidG(int16_t club);
int32_t GetClubBidD(int16_t club);
int32_t GetClubBidM(int16_t club);
int32_t GetClubBidF(int16_t club);
int32_t GetClubBidPriceG(int16_t club);
int32_t GetClubBidPriceD(int16_t club);
int32_t GetClubBidPriceM(int16_t club);
int32_t GetClubBidPriceF(int16_t club);
void SetClubBidG(int16_t club, int32_t player, int32_t price);
void SetClubBidD(int16_t club, int32_t player, int32_t price);
void SetClubBidM(int16_t club, int32_t player, int32_t price);
void SetClubBidF(int16_t club, int32_t player, int32_t price);

// A club of the played nation's leagues: it has a ClubRecord and plays in division 0 .. 4.
bool IsLeagueClub(int16_t club);

// The game-wide account between the league clubs of the played nation and everybody else.
constexpr int32_t kMoneyPoolAtStart = 400000000;
extern int32_t MoneyPool;

// Every payment to or from a club: a league club of the played nation keeps it in its Balance (what the
// field cannot hold stays in the MoneyPool), anybody else's goes to the MoneyPool.
void ChangeClubBalance(int16_t club, int32_t amount);
// The pool itself, held at the limits of its 32 bits.
void ChangeMoneyPool(int64_t amount);
