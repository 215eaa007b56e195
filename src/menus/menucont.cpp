#include "menus/menucont.h"

#include <algorithm>
#include <cstdio>

#include "menus/machine.h"
#include "menus/menupc.h"
#include "platform/mouse.h"
#include "season/seasondrivers.h"

int16_t BusyPointerDepth = 0;
int16_t BusySuspendCount = 0;
int16_t BusyFrame = 0;

int FrontEndMain() {
    // The menu engine is not here yet: the front end ends at once.
    return 0;
}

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
