// The 3D match from the title: the friendly's launch (MenuOption 70, after Friendly Setup), the
// replay list (71) and the playback of the replay chosen there (72's action).
#pragma once

#include <cstdint>

#include "menus/exmenu.h"

// The two friendly slots' teams into the match record, then the match played; no result is kept.
void FriendlyLaunch();
// Side 0 from friendly slot 0 and side 1 from slot 1: names, tactics, players, the fixed takers and
// set-piece factors, then the friendly's rules. Nothing else of the record is touched.
void FillFriendlyTeams();
// The kits (the played nation's clubs 55 and 23, whatever the teams), the full view, the match.
void PlayFriendlyMatch();

// The replay list (71): each slot's line, a replay's on a button that plays it.
extern const MenuItem ReplayListScreen[];
constexpr int16_t kReplayListRows = 10;
// MenuOption 72: the chosen slot's replay played, then the title.
void PlayChosenReplay();

// The front end's menus taken down, the match in the match record played (the full view unless a
// presentation is installed already) and the menus made again; menus that were down stay so. The
// friendly, the replay and the season's 3D matches all play through it.
void PlayMatchFromFrontEnd();
