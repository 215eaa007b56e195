// The in-game menus of a watched 3D match, drawn over the frozen picture: the loop that chains them,
// the pause menu (Esc: the team columns, replay, camera, labels, resolution, figure detail, highlights)
// and the statistics sheet of the players' match statistics. The team-changes menu is teamchanges'.
// The statistics sheet and the team-changes menu also serve the watched commentary match, through the
// in-match team menus' table (predict/teamscreens), which the front end installs.
//
// The menu to run next, the side shown and whether the changes menu opens at a stoppage are
// InGameMenuId, MenuTeam and MenuAtStoppage of predict/teamscreens.
#pragma once

#include <array>
#include <cstdint>

// The menu the statistics sheet goes back to: -1 the match, 3 the pause menu (in a 3D match).
extern int16_t MenuReturnId;
// The statistics sheet's page (0 keeping, 1 defence, 2 possession, 3 attacking, 4 other) and the help
// line of the column under the pointer (-1 none).
extern int8_t TeamSheetPage;
extern int16_t TeamSheetHelp;

// InGameMenuId's menus.
enum : int16_t {
    kInGameNoMenu = -1,
    kInGameTeamChanges = 1,
    kInGameTeamSheet = 2,
    kInGamePauseMenu = 3,
};

// Runs menus until one sets InGameMenuId to -1; after the changes menu both sides' formations are
// rebuilt from their tactics. Another menu id is fatal.
void InGameMenusLoop();
// The frame loop's entries.
void OpenTeamSheet();
void OpenTeamChangesAtStoppage(int16_t team);
void OpenTeamChanges();
void OpenPauseMenu();

void IG_P_PauseMenu();
void TeamSheetMenu();
// The maps of the two menus.
struct MenuMapItem;
const MenuMapItem* PauseMenuMap();
const MenuMapItem* TeamSheetMap();

// The pause menu's values as its next pass shows them.
struct PauseMenuTexts {
    std::array<int16_t, 2> human;            // 1 for a human-managed side
    std::array<int16_t, 2> substituteColour; // 8 while the side's change request is set
    int16_t camera;                          // TextId of the camera text
    int16_t labels;
    int16_t detail;
    const char* resolution;
};
void RefreshPauseMenu();
const PauseMenuTexts& PauseMenuShows();

// The statistics sheet's cell of a column for a player's statistics block: false when the column
// shows "-" for him. Page 0 .. 4, column 0 .. 10; a column the page does not have is empty.
struct SheetColumn {
    int16_t header; // TextId, -1 none
    int16_t help;   // TextId of the help line
};
SheetColumn TeamSheetColumn(int page, int column);
bool TeamSheetValue(int page, int column, const uint8_t* stats, bool playedOutfield, int32_t* value);
// The sheet's texts as its next pass shows them: row 0 .. 15 of player slot row, cell 0 the shirt
// number, 1 the name, 2 .. 12 the eleven columns.
void RefreshTeamSheet();
const char* TeamSheetCell(int row, int cell);
