// The game folder's data for a benchmark that saves, its saved games kept in a folder of its own.
#pragma once

#include "headless/environment.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "support/tempdir.h"

struct SavesApart {
    TempDir saves;
    SavesApart() {
        HeadlessStartUp(TB_GAME_DIR);
        HostSetDrive('C', DRIVE_FIXED, saves.path());
        HostMakeDirectory("SaveData");
    }
};
