// The shoot-out takers screen over the simulator's records: choosing five, the sixth refused, leaving
// only with enough chosen, exchanging orders, sudden death's one taker and a side short of players.
#include "menus/screens/shootouttakers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "database/handover.h"
#include "database/tactics.h"
#include "menus/livematch.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "support/menus.h"

namespace {

// Each PredictPlayer gets only the c_str() pointer of its name, so the strings stand at namespace
// scope to outlive the records. The text depends on the slot alone, so slot n of both sides points
// at the same entry.
std::array<std::string, kSlotsPerSide> g_names;

// Builds script steps that move the pointer to the spot, wait, click, and wait again. The text
// ends in a newline so that steps can be joined with +.
std::string ClickAt(int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "move " + at + "\nwait 5\nclick " + at + "\nwait 12\n";
}
// Clicks the name in a row. Rows stand 22 pixels apart from y 160, so row 3 is clicked at (140,
// 226). With the records SetUp makes, the row number is also the slot.
std::string Row(int row) {
    return ClickAt(140, 160 + 22 * row);
}
// Clicks the same row further right, in the order column, which picks up or exchanges an order
// instead of choosing the player.
std::string OrderOf(int row) {
    return ClickAt(228, 160 + 22 * row);
}
const std::string kTake = ClickAt(590, 456);

// What a row of the first pass drew between two x: its texts or its icons.
std::vector<const DrawTraceEntry*> RowDraws(const std::vector<DrawTraceEntry>& draws, DrawKind kind, int row,
                                            int fromX, int toX) {
    // The entries point into draws, so the caller's vector must outlive the result.
    std::vector<const DrawTraceEntry*> found;
    const int y = 160 + 22 * row;
    // An entry belongs to the row holding its middle height: row 3 takes 215 up to but not
    // including 237, so neighbouring rows never share one. Across, the left edge counts, with
    // fromX included and toX left out.
    for (const DrawTraceEntry& e : draws)
        if (e.kind == kind && e.y + e.h / 2 >= y - 11 && e.y + e.h / 2 < y + 11 && e.x >= fromX &&
            e.x < toX && !(kind == DrawKind::Text && e.text.empty()))
            found.push_back(&e);
    return found;
}
// Keeps the two icons that tell how a kick went, 1559 for a miss and 1560 for a goal, and drops
// whatever other icons the row has.
std::vector<int16_t> ResultIcons(const std::vector<DrawTraceEntry>& draws, int row) {
    std::vector<int16_t> icons;
    for (const DrawTraceEntry* e : RowDraws(draws, DrawKind::Icon, row, 0, 640))
        if (e->number == 1559 || e->number == 1560) icons.push_back(e->number);
    return icons;
}

class ShootOutTakersScreenTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        TextMatchLive = 1;
        PlayersPerSide = kSlotsPerSide;
        MatchFlags = 0;
        uint8_t* info = ResetEnterGameInfo();
        std::memset(GetTeamInfo(info, 0) + kTeamName, 0, kTeamNameSize);
        std::strcpy(reinterpret_cast<char*>(GetTeamInfo(info, 0) + kTeamName), "Home Town");
        for (int side = 0; side < 2; ++side) {
            // Both sides start from blank records, so states and orders set by an earlier test do
            // not carry over.
            SimSide(side) = PredictSide{};
            for (int slot = 0; slot < kSlotsPerSide; ++slot) {
                PredictPlayer& p = SimPlayer(side, slot);
                p = PredictPlayer{};
                g_names[static_cast<size_t>(slot)] = "Kicker" + std::to_string(slot);
                p.Name = g_names[static_cast<size_t>(slot)].c_str();
                p.Set(PP::Filled, 1);
                p.Set(PP::FormationSlot, slot);
                // Slots below kStarters stand on the pitch in their own line-up place; the rest
                // have no place, -1, and sit on the bench.
                p.Set(PP::LineUpSlot, slot < kStarters ? slot : -1);
                p.Set(PP::Status, slot < kStarters ? kOnPitch : kOnBench);
                p.Set(PP::Shirt, slot + 1);
                p.Set(PP::Shooting, 40 + slot);
            }
        }
        CopyPlayerLanes();
        // Comes after the records are filled. A test that changes a Status afterwards has to call
        // it again, as the one with four players does.
        MarkRostersStale();
    }
    void TearDown() override {
        TextMatchLive = 0;
        MatchFlags = 0;
        MenuEngineTest::TearDown();
    }
    static int Order(int slot) { return Football_GetPenaltyOrder(0, int16_t(slot)); }
    static bool Chosen(int slot) { return Football_IsPenaltyTakerSelected(0, int16_t(slot)) != 0; }
};

TEST_F(ShootOutTakersScreenTest, FiveChosenInTurnTheSixthRefusedThenTheyGo) {
    // The first kTake comes with four chosen and must do nothing: only if the screen stays open
    // can the click on row 6 give him order 5.
    RunSet(ShootOutTakersScreen,
           "wait 20\n" + Row(10) + Row(9) + Row(8) + Row(7) + kTake + Row(6) + Row(5) + kTake);
    EXPECT_EQ(Order(10), 1);
    EXPECT_EQ(Order(9), 2);
    EXPECT_EQ(Order(8), 3);
    EXPECT_EQ(Order(7), 4);
    EXPECT_EQ(Order(6), 5) << "four chosen did not leave the screen";
    EXPECT_FALSE(Chosen(5)) << "a sixth is refused";
    const std::vector<std::string> texts = Texts(passes[0].draws);
    for (const char* t :
         {"PENALTY SHOOT-OUT", "Select 5 penalty takers", "Home Town", "SHT", "PER", "Kicker3"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

TEST_F(ShootOutTakersScreenTest, UnchoosingClosesUpAndOrdersAreExchanged) {
    // A second click on a chosen name unchooses him. Of the two order clicks, the first picks an
    // order up and the second exchanges it.
    RunSet(ShootOutTakersScreen, "wait 20\n" + Row(1) + Row(2) + Row(3) + Row(4) + Row(5) + Row(2) +
                                     OrderOf(1) + OrderOf(5) + Row(6) + kTake);
    // 2 unchosen: 3, 4, 5 became 2, 3, 4; then 1 and 5 exchanged; 6 chosen fifth.
    EXPECT_FALSE(Chosen(2));
    EXPECT_EQ(Order(5), 1);
    EXPECT_EQ(Order(1), 4);
    EXPECT_EQ(Order(3), 2);
    EXPECT_EQ(Order(4), 3);
    EXPECT_EQ(Order(6), 5);
}

TEST_F(ShootOutTakersScreenTest, AnOrderPickedGoesToTheNameClicked) {
    // Order 2 is picked up from its holder, then the name of the unchosen 9 is clicked. The count
    // stays at five, so kTake can still leave.
    RunSet(ShootOutTakersScreen,
           "wait 20\n" + Row(1) + Row(2) + Row(3) + Row(4) + Row(5) + OrderOf(2) + Row(9) + kTake);
    EXPECT_EQ(Order(9), 2);
    EXPECT_FALSE(Chosen(2)) << "its old holder takes the clicked player's order, none";
}

TEST_F(ShootOutTakersScreenTest, ASideOfFourOnThePitchGoesWithFour) {
    // Sending off slots 0 to 6 leaves 7 to 10 of the starters; the bench does not make up the
    // number.
    for (int slot = 0; slot < 7; ++slot) SimPlayer(0, slot).Set(PP::Status, kSentOff);
    MarkRostersStale();
    EXPECT_EQ(TakersNeeded(0), 4);
    // The refused click on row 0 comes first, so it would show if it used up one of the four
    // places.
    RunSet(ShootOutTakersScreen, "wait 20\n" + Row(0) + Row(7) + Row(8) + Row(9) + Row(10) + kTake);
    EXPECT_FALSE(Chosen(0)) << "off the pitch";
    for (int slot : {7, 8, 9, 10}) EXPECT_TRUE(Chosen(slot)) << slot;
    // Off the pitch: the shirt and the name in colour 4, not one figure; on it all eight.
    const std::vector<DrawTraceEntry>& draws = passes[0].draws;
    // Rows 6 and 7 are the last player off the pitch and the first on it.
    for (int row : {0, 6, 7}) {
        SCOPED_TRACE(row);
        const bool off = row < 7;
        EXPECT_EQ(RowDraws(draws, DrawKind::Text, row, 250, 640).size(), off ? 0u : 8u);
        const auto names = RowDraws(draws, DrawKind::Text, row, 130, 200);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0]->text, "Kicker" + std::to_string(row));
        EXPECT_EQ(names[0]->textColour, off ? 4 : 0);
        EXPECT_EQ(RowDraws(draws, DrawKind::Text, row, 0, 130).size(), 1u) << "the shirt";
    }
}

TEST_F(ShootOutTakersScreenTest, SuddenDeathTakesOneAndAKickerCannotBeChosen) {
    for (int slot = 1; slot <= 5; ++slot) {
        Football_SelectPenaltyTaker(0, int16_t(slot), int16_t(slot));
        // State 2 is a miss and 3 a goal, matching icons 1559 and 1560 below.
        SimPlayer(0, slot).Set(PP::ShootOutState, slot == 3 ? 2 : 3);
    }
    SetMatchFlag(MF::SuddenDeath, 1);
    EXPECT_EQ(TakersNeeded(0), 1);
    // Row 2 has already kicked, so his click changes nothing. With one taker needed, choosing 9
    // drops 8 rather than being refused as a sixth is in the normal round.
    RunSet(ShootOutTakersScreen, "wait 20\n" + Row(2) + Row(8) + Row(9) + kTake);
    EXPECT_FALSE(Chosen(8)) << "replaced by the next choice";
    EXPECT_TRUE(Chosen(9));
    // The five who kicked keep orders 1 to 5, so the sudden death taker comes sixth.
    EXPECT_EQ(Order(9), 6);
    EXPECT_EQ(Football_ScoredPenalty(0, 2), 1) << "a kicker stays as he kicked";
    const std::vector<std::string> texts = Texts(passes[0].draws);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sudden death!"), texts.end());
    // Who has kicked shows how it went in place of his order: 3 missed, the others scored.
    for (int row = 0; row < kStarters; ++row) {
        SCOPED_TRACE(row);
        const bool kicked = row >= 1 && row <= 5;
        EXPECT_EQ(ResultIcons(passes[0].draws, row),
                  kicked ? std::vector<int16_t>{int16_t(row == 3 ? 1559 : 1560)} : std::vector<int16_t>{});
        if (kicked) {
            EXPECT_TRUE(RowDraws(passes[0].draws, DrawKind::Text, row, 200, 250).empty()) << "no order";
        }
    }
}

} // namespace
