// What the front end puts into the season's screen hooks and the shown match's menu calls as the menu
// engine starts: the blank background after a 3D match, the message box, the drawing calls of the
// commentary screen and the front end's bodies of the portable menu calls. The screens before and after a
// match are the front end's own (menus/screens/matchday, menus/screens/postmatch), which install their
// entries themselves.
#pragma once

// The front end's entries into the season's screen hooks, the others kept, and its menu calls into the
// shown match's.
void InstallScreenHooks();
