// Highlights-only play and its analysis screen: what arms a highlight and when its replay is asked
// for, the hold, the pacing at speed, one press a click, the zones of both team sheets (16 rows with
// five substitutes), the buttons' operations, and the screen drawn at 640 x 480 from any resolution.
// With TARROWBY_FRAME_DIR set the screen is also written there as a TGA picture to look at.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/handover.h"
#include "host/hostcontrol.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/fontgame.h"
#include "mq/view/highlite.h"
#include "mq/view/matchview.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/viewtest.h"
#include "mqdata/kitdata.h"
#include "platform/bytes.h"
#include "platform/gfx.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/teamscreens.h"
#include "support/fatal.h"

namespace {

class HighlightsTest : public ViewPlatformTest {
protected:
    void SetUp() override {
        ViewPlatformTest::SetUp();
        ResetMatchStatics();
        ResetHighlightStatics();
        ReplayViewMode = 0;
        uint8_t* info = ResetEnterGameInfo();
        DressViewRecord(info, 0, 1);
        info[kInfoHighlightsOnly] = 1;
        Subs(5);
        GetTeamInfo(info, 0)[kTeamHumanManaged] = 1;
        GetTeamInfo(info, 1)[kTeamHumanManaged] = 0;
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kSquadFigures; ++i) {
                const std::string name = (side == 0 ? "Aplayer" : "Bplayer") + std::to_string(i);
                std::memset(GetPlayerInfo(info, side, i) + kPlayerInfoName, 0, kPlayerInfoNameSize);
                std::memcpy(GetPlayerInfo(info, side, i) + kPlayerInfoName, name.c_str(), name.size());
                MatchState.SlotFigure[size_t(side)][size_t(i)] = int16_t(side * kSquadFigures + i);
                MatchPlayer[size_t(side * kSquadFigures + i)].Shirt = uint8_t(i + 1);
            }
        std::memset(GetTeamInfo(info, 0) + kTeamName, 0, kTeamNameSize);
        std::memset(GetTeamInfo(info, 1) + kTeamName, 0, kTeamNameSize);
        std::memcpy(GetTeamInfo(info, 0) + kTeamName, "Alderwarren City", 16);
        std::memcpy(GetTeamInfo(info, 1) + kTeamName, "Brackwell United", 16);
    }
    void TearDown() override {
        if (started_) {
            EndMatchDisplay();
            FirstDestroyGameEnvironment();
        }
        HostSetMouseButton(VK_LBUTTON, false);
        HostSetPumpHook(nullptr);
        ReplayViewMode = 0;
        ResetHighlightStatics();
        ViewPlatformTest::TearDown();
    }
    static void Subs(int n) { PutU16LE(GetEnterGameInfo() + kInfoNumAvailableSubs, uint16_t(n)); }
    void Start() {
        FirstInitGameEnvironment();
        StartMatchDisplay();
        started_ = true;
    }
    static int ZonesInUse() {
        int n = 0;
        for (const ScreenZone& z : Zones) n += z.operation != nullptr ? 1 : 0;
        return n;
    }
    static ScreenZone& ZoneWithText(const char* text, int nth = 0) {
        for (ScreenZone& z : Zones)
            if (z.operation != nullptr && z.text != nullptr && std::strcmp(z.text, text) == 0 && nth-- == 0)
                return z;
        ADD_FAILURE() << "no zone '" << text << "'";
        return Zones[0];
    }
    static void Press(const ScreenZone& z) { z.operation(const_cast<ScreenZone&>(z)); }
    static int ZoneIndex(const ScreenZone& z) { return int(&z - Zones.data()); }
    bool started_ = false;
};

TEST_F(HighlightsTest, WhatArmsAHighlightAndWhenItsReplayIsAskedFor) {
    // Not highlights only: nothing.
    GetEnterGameInfo()[kInfoHighlightsOnly] = 0;
    ActivateHighLight(HL_GOAL, 200);
    EXPECT_EQ(PendingHighlight.type, HL_NONE);
    EXPECT_EQ(PendingHighlight.delay, 0);
    GetEnterGameInfo()[kInfoHighlightsOnly] = 1;
    // A goal 150 steps after a card replaces it; the replay comes 200 steps after the goal.
    ActivateHighLight(HL_CARD, 200);
    EXPECT_EQ(PendingHighlight.type, HL_CARD);
    for (int k = 0; k < 150; ++k) HighlightCountdown();
    ActivateHighLight(HL_GOAL, 200);
    EXPECT_EQ(PendingHighlight.type, HL_GOAL);
    for (int k = 0; k < 199; ++k) {
        HighlightCountdown();
        ASSERT_EQ(MatchState.ReplayStartRequest, 0u) << k;
    }
    HighlightCountdown();
    EXPECT_EQ(MatchState.ReplayStartRequest, 1u);
    EXPECT_EQ(ReplayViewMode, uint32_t(kReplayHighlight));
    EXPECT_EQ(PendingHighlight.delay, 0);
    // A chance is skipped by default: it cancels what was pending and arms nothing; HL_NONE cancels.
    MatchState.ReplayStartRequest = 0;
    ActivateHighLight(HL_INJURY, 200);
    ActivateHighLight(HL_CHANCE, 200);
    EXPECT_EQ(PendingHighlight.type, HL_NONE);
    EXPECT_EQ(PendingHighlight.delay, 0);
    AnalysisOptions.SkipChances = 0;
    ActivateHighLight(HL_CHANCE, 200);
    EXPECT_EQ(PendingHighlight.type, HL_CHANCE);
    ActivateHighLight(HL_NONE, 200);
    EXPECT_EQ(PendingHighlight.delay, 0);
    for (int k = 0; k < 300; ++k) HighlightCountdown();
    EXPECT_EQ(MatchState.ReplayStartRequest, 0u);
    EXPECT_FATAL(ActivateHighLight(5, 200), "ActivateHighLight\\(\\): Error bad ActionType");
    EXPECT_FATAL(ActivateHighLight(-1, 200), "Error bad ActionType");
}

// A highlight armed in highlights-only play and left pending when the viewer goes to Watch, or when the
// match ends, never fires later: the cancel holds in any play and each match's set-up starts clean.
TEST_F(HighlightsTest, APendingHighlightIsCancelledAfterWatchAndGoneAtTheNextMatch) {
    ActivateHighLight(HL_GOAL, 200);
    GetEnterGameInfo()[kInfoHighlightsOnly] = 0;
    ActivateHighLight(HL_NONE, 0);
    for (int k = 0; k < 300; ++k) HighlightCountdown();
    EXPECT_EQ(MatchState.ReplayStartRequest, 0u);
    GetEnterGameInfo()[kInfoHighlightsOnly] = 1;
    ActivateHighLight(HL_CARD, 200);
    InitHighLights();
    EXPECT_EQ(PendingHighlight.type, HL_NONE);
    EXPECT_EQ(PendingHighlight.delay, 0);
    for (int k = 0; k < 300; ++k) HighlightCountdown();
    EXPECT_EQ(MatchState.ReplayStartRequest, 0u);
}

TEST_F(HighlightsTest, TheZonesOfBothSheetsAndWhoGetsTheChangeButtons) {
    Start();
    EXPECT_EQ(SubstitutionZone[1], -1) << "side B is the computer's";
    ASSERT_GE(SubstitutionZone[0], 0);
    EXPECT_EQ(ZoneWithText("Tactics").left, 11);
    int tactics = 0;
    for (const ScreenZone& z : Zones)
        tactics += z.operation != nullptr && z.text != nullptr && !std::strcmp(z.text, "Tactics");
    EXPECT_EQ(tactics, 1);
    // With five substitutes 16 rows a side, every name whole.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < kSheetRows; ++i) {
            const std::string name = (side == 0 ? "Aplayer" : "Bplayer") + std::to_string(i);
            EXPECT_STREQ(SheetNames[size_t(side)][size_t(i)].data(), name.c_str()) << side << " " << i;
            ASSERT_GE(SheetNameZone[size_t(side)][size_t(i)], 0);
            EXPECT_EQ(Zones[size_t(SheetNameZone[size_t(side)][size_t(i)])].text,
                      SheetNames[size_t(side)][size_t(i)].data());
        }
    const int all = ZonesInUse();
    // With three, 14 rows; the substitutes' rows sit 8 pixels lower and pick nobody.
    EndMatchDisplay();
    Subs(3);
    GetTeamInfo(GetEnterGameInfo(), 0)[kTeamHumanManaged] = 0;
    StartMatchDisplay();
    EXPECT_EQ(ZonesInUse(), all - 2 * 2 * 2 - 2) << "two rows of two zones a side, and the change buttons";
    EXPECT_EQ(SubstitutionZone[0], -1);
    EXPECT_EQ(SheetNameZone[0][14], -1);
    const int h = FONT_GetItem(3).cellHeight + 6;
    EXPECT_EQ(Zones[size_t(SheetNameZone[0][10])].top, 84 + 10 * h);
    EXPECT_EQ(Zones[size_t(SheetNameZone[0][11])].top, 84 + 11 * h + 8);
    EXPECT_EQ(Zones[size_t(SheetBarZone[1][13])].top, 84 + 13 * h + 8 + 12);
    Press(Zones[size_t(SheetNameZone[1][12])]);
    Press(Zones[size_t(SheetBarZone[1][12])]);
    Press(Zones[size_t(SheetNameZone[1][3])]);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(AnalysisOptions.PlayerSelected[1][size_t(i)], i == 3 ? 1 : 0) << i;
}

// A name the sheet's fonts draw wider than its zone is cut at its end, so that it stays off the row's
// marks; in the last toucher's font too.
TEST_F(HighlightsTest, ANameWiderThanItsZoneIsCut) {
    const std::string wide = "Wwwwwwwwwwwwwwwwwww";
    std::memcpy(GetPlayerInfo(GetEnterGameInfo(), 0, 4) + kPlayerInfoName, wide.c_str(), wide.size());
    Start();
    const ScreenZone& zone = Zones[size_t(SheetNameZone[0][4])];
    const std::string shown = zone.text;
    EXPECT_LT(shown.size(), wide.size());
    EXPECT_EQ(wide.rfind(shown, 0), 0u) << shown;
    for (uint32_t font : {0u, 3u}) EXPECT_LE(FONT_TextWidth(shown.c_str(), font), zone.width) << font;
    EXPECT_STREQ(Zones[size_t(SheetNameZone[0][5])].text, "Aplayer5");
}

// A substitution or a swap of places puts another man in a row: the row's name, and the zone that
// shows it, follow him at the next draw.
TEST_F(HighlightsTest, ARowsNameFollowsTheManNowInItsPlace) {
    Start();
    std::array<int16_t, kSquadFigures>& a = MatchState.SlotFigure[0];
    std::array<int16_t, kSquadFigures>& b = MatchState.SlotFigure[1];
    std::swap(a[2], a[12]); // side A's substitute 12 on for its number 3
    std::swap(b[4], b[7]);  // two of side B's starters change places
    CreateHighlightDisplay();
    const struct {
        int side, row;
        const char* name;
    } rows[] = {{0, 2, "Aplayer12"}, {0, 12, "Aplayer2"}, {0, 3, "Aplayer3"},
                {1, 4, "Bplayer7"},  {1, 7, "Bplayer4"},  {1, 5, "Bplayer5"}};
    for (const auto& r : rows) {
        EXPECT_STREQ(SheetNames[size_t(r.side)][size_t(r.row)].data(), r.name) << r.side << " " << r.row;
        EXPECT_STREQ(Zones[size_t(SheetNameZone[size_t(r.side)][size_t(r.row)])].text, r.name)
            << r.side << " " << r.row;
    }
}

TEST_F(HighlightsTest, TheButtonsOperations) {
    Start();
    AnalysisOptionsRecord& o = AnalysisOptions;
    // Speed: down to x1, up to x25 and no further.
    ScreenZone& faster = Zones[size_t(ZoneAt(345, 365))];
    ScreenZone& slower = Zones[size_t(ZoneAt(228, 365))];
    for (int k = 0; k < 4; ++k) Press(slower);
    EXPECT_EQ(o.SpeedIndex, 0);
    for (int k = 0; k < 8; ++k) Press(faster);
    EXPECT_EQ(o.SpeedIndex, 6);
    CreateHighlightDisplay();
    EXPECT_NE(ZoneWithText("Speed x25").operation, nullptr);
    // Step mode skips every highlight and pauses at a change of possession once the clock runs.
    MatchState.Possession = 1;
    Press(Zones[size_t(ZoneAt(140, 365))]);
    EXPECT_EQ(o.StepMode, 1);
    EXPECT_EQ(o.StepButtonFrame, 2);
    EXPECT_EQ(o.SkipGoals + o.SkipCards + o.SkipChances + o.SkipInjuries, 4);
    EXPECT_EQ(StepPossession, 1);
    Press(Zones[size_t(ZoneAt(190, 365))]);
    EXPECT_EQ(o.StepMode, 0);
    EXPECT_EQ(o.PlayButtonFrame, 2);
    // The graph buttons change both texts; a kind other than 0 or 1 is an Abort.
    Press(Zones[size_t(GraphZone[0])]);
    EXPECT_EQ(o.GraphKind, 1);
    EXPECT_STREQ(Zones[size_t(GraphZone[1])].text, "Performance");
    Press(Zones[size_t(GraphZone[1])]);
    EXPECT_STREQ(Zones[size_t(GraphZone[0])].text, "Fatigue");
    o.GraphKind = 2;
    EXPECT_FATAL(Press(Zones[size_t(GraphZone[0])]), "ERROR:ToggleGraphTeam\\(\\)");
    o.GraphKind = 0;
    // Replay, the sides' menus, the change request, and Watch.
    Press(ZoneWithText("Replay"));
    EXPECT_EQ(MatchState.ReplayStartRequest, 1u);
    EXPECT_EQ(ReplayViewMode, uint32_t(kReplayByKey));
    Press(ZoneWithText("Match Sheet", 1));
    EXPECT_EQ(MatchState.MenuRequest, 2u);
    EXPECT_EQ(MenuTeam, 1);
    Press(ZoneWithText("Tactics"));
    EXPECT_EQ(MatchState.MenuRequest, 3u);
    EXPECT_EQ(MenuTeam, 0);
    EXPECT_EQ(InGameMenuId, 1);
    Press(ZoneWithText("Substitutions"));
    EXPECT_EQ(MatchState.ChangeRequest[0], 1);
    CreateHighlightDisplay();
    EXPECT_EQ(Zones[size_t(SubstitutionZone[0])].font, 4) << "a pending change lights the button";
    MatchState.SimulationHold = 1; // in step mode, say
    Press(ZoneWithText("Watch"));
    EXPECT_EQ(GetEnterGameInfo()[kInfoHighlightsOnly], 0);
    EXPECT_EQ(MatchState.SimulationHold, 0) << "the full view would never let the match go on";
    // The option boxes and their labels toggle the same flag; no zone lies at (0, 0).
    Press(Zones[size_t(ZoneAt(302, 416))]);
    EXPECT_EQ(o.SkipGoals, 0);
    Press(ZoneWithText("Goals"));
    EXPECT_EQ(o.SkipGoals, 1);
    EXPECT_EQ(ZoneAt(0, 0), -1);
    // No free zone is fatal.
    EXPECT_FATAL(([] {
                     for (int k = 0; k < kScreenZones; ++k)
                         ZoneBoxLutMake(0, 0, 1, 1, ToggleGraphTeam, 1, nullptr, 3);
                 }()),
                 "ERROR:ZoneBoxLutMake\\(\\), no free zones");
    EXPECT_FATAL(([] {
                     for (int k = 0; k < kScreenZones; ++k)
                         ZoneMake(0, 0, ToggleGraphTeam, MG_TICKBOX, nullptr);
                 }()),
                 "ERROR:ZoneMake\\(\\), no free zones");
}

using HighlightsDeathTest = HighlightsTest;

// Entering the screen from another resolution with no 640 x 480 8-bit mode to enter it in.
TEST_F(HighlightsDeathTest, NoSixFortyByFourEightyModeForTheScreenIsAnAbort) {
    Start();
    EXPECT_FATAL(
        {
            const int16_t large = FindGraphicMode(800, 600, GFX_KIND_8BIT);
            FreeViewBitmaps();
            ResolutionIndex = large;
            InitScreenResolution();
            GraphicModes[size_t(FindGraphicMode(640, 480, GFX_KIND_8BIT))].kind = GFX_KIND_16BIT;
            ProcessHighlights();
        },
        "Abort error: ProcessHighlights\\(\\): failed to find hi-res mode\n\\(File: mq\\\\highlite");
}

// A graph kind other than fatigue or performance reaching the sheet's bars.
TEST_F(HighlightsDeathTest, AGraphKindOtherThanZeroOrOneAtTheSheetsIsAnAbort) {
    Start();
    for (int16_t kind : {2, -1}) {
        AnalysisOptions.GraphKind = kind;
        EXPECT_FATAL(CreateHighlightDisplay(),
                     "Abort error: ERROR:CreateHighlightDisplay\n\\(File: mq\\\\highlite")
            << kind;
    }
    AnalysisOptions.GraphKind = 1;
    CreateHighlightDisplay();
}

// The option labels stay off their boxes (at 300) and the panel's edge (at 503), and the speed text,
// centred in its box, off the "+" button at 339 and the "-" ending at 250, at every speed.
TEST_F(HighlightsTest, TheOptionLabelsAndTheSpeedStayOffTheBoxesThePanelsEdgeAndTheButtons) {
    Start();
    struct Column {
        std::vector<const char*> labels;
        int32_t left, end;
    };
    const Column columns[] = {{{"Goals", "Cards", "Near misses", "Injuries"}, 192, 298},
                              {{"Trace ball", "Trace one player", "Trace two players"}, 348, 501}};
    for (const Column& c : columns) {
        const int16_t font = ZoneWithText(c.labels[0]).font;
        for (const char* label : c.labels) {
            const ScreenZone& z = ZoneWithText(label);
            EXPECT_EQ(z.left, c.left) << label;
            EXPECT_EQ(z.font, font) << label << ": a column in one font";
            EXPECT_LE(z.left + FONT_TextWidth(z.text, uint32_t(z.font)), c.end) << label;
        }
    }
    const int16_t speedBox = ZoneAt(297, 370);
    ASSERT_GE(speedBox, 0);
    for (int16_t index = 0; index < kSpeeds; ++index) {
        AnalysisOptions.SpeedIndex = index;
        CreateHighlightDisplay();
        const ScreenZone& z = Zones[size_t(speedBox)];
        const int32_t w = FONT_TextWidth(z.text, uint32_t(z.font));
        EXPECT_LE(297 + (w + 1) / 2, 337) << z.text;
        EXPECT_GE(297 - w / 2, 250) << z.text;
    }
    EXPECT_STREQ(Zones[size_t(speedBox)].text, "Speed x25");
}

TEST_F(HighlightsTest, TracingOnePlayerHoldsUntilExactlyOneRowIsPicked) {
    Start();
    AnalysisOptionsRecord& o = AnalysisOptions;
    HostSetPumpHook([] { HostFireTimer(1); });
    Press(ZoneWithText("Trace one player"));
    EXPECT_EQ(o.TraceOne, 0);
    EXPECT_EQ(o.SkipGoals + o.SkipCards + o.SkipChances + o.SkipInjuries, 4);
    ProcessHighlights();
    EXPECT_EQ(MatchState.SimulationHold, 1);
    // Row 4 on both sides counts as one.
    o.PlayerSelected[0][4] = 1;
    o.PlayerSelected[1][4] = 1;
    ProcessHighlights();
    EXPECT_EQ(MatchState.SimulationHold, 0);
    EXPECT_EQ(o.TraceOne, 1);
    // Two players wait for a second row.
    Press(ZoneWithText("Trace two players"));
    o.PlayerSelected[0][2] = 1;
    ProcessHighlights();
    EXPECT_EQ(MatchState.SimulationHold, 1);
    o.PlayerSelected[1][7] = 1;
    ProcessHighlights();
    EXPECT_EQ(MatchState.SimulationHold, 0);
    EXPECT_EQ(o.TraceTwo, 1);
    // Step mode holds at a change of possession once the clock runs.
    Press(Zones[size_t(ZoneAt(140, 365))]);
    MatchState.Possession = 1;
    ProcessHighlights();
    EXPECT_EQ(MatchState.SimulationHold, 0) << "before the centre kick";
    MatchState.ClockRunning = 1;
    ProcessHighlights();
    EXPECT_EQ(MatchState.SimulationHold, 1);
}

TEST_F(HighlightsTest, AtSpeedFiveAPassAddsFourTenthsOfATickAndAtMostTwelveSkipInARow) {
    Start();
    // Time moves only while a draw waits for its tick.
    static float* clock = &PaceClock;
    HostSetPumpHook([] {
        if (float(TickCount.load()) < *clock) HostFireTimer(1);
    });
    ProcessHighlights();
    // Far behind the clock on every pass: twelve skip, one draws, and again.
    std::string passes;
    for (int k = 0; k < 26; ++k) {
        TickCount = TickCount + 100;
        const float was = PaceClock;
        ProcessHighlights();
        if (SkippedDraws > 0) {
            EXPECT_NEAR(PaceClock - was, 0.4f, 1e-3f);
        }
        passes += SkippedDraws > 0 ? 's' : 'd';
    }
    EXPECT_EQ(passes, "ssssssssssssdssssssssssssd");
    // On time again: the first pass draws.
    ProcessHighlights();
    EXPECT_EQ(SkippedDraws, 0);
    // A menu asked for: every pass draws.
    MatchState.MenuRequest = 2;
    TickCount = TickCount + 1000;
    ProcessHighlights();
    EXPECT_EQ(SkippedDraws, 0);
}

TEST_F(HighlightsTest, EachSpeedRunsItsStepsASecondOnTheTimersClock) {
    Start();
    // A machine that draws a frame within a tick: the clock moves only while a pass waits for the
    // pace clock, one tick at each look for messages.
    static float* clock = &PaceClock;
    HostSetPumpHook([] {
        if (float(TickCount.load()) < *clock) HostFireTimer(1);
    });
    for (int16_t speed = 0; speed < kSpeeds; ++speed) {
        AnalysisOptions.SpeedIndex = speed;
        ProcessHighlights();
        ProcessHighlights();
        // Two seconds of the 100 Hz clock: a pass is a step of the match.
        const uint32_t start = TickCount.load();
        int passes = 0, draws = 0;
        while (TickCount.load() < start + 200) {
            ProcessHighlights();
            ++passes;
            draws += SkippedDraws == 0 ? 1 : 0;
        }
        const int wanted = 2 * SpeedTable[size_t(speed)];
        EXPECT_GE(passes, wanted - wanted / 50 - 1) << "x" << SpeedTable[size_t(speed)] / 50;
        EXPECT_LE(passes, wanted + wanted / 50 + 1) << "x" << SpeedTable[size_t(speed)] / 50;
        // The screen is still drawn at every tick or better.
        EXPECT_GE(draws, std::min(passes, 200) - 2) << "x" << SpeedTable[size_t(speed)] / 50;
    }
}

TEST_F(HighlightsTest, HoldingTheButtonOverAButtonPressesItOnce) {
    Start();
    HostSetPumpHook([] { HostFireTimer(1); });
    AnalysisOptions.SpeedIndex = 0;
    MatchState.MenuRequest = 2;
    ProcessHighlights(); // the screen entered, its pointer at (200, 200)
    // Over the faster button (its zone from 339, 359).
    HighlightCursor.x = 345;
    HighlightCursor.y = 365;
    HostSetMouseButton(VK_LBUTTON, true);
    for (int k = 0; k < 10; ++k) {
        MatchState.MenuRequest = 2; // every pass draws, and so reads the pointer
        ProcessHighlights();
    }
    EXPECT_EQ(AnalysisOptions.SpeedIndex, 1);
    HostSetMouseButton(VK_LBUTTON, false);
    ProcessHighlights();
    HostSetMouseButton(VK_LBUTTON, true);
    ProcessHighlights();
    EXPECT_EQ(AnalysisOptions.SpeedIndex, 2);
    // Over no zone a press does nothing.
    HostSetMouseButton(VK_LBUTTON, false);
    ProcessHighlights();
    HighlightCursor.x = 0;
    HighlightCursor.y = 0;
    const AnalysisOptionsRecord before = AnalysisOptions;
    const MatchStateRecord state = MatchState;
    HostSetMouseButton(VK_LBUTTON, true);
    ProcessHighlights();
    EXPECT_EQ(std::memcmp(&before, &AnalysisOptions, sizeof before), 0);
    EXPECT_TRUE(state == MatchState);
}

// Every entry to the screen shows it in its own palette with the pointer at (200, 200) and no button
// down: the first of a match, also of one after a match that ended on it, and each after a replay.
TEST_F(HighlightsTest, EachEntryShowsTheScreenInItsPaletteWithThePointerAtTwoHundred) {
    HostSetPumpHook([] { HostFireTimer(1); });
    const auto shown = [](const std::array<uint8_t, 768>& palette) {
        return std::memcmp(GfxPalette(), palette.data(), palette.size()) == 0;
    };
    for (int match = 0; match < 2; ++match) {
        Start();
        ASSERT_FALSE(shown(HighlightPalette)) << "the two palettes differ";
        MatchState.MenuRequest = 2; // every pass draws
        ProcessHighlights();
        EXPECT_TRUE(shown(HighlightPalette)) << "match " << match;
        EXPECT_EQ(HighlightCursor.x, kPointerHome) << "match " << match;
        EXPECT_EQ(HighlightCursor.y, kPointerHome) << "match " << match;
        // The pointer moved to the faster button, then a highlight's replay in the match view.
        HighlightCursor.x = 345;
        HighlightCursor.y = 365;
        ProcessHighlights();
        EXPECT_EQ(HighlightCursor.x, 345);
        ASSERT_NE(SwitchDisplayState(1), 0);
        ProcessHighlights();
        EXPECT_TRUE(shown(HighlightPalette)) << "after the replay, match " << match;
        EXPECT_EQ(HighlightCursor.x, kPointerHome) << "after the replay, match " << match;
        EXPECT_EQ(HighlightCursor.y, kPointerHome) << "after the replay, match " << match;
        // The match ends on this screen.
        EndMatchDisplay();
        FirstDestroyGameEnvironment();
        started_ = false;
    }
}

// A long club name, centred on its place at the top, keeps clear of its score and of the screen's
// edge: it gives up its last words, or is abbreviated whole.
TEST_F(HighlightsTest, TheClubNamesKeepClearOfTheirScores) {
    HostSetPumpHook([] { HostFireTimer(1); });
    Start();
    MatchState.MenuRequest = 2;
    ProcessHighlights();
    MatchState.Goals = {0, 10};
    uint8_t* info = GetEnterGameInfo();
    const auto name = [info](int side, const char* text) {
        std::memset(GetTeamInfo(info, side) + kTeamName, 0, kTeamNameSize);
        std::memcpy(GetTeamInfo(info, side) + kTeamName, text, std::strlen(text));
    };
    const auto band = [] {
        std::vector<uint8_t> rows;
        for (int y = 12; y < 42; ++y) {
            const uint8_t* row = ViewBitmap->pixels + size_t(y + kGuardBand) * ViewBitmap->bytesPerLine;
            rows.insert(rows.end(), row, row + ViewBitmap->width);
        }
        return rows;
    };
    const auto scoreEdges = [](int centre, const char* goals) {
        const int half = FONT_TextWidth(goals, 2) / 2;
        return std::pair{centre - half, centre + half};
    };
    for (const auto& [home, away] : {std::pair{"Wimbourne Wanderers Athletic", "Kingsmarrow Town"},
                                     std::pair{"Alderwarrenbrookfield", "Kingsmarrowtownshire Rovers"}}) {
        name(0, "");
        name(1, "");
        CreateHighlightDisplay();
        const std::vector<uint8_t> without = band();
        name(0, home);
        name(1, away);
        CreateHighlightDisplay();
        const std::vector<uint8_t> with = band();
        int homeRight = -1, awayLeft = INT32_MAX, first = INT32_MAX, last = -1;
        for (size_t i = 0; i < with.size(); ++i) {
            if (with[i] == without[i]) continue;
            const int x = int(i % ViewBitmap->width) - kGuardBand;
            first = std::min(first, x);
            last = std::max(last, x);
            if (x < 320) homeRight = std::max(homeRight, x);
            if (x >= 320) awayLeft = std::min(awayLeft, x);
        }
        ASSERT_GE(homeRight, 0) << home;
        ASSERT_LT(awayLeft, INT32_MAX) << away;
        EXPECT_LT(homeRight, scoreEdges(267, " 0").first) << home;
        EXPECT_GT(awayLeft, scoreEdges(371, "10").second) << away;
        EXPECT_GE(first, 0) << home;
        EXPECT_LT(last, 640) << away;
    }
}

TEST_F(HighlightsTest, TheScreenIsDrawnAtSixFortyByFourEightyFromAnyResolution) {
    HostSetPumpHook([] { HostFireTimer(1); });
    Start();
    const int16_t large = FindGraphicMode(800, 600, GFX_KIND_8BIT);
    ASSERT_GE(large, 0);
    FreeViewBitmaps();
    ResolutionIndex = large;
    InitScreenResolution();
    ASSERT_EQ(ViewWidth, 800);
    // A match under way: players on the radar, a card and an injury on the sheets, a trace of the ball.
    for (int f = 0; f < kPlayerFigures; ++f) {
        MatchPlayerRecord& p = MatchPlayer[size_t(f)];
        p.X = int16_t(200 + (f % 16) * 75);
        p.Y = int16_t(f < 16 ? 500 + (f % 5) * 100 : 1200 + (f % 5) * 120);
        p.ShownFacing = int16_t(f * 8);
        p.Position = uint8_t(f % 16);
        p.Fatigue = int8_t(5 * (f % 16));
    }
    MatchPlayer[3].Cautions = 1;
    MatchPlayer[20].SentOff = 1;
    MatchPlayer[kBallFigure].X = 800;
    MatchPlayer[kBallFigure].Y = 1100;
    MatchState.ClockRunning = 1;
    MatchState.PeriodLength = 15000;
    MatchState.PeriodClock = 6000;
    MatchState.Goals = {2, 1};
    MatchState.PossessionTicks = {600, 400};
    MatchState.LastToucher = 20;
    ReplayAlloc();
    for (int k = 0; k < 100; ++k) {
        MatchPlayer[kBallFigure].X = int16_t(600 + 3 * k);
        ReplayRecord();
    }
    // A menu asked for: every pass draws.
    MatchState.MenuRequest = 2;
    for (int k = 0; k < 3; ++k) ProcessHighlights();
    // The bars move toward the fatigue by a tenth a frame at most.
    const ScreenZone& bar = Zones[size_t(SheetBarZone[0][15])];
    EXPECT_NEAR(bar.value, 0.35f, 1e-4f);
    for (int k = 0; k < 10; ++k) ProcessHighlights();
    EXPECT_NEAR(bar.value, 0.75f, 1e-4f);
    EXPECT_EQ(ViewWidth, 640);
    EXPECT_EQ(ViewHeight, 480);
    EXPECT_EQ(DisplayState, 0);
    EXPECT_EQ(LutSet, 1);
    EXPECT_EQ(PendingResolution, large) << "the match view gets its resolution back";
    // The background covers the screen and the pointer is on it.
    int blank = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            blank += ViewBitmap->pixels[size_t(y + 64) * ViewBitmap->bytesPerLine + size_t(x + 64)] == 0;
    EXPECT_LT(blank, 640 * 480 / 100);
    if (const char* dir = std::getenv("TARROWBY_FRAME_DIR")) {
        std::vector<uint8_t> tga(18, 0);
        tga[2] = 2;
        PutU16LE(&tga[12], 640);
        PutU16LE(&tga[14], 480);
        tga[16] = 24;
        tga[17] = 0x20;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint8_t i =
                    ViewBitmap->pixels[size_t(y + 64) * ViewBitmap->bytesPerLine + size_t(x + 64)];
                for (int c = 2; c >= 0; --c) {
                    const uint8_t v = HighlightPalette[size_t(3 * i + c)];
                    tga.push_back(uint8_t((v << 2) | (v >> 4)));
                }
            }
        std::ofstream(std::string(dir) + "/analysis.tga", std::ios::binary)
            .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
    }
    ReplayFree();
}

// The match frame as the full view draws it, with and without what is written over it.
TEST_F(HighlightsTest, TheMatchFrameCarriesItsOverlays) {
    GetEnterGameInfo()[kInfoHighlightsOnly] = 0;
    HostSetPumpHook([] { HostFireTimer(1); });
    Start();
    for (int f = 0; f < kFigures; ++f) MatchPlayer[size_t(f)].Clip = -1;
    MatchPlayer[kBallFigure].X = 796;
    MatchPlayer[kBallFigure].Y = 1082;
    std::snprintf(MatchPlayer[2].Name, sizeof MatchPlayer[2].Name, "Aplayer2");
    MatchState.LastTeamToucher = {-1, -1};
    SetCameraViewNumber(5);
    for (int k = 0; k < 100; ++k) UpdateCamera();
    const auto frame = [] {
        DrawMatchFrame();
        std::vector<uint8_t> p;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                p.push_back(ViewBitmap->pixels[size_t(y + 64) * ViewBitmap->bytesPerLine + size_t(x + 64)]);
        return p;
    };
    const std::vector<uint8_t> bare = frame();
    MatchState.ClockRunning = 1;
    MatchState.PeriodLength = 15000;
    MatchState.PeriodClock = 7000;
    MatchState.Goals = {1, 0};
    ScoreFlashCount = 1;
    ScoreFlashRecord& r = ScoreFlashes[0];
    r.fill(0);
    WriteBits(r.data(), ScoreFlashBits::Kind, 1);
    WriteBits(r.data(), ScoreFlashBits::Club, 3);
    WriteBits(r.data(), ScoreFlashBits::Goals, 2);
    WriteBits(r.data(), ScoreFlashBits::Minute, 10);
    WriteBits(r.data(), ScoreFlashBits::OtherClub, 4);
    WriteBits(r.data(), ScoreFlashBits::Player, uint32_t(-1));
    ResetScoreFlashCaptions();
    StepScoreFlashCaptions();
    ASSERT_EQ(CaptionIndex, 0);
    InfoBar(INFOBAR_GOAL, 2, 0);
    for (int k = 0; k < 49; ++k) SlideInfoBar();
    const std::vector<uint8_t> shown = frame();
    const auto changed = [&](int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += shown[size_t(y * 640 + x)] != bare[size_t(y * 640 + x)];
        return n;
    };
    EXPECT_GT(changed(0, 0, 300, 30), 200) << "the score box";
    EXPECT_GT(changed(560, 0, 80, 30), 50) << "the clock";
    EXPECT_GT(changed(200, 34, 240, 30), 200) << "the information bar";
    EXPECT_GT(changed(8, 400, 624, 72), 2000) << "the caption";
    EXPECT_EQ(changed(0, 120, 640, 260), 0) << "nothing else";
    if (const char* dir = std::getenv("TARROWBY_FRAME_DIR")) {
        std::vector<uint8_t> tga(18, 0);
        tga[2] = 2;
        PutU16LE(&tga[12], 640);
        PutU16LE(&tga[14], 480);
        tga[16] = 24;
        tga[17] = 0x20;
        for (uint8_t i : shown)
            for (int c = 2; c >= 0; --c) {
                const uint8_t v = GamePalette[size_t(3 * i + c)];
                tga.push_back(uint8_t((v << 2) | (v >> 4)));
            }
        std::ofstream(std::string(dir) + "/matchframe.tga", std::ios::binary)
            .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
    }
    EndScoreFlashCaption();
    ScoreFlashCount = 0;
}

// On the analysis screen the day's captions slide through their window from its right edge; one that has
// gone by ends there (the 3D view's own ending never runs on this screen), so the next one comes.
TEST_F(HighlightsTest, TheAnalysisScreensCaptionsSlideThroughTheirWindowOneAfterAnother) {
    HostSetPumpHook([] { HostFireTimer(1); });
    Start();
    ScoreFlashCount = 2;
    for (int i = 0; i < 2; ++i) {
        ScoreFlashRecord& r = ScoreFlashes[size_t(i)];
        r.fill(0);
        WriteBits(r.data(), ScoreFlashBits::Kind, 1);
        WriteBits(r.data(), ScoreFlashBits::Club, uint32_t(3 + 2 * i));
        WriteBits(r.data(), ScoreFlashBits::Goals, 1);
        WriteBits(r.data(), ScoreFlashBits::Minute, 10);
        WriteBits(r.data(), ScoreFlashBits::OtherClub, uint32_t(4 + 2 * i));
        WriteBits(r.data(), ScoreFlashBits::Player, uint32_t(-1));
    }
    ResetScoreFlashCaptions();
    MatchState.ClockRunning = 1;
    MatchState.PeriodLength = 15000;
    MatchState.PeriodClock = 4000; // minute 12
    MatchState.MenuRequest = 2;    // every pass draws
    const auto window = [] {
        uint64_t h = 1469598103934665603ull;
        for (int y = 333; y < 333 + 16; ++y)
            for (int x = 126; x < 126 + 388; ++x) {
                h ^= ViewBitmap->pixels[size_t(y + 64) * ViewBitmap->bytesPerLine + size_t(x + 64)];
                h *= 1099511628211ull;
            }
        return h;
    };
    std::vector<int32_t> shown;
    std::vector<uint64_t> pictures[2];
    for (int pass = 0; pass < 20000 && !(shown.size() == 2 && CaptionActive == 0); ++pass) {
        ProcessHighlights();
        if (CaptionActive == 0) continue;
        if (shown.empty() || shown.back() != CaptionIndex) shown.push_back(CaptionIndex);
        if (shown.size() <= 2) pictures[shown.size() - 1].push_back(window());
    }
    ASSERT_EQ(shown, (std::vector<int32_t>{0, 1}))
        << "each caption once, the second after the first has gone";
    EXPECT_EQ(CaptionActive, 0) << "the second ends too";
    for (const std::vector<uint64_t>& p : pictures) {
        const std::set<uint64_t> distinct(p.begin(), p.end());
        EXPECT_GT(distinct.size(), 100u) << "the strip moves through the window";
    }
    ScoreFlashCount = 0;
}

// On a day without score flashes no caption ever takes the foot of the view: the corner names are
// drawn on every frame of the match.
TEST_F(HighlightsTest, OnADayWithoutScoreFlashesTheCornerNamesAreDrawnAtEveryMinute) {
    GetEnterGameInfo()[kInfoHighlightsOnly] = 0;
    HostSetPumpHook([] { HostFireTimer(1); });
    Start();
    for (int f = 0; f < kFigures; ++f) MatchPlayer[size_t(f)].Clip = -1;
    SetCameraViewNumber(5);
    for (int k = 0; k < 100; ++k) UpdateCamera();
    ScoreFlashCount = 0;
    ResetScoreFlashCaptions();
    MatchState.ClockRunning = 1;
    MatchState.PeriodLength = 4500;
    const auto corners = [] {
        DrawMatchFrame();
        std::vector<uint8_t> p;
        for (int y = 400; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                p.push_back(ViewBitmap->pixels[size_t(y + 64) * ViewBitmap->bytesPerLine + size_t(x + 64)]);
        return p;
    };
    MatchState.LastTeamToucher = {-1, -1};
    const std::vector<uint8_t> bare = corners();
    const auto changed = [&](const std::vector<uint8_t>& shown, int x0, int w) {
        int n = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = x0; x < x0 + w; ++x) n += shown[size_t(y * 640 + x)] != bare[size_t(y * 640 + x)];
        return n;
    };
    MatchState.LastTeamToucher = {2, 20};
    MatchState.LastToucher = 20;
    for (int minute = 0; minute < 90; ++minute) {
        MatchState.Period = minute < 45 ? 0 : 1;
        MatchState.PeriodClock = uint32_t((minute % 45) * 100);
        StepScoreFlashCaptions();
        ASSERT_EQ(CaptionIndex, -1) << minute;
        const std::vector<uint8_t> shown = corners();
        ASSERT_GT(changed(shown, 0, 320), 50) << "side A's corner at minute " << minute;
        ASSERT_GT(changed(shown, 320, 320), 50) << "side B's corner at minute " << minute;
    }
}

} // namespace
