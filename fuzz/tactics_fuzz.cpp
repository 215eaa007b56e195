// Any bytes as a standard tactic record: whatever the game's check accepts has every place and run on
// the grid, its bands inside it, a feed to a team-mate or none and habits of 0 or 1.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "database/bitfield.h"
#include "database/tactics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TacticRecord record{};
    std::memcpy(record.data(), data, size < record.size() ? size : record.size());
    int entry = -1;
    const char* fault = TacticRecordFault(record, &entry);
    if (fault != nullptr) {
        if (entry < 0 || entry >= kTacticEntries || std::strlen(fault) == 0) std::abort();
        return 0;
    }
    for (int e = 0; e < kTacticEntries; ++e) {
        const uint8_t* at = record.data() + kTacticEntrySize * size_t(e);
        for (size_t field : {kTacticRow, kTacticRunRow}) {
            const auto v = int16_t(LoadU16(at + field));
            if (v < 0 || v >= kTacticGridRows) std::abort();
        }
        for (size_t field : {kTacticColumn, kTacticRunColumn}) {
            const auto v = int16_t(LoadU16(at + field));
            if (v < 0 || v >= kTacticGridColumns) std::abort();
        }
        const int feed = at[kTacticFeed] & 31;
        if (at[kTacticColumnBand] > 5 || (at[kTacticRowBand] & 15) > 4 || (feed > 10 && feed != 31))
            std::abort();
        if (at[kTacticShootOnSight] > 1 || at[kTacticLongBall] > 1 || at[kTacticCross] > 1) std::abort();
    }
    return 0;
}
