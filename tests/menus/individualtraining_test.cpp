// The Individual Training screen: picking players, the slots they keep, the shares and their partners,
// the rest, clearing, scrolling, the purge on entry, the bars on the draw trace, and the slot the
// season's training then reads.
#include "menus/screens/individualtraining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "host/hostcontrol.h"
#include "menus/exmenu.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "season/training.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

class IndividualTrainingTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        ClearTrainingSlots();
        AddClub(3, {});
        AddClub(4, {});
        SetClubControl(3, 1);
        CurrentManager = 1;
        // Two goalkeepers (sorted first, higher number first), then outfield players.
        for (int i = 0; i < 2; ++i)
            keepers.push_back(AddFullPlayer({.club = 3, .position = 0, .surname = 1 + i, .shirt = i + 1}));
        for (int i = 0; i < 4; ++i)
            others.push_back(AddFullPlayer({.club = 3, .position = 6, .surname = 3 + i, .shirt = i + 3}));
        outsider = AddFullPlayer({.club = 4, .position = 6});
        TeamTrainingPlan = {75, 75, 75, 75, 67, 67, 66, 67, 67, 66, 67, 67, 66, 50};
    }
    void TearDown() override {
        ClearTrainingSlots();
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    void Run(const std::string& clicks, const std::string& leave = "click 590 456\n") {
        passes.clear();
        MenuOption = 35;
        ScriptRun run("screen 35\nwait 30\n" + clicks + leave);
        DoMainMenuTurn();
    }
    // The slot that holds the player, or nullptr.
    const TrainingSlotRecord* Slot(int16_t p) const {
        const int i = TrainingSlotOf(p);
        return i < 0 ? nullptr : &TrainingSlot[static_cast<size_t>(i)];
    }
    // The text colour of the name on list row r of the pass (the fixture's names are all alike).
    static int16_t NameColour(const RecordedPass& pass, int r) {
        std::vector<DrawTraceEntry> names;
        for (const DrawTraceEntry& e : pass.draws)
            if (e.kind == DrawKind::Text && e.x == 52 + 24) names.push_back(e);
        std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
        return r < int(names.size()) ? names[static_cast<size_t>(r)].textColour : int16_t(-1);
    }
    std::vector<int16_t> keepers, others;
    int16_t outsider = -1;
};

TEST_F(IndividualTrainingTest, TheSquadIsSortedByPositionTypeThenByNumberHigherFirst) {
    Run("");
    EXPECT_EQ(TrainingSortedSquad[0], keepers[1]);
    EXPECT_EQ(TrainingSortedSquad[1], keepers[0]);
    EXPECT_EQ(TrainingSortedSquad[2], others[3]);
    EXPECT_EQ(TrainingSortedSquad[5], others[0]);
    EXPECT_EQ(TrainingSortedSquad[6], -1);
}

TEST_F(IndividualTrainingTest, APickedPlayerKeepsASlotWhenAnotherIsPickedAndHisRowTurnsColour12) {
    // First row: Keeping to 30 percent takes it from Fitness, the only share above 0; Rest 20.
    Run("click 52 108\nwait 5\nclick 460 270\nwait 5\nclick 440 390\nwait 5\nclick 52 126\nwait 60\n");
    const TrainingSlotRecord* s = Slot(keepers[1]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ((*s)[1], 30);
    EXPECT_EQ((*s)[5], 70);
    EXPECT_EQ((*s)[6], 20);
    EXPECT_EQ((*s)[2] + (*s)[3] + (*s)[4], 0);
    // The pass after the second pick: the first in his slot's colour, the second as the one edited.
    EXPECT_TRUE(std::any_of(passes.begin(), passes.end(), [&](const RecordedPass& pass) {
        return NameColour(pass, 0) == 12 && NameColour(pass, 1) == 1;
    }));
    // Leaving stores the second one too, unchanged: Fitness 100.
    s = Slot(keepers[0]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ((*s)[5], 100);
    // The season trains the first by his slot and the rest by the team plan.
    EXPECT_EQ(HumanPlanTrainingAmounts(keepers[1])[0], 20);
    EXPECT_EQ(HumanPlanTrainingAmounts(others[0])[0], 0);
    EXPECT_GT(HumanPlanTrainingAmounts(others[0])[3], 0); // teamwork comes only from the plan
}

TEST_F(IndividualTrainingTest, WithFitnessLockedKeepingHasNoPartner) {
    Run("click 52 108\nwait 5\nclick 378 366\nwait 5\nclick 460 270\nwait 5\n");
    const TrainingSlotRecord* s = Slot(keepers[1]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ((*s)[1], 0);
    EXPECT_EQ((*s)[5], 100);
}

TEST_F(IndividualTrainingTest, ClearingWithNobodyPickedChangesNothingAndWithAPlayerFreesHisSlot) {
    EXPECT_EQ(ClearPlayerTraining(), kMenuStaySkip);
    Run("click 52 108\nwait 5\nclick 460 270\nwait 5\nclick 52 126\nwait 5\nclick 52 108\nwait 5\n"
        "click 460 246\nwait 10\n");
    EXPECT_EQ(Slot(keepers[1]), nullptr);
    EXPECT_NE(Slot(keepers[0]), nullptr);
}

TEST_F(IndividualTrainingTest, ScrollingStopsAtZeroAndSixteenAndEmptyRowsPickNobody) {
    Run("click 50 447\nwait 5\n");
    EXPECT_EQ(IndividualTraining.scroll, 0);

    std::string down;
    for (int i = 0; i < 20; ++i) down += "click 50 467\nwait 5\n";
    // Row 0 at the bottom of the list is empty: its icon picks nobody, its name opens nothing.
    Run(down + "click 52 108\nwait 5\nclick 100 108\nwait 5\n");
    EXPECT_EQ(IndividualTraining.scroll, 16);
    EXPECT_EQ(MenuOption, 3);
    for (int16_t p : keepers) EXPECT_EQ(Slot(p), nullptr);
}

TEST_F(IndividualTrainingTest, APlayerWhoLeftTheSquadLosesEverySlotHeHeldAtTheNextEntry) {
    TrainingSlot[3] = {static_cast<uint16_t>(outsider), 0, 0, 0, 0, 100, 0};
    TrainingSlot[9] = {static_cast<uint16_t>(outsider), 0, 0, 0, 0, 100, 0};
    TrainingSlot[4] = {static_cast<uint16_t>(others[1]), 0, 0, 0, 0, 100, 0};
    Run("");
    EXPECT_EQ(Slot(outsider), nullptr);
    EXPECT_NE(Slot(others[1]), nullptr);
}

// The "Data" button opens the Ratings list under its title: its three entries, Fatigue ticked; "Age"
// chosen from it turns the column to the players' ages, and the list opened again ticks "Age".
TEST_F(IndividualTrainingTest, TheRatingsListOpensWithItsThreeEntriesAndSetsTheColumn) {
    PullDownLayout seen{};
    onPump = [&] {
        if (PopUpLayout() != nullptr) seen = *PopUpLayout();
    };
    const std::string close = "move 220 300\nwait 20\nclick 590 456\n";
    passes.clear();
    ASSERT_TRUE(TurnWith(35, "screen 35\nwait 30\nclick 220 88\nwait 20\n" + close));
    ASSERT_EQ(seen.visibleRows, 3);
    ASSERT_GT(seen.height, 0);
    auto rowTexts = [](const std::vector<DrawTraceEntry>& draws) {
        std::vector<std::string> texts;
        for (const DrawTraceEntry& e : draws)
            if (e.kind == DrawKind::Text && e.x > 200 && e.x < 260 && e.y >= 70 && e.y < 140)
                texts.push_back(e.text);
        return texts;
    };
    auto ticks = [](const std::vector<DrawTraceEntry>& draws) {
        std::vector<int16_t> at;
        for (const DrawTraceEntry& e : draws)
            if (e.kind == DrawKind::Line && e.drawColour == 0xFFFF && e.h == -9) at.push_back(e.y);
        return at;
    };
    const std::vector<DrawTraceEntry> opened = TickDraws();
    const std::vector<std::string> texts = rowTexts(opened);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              (std::vector<std::string>{"Fatigue", "Fitness", "Age"}));
    const int16_t step = int16_t(seen.height / 3);
    ASSERT_FALSE(ticks(opened).empty());
    EXPECT_LT(ticks(opened)[0], seen.y + step + 9); // on the first row
    const std::string age = "click 220 " + std::to_string(seen.y + 2 * step + step / 2) + "\nwait 20\n";
    passes.clear();
    ASSERT_TRUE(TurnWith(35, "screen 35\nwait 30\nclick 220 88\nwait 20\n" + age + "click 220 88\nwait 20\n" +
                                 close));
    onPump = nullptr;
    HostSetPumpHook(nullptr);
    EXPECT_EQ(IndividualTraining.ratings, 2);
    const std::vector<DrawTraceEntry> again = TickDraws();
    ASSERT_FALSE(ticks(again).empty());
    EXPECT_GT(ticks(again).back(), seen.y + 2 * step); // on the third row
    // The rows show the players' ages.
    bool ages = false;
    for (const RecordedPass& p : passes)
        for (const DrawTraceEntry& e : p.draws)
            if (e.kind == DrawKind::Text && std::abs(e.x + e.w / 2 - (52 + 170)) <= 1 &&
                e.text == std::to_string(TBX_GetPlayerAge(keepers[1])))
                ages = true;
    EXPECT_TRUE(ages);
}

TEST_F(IndividualTrainingTest, TheBarsAreDrawnAtTheirRowsFromTheShownValues) {
    Run("click 52 108\nwait 5\nclick 460 270\nwait 5\nclick 440 390\nwait 150\n");
    std::vector<DrawTraceEntry> draws = TickDraws();
    for (const RecordedPass& p : passes) draws.insert(draws.end(), p.draws.begin(), p.draws.end());
    auto bar = [&](int16_t y, int16_t w, uint16_t colour) {
        return std::any_of(draws.begin(), draws.end(), [&](const DrawTraceEntry& e) {
            return e.kind == DrawKind::ShadedBox && e.x == 400 && e.y == y && e.w == w && e.h == 20 &&
                   e.drawColour == colour;
        });
    };
    EXPECT_TRUE(bar(260, 60, 0x07E0));  // Keeping 30
    EXPECT_TRUE(bar(356, 140, 0x07E0)); // Fitness 70
    EXPECT_TRUE(bar(380, 40, 0x001F));  // Rest 20
}

} // namespace
