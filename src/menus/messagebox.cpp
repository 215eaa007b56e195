/*
 * Keeps up to five saved rectangles of the menu screen and runs two modal boxes over it.
 * DoMessageBox saves the area under its box in a section of its own, draws, presents, waits in
 * ClickWait and puts the area back. DoQuestionBox draws and waits in the same way but saves
 * nothing, so its box stays in the back buffer when it returns. A saved section must be restored
 * or reset before it can be saved again.
 */
#include "menus/messagebox.h"

#include <array>

#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/timerint.h"

namespace {

struct ScreenSection {
    // The block belongs to the section from PreserveScreenSection until a restore or reset frees
    // it; saved, not the pointer, says whether the section is in use.
    uint8_t* pixels = nullptr;
    bool saved = false;
    int16_t x = 0, y = 0, w = 0, h = 0;
};

std::array<ScreenSection, kScreenSections> g_sections;
MessageBoxHook g_hook = nullptr;
bool g_boxWaiting = false;

// The box's text area: 380 x 160 within "bigblock" (440 x 200) centred on the screen.
constexpr int16_t kMessageTextWidth = 380;
constexpr int16_t kMessageTextHeight = 160;
constexpr int16_t kQuestionTextWidth = 400;
constexpr int16_t kQuestionTextHeight = 160;

// The wait of both boxes: a click is a press that began after the box appeared (a button held
// when it opened must be let go first); the time limit counts from the opening.
struct ClickWait {
    uint32_t start = TickCount;
    bool released = false;

    // True for a click, with the pointer where it was; false when the time limit ran out.
    bool Next(int16_t timeout, int16_t* x, int16_t* y) {
        // The guard puts the old value back on both ways out, so a wait inside another leaves the
        // flag set for the outer one.
        struct Waiting {
            bool before = g_boxWaiting;
            Waiting() { g_boxWaiting = true; }
            ~Waiting() { g_boxWaiting = before; }
        } waiting;
        // The click is tested before the limit, so a press seen on the last pass still counts. The
        // limit passes through uint16_t, so a timeout of -1 means 65535 ticks.
        for (;;) {
            UpdatePointer();
            WaitTick();
            HidePointer();
            int32_t buttons = 0;
            ReadPointer(x, y, &buttons);
            if (buttons == 0) {
                released = true;
            } else if (released) {
                // Cleared so that the next call on this object needs a fresh release; without it
                // one held button would count as a new click on each turn of DoQuestionBox's loop.
                released = false;
                return true;
            }
            // Unsigned: a time limit survives the counter's wrap.
            if (timeout != 0 && uint32_t(TickCount - start) > uint32_t(uint16_t(timeout))) return false;
        }
    }
};

void CheckSection(int16_t n, const char* message) {
    if (n < 0 || n >= kScreenSections) FatalError(message, n);
}

} // namespace

void PreserveScreenSection(int16_t n, int16_t x, int16_t y, int16_t w, int16_t h) {
    CheckSection(n, "Error: PreserveScreenSection(): section index out of range: %d\n");
    Log(80, "PreserveScreenSection(): saving section %d - %d,%d (%dx%d)\n", n, x, y, w, h);
    ScreenSection& s = g_sections[size_t(n)];
    // A second save would overwrite the pointer and lose the first block.
    if (s.saved) FatalError("Error: PreserveScreenSection(): section no %d already saved\n", n);
    if (x < 0 || y < 0 || x + w > MenuScreenWidth() || y + h > MenuScreenHeight() || w < 0 || h < 0)
        FatalError("Error: PreserveScreenSection(): off screen coords for section %d - %d,%d (%dx%d)\n", n, x,
                   y, w, h);
    AllocMem(&s.pixels, uint32_t(w) * uint32_t(h) * uint32_t(MenuBytesPerPixel), MemType::ManualFree);
    s.saved = true;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    // An empty rectangle still counts as saved, so its restore passes too, with no pixels copied
    // either way.
    if (w * h > 0) SaveScreenRect(x, y, w, h, s.pixels);
}

void RestoreScreenSection(int16_t n) {
    CheckSection(n, "Error: RestoreScreenSection(): section index out of range\n");
    ScreenSection& s = g_sections[size_t(n)];
    if (!s.saved) FatalError("Error: RestoreScreenSection(): section no %d not saved\n", n);
    Log(80, "RestoreScreenSection(): restoring section %d - %d,%d (%dx%d)\n", n, s.x, s.y, s.w, s.h);
    if (s.w * s.h > 0) RestoreScreenRect(s.x, s.y, s.w, s.h, s.pixels);
    FreeMem(&s.pixels);
    s.saved = false;
}

void ResetScreenSection(int16_t n) {
    CheckSection(n, "Error: ResetScreenSection(): section index out of range\n");
    ScreenSection& s = g_sections[size_t(n)];
    Log(80, "ResetScreenSection(): reseting section %d (%s)\n", n, s.saved ? "needed" : "not needed");
    // Resetting an unsaved section does nothing, whereas restoring one is fatal, so a caller can
    // reset without knowing the state.
    if (!s.saved) return;
    if (s.pixels != nullptr) FreeMem(&s.pixels);
    s.saved = false;
}

bool ScreenSectionSaved(int16_t n) {
    return n >= 0 && n < kScreenSections && g_sections[size_t(n)].saved;
}

void DoMessageBox(const char* text, int16_t timeout) {
    if (!MenuDisplayUp()) {
        if (g_hook)
            g_hook(text, timeout);
        else
            Log(1, "Message box: %s\n", text);
        return;
    }
    SuspendBusyPointer(1);
    int16_t w = 0, h = 0;
    GetIconSize(kMessageBoxIcon, &w, &h);
    const int16_t cx = int16_t(MenuScreenWidth() / 2), cy = int16_t(MenuScreenHeight() / 2);
    PreserveScreenSection(kMessageBoxSection, int16_t(cx - w / 2), int16_t(cy - h / 2), w, h);
    SetDrawAttribute(1, 2);
    SetFont(1);
    DoIcon(cx, cy, kMessageBoxIcon, kAlignCentre);
    const int16_t tx = int16_t((MenuScreenWidth() - 440) / 2 + 30),
                  ty = int16_t((MenuScreenHeight() - 200) / 2 + 20);
    // The text goes down twice, the second time one pixel up and left with another attribute
    // value, so the first copy shows as an edge.
    DoWrappedTextAddr(tx, ty, text, kAlignCentre, kMessageTextWidth, kMessageTextHeight);
    SetDrawAttribute(1, 1);
    DoWrappedTextAddr(int16_t(tx - 1), int16_t(ty - 1), text, kAlignCentre, kMessageTextWidth,
                      kMessageTextHeight);
    SetDrawAttribute(1, 0);
    PresentMenuScreen();
    int16_t x = 0, y = 0;
    ClickWait().Next(timeout, &x, &y);
    SetDrawAttribute(1, 0);
    RestoreScreenSection(kMessageBoxSection);
    SuspendBusyPointer(0);
}

bool BoxWaiting() {
    return g_boxWaiting;
}

void SetMessageBoxHook(MessageBoxHook hook) {
    g_hook = hook;
}

int32_t DoQuestionBox(const char* text, int16_t timeout, QuestionButton* buttons) {
    if (!MenuDisplayUp()) {
        Log(1, "Question box: %s\n", text);
        return -1;
    }
    // Put back at the end through kind 4; the early return above comes before anything is changed.
    const int32_t style = ButtonStyle;
    SetDrawAttribute(4, 1);
    SetDrawAttribute(2, 0);
    const int16_t cx = int16_t(MenuScreenWidth() / 2), cy = int16_t(MenuScreenHeight() / 2);
    DoIcon(cx, cy, kQuestionBoxIcon, kAlignCentre);
    DoWrappedTextAddr(int16_t((MenuScreenWidth() - 440) / 2 + 20),
                      int16_t((MenuScreenHeight() - 200) / 2 - 20), text, kAlignCentre, kQuestionTextWidth,
                      kQuestionTextHeight);
    for (QuestionButton* b = buttons; b->textId >= 0; ++b) {
        // AlignCoords turns the anchor point into the top left corner, which the click test reads
        // later; the label is given the anchor itself and the alignment.
        b->left = b->x;
        b->top = b->y;
        AlignCoords(&b->left, &b->top, b->w, b->h, b->align);
        DoButton(b->left, b->top, b->w, b->h);
        DoTextAddr(b->x, b->y, GetText(b->textId), b->align);
    }
    PresentMenuScreen();
    int32_t answer = -1;
    int16_t x = 0, y = 0;
    ClickWait wait;
    // A click beside the buttons leaves answer at -1 and waits on with the same ClickWait, so it
    // doesn't restart the time limit.
    while (answer < 0 && wait.Next(timeout, &x, &y)) {
        for (int32_t i = 0; buttons[i].textId >= 0; ++i) {
            const QuestionButton& b = buttons[i];
            if (x >= b.left && x < b.left + b.w && y >= b.top && y < b.top + b.h) {
                answer = i;
                break;
            }
        }
    }
    SetDrawAttribute(4, style);
    return answer;
}
