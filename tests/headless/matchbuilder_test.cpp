// The match builder over a small world: line-ups, match skills, takers and tactics as the match day
// makes them, the record's dump against its golden text, a built match played, and the match tool's
// league match with the home crowd.
#include <gtest/gtest.h>
#include <optional>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "database/player.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "headless/matchbuilder.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/squadlist.h"
#include "support/host.h"
#include "support/matchchecks.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

class MatchBuilderTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        tactics.emplace();
        // Surnames of our own for the players the world draws.
        for (int k = 0; k < kSurnameCount; ++k)
            std::snprintf(SurnameTable.data() + static_cast<size_t>(k) * kSurnameSize, kSurnameSize,
                          "Sur%04d", k);
        world = BuildWorld({.nation = 0, .divisions = 1, .seed = 7});
        home = world.divisions[0][0];
        away = world.divisions[0][1];
    }
    World world;
    int16_t home = 0, away = 0;
    std::optional<StandardTacticsScope> tactics;
};

int16_t Stat(int side, int slot, PlayerStat s) {
    return GetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), side, slot), s);
}

TEST_F(MatchBuilderTest, TheRecordIsTheMatchDaysWithoutTheDay) {
    BuildMatch(
        home, away,
        {.code = 7, .extraTime = 1, .penalties = 1, .awayGoalsRule = 1, .bench = 3, .firstLegGoals = {2, 1}});
    const uint8_t* info = GetEnterGameInfo();
    EXPECT_EQ(info[kInfoExtraTime], 1);
    EXPECT_EQ(info[kInfoPenalties], 1);
    EXPECT_EQ(info[kInfoAwayGoalsRule], 1);
    EXPECT_EQ(LoadU16(info + kInfoNumAvailableSubs), 3u);
    EXPECT_EQ(LoadU16(info + kInfoDurationMinutes), 5u);
    EXPECT_EQ(info[kInfoOffsides], 0xFF) << "left as the reset leaves it";
    const int16_t clubs[2] = {home, away};
    for (int side = 0; side < 2; ++side) {
        const uint8_t* team = GetTeamInfo(info, side);
        EXPECT_EQ(LoadU16(team + kTeamOldGoals), side == 0 ? 2u : 1u);
        EXPECT_STREQ(reinterpret_cast<const char*>(team + kTeamName),
                     TBX_GetTeamName(TBX_GetClubTeamNumber(clubs[side])));
        for (size_t taker : {kTeamCornerTaker, kTeamPenaltyTaker, kTeamFreeKickTaker}) {
            const uint32_t shirt = LoadU16(team + taker);
            EXPECT_TRUE(shirt >= 2 && shirt <= 11) << shirt;
        }
        const int tactic = TBX_GetFormation(clubs[side]) * 12 + TBX_GetClubManagerStyle(clubs[side]);
        EXPECT_EQ(LoadU16(team + kTeamTactic), static_cast<uint32_t>(tactic));
        TacticRecord standard{};
        GetComputerTactics(standard, static_cast<int16_t>(tactic));
        EXPECT_EQ(*Football_GetTeamTactic(static_cast<int16_t>(side)), standard);
        for (int slot = 0; slot < 14; ++slot) {
            const int16_t p = MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)];
            ASSERT_GE(p, 0) << side << "/" << slot;
            EXPECT_EQ(GetPlayerShirt(p), slot + 1);
            const uint8_t* pi = GetPlayerInfo(info, side, slot);
            EXPECT_EQ(LoadU16(pi + kPlayerInfoId), static_cast<uint32_t>(p));
            EXPECT_EQ(pi[kPlayerInfoType], GetPlayerPosition(p));
            EXPECT_EQ(Stat(side, slot, PlayerStat::Shirt), slot + 1);
            EXPECT_EQ(Stat(side, slot, PlayerStat::Experience), GetPlayerExperience(p));
            EXPECT_STREQ(reinterpret_cast<const char*>(pi + kPlayerInfoName), TBX_GetPlayerSurnameString(p));
            for (int s = 0; s <= static_cast<int>(PlayerStat::Outlook); ++s) {
                const int v = Stat(side, slot, static_cast<PlayerStat>(s));
                EXPECT_TRUE(v >= 1 && v <= 99) << "stat " << s << " = " << v;
            }
        }
        EXPECT_EQ(MatchLineUp[static_cast<size_t>(side)][14], -1) << "a bench of three";
        EXPECT_EQ(MatchLineUp[static_cast<size_t>(side)][kLineUpManagerSlot], FindClubManager(clubs[side]));
    }
    // Six skills are stretched so that the best of the match reaches 95 (94 where the factor truncates).
    for (PlayerStat s : {PlayerStat::Heading, PlayerStat::Tackling, PlayerStat::Passing, PlayerStat::Shooting,
                         PlayerStat::Control}) {
        int best = 0;
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < 14; ++slot) best = std::max<int>(best, Stat(side, slot, s));
        EXPECT_GE(best, 94) << static_cast<int>(s);
    }
}

TEST_F(MatchBuilderTest, TheDumpOfABuiltRecordIsItsGoldenText) {
    BuildMatch(home, away);
    const std::string dump = CaptureOutput([] { DumpEnterGameInfo(GetEnterGameInfo()); });
    const std::string path = std::string(TB_GOLDEN_DIR) + "/entergameinfo_dump.txt";
    std::ifstream file(path, std::ios::binary);
    std::stringstream golden;
    golden << file.rdbuf();
    if (dump != golden.str()) {
        const std::string actual = ::testing::TempDir() + "entergameinfo_dump.txt";
        std::ofstream(actual, std::ios::binary) << dump;
        ADD_FAILURE() << "the dump differs from " << path << "; what it printed is in " << actual;
    }
}

TEST_F(MatchBuilderTest, ABuiltMatchIsPlayed) {
    EXPECT_EQ(PlayBuiltMatch(home, away), 0);
    EXPECT_EQ(MatchFaultText(), "");
    // A cup tie with extra time and penalties is decided, in play or by the shoot-out.
    PlayBuiltMatch(home, away, {.code = 7, .extraTime = 1, .penalties = 1});
    EXPECT_EQ(MatchFaultText({.extraTime = true, .penalties = true}), "");
    const uint8_t* homeResult = GetMatchResultSide(0);
    const uint8_t* awayResult = GetMatchResultSide(1);
    EXPECT_TRUE(LoadU16(homeResult + kMatchResultGoals) != LoadU16(awayResult + kMatchResultGoals) ||
                LoadU16(homeResult + kMatchResultShootOutGoals) !=
                    LoadU16(awayResult + kMatchResultShootOutGoals));
    // The sides as the simulator saw them: takers on the pitch, the scaled skills at most 91.
    for (int side = 0; side < 2; ++side) {
        const PredictSide& s = SimSide(side);
        for (PS::F taker :
             {PS::Captain, PS::PenaltyTaker, PS::FreeKickTaker, PS::DirectFreeKickTaker, PS::CornerTaker})
            EXPECT_TRUE(IsOnPitch(side, s.Get(taker))) << side;
        for (int slot = 0; slot < 16; ++slot) EXPECT_LE(SimPlayer(side, slot).Get(PP::Passing), 91);
    }
}

// The match tool's match is the match day's league fixture at the home club's ground: its attendance
// gives the home side a crowd share, which weighs on the away side alone. Against the same match at a
// neutral ground (the generator seeded alike) every away player's composure is as low or lower, the
// home side's the same.
TEST_F(MatchBuilderTest, ALeagueMatchCarriesTheHomeCrowd) {
    const auto composure = [](int side) {
        std::array<int, kSlotsPerSide> values{};
        for (int slot = 0; slot < kSlotsPerSide; ++slot)
            if (MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)] >= 0)
                values[static_cast<size_t>(slot)] = Stat(side, slot, PlayerStat::Composure);
        return values;
    };
    SeedGameRandom(11);
    PrepareClubMatch(home, away, kCompLeague, 1);
    EXPECT_EQ(HomeCrowdShare, 0);
    const auto neutralHome = composure(0);
    const auto neutralAway = composure(1);

    SeedGameRandom(11);
    PrepareLeagueMatch(home, away);
    EXPECT_GT(HomeCrowdShare, 0);
    EXPECT_EQ(LoadU16(GetEnterGameInfo() + kInfoStadiumLevel), static_cast<uint32_t>(GetClubStyle0(home)));
    EXPECT_EQ(composure(0), neutralHome);
    const auto atHome = composure(1);
    int lower = 0;
    for (int slot = 0; slot < kSlotsPerSide; ++slot) {
        EXPECT_LE(atHome[static_cast<size_t>(slot)], neutralAway[static_cast<size_t>(slot)]) << slot;
        if (atHome[static_cast<size_t>(slot)] < neutralAway[static_cast<size_t>(slot)]) ++lower;
    }
    EXPECT_GE(lower, 11) << "the crowd weighs on the whole away eleven";
}

} // namespace
