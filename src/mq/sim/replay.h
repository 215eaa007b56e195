// The action-replay ring: after every simulation step a snapshot of everything that is drawn
// (ReplayFrame) goes into a ring of the last 750 steps, 15 seconds. A replay saves the live state into
// LiveFrame, copies the recorded frames into the figures and the match state one a frame, moved by the
// replay's commands, and at the end puts the live state back. The ring is also what a replay file
// stores and what the highlights read, byte for byte.
#pragma once

#include <cstdint>

constexpr int32_t kReplayFrames = 750;
constexpr int32_t kReplayFrameBytes = 503;

// One recorded step, little-endian, fields packed one after the other:
//   0  37 x 6 i16   per figure X, Y, Height, Clip, ShownFrame, ShownFacing
// 444  i16 BallHeight, 446 i32 BallX16, 450 i32 BallY16, 454 i32 BallHeight16
// 458  u8 low byte of KeeperHolding (not restored), 459 u8 low byte of BallInHands
// 460  i16 MatchPhase, 462 i16 CameraFigure, 464 i16 low 16 bits of PeriodClock
// 466  i16 x 2 Goals, 470 i16 x 2 ShootOutGoals, 474 i16 Period (not restored), 476 i16 TimeUp
// 478  i16 the referee's State, 480 i16 reserved (0)
// 482  f32 x 3 the ball's spin as the view was last given it
// 494  i16 BallHolder, 496 i16 KeeperHolding, 498 i16 x 2 reserved (0), 502 u8 ClockRunning
struct ReplayFrame {
    uint8_t bytes[kReplayFrameBytes];
};
static_assert(sizeof(ReplayFrame) == kReplayFrameBytes);

// The live state kept while a replay shows: a frame, with the values a frame holds narrower than the
// match does kept whole, so that a replay never changes the match.
struct LiveFrameRecord {
    ReplayFrame frame;
    uint32_t PeriodClock;
    int16_t BallInHands;
};

// kReplayFrames frames, slot i at byte i x kReplayFrameBytes; null outside a match.
extern ReplayFrame* ReplayBuffer;
extern LiveFrameRecord LiveFrame;

// The replay's commands (ReplayCommand): the replay bar's buttons 0 .. 6; 7 is the bar's save button.
enum : int32_t {
    kReplayFastRewind = 0,
    kReplayRewind = 1,
    kReplayPause = 2,
    kReplayStep = 3,
    kReplayPlay = 4,
    kReplayFastForward = 5,
    kReplayLeave = 6,
    kReplaySave = 7,
};
// ReplayViewMode: how the replay that shows was started.
enum : uint32_t {
    kReplayByKey = 1,
    kReplayFromPauseMenu = 2,
    kReplayFile = 3,
    kReplayHighlight = 4,
};

// The ring taken for the match (and emptied), and given back at its end.
void ReplayAlloc();
void ReplayFree();
// Empties the ring.
void ReplayReset();
// The step just simulated into the ring.
void ReplayRecord();
// The live state into a frame and back, field by field. A recorded frame's clock is widened against
// the live one kept in LiveFrame.
void ReplaySaveFrame(ReplayFrame* frame);
void ReplayRestoreFrame(const ReplayFrame& frame);
void ReplaySaveFrame(LiveFrameRecord* live);
void ReplayRestoreFrame(const LiveFrameRecord& live);
// One frame of the replay that shows, then the replay's command moves the position.
void ReplayPlayFrame();
// The position moved by ReplayCommand and held inside the recorded frames.
void ReplayStep();
// A recorded frame's 16 bits of the period clock widened: the latest clock not after the live one with
// those low bits (the frames of the ring all lie before it), or the bits alone before 65536.
uint32_t ReplayFrameClock(uint16_t low, uint32_t live);
