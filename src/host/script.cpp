// The input script: one command a line, read whole before the game starts, then carried out from
// the message pump. Pointer commands wait until the game has read the mouse, so a click is seen
// whatever the game's loop does between two reads.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "host/internal.h"
#include "host/keymap.h"

namespace {

// Far enough left and up to bring the game's pointer to its corner from anywhere on the screen.
constexpr int kPointerHome = -4096;
// The pointer stays within 0 .. width - 6 and 0 .. height - 6 of the 640 x 480 menus.
constexpr long kMaxPointerX = 634;
// Adding 6 to this or to kMaxPointerX gives back the full height or width, 474 + 6 = 480, which
// the icon areas use.
constexpr long kMaxPointerY = 474;
// 0x2A, the left Shift row of the key table.
constexpr unsigned kShiftScan = 42;

// What a script line asks for. ParseLine picks the value and Run carries it out; a new one needs a
// branch in both, and a place in Waits if it hangs on the game reading the mouse.
enum class Op {
    Seed,
    Wait,
    Rest,
    Move,
    Click,
    Press,
    Release,
    Key,
    Type,
    Shot,
    Screen,
    Idle,
    If,
    End,
    ClickIcon
};

// The icons an "if icon" or a "click icon" looks for, and the area their middle must lie in.
struct IconTest {
    // Numbers from 1 to 32767, in the order written; a match with one of them is enough.
    std::vector<uint32_t> icons;
    // The default is the whole 640 x 480 screen. The right and bottom edges, x + w and y + h, lie
    // outside the area.
    uint32_t x = 0, y = 0, w = kMaxPointerX + 6, h = kMaxPointerY + 6;
};

// One parsed line. The meaning of a and b depends on op, so they may be read only after looking at
// it.
struct Command {
    Op op = Op::Seed;
    int line = 0;
    uint32_t a = 0; // seed, ticks, x, key code, screen
    uint32_t b = 0; // y, the ticks a screen (or the wait for input) may take
    bool right = false;
    std::string text;      // typed text, shot name, the icons an "if icon" or "click icon" looks for
    IconTest look;         // "if icon", "click icon"
    bool onScreen = false; // "if screen", else "if icon"
    // An index into the command list, not a line number. HostLoadScript fills it in when it meets
    // the matching "end".
    size_t skip = 0;       // "if": the command after its "end"
};

// Everything about the loaded script and how far it has got. HostResetScript replaces it as a
// whole and carries over just the output, the failure handler and the shot folder.
struct ScriptState {
    bool loaded = false;
    bool attached = false;
    bool failed = false;
    std::string name;
    int lastLine = 0;
    std::vector<Command> commands;
    // The command being carried out; equal to commands.size() once the script is through.
    size_t next = 0;
    // How far the current command has got, 0 meaning not begun. HostScriptStep puts it back to 0
    // between commands, and "type" uses it as the index of the next character.
    int phase = 0;
    // Counts down for "wait" and up for "screen" and "idle".
    uint32_t counter = 0;
    // The mouse read count that MouseRead compares with to notice a new read.
    uint64_t readMark = 0;
    // Steps the current pointer command has been held up, over all its phases together; cleared
    // when the command is done.
    int stalled = 0;
    // Steps taken since the last command was done.
    int afterEnd = 0;
    bool posted = false;
    long jump = -1; // an "if" that does not hold: the command to go on with
    int clickX = 0, clickY = 0;
    bool pressed = false;     // a button of the script's is held
    uint64_t releaseMark = 0; // the read count at the last release
    uint64_t restTicks = 0;   // at the start of a rest: the timer's ticks, the processor time (us)
    uint64_t restCpu = 0;
    int restPresents = 0;
    std::chrono::steady_clock::time_point restWall;
    HostScriptGame game;
    std::string shotFolder;
    std::function<void(const std::string&)> output;
    std::function<void(int, const std::string&)> failure;
};

ScriptState g_script;

std::string Where(int line) {
    return "script " + g_script.name + ":" + std::to_string(line) + ": ";
}

// The failed flag is set first, so that no later step goes on with the script. With a handler
// installed this returns, so callers must leave their command unfinished and get out; without one
// the message goes to stderr and the program is ended with the code.
void Fail(int code, const std::string& message) {
    g_script.failed = true;
    if (g_script.failure) {
        g_script.failure(code, message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    HostExit(code);
}

// ---- Reading ----

struct Parser {
    explicit Parser(const std::string& text) : line(text) {}
    // A reference, not a copy: the string must outlive the parser, so never pass a temporary.
    const std::string& line;
    size_t pos = 0;
    std::string error;

    // The carriage return counts as a blank because getline leaves it at the end of a line that
    // ends in CR LF.
    void Blanks() {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
    }
    // A '#' ends the line as the start of a comment. Blanks before it are skipped for good, so
    // this moves pos.
    bool AtEnd() {
        Blanks();
        return pos >= line.size() || line[pos] == '#';
    }
    // Whether the next word is this one (nothing is read).
    bool NextIs(const char* word) {
        const size_t at = pos;
        const bool is = Word() == word;
        // Word has moved past the word. Without this, a plain "click 10 20" would lose its X to
        // the test for "icon".
        pos = at;
        return is;
    }
    // Empty when nothing is left. It also stops at '#', so "wait 5#x" reads as 5.
    std::string Word() {
        Blanks();
        size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r' &&
               line[pos] != '#')
            ++pos;
        return line.substr(start, pos - start);
    }
    // Decimal digits only, so a sign is refused. On failure the reason is in error and the target
    // keeps its value, which lets callers set a default beforehand.
    bool Number(const char* what, uint64_t low, uint64_t high, uint32_t* out) {
        const std::string word = Word();
        if (word.empty()) {
            error = std::string("needs ") + what;
            return false;
        }
        uint64_t value = 0;
        for (char c : word) {
            // Testing the value before the next digit is added stops long input early and keeps
            // the 64-bit sum from overflowing, as high is at most 32 bits here. With a limit of
            // 634, "99999" stops at its fourth digit, when the value is already 999.
            if (c < '0' || c > '9' || value > high) {
                error = std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not '" + word + "'";
                return false;
            }
            value = value * 10 + uint64_t(c - '0');
        }
        // The loop looks at the value before the last digit goes in, so the result needs its own
        // test: "6340" against 634 passes the loop and is caught here.
        if (value < low || value > high) {
            error = std::string(what) + " must be from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", not " + word;
            return false;
        }
        *out = uint32_t(value);
        return true;
    }
    bool Hex(char c, int* v) {
        if (c >= '0' && c <= '9')
            *v = c - '0';
        else if (c >= 'a' && c <= 'f')
            *v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            *v = c - 'A' + 10;
        else
            return false;
        return true;
    }
    // "TEXT" with \" \\ and \xHH (a Latin-1 byte).
    bool Quoted(std::string* out) {
        Blanks();
        if (pos >= line.size() || line[pos] != '"') {
            error = "needs its text in double quotes";
            return false;
        }
        ++pos;
        // Only a quote or a backslash is special in here; a '#' between the quotes is text.
        while (pos < line.size() && line[pos] != '"') {
            char c = line[pos++];
            if (c == '\\') {
                // A backslash at the very end of the line falls through to the missing-quote error
                // below.
                if (pos >= line.size()) break;
                char e = line[pos++];
                if (e == 'x') {
                    int hi = 0, lo = 0;
                    if (pos + 1 >= line.size() || !Hex(line[pos], &hi) || !Hex(line[pos + 1], &lo)) {
                        error = "\\x needs two hex digits";
                        return false;
                    }
                    pos += 2;
                    // \xE9 becomes 14 * 16 + 9 = 233, one byte.
                    c = char(hi * 16 + lo);
                } else if (e == '"' || e == '\\') {
                    c = e;
                } else {
                    error = std::string("unknown escape \\") + e;
                    return false;
                }
            }
            *out += c;
        }
        if (pos >= line.size()) {
            error = "text without its closing quote";
            return false;
        }
        ++pos;
        // Empty text must not get through: the "type" command reads its first character before it
        // looks at the length.
        if (out->empty()) {
            error = "nothing to type";
            return false;
        }
        return true;
    }
    // Nothing further on the line is fine and leaves the flag false, the left button.
    bool OptionalRight(bool* right) {
        if (AtEnd()) return true;
        const std::string word = Word();
        if (word != "right") {
            error = "'" + word + "' is not 'right'";
            return false;
        }
        *right = true;
        return true;
    }
    bool Point(Command* c) {
        return Number("X", 0, kMaxPointerX, &c->a) && Number("Y", 0, kMaxPointerY, &c->b);
    }
    // "N[,N...] [X Y W H]": the icons, then the area their middle must lie in (the whole screen).
    bool Icons(IconTest* t, std::string* as) {
        // The list is a single word, so it takes no blanks: "12, 13" is cut at the blank, and the
        // empty item after the comma is refused.
        const std::string list = Word();
        if (list.empty()) {
            error = "needs the icon numbers";
            return false;
        }
        size_t from = 0;
        while (true) {
            const size_t comma = list.find(',', from);
            const std::string item = list.substr(from, comma == std::string::npos ? comma : comma - from);
            // The item has a name of its own because the parser keeps a reference to it.
            Parser one(item);
            uint32_t icon = 0;
            if (!one.Number("an icon", 1, 32767, &icon) || !one.AtEnd()) {
                error = one.error.empty() ? "'" + list + "' is not a list of icons" : one.error;
                return false;
            }
            t->icons.push_back(icon);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        // The area is given in full or not at all; a lone X fails on the missing Y.
        if (!AtEnd()) {
            if (!Number("the area's X", 0, kMaxPointerX + 5, &t->x) ||
                !Number("the area's Y", 0, kMaxPointerY + 5, &t->y) ||
                !Number("the area's width", 1, kMaxPointerX + 6, &t->w) ||
                !Number("the area's height", 1, kMaxPointerY + 6, &t->h))
                return false;
        }
        *as = list;
        // The text ends up in failure messages, so a narrowed area is added to it, for example
        // "12,13 in 10,20,100,50".
        if (t->w != kMaxPointerX + 6 || t->h != kMaxPointerY + 6 || t->x != 0 || t->y != 0)
            *as += " in " + std::to_string(t->x) + "," + std::to_string(t->y) + "," + std::to_string(t->w) +
                   "," + std::to_string(t->h);
        return true;
    }
};

// The name becomes a file name with ".tga" added, so path separators and a leading dot are
// refused. The limit of 64 characters also lets the line Shot prints fit its buffer.
bool ValidShotName(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.'))
            return false;
    return true;
}

// One line: false with the reason in parser.error.
bool ParseLine(Parser& p, std::vector<Command>& out, int number) {
    // A blank or comment line is a success that adds no command; HostLoadScript has to allow for
    // that.
    if (p.AtEnd()) return true;
    const std::string word = p.Word();
    Command c;
    c.line = number;
    bool ok = true;
    if (word == "seed") {
        c.op = Op::Seed;
        ok = p.Number("the seed", 0, 0xFFFFFFFFu, &c.a);
    } else if (word == "wait") {
        c.op = Op::Wait;
        ok = p.Number("the ticks", 0, 0xFFFFFFFFu, &c.a);
    } else if (word == "rest") {
        c.op = Op::Rest;
        ok = p.Number("the ticks", 1, 360000, &c.a);
    } else if (word == "move") {
        c.op = Op::Move;
        ok = p.Point(&c);
    } else if (word == "click" && p.NextIs("icon")) {
        c.op = Op::ClickIcon;
        // Takes the "icon" that NextIs merely looked at.
        p.Word();
        ok = p.Icons(&c.look, &c.text);
    } else if (word == "click") {
        c.op = Op::Click;
        ok = p.Point(&c) && p.OptionalRight(&c.right);
    } else if (word == "press" || word == "release") {
        c.op = word == "press" ? Op::Press : Op::Release;
        ok = p.OptionalRight(&c.right);
    } else if (word == "key") {
        c.op = Op::Key;
        ok = p.Number("the key code", 1, 255, &c.a);
        HostKeyCode code;
        // Bit 7 of the code is the extended flag: 200 is 0x48 extended, the up arrow, while 28 is
        // Return. A code without a key, such as 128, which leaves scan 0, is refused while loading
        // rather than in the middle of a run.
        if (ok && !HostKeyFromScan(c.a & 0x7F, c.a >= 128, &code)) {
            p.error = "no key has the code " + std::to_string(c.a);
            ok = false;
        }
    } else if (word == "type") {
        c.op = Op::Type;
        ok = p.Quoted(&c.text);
    } else if (word == "screen") {
        c.op = Op::Screen;
        // The default allowance, kept unless the line goes on with a number of its own.
        c.b = HOST_SCRIPT_GRACE_TICKS;
        ok = p.Number("the screen", 0, 32767, &c.a) &&
             (p.AtEnd() || p.Number("the ticks", 1, 0xFFFFFFFFu, &c.b));
    } else if (word == "idle") {
        c.op = Op::Idle;
        c.b = HOST_SCRIPT_GRACE_TICKS;
        ok = p.AtEnd() || p.Number("the ticks", 1, 0xFFFFFFFFu, &c.b);
    } else if (word == "if") {
        c.op = Op::If;
        const std::string what = p.Word();
        if (what == "screen") {
            c.onScreen = true;
            ok = p.Number("the screen", 0, 32767, &c.a);
        } else if (what == "icon") {
            ok = p.Icons(&c.look, &c.text);
        } else {
            p.error = what.empty() ? "needs 'screen' or 'icon'" : "'" + what + "' is not 'screen' or 'icon'";
            ok = false;
        }
    } else if (word == "end") {
        c.op = Op::End;
    } else if (word == "shot") {
        c.op = Op::Shot;
        c.text = p.Word();
        if (!ValidShotName(c.text)) {
            p.error = c.text.empty() ? "needs a name" : "'" + c.text + "' is not a plain file name";
            ok = false;
        }
    } else {
        p.error = "unknown command '" + word + "'";
        ok = false;
    }
    // Catches leftovers for all commands in one place, also for those without arguments such as
    // "end".
    if (ok && !p.AtEnd()) {
        p.error = "'" + p.Word() + "' after the command";
        ok = false;
    }
    if (ok) out.push_back(c);
    return ok;
}

// ---- Carrying out ----

void PostKey(unsigned scan, bool extended, bool up) {
    // Cleared first because the result of the lookup is not looked at: a scan without a key is
    // posted with virtual key 0.
    HostKeyCode code{};
    HostKeyFromScan(scan, extended, &code);
    // The layout of a Windows key message: a repeat count of 1 in the low word, the scan code
    // above it.
    LPARAM l = 1 | (LPARAM(scan) << KF_SCAN_SHIFT);
    if (extended) l |= KF_EXTENDED_BIT;
    // A key-up message says both that the key was down before and that it is now let go.
    if (up) l |= KF_REPEAT_BIT | KF_UP_BIT;
    PostMessage(HostMainWindow(), up ? WM_KEYUP : WM_KEYDOWN, code.vk, l);
    // HostScriptStep hands this on as its result.
    g_script.posted = true;
}

// The key has the form of the "key" command's code, 128 and up meaning extended. Shift goes down
// before the key and up after it, so that both messages of the key fall within it.
void PostKeyStroke(int key, bool shifted) {
    const unsigned scan = unsigned(key) & 0x7F;
    const bool extended = key >= 128;
    if (shifted) PostKey(kShiftScan, false, false);
    PostKey(scan, extended, false);
    PostKey(scan, extended, true);
    if (shifted) PostKey(kShiftScan, false, true);
}

uint32_t ButtonMask(bool right) {
    return right ? SDL_BUTTON_RMASK : SDL_BUTTON_LMASK;
}

// The mask replaces whatever was held, so pressing the right button lets go of the left. The read
// count at a release is kept for "press", which must not come before the game has seen the buttons
// up.
void SetButtons(uint32_t mask) {
    HostMouseSetButtons(mask);
    g_script.pressed = mask != 0;
    if (mask == 0) g_script.releaseMark = HostMouseReadCount();
}

// Waits for the next read of the mouse; true once it has happened.
bool MouseRead() {
    // Needs a mark set beforehand. Several reads since then count as one, and the mark moves up to
    // now, ready for the next wait.
    if (HostMouseReadCount() == g_script.readMark) return false;
    g_script.readMark = HostMouseReadCount();
    return true;
}

void MarkRead() {
    g_script.readMark = HostMouseReadCount();
}

// The pointer phases shared by move and click: straight to the point when the game says where its
// pointer is, else to the corner first and then out to the point.
bool MovePhases(int toX, int toY) {
    int x = 0, y = 0;
    switch (g_script.phase) {
        case 0:
            if (g_script.game.pointer && g_script.game.pointer(&x, &y)) {
                // The motion is relative: from 100,50 to 300,40 it is 200,-10.
                HostMouseMoveBy(toX - x, toY - y);
                MarkRead();
                g_script.phase = 2;
                return false;
            }
            HostMouseMoveBy(kPointerHome, kPointerHome);
            MarkRead();
            g_script.phase = 1;
            return false;
        case 1:
            if (!MouseRead()) return false;
            // The pointer is in the corner by now, so the target's coordinates are the motion
            // itself. MouseRead has just renewed the mark, so phase 2 waits for a read after this
            // motion.
            HostMouseMoveBy(toX, toY);
            g_script.phase = 2;
            return false;
        case 2:
            if (!MouseRead()) return false;
            // "move" is done here; Click goes on from phase 3 with the button.
            g_script.phase = 3;
            return true;
        default: return true;
    }
}

void Say(const std::string& line) {
    if (g_script.output) {
        g_script.output(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

// The processor time of the whole process (every thread) so far, in microseconds.
uint64_t CpuMicroseconds() {
    // User and system time are added up. With several threads busy the sum can outrun the clock,
    // and Rest then reports more than 100 percent of a core.
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto us = [](const timeval& t) { return uint64_t(t.tv_sec) * 1'000'000 + uint64_t(t.tv_usec); };
    return us(use.ru_utime) + us(use.ru_stime);
}

// The timer runs on the clock for the ticks, as while a player looks at the screen; then the line
// says what the program took of the processor meanwhile.
bool Rest(const Command& c) {
    ScriptState& s = g_script;
    if (s.phase == 0) {
        s.phase = 1;
        // The ticks come from the clock from here on. The starting values are taken after the
        // switch, so its own cost stays out of the result.
        HostTimerToThreads();
        s.restTicks = HostTicksFired();
        s.restCpu = CpuMicroseconds();
        s.restPresents = HostPresentCount();
        s.restWall = std::chrono::steady_clock::now();
        return false;
    }
    if (HostTicksFired() - s.restTicks < c.a) return false;
    const uint64_t cpu = CpuMicroseconds() - s.restCpu;
    const auto wall =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - s.restWall)
            .count();
    // Back to ticks fired by HostScriptStep, which the later commands count on. Both times were
    // taken before this, so it is not measured either.
    HostTimerToManual();
    char line[160];
    std::snprintf(line, sizeof line,
                  "rest %u ticks: %lld ms, cpu %llu ms (%.1f%% of a core), %d frames presented", c.a,
                  static_cast<long long>(wall / 1000), static_cast<unsigned long long>(cpu / 1000),
                  wall > 0 ? 100.0 * double(cpu) / double(wall) : 0.0, HostPresentCount() - s.restPresents);
    Say(line);
    return true;
}

bool Shot(const Command& c) {
    const HostFrame& frame = HostPresentedFrame();
    if (frame.width <= 0 || frame.height <= 0) {
        Fail(HOST_SCRIPT_FAILED, Where(c.line) + "shot " + c.text + ": nothing has been shown yet");
        return false;
    }
    // A shot is one of the player's files: with a data folder it goes there, as the game's own writes
    // do, not into the installation folder the game was started from.
    std::string path = c.text + ".tga";
    // A folder set through HostSetScriptShotFolder comes first, then the player's data folder;
    // with neither, the path is relative to the current directory.
    if (!g_script.shotFolder.empty())
        path = g_script.shotFolder + "/" + path;
    else if (const std::string data = HostUserDataFolder(); !data.empty())
        path = data + "/" + path;
    if (!HostWriteFrameTga(frame, path)) {
        Fail(HOST_SCRIPT_FAILED, Where(c.line) + "shot " + c.text + ": " + path + " could not be written");
        return false;
    }
    char line[128];
    // The hash lets two runs be compared by their output alone, without opening the pictures.
    std::snprintf(line, sizeof line, "shot %s %016llx", c.text.c_str(),
                  static_cast<unsigned long long>(HostFrameHash(frame)));
    Say(line);
    return true;
}

// A wait for the game whose ticks run out: each line counts its own from its start. Always false.
bool WaitedTooLong(const Command& c, const std::string& what) {
    // The first call starts the count, and each call adds a step. With "screen 3 5" five steps may
    // pass without the screen, and the sixth fails.
    if (g_script.phase == 0) {
        g_script.phase = 1;
        g_script.counter = 0;
    }
    if (++g_script.counter > c.b)
        Fail(HOST_SCRIPT_FAILED, Where(c.line) + what + " within " + std::to_string(c.b) + " ticks");
    return false;
}

// Goes through the phases of a move, then 3 for pressing and 4 for holding. MovePhases returns
// true in the step that sees the read, so the button goes down in that same step.
bool Click(int x, int y, bool right) {
    if (g_script.phase < 3 && !MovePhases(x, y)) return false;
    if (g_script.phase == 3) {
        SetButtons(ButtonMask(right));
        MarkRead();
        g_script.phase = 4;
        return false;
    }
    // Held until the game has seen it; the release needs no read of its own, since every press
    // waits for a read after the last release.
    if (!MouseRead()) return false;
    SetButtons(0);
    return true;
}

// The first icon of the last finished drawing pass that the test names, its middle in the area.
std::optional<HostDrawnIcon> FindIcon(const IconTest& t) {
    // A game that does not report its icons counts as having drawn none: "if icon" then skips its
    // block and "click icon" fails.
    if (!g_script.game.icons) return std::nullopt;
    for (const HostDrawnIcon& d : g_script.game.icons()) {
        // The drawn icons set the order, not the script's list: with "5,7", a 7 that the game
        // lists before a 5 is the one found.
        if (std::find(t.icons.begin(), t.icons.end(), uint32_t(d.icon)) == t.icons.end()) continue;
        // Halves are cut off: an icon at 100 with width 25 has its middle at 112, which an area
        // from 0 needs a width of at least 113 to contain.
        const long mx = d.x + d.w / 2, my = d.y + d.h / 2;
        if (mx >= long(t.x) && mx < long(t.x) + long(t.w) && my >= long(t.y) && my < long(t.y) + long(t.h))
            return d;
    }
    return std::nullopt;
}

// Carries the command on; true when it is done.
bool Run(const Command& c) {
    switch (c.op) {
        case Op::Seed:
            // A game without a seed function lets the command pass without a failure.
            if (g_script.game.seed) g_script.game.seed(c.a);
            return true;
        case Op::Wait:
            // The first run loads the count without taking a tick off, so "wait 0" is done at once
            // and "wait 3" is done three steps after it began.
            if (g_script.phase == 0) {
                g_script.phase = 1;
                g_script.counter = c.a;
            } else {
                --g_script.counter;
            }
            return g_script.counter == 0;
        case Op::Rest: return Rest(c);
        case Op::Move: return MovePhases(int(c.a), int(c.b));
        case Op::Click: return Click(int(c.a), int(c.b), c.right);
        case Op::ClickIcon:
            // The place is taken once: the click's own passes may draw the icon elsewhere or not at all.
            if (g_script.phase == 0) {
                // Done in phase 0 alone, and Click leaves that phase in the same call, so the icon
                // is looked up once.
                const std::optional<HostDrawnIcon> icon = FindIcon(c.look);
                if (!icon) {
                    Fail(HOST_SCRIPT_FAILED, Where(c.line) + "click icon " + c.text +
                                                 ": the last drawing pass drew no such icon");
                    return false;
                }
                // The middle of an icon can lie beyond the pointer's reach: 630 with width 20
                // gives 640, which is brought back to 634.
                g_script.clickX = std::min(int(kMaxPointerX), icon->x + icon->w / 2);
                g_script.clickY = std::min(int(kMaxPointerY), icon->y + icon->h / 2);
            }
            return Click(g_script.clickX, g_script.clickY, false);
        case Op::If:
            // A game that cannot tell its screen counts as not being on it, so the block is
            // skipped.
            if (!(c.onScreen ? g_script.game.screen && g_script.game.screen() == int(c.a)
                             : FindIcon(c.look).has_value()))
                g_script.jump = long(c.skip);
            return true;
        case Op::End: return true;
        case Op::Press:
            if (g_script.phase == 0) {
                // The game must have read the mouse since the last release, or it would see one
                // long press instead of two. The steps spent here count as stalled.
                if (HostMouseReadCount() == g_script.releaseMark) return false;
                SetButtons(ButtonMask(c.right));
                MarkRead();
                g_script.phase = 1;
                return false;
            }
            return MouseRead();
        // Lets go of both buttons whichever one the line names, and waits for nothing.
        case Op::Release: SetButtons(0); return true;
        case Op::Key: PostKeyStroke(int(c.a), false); return true;
        case Op::Type: {
            // One character a step, with phase as the index. The byte is made unsigned so that
            // Latin-1 characters above 127 do not turn negative.
            const uint8_t ch = uint8_t(c.text[size_t(g_script.phase)]);
            int key = 0;
            bool shifted = false;
            if (!g_script.game.findKey || !g_script.game.findKey(ch, &key, &shifted)) {
                char what[32];
                std::snprintf(what, sizeof what, ch >= 32 && ch < 127 ? "'%c'" : "\\x%02X", ch);
                Fail(HOST_SCRIPT_FAILED, Where(c.line) + "no key types " + what);
                return false;
            }
            PostKeyStroke(key, shifted);
            return size_t(++g_script.phase) == c.text.size();
        }
        case Op::Shot: return Shot(c);
        case Op::Screen:
            // Looked at before any tick is counted, so a screen that is already there costs no
            // step.
            if (g_script.game.screen && g_script.game.screen() == int(c.a)) return true;
            return WaitedTooLong(c, "screen " + std::to_string(c.a) + " did not come");
        case Op::Idle:
            if (g_script.game.waiting && g_script.game.waiting()) return true;
            return WaitedTooLong(c, "the game did not wait for input");
    }
    return true;
}

// The commands that depend on the game reading the mouse. HostScriptStep limits their delay;
// "screen" and "idle" keep their own limit.
bool Waits(const Command& c) {
    return c.op == Op::Move || c.op == Op::Click || c.op == Op::ClickIcon || c.op == Op::Press;
}

} // namespace

// Parses into a local list and stores it once the whole text is good, so a bad script leaves
// nothing loaded and the reason in error. The reset comes first, so a script loaded before is gone
// either way.
bool HostLoadScript(const std::string& text, const std::string& name, std::string* error) {
    HostResetScript();
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Indexes into the command list, innermost last, which is how nested blocks find their own
    // "end".
    std::vector<size_t> open; // the "if"s whose "end" has not come yet
    while (std::getline(in, line)) {
        ++number;
        Parser p(line);
        if (!ParseLine(p, commands, number)) {
            *error = "script " + name + ":" + std::to_string(number) + ": " + p.error;
            return false;
        }
        // A line without a command leaves an older one at the back of the list; without this test
        // an "if" followed by a blank line would be opened twice.
        if (commands.empty() || commands.back().line != number) continue;
        if (commands.back().op == Op::If) open.push_back(commands.size() - 1);
        if (commands.back().op == Op::End) {
            if (open.empty()) {
                *error = "script " + name + ":" + std::to_string(number) + ": 'end' without its 'if'";
                return false;
            }
            // The "end" is already in the list, so its size is the index after it: with "if" at 2
            // and "end" at 5, skip is 6.
            commands[open.back()].skip = commands.size();
            open.pop_back();
        }
    }
    if (!open.empty()) {
        *error =
            "script " + name + ":" + std::to_string(commands[open.back()].line) + ": 'if' without its 'end'";
        return false;
    }
    g_script.loaded = true;
    g_script.name = name;
    g_script.commands = std::move(commands);
    // The line of the last command, not of the last line of text; comments after it do not count.
    g_script.lastLine = g_script.commands.empty() ? 0 : g_script.commands.back().line;
    return true;
}

void HostLoadScriptFromEnvironment() {
    const char* file = std::getenv("TARROWBY_SCRIPT");
    if (file == nullptr || *file == '\0') return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened fails here. An empty one does not, and gives a script with no
    // commands.
    if (!in) {
        std::fprintf(stderr, "script %s: cannot be read\n", file);
        HostExit(HOST_SCRIPT_BAD);
    }
    std::string error;
    if (!HostLoadScript(text.str(), file, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        HostExit(HOST_SCRIPT_BAD);
    }
}

bool HostScriptLoaded() {
    return g_script.loaded;
}

bool HostScriptAttached() {
    return g_script.attached;
}

// Does nothing without a loaded script or when a game is already attached. From here on the timer
// is manual, so game time moves with HostScriptStep.
void HostAttachScript(HostScriptGame game) {
    if (!g_script.loaded || g_script.attached) return;
    g_script.game = std::move(game);
    g_script.attached = true;
    HostTimerToManual();
}

// One step: fires a timer tick, then carries out commands until one has to wait. The result tells
// the caller whether key messages were posted meanwhile.
bool HostScriptStep() {
    ScriptState& s = g_script;
    if (!s.attached || s.failed) return false;
    s.posted = false;
    // Fired on every step of an attached script that has not failed, also after its last command,
    // so the game can still run to its end.
    HostFireTimer(1);
    if (s.next >= s.commands.size()) {
        if (++s.afterEnd > HOST_SCRIPT_GRACE_TICKS)
            Fail(HOST_SCRIPT_FAILED, Where(s.lastLine) + "the script ran out while the game ran on");
        return false;
    }
    // Commands that finish at once follow each other within a single step, with no tick between
    // them.
    while (s.next < s.commands.size() && !s.failed) {
        const Command& c = s.commands[s.next];
        if (!Run(c)) {
            if (Waits(c) && ++s.stalled > HOST_SCRIPT_GRACE_TICKS)
                Fail(HOST_SCRIPT_FAILED, Where(c.line) + "the game did not read the mouse");
            break;
        }
        // A jump holds for one command, so it is cleared right after use. An "if" that holds just
        // goes on to the next command, and its "end" does nothing.
        s.next = s.jump >= 0 ? size_t(s.jump) : s.next + 1;
        s.jump = -1;
        s.phase = 0;
        s.stalled = 0;
    }
    return s.posted;
}

// Warns on stderr when the game ended with commands left, but passes the exit code through
// unchanged.
int HostScriptFinish(int code) {
    const ScriptState& s = g_script;
    if (s.attached && !s.failed && s.next < s.commands.size())
        std::fprintf(stderr, "script %s: the game ended at line %d, before the script's end\n",
                     s.name.c_str(), s.commands[s.next].line);
    return code;
}

void HostResetScript() {
    // What the script held is let go with it, the clock of a rest too.
    if (g_script.pressed) HostMouseSetButtons(0);
    // A script dropped in the middle of a "rest" has the timer on its threads; this takes it back.
    if (g_script.attached && !HostTimerIsManual()) HostTimerToManual();
    // Moved out before the state is overwritten, and put back after, so a caller can set these
    // before loading a script.
    auto output = std::move(g_script.output);
    auto failure = std::move(g_script.failure);
    auto folder = std::move(g_script.shotFolder);
    g_script = ScriptState{};
    g_script.output = std::move(output);
    g_script.failure = std::move(failure);
    g_script.shotFolder = std::move(folder);
}

void HostSetScriptShotFolder(const std::string& folder) {
    g_script.shotFolder = folder;
}

void HostSetScriptOutput(std::function<void(const std::string&)> output) {
    g_script.output = std::move(output);
}

void HostSetScriptFailureHandler(std::function<void(int, const std::string&)> handler) {
    g_script.failure = std::move(handler);
}

// False when no script is loaded; a loaded script without commands is done from the start.
bool HostScriptDone() {
    return g_script.loaded && g_script.next >= g_script.commands.size();
}

// 0 until the first command has got past its start, then the line of the current command, and the
// last command's line once all are done.
int HostScriptLine() {
    const ScriptState& s = g_script;
    if (s.next < s.commands.size()) return s.next == 0 && s.phase == 0 ? 0 : s.commands[s.next].line;
    return s.lastLine;
}

// True while the script merely waits for something that is not there yet, so the frames in between
// matter to no command.
bool HostScriptLooksAway() {
    const ScriptState& s = g_script;
    if (!s.attached || s.failed || s.next >= s.commands.size()) return false;
    const Command& c = s.commands[s.next];
    switch (c.op) {
        // In phase 0 the counter has not been loaded yet, so the command's own number stands for
        // what is left.
        case Op::Wait: return (s.phase == 0 ? c.a : s.counter) > HOST_SCRIPT_UNSEEN_TICKS;
        // Only the game brings what has not come yet, and what it brings draws itself before it waits.
        case Op::Screen: return !(s.game.screen && s.game.screen() == int(c.a));
        case Op::Idle: return !(s.game.waiting && s.game.waiting());
        default: return false;
    }
}

// 64-bit FNV-1a over the red, green and blue bytes of each pixel. The top byte is left out, and so
// are width and height: frames with the same pixels in the same order hash alike whatever their
// shape.
uint64_t HostFrameHash(const HostFrame& frame) {
    uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&h](uint8_t byte) {
        h ^= byte;
        h *= 0x100000001b3ull;
    };
    for (uint32_t p : frame.pixels) {
        add(uint8_t(p >> 16));
        add(uint8_t(p >> 8));
        add(uint8_t(p));
    }
    return h;
}

bool HostWriteFrameTga(const HostFrame& frame, const std::string& path) {
    // The TGA header is 18 bytes. Those left at 0 mean no image id, no colour map and an origin of
    // 0,0.
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2; // uncompressed true colour
    // Sizes are stored low byte first: 640 is 0x80, 0x02.
    bytes[12] = uint8_t(frame.width);
    bytes[13] = uint8_t(frame.width >> 8);
    bytes[14] = uint8_t(frame.height);
    bytes[15] = uint8_t(frame.height >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20; // rows from the top
    bytes.reserve(18 + frame.pixels.size() * 3);
    for (uint32_t p : frame.pixels) {
        // TGA keeps its pixels as blue, green, red, the reverse of the order the hash takes them
        // in.
        bytes.push_back(uint8_t(p));
        bytes.push_back(uint8_t(p >> 8));
        bytes.push_back(uint8_t(p >> 16));
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The close comes first in the test so that it happens after a short write too; it can itself
    // fail when the last buffered bytes do not reach the disk.
    return std::fclose(out) == 0 && written;
}
