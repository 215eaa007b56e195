// The ways the program could end without a word say why on standard error: the signals that would end
// it say what they were, and still end it as they would have; an exit of a library's says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/hostcontrol.h"

namespace {

TEST(Signals, EachSignalThatEndsTheProgramSaysWhichItWas) {
    const struct {
        int number;
        const char* says;
    } cases[] = {
        {SIGSEGV, "tarrowby: ended by signal SIGSEGV \\(a fault in the program\\)\n"},
        {SIGFPE, "tarrowby: ended by signal SIGFPE \\(a fault in the program\\)\n"},
        {SIGABRT, "tarrowby: ended by signal SIGABRT \\(the program aborted\\)\n"},
        {SIGHUP, "tarrowby: ended by signal SIGHUP \\(its terminal hung up\\)\n"},
        {SIGPIPE,
         "tarrowby: ended by signal SIGPIPE \\(its output went to a pipe closed at the other end\\)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EXIT(
            {
                HostReportEndings();
                std::raise(c.number);
            },
            ::testing::KilledBySignal(c.number), std::string("^") + c.says + "$");
    }
}

// A stack run out leaves the handler a stack of its own.
int Deeper(volatile int* depth) {
    volatile char pad[4096];
    pad[0] = char(*depth);
    *depth = *depth + 1;
    if (*depth < 0) return 0; // never: the depth only grows
    return Deeper(depth) + pad[0];
}

TEST(Signals, AStackRunOutSaysSoToo) {
    EXPECT_EXIT(
        {
            HostReportEndings();
            volatile int depth = 0;
            Deeper(&depth);
        },
        ::testing::KilledBySignal(SIGSEGV), "tarrowby: ended by signal SIGSEGV \\(a fault in the program\\)");
}

// An interrupt or a termination asks for the close the window system would; a second one, before
// the program has looked, ends it at once.
TEST(Signals, ASecondInterruptEndsTheProgramAtOnce) {
    for (int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        const std::string name = number == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_EXIT(
            {
                HostReportEndings();
                std::raise(number);
                if (std::string(HostTakeQuitSignal()) != name || HostTakeQuitSignal() != nullptr) _exit(5);
                std::raise(number);
            },
            ::testing::KilledBySignal(number), "^tarrowby: ended by a second signal " + name + "\n$");
    }
}

// A program busy where it never looks at the window system is still ended by the first: after a
// little while, as a second would end it. The bound on the wait is only there so that a failure ends.
TEST(Signals, AFirstInterruptEndsAProgramThatNeverLooks) {
    for (int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        const std::string name = number == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_EXIT(
            {
                HostReportEndings();
                std::thread([] {
                    std::this_thread::sleep_for(std::chrono::minutes(2));
                    _exit(7);
                }).detach();
                std::raise(number);
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            },
            ::testing::KilledBySignal(number),
            "^tarrowby: ended by signal " + name + " \\(it did not close within 2 seconds\\)\n$");
    }
}

// The game's own exits go through HostExit (or main's return) and say their own why; any other exit
// (the window system's library when its connection is lost, say) is one the game did not make.
TEST(Exits, AnExitTheGameDidNotMakeSaysSo) {
    EXPECT_EXIT(
        {
            HostReportEndings();
            std::exit(4);
        },
        ::testing::ExitedWithCode(4),
        "^tarrowby: ended by an exit that the game did not make \\(a library's\\)\n$");
    EXPECT_EXIT(
        {
            HostReportEndings();
            HostExit(4);
        },
        ::testing::ExitedWithCode(4), "^$");
}

} // namespace
