/*
 * Keeps ShortList, a fixed array of player numbers in which 0xFFFF marks a free place. Adding goes
 * through the membership test to refuse duplicates, and removing frees a place without moving the
 * others.
 */
#include "menus/screens/c_mn4.h"

#include <cstdio>

#include "database/screendata.h"

namespace {
constexpr uint16_t kEmptyPlace = 0xFFFF;
}

int IsOnShortList(int player) {
    for (uint16_t place : ShortList) {
        if (place != kEmptyPlace && place == player) return 1;
    }
    return 0;
}

int RemoveFromShortList(int player) {
    for (uint16_t& place : ShortList) {
        if (place != kEmptyPlace && place == player) {
            place = kEmptyPlace;
            return 1;
        }
    }
    return 0;
}

int ShortList_Add_Player(int player) {
    if (player < 0) {
        std::printf("ShortList_Add_Player(): Passed a negative player number\n");
        return 0;
    }
    // The marker value itself is refused too, since once stored it would read as a free place.
    if (player >= kEmptyPlace || IsOnShortList(player)) return 0;
    // Takes the free place with the highest index; a full list returns 0.
    for (int i = kShortListSize - 1; i >= 0; --i) {
        if (ShortList[i] == kEmptyPlace) {
            ShortList[i] = static_cast<uint16_t>(player);
            return 1;
        }
    }
    return 0;
}
