// What the match view writes over the picture: the information bar's texts and slide, the score box,
// the clock and its minute in the shoot-out, the corner names, the markers, the captions of the day's
// other matches at their minutes in sorted order, and the name or number labels in both view sizes.
// With TARROWBY_FRAME_DIR set the drawn overlays are also written there as TGA pictures to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "database/funcs.h"
#include "database/handover.h"
#include "database/teamnumbers.h"
#include "database/texts.h"
#include "host/hostcontrol.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/view/captions.h"
#include "mq/view/fontgame.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/viewtest.h"
#include "mqdata/kitdata.h"
#include "platform/bytes.h"
#include "platform/timerint.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/ticker.h"
#include "support/database.h"
#include "support/fatal.h"

namespace {

namespace SF = ScoreFlashBits;

// The values AddFlash packs into a record. The goals belong to club and otherGoals to other; away
// tells that club is the visiting side. A player of -1 stands for no known player.
struct Flash {
    int kind, club, goals, minute, away, other, otherGoals, event;
    int16_t player = -1;
};

// Writes the picture the view holds at 640 x 480 as a TGA in the frame folder, if one is given.
void WriteFrame(const char* name, const std::array<uint8_t, kPaletteBytes>& palette) {
    // Without the variable nothing is written, so an ordinary test run leaves no files.
    const char* dir = std::getenv("TARROWBY_FRAME_DIR");
    if (dir == nullptr) return;
    const int w = ViewWidth, h = ViewHeight;
    // An 18-byte TGA header: type 2 is uncompressed true colour, 24 the bits of a pixel, and 0x20
    // puts the first row at the top, which lets the loop below go downwards.
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;
    PutU16LE(&tga[12], uint16_t(w));
    PutU16LE(&tga[14], uint16_t(h));
    tga[16] = 24;
    tga[17] = 0x20;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The bitmap has a guard band on every side, so view pixel (0, 0) lies kGuardBand rows
            // and columns in.
            const uint8_t i =
                ViewBitmap
                    ->pixels[size_t(y + kGuardBand) * ViewBitmap->bytesPerLine + size_t(x + kGuardBand)];
            // TGA stores blue, green, red, so each palette triple is read backwards.
            for (int c = 2; c >= 0; --c) {
                const uint8_t v = palette[size_t(3 * i + c)];
                // Palette values have six bits. Repeating the top two at the bottom stretches them
                // to the full range: 63 becomes 252 | 3 = 255 and 0 stays 0.
                tga.push_back(uint8_t((v << 2) | (v >> 4)));
            }
        }
    std::ofstream(std::string(dir) + "/" + name + ".tga", std::ios::binary)
        .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
}

// Gives each test two named clubs, a 640 x 480 view with a guarded bitmap, and empty records for
// the bar, ticker and captions. Tests draw into the bitmap and then ask Changed where ink has
// landed.
class CaptionsTest : public ViewPlatformTest {
protected:
    // The match information is filled before the game environment is built, and the colour tables
    // and the bitmap come before any drawing.
    void SetUp() override {
        ViewPlatformTest::SetUp();
        ResetDatabaseState();
        ResetMatchStatics();
        uint8_t* info = ResetEnterGameInfo();
        DressViewRecord(info, 0, 1);
        Name(GetTeamInfo(info, 0) + kTeamName, "Alderwarren City");
        Name(GetTeamInfo(info, 1) + kTeamName, "Brackwell United");
        PutU16LE(info + kInfoNumAvailableSubs, 5);
        static const char* const kNames[2][3] = {{"Mallney", "Cressmere", "Middberry"},
                                                 {"Harlnock", "Rammick", "Reddill"}};
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kSquadFigures; ++i) {
                uint8_t* p = GetPlayerInfo(info, side, i);
                Name(p + kPlayerInfoName, i < 3 ? kNames[side][i] : ("Player" + std::to_string(i)).c_str());
                PutU16LE(p + kPlayerInfoShirt, uint16_t(i + 1));
                // Side B's figures start at 16, so figure 17 is its slot 1, Rammick. These names
                // repeat every three figures, unlike those in the match information, where slots
                // from 3 up are called Player3 and so on.
                std::snprintf(MatchPlayer[size_t(side * 16 + i)].Name, 20, "%s", kNames[side][i % 3]);
            }
        FirstInitGameEnvironment();
        BuildColourTables();
        SetView(640, 480);
        ScoreFlashCount = 0;
        TickerIndex = 0;
        ResetInfoBar();
        ResetScoreFlashCaptions();
        // Option 2 shows names; the label tests start cycling from here.
        NamesNumbersOption = 2;
        MatchFlags = 0;
    }
    // Labels and caption are released while the game environment still stands, and the base class,
    // set up first, is torn down last.
    void TearDown() override {
        FreePlayerLabels();
        EndScoreFlashCaption();
        bitmap_.reset();
        FirstDestroyGameEnvironment();
        ScoreFlashCount = 0;
        ResetDatabaseState();
        ViewPlatformTest::TearDown();
    }
    void SetView(int w, int h) {
        // The old bitmap goes before the new one is built. Assigning alone would have both alive
        // for a moment, with the old one destroyed after the new one was set up.
        bitmap_.reset();
        ViewWidth = w;
        ViewHeight = h;
        bitmap_ = std::make_unique<CanaryBitmap>(w + 2 * kGuardBand, h + 2 * kGuardBand);
    }
    // Clears the field first, so a shorter name leaves nothing of a longer one. A name that fills
    // the whole field gets no closing zero. Club names pass through here too, under the same size
    // limit.
    static void Name(uint8_t* at, const char* name) {
        std::memset(at, 0, kPlayerInfoNameSize);
        std::memcpy(at, name, std::min(std::strlen(name), kPlayerInfoNameSize));
    }
    // Takes the next slot and counts it. The record is zeroed first, so fields not written here,
    // such as the first leg's goals, are 0 until a test sets them afterwards.
    static void AddFlash(const Flash& f) {
        ScoreFlashRecord& r = ScoreFlashes[size_t(ScoreFlashCount++)];
        r.fill(0);
        WriteBits(r.data(), SF::Kind, uint32_t(f.kind));
        WriteBits(r.data(), SF::Club, uint32_t(f.club));
        WriteBits(r.data(), SF::Goals, uint32_t(f.goals));
        WriteBits(r.data(), SF::Minute, uint32_t(f.minute));
        WriteBits(r.data(), SF::Event, uint32_t(f.event));
        WriteBits(r.data(), SF::Side, uint32_t(f.away));
        WriteBits(r.data(), SF::Player, uint32_t(f.player));
        WriteBits(r.data(), SF::OtherClub, uint32_t(f.other));
        WriteBits(r.data(), SF::OtherGoals, uint32_t(f.otherGoals));
    }
    // The clock at the minute of a 45-minute half of 100 steps a minute.
    static void ClockAt(int minute) {
        // Minute 44 is step 4400 of period 0 and minute 60 is step 1500 of period 1. It holds for
        // minutes 0 to 89; 90 would wrap round to the start of the second half.
        MatchState.Period = minute < 45 ? 0 : 1;
        MatchState.PeriodLength = 4500;
        MatchState.PeriodClock = uint32_t((minute % 45) * 100);
        MatchState.ClockRunning = 1;
    }
    // Pixels of the view's rectangle that differ from the cleared picture.
    int Changed(int x, int y, int w, int h) {
        // Takes view coordinates and adds the guard band itself. It counts against a picture
        // cleared to 0, so a test has to call Clear before the drawing it wants to measure.
        int n = 0;
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c) n += bitmap_->at(c + kGuardBand, r + kGuardBand) != 0 ? 1 : 0;
        return n;
    }
    void Clear() { bitmap_->Clear(0); }
    std::unique_ptr<CanaryBitmap> bitmap_;
};

TEST_F(CaptionsTest, EachInfoBarKindBuildsItsText) {
    struct Row {
        int16_t kind, a, b;
        const char* text;
    };
    // The figures are match figures: 17 is side B's slot 1. For a substitution the first number
    // comes on and the second goes off. Kind 12 is accepted with an empty text, and its bar is
    // held like the others.
    const Row rows[] = {
        {INFOBAR_RESOLUTION, 800, 600, "800 x 600"},
        {INFOBAR_CORNER, 0, 0, "Corner Kick"},
        {INFOBAR_THROWIN, 0, 0, "Throw In"},
        {INFOBAR_OFFSIDE, 0, 0, "Offside"},
        {INFOBAR_PENALTY, 0, 0, "Penalty"},
        {INFOBAR_FREEKICK, 0, 0, "Freekick"},
        {INFOBAR_STARTPLAY, 0, 0, "Whistlego"},
        {INFOBAR_YELLOW, 1, 0, "Yellow Card for Cressmere"},
        {INFOBAR_RED, 17, 0, "Red Card for Rammick"},
        {INFOBAR_GOAL, 2, 0, "Goal scored by Middberry"},
        {INFOBAR_OWNGOAL, 16, 0, "Own Goal scored by Harlnock"},
        {INFOBAR_GOALKICK, 0, 0, "Goalkick"},
        {INFOBAR_SUBSTITUTION, 14, 1, "Player Off : Cressmere Player On : Middberry"},
        {12, 0, 0, ""},
        {INFOBAR_HANDBALL, 0, 0, "Handball"},
        {INFOBAR_PUSHING, 0, 0, "Pushing"},
        {INFOBAR_FOUL, 0, 0, "Foul"},
    };
    for (const Row& r : rows) {
        // Set to zero so that the full hold seen afterwards must come from this call and not from
        // the row before.
        InfoBarTime = 0;
        InfoBar(r.kind, r.a, r.b);
        EXPECT_STREQ(InfoBarText.data(), r.text) << r.kind;
        EXPECT_EQ(InfoBarTime, kInfoBarHold) << r.kind;
    }
    EXPECT_EQ(InfoBarSlide, 0) << "asking never moves the bar";
    // 16 and -2 lie just outside the accepted kinds at either end.
    EXPECT_FATAL(InfoBar(16, 0, 0), "Error: InfoBar\\(\\): unknown type \\(16\\)");
    EXPECT_FATAL(InfoBar(-2, 0, 0), "unknown type \\(-2\\)");
}

TEST_F(CaptionsTest, TheBarSlidesDownInFortyNineStepsHoldsAndGoesBackUp) {
    InfoBar(INFOBAR_CORNER, 0, 0);
    int steps = 0;
    // Counts the steps instead of assuming a size for each; the loop ends as soon as the bar is
    // fully down.
    while (InfoBarSlide < kInfoBarShown) {
        SlideInfoBar();
        ++steps;
    }
    EXPECT_EQ(steps, 49);
    // The box's top reaches 34 and its text 40.
    for (int k = 49; k < kInfoBarHold; ++k) SlideInfoBar();
    EXPECT_EQ(InfoBarSlide, kInfoBarShown);
    // The hold runs from the request, so the 49 steps down are part of it. At time 0 the bar is
    // still fully down, and only the next step starts it back, by 2.
    EXPECT_EQ(InfoBarTime, 0);
    SlideInfoBar();
    EXPECT_EQ(InfoBarSlide, kInfoBarShown - 2);
    // More steps than the way up needs, to show that the slide stops at 0 and doesn't go below it.
    for (int k = 0; k < 60; ++k) SlideInfoBar();
    EXPECT_EQ(InfoBarSlide, 0);
    DrawInfoBar();
    EXPECT_EQ(Changed(0, 0, 640, 480), 0) << "a hidden bar draws nothing";
}

TEST_F(CaptionsTest, ASecondBarWithinItsHoldStaysDownAndHoldsAfresh) {
    InfoBar(INFOBAR_FOUL, 0, 0);
    // Enough steps to be fully down, yet still within the first hold.
    for (int k = 0; k < 100; ++k) SlideInfoBar();
    EXPECT_EQ(InfoBarSlide, kInfoBarShown);
    InfoBar(INFOBAR_FREEKICK, 0, 0);
    EXPECT_EQ(InfoBarSlide, kInfoBarShown);
    // A full hold follows the second request, with nothing deducted for the 100 steps already
    // spent; what was left of the first would have run out on the way.
    for (int k = 0; k < kInfoBarHold; ++k) {
        SlideInfoBar();
        ASSERT_EQ(InfoBarSlide, kInfoBarShown) << k;
    }
    SlideInfoBar();
    EXPECT_EQ(InfoBarSlide, kInfoBarShown - 2);
    EXPECT_STREQ(InfoBarText.data(), "Freekick");
}

// Each score has two places, with the padding on the outer side: 3 leaves a space before it and 10
// fills both. The dash therefore keeps its place in the text.
TEST_F(CaptionsTest, TheScoreBoxWidensOnlyForTwoDigitScoresAndShowsTheShootOut) {
    struct Row {
        int a, b;
        const char* text;
    };
    for (const Row& r : {Row{0, 0, "Alderwarren City  0 - 0  Brackwell United"},
                         Row{3, 9, "Alderwarren City  3 - 9  Brackwell United"},
                         Row{10, 2, "Alderwarren City 10 - 2  Brackwell United"},
                         Row{1, 12, "Alderwarren City  1 - 12 Brackwell United"}}) {
        MatchState.Goals = {int16_t(r.a), int16_t(r.b)};
        EXPECT_EQ(ScoreBoxText(), r.text);
    }
    // The match score of 2 - 2 stays in its own field; in the shoot-out period the box reads the
    // other pair, 4 - 3.
    MatchState.Goals = {2, 2};
    MatchState.ShootOutGoals = {4, 3};
    MatchState.Period = kShootOutPeriod;
    EXPECT_EQ(ScoreBoxText(), "Alderwarren City  4 - 3  Brackwell United");
}

// In the small views our long names would run the score box into the clock: they give up words until
// the box ends short of it; at 640 x 480 they stand whole.
TEST_F(CaptionsTest, TheScoreBoxEndsShortOfTheClockInEveryView) {
    uint8_t* info = GetEnterGameInfo();
    for (const auto& [side, name] :
         {std::pair{0, "Wimbourne Wanderers Athletic"}, std::pair{1, "Kingsmarsh Rovers"}}) {
        std::memset(GetTeamInfo(info, side) + kTeamName, 0, kTeamNameSize);
        std::memcpy(GetTeamInfo(info, side) + kTeamName, name, std::strlen(name));
    }
    MatchState.Goals = {10, 12};
    ClockAt(44);
    // Runs one drawing by itself on a clean picture and returns the first and last column it
    // touched in the top 40 rows. If nothing was drawn the result is 640 and -1.
    const auto columns = [this](void (*draw)()) {
        Clear();
        FONT_SetCurrent(1);
        draw();
        int first = 640, last = -1;
        for (int x = 0; x < 640; ++x)
            if (Changed(x, 0, 1, 40) > 0) {
                first = std::min(first, x);
                last = x;
            }
        return std::pair{first, last};
    };
    for (int16_t width : {320, 360, 400, 512, 640}) {
        // Only the width the layout reads is changed. The bitmap stays 640 wide, so anything drawn
        // past the narrow view's edge is still found.
        ViewWidth = width;
        const int scoreEnd = columns(DrawScoreBox).second, clockStart = columns(DrawMatchClock).first;
        // At least two clear columns must lie between the box and the clock.
        EXPECT_LT(scoreEnd + 2, clockStart) << "a view " << width << " wide";
        // An undrawn box would end at -1 and pass the check above; this makes sure there was one.
        EXPECT_GT(scoreEnd, 100) << width;
    }
    EXPECT_EQ(FittedScoreBoxText(600), ScoreBoxText());
    // The names lose words from the end: Wanderers and Athletic on one side, Rovers on the other.
    EXPECT_EQ(FittedScoreBoxText(330), "Wimbourne 10 - 12 Kingsmarsh") << "a word at a time";
    // Down to a word each, the wider is abbreviated whole, never cut within its word.
    EXPECT_EQ(FittedScoreBoxText(250), "Wimbourne 10 - 12 KIN");
    EXPECT_EQ(FittedScoreBoxText(200), "WIM 10 - 12 KIN");
    EXPECT_EQ(FittedScoreBoxText(100), "WIM 10 - 12 KIN") << "no shorter than both abbreviations";
    // One name by itself.
    for (const auto& [name, room, fitted] :
         {std::tuple{"Alderwarren City", 400, "Alderwarren City"},
          std::tuple{"Alderwarren City", 120, "Alderwarren"}, std::tuple{"Alderwarren City", 60, "ALD"},
          std::tuple{"Alderwarren City", 1, "ALD"}, std::tuple{"St Kell  Rovers", 70, "St Kell"}})
        EXPECT_EQ(FitClubName(name, room, 1), fitted) << name << " in " << room;
    // While a replay shows, the box also ends short of the blinking "Replay" in the middle.
    for (int16_t width : {400, 512, 640}) {
        ViewWidth = width;
        MatchState.ReplayShowing = 1;
        // Tick 64 falls in the half of the blink in which the marker shows.
        TickCount = 64;
        const int scoreEnd = columns(DrawScoreBox).second, markerStart = columns(DrawReplayMarker).first;
        // Without a marker the start would be 640, and the next check would pass for nothing.
        ASSERT_LT(markerStart, 640) << "the marker is drawn";
        EXPECT_LT(scoreEnd + 2, markerStart) << "a view " << width << " wide, a replay showing";
        MatchState.ReplayShowing = 0;
    }
    ViewWidth = 640;
}

TEST_F(CaptionsTest, TheClockIsDrawnOnlyWhileItRunsAndNeverInTheShootOut) {
    // Looks only at the top right of the view, where the clock stands, and draws afresh for every
    // case.
    const auto clockDrawn = [this] {
        Clear();
        FONT_SetCurrent(1);
        DrawMatchClock();
        return Changed(560, 6, 80, 24) > 0;
    };
    ClockAt(30);
    EXPECT_TRUE(clockDrawn());
    MatchState.ClockRunning = 0;
    EXPECT_FALSE(clockDrawn()) << "before a centre kick or after a period's end";
    // Running again, so that the period alone is what hides the clock in the last check.
    MatchState.ClockRunning = 1;
    MatchState.Period = kShootOutPeriod;
    EXPECT_FALSE(clockDrawn());
}

TEST_F(CaptionsTest, TheClockSecondsByPeriodAndTheShootOutsLastMinute) {
    struct Row {
        uint8_t period;
        uint32_t clock, length;
        uint8_t extraTime;
        uint32_t seconds;
    };
    // A half is 2700 seconds and an extra period 900, scaled by clock / length: 7500 of 15000
    // gives 1350, and 5000 of 10000 in period 2 gives 5400 + 450 = 5850. Fractions are dropped, as
    // 14999 gives 2699. A length of 0 gives 0 seconds, and the shoot-out ignores its clock
    // altogether.
    const Row rows[] = {
        {0, 0, 15000, 0, 0},
        {0, 7500, 15000, 0, 1350},
        {0, 14999, 15000, 0, 2699},
        {1, 0, 15000, 0, 2700},
        {1, 15000, 15000, 0, 5400},
        {2, 5000, 10000, 1, 5850},
        {3, 10000, 10000, 1, 7200},
        {0, 100, 0, 0, 0},
        // The shoot-out: the tables end with extra time, so the match's last minute.
        {kShootOutPeriod, 123, 15000, 0, 90 * 60},
        {kShootOutPeriod, 123, 15000, 1, 120 * 60},
    };
    for (const Row& r : rows) {
        MatchState.Period = r.period;
        MatchState.PeriodClock = r.clock;
        MatchState.PeriodLength = r.length;
        MatchState.ExtraTimePlayed = r.extraTime;
        EXPECT_EQ(GetMatchClockSeconds(), r.seconds) << int(r.period) << " " << r.clock;
    }
}

TEST_F(CaptionsTest, TheShootOutGivesTheCaptionsTheMatchsLastMinute) {
    // A record of the 100th minute waits through 90 minutes; in a shoot-out after 90 minutes it still
    // waits, and after extra time it is due.
    AddFlash({1, 3, 1, 100, 0, 4, 0, 0});
    // The reset comes after the record is in, as in the other tests that show a caption.
    ResetScoreFlashCaptions();
    MatchState.Period = kShootOutPeriod;
    // The same step is tried twice with only this flag changed: the match's last minute is 90 and
    // then 120, and 100 lies between them.
    MatchState.ExtraTimePlayed = 0;
    StepScoreFlashCaptions();
    EXPECT_EQ(CaptionIndex, -1);
    MatchState.ExtraTimePlayed = 1;
    StepScoreFlashCaptions();
    EXPECT_EQ(CaptionIndex, 0);
}

TEST_F(CaptionsTest, CornerNamesAreTheLastTouchersSquadSlotsAndTheMarkersBlink) {
    // One figure for each side. Side B's 17 is its squad slot 1, since its figures start at 16.
    MatchState.LastTeamToucher = {2, 17};
    MatchState.LastToucher = 17;
    Clear();
    DrawCornerPlayers();
    EXPECT_GT(Changed(0, 440, 200, 40), 0);
    EXPECT_GT(Changed(440, 440, 200, 40), 0);
    // -1 is nobody, and 3 is a figure of side A, so in side B's place it names nobody either.
    MatchState.LastTeamToucher = {-1, 3}; // nobody of either side yet
    Clear();
    DrawCornerPlayers();
    EXPECT_EQ(Changed(0, 0, 640, 480), 0);
    // "Replay" and the change markers show for 64 ticks and hide for 64.
    MatchState.ReplayShowing = 1;
    // Only side A asks for a change, so the right-hand corner must stay empty even while the
    // markers show.
    MatchState.ChangeRequest = {1, 0};
    for (uint32_t tick : {64u, 0u}) {
        TickCount = tick;
        Clear();
        DrawReplayMarker();
        DrawChangeMarkers();
        const bool on = tick == 64;
        EXPECT_EQ(Changed(200, 0, 240, 40) > 0, on) << tick;
        EXPECT_EQ(Changed(0, 400, 60, 80) > 0, on) << tick;
        EXPECT_EQ(Changed(580, 400, 60, 80), 0) << "side B asked for nothing";
    }
}

TEST_F(CaptionsTest, ADayWithoutRecordsNeverShowsACaption) {
    ResetScoreFlashCaptions();
    for (int minute = 0; minute < 90; ++minute) {
        ClockAt(minute);
        StepScoreFlashCaptions();
        ASSERT_EQ(CaptionIndex, -1);
        ASSERT_EQ(CaptionActive, 0);
    }
    // With no record due, no caption bitmap is ever made.
    EXPECT_EQ(TickerBitmap, nullptr);
}

TEST_F(CaptionsTest, RecordsShowAtTheirMinutesOneEveryFourSecondsInSortedOrder) {
    // Unsorted, two at minute 20 (events 3 and 1), one at 5, one shoot-out result passed over.
    AddFlash({1, 3, 1, 20, 0, 4, 0, 3});
    AddFlash({4, 5, 0, 20, 1, 6, 2, 1});
    AddFlash({2, 7, 1, 5, 0, 8, 0, 0});
    AddFlash({7, 9, 2, 21, 0, 10, 2, 0});
    AddFlash({3, 11, 1, 30, 1, 12, 1, 0});
    // A start other than 0, so that the caption times have to be counted from the current tick.
    TickCount = 1000;
    ResetScoreFlashCaptions();
    std::vector<std::pair<int, int>> shown; // (minute, kind)
    int last = -1;
    // 500 steps make a minute, so 40000 steps run through minutes 0 to 79, well past the last
    // record.
    for (int step = 0; step < 40000; ++step) {
        ClockAt(step / 500);
        StepScoreFlashCaptions();
        // A caption stays up for many steps; it is noted only when the index changes.
        if (CaptionIndex >= 0 && CaptionIndex != last) {
            const ScoreFlashRecord& r = ScoreFlashes[size_t(CaptionIndex)];
            // The first of the pair is the step, so minute 5 is noted as 2500. The kind tells the
            // records apart, as no two share one.
            shown.emplace_back(step, int(ReadBits(r.data(), SF::Kind)));
            EXPECT_GE(step / 500, int(ReadBits(r.data(), SF::Minute)));
            EXPECT_NE(TickerBitmap, nullptr);
        }
        last = CaptionIndex;
        // One draw a step and a tick every other step.
        if (CaptionIndex >= 0) DisplayEvent2(CaptionIndex);
        if (step % 2 == 1) TickCount = TickCount + 1;
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].second, 2) << "minute 5 first";
    EXPECT_EQ(shown[1].second, 4) << "then minute 20's event 1";
    EXPECT_EQ(shown[2].second, 1) << "then its event 3, four seconds later";
    EXPECT_EQ(shown[3].second, 3);
    EXPECT_EQ(shown[0].first, 5 * 500);
    EXPECT_EQ(shown[1].first, 20 * 500);
    // A tick passes every second step, so kCaptionTicks ticks take twice as many steps; the
    // tolerance covers the steps around the start and end.
    EXPECT_NEAR(shown[2].first - shown[1].first, 2 * kCaptionTicks, 4) << "four seconds of ticks";
    EXPECT_EQ(shown[3].first, 30 * 500);
    // The index counts records dealt with, not captions shown: four shown and the shoot-out result
    // passed over.
    EXPECT_EQ(TickerIndex, 5) << "each record once, the shoot-out's too";
}

TEST_F(CaptionsTest, TheTickerTextAndTheCaptionOfEachKind) {
    // The player's surname is entry 7 of the table, which the next line fills, so the scorer's
    // name comes from the database and not from the match figures.
    const int16_t scorer = AddFullPlayer({.surname = 7});
    std::snprintf(SurnameTable.data() + 7 * kSurnameSize, kSurnameSize, "Pellingham");
    struct Row {
        int kind, away;
        const char* detail;
    };
    const Row rows[] = {{1, 0, "Pellingham 23"},
                        {2, 1, "Pellingham 23 pen"},
                        {3, 0, "Pellingham 23 o.g."},
                        {4, 1, "Pellingham sent off 23"},
                        {5, 0, "Pellingham missed pen 23"},
                        {6, 1, "Pellingham stretchered off 23"}};
    // The second-leg flag brings the bracketed total: 2 goals and 1 from the first leg against 1
    // and 0 gives (3-1), turned round to (1-3) when the club is away.
    MatchFlags = 1u << MF::SecondLeg;
    for (const Row& r : rows) {
        ScoreFlashCount = 0;
        AddFlash({r.kind, 3, 2, 23, r.away, 4, 1, 0, scorer});
        // Written after AddFlash, which zeroes the whole record.
        WriteBits(ScoreFlashes[0].data(), SF::FirstLegGoals, 1);
        // Emptied so that the text compared below can only come from this call.
        TickerText.fill('\0');
        DisplayEvent2Text(0);
        // Records hold club numbers, which must be turned into team numbers before a name can be
        // looked up.
        const std::string a = TBX_GetTeamName(GetClubTeamNumber(3));
        const std::string b = TBX_GetTeamName(GetClubTeamNumber(4));
        const std::string expected = r.away == 0 ? a + " 2  " + b + " 1   (3-1)   " + r.detail
                                                 : b + " 1  " + a + " 2   (1-3)   " + r.detail;
        EXPECT_EQ(std::string(TickerText.data()), expected) << r.kind;
    }
    // The caption drawn at the foot of the view, and its first draw after the end tick ends it.
    ScoreFlashCount = 0;
    AddFlash({1, 3, 2, 23, 0, 4, 1, 0, scorer});
    ResetScoreFlashCaptions();
    // The caption starts at this tick, so its last is 500 + kCaptionTicks and the draw one tick
    // later finds it over.
    TickCount = 500;
    ClockAt(23);
    StepScoreFlashCaptions();
    ASSERT_EQ(CaptionIndex, 0);
    Clear();
    DisplayEvent2(0);
    const int h = FONT_GetItem(1).cellHeight;
    // The caption's strip is measured from the font's cell height; the check after it makes sure
    // that nothing was drawn higher up.
    EXPECT_GT(Changed(8, 480 - 4 * h - 16, 624, 4 * h + 8), 1000);
    EXPECT_EQ(Changed(0, 0, 640, 480 - 4 * h - 16), 0);
    TickCount = 500 + kCaptionTicks + 1;
    DisplayEvent2(0);
    EXPECT_EQ(CaptionActive, 0);
    // Kind 0 has no caption, and a record holding it stops the game instead of giving an empty
    // text.
    EXPECT_FATAL(([] {
                     ScoreFlashCount = 0;
                     AddFlash({0, 3, 2, 23, 0, 4, 1, 0});
                     DisplayEvent2Text(0);
                 }()),
                 "ERROR:DisplayEvent2 default case hit, event=0");
}

TEST_F(CaptionsTest, LabelsInTheLargeViewAreNamesOrNumbersInFontZero) {
    InitPlayerNamesA();
    ASSERT_NE(LabelStrip, nullptr);
    EXPECT_EQ(int32_t(LabelStrip->height), FONT_GetItem(0).cellHeight);
    // Label 0 is side A's slot 0 and label 16 side B's, the same numbering as the match figures.
    EXPECT_EQ(LabelWidth[0], FONT_TextWidth("Mallney", 0));
    EXPECT_EQ(LabelWidth[16], FONT_TextWidth("Harlnock", 0));
    // The labels lie end to end in one strip, each starting where the one before it ends, so a
    // wrong width would shift all those after it.
    for (int k = 1; k < kLabels; ++k)
        EXPECT_EQ(LabelX[size_t(k)], LabelX[size_t(k - 1)] + LabelWidth[size_t(k - 1)]);
    EXPECT_EQ(LabelWidth[32], 1) << "the officials' labels are empty, a pixel wide";
    // F3: numbers, nothing, names again.
    CycleNamesNumbers();
    EXPECT_EQ(NamesNumbersOption, 0);
    CycleNamesNumbers();
    EXPECT_EQ(NamesNumbersOption, 1);
    // Option 1 is the one with numbers, and slot 9 wears shirt 10.
    EXPECT_EQ(LabelWidth[9], FONT_TextWidth("10", 0));
    CycleNamesNumbers();
    EXPECT_EQ(NamesNumbersOption, 2);
}

TEST_F(CaptionsTest, TheSmallViewAlternatesNumbersAndNothingAndBlanksNumbersWithoutADigit) {
    SetView(320, 200);
    uint8_t* info = GetEnterGameInfo();
    // These are labels 3 and 20, as side B's slot 4 comes after the 16 of side A. Neither number
    // has a picture in the small digits.
    PutU16LE(GetPlayerInfo(info, 0, 3) + kPlayerInfoShirt, 0);
    PutU16LE(GetPlayerInfo(info, 1, 4) + kPlayerInfoShirt, 99);
    NamesNumbersOption = 2;
    CycleNamesNumbers();
    EXPECT_EQ(NamesNumbersOption, 0);
    CycleNamesNumbers();
    EXPECT_EQ(NamesNumbersOption, 1);
    CycleNamesNumbers();
    EXPECT_EQ(NamesNumbersOption, 0) << "names are not offered";
    // Goes from 0 to 1, so that the strip examined below is the one with numbers.
    CycleNamesNumbers();
    const MGraphicEntry& digits = MGraphGetItem(MG_6HIGH);
    ASSERT_NE(LabelStrip, nullptr);
    EXPECT_EQ(int32_t(LabelStrip->width), kLabels * digits.width);
    // Counts the inked pixels of one label. In the small view all cells are as wide as a digit
    // picture, so cell k starts at k times that width.
    const auto cellInk = [&](int k) {
        int n = 0;
        for (int y = 0; y < digits.height; ++y)
            for (int x = 0; x < digits.width; ++x)
                n +=
                    LabelStrip->pixels[size_t(y) * LabelStrip->bytesPerLine + size_t(k * digits.width + x)] !=
                    0;
        return n;
    };
    EXPECT_GT(cellInk(0), 0);
    EXPECT_EQ(cellInk(3), 0) << "shirt 0 has no digit picture";
    EXPECT_EQ(cellInk(20), 0) << "nor has shirt 99";
    // The neighbour of the blank label 20 has its digit, so a blank cell doesn't upset those after
    // it.
    EXPECT_GT(cellInk(21), 0);
    EXPECT_EQ(cellInk(32), 0);
}

TEST_F(CaptionsTest, OverlaysLookRight) {
    const int16_t scorer = AddFullPlayer({.surname = 7});
    std::snprintf(SurnameTable.data() + 7 * kSurnameSize, kSurnameSize, "Pellingham");
    // An away club's penalty, at the minute the clock is set to below, so that a single step
    // brings the caption up.
    AddFlash({2, 3, 2, 23, 1, 4, 1, 0, scorer});
    ResetScoreFlashCaptions();
    MatchState.Goals = {1, 0};
    MatchState.LastTeamToucher = {2, 17};
    MatchState.LastToucher = 2;
    ClockAt(23);
    TickCount = 64;
    StepScoreFlashCaptions();
    InfoBar(INFOBAR_GOAL, 2, 0);
    // 49 steps bring the bar fully down, so it is in the picture at its final place.
    for (int k = 0; k < 49; ++k) SlideInfoBar();
    // Something to see through the boxes.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            bitmap_->at(x + kGuardBand, y + kGuardBand) = uint8_t(17 + (x / 40 + y / 40) % 2 * 6);
    DrawInfoBar();
    DrawScoreBox();
    DrawMatchClock();
    DisplayEvent2(CaptionIndex);
    // This is the part the test can judge itself: no overlay wrote outside the bitmap. The look of
    // the picture is left to whoever opens the file, written only when a folder is given.
    EXPECT_TRUE(bitmap_->BorderIntact());
    WriteFrame("overlays", GamePalette);
}

} // namespace
