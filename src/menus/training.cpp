/*
 * Holds the training state and moves it between its forms. The wheels are what gets edited and
 * reset; the plan changes here only when the settings are stored, so resetting the wheels leaves
 * the plan as it was until then.
 */
#include "menus/training.h"

#include "database/player.h"
#include "season/squadlist.h"

std::array<SquadTrainingEntry, kSquadTrainingEntries> SquadTrainingTable = [] {
    std::array<SquadTrainingEntry, kSquadTrainingEntries> table{};
    table.fill({0xFFFF, 0, 0});
    return table;
}();
std::array<uint8_t, kTeamTrainingPlanSize> TeamTrainingPlan{};
std::array<int16_t, kTeamTrainingPlanSize> TeamTrainingWheels = kDefaultTrainingWheels;
std::array<int16_t, 4> SetPieceChoice = {-1, -1, -1, -1};

void BuildSquadTrainingTable(int16_t club) {
    // Entries of another club's squad would show as this one's.
    SquadTrainingTable.fill({0xFFFF, 0, 0});
    // A club number out of range leaves the table cleared, with no squad list built.
    if (club < 0 || club >= kClubNumbers) return;
    BuildSquadList(club);
    for (int i = 0; i < kSquadListSize; ++i) {
        const int16_t player = SquadList[static_cast<size_t>(i)];
        // An empty squad slot is skipped without closing the gap, so entry i still matches
        // SquadList[i]. kSquadListSize must not exceed kSquadTrainingEntries.
        if (player < 0) continue;
        SquadTrainingTable[static_cast<size_t>(i)] = {static_cast<uint16_t>(player),
                                                      static_cast<uint16_t>(GetPlayerCareerApps(player)),
                                                      static_cast<uint16_t>(GetPlayerTraining(player))};
    }
}

void ResetTeamTrainingWheels() {
    TeamTrainingWheels = kDefaultTrainingWheels;
}

void StoreTeamTrainingSettings() {
    for (int b = 0; b < kTeamTrainingPlanSize; ++b)
        TeamTrainingPlan[static_cast<size_t>(b)] =
            static_cast<uint8_t>(TeamTrainingWheels[static_cast<size_t>(b)] & 0xFF);
}
