/*
 * Brings up the window, memory arena and graphics for display tests and takes them down again,
 * with helpers for modes, pak files and palette colours.
 */
#include "support/display.h"

#include <gtest/gtest.h>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/gfx.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/winlib.h"
#include "support/arena.h"

void GfxTest::SetUp() {
    ResetHostState();
    WinInit(HostInstance(), "Tarrowby test", winFlags_);
    ReleaseArena();
    InitMemory(4096);
    GfxInit();
}

void GfxTest::TearDown() {
    // A test may end in or out of a graphics mode, so the state is asked first.
    if (IsGraphicMode()) RestoreGraphicMode();
    GfxUninit();
    if (PakFileStatus() != 0) PakFileUninit();
    ReleaseArena();
    WindowTest::TearDown();
}

void GfxTest::EnterMode(int width, int height, int kind) {
    int16_t index = FindGraphicMode(width, height, kind);
    // A failed assertion leaves only this method, not the calling test.
    ASSERT_GE(index, 0) << width << "x" << height << " kind " << kind;
    SetGraphicMode(index, 0);
}

void GfxTest::OpenFiles(std::vector<PakSource> files) {
    HostSetDrive('C', DRIVE_FIXED, folder.path());
    std::string error;
    ASSERT_TRUE(WritePakSet(folder / "films", std::move(files), PAK_STORE_RAW, &error)) << error;
    PakFileInit();
    PakAddFile("films");
    PakFileAddDone();
}

// The entry 63, 0, 1 gives 0xFC0004; the casts drop bits shifted past eight.
uint32_t ShownColour(const uint8_t* entry) {
    return (uint32_t(uint8_t(entry[0] << 2)) << 16) | (uint32_t(uint8_t(entry[1] << 2)) << 8) |
           uint8_t(entry[2] << 2);
}
