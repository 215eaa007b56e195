#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "host/internal.h"

namespace {

std::atomic<bool> g_exiting{false};
uint64_t g_physicalMemory = 0;

// ---- Signals ----

struct SignalReport {
    int number;
    const char* line; // written as it stands, from the handler
};

// The signals that would end the process without a word: each says what it was as it ends it.
constexpr SignalReport kEndingSignals[] = {
    {SIGSEGV, "tarrowby: ended by signal SIGSEGV (a fault in the program)\n"},
    {SIGBUS, "tarrowby: ended by signal SIGBUS (a fault in the program)\n"},
    {SIGFPE, "tarrowby: ended by signal SIGFPE (a fault in the program)\n"},
    {SIGILL, "tarrowby: ended by signal SIGILL (a fault in the program)\n"},
    {SIGABRT, "tarrowby: ended by signal SIGABRT (the program aborted)\n"},
    {SIGHUP, "tarrowby: ended by signal SIGHUP (its terminal hung up)\n"},
    {SIGQUIT, "tarrowby: ended by signal SIGQUIT\n"},
    {SIGPIPE, "tarrowby: ended by signal SIGPIPE (its output went to a pipe closed at the other end)\n"},
    {SIGALRM, "tarrowby: ended by signal SIGALRM\n"},
    {SIGUSR1, "tarrowby: ended by signal SIGUSR1\n"},
    {SIGUSR2, "tarrowby: ended by signal SIGUSR2\n"},
    {SIGXCPU, "tarrowby: ended by signal SIGXCPU (its processor time ran out)\n"},
    {SIGXFSZ, "tarrowby: ended by signal SIGXFSZ (a file grew past its limit)\n"},
};
// An interrupt or a termination asks the program to close, as its window's close box does.
constexpr SignalReport kQuitSignals[] = {
    {SIGINT, "tarrowby: ended by a second signal SIGINT\n"},
    {SIGTERM, "tarrowby: ended by a second signal SIGTERM\n"},
};

volatile std::sig_atomic_t g_quitSignal = 0;
bool g_quitSignalTaken = false;
// How long a program busy where it never looks at the window system has to close after the first.
constexpr unsigned kQuitGraceSeconds = 2;

void Say(const char* line) {
    // The only output a signal handler may make.
    const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    (void)written;
}

const char* LineOf(const SignalReport* table, size_t count, int number) {
    for (size_t i = 0; i < count; ++i)
        if (table[i].number == number) return table[i].line;
    return "tarrowby: ended by a signal\n";
}

// The handler runs once (SA_RESETHAND): the signal raised again ends the process as it would have,
// with its core and its status, when the handler returns.
void EndingSignal(int number) {
    Say(LineOf(kEndingSignals, std::size(kEndingSignals), number));
    std::raise(number);
}

void EndByQuitSignal(int number) {
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// The program did not close in time after the first: busy in a loop that never looks at the window
// system, or closing itself slower than that. Its own exit, once under way, is left to end.
void QuitDeadline(int) {
    if (g_exiting) return;
    const int number = g_quitSignal;
    Say(number == SIGINT ? "tarrowby: ended by signal SIGINT (it did not close within 2 seconds)\n"
                         : "tarrowby: ended by signal SIGTERM (it did not close within 2 seconds)\n");
    EndByQuitSignal(number);
}

// The first asks the program to close at its next look at the window system, and gives it a little
// while to; a second, while the program does not get there, ends it at once.
void QuitSignal(int number) {
    if (g_quitSignal != 0) {
        Say(LineOf(kQuitSignals, std::size(kQuitSignals), number));
        EndByQuitSignal(number);
        return;
    }
    g_quitSignal = number;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = QuitDeadline;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigaction(SIGALRM, &action, nullptr);
    alarm(kQuitGraceSeconds);
}

// Every exit of the game's own goes through HostExit or main's return, which mark it first.
void ReportUnmarkedExit() {
    if (!g_exiting) Say("tarrowby: ended by an exit that the game did not make (a library's)\n");
}

const char* SignalName(int number) {
    switch (number) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

} // namespace

void HostReportEndings() {
    // A stack that has overflowed leaves the fault's handler nowhere to run but here.
    static std::vector<char> altStack(size_t(64) * 1024);
    stack_t stack{};
    stack.ss_sp = altStack.data();
    stack.ss_size = altStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = EndingSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (const SignalReport& s : kEndingSignals) sigaction(s.number, &action, nullptr);
    // Installed before SDL starts, which then leaves them as they are.
    action.sa_handler = QuitSignal;
    action.sa_flags = SA_RESTART;
    for (const SignalReport& s : kQuitSignals) sigaction(s.number, &action, nullptr);
    // Registered before any library's handler, so it runs after theirs.
    std::atexit(ReportUnmarkedExit);
}

const char* HostTakeQuitSignal() {
    if (g_quitSignal == 0 || g_quitSignalTaken) return nullptr;
    g_quitSignalTaken = true;
    return SignalName(g_quitSignal);
}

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

bool HostOutputsShareFile() {
    struct stat out {};
    struct stat err {};
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
    return HostOutputsShareTerminal() || (out.st_dev == err.st_dev && out.st_ino == err.st_ino);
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
