// The match screen on the fixture's headless menu display: two sides made by hand (names, goals and
// lists written straight into the records), the menu calls installed with a pointer the test moves,
// and every drawing call recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "database/texts.h"
#include "menus/machine.h"
#include "menus/statbars.h"
#include "platform/timerint.h"
#include "predict/matchscreen.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/ticker.h"
#include "predict/watchedmatch.h"
#include "support/database.h"
#include "support/menus.h"

// The pointer at each frame: position and buttons.
struct PointerAt {
    int16_t x = 0, y = 0;
    int32_t buttons = 0;
};

// A test queues pointer positions in frames(), runs the screen code and searches the recorded
// calls with Drawn, Texts or FindText. The goal, penalty and dismissal helpers write the match
// lists directly, without playing any match steps.
class MatchScreenTest : public MenuDisplayTest {
protected:
    MatchScreenTest() : MenuDisplayTest(Options()) {}

    // Static because the result is an argument to the base class constructor, which runs before
    // this object's own members exist.
    static MenuDisplayOptions Options() {
        MenuDisplayOptions o;
        for (int n : {4, 9}) {
            std::vector<uint8_t> bytes;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    const uint16_t p = FixtureBackgroundPixel(n, x, y);
                    // Each pixel is 16 bits and goes in low byte first, so a background comes to
                    // 640 x 480 x 2 = 614400 bytes.
                    bytes.push_back(uint8_t(p));
                    bytes.push_back(uint8_t(p >> 8));
                }
            o.changes.push_back({"menugfx\\" + std::string(BackgroundTable[size_t(n)].name) + ".bck", bytes});
        }
        return o;
    }

    void SetUp() override {
        MenuDisplayTest::SetUp();
        ResetDatabaseState();
        // The queue is static and outlives a single test, so it is emptied here as well as in
        // TearDown.
        frames().clear();
        // The entries are matched to the members by position, so their order has to follow
        // MatchMenuCalls. The scripted reader takes the place of the real pointer.
        MatchMenuCalls calls{WaitTick,
                             UpdatePointer,
                             HidePointer,
                             ReadScripted,
                             SaveMenuBackground,
                             UpdateMenuScreen,
                             RestoreBackgroundRect,
                             SetDrawAttribute,
                             SetFont,
                             DoButton,
                             DoTextAddr,
                             DoTextId,
                             DoIcon,
                             DoBackground,
                             DoStatBar};
        SetMatchMenuCalls(calls);
        MakeSides();
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag(MF::HumanPlays, 1);
        SetMinutePace(1);
        PeriodEndMinute = 46;
        ResetMatchScreen();
        TickerIndex = 0;
        PressedButton = -1;
        // Installed last, so that nothing drawn during set-up enters the trace.
        SetDrawTraceHook([this](const DrawTraceEntry& e) { trace.push_back(e); });
    }

    // Both sides afresh: eleven on the pitch in their own places, five on the bench, no goals.
    void MakeSides() {
        PredictSides = {};
        PredictPlayers = {};
        PlayersPerSide = 16;
        const char* clubs[2] = {"Brackwell United", "Harlow Vale"};
        for (int side = 0; side < 2; ++side) {
            PredictSide& s = SimSide(side);
            s.Set(PS::Club, side);
            // At most kTeamNameLength - 1 bytes are copied, which leaves the last byte of the
            // cleared record as the terminator of a long name.
            std::strncpy(reinterpret_cast<char*>(s.Data.data() + kSideTeamName), clubs[side],
                         kTeamNameLength - 1);
            for (int slot = 0; slot < 16; ++slot) {
                // The strings are kept in the fixture so that the c_str() pointer given to the
                // player stays valid for the whole test.
                names[size_t(side)][size_t(slot)] = (side == 0 ? "Home" : "Away") + std::to_string(slot);
                PredictPlayer& p = SimPlayer(side, slot);
                p.Name = names[size_t(side)][size_t(slot)].c_str();
                p.Set(PP::Filled, 1);
                p.Set(PP::FormationSlot, slot < 11 ? slot : -1);
                p.Set(PP::Status, slot < 11 ? kOnPitch : kOnBench);
            }
        }
        CopyPlayerLanes();
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
        SetDrawTraceHook(nullptr);
        frames().clear();
        ResetDatabaseState();
        MenuDisplayTest::TearDown();
    }

    // The pointer of the frames to come; after them the pointer rests at (0, 0) with no button.
    static std::deque<PointerAt>& frames() {
        // Held in a static because ReadScripted is a static function and has no fixture object to
        // reach through.
        static std::deque<PointerAt> f;
        return f;
    }
    static void ReadScripted(int16_t* x, int16_t* y, int32_t* buttons) {
        PointerAt p;
        // Each call uses up one queued position. A screen that reads the pointer more than once in
        // a frame would therefore need as many entries.
        if (!frames().empty()) {
            p = frames().front();
            frames().pop_front();
        }
        *x = p.x;
        *y = p.y;
        *buttons = p.buttons;
    }

    void AddGoal(int side, int slot, int minute, int kind) {
        PredictSide& s = SimSide(side);
        // The current goal count is the index of the first free entry, so the entry is filled
        // before the count goes up.
        uint8_t* e = s.GoalEntry(s.Get(PS::Goals));
        e[0] = uint8_t(slot);
        e[1] = uint8_t(minute);
        e[2] = uint8_t(kind);
        s.Add(PS::Goals, 1);
    }
    void AddMissedPenalty(int side, int slot, int minute) {
        PredictSide& s = SimSide(side);
        uint8_t* e = s.MissedPenaltyEntry(s.Get(PS::MissedPenalties));
        e[0] = uint8_t(slot);
        e[1] = uint8_t(minute);
        s.Add(PS::MissedPenalties, 1);
    }
    // The caller picks the entry with k and no count is raised here, so a second man sent off on
    // the same side needs k = 1 or he overwrites the first.
    void SendOff(int side, int slot, int minute, int k) {
        uint8_t* e = SimSide(side).DismissalEntry(k);
        e[0] = uint8_t(slot);
        e[1] = uint8_t(minute);
        SimPlayer(side, slot).Set(PP::Status, kSentOff);
    }

    std::vector<DrawTraceEntry> Drawn(DrawKind kind) const {
        std::vector<DrawTraceEntry> out;
        for (const DrawTraceEntry& e : trace)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const DrawTraceEntry& e : Drawn(DrawKind::Text)) out.push_back(e.text);
        return out;
    }
    // The first text drawn that is exactly this, or null.
    const DrawTraceEntry* FindText(const std::string& text) const {
        // The pointer leads into trace, so further drawing can make it invalid when the vector
        // grows.
        for (const DrawTraceEntry& e : trace)
            if (e.kind == DrawKind::Text && e.text == text) return &e;
        return nullptr;
    }

    // Calls in the order they were drawn. The fixture does not empty it between frames, so a test
    // that wants one frame alone has to clear it.
    std::vector<DrawTraceEntry> trace;
    std::array<std::array<std::string, 16>, 2> names;
};
