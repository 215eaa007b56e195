// The sides of a match: a player's skills of the day, the line-up, the captain and takers with the human
// manager's choices, the scaling of six skills before kick-off, and the screens' taker suggestions.
#include "season/matchsides.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/squadlist.h"
#include "season/training.h"
#include "support/database.h"

namespace {

constexpr int16_t kClub = 0;
constexpr int16_t kOpponent = 1;
constexpr int32_t kFlat = 60;

int16_t Stat(int side, int slot, PlayerStat s) {
    return GetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), side, slot), s);
}
int16_t TeamField(int side, size_t field) {
    return static_cast<int16_t>(LoadU16(GetTeamInfo(GetEnterGameInfo(), side) + field));
}

// Two clubs far apart in the top division; a player of the first with every ability and physical stat 60,
// every personality stat 100, fit, rested, content and new to the game.
class MatchSidesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ResetEnterGameInfo();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        AddClub(kClub);
        AddClub(kOpponent);
        SetClubXcoord(kOpponent, 60);
        SetFlatProfile(1, kFlat);
        player = AddFullPlayer({.club = kClub,
                                .position = 5,
                                .morale = 60,
                                .fitness = 60,
                                .physicalStats = 1,
                                .abilityStats = 1});
        GivePersonality(player, 0, {100, 100, 100, 100, 100, 100, 100});
        SetPlayerFatigue(player, 0);
        SetPlayerExp(player, 0);
        SetPlayerSide(player, 1);
        SeasonCalendar.DayNo = 0;
    }
    // The player's skills as the slot gets them.
    std::map<PlayerStat, int> Fill(int16_t side = 0, int16_t code = kCompLeague, int16_t neutral = 0) {
        FillMatchPlayer(player, side, 3, code, neutral, kClub, kOpponent);
        std::map<PlayerStat, int> skills;
        for (int s = 0; s < kPlayerStatCount; ++s)
            skills[static_cast<PlayerStat>(s)] = Stat(side, 3, static_cast<PlayerStat>(s));
        return skills;
    }
    int16_t player = -1;
};

struct SkillCase {
    const char* name;
    std::function<void(int16_t player)> setUp;
    int16_t side, code, neutral;
    std::map<PlayerStat, int> expected;
};

// The day's adjustments one by one, each against the player's plain 60s (Shooting and Power 54, their
// factor 90 per cent; Aggression and the personality skills 100 x 100 / 200 = 50).
TEST_F(MatchSidesTest, TheDaysSkillsFollowTheirAdjustments) {
    using S = PlayerStat;
    const std::vector<SkillCase> cases = {
        {"plain",
         [](int16_t) {},
         0,
         kCompLeague,
         0,
         {{S::Keeping, 60},
          {S::Shooting, 54},
          {S::Power, 54},
          {S::Pace, 60},
          {S::Control, 60},
          {S::Composure, 60},
          {S::Aggression, 50},
          {S::Intelligence, 50},
          {S::Stamina, 60},
          {S::Left, 1},
          {S::Right, 0},
          {S::Experience, 0},
          {S::Position, 5}}},
        // Cycle position 23 is the deepest dip, 40: with Experience 63 form is 100 - 40 / 2 = 80.
        {"form 80 at the dip",
         [](int16_t p) {
             SetPlayerExp(p, 63);
             SeasonCalendar.DayNo = 23;
         },
         0,
         kCompLeague,
         0,
         {{S::Keeping, 48}, {S::Shooting, 43}, {S::Deadball, 48}, {S::Pace, 60}, {S::Experience, 63}}},
        {"the same player off his dip",
         [](int16_t p) {
             SetPlayerExp(p, 63);
             SeasonCalendar.DayNo = 44;
         },
         0,
         kCompLeague,
         0,
         {{S::Keeping, 60}}},
        // Morale 0: the cycle runs as if it were 1 (day 7 is position 20, a dip of 36, form 82), and
        // the skills fall by 60 of low morale: 60 x 100 / 160 = 37, then 37 x 82 / 100.
        {"morale 0 divides the cycle by 1",
         [](int16_t p) {
             SetPlayerMorale(p, 0);
             SetPlayerExp(p, 63);
             SeasonCalendar.DayNo = 7;
         },
         0,
         kCompLeague,
         0,
         {{S::Keeping, 30}}},
        {"a club outside the divisions plays a quarter as well",
         [](int16_t) { SetClubDivision(kClub, 5); },
         0,
         kCompLeague,
         0,
         {{S::Keeping, 15}, {S::Shooting, 13}}},
        {"tired and unfit: D = 40 + 10 + 100",
         [](int16_t p) {
             SetPlayerFatigue(p, 20);
             SetPlayerFitness(p, 50);
         },
         0,
         kCompLeague,
         0,
         {{S::Pace, 40}, {S::Power, 36}, {S::Stamina, 40}, {S::Keeping, 60}}},
        {"a dietitian keeps the stamina",
         [](int16_t) { SetClubDietition(kClub, 4); },
         0,
         kCompLeague,
         0,
         {{S::Stamina, 75}}},
        // The away side's crowd: 2 x (90 x (200 - 20) / 900) = 36 against a player of Spirit 20.
        {"the home crowd against the away side",
         [](int16_t p) {
             HomeCrowdShare = 90;
             GivePersonality(p, 0, {100, 100, 100, 20, 100, 100, 100});
         },
         1,
         kCompLeague,
         0,
         {{S::Keeping, 44}, {S::Composure, 44}, {S::Control, 44}, {S::Spirit, 10}}},
        {"no crowd at a neutral ground",
         [](int16_t) { HomeCrowdShare = 90; },
         1,
         kCompLeague,
         1,
         {{S::Keeping, 60}}},
        // Nerves in a final (factor 200) of a player with no leadership, temper, experience or caps:
        // 200 x 4 = 800 off Composure and Intelligence, and Control 60 x 100 / 900.
        {"big-match nerves",
         [](int16_t p) {
             GivePersonality(p, 0, {0, 100, 100, 100, 100, 0, 100});
         },
         0,
         kCompPlayOffFinal,
         0,
         {{S::Composure, 1}, {S::Intelligence, 1}, {S::Control, 6}}},
        {"a psychologist calms a player of Outlook 200",
         [](int16_t p) {
             GivePersonality(p, 0, {0, 100, 100, 100, 100, 0, 200});
             SetClubPsycho(kClub, 3);
         },
         0,
         kCompPlayOffFinal,
         0,
         {{S::Composure, 60}, {S::Control, 60}}},
        {"a local derby: 15 squared over 9",
         [](int16_t) { SetClubXcoord(kOpponent, 0); },
         0,
         kCompLeague,
         0,
         {{S::Aggression, 75}}},
        {"a derby in a friendly is an eighth of it",
         [](int16_t) { SetClubXcoord(kOpponent, 0); },
         0,
         kCompFriendly,
         0,
         {{S::Aggression, 53}}},
        {"a club off the map has no derby",
         [](int16_t) {
             SetClubXcoord(kClub, 99);
             SetClubXcoord(kOpponent, 99);
         },
         0,
         kCompLeague,
         0,
         {{S::Aggression, 50}}},
        {"the derby's Aggression stops at 100, the skill at 99",
         [](int16_t p) {
             SetClubXcoord(kOpponent, 0);
             GivePersonality(p, 0, {200, 100, 100, 100, 100, 100, 100});
         },
         0,
         kCompLeague,
         0,
         {{S::Aggression, 99}}},
        {"no derby at a neutral ground",
         [](int16_t) { SetClubXcoord(kOpponent, 0); },
         0,
         kCompLeague,
         1,
         {{S::Aggression, 50}}},
        {"skills of 0 count as 1",
         [](int16_t) { SetFlatProfile(1, 0); },
         0,
         kCompLeague,
         0,
         {{S::Keeping, 1}, {S::Pace, 1}, {S::Composure, 1}}},
        {"both feet",
         [](int16_t p) { SetPlayerSide(p, 3); },
         0,
         kCompLeague,
         0,
         {{S::Left, 1}, {S::Right, 1}}},
        {"the right foot",
         [](int16_t p) { SetPlayerSide(p, 2); },
         0,
         kCompLeague,
         0,
         {{S::Left, 0}, {S::Right, 1}}},
        // A national side plays for no club: no crowd, no nerves, the first level, the slot's shirt.
        {"an international",
         [](int16_t p) {
             SetClubDivision(kClub, 5);
             HomeCrowdShare = 90;
             SetPlayerShirt(p, 9);
         },
         1,
         kCompSpecial,
         0,
         {{S::Keeping, 60}, {S::Composure, 60}, {S::Shirt, 4}}},
        {"a club side wears the club's shirt",
         [](int16_t p) { SetPlayerShirt(p, 9); },
         0,
         kCompLeague,
         0,
         {{S::Shirt, 9}}},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setUp(player);
        const auto skills = Fill(c.side, c.code, c.neutral);
        for (const auto& [stat, value] : c.expected)
            EXPECT_EQ(skills.at(stat), value) << static_cast<int>(stat);
        EXPECT_EQ(MatchLineUp[static_cast<size_t>(c.side)][3], player);
    }
}

// A player who has played for the opponent gains the same 10 to 19 on fourteen skills, and only there.
TEST_F(MatchSidesTest, AGrudgeAgainstAFormerClub) {
    using S = PlayerStat;
    const auto plain = Fill();
    AddPlayerCareerSeason(player, kOpponent, 1, 0);
    std::vector<int> grudges;
    for (int seed = 0; seed < 30; ++seed) {
        SeedGameRandom(static_cast<uint32_t>(seed));
        const auto skills = Fill();
        const int g = skills.at(S::Pace) - plain.at(S::Pace);
        grudges.push_back(g);
        EXPECT_GE(g, 10);
        EXPECT_LE(g, 19);
        for (S s : {S::Aggression, S::Spirit, S::Agility, S::Power, S::Stamina, S::Keeping, S::Heading,
                    S::Tackling, S::Passing, S::Shooting, S::Dribble, S::Deadball, S::Control})
            EXPECT_EQ(skills.at(s), plain.at(s) + g) << static_cast<int>(s);
        for (S s : {S::Greed, S::Loyalty, S::Intelligence, S::Leadership, S::Outlook, S::Resilience,
                    S::Vision, S::Composure})
            EXPECT_EQ(skills.at(s), plain.at(s)) << static_cast<int>(s);
    }
    EXPECT_GT(*std::max_element(grudges.begin(), grudges.end()),
              *std::min_element(grudges.begin(), grudges.end()));
    // No grudge for a nation, which is no club.
    const auto national = [this] {
        FillMatchPlayer(player, 0, 3, kCompSpecial, 0, kOpponent, kClub);
        return Stat(0, 3, S::Pace);
    };
    AddPlayerCareerSeason(player, kClub, 1, 0);
    EXPECT_EQ(national(), plain.at(S::Pace));
}

TEST_F(MatchSidesTest, TheHumanManagersOwnRecordsHaveHalfTheResilience) {
    const int full = Fill().at(PlayerStat::Resilience);
    player = 2; // one of the human managers' records
    SetPlayerMorale(2, 60);
    SetPlayerFitness(2, 60);
    SetPlayerPhysicalStats(2, 1);
    EXPECT_EQ(Fill().at(PlayerStat::Resilience), full / 2);
}

// The line-up from the club's shirts (a shirt nobody wears leaves its slot empty), the manager in slot
// 16, and the captain and takers as shirts.
class MatchSideBuildTest : public MatchSidesTest {
protected:
    void SetUp() override {
        MatchSidesTest::SetUp();
        SetPlayerShirt(player, 1);
        team.push_back(player);
        manager = AddFullPlayer({.club = kClub, .position = 5});
        SetPlayerManager(manager, 1);
        for (int shirt = 2; shirt <= 16; ++shirt) {
            const int16_t p = AddFullPlayer({.club = kClub,
                                             .position = 5,
                                             .physicalStats = 1,
                                             .abilityStats = 1,
                                             .shirt = shirt == 5 ? 0 : shirt});
            GivePersonality(p, 0, {100, 100, 100, 100, 100, 100, 100});
            team.push_back(p);
        }
        // Shirt 7 is the best in Composure and Deadball, shirt 9 in Passing and Deadball.
        SetFlatProfile(2, 70);
        AbilityProfileTable[3] = {60, 60, 60, 90, 60, 60, 60, 60};
        SetPlayerPhysicalStats(team[6], 2);
        SetPlayerAbilityStats(team[8], 3);
        BuildSquadList(kClub);
    }
    std::vector<int16_t> team; // shirt k + 1 at k; shirt 5 has nobody
    int16_t manager = -1;
};

TEST_F(MatchSideBuildTest, TheLineUpComesFromTheShirts) {
    BuildMatchSide(kClub, kOpponent, 0, 0, 3, kCompLeague);
    for (int slot = 0; slot < 16; ++slot) {
        const int16_t expected = slot == 4 || slot >= 14 ? -1 : team[static_cast<size_t>(slot)];
        EXPECT_EQ(MatchLineUp[0][static_cast<size_t>(slot)], expected) << slot;
    }
    EXPECT_EQ(MatchLineUp[0][kLineUpManagerSlot], manager);
    EXPECT_EQ(TeamField(0, kTeamPenaltyTaker), 7);
    EXPECT_EQ(TeamField(0, kTeamFreeKickTaker), 9);
    EXPECT_EQ(TeamField(0, kTeamCornerTaker), 9);
    EXPECT_EQ(GetTeamInfo(GetEnterGameInfo(), 0)[kTeamHumanManaged], 0);
    const int16_t captain = FindClubCaptain(kClub);
    ASSERT_GE(captain, 0);
    EXPECT_EQ(TeamField(0, kTeamCaptain), GetPlayerShirt(captain));
    EXPECT_EQ(TeamField(0, kTeamOldGoals), 0);
    EXPECT_EQ(TeamField(0, kTeamTeamwork), GetClubTeamwork(kClub));
    EXPECT_EQ(TeamField(0, kTeamSetPieces1), GetClubSetPieces3(kClub));
}

// The first of the club's players in the list who wears a shirt plays in it; one of another club
// listed before him does not.
TEST_F(MatchSideBuildTest, EachSlotGoesToTheFirstOfTheClubInItsShirt) {
    const int16_t stranger = AddFullPlayer({.club = kOpponent, .position = 5, .shirt = 5});
    const int16_t second = AddFullPlayer({.club = kClub, .position = 5, .shirt = 3});
    const int16_t last = AddFullPlayer({.club = kClub, .position = 5, .shirt = 5});
    BuildSquadList(kClub);
    auto at = std::find(SquadList.begin(), SquadList.end(), int16_t{-1});
    ASSERT_NE(at, SquadList.end());
    // The stranger takes the club's shirt 5's place in the list, which moves after him.
    *std::find(SquadList.begin(), SquadList.end(), last) = stranger;
    *at = last;
    auto listed = [](int16_t p) {
        return std::find(SquadList.begin(), SquadList.end(), p) - SquadList.begin();
    };
    ASSERT_LT(listed(stranger), listed(last));
    ASSERT_LT(listed(team[2]), listed(second));
    BuildMatchSide(kClub, kOpponent, 0, 0, 3, kCompLeague);
    EXPECT_EQ(MatchLineUp[0][2], team[2]);
    EXPECT_EQ(MatchLineUp[0][4], last);
    EXPECT_EQ(MatchLineUp[0][13], team[13]);
    EXPECT_EQ(MatchLineUp[0][14], -1);
}

// A human manager's captain and takers stand while they wear a first-team shirt of the side; a taker
// outside shirts 2 .. 11 gives way to the automatic pick, which becomes the choice.
TEST_F(MatchSideBuildTest, TheHumanManagersChoicesStandInTheFirstTeam) {
    SetClubControl(kClub, 2);
    SetPieceChoice = {team[3], team[10], team[2], team[1]}; // captain 4, free kick 11, corner 3, penalty 2
    FirstLegAwayGoals = 2;
    BuildMatchSide(kClub, kOpponent, 1, 0, 3, kCompLeague);
    EXPECT_EQ(TeamField(1, kTeamCaptain), 4);
    EXPECT_EQ(TeamField(1, kTeamFreeKickTaker), 11);
    EXPECT_EQ(TeamField(1, kTeamCornerTaker), 3);
    EXPECT_EQ(TeamField(1, kTeamPenaltyTaker), 2);
    EXPECT_EQ(GetTeamInfo(GetEnterGameInfo(), 1)[kTeamHumanManaged], 2);
    EXPECT_EQ(TeamField(1, kTeamOldGoals), 2);

    // A substitute (shirt 13) chosen for penalties and the goalkeeper for corners: the automatic picks.
    SetPieceChoice = {team[12], team[0], team[0], team[12]};
    BuildMatchSide(kClub, kOpponent, 1, 0, 3, kCompLeague);
    EXPECT_EQ(TeamField(1, kTeamPenaltyTaker), 7);
    EXPECT_EQ(SetPieceChoice[3], team[6]);
    EXPECT_EQ(TeamField(1, kTeamCornerTaker), 9);
    EXPECT_EQ(SetPieceChoice[2], team[8]);
    EXPECT_EQ(TeamField(1, kTeamFreeKickTaker), 9);
    const int16_t captain = FindClubCaptain(kClub);
    EXPECT_EQ(TeamField(1, kTeamCaptain), GetPlayerShirt(captain)) << "a substitute captain gives way";
    EXPECT_EQ(SetPieceChoice[0], team[12]) << "the captain's choice is kept";

    // A chosen taker who has left the club is no taker of it.
    SetPlayerClub(team[1], kOpponent);
    SetPieceChoice = {-1, -1, -1, team[1]};
    BuildSquadList(kClub);
    BuildMatchSide(kClub, kOpponent, 1, 0, 3, kCompLeague);
    EXPECT_EQ(TeamField(1, kTeamPenaltyTaker), 7);
}

// The screens' suggestions: the corner taker best in Vision and Deadball, the penalty taker in Passing
// and Deadball, the free-kick taker in Composure and Deadball; none for a human club.
TEST_F(MatchSideBuildTest, TheScreensTakerSuggestions) {
    EXPECT_EQ(PickCornerTakerFromSquad(kClub), team[6]);
    EXPECT_EQ(PickPenaltyTakerFromSquad(kClub), team[8]);
    EXPECT_EQ(PickFreeKickTakerFromSquad(kClub), team[6]);
    const int16_t captain = PickCaptain(kClub);
    EXPECT_GE(captain, 0);
    EXPECT_EQ(captain, FindClubCaptain(kClub));
    SetClubControl(kClub, 1);
    EXPECT_EQ(PickCornerTakerFromSquad(kClub), -1);
    EXPECT_EQ(PickPenaltyTakerFromSquad(kClub), -1);
    EXPECT_EQ(PickFreeKickTakerFromSquad(kClub), -1);
}

class ScaleMatchSkillsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEnterGameInfo();
        for (auto& side : MatchLineUp) side.fill(-1);
    }
    void Put(int side, int slot, PlayerStat stat, int value, int position = 5) {
        MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)] = static_cast<int16_t>(100 + slot);
        uint8_t* info = GetPlayerInfo(GetEnterGameInfo(), side, slot);
        SetPlayerInfoStat(info, stat, static_cast<int16_t>(value));
        SetPlayerInfoStat(info, PlayerStat::Position, static_cast<int16_t>(position));
    }
};

TEST_F(ScaleMatchSkillsTest, TheBestReaches95AndTheRestInProportion) {
    Put(0, 0, PlayerStat::Passing, 80);
    Put(1, 5, PlayerStat::Passing, 40);
    Put(1, 15, PlayerStat::Passing, 10);
    ScaleMatchSkills(3); // factor 9500 / 80 = 118
    EXPECT_EQ(Stat(0, 0, PlayerStat::Passing), 94);
    EXPECT_EQ(Stat(1, 5, PlayerStat::Passing), 47);
    EXPECT_EQ(Stat(1, 15, PlayerStat::Passing), 11);
    // Slot 16 is neither looked at nor changed.
    MatchLineUp[0][kLineUpManagerSlot] = 7;
    SetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), 0, kLineUpManagerSlot), PlayerStat::Heading, 90);
    Put(0, 1, PlayerStat::Heading, 50);
    ScaleMatchSkills(1);
    EXPECT_EQ(Stat(0, 1, PlayerStat::Heading), 95);
    EXPECT_EQ(Stat(0, kLineUpManagerSlot, PlayerStat::Heading), 90);
}

TEST_F(ScaleMatchSkillsTest, KeepingOfTheGoalkeepersOnlyAgainstTheBestOfAll) {
    Put(0, 0, PlayerStat::Keeping, 50, 0);
    Put(0, 4, PlayerStat::Keeping, 80, 7);
    Put(1, 0, PlayerStat::Keeping, 60, 0);
    ScaleMatchSkills(0); // the best is the outfield player's 80
    EXPECT_EQ(Stat(0, 0, PlayerStat::Keeping), 50 * 118 / 100);
    EXPECT_EQ(Stat(1, 0, PlayerStat::Keeping), 60 * 118 / 100);
    EXPECT_EQ(Stat(0, 4, PlayerStat::Keeping), 80);
}

TEST_F(ScaleMatchSkillsTest, NothingChangesAtOrAbove95ForOtherSkillsOrEmptySides) {
    ScaleMatchSkills(4); // nobody in either side
    Put(0, 2, PlayerStat::Shooting, 95);
    Put(0, 3, PlayerStat::Shooting, 30);
    Put(0, 3, PlayerStat::Dribble, 30);
    ScaleMatchSkills(4);
    ScaleMatchSkills(5);
    ScaleMatchSkills(7);
    EXPECT_EQ(Stat(0, 2, PlayerStat::Shooting), 95);
    EXPECT_EQ(Stat(0, 3, PlayerStat::Shooting), 30);
    EXPECT_EQ(Stat(0, 3, PlayerStat::Dribble), 30);
}

} // namespace
