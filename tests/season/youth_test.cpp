#include "season/youth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/random.h"
#include "season/reserves.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "support/database.h"

namespace {

constexpr int16_t kFree = 255;

class YouthTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) SetPlayerManager(AddFullPlayer({.club = kFree}), 1);
    }
    void TearDown() override {
        ScriptGameRandom({});
        DatabaseTest::TearDown();
    }
};

// The trainee's first draws: his talent, the rest of his ability curve and its step, then his initial.
TEST_F(YouthTest, TheInitialIsDrawnFromTheWeightedTable) {
    AddClub(0);
    const struct {
        int index;
        int32_t initial;
    } cases[] = {{29, 22}, {0, 1}, {1, 1}, {2, 2}, {28, 23}};
    for (auto c : cases) {
        const int16_t p = AddFullPlayer({.club = kFree});
        const std::vector<int> script = {0, 0, 0, c.index};
        ScriptGameRandom(script);
        GenerateYouthPlayer(p, 0, 0);
        ScriptGameRandom({});
        EXPECT_EQ(GetPlayerInitial(p), c.initial) << c.index;
    }
}

// A trainee keeps the record's surname, nationality and position and starts a career afresh: fit, off
// the injury list, with the club on 12 months.
TEST_F(YouthTest, ATraineeKeepsTheRecordsSurnameAndPosition) {
    AddClub(3);
    const int16_t p = AddFullPlayer({.club = kFree,
                                     .position = 7,
                                     .age = 12,
                                     .wage = 1,
                                     .nationality = 4,
                                     .fitness = 10,
                                     .surname = 321});
    SetPlayerInjFlag(p, 1);
    SetPatientPlayer(17, p);
    SetPatientInjuryTime(17, 9);
    SetPlayerGoals(p, 12);
    SetPlayerManager(p, 0);
    GenerateYouthPlayer(p, 3, 10);
    EXPECT_EQ(GetPlayerSurname(p), 321);
    EXPECT_EQ(GetPlayerPosition(p), 7);
    EXPECT_EQ(GetPlayerNationality(p), 4);
    EXPECT_EQ(GetPlayerAge(p), 0);
    EXPECT_EQ(GetPlayerClub(p), 3);
    EXPECT_EQ(GetPlayerWage(p), 2);
    EXPECT_EQ(GetPlayerContract(p), 12);
    EXPECT_EQ(GetPlayerFitness(p), 30);
    EXPECT_EQ(GetPlayerMorale(p), 60);
    EXPECT_EQ(GetPlayerGoals(p), 0);
    EXPECT_EQ(GetPlayerInFlag(p), 0);
    EXPECT_EQ(GetPatientPlayer(17), kFreeSlot);
    EXPECT_LT(GetPlayerAbilityCurve(p), 250);
}

// A retiree of the played nation goes to the pool (code 252 with a player-file id); a foreigner to the
// smallest club of his nation under 32, the first on a tie; a club number without a team is no club.
TEST_F(YouthTest, ARetireeGoesToThePoolOrToHisNationsSmallestClub) {
    SeasonCalendar.PlayedNation = 1;
    AddClub(10, {.nation = 5});
    AddClub(11, {.nation = 5});
    AddClub(12, {.nation = 6});
    AddClub(200, {.nation = 7}); // nation 1 has no team 200: no club of any nation
    for (int k = 0; k < 3; ++k) AddFullPlayer({.club = 10});
    for (int k = 0; k < 2; ++k) AddFullPlayer({.club = 11});
    for (int k = 0; k < 32; ++k) AddFullPlayer({.club = 12});

    const struct {
        int32_t nationality;
        int32_t fileId;
        int32_t club;
    } cases[] = {{1, 0xFFFF, kReservePoolClub},
                 {1, 17, 252},
                 {5, 0xFFFF, 11},
                 {6, 0xFFFF, kReservePoolClub},
                 {7, 0xFFFF, kReservePoolClub}};
    for (auto c : cases) {
        const int16_t p = AddFullPlayer({.club = 12, .age = 20, .nationality = c.nationality, .surname = 99});
        SetPlayerFileId(p, c.fileId);
        GenerateNewPlayer(p);
        EXPECT_EQ(GetPlayerClub(p), c.club) << c.nationality << " " << c.fileId;
        EXPECT_EQ(GetPlayerAge(p), 0);
        EXPECT_EQ(GetPlayerContract(p), 0);
        EXPECT_EQ(GetPlayerSurname(p), 99);
        EXPECT_EQ(GetPlayerWage(p), 0);
        // Back to club 12 for the next: its 32 others keep it full.
        SetPlayerClub(p, 12);
    }
}

// The retirement news may tell his age and position: "34 year old midfielder ... has called a halt".
TEST_F(YouthTest, ARetireesFarewellNamesHisPosition) {
    AddClub(3);
    const int16_t p = AddFullPlayer({.club = 3, .position = 7, .age = 18, .surname = 99});
    GenerateNewPlayer(p);
    const std::string farewell = ExpandNews(NewsTemplates[29][1]);
    EXPECT_EQ(farewell.rfind("34 year old midfielder ", 0), 0u) << farewell;
}

TEST_F(YouthTest, TheIntakeSignsTheFirstFreePlayerOfTheKind) {
    AddClub(0);
    AddClub(1);
    SetClubCoachYouth(0, 10);
    SetClubYDO(1, 10); // a development officer without a youth coach signs nobody, and draws nothing
    for (int16_t club = 0; club < 2; ++club) BuildSquadList(club);
    const int16_t keeper = AddFullPlayer({.club = kFree, .position = 0});
    const int16_t managerRecord = AddFullPlayer({.club = kFree, .position = 5});
    SetPlayerManager(managerRecord, 1);
    const int16_t outfield = AddFullPlayer({.club = kFree, .position = 5, .surname = 44});
    const int16_t second = AddFullPlayer({.club = kFree, .position = 8});

    // A goalkeepers' week whose only free goalkeeper has a pending bid: nobody is signed.
    SetBidInfoPlayer(0, keeper);
    SetBidInfoDays(0, 3);
    ScriptGameRandom(std::vector<int>{0, 0});
    YouthIntake();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    for (int16_t p : {keeper, managerRecord, outfield, second}) EXPECT_EQ(GetPlayerClub(p), kFree) << p;

    // An outfield week (1 of 7) and a roll below the coach's level: the first free outfield player.
    ScriptGameRandom(std::vector<int>{1, 9});
    YouthIntake();
    ScriptGameRandom({});
    EXPECT_EQ(GetPlayerClub(outfield), 0);
    EXPECT_EQ(GetPlayerSurname(outfield), 44);
    EXPECT_EQ(GetPlayerPosition(outfield), 5);
    for (int16_t p : {keeper, managerRecord, second}) EXPECT_EQ(GetPlayerClub(p), kFree) << p;

    // A roll at the coach's level signs nobody.
    ScriptGameRandom(std::vector<int>{1, 10});
    YouthIntake();
    EXPECT_EQ(GetPlayerClub(second), kFree);
}

} // namespace
