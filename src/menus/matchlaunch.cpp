/*
 * Hands the front end's own functions to the season and match code through tables of calls, so
 * that code can draw, read the pointer and open menus by way of the tables. One installer covers
 * the season's hooks and the match's drawing calls, the other the in-match team menus;
 * InitMenuEngine runs both before it brings the display up.
 */
#include "menus/matchlaunch.h"

#include "menus/livematch.h"
#include "menus/machine.h"
#include "menus/messagebox.h"
#include "menus/statbars.h"
#include "menus/tbfrontend.h"
#include "mq/view/ingame.h"
#include "mq/view/livecalls.h"
#include "mq/view/teamchanges.h"
#include "predict/menucalls.h"
#include "predict/teamscreens.h"
#include "season/screenhooks.h"

namespace {

// Background 0 is saved while nothing else lies on it, and only then presented.
void ShowBlankBackground() {
    DoBackground(0);
    SaveMenuBackground();
    UpdateMenuScreen();
}

} // namespace

void InstallScreenHooks() {
    // The present hooks are read, two entries replaced and the whole set written back; starting
    // from an empty set would drop entries installed elsewhere.
    ScreenHooks hooks = GetScreenHooks();
    hooks.blankBackground = ShowBlankBackground;
    hooks.messageBox = DoMessageBox;
    SetScreenHooks(hooks);
    // The entries are matched by position. Several share a signature, such as UpdatePointer and
    // HidePointer, so swapping them would compile without complaint.
    SetMatchMenuCalls({WaitTick, UpdatePointer, HidePointer, ReadPointer, SaveMenuBackground,
                       UpdateMenuScreen, RestoreBackgroundRect, SetDrawAttribute, SetFont, DoButton,
                       DoTextAddr, DoTextId, DoIcon, DoBackground, DoStatBar});
}

void InstallInMatchMenus() {
    InstallFrontEndMenuEnvironment();
    // Again the order alone ties each function to its entry.
    SetLiveMatchCalls({Football_GetPlayerName,
                       Football_FillPlayerMatchStats,
                       Football_HasPlayedInGoal,
                       Football_HasPlayedOutfield,
                       Football_HasPlayed,
                       Football_GetPlayerInPosition,
                       Football_GetPlayersPosition,
                       Football_IsPlayerOnPitch,
                       Football_IsPlayerOnBench,
                       Football_IsPlayerStretcheredOff,
                       Football_GetSubstitutionsUsed,
                       Football_SubstitutePlayer,
                       Football_SwapPlayers,
                       Football_IsCaptain,
                       Football_IsPenaltyTaker,
                       Football_IsDirectFreeKickTaker,
                       Football_IsFreeKickTaker,
                       Football_IsCornerTaker,
                       Football_PickCaptain,
                       Football_PickPenaltyTaker,
                       Football_PickDirectFreeKickTaker,
                       Football_PickFreeKickTaker,
                       Football_SetCaptain,
                       Football_SetPenaltyTaker,
                       Football_SetDirectFreeKickTaker,
                       Football_SetFreeKickTaker,
                       Football_SetCornerTaker});
    SetInGameMenuCalls({TeamChangesMenu, TeamSheetMenu});
}
