// The stadium planner's pictures: the ground seen across its pitch towards the chosen stand, the pieces
// of the stands around the pitch, and the chosen stand's elevation and plan.
#pragma once

#include <string>

#include "menugfx/raster.h"

// A stand or corner piece of the ground view: a file of the pieces that one place of the view holds
// ("nw1" the far left corner of an end's view, "ea2" the far side stand of a side's view, ...), its
// name ending in "t" for a planned (changed) piece.
void PaintStandPiece(Canvas& c, const std::string& name, int frame);
// The ground as the planner shows it looking towards stand "north", "south", "east" or "west": the
// pitch and the ground around it, without the stands.
void PaintGroundView(Canvas& c, const std::string& name);
// The stand's plan ("topter", "topteroo", "toptier", "topstada", "topstadb" and the corners
// "Lcorntop", "Rcorntop") and its elevation ("sidetie1" to "sidetie3" and the joining pieces
// "corners1" to "corners3").
void PaintStandSection(Canvas& c, const std::string& name, int frame);
