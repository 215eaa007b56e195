/*
 * Answers and changes what is known of a club by its number. ClubMap turns the number into a full
 * record, a small record or neither, and constant field descriptions tell GetField and SetField
 * which bits to use, how to fit a value and what a small club answers. Macros turn each
 * description into public getters and setters. Club records, history rows and bids have their own
 * functions beside these. Money moves through ChangeClubBalance, which sends what a balance cannot
 * take to the shared MoneyPool. ClubMap must be filled first, since its zeros all lead to full
 * record 0.
 */
#include "database/club.h"

#include <algorithm>
#include <climits>

#include "database/bitfield.h"
#include "database/dataerror.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/debug.h"

std::array<int16_t, kClubNumbers> ClubMap{};
std::array<ClubRecord, kClubRecordSlots> ClubRecords{};
std::array<SmallClubRecord, kSmallClubSlots> SmallClubRecords{};
// Indexed by the club number itself, not through ClubMap, so a club with a small record or none
// still has a bid slot.
std::array<ClubBidSlot, kClubNumbers> ClubBidSlots{};

namespace {

using ClubBits = Field<kClubRecordSize>;
using SmallBits = Field<kSmallClubRecordSize>;
using BidBits = Field<kClubBidSlotSize>;

// Applied when SetField stores a value. Getters return the stored bits without checking them
// against the range again.
enum class Rule : uint8_t { Clamp, ZeroOutside, LowBits, NegativeToZeroLowBits, NegativeToZero, Unchanged };
// What a club with only a small record answers.
enum class Small : uint8_t { Zero, Fixed, Stored, RepDiv6, Rep };

enum Flags : uint8_t {
    kSigned = 1,    // a two's-complement field
    kStaff = 2,     // the message says "Club"
    kNoMessage = 4, // a negative club answers 0
};

// The descriptions below fill this by position, so a new member belongs at the end or every list
// must change. lo and hi count for Clamp and ZeroOutside alone, and smallBits is used just with
// Small::Stored; elsewhere its {0, 0, 1} only fills the place.
struct ClubField {
    const char* word; // the field's word in the getter's message
    ClubBits bits;
    Rule rule;
    int32_t lo = 0;
    int32_t hi = 0;
    Small small = Small::Zero;
    int32_t smallValue = 0;
    SmallBits smallBits{0, 0, 1};
    uint8_t flags = 0;
};

// Besides being the small club's own Rep, these six bits are the source for its staff levels,
// teamwork and first set pieces value.
constexpr SmallBits kSmallRep{0, 21, 6};

// The record a club number leads to.
struct ClubSlot {
    ClubRecord* full = nullptr;
    SmallClubRecord* small = nullptr;
};

// At most one pointer of the result is set. Both stay null for a number outside the map and for an
// entry in neither range, so callers test full first and then small.
ClubSlot FindClub(int club) {
    if (club < 0 || club >= kClubNumbers) return {};
    int entry = ClubMap[club];
    if (entry >= 0 && entry < kClubRecordSlots) return {&ClubRecords[entry], nullptr};
    // Small records are numbered from kSmallClubMapBase: an entry of the base plus 3 leads to
    // SmallClubRecords[3].
    int small = entry - kSmallClubMapBase;
    if (small >= 0 && small < kSmallClubSlots) return {nullptr, &SmallClubRecords[small]};
    return {};
}

[[gnu::always_inline]] inline int32_t Adjust(const ClubField& f, int32_t value) {
    switch (f.rule) {
        case Rule::Clamp: return Clamp(value, f.lo, f.hi);
        case Rule::ZeroOutside: return ZeroOutside(value, f.lo, f.hi);
        // Keeps the bits that fit: in an 8-bit field 300 becomes 44 and -1 becomes 255.
        case Rule::LowBits: return LowBits(value, f.bits.width);
        // A negative total becomes 0, but one too large wraps: in the 17 bits of Avg att 131,073
        // is stored as 1.
        case Rule::NegativeToZeroLowBits: return LowBits(value < 0 ? 0 : value, f.bits.width);
        case Rule::NegativeToZero: return value < 0 ? 0 : value;
        case Rule::Unchanged: return value;
    }
    return value;
}

// Declared not to return, which holds because DataError ends the run. GetField and GetBidWord rely
// on it and go on as if the club were not negative.
[[noreturn]] void NegativeClub(const char* word, bool staff, int club) {
    DataError(staff ? "Trying to get %s of neg Club : '%d'" : "Trying to get %s of neg club : '%d'", word,
              club);
}

[[gnu::always_inline]] inline int32_t GetField(int16_t club, const ClubField& f) {
    // Tested before the lookup, because FindClub treats a negative number like any other without a
    // record and the mistake would pass as a plain 0.
    if (club < 0) {
        if (f.flags & kNoMessage) return 0;
        NegativeClub(f.word, f.flags & kStaff, club);
    }
    ClubSlot slot = FindClub(club);
    // Sign extension matters for fields narrower than 32 bits: a balance of -1 in 28 bits would
    // otherwise read as 268,435,455. The 32-bit finance words need no flag, as the cast already
    // gives back their sign.
    if (slot.full)
        return f.flags & kSigned ? ReadSigned(*slot.full, f.bits)
                                 : static_cast<int32_t>(Read(*slot.full, f.bits));
    if (!slot.small) return 0; // 250 and above name no club record
    switch (f.small) {
        case Small::Zero: return 0;
        case Small::Fixed: return f.smallValue;
        case Small::Stored: return static_cast<int32_t>(Read(*slot.small, f.smallBits));
        // Brings the 0 .. 63 of Rep onto the 0 .. 10 scale of staff levels: 45 gives 7 and 63
        // gives 10.
        case Small::RepDiv6: return static_cast<int32_t>(Read(*slot.small, kSmallRep)) / 6;
        case Small::Rep: return static_cast<int32_t>(Read(*slot.small, kSmallRep));
    }
    return 0;
}

// Unlike the getter it says nothing about a negative club; the write is dropped. It is also
// dropped for a small club unless the field is Stored, since the other small answers are fixed or
// derived from Rep.
[[gnu::always_inline]] inline void SetField(int16_t club, int32_t value, const ClubField& f) {
    // Has to come before the write, which just cuts off high bits: a staff level of 17 in 4 bits
    // would turn into 1, while the clamp makes it 10.
    value = Adjust(f, value);
    ClubSlot slot = FindClub(club);
    if (slot.full)
        Write(*slot.full, f.bits, static_cast<uint32_t>(value));
    else if (slot.small && f.small == Small::Stored)
        Write(*slot.small, f.smallBits, static_cast<uint32_t>(value));
}

consteval ClubField Clamped(const char* word, ClubBits bits, int32_t lo, int32_t hi) {
    return {word, bits, Rule::Clamp, lo, hi};
}
// No range is given because the width is the limit; see NegativeToZeroLowBits for what happens
// beyond it.
consteval ClubField Total(const char* word, ClubBits bits) {
    return {word, bits, Rule::NegativeToZeroLowBits};
}
// The same bits of the word at byte 4 serve both kinds of record, so one position is used twice.
// Each of the four numbers owns one byte of that word: style in its low 3 bits, capacity in the
// upper 5.
consteval ClubField Stand(const char* word, int bit, int width, Rule rule, int32_t hi) {
    return {word, {4, bit, width}, rule, 0, hi, Small::Stored, 0, {4, bit, width}};
}
consteval ClubField StaffLevel(const char* word, int byte, int bit) {
    return {word, {byte, bit, 4}, Rule::Clamp, 0, 10, Small::RepDiv6, 0, {0, 0, 1}, kStaff};
}
// Takes the same byte and bit as StaffLevel and moves up 4, so level and contract share one byte.
// A small club answers a contract of 1.
consteval ClubField StaffContract(const char* word, int byte, int bit) {
    return {word, {byte, bit + 4, 4}, Rule::Clamp, 0, 12, Small::Fixed, 1, {0, 0, 1}, kStaff};
}
// The finance figures are consecutive 32-bit words, so index 22 lies 88 bytes after
// kClubFinanceOffset. Two fields with the same index would overwrite each other.
consteval ClubField Finance(const char* word, int index, Rule rule = Rule::Unchanged) {
    return {word, {kClubFinanceOffset + 4 * index, 0, 32}, rule};
}

// clang-format off
constexpr ClubField kBalance{"Balance", {0, 0, 28}, Rule::Clamp, kBalanceMin, kBalanceMax, Small::Zero, 0, {0, 0, 1}, kSigned};
// Sits directly above the 28 bits of the balance, and with the stadium clause in bit 31 the word
// at byte 0 is full. No message for a negative club: ChangeClubBalance counts on the plain 0 here
// and from nation.
constexpr ClubField kDivision{"division", {0, 28, 3}, Rule::Clamp, 0, 6, Small::Stored, 0, {0, 0, 3}, kNoMessage};
constexpr ClubField kNation{"nation", {20, 0, 5}, Rule::ZeroOutside, 0, 31, Small::Stored, 0, {0, 10, 5}, kNoMessage};
constexpr ClubField kStyle0 = Stand("Style", 0, 3, Rule::Clamp, 7);
constexpr ClubField kStyle1 = Stand("Style", 8, 3, Rule::Clamp, 7);
constexpr ClubField kStyle2 = Stand("Style", 16, 3, Rule::Clamp, 7);
constexpr ClubField kStyle3 = Stand("Style", 24, 3, Rule::Clamp, 7);
// A capacity out of range is dropped to 0 rather than held at the limit: 32 stores 0, whereas a
// style of 9 stores 7.
constexpr ClubField kCapacity0 = Stand("Capacity", 3, 5, Rule::ZeroOutside, 31);
constexpr ClubField kCapacity1 = Stand("Capacity", 11, 5, Rule::ZeroOutside, 31);
constexpr ClubField kCapacity2 = Stand("Capacity", 19, 5, Rule::ZeroOutside, 31);
constexpr ClubField kCapacity3 = Stand("Capacity", 27, 5, Rule::ZeroOutside, 31);
constexpr ClubField kStadiumClause = Clamped("Stadium clause", {0, 31, 1}, 0, 1);
constexpr ClubField kTrainingClause = Clamped("Training clause", {16, 30, 1}, 0, 1);
constexpr ClubField kTarrowbyClause = Clamped("Tarrowby clause", {16, 31, 1}, 0, 1);
constexpr ClubField kHiringClause = Clamped("Hiring clause", {68, 17, 1}, 0, 1);
constexpr ClubField kContractClause = Clamped("contract clause", {36, 30, 1}, 0, 1);
constexpr ClubField kFinancialClause = Clamped("financial clause", {36, 31, 1}, 0, 1);
// Bits 21 .. 23, between the total wages and the coach's byte, which together fill the word at
// byte 44.
constexpr ClubField kControl = Clamped("control", {44, 21, 3}, 0, 4);
constexpr ClubField kTotalWages = Total("Total Wages", {44, 0, 21});
constexpr ClubField kGateReceipts = Total("Gate Receipts", {48, 0, 24});
constexpr ClubField kTotalSignings = Total("Total Signings", {52, 0, 26});
constexpr ClubField kTotalSales = Total("Total Sales", {56, 0, 26});
constexpr ClubField kMiscIn = Total("MiscIn", {60, 0, 24});
constexpr ClubField kMiscOut = Total("MiscOut", {64, 0, 24});
constexpr ClubField kAvgAtt = Total("Avg att", {68, 0, 17});
// The setter never stores less than 3, for full and small clubs alike: a Rep lowered to 0 is kept
// as 3.
constexpr ClubField kRep{"Rep", {52, 26, 6}, Rule::Clamp, 3, 63, Small::Stored, 0, kSmallRep};
constexpr ClubField kTeamwork{"teamwork", {56, 26, 6}, Rule::Clamp, 0, 60, Small::Rep};
constexpr ClubField kSetPieces1{"set pieces", {68, 18, 6}, Rule::Clamp, 0, 60, Small::Rep};
// Shares a 2-byte word with kSetPieces3, which has bits 0 .. 5 while this has bits 6 .. 11. The
// word starts at an odd byte, which the memcpy access allows.
constexpr ClubField kSetPieces2{"set pieces", {1851, 6, 6, 2}, Rule::Clamp, 0, 60, Small::Fixed, 60};
constexpr ClubField kSetPieces3{"set pieces", {1851, 0, 6, 2}, Rule::Clamp, 0, 60, Small::Fixed, 60};
constexpr ClubField kXcoord{"Xcoord", {76, 0, 8, 1}, Rule::LowBits, 0, 0, Small::Stored, 0, {8, 0, 8, 1}};
constexpr ClubField kYcoord{"Ycoord", {77, 0, 8, 1}, Rule::LowBits, 0, 0, Small::Stored, 0, {9, 0, 8, 1}};

// The club records; written only by their record setters.
constexpr ClubField kRecordSale{"Record Sale", {8, 6, 26}, Rule::LowBits};
constexpr ClubField kRecordBuy{"Record Buy", {16, 4, 26}, Rule::LowBits};
constexpr ClubField kRecordCrowd{"Record Crowd", {24, 15, 17}, Rule::LowBits};
constexpr ClubField kRecordGoals{"Record goals", {32, 4, 7}, Rule::LowBits};
constexpr ClubField kRecordWinFor{"Record win goals for", {32, 18, 5}, Rule::LowBits};
constexpr ClubField kRecordWinAgainst{"Record win goals against", {32, 23, 5}, Rule::LowBits};
constexpr ClubField kRecordDefeatFor{"Record defeat goals for", {36, 20, 5}, Rule::LowBits};
constexpr ClubField kRecordDefeatAgainst{"Record defeat goals against", {36, 25, 5}, Rule::LowBits};
// clang-format on

// Where each club record keeps its surname, other club and date.
struct RecordPlace {
    ClubBits surname, club, day, month, year;
};
// Surname, club, day and year use up all 32 bits of the word at byte 12, so the month lies in the
// low 4 bits of the word at byte 16, under the record buy.
constexpr RecordPlace kSalePlace{{12, 0, 12}, {12, 12, 8}, {12, 20, 5}, {16, 0, 4}, {12, 25, 7}};
constexpr RecordPlace kBuyPlace{{20, 11, 12}, {24, 0, 8}, {20, 23, 5}, {20, 28, 4}, {24, 8, 7}};
// The crowd record has no surname and keeps its opponent in a whole byte of its own, so it does
// not fit a RecordPlace.
constexpr ClubBits kCrowdDay{28, 20, 5};
constexpr ClubBits kCrowdMonth{32, 0, 4};
constexpr ClubBits kCrowdYear{28, 25, 7};
constexpr ClubBits kGoalsSurname{28, 8, 12};
constexpr ClubBits kGoalsSeason{32, 11, 7};
// A win names no player. The surname place is a filler over the lowest bit of the balance and must
// not be read or written, hence the false in GetClubRecordContext.
constexpr RecordPlace kWinPlace{{0, 0, 1}, {36, 0, 8}, {36, 8, 5}, {32, 28, 4}, {36, 13, 7}};
constexpr RecordPlace kDefeatPlace{{0, 0, 1}, {40, 0, 8}, {40, 8, 5}, {40, 13, 4}, {40, 17, 7}};

// Even words hold a player and the odd word after each its price, every one in the low 20 bits. A
// price above 1,048,575 loses its high bits when stored.
constexpr BidBits kBidWord[8] = {{0, 0, 20},  {4, 0, 20},  {8, 0, 20},  {12, 0, 20},
                                 {16, 0, 20}, {20, 0, 20}, {24, 0, 20}, {28, 0, 20}};
constexpr const char* kBidWordName[8] = {"BidG", "BidpriceG", "BidD", "BidpriceD",
                                         "BidM", "BidpriceM", "BidF", "Bidpricef"};

// Null for a club with a small record as well as for a number without any.
ClubRecord* RecordOf(int club) {
    return FindClub(club).full;
}

// The club records hold 12 bits of a surname. The surnames run to 20,000, so one that does not fit is
// routine: it is logged, not printed at every record of a season.
constexpr int kSurnameWarningLevel = 50;
uint32_t RecordSurname(int16_t player) {
    int32_t surname = GetPlayerSurname(player);
    // 5000, for example, is kept as 904, so a surname read back from a record may be another one.
    if (surname > 0xFFF)
        Log(kSurnameWarningLevel, "Warning: surname %d of player %d does not fit a club record; %d kept\n",
            surname, player, surname & 0xFFF);
    return static_cast<uint32_t>(surname) & 0xFFF;
}

// Two digits of the year are kept, so 2024 is stored as 24 and the century cannot be read back.
void StampDate(ClubRecord& record, const RecordPlace& place) {
    Write(record, place.day, static_cast<uint32_t>(SeasonCalendar.DayOfMonth));
    Write(record, place.month, static_cast<uint32_t>(SeasonCalendar.Month));
    Write(record, place.year, static_cast<uint32_t>(SeasonCalendar.Year % 100));
}

int32_t GetBidWord(int16_t club, int word) {
    if (club < 0) NegativeClub(kBidWordName[word], false, club);
    // Past the table the answer looks like an empty slot: no player in an even word, price 0 in an
    // odd one.
    if (club >= kClubNumbers) return word % 2 == 0 ? kNoBid : 0;
    return static_cast<int32_t>(Read(ClubBidSlots[club], kBidWord[word]));
}

// word must be 0, 2, 4 or 6, the player's half of a pair. Writing both halves together keeps a
// player from standing beside an earlier price.
void SetBid(int16_t club, int word, int32_t player, int32_t price) {
    if (club < 0 || club >= kClubNumbers) return;
    Write(ClubBidSlots[club], kBidWord[word], static_cast<uint32_t>(player));
    Write(ClubBidSlots[club], kBidWord[word + 1], static_cast<uint32_t>(price));
}

} // namespace

int32_t GetClubSlot(int16_t club) {
    ClubSlot slot = FindClub(club);
    // The pointer's distance from the start of ClubRecords is the record's index; small clubs give
    // -1 too.
    return slot.full ? static_cast<int32_t>(slot.full - ClubRecords.data()) : -1;
}

bool ClubHasRecord(int16_t club) {
    ClubSlot slot = FindClub(club);
    return slot.full || slot.small;
}

ClubRecord* GetClubRecord(int16_t club) {
    return RecordOf(club);
}

#define CLUB_GETTER(Name, field)                                                                             \
    int32_t GetClub##Name(int16_t club) {                                                                    \
        return GetField(club, field);                                                                        \
    }
#define CLUB_FIELD(Name, field)                                                                              \
    CLUB_GETTER(Name, field)                                                                                 \
    void SetClub##Name(int16_t club, int32_t value) {                                                        \
        SetField(club, value, field);                                                                        \
    }

// Each line defines a pair, here GetClubBalance and SetClubBalance; the second argument alone
// decides the behaviour.
CLUB_FIELD(Balance, kBalance)
CLUB_FIELD(Division, kDivision)
CLUB_FIELD(Nation, kNation)
CLUB_FIELD(Style0, kStyle0)
CLUB_FIELD(Style1, kStyle1)
CLUB_FIELD(Style2, kStyle2)
CLUB_FIELD(Style3, kStyle3)
CLUB_FIELD(Capacity0, kCapacity0)
CLUB_FIELD(Capacity1, kCapacity1)
CLUB_FIELD(Capacity2, kCapacity2)
CLUB_FIELD(Capacity3, kCapacity3)
CLUB_FIELD(StadiumClause, kStadiumClause)
CLUB_FIELD(TrainingClause, kTrainingClause)
CLUB_FIELD(TarrowbyClause, kTarrowbyClause)
CLUB_FIELD(HiringClause, kHiringClause)
CLUB_FIELD(ContractClause, kContractClause)
CLUB_FIELD(FinancialClause, kFinancialClause)
CLUB_FIELD(Control, kControl)

int16_t NextClubOfControl(int32_t control, int16_t from) {
    // The loop reads the control bits directly instead of through GetField, which is equal only
    // while the field is unsigned and small clubs answer 0. A change to kControl that breaks this
    // stops the build.
    static_assert(!(kControl.flags & kSigned) && kControl.small == Small::Zero);
    // from is itself examined, so a caller walking on passes the last result plus 1.
    for (int club = from < 0 ? 0 : from; club < kClubNumbers; ++club) {
        const int entry = ClubMap[static_cast<size_t>(club)];
        // A small record and a number leading to no record both answer 0.
        const int32_t value =
            entry >= 0 && entry < kClubRecordSlots
                ? static_cast<int32_t>(Read(ClubRecords[static_cast<size_t>(entry)], kControl.bits))
                : 0;
        // Searching for control 0 therefore also finds clubs without a full record.
        if (value == control) return static_cast<int16_t>(club);
    }
    return -1;
}
int16_t FindHumanClubIn(std::span<const uint8_t> clubMap, std::span<const uint8_t> clubRecords,
                        int32_t playedNation, int32_t manager) {
    // Works on raw bytes instead of the global tables. Once both sizes are checked, each index
    // below stays inside its span.
    if (clubMap.size() < 2 * size_t{kClubNumbers} || clubRecords.size() < kClubRecordSlots * kClubRecordSize)
        return -1;
    ClubRecord record;
    // A map entry is two bytes, low byte first: 0x2C and 0x01 make 300. The cast to 16 bits turns
    // 0xFFFF into -1, which is skipped.
    for (int club = 0; club < kClubNumbers; ++club) {
        const auto entry =
            static_cast<int16_t>(clubMap[2 * size_t(club)] | clubMap[2 * size_t(club) + 1] << 8);
        if (entry < 0 || entry >= kClubRecordSlots) continue;
        // Read takes a whole record array, so the bytes are copied into one first.
        std::copy_n(clubRecords.begin() + ptrdiff_t(entry) * ptrdiff_t(kClubRecordSize), kClubRecordSize,
                    record.begin());
        if (static_cast<int32_t>(Read(record, kControl.bits)) == manager &&
            static_cast<int32_t>(Read(record, kNation.bits)) == playedNation &&
            Read(record, kDivision.bits) < 5)
            return static_cast<int16_t>(club);
    }
    return -1;
}
CLUB_FIELD(TotalWages, kTotalWages)
CLUB_FIELD(GateReceipts, kGateReceipts)
CLUB_FIELD(TotalSignings, kTotalSignings)
CLUB_FIELD(TotalSales, kTotalSales)
CLUB_FIELD(MiscIn, kMiscIn)
CLUB_FIELD(MiscOut, kMiscOut)
CLUB_FIELD(AvgAtt, kAvgAtt)
CLUB_FIELD(Rep, kRep)
CLUB_FIELD(Teamwork, kTeamwork)
CLUB_FIELD(SetPieces1, kSetPieces1)
CLUB_FIELD(SetPieces2, kSetPieces2)
CLUB_FIELD(SetPieces3, kSetPieces3)
CLUB_FIELD(Xcoord, kXcoord)
CLUB_FIELD(Ycoord, kYcoord)

CLUB_GETTER(RecordCrowd, kRecordCrowd)
CLUB_GETTER(RecordGoals, kRecordGoals)
CLUB_GETTER(RecordWinGoalsFor, kRecordWinFor)
CLUB_GETTER(RecordWinGoalsAgainst, kRecordWinAgainst)
CLUB_GETTER(RecordDefeatGoalsFor, kRecordDefeatFor)
CLUB_GETTER(RecordDefeatGoalsAgainst, kRecordDefeatAgainst)

// The fees are kept in hundreds.
int32_t GetClubRecordSale(int16_t club) {
    // A stored 15,000 is answered as 1,500,000. Stored values up to 21,474,836 fit the result; the
    // unsigned product keeps larger ones from being a signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(GetField(club, kRecordSale)) * 100u);
}
int32_t GetClubRecordBuy(int16_t club) {
    return static_cast<int32_t>(static_cast<uint32_t>(GetField(club, kRecordBuy)) * 100u);
}

ClubRecordBuyEntry GetClubRecordBuyEntry(int16_t club) {
    const ClubRecord* record = RecordOf(club);
    if (!record) return {0, 0, 0};
    // The fee is given as stored, in hundreds, unlike GetClubRecordBuy.
    return {static_cast<int32_t>(Read(*record, kRecordBuy.bits)),
            static_cast<int32_t>(Read(*record, kBuyPlace.surname)),
            static_cast<int32_t>(Read(*record, kBuyPlace.club))};
}

ClubRecordContext GetClubRecordContext(int16_t club, ClubRecordKind kind) {
    const ClubRecord* record = RecordOf(club);
    if (!record) return {0, 0, 0, 0, 0};
    auto read = [record](const ClubBits& bits) { return static_cast<int32_t>(Read(*record, bits)); };
    auto placed = [&read](const RecordPlace& p, bool surname) {
        return ClubRecordContext{surname ? read(p.surname) : 0, read(p.club), read(p.day), read(p.month),
                                 read(p.year)};
    };
    switch (kind) {
        case ClubRecordKind::Sale: return placed(kSalePlace, true);
        case ClubRecordKind::Buy: return placed(kBuyPlace, true);
        case ClubRecordKind::Win: return placed(kWinPlace, false);
        case ClubRecordKind::Defeat: return placed(kDefeatPlace, false);
        case ClubRecordKind::Crowd:
            return {0, (*record)[kClubRecordCrowdOpponent], read(kCrowdDay), read(kCrowdMonth),
                    read(kCrowdYear)};
        // The year member carries the season's two digits here; club, day and month are 0.
        case ClubRecordKind::Goals: return {read(kGoalsSurname), 0, 0, 0, read(kGoalsSeason)};
    }
    return {0, 0, 0, 0, 0};
}

// word must be a string literal, because " contract" is joined to it at compile time. For Coach at
// byte 44, bit 24 the level takes bits 24 .. 27 and the contract 28 .. 31, and four functions
// result.
#define CLUB_STAFF_ROLE(Role, word, byte, bit)                                                               \
    constexpr ClubField k##Role = StaffLevel(word, byte, bit);                                               \
    constexpr ClubField k##Role##Contract = StaffContract(word " contract", byte, bit);                      \
    CLUB_FIELD(Role, k##Role)                                                                                \
    CLUB_FIELD(Role##Contract, k##Role##Contract)

CLUB_STAFF_ROLE(Coach, "coach", 44, 24)
CLUB_STAFF_ROLE(CoachGK, "coachGK", 48, 24)
CLUB_STAFF_ROLE(CoachDF, "coachDF", 60, 24)
CLUB_STAFF_ROLE(CoachMD, "coachMD", 64, 24)
CLUB_STAFF_ROLE(CoachFW, "coachFW", 68, 24)
CLUB_STAFF_ROLE(CoachYouth, "coachYouth", 40, 24)
CLUB_STAFF_ROLE(YDO, "YDO", 72, 8)
CLUB_STAFF_ROLE(Physio, "Physio", 72, 0)
CLUB_STAFF_ROLE(Psycho, "Psycho", 72, 16)
CLUB_STAFF_ROLE(Dietition, "Dietition", 28, 0)
CLUB_STAFF_ROLE(Faith, "Faith", 72, 24)

#define CLUB_FINANCE(Name, index)                                                                            \
    constexpr ClubField k##Name = Finance(#Name, index);                                                     \
    CLUB_FIELD(Name, k##Name)

CLUB_FINANCE(WeeksSponsorship, 0)
CLUB_FINANCE(WeeksTVIncome, 1)
CLUB_FINANCE(WeeksMerchandising, 2)
CLUB_FINANCE(WeeksFakeMiscellaneousIncome, 3)
CLUB_FINANCE(WeeksWinBonuses, 4)
CLUB_FINANCE(WeeksCoachingStaffWages, 5)
CLUB_FINANCE(WeeksGroundStaffWages, 6)
CLUB_FINANCE(WeeksStadiumMaintenance, 7)
CLUB_FINANCE(WeeksFakeMiscellaneousExpenditure, 8)
CLUB_FINANCE(SeasonGateReceipts, 9)
CLUB_FINANCE(SeasonSales, 10)
CLUB_FINANCE(SeasonSponsorship, 11)
CLUB_FINANCE(SeasonTVIncome, 12)
CLUB_FINANCE(SeasonMerchandising, 13)
CLUB_FINANCE(SeasonRealAndFakeMiscellaneousIncome, 14)
constexpr ClubField kSeasonWinBonuses = Finance("SeasonWinBonuses", 15);
// Gets a getter alone, so it cannot use CLUB_FINANCE, which would define a setter too.
CLUB_GETTER(SeasonWinBonuses, kSeasonWinBonuses)
CLUB_FINANCE(SeasonPlayerWages, 16)
CLUB_FINANCE(SeasonSignings, 17)
CLUB_FINANCE(SeasonCoachingStaffWages, 18)
CLUB_FINANCE(SeasonGroundStaffWages, 19)
CLUB_FINANCE(SeasonStadiumMaintenance, 20)
CLUB_FINANCE(SeasonRealAndFakeMiscellaneousExpenditure, 21)
constexpr ClubField kBalanceCarriedForward = Finance("BalanceCarriedForward", 22, Rule::NegativeToZero);
// A debt is not carried forward: -500 is stored as 0.
CLUB_FIELD(BalanceCarriedForward, kBalanceCarriedForward)

void SetClubRecordSale(int16_t club, int16_t player, int32_t fee, int32_t buyingClub) {
    ClubRecord* record = RecordOf(club);
    if (!record) return;
    // Written as passed while the getter multiplies by 100, so the caller gives the fee in
    // hundreds.
    Write(*record, kRecordSale.bits, static_cast<uint32_t>(fee));
    Write(*record, kSalePlace.surname, RecordSurname(player));
    Write(*record, kSalePlace.club, static_cast<uint32_t>(buyingClub));
    StampDate(*record, kSalePlace);
}

void SetClubRecordBuy(int16_t club, int16_t player, int32_t fee, int32_t sellingClub) {
    // No early return as in the other record setters, because the step after this block also
    // applies to clubs without a full record.
    if (ClubRecord* record = RecordOf(club)) {
        Write(*record, kRecordBuy.bits, static_cast<uint32_t>(fee));
        Write(*record, kBuyPlace.surname, RecordSurname(player));
        Write(*record, kBuyPlace.club, static_cast<uint32_t>(sellingClub));
        StampDate(*record, kBuyPlace);
    }
    // A club's record signing makes his name, whatever the club keeps of it.
    if (fee != 0 && club >= 0) SetPlayerRep(player, GetPlayerReputation(player) + 4);
}

void SetClubRecordCrowd(int16_t club, int32_t crowd, int32_t opponent) {
    ClubRecord* record = RecordOf(club);
    if (!record) return;
    Write(*record, kRecordCrowd.bits, static_cast<uint32_t>(crowd));
    (*record)[kClubRecordCrowdOpponent] = static_cast<uint8_t>(opponent);
    Write(*record, kCrowdDay, static_cast<uint32_t>(SeasonCalendar.DayOfMonth));
    Write(*record, kCrowdMonth, static_cast<uint32_t>(SeasonCalendar.Month));
    Write(*record, kCrowdYear, static_cast<uint32_t>(SeasonCalendar.Year % 100));
}

void SetClubRecordGoals(int16_t club, int16_t player, int32_t goals) {
    ClubRecord* record = RecordOf(club);
    if (!record) return;
    Write(*record, kRecordGoals.bits, static_cast<uint32_t>(goals));
    Write(*record, kGoalsSurname, RecordSurname(player));
    // The season is named after the year in which it ends.
    int32_t year = SeasonCalendar.Year + (SeasonCalendar.Month >= 6 ? 1 : 0);
    // Both halves of a season give one number: month 8 of 2024 and month 3 of 2025 both store 25.
    // A season ending in 2000 stores 0.
    Write(*record, kGoalsSeason, static_cast<uint32_t>(year % 100));
}

void SetClubRecordWin(int16_t club, int32_t goalsFor, int32_t goalsAgainst, int32_t opponent) {
    ClubRecord* record = RecordOf(club);
    if (!record) return;
    // Five bits hold each side's goals, so 31 is the most that can be kept.
    Write(*record, kRecordWinFor.bits, static_cast<uint32_t>(goalsFor));
    Write(*record, kRecordWinAgainst.bits, static_cast<uint32_t>(goalsAgainst));
    Write(*record, kWinPlace.club, static_cast<uint32_t>(opponent));
    StampDate(*record, kWinPlace);
}

void SetClubRecordDefeat(int16_t club, int32_t goalsFor, int32_t goalsAgainst, int32_t opponent) {
    ClubRecord* record = RecordOf(club);
    if (!record) return;
    Write(*record, kRecordDefeatFor.bits, static_cast<uint32_t>(goalsFor));
    Write(*record, kRecordDefeatAgainst.bits, static_cast<uint32_t>(goalsAgainst));
    Write(*record, kDefeatPlace.club, static_cast<uint32_t>(opponent));
    StampDate(*record, kDefeatPlace);
}

// The pointer leads into the club's own record, so writing through it changes the record. Null
// stands for a club without a full record or an entry outside the rows.
uint8_t* GetClubHistoryRow(int16_t club, int32_t entry) {
    ClubRecord* record = RecordOf(club);
    if (!record || entry < 0 || entry >= kClubHistoryRows) return nullptr;
    return record->data() + kClubHistoryOffset + kClubHistoryEntrySize * entry;
}

int32_t GetClubHistoryRank(int16_t club, int32_t entry) {
    if (club < 0) NegativeClub("History Rank", false, club);
    const uint8_t* row = GetClubHistoryRow(club, entry);
    return row ? row[kHistoryRank] : 0;
}

void SetClubHistoryRank(int16_t club, int32_t entry, int32_t value) {
    if (uint8_t* row = GetClubHistoryRow(club, entry)) row[kHistoryRank] = static_cast<uint8_t>(value);
}

void SetClubHistoryAvgAtt(int16_t club, int32_t entry, int32_t value) {
    if (uint8_t* row = GetClubHistoryRow(club, entry))
        StoreU32(row + kHistoryAvgAtt, static_cast<uint32_t>(value));
}

int32_t GetClubBidG(int16_t club) {
    return GetBidWord(club, 0);
}
int32_t GetClubBidPriceG(int16_t club) {
    return GetBidWord(club, 1);
}
int32_t GetClubBidD(int16_t club) {
    return GetBidWord(club, 2);
}
int32_t GetClubBidPriceD(int16_t club) {
    return GetBidWord(club, 3);
}
int32_t GetClubBidM(int16_t club) {
    return GetBidWord(club, 4);
}
int32_t GetClubBidPriceM(int16_t club) {
    return GetBidWord(club, 5);
}
int32_t GetClubBidF(int16_t club) {
    return GetBidWord(club, 6);
}
int32_t GetClubBidPriceF(int16_t club) {
    return GetBidWord(club, 7);
}
void SetClubBidG(int16_t club, int32_t player, int32_t price) {
    SetBid(club, 0, player, price);
}
void SetClubBidD(int16_t club, int32_t player, int32_t price) {
    SetBid(club, 2, player, price);
}
void SetClubBidM(int16_t club, int32_t player, int32_t price) {
    SetBid(club, 4, player, price);
}
void SetClubBidF(int16_t club, int32_t player, int32_t price) {
    SetBid(club, 6, player, price);
}

// The number and record are tested first, so the getters see just clubs with a full record. A
// small club fails even in the played nation with a division below 5.
bool IsLeagueClub(int16_t club) {
    return club >= 0 && club < kClubNumbers && RecordOf(club) &&
           GetClubNation(club) == SeasonCalendar.PlayedNation && GetClubDivision(club) < 5;
}

int32_t MoneyPool = kMoneyPoolAtStart;

// Added in 64 bits and held at the limits of 32, so the pool stops at 2,147,483,647 instead of
// turning negative. Whatever goes beyond a limit is lost.
void ChangeMoneyPool(int64_t amount) {
    const int64_t pool = static_cast<int64_t>(MoneyPool) + amount;
    MoneyPool = static_cast<int32_t>(std::clamp<int64_t>(pool, INT32_MIN, INT32_MAX));
}

void ChangeClubBalance(int16_t club, int32_t amount) {
    // A negative club reads as nation 0 division 0; in nation 0 the Balance getter's message names it.
    if (IsLeagueClub(club) || (club < 0 && GetClubNation(club) == SeasonCalendar.PlayedNation)) {
        // For a negative club this getter ends the run, so nothing below happens. The sum is made
        // in 64 bits, as a balance plus a large amount could leave 32.
        const int64_t balance = static_cast<int64_t>(GetClubBalance(club)) + amount;
        // With a balance 100 below kBalanceMax, an amount of 500 leaves the club at the maximum
        // and sends 400 to the pool. A balance falling 50 below kBalanceMin takes 50 out of the
        // pool instead.
        const int64_t kept = std::clamp<int64_t>(balance, kBalanceMin, kBalanceMax);
        SetClubBalance(club, static_cast<int32_t>(kept));
        // What the field cannot hold stays in (or comes out of) the pool, so storage makes no money.
        ChangeMoneyPool(balance - kept);
        return;
    }
    // A league club without a record of its own pays into and out of the pool, so no money is lost.
    ChangeMoneyPool(amount);
}
