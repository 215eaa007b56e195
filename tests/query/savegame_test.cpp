/*
 * Drives saving and loading through real files in temporary folders that stand for the fixed disc,
 * the data disc and the floppy. The tests play a small world for some days, save it, often replace
 * the game in memory with another, load, and compare byte images, state hashes or single tables. A
 * slot is a pair, the saved game and the permanent data, each sealed, with some tables held by
 * both. Damaged bytes, refused writes, failed renames and killed child processes then show that a
 * load is taken whole or leaves the running game alone, and that a slot keeps a pair that loads.
 */
#include "query/savegame.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/career.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/smalltables.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "headless/standin.h"
#include "host/files.h"
#include "platform/bytes.h"
#include "platform/checksum.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "query/statehash.h"
#include "season/cups.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/stadiums.h"
#include "season/staffmarket.h"
#include "season/textmess.h"
#include "season/training.h"
#include "season/transferlog.h"
#include "support/arena.h"
#include "support/daywalker.h"
#include "support/fatal.h"
#include "support/tempdir.h"
#include "support/world.h"
#include "support/writefaults.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The sizes are fixed by the block lists, whatever the game holds. The saved game is a 16-byte
// header, 79 blocks each behind a 4-byte length word, and an 8-byte trailer; the header's total
// counts the blocks with their length words only, so 2328891 - 16 - 8 = 2328867.
constexpr size_t kSaveFileSize = 2328891;
constexpr size_t kPermFileSize = 184856;
constexpr size_t kTeamFileSize = 4227;

Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
std::string ToString(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Where block i's length word stands in a file of the list.
size_t BlockAt(SaveBlockList list, size_t block) {
    // Each block before this one takes its length word and its data. With block equal to the size
    // of the list the answer is where the trailer starts, which the truncation test uses.
    size_t at = kSaveHeaderSize;
    for (size_t i = 0; i < block; ++i) at += 4 + list[i].size;
    return at;
}

// A file changed on purpose sealed again, so that its content checks are what refuse it.
void Reseal(Bytes& file) {
    // The seal is the last four bytes and covers all before it, the trailer's "END0" included. A
    // file too short to hold one, such as an emptied permanent file, is left as it is.
    if (file.size() >= 4) PutU32LE(&file[file.size() - 4], FileSeal(std::span(file).first(file.size() - 4)));
}

void PutS16(Bytes& file, size_t at, int16_t value) {
    PutU16LE(&file[at], static_cast<uint16_t>(value));
}

// Where the permanent file's block 7 holds the job applications (after 140 small clubs of 12 bytes)
// and, after those, the first 24 injury records.
size_t PermJobsAt() {
    // The 4 steps over the block's length word, and 1680 is 140 clubs of 12 bytes.
    return BlockAt(PermanentBlocks, 7) + 4 + 1680;
}
size_t PermInjuriesAt() {
    // Four applications of three 16-bit fields (club, day, answer) take 24 bytes.
    return PermJobsAt() + 24;
}

// Everything a load may change, as bytes: both files' images and what a load rebuilds.
Bytes StateImage() {
    // The two built files cover what is saved; the tables appended after them catch a change
    // outside the blocks, such as in the standings or the surnames. Images are only compared with
    // each other, so the order of the parts matters no further than being the same each time.
    Bytes image = BuildDataBlockFile(SavedGameBlocks, "SAV0");
    Bytes perm = BuildDataBlockFile(PermanentBlocks, "PRM0");
    image.insert(image.end(), perm.begin(), perm.end());
    auto add = [&image](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        image.insert(image.end(), p, p + size);
    };
    for (const LeagueStandingRecord& s : LeagueStanding) add(&s, sizeof s);
    add(CupTable.data(), sizeof CupTable);
    add(SurnameTable.data(), SurnameTable.size());
    add(PositionProfileIndex.data(), sizeof PositionProfileIndex);
    add(ExportedTeam.data(), ExportedTeam.size());
    add(ExportedTeamSlots.data(), sizeof ExportedTeamSlots);
    for (int16_t v : {ClubOnShow, CurrentManager, JobOfferManager, SackedManager}) add(&v, sizeof v);
    return image;
}

// Gives a test three drives, both nations' surname files behind the pak layer, and a fresh arena.
// The hooks cleared at the end are set for the whole process, so a test that stops early at a
// failed assertion cannot leave one to fire in the next. PlayGame makes the game to save;
// LoadIntoAnotherGame first replaces it, so that a field the load forgets shows up as a
// difference.
class SaveGameTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        ReleaseArena();
        InitMemory(1024);
        HostClearDrives();
        HostSetDrive('C', DRIVE_FIXED, install.path());
        HostSetDrive('D', DRIVE_CDROM, disc.path());
        HostSetDrive('A', DRIVE_REMOVABLE, floppy.path());
        for (int nation = 0; nation < 2; ++nation) {
            // Each name carries its nation and number, so a test can tell which nation's table is
            // in memory: surname 5 of nation 1 is "N1Name5".
            std::string names(kSurnameTableSize, '\0');
            for (int n = 0; n < kSurnameCount; ++n)
                std::snprintf(&names[static_cast<size_t>(n) * kSurnameSize], kSurnameSize, "N%dName%d",
                              nation, n);
            install.Write("menus/names" + std::to_string(nation) + ".ci", names);
        }
        // The surname files are reached through a pak list, so the list has to be written before
        // the pak layer is started and told of it.
        install.Write("pakfiles/names.pkl", "menus\\*.ci\r\n");
        PakFileInit();
        PakAddFile("pakfiles\\names");
        PakFileAddDone();
    }
    void TearDown() override {
        SetSaveGameHook(nullptr);
        HostSetFileStepHook(nullptr);
        HostSetWriteCallHook(nullptr);
        PakFileUninit();
        ReleaseArena();
        SeasonTest::TearDown();
    }

    // A game of the small world some weeks into the league season, with the screens' own data set.
    void PlayGame(int days = 60) {
        BuildWorld();
        DayWalker walker;
        walker.AddSeasonStart(LayOutFirstSeason);
        walker.AddBeforeDay([](DayWalker&) { StandInPlayToday(); });
        walker.WalkDays(days);
        // This assertion ends only the helper: a failed walk is reported, but the calling test
        // goes on with the lines after its call.
        ASSERT_FALSE(walker.Failed());
        std::snprintf(ManagerTypedName.data(), kTypedNameSize, "Kim Arbery");
        // Values that differ from an empty game, so that a block written in the wrong place or
        // left out is seen when the file or the loaded game is compared. Of the two injury records
        // below, one is among the first 24, which both files hold, and one is far beyond them.
        TransferLogNext = 17;
        StaffMarket.fill(0);
        // The content check wants exactly 30 entries of 1. Steps of 3 set entries 0, 3, 6 and so
        // on, which leaves entry 1 clear for the cases that spoil the count.
        for (size_t i = 0; i < 3 * kStaffOnMarket; i += 3) StaffMarket[i] = 1;
        HumanTacticNumber = 98;
        HumanTacticOption = 3;
        PutU16LE(&CustomTactics[4][kTacticRunColumn], 13);
        SetPieceChoice = {5, 6, 7, -1};
        SquadTrainingTable[2] = {9, 3, 400};
        JobApplication[1] = {12, 200, -1};
        InjuryRecords[3] = {30, 0, 4, 2};
        InjuryRecords[300] = {31, 0, 5, 9};
        CupTable[0][0][0][0] = 3;
        CupTable[0][0][1] = {4, 5, 6, kCupTableEmpty};
        // The last place of the last round of the last cup, so that packing is tried at the far
        // end of the table.
        CupTable[6][7][249][3] = 17;
        ShortList.fill(0xFFFF);
        ShortList[0] = 40;
    }

    Bytes ReadInstall(const std::string& name) const { return ToBytes(install.Read(name)); }
    // The slot loaded over a game of another seed, so what the load gives depends on the files alone.
    int16_t LoadIntoAnotherGame(int16_t slot) {
        // The game built here is of nation 0 while PlayGame's is of nation 1, so even the played
        // nation has to come from the file.
        ResetDatabaseState();
        BuildWorld({.nation = 0, .seed = 3});
        return LoadGame(slot);
    }
    void WriteInstall(const std::string& name, const Bytes& bytes) const {
        install.Write(name, ToString(bytes));
    }

    TempDir install, disc, floppy;
};

TEST_F(SaveGameTest, FilesHaveTheirExactSizes) {
    PlayGame(10);
    EXPECT_FALSE(install.Exists("SaveData"));
    ASSERT_EQ(SaveGame(1), kFileOk);
    Bytes save = ReadInstall("SaveData/save1");
    Bytes perm = ReadInstall("SaveData/perm1");
    ASSERT_EQ(save.size(), kSaveFileSize);
    ASSERT_EQ(perm.size(), kPermFileSize);
    EXPECT_EQ(ToString(Bytes(save.begin(), save.begin() + 8)), "DAT0SAV0");
    EXPECT_EQ(GetU32LE(&save[8]), 2328867u);
    EXPECT_EQ(GetU16LE(&save[12]), 79);
    // The trailer's second word seals every byte before it.
    for (const Bytes* file : {&save, &perm}) {
        EXPECT_EQ(ToString(Bytes(file->end() - 8, file->end() - 4)), "END0");
        EXPECT_EQ(GetU32LE(&*(file->end() - 4)), FileSeal(std::span(*file).first(file->size() - 4)));
    }
    EXPECT_EQ(ToString(Bytes(perm.begin(), perm.begin() + 8)), "DAT0PRM0");
    EXPECT_EQ(GetU16LE(&perm[12]), 8);
    // The files are written under .tmp names and renamed at the end, so none may be left after a
    // save that went through.
    EXPECT_FALSE(install.Exists("SaveData/save1.tmp"));
    EXPECT_FALSE(install.Exists("SaveData/perm1.tmp"));

    ASSERT_EQ(SaveTeamToFloppy(), kFileOk);
    EXPECT_EQ(floppy.Read("SaveTeam").size(), kTeamFileSize);
}

// Block by block the file holds the game's fields little-endian, in their places.
TEST_F(SaveGameTest, BlocksHoldTheFieldsInTheirOrder) {
    PlayGame(10);
    SeasonCalendar.PoolTax = 21;
    SeasonCalendar.CupHolder = {40, 41, 42};
    SeasonCalendar.Month = 8;
    // The two bytes differ, so a value stored high byte first would read back as 0x3412.
    FullPlayerCount = 0x1234;
    Bytes save = BuildDataBlockFile(SavedGameBlocks, "SAV0");
    auto block = [&](size_t i) { return &save[BlockAt(SavedGameBlocks, i) + 4]; };
    EXPECT_EQ(block(3)[0], 1);         // the played nation
    EXPECT_EQ(block(5)[0], 41);        // cup 5's holder
    EXPECT_EQ(block(7)[0], 40);        // cup 4's
    EXPECT_EQ(block(34)[0], 21);       // the pool tax
    EXPECT_EQ(block(34)[1], 41);       // and cup 5's holder again
    EXPECT_EQ(GetU16LE(block(21)), 8); // the month
    EXPECT_EQ(GetU16LE(block(38)), 0x1234);
    EXPECT_EQ(GetU16LE(block(64)), 5);
    EXPECT_EQ(GetU16LE(block(55) + 12), 9);
    EXPECT_EQ(GetU16LE(block(60) + 16), 400);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block(71))), "Kim Arbery");
    EXPECT_EQ(GetU16LE(block(75)), 17);
    // Applications are 6 bytes each, so offset 6 is the club of application 1, which PlayGame set
    // to 12.
    EXPECT_EQ(GetU16LE(block(78) + 6), 12);
    Bytes perm = BuildDataBlockFile(PermanentBlocks, "PRM0");
    EXPECT_EQ(GetU16LE(&perm[PermJobsAt() + 6]), 12); // the job applications after 140 small clubs
    EXPECT_EQ(perm[PermInjuriesAt() + 3 * 4], 30);    // then the first 24 injury records
}

// The records after a load, before the load's own rebuilds, are those of the save, byte for byte.
TEST_F(SaveGameTest, ALoadedGameHoldsTheSavedRecords) {
    PlayGame();
    ASSERT_TRUE(PackCupTable()); // as the save does first
    Bytes before = BuildDataBlockFile(SavedGameBlocks, "SAV0");
    Bytes permBefore = BuildDataBlockFile(PermanentBlocks, "PRM0");
    ASSERT_EQ(SaveGame(2), kFileOk);
    Bytes save = ReadInstall("SaveData/save2");
    Bytes perm = ReadInstall("SaveData/perm2");

    ResetDatabaseState();
    BuildWorld({.nation = 0, .seed = 9});
    StagedBlocks savedBlocks, permBlocks;
    // The load by its parts: parse both files into staged blocks, check the content of the pair,
    // and only then commit. Until the commit the game is untouched, and stopping before the
    // rebuilds lets the blocks be compared byte for byte.
    ASSERT_EQ(ParseDataBlockFile(SavedGameBlocks, save, "SAV0", savedBlocks), 0);
    ASSERT_EQ(ParseDataBlockFile(PermanentBlocks, perm, "PRM0", permBlocks), 0);
    ASSERT_TRUE(IsSavedGameValid(savedBlocks, permBlocks)) << LastContentRefusal();
    CommitBlocks(SavedGameBlocks, savedBlocks);
    CommitBlocks(PermanentBlocks, permBlocks);
    EXPECT_TRUE(BuildDataBlockFile(SavedGameBlocks, "SAV0") == save);
    EXPECT_TRUE(BuildDataBlockFile(PermanentBlocks, "PRM0") == perm);
    // The images taken before the save must equal the files too, which shows that saving changes
    // none of the saved fields once the cup table is packed.
    EXPECT_TRUE(before == save);
    EXPECT_TRUE(permBefore == perm);
}

TEST_F(SaveGameTest, ALoadRebuildsWhatIsNotSaved) {
    PlayGame();
    const auto standings = LeagueStanding;
    const auto tableOrder = TableOrder;
    const auto cups = CupTable;
    const auto index = PositionProfileIndex;
    // Without a played match the standings would be all zero, and a rebuild that did nothing would
    // pass.
    ASSERT_GT(standings[0].Played, 0);
    ASSERT_EQ(SaveGame(3), kFileOk);

    // Whatever game was in memory before.
    ResetDatabaseState();
    BuildWorld({.nation = 0, .seed = 4});
    // Wrong points left in memory show whether the rebuild starts from zero or adds to what it
    // finds.
    for (LeagueStandingRecord& s : LeagueStanding) s.Points = 99;
    ClearCupTable();
    // The load must set these itself, so they get values it would not give.
    CurrentManager = 3;
    JobOfferManager = 2;
    SackedManager = 4;
    ClubOnShow = 77;
    ASSERT_EQ(LoadGame(3), kFileOk);
    for (size_t c = 0; c < standings.size(); ++c) {
        EXPECT_EQ(LeagueStanding[c].Played, standings[c].Played) << c;
        EXPECT_EQ(LeagueStanding[c].Points, standings[c].Points) << c;
        EXPECT_EQ(LeagueStanding[c].HomeFor, standings[c].HomeFor) << c;
        EXPECT_EQ(LeagueStanding[c].AwayAgainst, standings[c].AwayAgainst) << c;
        EXPECT_EQ(LeagueStanding[c].Place, standings[c].Place) << c;
    }
    EXPECT_EQ(TableOrder, tableOrder);
    EXPECT_EQ(CupTable, cups);
    EXPECT_EQ(PositionProfileIndex, index);
    EXPECT_EQ(CurrentManager, 1);
    EXPECT_EQ(JobOfferManager, 0);
    EXPECT_EQ(SackedManager, 0);
    EXPECT_EQ(NewsFilter[0], 0);
    EXPECT_EQ(ClubOnShow, -1); // the small world has no human manager
    // The loaded nation's surnames, with the manager's typed name as surname 0.
    EXPECT_STREQ(TBX_GetSurnameString(0), "Kim Arbery");
    // PlayGame's nation is 1 and the game in memory before the load was of nation 0, so this name
    // can only come from the surname file of the loaded nation.
    EXPECT_STREQ(TBX_GetSurnameString(5), "N1Name5");
}

TEST_F(SaveGameTest, ALongTypedNameStaysInsideSurnameZero) {
    PlayGame(5);
    std::memset(ManagerTypedName.data(), 'x', kTypedNameSize - 1);
    ManagerTypedName[kTypedNameSize - 1] = 0;
    ASSERT_EQ(SaveGame(1), kFileOk);
    ASSERT_EQ(LoadGame(1), kFileOk);
    // The typed name has room for more letters than a surname. It is cut to the surname's size
    // less one for the ending zero, and surname 1, which lies next to it, keeps its text.
    EXPECT_EQ(std::string(TBX_GetSurnameString(0)), std::string(kSurnameSize - 1, 'x'));
    EXPECT_STREQ(TBX_GetSurnameString(1), "N1Name1");
}

// A career table saved with a gap and a player's entries apart loads packed, each player's entries
// together in their order; the questions about it are answered as before.
TEST_F(SaveGameTest, ACareerTableOutOfOrderLoadsPacked) {
    PlayGame(5);
    // Writes an entry straight into the table: player number low byte first, then club and season.
    // CareerHistoryChanged is called once after these writes, before the first question about the
    // table is asked.
    const auto put = [](int i, int player, int club, int season) {
        CareerHistory[static_cast<size_t>(i)] = {
            uint8_t(player), uint8_t(player >> 8), uint8_t(club), uint8_t(season), 1, 0};
    };
    ClearCareerHistory();
    put(0, 30, 1, 0);
    put(1, 31, 2, 0);
    put(5, 30, 3, 1); // after a gap, and apart from player 30's first entry
    put(9, 32, 4, 0);
    CareerHistoryChanged();
    ASSERT_EQ(HasPlayerPlayedForClub(30, 3), 1);
    ASSERT_EQ(SaveGame(2), kFileOk);
    ASSERT_EQ(LoadIntoAnotherGame(2), kFileOk);
    // Entries 0, 1, 5 and 9 held players 30, 31, 30 and 32. Packed, the entry from 5 moves up
    // behind player 30's first, which pushes 31 back to slot 2, and slot 4 is the first empty one,
    // its player 0xFFFF.
    const int expected[][2] = {{30, 1}, {30, 3}, {31, 2}, {32, 4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(CareerEntryPlayer(CareerHistory[i]), expected[i][0]) << i;
        EXPECT_EQ(CareerEntryClub(CareerHistory[i]), expected[i][1]) << i;
    }
    EXPECT_EQ(CareerEntryPlayer(CareerHistory[4]), 0xFFFF);
    EXPECT_EQ(HasPlayerPlayedForClub(30, 3), 1);
    EXPECT_EQ(HasPlayerPlayedForClub(31, 3), 0);
    EXPECT_EQ(HasPlayerPlayedForClub(32, 4), 1);
}

// A league match of a past day that was never played counts for nobody.
TEST_F(SaveGameTest, RebuiltStandingsSkipUnplayedMatches) {
    PlayGame(40);
    const auto standings = LeagueStanding;
    // The day moves on by one so that the match put in on the day before lies in the past, with no
    // score. The rebuild must pass over it: club 0 has no more matches played and club 1 no more
    // points.
    SeasonCalendar.DayNo = static_cast<int16_t>(SeasonCalendar.DayNo + 1);
    InsertFixture(SeasonCalendar.DayNo - 1, kCompLeague, 0, 1, 0);
    RebuildLeagueStandings();
    EXPECT_EQ(LeagueStanding[0].Played, standings[0].Played);
    EXPECT_EQ(LeagueStanding[1].Points, standings[1].Points);
}

// The last kind of injury loads as it was saved (one beyond it is refused below).
TEST_F(SaveGameTest, TheLastInjuryKindLoads) {
    PlayGame(5);
    SetPatientPlayer(399, 7);
    SetPatientInjuryType(399, 36);
    // The check accepts kinds up to 36 and refuses 37. The record in memory is set back to 0 after
    // the save, so the 36 seen at the end came from the file.
    SetPatientInjuryTime(399, 3);
    ASSERT_EQ(SaveGame(1), kFileOk);
    SetPatientInjuryType(399, 0);
    ASSERT_EQ(LoadGame(1), kFileOk);
    EXPECT_EQ(GetPatientInjuryType(399), 36);
}

// The pool's rates at the ends of their ranges load as they were saved.
TEST_F(SaveGameTest, TheRatesLoadAtTheEndsOfTheirRanges) {
    PlayGame(5);
    // The levy runs from 10 to 31 and the pool tax from 15 to 31; the refusal cases try 9, 14 and
    // 32. Between save and load both are set to 17, which no case expects.
    const struct { int8_t levy, tax; } cases[] = {{10, 15}, {31, 31}};
    for (auto c : cases) {
        SeasonCalendar.TxLevy = c.levy;
        SeasonCalendar.PoolTax = c.tax;
        ASSERT_EQ(SaveGame(1), kFileOk);
        SeasonCalendar.TxLevy = 17;
        SeasonCalendar.PoolTax = 17;
        ASSERT_EQ(LoadGame(1), kFileOk);
        EXPECT_EQ(SeasonCalendar.TxLevy, c.levy);
        EXPECT_EQ(SeasonCalendar.PoolTax, c.tax);
    }
}

// The plans and the applications at the ends of their ranges load as they were saved.
TEST_F(SaveGameTest, PlansAndApplicationsLoadAtTheEndsOfTheirRanges) {
    PlayGame(5);
    // Styles run from -1 to 7, planned and building from 0 to 31; an application holds a club from
    // -1 to 249, a day from -1 to 365 and an answer from -1 to 1. Several of the refusal cases
    // further down step one past these ends.
    StadiumPlan[0][0] = {-1, 0, 0};
    StadiumPlan[1][2] = {7, 31, 31};
    StadiumPlan[3][3] = {0, 0, 31};
    JobApplication[0] = {-1, -1, -1};
    JobApplication[1] = {249, 365, 1};
    JobApplication[3] = {0, 0, 0};
    const auto plans = StadiumPlan;
    const auto applications = JobApplication;
    ASSERT_EQ(SaveGame(1), kFileOk);
    ClearStadiumPlans();
    JobApplication.fill({-1, -1, -1});
    ASSERT_EQ(LoadGame(1), kFileOk);
    for (size_t m = 0; m < 4; ++m) {
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(StadiumPlan[m][k].style, plans[m][k].style) << m << " " << k;
            EXPECT_EQ(StadiumPlan[m][k].planned, plans[m][k].planned) << m << " " << k;
            EXPECT_EQ(StadiumPlan[m][k].building, plans[m][k].building) << m << " " << k;
        }
        EXPECT_EQ(JobApplication[m].club, applications[m].club) << m;
        EXPECT_EQ(JobApplication[m].day, applications[m].day) << m;
        EXPECT_EQ(JobApplication[m].accepted, applications[m].accepted) << m;
    }
}

TEST_F(SaveGameTest, TheTrainingPlanAndThePlannerLoadAtTheEndsOfTheirRanges) {
    PlayGame(5);
    // A byte may be from 0 to 100, and the first four must add up to 300, here 0 + 100 + 100 +
    // 100; the refusal case with 150 keeps that sum. The planner's style words run from -1 to 7.
    TeamTrainingPlan = {0, 100, 100, 100, 100, 100, 0, 0, 100, 100, 100, 0, 100, 100};
    StadiumPlannerState = {3, 7, -1, 0, 7, -1};
    const auto plan = TeamTrainingPlan;
    const auto planner = StadiumPlannerState;
    ASSERT_EQ(SaveGame(1), kFileOk);
    TeamTrainingPlan = {};
    ClearStadiumPlannerState();
    ASSERT_EQ(LoadGame(1), kFileOk);
    EXPECT_EQ(TeamTrainingPlan, plan);
    EXPECT_EQ(StadiumPlannerState, planner);
}

// One way to spoil a saved pair: change edits copies of the two files, either or both, and result
// is the code the load must then give.
struct Corruption {
    const char* name;
    std::function<void(Bytes& save, Bytes& perm)> change;
    int16_t result;
};

TEST_F(SaveGameTest, ABadFileLeavesTheRunningGameAsItWas) {
    PlayGame(30);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes save = ReadInstall("SaveData/save1");
    const Bytes perm = ReadInstall("SaveData/perm1");
    const SaveBlockList sav = SavedGameBlocks;
    // Offsets count from the block's first data byte, so field(48, 2 * 7) is entry 7 of the table
    // of 16-bit words in block 48. The cases keep copies of this function, so it holds its own
    // copy of the list.
    auto field = [sav](size_t block, size_t offset = 0) { return BlockAt(sav, block) + 4 + offset; };

    const std::vector<Corruption> cases = {
        {"magic", [](Bytes& s, Bytes&) { s[0] = 'X'; }, kFileWrongFormat},
        {"kind", [](Bytes& s, Bytes&) { std::memcpy(&s[4], "PRM0", 4); }, kFileWrongFormat},
        {"count + 1", [](Bytes& s, Bytes&) { PutU16LE(&s[12], 80); }, kFileWrongFormat},
        {"count - 1", [](Bytes& s, Bytes&) { PutU16LE(&s[12], 78); }, kFileWrongFormat},
        {"78 of 79 blocks",
         [sav](Bytes& s, Bytes&) {
             // A whole older layout: one block fewer, with its total.
             PutU16LE(&s[12], 78);
             // The total drops by the block's 4-byte length word and its data, and the 8-byte
             // trailer stays, so the shorter file is right in itself and only the number of blocks
             // is wrong for this list.
             PutU32LE(&s[8], GetU32LE(&s[8]) - 4 - sav[78].size);
             s.erase(s.begin() + static_cast<long>(BlockAt(sav, 78)), s.end() - 8);
         },
         kFileWrongFormat},
        {"total", [](Bytes& s, Bytes&) { PutU32LE(&s[8], GetU32LE(&s[8]) + 1); }, kFileWrongFormat},
        {"block length", [sav](Bytes& s, Bytes&) { PutU32LE(&s[BlockAt(sav, 40)], 8899); }, kFileWrongFormat},
        {"trailer", [](Bytes& s, Bytes&) { s[s.size() - 8] = 'F'; }, kFileWrongFormat},
        {"truncated header", [](Bytes& s, Bytes&) { s.resize(15); }, kFileReadWriteFailed},
        {"truncated in a block", [sav](Bytes& s, Bytes&) { s.resize(BlockAt(sav, 41) + 100); },
         kFileReadWriteFailed},
        {"truncated trailer", [](Bytes& s, Bytes&) { s.resize(s.size() - 3); }, kFileReadWriteFailed},
        {"played nation", [field](Bytes& s, Bytes&) { s[field(3)] = 2; }, kFileWrongFormat},
        {"negative nation", [field](Bytes& s, Bytes&) { s[field(3)] = 0xFF; }, kFileWrongFormat},
        {"full players", [field](Bytes& s, Bytes&) { PutS16(s, field(38), 7001); }, kFileWrongFormat},
        {"player total", [field](Bytes& s, Bytes&) { PutS16(s, field(39), 10001); }, kFileWrongFormat},
        {"more full players than players",
         [field](Bytes& s, Bytes&) {
             // One more than the total in the file, so that what is tried is the relation of the
             // two counts and not the limit of either.
             PutS16(s, field(38), static_cast<int16_t>(GetU16LE(&s[field(39)]) + 1));
         },
         kFileWrongFormat},
        {"club map slot", [field](Bytes& s, Bytes&) { PutS16(s, field(48, 2 * 7), 114); }, kFileWrongFormat},
        {"club map small slot", [field](Bytes& s, Bytes&) { PutS16(s, field(48, 2 * 7), 390); },
         kFileWrongFormat},
        {"two clubs on one record",
         [field](Bytes& s, Bytes&) {
             // Entry 7 gets the value of entry 0: a valid slot number, but one that is taken.
             PutS16(s, field(48, 2 * 7), static_cast<int16_t>(GetU16LE(&s[field(48)])));
         },
         kFileWrongFormat},
        {"injured player", [field](Bytes& s, Bytes&) { PutS16(s, field(45, 4 * 100), 9999); },
         kFileWrongFormat},
        {"injury kind beyond the table", [field](Bytes& s, Bytes&) { s[field(45, 4 * 100 + 2)] = 37; },
         kFileWrongFormat},
        {"loaned player", [field](Bytes& s, Bytes&) { PutS16(s, field(44, 4 * 199), 9999); },
         kFileWrongFormat},
        {"bid player", [field](Bytes& s, Bytes&) { PutS16(s, field(46, 3 * 5), 9000); }, kFileWrongFormat},
        {"reserve player", [field](Bytes& s, Bytes&) { PutU32LE(&s[field(47, 8 * 2)], 9000u << 8); },
         kFileWrongFormat},
        {"transfer log index", [field](Bytes& s, Bytes&) { PutS16(s, field(75), 10001); }, kFileWrongFormat},
        {"typed name", [field](Bytes& s, Bytes&) { std::memset(&s[field(71)], 'a', 21); }, kFileWrongFormat},
        {"month", [field](Bytes& s, Bytes&) { PutS16(s, field(21), 12); }, kFileWrongFormat},
        {"day of month", [field](Bytes& s, Bytes&) { PutS16(s, field(20), 32); }, kFileWrongFormat},
        {"tactic", [field](Bytes& s, Bytes&) { PutS16(s, field(58), 108); }, kFileWrongFormat},
        {"division list", [field](Bytes& s, Bytes&) { s[field(0, 3)] = 250; }, kFileWrongFormat},
        {"division list hole", [field](Bytes& s, Bytes&) { s[field(0, 3)] = kNoTableClub; },
         kFileWrongFormat},
        // The tables are loaded as they were kept: whole rows of distinct clubs.
        {"table order hole", [field](Bytes& s, Bytes&) { s[field(1, 3)] = kNoTableClub; }, kFileWrongFormat},
        {"table order with a club twice", [field](Bytes& s, Bytes&) { s[field(1, 30)] = s[field(1, 2)]; },
         kFileWrongFormat},
        {"table order past a division's clubs", [field](Bytes& s, Bytes&) { s[field(1, 23)] = 249; },
         kFileWrongFormat},
        {"cup holder", [field](Bytes& s, Bytes&) { s[field(34, 1)] = 251; }, kFileWrongFormat},
        {"European entrant without a team", [field](Bytes& s, Bytes&) { s[field(8, 0)] = 200; },
         kFileWrongFormat},
        {"cup holder without a team", [field](Bytes& s, Bytes&) { s[field(9, 0)] = 201; }, kFileWrongFormat},
        {"team training byte above 100", [field](Bytes& s, Bytes&) { s[field(62, 13)] = 101; },
         kFileWrongFormat},
        {"team training group of the right sum with a byte above 100",
         [field](Bytes& s, Bytes&) {
             // 150 + 50 + 50 + 50 is 300, the sum this group must have, so only the check of
             // single bytes can refuse it.
             const uint8_t main[] = {150, 50, 50, 50};
             std::memcpy(&s[field(62)], main, 4);
         },
         kFileWrongFormat},
        {"planned stand style 8", [field](Bytes& s, Bytes&) { PutS16(s, field(76, 2 * 3), 8); },
         kFileWrongFormat},
        {"planned stand style -2", [field](Bytes& s, Bytes&) { PutS16(s, field(76, 2 * 5), -2); },
         kFileWrongFormat},
        {"staff market of 29", [field](Bytes& s, Bytes&) { s[field(37, 0)] = 0; }, kFileWrongFormat},
        {"staff market of 31", [field](Bytes& s, Bytes&) { s[field(37, 1)] = 1; }, kFileWrongFormat},
        {"staff market flag 2",
         [field](Bytes& s, Bytes&) {
             // Entry 0 cleared and entry 3 raised to 2 keep the sum at 30, so a check that only
             // added the flags up would let this pass.
             s[field(37, 0)] = 0;
             s[field(37, 3)] = 2;
         },
         kFileWrongFormat},
        {"pool tax below its floor", [field](Bytes& s, Bytes&) { s[field(34)] = 14; }, kFileWrongFormat},
        {"pool tax above 31", [field](Bytes& s, Bytes&) { s[field(34)] = 32; }, kFileWrongFormat},
        {"negative pool tax", [field](Bytes& s, Bytes&) { s[field(34)] = 0xF0; }, kFileWrongFormat},
        {"transfer levy below its floor", [field](Bytes& s, Bytes&) { s[field(35)] = 9; }, kFileWrongFormat},
        {"transfer levy above 31", [field](Bytes& s, Bytes&) { s[field(35)] = 32; }, kFileWrongFormat},
        {"packed cup masks",
         [field](Bytes& s, Bytes&) {
             // Group 31 of a round holds places 248 and 249 only.
             PutU32LE(&s[field(12)], 0x80000000u);
             // The round's word names group 31, which starts at place 31 * 8 = 248. Each place
             // takes four bits of the group's mask, so bit 8 belongs to place 250, one past the
             // last.
             PutU32LE(&s[field(11)], 0x00000100u);
         },
         kFileWrongFormat},
        {"packed cup entry not a club",
         [field](Bytes& s, Bytes&) {
             // The 224 bytes are one 32-bit word for each round: 7 cups of 8 rounds. With all
             // cleared, only group 0 of the first round is set again, with one entry, so the masks
             // are in order and the club number 250 is what is wrong.
             std::memset(&s[field(12)], 0, 224);
             PutU32LE(&s[field(12)], 1u);
             PutU32LE(&s[field(11)], 1u);
             s[field(10)] = 250;
         },
         kFileWrongFormat},
        {"division club list", [field](Bytes& s, Bytes&) { PutS16(s, field(70, 2 * 3), 250); },
         kFileWrongFormat},
        {"champions league group club", [field](Bytes& s, Bytes&) { PutS16(s, field(68, 2 * 5), 250); },
         kFileWrongFormat},
        {"fixture code",
         [field](Bytes& s, Bytes&) { s[field(41, 1)] = static_cast<uint8_t>(s[field(41, 1)] | 0xFE); },
         kFileWrongFormat},
        {"honours title club", [field](Bytes& s, Bytes&) { s[field(40, 178 * 3 + 15)] = 250; },
         kFileWrongFormat},
        {"honours opener club", [field](Bytes& s, Bytes&) { s[field(40, 24)] = 254; }, kFileWrongFormat},
        {"honours award club",
         [field](Bytes& s, Bytes&) { PutU32LE(&s[field(40, 178 * 49 + 88 + 4 * 4)], 256); },
         kFileWrongFormat},
        {"honours golden boot club", [field](Bytes& s, Bytes&) { s[field(40, 178 + 168 + 2)] = 251; },
         kFileWrongFormat},
        {"honours surname", [field](Bytes& s, Bytes&) { PutU32LE(&s[field(40, 148 + 4)], 20000); },
         kFileWrongFormat},
        {"honours negative surname",
         [field](Bytes& s, Bytes&) { PutU32LE(&s[field(40, 178 * 7 + 48)], 0xFFFFFFFEu); }, kFileWrongFormat},
        {"national squad player", [field](Bytes& s, Bytes&) { PutS16(s, field(15, 10), 9999); },
         kFileWrongFormat},
        {"human offer", [field](Bytes& s, Bytes&) { PutS16(s, field(72, 6), -2); }, kFileWrongFormat},
        {"job application club",
         [field](Bytes& s, Bytes& p) {
             // The applications are in both files, which must agree. The same bad value goes into
             // both, so that the range check and not the comparison of the pair is what refuses
             // it; the last cases of the list change one file alone and try the comparison.
             PutS16(s, field(78), 250);
             PutS16(p, PermJobsAt(), 250);
         },
         kFileWrongFormat},
        {"stadium plan style 8", [field](Bytes& s, Bytes&) { PutS16(s, field(63, 6 * 5), 8); },
         kFileWrongFormat},
        {"stadium plan style -2", [field](Bytes& s, Bytes&) { PutS16(s, field(63, 6 * 15), -2); },
         kFileWrongFormat},
        {"stadium plan of 32 places", [field](Bytes& s, Bytes&) { PutS16(s, field(63, 6 * 3 + 2), 32); },
         kFileWrongFormat},
        {"stadium plan building -1", [field](Bytes& s, Bytes&) { PutS16(s, field(63, 6 * 9 + 4), -1); },
         kFileWrongFormat},
        {"job application day 366",
         [field](Bytes& s, Bytes& p) {
             PutS16(s, field(78, 6 + 2), 366);
             PutS16(p, PermJobsAt() + 6 + 2, 366);
         },
         kFileWrongFormat},
        {"job application day -2",
         [field](Bytes& s, Bytes& p) {
             PutS16(s, field(78, 2), -2);
             PutS16(p, PermJobsAt() + 2, -2);
         },
         kFileWrongFormat},
        {"job application answer 2",
         [field](Bytes& s, Bytes& p) {
             PutS16(s, field(78, 18 + 4), 2);
             PutS16(p, PermJobsAt() + 18 + 4, 2);
         },
         kFileWrongFormat},
        {"no permanent file", [](Bytes&, Bytes& p) { p.clear(); }, kPermFileFailed},
        {"permanent kind", [](Bytes&, Bytes& p) { std::memcpy(&p[4], "SAV0", 4); }, kFileWrongFormat},
        {"permanent block length", [](Bytes&, Bytes& p) { PutU32LE(&p[BlockAt(PermanentBlocks, 5)], 99999); },
         kFileWrongFormat},
        {"permanent truncated", [](Bytes&, Bytes& p) { p.resize(BlockAt(PermanentBlocks, 6)); },
         kPermFileFailed},
        {"permanent injured player",
         [field](Bytes& s, Bytes& p) {
             // Record 2 is among the first 24 injury records, so it too is changed in both files
             // to get past the comparison.
             PutS16(s, field(45, 4 * 2), 9999);
             PutS16(p, PermInjuriesAt() + 4 * 2, 9999);
         },
         kFileWrongFormat},
        // The tables both files hold, as another game (or another day of this one) has them.
        {"job applications of another game", [](Bytes&, Bytes& p) { p[PermJobsAt() + 2] ^= 1; },
         kFileWrongFormat},
        {"injury record 23 of another game", [](Bytes&, Bytes& p) { p[PermInjuriesAt() + 4 * 23 + 3] ^= 1; },
         kFileWrongFormat},
        {"injury record 0 of another game", [field](Bytes& s, Bytes&) { s[field(45, 3)] ^= 1; },
         kFileWrongFormat},
    };
    const Bytes state = StateImage();
    const uint64_t hash = GameStateHash();
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes s = save, p = perm;
        c.change(s, p);
        // Without a new seal the content cases would be refused as damaged before their own check
        // was reached.
        Reseal(s);
        Reseal(p);
        WriteInstall("SaveData/save1", s);
        // An emptied permanent file stands for a missing one, so it is removed and not written
        // with no bytes.
        if (p.empty())
            HostRemove("SaveData\\perm1");
        else
            WriteInstall("SaveData/perm1", p);
        EXPECT_EQ(LoadGame(1), c.result);
        // The image to compare with was taken once, before the first case, so a change let through
        // by one case shows here.
        EXPECT_TRUE(StateImage() == state);
        EXPECT_EQ(GameStateHash(), hash);
    }
    WriteInstall("SaveData/save1", save);
    WriteInstall("SaveData/perm1", perm);
    // The untouched pair loads, so the refusals above came from the changes. Slot 4 was never
    // saved.
    EXPECT_EQ(LoadGame(1), kFileOk);
    EXPECT_EQ(LoadGame(4), kFileOpenFailed);
}

TEST_F(SaveGameTest, TruncationAtEveryBlockBoundaryIsAFailedRead) {
    PlayGame(5);
    const Bytes save = BuildDataBlockFile(SavedGameBlocks, "SAV0");
    const Bytes perm = BuildDataBlockFile(PermanentBlocks, "PRM0");
    const Bytes state = StateImage();
    const uint64_t hash = GameStateHash();
    for (size_t block = 0; block <= SavedGameBlocks.size(); ++block) {
        SCOPED_TRACE("save block " + std::to_string(block));
        size_t at = BlockAt(SavedGameBlocks, block);
        // A cut at the boundary takes the whole length word away and one 2 bytes on leaves half of
        // it; both are a failed read. At the last index the boundary is the start of the trailer,
        // and at index 0 only the header is left before it.
        for (size_t cut : {at, at + 2}) {
            EXPECT_EQ(LoadGameFromBytes(std::span(save).first(cut), perm), kFileReadWriteFailed);
            EXPECT_TRUE(StateImage() == state);
            EXPECT_EQ(GameStateHash(), hash);
        }
    }
    for (size_t block = 0; block <= PermanentBlocks.size(); ++block) {
        SCOPED_TRACE("permanent block " + std::to_string(block));
        // The same cuts of the permanent file give that file's own code, with the saved game whole
        // beside it.
        EXPECT_EQ(LoadGameFromBytes(save, std::span(perm).first(BlockAt(PermanentBlocks, block))),
                  kPermFileFailed);
        EXPECT_TRUE(StateImage() == state);
    }
    EXPECT_EQ(LoadGameFromBytes(save, perm), kFileOk);
}

// Damage the seal proves: every single bit flipped and every cut of a saved file is refused, names the
// file, and leaves the running game as it was. A sample of each by default; TB_SAVE_FLIPS and
// TB_SAVE_CUTS ask for more (the full count is run by hand).
TEST_F(SaveGameTest, EveryFlippedBitOrCutIsRefusedNamingTheFile) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes save = ReadInstall("SaveData/save1");
    const Bytes perm = ReadInstall("SaveData/perm1");
    // An unset variable gives the default. Text that is not a number is read as 0, and then the
    // loop runs no case at all.
    const auto count = [](const char* name, size_t fallback) {
        const char* value = std::getenv(name);
        return value != nullptr ? static_cast<size_t>(std::strtoul(value, nullptr, 10)) : fallback;
    };
    const size_t flips = count("TB_SAVE_FLIPS", 48);
    const size_t cuts = count("TB_SAVE_CUTS", 12);
    const Bytes state = StateImage();
    const uint64_t hash = GameStateHash();
    // Writes the pair, loads it and checks four things: no success, a message naming the damaged
    // file, the same state image and the same hash. The error stream is captured around the load
    // alone.
    auto refused = [&](const Bytes& s, const Bytes& p, const char* file) {
        WriteInstall("SaveData/save1", s);
        WriteInstall("SaveData/perm1", p);
        testing::internal::CaptureStderr();
        const int16_t result = LoadGame(1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(result, kFileOk);
        EXPECT_NE(said.find(std::string("'") + file + "' not loaded: "), std::string::npos) << said;
        EXPECT_TRUE(StateImage() == state);
        EXPECT_EQ(GameStateHash(), hash);
    };
    // The places spread over both files, odd steps so that every byte offset and bit comes up.
    const size_t bits = 8 * (save.size() + perm.size());
    for (size_t k = 0; k < flips; ++k) {
        // The files are taken as one run of bits, the saved game first. For k = 0 this is bit
        // 12345, bit 1 of byte 1543 of the saved game; for k = 1 it is bit 20041250 in byte
        // 2505156, which is byte 176265 of the permanent file once the saved game's 2328891 are
        // taken off.
        const size_t bit = (k * 2654435761u + 12345) % bits;
        SCOPED_TRACE("bit " + std::to_string(bit));
        Bytes s = save, p = perm;
        const bool inSave = bit / 8 < save.size();
        Bytes& target = inSave ? s : p;
        const size_t at = inSave ? bit / 8 : bit / 8 - save.size();
        target[at] = static_cast<uint8_t>(target[at] ^ (1u << (bit % 8)));
        refused(s, p, inSave ? "SaveData\\save1" : "SaveData\\perm1");
    }
    for (size_t k = 0; k < cuts; ++k) {
        const bool inSave = k % 2 == 0;
        const size_t size = inSave ? save.size() : perm.size();
        // The remainder is below the size, so at least one byte goes. For k = 0 the saved game
        // keeps 7 bytes, less than its header; for k = 1 the permanent file keeps 82702.
        const size_t keep = (k * 2246822519u + 7) % size;
        SCOPED_TRACE("cut to " + std::to_string(keep) + (inSave ? " of the save" : " of the permanent file"));
        Bytes s = save, p = perm;
        (inSave ? s : p).resize(keep);
        refused(s, p, inSave ? "SaveData\\save1" : "SaveData\\perm1");
    }
    WriteInstall("SaveData/save1", save);
    WriteInstall("SaveData/perm1", perm);
    EXPECT_EQ(LoadGame(1), kFileOk);
}

// A file written before files were sealed loads as it did, its content checked: a stat curve or a
// player's row beyond its table, and a custom tactic no engine can play, are refused before the game
// takes them (the stats would end the run at the first player who reads them).
TEST_F(SaveGameTest, AnUnsealedFileLoadsWithItsContentChecked) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    Bytes save = ReadInstall("SaveData/save1");
    Bytes perm = ReadInstall("SaveData/perm1");
    // A seal of 0 means a file that was never sealed. Both files of the pair get it, since one
    // alone counts as damage.
    PutU32LE(&save[save.size() - 4], 0);
    PutU32LE(&perm[perm.size() - 4], 0);
    const SaveBlockList sav = SavedGameBlocks;
    // Where the data of the tables changed below starts: players of 48 bytes, the extra players of
    // the permanent file, and the custom tactics. The number of full players is read from the file
    // because the case of the extra player builds on it.
    const size_t players = BlockAt(sav, 43) + 4;
    const size_t extras = BlockAt(PermanentBlocks, 6) + 4;
    const size_t full = GetU16LE(&save[BlockAt(sav, 38) + 4]);
    const size_t tactics = BlockAt(sav, 57) + 4;
    ASSERT_FALSE(CustomTacticEmpty(CustomTactics[4]));
    struct Case {
        const char* name;
        std::function<void(Bytes& s, Bytes& p)> change;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        // Byte 13759 of the permanent file: a stat curve word of the age curve rows.
        {"stat curve word", [](Bytes&, Bytes& p) { p[13759] = static_cast<uint8_t>(p[13759] | 0x80); },
         "stat curve beyond the age curves"},
        {"full player's physical profile", [=](Bytes& s, Bytes&) { s[players + 48 * 5 + 10] = 250; },
         "physical profile row"},
        {"full player's ability curve",
         [=](Bytes& s, Bytes&) { PutU16LE(&s[players + 48 * 9 + 11], static_cast<uint16_t>(255u << 5)); },
         "ability curve row"},
        {"extra player's ability profile",
         [=](Bytes& s, Bytes& p) {
             // The world has none: the file gets one.
             PutU16LE(&s[BlockAt(sav, 39) + 4], static_cast<uint16_t>(full + 1));
             // With the total one above the number of full players there is one extra player, so
             // the first extra record counts and its profile byte is checked.
             p[extras + 4] = 251;
         },
         "ability profile row"},
        {"personality profile",
         [=](Bytes&, Bytes& p) { p[BlockAt(PermanentBlocks, 5) + 4 + 10 * 7 + 5] = 250; },
         "personality profile row"},
        {"custom tactic off the grid",
         [=](Bytes& s, Bytes&) { PutU16LE(&s[tactics + 4 * kTacticRecordSize + kTacticColumn], 18); },
         "custom tactic"},
    };
    WriteInstall("SaveData/save1", save);
    WriteInstall("SaveData/perm1", perm);
    // The pair without seals must load as it is, and that load also gives the state the refused
    // ones are compared with.
    ASSERT_EQ(LoadGame(1), kFileOk);
    const Bytes state = StateImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes s = save, p = perm;
        c.change(s, p);
        WriteInstall("SaveData/save1", s);
        WriteInstall("SaveData/perm1", p);
        testing::internal::CaptureStderr();
        const int16_t result = LoadGame(1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, kFileWrongFormat);
        EXPECT_STREQ(LastContentRefusal(), c.refusal);
        // A content refusal names both files, as the check looks at the pair together.
        EXPECT_NE(
            said.find("'SaveData\\save1' with 'SaveData\\perm1' not loaded: bad " + std::string(c.refusal)),
            std::string::npos)
            << said;
        EXPECT_TRUE(StateImage() == state);
    }
}

// A save writes both files of its pair sealed, so a file whose seal is 0 beside a sealed one is damaged,
// its seal with it: a change the content checks let through is refused as a failed read that names the
// file, and the running game stays as it was. A pair unsealed throughout was written before the seal.
TEST_F(SaveGameTest, AZeroSealBesideASealedFileIsDamage) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes save = ReadInstall("SaveData/save1");
    const Bytes perm = ReadInstall("SaveData/perm1");
    auto unsealed = [](Bytes f, size_t changed) {
        // One bit is turned over before the seal is cleared. The file comes in by value, so the
        // good copies stay as they are.
        f[changed] ^= 0x20;
        PutU32LE(&f[f.size() - 4], 0);
        return f;
    };
    // The money pool, and an extra player's record where the world has none: no check reads either.
    const Bytes badSave = unsealed(save, BlockAt(SavedGameBlocks, 18) + 5);
    const Bytes badPerm = unsealed(perm, BlockAt(PermanentBlocks, 6) + 4 + 100);
    ASSERT_EQ(LoadIntoAnotherGame(1), kFileOk);
    const Bytes state = StateImage();
    const struct {
        const char* name;
        // References to the files above, not copies, so those must live as long as the cases.
        const Bytes &save, &perm;
        const char* refused;
    } cases[] = {{"the saved game", badSave, perm, "SaveData\\save1"},
                 {"the permanent data", save, badPerm, "SaveData\\perm1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteInstall("SaveData/save1", c.save);
        WriteInstall("SaveData/perm1", c.perm);
        testing::internal::CaptureStderr();
        // A failed read and not a wrong format: the content checks have nothing against these
        // files, and the zero seal next to a sealed file is the only sign.
        EXPECT_EQ(LoadGame(1), kFileReadWriteFailed);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Warning: '" + std::string(c.refused) +
                            "' not loaded: its seal is 0 while the other file of its pair is sealed: the "
                            "file is damaged"),
                  std::string::npos)
            << said;
        EXPECT_TRUE(StateImage() == state);
        EXPECT_EQ(LoadGameFromBytes(c.save, c.perm), kFileReadWriteFailed);
        EXPECT_TRUE(StateImage() == state);
    }
    Bytes oldSave = save, oldPerm = perm;
    PutU32LE(&oldSave[oldSave.size() - 4], 0);
    PutU32LE(&oldPerm[oldPerm.size() - 4], 0);
    WriteInstall("SaveData/save1", oldSave);
    WriteInstall("SaveData/perm1", oldPerm);
    EXPECT_EQ(LoadGame(1), kFileOk);
}

// The container reader's own codes, in the order it checks.
TEST_F(SaveGameTest, TheReaderNamesTheFirstFault) {
    PlayGame(5);
    const Bytes file = BuildDataBlockFile(PermanentBlocks, "PRM0");
    const SaveBlockList list = PermanentBlocks;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
        int16_t code;
    };
    // The cases before the one with fewer blocks are not sealed again and still give their own
    // code, so the seal is looked at last. The length of a cut file chooses the step that fails:
    // one byte past block 3's start leaves its length word short, five bytes leave the word whole
    // and one byte of data.
    const std::vector<Case> cases = {
        {"whole", [](Bytes&) {}, 0},
        {"header", [](Bytes& f) { f.resize(10); }, kBlockHeaderUnread},
        {"length", [list](Bytes& f) { f.resize(BlockAt(list, 3) + 1); }, kBlockLengthUnread},
        {"data", [list](Bytes& f) { f.resize(BlockAt(list, 3) + 5); }, kBlockDataUnread},
        {"trailer", [](Bytes& f) { f.resize(f.size() - 1); }, kBlockTrailerUnread},
        {"magic before kind", [](Bytes& f) { f[1] = 'B', f[5] = 'X'; }, kBlockBadMagic},
        {"kind", [](Bytes& f) { f[5] = 'X'; }, kBlockWrongKind},
        {"too many", [](Bytes& f) { PutU16LE(&f[12], 9); }, kBlockTooMany},
        {"total", [](Bytes& f) { PutU32LE(&f[8], 1); }, kBlockBadTotal},
        {"block length", [list](Bytes& f) { PutU32LE(&f[BlockAt(list, 2)], 1751); }, kBlockBadLength},
        {"end", [](Bytes& f) { f[f.size() - 5] = '1'; }, kBlockBadTrailer},
        {"fewer blocks",
         [list](Bytes& f) {
             // Two of the eight blocks go, with count, total and seal put right. That is no error
             // to the reader, which answers with the number of blocks missing, 8 - 6 = 2; refusing
             // such a file is left to its caller.
             PutU16LE(&f[12], 6);
             PutU32LE(&f[8], static_cast<uint32_t>(BlockAt(list, 6) - kSaveHeaderSize));
             f.erase(f.begin() + static_cast<long>(BlockAt(list, 6)), f.end() - 8);
             Reseal(f);
         },
         2},
        // A file changed anywhere after it was written, and one written before files were sealed.
        {"seal of a changed block", [list](Bytes& f) { f[BlockAt(list, 3) + 7] ^= 0x10; }, kBlockBadSeal},
        {"seal changed", [](Bytes& f) { f[f.size() - 2] ^= 1; }, kBlockBadSeal},
        {"no seal", [](Bytes& f) { PutU32LE(&f[f.size() - 4], 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes f = file;
        c.change(f);
        StagedBlocks staged;
        EXPECT_EQ(ParseDataBlockFile(list, f, "PRM0", staged), c.code);
    }
}

TEST_F(SaveGameTest, AFailedSaveLeavesThePreviousSave) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes save = ReadInstall("SaveData/save1");
    const Bytes perm = ReadInstall("SaveData/perm1");
    // A change to the game makes the next good save differ from the first, which the end of the
    // test relies on.
    SeasonCalendar.SeasonNumber = 4;

    auto oldPairStays = [&] {
        EXPECT_TRUE(ReadInstall("SaveData/save1") == save);
        EXPECT_TRUE(ReadInstall("SaveData/perm1") == perm);
        EXPECT_FALSE(install.Exists("SaveData/save1.tmp"));
        EXPECT_FALSE(install.Exists("SaveData/perm1.tmp"));
    };

    // The permanent file cannot be made.
    fs::create_directory(install / "SaveData/perm1.tmp");
    // A directory under the temporary name makes opening the file for writing fail. The failure is
    // told twice: by the result code, and by file and step through LastSaveFailure.
    EXPECT_EQ(SaveGame(1), kPermFileFailed);
    EXPECT_EQ(LastSaveFailure(), (SaveFailure{SaveFile::Permanent, SaveStep::Open}));
    fs::remove(install / "SaveData/perm1.tmp");
    oldPairStays();

    // The old permanent file cannot make way for the new one.
    fs::create_directories(install / "SaveData/perm1.old/in the way");
    // The name for the old file is taken by a directory that is not empty, which a rename cannot
    // replace. The new files are written by then, and oldPairStays checks that they are cleared
    // away.
    EXPECT_EQ(SaveGame(1), kPermFileFailed);
    EXPECT_EQ(LastSaveFailure(), (SaveFailure{SaveFile::Permanent, SaveStep::SetAside}));
    oldPairStays();
    fs::remove_all(install / "SaveData/perm1.old");

    // A full disc under the saved game.
    fs::create_symlink("/dev/full", install / "SaveData/save1.tmp");
    // The link leads to a device that opens but answers writes with no space left. The failed save
    // removes the link, as oldPairStays requires, so the same name is free for the directory
    // below.
    EXPECT_EQ(SaveGame(1), kFileReadWriteFailed);
    EXPECT_EQ(LastSaveFailure(), (SaveFailure{SaveFile::SavedGame, SaveStep::Write}));
    oldPairStays();

    // The saved game cannot be made at all.
    fs::create_directory(install / "SaveData/save1.tmp");
    EXPECT_EQ(SaveGame(1), kFileOpenFailed);
    EXPECT_EQ(LastSaveFailure(), (SaveFailure{SaveFile::SavedGame, SaveStep::Open}));
    // The directory is the test's own and not the save's to remove; it has to go before the check
    // for leftovers.
    fs::remove(install / "SaveData/save1.tmp");
    oldPairStays();

    EXPECT_EQ(SaveGame(1), kFileOk);
    // A save that goes through clears the failure kept from the one before.
    EXPECT_EQ(LastSaveFailure(), SaveFailure{});
    EXPECT_FALSE(ReadInstall("SaveData/save1") == save);
    EXPECT_FALSE(install.Exists("SaveData/perm1.old"));
}

// The new permanent file is in place when the saved game's rename fails: the old one comes back, and
// the slot loads as the game it held.
TEST_F(SaveGameTest, AFailedRenameOfTheSavedGameLeavesTheOldPair) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes save = ReadInstall("SaveData/save1");
    const Bytes perm = ReadInstall("SaveData/perm1");
    ASSERT_EQ(LoadIntoAnotherGame(1), kFileOk);
    // The hash of the game as the slot gives it, taken after a load because a load also runs the
    // squads' business and so ends in another state than the one saved.
    const uint64_t loaded = GameStateHash();

    // The game moves on, the tables both files hold among what changes.
    SeasonCalendar.SeasonNumber = 4;
    JobApplication[2] = {30, 210, 0};
    InjuryRecords[5] = {40, 0, 3, 1};
    // The hook runs after the new saved game is written under its temporary name and before the
    // renames. Removing that file lets the permanent file come into place and then makes the saved
    // game's rename fail.
    SetSaveGameHook([](int16_t slot) {
        EXPECT_EQ(slot, 1);
        EXPECT_TRUE(HostRemove("SaveData\\save1.tmp"));
    });
    EXPECT_EQ(SaveGame(1), kFileCloseFailed);
    EXPECT_EQ(LastSaveFailure(), (SaveFailure{SaveFile::SavedGame, SaveStep::Rename}));
    EXPECT_TRUE(ReadInstall("SaveData/save1") == save);
    EXPECT_TRUE(ReadInstall("SaveData/perm1") == perm);
    for (const char* left : {"SaveData/save1.tmp", "SaveData/perm1.tmp", "SaveData/perm1.old"})
        EXPECT_FALSE(install.Exists(left)) << left;

    // In an empty slot nothing is left behind.
    SetSaveGameHook([](int16_t) { EXPECT_TRUE(HostRemove("SaveData\\save3.tmp")); });
    // There is no old pair to put back, so the new permanent file, already renamed, has to be
    // removed again.
    EXPECT_EQ(SaveGame(3), kFileCloseFailed);
    for (const char* left : {"SaveData/save3", "SaveData/perm3", "SaveData/perm3.old"})
        EXPECT_FALSE(install.Exists(left)) << left;
    SetSaveGameHook(nullptr);

    EXPECT_EQ(LoadIntoAnotherGame(1), kFileOk);
    EXPECT_EQ(GameStateHash(), loaded);
    EXPECT_EQ(SeasonCalendar.SeasonNumber, 0);
}

// The game changes between the two files, as if the permanent file were another game's: the pair is
// refused at load and the running game stays as it was.
TEST_F(SaveGameTest, APairFromTwoGamesIsRefused) {
    PlayGame(20);
    const std::vector<std::pair<const char*, SaveGameHook>> cases = {
        {"job applications",
         [](int16_t) { JobApplication[0].day = static_cast<int16_t>(JobApplication[0].day + 1); }},
        {"injury record 23", [](int16_t) { InjuryRecords[23][3] ^= 1; }},
    };
    for (const auto& [name, hook] : cases) {
        SCOPED_TRACE(name);
        // The hook changes the game between the writing of the two files. The save itself goes
        // through; it is the load that compares the shared tables and finds that they differ.
        SetSaveGameHook(hook);
        ASSERT_EQ(SaveGame(1), kFileOk);
        SetSaveGameHook(nullptr);
        const Bytes state = StateImage();
        const uint64_t hash = GameStateHash();
        EXPECT_EQ(LoadGame(1), kFileWrongFormat);
        EXPECT_TRUE(StateImage() == state);
        EXPECT_EQ(GameStateHash(), hash);
    }
    // Record 24 on is the saved game's alone.
    SetSaveGameHook([](int16_t) { InjuryRecords[24][3] ^= 1; });
    ASSERT_EQ(SaveGame(1), kFileOk);
    EXPECT_EQ(LoadGame(1), kFileOk);
}

// What a save cut short may leave in a slot, by this save's order of renames and by the order of
// earlier builds: the load finds the whole pair, puts it in place and says which it took; a file in
// the way goes beside, never away, except that a save rolled back leaves nothing: a later damaged pair
// would otherwise bring its files back as the game the save wrote. Where no pair is whole the load
// fails and nothing moves.
TEST_F(SaveGameTest, WhatACutShortSaveLeavesIsPutRightByTheLoad) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes oldSave = ReadInstall("SaveData/save1"), oldPerm = ReadInstall("SaveData/perm1");
    const auto oldInjury = InjuryRecords[1];
    JobApplication[2] = {30, 210, 0};
    // Injury record 1 differs between the two games and tells after each load which one came back.
    InjuryRecords[1] = {50, 0, 2, 2};
    const auto newInjury = InjuryRecords[1];
    ASSERT_NE(oldInjury, newInjury);
    ASSERT_EQ(SaveGame(2), kFileOk);
    const Bytes newSave = ReadInstall("SaveData/save2"), newPerm = ReadInstall("SaveData/perm2");
    // The start of a saved game, as a write that stopped half-way leaves it.
    const Bytes cut(newSave.begin(), newSave.begin() + 1000);
    enum Game { kNone, kOld, kNew };
    // Files are given by pointer to the buffers above. The same buffers are written, compared with
    // what is left, and used below to tell by address whether the pair in place was whole.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const Bytes*>> files; // in SaveData, "1" the slot's number
        Game game;
        std::vector<std::pair<const char*, const Bytes*>> after; // beside the pair, after the load
    } cases[] = {
        {"no whole pair",
         {{"save1.tmp", &cut}, {"perm1.old", &oldPerm}},
         kNone,
         {{"save1.tmp", &cut}, {"perm1.old", &oldPerm}}},
        {"the old saved game went aside",
         {{"save1.old", &oldSave}, {"perm1", &oldPerm}, {"save1.tmp", &newSave}, {"perm1.tmp", &newPerm}},
         kOld,
         {}},
        {"both old files went aside",
         {{"save1.old", &oldSave}, {"perm1.old", &oldPerm}, {"save1.tmp", &newSave}, {"perm1.tmp", &newPerm}},
         kOld,
         {}},
        {"the new permanent file came in",
         {{"save1.old", &oldSave}, {"perm1.old", &oldPerm}, {"perm1", &newPerm}, {"save1.tmp", &newSave}},
         kOld,
         {}},
        {"a failed save half put back",
         {{"save1", &oldSave}, {"perm1", &newPerm}, {"perm1.old", &oldPerm}},
         kOld,
         {}},
        {"earlier order: the old permanent file went aside",
         {{"save1", &oldSave}, {"perm1.old", &oldPerm}, {"save1.tmp", &newSave}, {"perm1.tmp", &newPerm}},
         kOld,
         {}},
        {"earlier order: the new permanent file came in",
         {{"save1", &oldSave}, {"perm1", &newPerm}, {"perm1.old", &oldPerm}, {"save1.tmp", &newSave}},
         kOld,
         {}},
        {"earlier order: the old saved game went aside",
         {{"save1.old", &oldSave}, {"perm1", &newPerm}, {"perm1.old", &oldPerm}, {"save1.tmp", &newSave}},
         kOld,
         {}},
        {"a first save before its saved game came in",
         {{"perm1", &newPerm}, {"save1.tmp", &newSave}},
         kNew,
         {}},
        {"a first save with both new files beside",
         {{"save1.tmp", &newSave}, {"perm1.tmp", &newPerm}},
         kNew,
         {}},
        {"the new pair in place, the old one still aside",
         {{"save1", &newSave}, {"perm1", &newPerm}, {"save1.old", &oldSave}, {"perm1.old", &oldPerm}},
         kNew,
         {{"save1.old", &oldSave}, {"perm1.old", &oldPerm}}},
    };
    const char* names[] = {"save1", "perm1", "save1.old", "perm1.old", "save1.tmp", "perm1.tmp"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All six names are cleared, since a case leaves files that the next one does not write
        // over.
        for (const char* name : names) fs::remove(install / ("SaveData/" + std::string(name)));
        for (const auto& [name, bytes] : c.files) WriteInstall("SaveData/" + std::string(name), *bytes);
        testing::internal::CaptureStderr();
        const int16_t result = LoadIntoAnotherGame(1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.game == kNone ? kFileOpenFailed : kFileOk);
        if (c.game != kNone) {
            EXPECT_TRUE(ReadInstall("SaveData/save1") == (c.game == kOld ? oldSave : newSave));
            EXPECT_TRUE(ReadInstall("SaveData/perm1") == (c.game == kOld ? oldPerm : newPerm));
            EXPECT_EQ(InjuryRecords[1], c.game == kOld ? oldInjury : newInjury);
        }
        // Only a pair not whole in place is put right, and said so.
        const Bytes* inPlace[2] = {nullptr, nullptr};
        for (const auto& [name, bytes] : c.files) {
            if (name == std::string("save1")) inPlace[0] = bytes;
            if (name == std::string("perm1")) inPlace[1] = bytes;
        }
        const bool wasWhole = (inPlace[0] == &oldSave && inPlace[1] == &oldPerm) ||
                              (inPlace[0] == &newSave && inPlace[1] == &newPerm);
        const bool putRight = c.game != kNone && !wasWhole;
        // putRight says whether the message must be there. Where no pair is whole it is false, and
        // the message searched for, the one about the game the save wrote, must be absent.
        EXPECT_EQ(said.find(c.game == kOld ? "the game it held before the save is back"
                                           : "the game the save wrote is put in place") != std::string::npos,
                  putRight)
            << said;
        // Counts the files next to the pair. Each must be one the case lists, with the same bytes,
        // and the count must match the list, so neither a stray file nor a missing one passes.
        size_t beside = 0;
        for (const char* name : names) {
            const std::string path = "SaveData/" + std::string(name);
            if (path == "SaveData/save1" || path == "SaveData/perm1" || !install.Exists(path)) continue;
            ++beside;
            bool expected = false;
            for (const auto& [n, bytes] : c.after)
                if (n == std::string(name)) expected = ReadInstall(path) == *bytes;
            EXPECT_TRUE(expected) << name;
        }
        EXPECT_EQ(beside, c.after.size());
    }

    // The next save goes through over what was left, and leaves nothing beside its pair.
    ASSERT_EQ(SaveGame(1), kFileOk);
    // The names of five letters are save1 and perm1 themselves; the others end in .old or .tmp and
    // must be gone.
    for (const char* name : names)
        EXPECT_EQ(install.Exists("SaveData/" + std::string(name)), std::string(name).size() == 5) << name;
    EXPECT_EQ(LoadGame(1), kFileOk);
}

// The process dies between the two files: the slot still holds the old pair, which loads.
TEST_F(SaveGameTest, AKilledSaveLeavesTheOldSaveLoadable) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes save = ReadInstall("SaveData/save1");
    const Bytes perm = ReadInstall("SaveData/perm1");
    const auto fixtures = FixtureTable;

    // The child has its own copy of the game but the same folder on disc. It changes the season
    // and dies in the hook with status 42; status 0 would mean that the save ran to its end. _exit
    // skips exit handlers and destructors, so the child does not run the test's own cleaning up.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SeasonCalendar.SeasonNumber = 6;
        SetSaveGameHook([](int16_t) { _exit(42); });
        SaveGame(1);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);
    EXPECT_TRUE(install.Exists("SaveData/save1.tmp")); // the half-done save stayed aside
    EXPECT_TRUE(ReadInstall("SaveData/save1") == save);
    EXPECT_TRUE(ReadInstall("SaveData/perm1") == perm);

    ResetDatabaseState();
    BuildWorld({.nation = 0, .seed = 3});
    ASSERT_EQ(LoadGame(1), kFileOk);
    EXPECT_EQ(SeasonCalendar.SeasonNumber, 0);
    EXPECT_EQ(FixtureTable, fixtures);

    // The next save goes through over what was left.
    EXPECT_EQ(SaveGame(1), kFileOk);
    EXPECT_FALSE(install.Exists("SaveData/save1.tmp"));
}

// The step of a save at which a child process ends itself, counted through the host's file layer.
int g_stepsTaken = 0;
int g_stopAtStep = -1;
// Called at the steps the host's file layer reports. With g_stopAtStep at 3, the calls counted 0,
// 1 and 2 return and the fourth ends the process with status 99, which the parent tells from a
// finished save.
void CountStepAndStop(HostFileStep, const char*) {
    if (g_stepsTaken++ == g_stopAtStep) _exit(99);
}

// A save ended at each of its steps in turn, from the first file made to the last one removed, the
// renames among them: the slot then loads, and holds the old game until the new saved game is in
// place and the new one from then on. A first save into a slot leaves no game or the new one.
TEST_F(SaveGameTest, ASaveKilledAtAnyStepLeavesTheOldGameOrTheNew) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes oldSave = ReadInstall("SaveData/save1"), oldPerm = ReadInstall("SaveData/perm1");
    SeasonCalendar.SeasonNumber = 6;
    JobApplication[2] = {30, 210, 0};
    InjuryRecords[1] = {50, 0, 2, 2};
    // Slot 2 gives the files that the child's save into slot 1 must produce: the game in memory
    // stays the same through the rest of the test, and a file holds nothing of its slot number.
    ASSERT_EQ(SaveGame(2), kFileOk);
    const Bytes newSave = ReadInstall("SaveData/save2"), newPerm = ReadInstall("SaveData/perm2");
    const std::string saveData = install / "SaveData";

    for (const bool hadGame : {true, false}) {
        SCOPED_TRACE(hadGame ? "over a game" : "into an empty slot");
        int steps = 0;
        bool sawOld = false, sawNew = false;
        // There is no fixed end: the stop moves on by one step until a save finishes before
        // reaching it, which the child reports with status 0.
        for (int stop = 0;; ++stop) {
            SCOPED_TRACE(stop);
            // The slot is laid out afresh, because the save and the load of the round before have
            // changed the files in it.
            fs::remove_all(saveData);
            fs::create_directory(saveData);
            if (hadGame) {
                WriteInstall("SaveData/save1", oldSave);
                WriteInstall("SaveData/perm1", oldPerm);
            }
            pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                g_stepsTaken = 0;
                g_stopAtStep = stop;
                HostSetFileStepHook(CountStepAndStop);
                _exit(SaveGame(1) == kFileOk ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            const int code = WEXITSTATUS(status);
            ASSERT_TRUE(code == 99 || code == 0) << code;

            // The load runs in a child of its own too, so that this process keeps the game it saves.
            pid_t loader = fork();
            ASSERT_NE(loader, -1);
            // An exit status carries only 0 to 255, so the result, 0 or negative, is turned
            // positive here and back below.
            if (loader == 0) _exit(-LoadGame(1));
            ASSERT_EQ(waitpid(loader, &status, 0), loader);
            ASSERT_TRUE(WIFEXITED(status));
            const auto loaded = static_cast<int16_t>(-WEXITSTATUS(status));
            // Read after the loader has ended, as the load puts a cut-short pair in place on disc.
            // Both files must match, so a mix of old and new counts as neither.
            const bool isOld = loaded == kFileOk && ReadInstall("SaveData/save1") == oldSave &&
                               ReadInstall("SaveData/perm1") == oldPerm;
            const bool isNew = loaded == kFileOk && ReadInstall("SaveData/save1") == newSave &&
                               ReadInstall("SaveData/perm1") == newPerm;
            if (hadGame) {
                EXPECT_TRUE(isOld || isNew) << loaded;
            } else {
                EXPECT_TRUE(isNew || loaded == kFileOpenFailed) << loaded;
            }
            // Once the new game has been loaded from the slot, every later stop loads it too.
            EXPECT_FALSE(sawNew && !isNew);
            sawOld = sawOld || !isNew;
            sawNew = sawNew || isNew;
            if (code == 0) {
                EXPECT_TRUE(isNew);
                // The stop that was not reached equals the number of steps in a whole save.
                steps = stop;
                break;
            }
        }
        EXPECT_TRUE(sawOld);
        // Two files made, written, flushed and closed, two renames at least, the folder flushed.
        EXPECT_GE(steps, 11);
    }
}

// Each write call of a save in turn answers each way the system might: a save that fails says where,
// and the slot keeps its old game; a short write that went through and an interrupted one are taken
// up again, and the save goes through. The save never says it is done with a slot that does not load.
TEST_F(SaveGameTest, AFailedOrShortWriteAnywhereFailsTheSaveOrIsMadeGood) {
    PlayGame(20);
    ASSERT_EQ(SaveGame(1), kFileOk);
    const Bytes oldSave = ReadInstall("SaveData/save1"), oldPerm = ReadInstall("SaveData/perm1");
    SeasonCalendar.SeasonNumber = 6;
    InjuryRecords[1] = {50, 0, 2, 2};
    ASSERT_EQ(SaveGame(2), kFileOk);
    const Bytes newSave = ReadInstall("SaveData/save2"), newPerm = ReadInstall("SaveData/perm2");

    // The write calls of a save that nothing disturbs: one at least for each file.
    g_writeFaults.calls = 0;
    // No call is numbered -1, so this save is not disturbed and only counts its write calls, which
    // then bound the loop.
    g_writeFaults.answerAtCall = -1;
    HostSetWriteCallHook(AnswerWrite);
    ASSERT_EQ(SaveGame(3), kFileOk);
    const int calls = g_writeFaults.calls;
    ASSERT_GE(calls, 2);

    const struct {
        WriteAnswer answer;
        bool saved;
    } answers[] = {{WriteAnswer::NoSpace, false},       {WriteAnswer::IoError, false},
                   {WriteAnswer::Nothing, false},       {WriteAnswer::ShortButTrue, true},
                   {WriteAnswer::ShortAndFalse, false}, {WriteAnswer::Interrupted, true}};
    for (const auto& a : answers) {
        for (int call = 0; call < calls; ++call) {
            SCOPED_TRACE(testing::Message() << "answer " << int(a.answer) << " at call " << call);
            // Earlier rounds that went through left the new pair in slot 1, so the old one is put
            // back each time.
            WriteInstall("SaveData/save1", oldSave);
            WriteInstall("SaveData/perm1", oldPerm);
            g_writeFaults.calls = 0;
            g_writeFaults.answer = a.answer;
            g_writeFaults.answerAtCall = call;
            const int16_t result = SaveGame(1);
            if (a.saved) {
                EXPECT_EQ(result, kFileOk);
                EXPECT_TRUE(ReadInstall("SaveData/save1") == newSave);
                EXPECT_TRUE(ReadInstall("SaveData/perm1") == newPerm);
            } else {
                // The code depends on which of the two files the call was writing; the step is
                // Write in both cases.
                EXPECT_TRUE(result == kFileReadWriteFailed || result == kPermFileFailed) << result;
                EXPECT_EQ(LastSaveFailure().step, SaveStep::Write);
                EXPECT_TRUE(ReadInstall("SaveData/save1") == oldSave);
                EXPECT_TRUE(ReadInstall("SaveData/perm1") == oldPerm);
            }
            for (const char* left :
                 {"SaveData/save1.tmp", "SaveData/perm1.tmp", "SaveData/save1.old", "SaveData/perm1.old"})
                EXPECT_FALSE(install.Exists(left)) << left;
        }
    }
    HostSetWriteCallHook(nullptr);
    // The slot loads as the last save left it.
    EXPECT_EQ(LoadGame(1), kFileOk);
}

// At the log level the front end's save and load name the state hash: the load's, taken before its
// squad business, is the save's; below it they log no hash.
TEST_F(SaveGameTest, TheLoggedSaveAndLoadNameOneStateHash) {
    PlayGame(10);
    DebugLevel = kStateHashLogLevel;
    testing::internal::CaptureStdout();
    ASSERT_EQ(SaveGameLogged(2), kFileOk);
    const uint64_t saved = GameStateHash();
    // A load that fails logs no hash line, which the search for slot 7 below checks.
    EXPECT_EQ(LoadGameLogged(7), kFileOpenFailed);
    ResetDatabaseState();
    BuildWorld({.nation = 0, .seed = 3});
    ASSERT_EQ(LoadGameLogged(2), kFileOk);
    const std::string logged = testing::internal::GetCapturedStdout();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, saved);
    EXPECT_NE(logged.find("Saved slot 2: state hash " + std::string(hex) + "\n"), std::string::npos)
        << logged;
    EXPECT_NE(logged.find("Loaded slot 2: state hash " + std::string(hex) + ", surname 0 \"Kim Arbery\"\n"),
              std::string::npos)
        << logged;
    EXPECT_EQ(logged.find("slot 7"), std::string::npos) << logged;

    DebugLevel = kStateHashLogLevel - 1;
    testing::internal::CaptureStdout();
    ASSERT_EQ(SaveGameLogged(3), kFileOk);
    ASSERT_EQ(LoadGameLogged(3), kFileOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("state hash"), std::string::npos);
    // The level is global, so it is put back for the tests after this one.
    DebugLevel = 0;
}

TEST_F(SaveGameTest, SlotHundredIsReadFromTheDataDiscAndNeverWritten) {
    PlayGame(10);
    // Both kinds of save are refused for this slot as files that cannot be opened, and no saved
    // game may appear on either drive, nor its temporary file in the installation folder.
    EXPECT_EQ(SaveGame(kDiscSaveSlot), kFileOpenFailed);
    EXPECT_EQ(SavePermFile(kDiscSaveSlot), kFileOpenFailed);
    EXPECT_FALSE(install.Exists("SaveData/save100"));
    EXPECT_FALSE(install.Exists("SaveData/save100.tmp"));
    EXPECT_FALSE(disc.Exists("SaveData/save100"));

    ASSERT_EQ(SaveGame(5), kFileOk);
    const auto fixtures = FixtureTable;
    const auto standings = LeagueStanding;
    const int16_t day = SeasonCalendar.DayNo;
    disc.Write("SaveData/save100", install.Read("SaveData/save5"));
    disc.Write("SaveData/perm100", install.Read("SaveData/perm5"));
    // A copy in the installation folder is not the disc's.
    install.Write("SaveData/save100", "DAT0");
    ResetDatabaseState();
    BuildWorld({.nation = 0, .seed = 5});
    // The four bytes in the installation folder are too short for a header, so a load that read
    // them would fail here.
    ASSERT_EQ(LoadGame(kDiscSaveSlot), kFileOk);
    EXPECT_EQ(FixtureTable, fixtures);
    EXPECT_EQ(SeasonCalendar.DayNo, day);
    EXPECT_EQ(SeasonCalendar.PlayedNation, 1);
    for (size_t c = 0; c < standings.size(); ++c) EXPECT_EQ(LeagueStanding[c].Points, standings[c].Points);
}

TEST_F(SaveGameTest, PermanentFileAlone) {
    PlayGame(5);
    ASSERT_EQ(SavePermFile(7), kFileOk);
    EXPECT_EQ(install.Read("SaveData/perm7").size(), kPermFileSize);
    const auto perms = PlayerPermRecords;
    const auto index = PositionProfileIndex;
    // Emptied so that what is compared comes from the load; the index is not in the file and has
    // to be worked out again from the records.
    PlayerPermRecords = {};
    PositionProfileIndex = {};
    ASSERT_EQ(LoadPermFile(7), kFileOk);
    EXPECT_EQ(PlayerPermRecords, perms);
    EXPECT_EQ(PositionProfileIndex, index);
    EXPECT_EQ(LoadPermFile(8), kFileOpenFailed);
}

TEST_F(SaveGameTest, CupTablePacksIntoItsThreeBlocks) {
    ClearCupTable();
    CupTable[2][3][17] = {8, 9, kCupTableEmpty, 11};
    CupTable[6][7][249] = {200, kCupTableEmpty, kCupTableEmpty, 1};
    const auto cups = CupTable;
    ASSERT_TRUE(PackCupTable());
    EXPECT_TRUE(IsPackedCupTableValid(PackedCupTable));
    // Only filled entries are packed, in table order: 8, 9 and 11 from place 17, then 200 and 1
    // from place 249, so entry 3 is 200.
    EXPECT_EQ(PackedCupTable.entries[0], 8);
    EXPECT_EQ(PackedCupTable.entries[2], 11);
    EXPECT_EQ(PackedCupTable.entries[3], 200);
    // Filled entries 0, 1 and 3 set bits 1 + 2 + 8 = 0xB. Place 17 is the second of the group of
    // places 16 to 23, and at four bits a place its bits are shifted by 4.
    EXPECT_EQ(PackedCupTable.masks[0], 0xBu << 4);
    ClearCupTable();
    UnpackCupTable();
    EXPECT_EQ(CupTable, cups);

    // More entries than the packed form has room for: nothing is lost silently, the save is refused.
    for (int place = 0; place < 202; ++place) CupTable[0][0][static_cast<size_t>(place)] = {1, 2, 3, 4};
    const auto packed = PackedCupTable;
    // 202 places of four clubs are 808 entries. A refused packing leaves the masks of the last
    // good one, and the save then fails without putting a saved game into the slot.
    EXPECT_FALSE(PackCupTable());
    EXPECT_EQ(PackedCupTable.masks, packed.masks);
    EXPECT_EQ(SaveGame(1), kFileReadWriteFailed);
    EXPECT_FALSE(install.Exists("SaveData/save1"));
}

TEST_F(SaveGameTest, ExportedTeamRoundTripsIntoAFriendlySlot) {
    // A filling of small values first, so that bytes no field below covers have something to lose;
    // the fields that the load checks are then set to values it accepts.
    for (size_t i = 0; i < ExportedTeam.size(); ++i) ExportedTeam[i] = static_cast<uint8_t>(i % 7);
    for (int k = 0; k < kExportedShirts; ++k) {
        uint8_t* info = &ExportedTeam[static_cast<size_t>(k) * kPlayerInfoSize];
        std::snprintf(reinterpret_cast<char*>(info), kPlayerInfoNameSize, "Player%d", k);
        info[kPlayerInfoType] = 5;
        const uint16_t look[5] = {1, 2, 0xFFFF, 3, 0xFFFF}; // skin, hair colour, -, hair style, -
        for (size_t w = 0; w < 5; ++w) PutU16LE(info + kPlayerInfoLook + 2 * w, look[w]);
        PutU16LE(info + kPlayerInfoPosition, 5);
        PutU16LE(info + kPlayerInfoShirt, static_cast<uint16_t>(k + 1));
    }
    // Custom tactic 5 made (and chosen), the others empty.
    for (int k = 0; k < kCustomTacticCount; ++k) {
        uint8_t* record = &ExportedTeam[kExportedTactics + static_cast<size_t>(k) * kTacticRecordSize];
        std::memset(record, 0, kTacticRecordSize);
        for (size_t e = 0; e < static_cast<size_t>(kTacticEntries); ++e)
            record[e * kTacticEntrySize + kTacticFeed] = kTacticNoFeed;
        // 0xFFFF as the row of the first entry marks a custom tactic as empty. Record 4 keeps its
        // zero row, because the team chooses it and an empty one chosen is refused.
        if (k != 4) PutU16LE(record + kTacticRow, 0xFFFF);
    }
    // Record k has the number kFirstCustomTactic + k, so 100 stands for record 4.
    PutU16LE(&ExportedTeam[kExportedTactic], 100);
    PutU16LE(&ExportedTeam[kExportedTeamNumber], 12);
    std::snprintf(reinterpret_cast<char*>(&ExportedTeam[kExportedTeamName]), kExportedTeamNameSize,
                  "Fenmouth");
    const ExportedTeamRecord team = ExportedTeam;
    ASSERT_EQ(SaveTeamToFloppy(), kFileOk);
    EXPECT_FALSE(fs::exists(floppy / "SaveTeam.tmp"));
    // Both copies are cleared, so the record has to come from the floppy. The load fills
    // ExportedTeam and the friendly slot asked for, and leaves the other slot as it is.
    ExportedTeam = {};
    ExportedTeamSlots = {};
    ASSERT_EQ(LoadTeamFromFloppy(1), kFileOk);
    EXPECT_EQ(ExportedTeam, team);
    EXPECT_EQ(ExportedTeamSlots[1], team);
    EXPECT_EQ(ExportedTeamSlots[0], ExportedTeamRecord{});
}

// A team from another machine is checked whole before any of it is used.
TEST_F(SaveGameTest, ABadExportedTeamIsRefusedUnused) {
    ExportedTeam = {};
    PutU16LE(&ExportedTeam[kExportedTeamNumber], 12);
    ASSERT_EQ(SaveTeamToFloppy(), kFileOk);
    const Bytes file = ToBytes(floppy.Read("SaveTeam"));
    // Where the team starts in its file: after the header and the length word of the first block.
    constexpr size_t kBlock = kSaveHeaderSize + 4;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
        int16_t result;
    };
    const std::vector<Case> cases = {
        {"player name", [](Bytes& f) { std::memset(&f[kBlock + kPlayerInfoSize * 3], 'a', 20); },
         kFileReadWriteFailed},
        {"team name", [](Bytes& f) { std::memset(&f[kBlock + kExportedTeamName], 'a', 40); },
         kFileReadWriteFailed},
        {"tactic", [](Bytes& f) { PutU16LE(&f[kBlock + kExportedTactic], 108); }, kFileReadWriteFailed},
        // A custom tactic the friendly's kick-off could not play, chosen or not, or an empty one chosen.
        {"custom tactic habit",
         [](Bytes& f) { f[kBlock + kExportedTactics + 2 * kTacticRecordSize + kTacticShootOnSight] = 2; },
         kFileReadWriteFailed},
        {"custom tactic place off the grid",
         [](Bytes& f) {
             PutU16LE(&f[kBlock + kExportedTactics + 11 * kTacticRecordSize + 3 * kTacticEntrySize +
                         kTacticColumn],
                      18);
         },
         kFileReadWriteFailed},
        {"empty custom tactic chosen",
         [](Bytes& f) {
             // Both changes are needed: an empty custom tactic is accepted as long as the team
             // does not choose it.
             PutU16LE(&f[kBlock + kExportedTactics + 7 * kTacticRecordSize + kTacticRow], 0xFFFF);
             PutU16LE(&f[kBlock + kExportedTactic], kFirstCustomTactic + 7);
         },
         kFileReadWriteFailed},
        {"team number", [](Bytes& f) { PutU16LE(&f[kBlock + kExportedTeamNumber], 0xFFFF); },
         kFileReadWriteFailed},
        {"position", [](Bytes& f) { PutU16LE(&f[kBlock + kPlayerInfoPosition], 14); }, kFileReadWriteFailed},
        {"player type", [](Bytes& f) { f[kBlock + kPlayerInfoSize + kPlayerInfoType] = 20; },
         kFileReadWriteFailed},
        {"hair style", [](Bytes& f) { PutU16LE(&f[kBlock + kPlayerInfoLook + 6], 8); }, kFileReadWriteFailed},
        {"shirt", [](Bytes& f) { PutU16LE(&f[kBlock + kPlayerInfoSize * 15 + kPlayerInfoShirt], 17); },
         kFileReadWriteFailed},
        {"kind", [](Bytes& f) { std::memcpy(&f[4], "TEM0", 4); }, kFileReadWriteFailed},
        {"no blocks",
         [](Bytes& f) {
             // Header and trailer alone, with a count and total that fit. The reader takes such a
             // file as one with blocks missing, not as a broken one, so the team load itself has
             // to refuse it.
             PutU16LE(&f[12], 0);
             PutU32LE(&f[8], 0);
             f.erase(f.begin() + kSaveHeaderSize, f.end() - 8);
         },
         kFileReadWriteFailed},
        {"truncated", [](Bytes& f) { f.resize(f.size() - 9); }, kFileReadWriteFailed},
    };
    // Fillings that differ from each other and from the file, so that a team let in by mistake
    // would show in either place.
    for (size_t i = 0; i < ExportedTeam.size(); ++i) ExportedTeam[i] = 0x33;
    ExportedTeamSlots[0].fill(0x44);
    const ExportedTeamRecord exported = ExportedTeam;
    const auto friendly = ExportedTeamSlots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes f = file;
        c.change(f);
        Reseal(f);
        floppy.Write("SaveTeam", ToString(f));
        EXPECT_EQ(LoadTeamFromFloppy(0), c.result);
        EXPECT_EQ(ExportedTeam, exported);
        EXPECT_EQ(ExportedTeamSlots, friendly);
    }
    fs::remove(floppy / "SaveTeam");
    EXPECT_EQ(LoadTeamFromFloppy(0), kFileOpenFailed);
    EXPECT_EQ(ExportedTeamSlots, friendly);
    // A slot other than 0 or 1 is a mistake in the calling code, so it ends the program and gives
    // no result code.
    EXPECT_FATAL(LoadTeamFromFloppy(2), "LoadTeamFromFloppy\\(\\): friendly slot must be 0 or 1");
}

} // namespace
