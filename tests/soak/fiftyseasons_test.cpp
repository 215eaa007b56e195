// Fifty seasons of generated games, held every season to the twenty-season soak's bands, widened where
// fifty seasons need it: a long test of its own label, which CI leaves out (ctest -L soak runs it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/generatedgame.h"
#include "support/seasonsoak.h"

namespace {

// The parameter is the nation x 100 + the generator's seed.
constexpr int kSeeds = 100;

class FiftySeasonsTest : public GeneratedGameTest {};

TEST_P(FiftySeasonsTest, EverySeasonHoldsTheBands) {
    const auto nation = static_cast<int8_t>(GetParam() / kSeeds);
    PlayAndHoldSeasons(nation, static_cast<uint32_t>(GetParam() % kSeeds), 50, FiftySeasonBands(nation));
}

INSTANTIATE_TEST_SUITE_P(Games, FiftySeasonsTest, ::testing::Values(1, 2, 3, kSeeds + 1, kSeeds + 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param / kSeeds) + "Seed" +
                                    std::to_string(info.param % kSeeds);
                         });

} // namespace
