// The daily pulse of the players of the played nation: their quarrels and friendships, ambition,
// transfer requests and absences, then the pending bids, fatigue and illness and the Friday training.
#pragma once

#include <cstdint>

// Every day, each step after a Poll: the three passes, the pending bids, the daily fatigue and illness,
// and on Fridays the training of all clubs.
void ComputerClubsDaily();
// On his weekday each player of a played-nation club may clash with a team-mate of the opposite outlook
// or take heart from a like-minded one; managers and playing managers return to content.
void PlayerRelationshipEvents();
// For tests: whether the rosters and Outlooks the last relationship pass read at its start still agree
// with the records (the pass moves nobody and changes no personality).
bool RelationshipRostersInStep();
// From three weeks into the league season: players pick up their club's standing and an ambitious
// player at a club below his ability grows frustrated.
void AmbitionEvents();
// On his weekday each league player may withdraw his transfer request, go absent without leave or hand
// in a request; on a market-closed day the pass stops at the first new request.
void TransferRequestEvents();
