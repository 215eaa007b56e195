/*
 * Fetches 220-byte tactic records by number and finds the text ids of their names. Standard
 * tactics are read from the tactics file and checked before use; custom ones come from
 * CustomTactics or, for a match, from the side's TeamInfo. Football_LoadTeamTactic puts a side's
 * record into MatchTactics, and the other Football_ functions then hand out that live record or a
 * shared copy of it, so the load has to come first.
 */
#include "database/tactics.h"

#include <algorithm>
#include <cstring>

#include "database/bitfield.h"
#include "platform/debug.h"
#include "platform/pakfile.h"

std::array<TacticRecord, kCustomTacticCount> CustomTactics{};
int16_t HumanTacticNumber = 0;
int16_t HumanTacticOption = 0;
std::array<TacticRecord, 2> MatchTactics{};
uint16_t TextMatchLive = 0;

// Stops at the first fault. The entry is stored before its tests, so it names the faulty one;
// after a clean pass it is left at 10, the last entry.
const char* TacticRecordFault(const TacticRecord& tactic, int* entry) {
    for (int e = 0; e < kTacticEntries; ++e) {
        *entry = e;
        const uint8_t* at = tactic.data() + kTacticEntrySize * static_cast<size_t>(e);
        // Read as signed, so a stored 0xFFFF becomes -1 and fails the grid test instead of
        // counting as a large row.
        const auto word = [at](size_t field) { return static_cast<int16_t>(LoadU16(at + field)); };
        const auto onGrid = [](int16_t row, int16_t column) {
            return row >= 0 && row < kTacticGridRows && column >= 0 && column < kTacticGridColumns;
        };
        if (!onGrid(word(kTacticRow), word(kTacticColumn))) return "stands off the grid";
        if (!onGrid(word(kTacticRunRow), word(kTacticRunColumn))) return "runs off the grid";
        // The highest bands are 17 / 3 = 5 for the column and 14 / 3 = 4 for the row; the upper 4
        // bits of the row band are not tested.
        if (at[kTacticColumnBand] > (kTacticGridColumns - 1) / 3 ||
            (at[kTacticRowBand] & 0x0F) > (kTacticGridRows - 1) / 3)
            return "has a band off the grid";
        // 31 is both the mask of the low 5 bits and the mark for no feed, so 0 .. 10 and 31 pass
        // while 11 .. 30 are refused.
        const uint8_t feed = at[kTacticFeed] & kTacticNoFeed;
        if (feed != kTacticNoFeed && feed >= kTacticEntries) return "feeds no team-mate";
        if (at[kTacticShootOnSight] > 1 || at[kTacticLongBall] > 1 || at[kTacticCross] > 1)
            return "has a habit other than 0 or 1";
    }
    return nullptr;
}

void GetComputerTactics(TacticRecord& destination, int16_t tactic) {
    if (tactic < 0 || tactic >= kStandardTactics)
        FatalError("Invalid formation requested in GetComputerTactics()");
    PakFileEntry* file = PakOpenFile(kTacticsFileName);
    const uint32_t size = PakFileSize(file);
    // With the exact size known, each record lies inside the file: tactic 95 starts at 95 x 220 =
    // 20900 and ends at 21120, the file's size.
    if (size != kTacticsFileSize)
        FatalError("Error: GetComputerTactics(): '%s' is %u bytes, not %u (%d tactics of %u)\n",
                   kTacticsFileName, size, kTacticsFileSize, kStandardTactics,
                   static_cast<unsigned>(kTacticRecordSize));
    PakReadFile(destination.data(), static_cast<uint32_t>(tactic) * kTacticRecordSize, kTacticRecordSize,
                file);
    PakCloseFile(file);
    // The engines would play a place off the grid at some other place, or not at all; a record of zeros
    // (a file cleared or never written) would stand all eleven on one spot.
    if (std::all_of(destination.begin(), destination.end(), [](uint8_t b) { return b == 0; }))
        FatalError("Error: GetComputerTactics(): tactic %d of '%s' is corrupt: it is all zeros\n", tactic,
                   kTacticsFileName);
    // Records of zeros have to be caught before this, since row 0, column 0, feed 0 and habits of
    // 0 all pass here.
    int entry = 0;
    if (const char* fault = TacticRecordFault(destination, &entry))
        FatalError("Error: GetComputerTactics(): tactic %d of '%s' is corrupt: shirt %d %s\n", tactic,
                   kTacticsFileName, entry + 1, fault);
}

namespace {

// Indexed by tactic / 12, and the styles by tactic % 12: tactic 30 is formation 2 and style 6,
// texts 269 and 708.
constexpr std::array<int16_t, kFormationCount> kFormationTexts = {267, 268, 269, 270, 271, 272, 583, 584};
constexpr std::array<int16_t, kTacticStyles> kStyleTexts = {702, 703, 704, 705, 706,  707,
                                                            708, 709, 710, 711, 1305, 1306};
constexpr std::array<int16_t, kCustomTacticCount> kCustomTexts = {1302, 1303, 1304, 1320, 1321, 1322,
                                                                  1323, 1324, 1325, 1326, 1327, 1329};
// Two separate buffers, so a call of GetTactic leaves the record from Football_CopyTeamTactic
// alone, and the reverse.
TacticRecord g_tacticBuffer{};
TacticRecord g_tacticCopy{};

void CheckTacticNumber(int16_t tactic, const char* caller) {
    if (tactic < 0 || tactic > kLastTacticNumber)
        FatalError("Error: %s(): invalid tactic %d\n", caller, tactic);
}

} // namespace

int16_t FormationName(int16_t tactic) {
    CheckTacticNumber(tactic, "FormationName");
    if (tactic >= kFirstCustomTactic) return kCustomTexts[size_t(tactic - kFirstCustomTactic)];
    return kFormationTexts[size_t(tactic / kTacticStyles)];
}

int16_t TacticName(int16_t tactic) {
    CheckTacticNumber(tactic, "TacticName");
    if (tactic >= kFirstCustomTactic) return -1;
    return kStyleTexts[size_t(tactic % kTacticStyles)];
}

// Changes made through the pointer last for a custom tactic but are lost for a standard one, which
// is read from the file again on each call.
TacticRecord* GetTactic(int16_t tactic) {
    CheckTacticNumber(tactic, "GetTactic");
    if (tactic >= kFirstCustomTactic) return &CustomTactics[size_t(tactic - kFirstCustomTactic)];
    GetComputerTactics(g_tacticBuffer, tactic);
    return &g_tacticBuffer;
}

// Looks at the row of the first entry alone; -1 can serve as the mark because rows on the grid
// start at 0.
bool CustomTacticEmpty(const TacticRecord& tactic) {
    return int16_t(LoadU16(tactic.data() + kTacticRow)) == -1;
}

void Football_LoadTeamTactic(int16_t side) {
    const uint8_t* team = GetTeamInfo(GetEnterGameInfo(), side);
    const auto tactic = static_cast<int16_t>(LoadU16(team + kTeamTactic));
    TacticRecord& live = MatchTactics[static_cast<size_t>(side & 1)];
    if (tactic >= 0 && tactic < kStandardTactics) {
        GetComputerTactics(live, tactic);
    } else if (tactic >= kStandardTactics && tactic <= kLastTacticNumber) {
        // The copy leaves the TeamInfo's record untouched by later changes to the live one. Tactic
        // 98 is the third custom record, 440 bytes in.
        std::memcpy(live.data(),
                    team + kTeamCustomTactics +
                        kTacticRecordSize * static_cast<size_t>(tactic - kStandardTactics),
                    kTacticRecordSize);
    } else {
        FatalError("Football_LoadTeamTactic(): invalid tactic %d", tactic);
    }
}

TacticRecord* Football_CopyTeamTactic(int16_t side) {
    g_tacticCopy = MatchTactics[static_cast<size_t>(side & 1)];
    return &g_tacticCopy;
}

TacticRecord* Football_GetTeamTactic(int16_t side) {
    return &MatchTactics[static_cast<size_t>(side & 1)];
}
