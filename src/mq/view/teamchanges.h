// The team-changes menu of a side in a running match: its formation and tactic, where each outfield
// player stands and runs and whom he feeds, an instruction per player (shoot on sight, long ball,
// cross), places swapped, and at a stoppage the substitutions. It works on the side's live tactic and
// through the live-match calls, so it serves the 3D match and the watched commentary match alike; a
// computer-managed side can be looked at, not changed.
#pragma once

#include <array>
#include <cstdint>

constexpr int16_t kPitchRows = 15;    // across the pitch, down the page
constexpr int16_t kPitchColumns = 18; // along it, across the page
// The pitch diagram on the page.
constexpr int16_t kPitchX = 300, kPitchY = 40, kPitchW = 300, kPitchH = 200;

extern int16_t SideIsComputer;
// The player (slot) in each cell, -1 empty: every outfield position whose player is on the pitch at its
// base cell.
extern std::array<std::array<int16_t, kPitchColumns>, kPitchRows> PitchGrid;
extern int16_t PickedPlayer;
extern int16_t PressRow, PressColumn;
extern uint32_t PressButtons;
// 1 shoot on sight, 2 long ball, 3 cross.
extern int16_t InstructionMode;
extern int16_t TacticIndex;
extern int8_t PlayerOn, PlayerOff;
extern int16_t QuestionPending, PlayOnQuestion, NoKeeperWarning;
extern int8_t PlayersOnPitch, InjuredInFormation;

void TeamChangesMenu();
struct MenuMapItem;
const MenuMapItem* TeamChangesMap();

// Moves the player's base cell: his old cell cleared, the new one written and kept in his position's
// entry. A player outside the outfield positions 1 .. 10 is fatal.
void PositionPlayer(int16_t player, int16_t row, int16_t column);
// The two players exchange their cells and their positions' whole entries; a feed that would point at
// the player himself becomes none.
void SwapGridPlayers(int16_t a, int16_t b);
void DrawPitchDiagram(int16_t x, int16_t y, int16_t w, int16_t h);
void DrawArrow(int16_t x, int16_t y, int16_t dx, int16_t dy);
// The cell under a page point of the diagram, kept on the grid at its last pixels.
void PitchCellAt(int32_t x, int32_t y, int16_t* row, int16_t* column);

// What the menu knows of the side as it opens and at every pass: the grid, the texts and the message
// lines. For the tests and the menu's own loop.
void OpenTeamChangesState();
void RefreshTeamChanges();
// The message lines and whether Yes and No are shown.
const char* TeamChangesMessage(int line);
bool TeamChangesAsks();
// The formation's and the tactic's texts.
const char* TeamChangesFormationText();
const char* TeamChangesTacticText();

// The item handlers, by the events of the menu maps.
struct MenuEvent;
int16_t Func_SMN0Pitch(const MenuEvent& event);
int16_t TeamChangesSideItem(const MenuEvent& event);
int16_t TeamChangesStatisticsItem(const MenuEvent& event);
int16_t TeamChangesDoneItem(const MenuEvent& event);
int16_t StarterClick(const MenuEvent& event);
int16_t BenchClick(const MenuEvent& event);
int16_t InstructionClick(const MenuEvent& event);
int16_t SubstituteRequestItem(const MenuEvent& event);
int16_t InstructionModeItem(const MenuEvent& event);
int16_t FormationItem(const MenuEvent& event);
int16_t TacticItem(const MenuEvent& event);
int16_t YesItem(const MenuEvent& event);
int16_t NoItem(const MenuEvent& event);
