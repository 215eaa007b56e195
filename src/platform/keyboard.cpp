/*
 * Turns Windows key messages into three views of the keyboard: which keys are held, which were
 * hit, and a queue of typed characters. KeyboardWndProc fills these in g_keys once
 * InitKeyboardInterrupt has hooked it in, and the query functions read or consume them. Characters
 * come from tables built at compile time, chosen by the current language and shift. Joysticks are
 * separate: InitJoysticks measures each device's centre and dead zone, and ReadJoysticks polls
 * against them.
 */
#include "platform/keyboard.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "host/mmsystem.h"
#include "platform/debug.h"
#include "platform/poll.h"
#include "platform/winlib.h"

namespace {

// The character tables: for each key that types something, normal and shifted in languages 0-3.
// 156 is the pound sign of the PC's code page.
struct KeyRow {
    uint8_t key;
    // Pairs of normal and shifted, so language 2 uses entries 4 and 5.
    uint8_t chars[2 * KEY_LANGUAGES];
};

constexpr KeyRow kKeyRows[] = {
    {1, {27, 27, 27, 27, 27, 27, 27, 27}},
    {2, {49, 33, 49, 33, 49, 33, 49, 33}},
    {3, {50, 34, 50, 64, 50, 34, 50, 34}},
    {4, {51, 156, 51, 35, 51, 0, 51, 156}},
    {5, {52, 36, 52, 36, 52, 36, 52, 36}},
    {6, {53, 37, 53, 37, 53, 37, 53, 37}},
    {7, {54, 94, 54, 94, 54, 38, 54, 94}},
    {8, {55, 38, 55, 38, 55, 47, 55, 38}},
    {9, {56, 42, 56, 42, 56, 40, 56, 42}},
    {10, {57, 40, 57, 40, 57, 41, 57, 40}},
    {11, {48, 41, 48, 41, 48, 61, 48, 41}},
    {12, {45, 95, 45, 95, 0, 63, 39, 0}},
    {13, {61, 43, 61, 43, 39, 96, 0, 0}},
    {14, {8, 8, 8, 8, 8, 8, 8, 8}},
    {15, {9, 9, 9, 9, 9, 9, 9, 9}},
    {16, {113, 81, 113, 81, 113, 81, 113, 81}},
    {17, {119, 87, 119, 87, 119, 87, 119, 87}},
    {18, {101, 69, 101, 69, 101, 69, 101, 69}},
    {19, {114, 82, 114, 82, 114, 82, 114, 82}},
    {20, {116, 84, 116, 84, 116, 84, 116, 84}},
    {21, {121, 89, 121, 89, 122, 90, 121, 89}},
    {22, {117, 85, 117, 85, 117, 85, 117, 85}},
    {23, {105, 73, 105, 73, 105, 73, 105, 73}},
    {24, {111, 79, 111, 79, 111, 79, 111, 79}},
    {25, {112, 80, 112, 80, 112, 80, 112, 80}},
    {26, {91, 123, 91, 123, 0, 0, 91, 123}},
    {27, {93, 125, 93, 125, 43, 42, 93, 125}},
    {28, {13, 13, 13, 13, 13, 13, 13, 13}},
    {30, {97, 65, 97, 65, 97, 65, 97, 65}},
    {31, {115, 83, 115, 83, 115, 83, 115, 83}},
    {32, {100, 68, 100, 68, 100, 68, 100, 68}},
    {33, {102, 70, 102, 70, 102, 70, 102, 70}},
    {34, {103, 71, 103, 71, 103, 71, 103, 71}},
    {35, {104, 72, 104, 72, 104, 72, 104, 72}},
    {36, {106, 74, 106, 74, 106, 74, 106, 74}},
    {37, {107, 75, 107, 75, 107, 75, 107, 75}},
    {38, {108, 76, 108, 76, 108, 76, 108, 76}},
    {39, {59, 58, 59, 58, 0, 0, 0, 0}},
    {40, {39, 64, 39, 34, 0, 0, 0, 0}},
    {41, {96, 96, 96, 126, 92, 0, 92, 0}},
    {43, {35, 126, 92, 124, 35, 0, 0, 0}},
    {44, {122, 90, 122, 90, 121, 89, 122, 90}},
    {45, {120, 88, 120, 88, 120, 88, 120, 88}},
    {46, {99, 67, 99, 67, 99, 67, 99, 67}},
    {47, {118, 86, 118, 86, 118, 86, 118, 86}},
    {48, {98, 66, 98, 66, 98, 66, 98, 66}},
    {49, {110, 78, 110, 78, 110, 78, 110, 78}},
    {50, {109, 77, 109, 77, 109, 77, 109, 77}},
    {51, {44, 60, 44, 60, 44, 59, 44, 59}},
    {52, {46, 62, 46, 62, 46, 58, 46, 58}},
    {53, {47, 63, 47, 63, 45, 95, 45, 95}},
    {55, {42, 42, 42, 42, 42, 42, 42, 42}},
    {57, {32, 32, 32, 32, 32, 32, 32, 32}},
    {71, {55, 55, 55, 55, 55, 55, 55, 55}},
    {72, {56, 56, 56, 56, 56, 56, 56, 56}},
    {73, {57, 57, 57, 57, 57, 57, 57, 57}},
    {74, {45, 45, 45, 45, 45, 45, 45, 45}},
    {75, {52, 52, 52, 52, 52, 52, 52, 52}},
    {76, {53, 53, 53, 53, 53, 53, 53, 53}},
    {77, {54, 54, 54, 54, 54, 54, 54, 54}},
    {78, {43, 43, 43, 43, 43, 43, 43, 43}},
    {79, {49, 49, 49, 49, 49, 49, 49, 49}},
    {80, {50, 50, 50, 50, 50, 50, 50, 50}},
    {81, {51, 51, 51, 51, 51, 51, 51, 51}},
    {82, {48, 48, 48, 48, 48, 48, 48, 48}},
    {83, {46, 46, 46, 46, 46, 46, 46, 46}},
    {86, {92, 124, 0, 0, 60, 62, 60, 62}},
};

using KeyTable = std::array<std::array<uint8_t, KEY_CHAR_KEYS>, 2 * KEY_LANGUAGES>;

// Turns the rows round into one table per language and shift state. Keys without a row stay 0 and
// type nothing. A row whose key is not below KEY_CHAR_KEYS would not compile, as the index would
// leave the array in a constant expression.
constexpr KeyTable MakeTables() {
    KeyTable t{};
    for (const KeyRow& row : kKeyRows)
        for (int i = 0; i < 2 * KEY_LANGUAGES; ++i) t[size_t(i)][row.key] = row.chars[i];
    return t;
}

constexpr KeyTable kTables = MakeTables();

struct KeyboardState {
    bool initialised = false;
    // Outlives ClearKeyboardInterrupt, so that starting the keyboard again does not register the
    // exit handler twice.
    bool atExitRegistered = false;
    int procIndex = -1;
    int language = 0;
    std::array<uint8_t, KEY_INDEXES> held = {};
    // Stays set after the key is released, until KeyHit takes it or the keyboard is cleared.
    std::array<uint8_t, KEY_INDEXES> hit = {};
    int32_t lastKey = -1;
    std::array<uint8_t, KEY_QUEUE_SIZE> queue = {};
    // Both counters run on without being reduced; only the queue index is taken modulo
    // KEY_QUEUE_SIZE. Their unsigned difference stays right across a wrap, and 64 divides 2^32, so
    // the ring position carries on as well.
    uint32_t read = 0;
    uint32_t written = 0;
};

KeyboardState g_keys;

struct JoystickState {
    int count = 0;
    std::array<JoyState, MAX_JOYSTICKS> states = {};
    std::array<JoyCalibration, MAX_JOYSTICKS> calibration = {};
};

JoystickState g_joy;

void ClearState() {
    g_keys.held.fill(0);
    g_keys.hit.fill(0);
    g_keys.lastKey = -1;
    g_keys.read = g_keys.written = 0;
}

uint32_t Waiting() {
    return g_keys.written - g_keys.read;
}

bool ValidKey(int key) {
    return key >= 0 && key < KEY_INDEXES;
}

// The offset beyond the dead zone around the centre.
int16_t Beyond(uint32_t position, uint32_t centre, uint32_t dead) {
    // Signed 64-bit, so that a dead zone wider than the centre value cannot wrap below 0. With
    // centre 32767 and dead zone 8191 the edges are 24576 and 40958: position 20000 gives -4576
    // and 65535 gives 24577.
    const int64_t p = position, low = int64_t(centre) - dead, high = int64_t(centre) + dead;
    if (p < low) return int16_t(p - low);
    if (p > high) return int16_t(p - high);
    return 0;
}

} // namespace

// Keys outside the table, the extended ones among them, answer 0. Language 1 shifted reads table 2
// * 1 + 1 = 3.
uint8_t KeyTableChar(int language, bool shifted, int key) {
    if (language < 0 || language >= KEY_LANGUAGES || key < 0 || key >= KEY_CHAR_KEYS) return 0;
    return kTables[size_t(2 * language + (shifted ? 1 : 0))][size_t(key)];
}

// Tries every unshifted key before any shifted one, and lower indexes first. In language 0 '*' is
// found as key 55 unshifted, not as shifted key 9. The outputs are left alone when nothing
// matches.
bool FindTypingKey(uint8_t c, int* key, bool* shifted) {
    // 0 marks keys that type nothing, so searching for it would match one of those.
    if (c == 0) return false;
    for (int shift = 0; shift < 2; ++shift)
        for (int k = 0; k < KEY_CHAR_KEYS; ++k)
            if (KeyTableChar(g_keys.language, shift != 0, k) == c) {
                *key = k;
                *shifted = shift != 0;
                return true;
            }
    return false;
}

LRESULT KeyboardWndProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_KEYDOWN && message != WM_KEYUP) return WinPassMessageOn(window, message, w, l);
    // At most 127 + 128 = 255, which stays inside the held and hit tables.
    const int key = int((l >> KF_SCAN_SHIFT) & 0x7F) + ((l & KF_EXTENDED_BIT) ? KEY_EXTENDED : 0);
    if ((l & KF_UP_BIT) == 0) {
        // Windows repeats WM_KEYDOWN while a key is held, so a long press sets hit again and
        // queues its character again.
        g_keys.held[size_t(key)] = 1;
        g_keys.hit[size_t(key)] = 1;
        g_keys.lastKey = key;
        // Taken from the held table, so shift counts only if its own key message came through
        // here. Caps Lock has no influence.
        const bool shifted = g_keys.held[KEY_LEFT_SHIFT] || g_keys.held[KEY_RIGHT_SHIFT];
        const uint8_t c = ScanToAscii(key, shifted);
        // When the queue is full the new character is dropped and the older ones are kept; held,
        // hit and lastKey have been updated all the same.
        if (c != 0 && Waiting() < uint32_t(KEY_QUEUE_LIMIT))
            g_keys.queue[g_keys.written++ % KEY_QUEUE_SIZE] = c;
    } else {
        g_keys.held[size_t(key)] = 0;
    }
    return 0;
}

void InitKeyboardInterrupt() {
    if (g_keys.initialised)
        FatalError("Error: InitKeyboardInterrupt(): Cannot set keyboard interrupt if already running\n");
    if (!g_keys.atExitRegistered) {
        if (std::atexit(AtExitClearKeyboard) != 0)
            FatalError("Error: InitKeyboardInterrupt(): Keyboard 'atexit()' failed\n");
        g_keys.atExitRegistered = true;
    }
    g_keys.procIndex = WinAddWindowProc(KeyboardWndProc);
    g_keys.initialised = true;
    Log(1, "InitKeyboardInterrupt(): initialised\n");
    // Each start returns to language 0, so a caller's choice of language must be made after this
    // call.
    SetKeyboardLanguage(0);
    ClearState();
}

// Only unhooks the window procedure. Held keys and queued characters remain until the next start
// clears them.
void ClearKeyboardInterrupt() {
    if (!g_keys.initialised)
        FatalError("Error: ClearKeyboardInterrupt(): Cannot stop keyboard interrupt if not running\n");
    WinRemoveWindowProc(uint16_t(g_keys.procIndex));
    g_keys.procIndex = -1;
    g_keys.initialised = false;
    Log(1, "ClearKeyboardInterrupt(): cleared\n");
}

void AtExitClearKeyboard() {
    // ClearKeyboardInterrupt is fatal when the keyboard is not running, which is normal at exit
    // after an orderly shutdown.
    if (g_keys.initialised) ClearKeyboardInterrupt();
}

int KeyDown(int key) {
    return ValidKey(key) ? g_keys.held[size_t(key)] : 0;
}

// Consumes the hit: several presses since the last call count as one, and a press already released
// still counts.
int KeyHit(int key) {
    if (!ValidKey(key) || g_keys.hit[size_t(key)] == 0) return 0;
    g_keys.hit[size_t(key)] = 0;
    return 1;
}

// Answers each key press once; -1 means none since the last call.
int32_t LastKey() {
    const int32_t key = g_keys.lastKey;
    g_keys.lastKey = -1;
    return key;
}

int KeyAsciiAvailable() {
    if (!g_keys.initialised) FatalError("Error: KeyAsciiAvailable(): keyboard not initialised\n");
    return int(Waiting());
}

int8_t KeyAsciiRead() {
    if (!g_keys.initialised) FatalError("Error: KeyAsciiRead(): keyboard not initialised\n");
    while (Waiting() == 0) {
        if (PollIsBusy()) return 0;
        Poll();
        // Poll may have stopped the keyboard, in which case no character would ever arrive.
        if (!g_keys.initialised) return 0;
    }
    // Character codes above 127 come back negative: 156 is returned as -100.
    return int8_t(g_keys.queue[g_keys.read++ % KEY_QUEUE_SIZE]);
}

void ClearKeyboard() {
    g_keys.held.fill(0);
    g_keys.hit.fill(0);
    g_keys.lastKey = -1;
    // The reader catches up with the writer, which drops the waiting characters without resetting
    // the counters.
    g_keys.read = g_keys.written;
}

uint8_t ScanToAscii(int key, bool shifted) {
    return KeyTableChar(g_keys.language, shifted, key);
}

void SetKeyboardLanguage(int language) {
    if (language < 0 || language >= KEY_LANGUAGES)
        FatalError("Error: SetKeyboardLanguage(): unknown language\n");
    g_keys.language = language;
}

void InitJoysticks() {
    Log(1, "InitJoysticks(): initialising joysticks...\n");
    g_joy = JoystickState{};
    int count = int(joyGetNumDevs());
    Log(50, "InitJoysticks(): %d joystick devices connected\n", count);
    if (count > MAX_JOYSTICKS) {
        Log(50, "InitJoysticks(): too many joysticks - reducing to %d\n", MAX_JOYSTICKS);
        count = MAX_JOYSTICKS;
    }
    g_joy.count = count;
    for (int j = 0; j < count; ++j) {
        JOYCAPSA caps;
        if (joyGetDevCapsA(UINT(j), &caps, sizeof caps) != JOYERR_NOERROR) {
            Log(20, "InitJoysticks(): joystick %d failed\n", j);
            // The device stays in the count, and missing makes ReadJoysticks pass over it, so this
            // marker remains.
            g_joy.states[size_t(j)].buttons = JOY_UNREADABLE;
            g_joy.states[size_t(j)].missing = -1;
            continue;
        }
        Log(80, "InitJoysticks(): joystick %d\n", j);
        Log(80, "  .szPname = '%s'\n", caps.szPname);
        Log(80, "  .wXmin,wXmax = %d,%d\n", int(caps.wXmin), int(caps.wXmax));
        Log(80, "  .wYmin,wYmax = %d,%d\n", int(caps.wYmin), int(caps.wYmax));
        Log(80, "  .wNumButtons = %d\n", int(caps.wNumButtons));
        JoyCalibration& c = g_joy.calibration[size_t(j)];
        // A range of 0 to 65535 gives centre 32767 and a dead zone of 8191 to either side.
        c.centreX = (uint32_t(caps.wXmin) + caps.wXmax) / 2;
        c.centreY = (uint32_t(caps.wYmin) + caps.wYmax) / 2;
        c.deadX = (uint32_t(caps.wXmax) - caps.wXmin) / 8;
        c.deadY = (uint32_t(caps.wYmax) - caps.wYmin) / 8;
    }
    Log(50, "InitJoysticks(): done.\n");
}

const JoyState* ReadJoysticks() {
    for (int j = 0; j < g_joy.count; ++j) {
        JoyState& s = g_joy.states[size_t(j)];
        if (s.missing != 0) continue;
        JOYINFOEX info{};
        // joyGetPosEx needs the structure size and the wanted fields filled in beforehand.
        info.dwSize = sizeof info;
        info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
        if (joyGetPosEx(UINT(j), &info) != JOYERR_NOERROR) {
            // x and y keep their last values, so callers must look at buttons first. missing stays
            // 0, and the next call tries the device again.
            s.buttons = JOY_UNREADABLE;
            continue;
        }
        const JoyCalibration& c = g_joy.calibration[size_t(j)];
        s.x = Beyond(info.dwXpos, c.centreX, c.deadX);
        s.y = Beyond(info.dwYpos, c.centreY, c.deadY);
        s.buttons = uint16_t(info.dwButtons);
    }
    return g_joy.states.data();
}

int JoystickCount() {
    return g_joy.count;
}

// An index out of range gets a shared all-zero entry, so the reference is valid either way.
const JoyCalibration& JoystickCalibration(int joystick) {
    static const JoyCalibration none{};
    return joystick >= 0 && joystick < MAX_JOYSTICKS ? g_joy.calibration[size_t(joystick)] : none;
}
