/*
 * Turns the text of the standard tactics into fixed-size binary records, prints records back as
 * that text, and collects the rules a record breaks. Writer, printer and checks find a field
 * through the same entry offsets, so a layout change must reach all of them together. The parser
 * stops at the first bad line, while the checks run on and gather what they find. The full check
 * loads the records through the game's reader, judges each by itself for placing and style, and
 * then compares the styles of a formation once the records are all loaded.
 */
#include "tactics/tacticsfile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <sstream>
#include <utility>

#include "database/bitfield.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "season/teamselection.h"

namespace {

constexpr int kFields = 9; // shirt, row, column, run row, run column, feed, three habits

// Entries count from 0 while the text counts shirts from 1, so shirt 1 is entry 0 and the offset
// is relative to the start of one record.
size_t At(int entry, size_t field) {
    return kTacticEntrySize * static_cast<size_t>(entry) + field;
}

// The signed cast brings a stored 0xFFFF back as -1, so a place off the grid stays negative for
// the checks instead of turning into 65535.
int16_t Word(const TacticRecord& record, int entry, size_t field) {
    return static_cast<int16_t>(LoadU16(record.data() + At(entry, field)));
}

// The words of a line, its comment left out.
void SplitLine(const std::string& line, std::vector<std::string>& fields) {
    // Without a '#', find gives npos and substr keeps the whole line. Reading by words also drops
    // a carriage return at the end, which matters because the tool opens the text in binary mode.
    std::istringstream in(line.substr(0, line.find('#')));
    fields.clear();
    for (std::string f; in >> f;) fields.push_back(f);
}

// Six characters are enough for "-32768" and too few to overflow a long. A lone "-" makes stol
// throw, and "12a" fails because only two of its three characters are used. The value may already
// be overwritten when the answer is false, so callers must not use it then.
bool Number(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.size() > 6) return false;
    size_t used = 0;
    try {
        value = std::stol(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && value >= low && value <= high;
}

} // namespace

// Walks the lines with two counters, the current tactic and how many of its shirts are read; each
// line must be the one they expect next. On false the buffer has its full size but is only partly
// filled, so it must not be written out. The error pointer must not be null.
bool ParseTacticsText(const std::string& text, std::vector<uint8_t>& file, std::string* error) {
    file.assign(kTacticsFileSize, 0);
    std::istringstream in(text);
    // Starting with a full count of shirts lets the first "tactic 0" pass the same test that makes
    // later headings wait for shirt 11.
    int tactic = -1, shirt = kTacticEntries; // the last line read
    int lineNumber = 0;
    const auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    std::vector<std::string> f;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        SplitLine(line, f);
        // Blank and comment lines are skipped after the count has gone up, so an error names the
        // line an editor shows.
        if (f.empty()) continue;
        long value = 0;
        if (f[0] == "tactic") {
            if (shirt != kTacticEntries)
                return fail("tactic " + std::to_string(tactic) + " ends before shirt 11");
            // Asking for exactly the next number refuses gaps, repeats and a wrong order at once.
            if (f.size() != 2 || !Number(f[1], 0, kStandardTactics - 1, value) || value != tactic + 1)
                return fail("expected \"tactic " + std::to_string(tactic + 1) + "\"");
            tactic = static_cast<int>(value);
            shirt = 0;
            continue;
        }
        // This must come before the twelfth-shirt test: the shirt count starts full, so a stray
        // first line would otherwise be blamed on tactic -1.
        if (tactic < 0) return fail("a shirt before the first \"tactic\"");
        if (shirt == kTacticEntries) return fail("a twelfth shirt in tactic " + std::to_string(tactic));
        if (f.size() != kFields)
            return fail("expected shirt, row, column, run row, run column, feed, shoot, long, cross");
        if (!Number(f[0], 1, kTacticEntries, value) || value != shirt + 1)
            return fail("expected shirt " + std::to_string(shirt + 1));
        // Here the tactic is at least 0 and the shirt count at most 10, so the entry lies inside
        // the buffer sized at the start.
        uint8_t* entry = file.data() + kTacticRecordSize * static_cast<size_t>(tactic) + At(shirt, 0);
        std::array<long, 4> place{};
        for (size_t k = 0; k < place.size(); ++k)
            if (!Number(f[1 + k], -32768, 32767, place[k]))
                return fail("\"" + f[1 + k] + "\" is no 16-bit number");
        // The file holds the fed man as an entry number, one below his shirt: "10" is stored as 9,
        // and "-" as 31 for nobody.
        long feed = kTacticNoFeed;
        if (f[5] != "-") {
            if (!Number(f[5], 1, kTacticEntries, feed)) return fail("the feed is a shirt 1 to 11 or \"-\"");
            --feed;
        }
        std::array<long, 3> habits{};
        for (size_t k = 0; k < habits.size(); ++k)
            if (!Number(f[6 + k], 0, 255, habits[k]))
                return fail("\"" + f[6 + k] + "\" is no habit of 0 to 255");
        // The bands of a place off the grid are left 0; the check refuses the place itself.
        if (place[1] >= 0) entry[kTacticColumnBand] = static_cast<uint8_t>(place[1] / 3);
        // Row 14 gives band 4. Row 48 would give 16, which the mask cuts to 0; TacticRuleFaults
        // then reports that the band does not match.
        if (place[0] >= 0) entry[kTacticRowBand] = static_cast<uint8_t>((place[0] / 3) & 0x0F);
        StoreU16(entry + kTacticRow, static_cast<uint16_t>(place[0]));
        StoreU16(entry + kTacticColumn, static_cast<uint16_t>(place[1]));
        StoreU16(entry + kTacticRunRow, static_cast<uint16_t>(place[2]));
        StoreU16(entry + kTacticRunColumn, static_cast<uint16_t>(place[3]));
        StoreU32(entry + kTacticFeed, static_cast<uint32_t>(feed));
        entry[kTacticShootOnSight] = static_cast<uint8_t>(habits[0]);
        entry[kTacticLongBall] = static_cast<uint8_t>(habits[1]);
        entry[kTacticCross] = static_cast<uint8_t>(habits[2]);
        ++shirt;
    }
    // Also catches an empty text, where the tactic is still -1, and a last tactic cut short, which
    // no later heading would reveal.
    if (tactic != kStandardTactics - 1 || shirt != kTacticEntries)
        return fail("the text ends before tactic 95's shirt 11");
    return true;
}

// Prints whole records only: a remainder too short for a record is left out, and an empty file
// gives an empty string.
std::string FormatTacticsText(const std::vector<uint8_t>& file) {
    std::string out;
    char line[128];
    for (int n = 0; n < kStandardTactics && size_t(n + 1) * kTacticRecordSize <= file.size(); ++n) {
        TacticRecord record;
        std::copy_n(file.begin() + n * static_cast<long>(kTacticRecordSize), kTacticRecordSize,
                    record.begin());
        // The names and column titles stand behind '#', so ParseTacticsText drops them and the
        // printed text can be read back.
        std::snprintf(line, sizeof line,
                      "%stactic %d  # %s %s\n#  shirt row col  run     feed  shoot long cross\n",
                      n == 0 ? "" : "\n", n, GetText(FormationName(static_cast<int16_t>(n))),
                      GetText(TacticName(static_cast<int16_t>(n))));
        out += line;
        for (int e = 0; e < kTacticEntries; ++e) {
            const uint8_t* entry = record.data() + At(e, 0);
            // Only the low five bits count: 31 prints as "-", 9 as shirt 10.
            const uint8_t feed = entry[kTacticFeed] & kTacticNoFeed;
            const std::string fed = feed == kTacticNoFeed ? "-" : std::to_string(feed + 1);
            std::snprintf(line, sizeof line, "   %2d   %3d %3d  %3d %3d   %-2s    %d    %d    %d\n", e + 1,
                          Word(record, e, kTacticRow), Word(record, e, kTacticColumn),
                          Word(record, e, kTacticRunRow), Word(record, e, kTacticRunColumn), fed.c_str(),
                          entry[kTacticShootOnSight], entry[kTacticLongBall], entry[kTacticCross]);
            out += line;
        }
    }
    return out;
}

// Goes on after a fault, so one call can return several for the same shirt. An entry of -1 marks a
// fault of the whole tactic, reported without a shirt.
std::vector<std::string> TacticRuleFaults(int16_t tactic, const TacticRecord& record) {
    std::vector<std::string> faults;
    const auto fault = [&](int entry, const std::string& why) {
        faults.push_back("tactic " + std::to_string(tactic) +
                         (entry < 0 ? std::string() : " shirt " + std::to_string(entry + 1)) + ": " + why);
    };
    const int formation = tactic / kTacticStyles;
    // "4-4-2": four in the defence (column bands 0 and 1), four in midfield (2, 3), two up front (4, 5).
    const std::string name = GetText(FormationName(tactic));
    std::array<int, 3> wanted{}, lines{};
    if (name.size() != 5 || name[1] != '-' || name[3] != '-') {
        fault(-1, "the formation's name \"" + name + "\" is no D-D-D");
    } else {
        // The digits stand at 0, 2 and 4, so "4-4-2" gives 4, 4 and 2.
        for (size_t k = 0; k < 3; ++k) wanted[k] = name[2 * k] - '0';
    }
    std::set<std::pair<int, int>> cells;
    for (int e = 0; e < kTacticEntries; ++e) {
        const uint8_t* entry = record.data() + At(e, 0);
        const int row = Word(record, e, kTacticRow), column = Word(record, e, kTacticColumn);
        // The goalkeeper, entry 0, is left out here and in the count of the lines, since a
        // formation's name covers only the ten outfield men.
        if (e > 0 && !cells.insert({row, column}).second)
            fault(e, "stands on the cell of another, row " + std::to_string(row) + " column " +
                         std::to_string(column));
        // Columns 0 to 5 count as defence, 6 to 11 as midfield and 12 upwards as attack; the cap
        // keeps column 18, which gives 3, inside the array. A negative column is counted nowhere,
        // so the totals fall short of the name.
        if (e > 0 && column >= 0) ++lines[static_cast<size_t>(std::min(column / 6, 2))];
        if (entry[kTacticColumnBand] != column / 3) fault(e, "column band is not column / 3");
        if (entry[kTacticRowBand] != row / 3) fault(e, "row band is not row / 3");
        // All 32 bits are read, so stray high bits show up that the masked reads elsewhere ignore.
        // The numbers are entries, not shirts: 1 to 10 means shirts 2 to 11, and feeding the
        // goalkeeper, entry 0, is a fault.
        const uint32_t feed = LoadU32(entry + kTacticFeed);
        if (feed != kTacticNoFeed && (feed < 1 || feed >= uint32_t(kTacticEntries)))
            fault(e, "feeds " + std::to_string(feed) + ", not 31 (none) or 1 to 10");
        if (feed == uint32_t(e)) fault(e, "feeds himself");
        if (entry[2] != 0 || entry[3] != 0 || entry[4] != 0) fault(e, "reserved bytes are not 0");
    }
    if (lines != wanted)
        fault(-1, "defence, midfield and attack hold " + std::to_string(lines[0]) + "-" +
                      std::to_string(lines[1]) + "-" + std::to_string(lines[2]) + ", not " + name);
    // The shirts the team selection picks for a side in every variant stand on that side.
    if (formation < kFormations) {
        for (int slot = 0; slot < kOutfieldSlots; ++slot) {
            // Starts from the first variant's side and falls to 0 as soon as another differs. It
            // cannot leave 0 again, so a slot whose side varies is not held to either half.
            int side = FormationSlots[size_t(formation)][0][size_t(slot)].side;
            for (const auto& variant : FormationSlots[size_t(formation)])
                if (variant[size_t(slot)].side != side) side = 0;
            const int row = Word(record, slot + 1, kTacticRow);
            // With 15 rows the half is 7: left men belong on rows 0 to 6 and right men on 8 to 14,
            // so the middle row is a fault for both.
            if (side == 1 && row >= kTacticGridRows / 2)
                fault(slot + 1, "is picked for the left but stands at row " + std::to_string(row));
            if (side == 2 && row <= kTacticGridRows / 2)
                fault(slot + 1, "is picked for the right but stands at row " + std::to_string(row));
        }
    }
    return faults;
}

// One pass over the outfield men faults single shirts for Wingers and Tight and gathers the
// totals; the switch then judges the totals of the tactic's own style.
std::vector<std::string> TacticStyleFaults(int16_t tactic, const TacticRecord& record) {
    std::vector<std::string> faults;
    const auto fault = [&](const std::string& why) {
        faults.push_back("tactic " + std::to_string(tactic) + " (" + GetText(TacticName(tactic)) +
                         "): " + why);
    };
    int crossers = 0, wideLeft = 0, wideRight = 0, longDefenders = 0;
    bool forwardsShoot = true;
    for (int e = 1; e < kTacticEntries; ++e) {
        const uint8_t* entry = record.data() + At(e, 0);
        const int row = Word(record, e, kTacticRow), column = Word(record, e, kTacticColumn);
        const int runRow = Word(record, e, kTacticRunRow);
        const int feed = entry[kTacticFeed] & kTacticNoFeed;
        if (entry[kTacticCross] != 0) {
            ++crossers;
            if (runRow > 1 && runRow < kTacticGridRows - 2 && tactic % kTacticStyles == kStyleWingers)
                fault("shirt " + std::to_string(e + 1) + " crosses but runs to row " +
                      std::to_string(runRow));
        }
        // The comparisons add 1 or 0, counting men on the two outermost rows of each side.
        wideLeft += row <= 1;
        wideRight += row >= kTacticGridRows - 2;
        if (tactic % kTacticStyles == kStyleTight && (row < 3 || row > 11))
            fault("shirt " + std::to_string(e + 1) + " stands at row " + std::to_string(row) +
                  ", not 3 to 11");
        // Counts a man in the defence columns who plays long balls and whose fed man stands in the
        // attack columns, 12 or beyond.
        if (entry[kTacticLongBall] != 0 && column <= 5 && feed != kTacticNoFeed &&
            Word(record, feed, kTacticColumn) >= 12)
            ++longDefenders;
        if (column >= 12 && entry[kTacticShootOnSight] == 0) forwardsShoot = false;
    }
    switch (tactic % kTacticStyles) {
        case kStyleWingers:
            if (crossers < 2) fault("fewer than two wide men cross");
            break;
        case kStyleLongBall:
            if (longDefenders == 0) fault("no defender plays the long ball to a forward");
            break;
        case kStyleWide:
            if (wideLeft == 0 || wideRight == 0) fault("no wide man on rows 0-1 and 13-14 both");
            break;
        case kStyleAllOutAttack:
            if (!forwardsShoot) fault("a forward does not shoot on sight");
            break;
        default: break;
    }
    return faults;
}

// A record's index must be its tactic number, because dividing it by the number of styles tells
// which formation it belongs to.
std::vector<std::string> AlikeStyleFaults(const std::vector<TacticRecord>& records) {
    std::vector<std::string> faults;
    // What the engines read of an entry: the place, the run, the fed place and the habits.
    const auto plays = [](const TacticRecord& r) {
        std::vector<int> v;
        // Starting at 1 means two styles that differ only in their goalkeeper still count as
        // alike.
        for (int e = 1; e < kTacticEntries; ++e) {
            const uint8_t* entry = r.data() + At(e, 0);
            for (size_t f : {kTacticRow, kTacticColumn, kTacticRunRow, kTacticRunColumn})
                v.push_back(Word(r, e, f));
            v.push_back(entry[kTacticFeed] & kTacticNoFeed);
            for (size_t f : {kTacticShootOnSight, kTacticLongBall, kTacticCross}) v.push_back(entry[f]);
        }
        return v;
    };
    // The inner loop stops at the formation's last style. Three identical styles give three lines,
    // one for each pair.
    for (size_t a = 0; a < records.size(); ++a)
        for (size_t b = a + 1; b < records.size() && b / kTacticStyles == a / kTacticStyles; ++b)
            if (plays(records[a]) == plays(records[b]))
                faults.push_back("tactics " + std::to_string(a) + " and " + std::to_string(b) +
                                 ": two styles of one formation play alike");
    return faults;
}

std::vector<std::string> CheckStandardTactics() {
    std::vector<std::string> faults;
    // The records are kept after their own checks because the comparison of styles needs them side
    // by side, in tactic order.
    std::vector<TacticRecord> records(kStandardTactics);
    for (int16_t n = 0; n < kStandardTactics; ++n) {
        TacticRecord& record = records[size_t(n)];
        GetComputerTactics(record, n);
        for (std::string& f : TacticRuleFaults(n, record)) faults.push_back(std::move(f));
        for (std::string& f : TacticStyleFaults(n, record)) faults.push_back(std::move(f));
    }
    for (std::string& f : AlikeStyleFaults(records)) faults.push_back(std::move(f));
    return faults;
}
