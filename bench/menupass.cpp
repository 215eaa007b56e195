// One drawing pass of a screen of 150 items in 16 bits from the game's own menu graphics: the
// header, twelve rows of a list of eight items each and the items around it, redrawn over the
// fixed picture and presented. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/screens/mainmenu.h"

namespace {

constexpr int kRows = 12;
std::array<int16_t, kRows> g_names{};
std::array<int16_t, kRows> g_ages{};
std::array<int32_t, kRows> g_values{};
std::array<int16_t, kRows> g_icons{};
std::array<char[12], kRows> g_clubs{};

int16_t Click(MenuHotspot*) {
    return kMenuStay;
}

void Init() {
    SetScreenHeader(2);
    for (int r = 0; r < kRows; ++r) {
        g_names[size_t(r)] = int16_t(700 + r);
        g_ages[size_t(r)] = int16_t(18 + r);
        g_values[size_t(r)] = 250000 * (r + 1);
        g_icons[size_t(r)] = int16_t(92 + r % 4);
        std::snprintf(g_clubs[size_t(r)], sizeof g_clubs[0], "Club %d", r);
    }
}

const char* const kClubs[kRows] = {g_clubs[0], g_clubs[1], g_clubs[2], g_clubs[3], g_clubs[4],  g_clubs[5],
                                   g_clubs[6], g_clubs[7], g_clubs[8], g_clubs[9], g_clubs[10], g_clubs[11]};

const MenuItem kRow[] = {
    {kItemSpecial, 0, 0, 560, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemIconVar, 4, 2, kAlignLeftTop, 2, g_icons.data(), nullptr},
    {kItemTextIdVar, 30, 2, kAlignLeftTop, 2, g_names.data(), MenuClickHandler(Click)},
    {kItemI16, 250, 2, kAlignLeftTop, 2, g_ages.data(), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 420, 2, 7, 4, g_values.data(), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemStringVar, 440, 2, kAlignLeftTop, 8, kClubs, MenuClickHandler(Click)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// The init item, the background, the header (6 items), the marker, 12 rows of 8, 44 more and the exit:
// 152 items drawn a pass.
std::array<MenuItem, 51> MakeSet() {
    std::array<MenuItem, 51> set{};
    size_t n = 0;
    set[n++] = {kItemInit, 0, 0, 0, 0, MenuHandler(Init), nullptr};
    set[n++] = {kItemBackground, 0, 0, 0, 0, 0, nullptr};
    set[n++] = {kItemList, 0, 0, 1, 0, StandardHeader, nullptr};
    set[n++] = {kItemStatic, 0, 0, 0, 0, 0, nullptr};
    set[n++] = {kItemList, 40, 80, kRows, 22, kRow, nullptr};
    for (int i = 0; i < 44; ++i) {
        const int16_t x = int16_t(40 + (i % 4) * 140), y = int16_t(360 + (i / 4) * 10);
        switch (i % 4) {
            case 0: set[n++] = {kItemTextId, x, y, kAlignLeftTop, 0, 745, MenuClickHandler(Click)}; break;
            case 1: set[n++] = {kItemNumber, x, y, kAlignLeftTop, 0, i, nullptr}; break;
            case 2: set[n++] = {kItemIcon, x, y, kAlignLeftTop, 0, 110 + i, MenuClickHandler(Click)}; break;
            default: set[n++] = {kItemButton, x, y, 100, 10, 249, MenuClickHandler(Click)}; break;
        }
    }
    set[n++] = {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Click)};
    set[n++] = {kItemEnd, 0, 0, 0, 0, nullptr, nullptr};
    return set;
}

void BM_MenuPass(benchmark::State& state) {
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    StartMenuDisplay(TB_GAME_DIR, false);
    InitMenuTables();
    static const std::array<MenuItem, 51> set = MakeSet();
    PushMenuSet(set.data());
    DrawMenuPass(kMenuEnterAfresh); // the fixed picture, the fonts and icons loaded once
    DrawMenuPass(kMenuRedraw);
    for (auto _ : state) DrawMenuPass(kMenuRedraw);
    state.counters["hotspots"] = double(MenuHotspots().size());
    FreeMenuTables();
    StopMenuDisplay();
}

BENCHMARK(BM_MenuPass)->Unit(benchmark::kMicrosecond);

} // namespace
