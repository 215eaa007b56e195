// The match's figures, drawn in code: for the player, the keeper and the referee, a model at each of
// the five detail steps (500, 300, 200, 100 and 60 polygons), made of tubes round the limbs and the
// body and boxes for the feet and hands on the invented skeleton. Each model stores the root first,
// then each bone's points in one run in the bones' order, every point after its parent; its 22 joint
// points (those the shadows read among them), a sort pair and a run of surfaces for each body part,
// faces wound clockwise as seen from outside, and textures named by kit part (the referee's card a
// flat red).
#pragma once

#include <string>
#include <vector>

#include "formats/clipwrite.h"
#include "formats/nodwrite.h"
#include "mqdata/figurerig.h"
#include "mqdata/matchpalette.h"

// The model of a kind (0 player, 1 keeper, 2 referee) at a detail step (0 .. 4).
NodWriteModel MakeFigureModel(int kind, int step);
// "model.osm\models\<kind>\<n>man.nod".
std::string FigureModelName(int kind, int step);
std::vector<MadeFile> MakeFigureModels();

// The joint table's entries: which joint of the skeleton each of the 22 names (1 the hip, 2 the chest,
// 4 the head, 8 and 12 the left and right toes, as the shadows read them).
extern const std::array<RigJoint, kRigBones> FigureJointTable;

// A model's points posed by a clip frame as the game poses them (heading 0, at the origin, raised by
// the frame's origin height).
std::vector<V3> PoseModelPoints(const NodWriteModel& model, const MocapFrameData& frame);

// The models in the open pak sets loaded by the game's loader (the kit textures loaded first, for a
// dressed record) and held to the rules above: the faults found, empty when all holds.
std::vector<std::string> CheckFigureModels(int* models);
