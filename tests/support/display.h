// Tests of the display: a window, the memory arena and the graphics module up; films in a pak set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/pakwrite.h"
#include "platform/winlib.h"
#include "support/host.h"
#include "support/tempdir.h"

class GfxTest : public WindowTest {
protected:
    explicit GfxTest(uint32_t winFlags = WIN_FLAG_WINDOWED) : winFlags_(winFlags) {}
    void SetUp() override;
    void TearDown() override;
    // Enters the mode of that size and kind (the test fails when there is none).
    void EnterMode(int width, int height, int kind);
    // Makes the folder drive C: and opens one pak set there holding the files as they are.
    void OpenFiles(std::vector<PakSource> files);

    TempDir folder;

private:
    uint32_t winFlags_;
};

// 6-bit palette components as the screen shows them (v << 2), as 0x00RRGGBB.
uint32_t ShownColour(const uint8_t* entry);
