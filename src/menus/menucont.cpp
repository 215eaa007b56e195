#include "menus/menucont.h"

#include <algorithm>
#include <array>

#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/matchlaunch.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "platform/debug.h"
#include "platform/mouse.h"
#include "season/seasondrivers.h"

int16_t BusyPointerDepth = 0;
int16_t BusySuspendCount = 0;
int16_t BusyFrame = 0;

void SetBusyPointer(int16_t on) {
    if (on) {
        if (++BusyPointerDepth != 1 || BusySuspendCount != 0 || !MenuDisplayUp()) return;
        BusyFrame = 0;
        UpdatePointer();
        PresentMenuScreen();
        return;
    }
    if (BusyPointerDepth <= 0) return;
    if (--BusyPointerDepth != 0 || BusySuspendCount != 0 || !MenuDisplayUp()) return;
    HidePointer();
    PresentMenuScreen();
}

void SuspendBusyPointer(int16_t on) {
    if (on) {
        if (++BusySuspendCount == 1 && BusyPointerDepth > 0 && MenuDisplayUp()) {
            HidePointer();
            PresentMenuScreen();
        }
        return;
    }
    if (BusySuspendCount <= 0) return;
    if (--BusySuspendCount == 0 && BusyPointerDepth > 0 && MenuDisplayUp()) {
        UpdatePointer();
        PresentMenuScreen();
    }
}

void BusyPointerPoll() {
    if (BusyPointerDepth <= 0 || BusySuspendCount != 0 || !MenuDisplayUp()) return;
    BusyFrame = int16_t((BusyFrame + 1) % kBusyFrames);
    HidePointer();
    int16_t dx = 0, dy = 0;
    uint16_t buttons = 0;
    ReadMouseDriver(&dx, &dy, &buttons);
    MovePointer(dx, dy);
    DrawProgressBar();
    UpdatePointer();
    PresentMenuScreen();
}

void DrawProgressBar() {
    const int32_t total = int16_t(ProgressSteps.total);
    if (total <= 0 || !MenuDisplayUp()) return;
    const int16_t textColour = TextColour, font = CurrentFont;
    const uint16_t drawColour = DrawColour;
    const int32_t buttonStyle = ButtonStyle;
    SetDrawAttribute(4, 0);
    SetDrawAttribute(2, 0x18C3);
    DoButton(265, 419, 106, 21);
    // A step outside 0 .. total (none published, or a sequence that overran) shows as 0 or 100.
    const int32_t current = int16_t(ProgressSteps.current);
    const int32_t percent = std::clamp<int64_t>(int64_t(current) * 100 / total, 0, 100);
    if (percent >= 4) {
        SetDrawAttribute(2, 0x318C);
        DoButton(268, 422, int16_t(percent), 15);
    }
    char text[8];
    std::snprintf(text, sizeof text, "%d%%", int(percent));
    SetFont(0);
    SetDrawAttribute(1, 0);
    DoTextAddr(318, 429, text, kAlignCentre);
    SetDrawAttribute(1, textColour);
    SetDrawAttribute(2, drawColour);
    SetDrawAttribute(4, buttonStyle);
    SetFont(font);
}

void ResetBusyPointer() {
    BusyPointerDepth = 0;
    BusySuspendCount = 0;
    BusyFrame = 0;
}

// ---- State words ----

int16_t MenuOption = kTitleScreen;
int16_t PlayerOnShow = -1;
int16_t OtherClubOnShow = -1;
int16_t DayAdvanceMode = 0;
int16_t ContractTermsMode = 0;
int16_t BidReturnPending = 0;
int16_t StadiumScreenMode = 0;
int32_t SaveMode = 0;

namespace {

// The screens shown before, most recent last: where the stand-in returns.

constexpr size_t kHistorySize = 32;
std::array<int16_t, kHistorySize> g_history{};
size_t g_historyCount = 0;
bool g_returning = false;
int16_t g_screenOption = kNoScreen;
// The MenuOption of the dispatcher's turn: the screens an action shows (a day's results) are its own,
// whatever it has set MenuOption to meanwhile.
int16_t g_turnOption = kNoScreen;

} // namespace

void RememberScreen(int16_t option) {
    if (g_returning) {
        g_returning = false;
        return;
    }
    if (g_historyCount == kHistorySize) {
        std::copy(g_history.begin() + 1, g_history.end(), g_history.begin());
        --g_historyCount;
    }
    g_history[g_historyCount++] = option;
}

int16_t LeaveForPreviousScreen() {
    if (g_historyCount > 0) --g_historyCount; // the leaving screen's own entry
    if (g_historyCount == 0) return kNoScreen;
    g_returning = true;
    return g_history[g_historyCount - 1];
}

void SetMenuTurn(int16_t option) {
    g_turnOption = option;
}

int16_t MenuTurn() {
    return g_turnOption;
}

void RunSet(const MenuItem* set, int16_t option) {
    // The runner keeps one screen at a time: a second one started from a handler could never return.
    if (MenuStackDepth() >= 0)
        FatalError("Error: a screen was started while another one runs (MenuOption %d)\n", option);
    PushMenuSet(set);
    g_screenOption = option;
    RunMenuSet();
    g_screenOption = kNoScreen;
}

int16_t InitMenuEngine() {
    InstallScreenHooks();
    InitMenuTables();
    InitSetOfMenus();
    InitIconLists();
    TextInputActive = 0;
    return 0;
}

int16_t UninitMenuEngine() {
    UninitSetOfMenus();
    FreeMenuTables();
    return 0;
}

void ForgetScreenHistory() {
    g_historyCount = 0;
    g_returning = false;
}

void DoSubMenu(const MenuItem* set) {
    RunSet(set, g_turnOption);
}

int16_t ScreenOnShow() {
    return MenuSetWaiting() ? g_screenOption : kNoScreen;
}

bool WaitingForInput() {
    // A handler's long work (a load, a save) runs under the busy pointer while its screen counts as
    // waiting; the pointer's polls read the mouse, but nothing there takes a click.
    return (MenuSetWaiting() && BusyPointerDepth == 0) || BoxWaiting();
}

int16_t ScreenRunning() {
    return g_screenOption;
}
