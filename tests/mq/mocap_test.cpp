// The motion-capture clips: the file's header, the loader's fatal messages, and the game's clips as the
// built sets hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "formats/clipwrite.h"
#include "formats/gamesets.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "mq/view/mocap.h"
#include "mqdata/cliplist.h"
#include "mqdata/clipmotion.h"
#include "platform/bytes.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/arena.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// The declared sizes go in as given and need not agree with the real length, which is what the
// fault cases rely on. A file under 8 bytes stays all zeros, because the two header words would
// not fit.
std::vector<uint8_t> Header(uint32_t dataSize, uint32_t frames, size_t fileSize) {
    std::vector<uint8_t> file(fileSize, 0);
    if (fileSize >= 8) {
        PutU32LE(file.data(), dataSize);
        PutU32LE(file.data() + 4, frames);
    }
    return file;
}

TEST(MocapHeader, TheDataSizeMakesUpTheFileAndTheFramesTheData) {
    struct Case {
        uint32_t dataSize, frames;
        size_t fileSize;
        MocapStatus want;
    };
    // The file's size is judged before its frames: the 7-byte file has no frames either, yet the
    // answer is WrongSize. 899 + 8 is 907, so that file passes the size check and fails on its
    // data, since 10 frames x 90 bytes make 900. With 0 frames and 0 bytes both sums agree, which
    // leaves NoFrames.
    const Case cases[] = {
        {900, 10, 908, MocapStatus::Ok},
        {900, 10, 909, MocapStatus::WrongSize}, // 901 bytes after the header
        {899, 10, 907, MocapStatus::WrongDataSize},
        {0, 0, 8, MocapStatus::NoFrames},
        {14, 47721859, 22, MocapStatus::WrongDataSize}, // 47721859 x 90 is 14 in 32 bits
        {0xFFFFFFF8u, 0, 0, MocapStatus::WrongSize},    // 0xFFFFFFF8 + 8 is 0 in 32 bits
        {0, 0, 7, MocapStatus::WrongSize},
    };
    for (const Case& c : cases) {
        MocapHeader h;
        EXPECT_EQ(ReadMocapHeader(Header(c.dataSize, c.frames, c.fileSize), &h), c.want)
            << c.dataSize << " " << c.frames << " " << c.fileSize;
    }
    MocapHeader h;
    ASSERT_EQ(ReadMocapHeader(MakeNeutralMocapClip(3), &h), MocapStatus::Ok);
    EXPECT_EQ(h.frameCount, 3u);
    EXPECT_EQ(h.dataSize, 270u);
}

class MocapLoadTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ReleaseArena();
        InitMemory(4 * 1024);
    }
    // Undone in the reverse order of the building up: the clips first, then the pak set they were
    // read from, and the arena last.
    void TearDown() override {
        FreeMocapClips();
        if (PakFileStatus() != 0) PakFileUninit();
        ReleaseArena();
        WindowTest::TearDown();
    }
    // Every clip at its list's length, clip 0 replaced by the bytes given.
    void Install(const std::vector<uint8_t>& first) {
        std::vector<uint32_t> counts(159, 2);
        std::vector<PakSource> files;
        for (const MadeClip& c : MakeGameClips(counts)) files.push_back({c.name, c.bytes});
        // Replaced after the list is made, so clip 0 keeps its name and its place in the set, and
        // the other 158 clips stay valid with two frames each.
        files[0].data = first;
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        ASSERT_TRUE(WritePakSet(folder / "clips", std::move(files), PAK_STORE_BEST, &error)) << error;
        PakFileInit();
        PakAddFile("clips");
        PakFileAddDone();
    }
    TempDir folder;
};

TEST_F(MocapLoadTest, AFileLongerThanItsHeaderSaysStopsTheGame) {
    Install(Header(900, 10, 909));
    EXPECT_FATAL(LoadMocapClips(), "Error: Motion capture file wrong size\n");
}

TEST_F(MocapLoadTest, FramesThatDoNotMakeTheDataSizeStopTheGame) {
    // 899 + 8 is 907, so the size check passes and the frames check is the one that stops the
    // game.
    Install(Header(899, 10, 907));
    EXPECT_FATAL(LoadMocapClips(), "Error: for 10 frames, data size should be 900, but was 899\n");
}

TEST_F(MocapLoadTest, AClipWithoutFramesStopsTheGame) {
    Install(Header(0, 0, 8));
    // The expected text is a pattern, so the four backslashes in the source match one in the
    // file's name.
    EXPECT_FATAL(LoadMocapClips(), "Error: Motion capture file 'RAW.OSM\\\\QXR001.RAW' holds no frames\n");
}

TEST_F(MocapLoadTest, TheTableHoldsEachClipsFramesAndGivesThemBack) {
    MocapFrameData frame = NeutralMocapFrame();
    frame.origin = {1.5f, -2.0f, 30.25f};
    frame.bones[20] = {7, 8, 9};
    Install(MakeMocapClip({NeutralMocapFrame(), frame}));
    // The arena is compacted before this reading and before the last one, so that the two are
    // taken in the same condition and can be compared.
    CompactMemory();
    const uint32_t before = GetMemorySize(1);
    EXPECT_FATAL(GetMocapFrameCount(0), "clip 0: no clips loaded");
    LoadMocapClips();
    EXPECT_TRUE(MocapClipsLoaded());
    EXPECT_EQ(GetMocapFrameCount(0), 2);
    EXPECT_EQ(GetMocapFrameCount(158), 2);
    const uint8_t* second = MocapFrame(0, 1);
    float z;
    // The frame opens with the origin's three floats, so z is the little-endian word at byte 8.
    // Copying its bits avoids reading a float through a byte pointer.
    const uint32_t bits = GetU32LE(second + 8);
    std::memcpy(&z, &bits, sizeof z);
    EXPECT_EQ(z, 30.25f);
    // Bone 20 fills the last three bytes of the 90-byte frame, 87 to 89, so a frame stride that is
    // off by one byte shows here.
    EXPECT_EQ(second[87], 7);
    EXPECT_EQ(second[89], 9);
    EXPECT_FATAL(GetMocapFrameCount(159), "clip 159 out of range");
    EXPECT_FATAL(GetMocapFrameCount(-1), "clip -1 out of range");
    FreeMocapClips();
    EXPECT_FALSE(MocapClipsLoaded());
    CompactMemory();
    EXPECT_EQ(GetMemorySize(1), before) << "every block given back";
}

// The game's own clips, as the build made them from the clip list.
TEST(GameClips, TheBuiltSetsHoldTheListsClips) {
    std::vector<uint32_t> counts;
    std::string error;
    ASSERT_TRUE(LoadClipList(std::string(TB_DATA_DIR) + "/mocap/clips.txt", counts, &error)) << error;
    OpenGamePakSets(TB_GAME_DIR);
    LoadMocapClips();
    for (int16_t n = 0; n < 159; ++n) EXPECT_EQ(GetMocapFrameCount(n), static_cast<int32_t>(counts[n])) << n;
    // The frames are those the clip maker makes, last frame included.
    const std::vector<uint8_t> made = MakeMocapClip(MakeClipFrames(110, counts[110]));
    // Skips the 8-byte header and compares the whole clip in one run, which also requires its
    // frames to lie one after another in memory.
    EXPECT_TRUE(std::equal(made.begin() + 8, made.end(), MocapFrame(110, 0)));
    // The last 90 bytes must be frame 371, so this holds only while the list gives clip 110 a
    // length of 372 frames.
    EXPECT_TRUE(std::equal(made.end() - 90, made.end(), MocapFrame(110, 371)));
    FreeMocapClips();
    CloseGamePakSets();
}

} // namespace
