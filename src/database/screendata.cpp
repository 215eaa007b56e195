/*
 * Defines the screens' shared globals and resets some of them; the short list and training slots
 * start zeroed, which is not their empty mark, so they read as empty only once their clear
 * functions have run.
 */
#include "database/screendata.h"

int16_t ClubOnShow = 0;
int16_t ScreenStateWord = 0;
std::array<uint16_t, kShortListSize> ShortList{};
std::array<TrainingSlotRecord, kTrainingSlots> TrainingSlot{};
std::array<char, kTypedNameSize> ManagerTypedName{};
std::array<int16_t, 2 + kStands> StadiumPlannerState = {0, 0, -1, -1, -1, -1};
ExportedTeamRecord ExportedTeam{};
std::array<ExportedTeamRecord, 2> ExportedTeamSlots{};
int16_t ScoutArea = 0;

void ClearShortList() {
    ShortList.fill(0xFFFF);
}

void ClearStadiumPlannerState() {
    StadiumPlannerState = {0, 0, -1, -1, -1, -1};
}

// Looks at the four styles only, so entries 0 and 1 pass with any value.
bool IsStadiumPlannerStateValid(const std::array<int16_t, 2 + kStands>& state) {
    for (int stand = 0; stand < kStands; ++stand) {
        const int16_t style = state[static_cast<size_t>(2 + stand)];
        if (style < -1 || style > 7) return false;
    }
    return true;
}

void ClearTrainingSlots() {
    // The player word alone frees a slot; its six training values stay as they were.
    for (TrainingSlotRecord& slot : TrainingSlot) slot[0] = 0xFFFF;
}
uint8_t PostMatchFlags = 0;
