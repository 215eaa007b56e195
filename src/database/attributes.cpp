/*
 * Turns the few packed fields of a player's records into stats 0 to 21, and builds the random
 * tables those stats are looked up in. An ability stat is a profile byte plus an age curve's
 * value, a physical stat a profile byte less one, and a personality stat the profile byte alone.
 * The getters and PlayerStatSheet share three FromFields functions and differ in how they fetch
 * the fields and report bad arguments. The builders draw from one GameRandom sequence, so their
 * order decides the tables, and BuildPhysicalProfiles must run before BuildAgeCurveTable, which
 * sorts its pace bytes. The last two functions check raw table and record bytes before rows are
 * used as indexes.
 */
#include "database/attributes.h"

#include <array>
#include <cstring>

#include "database/dataerror.h"
#include "database/player.h"
#include "platform/bytes.h"
#include "platform/poll.h"
#include "platform/random.h"

// A row holds a rate, a spread and an offset. StatCurveTable stores row numbers into this table,
// so reordering the rows changes what its entries mean.
std::array<std::array<int16_t, 3>, kAgeCurveRows> AgeCurveTable{};
// Flat, by curve row, then column, then position: row 2, column 3, position 5 is word 2 * 8 * 13 +
// 3 * 13 + 5 = 252.
std::array<uint16_t, kStatCurveWords> StatCurveTable{};
std::array<std::array<uint8_t, 8>, kProfileRows> AbilityProfileTable{};
std::array<std::array<uint8_t, 7>, kProfileRows> PhysicalProfileTable{};
std::array<std::array<uint8_t, 7>, kProfileRows> PersonalityProfileTable{};
// For each position, the ability profile rows in rising order of PositionWeight. It is derived
// from AbilityProfileTable and goes stale when that changes, until BuildPositionProfileIndex runs
// again.
std::array<std::array<int16_t, kProfileRows>, kStatPositions> PositionProfileIndex{};

namespace {

constexpr int kExchangePasses = 250;
// The x at which two age curves are compared for sorting. Rate and offset both differ between
// rows, so two curves may rank the other way round at another x.
constexpr int16_t kSortPoint = 728;

// Ability stats 6 and 7 swap columns (and profile bytes); the physical stats keep their own order.
constexpr std::array<int, 8> kAbilityColumn{0, 1, 2, 3, 4, 5, 7, 6};
// This maps the curve column alone: stat 10 reads column 3 and stat 11 column 2, while
// PhysicalFromFields takes profile byte k - 8 unmapped.
constexpr std::array<int, 7> kPhysicalColumn{0, 1, 3, 2, 4, 5, 6};

// The integer square roots of every value a curve can take (its low 16 bits, when not negative): the
// stats read the curves millions of times a season.
constexpr std::array<uint8_t, 32768> kCurveRoots = [] {
    std::array<uint8_t, 32768> roots{};
    int32_t root = 0;
    // The root carries over from one value to the next and only grows, which keeps the
    // compile-time work linear. It ends at 181, as 182 * 182 is 33124, so a byte holds it.
    for (int32_t value = 0; value < 32768; ++value) {
        while ((root + 1) * (root + 1) <= value) ++root;
        roots[static_cast<size_t>(value)] = static_cast<uint8_t>(root);
    }
    return roots;
}();
static_assert(kCurveRoots[0] == 0 && kCurveRoots[3] == 1 && kCurveRoots[4] == 2 && kCurveRoots[32767] == 181);

const std::array<int16_t, 3>& AgeCurveRow(int32_t row) {
    if (row < 0 || row >= kAgeCurveRows) DataError("Accessing age curve row: '%d'", row);
    return AgeCurveTable[static_cast<size_t>(row)];
}

// The curve's square root of t taken as a 16-bit number: its low 16 bits decide, so a large t wraps.
int16_t CurveValue(int64_t t) {
    // 40000 becomes -25536 and gives 0, while 70000 wraps to 4464 and gives 66. A negative t can
    // wrap upwards too: -40000 becomes 25536 and gives 159.
    auto low = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(t) & 0xFFFF));
    return low < 0 ? int16_t{0} : static_cast<int16_t>(kCurveRoots[static_cast<size_t>(low)]);
}

int32_t ProfileRow(int32_t row, const char* table) {
    if (row < 0 || row >= kProfileRows) DataError("Accessing %s profile row: '%d'", table, row);
    return row;
}

// The AgeCurveTable row for a curve row, column and position. A Position of 13 (or a raw 14 or 15)
// reads on into the next column; a word past the end of the table counts as curve row 0.
int16_t StatCurveEntry(int32_t curveRow, int column, int32_t position) {
    // The parts are not checked one by one, only the final word: column 2 with position 13 gives 2
    // * 13 + 13 = 39, which is column 3, position 0.
    int32_t word = curveRow * kStatCurveColumns * kStatPositions + column * kStatPositions + position;
    if (word < 0 || word >= kStatCurveWords) return 0;
    return static_cast<int16_t>(StatCurveTable[static_cast<size_t>(word)]);
}

void CheckStatPlayer(int16_t player, int16_t k, const char* negative, const char* missing) {
    // Both messages take the player and then the stat number, so a text passed in must have two %d
    // in that order.
    if (player < 0) DataError(negative, player, k);
    if (player >= PlayerTotal) DataError(missing, player, k);
}

// The record fields the stats are computed from, as their getters give them.
struct PlayerStatFields {
    int32_t abilityCurve;
    // A row of AbilityProfileTable. A full player's is split over two records, high part times 8
    // plus low part: 20 and 5 give row 165.
    int32_t abilityStats;
    int32_t physicalStats;
    int32_t personalityStats;
    int32_t position;
    // Initial and surname matter only through their sum with personalityStats, so SheetFields can
    // put both in here and leave surname at 0.
    int32_t initial;
    int32_t surname;
    int32_t age;
};

// The stats are read millions of times a season, nearly always of a full player: for one
// (HasFullRecords) each kind reads just its own fields straight from the records, in place of a
// getter per field that checks the player again.
int32_t FullBits(int16_t player, Field<kPlayerRecordSize> f) {
    // There is no bounds check here or in PermBits, so the caller must have had a yes from
    // HasFullRecords first.
    return static_cast<int32_t>(Read(PlayerRecords[static_cast<size_t>(player)], f));
}
int32_t PermBits(int16_t player, Field<kPlayerPermRecordSize> f) {
    return static_cast<int32_t>(Read(PlayerPermRecords[static_cast<size_t>(player)], f));
}
PlayerStatFields FullAbilityFields(int16_t player) {
    // AbilityFromFields reads just the three fields set below; the others stay 0 and must not be
    // relied on.
    PlayerStatFields f{};
    f.abilityCurve = FullBits(player, kFullAbilityCurve);
    f.position = PermBits(player, kPermPosition);
    f.abilityStats = FullBits(player, kFullAbilityHigh) * 8 + PermBits(player, kPermAbilityLow);
    return f;
}
PlayerStatFields FullPhysicalFields(int16_t player) {
    PlayerStatFields f{};
    f.initial = FullBits(player, kFullInitial);
    f.surname = PermBits(player, kPermSurname);
    // Needed for a physical stat as well, since the personality row is part of the sum that picks
    // the physical curve row.
    f.personalityStats = PermBits(player, kPermPersonalityStats);
    f.position = PermBits(player, kPermPosition);
    f.physicalStats = FullBits(player, kFullPhysicalStats);
    f.age = FullBits(player, kFullAge);
    f.abilityCurve = FullBits(player, kFullAbilityCurve);
    return f;
}

// The stats from their fields, the player and the stat number checked. Only a profile or curve row
// outside its table can still end the run, in this order.
int16_t AbilityFromFields(int16_t k, int16_t x, const PlayerStatFields& f) {
    // The one mapped column serves both the curve and the profile byte, so the two stay paired:
    // stat 6 reads column 7 in both tables.
    int column = kAbilityColumn[static_cast<size_t>(k)];
    int16_t curve = StatCurveEntry(f.abilityCurve, column, f.position);
    int32_t row = ProfileRow(f.abilityStats, "ability");
    int32_t stat = AbilityProfileTable[static_cast<size_t>(row)][static_cast<size_t>(column)] +
                   GetAgeCurveValue(curve, x);
    // Only the top needs a limit, since neither term can be negative: a profile byte of 30 and a
    // curve value of 80 make 110, cut to 100.
    return static_cast<int16_t>(stat > 100 ? 100 : stat);
}

int16_t PhysicalFromFields(int16_t k, int16_t age, const PlayerStatFields& f) {
    // The mask drops bits 1 and 2 and everything above the low byte, so the row is at most 249
    // whatever the sum: 300 gives 40.
    int32_t curveRow = (f.initial + f.surname + f.personalityStats) & 0xF9;
    int16_t curve = StatCurveEntry(curveRow, kPhysicalColumn[static_cast<size_t>(k - 8)], f.position);
    int32_t row = ProfileRow(f.physicalStats, "physical");
    int32_t base = PhysicalProfileTable[static_cast<size_t>(row)][static_cast<size_t>(k - 8)];
    int32_t d = GetAgeDeclineValue(curve, age);
    int32_t stat;
    if (k == kStatResilience || (k == kStatAgility && f.position == 0)) {
        // These stats lose only a quarter of the decline, rounded down: a decline of 7 costs 1
        // point.
        stat = base - d / 4;
    } else if (k == kStatStamina) {
        // The higher the ability curve row, the less stamina falls. With d = 60, row 0 loses 120,
        // row 125 loses the plain 60 and row 200 loses 24.
        stat = base - ((250 - f.abilityCurve) * 2 * d) / 250;
    } else {
        stat = base - d;
    }
    // A decline larger than the profile byte would give a negative stat, so it stops at 0.
    return static_cast<int16_t>(stat < 0 ? 0 : stat);
}

int16_t PersonalityFromFields(int16_t k, const PlayerStatFields& f) {
    // No curve is read here, so neither age nor training moves a personality stat.
    int32_t row = ProfileRow(f.personalityStats, "personality");
    return PersonalityProfileTable[static_cast<size_t>(row)][static_cast<size_t>(k - 15)];
}

bool IsAbility(int16_t k) {
    // The three range tests guard the indexes k, k - 8 and k - 15 in the FromFields functions,
    // which do not check k themselves.
    return k >= 0 && k <= 7;
}
bool IsPhysical(int16_t k) {
    return k >= 8 && k <= 14;
}
bool IsPersonality(int16_t k) {
    return k >= 15 && k <= 21;
}

// The plain paths: every field through its getter, with the getters' checks and errors. The public
// stats take them for any player ReadFullPlayerStatFields does not serve, and for a bad stat number.
int16_t AbilityStat(int16_t player, int16_t k, int16_t x, const char* negative, const char* missing) {
    // The player is checked before the stat number, so when both are bad the player's message is
    // the one raised.
    CheckStatPlayer(player, k, negative, missing);
    if (!IsAbility(k)) DataError("Accessing as ability: '%d'", k);
    PlayerStatFields f{};
    f.abilityCurve = GetPlayerAbilityCurve(player);
    f.position = GetPlayerPosition(player);
    f.abilityStats = GetPlayerAbilityStats(player);
    return AbilityFromFields(k, x, f);
}

int16_t AbilityStatX(int16_t player) {
    // Callers work this out as an argument, before AbilityStat has checked the player. The 0 for a
    // bad player keeps the getters from being called, so AbilityStat can raise its own message.
    if (player >= 0 && player < PlayerTotal)
        return static_cast<int16_t>((GetPlayerTraining(player) / 2 + GetPlayerCareerApps(player)) / 2);
    return 0;
}

int16_t PhysicalStat(int16_t player, int16_t k, int16_t age, bool ownAge, const char* missing) {
    // The curve row comes first, so a negative player ends with the initial's message.
    PlayerStatFields f{};
    f.initial = GetPlayerInitial(player);
    f.surname = GetPlayerSurname(player);
    f.personalityStats = GetPlayerPersonalityStats(player);
    if (player >= PlayerTotal) DataError(missing, player, k);
    if (!IsPhysical(k)) DataError("Accessing as physical: '%d'", k);
    f.position = GetPlayerPosition(player);
    f.physicalStats = GetPlayerPhysicalStats(player);
    f.age = GetPlayerAge(player);
    f.abilityCurve = GetPlayerAbilityCurve(player);
    // With ownAge the player's recorded age is used and the age argument is ignored; the potential
    // getters pass false to ask about another age.
    return PhysicalFromFields(k, ownAge ? static_cast<int16_t>(f.age) : age, f);
}

int16_t PersonalityStat(int16_t player, int16_t k) {
    CheckStatPlayer(player, k, "Trying to get Personality stat of negative player : '%d,%d'",
                    "Trying to get Personality stat of non existent player : '%d,%d'");
    if (!IsPersonality(k)) DataError("Accessing as personality: '%d'", k);
    PlayerStatFields f{};
    f.personalityStats = GetPlayerPersonalityStats(player);
    return PersonalityFromFields(k, f);
}

constexpr const char kAbilityNegative[] = "Trying to get Ability stat of negative player : '%d,%d'";
constexpr const char kAbilityMissing[] = "Trying to get Ability stat of non existent player : '%d,%d'";
constexpr const char kAbilityPotentialNegative[] =
    "Trying to get Ability potential stat of negative player : '%d,%d'";
constexpr const char kAbilityPotentialMissing[] =
    "Trying to get Ability potential stat of non existent player : '%d,%d'";
constexpr const char kPhysicalMissing[] = "Trying to get Physical stat of non existent player : '%d,%d'";
constexpr const char kPhysicalPotentialMissing[] =
    "Trying to get Physical potential stat of non existent player : '%d,%d'";

int16_t PotentialX(int16_t age) {
    return static_cast<int16_t>(age * 208 / 2);
}

int32_t Draw(int32_t n) {
    // The remainder runs from 0 to n - 1 for a non-negative GameRandom, and n must not be 0. Each
    // call moves the shared random sequence on by one step.
    return GameRandom() % n;
}

// 250 passes over the neighbours 0..249, swapping a pair when the first is greater.
template <typename Greater, typename Swap> void ExchangeSort(Greater greater, Swap swap) {
    // A pass carries the greatest remaining item to the end, so 250 passes fully sort 250 rows.
    // Equal neighbours are not swapped and keep their order, provided greater is a strict
    // comparison.
    for (int pass = 0; pass < kExchangePasses; ++pass)
        for (int j = 0; j < kProfileRows - 1; ++j)
            if (greater(j)) swap(j);
}

int32_t PositionWeight(int position, const std::array<uint8_t, 8>& b) {
    // The factors of each case add up to 100. For position 1, b[2] = 40 and b[3] = 20 give 2800 +
    // 600 = 3400. Only the order within one position matters to the index; the default serves
    // position 12.
    switch (position) {
        case 0: return 100 * b[0];
        case 1: return 70 * b[2] + 30 * b[3];
        case 2: return 70 * b[2] + 30 * b[1];
        case 3: return 55 * b[2] + 45 * b[3];
        case 4: return 60 * b[2] + 40 * b[3];
        case 5: return 30 * b[2] + 70 * b[3];
        case 6: return 40 * b[2] + 60 * b[3];
        case 7: return 100 * b[3];
        case 8: return 40 * b[4] + 50 * b[3] + 10 * b[5];
        case 9: return 30 * b[5] + 70 * b[3];
        case 10: return 40 * b[1] + 60 * b[4];
        case 11: return 20 * b[1] + 80 * b[4];
        default: return 10 * b[5] + 90 * b[4];
    }
}

// How each column of a stat-curve row is filled per position: the row's own curve i, a part of it,
// or a part of a fresh draw r = GameRandom() % i.
enum class Curve : uint8_t { Zero, I, IHalf, IThreeQuarters, R, RHalf, RQuarter, RSixth, REighth };
using C = Curve;
// Indexed by position first, then column. Zero does not mean no effect: it picks age curve row 0,
// which ranks lowest at the sort point once the table is sorted.
constexpr std::array<std::array<Curve, kStatCurveColumns>, kStatPositions> kCurveFill{{
    {C::I, C::RHalf, C::REighth, C::REighth, C::REighth, C::REighth, C::REighth, C::RHalf},
    {C::Zero, C::RHalf, C::I, C::IHalf, C::RHalf, C::R, C::R, C::I},
    {C::Zero, C::I, C::I, C::R, C::RHalf, C::REighth, C::R, C::RHalf},
    {C::Zero, C::RQuarter, C::I, C::IHalf, C::RHalf, C::I, C::R, C::I},
    {C::Zero, C::I, C::I, C::IThreeQuarters, C::RQuarter, C::RHalf, C::R, C::R},
    {C::Zero, C::RQuarter, C::IHalf, C::I, C::R, C::RHalf, C::R, C::R},
    {C::Zero, C::REighth, C::IThreeQuarters, C::I, C::RHalf, C::REighth, C::RHalf, C::RHalf},
    {C::Zero, C::REighth, C::RQuarter, C::I, C::R, C::R, C::I, C::I},
    {C::Zero, C::REighth, C::RQuarter, C::I, C::I, C::I, C::R, C::I},
    {C::Zero, C::REighth, C::RHalf, C::I, C::I, C::I, C::R, C::I},
    {C::Zero, C::I, C::RSixth, C::I, C::I, C::REighth, C::RHalf, C::R},
    {C::Zero, C::I, C::REighth, C::RHalf, C::I, C::R, C::RHalf, C::R},
    {C::Zero, C::R, C::REighth, C::RQuarter, C::I, C::I, C::RHalf, C::I},
}};

int32_t CurveEntry(Curve fill, int32_t i) {
    // The R kinds use up one draw and the others none, so changing a fill shifts later random
    // results too. For i = 100, IThreeQuarters gives 75 and REighth 0 to 12.
    switch (fill) {
        case Curve::Zero: return 0;
        case Curve::I: return i;
        case Curve::IHalf: return i * 1 / 2;
        case Curve::IThreeQuarters: return i * 3 / 4;
        case Curve::R: return Draw(i);
        case Curve::RHalf: return Draw(i) / 2;
        case Curve::RQuarter: return Draw(i) / 4;
        case Curve::RSixth: return Draw(i) / 6;
        case Curve::REighth: return Draw(i) / 8;
    }
    return 0;
}

} // namespace

int16_t GetAgeCurveValue(int16_t row, int16_t x) {
    const auto& curve = AgeCurveRow(row);
    // With x = 1872, rate 10 and offset 0, t is 7488 and the value 86. The 64-bit start keeps the
    // product from overflowing before CurveValue wraps it.
    return CurveValue(int64_t{2} * x * curve[kAgeCurveRate] / 5 - curve[kAgeCurveOffset]);
}

int16_t GetAgeDeclineValue(int16_t row, int16_t age) {
    const auto& curve = AgeCurveRow(row);
    // At age 30, rate 10 and offset 300, t is 5200 - 300 = 4900 and the decline 70. While the
    // product is below the offset, t is negative and small, and the decline is 0.
    return CurveValue(int64_t{age} * 52 * curve[kAgeCurveRate] / 3 - curve[kAgeCurveOffset]);
}

// Each stat of a full player is computed from fields read in place (FullAbilityFields and the
// rest) exactly as the plain path computes it from the getters; tests/database/attributes_test.cpp
// holds the two in agreement.
int16_t GetPlayerAbilityStat(int16_t player, int16_t k) {
    // The stat number is tested first so that a bad one falls through to AbilityStat, which raises
    // the error. Training 40 and 30 appearances make x = (20 + 30) / 2 = 25.
    if (IsAbility(k) && HasFullRecords(player)) {
        int32_t training = FullBits(player, kFullTraining);
        int32_t apps = FullBits(player, kFullCareerApps);
        return AbilityFromFields(k, static_cast<int16_t>((training / 2 + apps) / 2),
                                 FullAbilityFields(player));
    }
    return AbilityStat(player, k, AbilityStatX(player), kAbilityNegative, kAbilityMissing);
}

int16_t GetPlayerAbilityStat2(int16_t player, int16_t k, int16_t apps, int16_t training) {
    // The caller's appearances and training replace the recorded ones; the profile, curve and
    // position still come from the player.
    auto x = static_cast<int16_t>((training / 2 + apps) / 2);
    if (IsAbility(k) && HasFullRecords(player)) return AbilityFromFields(k, x, FullAbilityFields(player));
    return AbilityStat(player, k, x, kAbilityNegative, kAbilityMissing);
}

int16_t GetPlayerAbilityPotential(int16_t player, int16_t k, int16_t age) {
    if (IsAbility(k) && HasFullRecords(player))
        return AbilityFromFields(k, PotentialX(age), FullAbilityFields(player));
    return AbilityStat(player, k, PotentialX(age), kAbilityPotentialNegative, kAbilityPotentialMissing);
}

int16_t GetPlayerPhysicalStat(int16_t player, int16_t k) {
    if (IsPhysical(k) && HasFullRecords(player)) {
        PlayerStatFields f = FullPhysicalFields(player);
        return PhysicalFromFields(k, static_cast<int16_t>(f.age), f);
    }
    return PhysicalStat(player, k, 0, true, kPhysicalMissing);
}

int16_t GetPlayerPhysicalPotential(int16_t player, int16_t k, int16_t age) {
    if (IsPhysical(k) && HasFullRecords(player))
        return PhysicalFromFields(k, age, FullPhysicalFields(player));
    return PhysicalStat(player, k, age, false, kPhysicalPotentialMissing);
}

int16_t GetPlayerPersonalityStat(int16_t player, int16_t k) {
    if (IsPersonality(k) && HasFullRecords(player)) {
        PlayerStatFields f{};
        f.personalityStats = PermBits(player, kPermPersonalityStats);
        return PersonalityFromFields(k, f);
    }
    return PersonalityStat(player, k);
}

int16_t GetPlayerStat(int16_t player, int16_t k) {
    // A negative k goes to the ability getter and one past the last stat to the personality
    // getter, whose range checks then raise the error.
    if (k < kStatPace) return GetPlayerAbilityStat(player, k);
    if (k < kStatAggression) return GetPlayerPhysicalStat(player, k);
    return GetPlayerPersonalityStat(player, k);
}

int16_t GetPlayerStatPotential(int16_t player, int16_t k, int16_t age) {
    if (k < kStatPace) return GetPlayerAbilityPotential(player, k, age);
    if (k < kStatAggression) return GetPlayerPhysicalPotential(player, k, age);
    // Personality does not change with age, so its potential is the present stat.
    return GetPlayerPersonalityStat(player, k);
}

PlayerStatSheet::PlayerStatSheet(int16_t player) : player_(player), full_(HasFullRecords(player)) {
    // For a player without full records nothing more is read here, and Stat and Potential go to
    // the getters on each call. For a full player the sheet is a snapshot and misses later changes
    // to the records.
    if (!full_) return;
    const PlayerStatFields f = FullPhysicalFields(player);
    const int32_t training = FullBits(player, kFullTraining);
    const int32_t apps = FullBits(player, kFullCareerApps);
    abilityX_ = static_cast<int16_t>((training / 2 + apps) / 2);
    age_ = static_cast<int16_t>(f.age);
    abilityCurve_ = static_cast<int16_t>(f.abilityCurve);
    abilityStats_ =
        static_cast<int16_t>(FullBits(player, kFullAbilityHigh) * 8 + PermBits(player, kPermAbilityLow));
    physicalStats_ = static_cast<int16_t>(f.physicalStats);
    personalityStats_ = static_cast<int16_t>(f.personalityStats);
    position_ = static_cast<int16_t>(f.position);
    // The personality row is added later, by PhysicalFromFields. Narrowing to 16 bits cannot
    // change the curve row, because the mask there keeps only bits of the low byte.
    physicalCurveRow_ = static_cast<int16_t>(f.initial + f.surname);
}

namespace {

// The fields a sheet keeps, as the computations take them (the physical curve row's sum whole).
PlayerStatFields SheetFields(int16_t abilityCurve, int16_t abilityStats, int16_t physicalStats,
                             int16_t personalityStats, int16_t position, int16_t curveSum) {
    PlayerStatFields f{};
    f.abilityCurve = abilityCurve;
    f.abilityStats = abilityStats;
    f.physicalStats = physicalStats;
    f.personalityStats = personalityStats;
    f.position = position;
    f.initial = curveSum;
    return f;
}

} // namespace

int16_t PlayerStatSheet::Stat(int16_t k) const {
    // A stat number out of range is passed on as well, so the sheet raises the same error as the
    // getter.
    if (!full_ || k < 0 || k >= kStatCount) return GetPlayerStat(player_, k);
    const PlayerStatFields f = SheetFields(abilityCurve_, abilityStats_, physicalStats_, personalityStats_,
                                           position_, physicalCurveRow_);
    if (k < kStatPace) return AbilityFromFields(k, abilityX_, f);
    if (k < kStatAggression) return PhysicalFromFields(k, age_, f);
    return PersonalityFromFields(k, f);
}

int16_t PlayerStatSheet::Potential(int16_t k, int16_t age) const {
    if (!full_ || k < 0 || k >= kStatCount) return GetPlayerStatPotential(player_, k, age);
    const PlayerStatFields f = SheetFields(abilityCurve_, abilityStats_, physicalStats_, personalityStats_,
                                           position_, physicalCurveRow_);
    // The age argument replaces both the stored x and, in the next line, the stored age.
    if (k < kStatPace) return AbilityFromFields(k, PotentialX(age), f);
    if (k < kStatAggression) return PhysicalFromFields(k, age, f);
    return PersonalityFromFields(k, f);
}

int16_t GetPlayerStatPlain(int16_t player, int16_t k) {
    // Takes the getter route even for a player with full records, so its result can be compared
    // with the direct one.
    if (k < kStatPace) return AbilityStat(player, k, AbilityStatX(player), kAbilityNegative, kAbilityMissing);
    if (k < kStatAggression) return PhysicalStat(player, k, 0, true, kPhysicalMissing);
    return PersonalityStat(player, k);
}

int16_t GetPlayerStatPotentialPlain(int16_t player, int16_t k, int16_t age) {
    if (k < kStatPace)
        return AbilityStat(player, k, PotentialX(age), kAbilityPotentialNegative, kAbilityPotentialMissing);
    if (k < kStatAggression) return PhysicalStat(player, k, age, false, kPhysicalPotentialMissing);
    return PersonalityStat(player, k);
}

int16_t ChoosePlayerAbilityStats(int16_t player) {
    int32_t position = GetPlayerPosition(player);
    // Picks from 150 to 249, the hundred best rows for the position, as the index rises by weight.
    // The draw comes before the position test, so both outcomes use one random number.
    int32_t pick = 150 + Draw(100);
    // A manager (and a raw Position beyond the index) takes any of the upper hundred rows.
    if (position < 0 || position >= kStatPositions) return static_cast<int16_t>(pick);
    return PositionProfileIndex[static_cast<size_t>(position)][static_cast<size_t>(pick)];
}

void BuildPersonalityProfiles() {
    for (auto& row : PersonalityProfileTable) {
        for (int b = 0; b < 7; ++b) {
            if (b == 0 || b == 1 || b == 4) {
                // Two draws give 1 to 199 with values near 100 likeliest, unlike the even 0 to 199
                // of the other bytes. Separate statements fix the order of the draws, which C++
                // leaves open within one expression.
                int32_t value = 100 - Draw(100);
                value += Draw(100);
                row[b] = static_cast<uint8_t>(value);
            } else {
                row[b] = static_cast<uint8_t>(Draw(200));
            }
        }
    }
}

void BuildPhysicalProfiles() {
    for (auto& row : PhysicalProfileTable) {
        // Pace starts at 50 to 99, and about half the rows then lose up to 39, so it can fall to
        // 11. The second draw is made only for those rows.
        int32_t pace = 50 + Draw(50);
        if (Draw(2) == 0) pace -= Draw(40);
        row[0] = static_cast<uint8_t>(pace);
        for (int b = 1; b < 7; ++b) {
            int32_t value;
            if (b == 3) {
                // Byte 3 lies between 81 and 100, byte 4 between 51 and 100, and the rest between
                // 26 and 99.
                value = 100 - Draw(20);
            } else if (b == 4) {
                value = 100 - Draw(50);
            } else {
                value = 50 - Draw(25);
                value += Draw(50);
            }
            row[b] = static_cast<uint8_t>(value);
        }
    }
}

void BuildAbilityProfiles() {
    for (auto& row : AbilityProfileTable) {
        for (uint8_t& byte : row) {
            // The sum lies between 1 and 43, leaving the age curve to supply the larger part of a
            // high ability.
            int32_t value = 22 - Draw(22);
            value += Draw(22);
            byte = static_cast<uint8_t>(value);
        }
    }
    BuildPositionProfileIndex();
}

void BuildPositionProfileIndex() {
    for (int p = 0; p < kStatPositions; ++p) {
        auto& index = PositionProfileIndex[static_cast<size_t>(p)];
        // Starts in row order on every call, so the result depends on the profiles alone and rows
        // of equal weight stay in rising row number.
        for (int j = 0; j < kProfileRows; ++j) index[static_cast<size_t>(j)] = static_cast<int16_t>(j);
        auto weight = [&](int j) {
            return PositionWeight(p, AbilityProfileTable[static_cast<size_t>(index[j])]);
        };
        ExchangeSort([&](int j) { return weight(j) > weight(j + 1); },
                     [&](int j) { std::swap(index[j], index[j + 1]); });
    }
}

void BuildAgeCurveTable() {
    for (auto& row : AgeCurveTable) {
        int32_t a;
        int32_t b;
        bool first = true;
        do {
            // A pair is kept when b is 3 to 18 and at least 4 below a: 20 and 10 pass as rate 10
            // and spread 10, while 8 and 5 are drawn again.
            a = Draw(20) + 8;
            b = Draw(a);
            if (first) Poll();
            first = false;
        } while (b < 3 || b > 18 || a - b < 4);
        row[kAgeCurveRate] = static_cast<int16_t>(b);
        row[kAgeCurveSpread] = static_cast<int16_t>(a - b);
        // About one row in three has no offset; the others make a second draw for one between 0
        // and 599.
        row[kAgeCurveOffset] = static_cast<int16_t>(Draw(3) == 1 ? 0 : Draw(600));
    }
    SortAgeCurveTable();
    // Pace alone is put in rising order; the other physical bytes stay in their rows.
    ExchangeSort([](int j) { return PhysicalProfileTable[j][0] > PhysicalProfileTable[j + 1][0]; },
                 [](int j) { std::swap(PhysicalProfileTable[j][0], PhysicalProfileTable[j + 1][0]); });
}

void SortAgeCurveTable() {
    ExchangeSort(
        [](int j) {
            // Runs at each comparison, 250 * 249 = 62250 times a sort. Whole rows are swapped, so
            // rate, spread and offset stay together.
            Poll();
            return GetAgeCurveValue(static_cast<int16_t>(j), kSortPoint) >
                   GetAgeCurveValue(static_cast<int16_t>(j + 1), kSortPoint);
        },
        [](int j) { std::swap(AgeCurveTable[j], AgeCurveTable[j + 1]); });
}

void BuildStatCurveTable() {
    // Position is the outer loop although it is the innermost index of the table. Changing the
    // nesting would hand the random draws to other entries.
    for (int p = 0; p < kStatPositions; ++p) {
        Poll();
        for (int i = 0; i < kProfileRows; ++i) {
            for (int c = 0; c < kStatCurveColumns; ++c) {
                // Row 0 is set to 0 without CurveEntry, whose draws would otherwise take a
                // remainder by zero.
                int32_t entry =
                    i == 0 ? 0 : CurveEntry(kCurveFill[static_cast<size_t>(p)][static_cast<size_t>(c)], i);
                StatCurveTable[static_cast<size_t>(i * kStatCurveColumns * kStatPositions +
                                                   c * kStatPositions + p)] = static_cast<uint16_t>(entry);
            }
        }
    }
}

int16_t GetPlayerPersonalityGrade(int16_t player) {
    return static_cast<int16_t>(GetPlayerPersonalityStat(player, kStatOutlook) / 20);
}

const char* StatCurveFault(std::span<const uint8_t> statCurves) {
    // Words are read as unsigned, so one that would turn negative as an int16_t is refused too. A
    // single odd byte at the end is not looked at.
    for (size_t at = 0; at + 2 <= statCurves.size(); at += 2)
        if (GetU16LE(&statCurves[at]) >= kAgeCurveRows) return "stat curve beyond the age curves";
    return nullptr;
}

const char* PlayerRowFault(std::span<const uint8_t> full, std::span<const uint8_t> extra,
                           std::span<const uint8_t> perm, int32_t fullCount, int32_t total, int32_t* player) {
    // Rows are compared unsigned, so this one test covers both ends of the range.
    const auto beyond = [](uint32_t row) { return row >= static_cast<uint32_t>(kProfileRows); };
    // The first fault ends the search and leaves its player number in *player. With a total of 0
    // or less, *player is not written and the result is null.
    for (int32_t p = 0; p < total; ++p) {
        *player = p;
        const size_t permAt = static_cast<size_t>(p) * kPlayerPermRecordSize;
        // Checked before the copy, as the spans may be shorter than the counts call for.
        if (permAt + kPlayerPermRecordSize > perm.size()) return "player without a permanent record";
        PlayerPermRecord permanent;
        std::memcpy(permanent.data(), &perm[permAt], kPlayerPermRecordSize);
        if (beyond(Read(permanent, kPermPersonalityStats))) return "personality profile row";
        uint32_t curve = 0, ability = 0, physical = 0;
        if (p < fullCount) {
            const size_t at = static_cast<size_t>(p) * kPlayerRecordSize;
            if (at + kPlayerRecordSize > full.size()) return "player without a record";
            PlayerRecord record;
            std::memcpy(record.data(), &full[at], kPlayerRecordSize);
            curve = Read(record, kFullAbilityCurve);
            // The row must be put together just as FullAbilityFields does it, or the check would
            // pass judgement on a different row from the one the stats read.
            ability = Read(record, kFullAbilityHigh) * 8 + Read(permanent, kPermAbilityLow);
            physical = Read(record, kFullPhysicalStats);
        } else {
            // Permanent records are numbered over all players, but the extra records start again
            // from 0: with 100 full players, player 103 has extra record 3.
            const size_t at = static_cast<size_t>(p - fullCount) * kExtraPlayerRecordSize;
            if (at + kExtraPlayerRecordSize > extra.size()) return "player without a record";
            ExtraPlayerRecord record;
            std::memcpy(record.data(), &extra[at], kExtraPlayerRecordSize);
            curve = Read(record, kExtraAbilityCurve);
            ability = Read(record, kExtraAbilityStats);
            physical = Read(record, kExtraPhysicalStats);
        }
        // The stat curves have a row per ability curve, as the profiles have.
        if (beyond(curve)) return "ability curve row";
        if (beyond(ability)) return "ability profile row";
        if (beyond(physical)) return "physical profile row";
    }
    return nullptr;
}
