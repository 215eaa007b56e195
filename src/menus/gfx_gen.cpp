#include "menus/gfx_gen.h"

#include <array>

#include "database/bitfield.h"
#include "platform/debug.h"

namespace {

struct Place {
    int8_t row;    // across, 0 the left touchline as the side attacks
    int8_t column; // depth from the own goal
};

// Until the tactics file exists every style of a formation stands as the formation does. Shirts 2 and 3
// are the right and the left back, 7 and 11 the left and the right wide man, as the team selection
// places them in formations 0 to 5.
constexpr Place kGoalkeeper = {7, 0};
constexpr std::array<std::array<Place, kTacticEntries - 1>, kFormationCount> kFormationPlaces = {{
    {{{12, 3}, {2, 3}, {8, 8}, {5, 2}, {9, 2}, {1, 9}, {6, 8}, {5, 14}, {9, 14}, {13, 9}}},   // 4-4-2
    {{{13, 4}, {1, 4}, {7, 2}, {4, 2}, {10, 2}, {3, 9}, {7, 8}, {5, 14}, {9, 14}, {11, 9}}},  // 5-3-2
    {{{4, 2}, {7, 2}, {10, 2}, {5, 8}, {9, 8}, {1, 7}, {7, 10}, {5, 14}, {9, 14}, {13, 7}}},  // 3-5-2
    {{{12, 3}, {2, 3}, {7, 7}, {5, 2}, {9, 2}, {4, 9}, {10, 9}, {2, 13}, {7, 15}, {12, 13}}}, // 4-3-3
    {{{13, 7}, {1, 7}, {7, 2}, {4, 2}, {10, 2}, {2, 13}, {5, 9}, {9, 9}, {7, 15}, {12, 13}}}, // 3-4-3
    {{{12, 3}, {2, 3}, {7, 6}, {5, 2}, {9, 2}, {1, 9}, {5, 10}, {9, 10}, {7, 15}, {13, 9}}},  // 4-5-1
    {{{13, 4}, {1, 4}, {7, 2}, {4, 2}, {10, 2}, {2, 9}, {5, 8}, {9, 8}, {7, 15}, {12, 9}}},   // 5-4-1
    {{{12, 3}, {2, 3}, {5, 8}, {5, 2}, {9, 2}, {1, 13}, {9, 8}, {5, 15}, {9, 15}, {13, 13}}}, // 4-2-4
}};

void WriteEntry(uint8_t* entry, Place place) {
    entry[kTacticColumnBand] = static_cast<uint8_t>(place.column / 3);
    entry[kTacticRowBand] = static_cast<uint8_t>(place.row / 3);
    entry[2] = entry[3] = entry[4] = 0;
    StoreU16(entry + kTacticRow, static_cast<uint16_t>(place.row));
    StoreU16(entry + kTacticColumn, static_cast<uint16_t>(place.column));
    StoreU16(entry + kTacticRunRow, static_cast<uint16_t>(place.row));
    StoreU16(entry + kTacticRunColumn, static_cast<uint16_t>(place.column));
    StoreU32(entry + kTacticFeed, kTacticNoFeed);
    entry[kTacticShootOnSight] = 0;
    entry[kTacticLongBall] = 0;
    entry[kTacticCross] = 0;
}

} // namespace

void GetComputerTactics(TacticRecord& destination, int16_t tactic) {
    if (tactic < 0 || tactic >= kStandardTactics)
        FatalError("Invalid formation requested in GetComputerTactics()");
    const auto& places = kFormationPlaces[static_cast<size_t>(tactic / kTacticStyles)];
    WriteEntry(destination.data(), kGoalkeeper);
    for (int k = 1; k < kTacticEntries; ++k)
        WriteEntry(destination.data() + kTacticEntrySize * static_cast<size_t>(k),
                   places[static_cast<size_t>(k - 1)]);
}
