// Replay files: the layout a save writes, the slot lists' lines, a save that cannot be written, and a
// load that refuses a file cut short or holding anything out of range without touching the match.
#include "mq/view/replayfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "host/files.h"
#include "mq/sim/entergame.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/replay.h"
#include "mq/view/captions.h"
#include "mq/view/controls.h"
#include "mq/view/mocap.h"
#include "mq/view/tbmenusys.h"
#include "mq/viewtest.h"
#include "mqtest.h"
#include "platform/bytes.h"
#include "platform/tbmenu.h"
#include "predict/teamscreens.h"
#include "support/arena.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kClipFrames = 12;

std::array<int32_t, kMocapClips> TestClips() {
    std::array<int32_t, kMocapClips> clips{};
    for (size_t c = 0; c < clips.size(); ++c) clips[c] = kClipFrames + int32_t(c % 3);
    return clips;
}

// A record the match takes as it is: every range CheckEnterGameInfo keeps, named sides and players.
void MakeSoundRecord(uint8_t* info) {
    std::memset(info, 0, kEnterGameInfoSize);
    StoreU16(info + kInfoDurationMinutes, 5);
    StoreU16(info + kInfoNumAvailableSubs, 5);
    for (size_t s = 0; s < 4; ++s) StoreU16(info + kInfoStadiumLevel + 2 * s, 7);
    for (int side = 0; side < 2; ++side) {
        uint8_t* team = GetTeamInfo(info, side);
        std::snprintf(reinterpret_cast<char*>(team + kTeamName), kTeamNameSize, "%s",
                      side == 0 ? "Fenmouth" : "Harrowgate");
        StoreU16(team + kTeamTactic, uint32_t(12 + side));
        StoreU16(team + kTeamCaptain, 9);
        StoreU16(team + kTeamCornerTaker, 11);
        StoreU16(team + kTeamPenaltyTaker, 8);
        StoreU16(team + kTeamFreeKickTaker, 7);
        for (int k = 0; k < 17; ++k) {
            uint8_t* p = GetPlayerInfo(info, side, k);
            std::snprintf(reinterpret_cast<char*>(p + kPlayerInfoName), kPlayerInfoNameSize, "Player%d", k);
            for (int s = 0; s < kPlayerStatCount; ++s)
                StoreU16(p + StatOffset(PlayerStat(s)), uint32_t(40 + (k + s) % 50));
        }
    }
}

class ReplayFileTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        ReleaseArena();
        InitMemory(1024);
        ReplayAlloc();
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        MakeSoundRecord(GetEnterGameInfo());
        ReplaySlotHeader = {};
        ReplaySelectedSlot = -1;
        ReplayLoadSlot = 0;
        // Figures playing clips, the ball and the marker parked.
        for (int f = 0; f < kFigures; ++f) {
            MatchPlayerRecord& p = MatchPlayer[size_t(f)];
            p.Clip = int16_t(f < kBallFigure ? f * 4 : -1);
            p.ShownFrame = int16_t(f % kClipFrames);
        }
        MatchState.MatchPhase = 3;
        MatchPlayer[kReferee].State = 5;
        MatchState.CameraFigure = kBallFigure;
        MatchState.PeriodLength = 15000;
    }
    void TearDown() override {
        ReplayFree();
        ReleaseArena();
        HostResetDrives();
        MatchStateTest::TearDown();
    }
    // n steps recorded, figure 1's X telling which.
    static void Record(int n) {
        for (int k = 0; k < n; ++k) {
            MatchPlayer[1].X = int16_t(k);
            ++MatchState.PeriodClock;
            ReplayRecord();
        }
    }
    // A sound file of the state as it stands, saved to the slot and read back.
    Bytes SavedFile(int16_t slot = 3) {
        DescribeRunningMatch(slot, ReplayDescription(slot), kReplayDescriptionSize);
        std::memcpy(ReplaySlotHeader[size_t(slot)].data(), "RP01", 4);
        EXPECT_TRUE(SaveReplay(slot));
        return Read(ReplayFileName(slot));
    }
    Bytes Read(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    TempDir folder;
};

// Everything a load may change.
struct Snapshot {
    Bytes info, ring;
    std::array<ReplayHeader, kReplaySlots> headers;
    MatchStateRecord state;
    static Snapshot Take() {
        Snapshot s;
        s.info.assign(GetEnterGameInfo(), GetEnterGameInfo() + kEnterGameInfoSize);
        const uint8_t* ring = reinterpret_cast<const uint8_t*>(ReplayBuffer);
        s.ring.assign(ring, ring + size_t(kReplayFrames) * kReplayFrameBytes);
        s.headers = ReplaySlotHeader;
        s.state = MatchState;
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

// A file changed on purpose sealed again, so that its checks are what refuse it.
void Reseal(Bytes& file) {
    if (file.size() >= kReplayControlAt + kReplayControlSeal + 4)
        PutU32LE(file.data() + kReplayControlAt + kReplayControlSeal, ReplaySeal(file));
}

uint8_t* FrameAt(Bytes& file, int slot) {
    return file.data() + kReplayRingAt + size_t(slot) * kReplayFrameBytes;
}

TEST_F(ReplayFileTest, ASaveBeforeTheRingIsFullWritesEveryFrameAndTheCountTellsTheValidOnes) {
    Record(10);
    const Bytes file = SavedFile(3);
    ASSERT_EQ(file.size(), kReplayFileSize);
    EXPECT_TRUE(fs::exists(folder / "Replay03.sav"));
    EXPECT_FALSE(fs::exists(folder / "Replay03.sav.tmp"));
    EXPECT_EQ(std::memcmp(file.data(), "RP01", 4), 0);
    const uint8_t* control = file.data() + kReplayControlAt;
    EXPECT_EQ(GetU32LE(control + kReplayControlWriteIndex), 10u);
    EXPECT_EQ(GetU32LE(control + kReplayControlFrameCount), 10u);
    EXPECT_EQ(GetU32LE(control + kReplayControlPeriodLength), 15000u);
    // The first word seals the rest of the file; the reserved bytes after it are zero.
    EXPECT_EQ(GetU32LE(control + kReplayControlSeal), ReplaySeal(file));
    for (size_t k = kReplayControlSeal + 4; k < kReplayControlWriteIndex; ++k) ASSERT_EQ(control[k], 0) << k;
    EXPECT_EQ(std::memcmp(file.data() + kReplayInfoAt, GetEnterGameInfo(), kEnterGameInfoSize), 0);
    Bytes copy = file;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(std::memcmp(FrameAt(copy, k), ReplayBuffer[k].bytes, kReplayFrameBytes), 0) << k;
    // The slots no step reached go out as zeros.
    for (size_t b = kReplayRingAt + 10 * kReplayFrameBytes; b < file.size(); ++b) ASSERT_EQ(file[b], 0) << b;
}

TEST_F(ReplayFileTest, ASlotsDescriptionIsItsNumberAndTheMatchAndTheListPutsItBehindTheListNumber) {
    Record(20);
    MatchState.Goals = {2, 1};
    MatchState.Period = 1;
    MatchState.PeriodClock = 7500; // half of the second half
    char text[kReplayDescriptionSize];
    DescribeRunningMatch(3, text, sizeof text);
    EXPECT_STREQ(text, " 3: Fenmouth 2 - 1 Harrowgate, 67:30");
    SavedFile(3);
    ListReplaySlots();
    EXPECT_STREQ(ReplayDescription(3), " 4:  3: Fenmouth 2 - 1 Harrowgate, 67:30");
    EXPECT_STREQ(ReplayDescription(0), " 1: <Blank Slot>");
    EXPECT_STREQ(ReplayDescription(9), "10: <Blank Slot>");
}

TEST_F(ReplayFileTest, BehindAReplayTheDescriptionIsTheLiveMatchs) {
    MatchState.Goals = {1, 1};
    MatchState.PeriodClock = 3000;
    Record(5);
    ReplaySaveFrame(&LiveFrame);
    MatchState.ReplayShowing = 1;
    ReplayRestoreFrame(ReplayBuffer[0]);
    // The frame shown is older: its clock, and a score before the last goal.
    MatchState.Goals = {1, 0};
    EXPECT_EQ(MatchState.PeriodClock, 3001u);
    char text[kReplayDescriptionSize];
    DescribeRunningMatch(0, text, sizeof text);
    EXPECT_STREQ(text, " 0: Fenmouth 1 - 1 Harrowgate, 9:00");
}

// The captions' clock in every period; in the shoot-out the match's last minute, 90 when it went
// there from 90 minutes and 120 after extra time; behind a replay the live match's clock.
TEST_F(ReplayFileTest, TheClockIsTheCaptionsInEveryPeriodAndTheShootOutsLastMinute) {
    struct Case {
        uint8_t period, extraTime;
        uint32_t clock, length, seconds;
    };
    for (const Case& c :
         {Case{0, 0, 0, 15000, 0}, Case{0, 0, 7500, 15000, 1350}, Case{1, 0, 15000, 15000, 5400},
          Case{2, 1, 2500, 5000, 5850}, Case{3, 1, 5000, 5000, 7200}, Case{4, 0, 10, 5000, 5400},
          Case{4, 1, 10, 5000, 7200}, Case{1, 0, 100, 0, 2700}}) {
        MatchState.Period = c.period;
        MatchState.ExtraTimePlayed = c.extraTime;
        MatchState.PeriodClock = c.clock;
        MatchState.PeriodLength = c.length;
        EXPECT_EQ(MatchClockSeconds(), c.seconds) << int(c.period) << " " << c.clock << " " << c.length;
        EXPECT_EQ(MatchClockSeconds(), GetMatchClockSeconds()) << int(c.period);
    }
    // A replay shows an older clock; the live one stands behind it.
    MatchState.Period = 1;
    MatchState.ExtraTimePlayed = 0;
    MatchState.PeriodLength = 15000;
    LiveFrame.PeriodClock = 7500;
    MatchState.PeriodClock = 3000;
    MatchState.ReplayShowing = 1;
    EXPECT_EQ(MatchClockSeconds(), 4050u);
    MatchState.ReplayShowing = 0;
    EXPECT_EQ(MatchClockSeconds(), 3240u);
}

TEST_F(ReplayFileTest, TheListShowsShortAndMissingFilesBlankAndBuildsEachLineBesideItsText) {
    // A header whose description fills its field and has no end of its own, and a short one.
    Bytes full(kReplayHeaderSize, 'x');
    std::memcpy(full.data(), "ZZ99", 4);
    Write("Replay00.sav", full);
    Write("Replay01.sav", Bytes(131, 'y'));
    ListReplaySlots();
    // The tag is not looked at; the quoted text is cut to the field.
    const std::string line0 = ReplayDescription(0);
    EXPECT_EQ(line0.size(), kReplayDescriptionSize - 1);
    EXPECT_EQ(line0, " 1: " + std::string(kReplayDescriptionSize - 5, 'x'));
    EXPECT_STREQ(ReplayDescription(1), " 2: <Blank Slot>");
    EXPECT_STREQ(ReplayDescription(2), " 3: <Blank Slot>");
    // Listing again starts from the files, not from the lines of the last list.
    ListReplaySlots();
    EXPECT_STREQ(ReplayDescription(1), " 2: <Blank Slot>");
    EXPECT_EQ(std::string(ReplayDescription(0)), line0);
}

TEST_F(ReplayFileTest, AFileOfExactlyOneReplayLoadsWholeAndFitsTheRecordForAPlayback) {
    Record(800);
    GetEnterGameInfo()[kInfoHighlightsOnly] = 1;
    const Bytes file = SavedFile(3);
    const Snapshot saved = Snapshot::Take();
    // Another match in the ring and the record.
    MakeSoundRecord(GetEnterGameInfo());
    StoreU16(GetEnterGameInfo() + kInfoDurationMinutes, 9);
    ReplayReset();
    MatchState.PeriodLength = 1;
    Record(3);
    ReplaySlotHeader = {};
    EXPECT_EQ(LoadReplayBytes(3, file, TestClips()), kReplayLoaded);
    EXPECT_EQ(MatchState.ReplayWriteIndex, 800 % kReplayFrames);
    EXPECT_EQ(MatchState.ReplayFrameCount, kReplayFrames);
    EXPECT_EQ(MatchState.ReplayFilePeriodLength, 15000u);
    EXPECT_EQ(std::memcmp(ReplaySlotHeader[3].data(), file.data(), kReplayHeaderSize), 0);
    const Snapshot loaded = Snapshot::Take();
    EXPECT_EQ(loaded.ring, saved.ring);
    // The record comes back whole, but a replay file is always shown.
    Bytes info = saved.info;
    info[kInfoHighlightsOnly] = 0;
    EXPECT_EQ(loaded.info, info);
}

// The period a ring was recorded in comes back from its frames, for the playback's clock.
TEST_F(ReplayFileTest, ASecondHalfsReplayFileBringsBackItsPeriod) {
    MatchState.Period = 1;
    MatchState.PeriodClock = 7000;
    Record(100);
    const Bytes file = SavedFile(4);
    EXPECT_NE(std::string(ReplayDescription(4)).find(", 66:"), std::string::npos) << ReplayDescription(4);
    MatchState.Period = 0;
    MatchState.ReplayFilePeriod = 0;
    EXPECT_EQ(LoadReplayBytes(4, file, TestClips()), kReplayLoaded);
    EXPECT_EQ(MatchState.ReplayFilePeriod, 1);
}

// A figure that has just begun a short clip can still show a frame of its last one: the file keeps the
// clip's last frame, the one the view draws, and loads.
TEST_F(ReplayFileTest, AFramePastItsClipIsSavedAsTheClipsLastAndTheFileLoads) {
    const std::array<int32_t, kMocapClips> clips = TestClips();
    constexpr size_t kFigure = 4;
    const int16_t clip = MatchPlayer[kFigure].Clip;
    const auto shownAt = [](Bytes file, int frame) {
        return int16_t(GetU16LE(FrameAt(file, frame) + kFigure * 12 + 8));
    };
    Record(5);
    MatchPlayer[kFigure].ShownFrame = int16_t(clips[size_t(clip)] + 20);
    Record(1);
    MatchPlayer[kFigure].ShownFrame = -1;
    Record(1);
    std::memcpy(ReplaySlotHeader[3].data(), "RP01", 4);
    ASSERT_TRUE(SaveReplay(3, clips));
    const Bytes file = Read(ReplayFileName(3));
    EXPECT_EQ(shownAt(file, 4), kFigure % kClipFrames);
    EXPECT_EQ(shownAt(file, 5), clips[size_t(clip)] - 1);
    EXPECT_EQ(shownAt(file, 6), 0);
    EXPECT_EQ(LoadReplayBytes(3, file, clips), kReplayLoaded) << ReplayRefusal();
}

TEST_F(ReplayFileTest, LoadReplayReadsTheSlotsFileAndFindsNoFileOrASlotOutOfRange) {
    for (MatchPlayerRecord& p : MatchPlayer) p.Clip = -1; // no clips to check against without the data
    Record(30);
    SavedFile(7);
    const Snapshot saved = Snapshot::Take();
    ReplayReset();
    EXPECT_EQ(LoadReplay(7), kReplayLoaded);
    EXPECT_EQ(MatchState.ReplayFrameCount, 30);
    const size_t filled = 30 * kReplayFrameBytes;
    EXPECT_TRUE(std::equal(saved.ring.begin(), saved.ring.begin() + filled, Snapshot::Take().ring.begin()));
    const Snapshot before = Snapshot::Take();
    EXPECT_EQ(LoadReplay(6), kReplayNotOpened);
    EXPECT_EQ(LoadReplay(-1), kReplayNotOpened);
    EXPECT_EQ(LoadReplay(10), kReplayNotOpened);
    EXPECT_TRUE(Snapshot::Take() == before);
    // The full view's entry takes the slot the front end chose.
    ReplayLoadSlot = 7;
    EXPECT_EQ(LoadReplayFile(), kReplayLoaded);
    ReplayLoadSlot = 6;
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadReplayFile(), kReplayNotOpened);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: LoadReplay(): 'Replay06.sav' not loaded (-1): it could not be opened\n");
    EXPECT_EQ(ReplayLoadResult, kReplayNotOpened);
    EXPECT_STREQ(ReplayLoadRefusal(), "it could not be opened");
}

TEST_F(ReplayFileTest, AFileCutAtAnyPartBoundaryOrLongerLoadsNothingAndChangesNothing) {
    Record(40);
    const Bytes file = SavedFile(2);
    Record(5);
    ReplaySlotHeader[2].fill(7);
    const Snapshot before = Snapshot::Take();
    struct Cut {
        size_t size;
        int32_t result;
    };
    for (const Cut& c : {Cut{0, -2}, Cut{1, -2}, Cut{131, -2}, Cut{132, -4}, Cut{1103, -4}, Cut{1104, -5},
                         Cut{9673, -5}, Cut{9674, -6}, Cut{kReplayFileSize - 1, -6}}) {
        EXPECT_EQ(LoadReplayBytes(2, std::span(file).first(c.size), TestClips()), c.result) << c.size;
        ASSERT_TRUE(Snapshot::Take() == before) << c.size;
    }
    Bytes longer = file;
    longer.push_back(0);
    EXPECT_EQ(LoadReplayBytes(2, longer, TestClips()), kReplayBadContent);
    ASSERT_TRUE(Snapshot::Take() == before);
    // The same cuts as files.
    for (size_t size : {size_t(100), size_t(132), size_t(5000), kReplayFileSize - 1, kReplayFileSize + 1}) {
        Bytes cut = longer;
        cut.resize(size);
        Write("Replay02.sav", cut);
        EXPECT_LT(LoadReplay(2), 0) << size;
        ASSERT_TRUE(Snapshot::Take() == before) << size;
    }
}

TEST_F(ReplayFileTest, EachCheckedFieldOutOfRangeGivesTheContentResultAndChangesNothing) {
    Record(kReplayFrames + 25);
    const Bytes file = SavedFile(5);
    ASSERT_EQ(LoadReplayBytes(5, file, TestClips()), kReplayLoaded);
    Record(9);
    const Snapshot before = Snapshot::Take();
    const auto i16 = [](size_t at, int v) {
        return [at, v](Bytes& f) { StoreU16(f.data() + at, uint32_t(v)); };
    };
    const auto i32 = [](size_t at, int32_t v) {
        return [at, v](Bytes& f) { PutU32LE(f.data() + kReplayControlAt + at, uint32_t(v)); };
    };
    const auto inFrame = [](int slot, size_t at, int v) {
        return [slot, at, v](Bytes& f) { StoreU16(FrameAt(f, slot) + at, uint32_t(v)); };
    };
    const auto team = [](int side, size_t at, int v) {
        return [side, at, v](Bytes& f) {
            StoreU16(GetTeamInfo(f.data() + kReplayInfoAt, side) + at, uint32_t(v));
        };
    };
    const size_t skill = kTeamPlayerInfo + 3 * kPlayerInfoSize + StatOffset(PlayerStat::Passing);
    const int last = kReplayFrames - 1;
    const int figure = 20 * 12; // figure 20's fields
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
    };
    const std::vector<Case> cases = {
        {"tag", [](Bytes& f) { f[3] = '2'; }},
        {"write index -1", i32(kReplayControlWriteIndex, -1)},
        {"write index 750", i32(kReplayControlWriteIndex, 750)},
        {"frame count -1", i32(kReplayControlFrameCount, -1)},
        {"frame count 751", i32(kReplayControlFrameCount, 751)},
        {"period length 0", i32(kReplayControlPeriodLength, 0)},
        {"period length -15000", i32(kReplayControlPeriodLength, -15000)},
        {"phase -1 first frame", inFrame(0, 460, -1)},
        {"phase 30 last frame", inFrame(last, 460, 30)},
        {"referee -1", inFrame(17, 478, -1)},
        {"referee 16", inFrame(last, 478, 16)},
        {"clip -3", inFrame(0, figure + 6, -3)},
        {"clip 159", inFrame(last, figure + 6, 159)},
        {"shown frame -1", inFrame(100, figure + 8, -1)},
        {"shown frame past its clip", inFrame(100, 4 * 12 + 8, TestClips()[4 * 4])},
        {"camera -1", inFrame(3, 462, -1)},
        {"camera 37", inFrame(last, 462, 37)},
        {"period -1", inFrame(0, 474, -1)},
        {"period 5", inFrame(last, 474, 5)},
        {"duration 0", i16(kReplayInfoAt + kInfoDurationMinutes, 0)},
        {"duration 11", i16(kReplayInfoAt + kInfoDurationMinutes, 11)},
        {"subs 6", i16(kReplayInfoAt + kInfoNumAvailableSubs, 6)},
        {"stand level 8", i16(kReplayInfoAt + kInfoStadiumLevel + 6, 8)},
        {"tactic 108", team(1, kTeamTactic, 108)},
        {"tactic -1", team(0, kTeamTactic, -1)},
        {"taker 0", team(0, kTeamCaptain, 0)},
        {"taker 17", team(1, kTeamFreeKickTaker, 17)},
        {"skill 0", team(0, skill, 0)},
        {"skill 101", team(1, skill, 101)},
        {"team name unended",
         [](Bytes& f) {
             std::memset(GetTeamInfo(f.data() + kReplayInfoAt, 1) + kTeamName, 'a', kTeamNameSize);
         }},
        {"player name unended",
         [](Bytes& f) {
             std::memset(GetPlayerInfo(f.data() + kReplayInfoAt, 0, 15) + kPlayerInfoName, 'a',
                         kPlayerInfoNameSize);
         }},
    };
    for (const Case& c : cases) {
        Bytes bad = file;
        c.change(bad);
        Reseal(bad);
        EXPECT_EQ(LoadReplayBytes(5, bad, TestClips()), kReplayBadContent) << c.what;
        ASSERT_TRUE(Snapshot::Take() == before) << c.what;
    }
    // The last place a clip's frame may be, the bounds themselves, and a parked figure's frame: sound.
    for (const Case& c :
         std::vector<Case>{{"shown frame last", inFrame(100, 4 * 12 + 8, TestClips()[16] - 1)},
                           {"clip -2", inFrame(0, figure + 6, -2)},
                           {"parked frame", inFrame(0, 36 * 12 + 8, -500)},
                           {"phase 29, referee 15, camera 0", [&](Bytes& f) {
                                inFrame(9, 460, 29)(f);
                                inFrame(9, 478, 15)(f);
                                inFrame(9, 462, 0)(f);
                            }}}) {
        Bytes edge = file;
        c.change(edge);
        Reseal(edge);
        EXPECT_EQ(LoadReplayBytes(5, edge, TestClips()), kReplayLoaded) << c.what;
    }
}

// Damage the seal proves: every single bit flipped and every cut is refused, with what was wrong, and
// changes nothing. A sample by default; TB_REPLAY_FLIPS and TB_REPLAY_CUTS ask for more.
TEST_F(ReplayFileTest, EveryFlippedBitOrCutIsRefusedAndSaysWhy) {
    Record(40);
    const Bytes file = SavedFile(2);
    ASSERT_EQ(LoadReplayBytes(2, file, TestClips()), kReplayLoaded);
    const auto count = [](const char* name, size_t fallback) {
        const char* value = std::getenv(name);
        return value != nullptr ? size_t(std::strtoul(value, nullptr, 10)) : fallback;
    };
    const Snapshot before = Snapshot::Take();
    const size_t flips = count("TB_REPLAY_FLIPS", 48);
    for (size_t k = 0; k < flips; ++k) {
        const size_t bit = (k * 2654435761u + 999) % (8 * file.size());
        Bytes bad = file;
        bad[bit / 8] = uint8_t(bad[bit / 8] ^ (1u << (bit % 8)));
        EXPECT_NE(LoadReplayBytes(2, bad, TestClips()), kReplayLoaded) << "bit " << bit;
        EXPECT_STRNE(ReplayRefusal(), "") << "bit " << bit;
        ASSERT_TRUE(Snapshot::Take() == before) << "bit " << bit;
    }
    const size_t cuts = count("TB_REPLAY_CUTS", 12);
    for (size_t k = 0; k < cuts; ++k) {
        const size_t keep = (k * 2246822519u + 3) % file.size();
        EXPECT_NE(LoadReplayBytes(2, std::span(file).first(keep), TestClips()), kReplayLoaded) << keep;
        ASSERT_TRUE(Snapshot::Take() == before) << keep;
    }
    // The playback's entry names the file and the fault.
    Bytes bad = file;
    bad[kReplayRingAt + 1000] ^= 4;
    Write(ReplayFileName(2), bad);
    ReplayLoadSlot = 2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadReplayFile(), kReplayBadContent);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Warning: LoadReplay(): 'Replay02.sav' not loaded (-3): its checksum does not match: the file is "
        "damaged\n");
}

// A file written before replays were sealed gets the checks alone; among them, the custom tactics as the
// set-up plays them: a chosen one that is empty, and any one off the grid, are refused before playback
// (it would end the match's set-up).
TEST_F(ReplayFileTest, AnUnsealedFileIsCheckedAndItsCustomTacticsToo) {
    Record(12);
    Bytes file = SavedFile(4);
    PutU32LE(file.data() + kReplayControlAt + kReplayControlSeal, 0);
    const auto custom = [](Bytes& f, int side, int t) {
        return GetTeamInfo(f.data() + kReplayInfoAt, side) + kTeamCustomTactics + size_t(t) * kTeamTacticSize;
    };
    // A tactic every engine plays: each place on the grid, its band, no feed.
    const auto playable = [](uint8_t* record) {
        for (int e = 0; e < kTacticEntries; ++e) {
            uint8_t* at = record + size_t(e) * kTacticEntrySize;
            std::memset(at, 0, kTacticEntrySize);
            StoreU16(at + kTacticRow, uint32_t(e));
            StoreU16(at + kTacticColumn, uint32_t(e + 2));
            StoreU16(at + kTacticRunRow, uint32_t(e));
            StoreU16(at + kTacticRunColumn, uint32_t(e + 3));
            at[kTacticColumnBand] = uint8_t((e + 2) / 3);
            at[kTacticRowBand] = uint8_t(e / 3);
            at[kTacticFeed] = kTacticNoFeed;
        }
    };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"as saved", [](Bytes&) {}, kReplayLoaded},
        {"custom tactic chosen",
         [&](Bytes& f) {
             playable(custom(f, 1, 3));
             StoreU16(GetTeamInfo(f.data() + kReplayInfoAt, 1) + kTeamTactic, kFirstCustomTactic + 3);
         },
         kReplayLoaded},
        {"empty custom tactic not chosen", [&](Bytes& f) { StoreU16(custom(f, 0, 5) + kTacticRow, 0xFFFF); },
         kReplayLoaded},
        {"empty custom tactic chosen",
         [&](Bytes& f) {
             StoreU16(custom(f, 1, 3) + kTacticRow, 0xFFFF);
             StoreU16(GetTeamInfo(f.data() + kReplayInfoAt, 1) + kTeamTactic, kFirstCustomTactic + 3);
         },
         kReplayBadContent},
        {"custom tactic off the grid",
         [&](Bytes& f) {
             playable(custom(f, 0, 7));
             StoreU16(custom(f, 0, 7) + 4 * kTacticEntrySize + kTacticColumn, 18);
         },
         kReplayBadContent},
        {"custom tactic feeding no team-mate", [&](Bytes& f) { custom(f, 1, 0)[kTacticFeed] = 12; },
         kReplayBadContent},
    };
    for (const Case& c : cases) {
        Bytes changed = file;
        c.change(changed);
        EXPECT_EQ(LoadReplayBytes(4, changed, TestClips()), c.result) << c.what << ": " << ReplayRefusal();
    }
}

TEST_F(ReplayFileTest, FramesBeyondTheCountAreNotChecked) {
    Record(10);
    Bytes file = SavedFile(1);
    StoreU16(FrameAt(file, 10) + 460, 999);
    StoreU16(FrameAt(file, kReplayFrames - 1) + 6, 500);
    Reseal(file);
    EXPECT_EQ(LoadReplayBytes(1, file, TestClips()), kReplayLoaded);
    StoreU16(FrameAt(file, 9) + 460, 999);
    Reseal(file);
    EXPECT_EQ(LoadReplayBytes(1, file, TestClips()), kReplayBadContent);
}

// A save that cannot be written keeps the slot's old file and names the file and why on standard error;
// one whose new file is in place is saved, and says when its folder could not be flushed.
TEST_F(ReplayFileTest, ASaveThatCannotBeWrittenKeepsTheSlotsOldFileAndSaysSo) {
    Record(50);
    const Bytes old = SavedFile(4);
    Record(50);
    std::memcpy(ReplaySlotHeader[4].data(), "RP01", 4);
    auto save = [](bool saved) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(SaveReplay(4), saved);
        return testing::internal::GetCapturedStderr();
    };
    // A full disc under the file being written.
    fs::create_symlink("/dev/full", folder / "Replay04.sav.tmp");
    EXPECT_EQ(save(false),
              "Warning: SaveReplay(): 'Replay04.sav' not saved: a write failed or did not read back "
              "(the disc may be full); the slot keeps what it held\n");
    EXPECT_EQ(Read("Replay04.sav"), old);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "Replay04.sav.tmp")));
    // A file beside it that cannot be opened at all.
    fs::create_directory(folder / "Replay04.sav.tmp");
    EXPECT_EQ(save(false),
              "Warning: SaveReplay(): 'Replay04.sav' not saved: the new file could not be made; the "
              "slot keeps what it held\n");
    EXPECT_EQ(Read("Replay04.sav"), old);
    fs::remove(folder / "Replay04.sav.tmp");
    // The new file in place, its folder not flushed: saved, and said.
    HostSetFolderFlushHook([](const char*) { return false; });
    EXPECT_EQ(save(true),
              "Warning: SaveReplay(): 'Replay04.sav' is saved, but its folder could not be flushed to "
              "the disc: a crash now could lose it\n");
    HostSetFolderFlushHook(nullptr);
    const Bytes unflushed = Read("Replay04.sav");
    EXPECT_NE(unflushed, old);
    // Once it can be written the new one takes its place whole, without a word.
    Record(5);
    EXPECT_EQ(save(true), "");
    EXPECT_NE(Read("Replay04.sav"), unflushed);
    EXPECT_EQ(Read("Replay04.sav").size(), kReplayFileSize);
    // No slot, or no ring: nothing is written.
    const std::string said = CaptureOutput([] { EXPECT_FALSE(SaveReplay(10)); });
    EXPECT_EQ(said, "Warning: SaveReplay(): no replay to save into slot 10\n");
    EXPECT_FALSE(fs::exists(folder / "Replay10.sav"));
}

// Before a list of the slots, a file that is there but is no whole replay is named with why, and a whole new
// file that a save cut short left beside its slot is removed; a replay and an empty slot say nothing.
TEST_F(ReplayFileTest, TheListsSayWhyAFileIsABlankSlotAndClearWhatACutShortSaveLeft) {
    Record(10);
    const Bytes file = SavedFile(0);
    Bytes random(kReplayFileSize);
    for (size_t k = 0; k < random.size(); ++k) random[k] = uint8_t(k * 2654435761u >> 13);
    Write("Replay01.sav", Bytes(file.begin(), file.begin() + 1000));
    Bytes grown = file;
    grown.push_back(0);
    Write("Replay02.sav", grown);
    Write("Replay05.sav", random);
    Write("Replay06.sav", Bytes(100, 'x'));
    Write("Replay07.sav.tmp", file);
    testing::internal::CaptureStderr();
    CheckReplaySlots();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: 'Replay01.sav' is not a whole replay: it is 1000 bytes long, not 386924\n"
              "Warning: 'Replay02.sav' is not a whole replay: it is 386925 bytes long, not 386924\n"
              "Warning: 'Replay05.sav' is not a whole replay: it does not start RP01\n"
              "Warning: 'Replay06.sav' is not a whole replay: it ends inside its header\n"
              "Warning: 'Replay07.sav.tmp' removed: a save of the slot's replay was cut short\n");
    EXPECT_FALSE(fs::exists(folder / "Replay07.sav.tmp"));
    EXPECT_EQ(Read("Replay00.sav"), file);
}

TEST_F(ReplayFileTest, TheFrontEndsTestWantsTheTagAndExactlyOneReplay) {
    Record(10);
    const Bytes file = SavedFile(0);
    ReplayHeader header;
    EXPECT_TRUE(ReadCompleteReplayHeader(0, &header));
    EXPECT_EQ(std::memcmp(header.data(), file.data(), kReplayHeaderSize), 0);
    EXPECT_FALSE(ReadCompleteReplayHeader(1, &header));
    Bytes other = file;
    other[0] = 'X';
    Write("Replay01.sav", other);
    EXPECT_FALSE(ReadCompleteReplayHeader(1, &header));
    EXPECT_EQ(header[0], 'X');
    for (size_t size : {size_t(131), size_t(132), kReplayFileSize - 1, kReplayFileSize + 1}) {
        Bytes cut = file;
        cut.resize(size);
        Write("Replay01.sav", cut);
        EXPECT_FALSE(ReadCompleteReplayHeader(1, &header)) << size;
    }
    EXPECT_FALSE(ReadCompleteReplayHeader(-1, &header));
}

// What CheckEnterGameInfo leaves alone is what the load takes, field by field.
TEST_F(ReplayFileTest, ARecordInRangeIsOneTheEntrysChecksLeaveAsItIs) {
    uint8_t* info = GetEnterGameInfo();
    struct Case {
        size_t at;
        int value;
    };
    const size_t teamB = kTeamInfoOffsets[1];
    const size_t player = kTeamInfoOffsets[0] + kTeamPlayerInfo + 15 * kPlayerInfoSize;
    std::vector<Case> cases = {{kInfoDurationMinutes, 0},
                               {kInfoDurationMinutes, 10},
                               {kInfoNumAvailableSubs, -1},
                               {kInfoNumAvailableSubs, 0},
                               {kInfoStadiumLevel + 4, 8},
                               {teamB + kTeamTactic, 107},
                               {teamB + kTeamPenaltyTaker, 16},
                               {teamB + kTeamPenaltyTaker, -3},
                               {player + StatOffset(PlayerStat::Outlook), 100},
                               {player + StatOffset(PlayerStat::Outlook), 101},
                               {player + StatOffset(PlayerStat::Experience), 500},
                               {player + StatOffset(PlayerStat::Pace), 1}};
    for (const Case& c : cases) {
        MakeSoundRecord(info);
        StoreU16(info + c.at, uint32_t(c.value));
        const bool inRange = EnterGameInfoInRange(info);
        const Bytes copy(info, info + kEnterGameInfoSize);
        CaptureOutput([&] { CheckEnterGameInfo(info); });
        EXPECT_EQ(inRange, Bytes(info, info + kEnterGameInfoSize) == copy) << c.at << " " << c.value;
    }
    MakeSoundRecord(info);
    EXPECT_TRUE(EnterGameInfoInRange(info));
    info[kTeamInfoOffsets[0] + kTeamName + kTeamNameSize - 1] = 'z';
    EXPECT_TRUE(EnterGameInfoInRange(info)) << "the name still ends inside its field";
    std::memset(info + kTeamInfoOffsets[0] + kTeamName, 'z', kTeamNameSize);
    EXPECT_FALSE(EnterGameInfoInRange(info));
}

// ---- The save menu, over an environment that records what it draws and plays a pointer script ----

struct PointerStep {
    uint16_t x, y;
    uint32_t buttons;
};
std::deque<PointerStep> g_pointer;
int g_overrun = 0;
std::vector<std::string> g_drawn;

MenuEnvironment Recording() {
    MenuEnvironment e{};
    e.setStaticTitle = [](const char* t) { g_drawn.push_back(std::string("title ") + t); };
    e.drawTextAddr = [](int16_t x, int16_t y, uint8_t a, const char* t) {
        g_drawn.push_back("text " + std::string(t) + " @" + std::to_string(x) + "," + std::to_string(y) +
                          "/" + std::to_string(a));
    };
    e.drawButton = [](int16_t x, int16_t y, int16_t w, int16_t h, int16_t t) {
        g_drawn.push_back("button " + std::to_string(t) + " @" + std::to_string(x) + "," + std::to_string(y) +
                          "," + std::to_string(w) + "x" + std::to_string(h));
    };
    e.setFontColour = [](int16_t c) { g_drawn.push_back("colour " + std::to_string(c)); };
    e.sync = [](MenuPointerRecord& p) {
        if (g_pointer.size() == 1 && ++g_overrun > 100) {
            ADD_FAILURE() << "the save menu went on past its script";
            std::exit(3);
        }
        const PointerStep step = g_pointer.front();
        if (g_pointer.size() > 1) g_pointer.pop_front();
        p = {step.x, step.y, step.buttons};
    };
    return e;
}

class ReplaySaveMenuTest : public ReplayFileTest {
protected:
    void SetUp() override {
        ReplayFileTest::SetUp();
        g_drawn.clear();
        g_overrun = 0;
        ResetMenuLayer();
        ResetMenuMaps();
        SetMenuEnvironment(1, Recording());
        TB_Init(1);
        Record(30);
        MatchState.Goals = {2, 0};
    }
    void TearDown() override {
        ResetMenuMaps();
        ResetMenuLayer();
        SetMenuEnvironment(1, {});
        ReplayFileTest::TearDown();
    }
    static void Run(std::vector<PointerStep> steps) {
        g_pointer.assign(steps.begin(), steps.end());
        ReplaySaveMenu();
    }
    // The position of the first drawing that starts with the text, after the given one; npos when none.
    static size_t Find(const std::string& start, size_t from = 0) {
        for (size_t k = from; k < g_drawn.size(); ++k)
            if (g_drawn[k].rfind(start, 0) == 0) return k;
        return std::string::npos;
    }
};

// Slot 3's row (150, 156, 340 x 22), Save (150, 364, 110 x 30), Quit (380, 364, 110 x 30).
constexpr PointerStep kOnSlot3{200, 160, 0}, kPressSlot3{200, 160, 1};
constexpr PointerStep kOnSave{205, 379, 0}, kPressSave{205, 379, 1};
constexpr PointerStep kOnQuit{420, 379, 0}, kPressQuit{420, 379, 1};

TEST_F(ReplaySaveMenuTest, APressedSlotIsTheRunningMatchAndSaveWritesItThere) {
    Write("Replay07.sav", Bytes(kReplayHeaderSize, 'k'));
    InGameMenuId = 3;
    Run({kOnSlot3, kPressSlot3, kOnSlot3, kOnSave, kPressSave});
    EXPECT_EQ(ReplaySelectedSlot, -1) << "the choice goes with the menu";
    EXPECT_EQ(InGameMenuId, -1) << "the menus are left";
    const Bytes file = Read("Replay03.sav");
    ASSERT_EQ(file.size(), kReplayFileSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), 4), "RP01");
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 4), " 3: Fenmouth 2 - 0 Harrowgate, 0:05");
    // The match's pointer is where the menu's was at the press.
    EXPECT_EQ(MatchPointerX, 205);
    EXPECT_EQ(MatchPointerY, 379);
    // The list as it was first drawn: every slot white, Save covered; then slot 3 yellow, Save raised.
    EXPECT_EQ(g_drawn.at(0), "title Replay");
    const size_t first = Find("text  1: <Blank Slot> @150,89/84");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(g_drawn.at(first - 1), "colour 0");
    EXPECT_NE(Find("text  8: " + std::string(kReplayDescriptionSize - 5, 'k') + " @150,271/84"),
              std::string::npos);
    const size_t save = Find("text Save", first);
    EXPECT_EQ(g_drawn.at(save + 1), "button 1 @150,364,110x30") << "the cover over Save";
    EXPECT_EQ(g_drawn.at(save - 1), "button 0 @150,364,110x30");
    const size_t chosen = Find("text  3: Fenmouth 2 - 0 Harrowgate, 0:05 @150,167/84");
    ASSERT_NE(chosen, std::string::npos);
    EXPECT_EQ(g_drawn.at(chosen - 1), "colour 8");
    EXPECT_EQ(g_drawn.at(Find("colour", chosen + 1)), "colour 0") << "the next slot white again";
    const size_t raised = Find("text Save", chosen);
    EXPECT_EQ(g_drawn.at(raised - 1), "button 1 @150,364,110x30") << "Save on its raised button";
    EXPECT_EQ(g_drawn.at(raised + 1), "button 0 @150,364,110x30");
    EXPECT_NE(Find("button 1 @380,364,110x30"), std::string::npos) << "Quit on its button";
    // The next list shows the saved description behind the list number.
    ListReplaySlots();
    EXPECT_STREQ(ReplayDescription(3), " 4:  3: Fenmouth 2 - 0 Harrowgate, 0:05");
}

// A save that fails is told over the match, which the player sees again at once: the information bar
// says "Save Failed" (standard error says which file and why).
TEST_F(ReplaySaveMenuTest, ASaveThatFailsIsToldOnTheInformationBar) {
    fs::create_directory(folder / "Replay03.sav.tmp");
    ResetInfoBar();
    testing::internal::CaptureStderr();
    Run({kOnSlot3, kPressSlot3, kOnSlot3, kOnSave, kPressSave});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(folder / "Replay03.sav"));
    EXPECT_STREQ(InfoBarText.data(), "Save Failed");
    EXPECT_EQ(InfoBarTime, kInfoBarHold);
    EXPECT_NE(said.find("'Replay03.sav' not saved"), std::string::npos) << said;
    // A save that goes through says nothing there.
    fs::remove(folder / "Replay03.sav.tmp");
    ResetInfoBar();
    Run({kOnSlot3, kPressSlot3, kOnSlot3, kOnSave, kPressSave});
    EXPECT_TRUE(fs::exists(folder / "Replay03.sav"));
    EXPECT_EQ(InfoBarTime, 0);
}

TEST_F(ReplaySaveMenuTest, SaveWithoutAChosenSlotDoesNothingAndQuitLeavesWithNothingWritten) {
    InGameMenuId = 3;
    Run({kOnSave, kPressSave, kOnSave, kOnQuit, kPressQuit});
    EXPECT_EQ(InGameMenuId, -1);
    EXPECT_FALSE(fs::exists(folder / "Replay03.sav"));
    for (int16_t slot = 0; slot < kReplaySlots; ++slot)
        EXPECT_FALSE(fs::exists(folder / ReplayFileName(slot)));
    EXPECT_EQ(MatchPointerX, 420);
    EXPECT_EQ(Find("colour 8"), std::string::npos);
}

TEST_F(ReplaySaveMenuTest, ChoosingAnotherSlotListsTheFilesAgainAndDescribesOnlyTheNewOne) {
    Run({kOnSlot3, kPressSlot3, kOnSlot3, {200, 290, 0}, {200, 290, 1}, {200, 290, 0}, kOnQuit, kPressQuit});
    EXPECT_STREQ(ReplayDescription(3), " 4: <Blank Slot>");
    EXPECT_STREQ(ReplayDescription(8), " 8: Fenmouth 2 - 0 Harrowgate, 0:05");
    EXPECT_EQ(ReplaySelectedSlot, -1);
    EXPECT_FALSE(fs::exists(folder / "Replay08.sav")) << "Quit saves nothing";
}

TEST_F(ReplaySaveMenuTest, OutsideTheMatchsMenuLayerThereIsNoMenu) {
    ResetMenuLayer();
    EXPECT_EQ(CaptureOutput([] { ReplaySaveMenu(); }),
              "Warning: ReplaySaveMenu(): the match's menus are not up\n");
    TB_Init(0);
    EXPECT_EQ(CaptureOutput([] { ReplaySaveMenu(); }),
              "Warning: ReplaySaveMenu(): the match's menus are not up\n");
    EXPECT_TRUE(g_drawn.empty());
    TB_Uninit();
}

// The clips' frame counts before the clips are loaded are those loading gives.
class ReplayClipsTest : public ViewPlatformTest {};

TEST_F(ReplayClipsTest, TheFrameCountsFromThePakSetsAreTheLoadedClips) {
    const std::array<int32_t, kMocapClips> fromFiles = ReplayClipFrames();
    LoadMocapClips();
    const std::array<int32_t, kMocapClips> loaded = ReplayClipFrames();
    for (int16_t c = 0; c < kMocapClips; ++c) {
        EXPECT_GT(loaded[size_t(c)], 0) << c;
        EXPECT_EQ(fromFiles[size_t(c)], loaded[size_t(c)]) << c;
        EXPECT_EQ(loaded[size_t(c)], GetMocapFrameCount(c));
    }
    FreeMocapClips();
}

} // namespace
