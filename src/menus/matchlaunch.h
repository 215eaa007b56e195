// The screens the launch of a season fixture puts up through the season's screen hooks after the
// match, which InstallScreenHooks sets: the post-match statistics and graphs, the values they set, and
// the message box. Until those screens are built as sets of the menu engine, a set here is its entry
// work and the control its manager uses; a hook per set stands in for the manager, so a test can play
// him. The match-day screen before the match is a screen of the front end's (menus/screens/matchday),
// which installs its own entry.
#pragma once

#include <cstdint>

#include "database/screendata.h"
#include "season/screenhooks.h"

struct MenuSet {
    const char* name;
    void (*entry)();
    void (*control)(); // what the manager does when no hook plays him
    void (*hook)();
};

// The post-match screens clear bit 2 of PostMatchFlags on entry; their manager leaves them at once
// through "Done", which sets it.
extern MenuSet PostMatchStatisticsScreen;
extern MenuSet PostMatchGraphsScreen;

// Runs the set until it is left: its entry work, then the hook in place of its manager, or the
// manager's own control when none is set.
void DoSubMenu(MenuSet& set);
// The set's manager is the hook from now on; null gives the set back its own.
void SetSubMenuHook(MenuSet& set, void (*hook)());

// The front end's screens into the season's screen hooks, the match-day entry kept as it is, and its
// menu calls into the shown match's; the menu engine does this as it starts.
void InstallScreenHooks();
