// The team-training editor, a screen that nothing reaches: five training levels for the squad and
// for each player, kept in the manager's TrainingHistory.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem TrainingEditorScreen[];

constexpr int kEditorTeamRow = 32;
constexpr int kEditorLevels = 5;
// The history types of levels 0 .. 4.
constexpr std::array<int16_t, kEditorLevels> kEditorHistoryTypes = {9, 13, 10, 11, 12};

struct EditorLevelRecord {
    std::array<int16_t, kEditorLevels> level;
    int16_t own; // 1: levels of his own
};
struct TrainingEditorState {
    std::array<EditorLevelRecord, kEditorTeamRow + 1> records{}; // 0 .. 31 the SquadList, 32 the team
    int16_t edited = kEditorTeamRow;
    std::array<int16_t, kEditorLevels> levels{};
    std::array<int16_t, kEditorLevels> shown{};
    std::array<uint8_t, kEditorLevels> locks{};
    int8_t cursor = 0;
};
extern TrainingEditorState TrainingEditor;

// The player's index in the SquadList; -2 for no player, -1 (and a log line) for one not there.
int16_t getplaceintable(int16_t player);
// The levels from the manager's history of ClubOnShow, the team's centred at 50 when incomplete and
// each player's the team's when his own are; then the history's levels are freed.
void GetPastTrainingInfo();
// Leaves the edited row for row n (32 the team): 2, or 1 when nothing changes.
int16_t SelectEditorRow(int16_t n);
void RaiseEditorLevel(int k);
void LowerEditorLevel(int k);
// Writes every record with own levels and then the team's into the manager's history.
void StoreEditorLevels();
