#include "season/clubform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/leaguefixtures.h"
#include "season/leaguetable.h"
#include "season/textmess.h"
#include "season/valuation.h"
#include "support/database.h"
#include "support/fixturetable.h"
#include "support/messageboxes.h"
#include "support/world.h"

namespace {

// The news kind among a range whose variant the text is, with the parameters as they were left; -1 none.
int16_t NewsKindOf(const std::string& text, int16_t first, int16_t last) {
    for (int16_t kind = first; kind <= last; ++kind)
        for (const char* variant : NewsTemplates[static_cast<size_t>(kind)])
            if (variant != nullptr && text == ExpandNews(variant)) return kind;
    return -1;
}

class ClubFormTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int16_t club = 0; club < 4; ++club) AddClub(club);
        SeasonCalendar.DayNo = 100;
    }
};

// Club 0's matches, each scored from its own side, and the three ratings they give: over 30 days, 14 days
// and the whole table.
TEST_F(ClubFormTest, FormRatesTheResultsOfTheWindow) {
    struct Case {
        const char* name;
        std::vector<LaidMatch> matches;
        int16_t form, recent, season;
    };
    const int today = 100;
    std::vector<LaidMatch> fiveWins;
    for (int k = 1; k <= 5; ++k) fiveWins.push_back({today - k, kCompLeague, 0, k % 3 + 1, 2, 0});
    const std::vector<Case> cases = {
        {"no match", {}, 30, 30, 30},
        // g = 2 x (20 x 10 / 5) = 80, w = 120: 400.
        {"five wins, ten goals to none", fiveWins, 60, 60, 60},
        {"today's match is not counted", {{today, kCompLeague, 0, 1, 5, 0}}, 30, 30, 30},
        {"31 days back is outside the month", {{today - 31, kCompLeague, 0, 1, 1, 0}}, 30, 30, 60},
        {"30 days back is inside", {{today - 30, kCompLeague, 1, 0, 0, 1}}, 60, 30, 60},
        {"15 days back is outside the fortnight", {{today - 15, kCompLeague, 0, 1, 0, 1}}, 0, 30, 0},
        {"friendlies and internationals never count",
         {{today - 3, kCompFriendly, 0, 1, 9, 0}, {today - 2, kCompSpecial, 0, 1, 9, 0}},
         30,
         30,
         30},
        {"cups and play-offs count",
         {{today - 3, CupCode(2, 0, 1), 0, 1, 1, 0}, {today - 2, kCompPlayOffFinal, 1, 0, 0, 1}},
         60,
         60,
         60},
        // Counted as a 15-15 draw it would bring the win down to 46.
        {"a past match never played is left out",
         {{today - 3, kCompLeague, 0, 1, 15, 15}, {today - 2, kCompLeague, 0, 2, 1, 0}},
         60,
         60,
         60},
        {"another club's match", {{today - 3, kCompLeague, 1, 2, 3, 0}}, 30, 30, 30},
        // n = 2, g = 2 x (50 x -2 / 2) = -100, w = 0: 100.
        {"a win and a heavier defeat",
         {{today - 3, kCompLeague, 0, 1, 2, 1}, {today - 2, kCompLeague, 2, 0, 3, 0}},
         15,
         15,
         15},
        // A rout rates 0, not below.
        {"a rout", {{today - 3, kCompLeague, 0, 1, 0, 14}}, 0, 0, 0},
        {"a club drawn against itself has the match once",
         {{today - 3, kCompLeague, 0, 0, 2, 0}},
         60,
         60,
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayFixtures(c.matches);
        EXPECT_EQ(GetClubFormRating(0), c.form);
        EXPECT_EQ(GetClubRecentFormRating(0), c.recent);
        EXPECT_EQ(GetClubSeasonFormRating(0), c.season);
        // The one reading for every club gives each club's own.
        std::array<int16_t, 256> every{};
        GetEveryClubFormRating(every);
        for (int16_t club = 0; club < 4; ++club)
            EXPECT_EQ(every[static_cast<size_t>(club)], GetClubFormRating(club));
        EXPECT_EQ(every[255], 30);
    }
}

TEST_F(ClubFormTest, FinanceRatesTheBalanceByTheDivision) {
    struct {
        int32_t division;
        int32_t balance;
        int16_t rating;
    } const cases[] = {
        {0, -1, 0},        {0, 0, 0},         {0, 300000, 0},     {0, 2100000, 1},
        {0, 29999999, 15}, {0, 30000000, 16}, {0, 134000000, 16}, {4, 1000000, 16},
        {4, 100000, 8},    {3, 750000, 8},    {5, 50000000, 0},   {6, 50000000, 0},
    };
    for (auto c : cases) {
        SetClubDivision(0, c.division);
        SetClubBalance(0, c.balance);
        EXPECT_EQ(GetClubFinanceRating(0), c.rating) << c.division << " " << c.balance;
    }
}

// A league of 92 clubs whose strength table expects them in club-number order.
TEST_F(ClubFormTest, ThePlaceRatingComparesTheRankWithTheExpectedPlace) {
    for (int16_t club = 4; club < 92; ++club) AddClub(club);
    const int sizes[] = {20, 24, 24, 24};
    int16_t club = 0;
    for (int d = 0; d < 4; ++d)
        for (int i = 0; i < sizes[d]; ++i, ++club) {
            SetClubDivision(club, d);
            TableOrder[static_cast<size_t>(d)][static_cast<size_t>(i)] = static_cast<uint8_t>(club);
        }
    EXPECT_EQ(GetClubLeaguePosRating(5), 12); // an empty table expects nothing
    ClubStrengthCount = 92;
    for (int16_t e = 0; e < 92; ++e) ClubStrengthTable[static_cast<size_t>(e)] = {e, 92 - e};
    // At the expected place: (91 x 100 / 184) x 24 / 100.
    for (int16_t c : {0, 30, 91}) EXPECT_EQ(GetClubLeaguePosRating(c), 11) << c;
    // Expected last and top of the league, expected first and last.
    std::swap(ClubStrengthTable[0], ClubStrengthTable[91]);
    EXPECT_EQ(GetClubLeaguePosRating(0), 23);
    EXPECT_EQ(GetClubLeaguePosRating(91), 0);
    // A club the table does not hold is expected after all of them.
    ClubStrengthCount = 91;
    EXPECT_EQ(GetClubLeaguePosRating(0), (91 + 91 - 1) * 100 / 182 * 24 / 100);
}

// Only the played nation's league clubs, whatever their records' order, strongest first; half the paid
// squad's value times Rep / 63 held in 64 bits.
TEST_F(ClubFormTest, TheStrengthTableRanksTheLeagueClubs) {
    ResetDatabaseState();
    SetFlatProfile(10, 100);
    AddClub(0, {.nation = 1, .rep = 63}); // the first record, of another nation
    AddClub(1, {.rep = 63});
    AddClub(2, {.division = 1, .rep = 40});
    AddClub(3, {.division = 5, .rep = 63}); // outside the leagues
    AddClub(4, {.division = 4, .rep = 10});
    AddClub(5, {.division = 2, .rep = 10});
    auto strong = [](int16_t club) {
        const int16_t p =
            AddFullPlayer({.club = club, .position = 11, .age = 4, .physicalStats = 10, .abilityStats = 10});
        SetPlayerCareerApps(p, 100);
    };
    for (int k = 0; k < 12; ++k) strong(1);
    strong(2);
    strong(0);
    strong(3);
    BuildClubStrengthTable();
    ASSERT_EQ(ClubStrengthCount, 4);
    const std::vector<int16_t> order = {ClubStrengthTable[0].club, ClubStrengthTable[1].club,
                                        ClubStrengthTable[2].club, ClubStrengthTable[3].club};
    EXPECT_EQ(order, (std::vector<int16_t>{1, 2, 4, 5})); // the two without players in number order
    ASSERT_GT(int64_t{GetClubSquadWorth(1)} * 63, INT32_MAX);
    EXPECT_EQ(ClubStrengthTable[0].strength, int64_t{GetClubSquadWorth(1)} * 63 / 63);
    EXPECT_EQ(ClubStrengthTable[1].strength, int64_t{GetClubSquadWorth(2)} * 40 / 63);
    EXPECT_EQ(ClubStrengthTable[3].strength, 0);
}

// Human manager 1 runs club 0 of a small world of nation 1, Rep 30, expected first and standing first:
// its place rates 11, so the standing is the manager's Reputation less 31.
class BoardTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        world_ = BuildWorld({.nation = 1, .squadSize = 0, .statTables = false});
        ClearFixturesAndStandings();
        BuildSeasonFixtures();
        SortLeagueTables();
        BuildClubStrengthTable();
        SetClubRep(0, 30);
        SetClubControl(0, 1);
        SetPlayerClub(0, 0);
        ASSERT_EQ(GetClubLeaguePosRating(0), 11);
        SeasonCalendar.DayNo = 150;
        boxes_.Clear();
    }
    // Wins in the last fortnight (won to none each) and one-nil defeats before it, within the month.
    static void Results(int wins, int winGoals, int defeats, int defeatGoals = 1) {
        std::vector<LaidMatch> matches;
        for (int k = 0; k < wins; ++k) matches.push_back({150 - 1 - k, kCompLeague, 0, 1, winGoals, 0});
        for (int k = 0; k < defeats; ++k)
            matches.push_back({150 - 16 - k, kCompLeague, 2, 0, defeatGoals, 0});
        LayFixtures(matches);
    }
    World world_;
    MessageBoxCapture boxes_;
};

TEST_F(BoardTest, TheLetterFollowsTheFormAndTheManagersStanding) {
    struct Case {
        const char* name;
        int wins, winGoals, defeats, defeatGoals;
        int16_t form;
        int16_t kind; // for the middle standing; -1 none
    } const cases[] = {
        {"one win", 1, 1, 0, 1, 60, 117},
        // 4 x 3-0 and 0-1: g = 2 x (20 x 11 / 5) = 88, w = 72: 360.
        {"four big wins and a defeat", 4, 3, 1, 1, 54, 114},
        // 3 x 1-0 and 0-1: g = 2 x (25 x 2 / 4) = 24, w = 60: 284.
        {"three wins and a defeat", 3, 1, 1, 1, 42, 111},
        {"two wins and a defeat", 2, 1, 1, 1, 39, -1},
        {"a win and two defeats", 1, 1, 2, 1, 20, 108},
        {"a win and four defeats", 1, 1, 4, 1, 15, 105},
        {"a win and four routs", 1, 1, 4, 10, 0, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Results(c.wins, c.winGoals, c.defeats, c.defeatGoals);
        ASSERT_EQ(GetClubFormRating(0), c.form);
        ASSERT_GE(GetClubRecentFormRating(0), 30);
        // Reputation 20, 21, 41 and 42 give standings -11, -10, 10 and 11.
        const struct {
            int32_t reputation;
            int band;
        } standings[] = {{20, 0}, {21, 1}, {41, 1}, {42, 2}};
        for (auto s : standings) {
            SetPlayerRep(0, s.reputation);
            boxes_.Clear();
            BoardFormReview();
            if (c.kind < 0) {
                EXPECT_TRUE(boxes_.Texts().empty()) << s.reputation;
                continue;
            }
            ASSERT_EQ(boxes_.Texts().size(), 1u) << s.reputation;
            EXPECT_EQ(NewsKindOf(boxes_.Texts()[0], 101, 118), c.kind - 1 + s.band) << s.reputation;
        }
    }
}

TEST_F(BoardTest, NoLetterAfterAPoorFortnight) {
    // A month of big wins, the last fortnight a defeat: the month rates high, the fortnight below 30.
    LayFixtures({{150 - 20, kCompLeague, 0, 1, 5, 0},
                 {150 - 18, kCompLeague, 0, 1, 5, 0},
                 {150 - 2, kCompLeague, 1, 0, 1, 0}});
    ASSERT_GT(GetClubFormRating(0), 40);
    ASSERT_LT(GetClubRecentFormRating(0), 30);
    BoardFormReview();
    EXPECT_TRUE(boxes_.Texts().empty());
    // Without a human manager nobody is written to.
    Results(1, 1, 0);
    SetClubControl(0, 0);
    BoardFormReview();
    EXPECT_TRUE(boxes_.Texts().empty());
}

// The squad harmony check of one club, whose draw of 1 in Rep + 1 is made to come up.
class HarmonyTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
    }
    void MakeClub(int8_t nation) {
        SeasonCalendar.PlayedNation = nation;
        AddClub(0, {.nation = nation, .rep = 3});
        const int16_t manager = AddFullPlayer({.club = 0});
        SetPlayerManager(manager, 1);
    }
    // A player of the club; each has a personality row of his own.
    int16_t Player(int32_t nationality, uint8_t outlook, uint8_t spirit = 100) {
        const int16_t p = AddFullPlayer({.club = 0, .nationality = nationality, .morale = 40});
        GivePersonality(p, p, {0, 0, 0, spirit, 0, 0, outlook});
        squad_.push_back(p);
        return p;
    }
    // Seeds the generator so that the club's first draw passes.
    static void Check() {
        uint32_t seed = 1;
        for (;; ++seed) {
            SeedGameRandom(seed);
            if (GameRandom() % 4 == 0) break;
        }
        SeedGameRandom(seed);
        CheckSquadHarmony();
    }
    std::vector<int16_t> squad_;
};

// Players of the played nation's nationality group count as home, every other (and nationality 102) as
// foreign; with as many foreigners as home players the squad loses 2 Morale. Equal outlooks keep the
// squad in harmony, so nothing else happens.
TEST_F(HarmonyTest, AForeignSquadLosesHeart) {
    struct Case {
        int8_t nation;
        std::vector<int32_t> nationalities;
        bool loses;
    } const cases[] = {
        {0, {0, 0}, false},    {0, {0, 0, 3}, false},   {0, {0, 3}, true},
        {0, {0, 102}, true},   {0, {1, 13, 3}, false}, // nationalities 1 and 13 are of nation 0's group
        {1, {1, 1, 3}, false},                         // nation 1's own players are its own
        {1, {0, 1, 3}, false}, {1, {0, 1, 3, 3}, true}, {1, {1, 3, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "nation " << int{c.nation} << " case " << (&c - cases));
        ResetDatabaseState();
        squad_.clear();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        MakeClub(c.nation);
        for (int32_t n : c.nationalities) Player(n, 20);
        Check();
        for (int16_t p : squad_) EXPECT_EQ(GetPlayerMorale(p), c.loses ? 38 : 40);
    }
}

// Outlooks of 100 mirror themselves, so the squad is out of harmony, but nobody is below 100 to be drawn
// as an unsettled player: the check of the club ends.
TEST_F(HarmonyTest, NobodyUnsettledEndsTheCheck) {
    MakeClub(0);
    for (int k = 0; k < 6; ++k) Player(0, 100, 0);
    Check();
    for (int16_t p : squad_) EXPECT_EQ(GetPlayerMorale(p), 40);
    for (int16_t p : squad_) EXPECT_EQ(GetPlayerTxList(p), 0);
}

// Two camps of opposite outlooks: the spiritless lose Morale, and the board of a computer club lists
// the lower-outlook troublemaker.
TEST_F(HarmonyTest, ADividedSquadUpsetsThePlayersAndTheBoardListsATroublemaker) {
    MakeClub(0);
    const int16_t lowest = Player(0, 50, 255);
    for (int k = 0; k < 4; ++k) Player(0, 60, 0);
    for (int k = 0; k < 5; ++k) Player(0, 140, 255);
    Check();
    EXPECT_EQ(GetPlayerTxList(lowest), 1);
    EXPECT_EQ(GetPlayerSaleStatus(lowest), 0);
    int listed = 0;
    for (int16_t p : squad_) {
        listed += GetPlayerTxList(p);
        if (GetPlayerStat(p, kStatSpirit) == 255)
            EXPECT_EQ(GetPlayerMorale(p), 40) << p;
        else
            EXPECT_LT(GetPlayerMorale(p), 20) << p;
    }
    EXPECT_EQ(listed, 1);

    // A reserve borrowed for the match (Wage 0) is nobody the board can list: he is left as he was.
    SetPlayerTxList(lowest, 0);
    SetPlayerWage(lowest, 0);
    SetPlayerSaleStatus(lowest, 1);
    Check();
    for (int16_t p : squad_) EXPECT_EQ(GetPlayerTxList(p), 0);
    EXPECT_EQ(GetPlayerSaleStatus(lowest), 1);
    SetPlayerWage(lowest, 1);

    // A human manager's board lists nobody.
    SetPlayerTxList(lowest, 0);
    SetClubControl(0, 1);
    Check();
    for (int16_t p : squad_) EXPECT_EQ(GetPlayerTxList(p), 0);
}

} // namespace
