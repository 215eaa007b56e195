#include "menus/matchlaunch.h"

#include "menus/machine.h"
#include "menus/messagebox.h"
#include "menus/statbars.h"
#include "predict/menucalls.h"

namespace {

void EnterPostMatchScreen() {
    PostMatchFlags &= static_cast<uint8_t>(~kPostMatchLeave);
}

void PressDone() {
    PostMatchFlags |= kPostMatchLeave;
}

// The font every match leaves behind it, as the post-match screens expect.
constexpr int16_t kMatchEndFont = 1;

void ShowBlankBackground() {
    DoBackground(0);
    SaveMenuBackground();
    UpdateMenuScreen();
}

void ShowPostMatchScreens() {
    SetFont(kMatchEndFont);
    PostMatchFlags &= static_cast<uint8_t>(~kPostMatchGraphs);
    do {
        DoSubMenu((PostMatchFlags & kPostMatchGraphs) == 0 ? PostMatchStatisticsScreen
                                                           : PostMatchGraphsScreen);
    } while ((PostMatchFlags & kPostMatchLeave) == 0);
    PostMatchFlags &= static_cast<uint8_t>(~kPostMatchSideChosen);
}

} // namespace

MenuSet PostMatchStatisticsScreen{"post-match statistics", EnterPostMatchScreen, PressDone, nullptr};
MenuSet PostMatchGraphsScreen{"post-match graphs", EnterPostMatchScreen, PressDone, nullptr};

void DoSubMenu(MenuSet& set) {
    set.entry();
    if (set.hook != nullptr)
        set.hook();
    else
        set.control();
}

void SetSubMenuHook(MenuSet& set, void (*hook)()) {
    set.hook = hook;
}

void InstallScreenHooks() {
    ScreenHooks hooks = GetScreenHooks();
    hooks.blankBackground = ShowBlankBackground;
    hooks.postMatchScreens = ShowPostMatchScreens;
    hooks.messageBox = DoMessageBox;
    SetScreenHooks(hooks);
    SetMatchMenuCalls({WaitTick, UpdatePointer, HidePointer, ReadPointer, SaveMenuBackground,
                       UpdateMenuScreen, RestoreBackgroundRect, SetDrawAttribute, SetFont, DoButton,
                       DoTextAddr, DoTextId, DoIcon, DoBackground, DoStatBar});
}
