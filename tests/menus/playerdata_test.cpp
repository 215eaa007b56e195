// Player Data's transfer and loan checks, one refusal at a time in their order, and what passing them
// does.
#include "menus/screens/playerdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/smalltables.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "query/humanbusiness.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "query/transfers.h"
#include "season/injuries.h"
#include "season/leaguetable.h"
#include "support/daywalker.h"
#include "support/menus.h"
#include "support/world.h"

namespace {

class TransferChecksTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        world = BuildWorld({.divisions = 2, .squadSize = 20});
        mine = world.divisions[1][0];
        seller = world.divisions[0][1];
        sameDivision = world.divisions[1][2];
        SetClubControl(mine, 1);
        SetClubBalance(mine, 0); // a small maximum wage, so that a star asks more than it
        CurrentManager = 1;
        TBX_ClearTodaysBids();
        for (int16_t d = 0; d < 2; ++d)
            for (size_t k = 0; k < DivisionList[size_t(d)].size(); ++k)
                DivisionList[size_t(d)][k] = k < world.divisions[size_t(d)].size()
                                                 ? uint8_t(world.divisions[size_t(d)][k])
                                                 : kNoTableClub;
        SeasonCalendar.DayNo = 20;
        SeasonCalendar.DeadlineDay = {100, 200, 300};
        SeasonCalendar.ReopenDay = {110, 210, 310};
    }
    // The first squad player of a club.
    int16_t PlayerOf(int16_t club, int k = 3) const {
        for (int16_t p = world.firstSquadPlayer; p < FullPlayerCount; ++p)
            if (GetPlayerClub(p) == club && GetPlayerManager(p) == 0 && k-- == 0) return p;
        return -1;
    }
    // Up to count players of one club (never the player kept) go to another.
    void MoveSquad(int16_t from, int16_t to, int count, int16_t kept) {
        for (int16_t q = world.firstSquadPlayer; q < FullPlayerCount && count > 0; ++q)
            if (q != kept && GetPlayerClub(q) == from && GetPlayerManager(q) == 0) {
                SetPlayerClub(q, to);
                --count;
            }
    }
    // The manager's club's first eleven on a low wage, so that its maximum wage is low too: their
    // average with a fifth on top and 50 more, as its budget is nil. Without shirts it is the top wage.
    void PayLittle(bool on) {
        int shirt = 1;
        for (int16_t q = world.firstSquadPlayer; q < FullPlayerCount && shirt <= 11; ++q)
            if (GetPlayerClub(q) == mine && GetPlayerManager(q) == 0) {
                SetPlayerShirt(q, on ? shirt : 0);
                TBX_SetPlayerWage(q, 40);
                ++shirt;
            }
    }
    static void FillBidSlots(int16_t club, int32_t player) {
        TBX_SetClubBidG(club, player, 0);
        TBX_SetClubBidD(club, player, 0);
        TBX_SetClubBidM(club, player, 0);
        TBX_SetClubBidF(club, player, 0);
    }
    static std::string Message(int16_t id) { return id > 0 ? GetText(id) : std::to_string(id); }
    World world;
    int16_t mine = -1, seller = -1, sameDivision = -1;
};

// Each refusal's condition on a player who passes every other check, in the order the checks run.
struct Refusal {
    const char* message;
    std::function<void()> setUp;
    std::function<void()> undo;
};

TEST_F(TransferChecksTest, BuyRefusesInOrder) {
    const int16_t p = PlayerOf(seller);
    ASSERT_GE(p, 0);
    TBX_SetPlayerWage(p, 1);
    const int32_t curve = GetPlayerAbilityCurve(p);
    const std::vector<Refusal> cases = {
        {"No Bids, Transfer Deadline Has Expired", [] { SeasonCalendar.DayNo = 110; },
         [] { SeasonCalendar.DayNo = 20; }},
        {"You Can't Bid For This Player", [&] { SetPlayerClub(p, mine); }, [&] { SetPlayerClub(p, seller); }},
        {"You Can't Bid For a Tarrowby", [&] { TBX_SetPlayerTarrowby(p, 1); },
         [&] { TBX_SetPlayerTarrowby(p, 0); }},
        {"Player Has No Interest In Signing For Your Club.",
         [&] {
             PayLittle(true);
             ASSERT_EQ(TBX_GetClubMaxWage(mine), 1250);
             TBX_SetPlayerWage(p, 1250 / 25 + 1);
         },
         [&] {
             PayLittle(false);
             TBX_SetPlayerWage(p, 1);
         }},
        {"Already Tried To Bid For This Player.", [&] { TBX_AddTodaysBid(1, p); }, [] {}},
        {"Maximum Bids For Day Reached",
         [&] {
             for (int16_t k = 0; k < 20; ++k) TBX_AddTodaysBid(1, int16_t(world.firstSquadPlayer + k));
         },
         [] {}},
        {"Club Does Not Wish To Sell At Present.", [&] { MoveSquad(seller, 252, 5, p); },
         [&] { MoveSquad(252, seller, 5, p); }},
        {"This player is not for sale at any price.", [&] { TBX_SetPlayerSaleStatus(p, 1); },
         [&] { TBX_SetPlayerSaleStatus(p, 0); }},
        // His big-club release clause does not help when the buyer stands below the seller.
        {"This player is not for sale at any price.",
         [&] {
             TBX_SetPlayerSaleStatus(p, 1);
             SetPlayerBRClause(p, 1);
             SetClubRep(mine, 0);
         },
         [&] {
             TBX_SetPlayerSaleStatus(p, 0);
             SetPlayerBRClause(p, 0);
         }},
        // A star asks far more than the manager's club can pay: he refuses and leaves the sales list.
        {"This player has no interest in signing for your club.",
         [&] {
             PayLittle(true);
             SetPlayerAbilityCurve(p, 250);
             GiveTemper(p, p, 50, 50, 0); // no spirit to take a poor offer; kept, it does no harm later
         },
         [&] {
             PayLittle(false);
             SetPlayerAbilityCurve(p, curve);
         }},
        {"Maximum Bids Reached By Club", [&] { FillBidSlots(mine, 1); }, [&] { FillBidSlots(mine, kNoBid); }},
        {"Max Squad Size Reached", [&] { MoveSquad(world.divisions[0][2], mine, 12, -1); },
         [&] { MoveSquad(mine, world.divisions[0][2], 12, -1); }},
        // The squad's room wins over the slots' message.
        {"Max Squad Size Reached",
         [&] {
             FillBidSlots(mine, 1);
             MoveSquad(world.divisions[0][2], mine, 12, -1);
         },
         [&] {
             FillBidSlots(mine, kNoBid);
             MoveSquad(mine, world.divisions[0][2], 12, -1);
         }},
        {"Club Already In Talks With Too Many Club's",
         [&] {
             for (int16_t k = 0; k < 5; ++k) TBX_SetClubBidG(world.divisions[0][size_t(k + 3)], p, 0);
         },
         [&] {
             for (int16_t k = 0; k < 5; ++k) TBX_SetClubBidG(world.divisions[0][size_t(k + 3)], kNoBid, 0);
         }},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.message);
        c.setUp();
        EXPECT_EQ(Message(BuyChecks(p)), c.message);
        c.undo();
        TBX_ClearTodaysBids();
        // Undone, the same player passes; so the refusal above was this fixture's own.
        EXPECT_LE(BuyChecks(p), 0);
        TBX_ClearTodaysBids();
        for (int16_t club : {mine, seller}) TBX_BuildSquadList(club);
    }
    // Refused once today by a later check, he is refused at once the second time.
    MoveSquad(seller, 252, 5, p);
    EXPECT_EQ(Message(BuyChecks(p)), "Club Does Not Wish To Sell At Present.");
    EXPECT_EQ(Message(BuyChecks(p)), "Already Tried To Bid For This Player.");
}

TEST_F(TransferChecksTest, ARefusedEvaluationTakesHimOffTheHumanSalesList) {
    const int16_t p = PlayerOf(seller);
    TBX_SetPlayerWage(p, 1);
    PayLittle(true);
    SetPlayerAbilityCurve(p, 250);
    GiveTemper(p, p, 50, 50, 0);
    TBX_AddHumanSale(1, p, seller);
    ASSERT_NE(std::find(HumanSalesPlayers[0].begin(), HumanSalesPlayers[0].end(), p),
              HumanSalesPlayers[0].end());
    ASSERT_EQ(Message(BuyChecks(p)), "This player has no interest in signing for your club.");
    EXPECT_EQ(std::find(HumanSalesPlayers[0].begin(), HumanSalesPlayers[0].end(), p),
              HumanSalesPlayers[0].end());
}

TEST_F(TransferChecksTest, APassingBuyGoesToTheBidScreenOrBidsAtOnceForAPlayerWithoutValue) {
    const int16_t p = PlayerOf(seller);
    TBX_SetPlayerWage(p, 1);
    const int16_t result = BuyChecks(p);
    if (TBX_GetPlayerValue(p) != 0) {
        EXPECT_EQ(result, -1);
    } else {
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(TBX_NotYetBidToday(1, p), 0);
}

// A player without a club has no seller whose squad could be too small: a free player (worth nothing)
// gets the manager's bid at once, one abroad with a value goes to the bid screen.
TEST_F(TransferChecksTest, APlayerWithoutAClubIsNotRefusedForTheSellersSquad) {
    const int16_t freePlayer = PlayerOf(seller, 3), abroad = PlayerOf(seller, 4);
    ASSERT_GE(abroad, 0);
    SetPlayerClub(freePlayer, 255);
    SetPlayerClub(abroad, 252);
    for (int16_t p : {freePlayer, abroad}) TBX_SetPlayerWage(p, 1);
    ASSERT_EQ(TBX_GetPlayerValue(freePlayer), 0);
    EXPECT_EQ(BuyChecks(abroad), TBX_GetPlayerValue(abroad) != 0 ? -1 : 0);
    EXPECT_EQ(BuyChecks(freePlayer), 0);
    const int32_t bid[] = {TBX_GetClubBidG(mine), TBX_GetClubBidD(mine), TBX_GetClubBidM(mine),
                           TBX_GetClubBidF(mine)};
    EXPECT_NE(std::find(std::begin(bid), std::end(bid), freePlayer), std::end(bid));
    EXPECT_GE(TBX_FindBidInfo(freePlayer), 0);
}

TEST_F(TransferChecksTest, LoanRefusesInOrderAndBidsWhenAllPass) {
    const int16_t p = PlayerOf(seller);
    const int16_t q = PlayerOf(sameDivision);
    TBX_SetPlayerWage(p, 1);
    TBX_SetPlayerLoanList(p, 1);
    const std::vector<Refusal> cases = {
        {"No Bids, Transfer Deadline Has Expired", [] { SeasonCalendar.DayNo = 300; },
         [] { SeasonCalendar.DayNo = 20; }},
        {"You Can't Loan a Tarrowby", [&] { TBX_SetPlayerTarrowby(p, 1); },
         [&] { TBX_SetPlayerTarrowby(p, 0); }},
        {"Player Unavailable For Loan", [&] { TBX_SetPlayerLoanList(p, 0); },
         [&] { TBX_SetPlayerLoanList(p, 1); }},
        {"You Can't Loan From Same Division.", [&] { SetPlayerClub(p, sameDivision); },
         [&] { SetPlayerClub(p, seller); }},
        {"Player Doesn't Wish To Join Your Club On Loan.",
         [&] {
             PayLittle(true);
             TBX_SetPlayerWage(p, 3 * 1250 / 25 + 1);
         },
         [&] {
             PayLittle(false);
             TBX_SetPlayerWage(p, 1);
         }},
        // His own player passes the division test only as a club in no division would.
        {"Can't Loan This Player.",
         [&] {
             SetPlayerClub(p, mine);
             for (uint8_t& c : DivisionList[1])
                 if (c == uint8_t(mine)) c = kNoTableClub;
         },
         [&] {
             SetPlayerClub(p, seller);
             DivisionList[1][0] = uint8_t(mine);
         }},
        {"Already Tried To Loan This Player.", [&] { TBX_AddTodaysBid(1, p); }, [] {}},
        {"Maximum Bids For Day Reached.",
         [&] {
             for (int16_t k = 0; k < 20; ++k) TBX_AddTodaysBid(1, int16_t(world.firstSquadPlayer + k));
         },
         [] {}},
        {"Club Does Not Wish To Loan Player At Present.", [&] { MoveSquad(seller, 252, 5, p); },
         [&] { MoveSquad(252, seller, 5, p); }},
        {"Maximum Bids Reached By Club", [&] { FillBidSlots(mine, 1); }, [&] { FillBidSlots(mine, kNoBid); }},
        {"Max Squad Size Reached", [&] { MoveSquad(world.divisions[0][2], mine, 12, -1); },
         [&] { MoveSquad(mine, world.divisions[0][2], 12, -1); }},
        {"Club Already In Talks With Too Many Club's",
         [&] {
             for (int16_t k = 0; k < 5; ++k) TBX_SetClubBidG(world.divisions[0][size_t(k + 3)], p, 0);
         },
         [&] {
             for (int16_t k = 0; k < 5; ++k) TBX_SetClubBidG(world.divisions[0][size_t(k + 3)], kNoBid, 0);
         }},
    };
    ASSERT_EQ(DivisionList[1][0], uint8_t(mine));
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.message);
        c.setUp();
        EXPECT_EQ(Message(LoanChecks(p)), c.message);
        c.undo();
        TBX_ClearTodaysBids();
        for (int16_t club : {mine, seller}) TBX_BuildSquadList(club);
    }
    // A loan-listed player of the same division is refused for the division alone.
    TBX_SetPlayerLoanList(q, 1);
    EXPECT_EQ(Message(LoanChecks(q)), "You Can't Loan From Same Division.");
    // All pass: the loan bid at 100 in the first free slot, and his pending-bid record.
    EXPECT_EQ(LoanChecks(p), 0);
    EXPECT_EQ(TBX_GetClubBidG(mine) == p || TBX_GetClubBidD(mine) == p, true);
    EXPECT_GE(TBX_FindBidInfo(p), 0);
    // Refused once today, he is refused the second time for that alone.
    EXPECT_EQ(Message(LoanChecks(p)), "Already Tried To Loan This Player.");
}

// ---- What the screen shows ----

class PlayerDataScreenTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        CurrentManager = 1;
        BidReturnPending = 0;
        AddClub(3, {});
        MakeSquad();
    }
    // Five players of no club, so that player 4 is not in the squad, a keeper and a midfielder among twelve
    // (shirts 1 .. 12).
    void MakeSquad() {
        for (int i = 0; i < 5; ++i) AddFullPlayer({.club = 252});
        keeper = AddFullPlayer({.club = 3, .position = 0, .shirt = 1});
        player = AddFullPlayer({.club = 3, .position = 6, .shirt = 7});
        for (int i = 0; i < 10; ++i)
            AddFullPlayer({.club = 3, .position = 2, .shirt = i < 5 ? 2 + i : 3 + i});
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    void Show(int16_t p) {
        passes.clear();
        PlayerOnShow = p;
        PlayerDataReturn = 7;
        MenuOption = 4;
        ScriptRun run("screen 4\nwait 30\nclick 590 456\n");
        DoMainMenuTurn();
        EXPECT_EQ(MenuOption, 7);
    }
    // The one text of the first pass drawn with these words.
    const DrawTraceEntry* Drawn(const std::string& text) const {
        const DrawTraceEntry* found = nullptr;
        if (passes.empty()) return nullptr;
        for (const DrawTraceEntry& e : passes[0].draws)
            if (e.kind == DrawKind::Text && e.text == text) {
                EXPECT_EQ(found, nullptr) << text << " twice";
                found = &e;
            }
        return found;
    }
    static std::string Text(int16_t id) { return id >= 0 ? GetText(id) : ""; }
    int16_t keeper = -1, player = -1;
};

TEST_F(PlayerDataScreenTest, AvailabilityInjuryAndBanRowsAndTheKeepersGoalLabels) {
    const struct {
        const char* what;
        bool keeper;
        int16_t injuryType, injuryTime; // type -1: not injured
        int32_t ban;
        const char *available, *injury, *time, *timeText, *banText;
        int16_t banLength;
        std::array<const char*, 3> labels;
    } cases[] = {
        {"fit", false, -1, 0, 0, "Yes", "", "", "", "", -32768, {"Goals", "Total Goals", "Int. Goals"}},
        {"keeper",
         true,
         -1,
         0,
         0,
         "Yes",
         "",
         "",
         "",
         "",
         -32768,
         {"Clean Sheets", "Total C. Sheets", "Int. C. Sheets"}},
        {"awol: no time",
         false,
         0,
         4,
         0,
         "No",
         "awol",
         "",
         "",
         "",
         -32768,
         {"Goals", "Total Goals", "Int. Goals"}},
        {"25 weeks",
         false,
         36,
         25,
         0,
         "No",
         "Fractured leg",
         "25",
         "Week(s) Approx.",
         "",
         -32768,
         {"Goals", "Total Goals", "Int. Goals"}},
        {"26 weeks",
         true,
         36,
         26,
         0,
         "No",
         "Fractured leg",
         "",
         "Long Term Injury.",
         "",
         -32768,
         {"Clean Sheets", "Total C. Sheets", "Int. C. Sheets"}},
        {"banned", false, -1, 0, 3, "No", "", "", "", "Match Ban", 3, {"Goals", "Total Goals", "Int. Goals"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDatabaseState();
        AddClub(3, {});
        MakeSquad();
        const int16_t p = c.keeper ? keeper : player;
        if (c.injuryType >= 0) {
            InjurePlayer(p, c.injuryTime, c.injuryType, 0);
            SetPatientInjuryTime(FindPatientSlot(p), c.injuryTime);
        }
        if (c.ban) SetPlayerSuspension(p, c.ban);
        Show(p);
        EXPECT_EQ(Text(PlayerData.available), c.available);
        EXPECT_EQ(Text(PlayerData.injuryName), c.injury);
        EXPECT_EQ(PlayerData.injuryTime == -32768 ? "" : std::to_string(PlayerData.injuryTime), c.time);
        EXPECT_EQ(Text(PlayerData.injuryTimeText), c.timeText);
        EXPECT_EQ(Text(PlayerData.banText), c.banText);
        EXPECT_EQ(PlayerData.banLength, c.banLength);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Text(PlayerData.goalLabels[i]), c.labels[i]);
        EXPECT_EQ(Text(PlayerData.position), c.keeper ? "Goalkeeper" : "Midfielder");
        // What the rows show is drawn: the injury time and ban in colour 4, right-aligned at 470 and 490.
        if (*c.time) {
            const DrawTraceEntry* t = Drawn(c.time);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->x + t->w, 470);
            EXPECT_EQ(t->y, 312);
            EXPECT_EQ(t->textColour, 4);
        }
        // Its words start after the number, as the ban's do, where right-aligned they ran over it.
        if (*c.timeText) {
            const DrawTraceEntry* t = Drawn(c.timeText);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->x, 490);
            EXPECT_EQ(t->textColour, 4);
        }
        if (*c.banText) {
            const DrawTraceEntry* t = Drawn(c.banText);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->x, 510);
            EXPECT_EQ(t->textColour, 4);
        }
        if (*c.injury) {
            const DrawTraceEntry* t = Drawn(c.injury);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->x + t->w, 610);
            EXPECT_EQ(t->y, 288);
            EXPECT_EQ(t->textColour, 0);
        }
        const DrawTraceEntry* label = Drawn(c.labels[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x, 36);
        EXPECT_EQ(label->y, 384);
    }
}

TEST_F(PlayerDataScreenTest, TheSkillLabelsAndValuesStandInTheirColumns) {
    Show(player);
    // Labels left-aligned at x 36 and 226, values right-aligned at 170 and 360, rows 24 apart from 120.
    const char* column1[] = {"Passing", "Shooting", "Tackling",   "Heading", "Dribbling",
                             "Keeping", "Control",  "Leadership", "Deadball"};
    const char* column2[] = {"Pace",   "Stamina",   "Agility",    "Power",       "Resilience",
                             "Vision", "Composure", "Aggression", "Intelligence"};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 2; ++c) {
            const char* name = c == 0 ? column1[r] : column2[r];
            SCOPED_TRACE(name);
            const DrawTraceEntry* e = Drawn(name);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->x, c == 0 ? 36 : 226);
            EXPECT_EQ(e->y, 120 + 24 * r);
            EXPECT_EQ(e->font, 1);
            EXPECT_EQ(e->textColour, 0);
            // The value is the next text drawn, ending at the value column.
            const DrawTraceEntry* v = e + 1;
            while (v->kind != DrawKind::Text) ++v;
            EXPECT_EQ(v->text, std::to_string(PlayerData.skills[size_t(9 * c + r)]));
            EXPECT_EQ(v->x + v->w, c == 0 ? 170 : 360);
            EXPECT_EQ(v->y, 120 + 24 * r);
        }
    }
    // The title centred at 280 in font 2, the name at (36, 76), the right-hand block's values at 610.
    const DrawTraceEntry* title = Drawn("Player Data");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, 2);
    EXPECT_EQ(title->x + title->w / 2, 280);
    const DrawTraceEntry* name = Drawn(TBX_GetPlayerName(player));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, 36);
    EXPECT_EQ(name->y, 76);
    const DrawTraceEntry* contract = Drawn(PlayerContractText);
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(contract->x + contract->w, 610);
    EXPECT_EQ(contract->y, 168);
    const DrawTraceEntry* yes = Drawn("Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->x, 520);
    EXPECT_EQ(yes->y, 264);
    // The six buttons along y 440.
    int buttons = 0;
    for (const DrawTraceEntry& e : passes[0].draws)
        if (e.kind == DrawKind::Button && e.y == 440) ++buttons;
    EXPECT_EQ(buttons, 6);
}

} // namespace
