// The skill slider search, a screen that no MenuOption selects and no handler runs: five columns, each a
// chosen skill with a weight slider, an age and a price range slider, three cycling choices (position,
// side, transfer status), a 16-row player list and a short-list mode. Nothing fills its list; the init
// only sorts it, and its rows show what their display variables hold.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem SliderSearchScreen[];

constexpr int kSliderColumns = 5;
constexpr int kSliderListPlaces = 7000;
constexpr int kSliderRows = 16;
constexpr int16_t kSliderLastTop = 6967;
// The skill list: the 18 skills in TextId order ("Keeping" .. "Leadership"), then "NONE".
constexpr int16_t kSliderSkillNone = 18;
// A column without a skill: its slider is locked.
constexpr int16_t kSliderLocked = 2;

struct SliderSearchState {
    std::array<int16_t, kSliderColumns> skill{};
    std::array<int16_t, kSliderColumns> weight{}; // 0 .. 100
    std::array<int16_t, kSliderColumns> flag{};   // kSliderLocked: no skill, the slider locked
    int16_t ageHigh = 80, ageLow = 20;
    int16_t priceHigh = 80, priceLow = 20;
    int16_t position = 4, side = 4, status = 4; // into their choice tables, 4 "ANY"
    uint8_t shortListMode = 0;
    int16_t top = 0; // the list's first row, in steps of 16
    uint8_t rebuild = 0;
    int16_t manager = -1; // of ClubOnShow
    std::array<int16_t, kSliderListPlaces> list{};
};
extern SliderSearchState SliderSearch;

// A price slider's amount: its value cubed, times 10 (80 gives 5,120,000, 20 gives 80,000).
int32_t SliderPrice(int16_t value);
// The range's lower amount, which is 0 while its slider is below 2.
int32_t SliderLowerPrice(int16_t value);
// An age slider's age: 16 + value x 24 / 100.
int16_t SliderAge(int16_t value);
