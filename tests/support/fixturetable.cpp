/*
 * Fills the game's fixture table from a list of matches sorted by day, leaving the records after
 * them empty.
 */
#include "support/fixturetable.h"

#include <algorithm>

#include "database/fixturetable.h"
#include "season/fixtures.h"

void LayFixtures(std::vector<LaidMatch> matches) {
    // A stable sort keeps matches of the same day in the order given.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const LaidMatch& a, const LaidMatch& b) { return a.day < b.day; });
    FixtureTable.fill(EmptyFixtureRecord());
    // Matches beyond the table's size are dropped, the latest days first.
    for (size_t i = 0; i < matches.size() && i < FixtureTable.size(); ++i) {
        const LaidMatch& m = matches[i];
        FixtureRecord& f = FixtureTable[i];
        Write(f, FixtureBits::DayNo, static_cast<uint32_t>(m.day));
        Write(f, FixtureBits::Comp, static_cast<uint32_t>(m.comp));
        Write(f, FixtureBits::Home, static_cast<uint32_t>(m.home));
        Write(f, FixtureBits::Away, static_cast<uint32_t>(m.away));
        Write(f, FixtureBits::HomeGoals, static_cast<uint32_t>(m.homeGoals));
        Write(f, FixtureBits::AwayGoals, static_cast<uint32_t>(m.awayGoals));
    }
}
