// The Tactics Designer (MenuOption 38): the human manager's tactic chosen from the formations and
// styles or his twelve custom tactics, and a custom tactic edited on the perspective pitch: places,
// runs, feeds, habits and shirt numbers.
#pragma once

#include <array>
#include <cstdint>

#include "database/tactics.h"
#include "menus/exmenu.h"

extern const MenuItem TacticsDesignerScreen[];
// The screen file's second set, which no MenuOption reaches.
extern const MenuItem TacticsDesignerListScreen[];

// The pitch: where the designer reads the pointer and draws.
constexpr int16_t kPitchX = 204, kPitchY = 118, kPitchW = 430, kPitchH = 217;

// The screen's state.
extern int16_t DesignerLoadedTactic; // the TacticNumber on show; -2 on entry, -1 forces a reload
extern TacticRecord* DesignerTactic;
extern TacticRecord DesignerSavedCopy;
extern TacticRecord DesignerUndoCopy;
extern int16_t DesignerChanged;
extern int16_t DesignerStyle;
extern std::array<std::array<int16_t, kTacticGridColumns>, kTacticGridRows> DesignerGrid;
extern int16_t DesignerSelected;
extern int16_t DesignerPickRow, DesignerPickColumn;
extern int32_t DesignerButtons;
extern int16_t DesignerTool; // 0 Cross, 1 Shoot on sight, 2 Long Ball, -1 none
extern int16_t DesignerSwapPlayer;
extern int16_t DesignerScroll;
extern std::array<int16_t, 3> DesignerListWords; // the second set's

constexpr int kDesignerRows = 16;
constexpr int kDesignerUpperRows = 11;
// The rows' players (-1 none) as the last pass filled them.
extern std::array<int16_t, kDesignerRows> DesignerRowPlayer;

// The formation button's list (the eight formations and "Custom") and the tactics button's (the twelve
// styles, or the twelve custom tactics while one is on show), whose flags every pass sets.
extern PullDownEntry DesignerFormationList[kFormationCount + 2];
extern PullDownEntry DesignerTacticsList[kTacticStyles + 1];

// Grid cell to its screen point, and a screen point to its cell (false off the grid).
void DesignerCellPoint(int16_t row, int16_t column, int16_t* x, int16_t* y);
bool DesignerPointCell(int16_t x, int16_t y, int16_t* row, int16_t* column);

// Before every edit: a custom tactic is edited as it stands; a standard one is first copied into the
// first empty custom tactic, or one the manager picks. False when he refuses.
bool DesignerCustomCheck();

// The entry fields the designer edits; the feed is the signed 5-bit place (-1 none).
int16_t DesignerEntryWord(const TacticRecord& tactic, int entry, size_t field);
void SetDesignerEntryWord(TacticRecord& tactic, int entry, size_t field, int16_t value);
int16_t DesignerFeed(const TacticRecord& tactic, int entry);
void SetDesignerFeed(TacticRecord& tactic, int entry, int16_t feed);

// The pitch's animation callback: the pointer's presses, clicks and drags on the grid.
void LogicalInfusion(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);
// The two pitch painters: the grid's checkerboard, then the players, runs and feeds.
void DrawDesignerGrid(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawDesignerPlayers(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
