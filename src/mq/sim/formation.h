// The sides' formation shapes, built from their tactics at set-up, and each step the zones the
// predicted ball picks and the formation targets of the outfield figures free to take up their places.
#pragma once

#include <cstdint>

#include "database/tactics.h"

#include "mq/sim/matchstate.h"

// The scratch copy of the tactic of the side being built (its across values mirrored by the build) and
// the two variants of its zones as they are built: 0 with the ball, 1 without it.
extern TacticRecord WorkTactic;
constexpr int kVariantZones = 34;
extern std::array<std::array<std::array<ShapePoint, kShapeSlots>, kVariantZones>, 2> ShapeGrid;
// Both scratch tables cleared, with the match's other statics.
void ResetFormationStatics();

// The slot figures, then for each side its tactic loaded, the players' instructions and the shapes.
void InitMatchTactics();
// ShootOnSight, LongBall, CrossBall and Feed of the side's figures from its MatchTactics record.
void ApplyTacticInstructions(int16_t side);
// The side's TeamShapes from WorkTactic (which it mirrors); a tactic no engine can play ends with an
// Abort.
void BuildTeamShapes(int16_t side);
// The 34 zones of the variant from WorkTactic in board units; then scaled to pitch units.
void BuildShapeGrid(int16_t variant);
void ScaleShapeGrid(int16_t variant);
// Each step: the zones and blend weights of both sides from the phase and the predicted ball.
void ChooseShapeZones();
// Each step: FormationX, FormationY of the free outfield figures when team A's zone values changed.
void FormationTargets();
