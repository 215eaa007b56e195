#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "host/internal.h"

namespace {

std::atomic<bool> g_exiting{false};
uint64_t g_physicalMemory = 0;

} // namespace

std::string HostJoinCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

bool HostOutputsShareTerminal() {
    struct stat out {};
    struct stat err {};
    return isatty(STDOUT_FILENO) == 1 && isatty(STDERR_FILENO) == 1 && fstat(STDOUT_FILENO, &out) == 0 &&
           fstat(STDERR_FILENO, &err) == 0 && out.st_rdev == err.st_rdev;
}

HINSTANCE HostInstance() {
    static HINSTANCE__* const instance = reinterpret_cast<HINSTANCE__*>(uintptr_t(0x400000));
    return instance;
}

void HostExit(int code) {
    // exit() must never be entered twice, for instance from an exit handler.
    if (g_exiting.exchange(true)) _exit(code);
    std::exit(code);
}

void HostMarkExiting() {
    g_exiting = true;
}

bool HostIsExiting() {
    return g_exiting;
}

BOOL AllocConsole() {
    return TRUE;
}

void HostSetPhysicalMemory(uint64_t bytes) {
    g_physicalMemory = bytes;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
    if (status == nullptr) return;
    *status = MEMORYSTATUS{};
    status->dwLength = sizeof(MEMORYSTATUS);
    uint64_t total = g_physicalMemory;
    if (total == 0) total = uint64_t(HostEnvNumber("TARROWBY_PHYS_MEMORY", 0));
    long pageSize = sysconf(_SC_PAGESIZE);
    if (total == 0) {
        long pages = sysconf(_SC_PHYS_PAGES);
        if (pages > 0 && pageSize > 0) total = uint64_t(pages) * uint64_t(pageSize);
    }
    long freePages = sysconf(_SC_AVPHYS_PAGES);
    uint64_t avail = (freePages > 0 && pageSize > 0) ? uint64_t(freePages) * uint64_t(pageSize) : total;
    if (avail > total) avail = total;
    status->dwTotalPhys = SIZE_T(total);
    status->dwAvailPhys = SIZE_T(avail);
    status->dwMemoryLoad = total ? DWORD(100 - avail * 100 / total) : 0;
}

DWORD GetLogicalDrives() {
    DWORD mask = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (!HostDriveFolder(letter).empty()) mask |= DWORD(1) << (letter - 'A');
    return mask;
}
