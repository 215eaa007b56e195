// The quiet match near the opponents' goal: the holder's action at the edge of the area (a run, a
// through ball, a shot, a cross), the weighted draws of shooters, receivers, defenders and
// midfielders, the shot against the goalkeeper, the goal and the goalkeeper's distribution.
#pragma once

#include <array>
#include <cstdint>

#include "predict/matchops.h"
#include "predict/predict.h"

// ActionCode.
constexpr int kActionRun = 1;
constexpr int kActionThroughBall = 2;
constexpr int kActionShot = 3;
constexpr int kActionCross = 4;

int ChooseFinalThirdAction(int side, int slot);
void QuietAttackingAction(int side, int holder, int action);
// 8 the pass reaches its man, 9 a defender picks it up, 13 it is lost.
int QuietThroughPass(int side, int passer);
void QuietThroughBallFinish(int side, int receiver, int y);

// The draws. Each ends: a draw that keeps failing stops after a bounded number of tries, and a side
// with nobody who fits gives any outfield player on the pitch (see AnyOutfieldOnPitch).
int PickReceiver(int side, int exclude, int mode);
int PickShooter(int side);
int PickDefender(int side);
int PickMidfielder(int side);
int PickOutfieldTeamMate(int side, int exclude);
// The first outfield player on the pitch in formation order other than exclude; failing that exclude
// himself when on the pitch; failing that the side's goalkeeper.
int AnyOutfieldOnPitch(int side, int exclude);
// Where the draw of a team-mate gives up and takes AnyOutfieldOnPitch instead.
constexpr int kMaxTeamMateDraws = 100;
// The draws of a team-mate by formation place over the line-up (FillLineUp's): the first drawn slot
// among the candidates (bits by slot), or -1 when every draw missed.
[[gnu::always_inline]] inline int DrawTeamMate(const std::array<uint8_t, kStarters>& lineUp,
                                               uint32_t candidates) {
    for (int draw = 0; draw < kMaxTeamMateDraws; ++draw) {
        const uint32_t slot = lineUp[UnsignedDraw() % kStarters];
        if (slot < kSlotsPerSide && ((candidates >> slot) & 1u) != 0) return static_cast<int>(slot);
    }
    return -1;
}
// The outfield men on the pitch other than exclude, as bits by slot.
inline uint32_t OutfieldOthers(int side, int exclude) {
    const uint32_t outfield = RosterOf(side).outfield;
    return static_cast<unsigned>(exclude) < kSlotsPerSide ? outfield & ~(1u << exclude) : outfield;
}
// PickOutfieldTeamMate over the side's line-up (FillLineUp) that the caller holds and that has not
// changed.
inline int PickOutfieldTeamMateIn(const std::array<uint8_t, kStarters>& lineUp, int side, int exclude) {
    const int slot = DrawTeamMate(lineUp, OutfieldOthers(side, exclude));
    return slot >= 0 ? slot : AnyOutfieldOnPitch(side, exclude);
}
void SetPlayerPlace(int side, int slot, int x, int y);

// Mode 0 with the foot, 1 a header; the kind becomes a goal's kind; the variant is not used here.
void QuietShot(int side, int shooter, int mode, int kind, int variant);
// ShotOutcome: 0 held, 1 parried, 2 tipped away, 3 fumbled, 4-7 the same for a penalty, 8 goal,
// 9 woodwork, 10 wide, 11 cleared off the line, 15 a one-on-one off target.
int QuietShotAtGoal(int side, int shooter, int kind);
// What a ShotOutcome of the shooter's attempt of the kind leaves: the goalkeeper's counters, the
// missed-penalty list, a goal, and the next state of play.
void QuietShotOutcome(int side, int shooter, int kind, int outcome);
int QuietHeaderAtGoal(int side, int player, int kind);
// The goal of Scorer for the side; a side's count and goal list stop at what they can hold.
void QuietAwardGoal(int side, int goalKind);
// The goalkeeper of the side puts the ball back in play.
void QuietKeeperDistributes(int side);
