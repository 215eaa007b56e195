// The help panel: its topics and how a screen finds its own, the split of a text into the panel's
// lines, the panel's frame, page and scroll bar, and its keys and buttons.
#include "menus/screens/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/humanclub.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "platform/memory.h"
#include "support/fatal.h"
#include "support/menus.h"

namespace {

// The lookup runs both ways: each row's menu number must lead back to that row's own index, so no
// two topics may share a number. The row order has to follow HelpTopic, and the row count has to
// match kHelpTopics, which bounds the loop.
TEST(HelpTopics, SeventeenTopicsInTheirOrderWithTheirScreens) {
    struct Row {
        const char* title;
        int16_t menu;
    };
    const Row rows[] = {{"INTRODUCTION", -1},
                        {"MENU CONTROLS", -2},
                        {"CONTRACT", 6},
                        {"MANAGER'S OFFICE", 3},
                        {"THE SQUAD", 7},
                        {"PLAYER DATA", 4},
                        {"COMPARE", 22},
                        {"TEAM TRAINING", 34},
                        {"INDIVIDUAL TRAINING", 35},
                        {"APPOINTMENTS", 17},
                        {"IMPROVEMENT", 40},
                        {"TACTICAL SEARCH", 15},
                        {"PLAYER SEARCH", 16},
                        {"SEARCH LIST", 28},
                        {"TACTICS DESIGNER", 38},
                        {"STADIUM DEVOLOPMENT", 21},
                        {"POST MATCH PERFORMANCE", 0}};
    for (int i = 0; i < kHelpTopics; ++i) {
        EXPECT_STREQ(HelpTopic[size_t(i)].title, rows[i].title);
        EXPECT_EQ(HelpTopic[size_t(i)].menuOption, rows[i].menu);
        EXPECT_EQ(FindHelpForMenu(rows[i].menu), i);
    }
    // A failed lookup also returns -1, which is an index and not the menu number -1 that the first
    // topic carries.
    EXPECT_EQ(FindHelpForMenu(8), -1); // the fixtures have none
    EXPECT_EQ(FindHelpForMenu(-3), -1);
}

TEST(HelpTopics, TheMenuControlsTextStandsAsTheManualHasIt) {
    EXPECT_STREQ(HelpTopic[1].text,
                 "SELECT AN ITEM: Move the cursor to the item and press LEFT mouse button.\n\n"
                 "DISPLAY TOP DOWN MENUS: Move the cursor to the top.\n\n"
                 "DISPLAY POP UP MENUS: Move the cursor to the button and press LEFT mouse button.\n\n"
                 "BUY/SELL/CONTRACT: LEFT click on the numerals to go UP, RIGHT click to go DOWN.\n\n"
                 "SAVE GAME: Go to FILE option in the Top Down menu. Select SAVE option. Save Game directory "
                 "would be displayed. Select a slot and name the file using the keyboard.\n\n"
                 "QUIT GAME: File option in the Top down menu gives you Quit option.\n");
}

// A screen's help names the controls its screen shows, and none that belong to another screen.
TEST(HelpTopics, TheOfficeSquadAndContractHelpDescribeTheirOwnScreens) {
    // The topic field is an index into HelpTopic, not a menu number: 4 here is THE SQUAD, while
    // menu number 4 belongs to PLAYER DATA.
    const struct {
        size_t topic;
        std::vector<const char*> named, absent;
    } cases[] = {
        {3,
         {"Squad", "Fixtures", "Club Data", "Done", "Do a Day", "Go To Game", "division"},
         {"news", "tab", "finance", "transfer market"}},
        {4, {"Squad Stats", "Sort", "Type On", "position badge", "captain"}, {"armband", "list button"}},
        {2,
         {"Contract Renewals", "Coaching", "Tarrowby", "Stadium Improvements", "Yes", "No", "Accept",
          "Reject"},
         {"wage", "bonus", "patien", "bar"}},
    };
    for (const auto& c : cases) {
        const std::string text = HelpTopic[c.topic].text;
        SCOPED_TRACE(HelpTopic[c.topic].title);
        // The search is by substring and minds case, so a stem such as "patien" rules out both
        // "patience" and "patient", and "bar" rules out longer words that contain it.
        for (const char* word : c.named) EXPECT_NE(text.find(word), std::string::npos) << word;
        for (const char* word : c.absent) EXPECT_EQ(text.find(word), std::string::npos) << word;
    }
}

TEST(HelpTopics, TheSubHeadingsOfTheTopicsThatHaveThem) {
    // A sub-heading is a line that starts with a tilde, and the tilde is left out of the result.
    // The walk steps from one line break to the next, so each text read here must end in one;
    // without it strchr gives null and the loop has no next line.
    auto headings = [](int topic) {
        std::vector<std::string> found;
        const char* t = HelpTopic[size_t(topic)].text;
        for (const char* line = t; *line != '\0';) {
            const char* end = std::strchr(line, '\n');
            if (*line == '~') found.emplace_back(line + 1, end);
            line = end + 1;
        }
        return found;
    };
    EXPECT_EQ(headings(3), std::vector<std::string>{"GO TO NEXT DAY"});
    EXPECT_EQ(headings(9), std::vector<std::string>{"APPOINT NEW STAFF"});
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments; lists of one entry need none.
    EXPECT_EQ(headings(11), (std::vector<std::string>{"USING TACTICAL SEARCH", "SETTING THE MIXTURE"}));
    EXPECT_EQ(headings(12), std::vector<std::string>{"SETTING MINIMUM STATS."});
    EXPECT_EQ(headings(15), std::vector<std::string>{"COST AND ORDER"});
    EXPECT_EQ(headings(16), (std::vector<std::string>{"KEEPING", "DEFENCE", "MIDFIELD", "ATTACK", "OTHERS"}));
    EXPECT_TRUE(headings(0).empty());
}

class HelpPanelTest : public MenuEngineTest {
protected:
    // The panel over a blank screen, driven by the script, with what it drew.
    std::vector<DrawTraceEntry> Show(int16_t topic, const std::string& script) {
        std::vector<DrawTraceEntry> draws;
        // The hook writes into the local vector by reference, so it has to be removed before this
        // function returns.
        SetDrawTraceHook([&](const DrawTraceEntry& e) { draws.push_back(e); });
        {
            // The inner scope ends the script run before the hook goes. DoHelpPanel runs inside it
            // until the script closes the panel, so each script given to Show ends with "click 605
            // 45" or "key 1".
            ScriptRun run("wait 2\n" + script);
            DoHelpPanel(topic);
        }
        SetDrawTraceHook(nullptr);
        return draws;
    }
    // The pointers lead into the caller's vector, which must outlive them and not grow. Only body
    // lines are taken, by colour 0 at x 36; sub-headings stand further right and are left out.
    static std::vector<const DrawTraceEntry*> PageTexts(const std::vector<DrawTraceEntry>& draws) {
        std::vector<const DrawTraceEntry*> texts;
        for (const DrawTraceEntry& e : draws)
            if (e.kind == DrawKind::Text && e.textColour == 0 && e.x == 36) texts.push_back(&e);
        return texts;
    }
    static int16_t LineHeight() {
        // Besides measuring, this leaves font 1 selected for whatever is measured next.
        SetFont(1);
        int16_t h = 0;
        GetCharSize('!', nullptr, &h);
        return h;
    }
};

TEST_F(HelpPanelTest, TheLongestTopicSplitsWithinTheWidthAndPagesByOneLineLessThanAPage) {
    SetFont(1);
    std::vector<char> work(HelpWorkSize(12));
    std::vector<char*> lines(kHelpMaxLines);
    const int16_t count = SplitHelpText(12, work.data(), lines.data());
    // The division drops the part of a line that does not fit, then one more line is given up.
    // With a line height of 14, 358 / 14 is 25, so a page holds 24 lines.
    const int16_t perPage = int16_t(358 / LineHeight() - 1);
    // With fewer lines the panel would have nowhere to page to, and the checks below would mean
    // nothing.
    ASSERT_GT(count, perPage);
    for (int16_t i = 0; i < count; ++i) EXPECT_LE(GetTextSize(lines[size_t(i)], nullptr, nullptr), 538);
    // The first page, then page down: its last line is the next page's first.
    const auto draws = Show(12, "key 209\nwait 10\nclick 605 45\n");
    // The lines of each page drawn, in order, whatever their kind.
    std::vector<std::vector<std::string>> pages;
    // The button at 30, 70 is the page's background and starts a new page in the list. Body lines
    // are drawn at x 36 and sub-headings at 46; the second copy of a sub-heading, at 47, is
    // skipped so that it counts as one line.
    for (const DrawTraceEntry& e : draws) {
        if (e.kind == DrawKind::Button && e.x == 30 && e.y == 70) pages.emplace_back();
        if (!pages.empty() && e.kind == DrawKind::Text && (e.x == 36 || e.x == 46))
            pages.back().push_back(e.text);
    }
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), size_t(perPage));
    EXPECT_EQ(pages[1].front(), pages[0].back());
    EXPECT_EQ(pages[0].front(), std::string(lines[0]));
    const auto texts = PageTexts(draws);
    EXPECT_EQ(texts.front()->y, 76);
    // This holds because the topic opens with two body lines; a sub-heading as its second line
    // would be missing from the list and push the next entry further down.
    EXPECT_EQ(texts[1]->y, 76 + LineHeight());
}

TEST_F(HelpPanelTest, AShortTextShowsTheWholeThumbGreyChevronsAndDoesNotMove) {
    // Both clicks land in the scroll bar's column, where a longer text would move.
    const auto draws = Show(10, "click 600 425\nwait 5\nclick 600 391\nwait 5\nclick 605 45\n");
    // The thumb fills the track.
    bool fullThumb = false;
    int grey = 0;
    for (const DrawTraceEntry& e : draws) {
        fullThumb |= e.kind == DrawKind::Button && e.x == 590 && e.y == 138 && e.h == 234;
        grey += e.kind == DrawKind::Line && e.drawColour == 0x7BEF;
    }
    EXPECT_TRUE(fullThumb);
    // The bar is drawn on every frame, unlike the page below, which is drawn again only when the
    // text moves.
    EXPECT_EQ(grey, 3 * 3 * 2 * 6); // six chevrons of three strokes and two halves, on each of three frames
    // The page was drawn once: nothing moved.
    int pages = 0;
    for (const DrawTraceEntry& e : draws) pages += e.kind == DrawKind::Button && e.x == 30 && e.y == 70;
    EXPECT_EQ(pages, 1);
}

TEST_F(HelpPanelTest, TheTitleAndTheSubHeadingsAreDrawnTwiceOffsetAndTheFrameAsGiven) {
    const auto draws = Show(16, "key 1\n");
    std::vector<const DrawTraceEntry*> titles, headings;
    for (const DrawTraceEntry& e : draws) {
        if (e.kind == DrawKind::Text && e.text == "POST MATCH PERFORMANCE") titles.push_back(&e);
        if (e.kind == DrawKind::Text && e.text == "KEEPING") headings.push_back(&e);
    }
    // The trace keeps the order of drawing: the offset copy comes first, two pixels right and
    // down, so that the second copy lies over it. Sub-headings do the same with an offset of one
    // pixel.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0]->textColour, 2);
    EXPECT_EQ(titles[1]->textColour, 1);
    EXPECT_EQ(titles[0]->x - titles[1]->x, 2);
    EXPECT_EQ(titles[0]->y, 37);
    EXPECT_EQ(titles[1]->y, 35);
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_EQ(headings[0]->x, 47);
    EXPECT_EQ(headings[1]->x, 46);
    EXPECT_EQ(headings[0]->y, headings[1]->y + 1);
    // The darkened screen and the panel.
    EXPECT_EQ(draws.front().kind, DrawKind::ShadedBox);
    // The shade must be the first thing drawn and the panel the second, or the shade would darken
    // the panel too. The panel runs from 20 to 620, leaving 20 pixels of the 640 on either side.
    EXPECT_EQ(draws.front().w, 640);
    EXPECT_EQ(draws.front().number, 75);
    EXPECT_EQ(draws[1].kind, DrawKind::Button);
    EXPECT_EQ(draws[1].x, 20);
    EXPECT_EQ(draws[1].w, 600);
    EXPECT_EQ(draws[1].drawColour, 0x4A6F);
}

TEST_F(HelpPanelTest, ScrollingStopsWithTheLastLineAtTheBottomAndLineUpAtTheTopDoesNothing) {
    std::vector<char> work(HelpWorkSize(12));
    std::vector<char*> lines(kHelpMaxLines);
    const int16_t count = SplitHelpText(12, work.data(), lines.data());
    const int16_t perPage = int16_t(358 / LineHeight() - 1);
    std::string clicks = "click 600 119\nwait 5\n";
    // The twelve clicks have to be enough to reach the end of the text, so a much longer topic
    // would need more of them.
    for (int i = 0; i < 12; ++i) clicks += "click 600 425\nwait 5\n";
    const auto draws = Show(12, clicks + "key 1\n");
    const auto texts = PageTexts(draws);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back()->text, std::string(lines[size_t(count - 1)]));
    // The last page starts at count - perPage.
    EXPECT_EQ(texts[texts.size() - size_t(perPage)]->text, std::string(lines[size_t(count - perPage)]));
}

TEST_F(HelpPanelTest, ATextOfMoreLinesThanTheTableStopsThere) {
    SetFont(1);
    std::string text;
    for (int i = 0; i < 1100; ++i) text += "x\n";
    // The text is 2200 bytes, so the buffer has 4402. Its zero fill ends the string, since the
    // copy below brings no terminator.
    std::vector<char> work(text.size() * 2 + 2, 0);
    std::memcpy(work.data(), text.data(), text.size());
    // One entry more than the limit serves as a marker that has to stay null.
    std::vector<char*> lines(kHelpMaxLines + 1, nullptr);
    // The count is the table's size, nothing past it written.
    EXPECT_EQ(XDoTextAddr(work.data(), lines.data(), 538, work.size(), kHelpMaxLines), kHelpMaxLines);
    EXPECT_EQ(lines[kHelpMaxLines], nullptr);
}

TEST(HelpPanelDeath, AValueOutsideTheTopicsEndsTheRun) {
    // The topics run from 0 to 16, so 17 is the first value past them. No menu fixture is set up
    // here, so the range check has to come before the panel draws.
    EXPECT_EXIT(DoHelpPanel(17), testing::ExitedWithCode(1), "DoHelpPanel\\(\\): help value 17 out of range");
    EXPECT_EXIT(DoHelpPanel(-1), testing::ExitedWithCode(1), "help value -1 out of range");
}

} // namespace

namespace {

// "Screen Help and Tips" looks up topic 0 on the screens the day's action runs (the post-match
// screens), but the match-day screen and the Classified Results there have none of their own.
TEST_F(HelpPanelTest, ThePostMatchScreensInsideTheDaysActionFindTheirTopic) {
    // The smallest menu set there is, standing for a day's action screen that is not one of the
    // exceptions.
    const MenuItem set[] = {{kItemInit, 0, 0, 0, 0, nullptr, nullptr},
                            {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
    MenuOption = 62;
    SetMenuTurn(62);
    PushMenuSet(set);
    EXPECT_EQ(HelpMenuOption(), 0);
    // Option 0 is a real menu number, that of POST MATCH PERFORMANCE at index 16, and does not
    // mean that nothing was found.
    EXPECT_EQ(FindHelpForMenu(HelpMenuOption()), 16);
    // MenuOption still holds 62, so the 0 comes from the turn and not from the option.
    SetMenuTurn(37);
    EXPECT_EQ(HelpMenuOption(), 0);
    // On another turn the screen's own number.
    MenuOption = 8;
    SetMenuTurn(8);
    EXPECT_EQ(HelpMenuOption(), 8);
    // Rebuilding the tables drops the set pushed above, so that the Classified Results set is the
    // only one in place.
    FreeMenuTables();
    InitMenuTables();
    SetMenuTurn(62);
    PushMenuSet(ClassifiedResultsScreen);
    MenuOption = 62;
    // Turn and option are the same as in the first case; only the pushed set differs, and it
    // decides the answer.
    EXPECT_EQ(HelpMenuOption(), 62);
    EXPECT_EQ(FindHelpForMenu(HelpMenuOption()), -1);
    // The tables and the turn are global, so they are put back for the tests that follow.
    FreeMenuTables();
    InitMenuTables();
    SetMenuTurn(kNoScreen);
}

} // namespace
