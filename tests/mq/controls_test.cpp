// The match view's keys fed through the host's window messages, the pointer over the replay bar's
// zones, the bar drawn in both view sizes, and the controllers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/handover.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/replay.h"
#include "mq/view/camera.h"
#include "mq/view/controls.h"
#include "mq/view/matchview.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/viewtest.h"
#include "mqdata/kitdata.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/poll.h"
#include "platform/winlib.h"
#include "predict/teamscreens.h"
#include "support/fatal.h"
#include "support/tempdir.h"

namespace {

// Global because the InfoBar hook below is a lambda without captures, which cannot reach the
// fixture. It outlives a test, so SetUp empties it.
std::vector<std::array<int16_t, 3>> g_infoBars;

// The fixture dresses a match with a human side A and a computer side B. Key tests post window
// messages through Keys, which runs one frame of key handling, and then read the requests left in
// MatchState. The pointer and drawing tests set the globals and call their function directly.
// Tests that need the display open call Start first.
class ControlsTest : public ViewPlatformTest {
protected:
    void SetUp() override {
        ViewPlatformTest::SetUp();
        ResetMatchStatics();
        ResetControls();
        ReplayViewMode = 0;
        uint8_t* info = ResetEnterGameInfo();
        DressViewRecord(info, 0, 1);
        info[kInfoHighlightsOnly] = 0;
        GetTeamInfo(info, 0)[kTeamHumanManaged] = 1;
        GetTeamInfo(info, 1)[kTeamHumanManaged] = 0;
        g_infoBars.clear();
        PresentationTable t = FullPresentation();
        // The rest of the presentation table stays as FullPresentation made it; this one entry is
        // replaced to record what would be shown.
        t.InfoBar = [](int16_t kind, int16_t a, int16_t b) { g_infoBars.push_back({kind, a, b}); };
        SetPresentation(t);
    }
    void TearDown() override {
        // Undoes Start in reverse order, and only if it ran to its end, since many tests never
        // open the display.
        if (started_) {
            EndMatchDisplay();
            FirstDestroyGameEnvironment();
        }
        ReplayViewMode = 0;
        ResetControls();
        ViewPlatformTest::TearDown();
    }
    void Start() {
        FirstInitGameEnvironment();
        StartMatchDisplay();
        started_ = true;
    }
    // A key pressed and let go as the host sends it; the keys are read after the next Poll.
    static void Press(int key) {
        PostKey(key, true);
        PostKey(key, false);
    }
    // Builds the lParam Windows sends with a key: a repeat count of 1, the scan code, the extended
    // bit and, on release, the bits for "was down" and "going up". The wParam is 0, so the key
    // must be known by its scan code. For kLeft, 128 + 0x4B, the mask leaves 0x4B and the extended
    // bit carries the rest.
    static void PostKey(int key, bool down) {
        LPARAM l = 1 | (LPARAM(key & 127) << KF_SCAN_SHIFT);
        if (key >= KEY_EXTENDED) l |= KF_EXTENDED_BIT;
        if (!down) l |= KF_REPEAT_BIT | KF_UP_BIT;
        PostMessage(WinGetWindow(), down ? WM_KEYDOWN : WM_KEYUP, 0, l);
    }
    // One frame of key handling. An empty list is a frame without new presses, which shows what
    // still waits from earlier ones or what a held key goes on doing.
    static void Keys(std::initializer_list<int> keys) {
        for (int k : keys) Press(k);
        Poll();
        ProcessMatchKeys();
    }
    // With the default of 100 frames the last position is 99, the value the tests use for a replay
    // that has reached its end.
    static void ShowReplay(uint32_t mode, int32_t frames = 100) {
        MatchState.ReplayShowing = 1;
        MatchState.ReplayFrameCount = frames;
        ReplayViewMode = mode;
    }
    bool started_ = false;
};

constexpr int kEsc = 0x01, kF1 = 0x3B, kF2 = 0x3C, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41, kF8 = 0x42,
              kF9 = 0x43, kF11 = 0x57, kF12 = 0x58, kEnter = 0x1C, kBackslash = 0x2B, kCapsLock = 0x3A,
              kScrollLock = 0x46, kLeft = 128 + 0x4B, kRight = 128 + 0x4D, kShift = 0x2A;

TEST_F(ControlsTest, EscapeAndF4OpenThePauseMenuOrStartAndEndAReplay) {
    Keys({kEsc});
    EXPECT_EQ(MatchState.MenuRequest, 1u) << "the pause menu";
    // The key handling only raises requests and does not take them back, so the test clears each
    // one before the next key.
    MatchState.MenuRequest = 0;
    Keys({kF4});
    EXPECT_EQ(MatchState.ReplayStartRequest, 1u);
    EXPECT_EQ(ReplayViewMode, kReplayByKey);
    // During a replay both end it, and Esc opens no menu.
    MatchState.ReplayStartRequest = 0;
    ShowReplay(kReplayByKey);
    Keys({kEsc});
    EXPECT_EQ(MatchState.ReplayEndRequest, 1u);
    EXPECT_EQ(MatchState.MenuRequest, 0u);
    MatchState.ReplayEndRequest = 0;
    Keys({kF4});
    EXPECT_EQ(MatchState.ReplayEndRequest, 1u);
    EXPECT_EQ(MatchState.ReplayStartRequest, 0u);
}

TEST_F(ControlsTest, TeamChangeKeysServeOnlyAHumanSide) {
    Keys({kF1});
    EXPECT_EQ(MatchState.ChangeRequest[0], 1);
    Keys({kF1});
    EXPECT_EQ(MatchState.ChangeRequest[0], 0) << "F1 toggles";
    // The human flag is looked up when the key is handled, so changing it in the record further
    // down takes effect at once.
    Keys({kF11, kF12});
    EXPECT_EQ(MatchState.ChangeRequest[1], 0) << "side B is the computer's";
    EXPECT_EQ(MatchState.MenuRequest, 0u);
    Keys({kF2});
    EXPECT_EQ(MatchState.MenuRequest, 3u);
    EXPECT_EQ(MenuTeam, 0);
    MatchState.MenuRequest = 0;
    GetTeamInfo(GetEnterGameInfo(), 0)[kTeamHumanManaged] = 0;
    Keys({kF1, kF2});
    EXPECT_EQ(MatchState.ChangeRequest[0], 0);
    EXPECT_EQ(MatchState.MenuRequest, 0u);
    GetTeamInfo(GetEnterGameInfo(), 1)[kTeamHumanManaged] = 1;
    // Both keys are served in the same frame, unlike the replay keys, of which one is taken a
    // frame.
    Keys({kF11, kF12});
    EXPECT_EQ(MatchState.ChangeRequest[1], 1);
    EXPECT_EQ(MatchState.MenuRequest, 3u);
    EXPECT_EQ(MenuTeam, 1);
}

TEST_F(ControlsTest, TheReplayKeysChooseAndPressTheBarsButtons) {
    ShowReplay(kReplayByKey);
    ReplaySelectedButton = 7;
    Keys({kRight});
    EXPECT_EQ(ReplaySelectedButton, 0) << "right from the last button wraps to the first";
    Keys({kLeft});
    EXPECT_EQ(ReplaySelectedButton, 7) << "and left from the first to the last";
    // One key a frame: the first that applies wins, the rest wait for the next frame.
    Keys({kLeft, kRight});
    EXPECT_EQ(ReplaySelectedButton, 0);
    Keys({});
    EXPECT_EQ(ReplaySelectedButton, 7);
    ReplaySelectedButton = 1;
    Keys({kEnter});
    EXPECT_EQ(MatchState.ReplayCommand, kReplayRewind);
    // Play at the last frame plays again from the first.
    ReplaySelectedButton = kReplayPlay;
    MatchState.ReplayPosition = 99;
    Keys({kEnter});
    EXPECT_EQ(MatchState.ReplayCommand, kReplayPlay);
    EXPECT_EQ(MatchState.ReplayPosition, 0);
    Keys({kBackslash});
    EXPECT_EQ(ReplayBarShown, 0);
    Keys({kRight});
    EXPECT_EQ(ReplayBarShown, 1) << "choosing a button shows the bar";
    // The save button leaves for the save list, but not in a replay file's playback.
    ReplaySelectedButton = kReplaySave;
    // Leaving takes two requests, one for the menu and one to end the replay, and both are cleared
    // before the file playback is tried with the same button.
    Keys({kEnter});
    EXPECT_EQ(MatchState.MenuRequest, kMenuLeaveReplay);
    EXPECT_EQ(MatchState.ReplayEndRequest, 1u);
    MatchState.MenuRequest = 0;
    MatchState.ReplayEndRequest = 0;
    ShowReplay(kReplayFile);
    Keys({kEnter});
    EXPECT_EQ(MatchState.MenuRequest, 0u);
    EXPECT_EQ(MatchState.ReplayEndRequest, 0u);
    // A highlight takes no replay keys; with no replay the bar is always on again.
    ShowReplay(kReplayHighlight);
    ReplaySelectedButton = 3;
    ReplayBarShown = 0;
    Keys({kRight, kBackslash});
    EXPECT_EQ(ReplaySelectedButton, 3);
    EXPECT_EQ(ReplayBarShown, 0);
    MatchState.ReplayShowing = 0;
    Keys({});
    EXPECT_EQ(ReplayBarShown, 1);
    // Presses outside a replay are not kept for the next.
    Keys({kRight});
    ShowReplay(kReplayByKey);
    Keys({});
    EXPECT_EQ(ReplaySelectedButton, 3);
}

TEST_F(ControlsTest, HotKeysChooseTheCameraAndTheResolution) {
    Start();
    // The first entry spells out the pair so that the type of the list can be deduced; the others
    // follow it.
    for (const auto& [key, view] : {std::pair{kF5, 6}, {kF6, 7}, {kF7, 8}, {kF8, 5}}) {
        Keys({key});
        EXPECT_EQ(CameraViewRecord.View, view);
    }
    ASSERT_EQ(ViewWidth, 640);
    const int16_t start = ResolutionIndex;
    Keys({kF9});
    EXPECT_NE(ResolutionIndex, start);
    ASSERT_EQ(g_infoBars.size(), 1u);
    EXPECT_EQ(g_infoBars[0],
              (std::array<int16_t, 3>{INFOBAR_RESOLUTION, int16_t(ViewWidth), int16_t(ViewHeight)}));
    // The bitmap is 128 wider than the view, a margin of 64 on either side.
    EXPECT_EQ(int32_t(ViewBitmap->width), ViewWidth + 128);
    // With Shift back to where it was.
    PostKey(kShift, true);
    Keys({kF9});
    PostKey(kShift, false);
    Poll();
    EXPECT_EQ(ResolutionIndex, start);
    EXPECT_EQ(ViewWidth, 640);
    EXPECT_EQ(g_infoBars.size(), 2u);
}

TEST_F(ControlsTest, WithOneUsableModeF9ShowsNoResolutionBar) {
    GfxUninit();
    // The modes are replaced while the graphics are shut down, before GfxInit and Start. The
    // second one is 16-bit, which leaves a single usable mode and nothing for F9 to change to.
    HostSetDisplayModes({{640, 480, 8, false}, {800, 600, 16, false}});
    GfxInit();
    Start();
    Keys({kF9});
    EXPECT_TRUE(g_infoBars.empty());
    EXPECT_EQ(ViewWidth, 640);
}

TEST_F(ControlsTest, ScrollLockGrabsAndCapsLockRepeatsTheGrab) {
    Start();
    // The grabs go to the game's folder, C:.
    TempDir dir;
    HostSetDrive('C', DRIVE_FIXED, dir.path());
    const auto grabs = [&dir] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            n += e.path().extension() == ".tga";
        return n;
    };
    Keys({kScrollLock});
    EXPECT_EQ(grabs(), 1);
    EXPECT_EQ(GrabRepeat, 0);
    // Caps Lock stays down over the next frames: the press grabs once, making 2, and two empty
    // frames bring it to 4. Its release ends the repeat without another grab.
    PostKey(kCapsLock, true);
    Keys({kScrollLock});
    EXPECT_EQ(GrabRepeat, 1);
    EXPECT_EQ(grabs(), 2) << "one grab on the frame of the press";
    Keys({});
    Keys({});
    EXPECT_EQ(grabs(), 4) << "then one every frame";
    PostKey(kCapsLock, false);
    Keys({});
    EXPECT_EQ(GrabRepeat, 0);
    EXPECT_EQ(grabs(), 4);
    // The drive mapping is not part of the fixture and the temporary folder goes away with this
    // test, so C: is pointed back at the game's data.
    HostSetDrive('C', DRIVE_FIXED, TB_GAME_DIR);
}

TEST_F(ControlsTest, TheBarIsDrawnOverItsZonesInBothViewSizes) {
    const MGraphicEntry& bar = MGraphGetItem(MG_REPBAR);
    ASSERT_EQ(bar.width, 32);
    ASSERT_EQ(bar.height, 40);
    for (const int width : {640, 320}) {
        ViewWidth = width;
        ViewHeight = width * 3 / 4;
        CanaryBitmap bitmap(width + 128, ViewHeight + 128);
        MatchState.ReplayCommand = kReplayFastForward;
        ReplaySelectedButton = kReplayStep;
        // Cleared for each size, so an active zone was made by this call to DrawReplayBar and not
        // by the one before.
        IngameZone = {};
        DrawReplayBar();
        EXPECT_TRUE(bitmap.BorderIntact());
        const int scale = width == 640 ? 1 : 2;
        for (int z = 0; z < kReplayBarZones; ++z) {
            const IngameZoneRecord& zone = IngameZone[size_t(z)];
            ASSERT_EQ(zone.active, 1);
            // Nine buttons of 32 make 288, and half of that is the 144 that centres the bar. At
            // width 640 the zones start at 176 and at width 320 at 88.
            EXPECT_EQ(zone.x, ViewWidth / 2 + (32 * z - 144) / scale) << z;
            EXPECT_EQ(zone.y, ViewHeight - 50 / scale);
            EXPECT_EQ(zone.w, 32 / scale);
            EXPECT_EQ(zone.h, 40 / scale);
            // The button of command z lies under its zone, in the state the command and the cursor give.
            const int state = (z == kReplayFastForward ? 1 : 0) + (z == kReplayStep ? 2 : 0);
            // Each state has ten frames, of which the first is skipped: the selected button z uses
            // frame z + 21, and one that is neither selected nor running uses z + 1.
            const uint8_t* frame = bar.block + size_t(z + 1 + 10 * state) * 32 * 40;
            int differing = 0, drawn = 0;
            for (int y = 0; y < 40 / scale; ++y)
                for (int x = 0; x < 32 / scale; ++x) {
                    // At half size the bar shows every second pixel of every second row.
                    const uint8_t want = frame[size_t(y * scale) * 32 + size_t(x * scale)];
                    const uint8_t got = bitmap.at(64 + zone.x + x, 64 + zone.y + y);
                    // A pixel of 0 is not drawn, so whatever lies beneath is not compared.
                    // Counting the drawn ones keeps an empty frame from passing.
                    if (want != 0) {
                        ++drawn;
                        differing += got != want;
                    }
                }
            EXPECT_GT(drawn, 0) << z;
            EXPECT_EQ(differing, 0) << "width " << width << " zone " << z;
        }
    }
    EXPECT_FATAL(CreateIngameZone(9, 0, 0, 1, 1), "Error:CreateIngameZone no zones left");
}

TEST_F(ControlsTest, AButtonHeldOverAZonePressesItEveryStep) {
    ViewWidth = 640;
    ViewHeight = 480;
    for (int z = 0; z < kIngameZones; ++z) CreateIngameZone(z, int16_t(100 + 40 * z), 400, 32, 40);
    ShowReplay(kReplayByKey);
    // The pointer stays inside the view.
    MatchPointerX = 5000;
    MatchPointerY = -7;
    UpdateMouseAndZones();
    // The right limit is 12 short of the view's width of 640.
    EXPECT_EQ(MatchPointerX, 628);
    EXPECT_EQ(MatchPointerY, 0);
    // Held over zone 4 at the last frame: play from the first.
    MatchPointerX = 100 + 40 * 4 + 1;
    MatchPointerY = 401;
    MatchState.ReplayPosition = 99;
    HostSetMouseButton(VK_LBUTTON, true);
    UpdateMouseAndZones();
    EXPECT_EQ(MatchState.ReplayCommand, kReplayPlay);
    EXPECT_EQ(ReplaySelectedButton, kReplayPlay);
    EXPECT_EQ(MatchState.ReplayPosition, 0);
    // The edge is outside: the test is strict.
    MatchPointerX = 100 + 40 * 2;
    MatchState.ReplayCommand = 0;
    UpdateMouseAndZones();
    EXPECT_EQ(MatchState.ReplayCommand, 0);
    // Zone 8 takes no clicks; zone 7 leaves for the save list, but not in a replay file's playback.
    MatchPointerX = 100 + 40 * 8 + 5;
    UpdateMouseAndZones();
    EXPECT_EQ(MatchState.ReplayCommand, 0);
    ShowReplay(kReplayFile);
    MatchPointerX = 100 + 40 * 7 + 5;
    UpdateMouseAndZones();
    EXPECT_EQ(MatchState.MenuRequest, 0u);
    EXPECT_EQ(MatchState.ReplayEndRequest, 0u);
    ShowReplay(kReplayByKey);
    // The button has been down since zone 4. No new press is needed: the same hold that did
    // nothing in a file's playback now leaves the replay.
    UpdateMouseAndZones();
    EXPECT_EQ(MatchState.MenuRequest, kMenuLeaveReplay);
    EXPECT_EQ(MatchState.ReplayEndRequest, 1u);
    // Outside a replay the bar's zones answer nothing.
    MatchState.ReplayShowing = 0;
    MatchState.MenuRequest = 0;
    MatchState.ReplayEndRequest = 0;
    UpdateMouseAndZones();
    EXPECT_EQ(MatchState.MenuRequest, 0u);
    EXPECT_EQ(MatchState.ReplayEndRequest, 0u);
    HostSetMouseButton(VK_LBUTTON, false);
    UpdateMouseAndZones();
    EXPECT_EQ(MatchPointerButtons, 0);
}

TEST_F(ControlsTest, TheControllersAreRefreshedUnlessAMenuIsAskedFor) {
    for (MatchController& c : MatchState.Controllers) c = {3, 5, 2, 0};
    MatchState.MenuRequest = 1;
    UpdateControllers();
    EXPECT_EQ(MatchState.Controllers[2].Direction, 3);
    // An open menu request holds the refresh back, so it has to go before the controllers can fall
    // to their rest values.
    MatchState.MenuRequest = 0;
    UpdateControllers();
    UpdateControllers();
    for (const MatchController& c : MatchState.Controllers) EXPECT_EQ(c, (MatchController{255, 0, 255, 0}));
}

} // namespace
