// The match screen through what it draws: the scoreboard's lists, the clock, the buttons and their hit
// test, the panel switch, the player panel and the goal display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/gamedate.h"
#include "predict/quietmatch.h"
#include "predict/screentest.h"

namespace {

// The icons of the clock's digits, left to right.
std::vector<int> ClockDigits(const std::vector<DrawTraceEntry>& trace) {
    // Digit n is icon 1267 + n, so 1267 to 1276 cover 0 to 9. The row check at y 267 keeps out
    // icons drawn elsewhere. Entries are taken in drawing order, so the result reads left to right
    // only while the clock draws its leading digit first.
    std::vector<int> digits;
    for (const DrawTraceEntry& e : trace)
        if (e.kind == DrawKind::Icon && e.number >= 1267 && e.number <= 1276 && e.y == 267)
            digits.push_back(e.number - 1267);
    return digits;
}

// Probes the edges of the first button one pixel at a time: x 11 and 169 hit while 10 and 170
// miss, and y 435 and 453 hit while 434 and 454 miss. The borders themselves therefore don't
// count. Button state must be exactly 1, so 3, with a second button held too, misses like 0 and 2.
TEST(MatchScreenButtons, OnlyTheLeftButtonStrictlyInsideHits) {
    struct Case {
        int16_t x, y;
        int32_t buttons;
        int16_t value;
    };
    const Case cases[] = {
        {11, 435, 1, kSubsButton},
        {169, 453, 1, kSubsButton},
        {10, 440, 1, -1},
        {170, 440, 1, -1},
        {50, 434, 1, -1},
        {50, 454, 1, -1},
        {50, 440, 3, -1},
        {50, 440, 2, -1},
        {50, 440, 0, -1},
        {351, 440, 1, kNormalButton},
        {441, 440, 1, kFastButton},
        {609, 440, 1, kFranticButton},
        {176, 493, 1, kPanelButton},
        {345, 440, 1, -1},
    };
    for (const Case& c : cases) {
        // A hit leaves the latch at 1, so it is cleared before each case. Otherwise a miss that
        // follows a hit would fail the latch check below.
        ButtonLatch = 0;
        EXPECT_EQ(HitTestButtons(MatchScreenButtons.data(), c.x, c.y, c.buttons), c.value)
            << c.x << "," << c.y << " buttons " << c.buttons;
        EXPECT_EQ(ButtonLatch, c.value == -1 ? 0 : 1) << c.x << "," << c.y;
    }
}

// Goals by one player are gathered on the line of his first goal. The goals at 12, 40 and 77 share
// the first row although Away3 scored in between, and Away3 takes the second row. The last
// argument of AddGoal selects the suffix: 1 adds nothing, 3 adds "pen".
TEST_F(MatchScreenTest, AHatTrickWithAPenaltyIsOneLine) {
    AddGoal(1, 9, 12, 1);
    AddGoal(1, 3, 30, 1);
    AddGoal(1, 9, 40, 3);
    AddGoal(1, 9, 77, 1);
    DrawScoreboard(0);
    const DrawTraceEntry* line = FindText("Away9 12, 40 pen, 77");
    ASSERT_NE(line, nullptr) << ::testing::PrintToString(Texts());
    EXPECT_EQ(line->x, 368);
    // List rows are 14 apart and counted from 86, so the first line is at 100 and the second at
    // 114.
    EXPECT_EQ(line->y, 86 + 14);
    const DrawTraceEntry* second = FindText("Away3 30");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->y, 86 + 28);
    EXPECT_EQ(line->font, 1);
    EXPECT_EQ(line->textColour, 1);
}

// Kind 11 marks an own goal. The side passed is the one that gains the goal, while the slot names
// a player of the other team: side 0, slot 4 prints Away4 in the home list. Both goals here share
// side and slot, so grouping by those alone would wrongly join them into one line.
TEST_F(MatchScreenTest, AnOwnGoalIsListedUnderTheSideItCountsFor) {
    AddGoal(0, 4, 33, 11);
    // The home side's own scorer in the same slot is another man.
    AddGoal(0, 4, 50, 1);
    DrawScoreboard(0);
    const DrawTraceEntry* own = FindText("Away4 33 o.g.");
    ASSERT_NE(own, nullptr) << ::testing::PrintToString(Texts());
    // Home lines end at x 272, whatever their width, so the check adds the width to x. Away lines
    // start at 368.
    EXPECT_EQ(own->x + own->w, 272) << "right-aligned in the home list";
    EXPECT_EQ(own->y, 86 + 14);
    ASSERT_NE(FindText("Home4 50"), nullptr);
}

// One empty row follows the goals if there are any, and none separates missed penalties from
// sendings-off. With two goals at 100 and 114, row 128 stays empty and the sending-off lands on
// 142. With two missed penalties and no goals, the sending-off follows directly on 128.
TEST_F(MatchScreenTest, TheListsStackGoalsMissedPenaltiesAndSendingsOff) {
    struct Case {
        int goals, missed, sentOff;
        std::vector<int> goalY, missedY, sentOffY;
    };
    const Case cases[] = {
        {0, 0, 1, {}, {}, {100}},
        {2, 0, 1, {100, 114}, {}, {142}},
        {0, 2, 1, {}, {100, 114}, {128}},
        {1, 1, 2, {100}, {128}, {142, 156}},
    };
    for (const Case& c : cases) {
        MakeSides();
        trace.clear();
        // Every entry gets a different slot, because goals by the same player would be merged into
        // one line and upset the row count.
        for (int k = 0; k < c.goals; ++k) AddGoal(1, 9 - k, 10 + k, 1);
        for (int k = 0; k < c.missed; ++k) AddMissedPenalty(1, 5 - k, 20 + k);
        for (int k = 0; k < c.sentOff; ++k) SendOff(1, 2 + k, 30 + k, k);
        DrawScoreboard(0);
        std::vector<int> goalY, missedY, sentOffY;
        for (const DrawTraceEntry& e : Drawn(DrawKind::Text)) {
            if (e.x != 368) continue;
            // The two specific phrases are tested before the name prefix, since those lines can
            // begin with a player's name as well and would be counted as goals.
            if (e.text.find("missed pen") != std::string::npos)
                missedY.push_back(e.y);
            else if (e.text.find("sent off") != std::string::npos) {
                sentOffY.push_back(e.y);
                EXPECT_EQ(e.textColour, 4);
            } else if (e.text.rfind("Away", 0) == 0)
                goalY.push_back(e.y);
        }
        EXPECT_EQ(goalY, c.goalY) << c.goals << " " << c.missed << " " << c.sentOff;
        EXPECT_EQ(missedY, c.missedY) << c.goals << " " << c.missed << " " << c.sentOff;
        EXPECT_EQ(sentOffY, c.sentOffY) << c.goals << " " << c.missed << " " << c.sentOff;
    }
}

// The stoppage is added once the minute reaches the period's end, not before. With an end of 46
// and 3 added, minute 45 shows 45, minute 46 shows 49 and minute 49 shows 52.
TEST_F(MatchScreenTest, TheClockShowsTheAddedMinutesOnceThePeriodIsOver) {
    struct Case {
        int minute, periodEnd, stoppage;
        std::vector<int> digits;
    };
    const Case cases[] = {
        {7, 46, 3, {7}},     {45, 46, 3, {4, 5}},      {46, 46, 3, {4, 9}},      {49, 46, 3, {5, 2}},
        {90, 91, 0, {9, 0}}, {120, 121, 0, {1, 2, 0}}, {121, 121, 2, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        trace.clear();
        MatchMinute = uint8_t(c.minute);
        PeriodEndMinute = uint8_t(c.periodEnd);
        StoppageTime = uint8_t(c.stoppage);
        DrawClock(0);
        EXPECT_EQ(ClockDigits(trace), c.digits) << c.minute;
    }
    // Three digits take the hundreds' place too.
    std::vector<int> xs;
    // The trace still holds the last case, minute 121 shown as 123, so a case with three digits
    // must stay last in the table. The digits are 18 pixels apart.
    for (const DrawTraceEntry& e : trace)
        if (e.kind == DrawKind::Icon) xs.push_back(e.x);
    EXPECT_EQ(xs, (std::vector<int>{493, 511, 529}));
}

// Checks both sides of the boundary: at pace 3 the minute holds at tick 5029 and advances at 5030.
// Pace 0 runs at the same 60 ticks as pace 1.
TEST_F(MatchScreenTest, AMinuteLastsItsPacesTicks) {
    for (const auto& [pace, ticks] :
         {std::pair{1, 60u}, std::pair{2, 45u}, std::pair{3, 30u}, std::pair{0, 60u}}) {
        SetMinutePace(pace);
        MatchMinute = 10;
        MinuteStartTick = 5000;
        TickCount = 5000 + ticks - 1;
        UpdateClock();
        EXPECT_EQ(MatchMinute, 10) << "pace " << pace;
        // The clock tick is updated even when the minute doesn't advance.
        EXPECT_EQ(ClockTick, 5000 + ticks - 1);
        TickCount = 5000 + ticks;
        UpdateClock();
        EXPECT_EQ(MatchMinute, 11) << "pace " << pace;
        EXPECT_EQ(MinuteStartTick, 5000 + ticks);
    }
}

// The queued frame is a left click at x 445, inside the Fast button. The pause itself carries out
// the action, so by its end the pressed button and the latch are already cleared.
TEST_F(MatchScreenTest, ASpeedButtonSetsThePaceAndLightsItsLabel) {
    frames().push_back({445, 440, 1});
    PauseWithButtons(3);
    EXPECT_EQ(MinutePace(), 2);
    EXPECT_EQ(PressedButton, -1);
    EXPECT_EQ(ButtonLatch, 0);
    const DrawTraceEntry* fast = FindText("Fast");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->textColour, 1);
    EXPECT_EQ(FindText("Normal")->textColour, 0);
}

// Unlike a speed button, this click stays pending after the pause. The request flag is raised, and
// the pressed button and latch released, only when HandleSubsButton runs.
TEST_F(MatchScreenTest, TheSubsButtonWaitsForItsHandler) {
    frames().push_back({20, 440, 1});
    PauseWithButtons(1);
    EXPECT_EQ(PressedButton, kSubsButton);
    EXPECT_EQ(MatchFlag(MF::TeamChangeRequest), 0);
    EXPECT_EQ(FindText("Subs/Tactics")->textColour, 1) << "lit: the click asks for the changes";
    HandleSubsButton();
    EXPECT_EQ(MatchFlag(MF::TeamChangeRequest), 1);
    EXPECT_EQ(PressedButton, -1);
    EXPECT_EQ(ButtonLatch, 0);
}

// The panel switch works once another match of the day has been played and from minute 10, and not
// twice within 20 ticks.
TEST_F(MatchScreenTest, ThePanelSwitchIsGuarded) {
    struct Case {
        int tickerMatches, minute;
        std::vector<uint32_t> clickTicks;
        int switches;
    };
    const Case cases[] = {
        {1, 10, {1000}, 1},       {1, 9, {1000}, 0},        {0, 30, {1000}, 0},
        {2, 30, {1000, 1010}, 1}, {1, 30, {1000, 1020}, 1}, {1, 30, {1000, 1021}, 2},
    };
    for (const Case& c : cases) {
        TickerMatchCount = uint8_t(c.tickerMatches);
        MatchMinute = uint8_t(c.minute);
        SetMatchFlag2(MF2::LatestScoresView, 0);
        SetMatchFlag2(MF2::PlayerInfoView, 1);
        LastPanelSwitchTick = 0;
        int switches = 0, view = 0;
        for (uint32_t at : c.clickTicks) {
            TickCount = at;
            // The state a real click would leave is set by hand, so that the checks below prove it
            // is released even when the switch is refused.
            ButtonLatch = 1;
            PressedButton = kPanelButton;
            ButtonAction(kPanelButton);
            EXPECT_EQ(PressedButton, -1);
            EXPECT_EQ(ButtonLatch, 0);
            // Switches are counted by changes of the view, not by clicks. Clicks at 1000 and 1021
            // go to the scores and back, giving 2; a click at 1020 is still refused, as more than
            // 20 ticks must pass.
            if (MatchFlag2(MF2::LatestScoresView) != view) {
                ++switches;
                view = MatchFlag2(MF2::LatestScoresView);
            }
            // Exactly one of the two views must be on, whether or not the click was accepted.
            EXPECT_NE(MatchFlag2(MF2::LatestScoresView), MatchFlag2(MF2::PlayerInfoView));
        }
        EXPECT_EQ(switches, c.switches) << c.tickerMatches << " matches, minute " << c.minute;
    }
}

// A switch to the latest scores before any is due shows the empty panel.
TEST_F(MatchScreenTest, TheLatestScoresPanelIsEmptyUntilARecordIsRevealed) {
    TickerMatchCount = 1;
    MatchMinute = 12;
    TickCount = 500;
    SetMatchFlag2(MF2::PlayerInfoView, 1);
    ButtonAction(kPanelButton);
    EXPECT_EQ(MatchFlag2(MF2::LatestScoresView), 1);
    // Text from y 434 down belongs to the button row, which is still drawn. Anything higher would
    // be panel content.
    for (const DrawTraceEntry& e : Drawn(DrawKind::Text)) {
        EXPECT_GE(e.y, 434) << e.text << " drawn in the panel";
    }
    EXPECT_EQ(FindText("Player Info")->textColour, 0);
}

// Minute 7 draws nothing and minute 10 draws the panel. The records are copied just before the
// second call and compared for all 16 slots of both sides, so drawing must leave them untouched.
TEST_F(MatchScreenTest, ThePlayerPanelShowsEveryFifthMinuteAndChangesNoRecord) {
    SimPlayer(0, 4).Set(PP::CardState, 2);
    SimPlayer(0, 7).Set(PP::CardState, 1);
    SimPlayer(0, 7).Set(PP::InjuryState, 1);
    MatchMinute = 7;
    DrawPlayerPanel(0);
    EXPECT_TRUE(trace.empty());
    MatchMinute = 10;
    const auto before = PredictPlayers;
    DrawPlayerPanel(0);
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < 16; ++slot)
            EXPECT_EQ(PredictPlayers[size_t(side)][size_t(slot)].Data,
                      before[size_t(side)][size_t(slot)].Data)
                << side << " " << slot;
    for (int place = 0; place < 11; ++place) {
        const DrawTraceEntry* name = FindText("Home" + std::to_string(place));
        ASSERT_NE(name, nullptr) << place;
        EXPECT_EQ(name->x, 35);
        EXPECT_EQ(name->y, 252 + 13 * place);
        // Slot 4, with card state 2, gets colour 4, the same as the sent-off lines. Slot 7, with
        // card state 1, keeps the normal colour.
        EXPECT_EQ(name->textColour, place == 4 ? 4 : 0);
    }
    // Icons sit 3 or 4 pixels below the top of their row, hence y 307 or 308 for row 4 and 346 or
    // 347 for row 7. The comparison also fixes the drawing order.
    std::vector<std::pair<int, int>> icons; // (x, icon) of rows 4 and 7
    for (const DrawTraceEntry& e : Drawn(DrawKind::Icon))
        if (e.y == 252 + 13 * 4 + 3 || e.y == 252 + 13 * 4 + 4 || e.y == 252 + 13 * 7 + 3 ||
            e.y == 252 + 13 * 7 + 4)
            icons.push_back({e.x, e.number});
    EXPECT_EQ(icons, (std::vector<std::pair<int, int>>{
                         {180, 2}, {196, 1213}, {198, 1212}, {180, 1214}, {196, 1213}, {198, 2}}));
    for (const char* title : {"WRT", "INV", "FTG", "PER"}) EXPECT_NE(FindText(title), nullptr) << title;
}

TEST_F(MatchScreenTest, TheWholeScreenDrawsOnTheWeekdaysBackground) {
    for (const auto& [weekday, background] : {std::pair{0, 9}, std::pair{3, 4}}) {
        trace.clear();
        SeasonCalendar.Weekday = int16_t(weekday);
        DrawMatchScreen(13);
        const auto backgrounds = Drawn(DrawKind::Background);
        ASSERT_EQ(backgrounds.size(), 1u);
        EXPECT_EQ(backgrounds[0].number, background);
    }
    for (const char* text :
         {"Subs/Tactics", "Latest Scores", "Normal", "Fast", "Frantic", "Possession", "Shots on target",
          "Shots off target", "Corners", "1st Half", "Brackwell United", "Harlow Vale", "50%"})
        EXPECT_NE(FindText(text), nullptr) << text;
    // Before minute 10 the switch is greyed.
    EXPECT_EQ(FindText("Latest Scores")->textColour, 9);
    // The territory bar: the away colour whole, the home colour to the ball.
    const auto bars = Drawn(DrawKind::FilledBox);
    // Order matters: the home bar is drawn second, over the full-width away bar.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].w, 200);
    EXPECT_EQ(bars[0].h, 17);
    EXPECT_EQ(bars[0].drawColour, StatBarColour(TerritoryColourB.data()));
    EXPECT_EQ(bars[1].drawColour, StatBarColour(TerritoryColourA.data()));
}

// The home length is 10 + 3 * row, with the row counted from the other end once ends are changed:
// row 15 then gives 10 + 3 * 45 = 145. For rows 0 to 60 it stays within 10 to 190 of the 200
// pixels, so both colours remain visible.
TEST_F(MatchScreenTest, TheTerritoryBarFollowsTheBallTowardsTheHomeSidesGoal) {
    struct Case {
        int ballY, homeDirection, length;
    };
    // The home side attacks row 60 in the first half.
    const Case cases[] = {{0, 0, 10}, {30, 0, 100}, {60, 0, 190}, {60, 1, 10}, {15, 1, 145}};
    for (const Case& c : cases) {
        trace.clear();
        BallY = int16_t(c.ballY);
        SetMatchFlag(MF::StartingSide, 0);
        SetMatchFlag(MF::EndsChanged, c.homeDirection);
        DrawTerritoryBar();
        const auto bars = Drawn(DrawKind::FilledBox);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[1].w, c.length) << c.ballY << " " << c.homeDirection;
    }
}

// The goals set here are those before the new one, so a home goal from 0 and 0 is announced as "1
// - 0". The long team name is cut to 23 characters. A shoot-out goal runs 6 cycles instead of 10.
TEST_F(MatchScreenTest, TheGoalDisplayFlashesItsTwoLinesCut) {
    struct Case {
        int scoring, homeGoals, awayGoals;
        bool golden, shootOut;
        std::string line1, line2;
        int cycles;
    };
    const std::string longName = "Brackwell United Athletic And";
    const Case cases[] = {
        {0, 0, 0, false, false, "1 - 0", "Brackwell United Athlet", 10},
        {1, 1, 0, false, false, "Goal", "Away9", 10},
        {1, 2, 0, false, false, "Goal", "Away9", 10},
        {0, 1, 1, true, false, "Golden Goal", "Brackwell United Athlet", 10},
        {0, 0, 0, false, true, "Goal", "Brackwell United Athlet", 6},
    };
    for (const Case& c : cases) {
        MakeSides();
        trace.clear();
        // At most kTeamNameLength - 1 bytes are written, so the last byte of the name field keeps
        // what MakeSides put there.
        std::strncpy(reinterpret_cast<char*>(SimSide(0).Data.data() + kSideTeamName), longName.c_str(),
                     kTeamNameLength - 1);
        SimSide(0).Set(PS::Goals, c.homeGoals);
        SimSide(1).Set(PS::Goals, c.awayGoals);
        SetMatchFlag(MF::MatchOver, c.golden);
        SetMatchFlag(MF::ShootOutPlayed, c.shootOut);
        Scorer = 9;
        const uint32_t start = TickCount;
        AnnounceGoal(int16_t(c.scoring), 1);
        std::vector<DrawTraceEntry> first, second;
        for (const DrawTraceEntry& e : Drawn(DrawKind::Text)) {
            // The font changes from frame to frame, and with it the height, so a line is
            // recognised by its vertical centre, 26 or 46, rather than its top. Text in colour 2
            // is left out of the count.
            if (e.y + e.h / 2 == 26 && e.textColour != 2) first.push_back(e);
            if (e.y + e.h / 2 == 46 && e.textColour != 2) second.push_back(e);
        }
        // A cycle is three frames, one per font, so 10 cycles give 30 entries per line. Both sizes
        // are asserted because the loop below indexes the two lists together.
        ASSERT_EQ(first.size(), size_t(3 * c.cycles)) << c.line1;
        ASSERT_EQ(second.size(), size_t(3 * c.cycles));
        for (size_t f = 0; f < first.size(); ++f) {
            EXPECT_EQ(first[f].text, c.line1);
            EXPECT_EQ(second[f].text, c.line2);
            // The first line steps through fonts 0, 1, 2 while the second runs 2, 1, 0. Colour
            // alternates every frame, so font and colour together repeat only after six frames.
            EXPECT_EQ(first[f].font, int(f % 3));
            EXPECT_EQ(second[f].font, 2 - int(f % 3));
            EXPECT_EQ(first[f].textColour, int(f % 2));
        }
        EXPECT_LE(second[0].text.size(), 23u);
        EXPECT_LE(first[0].text.size(), 11u);
        // Each frame holds at least 4 + 1 + 4 ticks.
        EXPECT_GE(TickCount - start, uint32_t(9 * 3 * c.cycles));
        EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), 1);
        EXPECT_EQ(MatchFlag2(MF2::RecordCommentary), 0);
    }
}

} // namespace
