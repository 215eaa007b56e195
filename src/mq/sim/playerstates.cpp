/*
 * Sends each match figure to the function that runs its current state. A compile-time builder
 * fills a table indexed by state number, a check refuses a build with an empty slot, and the
 * result becomes PlayerStateTable, which RunPlayerState reads with the figure's State. Handlers
 * get only the figure number and return nothing, so a change of state is just a new number in
 * State, picked up at the next RunPlayerState call for that figure. The name list runs parallel to
 * the table and has to be kept in the same order by hand. The handlers defined here are the ones
 * that do nothing.
 */
#include "mq/sim/playerstates.h"

#include <cstdio>

#include "mq/sim/celebrations.h"
#include "mq/sim/firsttouch.h"
#include "mq/sim/handlertable.h"
#include "mq/sim/headers.h"
#include "mq/sim/keeper.h"
#include "mq/sim/keeperdistribution.h"
#include "mq/sim/keeperdives.h"
#include "mq/sim/keepersaves.h"
#include "mq/sim/openplay.h"
#include "mq/sim/passing.h"
#include "mq/sim/positioning.h"
#include "mq/sim/setpieces.h"
#include "mq/sim/shooting.h"
#include "mq/sim/tackles.h"
#include "mq/sim/turns.h"
#include "platform/debug.h"

namespace {

constexpr const char* kModule = "mq\\playerstates";

// Indexed by state number, so a name dropped or added in the middle shifts those after it and
// PlayerStateName would report the wrong states. The compiler objects only to too many strings;
// with too few, the last entries are null pointers. Counting from 0, PS_Stand is 0, PS_Hold38 is
// 38 and PS_KeeperReady is 122. PS_SlideTackleWin stands at both 28 and 89 because the two slots
// share a handler, and PS_None stands at the numbers listed in kEmptySlots.
constexpr const char* kStateNames[kPlayerStates] = {
    "PS_Stand",
    "PS_TurnStepMinus",
    "PS_TurnStepPlus",
    "PS_RunToFormationSpot",
    "PS_OpenPlay",
    "PS_BallAtFeet",
    "PS_TrapBall",
    "PS_TurnRight45",
    "PS_TurnRight90",
    "PS_TurnRight135",
    "PS_TurnAbout",
    "PS_TurnLeft45",
    "PS_TurnLeft90",
    "PS_TurnLeft135",
    "PS_AwaitLanding",
    "PS_RunAccelerate",
    "PS_SprintStart",
    "PS_RunToReceive",
    "PS_CrossLeft",
    "PS_ThrowInTaker",
    "PS_CornerTaker",
    "PS_WalkToThrowInSpot",
    "PS_WalkToCornerSpot",
    "PS_StartCentreKickPhase",
    "PS_WalkOut",
    "PS_CentreKickStand",
    "PS_CentreKickPartner",
    "PS_CentreKickTaker",
    "PS_SlideTackleWin",
    "PS_Pass",
    "PS_WalkToTunnel",
    "PS_LeavePitch",
    "PS_StandingTackle",
    "PS_Stagger",
    "PS_BackheelPassC",
    "PS_LongThrowIn",
    "PS_CornerKick",
    "PS_BurstRun",
    "PS_Hold38",
    "PS_Hold39",
    "PS_Frozen",
    "PS_ThrowInBackOff",
    "PS_ThrowIn",
    "PS_ShotBackOff",
    "PS_FreeKickBackOff",
    "PS_CornerBackOff",
    "PS_JumpHeaderForward",
    "PS_PowerHeaderShot",
    "PS_HeaderShot",
    "PS_ChestControl",
    "PS_OverheadKick",
    "PS_StandingHeader",
    "PS_Shoot",
    "PS_WalkToFreeKickSpot",
    "PS_RetreatTenYards",
    "PS_FreeKickChooseTarget",
    "PS_SlideTackleLong",
    "PS_AfterSetPiece",
    "PS_Wall",
    "PS_FreeKickWaitForWall",
    "PS_PenaltyRunUp",
    "PS_ShootOutReturn",
    "PS_Hold62",
    "PS_StandAside",
    "PS_PickUpBall",
    "PS_PutDownBall",
    "PS_BackheelPassA",
    "PS_Gesture",
    "PS_StartCornerKick",
    "PS_Celebrate",
    "PS_JoinCelebration",
    "PS_FreeKickShot",
    "PS_Dive",
    "PS_Brake",
    "PS_Hold74",
    "PS_CrossRight",
    "PS_MoveToSetPieceSpot",
    "PS_PassC",
    "PS_ShootPower",
    "PS_JumpControl",
    "PS_VolleyLate",
    "PS_ShootStrong",
    "PS_HeaderAtGoal",
    "PS_VolleyMid",
    "PS_VolleyEarly",
    "PS_PenaltyTaker",
    "PS_HeaderPass",
    "PS_FlickOnHeader",
    "PS_FirstTouch",
    "PS_SlideTackleWin",
    "PS_TackleRecover",
    "PS_ShoulderCharge",
    "PS_None",
    "PS_Stumble",
    "PS_FreeKickPass",
    "PS_PenaltyKick",
    "PS_None",
    "PS_None",
    "PS_None",
    "PS_Handball",
    "PS_CallForBall",
    "PS_ResumeState",
    "PS_None",
    "PS_None",
    "PS_ResumeStateTurn",
    "PS_SlideShot",
    "PS_ShootSoft",
    "PS_ShootFirm",
    "PS_Jockey",
    "PS_PassB",
    "PS_BackheelPassB",
    "PS_DribbleTurn",
    "PS_TurnWithBallMinus",
    "PS_TurnWithBallPlus",
    "PS_ControlB",
    "PS_ControlA",
    "PS_SlideTackle",
    "PS_None",
    "PS_None",
    "PS_None",
    "PS_KeeperTakeBall",
    "PS_None",
    "PS_KeeperReady",
    "PS_KeeperDistribute",
    "PS_KeeperHoldHigh",
    "PS_KeeperJumpCatch",
    "PS_KeeperDiveMidFar",
    "PS_KeeperDiveLowNear",
    "PS_KeeperJumpCatchHold",
    "PS_KeeperDiveMidFarCaught",
    "PS_KeeperDiveMidNear",
    "PS_KeeperThrow",
    "PS_KeeperKick",
    "PS_KeeperClearFeet",
    "PS_KeeperPunch",
    "PS_KeeperTipOver",
    "PS_KeeperDiveLowFar",
    "PS_KeeperDiveLowFarCaught",
    "PS_KeeperHoldPose",
    "PS_KeeperLetGo",
    "PS_KeeperGatherLow",
    "PS_KeeperDiveHighNear",
    "PS_KeeperBackPassC",
    "PS_KeeperBlock",
    "PS_None",
    "PS_KeeperSmother",
    "PS_KeeperPlayOn",
    "PS_KeeperResetB",
    "PS_KeeperResetA",
    "PS_KeeperGatherB",
    "PS_KeeperGatherA",
    "PS_KeeperSmotherHold",
    "PS_KeeperDiveHighFar",
    "PS_KeeperDiveHighFarCaught",
    "PS_KeeperBlockSideB",
    "PS_KeeperBlockSideA",
    "PS_KeeperGoalKickAim",
    "PS_KeeperGoalKickPlace",
    "PS_KeeperGoalKickRunUp",
    "PS_KeeperReleaseHigh",
    "PS_KeeperClip101",
    "PS_KeeperClip102",
    "PS_KeeperBackPassB",
    "PS_KeeperBackPassA",
    "PS_None",
    "PS_KeeperParryLowFar",
    "PS_KeeperParryMidFar",
    "PS_KeeperParryHighFar",
    "PS_KeeperParryLowNear",
    "PS_KeeperParryMidNear",
    "PS_KeeperParryHighNear",
    "PS_KeeperDiveLowNearCaught",
    "PS_KeeperDiveMidNearCaught",
    "PS_KeeperDiveHighNearCaught",
};

// State numbers without behaviour of their own. They still get a handler, so a figure that lands
// in one does nothing instead of calling through a null pointer. To put one of these numbers to
// use, take it out here, so that the build check guards it again, and change its string in
// kStateNames.
constexpr int16_t kEmptySlots[] = {92, 96, 97, 98, 102, 103, 117, 118, 119, 121, 144, 164};

// Starts with the slots unset and assigns them by state constant, so the order of the lines is
// free, except that the copy into slot 28 must come after the slide tackle's own slot is filled. A
// second assignment to the same slot wins without a warning. Being constexpr, the function can
// serve the compile-time check as well as the table itself.
constexpr std::array<HandlerSlot<PlayerStateHandler>, kPlayerStates> MakeStateTable() {
    std::array<HandlerSlot<PlayerStateHandler>, kPlayerStates> table{};
    for (int16_t s : kEmptySlots) table[static_cast<size_t>(s)] = &PS_None;
    // Each hold state has an empty function of its own rather than PS_None, so one of them can be
    // given behaviour without changing the others or the unused numbers.
    table[kStateHold38] = &PS_Hold38;
    table[kStateHold39] = &PS_Hold39;
    table[kStateFrozen] = &PS_Frozen;
    table[kStateHold62] = &PS_Hold62;
    table[kStateHold74] = &PS_Hold74;
    // The goalkeepers.
    table[kStateKeeperReady] = &PS_KeeperReady;
    table[kStateKeeperTakeBall] = &PS_KeeperTakeBall;
    table[kStateKeeperHoldHigh] = &PS_KeeperHoldHigh;
    // The dives, parries and catches from here on are three heights, two sides (Far and Near) and
    // three forms (plain, Parry and Caught): 3 x 2 x 3 = 18 slots. A further height would need six
    // new states, each with its constant, handler and name string.
    table[kStateKeeperDiveHighFar] = &PS_KeeperDiveHighFar;
    table[kStateKeeperDiveHighNear] = &PS_KeeperDiveHighNear;
    table[kStateKeeperParryHighFar] = &PS_KeeperParryHighFar;
    table[kStateKeeperParryHighNear] = &PS_KeeperParryHighNear;
    table[kStateKeeperDiveMidFar] = &PS_KeeperDiveMidFar;
    table[kStateKeeperDiveMidNear] = &PS_KeeperDiveMidNear;
    table[kStateKeeperParryMidFar] = &PS_KeeperParryMidFar;
    table[kStateKeeperParryMidNear] = &PS_KeeperParryMidNear;
    table[kStateKeeperDiveLowFar] = &PS_KeeperDiveLowFar;
    table[kStateKeeperDiveLowNear] = &PS_KeeperDiveLowNear;
    table[kStateKeeperParryLowFar] = &PS_KeeperParryLowFar;
    table[kStateKeeperParryLowNear] = &PS_KeeperParryLowNear;
    table[kStateKeeperDiveHighFarCaught] = &PS_KeeperDiveHighFarCaught;
    table[kStateKeeperDiveMidFarCaught] = &PS_KeeperDiveMidFarCaught;
    table[kStateKeeperDiveLowFarCaught] = &PS_KeeperDiveLowFarCaught;
    table[kStateKeeperDiveHighNearCaught] = &PS_KeeperDiveHighNearCaught;
    table[kStateKeeperDiveMidNearCaught] = &PS_KeeperDiveMidNearCaught;
    table[kStateKeeperDiveLowNearCaught] = &PS_KeeperDiveLowNearCaught;
    table[kStateKeeperGatherLow] = &PS_KeeperGatherLow;
    table[kStateKeeperBlock] = &PS_KeeperBlock;
    table[kStateKeeperJumpCatch] = &PS_KeeperJumpCatch;
    table[kStateKeeperTipOver] = &PS_KeeperTipOver;
    table[kStateKeeperPunch] = &PS_KeeperPunch;
    // The numbers of an A and B pair do not follow the letters: in kStateNames the B string comes
    // first, 154 for PS_KeeperBlockSideB and 155 for PS_KeeperBlockSideA. Handlers swapped within
    // a pair would still compile and fill both slots.
    table[kStateKeeperBlockSideA] = &PS_KeeperBlockSideA;
    table[kStateKeeperBlockSideB] = &PS_KeeperBlockSideB;
    table[kStateKeeperSmother] = &PS_KeeperSmother;
    table[kStateKeeperClearFeet] = &PS_KeeperClearFeet;
    table[kStateKeeperJumpCatchHold] = &PS_KeeperJumpCatchHold;
    table[kStateKeeperGatherA] = &PS_KeeperGatherA;
    table[kStateKeeperGatherB] = &PS_KeeperGatherB;
    table[kStateKeeperSmotherHold] = &PS_KeeperSmotherHold;
    table[kStateKeeperDistribute] = &PS_KeeperDistribute;
    table[kStateKeeperThrow] = &PS_KeeperThrow;
    table[kStateKeeperKick] = &PS_KeeperKick;
    table[kStateKeeperGoalKickAim] = &PS_KeeperGoalKickAim;
    table[kStateKeeperGoalKickPlace] = &PS_KeeperGoalKickPlace;
    table[kStateKeeperGoalKickRunUp] = &PS_KeeperGoalKickRunUp;
    table[kStateKeeperPlayOn] = &PS_KeeperPlayOn;
    table[kStateKeeperReleaseHigh] = &PS_KeeperReleaseHigh;
    table[kStateKeeperBackPassA] = &PS_KeeperBackPassA;
    table[kStateKeeperBackPassB] = &PS_KeeperBackPassB;
    table[kStateKeeperBackPassC] = &PS_KeeperBackPassC;
    table[kStateKeeperHoldPose] = &PS_KeeperHoldPose;
    table[kStateKeeperLetGo] = &PS_KeeperLetGo;
    table[kStateKeeperResetA] = &PS_KeeperResetA;
    table[kStateKeeperResetB] = &PS_KeeperResetB;
    table[kStateKeeperClip101] = &PS_KeeperClip101;
    table[kStateKeeperClip102] = &PS_KeeperClip102;
    table[kStateStand] = &PS_Stand;
    table[kStateTurnStepMinus] = &PS_TurnStepMinus;
    table[kStateTurnStepPlus] = &PS_TurnStepPlus;
    table[kStateRunToFormationSpot] = &PS_RunToFormationSpot;
    table[kStateWalkOut] = &PS_WalkOut;
    table[kStateWalkToTunnel] = &PS_WalkToTunnel;
    table[kStateLeavePitch] = &PS_LeavePitch;
    table[kStateStartCentreKickPhase] = &PS_StartCentreKickPhase;
    table[kStateCentreKickStand] = &PS_CentreKickStand;
    table[kStateCentreKickPartner] = &PS_CentreKickPartner;
    table[kStateCentreKickTaker] = &PS_CentreKickTaker;
    // Variants of one action lie far apart: by kStateNames PS_Pass is 29, PS_PassB 109 and
    // PS_PassC 77. Code that wants a variant has to use its constant, since adding 1 to the first
    // gives 30, which is PS_WalkToTunnel.
    table[kStatePass] = &PS_Pass;
    table[kStatePassB] = &PS_PassB;
    table[kStatePassC] = &PS_PassC;
    table[kStateBackheelPassA] = &PS_BackheelPassA;
    table[kStateBackheelPassB] = &PS_BackheelPassB;
    table[kStateBackheelPassC] = &PS_BackheelPassC;
    table[kStateOpenPlay] = &PS_OpenPlay;
    table[kStateRunToReceive] = &PS_RunToReceive;
    table[kStateBallAtFeet] = &PS_BallAtFeet;
    table[kStateTrapBall] = &PS_TrapBall;
    table[kStateDribbleTurn] = &PS_DribbleTurn;
    table[kStateTurnWithBallMinus] = &PS_TurnWithBallMinus;
    table[kStateTurnWithBallPlus] = &PS_TurnWithBallPlus;
    table[kStateSprintStart] = &PS_SprintStart;
    table[kStateRunAccelerate] = &PS_RunAccelerate;
    table[kStateStagger] = &PS_Stagger;
    table[kStateBurstRun] = &PS_BurstRun;
    table[kStateBrake] = &PS_Brake;
    table[kStateStandingTackle] = &PS_StandingTackle;
    // By kStateNames the turns fill slots 7 to 13, and the left ones start again at 45 instead of
    // going on round the circle. Slot 9 is (9 - 6) x 45 = 135 to the right, but the same sum for
    // slot 11 gives 225, while the slot holds left 45, so the angle does not follow from the
    // number alone.
    table[kStateTurnRight45] = &PS_TurnRight45;
    table[kStateTurnRight90] = &PS_TurnRight90;
    table[kStateTurnRight135] = &PS_TurnRight135;
    table[kStateTurnAbout] = &PS_TurnAbout;
    table[kStateTurnLeft45] = &PS_TurnLeft45;
    table[kStateTurnLeft90] = &PS_TurnLeft90;
    table[kStateTurnLeft135] = &PS_TurnLeft135;
    table[kStateShoot] = &PS_Shoot;
    table[kStateShootFirm] = &PS_ShootFirm;
    table[kStateCrossLeft] = &PS_CrossLeft;
    table[kStateCrossRight] = &PS_CrossRight;
    table[kStateShootSoft] = &PS_ShootSoft;
    table[kStateShootPower] = &PS_ShootPower;
    table[kStateShootStrong] = &PS_ShootStrong;
    table[kStateSlideShot] = &PS_SlideShot;
    table[kStateVolleyEarly] = &PS_VolleyEarly;
    table[kStateVolleyMid] = &PS_VolleyMid;
    table[kStateVolleyLate] = &PS_VolleyLate;
    table[kStateCelebrate] = &PS_Celebrate;
    table[kStateJoinCelebration] = &PS_JoinCelebration;
    table[kStateShootOutReturn] = &PS_ShootOutReturn;
    table[kStateStandAside] = &PS_StandAside;
    table[kStateCallForBall] = &PS_CallForBall;
    table[kStateResumeState] = &PS_ResumeState;
    table[kStatePickUpBall] = &PS_PickUpBall;
    table[kStatePutDownBall] = &PS_PutDownBall;
    table[kStateResumeStateTurn] = &PS_ResumeStateTurn;
    table[kStateSlideTackle] = &PS_SlideTackle;
    // Read once more at the end of the builder for slot 28. Moved below that copy, this line would
    // leave 28 with an unset slot; a different handler put here reaches both numbers.
    table[kStateSlideTackleWin] = &PS_SlideTackleWin;
    table[kStateSlideTackleLong] = &PS_SlideTackleLong;
    table[kStateShoulderCharge] = &PS_ShoulderCharge;
    table[kStateTackleRecover] = &PS_TackleRecover;
    table[kStateStumble] = &PS_Stumble;
    table[kStateDive] = &PS_Dive;
    table[kStateJockey] = &PS_Jockey;
    // The set pieces: free kicks and the wall, the penalty, throw-ins and corners.
    table[kStateWalkToFreeKickSpot] = &PS_WalkToFreeKickSpot;
    table[kStateShotBackOff] = &PS_ShotBackOff;
    table[kStateFreeKickBackOff] = &PS_FreeKickBackOff;
    table[kStateFreeKickWaitForWall] = &PS_FreeKickWaitForWall;
    table[kStateWall] = &PS_Wall;
    table[kStateFreeKickShot] = &PS_FreeKickShot;
    table[kStateAfterSetPiece] = &PS_AfterSetPiece;
    table[kStateRetreatTenYards] = &PS_RetreatTenYards;
    table[kStatePenaltyTaker] = &PS_PenaltyTaker;
    table[kStatePenaltyRunUp] = &PS_PenaltyRunUp;
    table[kStatePenaltyKick] = &PS_PenaltyKick;
    table[kStateFreeKickChooseTarget] = &PS_FreeKickChooseTarget;
    table[kStateFreeKickPass] = &PS_FreeKickPass;
    table[kStateMoveToSetPieceSpot] = &PS_MoveToSetPieceSpot;
    table[kStateWalkToThrowInSpot] = &PS_WalkToThrowInSpot;
    table[kStateThrowInTaker] = &PS_ThrowInTaker;
    table[kStateThrowInBackOff] = &PS_ThrowInBackOff;
    table[kStateThrowIn] = &PS_ThrowIn;
    table[kStateLongThrowIn] = &PS_LongThrowIn;
    table[kStateWalkToCornerSpot] = &PS_WalkToCornerSpot;
    table[kStateCornerTaker] = &PS_CornerTaker;
    table[kStateCornerBackOff] = &PS_CornerBackOff;
    table[kStateGesture] = &PS_Gesture;
    table[kStateStartCornerKick] = &PS_StartCornerKick;
    table[kStateCornerKick] = &PS_CornerKick;
    // Headers, first touch, ball control and the handball.
    table[kStateHeaderAtGoal] = &PS_HeaderAtGoal;
    table[kStateHeaderPass] = &PS_HeaderPass;
    table[kStateFlickOnHeader] = &PS_FlickOnHeader;
    table[kStateJumpHeaderForward] = &PS_JumpHeaderForward;
    table[kStatePowerHeaderShot] = &PS_PowerHeaderShot;
    table[kStateHeaderShot] = &PS_HeaderShot;
    table[kStateChestControl] = &PS_ChestControl;
    table[kStateOverheadKick] = &PS_OverheadKick;
    table[kStateStandingHeader] = &PS_StandingHeader;
    table[kStateJumpControl] = &PS_JumpControl;
    table[kStateAwaitLanding] = &PS_AwaitLanding;
    table[kStateFirstTouch] = &PS_FirstTouch;
    table[kStateControlB] = &PS_ControlB;
    table[kStateControlA] = &PS_ControlA;
    table[kStateHandball] = &PS_Handball;
    // No code enters slot 28; it holds the handler of the slide tackle that wins the ball.
    table[28] = table[kStateSlideTackleWin];
    return table;
}

// Makes the compiler run the builder, so a new state number without a handler stops the build
// instead of failing during a match. It cannot tell a right handler from a wrong one: two states
// with their handlers exchanged still pass.
static_assert(EverySlotFilled(MakeStateTable()), "a player state without its handler");

} // namespace

// Comes from the same builder as the check above, so the table in use has the contents that were
// checked.
const std::array<PlayerStateHandler, kPlayerStates> PlayerStateTable = HandlersOf(MakeStateTable());

// Runs one step of one figure. State is copied before the handler is called, so when the handler
// sets a new state this call does not go on to it: a figure that PS_Stand sends to its formation
// spot is handled by PS_RunToFormationSpot from the next call on. The figure number is not tested
// here and has to be a valid index into MatchPlayer.
void RunPlayerState(int16_t figure) {
    const int16_t state = MatchPlayer[static_cast<size_t>(figure)].State;
    // Both ends need the test because State is signed: -1 cast to size_t would become a huge
    // index.
    if (state < 0 || state >= kPlayerStates) {
        // The longest text, for -32768, has 25 characters and the closing zero, so it fits.
        char message[48];
        std::snprintf(message, sizeof message, "state %d out of range", state);
        ABORT(kModule, message);
    }
    // The array's operator[] tests nothing itself, so the lookup depends on the range test above
    // and on ABORT not returning.
    PlayerStateTable[static_cast<size_t>(state)](figure);
}

// Unlike RunPlayerState this accepts a bad state and answers with a question mark, because the
// range test comes before the lookup. The strings are literals: the pointer stays valid and must
// not be freed. Names are not unique, as 28 and 89 give the same text, so a name cannot be turned
// back into a number.
const char* PlayerStateName(int16_t state) {
    return state >= 0 && state < kPlayerStates ? kStateNames[state] : "?";
}

// These bodies leave speed, clip, position and State as they are, so a figure in such a state
// cannot leave it by itself; other code has to give it a new one. The parameter has no name
// because it is unused, but the table needs the common signature.
void PS_None(int16_t) {}
void PS_Hold38(int16_t) {}
void PS_Hold39(int16_t) {}
void PS_Frozen(int16_t) {}
void PS_Hold62(int16_t) {}
void PS_Hold74(int16_t) {}
