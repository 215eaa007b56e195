// A real new game from the nation's files, played some days, saved and loaded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "headless/frontend.h"
#include "platform/random.h"
#include "query/savegame.h"
#include "query/statehash.h"
#include "season/clubsquads.h"
#include "season/cups.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "support/gamefiles.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kNextDaySeed = 4321;

class SavedNewGameTest : public NewGameTest {
protected:
    void SetUp() override {
        NewGameTest::SetUp();
        std::vector<std::pair<std::string, Bytes>> files;
        for (int nation = 0; nation < 2; ++nation) {
            const FixtureNation world = MakeFixtureNation(nation);
            const std::string n = std::to_string(nation);
            files.push_back({"TBX\\Loaddata\\player" + n + ".Dat", PlayerFileBytes(world.players)});
            files.push_back({"TBX\\Loaddata\\team" + n + ".Dat", TeamFileBytes(world.teams)});
            Bytes names(kSurnameTableSize, 0);
            for (int s = 0; s < kSurnameCount; ++s)
                std::snprintf(reinterpret_cast<char*>(&names[static_cast<size_t>(s) * kSurnameSize]),
                              kSurnameSize, "Nation%dName%d", nation, s);
            files.push_back({"menus\\names" + n + ".ci", names});
        }
        // The days played have matches.
        files.push_back({kTacticsFileName, StandardTacticsFile()});
        InstallFiles(files);
    }

    void NewGame(int nation, uint32_t seed, int days) {
        HeadlessNewGame(static_cast<int8_t>(nation), seed);
        HeadlessStartOfPlay();
        for (int day = 0; day < days; ++day) HeadlessPlayDay();
    }
};

TEST_F(SavedNewGameTest, ANewGamePlayedSomeDaysComesBackWhole) {
    NewGame(0, 11, 40);
    int played = 0;
    for (const LeagueStandingRecord& s : LeagueStanding) played += s.Played;
    ASSERT_GT(played, 0) << "no league match in the days played";
    const auto standings = LeagueStanding;
    const auto tables = TableOrder;
    ASSERT_TRUE(PackCupTable());
    const Bytes save = BuildDataBlockFile(SavedGameBlocks, "SAV0");
    const Bytes perm = BuildDataBlockFile(PermanentBlocks, "PRM0");
    ASSERT_EQ(SaveGame(1), kFileOk);
    EXPECT_EQ(install.Read("SaveData/save1").size(), 2328891u);
    EXPECT_EQ(install.Read("SaveData/perm1").size(), 184856u);
    // The saving run plays one more day, from a seed of its own: the generator is not saved. A load
    // runs the squad business of every club first, so the saving run does too.
    SeedGameRandom(kNextDaySeed);
    ManageAllClubSquads(0);
    HeadlessPlayDay();
    const uint64_t nextDay = GameStateHash();

    // Another game in memory, then the saved records come back as they were saved.
    NewGame(1, 12, 3);
    StagedBlocks savedBlocks, permBlocks;
    const std::string saveFile = install.Read("SaveData/save1");
    const std::string permFile = install.Read("SaveData/perm1");
    ASSERT_EQ(
        ParseDataBlockFile(SavedGameBlocks, Bytes(saveFile.begin(), saveFile.end()), "SAV0", savedBlocks), 0);
    ASSERT_EQ(
        ParseDataBlockFile(PermanentBlocks, Bytes(permFile.begin(), permFile.end()), "PRM0", permBlocks), 0);
    ASSERT_TRUE(IsSavedGameValid(savedBlocks, permBlocks));
    CommitBlocks(SavedGameBlocks, savedBlocks);
    CommitBlocks(PermanentBlocks, permBlocks);
    EXPECT_TRUE(BuildDataBlockFile(SavedGameBlocks, "SAV0") == save);
    EXPECT_TRUE(BuildDataBlockFile(PermanentBlocks, "PRM0") == perm);

    // The whole load, over yet another game: the standings and tables as they were kept day by day.
    NewGame(1, 13, 3);
    SeedGameRandom(kNextDaySeed);
    ASSERT_EQ(LoadGame(1), kFileOk);
    EXPECT_EQ(SeasonCalendar.PlayedNation, 0);
    for (size_t c = 0; c < standings.size(); ++c) {
        EXPECT_EQ(LeagueStanding[c].Played, standings[c].Played) << c;
        EXPECT_EQ(LeagueStanding[c].Points, standings[c].Points) << c;
        EXPECT_EQ(LeagueStanding[c].HomeFor + LeagueStanding[c].AwayFor,
                  standings[c].HomeFor + standings[c].AwayFor)
            << c;
        EXPECT_EQ(LeagueStanding[c].Place, standings[c].Place) << c;
    }
    EXPECT_EQ(TableOrder, tables);
    EXPECT_STREQ(TBX_GetSurnameString(7), "Nation0Name7");

    // And the game goes on from there as the saving run went on.
    HeadlessPlayDay();
    EXPECT_EQ(GameStateHash(), nextDay);
    EXPECT_EQ(SaveGame(2), kFileOk);
}

} // namespace
