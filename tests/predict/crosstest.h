// A watched match made by hand for the handlers of a cross: every man named by his side and slot, the
// game's own commentary lines each tagged with its code and captured as they are shown, and the
// handlers a cross hands over to (the cross's target, the shot, the keeper's distribution, the foul's
// three steps) stood in for and recorded.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "linecapture.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/crossfinish.h"
#include "predict/matchops.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"
#include "watchedtest.h"

// A call of a stood-in handler: its name and its arguments.
struct HandOff {
    std::string what;
    std::vector<int> args;
    bool operator==(const HandOff&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HandOff& h) {
    out << h.what << "(";
    for (size_t k = 0; k < h.args.size(); ++k) out << (k ? ", " : "") << h.args[k];
    return out << ")";
}

// A line as shown: the code it was picked from and the sentence with its names.
struct ShownLine {
    std::string code;
    std::string text;
};

class CrossTest : public WatchedTest {
protected:
    void SetUp() override {
        WatchedTest::SetUp();
        capture_.Arena();
        SetUpWatched();
        SetReferee(4, 4, 4, 4);
        MatchMinute = 30;
        NameEveryMan();
        LoadTaggedCommentary();
        Capture();
        StandIn();
    }
    void TearDown() override {
        CrossCalls = RealCrossCalls();
        SetMatchMenuCalls({});
        capture_.Unload();
        WatchedTest::TearDown();
    }

    // The shown match on its ball in play again, the commentary live and nothing captured or recorded.
    void Fresh() {
        SetUpWatched();
        SetReferee(4, 4, 4, 4);
        MatchMinute = 30;
        NameEveryMan();
        Capture();
        StandIn();
    }

    // "H00" .. "H15" for side 0, "A00" .. "A15" for side 1.
    static const char* NameOf(int side, int slot) {
        static std::array<std::array<std::string, kSlotsPerSide>, 2> names = [] {
            std::array<std::array<std::string, kSlotsPerSide>, 2> n;
            for (int s = 0; s < 2; ++s)
                for (int k = 0; k < kSlotsPerSide; ++k)
                    n[size_t(s)][size_t(k)] =
                        std::string(s == 0 ? "H" : "A") + (k < 10 ? "0" : "") + std::to_string(k);
            return n;
        }();
        return names[size_t(side & 1)][size_t(slot & 15)].c_str();
    }
    static void NameEveryMan() {
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < kSlotsPerSide; ++k) SimPlayer(s, k).Name = NameOf(s, k);
    }

    // The codes of the lines shown, in order.
    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const ShownLine& l : shown) codes.push_back(l.code);
        return codes;
    }
    // The line holds each name and no placeholder is left in it.
    static bool Names(const ShownLine& line, std::vector<std::string> names) {
        if (line.text.find("<1>") != std::string::npos || line.text.find("<2>") != std::string::npos)
            return false;
        for (const std::string& n : names)
            if (line.text.find(n) == std::string::npos) return false;
        return true;
    }
    // f with the game's generator giving exactly the draws, no fewer and no more.
    template <typename F> static void Scripted(F f, const std::vector<int>& draws) {
        const uint32_t state = GameRandomState();
        {
            const ScriptScope script(draws);
            f();
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << "fewer draws than scripted";
        }
        EXPECT_EQ(GameRandomState(), state) << "more draws than scripted";
    }
    static void Skill(int side, int slot, PP::F f, int value) { SimPlayer(side, slot).Set(f, value); }
    static int Of(int side, int slot, PP::F f) { return SimSkill(side, slot, f); }

    // What the stand-in target chooser answers: the slot, and the delivery it sets.
    inline static int crossTarget = -1;
    inline static int crossDelivery = 0;
    inline static std::vector<HandOff> handOffs;
    inline static std::vector<ShownLine> shown;

private:
    void LoadTaggedCommentary() {
        std::ifstream in(TB_DATA_DIR "/commentary.txt");
        ASSERT_TRUE(in) << "the commentary's lines";
        std::string text, line;
        while (std::getline(in, line)) {
            if (line.size() < 4) continue;
            text += line.substr(0, 4) + "[" + line.substr(0, 4) + "]" + line.substr(4) + "\n";
        }
        text += "9999\n";
        capture_.Load(text);
    }

    // A display that shows nothing on a clock that moves one tick at each wait; the last frame of each
    // line drawn (font 5 in colour 1) is kept.
    static void Capture() {
        shown.clear();
        line_capture::font = 0;
        line_capture::colour = 0;
        LineCapture::Display([](int16_t, int16_t, const char* text) {
            if (!line_capture::LineFont()) return;
            const std::string t = text;
            if (t.size() >= 6 && t[0] == '[' && t[5] == ']')
                shown.push_back({t.substr(1, 4), t.substr(6)});
            else
                shown.push_back({"", t});
        });
        SetMatchFlag2(MF2::LiveCommentary, 1);
        SetMatchFlag2(MF2::RecordCommentary, 0);
        SetMatchFlag2(MF2::MoveStartMark, 0);
        SetMatchFlag2(MF2::ReplayMark, 0);
        SetMatchFlag2(MF2::NoReplayMark, 0);
    }

    static void StandIn() {
        handOffs.clear();
        crossTarget = -1;
        crossDelivery = 0;
        CrossCalls = {
            [] {
                DeliveryKind = uint8_t(crossDelivery);
                handOffs.push_back({"ChooseCrossTarget", {}});
                return crossTarget;
            },
            [](int mode, int kind, int variant) {
                handOffs.push_back({"TakeShot", {mode, kind, variant}});
            },
            [](int side) {
                handOffs.push_back({"KeeperDistributes", {side}});
            },
            [](int foulSide, int fouler, int victim, int zone, int kind) {
                handOffs.push_back({"FoulCommentary", {foulSide, fouler, victim, zone, kind}});
            },
            [](int zone, int kind, int foulSide, int fouler, int victim) {
                handOffs.push_back({"PunishFoul", {zone, kind, foulSide, fouler, victim}});
            },
            [](int side, int player, int kind, int fouler) {
                handOffs.push_back({"HurtPlayerInPlay", {side, player, kind, fouler}});
            },
        };
    }

    LineCapture capture_;
};
