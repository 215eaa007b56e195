// What the skills and tactics screens choose from: the club's captain and set-piece takers picked by
// the game, the captains cleared, the manager's style and the squad's size.
#pragma once

#include <cstdint>

// Each builds the club's SquadList first, so a screen never works on another club's list.
void TBX_ClearClubCaptains(int16_t club);
// The automatic captain, whose flag it sets; -1 without one.
int16_t TBX_PickCaptain(int16_t club);
// The automatic takers among shirts 2 .. 11; -1 for a human-controlled club or nobody.
int16_t TBX_PickPenaltyTaker(int16_t club);
int16_t TBX_PickFreeKickTaker(int16_t club);
int16_t TBX_PickCornerTaker(int16_t club);

// The style (the variant of his formation) of a manager: his Outlook / 20.
int16_t TBX_GetManagerStyle(int16_t player);
// The club's available players as its list was last built; a club outside 0 .. 249 ends the run.
int16_t TBX_GetSquadSize(int16_t club);
