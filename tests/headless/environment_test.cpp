#include "headless/environment.h"

#include <gtest/gtest.h>

#include "host/hostcontrol.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

class HeadlessEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHostState(); }
    void TearDown() override { ResetHostState(); }
};

// The game folder's pak sets are read, the disc's among them; Poll returns at once; a second start in
// the same process works as the first.
TEST_F(HeadlessEnvironmentTest, ReadsTheGameFoldersPakSets) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        HeadlessStartUp(TB_GAME_DIR);
        EXPECT_TRUE(HostIsHeadless());
        EXPECT_TRUE(IsMemoryInitialised());
        ASSERT_EQ(PakFileStatus(), 2);
        PakFileEntry* film = PakOpenFile("intro\\stad.fil");
        EXPECT_GT(PakFileSize(film), 0u);
        PakCloseFile(film);
        Poll();
        HeadlessShutDown();
        EXPECT_EQ(PakFileStatus(), 0);
        ResetHostState(); // the closed window's quit message
    }
}

TEST_F(HeadlessEnvironmentTest, AFolderWithoutPakSetsEndsWithThePakSystemsMessage) {
    TempDir empty;
    EXPECT_FATAL(HeadlessStartUp(empty / "nothing"), "Error: PakFileAdd\\(\\): no index or list file "
                                                     "found\nWhile reading pak set 'pakfiles\\\\hdextra'\n");
}

} // namespace
