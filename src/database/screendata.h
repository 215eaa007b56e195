// The management screens' own state that the saved game keeps, and the exported teams of the friendly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/club.h"
#include "database/handover.h"
#include "database/tactics.h"

// The club the screens show.
extern int16_t ClubOnShow;
// A word of the screens' state kept across a save.
extern int16_t ScreenStateWord;

constexpr int kShortListSize = 40;
extern std::array<uint16_t, kShortListSize> ShortList; // 0xFFFF empty
void ClearShortList();

// Per slot: the player (-1 free) and six training values.
constexpr int kTrainingSlots = 32;
using TrainingSlotRecord = std::array<uint16_t, 7>;
extern std::array<TrainingSlotRecord, kTrainingSlots> TrainingSlot;
// Every slot free (its player -1).
void ClearTrainingSlots();

// The area the scouting screens search (17: everywhere).
extern int16_t ScoutArea;

// The human manager's name as he typed it, zero-terminated.
constexpr size_t kTypedNameSize = 21;
extern std::array<char, kTypedNameSize> ManagerTypedName;
// The stadium planner's state, kept for the run and in the saved game: PlannerStand, PlannerClub and
// PlannedStyle of the four stands (-1 not set).
extern std::array<int16_t, 2 + kStands> StadiumPlannerState;
inline int16_t& PlannerStand() {
    return StadiumPlannerState[0];
}
inline int16_t& PlannerClub() {
    return StadiumPlannerState[1];
}
inline int16_t& PlannedStyle(int stand) {
    return StadiumPlannerState[static_cast<size_t>(2 + stand)];
}
// Stand 0, no club, every style -1: what a new game starts with.
void ClearStadiumPlannerState();
// Every PlannedStyle -1 .. 7, the styles the planner's pictures have.
bool IsStadiumPlannerStateValid(const std::array<int16_t, 2 + kStands>& state);

// A team for the friendly: 17 player entries, the custom tactics, tactic, option, team number and name.
constexpr size_t kExportedTeamSize = 4199;
constexpr int kExportedPlayers = 17;
constexpr int kExportedShirts = 16; // entry k holds shirt k + 1; entry 16 is not written
constexpr size_t kExportedTactics = 1513;
constexpr size_t kExportedTactic = 4153;
constexpr size_t kExportedTacticOption = 4155;
constexpr size_t kExportedTeamNumber = 4157;
constexpr size_t kExportedTeamName = 4159;
constexpr size_t kExportedTeamNameSize = 40;
static_assert(kExportedTactics == kExportedPlayers * kPlayerInfoSize);
static_assert(kExportedTactic == kExportedTactics + kCustomTacticCount * kTacticRecordSize);
static_assert(kExportedTeamName + kExportedTeamNameSize == kExportedTeamSize);
using ExportedTeamRecord = std::array<uint8_t, kExportedTeamSize>;
extern ExportedTeamRecord ExportedTeam;
// The two exported teams loaded for a friendly.
extern std::array<ExportedTeamRecord, 2> ExportedTeamSlots;

// The post-match screens' flags: bit 1 the graphs (set) or the statistics table (clear), bit 2 leave,
// bits 3-6 set to 4 by the end of a watched match, bit 7 the side shown has been chosen.
extern uint8_t PostMatchFlags;
constexpr uint8_t kPostMatchGraphs = 1u << 1;
constexpr uint8_t kPostMatchLeave = 1u << 2;
constexpr uint8_t kPostMatchSideChosen = 1u << 7;
