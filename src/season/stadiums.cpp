#include "season/stadiums.h"

std::array<std::array<StadiumPlanEntry, 4>, 4> StadiumPlan{};

void ClearStadiumPlans() {
    for (auto& manager : StadiumPlan) manager.fill({-1, 0, 0});
}

// Each body is filled in with the rest of its module.

void UpdateClubStadiums() {}
void SetDefaultStands(int16_t /*club*/) {}
