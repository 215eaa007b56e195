// Fifty seasons of generated games, held every season to the twenty-season soak's bands, widened where
// fifty seasons need it: a long test of its own label, which CI leaves out (ctest -L soak runs it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "headless/environment.h"
#include "support/database.h"
#include "support/host.h"
#include "support/seasonsoak.h"

namespace {

// The nation and the generator's seed of each game.
class FiftySeasonsTest : public ::testing::TestWithParam<std::pair<int, uint32_t>> {
protected:
    void SetUp() override {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
        ResetDatabaseState();
    }
    void TearDown() override {
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }
};

TEST_P(FiftySeasonsTest, EverySeasonHoldsTheBands) {
    const auto [nation, seed] = GetParam();
    PlayAndHoldSeasons(static_cast<int8_t>(nation), seed, 50, FiftySeasonBands());
}

INSTANTIATE_TEST_SUITE_P(Games, FiftySeasonsTest,
                         ::testing::Values(std::pair{0, 1u}, std::pair{0, 2u}, std::pair{0, 3u},
                                           std::pair{1, 1u}, std::pair{1, 2u}),
                         [](const ::testing::TestParamInfo<std::pair<int, uint32_t>>& info) {
                             return "Nation" + std::to_string(info.param.first) + "Seed" +
                                    std::to_string(info.param.second);
                         });

} // namespace
