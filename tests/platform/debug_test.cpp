/*
 * Tests how the program ends on a fatal error and when log messages appear. The fatal text goes to
 * the hook if one is set, is framed by rules on standard output and shown in the message box, and
 * the process exits with code 1. An error raised again during these steps, or in an exit handler,
 * must still end the process. Because a fatal error does not return, those calls run in child
 * processes, made by death tests or by forkpty. Log is tested in the test process itself and
 * depends on the global DebugLevel.
 */
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

const char kRule[] = "\n---------------------------------------------------------------------------\n\n";

TEST(FatalErrorDeath, FramesTheTextShowsTheBoxAndExitsWithOne) {
    // The framed copy comes first. The copy after the empty brackets is the one from the message
    // box.
    EXPECT_FATAL(FatalError("Error: Test(): broke %d\n", 7),
                 "\n-{75}\n\nError: Test\\(\\): broke 7\n\n-{75}\n\n\\[\\] Error: Test\\(\\): broke 7");
}

TEST(FatalErrorDeath, AbortPutsMessageAndPlaceOnTwoLines) {
    EXPECT_FATAL(
        Abort("poll", 123, "RemovePollFunction(): bad index"),
        "-{75}\n\nAbort error: RemovePollFunction\\(\\): bad index\n\\(File: poll  Line: 123\\)\n\n-{75}");
}

// The hook sees the whole text, the file named; one that returns leaves the exit as it is.
void FatalWithAHookThatReturns() {
    // The hook prints to standard output, where the frame goes too, so the order in the text
    // matched is the order of the two steps.
    SetFatalHook([](const char* text) { std::printf("hook: %s", text); });
    // The scope has to be alive when the error is raised, since it supplies the "While reading"
    // line.
    FatalFileScope scope("TB07.INI");
    FatalError("Error: Test(): broke %d\n", 7);
}

TEST(FatalErrorDeath, AHookThatReturnsSeesTheTextAndTheExitGoesOn) {
    EXPECT_FATAL(FatalWithAHookThatReturns(),
                 "hook: Error: Test\\(\\): broke 7\nWhile reading TB07.INI\n\n-{75}\n\nError: Test\\(\\): "
                 "broke 7\nWhile reading TB07.INI\n");
}

TEST(FatalErrorDeath, TextIsCutAt512Characters) {
    // The newlines on both sides of x{512} make the match exact, so 511 or 513 characters would
    // fail.
    std::string longText(600, 'x');
    // 512 characters of text, then straight into the closing rule.
    EXPECT_FATAL(FatalError("%s", longText.c_str()), "\n\nx{512}\n-{75}");
}

TEST(FatalErrorDeath, ShownInTheMessageBoxWithTheStopIcon) {
    EXPECT_EXIT(
        {
            HostSetMessageBoxHandler([](const char* text, const char*, UINT style) {
                // Death tests match standard error, so the handler writes there. The 16 expected
                // below is the value of the stop icon style.
                std::fprintf(stderr, "box(%u): %s", style, text);
                return IDOK;
            });
            FatalError("Error: Boxed(): shown\n");
        },
        ::testing::ExitedWithCode(1), "box\\(16\\): Error: Boxed\\(\\): shown");
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string ReadWhole(const std::string& file) {
    std::string text;
    // A file that was never made reads as empty, which gives the 0 copies expected when neither
    // stream is redirected.
    if (FILE* in = std::fopen(file.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
        std::fclose(in);
    }
    return text;
}

// Under the dummy video driver a fatal text is framed on standard output and printed again by the
// message box on standard error: a terminal that shows both streams shows it once. (Death tests join
// both streams in one pipe, which is no terminal, and see both copies.)
TEST(FatalErrorOnATerminal, TheTerminalShowsTheTextOnce) {
    struct Case {
        const char* name;
        bool stdoutToFile, stderrToFile;
        size_t onTerminal, inFile; // copies of the text
    };
    const Case cases[] = {
        {"both streams on the terminal", false, false, 1, 0},
        {"standard output to a file", true, false, 1, 1},
        {"standard error to a file", false, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = ::testing::TempDir() + "tarrowby-fatal-terminal.txt";
        // A file left from an earlier run would add its copies to the count.
        std::remove(file.c_str());
        int terminal = -1;
        pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
        ASSERT_NE(child, -1);
        if (child == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            // 9 tells a failed set-up apart from the 1 of a fatal error, and _exit skips the exit
            // handlers inherited from the parent.
            if (c.stdoutToFile && std::freopen(file.c_str(), "w", stdout) == nullptr) _exit(9);
            if (c.stderrToFile && std::freopen(file.c_str(), "w", stderr) == nullptr) _exit(9);
            FatalError("Error: Terminal(): shown once\n");
        }
        // The output is drained before waitpid, because a child blocked on a full terminal buffer
        // would never end.
        std::string shown;
        char buffer[4096];
        for (;;) {
            // On Linux the read fails, rather than returning 0, once the child's side is closed,
            // so an error other than EINTR ends the loop normally.
            ssize_t n = read(terminal, buffer, sizeof buffer);
            if (n > 0) {
                shown.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                break; // the terminal closes with the child
            }
        }
        close(terminal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(Count(shown, "Error: Terminal(): shown once"), c.onTerminal) << shown;
        EXPECT_EQ(Count(ReadWhole(file), "Error: Terminal(): shown once"), c.inFile);
        std::remove(file.c_str());
    }
}

// A fatal error inside the fatal path prints once and ends the process once.
struct NestedCase {
    const char* name;
    void (*run)();
};

void FatalFromExitHandler() {
    // Exit handlers run while the first FatalError is exiting, so this second error is raised
    // inside the first.
    std::atexit([] { FatalError("Error: Handler(): failed too\n"); });
    FatalError("Error: First(): failed\n");
}

void FatalFromMessageBox() {
    // This handler never returns an answer, so the second error has to end the process from inside
    // the message box step.
    HostSetMessageBoxHandler(
        [](const char*, const char*, UINT) -> int { FatalError("Error: Box(): failed too\n"); });
    FatalError("Error: First(): failed\n");
}

void FatalAfterNormalEnd() {
    std::atexit([] { FatalError("Error: Handler(): failed too\n"); });
    // The process is on its way out with code 0 when the handler fails, and the test still expects
    // 1.
    HostMarkExiting();
    std::exit(0);
}

TEST(FatalErrorDeath, NestedFatalPrintsOnceAndExitsOnce) {
    const NestedCase cases[] = {
        {"exit handler", FatalFromExitHandler},
        {"message box", FatalFromMessageBox},
        {"after a normal end", FatalAfterNormalEnd},
    };
    for (const NestedCase& c : cases) {
        // The death test's child runs this test again from the start, so the file needs a fixed name.
        std::string file =
            ::testing::TempDir() + "tarrowby-nested-fatal-" + std::to_string(&c - cases) + ".txt";
        std::remove(file.c_str());
        // The empty pattern accepts anything on standard error. The copies are counted in the file
        // instead, which receives standard output alone.
        EXPECT_EXIT(
            {
                FILE* out = std::freopen(file.c_str(), "w", stdout);
                if (out == nullptr) std::_Exit(9);
                c.run();
            },
            ::testing::ExitedWithCode(1), "")
            << c.name;
        std::string out;
        if (FILE* in = std::fopen(file.c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) out.append(buffer, n);
            std::fclose(in);
        }
        std::remove(file.c_str());
        size_t count = 0;
        for (size_t at = out.find("Error: First(): failed"); at != std::string::npos;
             at = out.find("Error: First(): failed", at + 1))
            ++count;
        // The third case raises no first error, so only the handler's text may appear there.
        EXPECT_EQ(count, std::string(c.name) == "after a normal end" ? 0u : 1u) << c.name << out;
        EXPECT_NE(out.find("failed too"), std::string::npos) << c.name << out;
        EXPECT_EQ(out.find(kRule) != std::string::npos, true) << c.name;
    }
}

TEST(Logging, ThresholdsGateMessages) {
    struct Case {
        int level, threshold;
        bool printed;
    } cases[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {9, 10, false}, {10, 10, true}, {200, 120, true}};
    for (const Case& c : cases) {
        // A message is printed when its threshold is not above DebugLevel: 9 against a threshold
        // of 10 is silent, 10 against 10 prints.
        DebugLevel = c.level;
        std::string out = CaptureOutput([&] { Log(c.threshold, "Test(): value %d\n", 5); });
        EXPECT_EQ(out, c.printed ? "Test(): value 5\n" : "") << c.level << " " << c.threshold;
    }
    // Put back to 0 so that later tests in the same process do not inherit the 200 of the last
    // case.
    DebugLevel = 0;
}

} // namespace
