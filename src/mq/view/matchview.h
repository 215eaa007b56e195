// The view's two presentation tables for the match simulation. The full one shows the match: its
// display environment, pacing and frame drawing with the captions, its sound and keys, the replays and
// their files, its in-game menus, and highlights-only play with its analysis screen. The headless one
// draws nothing, never waits, opens no menu (human-managed sides play as computer sides) and logs the
// information bar, the sounds and the highlights at DebugLevel 30; it loads the same clips, so a match
// plays the same in both.
#pragma once

#include "mq/sim/presentation.h"

const PresentationTable& FullPresentation();
const PresentationTable& HeadlessPresentation();
// Installs the table for the matches that follow.
void UseFullPresentation();
void UseHeadlessPresentation();

// The checks the view makes of what the simulation reports: an information-bar kind outside -1 .. 15
// and a highlight type outside 0 .. 4 are fatal.
void CheckInfoBarKind(int16_t kind);
void CheckHighlightType(int16_t actionType);
