/*
 * Compares the season's tables with one another: fixtures with the date, standings with results,
 * division lists with the clubs, and money with an earlier total. Each check with a why pointer
 * stops at the first mismatch, describes it there unless the pointer is null, and returns false.
 * AddSeasonChecks gives four of them to a DayWalker and adds two that remember figures between
 * days and start afresh with a new season. LeagueFixturesBalanced is not registered there and is
 * called on its own.
 */
#include "support/seasonchecks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "headless/standin.h"
#include "query/savegame.h"
#include "season/finance.h"
#include "season/honours.h"
#include "season/leaguetable.h"

namespace {

// One goals field that differs from the unplayed mark is enough; a fixture is unplayed only while
// both hold it.
bool Played(const FixtureRecord& f) {
    return Read(f, FixtureBits::HomeGoals) != kUnplayedGoals ||
           Read(f, FixtureBits::AwayGoals) != kUnplayedGoals;
}

// Always returns false, so a check can give its reason and fail in a single return statement.
bool Say(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

} // namespace

// Adds the pool to the balances of the played nation's clubs in divisions numbered below 5. A
// payment between the pool and such a club leaves the sum alone: 500 paid out is -500 in one and
// +500 in the other. The record is tested first, so a number without a club is never looked up
// further.
int64_t MoneyInPlay() {
    int64_t total = MoneyPool;
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (GetClubRecord(club) != nullptr && GetClubNation(club) == SeasonCalendar.PlayedNation &&
            GetClubDivision(club) < 5)
            total += GetClubBalance(club);
    return total;
}

int CountPlayedFixtures() {
    int played = 0;
    for (const FixtureRecord& f : FixtureTable)
        if (Read(f, FixtureBits::DayNo) != kEmptyFixtureDay && Played(f)) ++played;
    return played;
}

// Today counts as not yet played. On day 40 a fixture of day 39 must have a result and one of day
// 40 must not, so this holds only before the day's matches are played.
bool FixturesPlayedBeforeToday(std::string* why) {
    for (int i = 0; i < kFixtureCount; ++i) {
        const FixtureRecord& f = FixtureTable[static_cast<size_t>(i)];
        const auto day = static_cast<int32_t>(Read(f, FixtureBits::DayNo));
        if (day == kEmptyFixtureDay) continue;
        if (day < SeasonCalendar.DayNo && !Played(f))
            return Say(why,
                       "fixture " + std::to_string(i) + " of day " + std::to_string(day) + " was not played");
        if (day >= SeasonCalendar.DayNo && Played(f))
            return Say(why,
                       "fixture " + std::to_string(i) + " of day " + std::to_string(day) + " has a result");
    }
    return true;
}

// Counts the league table again from the results and compares it with the kept standings. Every
// club number is compared, so a club without a played league match must have a standing of zeros.
bool StandingsMatchPlayedFixtures(std::string* why) {
    struct Count {
        int played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0, points = 0;
    };
    std::array<Count, kClubNumbers> counted{};
    const auto& rules = DivisionRules[static_cast<size_t>(SeasonCalendar.PlayedNation)];
    for (const FixtureRecord& f : FixtureTable) {
        if (Read(f, FixtureBits::DayNo) == kEmptyFixtureDay || Read(f, FixtureBits::Comp) != kCompLeague ||
            !Played(f))
            continue;
        const auto home = static_cast<int16_t>(Read(f, FixtureBits::Home));
        const auto away = static_cast<int16_t>(Read(f, FixtureBits::Away));
        const auto h = static_cast<int>(Read(f, FixtureBits::HomeGoals));
        const auto a = static_cast<int>(Read(f, FixtureBits::AwayGoals));
        // The points for a win come from the home club's division and serve whichever side wins.
        // With 3 for a win, a 2-1 gives the home club 3 points, 2 goals for and 1 against; a draw
        // gives each side 1.
        const int win = rules[static_cast<size_t>(GetClubDivision(home))].winPoints;
        Count& ch = counted[static_cast<size_t>(home)];
        Count& ca = counted[static_cast<size_t>(away)];
        ++ch.played;
        ++ca.played;
        ch.goalsFor += h;
        ch.goalsAgainst += a;
        ca.goalsFor += a;
        ca.goalsAgainst += h;
        if (h == a) {
            ++ch.drawn, ++ca.drawn, ++ch.points, ++ca.points;
        } else if (h > a) {
            ++ch.won, ++ca.lost, ch.points += win;
        } else {
            ++ch.lost, ++ca.won, ca.points += win;
        }
    }
    for (int club = 0; club < kClubNumbers; ++club) {
        const Count& c = counted[static_cast<size_t>(club)];
        const LeagueStandingRecord& s = LeagueStanding[static_cast<size_t>(club)];
        // Filled by position, so the values must stay in the order of Count's fields. Home and
        // away figures are added together because the recount doesn't separate them.
        const Count kept{s.Played,
                         s.HomeWon + s.AwayWon,
                         s.HomeDrawn + s.AwayDrawn,
                         s.HomeLost + s.AwayLost,
                         s.HomeFor + s.AwayFor,
                         s.HomeAgainst + s.AwayAgainst,
                         s.Points};
        if (c.played != kept.played || c.won != kept.won || c.drawn != kept.drawn || c.lost != kept.lost ||
            c.goalsFor != kept.goalsFor || c.goalsAgainst != kept.goalsAgainst || c.points != kept.points)
            return Say(why, "club " + std::to_string(club) + " has " + std::to_string(kept.played) +
                                " played, " + std::to_string(kept.points) + " points; its fixtures give " +
                                std::to_string(c.played) + " and " + std::to_string(c.points));
    }
    return true;
}

// The rebuild writes over the live tables, so the standings and the table order are copied first
// and put back before anything is compared. No return can then leave the rebuilt tables in place.
bool StandingsMatchALoadsRebuild(std::string* why) {
    const auto kept = LeagueStanding;
    const auto order = TableOrder;
    RebuildLeagueStandings();
    const auto rebuilt = LeagueStanding;
    LeagueStanding = kept;
    TableOrder = order;
    for (size_t club = 0; club < kept.size(); ++club) {
        LeagueStandingRecord a = kept[club], b = rebuilt[club];
        // Place is blanked in both copies, so a difference there alone is no fault. The comparison
        // then covers every other byte of the record.
        a.Place = b.Place = 0;
        if (std::memcmp(&a, &b, sizeof a) != 0)
            return Say(why, "club " + std::to_string(club) +
                                "'s standing is not what a load rebuilds: " + std::to_string(a.Played) +
                                " played, " + std::to_string(a.Points) + " points against " +
                                std::to_string(b.Played) + " and " + std::to_string(b.Points));
    }
    return true;
}

// A play-off match still to be played, or its finals still to be made: until the last, the play-off's
// winner has not moved.
bool PlayOffsUnfinished() {
    // Up to and including this day the answer is yes without a look at the table, as the finals
    // may not be in it yet. If Finalday were 300 and the offset 10, the fixtures would decide from
    // day 311.
    if (SeasonCalendar.DayNo <= SeasonCalendar.Finalday + kPlayOffSecondLegDays) return true;
    for (const FixtureRecord& f : FixtureTable) {
        const auto comp = static_cast<int32_t>(Read(f, FixtureBits::Comp));
        if (Read(f, FixtureBits::DayNo) != kEmptyFixtureDay && comp >= kCompPlayOffFirstLeg &&
            comp <= kCompPlayOffFinal && !Played(f))
            return true;
    }
    return false;
}

// What is checked depends on the date. Up to Finalday both the clubs' own divisions and the
// division lists must agree with the nation's shape. After it nothing is checked until the
// play-offs are over, and then only the number of clubs in each division.
bool DivisionSizesKept(std::string* why) {
    const auto& shape = ClubsPerDivision[static_cast<size_t>(SeasonCalendar.PlayedNation)];
    const bool afterFinalday = SeasonCalendar.DayNo > SeasonCalendar.Finalday;
    if (afterFinalday && PlayOffsUnfinished()) return true;
    std::array<int, kLeagueDivisions> inDivision{};
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetClubSlot(club) < 0 || GetClubNation(club) != SeasonCalendar.PlayedNation) continue;
        // d is used as an index, so a club outside the league divisions is left out of the count
        // and is no failure by itself.
        const int32_t d = GetClubDivision(club);
        if (d >= 0 && d < kLeagueDivisions) ++inDivision[static_cast<size_t>(d)];
    }
    for (int d = 0; d < kLeagueDivisions; ++d)
        if (inDivision[static_cast<size_t>(d)] != shape[static_cast<size_t>(d)].clubs)
            return Say(why, "division " + std::to_string(d) + " holds " +
                                std::to_string(inDivision[static_cast<size_t>(d)]) + " clubs, not " +
                                std::to_string(shape[static_cast<size_t>(d)].clubs));
    // The lists are the season's: after Finalday the clubs stand in the next season's divisions.
    if (afterFinalday) return true;
    for (int d = 0; d < kLeagueDivisions; ++d) {
        int clubs = 0;
        for (uint8_t club : DivisionList[static_cast<size_t>(d)]) {
            if (club == kNoTableClub) continue;
            ++clubs;
            if (GetClubDivision(club) != d)
                return Say(why, "club " + std::to_string(club) + " of division " + std::to_string(d) +
                                    "'s list is in division " + std::to_string(GetClubDivision(club)));
        }
        // The loop above sees only clubs that are listed; the count shows when one is missing.
        if (clubs != shape[static_cast<size_t>(d)].clubs)
            return Say(why, "division " + std::to_string(d) + " lists " + std::to_string(clubs) +
                                " clubs, not " + std::to_string(shape[static_cast<size_t>(d)].clubs));
    }
    return true;
}

// Works from the division lists in three steps: note each club's division and index, count every
// league fixture by home and away index, then hold the counts against the shape of the division.
// Played and unplayed fixtures count alike.
bool LeagueFixturesBalanced(std::string* why) {
    const auto& shapes = ClubsPerDivision[static_cast<size_t>(SeasonCalendar.PlayedNation)];
    struct Place {
        int division = -1, index = -1;
    };
    std::array<Place, kClubNumbers> place{};
    for (int d = 0; d < kLeagueDivisions; ++d)
        for (int k = 0; k < kTableRowSize; ++k) {
            const uint8_t club = DivisionList[static_cast<size_t>(d)][static_cast<size_t>(k)];
            if (club != kNoTableClub) place[club] = {d, k};
        }
    // Per division, how often the club at one index of its list is at home to the one at another.
    std::array<std::array<std::array<int, kTableRowSize>, kTableRowSize>, kLeagueDivisions> meetings{};
    std::array<int, kClubNumbers> home{}, away{};
    for (int i = 0; i < kFixtureCount; ++i) {
        const FixtureRecord& f = FixtureTable[static_cast<size_t>(i)];
        if (Read(f, FixtureBits::DayNo) == kEmptyFixtureDay || Read(f, FixtureBits::Comp) != kCompLeague)
            continue;
        const auto h = static_cast<size_t>(Read(f, FixtureBits::Home));
        const auto a = static_cast<size_t>(Read(f, FixtureBits::Away));
        // The range tests come first because h and a index place straight afterwards. Division -1
        // means the club is on no list.
        if (h >= kClubNumbers || a >= kClubNumbers || place[h].division < 0 ||
            place[h].division != place[a].division)
            return Say(why, "league fixture " + std::to_string(i) + ", " + std::to_string(h) + " v " +
                                std::to_string(a) + ", is not between two clubs of one division");
        ++meetings[static_cast<size_t>(place[h].division)][static_cast<size_t>(place[h].index)]
                  [static_cast<size_t>(place[a].index)];
        ++home[h];
        ++away[a];
    }
    for (int d = 0; d < kLeagueDivisions; ++d) {
        const DivisionShape shape = shapes[static_cast<size_t>(d)];
        // With 20 clubs and no fourMeetings, each is 1 and games is 19 at home and 19 away. With
        // 10 clubs and fourMeetings, each is 2 and games is 18.
        const int each = shape.fourMeetings ? 2 : 1;
        const int games = each * (shape.clubs - 1);
        const auto& list = DivisionList[static_cast<size_t>(d)];
        for (size_t x = 0; x < list.size(); ++x) {
            const uint8_t a = list[x];
            if (a == kNoTableClub) continue;
            if (home[a] != games || away[a] != games)
                return Say(why, "club " + std::to_string(a) + " of division " + std::to_string(d) +
                                    " plays " + std::to_string(home[a]) + " league matches at home and " +
                                    std::to_string(away[a]) + " away, not " + std::to_string(games) +
                                    " of each");
            // Right totals could still hide one opponent met twice and another not at all, so each
            // pair is checked. Only x at home to y is looked at here; the reverse comes when the
            // outer loop reaches y.
            for (size_t y = 0; y < list.size(); ++y) {
                const int met = meetings[static_cast<size_t>(d)][x][y];
                if (list[y] != kNoTableClub && y != x && met != each)
                    return Say(why, "club " + std::to_string(a) + " is at home to " +
                                        std::to_string(list[y]) + " " + std::to_string(met) + " times, not " +
                                        std::to_string(each));
            }
        }
    }
    return true;
}

void AddSeasonChecks(DayWalker& walker) {
    struct Named {
        const char* name;
        bool (*check)(std::string*);
    };
    for (Named n : {Named{"fixtures played on their day", FixturesPlayedBeforeToday},
                    Named{"standings of the played fixtures", StandingsMatchPlayedFixtures},
                    Named{"standings as a load rebuilds them", StandingsMatchALoadsRebuild},
                    Named{"division sizes", DivisionSizesKept}}) {
        // The function pointer is copied into the lambda, as n is gone after its turn of the loop.
        // why stays empty unless the check failed, so it serves as the result too.
        walker.AddInvariant(n.name, [check = n.check](const DayWalker&) {
            std::string why;
            if (!check(&why)) ADD_FAILURE() << why;
            return why.empty();
        });
    }
    // The turn of the season empties the table before the walker's season start is told of it.
    auto season = std::make_shared<int16_t>(-1);
    // The season number is shared by this handler and the check below, and the shared pointer
    // keeps it alive after AddSeasonChecks has returned.
    walker.AddSeasonStart([season](DayWalker&) {
        *season = SeasonCalendar.SeasonNumber;
        ClearStandInPlayedCount();
    });
    walker.AddInvariant("each fixture played once", [season](const DayWalker& w) {
        if (SeasonCalendar.SeasonNumber != *season) {
            *season = SeasonCalendar.SeasonNumber;
            ClearStandInPlayedCount();
        }
        const int played = StandInPlayedCount() + w.MatchDayFixtures();
        if (played == CountPlayedFixtures()) return true;
        ADD_FAILURE() << played << " fixtures played, " << CountPlayedFixtures() << " with a result";
        return false;
    });
    struct Money {
        int16_t season = -1;
        int64_t total = 0;
    };
    auto money = std::make_shared<Money>();
    walker.AddSeasonStart([money](DayWalker&) { *money = {SeasonCalendar.SeasonNumber, MoneyInPlay()}; });
    walker.AddInvariant("money kept", [money](const DayWalker&) {
        const int64_t now = MoneyInPlay();
        // A season not seen before sets a new total and passes, since money isn't compared across
        // the turn of the season.
        if (SeasonCalendar.SeasonNumber != money->season) {
            *money = {SeasonCalendar.SeasonNumber, now};
            return true;
        }
        if (now == money->total) return true;
        ADD_FAILURE() << "money in play moved from " << money->total << " to " << now;
        // The new amount becomes the one to compare with, so a single change is reported once and
        // not again on every following day.
        money->total = now;
        return false;
    });
}
