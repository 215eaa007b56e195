// The watched match's driver on sides made by hand: the halves, the breaks, extra time and the
// shoot-out, paced by a clock that moves one tick at each wait. The step is the test's own, so the
// match is goalless unless the test scores, takes a man off or watches the ticker.
#include "predict/watchedmatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "database/screendata.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "matchtest.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/scoreflash.h"
#include "predict/shootout.h"
#include "predict/ticker.h"
#include "predict/watchedstep.h"
#include "support/arena.h"
#include "support/tactics.h"
#include "support/tempdir.h"

namespace {

constexpr const char kLines[] =
    "0001<1> kick off.\n0006Half time.\n0007Full time.\n0292Extra time.\n"
    "0113C0113 <1>\n0115C0115\n0116C0116\n0117C0117\n0118C0118\n0144C0144 <1>\n0171C0171 <1> <2>\n"
    "0230C0230 <1>\n0231C0231 <1> <2>\n0232C0232\n0233C0233 <1>\n0234C0234\n0235C0235 <1> <2>\n"
    "0236C0236 <1> <2>\n0270C0270\n0271C0271 <1> <2>\n0272C0272 <1> <2>\n0273C0273 <1> <2>\n"
    "0276C0276 <1> <2>\n0277C0277 <1> <2>\n0279C0279\n0281C0281 <1>\n0290C0290 <1>\n0291C0291 <1> <2>\n"
    "9999\n";

// The commentary lines drawn (those the test's file marks with a C), each once however many frames
// drew it.
std::vector<std::string>& ShownLines() {
    static std::vector<std::string> lines;
    return lines;
}
void RecordText(int16_t, int16_t, const char* text, uint16_t) {
    if (text == nullptr || text[0] != 'C') return;
    if (ShownLines().empty() || ShownLines().back() != text) ShownLines().push_back(text);
}

class WatchedMatchTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // One set with the standard tactics and a small commentary file.
        tactics.reset();
        if (!IsMemoryInitialised()) {
            InitMemory(256);
            madeArena_ = true;
        }
        std::string error;
        const std::string text = kLines;
        ASSERT_TRUE(WritePakSet(dir / "watched",
                                {{kTacticsFileName, StandardTacticsFile()},
                                 {kCommentaryFileName, std::vector<uint8_t>(text.begin(), text.end())}},
                                PAK_STORE_RAW, &error))
            << error;
        HostSetDrive('W', DRIVE_FIXED, dir.path());
        PakFileInit();
        PakAddFile("W:\\watched");
        PakFileAddDone();
        // A display that shows nothing, on a clock that moves one tick at each wait.
        SetMatchMenuCalls(
            {[] { ++TickCount; }, [] {}, [] {},
             [](int16_t* x, int16_t* y, int32_t* buttons) { *x = *y = 0, *buttons = 0; }, [] {}, [] {},
             [](int16_t, int16_t, int16_t, int16_t, uint16_t) {}, [](int16_t, int32_t) {}, [](int16_t) {},
             [](int16_t, int16_t, int16_t, int16_t) {}, RecordText,
             [](int16_t, int16_t, int16_t, uint16_t) {}, [](int16_t, int16_t, int16_t, uint16_t) {},
             [](int16_t) {},
             [](int16_t, int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t, int16_t) {}});
        WatchedStepCall = [] {};
        FillSides();
        Football_LoadTeamTactic(0);
        Football_LoadTeamTactic(1);
        SetMatchFlag(MF::HumanPlays, 1);
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag2(MF2::QuietMatch, 0);
        MatchOutcome = kOutcomeUndecided;
        PostMatchFlags = 0;
        ShownLines().clear();
    }
    void TearDown() override {
        WatchedStepCall = WatchedStep;
        g_step = nullptr;
        ScoreFlashCount = 0;
        TickerMatchCount = 0;
        SetMatchMenuCalls({});
        if (PakFileStatus() != 0) PakFileUninit();
        if (madeArena_) ReleaseArena();
        MatchTest::TearDown();
    }
    // The match with the rules given; the ticks it took.
    uint32_t Watch(int16_t code, int16_t extraTime, int16_t penalties) {
        const uint32_t start = TickCount;
        EXPECT_EQ(PlayWatchedMatch(clubs[0], clubs[1], code, extraTime, 0, penalties, 0), 1);
        return TickCount - start;
    }
    // Each step of the match is the test's own: the driver's tests play no football.
    static void RunStep(std::function<void()> step) {
        g_step = std::move(step);
        WatchedStepCall = [] { g_step(); };
    }
    static inline std::function<void()> g_step;
    TempDir dir;
    bool madeArena_ = false;
};

// Nine steps for each minute value the clock shows: 0-45 and 45-90, and in extra time 90-105 and
// 105-120; each minute lasts at least the Normal pace's 60 ticks.
TEST_F(WatchedMatchTest, EachPeriodPlaysNineStepsAMinuteOnTheClock) {
    struct Case {
        const char* what;
        int16_t extraTime, penalties;
        int steps;
        bool extraTimeBegun, shootOut;
        uint8_t outcome;
    };
    const Case cases[] = {
        {"no rules: the score decides", 0, 0, 92 * 9, false, false, 2},
        {"level with extra time", 1, 0, (92 + 32) * 9, true, false, 2},
        {"level after extra time: the shoot-out", 1, 1, (92 + 32) * 9, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMatchFlag(MF::HumanPlays, 1);
        SetMatchFlag(MF::Shown, 1);
        MatchOutcome = kOutcomeUndecided;
        const uint32_t ticks = Watch(0, c.extraTime, c.penalties);
        EXPECT_EQ(WatchedStepsPlayed, c.steps);
        EXPECT_GE(ticks, uint32_t(c.steps / 9 * 60));
        EXPECT_EQ(MatchMinute >= 120, c.extraTimeBegun) << int(MatchMinute);
        if (c.shootOut)
            EXPECT_TRUE(MatchOutcome == 0 || MatchOutcome == 1) << "a shoot-out leaves a winner";
        else
            EXPECT_EQ(MatchOutcome, c.outcome);
        EXPECT_EQ((PostMatchFlags >> 3) & 0x0F, 4) << "the post-match screens' bits of a watched match";
        EXPECT_EQ(CommentaryBuffer, nullptr) << "the commentary freed";
        EXPECT_EQ(PressedButton, -1);
    }
}

// The home side scores once in the first half: the score decides, whatever the tie rules.
TEST_F(WatchedMatchTest, AScoreThatDiffersAfterNinetyMinutesEndsTheMatch) {
    RunStep([] {
        if (MatchMinute == 10 && SimSide(0).Get(PS::Goals) == 0) SimSide(0).Set(PS::Goals, 1);
    });
    Watch(0, 1, 1);
    EXPECT_EQ(WatchedStepsPlayed, 92 * 9) << "no extra time";
    EXPECT_EQ(MatchFlag(MF::ExtraTimeBegun), 0);
    EXPECT_EQ(MatchFlag(MF::ShootOutPlayed), 0);
    EXPECT_EQ(MatchOutcome, 0);
}

// Two men taken off in the first half add two minutes to it; the second half still starts from 45.
TEST_F(WatchedMatchTest, MenTakenOffAddTheirMinutesToTheHalf) {
    static int lastFirstHalfMinute;
    static int firstSecondHalfMinute;
    lastFirstHalfMinute = 0;
    firstSecondHalfMinute = -1;
    RunStep([] {
        if (MatchFlag(MF::EndsChanged) == 0) {
            lastFirstHalfMinute = MatchMinute;
            if (MatchMinute == 20 && IsOnPitch(0, 9)) TakePlayerOff(0, 9, kCarriedOff);
            if (MatchMinute == 30 && IsOnPitch(1, 9)) TakePlayerOff(1, 9, kCarriedOff);
        } else if (firstSecondHalfMinute < 0) {
            firstSecondHalfMinute = MatchMinute;
        }
    });
    Watch(0, 0, 0);
    EXPECT_EQ(lastFirstHalfMinute, 47);
    EXPECT_EQ(firstSecondHalfMinute, 45);
    EXPECT_EQ(WatchedStepsPlayed, (48 + 46) * 9);
}

// The day's other fixtures left score flashes: each comes out once its minute is reached, one a step,
// and all are out by the end. The ratings are counted every fifth minute whichever panel is shown.
TEST_F(WatchedMatchTest, TheDaysOtherScoresAreRevealedAtTheirMinutesOneAStep) {
    const int minutes[] = {3, 3, 3, 40, 70};
    ScoreFlashCount = 0;
    for (int minute : minutes) {
        MatchMinute = uint8_t(minute - 1);
        PeriodEndMinute = 91;
        LogScoreFlash(int(ScoreFlashKind::Goal), 0, 9);
        ++MatchEventNumber;
    }
    TickerMatchCount = 1;
    static std::vector<std::pair<int, int>> seen; // (minute, records out) at each step
    seen.clear();
    static bool ratedAtFive;
    ratedAtFive = false;
    RunStep([] {
        seen.push_back({MatchMinute, TickerIndex});
        if (MatchMinute == 6) ratedAtFive = SimPlayer(0, 9).Get(PP::MatchRating) != 0;
    });
    Watch(0, 0, 0);
    EXPECT_EQ(MatchFlag2(MF2::LatestScoresView), 1);
    EXPECT_EQ(TickerIndex, 5);
    for (size_t k = 1; k < seen.size(); ++k) {
        const auto [minute, out] = seen[k];
        int due = 0;
        for (int m : minutes) due += m <= minute;
        EXPECT_LE(out, due) << "step " << k << ", minute " << minute;
        EXPECT_LE(out - seen[k - 1].second, 1) << "step " << k;
    }
    // The three of minute 3 come out as it is reached and over the two steps after, one each.
    const auto firstAt3 = std::find_if(seen.begin(), seen.end(), [](auto v) { return v.first == 3; });
    ASSERT_LT(firstAt3 + 2, seen.end());
    EXPECT_EQ(firstAt3[0].second, 1);
    EXPECT_EQ(firstAt3[1].second, 2);
    EXPECT_EQ(firstAt3[2].second, 3);
    EXPECT_TRUE(ratedAtFive);
}

// The lines of the changes of men and of the shoot-out, in the shown match only.
class ShownLinesTest : public WatchedMatchTest {
protected:
    void SetUp() override {
        WatchedMatchTest::SetUp();
        SetUpSides();
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag2(MF2::QuietMatch, 0);
        SetMatchFlag2(MF2::LiveCommentary, 1);
        LoadCommentary(&CommentaryBuffer);
    }
    void TearDown() override {
        if (CommentaryBuffer != nullptr) FreeMem(&CommentaryBuffer);
        WatchedMatchTest::TearDown();
    }
    static std::string Codes() {
        std::string codes;
        for (const std::string& line : ShownLines()) codes += line.substr(1, 4) + " ";
        return codes;
    }
    static void CheckFilled() {
        for (const std::string& line : ShownLines()) EXPECT_EQ(line.find('<'), std::string::npos) << line;
    }
};

TEST_F(ShownLinesTest, EachChangeOfMenIsTold) {
    struct Case {
        const char* what;
        int substitutionsUsed;
        bool keeper, injured;
        const char* codes;
    };
    const Case cases[] = {
        {"a man off, one on", 0, false, false, "0230 0231 "},
        {"no substitute left, a man short", 3, false, false, "0232 0234 "},
        {"no substitute left after an injury: the men left", 3, false, true, "0232 0233 "},
        {"the keeper off, the reserve keeper on", 0, true, false, "0230 0235 "},
        {"the keeper off, nobody to come: a man goes in goal", 3, true, false, "0236 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpSides();
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag2(MF2::LiveCommentary, 1);
        SimSide(0).Set(PS::SubstitutionsUsed, c.substitutionsUsed);
        ShownLines().clear();
        const int off = c.keeper ? SimSide(0).Get(PS::Keeper) : 9;
        SimPlayer(0, off).Set(PP::InjuryState, c.injured ? 2 : 0);
        TakePlayerOff(0, off, kCarriedOff);
        if (c.keeper) {
            int outfield = -1;
            EXPECT_GE(ReplaceGoalkeeper(0, &outfield), 0);
        } else {
            SubstitutePlayer(0, off);
        }
        EXPECT_EQ(Codes(), c.codes);
        CheckFilled();
    }
    // Unseen, nothing is told.
    SetUpSides();
    SetMatchFlag(MF::Shown, 0);
    ShownLines().clear();
    TakePlayerOff(0, 9, kCarriedOff);
    SubstitutePlayer(0, 9);
    EXPECT_TRUE(ShownLines().empty());
}

// The home side kicks first and scores three; the away side misses three and is out after its third.
TEST_F(ShownLinesTest, AShootOutTellsEveryKickAndItsWinner) {
    ScriptScope script({0, 0, 2, 0, 2, 0, 2});
    DoPenaltyShootOut();
    EXPECT_EQ(MatchOutcome, 0);
    const std::string codes = Codes();
    // Each kick: its round's line, the run-up, then the goal or one of the misses.
    std::string expected = "0270 ";
    const char* rounds[] = {"0271", "0272", "0273"};
    std::vector<std::string> misses;
    for (const std::string& line : ShownLines()) {
        const std::string code = line.substr(1, 4);
        if (code == "0113" || code == "0115" || code == "0116" || code == "0117" || code == "0118")
            misses.push_back(code + " ");
    }
    ASSERT_EQ(misses.size(), 3u) << codes;
    for (int round = 0; round < 3; ++round) {
        expected += std::string(rounds[round]) + " 0144 0171 ";
        expected +=
            std::string(rounds[round]) + " " + (round == 2 ? "0277 " : "") + "0144 " + misses[size_t(round)];
    }
    expected += "0281 ";
    EXPECT_EQ(codes, expected);
    CheckFilled();
}
// A second leg settled on the night names its winner, and the aggregate when that decides it.
TEST_F(ShownLinesTest, ATieSettledOnAggregateOrAwayGoalsIsTold) {
    SetMatchFlag(MF::AwayGoalsAfter90, 1);
    SimSide(0).Set(PS::Goals, 2);
    SimSide(0).Set(PS::FirstLegGoals, 1);
    SimSide(1).Set(PS::Goals, 0);
    SettleTwoLeggedTie();
    ASSERT_EQ(ShownLines().size(), 1u);
    EXPECT_EQ(ShownLines()[0], std::string("C0291 ") + SimSide(0).TeamName() + " 3-0");
    ShownLines().clear();
    SimSide(0).Set(PS::Goals, 1);
    SimSide(0).Set(PS::FirstLegGoals, 1);
    SimSide(1).Set(PS::Goals, 2);
    SimSide(1).Set(PS::FirstLegGoals, 0);
    SettleTwoLeggedTie();
    EXPECT_EQ(Codes(), "0290 ");
    EXPECT_EQ(MatchOutcome, 1) << "the visitors' goal in the second leg counts double";
}

// Without the front end's menu calls nothing can be shown: the match is played quietly.
TEST_F(WatchedMatchTest, WithoutTheMenuCallsTheMatchIsPlayedQuietly) {
    SetMatchMenuCalls({});
    WatchedStepsPlayed = 0;
    EXPECT_EQ(PlayWatchedMatch(clubs[0], clubs[1], 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(MatchFlag(MF::Shown), 0);
    EXPECT_EQ(WatchedStepsPlayed, 0);
}

} // namespace
