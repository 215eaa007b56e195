// The team changes of the shown match: at half time, before extra time, at a stoppage the manager has
// asked for and when his side must replace a man, the in-game team menus run; when they are left the
// human side's goalkeeper, men on the pitch and set-piece takers are brought up to date.
#pragma once

#include <cstdint>

// The menu to run next (1 the team changes, 2 the team sheet, -1 leave), the side they show and
// whether the changes menu opens at a stoppage. The menus set InGameMenuId before they return.
extern int16_t InGameMenuId;
extern int16_t MenuTeam;
extern int16_t MenuAtStoppage;

// The in-game team menus, which the 3D view installs; without them the menus leave at once.
struct InGameMenuCalls {
    void (*TeamChangesMenu)();
    void (*TeamSheetMenu)();
};
extern InGameMenuCalls InGameMenus;
void SetInGameMenuCalls(const InGameMenuCalls& calls);

// Runs the menus until one leaves them, then counts the human side's goalkeeper and men on the pitch
// and redraws the match screen.
void RunInMatchTeamScreen();
// The two entries: the driver's at half time, and the one before extra time, at a requested stoppage
// and when a man must be replaced.
void HalfTimeTeamScreen();
void StoppageTeamScreen();
