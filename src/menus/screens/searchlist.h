// The transfer search: the criteria the three search screens share, the scan of every full player
// against them, and the Search List (MenuOption 28) that shows the found players fifteen rows at a
// time; its test screen (29), which nothing opens. SearchScreenSet gives every screen of the search
// group by its MenuOption.
#pragma once

#include <array>
#include <cstdint>

#include "database/player.h"
#include "menus/exmenu.h"

// The set of a search screen's MenuOption (15, 16, 18, 28, 29, 31, 42, 48); null for any other.
const MenuItem* SearchScreenSet(int16_t option);

constexpr int kSearchSkills = 18;
struct SearchCriteriaRecord {
    uint8_t ShowPriorities = 0; // the skill player search shows 0 the minimum set, 1 the priority set
    uint16_t Position = 0;      // into PositionChoiceTable
    uint16_t Side = 4;          // into SideChoiceTable
    int16_t MaxAge = 34;        // a listed player is strictly younger
    int16_t MinAge = 16;        // and strictly older
    uint32_t MaxPrice = 1000000;
    uint32_t MinPrice = 0;
    uint16_t Region = 0; // 0 domestic, 1 European, 2 world, 3 any
    std::array<int16_t, kSearchSkills> Priority{};
    std::array<int16_t, kSearchSkills> Minimum{}; // per skill of TacticalSkillOrder
};
// Kept for the run, not saved.
extern SearchCriteriaRecord SearchCriteria;

constexpr int kChoices = 5;
constexpr int16_t kChoiceAny = 4;
extern const std::array<uint16_t, kChoices> PositionChoiceTable; // by position type, then "ANY"
extern const std::array<uint16_t, kChoices> SideChoiceTable;     // Left, Centre, Right, Both, "ANY"
extern const std::array<uint16_t, kChoices> StatusChoiceTable;   // TX, LN, Unsettled, Expiring, "ANY"

// 0 domestic, 1 European, 2 world.
int16_t NationalityRegion(int32_t code);

constexpr int kSearchRows = 15;
extern std::array<int16_t, kMaxFullPlayers> SearchList; // the found players, -1 after the last
extern int16_t SearchListTop;
extern uint8_t SearchSortKey;
extern uint8_t SearchDataColumn; // 0 age, 1 contract, 2 nationality, 3 average performance
extern int8_t SearchTypeChoice, SearchSideChoice, SearchStatusChoice;
extern uint8_t SearchRebuild;
extern int16_t SearchFirstEntry;
extern uint8_t SearchShortListMode, SearchCompareMode;
extern int32_t MoneyAvailable;

// Every full player from number 4 tested against SearchCriteria and the status choice, the found ones
// given their CustomScore and listed, the list sorted by SortKeyList; answers how many were found. The
// rest of SearchList is left as it was.
int16_t ScanSearchList();
// The page down's step: from the top given, the top it moves to (the same when no page follows).
int16_t SearchPageDown(int16_t top);
// The club column of a found player's row: "Free Agent" for no club (and for the code 250, which
// names no club), the team abroad for 252, else his club's name.
int16_t SearchClubTextId(int16_t player);

extern const MenuItem SearchListScreen[];
extern const MenuItem SearchTestScreen[];

struct SearchRowDisplay {
    std::array<int16_t, kSearchRows> name, side, club, division, badge, listed, dataText, dataNumber;
    std::array<int32_t, kSearchRows> wage, value;
};
extern SearchRowDisplay SearchRows;
