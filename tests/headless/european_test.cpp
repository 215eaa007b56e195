// The continental cups' entrants, chosen in the generated games.
#include "season/european.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "database/club.h"
#include "database/gamedate.h"
#include "headless/frontend.h"
#include "season/cups.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "support/generatedgame.h"

namespace {

constexpr int kHolder64 = 0, kHolder32 = 1, kHolder16 = 2;

template <typename List> bool Holds(const List& list, int16_t club) {
    return std::find(list.begin(), list.end(), static_cast<uint8_t>(club)) != list.end();
}

class EuropeanTest : public GeneratedGameTest {
protected:
    void SetUp() override {
        GeneratedGameTest::SetUp();
        HeadlessNewGame(Nation(), 3);
        SeasonCalendar.SeasonNumber = 1;
        SeasonCalendar.CupHolder = {0xFF, 0xFF, 0xFF};
        HonoursRoll[1].fill(kNoHonour);
    }
    int16_t Table(int slot) const { return TableOrder[0][static_cast<size_t>(slot)]; }
    // The 16-club list's entry of the played nation: one per flagged country before it.
    size_t Own16() const {
        size_t n = 0;
        for (int k = 0; k < Nation(); ++k) n += CupCountryFlags[static_cast<size_t>(k)] ? 1 : 0;
        return n;
    }
};

TEST_P(EuropeanTest, TheChampionEntersTheSixteenUnlessHeHoldsIt) {
    const int16_t champion = Table(0), second = Table(1);
    const int32_t rep = GetClubRep(champion);
    SelectEuropeanEntrants();
    EXPECT_EQ(Entrants16[Own16()], champion);
    EXPECT_EQ(GetClubRep(champion), std::min(rep + 1, 63)) << "the field holds 63 at most";
    // No holder: a foreign club takes slot 15, never an empty entry.
    EXPECT_NE(Entrants16[15], kNoEntrant);
    EXPECT_NE(GetClubNation(Entrants16[15]), Nation());

    SeasonCalendar.CupHolder[kHolder16] = static_cast<uint8_t>(champion);
    SelectEuropeanEntrants();
    EXPECT_EQ(Entrants16[Own16()], second);
    EXPECT_EQ(Entrants16[15], champion);
}

// The cup winner already in the 16 gives his place in the 32 to the runner-up; the 64 takes the
// nation's best-placed clubs from slot 1 not entered elsewhere.
TEST_P(EuropeanTest, TheCupWinnersPlaceAndTheBestPlacedClubs) {
    const int16_t champion = Table(0), runnerUp = Table(5);
    HonoursRoll[1][HonoursWinnerByte(0)] = static_cast<uint8_t>(champion);
    HonoursRoll[1][HonoursRunnerUpByte(0)] = static_cast<uint8_t>(runnerUp);
    SelectEuropeanEntrants();
    EXPECT_EQ(Entrants32[static_cast<size_t>(Nation())], runnerUp);
    std::vector<int16_t> own;
    for (uint8_t club : Entrants64)
        if (GetClubNation(club) == Nation() && GetClubDivision(club) < 5) own.push_back(club);
    const std::vector<int16_t> expected = Nation() == 0
                                              ? std::vector<int16_t>{Table(1), Table(2), Table(3), Table(4)}
                                              : std::vector<int16_t>{Table(1), Table(2), Table(3)};
    EXPECT_EQ(own, expected);
}

// A country whose clubs are all holders gives a foreign club of another country; the club drawn for the
// last country of the 32 is the holder's place; the lists never hold a club twice.
TEST_P(EuropeanTest, HoldersTakeTheirSlotsAndACountryOfHoldersGivesAnother) {
    const int16_t base = CountryBase(Nation(), 13);
    SeasonCalendar.CupHolder[kHolder32] = static_cast<uint8_t>(base);
    SeasonCalendar.CupHolder[kHolder16] = static_cast<uint8_t>(base + 1);
    SeasonCalendar.CupHolder[kHolder64] = static_cast<uint8_t>(Table(2));
    SelectEuropeanEntrants();
    EXPECT_EQ(Entrants32[31], base);
    EXPECT_EQ(Entrants16[15], base + 1);
    EXPECT_EQ(Entrants64[63], Table(2));
    EXPECT_NE(GetClubNation(Entrants32[13]), 13);
    EXPECT_NE(GetClubNation(Entrants32[13]), Nation());
    std::set<uint8_t> seen;
    for (uint8_t c : Entrants16) EXPECT_TRUE(seen.insert(c).second) << int(c);
    for (uint8_t c : Entrants32) EXPECT_TRUE(seen.insert(c).second) << int(c);
    for (uint8_t c : Entrants64) EXPECT_TRUE(seen.insert(c).second) << int(c);
    EXPECT_FALSE(Holds(Entrants64, base));

    SeedEuropeanCups();
    for (size_t i = 0; i < 64; ++i) EXPECT_EQ(CupTable[4][0][2 * i][0], Entrants64[i]);
    for (size_t i = 0; i < 32; ++i) EXPECT_EQ(CupTable[5][0][2 * i][0], Entrants32[i]);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(CupTable[6][0][i][0], Entrants16[i]);
}

INSTANTIATE_TEST_SUITE_P(EachNation, EuropeanTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
