/*
 * Drives a match on the match screen from set-up to report, against the clock. PlayWatchedMatch
 * prepares the records, runs the periods, decides the outcome and closes with the summary. Within
 * a half, nine steps are computed at once and the loop then waits until the clock turns the
 * minute, which is also where the panels and the pointer are refreshed. The minute limits, the
 * clock ticks and the match flags are shared state, so each period must set its limits before its
 * loop starts.
 */
#include "predict/watchedmatch.h"

#include <initializer_list>

#include "database/gamedate.h"
#include "database/handover.h"
#include "database/screendata.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/matchscreen.h"
#include "predict/menucalls.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/report.h"
#include "predict/shootout.h"
#include "predict/sides.h"
#include "predict/teamscreens.h"
#include "predict/ticker.h"
#include "predict/watchedstep.h"

int8_t PressedButton = -1;
int16_t SecondHalfStart = 45;
int32_t WatchedStepsPlayed = 0;
void (*WatchedStepCall)() = WatchedStep;

namespace {

constexpr int kWatchedSteps = 9;
constexpr int16_t kKickOffPause = 100;
constexpr int16_t kBreakPause = 50;
constexpr int16_t kSummaryPause = 200;
constexpr int16_t kLineKind = 1;
constexpr int16_t kSummaryKind = 7;
constexpr uint8_t kPostMatchAfterWatched = 4;
constexpr uint8_t kPostMatchWatchedBits = 0x78;

void ClearMatchFlags(std::initializer_list<int> bits) {
    for (int bit : bits) SetMatchFlag(bit, 0);
}

// Where the last pointer frame found the pointer and its buttons.
int16_t g_pointerX = 0;
int16_t g_pointerY = 0;
int32_t g_pointerButtons = 0;

void PointerFrame() {
    SyncPointer(&g_pointerX, &g_pointerY, &g_pointerButtons);
}

// Tests the position stored by the last PointerFrame and does not read the pointer itself, so a
// fresh frame has to come first for a new press to be seen.
void PollMatchButtons() {
    PressedButton = static_cast<int8_t>(
        HitTestButtons(MatchScreenButtons.data(), g_pointerX, g_pointerY, g_pointerButtons));
    if (PressedButton != -1) ButtonAction(PressedButton);
}

// The team-changes screen at a stoppage the manager asked for; the minute resumes where it stood.
void StoppageForTeamChanges() {
    UpdateClock();
    // The ticks already spent in this minute are kept across the menus. With 70 ticks gone and the
    // menus left at tick 9000, the minute is taken to have begun at 8930, so the time in the menus
    // costs no playing time.
    const uint32_t intoMinute = ClockTick - MinuteStartTick;
    int side = -1, slot = -1;
    SumSideTotals(0, &side, &slot);
    StoppageTeamScreen();
    ClockTick = TickCount;
    MinuteStartTick = TickCount - intoMinute;
    ButtonLatch = 0;
}

// One half: nine steps a minute computed at once, the rest of the minute waited out.
void PlayWatchedHalf(int end, bool secondHalf) {
    int steps = 0;
    // StoppageTime is read again on each pass, so time added during the half lengthens it: with
    // end 46 and 2 added, play goes on while the minute is below 48.
    while (static_cast<int>(MatchMinute) < end + StoppageTime && MatchFlag(MF::MatchOver) == 0) {
        if (steps < kWatchedSteps) {
            WatchedStepCall();
            ++WatchedStepsPlayed;
        }
        ++steps;
        if (steps == kWatchedSteps) {
            DrawTerritoryBar();
            DrawPossession();
            PointerFrame();
            // The rest of the minute is waited out, the window live.
            const uint8_t minute = MatchMinute;
            // UpdateClock is what moves MatchMinute, and the loop ends on any change of it. If the
            // nine steps took longer than the minute, the first call already ends the wait.
            for (UpdateClock(); MatchMinute == minute; UpdateClock()) MenuCalls.WaitTick();
            // Counted whichever panel is shown: the ratings choose who makes way for a keeper.
            if (MatchMinute % 5 == 0) {
                RatePlayers(0);
                RateWorkrate();
                RateInvolvement();
            }
            if (MatchFlag2(MF2::PlayerInfoView) != 0)
                DrawPlayerPanel(static_cast<int16_t>(MatchFlag(MF::HumanAway)));
            DrawClock(1);
            steps = 0;
        }
        // Asked once a step, so several results of the same minute appear one after another, at
        // most one a step.
        if (ScoreFlashCount > 0) ShowNextTickerEntry(MatchMinute);
        if (MatchFlag(MF::HumanPlays) != 0) {
            if (steps == 0) PointerFrame();
            // A new press is looked for only when none is latched or still being handled;
            // otherwise one click could start a second action.
            if (ButtonLatch == 0 && PressedButton == -1) PollMatchButtons();
            HandleSubsButton();
        }
        // A request waits here until a step stops play. The team screen clears the request when it
        // is left, so the same stoppage does not open it twice.
        if (MatchFlag(MF::HumanPlays) != 0 && MatchFlag(MF::TeamChangeRequest) != 0 &&
            MatchFlag2(MF2::PlayStopped) != 0) {
            StoppageForTeamChanges();
            if (secondHalf) PressedButton = -1;
        }
    }
}

void BreakLine(const char* code) {
    GoLive();
    Commentate(code, kLineKind);
    PauseWithButtons(kBreakPause);
    RestoreCornerBox();
}

void PlayWatchedPeriods() {
    // One pass plays two halves. The second pass, if there is one, is extra time, and
    // ExtraTimeBegun then chooses the other period codes and break lines.
    do {
        SetEndsChanged(0);
        StoppageTime = 0;
        SetStartingPlaces();
        StartPeriod(MatchFlag(MF::ExtraTimeBegun) != 0 ? 2 : 0);
        PlayWatchedHalf(FirstHalfEnd, false);
        if (MatchFlag(MF::MatchOver) == 0) {
            PeriodEndMinute = static_cast<uint8_t>(SecondHalfEnd);
            BreakLine(MatchFlag(MF::ExtraTimeBegun) != 0 ? "0008" : "0006");
            // Minutes added to the first half are not carried over: a half that ran to 48 is
            // followed by one starting from 45.
            MatchMinute = static_cast<uint8_t>(SecondHalfStart);
            if (MatchFlag(MF::HumanPlays) != 0) {
                int side = -1, slot = -1;
                SumSideTotals(0, &side, &slot);
                HalfTimeTeamScreen();
                SetMatchFlag(MF::TeamChangeRequest, 0);
            }
        }
        if (MatchFlag(MF::MatchOver) != 0) break;
        SetEndsChanged(1);
        StoppageTime = 0;
        SetStartingPlaces();
        StartPeriod(MatchFlag(MF::ExtraTimeBegun) != 0 ? 3 : 1);
        PlayWatchedHalf(SecondHalfEnd, true);
        if (MatchFlag(MF::MatchOver) != 0) break;
        BreakLine("0007");
        if (MatchFlag(MF::TieMustBeDecided) != 0 && MatchFlag(MF::EndsChanged) != 0) {
            if (MatchFlag(MF::SecondLeg) != 0) {
                SettleTwoLeggedTie();
            } else if (SimSide(0).Get(PS::Goals) != SimSide(1).Get(PS::Goals)) {
                // A single match with a winner needs neither extra time nor penalties, so both
                // rules are dropped before the extra-time test below.
                ClearMatchFlags({MF::ExtraTimeRule, MF::PenaltiesRule});
            }
        }
        // ExtraTimeBegun keeps extra time from being started again after its own second half.
        if (MatchFlag(MF::ExtraTimeRule) != 0 && MatchFlag(MF::ExtraTimeBegun) == 0) {
            Commentate("0292", kLineKind);
            if (MatchFlag(MF::HumanPlays) != 0) {
                int side = -1, slot = -1;
                SumSideTotals(0, &side, &slot);
                StoppageTeamScreen();
                SetMatchFlag(MF::TeamChangeRequest, 0);
            }
            // Set back to 90 so that the loop's test, 90 below the new end 121, sends it round
            // once more. Without extra time the minute has already reached 91 and the loop ends.
            MatchMinute = 90;
            FirstHalfEnd = 106;
            SecondHalfStart = 105;
            SecondHalfEnd = 121;
            SetMatchFlag(MF::ExtraTimeBegun, 1);
            PeriodEndMinute = 106;
        }
    } while (static_cast<int>(MatchMinute) < SecondHalfEnd && MatchFlag(MF::MatchOver) == 0);
}

void ClosingSummary(int side, int slot) {
    PauseWithButtons(kSummaryPause);
    Commentate("0300", kSummaryKind);
    const char* name = nullptr;
    const char* club = nullptr;
    // With nobody chosen both indexes are -1; they must not reach the player records, and the line
    // is given null names instead.
    if (side >= 0 && slot >= 0) {
        name = SimPlayer(side, slot).Name;
        club = SimSide(side).TeamName();
    }
    Commentate("0301", kSummaryKind, name, club);
    PauseWithButtons(kSummaryPause);
}

} // namespace

void SetUpWatchedMatch(int16_t home, int16_t away, int16_t extraTimeRule, int16_t goldenGoalRule,
                       int16_t penaltiesRule) {
    SetMatchFlag2(MF2::LateEventHidden, 0);
    // Counted before the views are chosen at the end of the set-up, which depend on this total.
    if (MatchFlag(MF::TickerMatch) != 0) ++TickerMatchCount;
    BuildSideRecords(home, away);
    BuildPredictTactics();
    MatchMinute = 0;
    SetMatchFlag(MF::EndsChanged, 0);
    SetMinutePace(1);
    LoadCommentary(&CommentaryBuffer);
    ChooseTerritoryColours();
    MoveBall(25, 30, 1);
    BuildMatchSides();
    RollMatchConditions(MatchCompetitionCode, home);
    // The draw has to come before the loop below, because the direction each side attacks follows
    // from it, and after BuildPredictTactics, whose grid is what gets turned.
    SetMatchFlag(MF::StartingSide, GameRandom() % 2);
    // The tactics face row 60 until here; the side that attacks row 0 is turned round.
    for (int side = 0; side < 2; ++side)
        if (AttackDirection(side) < 0) MirrorPredictTactics(side);
    Scorer = -1;
    SetMatchFlag2(MF2::RunAnnounced, 0);
    SetMatchRules(extraTimeRule, goldenGoalRule, penaltiesRule);
    for (int bit = 0; bit <= 2; ++bit) SetMatchFlag2(bit, 0);
    SetMatchFlag2(MF2::PlayStopped, 0);
    ClearMatchFlags({MF::ExtraTimeBegun, MF::MatchOver, MF::TeamChangeRequest, MF::ReboundChance, 24, 25});
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(side, slot).Set(PP::FormationSlot, slot);
    CommentaryRingIndex = 0;
    ResetWatchedStepState();
    ResetMatchScreen();
    SetMatchFlag2(MF2::RecordCommentary, 0);
    // The two views exclude each other: with a ticker match counted the scores are shown,
    // otherwise the player panel.
    SetMatchFlag2(MF2::LatestScoresView, TickerMatchCount > 0);
    SetMatchFlag2(MF2::PlayerInfoView, TickerMatchCount == 0);
}

int16_t PlayWatchedMatch(int16_t home, int16_t away, int16_t code, int16_t extraTime, int16_t goldenGoal,
                         int16_t penalties, int16_t ticker) {
    if (!MatchMenuCallsInstalled()) {
        Log(1, "PlayMatch(): no menu display to show the watched match; played quietly\n");
        SetMatchFlag(MF::Shown, 0);
        SetMatchFlag2(MF2::QuietMatch, 1);
        SimulateMatch(home, away, code, extraTime, goldenGoal, penalties, ticker);
        return 0;
    }
    const bool human = MatchFlag(MF::HumanPlays) != 0;
    FirstHalfEnd = 46;
    SecondHalfStart = 45;
    SecondHalfEnd = 91;
    StepsPerMinute = kWatchedSteps;
    WatchedStepsPlayed = 0;
    MatchCompetitionCode = static_cast<uint8_t>(code);
    SetUpWatchedMatch(home, away, extraTime, goldenGoal, penalties);
    PeriodEndMinute = static_cast<uint8_t>(FirstHalfEnd);
    // Cleared only after the set-up, which has read it to count the ticker matches.
    SetMatchFlag(MF::TickerMatch, 0);
    TickerIndex = 0;
    if (ScoreFlashCount > 0) SortMatchEvents();
    PressedButton = -1;
    ButtonLatch = 0;
    DrawMatchScreen(5);
    PauseWithButtons(kKickOffPause);
    // The clock starts after the kick-off pause, so the pause takes nothing from the first minute.
    MinuteStartTick = TickCount;
    ClockTick = TickCount;
    PlayWatchedPeriods();

    GoLive();
    DecideMatchOutcome();
    int bestSide = -1;
    int bestSlot = -1;
    // The final totals need the decided result, since the result bonus enters the ratings that
    // choose the player of the match.
    SumSideTotals(1, &bestSide, &bestSlot);
    ClosingSummary(bestSide, bestSlot);
    // Released only now because the closing summary still speaks its lines; the set-up loads the
    // buffer again for the next watched match.
    if (CommentaryBuffer != nullptr) FreeMem(&CommentaryBuffer);
    WriteMatchReport(bestSide, bestSlot);
    ResetMatchScreenState();
    if (MenuCalls.SetDrawAttribute) MenuCalls.SetDrawAttribute(1, 0);
    // Replaces bits 3 to 6 and leaves the others alone: 0xFF becomes 0x87, and with 4 shifted to
    // 0x20 the result is 0xA7.
    PostMatchFlags =
        static_cast<uint8_t>((PostMatchFlags & ~kPostMatchWatchedBits) | kPostMatchAfterWatched << 3);
    return human ? 1 : 0;
}
