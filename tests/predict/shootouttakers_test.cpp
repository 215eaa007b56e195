// The manager's shoot-out takers in the match he watches: his screen is asked before the first five kicks
// and before each sudden-death round, and the shoot-out kicks his takers in his order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/tactics.h"
#include "handlertest.h"
#include "menus/livematch.h"
#include "predict/shootout.h"

namespace {

int g_screens = 0;
int g_suddenDeathScreens = 0;
std::vector<int> g_order; // the slots the manager chooses, first kicker first

void ChooseOnScreen(int side) {
    ++g_screens;
    if (Football_IsSuddenDeath() != 0) {
        ++g_suddenDeathScreens;
        Football_SelectPenaltyTaker(int16_t(side), 1, 6);
        return;
    }
    int16_t order = 1;
    for (int slot : g_order) Football_SelectPenaltyTaker(int16_t(side), int16_t(slot), order++);
}

class ShootOutTakersTest : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        TextMatchLive = 1;
        g_screens = g_suddenDeathScreens = 0;
        SetShootOutTakersScreen(ChooseOnScreen);
    }
    void TearDown() override {
        SetShootOutTakersScreen(nullptr);
        ScriptGameRandom({});
        TextMatchLive = 0;
        HandlerTest::TearDown();
    }
    // The names of the five kickers of the side as the commentary announced them, in order.
    std::vector<std::string> Announced(int side) {
        std::vector<std::string> names;
        for (const std::string& line : Said())
            for (const char* code : {"0271", "0272", "0273", "0274", "0275", "0280"}) {
                const std::string head = std::string("[") + code + "]";
                const std::string tail = std::string("|") + Team(side);
                if (line.rfind(head, 0) == 0 && line.size() > tail.size() &&
                    line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                    names.push_back(line.substr(head.size(), line.size() - head.size() - tail.size()));
            }
        return names;
    }
};

TEST_F(ShootOutTakersTest, TheManagersFiveKickInHisOrderAndSuddenDeathAsksForOne) {
    MakeHuman(0);
    g_order = {10, 2, 9, 3, 8};
    // Side 0 kicks first; every early kick scores, then in sudden death side 1 misses.
    std::vector<int> draws = {0};
    for (int k = 0; k < 10; ++k) draws.push_back(0);
    draws.push_back(0);
    draws.push_back(2);
    ScriptGameRandom(draws);
    DoPenaltyShootOut();
    EXPECT_EQ(g_screens, 2);
    EXPECT_EQ(g_suddenDeathScreens, 1);
    const std::vector<std::string> expected = {Name(0, 10), Name(0, 2), Name(0, 9),
                                               Name(0, 3),  Name(0, 8), Name(0, 1)};
    EXPECT_EQ(Announced(0), expected);
    for (int slot : g_order) EXPECT_EQ(Football_ScoredPenalty(0, int16_t(slot)), 1) << slot;
    EXPECT_EQ(MatchOutcome, 0);
}

TEST_F(ShootOutTakersTest, AComputerSideAndAQuietMatchNeverAskTheManager) {
    MakeHuman(1);
    g_order = {10, 9, 8, 7, 6};
    SetMatchFlag(MF::Shown, 0);
    DoPenaltyShootOut();
    EXPECT_EQ(g_screens, 0) << "not watched";
    SetUpHandlers();
    TextMatchLive = 1;
    SetMatchFlag(MF::HumanPlays, 0);
    MatchHumanClub = -1;
    DoPenaltyShootOut();
    EXPECT_EQ(g_screens, 0) << "nobody human";
}

TEST_F(ShootOutTakersTest, FewerThanFiveChosenAreFilledAsForAComputerSide) {
    MakeHuman(0);
    g_order = {10, 9, 8, 7};
    for (int slot = 0; slot < 7; ++slot) SimPlayer(0, slot).Set(PP::Status, kSentOff);
    SimSide(0).Set(PS::OnPitch, 4);
    DoPenaltyShootOut();
    const std::vector<std::string> kickers = Announced(0);
    ASSERT_GE(kickers.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(kickers.begin(), kickers.begin() + 4),
              (std::vector<std::string>{Name(0, 10), Name(0, 9), Name(0, 8), Name(0, 7)}));
    EXPECT_NE(MatchOutcome, 2) << "the shoot-out ends";
}

} // namespace
