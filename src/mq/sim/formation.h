// The sides' formation shapes from the tactics grid and each figure's formation target.
#pragma once

// The tactic slots, the players' instructions and the shapes of both sides, at the first period's
// set-up (a stand-in until the formations are built).
void InitMatchTactics();
// Each step: both sides' shapes, then the figures' targets (a stand-in: the targets stay).
void FormationUpdate();
