/*
 * Sets up the two things the view's tests draw with: a bitmap that shows stray writes, and a
 * headless platform over the built game's folder. A CanaryBitmap makes itself the global
 * ViewBitmap while it lives, so drawing code reaches it without being handed it, and the test asks
 * afterwards whether the border still holds. The platform fixture puts process-wide state back to
 * a fresh start before it builds the host, arena, pak files, input and graphics, and takes them
 * down again after the test. MakeTexture and Vertex build the input for the rasteriser.
 */
#include "mq/viewtest.h"

#include <cstring>
#include <string>

#include "database/handover.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "mq/view/fontgame.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/view/tbmenusys.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/startup.h"
#include "platform/tbmenu.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "support/arena.h"
#include "support/host.h"

// With width 10, height 4 and border 2 the stride is 14, the block is 14 * 8 = 112 bytes and the
// first pixel lies at 2 * 14 + 2 = 30. The block's size comes from stride_, so stride_ must stay
// declared before block_. Clear needs the pixel pointer and therefore runs after the buffer is
// filled in.
CanaryBitmap::CanaryBitmap(int width, int height, int border)
    : border_(border), width_(width), height_(height), stride_(width + 2 * border),
      block_(size_t(stride_) * size_t(height + 2 * border), kCanary) {
    buffer_.width16 = int16_t(width);
    buffer_.height16 = int16_t(height);
    buffer_.pixels = block_.data() + size_t(border) * size_t(stride_) + size_t(border);
    buffer_.width = uint32_t(width);
    buffer_.height = uint32_t(height);
    buffer_.bytesPerLine = uint32_t(stride_);
    Clear();
    saved_ = ViewBitmap;
    ViewBitmap = &buffer_;
}

// Puts back the bitmap that was current at construction, so nested bitmaps must end in the reverse
// of the order they were made.
CanaryBitmap::~CanaryBitmap() {
    ViewBitmap = saved_;
}

// Goes row by row, since one memset over the whole height would run through the canaries between
// the rows.
void CanaryBitmap::Clear(uint8_t value) {
    for (int y = 0; y < height_; ++y)
        std::memset(buffer_.pixels + size_t(y) * size_t(stride_), value, size_t(width_));
}

// Turns each block offset back into bitmap coordinates: with stride 14 and border 2, offset 30 is
// (0, 0) and offset 29 is (-1, 0), a border byte. A stray write of the canary value itself goes
// unnoticed.
bool CanaryBitmap::BorderIntact() const {
    for (size_t i = 0; i < block_.size(); ++i) {
        const int y = int(i / size_t(stride_)) - border_, x = int(i % size_t(stride_)) - border_;
        const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
        if (!inside && block_[i] != kCanary) return false;
    }
    return true;
}

// The height goes in before the width, the order in which the image is read back.
std::vector<uint8_t> MakeTexture(int width, int height, uint8_t (*texel)(int x, int y)) {
    std::vector<uint8_t> t(4 + size_t(width) * size_t(height));
    PutU16LE(t.data(), uint16_t(height));
    PutU16LE(t.data() + 2, uint16_t(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t[4 + size_t(y) * size_t(width) + size_t(x)] = texel(x, y);
    return t;
}

// 28.4 fixed point keeps sixteenths of a pixel, so 2.5 becomes 40; finer fractions are cut off
// towards zero.
RasterVertex Vertex(double x, double y, float u, float v, float z) {
    return {int32_t(x * 16), int32_t(y * 16), z, u, v};
}

// What an earlier test in the same process leaves behind: the match record it dressed (stand levels
// decide what the stadium needs of the arena) and font and picture blocks loaded into an arena since
// released. Each test starts as a fresh process does.
namespace {
// The table entries keep their names, which the look-ups need, and lose only what was loaded.
void ForgetEarlierViewTests() {
    std::memset(GetEnterGameInfo(), 0, kEnterGameInfoSize);
    for (MatchFontItem& f : MatchFontTable) f = {f.name, nullptr, 0, 0, nullptr, nullptr, 0, 0};
    for (MGraphicEntry& e : MGraphicTable) e = {e.name, 0, 0, 0, nullptr};
    MatchCurrentFont = 0;
}
} // namespace

// The order matters: drive D must be mapped before the pak sets are added from "D:\\", and the
// arena must be there before anything that allocates from it. The sets are added between
// PakFileInit and PakFileAddDone.
void ViewPlatformTest::SetUp() {
    ForgetEarlierViewTests();
    ResetHostState();
    HostClearDrives();
    HostSetDrive('C', DRIVE_FIXED, TB_GAME_DIR);
    HostSetDrive('D', DRIVE_CDROM, std::string(TB_GAME_DIR) + "/disc");
    WinInit(HostInstance(), "Tarrowby test", WIN_FLAG_WINDOWED);
    ReleaseArena();
    InitMemory(kb_);
    PakFileInit();
    AddGamePakSets("D:\\");
    PakFileAddDone();
    InitMouseDriver();
    GfxInit();
    TickCount = 0;
    InitTimerInterrupt();
    InitPoll();
    InitKeyboardInterrupt();
    ResetViewStatics();
    ResetMenuLayer();
    ResetMenuMaps();
}

// Undoes SetUp roughly backwards, with the arena released only after the parts that were started
// on top of it.
void ViewPlatformTest::TearDown() {
    ClearKeyboardInterrupt();
    UninitPoll();
    ClearTimerInterrupt();
    // A test may end without having entered graphic mode, and then there is none to restore.
    if (IsGraphicMode()) RestoreGraphicMode();
    GfxUninit();
    UninitMouseDriver();
    PakFileUninit();
    ViewBitmap = nullptr;
    ReleaseArena();
    WinUninit();
    ResetHostState();
    HostResetDrives();
}
