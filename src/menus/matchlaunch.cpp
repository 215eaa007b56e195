#include "menus/matchlaunch.h"

#include "menus/machine.h"
#include "menus/messagebox.h"
#include "menus/statbars.h"
#include "menus/tbfrontend.h"
#include "predict/menucalls.h"
#include "season/screenhooks.h"

namespace {

void ShowBlankBackground() {
    DoBackground(0);
    SaveMenuBackground();
    UpdateMenuScreen();
}

} // namespace

void InstallScreenHooks() {
    ScreenHooks hooks = GetScreenHooks();
    hooks.blankBackground = ShowBlankBackground;
    hooks.messageBox = DoMessageBox;
    SetScreenHooks(hooks);
    InstallFrontEndMenuEnvironment();
    SetMatchMenuCalls({WaitTick, UpdatePointer, HidePointer, ReadPointer, SaveMenuBackground,
                       UpdateMenuScreen, RestoreBackgroundRect, SetDrawAttribute, SetFont, DoButton,
                       DoTextAddr, DoTextId, DoIcon, DoBackground, DoStatBar});
}
