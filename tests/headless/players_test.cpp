// Whole seasons of a generated game through the match day, day by day as the front end plays them:
// what the matches, the injury list, the bans, the contracts and the wages leave in the players.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "headless/frontend.h"
#include "query/seasonentry.h"
#include "season/matchday.h"
#include "season/matchsides.h"
#include "support/daywalker.h"
#include "support/generatedgame.h"
#include "support/seasonchecks.h"

namespace {

class PlayersSeasonTest : public GeneratedGameTest {
protected:
    void TearDown() override {
        SetMatchPreparedHook(nullptr);
        GeneratedGameTest::TearDown();
    }
};

// Per player, how many injury entries name him; false when an entry in use has no time left.
bool CountEntries(std::vector<int>& entries, std::string* why) {
    entries.assign(PlayerTotal, 0);
    for (int16_t slot = 0; slot < kInjurySlots; ++slot) {
        const auto player = static_cast<int16_t>(GetPatientPlayer(slot));
        if (player < 0) continue;
        if (player >= static_cast<int16_t>(PlayerTotal)) {
            *why = "injury entry " + std::to_string(slot) + " names player " + std::to_string(player);
            return false;
        }
        if (GetPatientInjuryTime(slot) == 0) {
            *why = "injury entry " + std::to_string(slot) + " of player " + std::to_string(player) +
                   " has no time left";
            return false;
        }
        ++entries[static_cast<size_t>(player)];
    }
    return true;
}

// Only full players carry the injured flag; every player has one entry at most.
bool InjuryListHolds(std::string* why) {
    std::vector<int> entries;
    if (!CountEntries(entries, why)) return false;
    for (int16_t p = 0; p < static_cast<int16_t>(PlayerTotal); ++p) {
        const int n = entries[static_cast<size_t>(p)];
        const bool full = p < static_cast<int16_t>(FullPlayerCount);
        if (n > 1 || (full && (GetPlayerInFlag(p) != 0) != (n == 1))) {
            *why = "player " + std::to_string(p) + " has " + std::to_string(n) + " injury entries and flag " +
                   std::to_string(GetPlayerInFlag(p));
            return false;
        }
    }
    return true;
}

bool DisciplineInRange(std::string* why) {
    for (int16_t p = 0; p < static_cast<int16_t>(FullPlayerCount); ++p) {
        const int32_t points = GetPlayerDispoints(p);
        const int32_t matches = GetPlayerSusp(p);
        if (points < 0 || points > 31 || matches < 0 || matches > 7) {
            *why = "player " + std::to_string(p) + " has " + std::to_string(points) +
                   " points and a ban of " + std::to_string(matches);
            return false;
        }
    }
    return true;
}

struct Totals {
    int64_t apps = 0;
    int64_t caps = 0;
};
Totals CountTotals() {
    Totals t;
    for (int16_t p = 0; p < static_cast<int16_t>(FullPlayerCount); ++p) {
        t.apps += GetPlayerApps(p);
        t.caps += GetPlayerCaps(p);
    }
    return t;
}

struct Seen {
    int sides = 0;
    int injured = 0; // players on the list at the end of a day, summed over the days
    int bans = 0;    // players serving a ban at the end of a day, summed
    int cappedDays = 0;
    std::string fault;
};
Seen* g_seen = nullptr;

// Nobody injured or serving a ban in a computer club's side as the preparation left it.
void CheckPreparedSides(int16_t fixture) {
    if (GetFixtureComp(fixture) == kCompSpecial) return;
    for (int16_t side = 0; side < 2; ++side) {
        const auto club = static_cast<int16_t>(side == 0 ? GetFixtureHome(fixture) : GetFixtureAway(fixture));
        if (GetClubControl(club) != 0) continue;
        ++g_seen->sides;
        for (int slot = 0; slot < kLineUpManagerSlot; ++slot) {
            const int16_t p = MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)];
            if (p < 0 || (GetPlayerInFlag(p) == 0 && IsPlayerUnderSusp(p) == 0)) continue;
            if (g_seen->fault.empty())
                g_seen->fault = "fixture " + std::to_string(fixture) + ": player " + std::to_string(p) +
                                " plays injured or banned";
        }
    }
}

TEST_P(PlayersSeasonTest, TwoSeasonsWearThePlayersWithinTheRules) {
    HeadlessNewGame(Nation(), 21);
    HeadlessStartOfPlay();
    Seen seen;
    g_seen = &seen;
    SetMatchPreparedHook(CheckPreparedSides);
    DayWalker walker;
    Totals before;
    walker.AddBeforeDay([&](DayWalker& w) {
        before = CountTotals();
        HeadlessPlayTodaysMatches();
        // Season appearances rise by at most 16 a side in each competitive match, caps only in
        // internationals.
        int competitive = 0, internationals = 0;
        for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i) {
            if (GetFixtureDayNo(i) != SeasonCalendar.DayNo) continue;
            const int32_t comp = GetFixtureComp(i);
            competitive += IsCompetitiveCode(comp) ? 1 : 0;
            internationals += comp == kCompSpecial ? 1 : 0;
        }
        const Totals after = CountTotals();
        if (after.apps < before.apps || after.apps - before.apps > 32 * competitive)
            return w.Fail(std::to_string(after.apps - before.apps) + " appearances in " +
                          std::to_string(competitive) + " competitive matches");
        if (after.caps < before.caps || after.caps - before.caps > 32 * internationals)
            return w.Fail(std::to_string(after.caps - before.caps) + " caps in " +
                          std::to_string(internationals) + " internationals");
        seen.cappedDays += after.caps > before.caps ? 1 : 0;
        if (!seen.fault.empty()) w.Fail(seen.fault);
    });
    walker.SetDayStep(TBX_DoDay);
    AddSeasonChecks(walker);
    for (auto check : {InjuryListHolds, DisciplineInRange}) {
        walker.AddInvariant("players", [check](const DayWalker&) {
            std::string why;
            if (check(&why)) return true;
            ADD_FAILURE() << why;
            return false;
        });
    }
    walker.AddInvariant("tally", [&seen](const DayWalker&) {
        for (int16_t p = 0; p < static_cast<int16_t>(FullPlayerCount); ++p) {
            seen.injured += GetPlayerInFlag(p) != 0;
            seen.bans += IsPlayerUnderSusp(p) > 0;
        }
        return true;
    });
    walker.WalkSeasons(2);
    EXPECT_FALSE(walker.Failed());
    g_seen = nullptr;
    // The rules held over something: sides were picked, players were out and banned, caps were won.
    EXPECT_GT(seen.sides, 1000);
    EXPECT_GT(seen.injured, 1000);
    EXPECT_GT(seen.bans, 100);
    EXPECT_GT(seen.cappedDays, 5);
}

INSTANTIATE_TEST_SUITE_P(EachNation, PlayersSeasonTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
