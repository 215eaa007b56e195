// The standard tactics read from their file, and the running match's tactics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/fatal.h"
#include "support/tactics.h"
#include "support/tempdir.h"

namespace {

// Reads four records back through GetComputerTactics and compares each with the bytes at n * 220
// in the file. The compare covers the whole record, so a shifted offset or a partial copy fails
// it.
TEST(StandardTactics, TacticNIsTheFilesRecordAtNTimes220) {
    // Each record marked with its number in a byte no engine reads.
    std::vector<uint8_t> file = StandardTacticsFile();
    // Without the mark, two records with equal contents would hide a read from the wrong place.
    // Record 47 carries its 47 at byte 47 * 220 + 3 = 10343.
    for (size_t n = 0; n < size_t(kStandardTactics); ++n) file[n * kTacticRecordSize + 3] = uint8_t(n);
    // A named local lives to the end of the test; an unnamed temporary would be destroyed at the
    // semicolon, before the reads below.
    const StandardTacticsScope tactics(file);
    // 0 and 95 are the two ends of the file, and 1 is the first number for which the record size
    // matters.
    for (int16_t n : {0, 1, 47, 95}) {
        TacticRecord t{};
        // Filled with a pattern first, so bytes the call failed to write show up as a mismatch.
        t.fill(0xEE);
        GetComputerTactics(t, n);
        EXPECT_TRUE(std::equal(t.begin(), t.end(), file.begin() + n * static_cast<long>(kTacticRecordSize)))
            << n;
    }
}

// 96 is the first number past the end. 107 is a number a team may hold for a custom tactic (96 +
// 11), but this call serves the standard ones only.
TEST(StandardTactics, OnlyNinetySixExist) {
    const StandardTacticsScope tactics;
    TacticRecord t{};
    for (int16_t n : {96, 107, -1})
        EXPECT_FATAL(GetComputerTactics(t, n), "Invalid formation requested in GetComputerTactics\\(\\)");
}

// A tactics file the game cannot play from ends the run with an error that names it.
TEST(StandardTactics, AShortLongOrCorruptFileEndsTheRunNamingIt) {
    struct Case {
        const char* what;
        // Works on the file in place and may resize it, which the two length cases need.
        std::function<void(std::vector<uint8_t>&)> change;
        int16_t tactic;
        const char* message;
    };
    // The inner lambda captures by copy because at and value are gone by the time a case calls it.
    // A value of -1 is stored as 0xFFFF.
    const auto word = [](size_t at, int value) {
        return [=](std::vector<uint8_t>& f) { StoreU16(f.data() + at, uint16_t(value)); };
    };
    const size_t tactic9 = 9 * kTacticRecordSize;
    // Messages are regular expressions, so brackets and backslashes are escaped. Entries count
    // from 0 and shirts from 1: kTacticEntrySize * 4 is shirt 5. Cutting to 95 records leaves 95 *
    // 220 = 20900 bytes.
    const std::vector<Case> cases = {
        {"cut short", [](std::vector<uint8_t>& f) { f.resize(kTacticRecordSize * 95); }, 0,
         "'tactics\\\\tactics.dat' is 20900 bytes, not 21120 \\(96 tactics of 220\\)"},
        {"too long", [](std::vector<uint8_t>& f) { f.push_back(0); }, 0, "is 21121 bytes, not 21120"},
        {"a row off the grid", word(tactic9 + kTacticEntrySize * 4 + kTacticRow, 15), 9,
         "GetComputerTactics\\(\\): tactic 9 of 'tactics\\\\tactics.dat' is corrupt: shirt 5 stands off the "
         "grid"},
        {"a column off the grid", word(tactic9 + kTacticEntrySize * 4 + kTacticColumn, 18), 9,
         "shirt 5 stands off the grid"},
        {"a run off the grid", word(tactic9 + kTacticEntrySize * 10 + kTacticRunRow, -1), 9,
         "shirt 11 runs off the grid"},
        {"a row band off the grid", [&](std::vector<uint8_t>& f) { f[tactic9 + kTacticRowBand] = 0x35; }, 9,
         "shirt 1 has a band off the grid"},
        {"a feed to nobody",
         [&](std::vector<uint8_t>& f) { f[tactic9 + kTacticEntrySize + kTacticFeed] = 12; }, 9,
         "shirt 2 feeds no team-mate"},
        {"a habit of 2",
         [&](std::vector<uint8_t>& f) { f[tactic9 + kTacticEntrySize + kTacticLongBall] = 2; }, 9,
         "shirt 2 has a habit other than 0 or 1"},
        // Every place, run and band of it is on the grid, but all eleven stand on one spot.
        {"a tactic of zeros",
         [&](std::vector<uint8_t>& f) { std::fill_n(f.begin() + long(tactic9), kTacticRecordSize, 0); }, 9,
         "GetComputerTactics\\(\\): tactic 9 of 'tactics\\\\tactics.dat' is corrupt: it is all zeros"},
        {"a file of zeros", [](std::vector<uint8_t>& f) { std::fill(f.begin(), f.end(), 0); }, 0,
         "tactic 0 of 'tactics\\\\tactics.dat' is corrupt: it is all zeros"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's damage does not carry into the next.
        std::vector<uint8_t> file = StandardTacticsFile();
        c.change(file);
        const StandardTacticsScope tactics(file);
        TacticRecord t{};
        EXPECT_FATAL(GetComputerTactics(t, c.tactic), c.message) << c.what;
        // Only the corrupt record is refused.
        if (c.tactic != 0) {
            // Tactic 9 is corrupt here and tactic 0 must still load, so a record is checked when
            // it is asked for. The cases with tactic 0 are skipped, as there that is the one
            // refused.
            GetComputerTactics(t, 0);
            // t started as zeros, so the 7 can only have come from the record.
            EXPECT_EQ(LoadU16(t.data() + kTacticRow), 7u) << c.what;
        }
    }
    // The upper bits of a band and of the feed are the record's own, carried and not read.
    std::vector<uint8_t> file = StandardTacticsFile();
    // The OR leaves the low four bits as they were, so the band itself stays on the grid; the 0x35
    // case above changed those low bits.
    file[tactic9 + kTacticRowBand] |= 0xF0;
    file[tactic9 + kTacticFeed + 1] = 0xFF;
    const StandardTacticsScope tactics(file);
    TacticRecord t{};
    GetComputerTactics(t, 9);
    EXPECT_TRUE(std::equal(t.begin(), t.end(), file.begin() + static_cast<long>(tactic9)));
}

TEST(StandardTactics, WithoutTheFileThePakSystemNamesIt) {
    std::vector<uint8_t> none;
    TempDir dir;
    std::string error;
    // The set holds a different tactics file, so the paks open normally and only the wanted entry
    // is absent.
    ASSERT_TRUE(WritePakSet(dir / "other", {{"tactics\\other.dat", {1, 2, 3}}}, PAK_STORE_RAW, &error))
        << error;
    // Memory comes first, then the drive, then the pak system, and the pak is added before
    // PakFileAddDone closes the list. Only then is the tactic asked for.
    EXPECT_FATAL(
        {
            InitMemory(64);
            HostSetDrive('T', DRIVE_FIXED, dir.path());
            PakFileInit();
            PakAddFile("T:\\other");
            PakFileAddDone();
            TacticRecord t{};
            GetComputerTactics(t, 0);
        },
        "file 'TACTICS\\\\TACTICS.DAT' not found");
}

// A team's tactic number picks the source: 0 to 95 is a standard record, and from 96 on it is the
// team's own record at number - 96. Loading copies it into MatchTactics at the side's index.
TEST(MatchTactics, EachSideLoadsItsStandardOrCustomTactic) {
    const StandardTacticsScope tactics;
    uint8_t* info = ResetEnterGameInfo();
    uint8_t* team1 = GetTeamInfo(info, 1);
    StoreU16(GetTeamInfo(info, 0) + kTeamTactic, 37);
    // 107 - 96 = 11, so the custom record is the one 11 * 220 = 2420 bytes into the team's custom
    // tactics, filled on the next line.
    StoreU16(team1 + kTeamTactic, 96 + 11);
    std::memset(team1 + kTeamCustomTactics + 11 * kTacticRecordSize, 0x3C, kTacticRecordSize);
    Football_LoadTeamTactic(0);
    Football_LoadTeamTactic(1);
    TacticRecord standard{};
    GetComputerTactics(standard, 37);
    EXPECT_EQ(MatchTactics[0], standard);
    TacticRecord custom;
    custom.fill(0x3C);
    EXPECT_EQ(MatchTactics[1], custom);

    // The copy is one shared buffer; the live record is the match's own.
    TacticRecord* copy = Football_CopyTeamTactic(0);
    EXPECT_EQ(*copy, standard);
    // The same address now holds the other side's tactic. A caller who needs both at once must
    // keep its own copy of the first.
    EXPECT_EQ(Football_CopyTeamTactic(1), copy);
    EXPECT_EQ(*copy, custom);
    (*copy)[0] = 0;
    // A write to the shared copy must not reach the match, while the write through
    // Football_GetTeamTactic below must.
    EXPECT_EQ(MatchTactics[1], custom);
    (*Football_GetTeamTactic(1))[0] = 0;
    EXPECT_EQ(MatchTactics[1][0], 0);

    // 108 would be custom record 12, one past the highest accepted above.
    StoreU16(team1 + kTeamTactic, 108);
    EXPECT_FATAL(Football_LoadTeamTactic(1), "Football_LoadTeamTactic\\(\\): invalid tactic 108");
    // The stored number is read as signed, so 0xFFFF is reported as -1.
    StoreU16(team1 + kTeamTactic, 0xFFFF);
    EXPECT_FATAL(Football_LoadTeamTactic(1), "Football_LoadTeamTactic\\(\\): invalid tactic -1");
}

} // namespace
