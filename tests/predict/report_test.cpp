// The match report in MatchResult: the side blocks, every PlayerResult field, the goal and card lists
// and the season counters, which only a club with a club record gets.
#include <gtest/gtest.h>

#include <utility>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/handover.h"
#include "matchtest.h"
#include "predict/predict.h"
#include "predict/report.h"
#include "predict/sides.h"

namespace {

// Checks the match report by setting player and side counters directly, running the report, then
// reading raw bytes of MatchResult at fixed offsets. The fixture builds two sides and clears the
// result, so a field the report does not write still shows its cleared value. Goals go into the
// side's own list, and one helper runs the totals before the writer, because the writer needs the
// side and slot of the player of the match that the totals find. The simulated sides and the
// result are shared state, so a test that reports twice sets them up or clears them again where
// old values would mislead.
class ReportTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        clubs = {5, 200}; // club 200 has no club record
        AddClub(5);
        FillSides();
        SetUpSides();
        // The cleared state is what the tests later read as unwritten: 0xFF bytes in the goal and
        // booking lists, zero in the season counters.
        ClearMatchResult();
    }
    // Goals is both the count and the next free index, so the entry is filled before the count
    // goes up. There is no bounds check here, and the scorer's own PP::Goals counter is not
    // touched.
    void AddGoal(int side, int slot, int minute, int kind) {
        PredictSide& s = SimSide(side);
        const int g = s.Get(PS::Goals);
        uint8_t* entry = s.GoalEntry(g);
        entry[0] = static_cast<uint8_t>(slot);
        entry[1] = static_cast<uint8_t>(minute);
        entry[2] = static_cast<uint8_t>(kind);
        s.Set(PS::Goals, g + 1);
    }
    void Report() {
        // -1 stands for no player; SumSideTotals replaces both through the pointers when it finds
        // one.
        int side = -1, slot = -1;
        SumSideTotals(1, &side, &slot);
        WriteMatchReport(side, slot);
    }
    static uint32_t U16(const uint8_t* side, size_t at) { return LoadU16(side + at); }
    // Player records lie back to back in slot order and the offset is in bytes, so slot 7 starts
    // seven record sizes into the block.
    static const uint8_t* Player(const uint8_t* side, int slot) {
        return side + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(slot);
    }
};

// Several kinds share a type: 1, 4, 6 and 7 all give 3. The flag is separate from the type, and
// kinds 2 and 8 alone carry it.
TEST(GoalKinds, TypeAndFlag) {
    const int types[12] = {2, 3, 8, 5, 3, 2, 3, 3, 6, 4, 4, 7};
    for (int kind = 0; kind < 12; ++kind) {
        EXPECT_EQ(GoalTypeOfKind(kind), types[kind]) << kind;
        EXPECT_EQ(GoalFlagOfKind(kind), kind == 2 || kind == 8 ? 1 : 0) << kind;
    }
}

TEST_F(ReportTest, TheSideBlocksAndThePossessionShare) {
    // The share is worked out from the touches of both sides, so other slots must hold none for
    // the expected figures to come out.
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kSlotsPerSide; ++slot) SimPlayer(side, slot).Set(PP::Touches, 0);
    SimPlayer(0, 6).Set(PP::Touches, 2);
    SimPlayer(1, 6).Set(PP::Touches, 1);
    SimPlayer(0, 9).Set(PP::ShotsOnTarget, 4);
    SimPlayer(0, 9).Set(PP::ShotsOffTarget, 3);
    SimSide(0).Set(PS::Corners, 6);
    SimSide(0).Set(PS::FreeKicks, 9);
    SimPlayer(0, 4).Set(PP::DirtyFouls, 2);
    SimSide(1).Set(PS::ShootOutGoals, 5);
    AddGoal(0, 9, 30, 0);
    Report();
    const uint8_t* home = GetMatchResultSide(0);
    const uint8_t* away = GetMatchResultSide(1);
    EXPECT_EQ(U16(home, kMatchResultGoals), 1u);
    EXPECT_EQ(U16(away, kMatchResultShootOutGoals), 5u);
    EXPECT_EQ(U16(home, kMatchResultShotsOnTarget), 4u);
    EXPECT_EQ(U16(home, kMatchResultShotsOffTarget), 3u);
    EXPECT_EQ(U16(home, kMatchResultCorners), 6u);
    EXPECT_EQ(U16(home, kMatchResultFreeKicks), 9u);
    EXPECT_EQ(U16(home, kMatchResultFouls), 2u);
    // Two touches out of three are 66.7 per cent, rounded to 67; the other side's one gives 33.
    EXPECT_EQ(U16(home, kMatchResultPossession), 67u);
    EXPECT_EQ(U16(away, kMatchResultPossession), 33u);
}

TEST_F(ReportTest, EveryPlayerResultFieldComesFromItsPlayer) {
    PredictPlayer& p = SimPlayer(0, 7);
    p.Set(PP::Tiredness, 31);
    p.Set(PP::WorkDone, 1234);
    p.Set(PP::KeptPossession, 345);
    p.Set(PP::Assists, -2);
    p.Set(PP::KeyClearances, 3);
    // Each counter gets its own value, so a swapped or shifted copy shows up. Counter k lands in
    // result byte 33 + k with the value k + 1: byte 44 holds counter 11, hence 12.
    for (int k = 0; k < kByteCounterCount; ++k)
        p.Data[kPlayerStatsBlock + kStatsByteCounters + k] = static_cast<uint8_t>(k + 1);
    p.Set(PP::Knocks, 5);
    p.Set(PP::InjuryPoints, 77);
    p.Set(PP::TimeOn, 12);
    p.Set(PP::InjuryType, 0xFF);
    p.Set(PP::ShootOutState, 3);
    p.Set(PP::ShootOutOrder, 4);
    p.Set(PP::CardState, 1);
    p.Set(PP::CardMinute, 55);
    p.Set(PP::InjuryState, 2);
    SimPlayer(0, 8).Set(PP::InjuryType, 12);
    uint8_t* result = GetMatchResultSide(0) + kMatchResultPlayerResults + 7 * kPlayerResultSize;
    result[83] = 0xF0; // bits beside the played flags and the flag word stay
    result[85] = 0xF0;
    StoreU16(result + 86, 0xFC00);
    MatchMinute = 90;
    Report();
    // Read after the report has run, so the comparison uses the rating that the run left. The
    // record holds it twice, at offsets 0 and 20.
    const int rating = SimPlayer(0, 7).Get(PP::MatchRating);
    EXPECT_EQ(LoadU16(result + 0), static_cast<uint32_t>(rating));
    EXPECT_EQ(LoadU16(result + 2), static_cast<uint32_t>(p.Get(PP::Goals)));
    EXPECT_EQ(LoadU16(result + 4), 1u);
    // Tiredness is stored twice: divided by three as an integer here (31 gives 10), and whole at
    // offset 12.
    EXPECT_EQ(LoadU16(result + 6), 31u / 3);
    EXPECT_EQ(LoadU16(result + 8), 0xFFFFu) << "no injury, sign-extended";
    EXPECT_EQ(LoadU16(Player(GetMatchResultSide(0), 8) + 8), 12u);
    EXPECT_EQ(LoadU16(result + 10), static_cast<uint32_t>(MatchLineUp[0][7]));
    EXPECT_EQ(LoadU16(result + 12), 31u);
    EXPECT_EQ(LoadU16(result + 14), 1234u);
    EXPECT_EQ(LoadU16(result + 16), static_cast<uint32_t>(p.Get(PP::Workrate)));
    EXPECT_EQ(LoadU16(result + 18), static_cast<uint32_t>(p.Get(PP::Involvement)));
    EXPECT_EQ(LoadU16(result + 20), static_cast<uint32_t>(rating));
    EXPECT_EQ(LoadU16(result + 22), 1u);
    // The assists take one signed byte; without the cast, -2 would read as 254.
    EXPECT_EQ(static_cast<int8_t>(result[24]), -2);
    EXPECT_EQ(result[30], 3);
    EXPECT_EQ(LoadU16(result + 31), 345u);
    EXPECT_EQ(result[33], 1) << "TackledOff";
    EXPECT_EQ(result[44], 12) << "Goals";
    EXPECT_EQ(result[47], 15) << "CompletedPasses";
    EXPECT_EQ(result[62], 30) << "ShotsHeld";
    EXPECT_EQ(result[73], 41) << "ClearanceMistakes";
    EXPECT_EQ(LoadU16(result + 74), 5u);
    EXPECT_EQ(LoadU16(result + 76), 77u);
    EXPECT_EQ(result[78], 12);
    EXPECT_EQ(result[79], 90);
    EXPECT_EQ(result[80], 55);
    EXPECT_EQ(result[81], kOnPitch);
    EXPECT_EQ(result[82], 0xFF);
    EXPECT_EQ(result[83], 0xF0) << "played in goal: no";
    EXPECT_EQ(result[85], 0xF1) << "played outfield";
    // The shoot-out state sits at bit 0, the order from bit 2, the card from bit 6 and the injury
    // from bit 8: 3 + 16 + 64 + 512 is 0x253. With the preset top six bits the word is 0xFE53.
    EXPECT_EQ(LoadU16(result + 86), 0xFC00u | 3u | (4u << 2) | (1u << 6) | (2u << 8));
    // Slots past the bench are not written.
    StoreU16(info + kInfoNumAvailableSubs, 2);
    // The sides are set up again to take in the smaller bench, and the result is cleared because
    // the first report has already written to it.
    SetUpSides();
    ClearMatchResult();
    Report();
    // Eleven starters and two substitutes fill slots 0 to 12, so 13 is the first slot left alone.
    EXPECT_EQ(LoadU16(Player(GetMatchResultSide(1), 13) + kPlayerResultStats), 0xFFFFu);
    EXPECT_NE(LoadU16(Player(GetMatchResultSide(1), 12) + kPlayerResultStats), 0xFFFFu);
}

TEST_F(ReportTest, GoalsAndCardsGoToAClubWithARecordOnly) {
    AddGoal(0, 9, 12, 0);
    AddGoal(0, 4, 50, 11); // an own goal by side 1's slot 4
    AddGoal(0, 10, 80, 8);
    AddGoal(1, 9, 70, 3);
    MatchMinute = 30;
    SimPlayer(0, 6).Set(PP::CardState, 1);
    SimPlayer(0, 6).Set(PP::CardMinute, 20);
    SimPlayer(0, 7).Set(PP::CardState, 2); // sent off after two bookings: no booking entry
    SimPlayer(0, 7).Set(PP::CardMinute, 25);
    SimPlayer(0, 12).Set(PP::CardState, 1); // booked, then substituted: kept
    SimPlayer(0, 12).Set(PP::CardMinute, 60);
    SimPlayer(0, 8).Set(PP::CardState, 3);
    uint8_t* dismissal = SimSide(0).DismissalEntry(0);
    dismissal[0] = 8;
    dismissal[1] = 66;
    SimSide(0).Set(PS::Corners, 4);
    SimSide(1).Set(PS::Corners, 7);
    Report();
    const uint8_t* home = GetMatchResultSide(0);
    const uint8_t* list = home + kMatchResultGoalList;
    EXPECT_EQ(LoadU16(list), static_cast<uint32_t>(MatchLineUp[0][9]));
    EXPECT_EQ(list[2], 12);
    EXPECT_EQ(list[3], 2);
    EXPECT_EQ(list[7], 0);
    // The goal counts for side 0 and stays in its list, but kind 11 makes the slot be looked up in
    // the other side's line-up.
    EXPECT_EQ(LoadU16(list + 8), static_cast<uint32_t>(MatchLineUp[1][4])) << "the defender who put it in";
    EXPECT_EQ(list[8 + 3], 7);
    // Kind 8 gives type 6 with the flag in bit 5, so the byte is 38.
    EXPECT_EQ(list[16 + 3], 6 | (1 << 5));
    EXPECT_EQ(LoadU16(list + 24), 0xFFFFu) << "the end marker";
    const uint8_t* cards = home + kMatchResultBookingList;
    // Bookings come first, then dismissals from the side's own list, each as a minute and a card
    // code.
    EXPECT_EQ(cards[0], 20);
    EXPECT_EQ(cards[1], 1);
    EXPECT_EQ(cards[2], 60);
    EXPECT_EQ(cards[3], 1);
    EXPECT_EQ(cards[4], 66);
    EXPECT_EQ(cards[5], 3);
    EXPECT_EQ(cards[7], 0xFF) << "the list's end, from before the match";
    const uint8_t* counters = home + kMatchResultCounters;
    // Own corners come first and the opponents' 7 last; the three bookings are slots 6, 7 and 12,
    // and the single direct dismissal is slot 8.
    EXPECT_EQ(LoadU16(counters), 4u);
    EXPECT_EQ(LoadU16(counters + 6), 3u) << "bookings: booked once or twice";
    EXPECT_EQ(LoadU16(counters + 8), 1u);
    EXPECT_EQ(LoadU16(counters + 10), 7u);

    // Club 200 has no record: score and players, no lists.
    const uint8_t* away = GetMatchResultSide(1);
    EXPECT_EQ(LoadU16(away + kMatchResultGoals), 1u);
    EXPECT_EQ(LoadU16(away + kMatchResultGoalList), 0xFFFFu);
    EXPECT_EQ(away[kMatchResultBookingList + 1], 0xFF);
    EXPECT_EQ(LoadU16(away + kMatchResultCounters), 0u);
}

TEST_F(ReportTest, EverySendingOffIsListedAsItCame) {
    // As the engines leave it: booked twice and sent off at 25, then a man sent off directly at 66.
    MatchMinute = 90;
    SimPlayer(0, 7).Set(PP::CardState, 2);
    SimPlayer(0, 7).Set(PP::CardMinute, 10);
    SimPlayer(0, 8).Set(PP::CardState, 3);
    SimPlayer(0, 3).Set(PP::CardState, 1);
    SimPlayer(0, 3).Set(PP::CardMinute, 40);
    // Slot 7 was booked at 10 but left at 25; the list must show the minute from the dismissal
    // entry, not CardMinute.
    const std::pair<int, int> sentOff[] = {{7, 25}, {8, 66}};
    for (size_t k = 0; k < 2; ++k) {
        SimPlayer(0, sentOff[k].first).Set(PP::Status, kSentOff);
        uint8_t* entry = SimSide(0).DismissalEntry(static_cast<int>(k));
        entry[0] = static_cast<uint8_t>(sentOff[k].first);
        entry[1] = static_cast<uint8_t>(sentOff[k].second);
        SimSide(0).Add(PS::Dismissals, 1);
    }
    Report();
    const uint8_t* cards = GetMatchResultSide(0) + kMatchResultBookingList;
    // The order is not by minute: the booking at 40 precedes the dismissal at 25.
    const uint8_t expected[] = {40, 1, 25, 3, 66, 3, 0xFF, 0xFF};
    for (size_t k = 0; k < sizeof expected; ++k) EXPECT_EQ(cards[k], expected[k]) << k;
    const uint8_t* counters = GetMatchResultSide(0) + kMatchResultCounters;
    EXPECT_EQ(LoadU16(counters + 6), 2u) << "bookings: booked once or twice";
    EXPECT_EQ(LoadU16(counters + 8), 1u) << "sent off directly";
}

TEST_F(ReportTest, TwentyGoalsFillTheListWithoutAnEndMarker) {
    for (int g = 0; g < 20; ++g) AddGoal(0, 9, g + 1, 0);
    SimPlayer(0, 6).Set(PP::CardState, 1);
    SimPlayer(0, 6).Set(PP::CardMinute, 44);
    Report();
    const uint8_t* home = GetMatchResultSide(0);
    for (int g = 0; g < 20; ++g)
        EXPECT_EQ(home[kMatchResultGoalList + kGoalEventSize * g + kGoalEventMinute], g + 1);
    // Twenty entries use up the goal list, so an end marker after them would overwrite this first
    // booking minute.
    EXPECT_EQ(home[kMatchResultBookingList], 44) << "the card list follows untouched";
    // The card list holds 21 entries at most.
    SetUpSides();
    ClearMatchResult();
    for (int slot = 0; slot < kSlotsPerSide; ++slot) {
        SimPlayer(0, slot).Set(PP::CardState, 1);
        SimPlayer(0, slot).Set(PP::CardMinute, slot + 1);
    }
    SimSide(0).Set(PS::Dismissals, 0);
    for (int k = 0; k < kDismissalEntries; ++k) {
        SimSide(0).DismissalEntry(k)[0] = 3;
        SimSide(0).DismissalEntry(k)[1] = 90;
    }
    int side = -1, slot = -1;
    SumSideTotals(1, &side, &slot);
    // The count is set between the two steps, so the writer sees a full dismissal list whatever
    // the totals did to it; Report() would leave no room for this.
    SimSide(0).Set(PS::Dismissals, kDismissalEntries);
    WriteMatchReport(side, slot);
    // Index 20 is the last of the 21 two-byte entries, and a dismissal still gets it after the
    // bookings.
    EXPECT_EQ(home[kMatchResultBookingList + 2 * 20], 90);
    EXPECT_EQ(LoadU16(home + kMatchResultCounters), 0u) << "the counters after the list are the side's own";
}

TEST_F(ReportTest, ThePlayerOfTheMatchIsNamedOnHisSideOnly) {
    // Only the player's counter is raised, not the side's goal list; that is enough for the totals
    // to pick him.
    SimPlayer(1, 10).Set(PP::Goals, 1);
    Report();
    EXPECT_EQ(LoadU16(GetMatchResultSide(1) + kMatchResultPlayerOfMatch),
              static_cast<uint32_t>(MatchLineUp[1][10]));
    EXPECT_EQ(LoadU16(GetMatchResultSide(0) + kMatchResultPlayerOfMatch), 0xFFFFu);
    // Written over the earlier report without clearing, so the old name must be actively replaced
    // by 0xFFFF.
    WriteMatchReport(-1, -1);
    EXPECT_EQ(LoadU16(GetMatchResultSide(1) + kMatchResultPlayerOfMatch), 0xFFFFu);
}

} // namespace
