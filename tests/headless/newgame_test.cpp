// New games made from the generated files of the game folder, and whole seasons played from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "query/humanbusiness.h"
#include "query/seasonentry.h"
#include "query/statehash.h"
#include "season/finance.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/nationalsquads.h"
#include "season/newgame.h"
#include "season/squadlist.h"
#include "season/stadiums.h"
#include "season/teamselection.h"
#include "support/database.h"
#include "support/daywalker.h"
#include "support/generatedgame.h"
#include "support/host.h"
#include "support/seasonchecks.h"

namespace {

constexpr int16_t kNoClubCode = 255;
constexpr int16_t kReservePoolClub = 254;
constexpr int kSpecialRecords = 5;

class GeneratedNewGameTest : public GeneratedGameTest {};

// Free for the club's team: paid, and neither injured, banned nor on international duty.
bool FreeToPlay(int16_t player, int16_t club) {
    return GetPlayerClub(player) == club && GetPlayerWage(player) != 0 && GetPlayerInFlag(player) == 0 &&
           IsPlayerUnderSusp(player) == 0 && GetPlayerIntDuty(player) == 0;
}

// The first league club whose selection left one of the shirts 1 .. 11 empty while a player free to
// wear it went without a shirt (shirt 1: a goalkeeper who is not the manager). The reserves do not step
// in yet, so a club whose goalkeepers are all injured or banned has nobody for shirt 1.
int16_t FirstUnfilledTeam() {
    for (int16_t club : LeagueClubs()) {
        BuildSquadList(club);
        if (AllShirtsAssigned(club, 11) == 0) continue;
        std::array<bool, 12> held{};
        bool freeKeeper = false, freePlayer = false;
        for (int16_t p : SquadList) {
            if (p < 0 || GetPlayerClub(p) != club) continue;
            const int32_t shirt = GetPlayerShirt(p);
            if (shirt >= 1 && shirt <= 11) held[static_cast<size_t>(shirt)] = true;
            if (shirt != 0 || !FreeToPlay(p, club)) continue;
            freePlayer = true;
            if (GetPlayerPosition(p) == 0 && !GetPlayerManager(p)) freeKeeper = true;
        }
        if (!held[1] && freeKeeper) return club;
        for (size_t shirt = 2; shirt <= 11; ++shirt)
            if (!held[shirt] && freePlayer) return club;
    }
    return -1;
}

TEST_P(GeneratedNewGameTest, TheNewGameHoldsWhatTheDataPromises) {
    HeadlessNewGame(Nation(), 1);
    EXPECT_LE(FullPlayerCount, kMaxFullPlayers);
    EXPECT_LE(PlayerTotal - FullPlayerCount, kMaxExtraPlayers);

    // Every league club is in its division's list, each division as large as its league says.
    EXPECT_TRUE(DivisionSizesKept());
    size_t listed = 0;
    for (int d = 0; d < kLeagueDivisions; ++d)
        listed += ClubsPerDivision[static_cast<size_t>(Nation())][static_cast<size_t>(d)].clubs;
    EXPECT_EQ(LeagueClubs().size(), listed);

    // An empty club number, record or small record, is in no division and holds no money.
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetTeamFileTeamNumber(club) != kNoClubCode) continue;
        EXPECT_EQ(GetClubDivision(club), 6) << "club " << club;
        EXPECT_EQ(GetClubBalance(club), 0) << "club " << club;
    }

    // Each league club: one manager and a squad of every position group.
    for (int16_t club : LeagueClubs()) {
        SCOPED_TRACE("club " + std::to_string(club));
        int managers = 0;
        for (int16_t p = 0; p < static_cast<int16_t>(PlayerTotal); ++p)
            if (GetPlayerClub(p) == club && (GetPlayerManager(p) != 0 || GetPlayerTarrowby(p) != 0))
                ++managers;
        EXPECT_EQ(managers, 1);
        EXPECT_NE(FindClubManager(club), kNoClubManager);
        BuildSquadList(club);
        EXPECT_LE(SquadCount, kSquadListSize);
        EXPECT_GE(SquadKeepers, 2);
        EXPECT_GE(SquadDefenders, 6);
        EXPECT_GE(SquadMidfielders, 6);
        EXPECT_GE(SquadForwards, 4);
    }

    // Records 0 to 3 are the human managers' own, record 4 the manager of a club without one.
    for (int16_t p = 0; p < kSpecialRecords; ++p) {
        SCOPED_TRACE("record " + std::to_string(p));
        EXPECT_LT(p, static_cast<int16_t>(FullPlayerCount));
        EXPECT_EQ(GetPlayerManager(p), 1);
        EXPECT_EQ(GetPlayerClub(p), kNoClubCode);
        if (p < 4) {
            EXPECT_EQ(GetPlayerSurname(p), 0);
        }
    }

    // The reserve pool, and enough players of every nationality with a national team.
    int reserves = 0, reserveKeepers = 0;
    std::array<int, kNations> eligible{}, eligibleKeepers{};
    for (int16_t p = 0; p < static_cast<int16_t>(PlayerTotal); ++p) {
        if (GetPlayerClub(p) == kReservePoolClub) {
            ++reserves;
            if (GetPlayerPosition(p) == 0) ++reserveKeepers;
        }
        const int32_t nationality = GetPlayerNationality(p);
        if (GetPlayerPositionOrManager(p) == 13 || nationality < 0 || nationality >= kNations) continue;
        ++eligible[static_cast<size_t>(nationality)];
        if (GetPlayerPosition(p) == 0) ++eligibleKeepers[static_cast<size_t>(nationality)];
    }
    EXPECT_GE(reserves, 150);
    EXPECT_GE(reserveKeepers, 15);
    EXPECT_LE(reserveKeepers, 25);
    for (int n = 0; n < kNations; ++n) {
        EXPECT_GE(eligible[static_cast<size_t>(n)], 30) << "nationality " << n;
        EXPECT_GE(eligibleKeepers[static_cast<size_t>(n)], 4) << "nationality " << n;
    }

    HeadlessStartOfPlay();
    EXPECT_EQ(FirstUnfilledTeam(), -1);
}

// Nothing of an earlier game's transfer business reaches a new one.
TEST_P(GeneratedNewGameTest, TheHumanManagersListsStartEmpty) {
    TBX_AddTodaysBid(1, 20);
    TBX_AddHumanSale(2, 21, 3);
    TBX_RemoveHumanSale(21); // a freed entry keeps its club half
    HumanOfferSlots[3][3] = 22;
    HeadlessNewGame(Nation(), 1);
    const auto allFree = [](const auto& lists) {
        for (const auto& list : lists)
            for (int16_t entry : list)
                if (entry != -1) return false;
        return true;
    };
    EXPECT_TRUE(allFree(TodaysBids));
    EXPECT_TRUE(allFree(HumanOfferSlots));
    EXPECT_TRUE(allFree(HumanSalesPlayers));
    EXPECT_TRUE(allFree(HumanSalesClubs));
}

// Nothing of an earlier game's job market or stadium plans reaches a new one.
TEST_P(GeneratedNewGameTest, TheJobMarketAndTheStadiumPlansStartEmpty) {
    JobOfferClub = 12;
    JobOfferManager = 1;
    SackedManager = 2;
    SackingClub = 7;
    JobApplication[2] = {5, 40, 1};
    StadiumPlan[1][3] = {6, 10, 4};
    HeadlessNewGame(Nation(), 1);
    EXPECT_EQ(JobOfferClub, -1);
    EXPECT_EQ(JobOfferManager, 0);
    EXPECT_EQ(SackedManager, 0);
    EXPECT_EQ(SackingClub, -1);
    for (const JobApplicationEntry& a : JobApplication) {
        EXPECT_EQ(a.club, -1);
        EXPECT_EQ(a.day, -1);
        EXPECT_EQ(a.accepted, -1);
    }
    for (const auto& manager : StadiumPlan)
        for (const StadiumPlanEntry& plan : manager) {
            EXPECT_EQ(plan.style, -1);
            EXPECT_EQ(plan.planned, 0);
            EXPECT_EQ(plan.building, 0);
        }
}

// Two whole seasons through two turns of the season, each day as the front end plays it.
TEST_P(GeneratedNewGameTest, TwoSeasonsKeepTheirInvariants) {
    HeadlessNewGame(Nation(), 7);
    HeadlessStartOfPlay();
    DayWalker walker;
    walker.AddBeforeDay([](DayWalker&) { HeadlessPlayTodaysMatches(); });
    walker.SetDayStep(TBX_DoDay);
    AddSeasonChecks(walker);
    walker.AddSeasonStart([](DayWalker& w) {
        for (int16_t club : LeagueClubs()) TBX_SelectClubTeam(club, kStartOfPlaySubstitutes);
        const int16_t club = FirstUnfilledTeam();
        if (club != -1) w.Fail("club " + std::to_string(club) + " has an empty shirt after selection");
    });
    walker.WalkSeasons(2);
    EXPECT_FALSE(walker.Failed());
    EXPECT_EQ(SeasonCalendar.SeasonNumber, 2);
    EXPECT_EQ(walker.Seasons().size(), 3u);
}

// With places in the stands crowds come and pay: the clubs bank their gates less the pool's tax, and
// the money in play stays as it was, every fixture played once and the standings kept.
TEST_P(GeneratedNewGameTest, ASeasonWithCrowdsKeepsTheMoneyAndTheStandings) {
    HeadlessNewGame(Nation(), 13);
    HeadlessStartOfPlay();
    for (int16_t club : LeagueClubs())
        for (auto stand : {SetClubCapacity0, SetClubCapacity1, SetClubCapacity2, SetClubCapacity3})
            stand(club, 5);
    DayWalker walker;
    // The week's gate receipts, before the week's books start afresh.
    std::set<int16_t> paid;
    walker.AddBeforeDay([&paid](DayWalker&) {
        HeadlessPlayTodaysMatches();
        for (int16_t club : LeagueClubs())
            if (GetClubGateReceipts(club) > 0) paid.insert(club);
    });
    walker.SetDayStep(TBX_DoDay);
    AddSeasonChecks(walker);
    walker.WalkDays(120);
    EXPECT_FALSE(walker.Failed());
    int withRecords = 0;
    for (int16_t club : LeagueClubs()) withRecords += GetClubRecordCrowd(club) > 0 ? 1 : 0;
    EXPECT_EQ(paid.size(), LeagueClubs().size());
    EXPECT_EQ(withRecords, static_cast<int>(LeagueClubs().size()));
}

// The economy is closed: whatever a process pays moves between the pool and the league clubs, and only
// the turn of the season's fresh pool adds or takes money. The rates stay within their bounds.
TEST_P(GeneratedNewGameTest, ThreeSeasonsKeepTheMoney) {
    HeadlessNewGame(Nation(), 11);
    HeadlessStartOfPlay();
    DayWalker walker;
    walker.SetDayStep(TBX_DoDay);

    struct Segment {
        std::string name = "the day's matches";
        int64_t total = 0;
        int32_t pool = 0;
    } segment;
    int resets = 0;
    int payments = 0; // segments that moved money between the pool and the clubs
    const auto start = [&segment](const std::string& name) {
        segment = {name, CountLeagueMoney().Total(), MoneyPool};
    };
    // The money the segment just ended moved, against what it may move.
    const auto settle = [&segment, &resets, &payments](DayWalker& w) {
        const bool reset = segment.name == "ResetMoneyPool";
        const int64_t allowed = reset ? kMoneyPoolAtStart - int64_t{segment.pool} : 0;
        const int64_t moved = CountLeagueMoney().Total() - segment.total;
        if (reset) ++resets;
        if (!reset && MoneyPool != segment.pool) ++payments;
        if (moved != allowed)
            w.Fail("the money changed by " + std::to_string(moved) + " in " + segment.name +
                   (reset ? " (the reset is " + std::to_string(allowed) + ")" : ""));
    };
    start("the day's matches");
    walker.AddBeforeDay([&](DayWalker& w) {
        settle(w);
        start("the day's matches");
    });
    walker.AddBeforeDay([](DayWalker&) { HeadlessPlayTodaysMatches(); });
    walker.AddProcessWatch([&](DayWalker& w, const char* process, int16_t) {
        settle(w);
        start(process);
    });
    walker.AddInvariant("money and rates", [&](const DayWalker&) {
        settle(walker);
        start("the end of the day");
        const SeasonCalendarRecord& c = SeasonCalendar;
        return c.TxLevy >= 10 && c.TxLevy <= 31 && c.PoolTax >= 15 && c.PoolTax <= 31 && c.InterestRate == 1;
    });
    walker.WalkSeasons(3);
    EXPECT_FALSE(walker.Failed());
    EXPECT_EQ(resets, 3);
    EXPECT_GT(payments, 0);
}

// A game made twice in one run is the same game, bit for bit: nothing of the first reaches the second.
TEST_P(GeneratedNewGameTest, TheSameSeedGivesTheSameGame) {
    auto play = [this](uint32_t seed) {
        HeadlessNewGame(Nation(), seed);
        HeadlessStartOfPlay();
        for (int day = 0; day < 40; ++day) HeadlessPlayDay();
        return GameStateHash();
    };
    const uint64_t first = play(3);
    EXPECT_EQ(play(3), first);
    EXPECT_NE(play(4), first);
}

// Per nation, the days of its internationals in the table.
std::array<std::vector<int32_t>, kNations> InternationalDays() {
    std::array<std::vector<int32_t>, kNations> days;
    for (int16_t i = 0; i < kFixtureCount && GetFixtureDayNo(i) != kEmptyFixtureDay; ++i) {
        if (GetFixtureComp(i) != kCompSpecial) continue;
        for (int32_t nation : {GetFixtureHome(i), GetFixtureAway(i)})
            days[static_cast<size_t>(nation)].push_back(GetFixtureDayNo(i));
    }
    return days;
}

bool Has(const std::vector<int32_t>& days, int32_t from, int32_t to) {
    return std::any_of(days.begin(), days.end(), [=](int32_t d) { return d >= from && d <= to; });
}

// A season day by day as the front end plays it: every squad named for an international, every player on
// duty and every national team picked holds to the rules of the call-ups.
TEST_P(GeneratedNewGameTest, ASeasonOfInternationalsKeepsToItsCallUps) {
    HeadlessNewGame(Nation(), 5);
    HeadlessStartOfPlay();
    DayWalker walker;
    int squadsNamed = 0, teamsPicked = 0, daysOnDuty = 0;
    walker.AddBeforeDay([&](DayWalker& w) {
        const auto squadsBefore = NationalSquad;
        HeadlessPlayTodaysMatches();
        const int32_t today = SeasonCalendar.DayNo;
        const auto days = InternationalDays();

        // On duty only from the call-up four days ahead to the day of the match, as one of the squad.
        bool anyOnDuty = false;
        for (int16_t p = 0; p < static_cast<int16_t>(PlayerTotal); ++p) {
            if (!GetPlayerIntDuty(p)) continue;
            anyOnDuty = true;
            const int32_t n = GetPlayerNationality(p);
            const auto& squad = NationalSquad[static_cast<size_t>(n)];
            if (n >= kNations || std::count(squad.begin(), squad.end(), p) != 1 ||
                !Has(days[static_cast<size_t>(n)], today, today + 4))
                return w.Fail("player " + std::to_string(p) + " of nation " + std::to_string(n) +
                              " is on duty");
        }
        daysOnDuty += anyOnDuty;

        for (int16_t n = 0; n < kNations; ++n) {
            const auto& nationDays = days[static_cast<size_t>(n)];
            const std::string nation = "nation " + std::to_string(n);
            // A squad named today: 24 players of the nationality, no manager who does not play.
            if (Has(nationDays, today + 14, today + 14)) {
                ++squadsNamed;
                const auto& squad = NationalSquad[static_cast<size_t>(n)];
                if (std::set<int16_t>(squad.begin(), squad.end()).size() != 24)
                    return w.Fail(nation + "'s squad");
                for (int16_t p : squad) {
                    if (p < 0 || GetPlayerNationality(p) != n ||
                        (GetPlayerPositionOrManager(p) == 13 && !GetPlayerTarrowby(p)))
                        return w.Fail(nation + "'s squad names player " + std::to_string(p));
                }
            }
            // A team picked today: from the squad as it stood, the captain one of its eleven.
            if (Has(nationDays, today, today)) {
                ++teamsPicked;
                const auto& squad = squadsBefore[static_cast<size_t>(n)];
                const auto& team = NationalTeam[static_cast<size_t>(n)];
                for (int16_t p : team)
                    if (p < 0 || std::count(squad.begin(), squad.end(), p) != 1)
                        return w.Fail(nation + "'s team names player " + std::to_string(p));
                if (std::find(team.begin(), team.begin() + 11, NationalCaptain[static_cast<size_t>(n)]) ==
                    team.begin() + 11)
                    return w.Fail(nation + "'s captain is no starter");
            }
        }
    });
    walker.SetDayStep(TBX_DoDay);
    walker.WalkSeasons(1);
    EXPECT_FALSE(walker.Failed());
    EXPECT_GT(squadsNamed, 100);
    EXPECT_GT(teamsPicked, 100);
    EXPECT_GT(daysOnDuty, 20);
}

INSTANTIATE_TEST_SUITE_P(EachNation, GeneratedNewGameTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
