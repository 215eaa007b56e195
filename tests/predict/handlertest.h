// A watched match made by hand for the handlers of fouls, cards and goals: the sides of WatchedTest at
// minute 30 under a referee of middling values, a commentary file whose every sentence is its own code
// with its two names ("[0182]<1>|<2>"), a display that draws nothing on a clock moving one tick at each
// wait, and the in-game team menus leaving at once. What the commentary said, live or recorded, is kept
// in order; a replay of recorded lines is not said again.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "linecapture.h"
#include "menus/matchlaunch.h"
#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/teamscreens.h"
#include "watchedtest.h"

namespace handler_test {

inline std::vector<std::string> said;
inline int ringSeen = 0;
inline int teamScreens = 0;
// What the manager does in the team-changes menu before he leaves it; nothing when empty.
inline std::function<void()> changes;

// The lines recorded since the last look, in the ring's order.
inline void CollectRecorded() {
    while (ringSeen != CommentaryRingIndex) {
        said.emplace_back(CommentaryRing[static_cast<size_t>(ringSeen)].text);
        ringSeen = (ringSeen + 1) % kCommentaryRingSize;
    }
}

// The last of a live line's three frames; the frames of a replay are drawn while recording.
inline void DrawText(int16_t x, int16_t y, const char* text) {
    CollectRecorded();
    if (line_capture::LineFont() && x == 320 && y == 36 && MatchFlag2(MF2::LiveCommentary) != 0)
        said.emplace_back(text);
}

inline std::string CommentaryFile() {
    return LineCapture::EveryCode([](const std::string& code) { return code + "[" + code + "]<1>|<2>\n"; });
}

} // namespace handler_test

class HandlerTest : public WatchedTest {
protected:
    void SetUp() override {
        WatchedTest::SetUp();
        capture_.Load(handler_test::CommentaryFile());
        savedHumanClub_ = MatchHumanClub;
        SetInGameMenuCalls({[] {
                                ++handler_test::teamScreens;
                                if (handler_test::changes) handler_test::changes();
                                InGameMenuId = -1;
                            },
                            [] { InGameMenuId = -1; }});
        SetUpHandlers();
    }
    void TearDown() override {
        SetMatchMenuCalls({});
        SetInGameMenuCalls({});
        InstallScreenHooks();
        MatchHumanClub = savedHumanClub_;
        capture_.Unload();
        WatchedTest::TearDown();
    }

    // The sides afresh, nobody human, home on the ball with the ball at (x, y), and nothing said yet.
    void SetUpHandlers(int x = 25, int y = 40) {
        SetUpWatched();
        SetMatchFlag(MF::HumanPlays, 0);
        MatchHumanClub = -1;
        SetReferee(4, 4, 4, 4);
        MatchMinute = 30;
        PeriodEndMinute = 46;
        MatchEventNumber = 0;
        SetMatchFlag(MF::PossessionSide, 0);
        BallAt(x, y);
        SetMatchFlag2(MF2::LiveCommentary, 0);
        SetMatchFlag2(MF2::RecordCommentary, 1);
        SetMatchFlag2(MF2::PlayStopped, 0);
        SetMatchFlag2(MF2::PrecautionOff, 0);
        SetMatchInjuryCount(0);
        LineCapture::Display(handler_test::DrawText);
        handler_test::said.clear();
        handler_test::ringSeen = CommentaryRingIndex;
        handler_test::teamScreens = 0;
        handler_test::changes = {};
    }
    // The side is the human manager's, in his own match.
    void MakeHuman(int side) {
        MatchHumanClub = SimSide(side).Get(PS::Club);
        SetMatchFlag(MF::HumanPlays, 1);
        SetMatchFlag(MF::HumanAway, side);
    }

    // What the commentary said, each line as "[code]name1|name2".
    static std::vector<std::string> Said() {
        handler_test::CollectRecorded();
        return handler_test::said;
    }
    // The codes said, in order.
    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const std::string& line : Said())
            if (line.size() >= 6 && line[0] == '[') codes.push_back(line.substr(1, 4));
        return codes;
    }
    // The same without the lines a coin of what is shown may add: a card's reason (one time in four) and
    // the men left after a sending-off (one time in two).
    static std::vector<std::string> PlainCodes() {
        std::vector<std::string> codes = Codes();
        std::erase_if(codes, [](const std::string& code) { return code >= "0204" && code <= "0209"; });
        return codes;
    }
    static bool SaidCode(const std::string& code) {
        const std::vector<std::string> codes = Codes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
    // The line of the code with its names, as said; a name not given leaves its placeholder.
    static std::string Line(const std::string& code, const char* name1, const char* name2 = "<2>") {
        return "[" + code + "]" + name1 + "|" + name2;
    }
    static const char* Name(int side, int slot) { return PlayerNameText(side, slot); }
    static const char* Team(int side) { return SideNameText(side); }
    static int TeamScreens() { return handler_test::teamScreens; }
    static int Of(int side, int slot, PP::F f) { return SimSkill(side, slot, f); }

private:
    LineCapture capture_;
    int16_t savedHumanClub_ = kHumanClubNotLooked;
};
