#include "database/screendata.h"

int16_t ClubOnShow = 0;
int16_t ScreenStateWord = 0;
std::array<uint16_t, kShortListSize> ShortList{};
std::array<TrainingSlotRecord, kTrainingSlots> TrainingSlot{};
std::array<char, kTypedNameSize> ManagerTypedName{};
std::array<uint8_t, 12> StadiumPlannerState{};
ExportedTeamRecord ExportedTeam{};
std::array<ExportedTeamRecord, 2> ExportedTeamSlots{};
int16_t ScoutArea = 0;

void ClearShortList() {
    ShortList.fill(0xFFFF);
}

void ClearTrainingSlots() {
    for (TrainingSlotRecord& slot : TrainingSlot) slot[0] = 0xFFFF;
}
uint8_t PostMatchFlags = 0;
