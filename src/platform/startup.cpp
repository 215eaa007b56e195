#include "platform/startup.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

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
constexpr int kIniLineLength = 255;
constexpr int kSlowCpuMHz = 120;

int16_t g_lowMemory = 0;
FrontEndEntry g_frontEnd{};
char g_cdRootPath[4] = {};

void Unbuffer(FILE* stream) {
    std::setvbuf(stream, nullptr, _IONBF, 0);
}

} // namespace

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
            options.winFlags &= ~WIN_FLAG_WINDOWED;
        } else if (strcasecmp(word, "-debug") == 0) {
            // The number word is looked at again like any other word.
            if (i + 1 < count) {
                DebugLevel = std::atoi(words[i + 1]);
                std::printf("WinMain(): setting debug level to %d\n", DebugLevel);
            }
        } else if (strcasecmp(word, "-log") == 0) {
            HostFReopen("stdout.log", "w", stdout);
            HostFReopen("stderr.log", "w", stderr);
            Unbuffer(stdout);
            Unbuffer(stderr);
            options.logToFiles = true;
        }
    }
    return options;
}

int WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int) {
    Unbuffer(stdout);
    Unbuffer(stderr);
    DebugLevel = 0;
    StartOptions options = ParseCommandLine(commandLine);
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
    PlayIntro();
    if (g_frontEnd.main) g_frontEnd.main();
    UninitialisePC();
    WinUninit();
    return 0;
}

void LoadINIFile() {
    // Held so that a fatal hook that throws (the fuzz targets') leaves no file open.
    std::unique_ptr<FILE, int (*)(FILE*)> held(HostFOpen("TB07.INI", "r"), std::fclose);
    FILE* file = held.get();
    if (file == nullptr) return;
    bool faulty = false;
    char line[kIniLineLength + 1];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        // A line ended by CR LF reads as one ended by LF.
        size_t length = std::strlen(line);
        if (length >= 2 && line[length - 2] == '\r' && line[length - 1] == '\n') {
            line[length - 2] = '\n';
            line[length - 1] = '\0';
        }
        if (line[0] == '#' || line[0] == '\n') continue;
        int value = 0;
        char language[4] = {};
        if (std::sscanf(line, "DebugLevel=%d\n", &value) == 1) {
            DebugLevel = value;
        } else if (std::sscanf(line, "DisableHiColour=%d\n", &value) == 1) {
            DisableHiColour = int16_t(value);
        } else if (std::sscanf(line, "DisableSound=%d\n", &value) == 1) {
            DisableSound = value;
        } else if (std::sscanf(line, "Text Language=%3s\n", language) == 1) {
            if (strncasecmp(language, "ENG", 3) != 0)
                FatalError("Error: LoadINIFile(): bad text language (should be %s)\n>> %s", "ENG", line);
        } else if (std::sscanf(line, "Installation Type=%d\n", &value) == 1) {
            // Accepted; nothing depends on it.
        } else {
            std::printf("Error: LoadINIFile(): Bad line in TB07.INI: %s", line);
            faulty = true;
        }
    }
    held.reset();
    if (faulty) FatalError("Failed to load 'TB07.INI' because of errors\n");
}

void InitialisePC() {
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
    PakAddFile("pakfiles\\hdextra");
    PakAddFile(disc[0]);
    PakAddFile("pakfiles\\hdlang");
    PakAddFile("pakfiles\\hdcommon");
    PakAddFile(disc[1]);
    PakAddFile(disc[2]);
}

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
    HostAttachScript({[](uint32_t seed) { SeedGameRandom(seed); }, FindTypingKey,
                      [](int* x, int* y) { return g_frontEnd.pointer && g_frontEnd.pointer(x, y); },
                      [] { return g_frontEnd.screen ? g_frontEnd.screen() : -1; },
                      [] { return g_frontEnd.waiting && g_frontEnd.waiting(); },
                      [] { return g_frontEnd.icons ? g_frontEnd.icons() : std::vector<HostDrawnIcon>{}; }});
}

int16_t IsLowMemory() {
    return g_lowMemory;
}
