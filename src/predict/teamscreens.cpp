/*
 * Runs the in-game team menus from the id in InGameMenuId, then brings the human side's records
 * into line with the line-up they left. Both entries share one path: choose the side, total the
 * ratings, loop over the menus, recount, then pick the set-piece takers and drop the request.
 */
#include "predict/teamscreens.h"

#include "platform/debug.h"
#include "predict/matchops.h"
#include "predict/matchscreen.h"
#include "predict/predict.h"
#include "predict/sides.h"

int16_t InGameMenuId = -1;
int16_t MenuTeam = 0;
int16_t MenuAtStoppage = 0;
InGameMenuCalls InGameMenus{};

void SetInGameMenuCalls(const InGameMenuCalls& calls) {
    InGameMenus = calls;
}

namespace {

// A menu that is not installed sets the id to -1, which ends the caller's loop instead of asking
// again for ever.
void RunMenu(void (*menu)()) {
    if (menu) {
        menu();
    } else {
        InGameMenuId = -1;
    }
}

void TeamScreenEntry() {
    MenuTeam = int16_t(MatchFlag(MF::HumanAway));
    InGameMenuId = 1;
    int side = -1, slot = -1;
    SumSideTotals(0, &side, &slot);
    RunInMatchTeamScreen();
    // Must follow the menu run, which may have put another man in goal: the keeper is read from
    // the side record just updated.
    for (int s = 0; s < 2; ++s) PickRetakers(s, SimSide(s).Get(PS::Keeper));
    SetMatchFlag(MF::TeamChangeRequest, 0);
}

} // namespace

void RunInMatchTeamScreen() {
    while (InGameMenuId != -1) {
        if (InGameMenuId == 1) {
            MenuAtStoppage = 1;
            RunMenu(InGameMenus.TeamChangesMenu);
        } else if (InGameMenuId == 2) {
            RunMenu(InGameMenus.TeamSheetMenu);
        } else {
            // No such menu: asking again would never end.
            Log(1, "RunInMatchTeamScreen(): no in-game menu %d; left\n", InGameMenuId);
            InGameMenuId = -1;
        }
    }
    const int h = MatchFlag(MF::HumanAway);
    PredictSide& side = SimSide(h);
    // Starts at 1 for the goal place, which the loop below skips: nine outfield men on the pitch
    // make 10.
    int onPitch = 1;
    const int keeper = PredictGetFormationSlot(h, 0);
    if (IsFilledSlot(h, keeper)) {
        side.Set(PS::Keeper, keeper);
        SimPlayer(h, keeper).Set(PP::PlayedInGoal, 1);
    }
    for (int place = 1; place < kStarters; ++place) {
        const int slot = PredictGetFormationSlot(h, place);
        if (!IsFilledSlot(h, slot)) continue;
        SimPlayer(h, slot).Set(PP::PlayedOutfield, 1);
        if (SimSkill(h, slot, PP::Status) == kOnPitch) ++onPitch;
    }
    side.Set(PS::OnPitch, onPitch);
    MarkRostersStale();
    DrawMatchScreen(13);
    PauseWithButtons(100);
}

void HalfTimeTeamScreen() {
    TeamScreenEntry();
}

void StoppageTeamScreen() {
    TeamScreenEntry();
}
