/*
 * Shows a help topic in a modal panel over the current screen and runs its own input loop until it
 * is closed. DoHelpPanel splits the text once, then repeats a cycle of drawing the frame,
 * redrawing the page if it moved, waiting for an action and clamping the new top line. The split
 * lines point into a work buffer that lives as long as the loop. Font, colours and button style
 * are shared with the screen beneath, so they are saved first and put back last.
 */
#include "menus/screens/help.h"

#include <algorithm>
#include <cstring>

#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/matchday.h"
#include "menus/screens/screens.h"
#include "platform/debug.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "predict/matchscreen.h"

namespace {

constexpr int16_t kPageTop = 76;
// The track runs from 138 to 372, leaving 4 pixels to the line buttons, which end at 134 and start
// at 376.
constexpr int16_t kTrackY = 138, kTrackH = 234;
constexpr uint16_t kPanelColour = 0x4A6F;
constexpr uint16_t kFrameColour = 0x9CD3;
constexpr uint16_t kGrey = 0x7BEF;
constexpr int16_t kLineWidth = 538;

// WaitForAction takes a negative value as no action yet, so these must stay at zero or above.
enum : int16_t { kClose = 1, kPageDown = 2, kLineDown = 3, kPageUp = 4, kLineUp = 5 };

// The rectangles repeat those drawn by DrawFrame, so a button moved in one place must be moved in
// the other. The row of zeros ends the list.
const MatchButton kPanelButtons[] = {
    {1, 595, 35, 20, 20, kClose},     {2, 590, 70, 20, 30, kPageUp},    {3, 590, 104, 20, 30, kLineUp},
    {4, 590, 376, 20, 30, kLineDown}, {5, 590, 410, 20, 30, kPageDown}, {0, 0, 0, 0, 0, 0},
};

void CheckValue(int16_t value) {
    if (value < 0 || value >= kHelpTopics)
        FatalError("Error: DoHelpPanel(): help value %d out of range\n", value);
}

// A chevron three lines thick, 12 wide and 6 high, its point at (x + 6, y) or (x + 6, y + 5).
void Chevron(int16_t x, int16_t y, bool up, bool grey) {
    SetDrawAttribute(2, grey ? kGrey : 0);
    for (int16_t t = 0; t < 3; ++t) {
        const int16_t tip = up ? int16_t(y + t) : int16_t(y + 5 + t);
        // With y 82 pointing up, the first pass joins (594, 87), (600, 82) and (606, 87); the next
        // two repeat it one pixel lower.
        const int16_t dy = up ? 5 : -5;
        DoLine(int16_t(x - 6), int16_t(tip + dy), 6, int16_t(-dy));
        DoLine(x, tip, 6, dy);
    }
}

void DrawFrame(int flags) {
    SetDrawAttribute(4, 0);
    SetDrawAttribute(2, kFrameColour);
    for (int16_t y : {70, 104, 376, 410}) DoButton(590, y, 20, 30);
    DoButton(595, 35, 20, 20);
    // Bit 0 means the first line is on show and bit 1 the last; each greys the arrows that could
    // move no further.
    const bool top = (flags & 1) != 0, bottom = (flags & 2) != 0;
    Chevron(600, 82, true, top);
    Chevron(600, 88, true, top);
    Chevron(600, 119, true, top);
    Chevron(600, 391, false, bottom);
    Chevron(600, 422, false, bottom);
    Chevron(600, 428, false, bottom);
    SetDrawAttribute(2, 0);
    for (int16_t t = 0; t < 3; ++t) {
        DoLine(int16_t(600 + t), 40, 10, 10);
        DoLine(int16_t(600 + t), 50, 10, -10);
    }
}

void DrawPage(char** lines, int16_t count, int16_t perPage, int16_t top, int16_t h) {
    SetDrawAttribute(4, 0);
    SetDrawAttribute(2, kPanelColour);
    DoButton(30, 70, 550, 370);
    SetDrawAttribute(2, kFrameColour);
    DoFilledBox(590, kTrackY, 20, kTrackH);
    if (count > perPage) {
        const int16_t thumb = int16_t(std::max(6, kTrackH * perPage / count));
        const int16_t y = int16_t(kTrackY + (kTrackH - thumb) * top / (count - perPage));
        DoButton(590, y, 20, thumb);
    } else {
        DoButton(590, kTrackY, 20, kTrackH);
    }
    SetFont(1);
    for (int16_t i = 0; i < perPage && top + i < count; ++i) {
        const char* line = lines[top + i];
        // The marker is skipped and the heading drawn twice, the first copy one pixel right and
        // down as a shadow. The shadow has to come first.
        if (line[0] == '~') {
            SetDrawAttribute(1, 2);
            DoTextAddr(47, int16_t(kPageTop + 1 + h * i), line + 1, kAlignLeftTop);
            SetDrawAttribute(1, 1);
            DoTextAddr(46, int16_t(kPageTop + h * i), line + 1, kAlignLeftTop);
        } else {
            SetDrawAttribute(1, 0);
            DoTextAddr(36, int16_t(kPageTop + h * i), line, kAlignLeftTop);
        }
    }
}

int16_t WaitForAction() {
    int16_t value = -1;
    while (value < 0) {
        UpdatePointer();
        WaitTick();
        HidePointer();
        int16_t x = 0, y = 0;
        int32_t buttons = 0;
        ReadPointer(&x, &y, &buttons);
        // The latch is put back after the hit test, so the test leaves no trace in it for the next
        // pass.
        const uint16_t latch = ButtonLatch;
        value = buttons != 0 ? HitTestButtons(kPanelButtons, x, y, buttons) : int16_t(-1);
        ButtonLatch = latch;
        // A key overrides the pointer and a later test an earlier one, so closing wins when
        // several keys are down.
        if (KeyHit(200)) value = kLineUp;
        if (KeyHit(208)) value = kLineDown;
        if (KeyHit(201)) value = kPageUp;
        if (KeyHit(209)) value = kPageDown;
        if (KeyHit(1)) value = kClose;
    }
    // Waits for the buttons to be released; otherwise one press would count again on the next
    // call, or reach the screen below after closing.
    for (;;) {
        int32_t buttons = 0;
        ReadPointer(nullptr, nullptr, &buttons);
        if (buttons == 0) break;
        UpdatePointer();
        WaitTick();
        HidePointer();
    }
    SetDrawAttribute(1, 0);
    return value;
}

} // namespace

int16_t FindHelpForMenu(int16_t menu) {
    for (int16_t i = 0; i < kHelpTopics; ++i)
        if (HelpTopic[size_t(i)].menuOption == menu) return i;
    return -1;
}

size_t HelpWorkSize(int16_t value) {
    CheckValue(value);
    // Room for the two closing zeros and a byte for every word XDoTextAddr has to break.
    return 2 * std::strlen(HelpTopic[size_t(value)].text) + 2;
}

// A text of 500 characters gets 1002 bytes: the text, then 502 zeros. Font 1 is the one DrawPage
// uses, and it stays selected on return. The starts in lines are good only while work exists.
int16_t SplitHelpText(int16_t value, char* work, char** lines) {
    const size_t size = HelpWorkSize(value);
    const char* text = HelpTopic[size_t(value)].text;
    const size_t length = std::strlen(text);
    std::memcpy(work, text, length);
    std::memset(work + length, 0, size - length);
    SetFont(1);
    return XDoTextAddr(work, lines, kLineWidth, size, kHelpMaxLines);
}

void DoHelpPanel(int16_t value) {
    CheckValue(value);
    const int16_t font = CurrentFont, textColour = TextColour;
    const uint16_t drawColour = DrawColour;
    const int32_t style = ButtonStyle;
    SetFont(1);
    int16_t h = 0;
    GetCharSize('!', nullptr, &h);
    // Keeps the division below from meeting a zero height. A height of 12 gives 358 / 12 - 1 = 28
    // lines.
    if (h <= 0) h = 1;
    const int16_t perPage = int16_t(358 / h - 1);
    char* work = nullptr;
    AllocMem(&work, uint32_t(HelpWorkSize(value)), MemType::ManualNoMove);
    static char* lines[kHelpMaxLines];
    const int16_t count = SplitHelpText(value, work, lines);

    SetDrawAttribute(2, 0);
    DoShadedBox(0, 0, 640, 480, 75);
    SetDrawAttribute(4, 0);
    SetDrawAttribute(2, kPanelColour);
    DoButton(20, 30, 600, 420);
    SetFont(2);
    SetDrawAttribute(1, 2);
    DoTextAddr(307, 37, HelpTopic[size_t(value)].title, 6);
    SetDrawAttribute(1, 1);
    DoTextAddr(305, 35, HelpTopic[size_t(value)].title, 6);

    // The top line is never negative, so -1 forces the first page to be drawn.
    int16_t top = 0, drawn = -1, action = 0;
    do {
        int flags = 0;
        if (top == 0) flags |= 1;
        if (top >= count - perPage) flags |= 2;
        DrawFrame(flags);
        if (top != drawn) {
            DrawPage(lines, count, perPage, top, h);
            drawn = top;
        }
        UpdateMenuScreen();
        action = WaitForAction();
        switch (action) {
            // One line less than a page, so the last line read stays on show as the first.
            case kPageDown: top = int16_t(top + perPage - 1); break;
            case kLineDown: ++top; break;
            case kPageUp: top = int16_t(top - (perPage - 1)); break;
            case kLineUp: --top; break;
            default: break;
        }
        // The lower limit must come second: 10 lines on a page of 28 give -18 here, which the next
        // line lifts to 0.
        top = std::min<int16_t>(top, int16_t(count - perPage));
        top = std::max<int16_t>(top, 0);
    } while (action != kClose);
    FreeMem(&work);
    SetFont(font);
    SetDrawAttribute(1, textColour);
    SetDrawAttribute(2, drawColour);
    SetDrawAttribute(4, style);
}

int16_t HelpMenuOption() {
    // The post-match screens run inside the day's action; the other screens there have no topic.
    const int16_t turn = MenuTurn();
    // The set on show is compared by address, and just during these two turns; otherwise
    // MenuOption decides.
    if ((turn == 62 || turn == 37) && MenuStackDepth() >= 0) {
        const MenuItem* set = CurrentMenuSet();
        if (set != MatchDayScreen && set != ClassifiedResultsScreen) return 0;
    }
    return MenuOption;
}
