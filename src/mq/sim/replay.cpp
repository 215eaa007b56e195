/*
 * Packs the drawn state of the figures, the ball and the match into fixed byte positions, unpacks
 * it again, and runs the ring of recorded steps. ReplayAlloc must come before ReplayRecord, which
 * writes through ReplayBuffer without a test. Restoring overwrites MatchPlayer and MatchState, so
 * the live state has to be saved into LiveFrame before the first frame is shown and put back after
 * the last; the recorded clocks are also widened against the one kept there. ReplayPlayFrame shows
 * the frame at ReplayPosition first, and ReplayStep then moves it.
 */
#include "mq/sim/replay.h"

#include <bit>

#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "platform/bytes.h"
#include "platform/memory.h"

ReplayFrame* ReplayBuffer = nullptr;
LiveFrameRecord LiveFrame{};

namespace {

// The packed layout leaves wide fields unaligned, such as the 32-bit one at 446, so they go
// through the byte helpers below rather than through a struct.
constexpr int kFigureBytes = 12;
constexpr int kBallHeight = 444;
constexpr int kBallX16 = 446;
constexpr int kBallY16 = 450;
constexpr int kBallHeight16 = 454;
constexpr int kKeeperHoldingByte = 458;
constexpr int kBallInHands = 459;
constexpr int kMatchPhase = 460;
constexpr int kCameraFigure = 462;
constexpr int kPeriodClock = 464;
constexpr int kGoals = 466;
constexpr int kShootOutGoals = 470;
constexpr int kPeriod = 474;
constexpr int kTimeUp = 476;
constexpr int kRefereeState = 478;
constexpr int kReservedA = 480;
constexpr int kBallSpin = 482;
constexpr int kBallHolder = 494;
constexpr int kKeeperHolding = 496;
constexpr int kReservedB = 498;
constexpr int kClockRunning = 502;
// These two asserts tie both ends of the layout to the figure count and the frame size. Moving a
// field between them is not caught, and would misread replay files already saved.
static_assert(kFigures * kFigureBytes == kBallHeight);
static_assert(kClockRunning + 1 == kReplayFrameBytes);

void PutI16(uint8_t* p, int16_t v) {
    PutU16LE(p, static_cast<uint16_t>(v));
}
int16_t GetI16(const uint8_t* p) {
    return static_cast<int16_t>(GetU16LE(p));
}
void PutI32(uint8_t* p, int32_t v) {
    PutU32LE(p, static_cast<uint32_t>(v));
}
int32_t GetI32(const uint8_t* p) {
    return static_cast<int32_t>(GetU32LE(p));
}
void PutF32(uint8_t* p, float v) {
    PutU32LE(p, std::bit_cast<uint32_t>(v));
}
float GetF32(const uint8_t* p) {
    return std::bit_cast<float>(GetU32LE(p));
}
// A byte of the match widened as a signed one.
int16_t SignExtend(uint8_t v) {
    // The byte 255 becomes -1.
    return static_cast<int16_t>(static_cast<int8_t>(v));
}

} // namespace

void ReplayAlloc() {
    // A set-up that follows another without its tear-down keeps the ring it has.
    if (ReplayBuffer == nullptr)
        AllocMem(&ReplayBuffer, static_cast<uint32_t>(kReplayFrames * kReplayFrameBytes),
                 MemType::ManualFree);
    // Cleared at every set-up, so that no clock of an earlier match is used to widen a recorded
    // one.
    LiveFrame = LiveFrameRecord{};
    ReplayReset();
}

void ReplayFree() {
    if (ReplayBuffer != nullptr) FreeMem(&ReplayBuffer);
}

void ReplayReset() {
    MatchState.ReplayFrameCount = 0;
    MatchState.ReplayWriteIndex = 0;
}

void ReplayRecord() {
    MatchStateRecord& m = MatchState;
    // ReplayWriteIndex is the slot to fill next, and once the ring is full also the oldest step,
    // which is overwritten here. The count stops at kReplayFrames.
    ReplaySaveFrame(&ReplayBuffer[m.ReplayWriteIndex]);
    m.ReplayWriteIndex = (m.ReplayWriteIndex + 1) % kReplayFrames;
    if (m.ReplayFrameCount < kReplayFrames) ++m.ReplayFrameCount;
}

void ReplaySaveFrame(ReplayFrame* frame) {
    uint8_t* b = frame->bytes;
    for (int k = 0; k < kFigures; ++k) {
        const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        uint8_t* p = b + k * kFigureBytes;
        PutI16(p, f.X);
        PutI16(p + 2, f.Y);
        PutI16(p + 4, f.Height);
        PutI16(p + 6, f.Clip);
        PutI16(p + 8, f.ShownFrame);
        PutI16(p + 10, f.ShownFacing);
    }
    const MatchStateRecord& m = MatchState;
    PutI16(b + kBallHeight, m.BallHeight);
    PutI32(b + kBallX16, m.BallX16);
    PutI32(b + kBallY16, m.BallY16);
    PutI32(b + kBallHeight16, m.BallHeight16);
    b[kKeeperHoldingByte] = static_cast<uint8_t>(m.KeeperHolding);
    b[kBallInHands] = static_cast<uint8_t>(m.BallInHands);
    PutI16(b + kMatchPhase, m.MatchPhase);
    PutI16(b + kCameraFigure, m.CameraFigure);
    // Just the low 16 bits fit: a clock of 70000 is stored as 4464, and ReplayFrameClock puts the
    // rest back.
    PutU16LE(b + kPeriodClock, static_cast<uint16_t>(m.PeriodClock));
    for (size_t s = 0; s < 2; ++s) {
        PutI16(b + kGoals + 2 * s, m.Goals[s]);
        PutI16(b + kShootOutGoals + 2 * s, m.ShootOutGoals[s]);
    }
    PutI16(b + kPeriod, SignExtend(m.Period));
    PutI16(b + kTimeUp, SignExtend(m.TimeUp));
    PutI16(b + kRefereeState, MatchPlayer[kReferee].State);
    // Reserved fields are written as 0, since the slot may still hold older bytes and the frame
    // goes into replay files whole.
    PutI16(b + kReservedA, 0);
    // The spin the ball's step last gave the view.
    PutF32(b + kBallSpin, 0.0f);
    PutF32(b + kBallSpin + 4, m.BallTurnX);
    PutF32(b + kBallSpin + 8, -m.BallTurnY);
    PutI16(b + kBallHolder, m.BallHolder);
    PutI16(b + kKeeperHolding, m.KeeperHolding);
    PutI16(b + kReservedB, 0);
    PutI16(b + kReservedB + 2, 0);
    b[kClockRunning] = m.ClockRunning;
}

// Touches just the figure fields listed here; their fixed-point places and states, apart from the
// referee's state, are neither recorded nor changed.
void ReplayRestoreFrame(const ReplayFrame& frame) {
    const uint8_t* b = frame.bytes;
    for (int k = 0; k < kFigures; ++k) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        const uint8_t* p = b + k * kFigureBytes;
        f.X = GetI16(p);
        f.Y = GetI16(p + 2);
        f.Height = GetI16(p + 4);
        f.Clip = GetI16(p + 6);
        f.ShownFrame = GetI16(p + 8);
        f.ShownFacing = GetI16(p + 10);
    }
    MatchStateRecord& m = MatchState;
    m.BallHeight = GetI16(b + kBallHeight);
    m.BallX16 = GetI32(b + kBallX16);
    m.BallY16 = GetI32(b + kBallY16);
    m.BallHeight16 = GetI32(b + kBallHeight16);
    m.BallInHands = SignExtend(b[kBallInHands]);
    m.MatchPhase = GetI16(b + kMatchPhase);
    m.CameraFigure = GetI16(b + kCameraFigure);
    m.PeriodClock = ReplayFrameClock(GetU16LE(b + kPeriodClock), LiveFrame.PeriodClock);
    for (size_t s = 0; s < 2; ++s) {
        m.Goals[s] = GetI16(b + kGoals + 2 * s);
        m.ShootOutGoals[s] = GetI16(b + kShootOutGoals + 2 * s);
    }
    m.TimeUp = static_cast<uint8_t>(GetI16(b + kTimeUp));
    MatchPlayer[kReferee].State = GetI16(b + kRefereeState);
    Presentation().SetBallSpin(GetF32(b + kBallSpin), GetF32(b + kBallSpin + 4), GetF32(b + kBallSpin + 8));
    m.BallHolder = GetI16(b + kBallHolder);
    m.KeeperHolding = GetI16(b + kKeeperHolding);
    m.ClockRunning = b[kClockRunning];
}

void ReplaySaveFrame(LiveFrameRecord* live) {
    ReplaySaveFrame(&live->frame);
    live->PeriodClock = MatchState.PeriodClock;
    live->BallInHands = MatchState.BallInHands;
}

void ReplayRestoreFrame(const LiveFrameRecord& live) {
    ReplayRestoreFrame(live.frame);
    // The frame has already put back narrowed values, so the whole ones must be written after it.
    MatchState.PeriodClock = live.PeriodClock;
    MatchState.BallInHands = live.BallInHands;
}

uint32_t ReplayFrameClock(uint16_t low, uint32_t live) {
    // Borrows the high half of the live clock and steps back 65536 if that lands after it: live
    // 65636 with low 65000 gives 130536, then 65000. Below 65536 there is nothing to take off.
    uint32_t clock = (live & 0xFFFF0000u) | low;
    if (clock > live && clock >= 0x10000u) clock -= 0x10000u;
    return clock;
}

void ReplayPlayFrame() {
    MatchStateRecord& m = MatchState;
    // Also keeps the remainder below from dividing by zero.
    if (m.ReplayFrameCount <= 0) {
        // Nothing recorded to show.
        m.ReplayEndRequest = 1;
        return;
    }
    // Position 0 is the oldest step. In a full ring written up to slot 300 that is slot 300; in
    // one holding 200 steps the write index is 200 as well and drops out of the remainder, giving
    // slot 0.
    const int32_t slot = (m.ReplayPosition + m.ReplayWriteIndex) % m.ReplayFrameCount;
    ReplayRestoreFrame(ReplayBuffer[slot]);
    ReplayStep();
}

void ReplayStep() {
    MatchStateRecord& m = MatchState;
    switch (m.ReplayCommand) {
        // Leaves before the bounds are looked at, so a highlight resting on its last frame does
        // not ask to end again.
        case kReplayPause: return;
        case kReplayStep:
            m.ReplayPosition += 1;
            m.ReplayCommand = kReplayPause;
            break;
        case kReplayPlay: m.ReplayPosition += 1; break;
        case kReplayFastForward: m.ReplayPosition += 3; break;
        case kReplayFastRewind: m.ReplayPosition -= 3; break;
        case kReplayRewind: m.ReplayPosition -= 1; break;
        case kReplayLeave: m.ReplayEndRequest = 1; break;
        default: break;
    }
    // Fast forward can overshoot: of 750 frames, position 747 moves to 750 and is held at 749.
    // Both ends switch to pause, and a highlight also asks to close at the far end.
    if (m.ReplayPosition >= m.ReplayFrameCount - 1) {
        if (ReplayViewMode == kReplayHighlight) m.ReplayEndRequest = 1;
        m.ReplayPosition = m.ReplayFrameCount - 1;
        m.ReplayCommand = kReplayPause;
    } else if (m.ReplayPosition < 0) {
        m.ReplayPosition = 0;
        m.ReplayCommand = kReplayPause;
    }
}
