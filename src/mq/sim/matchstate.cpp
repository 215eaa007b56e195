/*
 * Holds the match's shared records and the small operations on them that state handlers build on.
 * Handlers advance a figure's animation through TurnStep, PlayClipThen or LoopClip, which set the
 * clip and frame and copy them to the shown fields. Ball ownership lives in the figures' HasBall
 * marks; BallHolder is derived from them and stays as it was until FindBallHolder runs again.
 */
#include "mq/sim/matchstate.h"

#include <cstdio>

#include "database/handover.h"
#include "mq/sim/formation.h"
#include "mq/sim/movement.h"
#include "mq/sim/presentation.h"
#include "platform/debug.h"

std::array<MatchPlayerRecord, kFigures> MatchPlayer{};
MatchStateRecord MatchState{};
uint32_t ReplayViewMode = 0;
PitchGeometryRecord PitchGeometry{};

namespace {

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// The shown facing is a quarter turn ahead and wraps: 224 gives 32.
int16_t ShownFacingOf(int16_t facing) {
    return static_cast<int16_t>((facing + 64) & 255);
}

} // namespace

void ResetMatchStatics() {
    MatchPlayer.fill(MatchPlayerRecord{});
    MatchState = MatchStateRecord{};
    // Must follow the fresh record, whose zeros would read as cautions in minute 0.
    MatchState.CautionMinute.fill(kNoMinute);
    PitchGeometry = PitchGeometryRecord{};
    ResetFormationStatics();
}

int16_t GoalkeeperOf(int team) {
    return MatchState.SlotFigure[static_cast<size_t>(team & 1)][0];
}

bool IsGoalkeeper(int figure) {
    return figure >= 0 && figure < kPlayerFigures && figure == GoalkeeperOf(SideOf(figure));
}

bool GoalkeeperOnPitch(int team) {
    const int16_t keeper = GoalkeeperOf(team);
    // The range check comes first, since OnPitch indexes MatchPlayer with the number.
    return keeper >= 0 && keeper < kPlayerFigures && OnPitch(keeper);
}

bool SideIsHuman(int side) {
    return Presentation().humanSidesPlay && GetTeamInfo(GetEnterGameInfo(), side)[kTeamHumanManaged] != 0;
}

int32_t ClipFrameCount(int16_t clip) {
    if (clip < 0 || clip >= kMocapClips) {
        char message[48];
        std::snprintf(message, sizeof message, "clip %d out of range", clip);
        ABORT("mq\\matchstate", message);
    }
    return Presentation().GetMocapFrameCount(clip);
}

void TurnStep(int16_t figure, int16_t facing) {
    MatchPlayerRecord& f = Fig(figure);
    f.Speed = 0;
    f.Clip = 0;
    f.Frame = static_cast<int16_t>(f.Frame + 1);
    if (f.Frame >= ClipFrameCount(0)) f.Frame = 0;
    // Taken before the turn below, so the shown facing trails Facing by one step.
    f.ShownFacing = ShownFacingOf(f.Facing);
    if (f.Facing != facing) {
        // Picks the shorter way round across the wrap: from 250 to 10 the difference is 240, so it
        // counts up through 255 to 0.
        const bool up = facing > f.Facing ? facing - f.Facing < 128 : f.Facing - facing >= 128;
        f.Facing = static_cast<int16_t>((f.Facing + (up ? 1 : -1)) & 255);
    }
    f.ShownFrame = f.Frame;
}

void PlayClipThen(int16_t figure, int16_t clip, int16_t step, int16_t nextState) {
    MatchPlayerRecord& f = Fig(figure);
    f.Clip = clip;
    const int next = f.Frame + step;
    if (next >= ClipFrameCount(clip) || next <= 0) {
        // Leaves at once, so the old frame is not written over what the new state set.
        SetPlayerState(figure, nextState);
        return;
    }
    f.Frame = static_cast<int16_t>(next);
    f.ShownFacing = ShownFacingOf(f.Facing);
    f.ShownFrame = f.Frame;
}

void MarkContact(int16_t figure, int16_t state) {
    MatchPlayerRecord& f = Fig(figure);
    // A figure that has already left the state is not marked.
    if (f.State == state) f.Kicked = 1;
}

void LoopClip(int16_t figure, int16_t clip, int16_t step, int16_t restartFrame) {
    MatchPlayerRecord& f = Fig(figure);
    f.Clip = clip;
    f.Frame = static_cast<int16_t>(f.Frame + step);
    if (f.Frame >= ClipFrameCount(clip)) f.Frame = restartFrame;
    f.ShownFacing = ShownFacingOf(f.Facing);
    f.ShownFrame = f.Frame;
}

void SetBallOwner(int16_t figure) {
    for (int k = 0; k < kPlayerFigures; ++k) MatchPlayer[static_cast<size_t>(k)].HasBall = 0;
    Fig(figure).HasBall = 1;
}

void FindBallHolder() {
    MatchState.BallHolder = -1;
    for (int k = kPlayerFigures - 1; k >= 0; --k)
        if (MatchPlayer[static_cast<size_t>(k)].HasBall != 0) {
            MatchState.BallHolder = static_cast<int16_t>(k);
            return;
        }
}
