// Any bytes as a replay file: a load that fails leaves the ring, its control block, the match record
// and the slot headers exactly as they were; one that succeeds holds the file's parts and plays every
// frame back with the phase, the referee, the camera's figure and each figure's clip frame in range,
// after the match's set-up from the file's record as the game does it before a replay: the record
// mended to what the 3D match takes, the pitch and the match's rules from it.
// The first byte picks the slot, and whether the rest is a whole file or patches to a sound one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "database/bitfield.h"
#include "database/handover.h"
#include "mq/sim/driver.h"
#include "mq/sim/entergame.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/officials.h"
#include "mq/sim/replay.h"
#include "mq/view/matchview.h"
#include "mq/view/replayfile.h"
#include "platform/bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::array<int32_t, kMocapClips> Clips() {
    std::array<int32_t, kMocapClips> clips{};
    for (size_t c = 0; c < clips.size(); ++c) clips[c] = int32_t(1 + c % 40);
    return clips;
}

// A replay the checks pass: a record in range, and frames of figures playing clips.
Bytes SoundFile() {
    Bytes file(kReplayFileSize, 0);
    std::memcpy(file.data(), "RP01", 4);
    std::memcpy(file.data() + 4, " 0: A 1 - 0 B, 3:07", 19);
    uint8_t* control = file.data() + kReplayControlAt;
    PutU32LE(control + kReplayControlWriteIndex, 100);
    PutU32LE(control + kReplayControlFrameCount, uint32_t(kReplayFrames));
    PutU32LE(control + kReplayControlPeriodLength, 15000);
    uint8_t* info = file.data() + kReplayInfoAt;
    StoreU16(info + kInfoDurationMinutes, 5);
    StoreU16(info + kInfoNumAvailableSubs, 5);
    for (int side = 0; side < 2; ++side) {
        uint8_t* team = GetTeamInfo(info, side);
        team[kTeamName] = uint8_t('A' + side);
        for (size_t taker : {kTeamCaptain, kTeamCornerTaker, kTeamPenaltyTaker, kTeamFreeKickTaker})
            StoreU16(team + taker, 9);
        for (int k = 0; k < 17; ++k)
            for (int s = 0; s < kPlayerStatCount; ++s)
                StoreU16(GetPlayerInfo(info, side, k) + StatOffset(PlayerStat(s)), 50);
    }
    const std::array<int32_t, kMocapClips> clips = Clips();
    for (int k = 0; k < kReplayFrames; ++k) {
        uint8_t* frame = file.data() + kReplayRingAt + size_t(k) * kReplayFrameBytes;
        for (int f = 0; f < kFigures; ++f) {
            const int16_t clip = int16_t((f * 7 + k) % kMocapClips);
            StoreU16(frame + 12 * f + 6, uint32_t(clip));
            StoreU16(frame + 12 * f + 8, uint32_t(k % clips[size_t(clip)]));
        }
        StoreU16(frame + 460, uint32_t(k % kMatchPhases));
        StoreU16(frame + 462, uint32_t(k % kFigures));
        StoreU16(frame + 478, uint32_t(k % kOfficialStates));
    }
    return file;
}

struct State {
    Bytes info, ring;
    std::array<ReplayHeader, kReplaySlots> headers;
    MatchStateRecord match;
    static State Take() {
        State s;
        s.info.assign(GetEnterGameInfo(), GetEnterGameInfo() + kEnterGameInfoSize);
        s.ring.assign(reinterpret_cast<const uint8_t*>(ReplayBuffer),
                      reinterpret_cast<const uint8_t*>(ReplayBuffer) +
                          size_t(kReplayFrames) * kReplayFrameBytes);
        s.headers = ReplaySlotHeader;
        s.match = MatchState;
        return s;
    }
    bool operator==(const State&) const = default;
};

ReplayFrame g_ring[kReplayFrames];

const Bytes& Valid() {
    static const Bytes valid = [] {
        // The set-up's warnings of what it mends go nowhere: the fuzzer's reports are on standard error.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
        ReplayBuffer = g_ring;
        UseHeadlessPresentation();
        return SoundFile();
    }();
    return valid;
}

void CheckPlayback(const std::array<int32_t, kMocapClips>& clips) {
    MatchStateRecord& m = MatchState;
    ReplaySaveFrame(&LiveFrame);
    m.ReplayPosition = 0;
    m.ReplayCommand = kReplayFastForward;
    for (int k = 0; k < kReplayFrames / 3 + 2 && m.ReplayFrameCount > 0; ++k) {
        ReplayPlayFrame();
        if (m.MatchPhase < 0 || m.MatchPhase >= kMatchPhases) std::abort();
        if (m.CameraFigure < 0 || m.CameraFigure >= kFigures) std::abort();
        const int16_t referee = MatchPlayer[kReferee].State;
        if (referee < 0 || referee >= kOfficialStates) std::abort();
        for (const MatchPlayerRecord& f : MatchPlayer) {
            if (f.Clip < -2 || f.Clip >= kMocapClips) std::abort();
            if (f.Clip >= 0 && (f.ShownFrame < 0 || f.ShownFrame >= clips[size_t(f.Clip)])) std::abort();
        }
    }
    ReplayRestoreFrame(LiveFrame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Bytes& valid = Valid();
    const int16_t slot = int16_t(data[0] % kReplaySlots);
    const bool patches = data[0] & 0x80;
    ++data;
    --size;
    Bytes file;
    if (!patches) {
        file.assign(data, data + size);
    } else {
        file = valid;
        // A length to cut the sound file to (0 keeps it, one more than it adds a byte), then
        // (u32 offset, u8 value) pairs.
        if (size >= 4) {
            const uint32_t cut = GetU32LE(data) % uint32_t(valid.size() + 2);
            if (cut == valid.size() + 1) file.push_back(0);
            if (cut != 0 && cut <= valid.size()) file.resize(cut);
            data += 4;
            size -= 4;
        }
        for (; size >= 5 && !file.empty(); data += 5, size -= 5) file[GetU32LE(data) % file.size()] = data[4];
    }

    const std::array<int32_t, kMocapClips> clips = Clips();
    const State before = State::Take();
    const int32_t result = LoadReplayBytes(slot, file, clips);
    if (result < kReplayShortRing || result > kReplayLoaded) std::abort();
    if (result != kReplayLoaded) {
        if (!(State::Take() == before)) std::abort();
        return 0;
    }
    // What was committed is the file's.
    if (file.size() != kReplayFileSize) std::abort();
    if (std::memcmp(reinterpret_cast<const uint8_t*>(ReplayBuffer), file.data() + kReplayRingAt,
                    before.ring.size()) != 0)
        std::abort();
    if (std::memcmp(ReplaySlotHeader[size_t(slot)].data(), file.data(), kReplayHeaderSize - 1) != 0)
        std::abort();
    const uint8_t* info = GetEnterGameInfo();
    for (size_t b = 0; b < kEnterGameInfoSize; ++b)
        if (b != kInfoHighlightsOnly && info[b] != file[kReplayInfoAt + b]) std::abort();
    const MatchStateRecord& m = MatchState;
    if (m.ReplayWriteIndex < 0 || m.ReplayWriteIndex >= kReplayFrames) std::abort();
    if (m.ReplayFrameCount < 0 || m.ReplayFrameCount > kReplayFrames) std::abort();
    if (m.ReplayFilePeriodLength == 0 || m.ReplayFilePeriodLength > uint32_t(INT32_MAX)) std::abort();
    CheckEnterGameInfo(GetEnterGameInfo());
    if (!EnterGameInfoInRange(GetEnterGameInfo())) std::abort();
    SetPitchGeometry();
    TakeMatchRules();
    CheckPlayback(clips);
    return 0;
}
