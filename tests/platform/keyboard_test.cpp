// The keyboard by scan code, its character queue and tables, and the joysticks' dead zones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/hostcontrol.h"
#include "host/mmsystem.h"
#include "platform/debug.h"
#include "platform/keyboard.h"
#include "platform/poll.h"
#include "platform/winlib.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

// Drives the keyboard with posted window messages and the joysticks with plugged-in virtual ones,
// then reads back what the game would see. A posted key does nothing until Poll pumps it; then it
// updates the held, hit and last-key state and may add a character to the queue. The fixture
// starts the keyboard after the poll layer and stops it before, the reverse order. The character
// tables need neither and are checked on their own, and the joystick tests use a window without
// the keyboard.
class KeyboardTest : public PollTest {
protected:
    void SetUp() override {
        PollTest::SetUp();
        InitKeyboardInterrupt();
    }
    void TearDown() override {
        ClearKeyboardInterrupt();
        PollTest::TearDown();
    }
    // A key message as the host sends it, delivered by the next Poll.
    static void Key(int scan, bool down, bool extended = false, bool repeat = false) {
        // The low bit is a repeat count of 1; the scan code sits above it.
        LPARAM l = 1 | (LPARAM(scan) << KF_SCAN_SHIFT);
        if (extended) l |= KF_EXTENDED_BIT;
        // This bit says that the key was already down, which is true of a release as well as of a
        // repeat.
        if (repeat || !down) l |= KF_REPEAT_BIT;
        if (!down) l |= KF_UP_BIT;
        // The virtual key is left at 0 because these tests identify keys by scan code.
        PostMessage(WinGetWindow(), down ? WM_KEYDOWN : WM_KEYUP, 0, l);
    }
    static void Type(int scan) {
        Key(scan, true);
        Key(scan, false);
    }
};

TEST_F(KeyboardTest, ShiftAndFourQueueThePoundSignReadAsMinus100) {
    Key(KEY_LEFT_SHIFT, true);
    Type(4); // the key marked 3, with the pound sign above it
    Key(KEY_LEFT_SHIFT, false);
    Type(4);
    Poll();
    ASSERT_EQ(KeyAsciiAvailable(), 2);
    // The pound sign is character 156 in the key table, and read as a signed byte that is 156 -
    // 256 = -100. The shift key itself queues nothing, hence two characters and not more.
    EXPECT_EQ(KeyAsciiRead(), -100);
    EXPECT_EQ(KeyAsciiRead(), '3');
    EXPECT_EQ(KeyAsciiAvailable(), 0);
}

TEST_F(KeyboardTest, CursorUpIsKey200AndTypesNothing) {
    // An extended key is numbered 128 above its scan code: 72 + 128 = 200. Key 72 without the
    // extension is a separate key and stays up.
    Key(72, true, true);
    Poll();
    EXPECT_EQ(KeyDown(200), 1);
    EXPECT_EQ(KeyDown(72), 0);
    EXPECT_EQ(KeyAsciiAvailable(), 0);
    EXPECT_EQ(LastKey(), 200);
    // Reading the last key uses it up, and -1 means that there is none.
    EXPECT_EQ(LastKey(), -1);
    Key(72, false, true);
    Poll();
    EXPECT_EQ(KeyDown(200), 0);
}

TEST_F(KeyboardTest, AHitIsLatchedOnceAndRepeatsLatchAgain) {
    Type(30);
    Type(30);
    Poll();
    // The latch holds one hit however many presses came before the read, and reading clears it.
    EXPECT_EQ(KeyHit(30), 1);
    EXPECT_EQ(KeyHit(30), 0);
    // Held down, the system's repeat hits and types again.
    Key(30, true);
    Key(30, true, false, true);
    Poll();
    EXPECT_EQ(KeyHit(30), 1);
    // The queue does count them: two from the taps, one from the new press and one from its
    // repeat.
    EXPECT_EQ(KeyAsciiAvailable(), 4);
    EXPECT_EQ(KeyDown(30), 1);
    // Numbers outside the key range answer 0 instead of reading beyond the tables.
    EXPECT_EQ(KeyHit(-1), 0);
    EXPECT_EQ(KeyDown(257), 0);
}

TEST_F(KeyboardTest, TheQueueStopsAt62WhileTheTablesStillChange) {
    for (int i = 0; i < 62; ++i) Type(30);
    Key(31, true); // the 63rd character is dropped, its key is held
    Poll();
    EXPECT_EQ(KeyAsciiAvailable(), 62);
    EXPECT_EQ(KeyDown(31), 1);
    EXPECT_EQ(LastKey(), 31);
    for (int i = 0; i < 62; ++i) ASSERT_EQ(KeyAsciiRead(), 'a') << i;
    // Room again, and the ring goes round.
    for (int i = 0; i < 70; ++i) Type(48);
    // Of the 70 characters the first 62 are kept and the last 8 dropped. With 62 already read, the
    // queue's positions have to wrap to take them.
    Poll();
    EXPECT_EQ(KeyAsciiAvailable(), 62);
    EXPECT_EQ(KeyAsciiRead(), 'b');
}

TEST_F(KeyboardTest, ClearKeyboardForgetsEverything) {
    Key(30, true);
    Poll();
    // The key is still held and no release has come, yet it reads as up: clearing does not wait
    // for the keyboard.
    ClearKeyboard();
    EXPECT_EQ(KeyDown(30), 0);
    EXPECT_EQ(KeyHit(30), 0);
    EXPECT_EQ(LastKey(), -1);
    EXPECT_EQ(KeyAsciiAvailable(), 0);
}

TEST_F(KeyboardTest, WhileInactiveKeysAreNeitherHeldNorQueued) {
    Key(30, true);
    Poll();
    HostSetActive(false);
    // A pump that types and then gives the focus back, so that Poll returns.
    int pumps = 0;
    // The hook acts on the second pump, so Poll has to keep pumping while the game is inactive.
    HostSetPumpHook([&] {
        if (++pumps == 2) {
            Key(30, false);
            Type(31);
            HostSetActive(true);
        }
    });
    Poll();
    HostSetPumpHook(nullptr);
    // One more Poll with the game active again, so anything still waiting would be handled before
    // the checks.
    Poll();
    EXPECT_EQ(KeyDown(31), 0);
    EXPECT_EQ(KeyAsciiAvailable(), 1); // only the 'a' typed before
    EXPECT_EQ(KeyDown(30), 1);         // its release went by unseen
}

TEST_F(KeyboardTest, SystemKeysAndCharactersPassOn) {
    PostMessage(WinGetWindow(), WM_SYSKEYDOWN, VK_MENU, 1 | (LPARAM(56) << KF_SCAN_SHIFT) | KF_ALTDOWN_BIT);
    // Characters come from the scan codes of key messages, so taking WM_CHAR too would queue a
    // letter twice.
    PostMessage(WinGetWindow(), WM_CHAR, 'a', 1 | (LPARAM(30) << KF_SCAN_SHIFT));
    Poll();
    EXPECT_EQ(KeyDown(56), 0);
    EXPECT_EQ(KeyAsciiAvailable(), 0);
}

TEST_F(KeyboardTest, ReadingWaitsOnPollForTheNextCharacter) {
    int pumps = 0;
    HostSetPumpHook([&] {
        // The key comes on the third pump, so a read that tried once and gave up would not return
        // 'z'.
        if (++pumps == 3) Type(44);
    });
    EXPECT_EQ(KeyAsciiRead(), 'z');
    EXPECT_GE(pumps, 3);
}

// The polled lambda captures nothing and leaves its answer here; 99 differs from the 0 it should
// become, so a function that did not run is noticed.
int8_t g_readInPoll = 99;

TEST_F(KeyboardTest, ReadingInsideAPolledFunctionDoesNotHang) {
    // Poll cannot run inside Poll, so no key could ever arrive: the read answers at once.
    const int16_t index = AddPollFunction([] { g_readInPoll = KeyAsciiRead(); }, -1, 0);
    Poll();
    // Removed so that later calls of Poll do not run it.
    RemovePollFunction(index);
    EXPECT_EQ(g_readInPoll, 0);
}

TEST(KeyTables, TheFourLanguages) {
    struct Case {
        int language;
        int key;
        bool shifted;
        uint8_t want;
    };
    // A want of 0 means that the key types nothing; the last entries show this for key numbers
    // beyond the table and for -1. In language 2, key 21 gives 122, 'z', and key 44 shifted gives
    // 89, 'Y', the swapped pair.
    const Case cases[] = {
        {0, 1, false, 27},  {0, 4, true, 156}, {0, 40, true, 64},  {0, 43, false, 35}, {0, 86, true, 124},
        {1, 3, true, 64},   {1, 40, true, 34}, {1, 43, true, 124}, {1, 86, false, 0},  {2, 21, false, 122},
        {2, 44, true, 89},  {2, 4, true, 0},   {2, 27, true, 42},  {2, 13, true, 96},  {3, 12, false, 39},
        {3, 13, false, 0},  {3, 53, true, 95}, {3, 86, true, 62},  {0, 29, false, 0},  {0, 57, true, 32},
        {0, 83, false, 46}, {0, 88, false, 0}, {0, 89, false, 0},  {0, 200, false, 0}, {0, -1, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyTableChar(c.language, c.shifted, c.key), c.want)
            << "language " << c.language << " key " << c.key << (c.shifted ? " shifted" : "");
    // Letters are the same in every language but for the swapped y and z of language 2.
    for (int language = 0; language < KEY_LANGUAGES; ++language) {
        EXPECT_EQ(KeyTableChar(language, false, 16), 'q');
        EXPECT_EQ(KeyTableChar(language, true, 50), 'M');
    }
}

TEST_F(KeyboardTest, TheLanguageChoosesTheTable) {
    SetKeyboardLanguage(2);
    EXPECT_EQ(ScanToAscii(21, false), 'z');
    SetKeyboardLanguage(0);
    EXPECT_EQ(ScanToAscii(21, false), 'y');
    // Key 89 lies past the table, and the lookup by current language answers 0 as well.
    EXPECT_EQ(ScanToAscii(89, false), 0);
}

TEST_F(KeyboardTest, MisuseIsFatal) {
    EXPECT_FATAL(SetKeyboardLanguage(4), "Error: SetKeyboardLanguage\\(\\): unknown language\n");
    EXPECT_FATAL(InitKeyboardInterrupt(),
                 "Error: InitKeyboardInterrupt\\(\\): Cannot set keyboard interrupt if already running");
    // What a block does inside EXPECT_FATAL does not carry over: the keyboard is running again for
    // the next block, and for the teardown, which stops it once more.
    EXPECT_FATAL(
        {
            ClearKeyboardInterrupt();
            ClearKeyboardInterrupt();
        },
        "Error: ClearKeyboardInterrupt\\(\\): Cannot stop keyboard interrupt if not running");
    EXPECT_FATAL(
        {
            ClearKeyboardInterrupt();
            KeyAsciiRead();
        },
        "Error: KeyAsciiRead\\(\\): keyboard not initialised");
    EXPECT_FATAL(
        {
            ClearKeyboardInterrupt();
            KeyAsciiAvailable();
        },
        "Error: KeyAsciiAvailable\\(\\): keyboard not initialised");
}

// Keeps a list of the joysticks a test plugs in and pulls them out at the end, so that the next
// test does not find them.
class JoystickTest : public WindowTest {
protected:
    void TearDown() override {
        for (int h : plugged) HostUnplugJoystick(h);
        WindowTest::TearDown();
    }
    int Plug(int buttons) {
        const int h = HostPlugJoystick(buttons);
        // A negative handle means that SDL could not supply one; it is returned for the test to
        // skip on, but not recorded.
        if (h >= 0) plugged.push_back(h);
        return h;
    }
    std::vector<int> plugged;
};

TEST_F(JoystickTest, FourOfSixteenAreCountedAndTheMissingOnesMarked) {
    // The messages searched for below are printed at a high debug level.
    DebugLevel = 80;
    std::string out = CaptureOutput([] { InitJoysticks(); });
    EXPECT_NE(out.find("InitJoysticks(): 16 joystick devices connected\n"), std::string::npos) << out;
    EXPECT_NE(out.find("InitJoysticks(): too many joysticks - reducing to 4\n"), std::string::npos);
    EXPECT_NE(out.find("InitJoysticks(): done.\n"), std::string::npos);
    EXPECT_EQ(JoystickCount(), 4);
    const JoyState* s = ReadJoysticks();
    for (int j = 0; j < MAX_JOYSTICKS; ++j) {
        // The machine may have joysticks of its own, so the checks cover just those slots where
        // the system reports no device.
        JOYCAPSA caps;
        if (joyGetDevCapsA(UINT(j), &caps, sizeof caps) == JOYERR_NOERROR) continue; // a real one
        EXPECT_NE(out.find("InitJoysticks(): joystick " + std::to_string(j) + " failed\n"),
                  std::string::npos);
        EXPECT_EQ(s[j].missing, -1) << j;
        EXPECT_EQ(s[j].buttons, JOY_UNREADABLE) << j;
    }
}

TEST_F(JoystickTest, AxesReadBeyondADeadZoneOfAnEighth) {
    const int handle = Plug(3);
    if (handle < 0) GTEST_SKIP() << "SDL offers no joysticks here";
    // Started after plugging in, since the calibration is taken from the devices found at this
    // point.
    InitJoysticks();
    const JoyCalibration& c = JoystickCalibration(0);
    EXPECT_EQ(c.centreX, 32767u);
    // An eighth of the range 0 to 65535, rounded down: 65535 / 8 = 8191.
    EXPECT_EQ(c.deadX, 8191u);
    EXPECT_EQ(c.deadY, 8191u);
    // SDL's axis value, and the offset read (the position is value + 32768: the dead zone is
    // 24576 to 40958).
    struct Case {
        int axis;
        int16_t want;
    };
    // Beyond the dead zone the value counts from its edge, not from the centre. Axis 8191 is
    // position 40959, one past 40958, so it reads 1; axis -8193 is 24575, one below 24576, so -1.
    // With the centre at 32767 the right side reaches 65535 - 40958 = 24577, one more than the
    // left.
    const Case cases[] = {{-32768, -24576}, {-8193, -1}, {-8192, 0},    {0, 0},
                          {8190, 0},        {8191, 1},   {32767, 24577}};
    for (const Case& k : cases) {
        // The y axis gets the mirror value: -k.axis - 1 turns -32768 into 32767, where plain
        // negation would leave the 16 bit range.
        HostMoveJoystick(handle, k.axis, -k.axis - 1, 0x5);
        const JoyState* s = ReadJoysticks();
        EXPECT_EQ(s[0].x, k.want) << k.axis;
        EXPECT_EQ(s[0].buttons, 0x5);
        EXPECT_EQ(s[0].missing, 0);
    }
    HostMoveJoystick(handle, 32767, -32768, 0);
    EXPECT_EQ(ReadJoysticks()[0].y, -24576);
    // Pulled out: the buttons read unreadable, the axes keep their last values.
    HostUnplugJoystick(handle);
    // The handle is already gone, so it is taken off the list before the teardown would unplug it
    // again.
    plugged.clear();
    const JoyState* s = ReadJoysticks();
    EXPECT_EQ(s[0].buttons, JOY_UNREADABLE);
    // Still the x of the last move, 32767, though the device can no longer be read.
    EXPECT_EQ(s[0].x, 24577);
    EXPECT_EQ(s[1].missing, -1);
}

} // namespace
