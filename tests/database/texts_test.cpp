/*
 * Checks how one text number becomes a string: low numbers go to the interface table, while 2000,
 * 12000 and 20000 begin the players, the clubs and the nationalities. Numbers without a text give
 * an empty string, not null. Surnames come from a block of bytes that a test builds and loads
 * first, and player and nationality names are handed out in buffers that later calls overwrite.
 */
#include "database/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/funcs.h"
#include "database/player.h"
#include "database/teamnames.h"
#include "database/teamnumbers.h"
#include "database/texttable.h"
#include "support/database.h"

namespace {

class TextTest : public DatabaseTest {};

TEST(InterfaceTextTable, HoldsEveryListedEntryAndNoNulls) {
    ASSERT_EQ(InterfaceTexts.size(), 2022u);
    int listed = 0;
    for (const char* text : InterfaceTexts) {
        ASSERT_NE(text, nullptr);
        listed += text[0] != 0;
    }
    EXPECT_EQ(listed, 1404);
    for (int n = kReachableInterfaceTexts; n < kInterfaceTextCount; ++n)
        EXPECT_STREQ(InterfaceTexts[n], "") << n;
    for (int n : {740, 764, 796, 799, 862, 1104, 1161, 1162}) EXPECT_STREQ(InterfaceTexts[n], "") << n;
}

// Texts must match byte for byte, trailing spaces and spellings such as Dietition included, so
// tidying the table breaks this test.
TEST(InterfaceTextTable, KeepsSpellingSpacingAndLineBreaks) {
    struct {
        int16_t id;
        const char* text;
    } cases[] = {
        {0, "Quit"},
        {1, "Do a Day"},
        {2, "Saturday"},
        {8, "Friday"},
        {20, "December"},
        {104, "F.A. Cup"},
        {111, "League"},
        {124, "Final"},
        {133, "Fri."},
        {137, "Pld"},
        {304, "England"},
        {335, "Northern Ireland"},
        {418, "Dietition"},
        {434, "\xA3"},
        {824, "North Americas "},
        {861, "Tarrowby     "},
        {893, "Do you wish to loan "},
        {894, " to "},
        {900, "Play on with %d men?"},
        {1015, "Save Team To Floppy a:\\"},
        {1028, "PLAY MODE COMMENTRY"},
        {1118, "The board laugh at you. NO WAY !! "},
        {1372, "You cannot afford this. Your balance is %s."},
        {1630, "The name of the clubs and the players are totally fictitious and bear no resemblance to "
               "reality.\nAny resemblance is coincidental."},
        {1635, "Failed to load - wrong format.\n\nYou will need to start a new game."},
        {1812, "Left Click On Name To Edit"},
    };
    for (auto c : cases) EXPECT_STREQ(GetText(c.id), c.text) << c.id;
}

TEST_F(TextTest, NumberRanges) {
    EXPECT_STREQ(GetText(-1), "");
    EXPECT_STREQ(GetText(-32768), "");
    EXPECT_STREQ(GetText(291), ""); // not listed
    EXPECT_STREQ(GetText(1999), "");
    EXPECT_STREQ(GetText(12000 + 1), TeamNames[1]);
    EXPECT_STREQ(GetText(12000 + 252), "Overseas Club");
    // Entry 1078 is the last of 1079 and is itself empty, while 1079 has to be caught by a range
    // check.
    EXPECT_STREQ(GetText(12000 + 1078), "");
    EXPECT_STREQ(GetText(12000 + 1079), ""); // past the team table
    EXPECT_STREQ(GetText(19999), "");
    EXPECT_STREQ(GetText(20000 + 0), "English");
    EXPECT_STREQ(GetText(20000 + 31), "Nirish");
    EXPECT_STREQ(GetText(20000 + 95), "Paraguayan");
    EXPECT_STREQ(GetText(20000 + 96), ""); // past the nationality table
    EXPECT_STREQ(GetText(32767), "");
}

// Puts each name at the start of its own fixed-size entry and leaves the rest zero, which ends
// shorter names. A longer name would run into the next entry.
std::vector<uint8_t> Surnames(const std::vector<std::string>& names) {
    std::vector<uint8_t> block(kSurnameTableSize, 0);
    for (size_t n = 0; n < names.size(); ++n)
        std::memcpy(&block[n * kSurnameSize], names[n].data(), names[n].size());
    return block;
}

TEST_F(TextTest, PlayerNamesShareOneBuffer) {
    auto block = Surnames({"", "Oakridge", "Marlowe"});
    FillSurnameTable(block.data(), block.size());
    PlayerShape shape;
    // Initial 10 gives the tenth letter, J; initial 0 leaves the surname alone, without a dot.
    shape.initial = 10;
    shape.surname = 1;
    int16_t a = AddFullPlayer(shape);
    shape.initial = 0;
    shape.surname = 2;
    int16_t b = AddFullPlayer(shape);
    const char* first = GetText(static_cast<int16_t>(2000 + a));
    EXPECT_STREQ(first, "J.Oakridge");
    const char* team = GetText(12000 + 3);
    const char* second = GetText(static_cast<int16_t>(2000 + b));
    // Compares addresses, not text: the second call wrote over the first result, so first now
    // reads Marlowe. A caller needing two names must copy one before asking for the other.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Marlowe");
    EXPECT_STREQ(team, TeamNames[3]); // another kind keeps its own buffer
    EXPECT_NE(static_cast<const void*>(team), static_cast<const void*>(first));
    const char* nation = GetText(20000 + 5);
    EXPECT_STREQ(GetText(20000 + 6), "French");
    EXPECT_STREQ(nation, "French");
}

TEST_F(TextTest, SurnameEntriesEndWithinTheirBytes) {
    // With no zero byte in the block, the length of 16 checked below depends on entries being cut
    // off at their own end.
    std::vector<uint8_t> block(kSurnameTableSize, 'x');
    FillSurnameTable(block.data(), block.size());
    EXPECT_EQ(std::strlen(TBX_GetSurnameString(0)), 16u);
    EXPECT_EQ(std::strlen(TBX_GetSurnameString(kSurnameCount - 1)), 16u);
    // Fills two entries and three bytes of the third. Entry 3 held x's from the earlier fill, so
    // its empty result shows that a short block leaves no old names behind.
    FillSurnameTable(block.data(), kSurnameSize * 2 + 3); // a short block
    EXPECT_STREQ(TBX_GetSurnameString(2), "xxx");
    EXPECT_STREQ(TBX_GetSurnameString(3), "");
    EXPECT_STREQ(TBX_GetSurnameString(kSurnameCount), "");
    EXPECT_STREQ(TBX_GetSurnameString(-1), "");
}

TEST(MenuCondition, ReturnTrueIsOne) {
    EXPECT_EQ(ReturnTrue(), 1);
}

TEST(TeamNameTable, EveryClubOfEveryNationHasAName) {
    ASSERT_EQ(TeamNames.size(), 1079u);
    std::set<std::string> names;
    for (const char* name : TeamNames) {
        ASSERT_NE(name, nullptr);
        ASSERT_LT(std::strlen(name), 40u); // an exported team holds 40 bytes
        for (const char* c = name; *c; ++c) EXPECT_TRUE(*c >= ' ' && *c <= '~') << name;
        // Empty names may repeat; for the others, insert reports false on a duplicate.
        EXPECT_TRUE(!*name || names.insert(name).second) << "twice: " << name;
    }
    for (int nation = 0; nation < kTeamTableNations; ++nation) {
        int clubs = 0;
        for (uint16_t team : TeamTable[nation]) {
            // Vacant places do not count towards the 250 clubs of nation 0 or the 178 of each
            // other nation.
            if (team == kNoTeam) continue;
            ++clubs;
            ASSERT_LT(team, TeamNames.size());
            EXPECT_STRNE(TeamNames[team], "") << "team " << team << " of nation " << nation;
        }
        EXPECT_EQ(clubs, nation == 0 ? 250 : 178);
    }
}

} // namespace
