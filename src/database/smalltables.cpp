/*
 * Keeps four fixed-size tables as raw bytes and gives each packed field a getter and a setter that
 * share one pair of templates. A SlotField constant describes a field: its table, its bits, how a
 * value is fitted before storing and how a bad slot is treated. The functions made by SLOT_FIELD
 * pass their constant to GetSlot or SetSlot, which test the slot and then read or write the bits
 * in place.
 */
#include "database/smalltables.h"

#include "database/bitfield.h"
#include "database/dataerror.h"

// Zero-filled at the start, as are the other tables, so a player word reads 0 and not kFreeSlot
// until something writes it.
std::array<InjuryRecord, kInjurySlots> InjuryRecords{};
std::array<LoanRecord, kLoanSlots> LoanRecords{};
std::array<BidInfo, kBidInfoSlots> BidInfoTable{};
std::array<ReserveRecord, kReserveSlots> ReserveRecords{};

namespace {

// How SetSlot fits a value to its field: Clamp limits it to 0 .. hi, LowBits keeps as many low
// bits as the field is wide, Flag reduces it to one bit and warns when it is above 1.
enum class Rule : uint8_t { Clamp, LowBits, Flag };

// Injuries and loans end a getter's run silently beyond the table and ignore a setter there; bids and
// reserves report every bad slot.
enum class SlotTest : uint8_t { Lenient, Strict };

// The constants below fill this by position, so the order of the members matters. Size and Count
// come from the table's own type, which ties the slot test to that table's length.
template <size_t Size, size_t Count> struct SlotField {
    std::array<std::array<uint8_t, Size>, Count>& table;
    Field<Size> bits;
    Rule rule;
    // Read by Rule::Clamp alone; the number given with the other rules has no effect.
    int32_t hi;
    SlotTest test;
    const char* getMessage;
    // For a Lenient field this text takes two numbers, the fitted value and then the slot; for a
    // Strict field it takes the slot alone.
    const char* setMessage;
    const char* warning = nullptr;
};

template <size_t Size, size_t Count> int32_t GetSlot(int16_t slot, const SlotField<Size, Count>& f) {
    if (slot < 0 || static_cast<size_t>(slot) >= Count) {
        if (slot >= 0 && f.test == SlotTest::Lenient)
            DataErrorExitSaying("Trying to get slot '%d' past the end of a table of %d", slot, int(Count));
        DataError(f.getMessage, slot);
    }
    return static_cast<int32_t>(Read(f.table[slot], f.bits));
}

// The value is fitted before the slot is tested, so a Flag warning can come even for a bad slot,
// and the message for a negative Lenient slot shows the fitted value: SetLoanWeeks(-1, 300)
// reports '255,-1'.
template <size_t Size, size_t Count>
void SetSlot(int16_t slot, int32_t value, const SlotField<Size, Count>& f) {
    switch (f.rule) {
        case Rule::Clamp: value = Clamp(value, 0, f.hi); break;
        // With 16 bits, -1 becomes 65535, which is kFreeSlot, so storing -1 as the player marks
        // the slot free.
        case Rule::LowBits: value = LowBits(value, f.bits.width); break;
        case Rule::Flag:
            if (value > 1) DataWarning(f.warning, value);
            value = FlagBit(value);
            break;
    }
    if (slot < 0 || static_cast<size_t>(slot) >= Count) {
        if (f.test == SlotTest::Strict) DataError(f.setMessage, slot);
        if (slot >= 0) return;
        DataError(f.setMessage, value, slot);
    }
    Write(f.table[slot], f.bits, static_cast<uint32_t>(value));
}

using InjuryField = SlotField<4, kInjurySlots>;
using LoanField = SlotField<4, kLoanSlots>;
using BidField = SlotField<3, kBidInfoSlots>;
using ReserveField = SlotField<8, kReserveSlots>;

// clang-format off
const InjuryField kInjuryType{InjuryRecords, {2, 0, 8, 1}, Rule::Clamp, 255, SlotTest::Lenient,
    "Trying to get negative patient injurytype : '%d'", "Trying to give negative patient an injury type: '%d,%d'"};
const InjuryField kInjuryTime{InjuryRecords, {3, 0, 8, 1}, Rule::Clamp, 255, SlotTest::Lenient,
    "Trying to get negative patient injurytime : '%d'", "Trying to give negative patient an injury time: '%d,%d'"};
const InjuryField kInjuryPlayer{InjuryRecords, {0, 0, 16, 2}, Rule::LowBits, 0, SlotTest::Lenient,
    "Trying to get negative patient player no: '%d'", "Trying to give negative patient a player no: '%d,%d'"};
const LoanField kLoanClub{LoanRecords, {2, 0, 8, 1}, Rule::Clamp, 255, SlotTest::Lenient,
    "Trying to get negative Loan club : '%d'", "Trying to give negative Loan a Loan club: '%d,%d'"};
const LoanField kLoanWeeks{LoanRecords, {3, 0, 8, 1}, Rule::Clamp, 255, SlotTest::Lenient,
    "Trying to get negative Loan weeks : '%d'", "Trying to give negative Loan a Loan week: '%d,%d'"};
const LoanField kLoanPlayer{LoanRecords, {0, 0, 16, 2}, Rule::LowBits, 0, SlotTest::Lenient,
    "Trying to get negative Loan player no: '%d'", "Trying to give negative Loan a player no: '%d,%d'"};
// The field is 8 bits wide but its limit is 15, so 20 days are stored as 15.
const BidField kBidDays{BidInfoTable, {2, 0, 8, 1}, Rule::Clamp, 15, SlotTest::Strict,
    "Trying to get Invalid BidInfo Days: '%d'", "Trying to set Invalid BidInfo Days: '%d'"};
const BidField kBidPlayer{BidInfoTable, {0, 0, 16, 2}, Rule::LowBits, 0, SlotTest::Strict,
    "Trying to get Invalid BidInfo Player : '%d'", "Trying to set Invalid BidInfo Player : '%d'"};
// The loan club is clamped, but this one wraps: 300 is stored as 300 - 256 = 44.
const ReserveField kReserveClub{ReserveRecords, {0, 0, 8}, Rule::LowBits, 0, SlotTest::Strict,
    "Trying to get Invalid Reserve Club: '%d'", "Trying to set Invalid Reserve Club: '%d'"};
// The reserve fields lie side by side: club in bits 0 .. 7, player in 8 .. 27, in use in 28,
// picked in 29. A wider field would run into its neighbour.
const ReserveField kReservePlayer{ReserveRecords, {0, 8, 20}, Rule::LowBits, 0, SlotTest::Strict,
    "Trying to get Invalid Reserve Player: '%d'", "Trying to set Invalid Reserve Player: '%d'"};
const ReserveField kReserveInUse{ReserveRecords, {0, 28, 1}, Rule::Flag, 1, SlotTest::Strict,
    "Trying to get Invalid Reserve InUse: '%d'", "Trying to set Invalid Reserve InUse: '%d'",
    "Trying excessive rinuse : '%d'"};
const ReserveField kReservePicked{ReserveRecords, {0, 29, 1}, Rule::Flag, 1, SlotTest::Strict,
    "Trying to get Invalid Reserve Picked : '%d'", "Trying to set Invalid Reserve Picked: '%d'",
    "Trying excessive Picked : '%d'"};
// clang-format on

} // namespace

#define SLOT_FIELD(Getter, Setter, field)                                                                    \
    int32_t Getter(int16_t slot) {                                                                           \
        return GetSlot(slot, field);                                                                         \
    }                                                                                                        \
    void Setter(int16_t slot, int32_t value) {                                                               \
        SetSlot(slot, value, field);                                                                         \
    }

SLOT_FIELD(GetPatientInjuryType, SetPatientInjuryType, kInjuryType)
SLOT_FIELD(GetPatientInjuryTime, SetPatientInjuryTime, kInjuryTime)
SLOT_FIELD(GetPatientPlayer, SetPatientPlayer, kInjuryPlayer)
SLOT_FIELD(GetLoanClub, SetLoanClub, kLoanClub)
SLOT_FIELD(GetLoanWeeks, SetLoanWeeks, kLoanWeeks)
SLOT_FIELD(GetLoanPlayer, SetLoanPlayer, kLoanPlayer)
SLOT_FIELD(GetBidInfoDays, SetBidInfoDays, kBidDays)
SLOT_FIELD(GetBidInfoPlayer, SetBidInfoPlayer, kBidPlayer)
SLOT_FIELD(GetReservePicked, SetReservePicked, kReservePicked)
SLOT_FIELD(GetReserveInUse, SetReserveInUse, kReserveInUse)
SLOT_FIELD(GetReservePlayer, SetReservePlayer, kReservePlayer)
SLOT_FIELD(GetReserveClub, SetReserveClub, kReserveClub)
