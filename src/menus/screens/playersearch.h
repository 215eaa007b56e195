// The skill player search (MenuOption 16): the form on which the manager states the player he wants
// (position, side, region, ages, highest price, and per skill a minimum and a priority on bars); its
// exit area stores it in SearchCriteria and shows the Search List.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem PlayerSearchScreen[];

constexpr int kFormBars = 18;
struct PlayerSearchFormState {
    std::array<int16_t, kFormBars> bars{};    // what the bars are set to, of the set on show
    std::array<int16_t, kFormBars> minimum{}; // the two sets
    std::array<int16_t, kFormBars> priority{};
    std::array<int16_t, kFormBars> drawn{}; // what each bar shows, moving towards its setting
    std::array<uint8_t, kFormBars> lastDrawn{};
    int8_t position = 0, side = 4;
    int8_t region = 0; // kept by the form between visits
    int16_t maxAge = 34, minAge = 16;
    uint32_t maxPrice = 1000000, minPrice = 0;
    uint32_t repaint = 1;
};
extern PlayerSearchFormState PlayerSearchForm;

// The bar drawer of the form's animation.
void DrawFormBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);
