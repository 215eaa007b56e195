#include "menus/matchlaunch.h"

#include "database/texts.h"
#include "menus/messagebox.h"

uint16_t MatchPresentation = 0;
uint8_t PostMatchFlags = 0;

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
