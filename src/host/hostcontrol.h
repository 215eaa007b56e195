// Host settings and the hooks through which tests drive the host.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/windows.h"

// The host's command line: argv joined with blanks, as the system would hand it to WinMain.
std::string HostJoinCommandLine(int argc, char** argv);
HINSTANCE HostInstance();

// Ending the process. Once an exit has begun, nothing may start a second one.
[[noreturn]] void HostExit(int code);
void HostMarkExiting();
bool HostIsExiting();

// The ways the process could end without a word say why on standard error. Signals: a fault, an
// abort, a hang-up, a broken pipe and the rest of those that would end it say which they were; an
// interrupt or a termination asks the program to close as its window's close box does (a second one
// ends it at once). An exit that the game did not make (a library's) says so as it ends the process.
// Called first thing, before SDL starts.
void HostReportEndings();
// The name of the signal that asked the program to close, once; null when none did or it was taken.
const char* HostTakeQuitSignal();

// True under SDL's dummy video driver (tests, CI).
bool HostIsHeadless();

// The application counts as active whatever the focus says: always under the dummy video driver
// (it has no focus to report), or when TARROWBY_ALWAYS_ACTIVE is non-zero.
bool HostAlwaysActive();
void HostSetAlwaysActive(bool on);

// Test hook: posts the activation messages that gaining or losing the focus would.
void HostSetActive(bool active);

// Test hook: makes the next GetMessage fail (-1).
void HostFailNextGetMessage();

// Test hook: empties the message queue, the quit flag and the pending paint.
void HostResetMessageQueue();

// Sleeps until an event comes or the timer's next tick, for a loop that waits for the clock and found
// no message at its last PeekMessage. Returns at once when a message or a tick since that PeekMessage
// is waiting, and always while the timer is driven by hand.
void HostWaitForMessageOrTick();
// Test hook: the sleeps so far, and those that ran to their limit (a second) because neither an event
// nor a tick came.
struct HostSleeps {
    uint64_t slept = 0;
    uint64_t atLimit = 0;
};
HostSleeps HostSleepCounts();

// Test hook: called every time the host looks for new events (PeekMessage, GetMessage).
void HostSetPumpHook(std::function<void()> hook);

// The next message box's text stands on standard output already. Where that box can only be printed
// (the dummy video driver, or no box could be shown) its copy on standard error is left out when
// standard output and standard error are one terminal, so the terminal shows the text once.
void HostBoxTextOnStdout();
// True when standard output and standard error write to the same terminal.
bool HostOutputsShareTerminal();
// True when standard output and standard error write to one file: the same terminal, or one file or
// pipe that both were sent to.
bool HostOutputsShareFile();

// Test hook: answers message boxes instead of showing them; gets text, caption and style.
void HostSetMessageBoxHandler(std::function<int(const char*, const char*, UINT)> handler);

// Timer: in manual mode no thread runs and HostFireTimer calls every periodic event by hand.
void HostSetManualTimer(bool on);
void HostFireTimer(int ticks);

// Installed physical memory: 0 reads the machine's (TARROWBY_PHYS_MEMORY overrides it).
void HostSetPhysicalMemory(uint64_t bytes);

// Display. The desktop's depth in bits (16, 24 or 32): 0 reads TARROWBY_DESKTOP_DEPTH, else 32.
void HostSetDesktopDepth(int bits);
int HostDesktopDepth();

// The display modes the host offers; an empty list restores the standard one (8 and 16 bits,
// 320x200 to 2048x1024).
struct HostDisplayMode {
    int width;
    int height;
    int bits;
    bool standardVga; // listed as a standard VGA mode (else as an ordinary one)
};
void HostSetDisplayModes(const std::vector<HostDisplayMode>& modes);
std::vector<HostDisplayMode> HostDisplayModes();

// Test hook: bytes added to the line pitch of every surface made from now on.
void HostSetPitchPadding(int bytes);

// Test hook: every surface that exists now reports itself lost until restored.
void HostLoseSurfaces();

// What the screen showed at the last present: 0x00RRGGBB per pixel, row by row.
struct HostFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
const HostFrame& HostPresentedFrame();
int HostPresentCount();
// Test hook: the frames handed to the system, and the rows of the last (only those that changed;
// a present of the picture the window shows already hands over nothing).
struct HostShown {
    int frames = 0;
    int firstRow = 0;
    int rows = 0;
};
HostShown HostShownToSystem();
// Test hook: called with every frame presented.
void HostSetPresentHook(std::function<void(const HostFrame&)> hook);
// Presents what the screen holds now (the host otherwise presents when the picture changes).
void HostPresent();

// Mouse. The system's swapped-buttons setting: -1 reads TARROWBY_SWAP_BUTTONS (non-zero swaps).
void HostSetSwapButtons(int swapped);
bool HostSwapButtons();
// Test hook: the virtual cursor back at (0, 0), no button held, the pointer let go.
void HostResetMouse();
// Test hook: a physical button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) pressed or let go.
void HostSetMouseButton(int key, bool down);

// Joysticks. Test hooks: a virtual joystick with two axes and that many buttons, plugged in now
// (its handle, or -1 when SDL has no joysticks); its axes as SDL has them (-32768 to 32767) and
// its buttons (bit 0 = button 1); unplugging it.
int HostPlugJoystick(int buttons);
void HostMoveJoystick(int handle, int x, int y, uint32_t buttons);
void HostUnplugJoystick(int handle);

// Sound. System: DirectSoundCreate opens SDL's audio device, and answers DSERR_NODRIVER when
// there is none (SDL's dummy driver counts as none). Manual: DirectSoundCreate opens no device
// and the mixer runs only when HostMixAudio asks. None: there is never a device.
enum class HostAudioMode { System, Manual, None };
void HostSetAudioMode(HostAudioMode mode);
constexpr int HOST_MIX_RATE = 22050;
// Runs the mixer for that many frames of 16-bit stereo at HOST_MIX_RATE: left, right, left, ...
void HostMixAudio(int16_t* out, int frames);
std::vector<int16_t> HostMixAudio(int frames);
// Whether a system audio device is open now.
bool HostAudioDeviceOpen();

// The input script (TARROWBY_SCRIPT=FILE): waits, pointer moves, clicks, keys, typed text and screen
// grabs fed to the game through the message pump. Once attached the timer is driven by the script,
// one tick each time the game finds the message queue empty, so a run is the same on every machine.
// Exit codes of a scripted run: the game's own, or these.
constexpr int HOST_SCRIPT_BAD = 2;    // the script cannot be read or has a bad line (nothing is run)
constexpr int HOST_SCRIPT_FAILED = 3; // it ran out while the game ran on, or a line could not be done
// After its last line the game has this many ticks to end; a line waiting for the game to read the
// pointer fails after as many.
constexpr int HOST_SCRIPT_GRACE_TICKS = 1000;

// An icon a drawing pass of the screens drew, where it drew it (menu points).
struct HostDrawnIcon {
    int icon = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// What the game lends the script: seeding its generator, the key (its key code: the set-1 scan
// code, +128 for an extended key) that types a character, where its pointer is (false while it has
// none: the pointer is then brought home to its corner first), the number of the screen that
// waits for input (for "screen"), whether anything waits for input (a screen or a box, for "idle"),
// and the icons the last finished drawing pass drew, in their order (for "if icon", "click icon").
struct HostScriptGame {
    std::function<void(uint32_t seed)> seed;
    std::function<bool(uint8_t c, int* key, bool* shifted)> findKey;
    std::function<bool(int* x, int* y)> pointer;
    std::function<int()> screen;
    std::function<bool()> waiting;
    std::function<std::vector<HostDrawnIcon>()> icons;
};

// Reads a script; false with "NAME:LINE: reason" for its first bad line. Replaces any script.
bool HostLoadScript(const std::string& text, const std::string& name, std::string* error);
// Reads the file TARROWBY_SCRIPT names, when it is set; a file that cannot be read or has a bad line
// ends the process (HOST_SCRIPT_BAD) with the reason.
void HostLoadScriptFromEnvironment();
bool HostScriptLoaded();
// Starts the loaded script (nothing when none is loaded): from now on the timer is the script's.
void HostAttachScript(HostScriptGame game);
// The game has ended with this code: a note when lines were left; the code the process ends with.
int HostScriptFinish(int code);
// Forgets the script, its hooks and its state (tests).
void HostResetScript();
// Where "shot" writes its files ("" is the current folder) and where its lines go (standard output).
void HostSetScriptShotFolder(const std::string& folder);
void HostSetScriptOutput(std::function<void(const std::string& line)> output);
// Test hook: a failure of the script calls this instead of ending the process.
void HostSetScriptFailureHandler(std::function<void(int code, const std::string& message)> handler);
// Every line carried out, and the line being carried out (0 before the first, the last one after).
bool HostScriptDone();
int HostScriptLine();
// Whether the script will not look at the screen for a while, so that a view drawn only to be seen may
// leave its frames undrawn: its line is a wait with more than HOST_SCRIPT_UNSEEN_TICKS still to run (a
// later line sees only frames drawn after those), or a wait for a screen or for the game to wait for
// input that has not come yet (only the game brings it, and what comes draws itself before any later
// line can look). False with no script, after its last line, during a rest (time a player watches) and
// on every other line.
constexpr uint32_t HOST_SCRIPT_UNSEEN_TICKS = 100;
bool HostScriptLooksAway();

// FNV-1a 64 of a frame's pixels, red, green and blue bytes row by row.
uint64_t HostFrameHash(const HostFrame& frame);
// Writes the frame as an uncompressed 24-bit TGA; false when the file cannot be written.
bool HostWriteFrameTga(const HostFrame& frame, const std::string& path);
