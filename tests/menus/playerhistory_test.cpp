// The competitions tab row's fixtures and results lists: each entry's screen.
#include "menus/screens/playerhistory.h"

#include <gtest/gtest.h>

#include <string>

#include "database/texts.h"
#include "menus/menucont.h"

namespace {

TEST(CompetitionLists, EachEntryOpensItsScreen) {
    const struct {
        const PullDownEntry* list;
        int row;
        const char* label;
        int16_t option;
    } cases[] = {
        {FixturesListEntries, 0, "Cup Fixtures", 25}, {FixturesListEntries, 1, "League Fixtures", 13},
        {FixturesListEntries, 2, "Club Fixtures", 8}, {ResultsListEntries, 0, "Cup Run", 14},
        {ResultsListEntries, 1, "Cup Results", 25},   {ResultsListEntries, 2, "League Results", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const PullDownEntry& e = c.list[c.row];
        EXPECT_STREQ(GetText(int16_t(e.text.value)), c.label);
        MenuOption = 3;
        PullDownCall call{kPopUpTitle, int16_t(c.row), 0, &e};
        EXPECT_EQ(e.handler(&call), kPullLeave);
        EXPECT_EQ(MenuOption, c.option);
    }
    EXPECT_EQ(FixturesListEntries[3].kind, kPullEnd);
    EXPECT_EQ(ResultsListEntries[3].kind, kPullEnd);
    MenuOption = kTitleScreen;
}

} // namespace
