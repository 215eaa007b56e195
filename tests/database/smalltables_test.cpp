/*
 * Runs the getters and setters of the injury, loan, bid, reserve and fixture tables, mostly by
 * looping over constant rows of cases. A value goes in through a setter and is read back through
 * the getter, or the record's raw bytes are compared, so value rules and bit layout are both
 * pinned down. Slots outside a table are tried separately, because the answers differ: some calls
 * do nothing, some return null and others end the run with a message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/fixturetable.h"
#include "database/smalltables.h"
#include "support/accessors.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

class SmallTablesTest : public DatabaseTest {};

// Each row holds a setter, its getter, the value written and the value that must come back. The
// rule differs by field: 300 is clamped to 255 as an injury type, but cut to its low 8 bits, 44,
// as a reserve club. A patient of 70000 keeps 70000 - 65536 = 4464, and -1 reads back as 65535.
const RuleCase kRuleCases[] = {
    {"injury type clamp", SetPatientInjuryType, GetPatientInjuryType, 300, 255},
    {"injury type negative", SetPatientInjuryType, GetPatientInjuryType, -1, 0},
    {"injury time clamp", SetPatientInjuryTime, GetPatientInjuryTime, 256, 255},
    {"patient low 16 bits", SetPatientPlayer, GetPatientPlayer, 70000, 4464},
    {"patient free", SetPatientPlayer, GetPatientPlayer, -1, 65535},
    {"loan club clamp", SetLoanClub, GetLoanClub, 256, 255},
    {"loan weeks clamp", SetLoanWeeks, GetLoanWeeks, -3, 0},
    {"loan player", SetLoanPlayer, GetLoanPlayer, 6999, 6999},
    {"bid days clamp", SetBidInfoDays, GetBidInfoDays, 20, 15},
    {"bid days negative", SetBidInfoDays, GetBidInfoDays, -1, 0},
    {"bid player free", SetBidInfoPlayer, GetBidInfoPlayer, -1, 65535},
    {"reserve picked flag", SetReservePicked, GetReservePicked, 3, 1},
    {"reserve picked even negative", SetReservePicked, GetReservePicked, -2, 0},
    {"reserve in use odd negative", SetReserveInUse, GetReserveInUse, -1, 1},
    {"reserve player low 20 bits", SetReservePlayer, GetReservePlayer, -1, (1 << 20) - 1},
    {"reserve club low 8 bits", SetReserveClub, GetReserveClub, 300, 44},
};

TEST_F(SmallTablesTest, EachSetterBringsItsValueIntoRange) {
    // Slot 149 is the last of the reserve table, the shortest of the four, so this pair of slots
    // suits every row.
    for (int16_t slot : {int16_t{0}, int16_t{149}})
        ExpectSetterRules(kRuleCases, slot, " in slot " + std::to_string(slot));
}

// The bytes each field owns within its slot; neighbouring slots are never touched.
struct IsolationCase {
    const char* field;
    Setter set;
    uint8_t* (*slot)(int);
    // Must equal the record's real size, since the test steps by it from slot 1 through slot 3.
    int size;
    int32_t high;
    std::vector<uint8_t> owned;     // mask of the slot's bytes
    std::vector<uint8_t> highBytes; // those bytes after the high value; none: all ones
};

uint8_t* Injury(int s) {
    return InjuryRecords[s].data();
}
uint8_t* Loan(int s) {
    return LoanRecords[s].data();
}
uint8_t* Bid(int s) {
    return BidInfoTable[s].data();
}
uint8_t* Reserve(int s) {
    return ReserveRecords[s].data();
}

// Three fields share byte 3 of a reserve record: the player's top four bits (0x0F), in use (0x10)
// and picked (0x20). Bid days owns its whole byte although its values stop at 15, so writing it
// must also clear the upper four bits; hence the separate highBytes in that row.
const IsolationCase kIsolation[] = {
    {"patient", SetPatientPlayer, Injury, 4, 0xFFFF, {0xFF, 0xFF, 0, 0}, {}},
    {"injury type", SetPatientInjuryType, Injury, 4, 255, {0, 0, 0xFF, 0}, {}},
    {"injury time", SetPatientInjuryTime, Injury, 4, 255, {0, 0, 0, 0xFF}, {}},
    {"loan player", SetLoanPlayer, Loan, 4, 0xFFFF, {0xFF, 0xFF, 0, 0}, {}},
    {"loan club", SetLoanClub, Loan, 4, 255, {0, 0, 0xFF, 0}, {}},
    {"loan weeks", SetLoanWeeks, Loan, 4, 255, {0, 0, 0, 0xFF}, {}},
    {"bid player", SetBidInfoPlayer, Bid, 3, 0xFFFF, {0xFF, 0xFF, 0}, {}},
    {"bid days", SetBidInfoDays, Bid, 3, 15, {0, 0, 0xFF}, {0, 0, 0x0F}},
    {"reserve club", SetReserveClub, Reserve, 8, 255, {0xFF, 0, 0, 0, 0, 0, 0, 0}, {}},
    {"reserve player", SetReservePlayer, Reserve, 8, 0xFFFFF, {0, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0}, {}},
    {"reserve in use", SetReserveInUse, Reserve, 8, 1, {0, 0, 0, 0x10, 0, 0, 0, 0}, {}},
    {"reserve picked", SetReservePicked, Reserve, 8, 1, {0, 0, 0, 0x20, 0, 0, 0, 0}, {}},
};

TEST_F(SmallTablesTest, EachFieldOwnsOnlyItsBits) {
    for (const IsolationCase& c : kIsolation) {
        // The high value over zeros shows that bits get set, and zero over ones that they get
        // cleared. A setter that merely ORed its value in would pass the first round and fail the
        // second.
        for (bool high : {true, false}) {
            // Slots 1 .. 3, the field set in slot 2.
            uint8_t* first = c.slot(1);
            std::fill(first, first + 3 * c.size, high ? 0x00 : 0xFF);
            std::vector<uint8_t> before(first, first + 3 * c.size);
            c.set(2, high ? c.high : 0);
            for (int i = 0; i < 3 * c.size; ++i) {
                bool mine = i / c.size == 1;
                uint8_t owned = mine ? c.owned[i % c.size] : 0;
                uint8_t highByte = !mine ? 0 : c.highBytes.empty() ? owned : c.highBytes[i % c.size];
                // XOR leaves the bits that changed, and the mask drops those the field may change.
                // Clearing in use takes byte 3 from 0xFF to 0xEF; the difference, 0x10, is owned,
                // so 0 remains.
                EXPECT_EQ((first[i] ^ before[i]) & ~owned, 0) << c.field << " byte " << i;
                EXPECT_EQ(first[i] & owned, high ? highByte : 0) << c.field << " byte " << i;
            }
        }
    }
}

// Above one, a flag setter warns and stores 1, so even 2 becomes 1 although its low bit is 0.
// Negative values bring no warning and keep their low bit: -2 gives 0 in kRuleCases.
TEST_F(SmallTablesTest, ReserveFlagsWarnAboutValuesAboveOne) {
    EXPECT_EQ(CaptureOutput([] { SetReserveInUse(0, 3); }), "Trying excessive rinuse : '3'\n");
    EXPECT_EQ(GetReserveInUse(0), 1);
    EXPECT_EQ(CaptureOutput([] { SetReservePicked(5, 2); }), "Trying excessive Picked : '2'\n");
    EXPECT_EQ(GetReservePicked(5), 1);
    EXPECT_EQ(CaptureOutput([] { SetReservePicked(5, -3); }), "");
}

TEST_F(SmallTablesTest, InjuryAndLoanSettersIgnoreSlotsBeyondTheTable) {
    // Comparing whole copies afterwards reveals a write to any wrong slot of these tables. Slots
    // 400 and 200 are the first past their ends; negative slots end the run instead.
    auto injuries = InjuryRecords;
    auto loans = LoanRecords;
    EXPECT_EQ(CaptureOutput([] {
                  SetPatientInjuryType(400, 5);
                  SetPatientInjuryTime(400, 5);
                  SetPatientPlayer(32000, 5);
                  SetLoanClub(200, 5);
                  SetLoanWeeks(200, 5);
                  SetLoanPlayer(201, 5);
              }),
              "");
    EXPECT_EQ(InjuryRecords, injuries);
    EXPECT_EQ(LoanRecords, loans);
}

// Nothing on standard output, but the end of the run says why on standard error.
TEST_F(SmallTablesTest, InjuryAndLoanGettersEndTheRunBeyondTheTableSayingWhyOnStandardErrorOnly) {
    EXPECT_FATAL(GetPatientInjuryType(400), "^Trying to get slot '400' past the end of a table of 400\n$");
    EXPECT_FATAL(GetPatientPlayer(1000), "^Trying to get slot '1000' past the end of a table of 400\n$");
    EXPECT_FATAL(GetLoanWeeks(200), "^Trying to get slot '200' past the end of a table of 200\n$");
}

struct BadSlot {
    void (*call)();
    const char* message;
};

// Injury and loan setters bring the value into range before reporting a negative slot, so the
// message shows 300 as 255 and 70000 as 4464, with the slot second. The bid, reserve and fixture
// tables also refuse the first slot past their end: 400, 150 and 3400.
const BadSlot kBadSlots[] = {
    {[] { GetPatientInjuryType(-1); }, "Trying to get negative patient injurytype : '-1'"},
    {[] { GetPatientInjuryTime(-2); }, "Trying to get negative patient injurytime : '-2'"},
    {[] { GetPatientPlayer(-1); }, "Trying to get negative patient player no: '-1'"},
    {[] { SetPatientInjuryType(-2, 300); }, "Trying to give negative patient an injury type: '255,-2'"},
    {[] { SetPatientInjuryTime(-1, 9); }, "Trying to give negative patient an injury time: '9,-1'"},
    {[] { SetPatientPlayer(-1, 70000); }, "Trying to give negative patient a player no: '4464,-1'"},
    {[] { GetLoanClub(-1); }, "Trying to get negative Loan club : '-1'"},
    {[] { GetLoanWeeks(-1); }, "Trying to get negative Loan weeks : '-1'"},
    {[] { GetLoanPlayer(-1); }, "Trying to get negative Loan player no: '-1'"},
    {[] { SetLoanClub(-1, 300); }, "Trying to give negative Loan a Loan club: '255,-1'"},
    {[] { SetLoanWeeks(-1, 4); }, "Trying to give negative Loan a Loan week: '4,-1'"},
    {[] { SetLoanPlayer(-1, 4); }, "Trying to give negative Loan a player no: '4,-1'"},
    {[] { GetBidInfoDays(400); }, "Trying to get Invalid BidInfo Days: '400'"},
    {[] { GetBidInfoPlayer(-1); }, "Trying to get Invalid BidInfo Player : '-1'"},
    {[] { SetBidInfoDays(400, 20); }, "Trying to set Invalid BidInfo Days: '400'"},
    {[] { SetBidInfoPlayer(-1, 3); }, "Trying to set Invalid BidInfo Player : '-1'"},
    {[] { GetReservePicked(150); }, "Trying to get Invalid Reserve Picked : '150'"},
    {[] { GetReserveInUse(-1); }, "Trying to get Invalid Reserve InUse: '-1'"},
    {[] { GetReservePlayer(150); }, "Trying to get Invalid Reserve Player: '150'"},
    {[] { GetReserveClub(-1); }, "Trying to get Invalid Reserve Club: '-1'"},
    {[] { SetReservePicked(150, 1); }, "Trying to set Invalid Reserve Picked: '150'"},
    {[] { SetReserveInUse(-1, 1); }, "Trying to set Invalid Reserve InUse: '-1'"},
    {[] { SetReservePlayer(150, 1); }, "Trying to set Invalid Reserve Player: '150'"},
    {[] { SetReserveClub(-1, 1); }, "Trying to set Invalid Reserve Club: '-1'"},
    {[] { GetFixtureDayNo(3400); }, "Trying to get DayNo of bad fixture : '3400'"},
    {[] { GetFixtureNeutral(-1); }, "Trying to get Neutral of bad fixture : '-1'"},
};

TEST_F(SmallTablesTest, BadSlotsEndTheRunWithTheirMessage) {
    for (const BadSlot& c : kBadSlots) EXPECT_DATA_ERROR(c.call(), c.message);
}

TEST_F(SmallTablesTest, FixtureFields) {
    FixtureRecord& f = FixtureTable[17];
    // The first word packs the day in bits 0-8, the competition in 9-15, home in 16-23 and away in
    // 24-31.
    StoreU32(f.data(), 123u | (37u << 9) | (12u << 16) | (200u << 24));
    // Goals take four bits each and neutral is bit 8. Bit 10 is set too, and must not leak into
    // neutral.
    StoreU32(f.data() + 4, 3u | (14u << 4) | (1u << 8) | (1u << 10));
    EXPECT_EQ(GetFixtureDayNo(17), 123);
    EXPECT_EQ(GetFixtureComp(17), 37);
    EXPECT_EQ(GetFixtureHome(17), 12);
    EXPECT_EQ(GetFixtureAway(17), 200);
    EXPECT_EQ(GetFixtureHomeGoals(17), 3);
    EXPECT_EQ(GetFixtureAwayGoals(17), 14);
    EXPECT_EQ(GetFixtureNeutral(17), 1);
    // An empty, unplayed entry.
    EXPECT_EQ(GetFixtureDayNo(3399), 511);
    EXPECT_EQ(GetFixtureHomeGoals(3399), 15);
    EXPECT_EQ(GetFixtureAwayGoals(3399), 15);
    EXPECT_EQ(GetFixtureRecord(17), &FixtureTable[17]);
    // A bad number yields null here, where the field getters end the run, so callers must test the
    // pointer.
    EXPECT_EQ(GetFixtureRecord(3400), nullptr);
    EXPECT_EQ(GetFixtureRecord(-1), nullptr);
}

} // namespace
