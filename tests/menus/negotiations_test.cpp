// The transfer bid and contract screens' wheels and clocks, the selling talks, the agreements that
// register nothing, Transfer Status' release and the loan offer, the transfer log's club names and Job
// Vacancies' fallback for a dismissed manager.
#include "menus/screens/contract.h"
#include "menus/screens/transferbid.h"
#include "menus/screens/transferstatus.h"
#include "menus/screens/vacancies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/humanbusiness.h"
#include "database/humanclub.h"
#include "database/numbers.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/smalltables.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "query/humanbusiness.h"
#include "query/jobs.h"
#include "query/records.h"
#include "query/seasonentry.h"
#include "query/transfers.h"
#include "season/bids.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/transferlog.h"
#include "support/database.h"
#include "support/menus.h"
#include "support/world.h"

namespace {

constexpr int32_t kBig = 99999999;

// ---- The wheels ----

TEST(NegotiationWheels, TheOfferTurnsItsDigitsAndKeepsToTheMoney) {
    const struct {
        int32_t offer;
        int digit;
        bool left;
        int32_t money;
        bool turned;
        int32_t after;
    } cases[] = {
        {1800000, 2, true, kBig, true, 1900000},     // up a step
        {1900000, 2, true, kBig, true, 1000000},     // left on a 9: down by 9 steps, no carry
        {1800000, 2, true, 1850000, false, 1800000}, // the money check
        {1800000, 2, true, 1900000, true, 1900000},  // exactly enough
        {39990000, 0, true, kBig, true, 49990000},   // the ten millions' 3 becomes 4
        {40000000, 0, true, kBig, true, 0},          // and 4 turns back to 0
        {49990000, 0, true, kBig, true, 9990000},
        {5000, 4, false, kBig, true, 4000}, // right: down a step
        {500, 4, false, kBig, true, 0},     // below a step: 0
        {0, 0, false, kBig, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offer) + " digit " + std::to_string(c.digit));
        int32_t offer = c.offer;
        EXPECT_EQ(TurnOfferWheel(&offer, c.digit, c.left, c.money), c.turned);
        EXPECT_EQ(offer, c.after);
    }
    // Left clicks on the ten millions from nothing: 0, 1, 2, 3, 4 and round again.
    int32_t offer = 0;
    std::vector<int32_t> digits;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(TurnOfferWheel(&offer, 0, true, kBig));
        digits.push_back(offer / 10000000);
    }
    EXPECT_EQ(digits, (std::vector<int32_t>{1, 2, 3, 4, 0, 1}));
}

TEST(NegotiationWheels, TheAskingPriceTurnsItsDigitsBothWays) {
    const struct {
        int32_t asking;
        int digit;
        bool left;
        int32_t after;
    } cases[] = {
        {1000000, 2, false, 1900000},  // right on a 0: up by 9 steps, no borrow
        {1800000, 2, false, 1700000},  // right elsewhere: down a step
        {5000000, 0, false, 45000000}, // the ten millions below 10,000,000: up by 40,000,000
        {15000000, 0, false, 5000000}, {1800000, 2, true, 1900000}, // left: up a step, with carry
        {1900000, 2, true, 2000000},   {50000000, 3, true, 50010000},
        {50000001, 3, true, 0}, // above 50,000,000: 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asking) + " digit " + std::to_string(c.digit));
        EXPECT_EQ(TurnAskingWheel(c.asking, c.digit, c.left), c.after);
    }
}

TEST(NegotiationWheels, TheWageMovesInItsStepsBelowFiftyThousandAndTheClubsHighest) {
    const struct {
        int32_t wage, u;
        bool left;
        int32_t most;
        bool turned;
        int32_t after;
    } cases[] = {
        {100, 25, true, 1000, true, 125}, // the two lowest digits add 25 whichever button
        {100, 25, false, 1000, true, 125},         {975, 25, true, 1000, true, 1000},
        {1000, 25, true, 1000, false, 1000},    // the club's highest
        {49975, 25, true, 60000, false, 49975}, // never 50,000
        {49900, 25, true, 60000, true, 49925},     {12000, 1000, true, 50000, true, 13000},
        {19000, 1000, true, 50000, true, 10000},  // left on a 9 wraps down
        {10000, 1000, false, 50000, true, 19000}, // right on a 0 goes up 9 steps
        {10000, 1000, false, 15000, false, 10000}, {12000, 1000, false, 50000, true, 11000},
        {40000, 10000, true, 60000, false, 40000}, // 50,000 is never reached
        {30000, 10000, true, 60000, true, 40000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wage) + " step " + std::to_string(c.u));
        int32_t wage = c.wage;
        EXPECT_EQ(TurnWageWheel(&wage, c.u, c.left, c.most), c.turned);
        EXPECT_EQ(wage, c.after);
    }
}

// ---- The log's clubs ----

TEST(PastTransfers, EveryLoggedValueButTheEmptyOneAndTheNoClubCodesIsATeam) {
    EXPECT_EQ(LoggedClubTextId(-1), -1);
    for (int16_t code = 250; code <= 255; ++code) EXPECT_EQ(LoggedClubTextId(code), 789) << code;
    // Nation 1's club 10 is logged as its team 124, which a club number would misname.
    for (int16_t team : {0, 10, 124, 249, 256, 300})
        EXPECT_EQ(LoggedClubTextId(team), TBX_GetTeamTextId(team)) << team;
}

// ---- The screens ----

constexpr int16_t kMine = 3;
constexpr int16_t kTheirs = 7;

// Human manager 1's club and a computer club, eighteen players each after the five of no club.
void MakeClubs(std::vector<int16_t>& mine, std::vector<int16_t>& theirs) {
    ResetDatabaseState();
    CurrentManager = 1;
    BidReturnPending = 0;
    ContractTermsMode = 0;
    for (int i = 0; i < 5; ++i) AddFullPlayer({.club = 252});
    AddClub(kMine, {.rep = 40, .balance = 30000000});
    AddClub(kTheirs, {.rep = 30, .balance = 30000000});
    SetClubControl(kMine, 1);
    for (int i = 0; i < 18; ++i) mine.push_back(AddFullPlayer({.club = kMine, .position = 1 + i % 12}));
    for (int i = 0; i < 18; ++i) theirs.push_back(AddFullPlayer({.club = kTheirs, .position = 1 + i % 12}));
    ClearHumanBusiness();
    ClubOnShow = kMine;
}

void FillBidInfo() {
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot) SetBidInfoPlayer(slot, 1000 + slot);
}

void FillBidSlots(int16_t club, int32_t player) {
    TBX_SetClubBidG(club, player, 0);
    TBX_SetClubBidD(club, player, 0);
    TBX_SetClubBidM(club, player, 0);
    TBX_SetClubBidF(club, player, 0);
}

// The records the screens' agreements write, without a display (the news they post is only logged).
class NegotiationRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { MakeClubs(mine, theirs); }
    void TearDown() override { ResetDatabaseState(); }
    std::vector<int16_t> mine, theirs;
};

class NegotiationScreenTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        MakeClubs(mine, theirs);
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // The screen's turn under the script; pump, when given, runs at every pump of the message loop.
    bool Turn(int16_t option, const std::string& script, std::function<void()> pump = nullptr) {
        onPump = std::move(pump);
        const bool ran = TurnWith(option, script);
        onPump = nullptr;
        HostSetPumpHook(nullptr);
        return ran;
    }
    // Buying their player, or their bid for one of his.
    void Buying(int16_t p) {
        PlayerOnShow = p;
        OtherClubOnShow = kMine;
    }
    void Selling(int16_t p) {
        PlayerOnShow = p;
        OtherClubOnShow = kTheirs;
        TBX_AddHumanSale(1, p, kTheirs);
    }
    std::vector<std::string> AllTexts() const {
        std::vector<std::string> all;
        for (const RecordedPass& p : passes)
            for (const std::string& t : Texts(p.draws)) all.push_back(t);
        for (const std::string& t : Texts(TickDraws())) all.push_back(t);
        return all;
    }
    bool Drew(const std::string& text) const {
        std::string joined;
        for (const std::string& t : AllTexts()) joined += t + " ";
        return joined.find(text) != std::string::npos;
    }
    // The first text of the first pass with these words.
    const DrawTraceEntry* Text(const std::string& text) const {
        if (passes.empty()) return nullptr;
        for (const DrawTraceEntry& e : passes[0].draws)
            if (e.kind == DrawKind::Text && e.text == text) return &e;
        return nullptr;
    }
    std::vector<int16_t> mine, theirs;
};

constexpr char kQuitBidding[] = "click 145 335\n";
constexpr char kReject[] = "click 520 360\n";
constexpr char kAccept[] = "click 520 335\n";

TEST_F(NegotiationScreenTest, TheBuyersScreenIsLaidOutWithHisButtonsLitAndQuitLeavesForPlayerData) {
    Buying(theirs[4]);
    ASSERT_TRUE(Turn(10, std::string("screen 10\nwait 30\n") + kQuitBidding));
    EXPECT_EQ(MenuOption, 4);
    ASSERT_FALSE(passes.empty());
    const DrawTraceEntry* title = Text("Buy Player");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, 2);
    EXPECT_EQ(title->x + title->w / 2, 320);
    // The buyer's buttons in colour 0, the seller's in 2.
    for (const char* label : {"Offer", "Quit Bidding"}) {
        const DrawTraceEntry* e = Text(label);
        ASSERT_NE(e, nullptr) << label;
        EXPECT_EQ(e->textColour, 0) << label;
        EXPECT_EQ(e->x + e->w / 2, 145) << label;
    }
    for (const char* label : {"Offer Price", "Accept", "Reject"}) {
        const DrawTraceEntry* e = Text(label);
        ASSERT_NE(e, nullptr) << label;
        EXPECT_EQ(e->textColour, 2) << label;
        EXPECT_EQ(e->x + e->w / 2, 520) << label;
    }
    const DrawTraceEntry* terms = Text("Sale is subject to player acceptance of personal terms.");
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(terms->y, 390);
    EXPECT_EQ(terms->font, 1);
    // The names at the columns' centres, the digits of both amounts on their wheels at y 263.
    EXPECT_NE(Text(TBX_GetPlayerName(theirs[4])), nullptr);
    int digits = 0;
    for (const DrawTraceEntry& e : passes[0].draws)
        if (e.kind == DrawKind::Text && e.font == 2 && e.y + e.h / 2 == 263) ++digits;
    EXPECT_EQ(digits, 16);
    // The clock stands until the first answer.
    EXPECT_EQ(BidPatience, 0);
    EXPECT_EQ(BidClock, kBidClockStart);
}

TEST_F(NegotiationScreenTest, AnUnaffordablePlayerIsOfferedTheClubsMoneyAndTheClockStandsWithoutPatience) {
    Buying(theirs[4]);
    SetClubBalance(kMine, 0);
    ASSERT_TRUE(Turn(10, std::string("screen 10\nwait 600\n") + kQuitBidding));
    EXPECT_EQ(BidOffer, std::min(TBX_GetClubTransferBudget(kMine), TBX_GetPlayerValue(theirs[4])));
    EXPECT_EQ(BidClock, kBidClockStart);
    EXPECT_EQ(BidEnded, 0);
}

TEST_F(NegotiationScreenTest, TheSellersScreenAnswersAnAskingPriceAndRejectLeavesForTheOffice) {
    Selling(mine[5]);
    // The millions up one, above what he is worth to them; "Offer Price": the buying club answers short
    // of it, a round is counted; then "Reject".
    ASSERT_TRUE(Turn(10, std::string("screen 10\nwait 30\nclick 421 263\nwait 20\nclick 520 310\nwait 30\n") +
                             kReject));
    EXPECT_NE(Text("Sell Player"), nullptr);
    EXPECT_EQ(BidRound, 2);
    EXPECT_EQ(BidOffer, BidAgreedPrice);
    EXPECT_LT(BidOffer, BidAsking);
    EXPECT_EQ(TBX_CountBidsForPlayer(mine[5]), 0) << "no bid registered";
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(PlayerDataReturn, 10);
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
    const DrawTraceEntry* reject = Text("Reject");
    ASSERT_NE(reject, nullptr);
    EXPECT_EQ(reject->textColour, 0);
}

TEST_F(NegotiationScreenTest, AnAcceptedBidThatCannotBeRegisteredIsSaidSoAndTheTalksEnd) {
    Selling(mine[5]);
    FillBidInfo();
    ASSERT_TRUE(Turn(10, std::string("screen 10\nwait 30\n") + kAccept + "wait 30\nclick 320 240\n"));
    EXPECT_TRUE(Drew(GetText(kTextBidNotRegistered)));
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
    EXPECT_EQ(TBX_GetClubBidG(kTheirs), 0xFFFFF);
    EXPECT_EQ(TBX_GetClubBidD(kTheirs), 0xFFFFF);
}

// The buyer's answer to "Offer Price" meets the price at once (a rich club weighs a small fee as it is
// asked): the fee is registered as his bid in the slot of the player's position, or, with no free entry
// or that slot taken, the box says nothing was registered; the talks end either way.
TEST_F(NegotiationScreenTest, AnOfferPriceMetThatCannotBeRegisteredIsSaidSoAndTheTalksEnd) {
    enum class Setup { Free, NoBidInfo, SlotTaken };
    const struct {
        const char* name;
        Setup setup;
    } cases[] = {
        {"registered", Setup::Free}, {"no free entry", Setup::NoBidInfo}, {"slot taken", Setup::SlotTaken}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeClubs(mine, theirs);
        passes.clear();
        const int16_t p = mine[5];
        SetFlatProfile(100, 90);
        SetPlayerCareerApps(p, 200);
        Selling(p);
        const int16_t code = PositionBidSlotCode(p);
        if (c.setup == Setup::NoBidInfo) FillBidInfo();
        if (c.setup == Setup::SlotTaken) {
            ASSERT_GE(TBX_RegisterClubBid(kTheirs, theirs[0], 1000, code), 0);
        }
        const bool registered = c.setup == Setup::Free;
        // The box's click and "Quit Bidding" are left over once the talks have ended.
        ASSERT_TRUE(Turn(10, std::string("screen 10\nwait 30\nclick 520 310\nwait 30\n") +
                                 (registered ? "" : "click 320 240\nwait 30\n") + kQuitBidding));
        ASSERT_GT(BidOffer, 100000);
        EXPECT_EQ(TBX_RoundPriceToTwoDigits(BidOffer), TBX_RoundPriceToTwoDigits(BidAsking));
        EXPECT_EQ(Drew(GetText(kTextBidNotRegistered)), !registered);
        EXPECT_EQ(TBX_CountBidsForPlayer(p), registered ? 1 : 0);
        EXPECT_EQ(TBX_FindBidInfo(p) >= 0, registered);
        EXPECT_EQ(MenuOption, 3);
        EXPECT_EQ(PlayerDataReturn, 10);
        EXPECT_EQ(TBX_FindManagerWithSales(), 0);
    }
}

TEST_F(NegotiationRecordsTest, AnAgreementRegistersTheBidOnceAndNotWithoutAFreeEntryOrSlot) {
    PlayerOnShow = theirs[4];
    OtherClubOnShow = kMine;
    BidAgreedPrice = 500000;
    // No free BidInfo: nothing.
    FillBidInfo();
    EXPECT_FALSE(RegisterAgreedBid());
    EXPECT_EQ(FirstFreeBidSlotCode(kMine), 0);
    // No free bid slot: nothing.
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot) TBX_ClearBidInfo(slot);
    FillBidSlots(kMine, theirs[0]);
    EXPECT_FALSE(RegisterAgreedBid());
    EXPECT_LT(TBX_FindBidInfo(theirs[4]), 0);
    // Free: the bid in his position's slot, his entry recorded, the Office next.
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot) TBX_ClearBidInfo(slot);
    TBX_SetClubBidG(kMine, 0xFFFFF, 0);
    TBX_SetClubBidD(kMine, 0xFFFFF, 0);
    TBX_SetClubBidM(kMine, 0xFFFFF, 0);
    TBX_SetClubBidF(kMine, 0xFFFFF, 0);
    MenuOption = 10;
    EXPECT_TRUE(RegisterAgreedBid());
    EXPECT_GE(TBX_FindBidInfo(theirs[4]), 0);
    EXPECT_EQ(TBX_CountBidsForPlayer(theirs[4]), 1);
    EXPECT_EQ(MenuOption, 3);
}

// An offer below the last one, once the seller has answered, ends the talks at once.
TEST_F(NegotiationScreenTest, ALoweredOfferAfterTheFirstAnswerEndsTheTalks) {
    const int16_t p = theirs[4];
    SetFlatProfile(100, 90);
    SetPlayerCareerApps(p, 200);
    Buying(p);
    // The hundred thousands down one, below the asking price; "Offer", answered by a higher price; the
    // thousands down one; "Offer"; the box.
    ASSERT_TRUE(Turn(10, "screen 10\nwait 30\nclick 124 263 right\nwait 20\nclick 145 310\nwait 20\n"
                         "click 182 263 right\nwait 20\nclick 145 310\nwait 20\nclick 320 240\nwait 20\n" +
                             std::string(kQuitBidding)));
    EXPECT_EQ(BidRound, 1) << "only the first offer was answered";
    EXPECT_GT(BidAsking, BidLastOffer);
    EXPECT_EQ(BidOffer, BidLastOffer - 1000);
    EXPECT_TRUE(Drew("Team left talks, because of the decreased bid."));
    EXPECT_EQ(BidEnded, 1);
    EXPECT_EQ(BidClock, 0);
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(TBX_CountBidsForPlayer(p), 0);
}

// ---- The clock ----

// The gauge's fill says when the clock has run out: at 90 of its 100, 180,000 of the 200,000 gone, which
// patience p uses up in ceil(90,000 / p) steps.
TEST_F(NegotiationScreenTest, TheClocksGaugeFillsAtNinetyAndThePatienceSetsTheSteps) {
    EXPECT_FALSE(DrawNegotiationClock(kBidClockStart));
    EXPECT_FALSE(DrawNegotiationClock(20001));
    EXPECT_TRUE(DrawNegotiationClock(20000));
    EXPECT_TRUE(DrawNegotiationClock(-1));
    for (int32_t patience : {3, 7, 100, 500}) {
        int32_t clock = kBidClockStart;
        int32_t steps = 0;
        while (!DrawNegotiationClock(clock)) {
            clock -= 2 * patience;
            ++steps;
        }
        EXPECT_EQ(steps, (90000 + patience - 1) / patience) << patience;
    }
}

// On the running screen: once the other side has patience the clock runs down twice the patience a tick,
// and the screen leaves by itself on the ceil(90,000 / patience)-th step with "Out Of Time", to the
// player's data when buying and to the Office when selling. The patience that an answer would give is
// the case's, set once the screen is drawn.
TEST_F(NegotiationScreenTest, TheRunningClockLeavesByItselfOnTheStepThePatienceGives) {
    const struct {
        bool buying;
        int16_t patience;
        int16_t next;
    } cases[] = {{true, 100, 4}, {true, 37, 4}, {false, 500, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patience);
        MakeClubs(mine, theirs);
        passes.clear();
        if (c.buying)
            Buying(theirs[4]);
        else
            Selling(mine[5]);
        const int steps = (90000 + c.patience - 1) / c.patience;
        int changes = 0;
        int32_t last = kBidClockStart;
        bool set = false;
        const auto pump = [&] {
            if (!set && !passes.empty()) {
                BidPatience = c.patience;
                set = true;
            }
            if (BidClock != last) {
                ++changes;
                last = BidClock;
            }
        };
        // A pass of the event loop takes two of the script's ticks (its wait for the tick and the poll
        // after it), and the clock steps once a pass.
        ASSERT_TRUE(
            Turn(10, "screen 10\nwait " + std::to_string(2 * steps + 100) + "\nclick 320 240\n", pump));
        ASSERT_TRUE(set);
        EXPECT_EQ(changes, steps);
        EXPECT_TRUE(Drew("Out Of Time"));
        EXPECT_EQ(BidEnded, 1);
        EXPECT_EQ(BidClock, -1);
        EXPECT_EQ(BidPatience, 0);
        EXPECT_EQ(MenuOption, c.next);
        if (!c.buying) {
            EXPECT_EQ(PlayerDataReturn, 10);
        }
        EXPECT_EQ(TBX_FindManagerWithSales(), 0) << "the club's bid lapsed with the talks";
    }
}

// ---- Selling talks ----

// Each "Offer Price" is a round: the buyer answers the price now asked, told how many percent below the
// first asking price it stands (negative above it); his answer is the price agreed on.
TEST_F(NegotiationScreenTest, OfferPriceAnswersEachRoundWithTheReductionFromTheFirstAskingPrice) {
    const int16_t p = mine[5];
    // Skills of 90 and a career: a newcomer or a player of no skill is worth next to nothing.
    SetFlatProfile(100, 90);
    SetPlayerCareerApps(p, 200);
    Selling(p);
    ASSERT_GT(TBX_GetPlayerMarketValue(p), 100000);
    int32_t firstAsking = 0;
    int16_t firstRound = 0;
    std::vector<int32_t> answers;
    const auto pump = [&] {
        if (firstAsking == 0 && BidFirstAsking > 0) {
            firstAsking = BidFirstAsking;
            firstRound = BidRound;
        }
        if (firstAsking > 0 && BidRound > firstRound + int16_t(answers.size())) answers.push_back(BidOffer);
    };
    // The millions up one, "Offer Price"; the hundred thousands down one, "Offer Price"; "Reject".
    ASSERT_TRUE(Turn(10,
                     std::string("screen 10\nwait 30\nclick 421 263\nwait 20\nclick 520 310\nwait 20\n"
                                 "click 450 263 right\nwait 20\nclick 520 310\nwait 20\n") +
                         kReject,
                     pump));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(BidRound, firstRound + 2);
    EXPECT_EQ(BidAsking, firstAsking + 900000);
    const int16_t reduction = int16_t(100 - BidAsking / (firstAsking / 100));
    EXPECT_LT(reduction, 0) << "asked above the first price";
    int16_t figure = 0;
    EXPECT_EQ(answers[1],
              TBX_ComputeClubOffer(p, BidAsking, int16_t(firstRound + 1), kTheirs, &figure, reduction));
    EXPECT_EQ(BidAgreedPrice, BidOffer);
    EXPECT_LT(answers[0], firstAsking + 1000000) << "the first answer fell short of the price asked";
    EXPECT_EQ(MenuOption, 3);
}

// A computer buyer that can offer no more than all his transfer money withdraws, but the talks go on.
TEST_F(NegotiationScreenTest, ABuyerAtTheEndOfHisMoneyWithdrawsAndTheTalksStayOpen) {
    const int16_t p = mine[5];
    SetFlatProfile(100, 90);
    SetPlayerCareerApps(p, 200);
    Selling(p);
    SetClubBalance(kTheirs, 0);
    const int32_t budget = TBX_GetClubTransferBudget(kTheirs);
    ASSERT_LT(budget, TBX_GetPlayerMarketValue(p));
    ASSERT_TRUE(Turn(10, std::string("screen 10\nwait 30\nclick 520 310\nwait 20\nclick 320 240\nwait 20\n") +
                             kReject));
    EXPECT_EQ(BidOffer, budget);
    EXPECT_TRUE(Drew("Club has withdrawn from talks"));
    EXPECT_EQ(BidEnded, 0);
    EXPECT_EQ(MenuOption, 3) << "Reject still answers";
}

// ---- Contract talks ----

TEST_F(NegotiationScreenTest, ContractTalksStartAtHisWageAndTheLengthButtonsShowTheChoice) {
    const int16_t p = mine[2];
    PlayerOnShow = p;
    TBX_SetPlayerWage(p, 0);
    // The fourth length button, then the relegation clause's "Yes"; the exit.
    ASSERT_TRUE(
        Turn(19, "screen 19\nwait 30\nclick 470 450\nwait 10\nclick 455 340\nwait 10\nclick 590 456\n"));
    EXPECT_EQ(ContractMonths, 48);
    EXPECT_EQ(ContractRelegationRelease, 1);
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(PlayerDataReturn, 3);
    ASSERT_GE(passes.size(), 3u);
    // A player on no wage starts at 25; each length's number stands at the button's centre.
    EXPECT_EQ(ContractWage, 25);
    const RecordedPass& last = passes.back();
    for (int l = 0; l < 5; ++l) {
        const std::string label = std::to_string(l + 1);
        const auto it = std::find_if(last.draws.begin(), last.draws.end(), [&](const DrawTraceEntry& e) {
            return e.kind == DrawKind::Text && e.text == label && e.y > 430;
        });
        ASSERT_NE(it, last.draws.end()) << label;
        EXPECT_EQ(it->x + it->w / 2, 350 + 40 * l) << label;
        EXPECT_EQ(it->textColour, l == 3 ? 1 : 0) << label;
    }
}

// The contract clock runs out once the player has patience: "Out Of Time For Contract Negotiate", he is
// off the human lists and the Office follows. A player signing from a computer club loses his pending
// entry and the club's bids for him; one of the club's own out on loan has none to lose; a renewal at
// home keeps whatever entry is not his talks'.
TEST_F(NegotiationScreenTest, TheContractClockRunningOutEndsTheTalksAndTheOfficeFollows) {
    enum class Setup { Signing, OwnOnLoan, Renewal };
    const struct {
        const char* name;
        Setup setup;
    } cases[] = {{"signing", Setup::Signing},
                 {"own player out on loan", Setup::OwnOnLoan},
                 {"renewal", Setup::Renewal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeClubs(mine, theirs);
        passes.clear();
        const int16_t p = c.setup == Setup::Signing ? theirs[4] : mine[2];
        PlayerOnShow = p;
        HumanOfferSlots[0][0] = p;
        if (c.setup == Setup::Signing) {
            TBX_RecordBidInfo(p, 9);
            TBX_SetClubBidF(kMine, p, 5000);
        }
        if (c.setup == Setup::OwnOnLoan) {
            ASSERT_EQ(StartPlayerLoan(p, kMine, kTheirs), 1);
        }
        if (c.setup == Setup::Renewal) TBX_RecordBidInfo(theirs[1], 9);
        bool set = false;
        const auto pump = [&] {
            if (!set && !passes.empty()) {
                ContractPatience = 500;
                set = true;
            }
        };
        ASSERT_TRUE(Turn(19, "screen 19\nwait 600\nclick 320 240\n", pump));
        ASSERT_TRUE(set);
        EXPECT_TRUE(Drew("Out Of Time For Contract Negotiate"));
        EXPECT_EQ(ContractEnded, 1);
        EXPECT_EQ(ContractClock, -1);
        EXPECT_EQ(MenuOption, 3);
        EXPECT_EQ(TBX_FindManagerWithContracts(), 0);
        EXPECT_LT(TBX_FindBidInfo(p), 0);
        EXPECT_EQ(TBX_CountBidsForPlayer(p), 0);
        EXPECT_EQ(TBX_FindBidInfo(theirs[1]) >= 0, c.setup == Setup::Renewal);
    }
}

// His own player out on loan at a computer club has no pending-bid entry: leaving the talks frees none
// and goes on (no fatal look-up).
TEST_F(NegotiationScreenTest, LeavingTalksWithAPlayerOnLoanAtAComputerClubFreesNoEntryThatIsNotThere) {
    const int16_t p = mine[2];
    ASSERT_EQ(StartPlayerLoan(p, kMine, kTheirs), 1);
    ASSERT_EQ(TBX_GetPlayerClub(p), kTheirs);
    ASSERT_LT(TBX_FindBidInfo(p), 0);
    PlayerOnShow = p;
    HumanOfferSlots[0][0] = p;
    ASSERT_TRUE(Turn(19, "screen 19\nwait 30\nclick 590 456\n"));
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(TBX_FindManagerWithContracts(), 0);
    // With an entry, it is freed once.
    TBX_RecordBidInfo(p, 9);
    FreePlayerBidInfo(p);
    EXPECT_LT(TBX_FindBidInfo(p), 0);
    FreePlayerBidInfo(p);
}

// ---- Transfer Status and the loan offer ----

TEST_F(NegotiationRecordsTest, ReleasingAPlayerCostsHisWageForTheWeeksLeftAndEndsHisLoansFirst) {
    const int16_t p = mine[3];
    TBX_SetPlayerWage(p, 80); // 2,000 a week
    SetPlayerContract(p, 10);
    EXPECT_EQ(ReleaseCost(p), 80000);
    ASSERT_EQ(StartPlayerLoan(p, kMine, kTheirs), 1);
    const int32_t before = TBX_GetClubBalance(kMine);
    ReleasePlayer(p, kMine, ReleaseCost(p));
    EXPECT_EQ(TBX_GetClubBalance(kMine), before - 80000);
    EXPECT_EQ(TBX_GetPlayerClub(p), 255);
    EXPECT_EQ(TBX_GetPlayerOnLoan(p), 0);
    EXPECT_EQ(TBX_GetPlayerTxList(p), 1);
    EXPECT_EQ(TBX_GetPlayerSaleStatus(p), 0);
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) EXPECT_NE(GetLoanPlayer(slot), p) << slot;
}

TEST_F(NegotiationScreenTest, TransferStatusShowsHisStandingInItsColumnsAndItsExitLeavesForPlayerData) {
    const int16_t p = mine[3];
    PlayerOnShow = p;
    TBX_SetPlayerSaleStatus(p, 1);
    ASSERT_TRUE(Turn(20, "screen 20\nwait 30\nclick 590 456\n"));
    EXPECT_EQ(MenuOption, 4);
    const DrawTraceEntry* heading = Text("Transfer Status");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->font, 2);
    EXPECT_EQ(heading->x + heading->w, 480);
    const DrawTraceEntry* status = Text("Not For Sale");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->x, 360);
    EXPECT_EQ(status->y, 310);
    const DrawTraceEntry* label = Text("Relegation release");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x + label->w, 280);
}

// "Release Player" and "Contract" on the screen: the release asks first and is refused when the club's
// transfer money does not reach his wage for the weeks left; "Contract" refuses, in this order, a club
// without contract control, a tarrowby, and a player paid above the club's highest wage or with 24 months
// or more to run.
TEST_F(NegotiationScreenTest, TransferStatusReleaseAsksFirstAndContractRefusesInItsOrder) {
    const int16_t p = mine[3];
    enum class Setup { Plain, Poor, NoControl, Tarrowby, LongContract, HighWage };
    constexpr char kRelease[] = "click 378 455\nwait 20\n", kContract[] = "click 510 455\nwait 20\n";
    constexpr char kYes[] = "click 320 240\nwait 20\n", kNo[] = "click 320 300\nwait 20\n";
    const struct {
        const char* name;
        Setup setup;
        const char* button;
        const char* answer; // the question's button or the message box's click
        const char* message;
        int16_t next;
    } cases[] = {
        {"release, cannot afford", Setup::Poor, kRelease, kYes,
         "You Can't Buy This Player Out Of His Contract As You Don't Have Enough Money.", 4},
        {"release, No", Setup::Plain, kRelease, kNo, "Are you sure you want to release this player ?", 4},
        {"release, Yes", Setup::Plain, kRelease, kYes, "Are you sure you want to release this player ?", 7},
        {"contract, no control", Setup::NoControl, kContract, kYes,
         "Your contract specifies that you have no contract control.", 4},
        {"contract, a tarrowby", Setup::Tarrowby, kContract, kYes, "You Can't Change a Tarrowby's Contract",
         4},
        {"contract, 24 months left", Setup::LongContract, kContract, kYes,
         "I am not interested in discussing a new contract at this point in time.", 4},
        {"contract, above the highest wage", Setup::HighWage, kContract, kYes,
         "I am not interested in discussing a new contract at this point in time.", 4},
        {"contract", Setup::Plain, kContract, "", nullptr, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeClubs(mine, theirs);
        passes.clear();
        PlayerOnShow = p;
        TBX_SetPlayerWage(p, 80); // 2,000 a week
        SetPlayerContract(p, 10);
        TBX_SetClubContractClause(kMine, 1);
        // Each refusal also meets the rules that come after it.
        switch (c.setup) {
            case Setup::Plain: break;
            case Setup::Poor: SetClubBalance(kMine, 0); break;
            case Setup::NoControl: TBX_SetClubContractClause(kMine, 0); [[fallthrough]];
            case Setup::Tarrowby: TBX_SetPlayerTarrowby(p, 1); [[fallthrough]];
            case Setup::LongContract: SetPlayerContract(p, 24); break;
            case Setup::HighWage:
                // The club's highest wage follows its players' average: far above theirs is above it.
                for (size_t i = 0; i < 16; ++i) SetPlayerShirt(mine[i], int32_t(i + 1));
                SetClubBalance(kMine, 0);
                TBX_SetPlayerWage(p, 1000);
                ASSERT_GT(TBX_GetPlayerWage(p), TBX_GetClubMaxWage(kMine));
                break;
        }
        const int64_t cost = ReleaseCost(p);
        if (c.setup == Setup::Poor) {
            ASSERT_GT(cost, TBX_GetClubTransferBudget(kMine));
        }
        const int32_t balance = TBX_GetClubBalance(kMine);
        ASSERT_TRUE(Turn(20, std::string("screen 20\nwait 30\n") + c.button + c.answer + "click 590 456\n"));
        EXPECT_EQ(MenuOption, c.next);
        if (c.message) {
            EXPECT_TRUE(Drew(c.message));
        }
        const bool released = c.next == 7;
        EXPECT_EQ(TBX_GetPlayerClub(p), released ? 255 : kMine);
        EXPECT_EQ(TBX_GetClubBalance(kMine), released ? balance - int32_t(cost) : balance);
        if (c.setup == Setup::Plain && c.button == kRelease) {
            EXPECT_TRUE(Drew("This will cost " + std::string(Price2str(80000)) + "."));
        }
    }
}

// A player the manager lent out is reached through the borrower's squad, the borrower on show: his
// own club pays for the release and its clause and highest wage decide the contract talks.
TEST_F(NegotiationScreenTest, TransferStatusOfAPlayerLentOutActsForTheClubThatOwnsHim) {
    const int16_t p = mine[3];
    enum class Setup { Plain, OwnerPoor, BorrowerPoor, OwnerNoControl, BorrowerNoControl };
    constexpr char kRelease[] = "click 378 455\nwait 20\n", kContract[] = "click 510 455\nwait 20\n";
    constexpr char kYes[] = "click 320 240\nwait 20\n";
    const struct {
        const char* name;
        Setup setup;
        const char* button;
        const char* answer; // the question's Yes or the message box's click, if one comes
        const char* message;
        int16_t next;
    } cases[] = {
        {"release", Setup::Plain, kRelease, kYes, "Are you sure you want to release this player ?", 7},
        {"release, his club poor", Setup::OwnerPoor, kRelease, kYes,
         "You Can't Buy This Player Out Of His Contract As You Don't Have Enough Money.", 4},
        {"release, the borrower poor", Setup::BorrowerPoor, kRelease, kYes,
         "Are you sure you want to release this player ?", 7},
        {"contract, his club without control", Setup::OwnerNoControl, kContract, kYes,
         "Your contract specifies that you have no contract control.", 4},
        {"contract, the borrower without control", Setup::BorrowerNoControl, kContract, kYes, nullptr, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeClubs(mine, theirs);
        passes.clear();
        TBX_SetPlayerWage(p, 80); // 2,000 a week
        SetPlayerContract(p, 10);
        ASSERT_EQ(StartPlayerLoan(p, kMine, kTheirs), 1);
        ASSERT_EQ(TBX_GetPlayerClub(p), kTheirs);
        PlayerOnShow = p;
        ClubOnShow = kTheirs;
        TBX_SetClubContractClause(kMine, 1);
        TBX_SetClubContractClause(kTheirs, 1);
        switch (c.setup) {
            case Setup::Plain: break;
            case Setup::OwnerPoor: SetClubBalance(kMine, 0); break;
            case Setup::BorrowerPoor: SetClubBalance(kTheirs, 0); break;
            case Setup::OwnerNoControl: TBX_SetClubContractClause(kMine, 0); break;
            case Setup::BorrowerNoControl: TBX_SetClubContractClause(kTheirs, 0); break;
        }
        const int64_t cost = ReleaseCost(p);
        const int32_t mineBefore = TBX_GetClubBalance(kMine), theirsBefore = TBX_GetClubBalance(kTheirs);
        ASSERT_TRUE(Turn(20, std::string("screen 20\nwait 30\n") + c.button + c.answer + "click 590 456\n"));
        EXPECT_EQ(MenuOption, c.next);
        if (c.message) {
            EXPECT_TRUE(Drew(c.message));
        }
        const bool released = c.next == 7;
        EXPECT_EQ(TBX_GetPlayerClub(p), released ? 255 : kTheirs);
        EXPECT_EQ(TBX_GetClubBalance(kMine), released ? mineBefore - int32_t(cost) : mineBefore);
        EXPECT_EQ(TBX_GetClubBalance(kTheirs), theirsBefore);
    }
}

// The two pop-up lists open over their buttons' row: the entries at y 425, 445 and 465.
TEST_F(NegotiationScreenTest, TransferStatusPopUpEntriesListOpenRefuseAndRecall) {
    const int16_t p = mine[3];
    enum class Setup { Plain, Listed, NoContract, AskedToGo, LoanListed, OnLoan };
    const struct {
        const char* name;
        Setup setup;
        int button; // the x of the list's button
        int entry;  // the entry's y
        int32_t txList, saleStatus, loanList, onLoan;
        const char* message; // nullptr: none
    } cases[] = {
        {"Transfer List", Setup::Plain, 100, 425, 1, 0, 0, 0, nullptr},
        {"Transfer List again", Setup::Listed, 100, 425, 0, 0, 0, 0, nullptr},
        {"Transfer List without a contract", Setup::NoContract, 100, 425, 0, 1, 0, 0,
         "You can't control this as he has no contract."},
        {"Open", Setup::Listed, 100, 445, 0, 0, 0, 0, nullptr},
        {"No Sale", Setup::AskedToGo, 100, 465, 0, 1, 0, 0, nullptr},
        {"No Sale when listed", Setup::Listed, 100, 465, 1, 0, 0, 0,
         "You can't make this player unavailable as he is already transfer listed."},
        {"No Sale without a contract", Setup::NoContract, 100, 465, 0, 1, 0, 0,
         "You can't control this as he has no contract."},
        {"Loan Open", Setup::LoanListed, 238, 425, 0, 0, 0, 0, nullptr},
        {"Recall From Loan, not on loan", Setup::Plain, 238, 445, 0, 0, 0, 0,
         "This player is not on loan,so you can't recall him."},
        {"Recall From Loan", Setup::OnLoan, 238, 445, 0, 0, 0, 0, "Player is now back at your club."},
        {"Loan List", Setup::Plain, 238, 465, 0, 0, 1, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeClubs(mine, theirs);
        passes.clear();
        PlayerOnShow = p;
        SetPlayerContract(p, 10);
        TBX_SetPlayerMorale(p, 80);
        switch (c.setup) {
            case Setup::Plain: TBX_SetPlayerSaleStatus(p, 1); break;
            case Setup::Listed: TBX_SetPlayerTxList(p, 1); break;
            case Setup::NoContract:
                SetPlayerContract(p, 0);
                TBX_SetPlayerSaleStatus(p, 1);
                break;
            case Setup::AskedToGo: SetPlayerTxReq(p, 1); break;
            case Setup::LoanListed: TBX_SetPlayerLoanList(p, 1); break;
            case Setup::OnLoan: ASSERT_EQ(StartPlayerLoan(p, kMine, kTheirs), 1); break;
        }
        if (c.setup == Setup::Plain && c.button == 238) TBX_SetPlayerSaleStatus(p, 0);
        const std::string button = std::to_string(c.button) + " 455";
        const std::string entry = std::to_string(c.button + 40) + " " + std::to_string(c.entry);
        ASSERT_TRUE(Turn(20, "screen 20\nwait 30\nmove " + button + "\nwait 5\nclick " + button +
                                 "\nwait 20\nclick " + entry +
                                 "\nwait 20\nclick 320 240\nwait 20\nclick 590 456\n"));
        EXPECT_EQ(MenuOption, 4);
        EXPECT_EQ(TBX_GetPlayerTxList(p), c.txList);
        EXPECT_EQ(TBX_GetPlayerSaleStatus(p), c.saleStatus);
        EXPECT_EQ(TBX_GetPlayerLoanList(p), c.loanList);
        EXPECT_EQ(TBX_GetPlayerOnLoan(p), c.onLoan);
        if (c.message) {
            EXPECT_TRUE(Drew(c.message));
        }
        if (c.setup == Setup::OnLoan) {
            EXPECT_EQ(TBX_GetPlayerClub(p), kMine) << "back at his club";
        }
        // A player who asked to go and is made unavailable loses his morale.
        EXPECT_EQ(GetPlayerMorale(p) == 0, c.setup == Setup::AskedToGo);
    }
}

TEST_F(NegotiationRecordsTest, ALoanAcceptedWithTheAskingClubsSlotsTakenLapses) {
    const int16_t p = mine[3];
    PlayerOnShow = p;
    OtherClubOnShow = kTheirs;
    TBX_AddHumanSale(1, p, kTheirs);
    FillBidSlots(kTheirs, theirs[0]);
    EXPECT_FALSE(AcceptLoanOffer());
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
    EXPECT_LT(TBX_FindBidInfo(p), 0);
    // With a free slot the loan is asked for at 100 and his entry recorded.
    TBX_SetClubBidF(kTheirs, 0xFFFFF, 0);
    TBX_AddHumanSale(1, p, kTheirs);
    EXPECT_TRUE(AcceptLoanOffer());
    EXPECT_EQ(TBX_GetClubBidF(kTheirs), p);
    EXPECT_GE(TBX_FindBidInfo(p), 0);
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
}

TEST_F(NegotiationScreenTest, TheLoanOfferNamesThePlayerAndTheClubAndYesLeavesForPlayerData) {
    const int16_t p = mine[3];
    Selling(p);
    TBX_SetPlayerLoanList(p, 1);
    ASSERT_TRUE(Turn(27, "screen 27\nwait 30\nclick 290 405\nwait 20\nclick 320 240\n"));
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(PlayerDataReturn, 3);
    const DrawTraceEntry* question = Text("Do You Wish To Loan Out This Player To...");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->x + question->w / 2, 320);
    EXPECT_EQ(question->y, 300);
    EXPECT_GE(TBX_FindBidInfo(p), 0);
}

// ---- Past Transfers ----

// The log of 40 moves from their club to his; the pages step by 15 down and up, never below 0 and at most
// to 9,985; the rows past the last move show no fee or date.
TEST_F(NegotiationScreenTest, PastTransfersPagesByFifteenBetweenZeroAndTheLogsLastPage) {
    TBX_ClearTransferLog();
    for (int i = 0; i < 40; ++i) {
        uint8_t* r = TransferLog[size_t(i)].data();
        const auto put16 = [r](size_t at, int v) {
            r[at] = uint8_t(v & 0xFF);
            r[at + 1] = uint8_t((v >> 8) & 0xFF);
        };
        put16(0, kTheirs);
        put16(2, kMine);
        put16(4, theirs[size_t(i % 18)]);
        const uint32_t fee = 1000u * uint32_t(i + 1);
        for (size_t b = 0; b < 4; ++b) r[6 + b] = uint8_t(fee >> (8 * b));
        put16(10, 1 + i % 28); // move 30 on day 3
        put16(12, 7);
        put16(14, 1998);
    }
    const std::string down = "click 50 467\nwait 20\n", up = "click 50 447\nwait 20\n";
    ASSERT_TRUE(
        Turn(50, "screen 50\nwait 30\n" + down + down + down + up + up + up + up + "click 590 456\n"));
    EXPECT_EQ(MenuOption, 3);
    // The first row's day of the move (move i on day 1 + i), pass by pass: the entry pass, then the pages
    // from 15, 30, 45 (no move there), 30, 15, 0 and 0 again.
    std::vector<std::string> firsts;
    for (const RecordedPass& pass : passes)
        for (const DrawTraceEntry& e : pass.draws)
            if (e.kind == DrawKind::Text && e.x == 520 && e.y == 100) firsts.push_back(e.text);
    EXPECT_EQ(firsts, (std::vector<std::string>{"1", "16", "3", "3", "16", "1", "1"}));
    ASSERT_EQ(passes.size(), 8u);
    // The page from 30 shows ten moves, then rows without fee or date.
    const RecordedPass& fromThirty = passes[2];
    int dated = 0;
    for (const DrawTraceEntry& e : fromThirty.draws)
        if (e.kind == DrawKind::Text && e.x == 570 && e.text == "1998") ++dated;
    EXPECT_EQ(dated, 10);
    // The down area's own handler, far past the log's end, stops at its last page.
    MenuHotspot* downArea = nullptr;
    for (MenuHotspot& h : passes.back().hotspots)
        if (h.x == 35 && h.y == 460) downArea = &h;
    ASSERT_NE(downArea, nullptr);
    for (int i = 0; i < 700; ++i) downArea->handler(downArea);
    EXPECT_EQ(PastTransferTop, kLastPastTransferTop);
}

// ---- Job Vacancies ----

class JobVacanciesTest : public NegotiationScreenTest {
protected:
    void SetUp() override {
        NegotiationScreenTest::SetUp();
        ResetDatabaseState();
        world = BuildWorld({.divisions = 1, .squadSize = 12});
        for (size_t k = 0; k < DivisionList[0].size(); ++k)
            DivisionList[0][k] =
                k < world.divisions[0].size() ? uint8_t(world.divisions[0][k]) : kNoTableClub;
        for (int16_t club : world.divisions[0]) SetClubRep(club, 40);
        CurrentManager = 1;
        SetPlayerRep(0, 45);
        SackedManager = 1;
        SackingClub = world.divisions[0][0];
    }
    void TearDown() override {
        SackedManager = 0;
        SackingClub = -1;
        NegotiationScreenTest::TearDown();
    }
    World world;
};

TEST_F(JobVacanciesTest, ADismissedManagerSeesAVacancyAtTheBiggestClubThatWouldTakeHim) {
    const int16_t small = world.divisions[0][2], bigger = world.divisions[0][3];
    SetClubRep(small, 10);
    SetClubRep(bigger, 20);
    ASSERT_TRUE(Turn(58, "screen 58\nwait 30\nclick 590 456\n"));
    EXPECT_EQ(GameOver, 0);
    ASSERT_EQ(VacancyCount, 1);
    EXPECT_EQ(VacancyList[0], bigger);
    EXPECT_EQ(MenuOption, 3);
    const DrawTraceEntry* name = Text(TBX_GetTeamName(TBX_GetClubTeamNumber(bigger)));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, 40);
    EXPECT_EQ(name->y, 140);
}

// The club another human manager runs is never emptied for the dismissed one: the biggest club the
// computer runs that would take him loses its manager instead, and the other keeps his.
TEST_F(JobVacanciesTest, ADismissedManagersVacancyNeverTakesAnotherHumansClub) {
    const int16_t small = world.divisions[0][2], humans = world.divisions[0][3];
    SetClubRep(small, 10);
    SetClubRep(humans, 20);
    SetClubControl(humans, 2);
    ASSERT_TRUE(Turn(58, "screen 58\nwait 30\nclick 590 456\n"));
    EXPECT_EQ(GameOver, 0);
    ASSERT_EQ(VacancyCount, 1);
    EXPECT_EQ(VacancyList[0], small);
    EXPECT_EQ(TBX_GetClubControl(humans), 2);
    EXPECT_EQ(TBX_FindHumanClub(2), humans);
}

TEST_F(JobVacanciesTest, ADismissedManagerNoClubWouldTakeSeesGameOverAndTheFrontMenu) {
    ASSERT_TRUE(Turn(58, "wait 30\nclick 320 240\nwait 30\nclick 320 240\nwait 30\n"));
    EXPECT_EQ(GameOver, 1);
    EXPECT_TRUE(Drew("GAME OVER."));
    EXPECT_TRUE(Drew("You Are A Hopeless Manager Go Play A Platform Game."));
    EXPECT_EQ(MenuOption, kTitleScreen);
}

// A chosen vacancy's "History" opens its records, "View Squad" its squad, "Apply" the board's answer by
// the manager's reputation against the club's: more than twice it takes him, below half laughs, and
// between them the application waits, except for a dismissed manager, who is taken or refused at once.
// Without a chosen row the three buttons do nothing.
TEST_F(JobVacanciesTest, AChosenVacancysButtonsOpenItsScreensAndApplyAnswersByReputation) {
    constexpr char kHistory[] = "click 146 455\nwait 10\n", kApply[] = "click 223 455\nwait 10\n",
                   kViewSquad[] = "click 320 455\nwait 10\n";
    const struct {
        const char* name;
        const char* button;
        int32_t his, theirs; // the reputations
        bool dismissed;
        const char* message; // nullptr: none
        int16_t next;
        bool waits;
    } cases[] = {
        {"History", kHistory, 45, 40, false, nullptr, 39, false},
        {"View Squad", kViewSquad, 45, 40, false, nullptr, 7, false},
        {"Apply, taken", kApply, 45, 22, false, "Board are delighted with you. YOU GOT IT.", 6, false},
        {"Apply, waits", kApply, 45, 40, false, "Lets wait and see. MAYBE ??", 3, true},
        {"Apply, waits at half", kApply, 20, 40, false, "Lets wait and see. MAYBE ??", 3, true},
        {"Apply, refused", kApply, 20, 41, false, "The board laugh at you. NO WAY !!", 3, false},
        {"Apply, dismissed", kApply, 45, 40, true, "The board laugh at you. NO WAY !!", 3, false},
    };
    const int16_t club = world.divisions[0][2], other = world.divisions[0][3];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        passes.clear();
        TBX_ClearJobApplication();
        ClubOnShow = -1;
        TBX_ReleaseClubManager(club);
        SetPlayerRep(0, c.his);
        SetClubRep(club, c.theirs);
        // A dismissed manager's list gains the vacancy at the other club, which would take him at once.
        SetClubRep(other, c.dismissed ? 10 : 40);
        SackedManager = c.dismissed ? 1 : 0;
        const std::string box = c.message ? "click 320 240\nwait 10\n" : "";
        // An application that does not take him starts the screen afresh: the pointer rests on the exit
        // before its click.
        ASSERT_TRUE(Turn(58, std::string("screen 58\nwait 30\n") + c.button + "click 60 150\nwait 10\n" +
                                 c.button + box + "move 590 456\nwait 5\nclick 590 456\n"));
        ASSERT_GE(VacancyCount, 1);
        ASSERT_EQ(VacancyList[0], club);
        EXPECT_EQ(VacancyCount, c.dismissed ? 2 : 1);
        EXPECT_EQ(MenuOption, c.next);
        const bool opened = c.next != 3;
        EXPECT_EQ(ClubOnShow == club, opened);
        EXPECT_EQ(ContractTermsMode, opened ? 1 : 0);
        if (c.message) {
            EXPECT_TRUE(Drew(c.message));
        }
        EXPECT_EQ(TBX_GetJobApplicationClub() == club, c.waits);
    }
}

TEST_F(JobVacanciesTest, HangingUpTheBootsTwiceSaysTheyAreHungUpAlready) {
    SackedManager = 0;
    TBX_SetPlayerTarrowby(0, 1);
    // "Hang Up Boots", "Yes", the box; again; the exit.
    ASSERT_TRUE(Turn(58, "screen 58\nwait 30\nclick 460 455\nwait 10\nclick 320 240\nwait 10\nclick 320 240\n"
                         "wait 10\nclick 460 455\nwait 10\nclick 320 240\nwait 10\nclick 590 456\n"));
    EXPECT_EQ(TBX_GetPlayerTarrowby(0), 0);
    EXPECT_TRUE(Drew("Your Playing Days Are Over."));
    EXPECT_TRUE(Drew("You Have Already Hung Up Your Boots."));
    EXPECT_EQ(MenuOption, 3);
}

} // namespace
