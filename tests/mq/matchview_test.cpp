// The view's two presentation tables: what the headless one logs and what both refuse.
#include <gtest/gtest.h>

#include <string>

#include "mq/view/matchview.h"
#include "platform/debug.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

TEST(HeadlessPresentation, LogsWhatTheMatchReportsAndNeverWaits) {
    const PresentationTable& t = HeadlessPresentation();
    // The same sound call is logged at level 30 and leaves no output at 29, so the two captures
    // pin the threshold from both sides.
    DebugLevel = 30;
    const std::string out = CaptureOutput([&t] {
        t.InfoBar(INFOBAR_SUBSTITUTION, 27, 9);
        t.PlayMatchSound(SFX_SAVE);
        t.ActivateHighLight(HL_CARD, 200);
        // This call and the three after it add nothing to the expected output, which holds just
        // the info bar, sound and highlight lines.
        t.SetBallSpin(0, 1, 2);
        t.PaceAndShowFrame();
        t.ProcessHighlights();
        t.OpenPauseMenu();
    });
    DebugLevel = 29;
    EXPECT_EQ(CaptureOutput([&t] { t.PlayMatchSound(SFX_SAVE); }), "");
    // The level is global, so it goes back to 0 before the checks and later tests do not inherit
    // it.
    DebugLevel = 0;
    EXPECT_EQ(out, "Match info bar 11 (27, 9)\nMatch sound 22\nMatch highlight 3 in 200 steps\n");
    EXPECT_FALSE(t.humanSidesPlay);
    EXPECT_TRUE(FullPresentation().humanSidesPlay);
    EXPECT_LT(t.LoadReplayFile(), 0) << "no replay files yet";
}

TEST(HeadlessPresentation, AnUnknownInfoBarOrHighlightIsFatalInBothTables) {
    for (const PresentationTable* t : {&HeadlessPresentation(), &FullPresentation()}) {
        EXPECT_FATAL(t->InfoBar(16, 0, 0), "Error: InfoBar\\(\\): unknown type \\(16\\)");
        EXPECT_FATAL(t->InfoBar(-2, 0, 0), "unknown type \\(-2\\)");
        EXPECT_FATAL(t->ActivateHighLight(5, 200), "ActivateHighLight\\(\\): Error bad ActionType");
    }
    // These run outside EXPECT_FATAL, so both must simply return: HL_NONE is an accepted highlight
    // type, while 5 above is refused.
    HeadlessPresentation().InfoBar(INFOBAR_RESOLUTION, 640, 480);
    HeadlessPresentation().ActivateHighLight(HL_NONE, 200);
}

} // namespace
