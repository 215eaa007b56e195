// The match-day ("Vs") screen, run before each match of a human manager's club: the fixture, its
// competition and both starting elevens, and the manager's choice of how the match is played, which
// it leaves in MatchPresentation for the launch.
#pragma once

#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem MatchDayScreen[];

// The choice of its three areas: the commentary screen is always taken (MenuOption 37); a 3D match is
// refused with the box "Not on a 16 Mb machine." on a low-memory machine, leaving the choice as it was.
// True when taken.
bool ChooseMatchPresentation(uint16_t choice);

// The screen for the match being launched between the clubs in a competition of the code, recorded as
// the match day's fixture (MatchDayHomeClub ...). Fatal when either is no club. Without the menus up
// (a headless run) nothing can be shown and the commentary screen is the choice.
void RunMatchDayScreen(int16_t home, int16_t away, int16_t code);

// The screen as the match-day entry of the season's screen hooks, and the front end's 3D launch
// (PlayMatchFromFrontEnd) as its 3D entry, the other entries kept.
void InstallMatchDayScreen();
