// A watched match made by hand: the sides of MatchTest facing their ends (home attacks row 60), the
// shown match's flags, the step's state as a match starts and both sides at their kick-off places.
#pragma once

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/menucalls.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

class WatchedTest : public MatchTest {
protected:
    void SetUpWatched(int startingSide = 0) {
        FillSides();
        SetUpFacingEnds(0, startingSide);
        // No menu display here: the commentary and the screen draw and wait nothing.
        SetMatchMenuCalls({});
        SetMatchFlag2(MF2::QuietMatch, 0);
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag(MF::HumanPlays, 1);
        ResetWatchedStepState();
        SetStartingPlaces();
    }
    static void Place(int side, int slot, int x, int y) {
        SimPlayer(side, slot).Set(PP::PosX, x);
        SimPlayer(side, slot).Set(PP::PosY, y);
    }
    // Every man of the side on the pitch far from the ball at the centre of its own third.
    static void SendAway(int side) {
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            if (IsOnPitch(side, slot)) Place(side, slot, 45, AttackDirection(side) > 0 ? 2 : 58);
    }
};
