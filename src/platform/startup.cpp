/*
 * Takes the program from its command line to its exit. WinMain reads the options, opens the
 * window, applies TB07.INI, brings the platform services up, plays the intro, runs the registered
 * front end and then takes the services down in reverse order. Command line and settings file both
 * write DebugLevel, and the file is read later, so its value wins. The front end must be
 * registered through SetFrontEndEntry before WinMain reaches it, and the same record answers the
 * input script's questions.
 */
#include "platform/startup.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/cpuinfo.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "platform/sounddrv.h"
#include "platform/timerint.h"
#include "platform/video.h"
#include "platform/winlib.h"

int16_t DisableHiColour = 0;
int32_t DisableSound = 0;

namespace {

constexpr int kMaxWords = 255;
constexpr int kSlowCpuMHz = 120;

int16_t g_lowMemory = 0;
// Starts with null pointers, which the callers test for, so a run without a registered front end
// is legal.
FrontEndEntry g_frontEnd{};
// Room for exactly a root such as "D:\" and its terminator; empty until InitialisePC fills it.
char g_cdRootPath[4] = {};

void Unbuffer(FILE* stream) {
    std::setvbuf(stream, nullptr, _IONBF, 0);
}

} // namespace

// Cuts the caller's buffer in place: strtok writes terminators into it and the words point into
// it, so it must be writable. Case is ignored, and so are unknown words and words past the 255th.
StartOptions ParseCommandLine(char* commandLine) {
    StartOptions options;
    char* words[kMaxWords];
    int count = 0;
    for (char* word = std::strtok(commandLine, " \t\n"); word != nullptr && count < kMaxWords;
         word = std::strtok(nullptr, " \t\n"))
        words[count++] = word;

    for (int i = 0; i < count; ++i) {
        const char* word = words[i];
        if (strcasecmp(word, "-window") == 0) {
            options.winFlags |= WIN_FLAG_WINDOWED;
        } else if (strcasecmp(word, "-fullscreen") == 0) {
            // The later word wins: "-window -fullscreen" ends with the flag cleared.
            options.winFlags &= ~WIN_FLAG_WINDOWED;
        } else if (strcasecmp(word, "-debug") == 0) {
            // The number word is looked at again like any other word.
            if (i + 1 < count) {
                // atoi gives 0 for a word that is no number, so "-debug -window" sets level 0 and
                // the next round still sets the windowed flag.
                DebugLevel = std::atoi(words[i + 1]);
                std::printf("WinMain(): setting debug level to %d\n", DebugLevel);
            }
        } else if (strcasecmp(word, "-log") == 0) {
            HostFReopen("stdout.log", "w", stdout);
            HostFReopen("stderr.log", "w", stderr);
            // Set again after the reopening, because a buffering mode belongs to the stream as it
            // was opened.
            Unbuffer(stdout);
            Unbuffer(stderr);
            options.logToFiles = true;
        }
    }
    return options;
}

int WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int) {
    // Comes first because setvbuf must precede other use of a stream, and ParseCommandLine may
    // already print.
    Unbuffer(stdout);
    Unbuffer(stderr);
    // Must stay ahead of ParseCommandLine, or it would wipe the level "-debug" sets.
    DebugLevel = 0;
    StartOptions options = ParseCommandLine(commandLine);
    // Decided before LoadINIFile runs, so a level given only in the settings file opens no
    // console.
    if (DebugLevel != 0 && (options.winFlags & WIN_FLAG_WINDOWED) && !options.logToFiles) {
        if (AllocConsole()) {
            std::printf("WinMain(): logging to a console window\n");
        } else {
            std::printf("Warning: WinMain(): failed to open a console window\n");
        }
    }
    WinInit(instance, APP_NAME, options.winFlags);
    LoadINIFile();
    InitialisePC();
    // Needs InitialisePC first: the clip uses the sound banks, the graphics modes and the running
    // tick count.
    PlayIntro();
    if (g_frontEnd.main) g_frontEnd.main();
    UninitialisePC();
    WinUninit();
    return 0;
}

namespace {

// A settings file is a few hundred bytes; past this it is no settings file (a link to a device that
// never ends, say), and reading stops there.
constexpr size_t kIniMaxBytes = size_t(16) << 20;
// Past this many, the bad lines are counted, not listed.
constexpr int kIniListedBadLines = 100;

// Both ends are inclusive. The 64-bit width lets a number just outside int32_t be compared before
// it is narrowed.
struct IniRange {
    int64_t low, high;
};
constexpr IniRange kDebugLevels{0, INT32_MAX};
constexpr IniRange kSwitch{0, 1};
constexpr IniRange kAnyNumber{INT32_MIN, INT32_MAX};

// Tests the characters directly, so the result depends on no locale and a negative char does no
// harm.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The number after the key: leading blanks, a sign, digits, then the end of the line or a blank
// (whatever follows a blank is ignored). A number that runs into other text, or outside the range,
// is no value of the setting.
bool ReadIniNumber(std::string_view text, IniRange range, int32_t* value) {
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Remembered so that a sign or blanks with no digit after them can be told from a number.
    const size_t digits = at;
    int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the number is.
        // 2147483648 is let through here because -2147483648 is valid; without the minus sign the
        // range test below refuses it.
        if (magnitude > int64_t(INT32_MAX) + 1) return false;
    }
    // "12 x" reads as 12, while "12x", "-" and an empty value are refused.
    if (at == digits || (at < text.size() && !IsBlank(text[at]))) return false;
    const int64_t number = negative ? -magnitude : magnitude;
    if (number < range.low || number > range.high) return false;
    *value = int32_t(number);
    return true;
}

// The key must open the line in this exact case. A right key with a wrong value also gives false,
// so "DisableSound=2" falls through the caller's chain and is counted as a bad line.
bool TakeIniNumber(std::string_view line, std::string_view key, IniRange range, int32_t* value) {
    return line.starts_with(key) && ReadIniNumber(line.substr(key.size()), range, value);
}

// The language word after the key: blanks skipped, up to three characters up to the next blank.
bool TakeIniLanguage(std::string_view line, std::string_view key, std::string* language) {
    if (!line.starts_with(key)) return false;
    size_t at = key.size();
    while (at < line.size() && IsBlank(line[at])) ++at;
    const size_t start = at;
    while (at < line.size() && at - start < 3 && !IsBlank(line[at]) && line[at] != '\0') ++at;
    // Nothing but blanks after the key, the newline included, is no language; "English" comes out
    // as "Eng".
    if (at == start) return false;
    *language = std::string(line.substr(start, at - start));
    return true;
}

} // namespace

// Reads the file in chunks, joins them into lines and applies each good line at once. Bad lines
// are gathered and end the run after the whole file is read, so one run reports them together; a
// wrong language ends it immediately.
void LoadINIFile() {
    // Held so that a fatal hook that throws (the fuzz targets') leaves no file open.
    std::unique_ptr<FILE, int (*)(FILE*)> held(HostFOpen("TB07.INI", "rb"), std::fclose);
    FILE* file = held.get();
    // A missing file is no error: the settings keep the values they have.
    if (file == nullptr) return;
    bool faulty = false;
    int badLines = 0;
    std::string line;
    size_t total = 0;
    bool tooLarge = false;
    const auto takeLine = [&] {
        // A line ended by CR LF reads as one ended by LF.
        if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') {
            // For "A\r\n" this drops the '\n', and the next step turns the '\r' left at the end
            // into '\n'.
            line.pop_back();
            line.back() = '\n';
        }
        // The '#' must be in the first column, and a line holding only spaces is not skipped but
        // counted as bad.
        if (line.empty() || line[0] == '#' || line[0] == '\n') return;
        const std::string_view text(line);
        int32_t value = 0;
        std::string language;
        if (TakeIniNumber(text, "DebugLevel=", kDebugLevels, &value)) {
            DebugLevel = value;
        } else if (TakeIniNumber(text, "DisableHiColour=", kSwitch, &value)) {
            // The narrowing loses nothing, as kSwitch admits just 0 and 1.
            DisableHiColour = int16_t(value);
        } else if (TakeIniNumber(text, "DisableSound=", kSwitch, &value)) {
            DisableSound = value;
        } else if (TakeIniLanguage(text, "Text Language=", &language)) {
            if (strncasecmp(language.c_str(), "ENG", 3) != 0)
                FatalError("Error: LoadINIFile(): bad text language (should be %s)\n>> %s", "ENG",
                           line.c_str());
        } else if (TakeIniNumber(text, "Installation Type=", kAnyNumber, &value)) {
            // Accepted; nothing depends on it.
        } else {
            // Counts on past the limit so that the remainder can be reported after the loop.
            if (++badLines <= kIniListedBadLines)
                std::printf("Error: LoadINIFile(): Bad line in TB07.INI: %s", line.c_str());
            faulty = true;
        }
    };
    char chunk[4096];
    size_t got = 0;
    while (!tooLarge && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        // Written as a subtraction that cannot wrap, since total never passes the limit. A file of
        // exactly 16777216 bytes is accepted; one byte more is trimmed off and ends the reading.
        if (got > kIniMaxBytes - total) {
            got = kIniMaxBytes - total;
            tooLarge = true;
        }
        total += got;
        for (size_t at = 0; at < got;) {
            const char* end = static_cast<const char*>(std::memchr(chunk + at, '\n', got - at));
            // Takes the newline along when there is one; otherwise the rest of the chunk waits in
            // line for the next read to complete it.
            const size_t take = end != nullptr ? size_t(end - (chunk + at)) + 1 : got - at;
            line.append(chunk + at, take);
            at += take;
            if (end != nullptr) {
                takeLine();
                line.clear();
            }
        }
    }
    // Handles a last line without a newline. After a cut at the size limit the rest may be half a
    // line, so it is not judged.
    if (!tooLarge && !line.empty()) takeLine();
    // Closed ahead of the reports, so that closing does not depend on how FatalError ends.
    held.reset();
    // With 130 bad lines, 100 were listed and this reports 30 more.
    if (badLines > kIniListedBadLines)
        std::printf("Error: LoadINIFile(): %d more bad lines in TB07.INI\n", badLines - kIniListedBadLines);
    if (tooLarge) {
        std::printf("Error: LoadINIFile(): TB07.INI is larger than %zu bytes\n", kIniMaxBytes);
        faulty = true;
    }
    if (faulty) FatalError("Failed to load 'TB07.INI' because of errors\n");
}

// The order matters: the disc root must be known before the pak sets are added, and the timer must
// run before the speed test.
void InitialisePC() {
    // The game's generator differs from run to run, while the view's starts from a constant; an
    // input script can reseed the game's later.
    SeedGameRandom(uint32_t(std::time(nullptr)));
    SeedViewRandom(kViewRandomStartSeed);

    MEMORYSTATUS memory;
    GlobalMemoryStatus(&memory);
    g_lowMemory = memory.dwTotalPhys < LOW_MEMORY_BYTES ? 1 : 0;
    Log(1, "InitialisePC(): using %s memory settings\n", g_lowMemory ? "low" : "high");
    InitMemory(g_lowMemory ? ARENA_KB_LOW : ARENA_KB_HIGH);
    InitMouseDriver();
    GfxInit();

    char letter = GetCDDrive();
    std::snprintf(g_cdRootPath, sizeof g_cdRootPath, "%c:\\", letter);
    char marker[80];
    std::snprintf(marker, sizeof marker, "%sINSTALL\\TB07WIN.EXE", g_cdRootPath);
    if (!DOSFileExists(marker))
        FatalError("Error: Tarrowby - Season 98-99 CD-ROM not found in drive %c:\n", letter);

    PakFileInit();
    AddGamePakSets(g_cdRootPath);
    PakFileAddDone();

    InitTimerInterrupt();
    InitPoll();
    InitKeyboardInterrupt();
    SetKeyboardLanguage(0);
    // The result picks a word for the log and is not kept; exactly 120 counts as fast.
    Log(1, "InitialisePC(): CPU is %s\n", CPUSpeedTest() < kSlowCpuMHz ? "slow" : "fast");
    // The speed test counts real ticks; everything after it runs on the script's.
    AttachInputScript();
    InitJoysticks();
    InitGameSoundBanks();
}

void AddGamePakSets(const char* discRoot) {
    // The first set that names a file wins, so this order decides which copy the game sees.
    const char* const discSets[] = {"%spakfiles\\cdextra", "%spakfiles\\cdlang", "%spakfiles\\cdcommon"};
    char disc[3][80];
    for (int i = 0; i < 3; ++i) std::snprintf(disc[i], sizeof disc[i], discSets[i], discRoot);
    // The disc's extras outrank the hard disk's language and common sets, but its own language and
    // common sets come last.
    PakAddFile("pakfiles\\hdextra");
    PakAddFile(disc[0]);
    PakAddFile("pakfiles\\hdlang");
    PakAddFile("pakfiles\\hdcommon");
    PakAddFile(disc[1]);
    PakAddFile(disc[2]);
}

// Mirrors InitialisePC backwards. It must follow a completed start, because ClearTimerInterrupt
// ends the run when no timer is running.
void UninitialisePC() {
    UninitGameSoundBanks();
    ClearKeyboardInterrupt();
    UninitPoll();
    ClearTimerInterrupt();
    PakFileUninit();
    GfxUninit();
    UninitMouseDriver();
    UninitMemory();
}

char GetCDDrive() {
    DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit 0 is drive A, bit 3 drive D; the lowest letter that is a CD-ROM drive wins, whatever
        // disc it holds.
        if ((drives & (DWORD(1) << i)) == 0) continue;
        char root[4] = {char('A' + i), ':', '\\', '\0'};
        if (GetDriveType(root) == DRIVE_CDROM) return root[0];
    }
    FatalError("Error: GetCDDrive(): no CD-ROM found\n");
}

const char* GetCDRootPath() {
    return g_cdRootPath;
}

void SetFrontEndEntry(const FrontEndEntry& entry) {
    g_frontEnd = entry;
}

void AttachInputScript() {
    // The probes look at g_frontEnd when called, not now. A missing one answers neutrally: false,
    // screen -1 or no icons.
    HostAttachScript({[](uint32_t seed) { SeedGameRandom(seed); }, FindTypingKey,
                      [](int* x, int* y) { return g_frontEnd.pointer && g_frontEnd.pointer(x, y); },
                      [] { return g_frontEnd.screen ? g_frontEnd.screen() : -1; },
                      [] { return g_frontEnd.waiting && g_frontEnd.waiting(); },
                      [] { return g_frontEnd.icons ? g_frontEnd.icons() : std::vector<HostDrawnIcon>{}; }});
}

int16_t IsLowMemory() {
    return g_lowMemory;
}
