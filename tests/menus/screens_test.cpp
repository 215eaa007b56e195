// The spine's screens: tactics names, ordinals, the league lookups, the results' page keys and the
// save directory's file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "host/files.h"
#include "host/windows.h"
#include "menus/gfx_gen.h"
#include "menus/screens/screens.h"
#include "season/leaguetable.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/tactics.h"
#include "support/tempdir.h"

namespace {

// Checks the lookups that turn tactic, club, fixture and cup numbers into names, places or page
// keys, and the loading and writing of the save directory's file. Most tests write a global table
// directly, call a lookup and compare the result; a lookup that returns a text number goes through
// GetText first. The save tests share a fixture that maps drive C to a temporary folder, so the
// file must be written and read between its SetUp and TearDown.
TEST(TacticNames, FormationsStylesAndCustomTacticsAreNamedByNumber) {
    const struct {
        int16_t tactic;
        const char* formation;
        const char* style;
    } cases[] = {{0, "4-4-2", "Wing Backs"},      {13, "5-3-2", "Sweeper"},   {83, "5-4-1", "All Out Attack"},
                 {95, "4-2-4", "All Out Attack"}, {94, "4-2-4", "Defensive"}, {96, "Custom 1", nullptr},
                 {99, "Custom 4", nullptr},       {107, "Custom 12", nullptr}};
    // Numbers below 96 pair a formation with a style, so 94 and 95 share 4-2-4 and differ in
    // style. From 96 a number names a custom tactic, 99 being Custom 4 (99 - 95); it has no style
    // and TacticName gives -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tactic);
        EXPECT_STREQ(GetText(FormationName(c.tactic)), c.formation);
        if (c.style == nullptr) {
            EXPECT_EQ(TacticName(c.tactic), -1);
        } else {
            EXPECT_STREQ(GetText(TacticName(c.tactic)), c.style);
        }
    }
    EXPECT_FATAL(FormationName(108), "Error: FormationName\\(\\): invalid tactic 108");
    EXPECT_FATAL(GetTactic(-1), "Error: GetTactic\\(\\): invalid tactic -1");
}

TEST(TacticNames, StandardTacticsShareOneBufferAndCustomOnesAreReturnedInPlace) {
    const StandardTacticsScope tactics;
    TacticRecord* first = GetTactic(0);
    // Copied by value, because the next GetTactic call for a standard tactic overwrites the buffer
    // that first points to.
    const TacticRecord copy = *first;
    TacticRecord* second = GetTactic(95);
    EXPECT_EQ(first, second);
    EXPECT_NE(*second, copy);
    EXPECT_EQ(GetTactic(96 + 4), &CustomTactics[4]);
}

class SpineDatabaseTest : public DatabaseTest {};

TEST_F(SpineDatabaseTest, ResetCustomTacticsEmptiesEachButKeepsItsOtherBytes) {
    // A filler other than 0 or 0xFF shows which bytes the reset writes and which it leaves.
    for (TacticRecord& t : CustomTactics) t.fill(0x5A);
    HumanTacticNumber = 100;
    HumanTacticOption = 3;
    ResetCustomTactics();
    for (const TacticRecord& t : CustomTactics) {
        EXPECT_TRUE(CustomTacticEmpty(t));
        EXPECT_EQ(LoadU16(t.data() + kTacticRow), 0xFFFFu) << "entry 0's Row -1";
        EXPECT_EQ(t[kTacticRow - 1], 0x5A);
        EXPECT_EQ(t[kTacticRow + 2], 0x5A);
    }
    // Without a club of manager 1 the human side plays formation 0 in style 0: never a custom number.
    EXPECT_EQ(HumanTacticNumber, 0);
    EXPECT_EQ(HumanTacticOption, 0);
}

TEST(OrdinalSuffix, ElevenToThirteenTakeTh) {
    const struct {
        int16_t n;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                 {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {20, "th"}, {0, "th"}};
    // 11 to 13 take th although they end in 1 to 3, while 21 to 23 go by the last digit again; 0
    // takes th too.
    for (const auto& c : cases) EXPECT_STREQ(GetText(OrdinalSuffixTextId(c.n)), c.suffix) << c.n;
}

TEST_F(SpineDatabaseTest, TheLeagueLookupsFindTheClubsDivisionAndPlaceAndMinusOneOutsideTheTables) {
    for (auto& row : DivisionList) row.fill(kNoTableClub);
    DivisionList[0][0] = 7;
    DivisionList[2][5] = 40;
    LeagueStanding[40].Place = 9;
    // Place 0 is a real answer and must stay distinct from the -1 of a club outside the tables.
    LeagueStanding[7].Place = 0;
    EXPECT_EQ(FindClubDivision(7), 0);
    EXPECT_EQ(FindClubDivision(40), 2);
    EXPECT_EQ(GetClubLeaguePlace(40), 9);
    EXPECT_EQ(GetClubLeaguePlace(7), 0);
    for (int16_t club : {int16_t(8), int16_t(-1), int16_t(252), int16_t(255)}) {
        EXPECT_EQ(FindClubDivision(club), -1) << club;
        EXPECT_EQ(GetClubLeaguePlace(club), -1) << club;
    }
}

TEST(ResultPages, BothNationRowsListTheirPagesInTabOrder) {
    int used0 = 0, used1 = 0;
    for (const ResultPage& p : ResultPageTable[0]) used0 += (p.division != -1 || p.cup != -1);
    for (const ResultPage& p : ResultPageTable[1]) used1 += (p.division != -1 || p.cup != -1);
    EXPECT_EQ(used0, 14);
    EXPECT_EQ(used1, 12);
    // The second nation has no fifth division and no fourth cup.
    for (const ResultPage& p : ResultPageTable[1]) {
        EXPECT_NE(p.division, 4);
        EXPECT_NE(p.cup, 3);
    }
}

TEST_F(SpineDatabaseTest, AFixturesPageKeyIsItsDivisionItsCupTheInternationalsOrTheFriendlies) {
    const struct {
        int32_t code;
        int16_t division, cup;
    } cases[] = {{kCompLeague, 0, -1},      {kCompPlayOffFinal, 0, -1}, {kCompSeasonOpener, 7, -1},
                 {kCompFriendly, 7, -1},    {kCompSpecial, 6, -1},      {CupCode(0, 0, 0), -1, 0},
                 {CupCode(6, 1, 7), -1, 6}, {CupCode(3, 0, 2), -1, 3}};
    // Entry 0 is rewritten for each code. A cup code gives its first argument back as the cup,
    // CupCode(6, 1, 7) giving 6, with division -1; the other codes give a division and cup -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        WriteBits(FixtureTable[0].data(), FixtureBits::Comp, uint32_t(c.code));
        WriteBits(FixtureTable[0].data(), FixtureBits::Home, 0);
        // -2 is neither a page nor the -1 for no page, so an output that ResultPageKey failed to
        // write would show.
        int16_t division = -2, cup = -2;
        ResultPageKey(0, &division, &cup);
        EXPECT_EQ(division, c.division);
        EXPECT_EQ(cup, c.cup);
    }
}

TEST(CupNames, TheSecondNationHasItsOwnCups) {
    SeasonCalendar.PlayedNation = 1;
    EXPECT_STREQ(GetText(CupNameTextId(0)), "S.F.A. Cup");
    // Back to nation 0 for the checks below; no fixture restores this global, so 0 is also what
    // later tests find.
    SeasonCalendar.PlayedNation = 0;
    EXPECT_STREQ(GetText(CupNameTextId(0)), "F.A. Cup");
    EXPECT_STREQ(GetText(CupNameTextId(6)), "Champ. League");
}

// ---- The save directory ----

class SaveDirectoryTest : public ::testing::Test {
protected:
    // The drive is mapped before the directory is made, since SaveData has to land in the
    // temporary folder, where WriteFile and the checks look for it.
    void SetUp() override {
        HostClearDrives();
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        HostMakeDirectory("SaveData");
    }
    void TearDown() override { HostResetDrives(); }
    // Builds the file's entries by hand: the name, a four-byte used field, then the description,
    // with odd slots used. The zero fill supplies the used field's other three bytes and ends the
    // texts.
    static std::vector<uint8_t> Directory() {
        std::vector<uint8_t> bytes(kSaveDirectorySize, 0);
        for (int s = 0; s < kSaveSlots; ++s) {
            uint8_t* e = bytes.data() + size_t(s) * kSlotEntrySize;
            std::snprintf(reinterpret_cast<char*>(e), kSlotNameSize, "Slot %d", s);
            e[kSlotNameSize] = uint8_t(s % 2);
            std::snprintf(reinterpret_cast<char*>(e + kSlotNameSize + 4), kSlotDescriptionSize, "Game %d", s);
        }
        return bytes;
    }
    void WriteFile(const std::vector<uint8_t>& bytes) const {
        folder.Write("SaveData/index.dat", std::string(bytes.begin(), bytes.end()));
    }
    TempDir folder;
};

TEST_F(SaveDirectoryTest, WithoutTheFileEverySlotIsBlankAndThatIsNoError) {
    // Dirties one slot, so that a blank result proves the load clears old entries.
    SaveDirectory[3].used = 1;
    EXPECT_EQ(LoadSaveDirectory(), 1);
    for (const SaveDirectoryEntry& e : SaveDirectory) {
        EXPECT_EQ(e.used, 0u);
        EXPECT_EQ(e.name[0], '\0');
    }
}

TEST_F(SaveDirectoryTest, AShortFileSaysWhichFieldRanOutAndClearsEverySlot) {
    const std::vector<uint8_t> whole = Directory();
    // The result names the field cut short: -1 the name, -2 the used field, -3 the description.
    // 154 + 60 bytes end 60 bytes into slot 1, past its name and used field, hence -3; 154 * 9
    // ends exactly after nine entries, so the tenth's name is missing.
    const struct {
        size_t size;
        int16_t result;
    } cases[] = {{0, -1}, {49, -1}, {52, -2}, {154 + 60, -3}, {kSaveDirectorySize - 1, -3}, {154 * 9, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        WriteFile(std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(c.size)));
        // Slot 1 is also used in the file itself, so the 0 below must hold even when its used
        // field was read before the data ran out.
        SaveDirectory[1].used = 1;
        EXPECT_EQ(LoadSaveDirectory(), c.result);
        EXPECT_EQ(SaveDirectory[1].used, 0u);
    }
}

TEST_F(SaveDirectoryTest, ADirectoryWrittenReadsBackAndFullFieldsEndInsideThem) {
    std::vector<uint8_t> bytes = Directory();
    std::memset(bytes.data(), 'n', kSlotNameSize); // slot 0's name fills its field
    std::memset(bytes.data() + kSlotNameSize + 4, 'd', kSlotDescriptionSize);
    WriteFile(bytes);
    ASSERT_EQ(LoadSaveDirectory(), 0);
    // A name without a terminator loses its last character to one, leaving kSlotNameSize - 1.
    EXPECT_EQ(std::string(SaveDirectory[0].name.data()), std::string(kSlotNameSize - 1, 'n'));
    EXPECT_EQ(std::string(SaveDirectory[0].description.data()), std::string(kSlotDescriptionSize - 1, 'd'));
    EXPECT_STREQ(SaveDirectory[7].name.data(), "Slot 7");
    EXPECT_EQ(SaveDirectory[7].used, 1u);
    EXPECT_STREQ(SaveDirectory[8].description.data(), "Game 8");
    ASSERT_EQ(WriteSaveDirectory(), 0);
    // The entries, then "END0" and the seal.
    EXPECT_EQ(folder.Read("SaveData/index.dat").size(), kSaveDirectorySize + 8);
    EXPECT_FALSE(folder.Exists("SaveData/index.tmp"));
    const auto before = SaveDirectory;
    // The first load read bare entries and this one reads a file with the trailer; both must be
    // accepted.
    ASSERT_EQ(LoadSaveDirectory(), 0);
    for (int s = 0; s < kSaveSlots; ++s) {
        EXPECT_EQ(SaveDirectory[size_t(s)].name, before[size_t(s)].name);
        EXPECT_EQ(SaveDirectory[size_t(s)].used, before[size_t(s)].used);
        EXPECT_EQ(SaveDirectory[size_t(s)].description, before[size_t(s)].description);
    }
}

TEST_F(SaveDirectoryTest, AFolderThatCannotTakeTheFileFailsTheWriteAndLeavesTheOldOne) {
    WriteFile(Directory());
    // A folder where the temporary file would go: it cannot be opened for writing.
    HostMakeDirectory("SaveData\\index.tmp");
    EXPECT_EQ(WriteSaveDirectory(), -1);
    // The old length, without the eight trailing bytes, shows that the failed write left the file
    // alone.
    EXPECT_EQ(folder.Read("SaveData/index.dat").size(), kSaveDirectorySize);
    ASSERT_EQ(LoadSaveDirectory(), 0);
    EXPECT_STREQ(SaveDirectory[2].name.data(), "Slot 2");
}

} // namespace
