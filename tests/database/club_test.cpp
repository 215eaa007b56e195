/*
 * Checks how a club's data is packed, read back and guarded, by driving the SetClub and GetClub
 * functions and then looking at both the answers and the raw bytes. Each test first builds its
 * clubs with AddClub or AddSmallClub, because the accessors work on shared global tables: ClubMap
 * leads from a club number to a record in ClubRecords or SmallClubRecords. Many cases sit in
 * tables of function pointers that one loop walks. Later tests go past single fields to payments
 * split between balance and MoneyPool, to getters that end the run on a negative club, and to the
 * search for clubs by control.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/debug.h"
#include "season/finance.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "support/accessors.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

class ClubRecordTest : public DatabaseTest {};

constexpr int16_t kFull = 7;   // a club with a ClubRecord
constexpr int16_t kSmall = 12; // a club with a SmallClubRecord

// Each row gives a name, the setter, the getter, the value written and the value expected back.
// The fields do not share one rule. Balance, division, style, Rep and the staff fields clamp, so
// division 9 becomes 6 and Rep 1 becomes 3. Nation and capacity turn an outside value into 0, so
// 32 gives 0 and not 31. Wages, receipts and coordinates keep their low bits, so xcoord 300 gives
// 300 - 256 = 44. Of those, total wages turns a negative into 0, while ycoord -1 wraps to 255.
const RuleCase kRuleCases[] = {
    {"balance negative", SetClubBalance, GetClubBalance, -5, -5},
    {"balance lowest", SetClubBalance, GetClubBalance, -(1 << 27), -(1 << 27)},
    {"balance below the field", SetClubBalance, GetClubBalance, -(1 << 27) - 1, -(1 << 27)},
    {"balance highest", SetClubBalance, GetClubBalance, (1 << 27) - 1, (1 << 27) - 1},
    {"balance above the field", SetClubBalance, GetClubBalance, 1 << 27, (1 << 27) - 1},
    {"balance far above the field", SetClubBalance, GetClubBalance, (1 << 28) + 5, (1 << 27) - 1},
    {"division clamp", SetClubDivision, GetClubDivision, 9, 6},
    {"division clamp low", SetClubDivision, GetClubDivision, -1, 0},
    {"nation 0 outside", SetClubNation, GetClubNation, 32, 0},
    {"nation top", SetClubNation, GetClubNation, 31, 31},
    {"style clamp", SetClubStyle0, GetClubStyle0, 9, 7},
    {"style 1", SetClubStyle1, GetClubStyle1, -1, 0},
    {"style 2", SetClubStyle2, GetClubStyle2, 6, 6},
    {"style 3", SetClubStyle3, GetClubStyle3, 8, 7},
    {"capacity 0 outside", SetClubCapacity0, GetClubCapacity0, 32, 0},
    {"capacity 1", SetClubCapacity1, GetClubCapacity1, 31, 31},
    {"capacity 2 negative", SetClubCapacity2, GetClubCapacity2, -1, 0},
    {"capacity 3", SetClubCapacity3, GetClubCapacity3, 17, 17},
    {"stadium clause", SetClubStadiumClause, GetClubStadiumClause, 5, 1},
    {"training clause", SetClubTrainingClause, GetClubTrainingClause, -1, 0},
    {"tarrowby clause", SetClubTarrowbyClause, GetClubTarrowbyClause, 1, 1},
    {"hiring clause", SetClubHiringClause, GetClubHiringClause, 2, 1},
    {"contract clause", SetClubContractClause, GetClubContractClause, 1, 1},
    {"financial clause", SetClubFinancialClause, GetClubFinancialClause, 3, 1},
    {"control clamp", SetClubControl, GetClubControl, 6, 4},
    {"total wages negative", SetClubTotalWages, GetClubTotalWages, -1, 0},
    {"total wages low bits", SetClubTotalWages, GetClubTotalWages, (1 << 21) + 3, 3},
    {"gate receipts low bits", SetClubGateReceipts, GetClubGateReceipts, 1 << 24, 0},
    {"total signings", SetClubTotalSignings, GetClubTotalSignings, (1 << 26) + 1, 1},
    {"total sales", SetClubTotalSales, GetClubTotalSales, 12345678, 12345678},
    {"misc in", SetClubMiscIn, GetClubMiscIn, -100, 0},
    {"misc out", SetClubMiscOut, GetClubMiscOut, (1 << 24) + 9, 9},
    {"avg att wraps to 0", SetClubAvgAtt, GetClubAvgAtt, 1 << 17, 0},
    {"rep clamp low", SetClubRep, GetClubRep, 1, 3},
    {"rep clamp high", SetClubRep, GetClubRep, 70, 63},
    {"teamwork clamp", SetClubTeamwork, GetClubTeamwork, 61, 60},
    {"set pieces 1", SetClubSetPieces1, GetClubSetPieces1, 99, 60},
    {"set pieces 2", SetClubSetPieces2, GetClubSetPieces2, -4, 0},
    {"set pieces 3", SetClubSetPieces3, GetClubSetPieces3, 59, 59},
    {"xcoord low bits", SetClubXcoord, GetClubXcoord, 300, 44},
    {"ycoord low bits", SetClubYcoord, GetClubYcoord, -1, 255},
    {"coach clamp", SetClubCoach, GetClubCoach, 11, 10},
    {"coach contract clamp", SetClubCoachContract, GetClubCoachContract, 13, 12},
    {"coachGK", SetClubCoachGK, GetClubCoachGK, -1, 0},
    {"coachGK contract", SetClubCoachGKContract, GetClubCoachGKContract, 7, 7},
    {"coachDF", SetClubCoachDF, GetClubCoachDF, 15, 10},
    {"coachDF contract", SetClubCoachDFContract, GetClubCoachDFContract, 15, 12},
    {"coachMD", SetClubCoachMD, GetClubCoachMD, 4, 4},
    {"coachMD contract", SetClubCoachMDContract, GetClubCoachMDContract, -3, 0},
    {"coachFW", SetClubCoachFW, GetClubCoachFW, 10, 10},
    {"coachFW contract", SetClubCoachFWContract, GetClubCoachFWContract, 12, 12},
    {"coachYouth", SetClubCoachYouth, GetClubCoachYouth, 99, 10},
    {"coachYouth contract", SetClubCoachYouthContract, GetClubCoachYouthContract, 1, 1},
    {"YDO", SetClubYDO, GetClubYDO, 3, 3},
    {"YDO contract", SetClubYDOContract, GetClubYDOContract, 20, 12},
    {"Physio", SetClubPhysio, GetClubPhysio, 12, 10},
    {"Physio contract", SetClubPhysioContract, GetClubPhysioContract, 2, 2},
    {"Psycho", SetClubPsycho, GetClubPsycho, 0, 0},
    {"Psycho contract", SetClubPsychoContract, GetClubPsychoContract, 12, 12},
    {"Dietition", SetClubDietition, GetClubDietition, 10, 10},
    {"Dietition contract", SetClubDietitionContract, GetClubDietitionContract, 14, 12},
    {"Faith", SetClubFaith, GetClubFaith, 11, 10},
    {"Faith contract", SetClubFaithContract, GetClubFaithContract, 9, 9},
    {"balance carried forward negative", SetClubBalanceCarriedForward, GetClubBalanceCarriedForward, -5, 0},
    {"balance carried forward", SetClubBalanceCarriedForward, GetClubBalanceCarriedForward, 7, 7},
};

TEST_F(ClubRecordTest, EachSetterBringsItsValueIntoRange) {
    AddClub(kFull);
    ExpectSetterRules(kRuleCases, kFull);
}

// One 32-bit money field: its accessors and the byte offset in the record where its word must lie.
// The offset lets the test look at the stored bytes directly, so a setter and getter that agree on
// a wrong place still fail.
struct FinanceCase {
    const char* field;
    Setter set;
    Getter get;
    int offset;
};

// The index counts four-byte words from kClubFinanceOffset, so SeasonSales with index 10 starts 40
// bytes into the block. The name is pasted into both accessors and also turned into the label
// printed on failure.
#define FINANCE(Name, index)                                                                                 \
    { #Name, SetClub##Name, GetClub##Name, kClubFinanceOffset + 4 * (index) }
// Index 15 is left out on purpose of the loop over this table: its word belongs to
// SeasonWinBonuses, which the test fills by hand at its end.
const FinanceCase kFinance[] = {
    FINANCE(WeeksSponsorship, 0),
    FINANCE(WeeksTVIncome, 1),
    FINANCE(WeeksMerchandising, 2),
    FINANCE(WeeksFakeMiscellaneousIncome, 3),
    FINANCE(WeeksWinBonuses, 4),
    FINANCE(WeeksCoachingStaffWages, 5),
    FINANCE(WeeksGroundStaffWages, 6),
    FINANCE(WeeksStadiumMaintenance, 7),
    FINANCE(WeeksFakeMiscellaneousExpenditure, 8),
    FINANCE(SeasonGateReceipts, 9),
    FINANCE(SeasonSales, 10),
    FINANCE(SeasonSponsorship, 11),
    FINANCE(SeasonTVIncome, 12),
    FINANCE(SeasonMerchandising, 13),
    FINANCE(SeasonRealAndFakeMiscellaneousIncome, 14),
    FINANCE(SeasonPlayerWages, 16),
    FINANCE(SeasonSignings, 17),
    FINANCE(SeasonCoachingStaffWages, 18),
    FINANCE(SeasonGroundStaffWages, 19),
    FINANCE(SeasonStadiumMaintenance, 20),
    FINANCE(SeasonRealAndFakeMiscellaneousExpenditure, 21),
};
#undef FINANCE

TEST_F(ClubRecordTest, FinanceFieldsHoldAny32BitValueInTheirOwnWord) {
    AddClub(kFull);
    for (const FinanceCase& c : kFinance) {
        // A full copy is taken anew for each field, so the comparison below shows what this one
        // setter changed and not what earlier rounds left behind.
        ClubRecord before = ClubRecords[0];
        c.set(kFull, -123456789);
        EXPECT_EQ(c.get(kFull), -123456789) << c.field;
        const uint8_t* word = ClubRecords[0].data() + c.offset;
        // The negative value must be stored as its plain two's complement word, here 4294967296 -
        // 123456789 = 4171510507, with no clamping.
        EXPECT_EQ(LoadU32(word), static_cast<uint32_t>(-123456789)) << c.field;
        for (size_t i = 0; i < kClubRecordSize; ++i)
            if (i < size_t(c.offset) || i >= size_t(c.offset) + 4) {
                // A write that spills into a neighbouring word is caught here. ASSERT leaves the
                // test at the first stray byte, which avoids a failure line for each of the bytes
                // after it.
                ASSERT_EQ(ClubRecords[0][i], before[i]) << c.field;
            }
    }
    // The word is stored directly and then read through the getter, which ties
    // GetClubSeasonWinBonuses to index 15, between SeasonRealAndFakeMiscellaneousIncome at 14 and
    // SeasonPlayerWages at 16.
    StoreU32(ClubRecords[0].data() + kClubFinanceOffset + 4 * 15, 4321);
    EXPECT_EQ(GetClubSeasonWinBonuses(kFull), 4321);
}

// A club with only a small record: fixed and derived answers, and only the small fields stored.
struct SmallCase {
    const char* field;
    Getter get;
    int32_t expected;
};

TEST_F(ClubRecordTest, ClubsWithASmallRecordAnswerFromIt) {
    AddClub(kFull);
    AddSmallClub(kSmall, {.nation = 7, .division = 3, .rep = 35});
    SetClubStyle2(kSmall, 4);
    SetClubCapacity3(kSmall, 25);
    SetClubXcoord(kSmall, 90);
    SetClubYcoord(kSmall, 91);
    const SmallCase cases[] = {
        {"rep", GetClubRep, 35},
        {"division", GetClubDivision, 3},
        {"nation", GetClubNation, 7},
        {"style 2", GetClubStyle2, 4},
        {"capacity 3", GetClubCapacity3, 25},
        {"xcoord", GetClubXcoord, 90},
        {"ycoord", GetClubYcoord, 91},
        {"coach", GetClubCoach, 5},
        {"coachGK", GetClubCoachGK, 5},
        {"Faith", GetClubFaith, 5},
        {"Dietition", GetClubDietition, 5},
        {"coach contract", GetClubCoachContract, 1},
        {"YDO contract", GetClubYDOContract, 1},
        {"set pieces 1", GetClubSetPieces1, 35},
        {"set pieces 2", GetClubSetPieces2, 60},
        {"set pieces 3", GetClubSetPieces3, 60},
        {"teamwork", GetClubTeamwork, 35},
        {"balance", GetClubBalance, 0},
        {"control", GetClubControl, 0},
        {"stadium clause", GetClubStadiumClause, 0},
        {"total wages", GetClubTotalWages, 0},
        {"avg att", GetClubAvgAtt, 0},
        {"record sale", GetClubRecordSale, 0},
        {"record crowd", GetClubRecordCrowd, 0},
        {"weeks tv income", GetClubWeeksTVIncome, 0},
    };
    for (const SmallCase& c : cases) EXPECT_EQ(c.get(kSmall), c.expected) << c.field;
    EXPECT_EQ(GetClubHistoryRank(kSmall, 0), 0);

    // The setters that follow aim at fields a small record has no room for. They must leave its
    // bytes as they are, not write to some other field or to the full record that was added first.
    SmallClubRecord before = SmallClubRecords[0];
    SetClubBalance(kSmall, 500);
    SetClubCoach(kSmall, 9);
    SetClubTeamwork(kSmall, 9);
    SetClubControl(kSmall, 2);
    SetClubHistoryRank(kSmall, 0, 4);
    EXPECT_EQ(SmallClubRecords[0], before);
    EXPECT_EQ(GetClubBalance(kSmall), 0);
    // Coach is worked out from Rep at the time of asking: it was 5 at Rep 35 and is 10 once Rep
    // has been clamped from 70 to 63. The 9 passed to SetClubCoach above has no part in it.
    SetClubRep(kSmall, 70);
    EXPECT_EQ(GetClubRep(kSmall), 63);
    EXPECT_EQ(GetClubCoach(kSmall), 10);
}

// Pins the exact byte positions of the small record. The whole record is compared, so a field that
// moves, or a setter that disturbs its neighbour, fails even when setter and getter still agree
// with each other.
TEST_F(ClubRecordTest, SmallRecordLayout) {
    AddSmallClub(kSmall, {.nation = 21, .division = 5, .rep = 45});
    SetClubStyle0(kSmall, 5);
    SetClubCapacity0(kSmall, 20);
    SetClubStyle3(kSmall, 3);
    SetClubCapacity3(kSmall, 12);
    SetClubXcoord(kSmall, 200);
    SetClubYcoord(kSmall, 150);
    // division 5 in bits 0-2, nation 21 in bits 10-14, Rep 45 in bits 21-26 of the first word.
    const SmallClubRecord expected = {0x05, 0x54, 0xA0, 0x05, 0xA5, 0x00, 0x00, 0x63, 200, 150, 0, 0};
    EXPECT_EQ(SmallClubRecords[0], expected);
}

// Numbers above the clubs are a quiet case: getters answer 0, setters do nothing, and no text may
// be printed. Callers can therefore pass a value such as 255 for no club without checking it
// first.
TEST_F(ClubRecordTest, NumbersOfNoClubAnswerZeroAndAreIgnored) {
    AddClub(kFull);
    ClubRecord before = ClubRecords[0];
    const Getter zeroes[] = {GetClubCoach,      GetClubFaithContract, GetClubControl, GetClubNation,
                             GetClubDivision,   GetClubRep,           GetClubBalance, GetClubTeamwork,
                             GetClubSetPieces2, GetClubXcoord};
    for (int16_t club : {int16_t{250}, int16_t{255}, int16_t{32000}}) {
        EXPECT_EQ(CaptureOutput([&] {
                      for (Getter get : zeroes) EXPECT_EQ(get(club), 0);
                      EXPECT_EQ(GetClubHistoryRank(club, 0), 0);
                      SetClubRep(club, 40);
                      SetClubBalance(club, 40);
                      SetClubRecordCrowd(club, 40, 1);
                  }),
                  "");
    }
    // Nation and division accept -1 and answer 0, unlike getters such as GetClubRep, which end the
    // run on a negative club. Setters ignore -1 as well, so the record must still equal the copy
    // taken at the start.
    EXPECT_EQ(GetClubNation(-1), 0);
    EXPECT_EQ(GetClubDivision(-1), 0);
    SetClubRep(-1, 40);
    SetClubHistoryRank(-1, 0, 3);
    EXPECT_EQ(ClubRecords[0], before);
}

// Slots follow the order in which clubs were added, not their numbers: club 3 gets slot 0 and club
// 7 gets slot 1. Only full records have a slot, so the small club answers -1 and nullptr just like
// a number with no record. Negative numbers are accepted here and do not end the run.
TEST_F(ClubRecordTest, SlotAndRecordOfAClub) {
    AddClub(3);
    AddClub(kFull);
    AddSmallClub(kSmall);
    EXPECT_EQ(GetClubSlot(3), 0);
    EXPECT_EQ(GetClubSlot(kFull), 1);
    EXPECT_EQ(GetClubRecord(kFull), &ClubRecords[1]);
    for (int16_t club : {kSmall, int16_t{250}, int16_t{-1}, int16_t{-300}, int16_t{40}}) {
        EXPECT_EQ(GetClubSlot(club), -1) << club;
        EXPECT_EQ(GetClubRecord(club), nullptr) << club;
    }
    ClubMap[40] = 200; // no entry may lie between the two kinds of record
    // A map entry that points to neither kind of record must be treated as no record, so that the
    // value 200 is not used as an index into either table.
    EXPECT_EQ(GetClubSlot(40), -1);
    EXPECT_EQ(GetClubRep(40), 0);
}

// Fills the record through its setters and compares it byte by byte with a fixed image. The image
// is written out independently of the accessors, so it guards the stored format itself: if this
// test fails after a change, records written earlier would no longer be read the same way.
TEST_F(ClubRecordTest, GoldenImageOfAClubRecord) {
    AddClub(kFull);
    // The record starts from zero so that each non-zero byte in the image must come from a setter
    // below, and not from defaults that AddClub put there.
    ClubRecords[0] = {};
    // The date is fixed because some setters read the calendar; the season of the goals record,
    // for one, is taken from its month and year. Another date would change the image.
    SeasonCalendar.DayOfMonth = 14;
    SeasonCalendar.Month = 1;
    SeasonCalendar.Year = 1999;
    int16_t player = AddFullPlayer({.reputation = 10, .surname = 3000});

    SetClubBalance(kFull, 0x0ABCDEF);
    SetClubDivision(kFull, 4);
    SetClubStadiumClause(kFull, 1);
    SetClubStyle0(kFull, 5);
    SetClubCapacity0(kFull, 20);
    SetClubStyle1(kFull, 7);
    SetClubCapacity1(kFull, 31);
    SetClubStyle2(kFull, 0);
    SetClubCapacity2(kFull, 1);
    SetClubStyle3(kFull, 3);
    SetClubCapacity3(kFull, 12);
    SetClubRecordSale(kFull, player, 54321, 77);
    SetClubRecordBuy(kFull, player, 65000, 88);
    SetClubTrainingClause(kFull, 1);
    SetClubNation(kFull, 9);
    SetClubRecordCrowd(kFull, 98765, 66);
    SetClubDietition(kFull, 7);
    SetClubDietitionContract(kFull, 11);
    SetClubRecordGoals(kFull, player, 42);
    SetClubRecordWin(kFull, 6, 1, 44);
    SetClubRecordDefeat(kFull, 0, 5, 55);
    SetClubContractClause(kFull, 1);
    SetClubCoachYouth(kFull, 9);
    SetClubCoachYouthContract(kFull, 3);
    SetClubTotalWages(kFull, 1234567);
    SetClubControl(kFull, 2);
    SetClubCoach(kFull, 10);
    SetClubCoachContract(kFull, 12);
    SetClubGateReceipts(kFull, 9999999);
    SetClubCoachGK(kFull, 1);
    SetClubCoachGKContract(kFull, 2);
    SetClubTotalSignings(kFull, 50000000);
    SetClubRep(kFull, 45);
    SetClubTotalSales(kFull, 33333333);
    SetClubTeamwork(kFull, 58);
    SetClubMiscIn(kFull, 7654321);
    SetClubCoachDF(kFull, 3);
    SetClubCoachDFContract(kFull, 4);
    SetClubMiscOut(kFull, 1111111);
    SetClubCoachMD(kFull, 5);
    SetClubCoachMDContract(kFull, 6);
    SetClubAvgAtt(kFull, 87654);
    SetClubHiringClause(kFull, 1);
    SetClubSetPieces1(kFull, 47);
    SetClubCoachFW(kFull, 8);
    SetClubCoachFWContract(kFull, 9);
    SetClubPhysio(kFull, 2);
    SetClubPhysioContract(kFull, 3);
    SetClubYDO(kFull, 4);
    SetClubYDOContract(kFull, 5);
    SetClubPsycho(kFull, 6);
    SetClubPsychoContract(kFull, 7);
    SetClubFaith(kFull, 10);
    SetClubFaithContract(kFull, 12);
    SetClubXcoord(kFull, 200);
    SetClubYcoord(kFull, 150);
    SetClubSetPieces2(kFull, 33);
    SetClubSetPieces3(kFull, 22);
    // The history setters called without a value take their figures from this standing row, so it
    // has to be filled before them. Rank and average attendance are passed in directly.
    LeagueStanding[kFull] = {46, 20, 5, 0, 40, 20, 7, 6, 0, 30, 25, 71, 2};
    SetClubHistoryRank(kFull, 0, 3);
    SetClubHistoryPoints(kFull, 0);
    SetClubHistoryPlayed(kFull, 0);
    SetClubHistoryWon(kFull, 0);
    SetClubHistoryDrawn(kFull, 0);
    SetClubHistoryGoalsFor(kFull, 0);
    SetClubHistoryGoalsAgainst(kFull, 0);
    SetClubHistoryAvgAtt(kFull, 0, 23456);
    SetClubWeeksSponsorship(kFull, 123456789);
    SetClubBalanceCarriedForward(kFull, 987654321);

    ClubRecord expected{};
    const uint8_t head[81] = {
        0xEF, 0xCD, 0xAB, 0xC0, 0xA5, 0xFF, 0x08, 0x63, 0x40, 0x0C, 0x35, 0x00, 0xB8, 0xDB, 0xE4, 0xC6, 0x81,
        0xDE, 0x0F, 0x40, 0x09, 0xC0, 0x5D, 0x17, 0x58, 0xE3, 0xE6, 0xC0, 0xB7, 0xB8, 0xEB, 0xC6, 0xA1, 0x1A,
        0x9B, 0x10, 0x2C, 0x6E, 0x0C, 0x4A, 0x37, 0x2E, 0xC6, 0x39, 0x87, 0xD6, 0x52, 0xCA, 0x7F, 0x96, 0x98,
        0x21, 0x80, 0xF0, 0xFA, 0xB6, 0x55, 0xA0, 0xFC, 0xE9, 0xB1, 0xCB, 0x74, 0x43, 0x47, 0xF4, 0x10, 0x65,
        0x66, 0x56, 0xBF, 0x98, 0x32, 0x54, 0x76, 0xCA, 0xC8, 0x96, 0x00, 0x00, 0x42};
    const uint8_t history[17] = {0x03, 0x47, 0x00, 0x2E, 0x00, 0x1B, 0x00, 0x0B, 0x00,
                                 0x46, 0x00, 0x2D, 0x00, 0xA0, 0x5B, 0x00, 0x00};
    std::copy(std::begin(head), std::end(head), expected.begin());
    // The first history row starts right after the 81 bytes of the head. Offsets are written as
    // plain numbers here, so a change to an offset constant shows up as a failure instead of
    // moving the expectation along with it.
    std::copy(std::begin(history), std::end(history), expected.begin() + 81);
    expected[1851] = 0x56;
    expected[1852] = 0x08;
    const uint8_t weeksSponsorship[4] = {0x15, 0xCD, 0x5B, 0x07};
    const uint8_t carriedForward[4] = {0xB1, 0x68, 0xDE, 0x3A};
    std::copy(std::begin(weeksSponsorship), std::end(weeksSponsorship), expected.begin() + 4327);
    // With the first finance word at 4327, this is word 22 of the same block: 4327 + 4 * 22 =
    // 4415, directly after the 22 weekly and season words.
    std::copy(std::begin(carriedForward), std::end(carriedForward), expected.begin() + 4415);
    for (size_t i = 0; i < kClubRecordSize; ++i) ASSERT_EQ(ClubRecords[0][i], expected[i]) << "byte " << i;

    // Sale and buy prices come back a hundred times larger than they were passed in: 54321 reads
    // as 5432100. The crowd and the goals come back unscaled.
    EXPECT_EQ(GetClubRecordSale(kFull), 5432100);
    EXPECT_EQ(GetClubRecordBuy(kFull), 6500000);
    EXPECT_EQ(GetClubRecordCrowd(kFull), 98765);
    EXPECT_EQ(GetClubRecordGoals(kFull), 42);
    EXPECT_EQ(GetClubRecordWinGoalsFor(kFull), 6);
    EXPECT_EQ(GetClubRecordWinGoalsAgainst(kFull), 1);
    EXPECT_EQ(GetClubRecordDefeatGoalsFor(kFull), 0);
    EXPECT_EQ(GetClubRecordDefeatGoalsAgainst(kFull), 5);
    EXPECT_EQ(GetClubHistoryRank(kFull, 0), 3);
}

// The record of goals is dated by the season, named after the year in which it ends.
TEST_F(ClubRecordTest, RecordGoalsSeasonIsTheYearTheSeasonEnds) {
    AddClub(kFull);
    int16_t player = AddFullPlayer();
    // The season rolls over between months 5 and 6 and keeps two digits. Month 7 of 1998 belongs
    // to the season ending in 1999 and gives 99, month 6 of 1999 gives 2000 and so 0, while month
    // 5 of 2000 still gives 0. Month 11 of 2099 ends in 2100 and wraps to 0 again.
    const struct {
        int16_t month, year;
        int32_t season;
    } cases[] = {{7, 1998, 99}, {4, 1999, 99}, {6, 1999, 0}, {5, 2000, 0}, {11, 2099, 0}};
    for (auto c : cases) {
        SeasonCalendar.Month = c.month;
        SeasonCalendar.Year = c.year;
        SetClubRecordGoals(kFull, player, 20);
        EXPECT_EQ(ReadBits(ClubRecords[0].data(), {32, 11, 7, 4}), uint32_t(c.season))
            << c.month << "/" << c.year;
    }
}

// A purchase for a non-zero price adds 4 to the player's reputation, and a price of 0 adds
// nothing. The rise does not depend on the club having a full record: the small club and number
// 255 give it too, taking 24 to 28 and then 32. Only the negative club leaves it alone.
TEST_F(ClubRecordTest, ARecordSigningRaisesThePlayersReputation) {
    AddClub(kFull);
    AddSmallClub(kSmall);
    int16_t player = AddFullPlayer({.reputation = 20});
    SetClubRecordBuy(kFull, player, 0, 3);
    EXPECT_EQ(GetPlayerReputation(player), 20);
    SetClubRecordBuy(kFull, player, 1000, 3);
    EXPECT_EQ(GetPlayerReputation(player), 24);
    SetClubRecordBuy(kSmall, player, 1000, 3);
    EXPECT_EQ(GetPlayerReputation(player), 28);
    SetClubRecordBuy(255, player, 1000, 3);
    EXPECT_EQ(GetPlayerReputation(player), 32);
    SetClubRecordBuy(-1, player, 1000, 3);
    EXPECT_EQ(GetPlayerReputation(player), 32);
    SetPlayerRep(player, 62);
    SetClubRecordBuy(kFull, player, 1000, 3);
    // The rise stops at 63, the top of the range, so 62 gains 1 and not 4.
    EXPECT_EQ(GetPlayerReputation(player), 63);
}

// A surname number gets twelve bits in a club record, so 5000 is stored as 5000 - 4096 = 904. The
// value is cut the same way at each log level; only the warning depends on DebugLevel.
TEST_F(ClubRecordTest, SurnamesWiderThanTheRecordKeepTheirLowBitsWithAWarning) {
    AddClub(kFull);
    int16_t player = AddFullPlayer({.surname = 5000});
    // Quiet below log level 50.
    DebugLevel = 49;
    EXPECT_EQ(CaptureOutput([&] { SetClubRecordSale(kFull, player, 10, 3); }), "");
    DebugLevel = 50;
    EXPECT_EQ(CaptureOutput([&] { SetClubRecordSale(kFull, player, 10, 3); }),
              "Warning: surname 5000 of player 0 does not fit a club record; 904 kept\n");
    EXPECT_EQ(ReadBits(ClubRecords[0].data(), {12, 0, 12, 4}), 904u);
    EXPECT_EQ(CaptureOutput([&] { SetClubRecordGoals(kFull, player, 10); }),
              "Warning: surname 5000 of player 0 does not fit a club record; 904 kept\n");
    // 4095 is the largest number that fits in twelve bits, so it is stored whole and gives no
    // warning although the log level is still 50.
    Write(PlayerPermRecords[player], kPermSurname, 4095);
    EXPECT_EQ(CaptureOutput([&] { SetClubRecordBuy(kFull, player, 10, 3); }), "");
    EXPECT_EQ(ReadBits(ClubRecords[0].data(), {20, 11, 12, 4}), 4095u);
    // DebugLevel is a global, so it is put back to keep later code from printing warnings.
    DebugLevel = 0;
}

// Only entries 0 to 9 exist. An entry outside them would address bytes beyond the history block,
// so setters drop it and the getter answers 0.
TEST_F(ClubRecordTest, HistoryRowsOutsideTheTenAreIgnored) {
    AddClub(kFull);
    ClubRecord before = ClubRecords[0];
    for (int32_t entry : {-1, 10, 1000}) {
        SetClubHistoryRank(kFull, entry, 5);
        SetClubHistoryAvgAtt(kFull, entry, 5);
        SetClubHistoryPoints(kFull, entry);
        EXPECT_EQ(GetClubHistoryRank(kFull, entry), 0);
    }
    EXPECT_EQ(ClubRecords[0], before);
    SetClubHistoryRank(kFull, 9, 300);
    // Rank occupies one byte at the start of its row and keeps the low eight bits: 300 - 256 = 44.
    // Entry 9 also proves that the last row is reachable.
    EXPECT_EQ(ClubRecords[0][kClubHistoryOffset + 9 * kClubHistoryEntrySize], 44);
    EXPECT_EQ(GetClubHistoryRank(kFull, 9), 44);
}

TEST_F(ClubRecordTest, BidSlotsHoldTwentyBitsAndNoBidIsMinusOne) {
    AddClub(kFull);
    // The getter returns the twenty bits without extending the sign, so an empty slot reads as
    // 1048575. Code that wants to test for -1 has to narrow it to int16_t first, as the next line
    // does.
    EXPECT_EQ(GetClubBidF(kFull), (1 << 20) - 1);
    EXPECT_EQ(static_cast<int16_t>(GetClubBidF(kFull)), -1);
    SetClubBidM(kFull, -1, 123456);
    // The price keeps its low twenty bits, so (1 << 20) + 7 comes back as 7, and the cut-off bit
    // must not reach the bidding player's number.
    SetClubBidD(kFull, 4321, (1 << 20) + 7);
    SetClubBidG(kFull, 17, 500);
    SetClubBidF(kFull, 9, 10);
    EXPECT_EQ(GetClubBidM(kFull), (1 << 20) - 1);
    EXPECT_EQ(GetClubBidPriceM(kFull), 123456);
    EXPECT_EQ(GetClubBidD(kFull), 4321);
    EXPECT_EQ(GetClubBidPriceD(kFull), 7);
    EXPECT_EQ(GetClubBidG(kFull), 17);
    EXPECT_EQ(GetClubBidPriceG(kFull), 500);
    EXPECT_EQ(GetClubBidF(kFull), 9);
    EXPECT_EQ(GetClubBidPriceF(kFull), 10);
    // Bits 20-31 of each word are not the bids'.
    ClubBidSlots[kFull][3] = 0xF0;
    EXPECT_EQ(GetClubBidG(kFull), 17);
    // Indexed by the club number itself, small clubs included; no club number has a slot.
    SetClubBidG(kSmall, 3, 4);
    EXPECT_EQ(GetClubBidG(kSmall), 3);
    SetClubBidG(250, 3, 4);
    SetClubBidG(-1, 3, 4);
    // A number outside the table still gets an answer: kNoBid for the player and 0 for the price,
    // with the earlier writes to 250 and -1 dropped.
    EXPECT_EQ(GetClubBidG(250), kNoBid);
    EXPECT_EQ(GetClubBidPriceG(250), 0);
}

// Where a payment goes: the club's balance, or the money pool; what the balance cannot hold stays in
// the pool, so the two together never gain or lose.
struct BalanceCase {
    const char* name;
    int16_t club;
    int32_t before; // club 1's balance
    int32_t amount;
    int32_t balance;   // of the club afterwards
    int32_t poolDelta; // of the MoneyPool
};

// The balance takes a payment only if the club has a full record, belongs to the played nation and
// is in a league division; 2 counts as one here and 5 does not. If any of these fails, the whole
// amount goes to the pool.
TEST_F(ClubRecordTest, PaymentsGoToALeagueClubOrToThePool) {
    AddClub(1, {.nation = 0, .division = 2, .balance = 300});
    AddClub(2, {.nation = 1, .division = 2, .balance = 300});
    AddClub(3, {.nation = 0, .division = 5, .balance = 300});
    AddSmallClub(4, {.nation = 0, .division = 2});
    constexpr int32_t kMax = (1 << 27) - 1;
    constexpr int32_t kMin = -(1 << 27);
    // The field's limits split a payment. From kMax - 10, an income of 110 puts 10 in the balance
    // and 100 in the pool. From kMax, a payment of INT32_MIN takes the balance down to kMin, which
    // uses up 268435455, and leaves -1879048193 for the pool.
    const BalanceCase cases[] = {
        {"a payment beyond the balance is a debt", 1, 300, -500, -200, 0},
        {"income", 1, 300, 700, 1000, 0},
        {"another nation", 2, 300, -500, 300, -500},
        {"outside the leagues", 3, 300, 250, 300, 250},
        {"no club", 255, 300, 900, 300, 900},
        {"a league club without a record", 4, 300, 100, 0, 100},
        {"up to the top of the field", 1, kMax - 10, 10, kMax, 0},
        {"past the top of the field", 1, kMax - 10, 110, kMax, 100},
        {"at the top of the field", 1, kMax, INT32_MAX, kMax, INT32_MAX},
        {"down to the bottom of the field", 1, kMin + 10, -10, kMin, 0},
        {"past the bottom of the field", 1, kMin + 10, -110, kMin, -100},
        {"at the bottom of the field", 1, kMin, INT32_MIN, kMin, INT32_MIN},
        {"from the top to the bottom", 1, kMax, INT32_MIN, kMin, INT32_MIN + kMax - kMin},
        {"out of a debt", 1, kMin, kMax, -1, 0},
    };
    for (const BalanceCase& c : cases) {
        // Club 1 is reset on each round whichever club is paid, and the pool starts from 0, so
        // that its final value is exactly the part the balance did not take.
        SetClubBalance(1, c.before);
        MoneyPool = 0;
        ChangeClubBalance(c.club, c.amount);
        EXPECT_EQ(MoneyPool, c.poolDelta) << c.name;
        // Number 255 has no balance to compare, so for it only the pool is checked.
        if (c.club < kClubNumbers) {
            EXPECT_EQ(GetClubBalance(c.club), c.balance) << c.name;
        }
        if (c.club == 1) {
            // The sum is made in 64 bits because a case such as kMax plus INT32_MAX does not fit
            // in 32.
            EXPECT_EQ(int64_t{c.before} + c.amount, int64_t{GetClubBalance(1)} + MoneyPool) << c.name;
        }
    }
    // The choice of nation is read from the calendar at each call. Club 2 had its payment sent to
    // the pool in the loop above, and now that its nation is the played one its balance goes from
    // 300 to 350.
    SeasonCalendar.PlayedNation = 1;
    ChangeClubBalance(2, 50);
    EXPECT_EQ(GetClubBalance(2), 350);
}

// The pool saturates instead of wrapping: INT32_MAX - 1 plus 5 stays at INT32_MAX, and the same
// holds at the negative end. What lies past the limit is dropped.
TEST_F(ClubRecordTest, ThePoolStopsAtItsLimits) {
    MoneyPool = INT32_MAX - 1;
    ChangeClubBalance(255, 5);
    EXPECT_EQ(MoneyPool, INT32_MAX);
    MoneyPool = INT32_MIN + 1;
    ChangeClubBalance(255, -5);
    EXPECT_EQ(MoneyPool, INT32_MIN);
}

// The message is a printf format with a single %d for the club number. The test fills it in before
// comparing, so a row must keep exactly one such place.
struct NegativeGet {
    Getter get;
    const char* message;
};

// The wording is compared as it stands, including its uneven capitals such as "neg Club" and
// "Bidpricef". A getter whose text is tidied up needs the same change here.
const NegativeGet kNegativeGets[] = {
    {GetClubRep, "Trying to get Rep of neg club : '%d'"},
    {GetClubBalance, "Trying to get Balance of neg club : '%d'"},
    {GetClubStyle0, "Trying to get Style of neg club : '%d'"},
    {GetClubCapacity3, "Trying to get Capacity of neg club : '%d'"},
    {GetClubStadiumClause, "Trying to get Stadium clause of neg club : '%d'"},
    {GetClubFinancialClause, "Trying to get financial clause of neg club : '%d'"},
    {GetClubRecordSale, "Trying to get Record Sale of neg club : '%d'"},
    {GetClubRecordBuy, "Trying to get Record Buy of neg club : '%d'"},
    {GetClubRecordCrowd, "Trying to get Record Crowd of neg club : '%d'"},
    {GetClubRecordGoals, "Trying to get Record goals of neg club : '%d'"},
    {GetClubRecordWinGoalsFor, "Trying to get Record win goals for of neg club : '%d'"},
    {GetClubRecordDefeatGoalsAgainst, "Trying to get Record defeat goals against of neg club : '%d'"},
    {GetClubCoach, "Trying to get coach of neg Club : '%d'"},
    {GetClubCoachYouth, "Trying to get coachYouth of neg Club : '%d'"},
    {GetClubDietition, "Trying to get Dietition of neg Club : '%d'"},
    {GetClubCoachGKContract, "Trying to get coachGK contract of neg Club : '%d'"},
    {GetClubFaithContract, "Trying to get Faith contract of neg Club : '%d'"},
    {GetClubControl, "Trying to get control of neg club : '%d'"},
    {GetClubTotalWages, "Trying to get Total Wages of neg club : '%d'"},
    {GetClubAvgAtt, "Trying to get Avg att of neg club : '%d'"},
    {GetClubTeamwork, "Trying to get teamwork of neg club : '%d'"},
    {GetClubSetPieces2, "Trying to get set pieces of neg club : '%d'"},
    {GetClubXcoord, "Trying to get Xcoord of neg club : '%d'"},
    {GetClubWeeksTVIncome, "Trying to get WeeksTVIncome of neg club : '%d'"},
    {GetClubBalanceCarriedForward, "Trying to get BalanceCarriedForward of neg club : '%d'"},
    {GetClubSeasonWinBonuses, "Trying to get SeasonWinBonuses of neg club : '%d'"},
    {GetClubBidG, "Trying to get BidG of neg club : '%d'"},
    {GetClubBidF, "Trying to get BidF of neg club : '%d'"},
    {GetClubBidPriceD, "Trying to get BidpriceD of neg club : '%d'"},
    {GetClubBidPriceF, "Trying to get Bidpricef of neg club : '%d'"},
};

TEST_F(ClubRecordTest, GettersEndTheRunOnANegativeClub) {
    AddClub(kFull);
    for (const NegativeGet& c : kNegativeGets) {
        char message[120];
        std::snprintf(message, sizeof message, c.message, -1);
        EXPECT_DATA_ERROR(c.get(-1), message);
    }
    // The history getter takes a second argument and so does not fit the Getter type of the table.
    // Using -5 also shows that the message carries the number asked for and not a fixed -1.
    EXPECT_DATA_ERROR(GetClubHistoryRank(-5, 0), "Trying to get History Rank of neg club : '-5'");
}

// The line goes to standard error too where that is not standard output's own file (as here, in a death
// test), so a run whose output goes elsewhere still says why it ended.
TEST_F(ClubRecordTest, ADataErrorSaysWhyOnStandardErrorToo) {
    // EXPECT_EXIT runs the call in a child process, so the test program survives its end. The
    // pattern is anchored at both ends, so the line must be the only text on standard error, and
    // the exit code must be 1.
    EXPECT_EXIT(GetClubRep(-1), ::testing::ExitedWithCode(1), "^Trying to get Rep of neg club : '-1'\n$");
}

// NextClubOfControl must give the same answer as asking GetClubControl club by club. The clubs are
// chosen to cover the awkward cases: a full record at number 0, a small record, a map entry
// without a record, and a control value above the setter's limit of 4.
TEST_F(ClubRecordTest, TheControlWalkFindsWhatTheGetterAnswers) {
    AddClub(0);
    AddClub(3);
    AddClub(kFull);
    AddSmallClub(kSmall);
    AddClub(200);
    SetClubControl(0, 2);
    SetClubControl(kFull, 2);
    SetClubControl(200, 4);
    SetClubControl(kSmall, 3); // a small record keeps no control
    // A value the setter would not write, put in place as a load could leave it.
    ClubRecords[static_cast<size_t>(ClubMap[3])][46] |= 6 << 5; // bits 5-7 of byte 46
    ClubMap[20] = 230;                                          // leads to no record
    // The reference search: the first club at or after the start whose getter answers the wanted
    // control, or -1 if there is none. A negative start counts as 0.
    const auto plain = [](int32_t control, int16_t from) -> int16_t {
        for (int16_t club = from < 0 ? 0 : from; club < kClubNumbers; ++club)
            if (GetClubControl(club) == control) return club;
        return -1;
    };
    // Confirms that the bits put in by hand really read as 6; otherwise the comparison for control
    // 6 would find nothing on both sides and prove nothing.
    ASSERT_EQ(GetClubControl(3), 6);
    // The range runs one past what three bits can hold at the low end and up to their top value,
    // so controls that no club has are searched for too and must give -1.
    for (int32_t control = -1; control <= 7; ++control)
        for (int16_t from : {-3, 0, 1, 4, 8, 13, 21, 199, 200, 201, 249, 250}) {
            EXPECT_EQ(NextClubOfControl(control, from), plain(control, from)) << control << " from " << from;
        }
    // Fixed answers back up the comparison. Starting from 1 skips club 0, which also has control
    // 2, and finds club 7. Control 0 matches club 1, which has no record at all, because the
    // getter answers 0 for it.
    EXPECT_EQ(NextClubOfControl(2, 1), kFull);
    EXPECT_EQ(NextClubOfControl(0, 1), 1);
}

} // namespace
