/*
 * Holds the season's fixtures as packed records and reads single fields out of them. The getters
 * share one range check that ends the run on a bad index, while GetFixtureRecord answers it with
 * null.
 */
#include "database/fixturetable.h"

#include "database/dataerror.h"

// Starts as zeros, which read as day 0 and not as kEmptyFixtureDay (511), so the records must be
// filled in before the empty ones can be told apart.
std::array<FixtureRecord, kFixtureCount> FixtureTable{};

namespace {

// Pairs the bits with a name so that the shared getter can say which field was asked for.
struct FixtureField {
    const char* name;
    FixtureBits::F bits;
};

constexpr FixtureField kDayNo{"DayNo", FixtureBits::DayNo};
constexpr FixtureField kComp{"Comp", FixtureBits::Comp};
constexpr FixtureField kHome{"Home", FixtureBits::Home};
constexpr FixtureField kAway{"Away", FixtureBits::Away};
constexpr FixtureField kHomeGoals{"HomeGoals", FixtureBits::HomeGoals};
constexpr FixtureField kAwayGoals{"AwayGoals", FixtureBits::AwayGoals};
constexpr FixtureField kNeutral{"Neutral", FixtureBits::Neutral};

int32_t GetFixtureField(int16_t fixture, const FixtureField& f) {
    if (fixture < 0 || fixture >= kFixtureCount)
        DataError("Trying to get %s of bad fixture : '%d'", f.name, fixture);
    return static_cast<int32_t>(Read(FixtureTable[fixture], f.bits));
}

} // namespace

int32_t GetFixtureDayNo(int16_t fixture) {
    return GetFixtureField(fixture, kDayNo);
}
int32_t GetFixtureComp(int16_t fixture) {
    return GetFixtureField(fixture, kComp);
}
int32_t GetFixtureHome(int16_t fixture) {
    return GetFixtureField(fixture, kHome);
}
int32_t GetFixtureAway(int16_t fixture) {
    return GetFixtureField(fixture, kAway);
}
int32_t GetFixtureHomeGoals(int16_t fixture) {
    return GetFixtureField(fixture, kHomeGoals);
}
int32_t GetFixtureAwayGoals(int16_t fixture) {
    return GetFixtureField(fixture, kAwayGoals);
}
int32_t GetFixtureNeutral(int16_t fixture) {
    return GetFixtureField(fixture, kNeutral);
}

// The pointer leads into the table itself, so a write through it changes the fixture, and a
// changed day can break the table's order by day.
FixtureRecord* GetFixtureRecord(int32_t fixture) {
    if (fixture < 0 || fixture >= kFixtureCount) return nullptr;
    return &FixtureTable[fixture];
}
