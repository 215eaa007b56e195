#include "season/finance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/numbers.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/random.h"
#include "season/clubform.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "season/transfermarket.h"
#include "season/valuation.h"
#include "support/database.h"
#include "support/messageboxes.h"

namespace {

// Whether the text is the template with its codes filled in: the pieces between the codes appear in
// order, the first at the start and the last at the end.
bool FillsTemplate(const std::string& text, const std::string& variant) {
    std::vector<std::string> pieces{""};
    for (size_t i = 0; i < variant.size(); ++i) {
        if (variant[i] == '$' && i + 2 < variant.size() && variant[i + 1] != '$') {
            pieces.emplace_back();
            i += 2;
            continue;
        }
        pieces.back() += variant[i];
    }
    if (text.rfind(pieces.front(), 0) != 0) return false;
    size_t at = pieces.front().size();
    for (size_t k = 1; k < pieces.size(); ++k) {
        const size_t found = k + 1 == pieces.size() ? text.rfind(pieces[k]) : text.find(pieces[k], at);
        if (found == std::string::npos || found < at) return false;
        at = found + pieces[k].size();
    }
    return at == text.size();
}

bool Contains(const std::vector<int32_t>& values, int32_t value) {
    for (int32_t v : values)
        if (v == value) return true;
    return false;
}

std::vector<int32_t> Windfalls(int division) {
    const auto& row = WindfallTable[static_cast<size_t>(division)];
    return {row.begin(), row.end()};
}

// Records 0 .. 4 are the human managers' own and the no-manager record, none of them at a club.
class FinanceTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) {
            const int16_t record = AddFullPlayer({.club = 255});
            SetPlayerManager(record, 1);
        }
    }
    // Human manager m's own record in charge of the club.
    static void GiveToHuman(int16_t club, int16_t m) {
        SetClubControl(club, m);
        SetPlayerClub(static_cast<int16_t>(m - 1), club);
    }
    static int64_t Total() { return CountLeagueMoney().Total(); }
    // Whether one of the boxes shown was news of the kind.
    bool Shown(int16_t kind) const {
        for (const std::string& text : boxes_.Texts())
            for (const char* variant : NewsTemplates[static_cast<size_t>(kind)])
                if (variant != nullptr && FillsTemplate(text, variant)) return true;
        return false;
    }
    MessageBoxCapture boxes_;
    // A newcomer with few appearances is worth little: these players have played a hundred games.
    static int16_t Seasoned(int16_t player) {
        SetPlayerCareerApps(player, 100);
        return player;
    }
};

TEST_F(FinanceTest, TheLeagueMoneyIsThePoolAndTheLeagueClubsBalances) {
    AddClub(0, {.division = 0, .balance = 1000});
    AddClub(1, {.division = 4, .balance = -300});
    AddClub(2, {.division = 5, .balance = 50}); // outside the leagues
    AddClub(3, {.nation = 1, .balance = 70});   // of another nation
    AddSmallClub(4, {.division = 1});
    MoneyPool = 5;
    const LeagueMoney money = CountLeagueMoney();
    EXPECT_EQ(money.pool, 5);
    EXPECT_EQ(money.clubs, 700);
    EXPECT_EQ(money.Total(), 705);
    PayFromPool(1, 400);
    PayFromPool(2, 400);
    EXPECT_EQ(GetClubBalance(1), 100);
    EXPECT_EQ(MoneyPool, -395);
    EXPECT_EQ(Total(), 705);
}

// The season's 24-bit totals are held at their fields' ends rather than keeping only their low bits, and
// the most a club can be asked to pay the pool comes back to it whole: no money is made or lost.
TEST_F(FinanceTest, TotalsHoldAtTheirFieldsAndThePoolPairStaysExact) {
    AddClub(0, {.division = 0, .balance = 0});
    const struct {
        int32_t start;
        int64_t added;
        int32_t after;
    } cases[] = {{kClubMiscTotalMax - 10, 5, kClubMiscTotalMax - 5},
                 {kClubMiscTotalMax - 10, 11, kClubMiscTotalMax},
                 {kClubMiscTotalMax, int64_t{INT32_MAX} * 4, kClubMiscTotalMax},
                 {100, -150, 0}};
    for (const auto& c : cases) {
        SetClubMiscIn(0, c.start);
        SetClubMiscOut(0, c.start);
        AddClubMiscIn(0, c.added);
        AddClubMiscOut(0, c.added);
        EXPECT_EQ(GetClubMiscIn(0), c.after) << c.start << " + " << c.added;
        EXPECT_EQ(GetClubMiscOut(0), c.after) << c.start << " + " << c.added;
    }
    MoneyPool = 0;
    const int64_t before = Total();
    PayFromPool(0, INT32_MIN);
    PayFromPool(0, INT32_MAX);
    EXPECT_EQ(Total(), before);
}

// The pool's level chooses: a windfall above 500,000,000, a collection from the rich computer clubs
// below 250,000,000, else nothing.
TEST_F(FinanceTest, MondaysBalanceThePool) {
    AddClub(0, {.division = 0, .balance = 70000000});
    AddClub(1, {.division = 0, .balance = 70000000});
    AddClub(2, {.division = 1, .balance = 61000001}); // above 62,000,000 less 1,000,000 for PoolTax 17
    AddClub(3, {.division = 2, .balance = 61000000});
    AddClub(4, {.nation = 1, .balance = 90000000});
    GiveToHuman(1, 1);
    struct Case {
        int32_t pool;
        std::vector<int16_t> payers;
    } const cases[] = {
        {kWindfallPoolAbove, {}},
        {kCollectionPoolBelow, {}},
        {kCollectionPoolBelow - 1, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        for (int16_t club = 0; club < 4; ++club) SetClubMiscOut(club, 0);
        const std::array<int32_t, 4> before = {GetClubBalance(0), GetClubBalance(1), GetClubBalance(2),
                                               GetClubBalance(3)};
        MoneyPool = c.pool;
        const int64_t total = Total();
        BalanceMoneyPool();
        EXPECT_EQ(Total(), total);
        for (int16_t club = 0; club < 4; ++club) {
            const int32_t paid = before[static_cast<size_t>(club)] - GetClubBalance(club);
            const bool payer = std::find(c.payers.begin(), c.payers.end(), club) != c.payers.end();
            if (payer) {
                EXPECT_TRUE(Contains(Windfalls(GetClubDivision(club)), paid)) << club << " paid " << paid;
                EXPECT_EQ(GetClubMiscOut(club), paid) << club;
            } else {
                EXPECT_EQ(paid, 0) << club;
            }
        }
        EXPECT_EQ(GetClubBalance(4), 90000000);
        SetClubBalance(0, 70000000);
        SetClubBalance(2, 61000001);
    }
    // A higher PoolTax lowers the line: at 31 it is 54,000,000.
    SeasonCalendar.PoolTax = 31;
    SetClubBalance(3, 54000001);
    MoneyPool = 0;
    BalanceMoneyPool();
    EXPECT_LT(GetClubBalance(3), 54000001);
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(FinanceTest, AWindfallGoesToOneLeagueClubWithTheNews) {
    AddClub(0, {.nation = 1, .division = 0, .balance = 0});
    AddClub(1, {.division = 6, .balance = 0});
    AddClub(7, {.division = 2, .balance = 100});
    GiveToHuman(7, 1);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        SetClubBalance(7, 100);
        SetClubMiscIn(7, 0);
        MoneyPool = kWindfallPoolAbove + 1;
        boxes_.Clear();
        BalanceMoneyPool();
        const int32_t got = GetClubBalance(7) - 100;
        EXPECT_TRUE(Contains(Windfalls(2), got)) << got;
        EXPECT_EQ(GetClubMiscIn(7), got);
        EXPECT_EQ(MoneyPool, kWindfallPoolAbove + 1 - got);
        EXPECT_TRUE(Shown(9));
    }
    // With no league club at all there is nobody to draw: nothing happens.
    SetClubDivision(7, 5);
    MoneyPool = kWindfallPoolAbove + 1;
    BalanceMoneyPool();
    EXPECT_EQ(MoneyPool, kWindfallPoolAbove + 1);
}

TEST_F(FinanceTest, SaturdaysMoveTheRatesWithThePool) {
    struct {
        int32_t pool;
        int8_t levy, tax;
        int8_t levyAfter, taxAfter;
    } const cases[] = {
        {kRatesRisePoolBelow, 17, 17, 17, 17},     {kRatesFallPoolAbove, 17, 17, 17, 17},
        {kRatesRisePoolBelow - 1, 17, 17, 19, 19}, {kRatesRisePoolBelow - 1, 29, 29, 31, 31},
        {kRatesRisePoolBelow - 1, 31, 30, 31, 30}, {kRatesFallPoolAbove + 1, 17, 17, 16, 16},
        {kRatesFallPoolAbove + 1, 11, 16, 10, 15}, {kRatesFallPoolAbove + 1, 10, 15, 10, 15},
    };
    for (auto c : cases) {
        MoneyPool = c.pool;
        SeasonCalendar.TxLevy = c.levy;
        SeasonCalendar.PoolTax = c.tax;
        AdjustLeviesAndDebts();
        EXPECT_EQ(SeasonCalendar.TxLevy, c.levyAfter) << c.pool << " " << int{c.levy};
        EXPECT_EQ(SeasonCalendar.PoolTax, c.taxAfter) << c.pool << " " << int{c.tax};
        EXPECT_EQ(SeasonCalendar.InterestRate, 1);
    }
}

// A debt pays a week's interest; beyond the overdraft limit, with a squad worth less than the debt, the
// pool bails the club out and its manager goes.
TEST_F(FinanceTest, DebtsPayInterestAndMayBeBailedOut) {
    SetFlatProfile(10, 100);
    AddClub(0, {.division = 2, .balance = -500000});  // within the overdraft
    AddClub(1, {.division = 3, .balance = -2000000}); // human manager 1's
    AddClub(2, {.division = 4, .balance = -100000});  // no manager
    AddClub(3, {.division = 3, .balance = -1000000}); // a squad worth more than the debt
    AddClub(4, {.division = 1, .balance = 50});
    GiveToHuman(1, 1);
    SetClubFinancialClause(1, 1);
    SetClubTarrowbyClause(1, 1);
    SetClubContractClause(1, 1);
    const int16_t manager3 = AddFullPlayer({.club = 3, .wage = 500});
    SetPlayerManager(manager3, 1);
    Seasoned(AddFullPlayer(
        {.club = 3, .position = 11, .age = 4, .wage = 400, .physicalStats = 10, .abilityStats = 10}));
    ASSERT_GT(GetClubSquadWorth(3), 1010000);
    MoneyPool = 400000000;
    const int64_t total = Total();
    AdjustLeviesAndDebts();

    EXPECT_EQ(Total(), total);
    EXPECT_EQ(GetClubBalance(0), -505000);
    // 2,020,000 after the interest, twice that at 90 percent for PoolTax 17 paid in.
    EXPECT_EQ(GetClubBalance(1), -2020000 + 3636000);
    EXPECT_EQ(GetClubMiscIn(1), 3636000);
    EXPECT_EQ(GetClubBalance(2), -101000 + 181800);
    EXPECT_EQ(GetClubBalance(3), -1010000);
    EXPECT_EQ(GetClubBalance(4), 50);

    // Human manager 1 is sacked as the board's sacking does it, and the club goes back to the computer.
    EXPECT_EQ(GetPlayerClub(0), 255);
    EXPECT_EQ(GetPlayerWage(0), 1);
    EXPECT_EQ(GetClubControl(1), 0);
    EXPECT_EQ(SackedManager, 1);
    EXPECT_EQ(SackingClub, 1);
    EXPECT_EQ(GetClubFinancialClause(1), 0);
    EXPECT_EQ(GetClubTarrowbyClause(1), 0);
    EXPECT_EQ(GetClubContractClause(1), 0);
    EXPECT_EQ(GetPlayerClub(manager3), 3);
    EXPECT_TRUE(Shown(137)); // the board's warning, before the rescue
    EXPECT_TRUE(Shown(8));
    EXPECT_EQ(boxes_.Texts().size(), 2u); // the club without a manager is rescued without news
}

// At most one human manager goes a day: a second human club's rescue waits for a day without a sacking,
// while a computer club's goes ahead.
TEST_F(FinanceTest, ASecondHumanClubsRescueWaits) {
    AddClub(0, {.division = 4, .balance = -1000000});
    AddClub(1, {.division = 4, .balance = -1000000});
    AddClub(2, {.division = 4, .balance = -1000000});
    GiveToHuman(0, 2);
    GiveToHuman(1, 3);
    SackedManager = 4; // sacked earlier today
    SackingClub = 9;
    AdjustLeviesAndDebts();
    EXPECT_EQ(GetClubControl(0), 2);
    EXPECT_EQ(GetClubControl(1), 3);
    EXPECT_EQ(GetClubBalance(0), -1010000);
    EXPECT_GT(GetClubBalance(2), 0);
    EXPECT_EQ(SackedManager, 4);
    EXPECT_EQ(SackingClub, 9);

    ReviewClubManagers(); // the next day's visit clears the sacking
    EXPECT_EQ(SackedManager, 0);
    AdjustLeviesAndDebts();
    EXPECT_EQ(GetClubControl(0), 0);
    EXPECT_EQ(GetClubControl(1), 3);
    EXPECT_EQ(SackedManager, 2);
    EXPECT_EQ(SackingClub, 0);
    EXPECT_EQ(GetClubBalance(1), -1020100);
}

TEST_F(FinanceTest, ABailOutThatTheFieldCannotHoldStaysInThePool) {
    AddClub(0, {.division = 0, .balance = kBalanceMin});
    SeasonCalendar.PoolTax = 15;
    MoneyPool = 1000000000;
    const int64_t total = Total();
    AdjustLeviesAndDebts();
    // Twice the debt is more than the balance can go up to.
    EXPECT_EQ(GetClubBalance(0), kBalanceMax);
    EXPECT_EQ(Total(), total);
}

TEST_F(FinanceTest, TheTurnOfTheSeasonSkimsTheRichComputerClubs) {
    AddClub(0, {.division = 0, .balance = 100000000});
    AddClub(1, {.division = 0, .balance = 100000000});
    AddClub(2, {.division = 1, .balance = kRichClubLimit});
    GiveToHuman(1, 1);
    std::array<bool, 25> shares{};
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SeedGameRandom(seed);
        SetClubBalance(0, 100000000);
        MoneyPool = 0;
        SkimRichClubs();
        const int32_t paid = 100000000 - GetClubBalance(0);
        ASSERT_EQ(paid % 1000000, 0);
        ASSERT_GE(paid / 1000000, 10);
        ASSERT_LE(paid / 1000000, 24);
        shares[static_cast<size_t>(paid / 1000000)] = true;
        EXPECT_EQ(MoneyPool, paid);
    }
    for (int share = 10; share <= 24; ++share) EXPECT_TRUE(shares[static_cast<size_t>(share)]) << share;
    EXPECT_EQ(GetClubBalance(1), 100000000);
    EXPECT_EQ(GetClubBalance(2), kRichClubLimit);
    EXPECT_TRUE(boxes_.Texts().empty());
}

// The three ratings as they stand: no match played rates 30 for form, an empty strength table 12 for
// the league place; the finance rating by the balance.
TEST_F(FinanceTest, SponsorshipPaysByTheRatings) {
    AddClub(0, {.division = 0, .balance = 30000000}); // finance 16
    AddClub(1, {.division = 4, .balance = -5});       // finance 0
    AddClub(2, {.division = 5, .balance = 0});
    GiveToHuman(0, 1);
    MoneyPool = 400000000;
    PaySponsorship();
    EXPECT_EQ(GetClubWeeksSponsorship(0), 100000 * (16 + 30 + 12));
    EXPECT_EQ(GetClubBalance(0), 30000000 + 5800000);
    EXPECT_EQ(GetClubWeeksSponsorship(1), 2000 * 42);
    EXPECT_EQ(GetClubBalance(1), -5 + 84000);
    EXPECT_EQ(GetClubWeeksSponsorship(2), 0);
    EXPECT_EQ(MoneyPool, 400000000 - 5800000 - 84000);
    ASSERT_TRUE(Shown(100));
    EXPECT_NE(boxes_.Texts().back().find(Price2str(5800000)), std::string::npos) << boxes_.Texts().back();
}

TEST_F(FinanceTest, TheNewSeasonsPoolAndRates) {
    MoneyPool = 5;
    SeasonCalendar.TxLevy = 31;
    SeasonCalendar.PoolTax = 25;
    SeasonCalendar.InterestRate = 4;
    ResetMoneyPool();
    EXPECT_EQ(MoneyPool, 400000000);
    EXPECT_EQ(SeasonCalendar.TxLevy, 17);
    EXPECT_EQ(SeasonCalendar.PoolTax, 17);
    EXPECT_EQ(SeasonCalendar.InterestRate, 1);
}

TEST_F(FinanceTest, SquadWorthIsHalfThePaidSquadsValue) {
    SetFlatProfile(10, 100);
    AddClub(3, {.division = 1});
    const int16_t a = Seasoned(
        AddFullPlayer({.club = 3, .position = 11, .wage = 100, .physicalStats = 10, .abilityStats = 10}));
    const int16_t b = Seasoned(AddFullPlayer(
        {.club = 3, .position = 4, .age = 8, .wage = 100, .physicalStats = 10, .abilityStats = 10}));
    const int16_t reserve = Seasoned(
        AddFullPlayer({.club = 3, .position = 11, .wage = 0, .physicalStats = 10, .abilityStats = 10}));
    ASSERT_GT(GetPlayerValue(reserve), 0);
    EXPECT_EQ(GetClubSquadWorth(3), (GetPlayerValue(a) + GetPlayerValue(b)) / 2);
    EXPECT_EQ(GetClubSquadWorth(4), 0);
}

TEST_F(FinanceTest, TheCashDumpListsEveryClub) {
    AddClub(3, {.division = 1, .balance = -500});
    AddFullPlayer({.club = 3});
    AddFullPlayer({.club = 3, .wage = 0});
    testing::internal::CaptureStdout();
    DumpClubCash();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Club '0' Size '0' Cash '0'\n", 0), 0u) << out;
    EXPECT_NE(out.find("Club '3' Size '2' Cash '-500'\nClub '4' Size '0' Cash '0'\n"), std::string::npos);
    EXPECT_NE(out.find("Club '249' Size '0' Cash '0'\nNo club = '5' Reserves = '1'\n"), std::string::npos);
}

// The talks between a human manager and a computer club: the seller (club 1, division 0) is run by a
// manager of known Greed and Intelligence; the buyer is club 2.
class AskingPriceTest : public FinanceTest {
protected:
    static constexpr int16_t kSeller = 1;
    static constexpr int16_t kBuyer = 2;
    void SetUp() override {
        FinanceTest::SetUp();
        SetFlatProfile(10, 100);
        AddClub(kSeller, {.division = 0, .rep = 40, .balance = 1000000});
        AddClub(kBuyer, {.division = 0, .rep = 50, .balance = 1000000});
        manager_ = AddFullPlayer({.club = kSeller});
        SetPlayerManager(manager_, 1);
        Temper(150, 100);
        player_ = Seasoned(AddFullPlayer({.club = kSeller,
                                          .position = 11,
                                          .age = 4,
                                          .morale = 30,
                                          .reputation = 0,
                                          .physicalStats = 10,
                                          .abilityStats = 10}));
        market_ = Market();
        ASSERT_GT(market_, 2000000);
    }
    // The market value weighs the listing, a first-team place and morale, so it is taken as they stand.
    int32_t Market() const { return GetPlayerMarketValue(player_); }
    void Temper(uint8_t greed, uint8_t intelligence) {
        GivePersonality(manager_, 1, {0, greed, 0, 0, intelligence, 0, 0});
    }
    int32_t Ask(int32_t offer, int32_t lastOffer, int32_t lastAsk, int16_t exchange) {
        gap_ = -99;
        return ComputeAskingPrice(player_, offer, lastOffer, lastAsk, exchange, kBuyer, &gap_);
    }
    int16_t manager_ = -1;
    int16_t player_ = -1;
    int32_t market_ = 0;
    int16_t gap_ = 0;
};

TEST_F(AskingPriceTest, AListedPlayersFirstPriceIsHisMarketValueByMorale) {
    SetPlayerTxList(player_, 1);
    struct {
        int32_t morale;
        int32_t percent;
    } const cases[] = {{30, 90}, {36, 100}, {60, 100}, {0, 40}};
    for (auto c : cases) {
        SCOPED_TRACE(c.morale);
        SetPlayerMorale(player_, c.morale);
        // Unrounded: an offer of exactly that much is taken.
        const auto price = static_cast<int32_t>(int64_t{Market()} * c.percent / 100);
        EXPECT_EQ(Ask(price, -1, -1, 0), price);
        EXPECT_EQ(gap_, 0);
        EXPECT_EQ(Ask(price - 1, -1, -1, 0), std::max(RoundPriceToTwoDigits(price), price - 1));
        EXPECT_EQ(gap_, 1);
    }
}

// The first price of a player not listed: his reputation, a first-team place weighed by Greed, four
// times for a player above the first eleven's average when the manager is no greedier than clever and
// the club is in the black; a big-club release clause spares the buyer the four times.
TEST_F(AskingPriceTest, TheFirstPriceOfAPlayerNotListed) {
    SetPlayerRep(player_, 63);
    // In halves of the market value: the reputation doubles it, a first-team place at Greed 100 adds half.
    const int64_t withRep = 4;
    const int64_t withShirt = 6;
    struct Case {
        const char* name;
        uint8_t greed, intelligence;
        int32_t shirt;
        int32_t sellerBalance;
        int32_t releaseClause;
        int64_t price;
    } const cases[] = {
        {"no shirt, greedier than clever", 150, 100, 0, 1000000, 0, withRep},
        {"first eleven, greedier than clever", 100, 50, 5, 1000000, 0, withShirt},
        {"first eleven, as greedy as clever", 100, 100, 5, 1000000, 0, 4 * withShirt},
        {"a club without money keeps its price", 100, 100, 5, 0, 0, withShirt},
        {"a big club's bid", 100, 100, 5, 1000000, 1, withShirt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Temper(c.greed, c.intelligence);
        SetPlayerShirt(player_, c.shirt);
        SetClubBalance(kSeller, c.sellerBalance);
        SetPlayerBRClause(player_, c.releaseClause);
        // The buyer stands lower (bigger): a better rank, more Rep.
        TableOrder[0][0] = kBuyer;
        TableOrder[0][1] = kSeller;
        const int64_t market = Market();
        const int64_t price = c.price * market;
        const int32_t ask = RoundPriceToTwoDigits(static_cast<int32_t>(price / 2));
        EXPECT_EQ(Ask(1000, -1, -1, 0), ask);
        EXPECT_EQ(gap_, 20000); // beyond the clip
        EXPECT_EQ(Ask(static_cast<int32_t>(price / 2), -1, -1, 0), price / 2);
        EXPECT_EQ(gap_, 0);
    }
}

TEST_F(AskingPriceTest, TheOpeningGapIsWorkedOutIn64Bits) {
    // A first price of four times three times the market value for a first-team player, times 100, is far
    // beyond 32 bits.
    SetPlayerRep(player_, 63);
    SetPlayerShirt(player_, 5);
    Temper(100, 100);
    const int64_t opening = 4 * 3 * int64_t{Market()};
    ASSERT_GT(opening * 100, INT32_MAX);
    const int32_t ask = RoundPriceToTwoDigits(static_cast<int32_t>(opening));
    const int32_t offer = ask / 50;
    EXPECT_EQ(Ask(offer, -1, -1, 0), ask);
    EXPECT_EQ(gap_, opening * 100 / (offer + 1) - 100);
    // An offer of -1 counts as nothing rather than dividing by 0.
    EXPECT_EQ(Ask(-1, -1, -1, 0), ask);
    EXPECT_EQ(gap_, 20000);
}

// Later exchanges: an offer at the market value is taken whatever was asked before; otherwise the price
// comes down by r percent of the gap, r falling with Greed and the gap and rising with injuries, and to
// almost nothing once the buyer raises his offer.
TEST_F(AskingPriceTest, LaterExchangesBringThePriceDown) {
    SetPlayerTxList(player_, 0);
    struct Case {
        const char* name;
        uint8_t greed;
        int32_t offer, lastOffer, lastAsk;
        int16_t exchange;
        bool injured;
        int32_t ask;
        int16_t gap;
    } const cases[] = {
        // g = 2,000,000 x 100 / 1,800,001 - 100 = 11; r = 200 - 150 - 2 = 48: 2,000,000 - 96,000, cut.
        {"lowered offer", 150, 1800000, 1900000, 2000000, 1, false, 1900000, 11},
        // r = 158 takes the price below the offer, which is taken.
        {"lowered offer, little greed", 40, 1800000, 1900000, 2000000, 1, false, 1800000, 11},
        // g = 5 x 5; r = (200 - 150 - 6) / 110 = 0: the price stays.
        {"raised offer", 150, 1900000, 1800000, 2000000, 1, false, 2000000, 25},
        // Two injury marks add Greed / 2 each: r = 48 + 150, and the offer is taken.
        {"injured", 150, 1800000, 1900000, 2000000, 1, true, 1800000, 11},
        // g = 299: the price does not move.
        {"far apart", 150, 1000000, 1100000, 4000000, 2, false, 4000000, 299},
        {"no earlier answer", 150, 1000000, 900000, -1, 2, false, 1000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Temper(c.greed, 100);
        SetPlayerInjFlag(player_, c.injured);
        SetPlayerRecuringInjury(player_, c.injured);
        if (c.injured) {
            SetPatientPlayer(0, player_);
            SetPatientInjuryType(0, 0);
        }
        ASSERT_GT(Market(), c.offer);
        EXPECT_EQ(Ask(c.offer, c.lastOffer, c.lastAsk, c.exchange), c.ask);
        EXPECT_EQ(gap_, c.gap);
    }
    // The market value is taken, however far above it the last price was.
    const int32_t market = Market();
    EXPECT_EQ(Ask(market, market, 4 * market, 3), market);
    EXPECT_EQ(gap_, 0);
}

TEST_F(AskingPriceTest, AnOfferOfNothingAtALaterExchange) {
    // g is 4,000,000 x 100 - 100 for an offer of -1 counted as nothing, kept at the gap's 16-bit top.
    EXPECT_EQ(Ask(-1, 0, 4000000, 1), 4000000);
    EXPECT_EQ(gap_, 32767);
}

// A computer club bids for a human manager's player: club 2 (division 1) buys from club 1.
class ClubOfferTest : public FinanceTest {
protected:
    void SetUp() override {
        FinanceTest::SetUp();
        SetFlatProfile(10, 100);
        AddClub(1, {.division = 0, .balance = 1000000});
        AddClub(2, {.division = 1, .balance = 4000000});
        GiveToHuman(1, 1);
        const int16_t manager = AddFullPlayer({.club = 2});
        SetPlayerManager(manager, 1);
        GivePersonality(manager, 1, {0, 60, 0, 0, 0, 0, 0});
        player_ = Seasoned(
            AddFullPlayer({.club = 1, .position = 11, .age = 4, .physicalStats = 10, .abilityStats = 10}));
        BuildSquadList(2);
    }
    int32_t Offer(int32_t ask, int16_t exchange, int16_t bias) {
        figure_ = -99;
        return ComputeClubOffer(player_, ask, exchange, 2, &figure_, bias);
    }
    int16_t player_ = -1;
    int16_t figure_ = 0;
};

TEST_F(ClubOfferTest, NeverAboveTheAskingPriceNorTheBudget) {
    const int32_t budget = GetClubTransferBudget(2);
    const int32_t value = GetPlayerMarketValue(player_);
    for (int32_t ask : {0, 999, 5000, 500000, budget / 2, budget, value, 2 * value, 100000000}) {
        for (int16_t bias : {0, 10, 50}) {
            for (int16_t exchange : {0, 1, 4}) {
                SCOPED_TRACE(testing::Message() << ask << " " << bias << " " << exchange);
                const int32_t offer = Offer(ask, exchange, bias);
                EXPECT_LE(offer, ask);
                EXPECT_LE(offer, budget);
                EXPECT_GE(offer, 0);
                EXPECT_EQ(offer, RoundPriceToTwoDigits(offer));
                EXPECT_GE(figure_, 1);
            }
        }
    }
    EXPECT_EQ(Offer(999, 0, 0), 0); // below 1,000
}

TEST_F(ClubOfferTest, AnOpeningOfferForAPlayerWithinTheBudget) {
    // A budget of 15,000,000 against an asking price of 16,000,000: ratio 0 and f = Greed + 20 = 80, so
    // the value falls by 16 percent, and the offer by a further 40 percent of the gap to the price.
    SetClubBalance(2, 20000000);
    const int64_t value = GetPlayerMarketValue(player_);
    ASSERT_LT(value, 15000000);
    const int64_t lowered = value - (value / 100) * 16;
    const int64_t x = 40 * (16000000 - lowered) / 100;
    EXPECT_EQ(Offer(16000000, 0, 0), RoundPriceToTwoDigits(static_cast<int32_t>(lowered - x)));
    const int64_t s = 100 - (16000000 - lowered) * 100 / 16000001;
    EXPECT_EQ(figure_, std::max<int64_t>(100 - s, 1));
    // A bias of 30 at the first exchange: f = (80 - 30) / 2 - 1.
    const int64_t x2 = 24 * (16000000 - lowered) / 100;
    EXPECT_EQ(Offer(16000000, 1, 30), RoundPriceToTwoDigits(static_cast<int32_t>(lowered - x2)));
    // A player worth more than the budget of 3,000,000 is valued at the budget: 40 percent of the gap to
    // 3,500,000 off that.
    SetClubBalance(2, 4000000);
    EXPECT_EQ(Offer(3500000, 0, 0), 2800000);
}

// A budget tens of thousands of times the asking price: the ratio is held at the top of 16 bits, so it
// never wraps negative and raises what the club thinks the player worth.
TEST_F(ClubOfferTest, AHugeBudgetRatioDoesNotRaiseTheValue) {
    // A listed player of a division 4 club: find stats that make him worth a little above 1,000.
    SetPlayerTxList(player_, 1);
    SetClubDivision(1, 4);
    SetPlayerAbilityStats(player_, 11);
    SetPlayerPhysicalStats(player_, 11);
    SetPlayerAge(player_, 0);
    int32_t value = 0;
    for (uint8_t stat = 30; stat <= 100 && !(value >= 1000 && value <= 1250); ++stat) {
        SetFlatProfile(11, stat);
        value = GetPlayerValue(player_);
    }
    ASSERT_TRUE(value >= 1000 && value <= 1250) << value;
    // 65,535 times (ask + 1): wrapped, the ratio would be -1 and the value 16 percent more.
    SetClubBalance(2, 131070000);
    ASSERT_EQ(GetClubTransferBudget(2), 65535 * 1500);
    EXPECT_EQ(Offer(1499, 0, 0), RoundPriceToTwoDigits(value));
    ASSERT_NE(RoundPriceToTwoDigits(value), RoundPriceToTwoDigits(value + value * 16 / 100));
}

} // namespace
