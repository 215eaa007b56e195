/*
 * Builds small player and team files in memory, runs the loading and creation steps of a new game
 * on them, and reads the resulting global tables back through the getters. CreationTest feeds
 * valid rows and checks how file fields become player values, with many rows per case wherever a
 * value is drawn at random. RefusedFileTest feeds rows or sizes that break a rule and expects
 * LoadPlayerAndTeamFiles to end the run with a message naming the culprit. The creation steps
 * depend on their order: files installed, generator seeded, files loaded, clubs and date set,
 * players made.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/texts.h"
#include "platform/random.h"
#include "season/newgame.h"
#include "season/seasondrivers.h"
#include "support/fatal.h"
#include "support/gamefiles.h"

namespace {

constexpr int kNation = 1;

// Clubs come from the standard fixture nation, so a test only varies the player rows. Full players
// keep their file order, which lets the tests find a row again by its index.
class CreationTest : public NewGameTest {
protected:
    // The fixture nation's clubs with these players, made as a new game makes them.
    void Create(const std::vector<PlayerFileRow>& players, uint32_t seed = 7) {
        InstallNation(kNation, MakeFixtureNation(kNation).teams, players);
        // Seeding comes before the steps that draw, so a test sees the same draws on each run. The
        // tests that demand a complete set of drawn values rely on this.
        SeedGameRandom(seed);
        LoadPlayerAndTeamFiles();
        // Clubs and date must stand before the players are made, since a player's reputation and
        // training lean on his club and his age on the year.
        InitialiseClubsAndDate();
        CreateGameDatabase();
    }
    static int16_t Team(int club) { return FixtureTeam(kNation, club); }
};

TEST_F(CreationTest, AFileThatBeginsWithTheEndMarkMakesNoPlayers) {
    Create({});
    EXPECT_EQ(FullPlayerCount, 0);
    EXPECT_EQ(PlayerTotal, 0);
}

// The file order is 11, 22, 33, but the extra player 22 leaves the run of full players: 11 and 33
// become 0 and 1, and 22 follows at index 2, which equals FullPlayerCount.
TEST_F(CreationTest, AnExtraPlayerBetweenFullPlayersIsNumberedAfterThem) {
    Create({{.surname = 11, .team = Team(0)},
            {.surname = 22, .team = Team(1), .fullOrExtra = 1},
            {.surname = 33, .team = Team(2)}});
    EXPECT_EQ(FullPlayerCount, 2);
    EXPECT_EQ(PlayerTotal, 3);
    EXPECT_EQ(GetPlayerSurname(0), 11);
    EXPECT_EQ(GetPlayerSurname(1), 33);
    EXPECT_EQ(GetPlayerSurname(2), 22);
    EXPECT_EQ(GetPlayerClub(2), 1);
}

TEST_F(CreationTest, ContractsGoByAge) {
    // 1998 - 1900 - 16 = 82: birth year 66 is age field 16 (32 years), 67 is 15.
    std::vector<PlayerFileRow> rows;
    // Alternating birth years gives 200 rows on each side of the age limit, enough for each
    // contract length to turn up.
    for (int i = 0; i < 400; ++i)
        rows.push_back({.birthYear = static_cast<int16_t>(i % 2 == 0 ? 66 : 67), .team = Team(i % 40)});
    Create(rows);
    std::set<int32_t> old, young;
    for (int16_t p = 0; p < PlayerTotal; ++p) {
        // The first four records get a fixed 24 whatever their age, so they are checked apart and
        // kept out of both sets.
        if (p < 4) {
            EXPECT_EQ(GetPlayerContract(p), 24) << p;
            continue;
        }
        (GetPlayerAge(p) >= 16 ? old : young).insert(GetPlayerContract(p));
    }
    // Comparing whole sets checks two things at once: no other length occurs, and each listed
    // length was drawn at least once.
    EXPECT_EQ(old, (std::set<int32_t>{12, 24}));
    EXPECT_EQ(young, (std::set<int32_t>{12, 24, 36, 48}));
}

// Kind 13 marks a manager. As a full player he gets the manager flag and a drawn position from 0
// to 12, while GetPlayerPositionOrManager still answers 13; as an extra player the position itself
// stays 13.
TEST_F(CreationTest, AManagerHasAPlayingPositionAsAFullPlayerAndKeepsThirteenAsAnExtraOne) {
    std::vector<PlayerFileRow> rows;
    for (int i = 0; i < 60; ++i) rows.push_back({.kind = 13, .team = Team(i % 40)});
    rows.push_back({.kind = 13, .team = Team(3), .fullOrExtra = 1});
    Create(rows);
    std::set<int32_t> positions;
    for (int16_t p = 0; p < FullPlayerCount; ++p) {
        EXPECT_EQ(GetPlayerManager(p), 1);
        EXPECT_EQ(GetPlayerPositionOrManager(p), 13);
        positions.insert(GetPlayerPosition(p));
    }
    EXPECT_GE(*positions.begin(), 0);
    EXPECT_LE(*positions.rbegin(), 12);
    EXPECT_GT(positions.size(), 5u) << "drawn, not fixed";
    // With 60 full players the single extra one sits at index 60, the first index after them.
    EXPECT_EQ(GetPlayerPosition(FullPlayerCount), 13);
}

// Kinds 0 and 12 are taken over as the position, 14 to 16 draw from a group of positions, and 19
// and 29 set the flag and give the kind less 17: 19 - 17 = 2 and 29 - 17 = 12.
TEST_F(CreationTest, KindsGivePositionsAndTheTarrowbyFlag) {
    struct Case {
        int16_t kind;
        std::set<int32_t> positions;
        int32_t tarrowby;
    } cases[] = {
        {0, {0}, 0},           {12, {12}, 0}, {14, {1, 2, 3, 4}, 0}, {15, {5, 6, 7, 8, 9}, 0},
        {16, {10, 11, 12}, 0}, {19, {2}, 1},  {29, {12}, 1},
    };
    std::vector<PlayerFileRow> rows;
    // Rows go in case by case, 40 each, so players 0 to 39 belong to the first case, 40 to 79 to
    // the second, and so on.
    for (const Case& c : cases)
        for (int k = 0; k < 40; ++k) rows.push_back({.kind = c.kind, .team = Team(k)});
    Create(rows);
    // Declared outside the loop over the cases because it runs on from one block of 40 to the
    // next; restarting it would check the first block seven times.
    int16_t p = 0;
    for (const Case& c : cases) {
        std::set<int32_t> seen;
        for (int k = 0; k < 40; ++k, ++p) {
            seen.insert(GetPlayerPosition(p));
            EXPECT_EQ(GetPlayerTarrowby(p), c.tarrowby) << "kind " << c.kind;
        }
        EXPECT_EQ(seen, c.positions) << "kind " << c.kind;
    }
}

// A side of 4 in the file asks for a draw. Kinds 1, 3 and 9 draw from 1 to 3, while kind 5 can
// also come out as 0.
TEST_F(CreationTest, SideFourIsDrawnByPosition) {
    std::vector<PlayerFileRow> rows;
    for (int16_t kind : {1, 3, 9, 5})
        for (int k = 0; k < 60; ++k) rows.push_back({.kind = kind, .side = 4, .team = Team(k % 40)});
    Create(rows);
    std::set<int32_t> wide, other;
    // The first three kinds fill 3 x 60 = 180 rows, so index 180 is the first player of kind 5.
    for (int16_t p = 0; p < PlayerTotal; ++p) (p < 180 ? wide : other).insert(GetPlayerSide(p));
    EXPECT_EQ(wide, (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(other, (std::set<int32_t>{0, 1, 2, 3}));
}

TEST_F(CreationTest, AnItalianGetsAnAggressiveCleverPersonality) {
    std::vector<PlayerFileRow> rows;
    for (int k = 0; k < 50; ++k) rows.push_back({.nationality = 2, .team = Team(k % 40)});
    Create(rows);
    bool anyRow = false;
    // Checks the premise first: the profile table must hold a row with both columns at 80 or more,
    // or there would be no such personality to hand out.
    for (const auto& row : PersonalityProfileTable) anyRow |= row[0] >= 80 && row[4] >= 80;
    ASSERT_TRUE(anyRow);
    for (int16_t p = 0; p < PlayerTotal; ++p) {
        EXPECT_GE(GetPlayerPersonalityStat(p, kStatAggression), 80) << p;
        EXPECT_GE(GetPlayerPersonalityStat(p, kStatIntelligence), 80) << p;
    }
}

// The curve is quality x 5 / 2 with the fraction dropped and 249 as the highest value: 1 gives 2,
// 99 gives 247, and 100 gives 249 instead of 250.
TEST_F(CreationTest, WithoutInternationalLevelTheAbilityCurveIsTheQualityScaled) {
    const int16_t qualities[] = {0, 1, 40, 99, 100};
    std::vector<PlayerFileRow> rows;
    for (int16_t q : qualities) rows.push_back({.quality = q, .team = Team(0)});
    rows.push_back({.quality = 100, .team = Team(1), .fullOrExtra = 1});
    Create(rows);
    // The sixth value belongs to the extra player of quality 100, who follows the same rule as the
    // full player before him.
    const int32_t expected[] = {0, 2, 100, 247, 249, 249};
    for (int16_t p = 0; p < PlayerTotal; ++p) EXPECT_EQ(GetPlayerAbilityCurve(p), expected[p]) << p;
}

TEST_F(CreationTest, AGoalkeeperOfLevelOneAgedTwentyGainsFourToTwentyFourCaps) {
    std::vector<PlayerFileRow> rows;
    for (int k = 0; k < 200; ++k)
        rows.push_back({.kind = 0, .birthYear = 78, .level = 1, .team = Team(k % 40)});
    Create(rows);
    std::set<int32_t> caps;
    for (int16_t p = 0; p < PlayerTotal; ++p) {
        // Birth year 78 gives age field 82 - 78 = 4, that is 20 years. The cap range below is
        // worked out from these four years, so a wrong age stops the test.
        ASSERT_EQ(GetPlayerAge(p), 4);
        caps.insert(GetPlayerCaps(p));
        EXPECT_LE(GetPlayerIntGoals(p), GetPlayerCaps(p));
    }
    // Four years of 1 to 6 caps each.
    EXPECT_GE(*caps.begin(), 4);
    EXPECT_LE(*caps.rbegin(), 24);
    // The first two bounds are the hard limits; these two ask for a spread. Among 200 players some
    // must come near each end, which a fixed number of caps per year would fail.
    EXPECT_LE(*caps.begin(), 8);
    EXPECT_GE(*caps.rbegin(), 20);
}

// Five rows set the kinds of club side by side: a club of the nation, team 252, and team 255,
// which stands for no club, the last for a player and for a manager. Row 4 is a manager with a
// club.
TEST_F(CreationTest, ClubsGiveTrainingNationalityAndMoney) {
    Create({{.nationality = 7, .team = Team(0)},
            {.nationality = 7, .team = 252},
            {.nationality = 7, .team = 255},
            {.kind = 13, .nationality = 7, .team = 255},
            {.kind = 13, .nationality = 7, .team = Team(2)}});
    // Age field 8; club 0 is in division 0.
    EXPECT_EQ(GetPlayerTraining(0), 8 * 208);
    EXPECT_EQ(GetPlayerNationality(0), 7);
    EXPECT_EQ(GetPlayerTraining(1), 8 * 208);
    EXPECT_EQ(GetPlayerNationality(1), 7);
    // The player without a club gets no training value and takes the played nation's nationality
    // in place of the 7 in his row; the manager without a club, row 3, keeps his 7.
    EXPECT_EQ(GetPlayerTraining(2), 0);
    EXPECT_EQ(GetPlayerNationality(2), kNation);
    EXPECT_EQ(GetPlayerNationality(3), 7);
    EXPECT_EQ(GetPlayerWage(3), 255);
    EXPECT_EQ(GetPlayerWage(2), 1);
    EXPECT_EQ(GetPlayerReputation(1), 25);
    // Each division drops its own fraction, so the two terms must not be merged. With age field 8,
    // a club Rep of 60 would give 20 + 15 = 35.
    EXPECT_EQ(GetPlayerReputation(0), 8 * GetClubRep(0) / 24 + GetClubRep(0) / 4);
    EXPECT_EQ(GetPlayerExperience(4), 15);
    EXPECT_EQ(GetPlayerReputation(4), GetClubRep(2));
    // The club number feeds the value: its low five bits plus 16, here 2 + 16 = 18.
    EXPECT_EQ(GetPlayerApps(4), (2 & 31) + 16);
    EXPECT_EQ(GetPlayerTactic(4), GetTeamFileTactic(2) & 7);
    for (int16_t p = 0; p < PlayerTotal; ++p) {
        EXPECT_EQ(GetPlayerMorale(p), 60);
        EXPECT_EQ(GetPlayerFitness(p), 50);
        EXPECT_EQ(GetPlayerCupTied(p, 3), 0xFF);
    }
}

// A manager without a club is known by what he can do, his own Ability Curve / 12; the human managers'
// records 0 to 3 and the no-manager record 4 are left as the rule finds them.
TEST_F(CreationTest, AnUnattachedManagersReputationComesFromHisOwnCurve) {
    // These five rows only fill records 0 to 4, so that the two managers under test land on 5 and
    // 6, where the rule applies.
    std::vector<PlayerFileRow> rows(5, {.quality = 60, .kind = 13, .team = 255});
    rows.push_back({.quality = 60, .kind = 13, .team = 255});
    rows.push_back({.quality = 20, .kind = 13, .team = 255});
    Create(rows);
    // Quality 60 makes a curve of 150 and 150 / 12 gives 12; quality 20 makes 50, and 50 / 12
    // gives 4.
    EXPECT_EQ(GetPlayerReputation(5), 150 / 12);
    EXPECT_EQ(GetPlayerReputation(6), 50 / 12);
    for (int16_t p = 0; p < 5; ++p) EXPECT_EQ(GetPlayerReputation(p), 0) << p;
}

TEST_F(CreationTest, TheTeamFileTacticIsFoundByTheClubsTeam) {
    // The tactic comes from the team file alone, so no player rows are needed.
    Create({});
    EXPECT_EQ(GetTeamFileTactic(4), 4);
    // Club 200 of the fixture has no team: no record's team maps to it.
    EXPECT_EQ(GetTeamFileTactic(200), 0);
}

TEST_F(CreationTest, TheSurnamesAreReadWholeFromThePlayedNationsFile) {
    std::vector<uint8_t> names(kSurnameTableSize, 0);
    const char name[] = "Quillby";
    // Entries are 17 bytes wide. The range copied includes the closing zero, and the names sit in
    // entry 5 and in the very last one, so a table read short would lose the second.
    std::copy(std::begin(name), std::end(name), names.begin() + 17 * 5);
    std::copy(std::begin(name), std::end(name), names.end() - 17);
    InstallFiles({{"menus\\names1.ci", names}});
    // Only raw files were installed, so the nation that selects names1.ci is set by hand.
    SeasonCalendar.PlayedNation = kNation;
    LoadSurnameTable();
    EXPECT_STREQ(SurnameTable.data() + 17 * 5, "Quillby");
    EXPECT_STREQ(SurnameTable.data() + 17 * (kSurnameCount - 1), "Quillby");
}

// The files are checked whole before any record is made.
class RefusedFileTest : public NewGameTest {};

// Each case spoils a single field and leaves the others valid, so the message can only come from
// the rule under test.
TEST_F(RefusedFileTest, PlayerFilesThatBreakARuleAreRefused) {
    const int16_t good = FixtureTeam(kNation, 0);
    struct Case {
        const char* name;
        PlayerFileRow row;
        const char* message;
    } cases[] = {
        {"unknown team", {.team = 100}, "player file record 1: team 100 is no club of nation 1"},
        {"team of an empty club", {.team = -1}, "player file record 1: team -1 is no club"},
        {"quality above 100",
         {.quality = 101, .team = good},
         "player file record 1: quality 101 outside 0..100"},
        {"quality below 0", {.quality = -1, .team = good}, "player file record 1: quality -1 outside 0..100"},
        {"kind", {.kind = 30, .team = good}, "player file record 1: kind 30 outside 0..29"},
        {"nationality",
         {.nationality = 103, .team = good},
         "player file record 1: nationality 103 outside 0..102"},
        {"side", {.side = 5, .team = good}, "player file record 1: side 5 outside 0..4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good row goes first, which is why the messages name record 1: records are counted from
        // 0.
        InstallNation(kNation, MakeFixtureNation(kNation).teams, {{.team = good}, c.row});
        EXPECT_FATAL(LoadPlayerAndTeamFiles(),
                     std::string("^Error: LoadPlayerAndTeamFiles\\(\\): ") + c.message);
    }
}

// The files are checked whole after their read, and the end of the run still names the file and its
// pak set, on standard error as well as on standard output.
TEST_F(RefusedFileTest, ARefusedFileIsNamedOnStandardError) {
    const int16_t good = FixtureTeam(kNation, 0);
    InstallNation(kNation, MakeFixtureNation(kNation).teams, {{.team = good}, {.kind = 30, .team = good}});
    // The call runs in a child process, so the test lives on to try the team file. The pattern is
    // anchored at both ends: nothing else may appear on standard error.
    EXPECT_EXIT(LoadPlayerAndTeamFiles(), ::testing::ExitedWithCode(1),
                "^Error: LoadPlayerAndTeamFiles\\(\\): player file record 1: kind 30 outside 0\\.\\.29\n"
                "While reading 'TBX\\\\LOADDATA\\\\PLAYER1\\.DAT' of pak set 'pakfiles\\\\hdcommon'\n$");
    std::vector<TeamFileRow> teams = MakeFixtureNation(kNation).teams;
    teams[7].division = 7;
    InstallNation(kNation, teams, {});
    EXPECT_EXIT(LoadPlayerAndTeamFiles(), ::testing::ExitedWithCode(1),
                "^Error: LoadPlayerAndTeamFiles\\(\\): team file record 7: division 7 outside 0\\.\\.6\n"
                "While reading 'TBX\\\\LOADDATA\\\\TEAM1\\.DAT' of pak set 'pakfiles\\\\hdcommon'\n$");
}

TEST_F(RefusedFileTest, MorePlayersThanTheTablesHoldAreRefused) {
    const int16_t good = FixtureTeam(kNation, 0);
    // One row above the limit of 7000, each valid in itself, so only the count can be refused.
    std::vector<PlayerFileRow> full(7001, PlayerFileRow{.team = good});
    InstallNation(kNation, MakeFixtureNation(kNation).teams, full);
    EXPECT_FATAL(LoadPlayerAndTeamFiles(), "player file: more than 7000 full players");
    std::vector<PlayerFileRow> extra(3001, PlayerFileRow{.team = good, .fullOrExtra = 1});
    InstallNation(kNation, MakeFixtureNation(kNation).teams, extra);
    EXPECT_FATAL(LoadPlayerAndTeamFiles(), "player file: more than 3000 extra players");
    // This file holds no players, so neither count limit is reached; it is one record longer than
    // a full file, and the length alone must be refused.
    std::vector<uint8_t> longer = PlayerFileBytes({});
    longer.resize(kPlayerFileSize + kPlayerFileRecordSize);
    InstallFiles({{"TBX\\Loaddata\\player1.Dat", longer},
                  {"TBX\\Loaddata\\team1.Dat", TeamFileBytes(MakeFixtureNation(kNation).teams)}});
    EXPECT_FATAL(LoadPlayerAndTeamFiles(), "'TBX\\\\Loaddata\\\\player1.Dat' holds more than 10000 records");
}

TEST_F(RefusedFileTest, TeamFilesThatOverflowTheClubRecordsAreRefused) {
    std::vector<TeamFileRow> teams = MakeFixtureNation(kNation).teams;
    teams[7].division = 7;
    InstallNation(kNation, teams, {});
    EXPECT_FATAL(LoadPlayerAndTeamFiles(), "team file record 7: division 7 outside 0..6");

    teams = MakeFixtureNation(kNation).teams;
    // Division 4 is a valid one, so the loader gets past the division check and reaches the count:
    // 250 clubs for 114 records.
    for (TeamFileRow& t : teams) t = {.team = t.team, .nation = kNation, .division = 4};
    InstallNation(kNation, teams, {});
    EXPECT_FATAL(LoadPlayerAndTeamFiles(), "team file: 250 clubs of the played nation's leagues, more than "
                                           "the 114 club records");

    // Moving the same rows to another nation sends them to the small club records instead, where
    // 250 clubs meet a limit of 140.
    for (TeamFileRow& t : teams) t.nation = 5;
    InstallNation(kNation, teams, {});
    EXPECT_FATAL(LoadPlayerAndTeamFiles(), "team file: 250 clubs outside the played nation's leagues, more "
                                           "than the 140 small club records");
}

// The loader asks for the full 280000 bytes whatever the file holds, so a file of 100 bytes
// already fails in PakReadFile, before a record can be checked.
TEST_F(RefusedFileTest, AShortFileIsThePakSystemsError) {
    InstallFiles({{"TBX\\Loaddata\\player1.Dat", std::vector<uint8_t>(100, 0)},
                  {"TBX\\Loaddata\\team1.Dat", TeamFileBytes({})}});
    SeasonCalendar.PlayedNation = kNation;
    EXPECT_FATAL(LoadPlayerAndTeamFiles(),
                 "PakReadFile\\(\\): read in .TBX.+PLAYER1.DAT. of 280000d bytes from 0d");
}

} // namespace
