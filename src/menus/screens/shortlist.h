// The human managers' short list of players they are interested in, shared by the search screens, the
// bid and contract screens, and the Short List screen (MenuOption 18), which shows it twelve rows at a
// time sorted by a column the manager clicks.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

int IsOnShortList(int player);
int RemoveFromShortList(int player);
int ShortList_Add_Player(int player);

extern const MenuItem ShortListScreen[];

constexpr int kShortListRows = 12;
extern int16_t ShortListTop;        // 0, 12, 24 or 28 and the values reached from them
extern uint8_t ShortListRemoveMode; // 0 on each entry
// The name click: Player Data of the row's player, or in remove mode his place emptied.
int16_t Func_SelectPlayer(MenuHotspot* hotspot);
// The ShortList in the order of the sort keys set, empty places last.
void SortShortList();

struct ShortListRowDisplay {
    std::array<int16_t, kShortListRows> name, badge, side, age, club, nationality, bid;
    std::array<int32_t, kShortListRows> value;
};
extern ShortListRowDisplay ShortListRows;
