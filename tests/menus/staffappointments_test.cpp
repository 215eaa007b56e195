// The Staff Appointments screen: release costs, sacking, the market's rows and the hire, with their
// refusals.
#include "menus/screens/staffappointments.h"

#include <gtest/gtest.h>

#include <string>

#include "database/club.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "query/records.h"
#include "query/stadium.h"
#include "season/staffmarket.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

// Plays scripted visits to the Staff Appointments screen against a one-club database, then checks
// the club's posts, contracts and balance. The fixture gives manager 1 club 3 with 10,000,000 and
// puts two candidates on the market; a test adjusts the posts and the balance, calls Run and reads
// what changed or was drawn. Run empties the recorded passes first, so the passes a test looks at
// belong to its latest visit.
class StaffAppointmentsTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        AddClub(3, {.balance = 10000000});
        SetClubControl(3, 1);
        CurrentManager = 1;
        ClubOnShow = 3;
        // Only candidates 0 and 2 (coaches of level 1 and 3) are on the market.
        StaffMarket.fill(0);
        StaffMarket[0] = StaffMarket[2] = 1;
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // Adds the closing click at 590 454 itself, so the clicks passed in must not leave the screen.
    void Run(const std::string& clicks) {
        passes.clear();
        MenuOption = 17;
        ScriptRun run("screen 17\nwait 30\n" + clicks + "click 590 454\n");
        DoMainMenuTurn();
    }
    // Applies the difference from the present balance, so it can be called again after a visit has
    // spent money: from 10,000,000 to 47,999 is a change of -9,952,001.
    void SetBalance(int32_t balance) { TBX_ChangeClubBalance(3, balance - TBX_GetClubBalance(3)); }
};

TEST_F(StaffAppointmentsTest, TheReleaseCostIsFourWeeksWageForEveryMonthLeft) {
    TBX_SetClubPhysio(3, 5);
    TBX_SetClubPhysioContract(3, 12);
    // The 5 passed here picks the physio's post, not the level: it gives 0 once that post is
    // empty. 12 months x 4 weeks x 1,000 a week = 48,000.
    EXPECT_EQ(StaffReleaseCost(3, 5), 48000);
    TBX_SetClubPhysio(3, 0);
    EXPECT_EQ(StaffReleaseCost(3, 5), 0);
}

TEST_F(StaffAppointmentsTest, SackingPaysTheReleaseCostAndEmptiesThePostOrIsRefusedWithoutTheMoney) {
    TBX_SetClubCoach(3, 5);
    TBX_SetClubCoachContract(3, 12);
    // One short of the 48,000 release cost, so the coach stays; the exact sum further down is
    // enough and leaves 0.
    SetBalance(47999);
    Run("click 60 100\nwait 5\nclick 505 420\nwait 20\nclick 320 240\nwait 10\n");
    EXPECT_TRUE(DrewText("You don't have"));
    EXPECT_EQ(TBX_GetClubCoach(3), 5);
    SetBalance(48000);
    Run("click 60 100\nwait 5\nclick 505 420\nwait 5\n");
    EXPECT_FALSE(DrewText("You don't have"));
    EXPECT_EQ(TBX_GetClubCoach(3), 0);
    EXPECT_EQ(TBX_GetClubCoachContract(3), 0);
    EXPECT_EQ(TBX_GetClubBalance(3), 0);
}

TEST_F(StaffAppointmentsTest, HiringNeeds144WeeksWageAndEveryReleaseCostAndKeepsTheCandidateOnTheMarket) {
    TBX_SetClubPhysio(3, 5);
    TBX_SetClubPhysioContract(3, 1); // 4,000 to release
    // A sum the club must hold, not one it pays: the balance is still the whole of it after the
    // hire.
    const int32_t needed = TBX_GetStaffWage(3) * 144 + 4000;
    SetBalance(needed - 1);
    // The click at y 156 takes the second market row, candidate 2, whose level 3 then fills the
    // coach's post.
    Run("click 480 156\nwait 5\nclick 505 400\nwait 20\nclick 320 240\nwait 10\n");
    EXPECT_TRUE(DrewText("This person"));
    EXPECT_EQ(TBX_GetClubCoach(3), 0);
    SetBalance(needed);
    Run("click 480 156\nwait 5\nclick 505 400\nwait 5\n");
    EXPECT_EQ(TBX_GetClubCoach(3), 3);
    EXPECT_EQ(TBX_GetClubCoachContract(3), 12);
    EXPECT_EQ(TBX_GetClubBalance(3), needed);
    EXPECT_EQ(StaffMarket[2], 1);
}

TEST_F(StaffAppointmentsTest, ACandidateCannotBeChosenWhileThePostIsFilled) {
    TBX_SetClubCoach(3, 9);
    TBX_SetClubCoachContract(3, 6);
    Run("click 480 136\nwait 5\n");
    EXPECT_EQ(StaffScreen.candidateRow, -1);
    EXPECT_EQ(TBX_GetClubCoach(3), 9);
}

TEST_F(StaffAppointmentsTest, TheRowsShowTheHoldersAndTheMarketPostsCandidates) {
    TBX_SetClubCoachGK(3, 4);
    TBX_SetClubCoachGKContract(3, 7);
    Run("wait 5\n");
    const std::vector<std::string> texts = Texts(passes.back().draws);
    auto at = [&](const std::string& text, int16_t y) {
        // Compares the text's vertical centre, so the rows' y values do not depend on the font's
        // height.
        for (const DrawTraceEntry& e : passes.back().draws)
            if (e.kind == DrawKind::Text && e.text == text && e.y + e.h / 2 == y) return true;
        return false;
    };
    EXPECT_TRUE(at("Goalkeeping Coach", 120));
    EXPECT_TRUE(at("4", 120));
    EXPECT_TRUE(at("7", 120));
    EXPECT_TRUE(at("1", 136)); // the market's rows: candidates 0 and 2, levels 1 and 3
    EXPECT_TRUE(at("3", 156));
    // Rows are packed: market entries 0 and 2 fill rows 0 and 1, and -1 marks a row without a
    // candidate.
    EXPECT_EQ(StaffScreen.candidates[0], 0);
    EXPECT_EQ(StaffScreen.candidates[1], 2);
    EXPECT_EQ(StaffScreen.candidates[2], -1);
}

} // namespace
