// The team-training editor: the squad places, the levels read back from the manager's history with
// their logs, the rows' levels as rows are chosen, and the levels stored again.
#include "menus/screens/trainingeditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "platform/debug.h"
#include "query/teamsheet.h"
#include "query/trainingchanges.h"
#include "season/squadlist.h"
#include "season/traininghistory.h"
#include "support/database.h"

namespace {

// Gives each test a club of three players run by manager 2, and one player outside it. Entry()
// writes history as the editor stores it and Read() loads it back, returning the log lines printed
// on the way.
class TrainingEditorTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        AddClub(3, {});
        SetClubControl(3, 2); // manager 2: history row 1
        ClubOnShow = 3;
        for (int i = 0; i < 3; ++i) players.push_back(AddFullPlayer({.club = 3, .position = 6}));
        outsider = AddFullPlayer({.club = 0, .position = 6});
        // The squad list is built after the players are added, since a player's place in the
        // editor is his index in that list.
        TBX_BuildSquadList(3);
        savedLevel = DebugLevel;
        // The tests look for the editor's log lines in the captured output, so the debug level is
        // set here. It is a global and is put back in TearDown().
        DebugLevel = 30;
    }
    void TearDown() override {
        DebugLevel = savedLevel;
        DatabaseTest::TearDown();
    }
    // Writes one entry for each of the five levels, storing 100 minus the level: a level of 90 is
    // kept as 10. The free slot is looked up again for each entry because the one before has just
    // taken its slot. Player -1 stands for the team.
    void Entry(int16_t player, std::array<int16_t, 5> levels) {
        for (int k = 0; k < 5; ++k)
            TBX_SetTrainingHistory(1, TBX_FindFreeTrainingHistory(1), kEditorHistoryTypes[size_t(k)], player,
                                   int16_t(100 - levels[size_t(k)]));
    }
    std::string Read() {
        testing::internal::CaptureStdout();
        GetPastTrainingInfo();
        return testing::internal::GetCapturedStdout();
    }
    std::vector<int16_t> players;
    int16_t outsider = -1;
    int32_t savedLevel = 0;
};

TEST_F(TrainingEditorTest, APlayersPlaceIsHisSquadIndex) {
    // No player at all gives -2, which keeps it apart from the -1 for a player who is not in the
    // squad.
    EXPECT_EQ(getplaceintable(-1), -2);
    EXPECT_EQ(getplaceintable(players[1]),
              std::find(SquadList.begin(), SquadList.end(), players[1]) - SquadList.begin());
    testing::internal::CaptureStdout();
    EXPECT_EQ(getplaceintable(outsider), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("getplaceintable(): Playernumber not in team"),
              std::string::npos);
}

TEST_F(TrainingEditorTest, WithoutHistoryTheTeamIsCentredAndThePlayersTakeItsLevels) {
    const std::string out = Read();
    EXPECT_NE(out.find("No past team training info found - centering"), std::string::npos);
    EXPECT_NE(out.find("No past player training info found - applying team data"), std::string::npos);
    // Centred means 50 for each of the five, a sum of 250. The other levels in these tests keep to
    // that sum.
    EXPECT_EQ(TrainingEditor.records[kEditorTeamRow].level, (std::array<int16_t, 5>{50, 50, 50, 50, 50}));
    EXPECT_EQ(TrainingEditor.records[0].level, TrainingEditor.records[kEditorTeamRow].level);
    EXPECT_EQ(TrainingEditor.records[0].own, 0);
}

TEST_F(TrainingEditorTest, TheHistoryBringsBackTheTeamsAndAPlayersLevelsAndIsThenFreed) {
    // 90 and four times 40 make 250, as do 10 and four times 60 below, so both sets are accepted
    // as they stand.
    Entry(-1, {90, 40, 40, 40, 40});
    const int16_t place = getplaceintable(players[2]);
    Entry(players[2], {10, 60, 60, 60, 60});
    Entry(players[0], {10, 10, 10, 10, 10}); // sums to 50: not his own
    const std::string out = Read();
    EXPECT_EQ(out.find("centering"), std::string::npos);
    EXPECT_NE(out.find("Past training player info incompleate or corrupt - applying team data"),
              std::string::npos);
    EXPECT_EQ(TrainingEditor.records[kEditorTeamRow].level, (std::array<int16_t, 5>{90, 40, 40, 40, 40}));
    EXPECT_EQ(TrainingEditor.records[size_t(place)].level, (std::array<int16_t, 5>{10, 60, 60, 60, 60}));
    EXPECT_EQ(TrainingEditor.records[size_t(place)].own, 1);
    EXPECT_EQ(TrainingEditor.records[size_t(getplaceintable(players[0]))].own, 0);
    // Entries of types 9 to 13 hold the editor's levels. None may be left in the manager's row
    // after reading, including those of the player whose levels were turned down.
    for (int16_t e = 0; e < kTrainingHistoryEntries; ++e) {
        const int16_t type = TBX_GetTrainingHistoryType(1, e);
        ASSERT_TRUE(type < 9 || type > 13) << e;
    }
}

TEST_F(TrainingEditorTest, AnIncompleteTeamIsCentredWithItsOwnLog) {
    // A single entry of the five: its value 20 would mean a level of 80, but the first level must
    // come out as 50, so a partial set is not used even in part.
    TBX_SetTrainingHistory(1, 0, 9, -1, 20);
    EXPECT_NE(Read().find("Past team training info incompleate or corrupt - centering"), std::string::npos);
    EXPECT_EQ(TrainingEditor.records[kEditorTeamRow].level[0], 50);
}

TEST_F(TrainingEditorTest, ChangedLevelsBecomeAPlayersOwnAndAreStoredBeforeTheTeams) {
    Read();
    // The editing state is set by hand here: the team's row is being edited, its levels are the
    // working copy and no level is locked.
    TrainingEditor.edited = kEditorTeamRow;
    TrainingEditor.levels = TrainingEditor.records[kEditorTeamRow].level;
    TrainingEditor.locks.fill(0);
    const int16_t place = getplaceintable(players[1]);
    EXPECT_EQ(SelectEditorRow(place), 2);
    // Each call raises the level by one, from 50 to 70, and the other four together give up the 20
    // so that the sum stays at 250.
    for (int n = 0; n < 20; ++n) RaiseEditorLevel(0);
    EXPECT_EQ(TrainingEditor.levels[0], 70);
    int sum = 0;
    for (int16_t v : TrainingEditor.levels) sum += v;
    EXPECT_EQ(sum, 250);
    EXPECT_EQ(SelectEditorRow(place), 1); // the row being edited
    // Moving to another row is what writes the working levels into the player's record and marks
    // them as his own, so it has to come before the levels are stored.
    EXPECT_EQ(SelectEditorRow(kEditorTeamRow), 2);
    EXPECT_EQ(TrainingEditor.records[size_t(place)].own, 1);
    StoreEditorLevels();
    // Five entries for the player (types 9, 13, 10, 11, 12, value 100 - level), then five for the team.
    const std::array<int16_t, 5> wantTypes = {9, 13, 10, 11, 12};
    for (int16_t e = 0; e < 10; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(TBX_GetTrainingHistoryType(1, e), wantTypes[size_t(e % 5)]);
        EXPECT_EQ(TBX_GetTrainingHistoryPlayer(1, e), e < 5 ? players[1] : -1);
        // The levels go out in the order of the types above, so the second level is stored under
        // type 13 and not 10. The player's first value is 100 - 70 = 30, and each of the team's is
        // 50.
        EXPECT_EQ(TBX_GetTrainingHistoryValue(1, e),
                  100 - (e < 5 ? TrainingEditor.records[size_t(place)].level[size_t(e)] : 50));
    }
    // The eleventh entry is still free: the two players who only follow the team's levels are not
    // stored.
    EXPECT_EQ(TBX_GetTrainingHistoryType(1, 10), 0);
}

} // namespace
