// The input script: reading, the exit codes of a scripted run, and what each command does through
// the message pump (the pointer commands are tested with the menu display in tests/menus).
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "host/hostcontrol.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "platform/timerint.h"
#include "support/gamerun.h"
#include "support/host.h"
#include "support/menus.h"
#include "support/tempdir.h"

namespace {

TEST(ScriptReader, BadLinesAreRefusedNamingTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 3", "script s:1: unknown command 'jump'"},
        {"wait", "script s:1: needs the ticks"},
        {"# fine\n\nwait x", "script s:3: the ticks must be a number from 0 to 4294967295, not 'x'"},
        {"wait 4294967296", "script s:1: the ticks must be from 0 to 4294967295, not 4294967296"},
        {"move 10", "script s:1: needs Y"},
        {"move 635 10", "script s:1: X must be from 0 to 634, not 635"},
        {"click 10 475", "script s:1: Y must be from 0 to 474, not 475"},
        {"click 1 2 left", "script s:1: 'left' is not 'right'"},
        {"press now", "script s:1: 'now' is not 'right'"},
        {"key 0", "script s:1: the key code must be from 1 to 255, not 0"},
        {"key 130", "script s:1: no key has the code 130"},
        {"type hello", "script s:1: needs its text in double quotes"},
        {"type \"open", "script s:1: text without its closing quote"},
        {"type \"\"", "script s:1: nothing to type"},
        {"type \"a\\q\"", "script s:1: unknown escape \\q"},
        {"type \"\\x4\"", "script s:1: \\x needs two hex digits"},
        {"shot", "script s:1: needs a name"},
        {"shot ../up", "script s:1: '../up' is not a plain file name"},
        {"shot a/b", "script s:1: 'a/b' is not a plain file name"},
        {"wait 3 4", "script s:1: '4' after the command"},
        {"seed -1", "script s:1: the seed must be a number from 0 to 4294967295, not '-1'"},
        {"screen", "script s:1: needs the screen"},
        {"screen 32768", "script s:1: the screen must be from 0 to 32767, not 32768"},
        {"screen 3 0", "script s:1: the ticks must be from 1 to 4294967295, not 0"},
        {"screen 3 4 5", "script s:1: '5' after the command"},
        {"idle 0", "script s:1: the ticks must be from 1 to 4294967295, not 0"},
        {"idle 3 4", "script s:1: '4' after the command"},
        {"rest", "script s:1: needs the ticks"},
        {"rest 0", "script s:1: the ticks must be from 1 to 360000, not 0"},
        {"if", "script s:1: needs 'screen' or 'icon'"},
        {"if view 3\nend", "script s:1: 'view' is not 'screen' or 'icon'"},
        {"if screen\nend", "script s:1: needs the screen"},
        {"if screen 3 4\nend", "script s:1: '4' after the command"},
        {"if icon\nend", "script s:1: needs the icon numbers"},
        {"if icon 96,x\nend", "script s:1: an icon must be a number from 1 to 32767, not 'x'"},
        {"if icon 96,,97\nend", "script s:1: needs an icon"},
        {"click icon 0", "script s:1: an icon must be from 1 to 32767, not 0"},
        {"click icon 96 10 10 5", "script s:1: needs the area's height"},
        {"click icon 96 10 10 0 5", "script s:1: the area's width must be from 1 to 640, not 0"},
        {"click icon 96 640 0 1 1", "script s:1: the area's X must be from 0 to 639, not 640"},
        {"click icon 96 1 2 3 4 5", "script s:1: '5' after the command"},
        {"click icon 96 right", "script s:1: the area's X must be a number from 0 to 639, not 'right'"},
        {"wait 1\nend", "script s:2: 'end' without its 'if'"},
        {"end 3", "script s:1: '3' after the command"},
        {"if screen 3\nwait 1\n", "script s:1: 'if' without its 'end'"},
        {"if screen 3\nif icon 2\nend\nwait 1", "script s:1: 'if' without its 'end'"},
        {"if screen 3\nend\nend", "script s:3: 'end' without its 'if'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(HostLoadScript(c.text, "s", &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // A refused text must leave nothing loaded, or a later attach would find half a script.
        EXPECT_FALSE(HostScriptLoaded());
    }
    std::string error;
    // The accepted text sits on the limits refused above: 634 and 474 for the pointer, 360000
    // ticks of rest, 0 for a wait. It also has indented lines, trailing comments, escapes,
    // optional tick counts and a nested block.
    EXPECT_TRUE(HostLoadScript(
        "# a comment\nseed 7 # trailing\n  wait 0\n\nkey 28\ntype \"a \\\"b\\\" \\xA3\"\nkey 200\n"
        "press right\nrelease\nclick 634 474 right\nshot end_1.x\nscreen 36\nscreen 0 7\nrest "
        "360000\nidle\nidle 9\nif screen 7\n if icon 96,97 32 100 30 320 # a picked man\n  click icon "
        "96,97 32 100 30 320\n end\n click icon 2\nend\n",
        "s", &error))
        << error;
    // The loaded script is shared by the whole process, so it is dropped before the next test.
    HostResetScript();
}

TEST(ScriptReader, TheFrameHashIsFnv1aOverRedGreenAndBlue) {
    HostFrame frame;
    // An empty frame feeds no bytes, which leaves the hash at its starting value.
    EXPECT_EQ(HostFrameHash(frame), 0xcbf29ce484222325ull);
    frame.width = 1;
    frame.height = 1;
    // Red is the third byte from the bottom, so this pixel is hashed as 1, 2, 3. The top byte and
    // the frame's size take no part: the loop below needs neither.
    frame.pixels = {0x00010203};
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : {1, 2, 3}) h = (h ^ b) * 0x100000001b3ull;
    EXPECT_EQ(HostFrameHash(frame), h);
}

class ScriptTest : public PollTest {
protected:
    void SetUp() override {
        PollTest::SetUp();
        InitKeyboardInterrupt();
    }
    // Undoes SetUp in reverse, with the script dropped first so that it cannot act on a keyboard
    // already taken down.
    void TearDown() override {
        HostResetScript();
        ClearKeyboardInterrupt();
        PollTest::TearDown();
    }
};

TEST_F(ScriptTest, WaitsAreTicksAndSeedsAndKeysReachTheGame) {
    ScriptRun run("seed 12345\nwait 25\nkey 28\ntype \"Ab1\"\nwait 3\n");
    // Seeds with another value after the script is loaded, so the check below passes only if the
    // "seed" line runs from the pump and replaces it.
    SeedGameRandom(1);
    const uint32_t start = TickCount;
    while (!HostScriptDone()) Poll();
    // 25 for the first wait, 3 for the characters of "Ab1" and 3 for the last wait make 31; "seed"
    // and "key" add no tick of their own.
    EXPECT_EQ(TickCount - start, 25u + 3u + 3u); // "type" sends a character a tick
    // The seed was the script's.
    const int first = GameRandom();
    // Starting the generator again from the script's seed must give the same first number.
    SeedGameRandom(12345);
    EXPECT_EQ(first, GameRandom());
    EXPECT_EQ(KeyHit(28), 1);
    std::string typed;
    while (KeyAsciiAvailable()) typed += char(KeyAsciiRead());
    // Key 28 comes first and reads as a carriage return, followed by the typed text in order.
    EXPECT_EQ(typed, "\rAb1");
    // The capital A needs shift, which must be let go again before the script ends.
    EXPECT_EQ(KeyDown(KEY_LEFT_SHIFT), 0);
    EXPECT_EQ(run.failure, 0);
}

TEST_F(ScriptTest, TypingGivesTheGameAPassForEachCharacter) {
    // Longer than the keyboard's queue: none may be lost however the game reads them.
    const std::string text =
        "The quick brown fox jumps over the lazy dog and on over the hills to Brackwell.";
    ScriptRun run("type \"" + text + "\"\n");
    std::string typed;
    // The limit of 1000 passes keeps a stuck script from hanging the test; the text comparison
    // then fails instead.
    for (int pass = 0; pass < 1000 && !HostScriptDone(); ++pass) {
        const uint32_t before = TickCount;
        Poll();
        // One pass may advance the game by one tick at most, so a slow reader gets its turn
        // between characters.
        EXPECT_LE(TickCount - before, 1u);
        // At most one character is taken a pass. The loop after this one collects what is still
        // queued when the script is done.
        if (KeyAsciiAvailable()) typed += char(KeyAsciiRead());
    }
    while (KeyAsciiAvailable()) typed += char(KeyAsciiRead());
    EXPECT_EQ(typed, text);
}

TEST_F(ScriptTest, ARestRunsTheTimerOnTheClockThenHandsItBack) {
    ScriptRun run("wait 2\nrest 3\nwait 4\n");
    // The first loop below ends when "rest" has written its report, or at a failure.
    const uint32_t start = TickCount;
    while (run.output.empty() && run.failure == 0) Poll();
    // The clock's ticks: one more when the game came late to see the last.
    EXPECT_GE(TickCount - start, 2u + 3u);
    ASSERT_EQ(run.output.size(), 1u);
    // The times differ from run to run, so the shape of the report is matched, not its figures.
    // The frame count is fixed at 0 because nothing presents here.
    EXPECT_TRUE(std::regex_match(
        run.output[0],
        std::regex(R"(rest 3 ticks: \d+ ms, cpu \d+ ms \(\d+\.\d% of a core\), 0 frames presented)")))
        << run.output[0];
    // Counted anew after the report, since the rest's own ticks are not exact. The 4 ticks of the
    // last wait must be.
    const uint32_t rested = TickCount;
    while (!HostScriptDone() && run.failure == 0) Poll();
    EXPECT_EQ(TickCount - rested, 4u);
    // No thread fires any more: the ticks are the script's again.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(TickCount - rested, 4u);
    EXPECT_EQ(run.failure, 0);
}

TEST_F(ScriptTest, AScriptThatRunsOutWhileTheGameRunsOnFails) {
    ScriptRun run("wait 2\n# the end\nwait 1\n\n");
    for (int i = 0; i < 5000 && run.failure == 0; ++i) Poll();
    EXPECT_EQ(run.failure, HOST_SCRIPT_FAILED);
    // The line named is that of the last command, 3, not the blank line after it.
    EXPECT_EQ(run.failureText, "script test:3: the script ran out while the game ran on");
}

TEST_F(ScriptTest, AScreenThatDoesNotComeFailsAfterItsTicks) {
    // No screen runs here, so none comes.
    ScriptRun run("wait 3\nscreen 36 40\n");
    uint32_t start = TickCount;
    for (int i = 0; i < 5000 && run.failure == 0; ++i) Poll();
    EXPECT_EQ(run.failure, HOST_SCRIPT_FAILED);
    EXPECT_EQ(run.failureText, "script test:2: screen 36 did not come within 40 ticks");
    // The wait takes 3 ticks. The screen line still holds at its 40th tick and fails on the next,
    // hence 41.
    EXPECT_EQ(TickCount - start, 3u + 41u);
}

// A script over a game of the test's own: its screen and its wait for input come by the clock.
class ScriptProbeTest : public ScriptTest {
protected:
    // Loads the text and attaches it to the given game. An ASSERT in here leaves this helper
    // alone, so a test goes on after a failed load.
    void Start(const std::string& text, HostScriptGame game) {
        // Failures are noted in the fixture's fields, where RunOut and the tests look for them.
        HostSetScriptFailureHandler([this](int code, const std::string& message) {
            failure = code;
            failureText = message;
        });
        std::string error;
        ASSERT_TRUE(HostLoadScript(text, "test", &error)) << error;
        // With the fixture's hook in place a pump would fire a tick besides the script's own, and
        // the exact tick counts in these tests would not hold.
        HostSetPumpHook(nullptr);
        HostAttachScript(std::move(game));
        // Taken last: the probes compare TickCount with it to decide when their screen or wait
        // comes.
        start = TickCount;
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
        HostSetScriptFailureHandler(nullptr);
        // Puts back a hook that fires one tick for each pump, in place of the one Start removed.
        HostSetPumpHook([] { HostFireTimer(1); });
        ScriptTest::TearDown();
    }
    // Polls until the script is done or has failed. Reaching 5000 passes is not reported here, so
    // callers check the failure or the ticks afterwards.
    void RunOut() {
        for (int i = 0; i < 5000 && failure == 0 && !HostScriptDone(); ++i) Poll();
    }
    // TickCount when the script was attached.
    uint32_t start = 0;
    // 0 while nothing has failed. RunOut stops at once on another value, and Start does not clear
    // it.
    int failure = 0;
    std::string failureText;
};

// Each line that waits for the game counts its own ticks from its start, whatever the line before it
// took.
TEST_F(ScriptProbeTest, EachWaitForTheGameCountsItsOwnTicks) {
    HostScriptGame game;
    // The screen is 7 from tick 50 on and -1, no screen, before that. Were the second line's 20
    // ticks counted from the script's start, they would be over before it began; it must fail at
    // 50 + 20 = 70.
    game.screen = [this] { return TickCount - start >= 50 ? 7 : -1; };
    Start("screen 7 100\nscreen 8 20\n", game);
    RunOut();
    EXPECT_EQ(failureText, "script test:2: screen 8 did not come within 20 ticks");
    EXPECT_EQ(TickCount - start, 50u + 20u);
}

TEST_F(ScriptProbeTest, IdleWaitsUntilTheGameWaitsForInput) {
    HostScriptGame game;
    // The game begins to wait at tick 30, well inside the 100 allowed, so "idle" ends there and
    // the 2 ticks of the wait bring the total to 32.
    game.waiting = [this] { return TickCount - start >= 30; };
    Start("idle 100\nwait 2\n", game);
    RunOut();
    EXPECT_EQ(failure, 0) << failureText;
    EXPECT_EQ(TickCount - start, 30u + 2u);
}

TEST_F(ScriptProbeTest, IdleFailsAfterItsTicksWhenNothingWaits) {
    HostScriptGame game;
    game.waiting = [] { return false; };
    Start("wait 3\nidle 40\n", game);
    RunOut();
    EXPECT_EQ(failure, HOST_SCRIPT_FAILED);
    EXPECT_EQ(failureText, "script test:2: the game did not wait for input within 40 ticks");
    // As with a screen, the limit itself is still allowed: 3 ticks of wait, then failure on the
    // 41st tick of "idle".
    EXPECT_EQ(TickCount - start, 3u + 41u);
}

// An "if" runs its lines while its screen waits or its icon was drawn by the last pass, its middle in
// the area; otherwise the script goes on after its "end". Blocks nest.
TEST_F(ScriptProbeTest, AnIfRunsItsLinesOnlyWhileItsScreenWaitsOrItsIconWasDrawnInTheArea) {
    const struct {
        const char* condition;
        bool holds;
    } cases[] = {
        {"screen 7", true},
        {"screen 8", false},
        {"icon 96", true},
        {"icon 95,96", true},
        {"icon 95", false},
        {"icon 96 40 100 20 16", true},  // the icon's middle is (50, 108)
        {"icon 96 51 100 20 16", false}, // the middle left of the area
        {"icon 96 40 100 10 8", false},  // right of it
        {"icon 96 40 100 11 9", true},
        {"icon 96 0 0 30 30", false},
    };
    // The far edges of an area lie outside it. Starting at (40, 100), a size of 10 by 8 covers X
    // 40 to 49 and Y 100 to 107 and misses the middle (50, 108), while 11 by 9 just takes it in.
    // In the last case icon 5 has its middle in the area, but its number is not the one asked for.
    for (const auto& c : cases) {
        HostScriptGame game;
        game.screen = [] { return 7; };
        game.icons = [] { return std::vector<HostDrawnIcon>{{5, 0, 0, 10, 10}, {96, 40, 100, 20, 16}}; };
        // The inner condition holds in each case, so key 29 staying up shows that a false outer
        // block skips the inner one whole. Key 30 shows that the script goes on after the outer
        // "end", not the inner one.
        Start(std::string("if ") + c.condition + "\nkey 28\nif screen 7\nkey 29\nend\nend\nkey 30\nwait 2\n",
              game);
        RunOut();
        EXPECT_EQ(failure, 0) << failureText;
        EXPECT_EQ(KeyHit(28), c.holds ? 1 : 0) << c.condition;
        EXPECT_EQ(KeyHit(29), c.holds ? 1 : 0) << c.condition << ": the inner block";
        EXPECT_EQ(KeyHit(30), 1) << c.condition << ": the line after the block";
        // Drops this case's script before Start loads the next.
        HostResetScript();
    }
    // No block runs when the game lends no icons.
    HostScriptGame none;
    // The icons callback is left unset, which must count as nothing drawn and not as an error.
    Start("if icon 96\nkey 28\nend\nkey 30\nwait 2\n", none);
    RunOut();
    EXPECT_EQ(KeyHit(28), 0);
    EXPECT_EQ(KeyHit(30), 1);
}

// A game that reads the mouse once a pass, as the menus' driver does: it takes the cursor's move
// and puts the cursor back, and notes where its pointer was when the left button went down.
struct ReadingGame {
    int x = 300, y = 200;
    bool down = false;
    std::vector<std::pair<int, int>> presses;
    POINT origin{};
    // The cursor's place at construction is the zero point for later moves, so the reader has to
    // exist before the script moves anything.
    ReadingGame() { GetCursorPos(&origin); }
    void Read() {
        POINT p{};
        GetCursorPos(&p);
        x += int(p.x - origin.x);
        y += int(p.y - origin.y);
        // Without putting the cursor back, the next pass would add the same move a second time.
        SetCursorPos(int(origin.x), int(origin.y));
        // Read after the move, so a press that arrives in the same pass is noted at the pointer's
        // new place.
        const bool now = GetAsyncKeyState(VK_LBUTTON) != 0;
        // Notes the change from up to down: a button held over several passes counts as one press.
        if (now && !down) presses.emplace_back(x, y);
        down = now;
    }
};

TEST_F(ScriptProbeTest, ClickIconClicksTheMiddleOfTheFirstSuchIconTheLastPassDrewInTheArea) {
    ReadingGame reader;
    std::vector<HostDrawnIcon> drawn = {
        {96, 34, 108, 20, 16}, {2, 312, 100, 16, 16}, {97, 312, 120, 20, 16}, {96, 312, 140, 20, 16}};
    HostScriptGame game;
    // Lends the script the game's own pointer, which starts at (300, 200) and moves as Read takes
    // in the cursor's moves.
    game.pointer = [&reader](int* x, int* y) {
        *x = reader.x;
        *y = reader.y;
        return true;
    };
    game.icons = [&drawn] { return drawn; };
    // The area covers X 300 to 599. The first icon 96 has its middle at (44, 116), outside it, and
    // icon 2 is not asked for. Icon 97 is drawn next and wins over the later 96, though the line
    // lists 96 first: the order of drawing decides.
    Start("click icon 96,97 300 0 300 480\nwait 2\nclick icon 2\nwait 2\n", game);
    // RunOut will not do here, because the game has to read the mouse after each pass.
    for (int i = 0; i < 5000 && failure == 0 && !HostScriptDone(); ++i) {
        Poll();
        reader.Read();
        // What the click draws next has no bearing on where the line clicks.
        if (reader.presses.size() == 1 && drawn.size() == 4) drawn.erase(drawn.begin() + 2);
    }
    EXPECT_EQ(failure, 0) << failureText;
    ASSERT_EQ(reader.presses.size(), 2u);
    // The middle of icon 97: 312 + 20 / 2 = 322 and 120 + 16 / 2 = 128.
    EXPECT_EQ(reader.presses[0], std::make_pair(322, 128));
    // The middle of icon 2: 312 + 16 / 2 = 320 and 100 + 16 / 2 = 108.
    EXPECT_EQ(reader.presses[1], std::make_pair(320, 108));
    EXPECT_FALSE(reader.down);
}

TEST_F(ScriptProbeTest, ClickIconFailsNamingItsLineWhenTheLastPassDrewNoSuchIcon) {
    const struct {
        const char* line;
        const char* failure;
    } cases[] = {
        {"click icon 98", "script test:2: click icon 98: the last drawing pass drew no such icon"},
        {"click icon 96,97 0 0 30 30",
         "script test:2: click icon 96,97 in 0,0,30,30: the last drawing pass drew no such icon"},
    };
    // The second case asks for an icon that was drawn, but its middle (44, 116) is outside an area
    // that ends at 29 both ways. The message then repeats the area.
    for (const auto& c : cases) {
        HostScriptGame game;
        game.icons = [] { return std::vector<HostDrawnIcon>{{96, 34, 108, 20, 16}}; };
        Start(std::string("wait 1\n") + c.line + "\nkey 28\n", game);
        RunOut();
        EXPECT_EQ(failure, HOST_SCRIPT_FAILED) << c.line;
        EXPECT_EQ(failureText, c.failure);
        EXPECT_EQ(KeyHit(28), 0) << "nothing after the line runs";
        // Cleared by hand, or RunOut would stop before the next case's first pass.
        failure = 0;
        HostResetScript();
    }
}

// A view drawn only to be seen may leave frames undrawn while the script looks away: on a wait until
// the last HOST_SCRIPT_UNSEEN_TICKS ticks before the line after it, and on a wait for a screen or for
// input while that has not come. Never with no script, nor on a line that acts on the game.
TEST_F(ScriptProbeTest, TheScriptLooksAwayOnlyFromWaitsThatLeaveTimeBeforeItCanLook) {
    EXPECT_FALSE(HostScriptLooksAway());
    std::string error;
    ASSERT_TRUE(HostLoadScript("wait 500\n", "test", &error)) << error;
    EXPECT_FALSE(HostScriptLooksAway()) << "loaded but not attached";
    HostResetScript();

    int screen = -1;
    bool waiting = false;
    HostScriptGame game;
    game.screen = [&screen] { return screen; };
    game.waiting = [&waiting] { return waiting; };
    Start("wait 103\nkey 28\nscreen 7 1000\nidle 1000\nwait 101\nmove 5 5\n", game);
    int away = 0, seen = 0;
    while (HostScriptLine() <= 1 && failure == 0) {
        // Asked before each pass, so the two counts together are the passes spent on the first
        // wait: 104, one more than its ticks.
        ++(HostScriptLooksAway() ? away : seen);
        Poll();
    }
    EXPECT_EQ(seen, int(HOST_SCRIPT_UNSEEN_TICKS));
    EXPECT_EQ(away, 103 + 1 - int(HOST_SCRIPT_UNSEEN_TICKS));
    ASSERT_EQ(HostScriptLine(), 3);
    EXPECT_TRUE(HostScriptLooksAway());
    Poll();
    EXPECT_TRUE(HostScriptLooksAway());
    // The answer changes with no pass in between, so the game's screen is asked afresh at each
    // call.
    screen = 7;
    EXPECT_FALSE(HostScriptLooksAway()) << "the screen has come: the line ends at the next step";
    Poll();
    ASSERT_EQ(HostScriptLine(), 4);
    EXPECT_TRUE(HostScriptLooksAway());
    waiting = true;
    EXPECT_FALSE(HostScriptLooksAway());
    Poll();
    ASSERT_EQ(HostScriptLine(), 5);
    // With 101 ticks left there is one to spare. The next pass uses it up, and the script looks
    // again.
    EXPECT_TRUE(HostScriptLooksAway());
    Poll();
    EXPECT_FALSE(HostScriptLooksAway()) << "100 ticks left";
    while (HostScriptLine() == 5 && failure == 0) Poll();
    ASSERT_EQ(HostScriptLine(), 6);
    EXPECT_FALSE(HostScriptLooksAway()) << "a pointer line";
    EXPECT_EQ(failure, 0) << failureText;
    HostResetScript();
    EXPECT_FALSE(HostScriptLooksAway());
}

TEST_F(ScriptTest, APointerLineTheGameNeverReadsFails) {
    ScriptRun run("wait 1\nmove 10 10\n");
    // Poll runs the pump, but nothing here reads the cursor, so the move is not taken. The line
    // must end in a failure and not wait for good.
    for (int i = 0; i < 5000 && run.failure == 0; ++i) Poll();
    EXPECT_EQ(run.failure, HOST_SCRIPT_FAILED);
    EXPECT_EQ(run.failureText, "script test:2: the game did not read the mouse");
}

TEST_F(ScriptTest, AGameThatEndsFirstKeepsItsExitCodeWithANote) {
    ScriptRun run("wait 5\nwait 100\n");
    for (int i = 0; i < 10; ++i) Poll();
    std::string note;
    testing::internal::CaptureStderr();
    // The game's own code 4 must come back unchanged; the early end shows up as a note on stderr
    // alone.
    EXPECT_EQ(HostScriptFinish(4), 4);
    note = testing::internal::GetCapturedStderr();
    EXPECT_EQ(note, "script test: the game ended at line 2, before the script's end\n");
}

// The real program, driven by a script under the dummy drivers.
TEST(ScriptedGame, ABadScriptEndsTheRunBeforeAnythingStarts) {
    TempDir dir;
    MakeGameFolder(dir.path());
    dir.Write("bad.txt", "wait 10\nclick 3\n");
    GameRun run = RunGame(dir.path(), "-window", "TARROWBY_SCRIPT=" + dir / "bad.txt");
    EXPECT_EQ(run.exitCode, HOST_SCRIPT_BAD) << run.output;
    // The output is compared whole. The valid first line must not have run, as the text is checked
    // to its end before the game starts.
    EXPECT_EQ(run.output, "script " + dir / "bad.txt" + ":2: needs Y\n");
    run = RunGame(dir.path(), "-window", "TARROWBY_SCRIPT=" + dir / "missing.txt");
    EXPECT_EQ(run.exitCode, HOST_SCRIPT_BAD);
    EXPECT_EQ(run.output, "script " + dir / "missing.txt" + ": cannot be read\n");
}

TEST(ScriptedGame, AShotOfTheIntroIsTheSameOnEveryRun) {
    TempDir dir;
    MakeGameFolder(dir.path());
    // The fixed seed and the fixed ticks before the shot make the picture repeatable; kQuitScript
    // then ends the game.
    dir.Write("intro.txt", std::string("seed 4\nwait 2\nshot intro\n") + kQuitScript);
    GameRun first = RunGame(dir.path(), "-window", "TARROWBY_SCRIPT=" + dir / "intro.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // output begins with the text.
    ASSERT_EQ(first.output.rfind("shot intro ", 0), 0u) << first.output;
    EXPECT_TRUE(dir.Exists("intro.tga"));
    GameRun second = RunGame(dir.path(), "-window", "TARROWBY_SCRIPT=" + dir / "intro.txt");
    EXPECT_EQ(second.output, first.output);
    // The added wait is far longer than the game lives after the quitting lines, so the game ends
    // first. That still exits with 0.
    dir.Write("long.txt", std::string(kQuitScript) + "wait 100000\n");
    GameRun longer = RunGame(dir.path(), "-window", "TARROWBY_SCRIPT=" + dir / "long.txt");
    EXPECT_EQ(longer.exitCode, 0);
    EXPECT_NE(longer.output.find("the game ended at line 6, before the script's end"), std::string::npos)
        << longer.output;
}

// Started as the launcher starts it (from the installation folder, the player's files in the data
// folder), a shot is one of the player's files: it goes to the data folder, and the installation
// folder is left as it was.
TEST(ScriptedGame, AShotOfAGameWithADataFolderGoesToTheDataFolder) {
    // Three folders, so that the script itself adds nothing to the two being checked.
    TempDir install, xdg, scripts;
    MakeGameFolder(install.path());
    scripts.Write("intro.txt", std::string("seed 4\nwait 2\nshot intro\n") + kQuitScript);
    const GameRun run = RunGame(install.path(), "-window",
                                "TARROWBY_USER_DATA=1 XDG_DATA_HOME='" + xdg.path() + "' TARROWBY_SCRIPT='" +
                                    scripts / "intro.txt" + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.output.rfind("shot intro ", 0), 0u) << run.output;
    EXPECT_TRUE(xdg.Exists("tarrowby/intro.tga"));
    EXPECT_FALSE(install.Exists("intro.tga"));
}

} // namespace
