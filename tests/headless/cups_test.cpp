// Whole seasons of the generated nations with their cups and friendlies, checked after every day: the
// cup table's places, its losers and winners, the ties' fixtures, the clubs' match days, the saved form of
// the cup table and the room left in the fixture table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "query/seasonentry.h"
#include "season/cups.h"
#include "season/friendlies.h"
#include "season/honours.h"
#include "support/database.h"
#include "support/daywalker.h"
#include "support/generatedgame.h"
#include "support/host.h"
#include "support/seasonchecks.h"

namespace {

constexpr int kNoRound = kCupRounds;

std::string CupRoundName(int cup, int round) {
    return "cup " + std::to_string(cup) + " round " + std::to_string(round);
}

// Every club of the round, in any entry of any place.
std::multiset<uint16_t> ClubsOfRound(int cup, int round) {
    std::multiset<uint16_t> clubs;
    for (const CupPlace& place : CupTable[static_cast<size_t>(cup)][static_cast<size_t>(round)])
        for (uint16_t club : place)
            if (club != kCupTableEmpty) clubs.insert(club);
    return clubs;
}

bool IsKnockOut(const CupRoundRule& rule) {
    return RuleDrawDay(rule) != kNoCupRound && RuleSigned(rule, kRuleClubs) >= 0 &&
           rule[kRulePenalties] != kGroupMatch;
}

// The last round a cup has, or -1.
int FinalRound(int cup) {
    for (int r = kCupRounds - 1; r >= 0; --r)
        if (RuleDrawDay(CupRule(cup, r)) != kNoCupRound) return r;
    return -1;
}

// What the walk remembers of a season's cups.
struct CupWatch {
    std::array<std::array<int, kClubNumbers>, kCupTableCups> outFrom{}; // the round a club left, or kNoRound
    std::array<std::array<std::multiset<uint16_t>, kCupRounds>, kCupTableCups> seen;
    std::array<std::array<int, kCupRounds>, kCupTableCups> ties{}; // at the draw; -1 not drawn yet
    std::array<uint8_t, kCupTableCups> winners{};
    int16_t season = -1;
    int peak = 0;

    void Reset() {
        for (auto& cup : outFrom) cup.fill(kNoRound);
        for (auto& cup : seen)
            for (auto& round : cup) round.clear();
        for (auto& cup : ties) cup.fill(-1);
        winners.fill(kNoHonour);
        season = SeasonCalendar.SeasonNumber;
    }
};

int UsedFixtures() {
    int used = 0;
    while (used < kFixtureCount && GetFixtureDayNo(static_cast<int16_t>(used)) != kEmptyFixtureDay) ++used;
    return used;
}

// No club plays two competitive matches on one day, nor a friendly beside one; pre-season friendlies keep
// two free days around them.
bool MatchDaysApart(std::string* why) {
    std::map<std::pair<int32_t, int32_t>, std::pair<int, int>> byDay; // (day, club): competitive, friendlies
    for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i) {
        const int32_t comp = GetFixtureComp(i);
        if (comp == kCompSpecial) continue;
        for (int32_t club : {GetFixtureHome(i), GetFixtureAway(i)}) {
            auto& counts = byDay[{GetFixtureDayNo(i), club}];
            (comp == kCompFriendly ? counts.second : counts.first) += 1;
        }
    }
    for (const auto& [key, counts] : byDay) {
        if (counts.first > 1 || (counts.first == 1 && counts.second > 0) || counts.second > 1) {
            *why = "club " + std::to_string(key.second) + " has " + std::to_string(counts.first) +
                   " competitive matches and " + std::to_string(counts.second) + " friendlies on day " +
                   std::to_string(key.first);
            return false;
        }
        if (counts.second == 0) continue;
        for (int32_t d = key.first - 2; d <= key.first + 2; ++d) {
            if (d == key.first) continue;
            auto near = byDay.find({d, key.second});
            if (near != byDay.end() && near->second.first + near->second.second > 0) {
                *why = "club " + std::to_string(key.second) + " has a friendly on day " +
                       std::to_string(key.first) + " and a match on day " + std::to_string(d);
                return false;
            }
        }
    }
    return true;
}

// After every day: the places, the losers, the winners, the round-trip of the saved form and the fixtures.
bool CheckCups(CupWatch& w, std::string* why) {
    if (SeasonCalendar.SeasonNumber != w.season) w.Reset();
    for (int c = 0; c < kCupTableCups; ++c) {
        for (int r = 0; r < kCupRounds; ++r) {
            const std::multiset<uint16_t> clubs = ClubsOfRound(c, r);
            for (uint16_t club : clubs) {
                if (clubs.count(club) > 1) {
                    *why = "club " + std::to_string(club) + " stands twice in " + CupRoundName(c, r);
                    return false;
                }
                if (w.outFrom[static_cast<size_t>(c)][club] <= r) {
                    *why = "club " + std::to_string(club) + " is in " + CupRoundName(c, r) +
                           " after going out in round " +
                           std::to_string(w.outFrom[static_cast<size_t>(c)][club]);
                    return false;
                }
            }
            for (uint16_t club : w.seen[static_cast<size_t>(c)][static_cast<size_t>(r)])
                if (clubs.count(club) == 0) {
                    int& out = w.outFrom[static_cast<size_t>(c)][club];
                    out = std::min(out, r);
                }
            w.seen[static_cast<size_t>(c)][static_cast<size_t>(r)] = clubs;
            // A knock-out round's ties as its draw made them.
            int& ties = w.ties[static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (ties < 0 && !clubs.empty() && IsKnockOut(CupRule(c, r))) {
                ties = 0;
                const CupRound& places = CupTable[static_cast<size_t>(c)][static_cast<size_t>(r)];
                for (size_t k = 0; k + 1 < places.size(); k += 2)
                    if (places[k][0] != kCupTableEmpty && places[k + 1][0] != kCupTableEmpty) ++ties;
            }
        }
        // A final decided: its one club is the roll's winner, and it stays so.
        const uint8_t winner = HonoursRoll[0][static_cast<size_t>(HonoursWinnerByte(c))];
        const uint8_t runnerUp = HonoursRoll[0][static_cast<size_t>(HonoursRunnerUpByte(c))];
        if (w.winners[static_cast<size_t>(c)] != kNoHonour && winner != w.winners[static_cast<size_t>(c)]) {
            *why = "cup " + std::to_string(c) + " won twice";
            return false;
        }
        w.winners[static_cast<size_t>(c)] = winner;
        if (winner != kNoHonour) {
            const std::multiset<uint16_t> finalists = ClubsOfRound(c, FinalRound(c));
            if (finalists != std::multiset<uint16_t>{winner} || runnerUp == kNoHonour || runnerUp == winner) {
                *why = "cup " + std::to_string(c) + "'s winner " + std::to_string(winner) +
                       " is not its final's";
                return false;
            }
        }
    }

    const auto table = CupTable;
    if (!PackCupTable()) {
        *why = "the cup table does not pack";
        return false;
    }
    UnpackCupTable();
    if (CupTable != table) {
        *why = "the cup table does not unpack as it was";
        return false;
    }
    w.peak = std::max(w.peak, UsedFixtures());
    if (w.peak >= kFixtureCount) {
        *why = "the fixture table is full";
        return false;
    }
    return MatchDaysApart(why);
}

// Late in the season, with every cup played out: each knock-out round has its ties' legs and a replay
// for each level single match, and every cup with rounds has its winner.
void CheckPlayedCups(const CupWatch& w, DayWalker& walker) {
    for (int c = 0; c < kCupTableCups; ++c) {
        const bool hasRounds = FinalRound(c) >= 0;
        const uint8_t winner = HonoursRoll[0][static_cast<size_t>(HonoursWinnerByte(c))];
        if (hasRounds != (winner != kNoHonour))
            return walker.Fail("cup " + std::to_string(c) + " has winner " + std::to_string(winner));
        for (int r = 0; r < kCupRounds; ++r) {
            const CupRoundRule& rule = CupRule(c, r);
            const int ties = w.ties[static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (!IsKnockOut(rule) || ties < 0) continue;
            int first = 0, second = 0, level = 0;
            for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i) {
                const int32_t comp = GetFixtureComp(i);
                if (comp == CupCode(c, 0, r)) {
                    ++first;
                    if (GetFixtureHomeGoals(i) == GetFixtureAwayGoals(i) &&
                        GetFixtureHomeGoals(i) != kUnplayedGoals)
                        ++level;
                } else if (comp == CupCode(c, 1, r)) {
                    ++second;
                }
            }
            const int legs = rule[kRulePenalties] == kTwoLegs ? 2 : 1;
            const int replays = rule[kRulePenalties] == kReplayDraws ? level : 0;
            if (first + second != ties * legs + replays || first != ties)
                return walker.Fail(CupRoundName(c, r) + ": " + std::to_string(first) + " + " +
                                   std::to_string(second) + " fixtures for " + std::to_string(ties) +
                                   " ties and " + std::to_string(replays) + " replays");
        }
    }
}

class CupSeasonTest : public GeneratedGameTest {};

// A season and the first weeks of the next, each day as the front end plays it.
TEST_P(CupSeasonTest, TheCupsAndFriendliesKeepTheirRules) {
    HeadlessNewGame(Nation(), 1);
    HeadlessStartOfPlay();
    DayWalker walker;
    walker.AddBeforeDay([](DayWalker&) { HeadlessPlayTodaysMatches(); });
    walker.SetDayStep(TBX_DoDay);
    AddSeasonChecks(walker);
    auto watch = std::make_shared<CupWatch>();
    watch->Reset();
    walker.AddInvariant("cups", [watch](const DayWalker&) {
        std::string why;
        if (!CheckCups(*watch, &why)) ADD_FAILURE() << why;
        return why.empty();
    });
    int seasonsChecked = 0;
    walker.AddBeforeDay([watch, &seasonsChecked](DayWalker& w) {
        if (SeasonCalendar.DayNo != 360) return;
        CheckPlayedCups(*watch, w);
        ++seasonsChecked;
    });
    int friendlies = 0;
    walker.AddBeforeDay([&friendlies](DayWalker&) {
        for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i)
            if (GetFixtureComp(i) == kCompFriendly && GetFixtureDayNo(i) == SeasonCalendar.DayNo)
                ++friendlies;
    });
    walker.WalkSeasons(1);
    walker.WalkDays(40);
    EXPECT_FALSE(walker.Failed());
    EXPECT_EQ(seasonsChecked, 1);
    // The pre-season friendlies of the second season, all of them found.
    EXPECT_EQ(friendlies, FriendliesPerSeason[static_cast<size_t>(Nation())]);
    std::printf("Nation %d: fixture table peak %d of %d records\n", Nation(), watch->peak, kFixtureCount);
    RecordProperty("FixtureTablePeak", watch->peak);
}

INSTANTIATE_TEST_SUITE_P(EachNation, CupSeasonTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
