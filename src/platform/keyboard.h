// The keyboard, keyed by the PC keyboard's set-1 scan codes (+128 for the extended keys), with a
// queue of typed characters; and up to four joysticks with their dead zones.
#pragma once

#include <cstdint>

#include "host/windows.h"

constexpr int KEY_INDEXES = 257;    // entries of the held and hit tables
constexpr int KEY_CHAR_KEYS = 89;   // key indexes 0-88 can type a character
constexpr int KEY_QUEUE_SIZE = 64;  // the character ring
constexpr int KEY_QUEUE_LIMIT = 62; // characters that may wait
constexpr int KEY_LANGUAGES = 4;
constexpr int KEY_EXTENDED = 128;
constexpr int KEY_ESCAPE = 1;
constexpr int KEY_LEFT_SHIFT = 42;
constexpr int KEY_RIGHT_SHIFT = 54;

void InitKeyboardInterrupt();
void ClearKeyboardInterrupt();
void AtExitClearKeyboard();
LRESULT KeyboardWndProc(HWND window, UINT message, WPARAM w, LPARAM l);

int KeyDown(int key);
int KeyHit(int key);
int32_t LastKey();
int KeyAsciiAvailable();
// Waits, calling Poll, while no character waits. Where Poll cannot deliver one (inside Poll
// itself) it answers 0 at once instead of waiting for ever.
int8_t KeyAsciiRead();
void ClearKeyboard();
uint8_t ScanToAscii(int key, bool shifted);
void SetKeyboardLanguage(int language);

// The character of a key index in a language's normal or shifted table (0: types nothing).
uint8_t KeyTableChar(int language, bool shifted, int key);
// The key that types c in the current language, unshifted where it can; false when none does.
bool FindTypingKey(uint8_t c, int* key, bool* shifted);

constexpr int MAX_JOYSTICKS = 4;
constexpr uint16_t JOY_UNREADABLE = 0xFFFF; // buttons of a joystick that could not be read

struct JoyState {
    uint16_t buttons; // bit 0 = button 1
    int16_t x;        // beyond the dead zone: negative left, positive right, 0 inside
    int16_t y;        // negative up
    int16_t missing;  // -1 when its capabilities could not be read at start-up
};
static_assert(sizeof(JoyState) == 8);

struct JoyCalibration {
    uint32_t centreX, centreY;
    uint32_t deadX, deadY; // an eighth of the range
};

void InitJoysticks();
// The four JoyState entries, the counted joysticks read now. A joystick marked missing is not
// read: it has no calibration to read it by.
const JoyState* ReadJoysticks();
int JoystickCount();
const JoyCalibration& JoystickCalibration(int joystick);
