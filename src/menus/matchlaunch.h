// What the front end puts into the season's screen hooks and the shown match's menu calls as the menu
// engine starts: the blank background after a 3D match, the message box, the drawing calls of the
// commentary screen, and the in-match menus. The screens before and after a
// match are the front end's own (menus/screens/matchday, menus/screens/postmatch), which install their
// entries themselves.
#pragma once

// The front end's entries into the season's screen hooks, the others kept, and its menu calls into the
// shown match's.
void InstallScreenHooks();
// The in-match menus' parts that only the front end can give: its bodies of the portable menu calls
// (environment 0), the live-match calls the team menus work through, and the team menus themselves as
// the watched match's in-match team menus. The game's menu engine installs them; the tools that show
// a match on a display nobody answers leave them out, and their matches go on without the menus.
void InstallInMatchMenus();
