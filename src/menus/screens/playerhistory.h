// The Player History module's pop-up lists of the competitions tab row: "Fixtures" and "Results".
// Stand-in until the Player History screen lands (issue 30): only the two lists and their entries.
#pragma once

#include "menus/exmenu.h"

extern const PullDownEntry FixturesPopUpList[]; // "Cup Fixtures" 25, "League Fixtures" 13, "Club Fixtures" 8
extern const PullDownEntry ResultsPopUpList[];  // "Cup Run" 14, "Cup Results" 25, "League Results" 32
