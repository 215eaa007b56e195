/*
 * Keeps the players in packed bit fields and gives access to them by player number. Numbers below
 * FullPlayerCount have a full record, those from there up to PlayerTotal a reduced extra record,
 * and both kinds share one array of permanent records. Simple fields are constant descriptions run
 * through GetField, SetField, GetPerm and SetPerm, which adjust the value, check the number and
 * pick the record; split or computed fields have code of their own. A byte array shadows the clubs
 * for quick walks, so a club must be changed through SetPlayerClub or be followed by a rebuild.
 */
#include "database/player.h"

#include <algorithm>
#include <cstring>

#include "database/club.h"
#include "database/dataerror.h"
#include "database/gamedate.h"
#include "database/smalltables.h"

// Full and permanent records are indexed by player number, extra records by the number less
// FullPlayerCount. Changing that count therefore changes which extra record a given number means.
std::array<PlayerRecord, kMaxFullPlayers> PlayerRecords{};
std::array<ExtraPlayerRecord, kMaxExtraPlayers> ExtraPlayerRecords{};
std::array<PlayerPermRecord, kMaxPlayers> PlayerPermRecords{};
uint16_t FullPlayerCount = 0;
uint16_t PlayerTotal = 0;

// Nationalities 96 .. 101 have no nation of their own, and 102 joins them.
const std::array<uint16_t, kNationalityCount> NationalityGroupTable = [] {
    std::array<uint16_t, kNationalityCount> table{};
    // Each nationality starts as its own group, so one that is in no list below, such as 2, keeps
    // its own code. Listed ones take the code of their group: 8 becomes 9 and 15 becomes 4.
    for (int n = 0; n < kNationalityCount; ++n) table[n] = static_cast<uint16_t>(n);
    struct Group {
        uint16_t code;
        std::initializer_list<int> members;
    };
    const Group groups[] = {
        {0, {0, 1, 13, 21, 31, 46, 55, 59, 96, 97, 98, 99, 100, 101, 102}},
        {3, {3, 10, 22}},
        {4, {4, 15}},
        {9, {8, 9, 14, 27, 49}},
        {18, {16, 17, 18, 19, 30, 33}},
        {25, {20, 23, 24, 25, 28, 29, 40}},
        {32, {32, 34, 35, 37, 41, 42, 43, 50, 52, 57, 60}},
        {36, {36, 38}},
        {39, {39, 48, 53, 54, 56, 58}},
        {44, {44, 47, 51}},
    };
    for (const Group& g : groups)
        for (int n : g.members) table[n] = g.code;
    return table;
}();

int32_t NationalityGroup(int32_t nationality) {
    // A number outside the table comes back unchanged without an error, and as every group code
    // lies inside the table it can match only an equal number.
    if (nationality < 0 || nationality >= kNationalityCount) return nationality;
    return NationalityGroupTable[nationality];
}

namespace {

using FullBits = Field<kPlayerRecordSize>;
using ExtraBits = Field<kExtraPlayerRecordSize>;
using PermBits = Field<kPlayerPermRecordSize>;

// How a setter brings a value into range before storing it; Adjust does the work. LowBits goes by
// the width of the field, which is why lo and hi are left at 0 for it.
enum class Rule : uint8_t { Clamp, ZeroOutside, Flag, LowBits };
// What an extra player has of a field of the full record: nothing (0), a fixed answer, or a field.
enum class Extra : uint8_t { None, Fixed, Stored };

// One description serves both the getter and the setter of a field. extraValue counts only with
// Extra::Fixed and extraBits only with Extra::Stored; the defaults describe a field that extra
// players lack.
struct PlayerField {
    const char* name;
    FullBits bits;
    Rule rule;
    int32_t lo = 0;
    int32_t hi = 0;
    const char* getMessage = nullptr;
    const char* setMessage = nullptr; // none: a negative player is ignored
    const char* warning = nullptr;    // a flag given more than 1
    Extra extra = Extra::None;
    int32_t extraValue = 0;
    ExtraBits extraBits{0, 0, 1};
};

// There is no extra part, because full and extra players use the same kind of permanent record.
// SetPerm hands setMessage to DataError without testing it, so a field that gets a setter needs
// that text.
struct PermField {
    const char* name;
    PermBits bits;
    Rule rule;
    int32_t lo = 0;
    int32_t hi = 0;
    const char* getMessage = nullptr;
    const char* setMessage = nullptr;
};

// clang-format off
constexpr PlayerField kSaleStatus{"Sale Status", kFullSaleStatus, Rule::Flag, 0, 1,
    "Trying to get sale status of neg player : '%d'", "Trying to give negative player Sale status: '%d,%d'",
    "Trying excessive Sale Status with player: '%d,%d'"};
constexpr PlayerField kPhysicalStats{"PhysicalStats", kFullPhysicalStats, Rule::Clamp, 0, 249,
    "Trying to get PhysicalStats of neg player : '%d'", "Trying to give negative player physical stats: '%d,%d'",
    nullptr, Extra::Stored, 0, kExtraPhysicalStats};
constexpr PlayerField kAbilityCurve{"Ability Curve", kFullAbilityCurve, Rule::Clamp, 0, 249,
    "Trying to get Ability Curve of neg player : '%d'", "Trying to give negative player ability curve: '%d,%d'",
    nullptr, Extra::Stored, 0, kExtraAbilityCurve};
// The braces give byte, first bit and width. Ten bits hold exactly 0 to 1023, so the upper limit
// and the width have to change together.
constexpr PlayerField kCareerGoals{"career goals", {10, 21, 10}, Rule::Clamp, 0, 1023,
    "Trying to get career goals of neg player : '%d'", "Trying to give negative player career goals: '%d,%d'"};
constexpr PlayerField kCareerApps{"career apps", kFullCareerApps, Rule::Clamp, 0, 2047,
    "Trying to get career apps of neg player : '%d'", "Trying to give negative player career apps: '%d,%d'"};
constexpr PlayerField kDispoints{"Dispoints", {14, 17, 5}, Rule::Clamp, 0, 31,
    "Trying to get Dispoints of neg player : '%d'", "Trying to give negative player disp: '%d,%d'"};
constexpr PlayerField kInitial{"Initial", kFullInitial, Rule::ZeroOutside, 0, 26,
    "Trying to get Initial of neg player : '%d'", "Trying to give negative player an initial at club: '%d,%d'",
    nullptr, Extra::Stored, 0, {0, 0, 5, 2}};
constexpr PlayerField kBRClause{"BRClause", kFullBRClause, Rule::Flag, 0, 1,
    "Trying to get BRClause of neg player : '%d'", "Trying to give negative player brc: '%d,%d'",
    "Trying excessive brclause with player: '%d,%d'"};
constexpr PlayerField kRRClause{"RRclause", {14, 28, 1}, Rule::Flag, 0, 1,
    "Trying to get RRclause of neg player : '%d'", "Trying to give negative player rrc: '%d,%d'",
    "Trying excessive rrclause with player: '%d,%d'"};
constexpr PlayerField kIntDuty{"Int Duty", kFullIntDuty, Rule::Flag, 0, 1,
    "Trying to get Int Duty of neg player : '%d'", "Trying to give negative player int duty: '%d,%d'",
    "Trying excessive int duty with player: '%d,%d'"};
constexpr PlayerField kTxReq{"txreq", {18, 7, 1}, Rule::Flag, 0, 1,
    "Trying to get txreq of neg player : '%d'", "Trying to give negative player Txreq: '%d,%d'",
    "Trying excessive txreq with player: '%d,%d'"};
constexpr PlayerField kGoals{"goals", {18, 8, 7}, Rule::Clamp, 0, 127,
    "Trying to get goals of neg player : '%d'", "Trying to give negative player goals: '%d,%d'"};
constexpr PlayerField kTarrowby{"Tarrowby", kFullTarrowby, Rule::Flag, 0, 1,
    "Trying to get tarrowby of neg player : '%d'", "Trying to set negative player to Tarrowby at club: '%d,%d'"};
constexpr PlayerField kApps{"apps", {18, 16, 7}, Rule::Clamp, 0, 127,
    "Trying to get apps of neg player : '%d'", "Trying to give negative player apps: '%d,%d'"};
constexpr PlayerField kManager{"Manager", kFullManager, Rule::Flag, 0, 1,
    "Trying to get Manager of neg player : '%d'", "Trying to set negative player to Manager at club: '%d,%d'"};
// An extra player answers 24 whatever was set for him, since SetField writes only Stored fields of
// extra records.
constexpr PlayerField kContract{"Contract", {18, 24, 6}, Rule::Clamp, 0, 60,
    "Trying to get Contract of neg player : '%d'", "Trying to give negative player contract: '%d,%d'",
    nullptr, Extra::Fixed, 24};
constexpr PlayerField kFatigue{"Fatigue", kFullFatigue, Rule::Clamp, 0, 60,
    "Trying to get Fatigue of neg player : '%d'", "Trying to give negative player fatigue: '%d,%d'"};
constexpr PlayerField kFitness{"Fitness", {22, 6, 6}, Rule::Clamp, 0, 60,
    "Trying to get Fitness of neg player : '%d'", "Trying to give negative player fitness: '%d,%d'",
    nullptr, Extra::Fixed, 60};
constexpr PlayerField kCaps{"Caps", {22, 12, 7}, Rule::Clamp, 0, 127,
    "Trying to get Caps of neg player : '%d'", "Trying to give negative player caps: '%d,%d'"};
constexpr PlayerField kIntGoals{"int goals", {22, 19, 7}, Rule::Clamp, 0, 127,
    "Trying to get int goals of neg player : '%d'"};
// After SetPlayerReleasedBy this field holds a club number instead of a wage, and kReleaseMark
// tells the two apart.
constexpr PlayerField kWage{"Wage", kFullWage, Rule::Clamp, 0, 2000,
    "Trying to get Wage of neg player : '%d'", "Trying to give negative player wage: '%d,%d'"};
constexpr PlayerField kExperience{"Experience", {26, 16, 6}, Rule::Clamp, 0, 63,
    "Trying to get Experience of neg player : '%d'", "Trying to give negative player exp: '%d,%d'"};
constexpr PlayerField kMorale{"Morale", {26, 22, 6}, Rule::Clamp, 0, 60,
    "Trying to get Morale of neg player : '%d'", "Trying to give negative player morale: '%d,%d'",
    nullptr, Extra::Fixed, 60};
constexpr PlayerField kLoanList{"loan list", kFullLoanList, Rule::Flag, 0, 1,
    "Trying to get loan list of neg player : '%d'", "Trying to give negative player loanlist: '%d,%d'",
    "Trying excessive loanlist with player: '%d,%d'"};
constexpr PlayerField kSusp{"Susp", kFullSusp, Rule::Clamp, 0, 7,
    "Trying to get Susp of neg player : '%d'", "Trying to give negative player suspension: '%d,%d'"};
// Without a setMessage, setting the club of a negative player does nothing. The field has to stay
// a whole byte in both records, because the club shadow copies it as one.
constexpr PlayerField kClub{"Club", kFullClub, Rule::Clamp, 0, 255,
    "Trying to get Club of neg player : '%d'", nullptr, nullptr, Extra::Stored, 0, {2, 0, 8, 1}};
constexpr PlayerField kReputation{"Reputation", {30, 8, 6}, Rule::Clamp, 0, 63,
    "Trying to get Reputation of neg player : '%d'", "Trying to give negative player rep: '%d,%d'"};
constexpr PlayerField kRecuringInjury{"recuring injury", {30, 14, 1}, Rule::Flag, 0, 1,
    "Trying to get recuring injury of neg player : '%d'", "Trying to set recuring injury to player: '%d,%d'"};
constexpr PlayerField kCaretaker{"caretaker", {30, 15, 1}, Rule::Flag, 0, 1,
    "Trying to get caretaker of neg player : '%d'", "Trying to set negative player to caretaker at club: '%d,%d'"};
constexpr PlayerField kTraining{"Training", kFullTraining, Rule::Clamp, 0, 4095,
    "Trying to get Training of neg player : '%d'", "Trying to give negative player training: '%d,%d'"};
constexpr PlayerField kOnLoan{"OnLoan", kFullOnLoan, Rule::Flag, 0, 1,
    "Trying to get OnLoan of neg player : '%d'", "Trying to give negative player loan: '%d,%d'",
    "Trying excessive loanflag with player: '%d,%d'"};
constexpr PlayerField kBanwait{"banwait", {30, 29, 1}, Rule::Clamp, 0, 1,
    "Trying to get banwait of neg player : '%d'", "Trying to give negative player banwait: '%d,%d'"};
constexpr PlayerField kCaptain{"captain", {30, 30, 1}, Rule::Flag, 0, 1,
    "Trying to get captain of neg player : '%d'", "Trying to make negative player a captain club: '%d,%d'"};
constexpr PlayerField kInFlag{"InFlag", kFullInFlag, Rule::Flag, 0, 1,
    "Trying to get InFlag of neg player : '%d'", "Trying to give negative player injury: '%d,%d'",
    "Trying excessive injflag with player: '%d,%d'"};

constexpr PermField kSurname{"Surname", kPermSurname, Rule::LowBits, 0, 0,
    "Trying to get Surname of neg player : '%d'"};
constexpr PermField kSide{"Side", kPermSide, Rule::ZeroOutside, 0, 3,
    "Trying to get Side of neg player : '%d'", "Trying to give negative player side: '%d,%d'"};
constexpr PermField kPosition{"Position", kPermPosition, Rule::ZeroOutside, 0, 13,
    "Trying to get Position of neg player : '%d'", "Trying to give negative player an position at club: '%d,%d'"};
constexpr PermField kBidCount{"bid count", {0, 23, 9}, Rule::LowBits, 0, 0,
    "Trying to get negative player bidcount : '%d'", "Trying to give negative player a bid count at club: '%d,%d'"};
constexpr PermField kNationality{"Nationality", {4, 0, 8, 1}, Rule::ZeroOutside, 0, 102,
    "Trying to get Nationality of neg player : '%d'", "Trying to give negative player nation: '%d,%d'"};
constexpr PermField kPersonalityStats{"PersonalityStats", kPermPersonalityStats, Rule::LowBits, 0, 0,
    "Trying to get PersonalityStats of neg player : '%d'"};
constexpr PermField kTactic{"tactic", kPermTactic, Rule::LowBits, 0, 0, "Trying to get tactic of neg player : '%d'"};
// clang-format on

// Fields with rules of their own.
constexpr FullBits kFileId{8, 0, 16, 2};
constexpr FullBits kAbilityHigh = kFullAbilityHigh;
constexpr PermBits kAbilityLow = kPermAbilityLow;
constexpr FullBits kAge = kFullAge;
// Bits 10 to 15 of the first two bytes. The initial has bits 0 to 4 and the shirt bits 5 to 9, so
// the three fill the 16 bits and none can grow without moving another.
constexpr ExtraBits kExtraAgeCode{0, 10, 6, 2};
// Holds half the value, 0 to 50, which fits six bits where 100 would not.
constexpr FullBits kPerf{18, 0, 6};
constexpr FullBits kTxList = kFullTxList;
constexpr FullBits kShirt = kFullShirt;
constexpr ExtraBits kExtraShirt{0, 5, 5, 2};
// Start of a row of two-byte club numbers in the full record, one per cup.
constexpr int kCupTiedByte = 34;
constexpr FullBits kReleaseMark{4, 1, 1};

constexpr const char kBeyondGet[] = "Trying to get %s of player beyond the last : '%d'";
constexpr const char kBeyondSet[] = "Trying to give %s to player beyond the last: '%d,%d'";

// A negative number passes this test too, so callers must rule it out first. The array size is
// checked beside the count, so that a larger count cannot lead past the end of the array.
bool IsFullPlayer(int player) {
    return player < FullPlayerCount && player < kMaxFullPlayers;
}

// The ExtraPlayerRecord of a player at or above the full-player count, or -1 beyond the total.
int ExtraSlot(int player) {
    // With 4000 full players, player 4007 has slot 7. A full player's number gives a negative slot
    // and so -1 as well, which is why callers try IsFullPlayer first.
    int slot = player - FullPlayerCount;
    if (slot < 0 || slot >= kMaxExtraPlayers || player >= PlayerTotal || player >= kMaxPlayers) return -1;
    return slot;
}

// Holds for full and extra players alike. It lets negative numbers through, so GetPerm and SetPerm
// reject those beforehand.
bool HasPermRecord(int player) {
    return player < PlayerTotal && player < kMaxPlayers;
}

[[gnu::always_inline]] inline int32_t Adjust(Rule rule, int32_t lo, int32_t hi, int width,
                                             const char* warning, int32_t value, int player) {
    switch (rule) {
        case Rule::Clamp: return Clamp(value, lo, hi);
        case Rule::ZeroOutside: return ZeroOutside(value, lo, hi);
        case Rule::Flag:
            // The warning comes before the value is reduced, so it shows what the caller passed.
            if (value > 1 && warning) DataWarning(warning, value, player);
            return FlagBit(value);
        case Rule::LowBits: return LowBits(value, width);
    }
    return value;
}

// The negative test has to come first, as IsFullPlayer would accept the number and index before
// the array. A field that extra players lack reads as 0, which a caller cannot tell from a stored
// 0.
[[gnu::always_inline]] inline int32_t GetField(int16_t player, const PlayerField& f) {
    if (player < 0) DataError(f.getMessage, player);
    if (IsFullPlayer(player)) return static_cast<int32_t>(Read(PlayerRecords[player], f.bits));
    int slot = ExtraSlot(player);
    if (slot < 0) DataError(kBeyondGet, f.name, player);
    switch (f.extra) {
        case Extra::None: return 0;
        case Extra::Fixed: return f.extraValue;
        case Extra::Stored: return static_cast<int32_t>(Read(ExtraPlayerRecords[slot], f.extraBits));
    }
    return 0;
}

[[gnu::always_inline]] inline void SetField(int16_t player, int32_t value, const PlayerField& f) {
    // Adjusting comes before the checks, so error texts show the adjusted value, and a flag's
    // warning can appear even for a player who is then rejected.
    value = Adjust(f.rule, f.lo, f.hi, f.bits.width, f.warning, value, player);
    if (player < 0) {
        if (f.setMessage) DataError(f.setMessage, value, player);
        return;
    }
    if (IsFullPlayer(player)) {
        Write(PlayerRecords[player], f.bits, static_cast<uint32_t>(value));
        return;
    }
    int slot = ExtraSlot(player);
    if (slot < 0) DataError(kBeyondSet, f.name, value, player);
    // For fields that are None or Fixed the value is dropped without a message, so what is set for
    // an extra player need not read back.
    if (f.extra == Extra::Stored) Write(ExtraPlayerRecords[slot], f.extraBits, static_cast<uint32_t>(value));
}

[[gnu::always_inline]] inline int32_t GetPerm(int16_t player, const PermField& f) {
    if (player < 0) DataError(f.getMessage, player);
    if (!HasPermRecord(player)) DataError(kBeyondGet, f.name, player);
    return static_cast<int32_t>(Read(PlayerPermRecords[player], f.bits));
}

// Unlike SetField, this never ignores a negative player: he ends the run. The null passed to
// Adjust means that no permanent field warns about an excessive flag.
[[gnu::always_inline]] inline void SetPerm(int16_t player, int32_t value, const PermField& f) {
    value = Adjust(f.rule, f.lo, f.hi, f.bits.width, nullptr, value, player);
    if (player < 0) DataError(f.setMessage, value, player);
    if (!HasPermRecord(player)) DataError(kBeyondSet, f.name, value, player);
    Write(PlayerPermRecords[player], f.bits, static_cast<uint32_t>(value));
}

// Ends the run for a negative player or one beyond the total; true for a full player. Inlined, as
// the field helpers are: the getters that use it are called millions of times a season.
[[gnu::always_inline]] inline bool CheckPlayer(int16_t player, const char* negativeMessage,
                                               const char* name) {
    if (player < 0) DataError(negativeMessage, player);
    if (IsFullPlayer(player)) return true;
    if (ExtraSlot(player) < 0) DataError(kBeyondGet, name, player);
    // Once this has returned false, ExtraSlot is known to give a valid index for the player, so
    // the getters use its result without another test.
    return false;
}

// Ends the run for a negative player (with the setter's message and the value) or one beyond the
// total; the player's ExtraPlayerRecord slot, or -1 for a full player.
[[gnu::always_inline]] inline int SetterSlot(int16_t player, int32_t value, const char* negativeMessage,
                                             const char* name) {
    if (player < 0) DataError(negativeMessage, value, player);
    // Here -1 means a full player, whereas in ExtraSlot it means no extra record. The two cannot
    // be confused, because a missing player has ended the run before this returns.
    if (IsFullPlayer(player)) return -1;
    int slot = ExtraSlot(player);
    if (slot < 0) DataError(kBeyondSet, name, value, player);
    return slot;
}

} // namespace

// Defines a getter and setter pair for one description. As the description is a constant and the
// helpers are always inlined, the compiler can drop the branches a field does not need. Fields
// with extra work on either side are written out instead.
#define PLAYER_FIELD(Getter, Setter, field)                                                                  \
    int32_t Getter(int16_t player) {                                                                         \
        return GetField(player, field);                                                                      \
    }                                                                                                        \
    void Setter(int16_t player, int32_t value) {                                                             \
        SetField(player, value, field);                                                                      \
    }

PLAYER_FIELD(GetPlayerSaleStatus, SetPlayerSaleStatus, kSaleStatus)
PLAYER_FIELD(GetPlayerPhysicalStats, SetPlayerPhysicalStats, kPhysicalStats)
PLAYER_FIELD(GetPlayerAbilityCurve, SetPlayerAbilityCurve, kAbilityCurve)
PLAYER_FIELD(GetPlayerCareerGoals, SetPlayerCareerGoals, kCareerGoals)
PLAYER_FIELD(GetPlayerCareerApps, SetPlayerCareerApps, kCareerApps)
PLAYER_FIELD(GetPlayerDispoints, SetPlayerDisp, kDispoints)
PLAYER_FIELD(GetPlayerInitial, SetPlayerInitial, kInitial)
PLAYER_FIELD(GetPlayerBRClause, SetPlayerBRClause, kBRClause)
PLAYER_FIELD(GetPlayerRRClause, SetPlayerRRClause, kRRClause)
PLAYER_FIELD(GetPlayerIntDuty, SetPlayerIntDuty, kIntDuty)
PLAYER_FIELD(GetPlayerTxReq, SetPlayerTxReq, kTxReq)
PLAYER_FIELD(GetPlayerGoals, SetPlayerGoals, kGoals)
PLAYER_FIELD(GetPlayerTarrowby, SetPlayerTarrowby, kTarrowby)
PLAYER_FIELD(GetPlayerApps, SetPlayerApps, kApps)
PLAYER_FIELD(GetPlayerManager, SetPlayerManager, kManager)
PLAYER_FIELD(GetPlayerContract, SetPlayerContract, kContract)
PLAYER_FIELD(GetPlayerFatigue, SetPlayerFatigue, kFatigue)
PLAYER_FIELD(GetPlayerFitness, SetPlayerFitness, kFitness)
PLAYER_FIELD(GetPlayerCaps, SetPlayerCaps, kCaps)
PLAYER_FIELD(GetPlayerExperience, SetPlayerExp, kExperience)

int32_t GetPlayerWage(int16_t player) {
    return GetField(player, kWage);
}

// An ordinary wage also clears the release mark, so that its number is no longer taken for the
// club that released the player.
void SetPlayerWage(int16_t player, int32_t value) {
    SetField(player, value, kWage);
    if (player >= 0 && IsFullPlayer(player)) Write(PlayerRecords[player], kReleaseMark, 0);
}

void SetPlayerReleasedBy(int16_t player, int16_t club) {
    // The order matters: SetPlayerWage clears the mark, so it can be set only afterwards. Club 12
    // leaves 12 in the wage field with the mark at 1, and GetPlayerWage then answers 12 as well.
    // For an extra player nothing is stored.
    SetPlayerWage(player, club);
    if (player >= 0 && IsFullPlayer(player)) Write(PlayerRecords[player], kReleaseMark, 1);
}

// The mark keeps a player who earns 12 from counting as released by club 12. The tests before it
// also hold back negative numbers, for which GetPlayerWage would end the run.
bool WasPlayerReleasedBy(int16_t player, int16_t club) {
    return player >= 0 && IsFullPlayer(player) && Read(PlayerRecords[player], kReleaseMark) != 0 &&
           GetPlayerWage(player) == club;
}
PLAYER_FIELD(GetPlayerMorale, SetPlayerMorale, kMorale)
PLAYER_FIELD(GetPlayerLoanList, SetPlayerLoanList, kLoanList)
PLAYER_FIELD(GetPlayerSusp, SetPlayerSuspension, kSusp)
PLAYER_FIELD(GetPlayerReputation, SetPlayerRep, kReputation)
PLAYER_FIELD(GetPlayerRecuringInjury, SetPlayerRecuringInjury, kRecuringInjury)
PLAYER_FIELD(GetPlayerCaretaker, SetPlayerCaretaker, kCaretaker)
PLAYER_FIELD(GetPlayerOnLoan, SetPlayerLoanFlag, kOnLoan)
PLAYER_FIELD(GetPlayerBanwait, SetPlayerBanwait, kBanwait)
PLAYER_FIELD(GetPlayerCaptain, SetPlayerCaptain, kCaptain)
PLAYER_FIELD(GetPlayerInFlag, SetPlayerInjFlag, kInFlag)

// The international goals have no message: a negative or extra player is ignored.
int32_t GetPlayerIntGoals(int16_t player) {
    return GetField(player, kIntGoals);
}
void SetPlayerIntGoals(int16_t player, int32_t value) {
    SetField(player, value, kIntGoals);
}

int32_t GetPlayerSurname(int16_t player) {
    return GetPerm(player, kSurname);
}
int32_t GetPlayerSide(int16_t player) {
    return GetPerm(player, kSide);
}
void SetPlayerSide(int16_t player, int32_t value) {
    SetPerm(player, value, kSide);
}
// Gives the stored position only. A full player who was made manager still shows the position he
// played here; GetPlayerPositionOrManager takes the manager flag into account.
int32_t GetPlayerPosition(int16_t player) {
    return GetPerm(player, kPosition);
}
int32_t GetPlayerBidCount(int16_t player) {
    return GetPerm(player, kBidCount);
}
void SetPlayerBidCount(int16_t player, int32_t value) {
    SetPerm(player, value, kBidCount);
}
int32_t GetPlayerNationality(int16_t player) {
    return GetPerm(player, kNationality);
}
int32_t GetPlayerPersonalityStats(int16_t player) {
    return GetPerm(player, kPersonalityStats);
}
int32_t GetPlayerTactic(int16_t player) {
    return GetPerm(player, kTactic);
}

void SetPlayerNationality(int16_t player, int32_t value) {
    // The player is checked and the value stored first, so the warning below never stands for a
    // refused change.
    SetPerm(player, value, kNationality);
    // Accepted, but the nationality names stop at 95.
    if (value > 95 && value <= kNationality.hi)
        DataWarning("Warning: nationality %d of player %d has no name", value, player);
}

// Game creation passes players of 0 or more; anything else has no file id.
int32_t GetPlayerFileId(int16_t player) {
    if (player < 0 || !IsFullPlayer(player)) return -1;
    return static_cast<int32_t>(Read(PlayerRecords[player], kFileId));
}
// The value goes to Write without passing Adjust, so the caller has to keep it within the field's
// 16 bits. Extra players are passed over silently, matching the -1 the getter gives for them.
void SetPlayerFileId(int16_t player, int32_t value) {
    if (player < 0 || !IsFullPlayer(player)) return;
    Write(PlayerRecords[player], kFileId, static_cast<uint32_t>(value));
}

// A full player's value is split: the upper bits are in the full record, the lowest three in the
// permanent one. 249 is kept as 31 and 1, and 31 * 8 + 1 gives it back. An extra player has it
// whole in one field.
int32_t GetPlayerAbilityStats(int16_t player) {
    if (CheckPlayer(player, "Trying to get AbilityStats of neg player : '%d'", "AbilityStats"))
        return static_cast<int32_t>(Read(PlayerRecords[player], kAbilityHigh) * 8 +
                                    Read(PlayerPermRecords[player], kAbilityLow));
    return static_cast<int32_t>(Read(ExtraPlayerRecords[ExtraSlot(player)], kExtraAbilityStats));
}

void SetPlayerAbilityStats(int16_t player, int32_t value) {
    // Clamped before the player is checked, so the error text shows the clamped value.
    value = Clamp(value, 0, 249);
    int slot =
        SetterSlot(player, value, "Trying to give negative player ability stats: '%d,%d'", "AbilityStats");
    if (slot >= 0) {
        Write(ExtraPlayerRecords[slot], kExtraAbilityStats, static_cast<uint32_t>(value));
        return;
    }
    // Both writes belong together. Going from 100 (12 and 4) to 200 (25 and 0) with only the first
    // one would read back as 25 * 8 + 4 = 204.
    Write(PlayerRecords[player], kAbilityHigh, static_cast<uint32_t>(value) >> 3);
    Write(PlayerPermRecords[player], kAbilityLow, static_cast<uint32_t>(value) & 7);
}

int32_t GetPlayerAge(int16_t player) {
    if (CheckPlayer(player, "Trying to get negative player age : '%d'", "Age"))
        return static_cast<int32_t>(Read(PlayerRecords[player], kAge));
    int32_t code = static_cast<int32_t>(Read(ExtraPlayerRecords[ExtraSlot(player)], kExtraAgeCode));
    // An extra player in position 13 is left out of the yearly cycle: his age is the code plus 3
    // in every season.
    if (GetPlayerPosition(player) == 13) return code + 3;
    // Extra players run through the ages 3 .. 18 again and again, one step per season.
    uint32_t season = static_cast<uint16_t>(SeasonCalendar.SeasonNumber);
    // With code 7, season 8 gives 15 % 16 + 3 = 18, and season 9 starts again at 3. The sum is
    // unsigned, so the remainder cannot be negative.
    return static_cast<int32_t>((season + static_cast<uint32_t>(code)) % 16) + 3;
}

void SetPlayerAge(int16_t player, int32_t value) {
    value = ZeroOutside(value, 0, 63);
    int slot = SetterSlot(player, value, "Trying to give negative player an age at club: '%d,%d'", "Age");
    // The code is the age less 3, so 20 is stored as 17. The mask keeps the difference within the
    // six bits of the field.
    if (slot >= 0)
        Write(ExtraPlayerRecords[slot], kExtraAgeCode, static_cast<uint32_t>(value - 3) & 63);
    else
        Write(PlayerRecords[player], kAge, static_cast<uint32_t>(value));
}

// Extra players have no training field, so their age supplies the answer: 18 gives 18 * 208 =
// 3744. What SetPlayerTraining passes for them is dropped.
int32_t GetPlayerTraining(int16_t player) {
    if (CheckPlayer(player, kTraining.getMessage, kTraining.name))
        return static_cast<int32_t>(Read(PlayerRecords[player], kTraining.bits));
    // As if trained all his life.
    return GetPlayerAge(player) * 208;
}
void SetPlayerTraining(int16_t player, int32_t value) {
    SetField(player, value, kTraining);
}

int32_t GetPlayerPerf(int16_t player) {
    if (CheckPlayer(player, "Trying to get perf of neg player : '%d'", "perf"))
        return static_cast<int32_t>(Read(PlayerRecords[player], kPerf)) * 2;
    return 0;
}

void SetPlayerPerf(int16_t player, int32_t value) {
    // The limits apply to the half, so 100 is the highest value that is kept. Odd values lose one:
    // 77 is stored as 38 and read back as 76.
    value = Clamp(value / 2, 0, 50);
    // A negative player leaves here without an error, so the empty message in the next call is
    // never shown. That call still ends the run for a number beyond the total, and an extra
    // player's value is dropped.
    if (player < 0) return;
    if (SetterSlot(player, value, "", "perf") < 0)
        Write(PlayerRecords[player], kPerf, static_cast<uint32_t>(value));
}

int32_t GetPlayerTxList(int16_t player) {
    if (CheckPlayer(player, "Trying to get TxList of neg player : '%d'", "TxList"))
        return static_cast<int32_t>(Read(PlayerRecords[player], kTxList));
    return 0;
}

void SetPlayerTxList(int16_t player, int32_t value) {
    if (value > 1) value = 1;
    // An extra player is refused with a warning whatever the value is, even for 0.
    if (SetterSlot(player, value, "Trying to put negative player on txlist at club: '%d,%d'", "TxList") >=
        0) {
        DataWarning("Trying to put fixed player on tx list: '%d,%d'", value, player);
        return;
    }
    // A wage of 0 stands for a reserve, who cannot be listed. Passing 0 for him brings no warning,
    // but the flag is not written in that case either and keeps its old state.
    if (GetPlayerWage(player) == 0) {
        if (value != 0) DataWarning("Trying to put reserve player on tx list: '%d,%d'", value, player);
        return;
    }
    Write(PlayerRecords[player], kTxList, static_cast<uint32_t>(value) & 1);
}

int32_t GetPlayerShirt(int16_t player) {
    if (CheckPlayer(player, "Trying to get Shirt of neg player : '%d'", "Shirt"))
        return static_cast<int32_t>(Read(PlayerRecords[player], kShirt));
    return static_cast<int32_t>(Read(ExtraPlayerRecords[ExtraSlot(player)], kExtraShirt));
}

void SetPlayerShirt(int16_t player, int32_t value) {
    // Other setters bring a bad value into range, but this one ends the run. The test comes before
    // the player is looked at, so a bad shirt is reported first.
    if (value < 0 || value > 16) DataError("Trying excessive shirt '%d'", value);
    int slot = SetterSlot(player, value, "Trying to give negative player a shirt '%d'", "Shirt");
    if (slot >= 0)
        Write(ExtraPlayerRecords[slot], kExtraShirt, static_cast<uint32_t>(value));
    else
        Write(PlayerRecords[player], kShirt, static_cast<uint32_t>(value));
}

void SetPlayerPosition(int16_t player, int32_t value) {
    value = ZeroOutside(value, 0, 13);
    if (player < 0) DataError(kPosition.setMessage, value, player);
    // A full player made manager keeps the position he played.
    if (value == 13 && IsFullPlayer(player)) {
        // Only the flag changes here. Giving the player another position later does not clear it,
        // so GetPlayerPositionOrManager goes on answering 13 until SetPlayerManager sets it to 0.
        SetPlayerManager(player, 1);
        return;
    }
    SetPerm(player, value, kPosition);
}

int32_t GetPlayerPositionOrManager(int16_t player) {
    if (player < 0) DataError(kPosition.getMessage, player);
    // For an extra player this reads 0, since he has no manager flag; a manager among the extra
    // players shows through a stored position of 13.
    if (GetField(player, kManager)) return 13;
    return GetPerm(player, kPosition);
}

// Answers with the suspension number, 0 to 7, not just yes or no. While the banwait flag is set
// the answer is 0: a stored suspension of 3 stays in the record but does not count.
int32_t IsPlayerUnderSusp(int16_t player) {
    if (!CheckPlayer(player, "Trying to find if neg player is under susp : '%d'", "Susp")) return 0;
    const PlayerRecord& record = PlayerRecords[static_cast<size_t>(player)];
    return Read(record, kBanwait.bits) ? 0 : static_cast<int32_t>(Read(record, kSusp.bits));
}

PlayerSquadFields GetPlayerSquadFields(int16_t player) {
    // Nearly every player asked about is a full player with both records: one test covers every
    // check the getters would make, and the fields are read straight from the records. The rest
    // take the getters' own path, with their errors.
    if (player >= 0 && IsFullPlayer(player) && HasPermRecord(player)) {
        const PlayerRecord& record = PlayerRecords[static_cast<size_t>(player)];
        const auto position =
            static_cast<int32_t>(Read(PlayerPermRecords[static_cast<size_t>(player)], kPosition.bits));
        // The manager flag decides role, and the Tarrowby flag decides whether position follows
        // it. With both flags and a stored position of 5, role is 13 and position 5, so the
        // remaining fields are filled. With the manager flag alone both are 13, and the early
        // return leaves the rest at their initial values.
        PlayerSquadFields f{Read(record, kManager.bits) ? 13 : position, 0};
        f.position = Read(record, kTarrowby.bits) ? position : f.role;
        if (f.position == 13) return f;
        f.injured = Read(record, kInFlag.bits) != 0;
        f.suspension = Read(record, kBanwait.bits) ? 0 : static_cast<int32_t>(Read(record, kSusp.bits));
        f.wage = static_cast<int32_t>(Read(record, kWage.bits));
        return f;
    }
    // This path has to give the same answers as the one above, so a change to a rule belongs in
    // both.
    PlayerSquadFields f{GetPlayerPositionOrManager(player), 0};
    f.position = GetField(player, kTarrowby) ? GetPerm(player, kPosition) : f.role;
    if (f.position == 13) return f;
    f.injured = GetField(player, kInFlag) != 0;
    f.suspension = IsPlayerUnderSusp(player);
    // An extra player has no wage field, so his wage keeps its initial value.
    if (player < FullPlayerCount) f.wage = GetField(player, kWage);
    return f;
}

void ChangePlayerMorale(int16_t player, int32_t percentage) {
    if (player < 0) DataError("Trying to change negative player morale: '%d,%d'", percentage, player);
    // An extra player's morale is fixed at 60, so there is nothing to change. The negative case
    // was dealt with just before, which is why the message is empty.
    if (!CheckPlayer(player, "", "Morale")) return;
    int32_t morale = GetPlayerMorale(player);
    if (percentage < 0) {
        // Harder on a player far from home.
        int32_t clubNation = GetClubNation(static_cast<int16_t>(GetPlayerClub(player)));
        if (NationalityGroup(clubNation) != NationalityGroup(GetPlayerNationality(player))) percentage *= 2;
        // Morale 40 at -10 percent loses 400 / 100 + 1 = 5, or 9 once the percentage is doubled.
        // The added 1 makes a change count even when the share rounds down to 0, so morale can
        // also rise from 0.
        morale -= (-percentage * morale) / 100 + 1;
    } else if (percentage > 0) {
        morale += (percentage * morale) / 100 + 1;
    }
    // The sum may lie below 0 or above 60 at this point; the setter's clamp brings it back into
    // range.
    SetPlayerMorale(player, morale);
}

// Searches the loan slots in order and takes the first that holds the player. Call it only for a
// player who is on loan, because finding no slot ends the run.
int32_t GetPlayerLoanClub(int16_t player) {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot)
        if (GetLoanPlayer(slot) == player) return GetLoanClub(slot);
    DataError("Player has loan flag set but no loan club: '%d'", player);
}

namespace {

// Every player's club byte side by side, by player number: the walk over one club's players reads
// 10,000 bytes in place of 10,000 records. SetPlayerClub keeps it in step; the writers that replace
// records whole (a load, the clearing before a new game) call RebuildPlayerClubShadow; and a change
// of the player counts, which moves the line between full and extra records, rebuilds it before the
// next walk.
struct PlayerClubShadow {
    std::array<uint8_t, kMaxPlayers> club{};
    uint16_t fullCount = 0; // the counts it was built for
    uint16_t total = 0;
    // Needed beside the counts: before the first rebuild both are 0 and would match an empty
    // database.
    bool built = false;
};
PlayerClubShadow g_clubShadow;

// The players the walk looks at: the full records below fullEnd, the extra ones from the
// full-player count to extraEnd.
int32_t FullWalkEnd() {
    return std::min<int32_t>(FullPlayerCount, kMaxFullPlayers);
}
// These are the limits of ExtraSlot, expressed as an end. The result may be below FullPlayerCount
// when there are no usable extra records, and the loops over them then do not run.
int32_t ExtraWalkEnd() {
    return std::min({static_cast<int32_t>(PlayerTotal), FullPlayerCount + kMaxExtraPlayers, kMaxPlayers});
}

// The shadow is filled and compared with raw record bytes, not through Read, which works only
// while the club occupies a whole byte in both records.
static_assert(kClub.bits.bit == 0 && kClub.bits.width == 8);
static_assert(kClub.extraBits.bit == 0 && kClub.extraBits.width == 8);
constexpr size_t kClubByte = kClub.bits.byte;
constexpr size_t kExtraClubByte = kClub.extraBits.byte;

// Only the counts are compared. A club byte written straight into a record goes unnoticed here, so
// such a writer has to call the rebuild itself.
void EnsureClubShadow() {
    if (g_clubShadow.built && g_clubShadow.fullCount == FullPlayerCount && g_clubShadow.total == PlayerTotal)
        return;
    RebuildPlayerClubShadow();
}

// The first player in [from, end) whose shadow byte is the club, or end.
int32_t FindInShadow(uint8_t club, int32_t from, int32_t end) {
    // An empty range must not reach memchr, as a negative length would turn into a huge size_t.
    // Returning the larger bound keeps the caller's position from moving back.
    if (from >= end) return std::max(from, end);
    const uint8_t* base = g_clubShadow.club.data();
    const void* hit = std::memchr(base + from, club, static_cast<size_t>(end - from));
    return hit ? static_cast<int32_t>(static_cast<const uint8_t*>(hit) - base) : end;
}

} // namespace

int32_t GetPlayerClub(int16_t player) {
    return GetField(player, kClub);
}

// A value of 300 is stored as 255, and reading it back gives the shadow 255 too. Copying the
// argument instead would cut it to 44, and the walk would find the player at the wrong club.
void SetPlayerClub(int16_t player, int32_t value) {
    SetField(player, value, kClub);
    // Read back: the field as stored, whether full or extra record (a negative player stores nothing).
    if (player >= 0 && player < kMaxPlayers)
        g_clubShadow.club[static_cast<size_t>(player)] = static_cast<uint8_t>(GetField(player, kClub));
}

void RebuildPlayerClubShadow() {
    g_clubShadow.club.fill(0);
    const int32_t fullEnd = FullWalkEnd();
    for (int32_t p = 0; p < fullEnd; ++p)
        g_clubShadow.club[static_cast<size_t>(p)] = PlayerRecords[static_cast<size_t>(p)][kClubByte];
    // The shadow is indexed by player number but the extra records by slot, hence the subtraction.
    // Bytes beyond both ranges keep the 0 from the fill and are never searched, since the walks
    // use the same ends.
    for (int32_t p = FullPlayerCount; p < ExtraWalkEnd(); ++p)
        g_clubShadow.club[static_cast<size_t>(p)] =
            ExtraPlayerRecords[static_cast<size_t>(p - FullPlayerCount)][kExtraClubByte];
    g_clubShadow.fullCount = FullPlayerCount;
    g_clubShadow.total = PlayerTotal;
    g_clubShadow.built = true;
}

// Finds club changes that bypassed both SetPlayerClub and the rebuild. Changed player counts do
// not make it fail, because the first call rebuilds the shadow for them before the comparison.
bool PlayerClubShadowInStep() {
    EnsureClubShadow();
    const int32_t fullEnd = FullWalkEnd();
    for (int32_t p = 0; p < fullEnd; ++p)
        if (g_clubShadow.club[static_cast<size_t>(p)] != PlayerRecords[static_cast<size_t>(p)][kClubByte])
            return false;
    for (int32_t p = FullPlayerCount; p < ExtraWalkEnd(); ++p)
        if (g_clubShadow.club[static_cast<size_t>(p)] !=
            ExtraPlayerRecords[static_cast<size_t>(p - FullPlayerCount)][kExtraClubByte])
            return false;
    return true;
}

// To visit a whole club, start at 0 and pass each result plus 1 until -1 comes back. Players come
// in rising order, full ones before extra ones, and each call is one or two memory searches.
int16_t NextPlayerOfClub(int32_t club, int32_t from) {
    if (from < 0) from = 0;
    EnsureClubShadow();
    const int32_t fullEnd = FullWalkEnd();
    const int32_t extraEnd = ExtraWalkEnd();
    // A club beyond a byte's range holds no player.
    const bool byteClub = club >= 0 && club <= 255;
    // The cast turns 256 into 0, so wanted may be used only where byteClub holds; otherwise club
    // 256 would find the players of club 0.
    const auto wanted = static_cast<uint8_t>(club);
    if (byteClub) {
        const int32_t full = FindInShadow(wanted, from, fullEnd);
        if (full < fullEnd) return static_cast<int16_t>(full);
    }
    int32_t p = std::max(from, fullEnd);
    // If FullPlayerCount exceeds kMaxFullPlayers, p can be a number between the two that has no
    // record. The search of the extra records is then skipped, and the test at the end reports the
    // number.
    if (p >= FullPlayerCount) {
        p = byteClub ? FindInShadow(wanted, p, extraEnd) : std::max(p, extraEnd);
        if (p < extraEnd) return static_cast<int16_t>(p);
    }
    // A walk that found nobody but stopped short of PlayerTotal has met a player without a record,
    // which ends the run. -1 means that every player up to the total was covered.
    if (p < PlayerTotal) DataError(kBeyondGet, kClub.name, p);
    return -1;
}

int32_t GetPlayerCupTied(int16_t player, int32_t cup) {
    if (player < 0) DataError("Trying to get cup of neg player : '%d'", player);
    if (cup < 0 || cup >= kCupCount) DataError("Trying to get illegal cup: '%d,%d'", cup, player);
    // An extra player has no row of cups, so his own club is the answer for each cup.
    if (!CheckPlayer(player, "", "cup tied club")) return GetPlayerClub(player);
    return static_cast<int32_t>(LoadU16(PlayerRecords[player].data() + kCupTiedByte + 2 * cup));
}

void SetPlayerCupTied(int16_t player, int32_t club, int32_t cup) {
    // A negative club would turn into a large number in the 16-bit field, so it ends the run just
    // as a bad cup does.
    if (cup < 0 || cup >= kCupCount || club < 0)
        DataError("Trying to give illegal cup: '%d,%d'", cup, player);
    // For an extra player the value is dropped, in keeping with the getter, which answers with his
    // club.
    if (SetterSlot(player, club, "Trying to give negative player cup tied: '%d,%d'", "cup tied club") >= 0)
        return;
    StoreU16(PlayerRecords[player].data() + kCupTiedByte + 2 * cup, static_cast<uint32_t>(club));
}

int16_t ReturnPlayerTactic(int16_t player) {
    return static_cast<int16_t>(GetPlayerTactic(player));
}

int16_t FindClubManager(int16_t club) {
    // A negative club passes this test, but the walk finds no player for it, so the result is
    // kNoClubManager as well.
    if (club >= kClubNumbers) return kNoClubManager;
    int16_t playingManager = -1;
    for (int16_t player = NextPlayerOfClub(club, 0); player >= 0;
         player = NextPlayerOfClub(club, player + 1)) {
        // This number also serves as the answer for a club without a manager, so the player who
        // bears it must not be returned as one.
        if (player == kNoClubManager) continue;
        if (GetPlayerPositionOrManager(player) == kManagerPosition) return player;
        // A player in the manager's position is returned at once. The first Tarrowby player is
        // only remembered, and he is the answer if the walk through the whole club finds no such
        // manager.
        if (playingManager < 0 && GetPlayerTarrowby(player)) playingManager = player;
    }
    return playingManager >= 0 ? playingManager : kNoClubManager;
}
