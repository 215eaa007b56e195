// The front end's dispatcher, its stand-in screen and where it returns, the bars' entries, and the
// manager events that choose the next screen.
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "host/files.h"
#include "menus/screens/competitions.h"
#include "menus/screens/screens.h"
#include "query/humanbusiness.h"
#include "query/nation.h"
#include "query/records.h"
#include "query/transfers.h"
#include "season/managers.h"
#include "season/stadiums.h"
#include "season/training.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/gamefiles.h"
#include "support/menus.h"
#include "support/messageboxes.h"
#include "support/world.h"

namespace {

// ---- The dispatcher ----

TEST(DispatcherDeathTest, AnInvalidMenuOptionEndsTheRun) {
    for (int16_t option : {53, 54, 55, 68, -2, 76}) {
        MenuOption = option;
        EXPECT_EXIT(
            {
                dup2(2, 1);
                DoMainMenuTurn();
            },
            ::testing::ExitedWithCode(1),
            "Error: DoMainMenu\\(\\): Invalid MenuOption = " + std::to_string(option))
            << option;
    }
    MenuOption = kTitleScreen;
}

TEST(Dispatcher, ASaleOfferBelowFortyPercentIsTooLowAndFortyIsEnough) {
    const struct {
        int32_t offer, value;
        bool tooLow;
    } cases[] = {{40, 100, false},
                 {39, 100, true},
                 {0, 0, false},
                 {399, 1000, true},
                 {400, 1000, false},
                 {858993457, 2147483647, true},
                 {858993458, 2147483647, false}};
    for (const auto& c : cases)
        EXPECT_EQ(SaleOfferTooLow(c.offer, c.value), c.tooLow) << c.offer << " " << c.value;
}

// The screens of the dispatcher and what follows each; -1 leaves MenuOption as the stand-in's exit
// set it (the title: it came from nowhere).
struct Turn {
    int16_t option;
    int16_t after;
};

class FrontEndTest : public MenuEngineTest {
protected:
    explicit FrontEndTest(MenuDisplayOptions options = {}) : MenuEngineTest(std::move(options)) {}
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        ForgetScreenHistory();
        CurrentManager = 1;
        BidReturnPending = 0;
        ContractTermsMode = 0;
        MenuOption = kTitleScreen;
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // One turn of the dispatcher with the script; false when the script failed.
    // The stand-in's turn as the dispatcher runs it for a number with no screen of its own (every
    // number has one now, so the tests lend it one).
    bool StandInWith(int16_t option, const std::string& script) {
        return TurnWith(option, script, [] {
            SetMenuTurn(MenuOption);
            RememberScreen(MenuOption);
            ::RunSet(StandInScreen, MenuOption);
        });
    }
    // Every text drawn since the test began, in passes and between them.
    std::vector<std::string> AllTexts() const {
        std::vector<std::string> all;
        for (const RecordedPass& p : passes)
            for (const std::string& t : Texts(p.draws)) all.push_back(t);
        for (const std::string& t : Texts(TickDraws())) all.push_back(t);
        return all;
    }
    // Drawn whole or word-wrapped over lines that follow each other.
    size_t Drawn(const std::string& text) const {
        std::string joined;
        for (const std::string& t : AllTexts()) joined += t + " ";
        size_t count = 0;
        for (size_t at = joined.find(text); at != std::string::npos; at = joined.find(text, at + 1)) ++count;
        return count;
    }
    bool Drew(const std::string& text) const { return Drawn(text) > 0; }
    static std::string Exit(int16_t option) {
        return "screen " + std::to_string(option) + "\nwait 30\nclick 590 456\n";
    }
    // Human manager 1's club, which makes a game under way.
    void GiveManagerAClub(int16_t club = 3) {
        AddClub(club, {});
        SetClubControl(club, 1);
    }
};

// Background 0 carries the exit tick over the exit's area at (570, 436); the page-arrow strip carries
// one 538 pixels right of its own left edge. A screen on that backdrop shows the whole strip only where
// the two ticks are one (the strip at x 32); elsewhere it draws the strip's arrows alone.
TEST(ScreenData, NoScreenShowsTwoExitTicks) {
    for (int16_t o = 0; o <= kLastMenuOption; ++o) {
        const MenuItem* set = ScreenSet(o);
        int32_t background = -1;
        for (const MenuItem* i = set; i->type != kItemEnd; ++i) {
            if (i->type == kItemBackground && background < 0) background = i->p.value;
            if (i->type == kItemIcon && i->p.value == kArrowStripIcon && background == 0) {
                EXPECT_EQ(i->a, 32) << "screen " << o << ": the strip's tick at " << i->a + 538
                                    << " beside the backdrop's at 570";
            }
        }
    }
}

TEST_F(FrontEndTest, EveryNumberHasItsScreenOrActionAndTheStandInStillShowsAndReturns) {
    // Only the actions and the invalid numbers have no screen of their own.
    for (int16_t o = 1; o <= kLastMenuOption; ++o) {
        const bool action =
            o == 2 || o == 21 || o == 37 || o == 62 || o == 67 || o == 70 || o == 72 || o == 75;
        const bool invalid = (o >= 53 && o <= 55) || o == 68;
        EXPECT_EQ(ScreenSet(o) == StandInScreen, action || invalid) << o;
    }
    for (int16_t option : {int16_t(70), int16_t(72)}) {
        SCOPED_TRACE(option);
        passes.clear();
        EXPECT_TRUE(StandInWith(option, Exit(option)));
        // The screen ran as the stand-in, which had nowhere to go back to: the title.
        ASSERT_FALSE(passes.empty());
        EXPECT_EQ(passes[0].menuOption, option);
        const std::vector<std::string> texts = Texts(passes[0].draws);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Not available yet"), texts.end());
        EXPECT_EQ(MenuOption, kTitleScreen);
    }
}

TEST_F(FrontEndTest, TheActionsAndTheScreensAroundThemDoWhatTheirNumberSays) {
    // 2 is the Squad; 75 the manager events alone.
    MenuOption = 2;
    DoMainMenuTurn();
    EXPECT_EQ(MenuOption, 7);
    EXPECT_TRUE(TurnWith(75, ""));
    EXPECT_EQ(MenuOption, 3);
    // After Player Data the bid screen comes back while it waits for it.
    PlayerOnShow = AddFullPlayer({.club = 252});
    BidReturnPending = 1;
    EXPECT_TRUE(TurnWith(4, Exit(4)));
    EXPECT_EQ(MenuOption, 10);
    BidReturnPending = 0;
    // The save slots know which way they go; the stadium screen when it is shown.
    EXPECT_TRUE(TurnWith(65, Exit(65)));
    EXPECT_EQ(SaveMode, 1);
    EXPECT_TRUE(TurnWith(66, Exit(66)));
    EXPECT_EQ(SaveMode, 0);
    // The season's end offers only its answers: Cancel.
    EXPECT_TRUE(TurnWith(57, "screen 57\nwait 30\nclick 440 406\n"));
    EXPECT_EQ(StadiumScreenMode, 1);
    // The screens of the manager's own club show his club.
    GiveManagerAClub(3);
    ClubOnShow = 0;
    EXPECT_TRUE(TurnWith(34, Exit(34)));
    EXPECT_EQ(ClubOnShow, 3);
    // The game on the data disc cannot be loaded here: the box says so and the front menu stays, since
    // the Office would have no game to show.
    EXPECT_TRUE(TurnWith(67, "wait 20\nclick 320 240\n"));
    EXPECT_EQ(MenuOption, kTitleScreen);
    EXPECT_TRUE(Drew("Load Failed"));
}

// The data disc of the build, its saved game among it, and the surnames a loaded game reads.
class DiscGameTest : public FrontEndTest {
protected:
    DiscGameTest() : FrontEndTest(Options()) {}
    static MenuDisplayOptions Options() {
        MenuDisplayOptions options;
        options.changes = {{"menus\\names0.ci", std::vector<uint8_t>(kSurnameTableSize, 0)}};
        return options;
    }
    void SetUp() override {
        FrontEndTest::SetUp();
        for (const char* name : {"save100", "perm100"}) {
            std::ifstream in(std::string(TB_GAME_DIR) + "/disc/SaveData/" + name, std::ios::binary);
            ASSERT_TRUE(in) << name;
            disc.Write(std::string("SaveData/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        HostSetDrive('D', DRIVE_CDROM, disc.path());
    }
    TempDir disc;
};

TEST_F(DiscGameTest, TheDiscGameOpensOnTheOfficeOfItsClubAndManager) {
    EXPECT_TRUE(TurnWith(67, ""));
    ASSERT_EQ(MenuOption, 3);
    EXPECT_FALSE(Drew("Load Failed"));
    // A new game of nation 0, manager 1 at the first club of the second division.
    EXPECT_EQ(TBX_GetNation(), 0);
    EXPECT_EQ(SeasonCalendar.SeasonNumber, 0);
    int16_t first = -1;
    for (int16_t c = 0; c < 250 && first < 0; ++c)
        if (TBX_GetClubDivision(c) == 1 && TBX_GetClubNation(c) == 0) first = c;
    const int16_t club = TBX_FindHumanClub(1);
    ASSERT_GE(club, 0);
    EXPECT_EQ(club, first);
    EXPECT_STREQ(TBX_GetSurnameString(0), "Hartley");

    // The Office shows that club, its manager and the game's first day; Squad leaves it.
    EXPECT_TRUE(TurnWith(3, "screen 3\nwait 30\nclick 200 455\n"));
    EXPECT_EQ(MenuOption, 7);
    EXPECT_TRUE(Drew(TBX_GetTeamName(TBX_GetClubTeamNumber(club))));
    EXPECT_TRUE(Drew("Hartley"));
    EXPECT_STREQ(DateLine1, "Saturday 1");
    EXPECT_STREQ(DateLine2, "August 1998");
}

TEST_F(FrontEndTest, TheStandInReturnsWhereItCameFromThroughTheBar) {
    GiveManagerAClub();
    // From a stand-in (72) the bar's Global Menus open Past Transfers, whose tick goes to the Office; a
    // stand-in (70) opened after Past Transfers returns there.
    EXPECT_TRUE(StandInWith(72, "screen 72\nwait 30\nmove 300 2\nmove 300 8\nwait 5\nclick 300 90\n"));
    EXPECT_EQ(MenuOption, 50);
    EXPECT_TRUE(TurnWith(50, Exit(50)));
    EXPECT_EQ(MenuOption, 3);
    EXPECT_TRUE(StandInWith(70, Exit(70)));
    EXPECT_EQ(MenuOption, 50);
}

TEST_F(FrontEndTest, BeforeAGameTheStandInCarriesTheGameStartBarAndAfterItTheStandardOne) {
    EXPECT_TRUE(StandInWith(72, Exit(72)));
    EXPECT_FALSE(GameUnderWay());
    EXPECT_STREQ(DateLine1, "");
    GiveManagerAClub();
    EXPECT_TRUE(StandInWith(70, Exit(70)));
    EXPECT_TRUE(GameUnderWay());
    EXPECT_STREQ(DateLine1, "Saturday 11");
    EXPECT_EQ(HeaderTeam, TBX_GetClubTeamNumber(ClubOnShow));
}

// The offers that the manager events open are answered on their screens, so that the events move on:
// a bid left through "Reject", a loan request through "No" and a contract through the exit (the
// last two to his Player Data, which the events leave on).
TEST_F(FrontEndTest, AnOfferIsAnsweredOnItsScreenSoTheEventsMoveOn) {
    for (int i = 0; i < 6; ++i) AddFullPlayer({.club = 3});
    GiveManagerAClub(3);
    AddClub(7, {});
    ClearHumanBusiness();
    TBX_AddHumanSale(1, 5, 7);
    PlayerOnShow = 5;
    ClubOnShow = 3;
    OtherClubOnShow = 7;
    EXPECT_TRUE(TurnWith(10, "screen 10\nwait 30\nclick 520 360\n"));
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
    EXPECT_EQ(MenuOption, 3);

    TBX_SetPlayerLoanList(5, 1);
    TBX_AddHumanSale(1, 5, 7);
    EXPECT_TRUE(TurnWith(27, "screen 27\nwait 30\nclick 350 405\n"));
    EXPECT_EQ(TBX_FindManagerWithSales(), 0);
    EXPECT_EQ(MenuOption, 4);

    HumanOfferSlots[0][0] = 5;
    EXPECT_EQ(TBX_FindManagerWithContracts(), 1);
    EXPECT_TRUE(TurnWith(19, "screen 19\nwait 30\nclick 590 456\n"));
    EXPECT_EQ(TBX_FindManagerWithContracts(), 0);
    EXPECT_EQ(MenuOption, 4);

    // "Player Info" leaves the talks waiting for him, and the events wait with them: a pending contract
    // is not opened until the talks end.
    HumanOfferSlots[0][0] = 5;
    TBX_AddHumanSale(1, 5, 7);
    EXPECT_TRUE(TurnWith(10, "screen 10\nwait 30\nclick 85 450\n"));
    EXPECT_EQ(BidReturnPending, 1);
    EXPECT_EQ(MenuOption, 4);
    EXPECT_TRUE(TurnWith(10, "screen 10\nwait 30\nclick 145 335\n"));
    EXPECT_EQ(BidReturnPending, 0);
    EXPECT_EQ(MenuOption, 19);
    EXPECT_EQ(PlayerOnShow, 5);
}

TEST_F(FrontEndTest, ContractTermsOpenOnYesAndAcceptTakesTheClubWithTheManagersReputation) {
    const struct { int32_t managerRep, clubRep, expected; } cases[] = {{50, 60, 45}, {5, 10, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.managerRep);
        ResetDatabaseState();
        for (int i = 0; i < 5; ++i) AddFullPlayer();
        AddClub(3, {0, 0, c.clubRep});
        SetPlayerRep(0, c.managerRep);
        SetPlayerShirt(0, 4);
        SetClubContractClause(3, 0);
        SetClubStadiumClause(3, 0);
        SetPieceChoice.fill(2);
        ClubOnShow = 3;
        ContractTermsMode = 0;
        SelectingManager = 1; // as Select Team sets it on entry
        passes.clear();
        EXPECT_TRUE(TurnWith(6, "screen 6\nwait 30\nclick 110 420\n"));
        // Every clause reads "Yes" when the screen opens, whatever the club had.
        ASSERT_FALSE(passes.empty());
        EXPECT_EQ(TBX_GetClubContractClause(3), 1);
        EXPECT_EQ(TBX_GetClubStadiumClause(3), 1);
        EXPECT_EQ(MenuOption, 23);
        EXPECT_EQ(TBX_FindHumanClub(1), 3);
        EXPECT_EQ(GetPlayerReputation(0), c.expected);
        // The manager who chose is the one who no longer wears a shirt; the next one chooses next.
        EXPECT_EQ(GetPlayerShirt(0), 0);
        EXPECT_EQ(SelectingManager, 2);
        EXPECT_EQ(SetPieceChoice[0], -1);
    }
}

TEST_F(FrontEndTest, APreSeasonContractCannotBeRejected) {
    for (int i = 0; i < 5; ++i) AddFullPlayer();
    GiveManagerAClub(3);
    ClubOnShow = 3;
    ContractTermsMode = 3;
    // Reject, then Accept: the first does nothing, the second goes to the Office.
    EXPECT_TRUE(TurnWith(6, "screen 6\nwait 30\nclick 550 420\nwait 30\nclick 110 420\n"));
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(ContractTermsMode, 0);
    EXPECT_GE(passes.size(), 2u);
}

TEST_F(FrontEndTest, QuitAsksAndNoKeepsTheScreenWhileYesLeavesTheFrontEnd) {
    EXPECT_TRUE(TurnWith(kTitleScreen,
                         "screen 36\nwait 30\nmove 40 2\nmove 40 8\nwait 5\nclick 40 30\nwait 20\n"
                         "click 320 300\nwait 20\nmove 40 2\nmove 40 8\nwait 5\nclick 40 30\n"
                         "wait 20\nclick 320 240\n"));
    EXPECT_EQ(MenuOption, kLeaveFrontEnd);
    // The question came twice and the screen was drawn again after the first answer.
    EXPECT_EQ(Drawn("Are you sure you want to quit the program ?"), 2u);
    EXPECT_EQ(passes.size(), 2u);
}

// The front end says why it ends: the player's quit, or a -1 that came in some other turn.
TEST_F(FrontEndTest, TheEndOfTheFrontEndNamesItsCause) {
    EXPECT_TRUE(TurnWith(kTitleScreen, "screen 36\nwait 30\nmove 40 2\nmove 40 8\nwait 5\nclick 40 30\n"
                                       "wait 20\nclick 320 240\n"));
    ASSERT_EQ(MenuOption, kLeaveFrontEnd);
    EXPECT_EQ(FrontEndEndText(), "the player quit (File, Quit)");
    // A turn that sets -1 without the question: as a stray handler would.
    EXPECT_TRUE(TurnWith(2, ""));
    MenuOption = kLeaveFrontEnd;
    EXPECT_EQ(FrontEndEndText(), "MenuOption became -1 in the turn of 2, with no quit asked for");
}

TEST_F(FrontEndTest, TeamTrainingNeedsTheClauseAndPlayersBackFromHoliday) {
    GiveManagerAClub(3);
    SeasonCalendar.ReopenDay[2] = 330;
    const struct {
        int32_t clause;
        int16_t day;
        const char* message;
    } cases[] = {{0, 100, "Your contract specifies that you have no training control."},
                 {1, 366, "Not available, players on holiday."},
                 {1, 330, "Not available, players on holiday."},
                 {1, 329, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        passes.clear();
        MarkPassStart();
        SetClubTrainingClause(3, c.clause);
        SeasonCalendar.DayNo = c.day;
        // Club Menus from x 132; Team Training is its fourth row. A refusal leaves the screen on,
        // and its exit then goes back to the title.
        const std::string bar = "screen 72\nwait 30\nmove 140 2\nmove 140 8\nwait 5\nclick 140 90\nwait 20\n";
        EXPECT_TRUE(StandInWith(72, bar + (c.message ? "click 320 240\nwait 20\nclick 590 456\n" : "")));
        if (c.message) {
            EXPECT_TRUE(Drew(c.message));
        }
        EXPECT_EQ(MenuOption, c.message ? kTitleScreen : 34);
    }
}

TEST_F(FrontEndTest, TheNationChoiceLoadsTheSurnamesAndANewGameIsMadeThenCompletedAndPlayed) {
    const FixtureNation nation = MakeFixtureNation(0);
    std::vector<uint8_t> names(340000, 0);
    std::memcpy(&names[17 * 5], "Quillby", 7);
    ReplaceGraphics({{"TBX\\Loaddata\\player0.Dat", PlayerFileBytes(nation.players)},
                     {"TBX\\Loaddata\\team0.Dat", TeamFileBytes(nation.teams)},
                     {"menus\\names0.ci", names}});
    SeasonCalendar.PlayedNation = 0;
    // The left half of the nation choice is nation 0.
    EXPECT_TRUE(TurnWith(1, "screen 1\nwait 30\nclick 175 330\n"));
    EXPECT_EQ(MenuOption, 0);
    EXPECT_EQ(SeasonCalendar.PlayedNation, 0);
    EXPECT_STREQ(TBX_GetSurnameString(5), "Quillby");
    // The wait box, then the team choice.
    EXPECT_TRUE(TurnWith(0, "wait 1000000\n"));
    EXPECT_EQ(MenuOption, 5);
    EXPECT_TRUE(Drew("PLEASE WAIT WHILE GAME IS BEING CREATED......"));
    EXPECT_GT(FullPlayerCount, 0);
    // With a club for manager 1 the name entry completes the game: its team is picked.
    const int16_t club = 0;
    SetClubControl(club, 1);
    EXPECT_TRUE(TurnWith(23, Exit(23)));
    int shirts = 0;
    for (int16_t p = 0; p < FullPlayerCount; ++p)
        if (GetPlayerClub(p) == club && GetPlayerShirt(p) >= 1 && GetPlayerShirt(p) <= 11) ++shirts;
    EXPECT_EQ(shirts, 11);
    // Today is played without the day screen, then the manager events choose the Office, or the offer
    // screen when a club has made an offer for one of his players that day.
    const int16_t today = SeasonCalendar.DayNo;
    TurnWith(37, "wait 1000000\n");
    EXPECT_EQ(SeasonCalendar.DayNo, today + 1);
    if (MenuOption == 10) {
        EXPECT_EQ(TBX_FindManagerWithSales(), 1);
        EXPECT_EQ(GetPlayerClub(PlayerOnShow), club);
        EXPECT_NE(OtherClubOnShow, club);
    } else {
        EXPECT_EQ(MenuOption, 3);
    }
}

// ---- Manager events ----

class ManagerEventsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ClearHumanBusiness();
        ClearStadiumPlans();
        SackedManager = JobOfferManager = 0;
        JobOfferClub = -1;
        JobApplication.fill({-1, -1, -1});
        CurrentManager = 1;
        MenuOption = 75;
        for (int16_t m = 1; m <= 4; ++m) {
            AddClub(int16_t(10 * m), {0, int32_t(m == 4 ? 3 : 0)});
            SetClubControl(int16_t(10 * m), m);
        }
        AddClub(60, {0, 2});
    }
    void Day(int16_t day, int16_t year = 1999) {
        SeasonCalendar.DayNo = day;
        SeasonCalendar.Year = year;
    }
    MessageBoxCapture boxes;
};

TEST_F(ManagerEventsTest, TheSeasonsEndChecksTheStadiumsOnDay365AndOnANonLeapYearsDay364) {
    const struct {
        int16_t day, year;
        bool planned;
        int16_t option;
        size_t boxes;
    } cases[] = {
        {364, 2000, true, 3, 1},  // no stadium check in a year divisible by 4: the save advice
        {364, 1999, true, 57, 0}, // the plan's screen
        {365, 2000, true, 57, 0}, {365, 2000, false, 3, 0}, // redeveloped without a screen, then the Office
        {364, 1999, false, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day * 10000 + c.year);
        boxes.Clear();
        ClearStadiumPlans();
        SetClubStadiumClause(10, 1);
        if (c.planned) StadiumPlan[0][2].planned = 4;
        MenuOption = 75;
        Day(c.day, c.year);
        CheckManagerEvents();
        EXPECT_EQ(MenuOption, c.option);
        EXPECT_EQ(boxes.Texts().size(), c.boxes);
        if (c.option == 57) {
            EXPECT_EQ(CurrentManager, 1);
        }
        if (c.boxes == 1) {
            EXPECT_EQ(boxes.Texts()[0],
                      "Program is now at the end of the season, we advise you to save now.");
            EXPECT_EQ(ClubOnShow, 10);
        }
    }
}

TEST_F(ManagerEventsTest, TheStadiumVisitGoesOnAfterTheManagerWhoseScreenWasShown) {
    Day(365);
    for (int16_t club : {10, 20, 30}) SetClubStadiumClause(club, 1);
    StadiumPlan[0][0].style = 2;
    StadiumPlan[2][1].style = 1;
    CheckManagerEvents();
    EXPECT_EQ(MenuOption, 57);
    EXPECT_EQ(CurrentManager, 1);
    // Back from manager 1's screen: manager 2 has no plan, manager 3 has one.
    CheckManagerEvents();
    EXPECT_EQ(MenuOption, 57);
    EXPECT_EQ(CurrentManager, 3);
    CheckManagerEvents();
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(ManagerEventsTest, EachEventSetsItsScreenInTheirOrder) {
    const int16_t renewed = AddFullPlayer({10});
    const int16_t onSale = AddFullPlayer({20});
    const int16_t loanListed = AddFullPlayer({20});
    SetPlayerLoanList(loanListed, 1);
    struct Case {
        const char* what;
        std::function<void()> set;
        int16_t option, manager, club, player;
        size_t boxes;
    };
    const Case cases[] = {
        {"pre-season", [this] { Day(1); }, 6, 1, 10, -1, 2},
        {"sacked", [] { SackedManager = 2; }, 58, 2, -1, -1, 0},
        {"job offer",
         [] {
             JobOfferManager = 3;
             JobOfferClub = 60;
         },
         6, 3, 60, -1, 0},
        {"Player Data stays", [] { MenuOption = 4; }, 4, 1, -1, -1, 0},
        {"application refused",
         [] {
             JobApplication[0] = {60, 100, 0};
         },
         3, 1, -1, -1, 1},
        {"application accepted",
         [] {
             JobApplication[0] = {60, 100, 1};
         },
         6, 1, 60, -1, 1},
        {"renewal", [&] { HumanOfferSlots[1][2] = renewed; }, 19, 2, 20, renewed, 0},
        {"renewal before a sale",
         [&] {
             HumanOfferSlots[0][0] = renewed;
             TBX_AddHumanSale(2, onSale, 60);
         },
         19, 1, 10, renewed, 0},
        {"loan offer", [&] { TBX_AddHumanSale(2, loanListed, 60); }, 27, 2, 20, loanListed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearHumanBusiness();
        SackedManager = JobOfferManager = 0;
        JobOfferClub = -1;
        JobApplication.fill({-1, -1, -1});
        CurrentManager = 1;
        ClubOnShow = -1;
        PlayerOnShow = -1;
        MenuOption = 75;
        ContractTermsMode = 0;
        Day(100);
        boxes.Clear();
        c.set();
        CheckManagerEvents();
        EXPECT_EQ(MenuOption, c.option);
        EXPECT_EQ(CurrentManager, c.manager);
        if (c.club != -1) {
            EXPECT_EQ(ClubOnShow, c.club);
        }
        if (c.player != -1) {
            EXPECT_EQ(PlayerOnShow, c.player);
        }
        EXPECT_EQ(boxes.Texts().size(), c.boxes);
        if (c.option == 6) {
            EXPECT_EQ(ContractTermsMode, c.manager == 3 || c.club == 60 ? 2 : 3);
        }
    }
}

// Manager 1 without a club on the first day of a season (a game of the season tool's has no human
// manager, a sacked one has lost his club) gets no pre-season contract on club -1: the other events
// choose his screen.
TEST_F(ManagerEventsTest, APreSeasonWithoutAClubForManagerOneOpensNoContract) {
    const struct {
        const char* what;
        int16_t sacked;
        int16_t option;
    } cases[] = {
        {"no human manager", 0, 3},
        {"manager 1 sacked", 1, 58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int16_t m = 1; m <= 4; ++m) SetClubControl(int16_t(10 * m), c.sacked != 0 && m > 1 ? m : 0);
        SackedManager = c.sacked;
        ContractTermsMode = 0;
        MenuOption = 75;
        boxes.Clear();
        Day(1);
        CheckManagerEvents();
        EXPECT_EQ(MenuOption, c.option);
        EXPECT_EQ(ContractTermsMode, 0);
        EXPECT_TRUE(boxes.Texts().empty());
    }
}

// The answer to an application reaches the manager who made it, with a club or between jobs: the
// refusal's news, which goes to the managers of clubs, is told to one without a club himself.
TEST_F(ManagerEventsTest, AnApplicationsRefusalReachesAManagerBetweenJobs) {
    for (const bool withClub : {true, false}) {
        SCOPED_TRACE(withClub ? "with a club" : "between jobs");
        SetClubControl(10, withClub ? 1 : 0);
        JobApplication[0] = {60, 100, 0};
        Day(100);
        boxes.Clear();
        CheckManagerEvents();
        EXPECT_EQ(MenuOption, 3);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        // The news of kind 73 in one of its wordings, naming the club.
        EXPECT_NE(boxes.Texts()[0].find(TBX_GetTeamName(TBX_GetClubTeamNumber(60))), std::string::npos)
            << boxes.Texts()[0];
    }
}

class ManagerEventsOfferTest : public SeasonTest {};

TEST_F(ManagerEventsOfferTest, AnOfferForAPlayerOnSaleOpensTheBidScreenUnlessItIsTooLowOrFromTooFarDown) {
    const World world = BuildWorld();
    ClearHumanBusiness();
    ClearStadiumPlans();
    SackedManager = JobOfferManager = 0;
    JobOfferClub = -1;
    JobApplication.fill({-1, -1, -1});
    const int16_t selling = world.divisions[0][0], buying = world.divisions[2][0];
    SetClubControl(selling, 2);
    int16_t player = -1;
    for (int16_t p = world.firstSquadPlayer; player < 0; ++p)
        if (GetPlayerClub(p) == selling) player = p;
    SeasonCalendar.DayNo = 100;
    MessageBoxCapture boxes;
    for (int32_t shirt : {0, 4}) {
        SCOPED_TRACE(shirt);
        ClearHumanBusiness();
        SetPlayerShirt(player, shirt);
        TBX_AddHumanSale(2, player, buying);
        const int32_t value = TBX_GetPlayerMarketValue(player);
        int16_t patience = 0;
        const int32_t offer = TBX_ComputeClubOffer(player, value, 0, buying, &patience, 0);
        MenuOption = 75;
        CheckManagerEvents();
        EXPECT_EQ(OtherClubOnShow, buying);
        EXPECT_EQ(PlayerOnShow, player);
        // A first-team player is not sold to a club more than one division below.
        const bool withdrawn = SaleOfferTooLow(offer, value) || shirt != 0;
        EXPECT_EQ(MenuOption, withdrawn ? 3 : 10);
        EXPECT_EQ(TBX_FindManagerWithSales(), withdrawn ? 0 : 2);
    }
}

} // namespace
