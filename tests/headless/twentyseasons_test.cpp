// Twenty seasons of each nation's generated game, held every season to the world's bands.
#include <gtest/gtest.h>

#include <string>

#include "support/generatedgame.h"
#include "support/seasonsoak.h"

namespace {

class TwentySeasonsTest : public GeneratedGameTest {};

TEST_P(TwentySeasonsTest, EverySeasonStartsSound) {
    PlayAndHoldSeasons(Nation(), 26, 20, TwentySeasonBands(Nation()));
}

INSTANTIATE_TEST_SUITE_P(EachNation, TwentySeasonsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
