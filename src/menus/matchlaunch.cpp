#include "menus/matchlaunch.h"

#include "database/texts.h"
#include "menus/machine.h"
#include "menus/messagebox.h"
#include "menus/statbars.h"
#include "predict/menucalls.h"

namespace {

constexpr int16_t kTextNotOnSmallMachine = 1129;

void Nothing() {}

void ChooseCommentary() {
    ChooseMatchPresentation(kCommentaryScreen);
}

void EnterPostMatchScreen() {
    PostMatchFlags &= static_cast<uint8_t>(~kPostMatchLeave);
}

void PressDone() {
    PostMatchFlags |= kPostMatchLeave;
}

// The font every match leaves behind it, as the post-match screens expect.
constexpr int16_t kMatchEndFont = 1;

void RunMatchDayScreen() {
    DoSubMenu(MatchDayScreen);
}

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

MenuSet MatchDayScreen{"match day", Nothing, ChooseCommentary, nullptr};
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

bool ChooseMatchPresentation(uint16_t choice) {
    if (choice != kCommentaryScreen) {
        DoMessageBox(GetText(kTextNotOnSmallMachine), 0);
        return false;
    }
    MatchPresentation = choice;
    return true;
}

void InstallScreenHooks() {
    SetScreenHooks({RunMatchDayScreen, ShowBlankBackground, ShowPostMatchScreens, DoMessageBox});
    SetMatchMenuCalls({WaitTick, UpdatePointer, HidePointer, ReadPointer, SaveMenuBackground,
                       UpdateMenuScreen, RestoreBackgroundRect, SetDrawAttribute, SetFont, DoButton,
                       DoTextAddr, DoTextId, DoIcon, DoBackground, nullptr});
}
