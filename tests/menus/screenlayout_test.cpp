// The spine's screens as a player meets them, on a new game made from the build's own data set: what
// each screen draws for a given state (its draw trace) and where its controls lead.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/humanbusiness.h"
#include "database/humanclub.h"
#include "database/numbers.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/smalltables.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/drawtrace.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/matchday.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/postmatch.h"
#include "menus/screens/screens.h"
#include "menus/screens/stadiumimprovements.h"
#include "menus/screens/stadiumplanner.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/startup.h"
#include "platform/timerint.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "query/dates.h"
#include "query/fixtures.h"
#include "query/humanbusiness.h"
#include "query/jobs.h"
#include "query/matchchoices.h"
#include "query/records.h"
#include "query/savegame.h"
#include "query/seasonentry.h"
#include "query/stadium.h"
#include "query/teamsheet.h"
#include "query/transfers.h"
#include "season/buying.h"
#include "season/calendar.h"
#include "season/clubnumbers.h"
#include "season/cups.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/reserves.h"
#include "season/screenhooks.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/drawtrace.h"
#include "support/fatal.h"
#include "support/fixturetable.h"
#include "support/host.h"
#include "support/menus.h"
#include "support/tempdir.h"
#include "support/writefaults.h"

namespace {

using Draws = std::vector<DrawTraceEntry>;

constexpr int kGracePumps = 5000;
std::vector<DrawTraceEntry>* g_draws = nullptr;
std::vector<DrawTraceEntry>* g_pass = nullptr;
std::vector<std::vector<DrawTraceEntry>>* g_passes = nullptr;

// The draws of one text, in order.
std::vector<DrawTraceEntry> TextDraws(const Draws& draws, const std::string& text) {
    std::vector<DrawTraceEntry> found;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.text == text) found.push_back(e);
    return found;
}
bool Drew(const Draws& draws, const std::string& text) {
    return !TextDraws(draws, text).empty();
}
// The lowest club of the played nation in the division, as the Office and Select Team list it first.
int16_t FirstClubOf(int16_t division) {
    for (int16_t club = 0; club < 250; ++club)
        if (TBX_GetClubNation(club) == SeasonCalendar.PlayedNation && FindClubDivision(club) == division)
            return club;
    return -1;
}

// The league clubs of the division, in number order.
std::vector<int16_t> ClubsOf(int16_t division) {
    std::vector<int16_t> clubs;
    for (int16_t c : LeagueClubs())
        if (FindClubDivision(c) == division) clubs.push_back(c);
    return clubs;
}

std::string TeamName(int16_t club) {
    return GetText(TBX_GetTeamTextId(TBX_GetClubTeamNumber(club)));
}

// The headless game folder with the menu display up and a new game of the nation at its first day.
class ScreenTest : public ::testing::TestWithParam<int> {
public:
    void SetUp() override {
        // The game folder's files through links, so that what a test saves stays in its own folder.
        for (const char* entry : {"pakfiles", "disc", "floppy", "TB07.INI"})
            std::filesystem::create_symlink(std::filesystem::path(TB_GAME_DIR) / entry, game / entry);
        ResetHostState();
        HeadlessStartUp(game.path());
        ResetDatabaseState();
        InitMouseDriver();
        GfxInit();
        TickCount = 0;
        InitTimerInterrupt();
        InitPoll();
        InitKeyboardInterrupt();
        HostSetPumpHook([] { HostFireTimer(1); });
        ResetBusyPointer();
        InitMenuEngine();
        g_draws = &draws;
        g_pass = &pass;
        g_passes = &passes;
        SetDrawTraceHook([](const DrawTraceEntry& e) {
            g_draws->push_back(e);
            g_pass->push_back(e);
        });
        SetMenuPassHook([](const MenuPassReport&) {
            g_passes->push_back(*g_pass);
            g_pass->clear();
        });
        HeadlessNewGame(int8_t(GetParam()), 29);
        club = FirstClubOf(0);
        ASSERT_GE(club, 0);
    }
    void TearDown() override {
        SetMenuPassHook(nullptr);
        SetDrawTraceHook(nullptr);
        g_draws = g_pass = nullptr;
        g_passes = nullptr;
        UninitMenuEngine();
        ResetBusyPointer();
        ClearKeyboardInterrupt();
        UninitPoll();
        ClearTimerInterrupt();
        GfxUninit();
        UninitMouseDriver();
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }

    // One turn of the dispatcher on that screen under the script; the draws are its own. A script that
    // runs out before the screen is left fails the test and leaves the screen.
    void Run(int16_t option, const std::string& script) {
        MenuOption = option;
        RunScript(script, [] { DoMainMenuTurn(); });
    }
    void RunScript(const std::string& script, const std::function<void()>& body) {
        draws.clear();
        pass.clear();
        passes.clear();
        ScriptRun run(script);
        HostSetScriptFailureHandler([this](int, const std::string& message) {
            failures.push_back(message);
            // The screen is asked to leave; one that waits on regardless ends the test.
            HostSetPumpHook([message, pumps = 0]() mutable {
                HostFireTimer(1);
                SetMenuLoopResult(kMenuLeave);
                if (++pumps < kGracePumps) return;
                std::fprintf(stderr, "the screen waits on after its script: %s\n", message.c_str());
                // What it shows says what stopped the script.
                std::fprintf(stderr, "  screen %d on show\n", int(ScreenOnShow()));
                const Draws& shown = g_pass->empty() && !g_passes->empty() ? g_passes->back() : *g_pass;
                for (const DrawTraceEntry& e : shown)
                    if (!e.text.empty()) std::fprintf(stderr, "  %d,%d \"%s\"\n", e.x, e.y, e.text.c_str());
                std::_Exit(3);
            });
        });
        body();
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_TRUE(HostScriptDone()) << "the screen was left at script line " << HostScriptLine();
        failures.clear();
    }

    // The new game's Contract Terms (mode 0) accepted for the club and the name screen left at once, as
    // a player takes them.
    void TakeClub() {
        ContractTermsMode = 0;
        SelectingManager = 1;
        ClubOnShow = club;
        Run(6, "wait 20\nmove 110 420\nwait 10\nclick 110 420\n");
        ASSERT_EQ(MenuOption, 23);
        Run(23, "wait 20\nmove 590 456\nwait 10\nclick 590 456\n");
        ASSERT_EQ(MenuOption, 3);
    }

    // The days up to the club's next match as the day screen plays them: the day's matches, then the
    // season's day step. The match's fixture, or -1 when the club has none within 60 days.
    int16_t PlayToTheClubsNextMatchDay() {
        const int16_t fixture = TBX_FindNextClubFixture(club);
        if (fixture < 0) return -1;
        const int32_t matchDay = TBX_GetFixtureDayNo(fixture);
        for (int days = 0; TBX_GetDayNo() < matchDay && days < 60; ++days) {
            int16_t next = 0;
            while (TBX_PlayMatchDay(&next) != 0) {
            }
            TBX_DoDay();
        }
        return TBX_GetDayNo() == matchDay ? fixture : int16_t(-1);
    }

    TempDir game;
    Draws draws, pass;
    std::vector<Draws> passes; // the drawing passes of the last run
    std::vector<std::string> failures;
    int16_t club = -1;
};

// What does not hang on the played nation runs on a game of the first.
class FirstNationScreenTest : public ScreenTest {};

// ---- Contract Terms and the manager's name ----

TEST_P(FirstNationScreenTest, ContractTermsOpensOnYesForEveryClauseWhateverTheClubHad) {
    for (auto set : {TBX_SetClubContractClause, TBX_SetClubTrainingClause, TBX_SetClubHiringClause,
                     TBX_SetClubStadiumClause, TBX_SetClubTarrowbyClause})
        set(club, 0);
    ContractTermsMode = 3;
    ClubOnShow = club;
    // "No" on the second row, then Reject (nothing in a pre-season contract), then Accept.
    Run(6, "wait 20\nmove 525 195\nwait 10\nclick 525 195\nwait 20\nmove 550 420\nwait 10\nclick 550 "
           "420\nwait 20\nmove 110 420\nwait 10\nclick 110 420\n");
    const std::vector<DrawTraceEntry> yes = TextDraws(draws, "Yes"), no = TextDraws(draws, "No");
    ASSERT_GE(yes.size(), 8u);
    ASSERT_GE(no.size(), 8u);
    // The first pass: every answer on "Yes" in colour 1.
    for (size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(yes[row].textColour, 1) << row;
        EXPECT_EQ(no[row].textColour, 0) << row;
    }
    EXPECT_EQ(TBX_GetClubTrainingClause(club), 0);
    EXPECT_EQ(TBX_GetClubHiringClause(club), 0);
    EXPECT_EQ(TBX_GetClubContractClause(club), 1);
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(ContractTermsMode, 0);
    EXPECT_TRUE(Drew(draws, TeamName(club)));
}

TEST_P(FirstNationScreenTest, TheChoosingManagerTakesTheClubWithHisReputationRaisedAndHisOwnShirtCleared) {
    const struct {
        int16_t selecting;
        int32_t reputation, clubRep;
        int32_t after;
    } cases[] = {{1, 50, 60, 45}, {1, 5, 10, 12}, {1, 62, 60, 62}, {2, 30, 56, 42}, {4, 20, 20, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selecting * 1000 + c.reputation);
        const int16_t own = int16_t(c.selecting - 1);
        for (int16_t m = 1; m <= 4; ++m) TBX_ReleaseHumanClubs(m);
        SetPlayerRep(own, c.reputation);
        SetClubRep(club, c.clubRep);
        for (int16_t p = 0; p < 4; ++p) TBX_SetPlayerShirt(p, 12);
        ContractTermsMode = 0;
        SelectingManager = c.selecting;
        CurrentManager = 1;
        ClubOnShow = club;
        Run(6, "wait 20\nmove 110 420\nwait 10\nclick 110 420\n");
        EXPECT_EQ(MenuOption, 23);
        EXPECT_EQ(TBX_FindHumanClub(c.selecting), club);
        EXPECT_EQ(GetPlayerReputation(own), c.after);
        // His own player leaves the team sheet; manager 1's stays when another manager chose.
        EXPECT_EQ(TBX_GetPlayerShirt(own), 0);
        if (own != 0) {
            EXPECT_EQ(TBX_GetPlayerShirt(0), 12);
        }
        EXPECT_EQ(SelectingManager, c.selecting == 4 ? 1 : c.selecting + 1);
        EXPECT_EQ(TBX_GetClubContractClause(club), 1);
    }
}

// A new game's Accept steps the choosing manager on (to 2 after the first club), and no other contract
// steps him: a club's offer or an accepted application (mode 2) is the current manager's, whatever the step
// says, and his old club goes back to the computer.
TEST_P(FirstNationScreenTest, AnOfferOrAnAcceptedApplicationMovesTheCurrentManagerAlone) {
    const int16_t offering = ClubsOf(1)[0];
    for (const int16_t step : {int16_t(2), int16_t(3), int16_t(4)}) {
        SCOPED_TRACE(step);
        for (int16_t m = 1; m <= 4; ++m) TBX_ReleaseHumanClubs(m);
        CurrentManager = 1;
        TakeClub();
        SelectingManager = step;
        JobOfferClub = offering;
        JobOfferManager = 1;
        ContractTermsMode = 2;
        ClubOnShow = offering;
        Run(6, "wait 20\nmove 110 420\nwait 10\nclick 110 420\n");
        EXPECT_EQ(MenuOption, 3);
        EXPECT_EQ(TBX_FindHumanClub(1), offering);
        EXPECT_EQ(TBX_GetClubControl(club), 0);
        for (int16_t m = 2; m <= 4; ++m) EXPECT_EQ(TBX_FindHumanClub(m), -1) << m;
        EXPECT_EQ(JobOfferManager, 0);
    }
}

TEST_P(FirstNationScreenTest, TheNewGamesTacticIsTheClubsFormationInItsManagersStyle) {
    for (TacticRecord& t : CustomTactics) t.fill(0x11);
    TakeClub();
    const int16_t formation = TBX_GetFormation(club);
    const int16_t style = TBX_GetManagerStyle(TBX_FindClubManager(club));
    ASSERT_TRUE(formation >= 0 && formation < kFormationCount && style >= 0 && style < kTacticStyles);
    EXPECT_EQ(HumanTacticNumber, formation * kTacticStyles + style);
    EXPECT_LT(HumanTacticNumber, kFirstCustomTactic);
    for (const TacticRecord& t : CustomTactics) EXPECT_TRUE(CustomTacticEmpty(t));
}

TEST_P(FirstNationScreenTest, RejectingTheNewGamesClubGoesBackToSelectTeamWithTheClubFree) {
    TakeClub();
    ContractTermsMode = 0;
    SelectingManager = 1;
    ClubOnShow = club;
    Run(6, "wait 20\nmove 550 420\nwait 10\nclick 550 420\n");
    EXPECT_EQ(MenuOption, 5);
    EXPECT_EQ(TBX_FindHumanClub(1), -1);
}

TEST_P(FirstNationScreenTest, TheDefaultNameLeavesTheWordAloneAndATypedOneKeepsNoTrailingSpaces) {
    TakeClub();
    EXPECT_STREQ(TBX_GetPlayerName(0), "Tarrowby");
    EXPECT_TRUE(Drew(draws, "Input Manager Name"));
    EXPECT_TRUE(Drew(draws, TeamName(club)));
    // Eight backspaces take the default word away; the name is padded to its length and trimmed.
    std::string script = "wait 20\nmove 320 150\nwait 10\nclick 320 150\nwait 5\n";
    for (int i = 0; i < 8; ++i) script += "key 14\nwait 2\n";
    script += "type \"Smith\"\nwait 2\nkey 28\nwait 10\nmove 590 456\nwait 10\nclick 590 456\n";
    Run(23, script);
    EXPECT_STREQ(SurnameTable.data(), "Smith");
    EXPECT_EQ(MenuOption, 3);
}

// The default word is offered, not added to: a name typed over it stands alone, up to its 13 letters,
// and a letter past them rings.
TEST_P(FirstNationScreenTest, ANameTypedOverTheDefaultWordReplacesIt) {
    TakeClub();
    const struct {
        const char* typed;
        const char* name;
        int bells;
    } cases[] = {
        {"Smith", "Smith", 0}, {"Ellingborough", "Ellingborough", 0}, {"Ellingboroughs", "Ellingborough", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string out = CaptureOutput([&] {
            Run(23, std::string("wait 20\nmove 320 150\nwait 10\nclick 320 150\nwait 5\ntype \"") + c.typed +
                        "\"\nwait 2\nkey 28\nwait 10\nmove 590 456\nwait 10\nclick 590 456\n");
        });
        EXPECT_STREQ(SurnameTable.data(), c.name);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), c.bells);
        EXPECT_EQ(MenuOption, 3);
    }
}

// The field is drawn as the name is, in its font, the old text erased under it; the cursor stands right
// after the default word, where typing goes on and the Backspaces that take the word away begin.
TEST_P(FirstNationScreenTest, TheNameIsEditedInItsOwnFontWithTheCursorAfterTheDefault) {
    TakeClub();
    // Long enough after the click for the cursor to blink on.
    Run(23,
        "wait 20\nmove 320 150\nwait 10\nclick 320 150\nwait 60\nkey 14\nwait 2\ntype \"Sm\"\nwait 2\nkey "
        "28\nwait 10\nmove 590 456\nwait 10\nclick 590 456\n");
    std::vector<DrawTraceEntry> field;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.y == 240 && e.x >= 220 && e.x < 420) field.push_back(e);
    const std::vector<DrawTraceEntry> word = TextDraws(field, "Tarrowby"), cursor = TextDraws(field, "_");
    ASSERT_FALSE(word.empty()); // as the field opens; the screen draws the name with its spaces
    ASSERT_FALSE(cursor.empty());
    for (const DrawTraceEntry& e : field) EXPECT_EQ(e.font, 2) << e.text;
    EXPECT_EQ(cursor[0].x, word[0].x + word[0].w);
    EXPECT_TRUE(Drew(field, "S"));
    EXPECT_STREQ(SurnameTable.data(), "TarrowbSm");
}

// ---- The Manager's Office ----

int ListRows(const Draws& shown) {
    int rows = 0;
    for (const DrawTraceEntry& e : shown) rows += e.kind == DrawKind::ShadedBox && e.x == 28 && e.w == 350;
    return rows;
}

// The screens that no control of the game leads to, which no golden script can reach, held to the
// golden runs' check with the game's own art: no icon refused or over a text, no texts run together or
// out of their rows or the screen.
TEST_P(FirstNationScreenTest, TheScreensNoControlReachesDrawNoIconOffTheScreenOrOverAText) {
    TakeClub();
    const struct {
        int16_t option;
        int16_t x, y; // a control that leaves it
    } screens[] = {{11, 590, 456}, {12, 590, 456}, {24, 515, 455}, {29, 115, 355},
                   {31, 55, 455},  {33, 590, 456}, {41, 590, 456}, {42, 200, 255},
                   {45, 588, 454}, {48, 590, 456}, {52, 585, 451}};
    const std::string path = game / "trace.txt";
    ASSERT_TRUE(StartDrawTraceFile(path.c_str()));
    for (const auto& s : screens) {
        SCOPED_TRACE(s.option);
        ClubOnShow = club;
        // The manager whose turn it is, as the game's day always has one: Player Search's title is his club.
        CurrentManager = 1;
        const std::string at = std::to_string(s.x) + " " + std::to_string(s.y);
        Run(s.option, "wait 20\nmove " + at + "\nwait 10\nclick " + at + "\n");
        EXPECT_NE(MenuOption, s.option);
    }
    StopDrawTraceFile();
    std::string error;
    const std::vector<TracePass> read = ReadDrawTrace(path, &error);
    ASSERT_EQ(error, "");
    for (const auto& s : screens)
        EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const TracePass& p) {
            return p.screen == s.option;
        })) << s.option;
    for (const std::string& fault : IconFaults(read)) ADD_FAILURE() << fault;
    for (const std::string& fault : TextPlaceFaults(read)) ADD_FAILURE() << fault;
    // Player Search's layout sets "Ordered" and "Seats ordered" where its age wheels' digits stand.
    std::vector<std::string> placedSo = {
        "screen 48: \"8\" at (179, 380) and \"Ordered\" at (164, 381)",
        "screen 48: \"2\" at (453, 380) and \"Seats ordered\" at (384, 381)"};
    for (const std::string& overlap : TextOverlaps(read)) {
        const auto placed = std::find(placedSo.begin(), placedSo.end(), overlap);
        if (placed != placedSo.end())
            placedSo.erase(placed);
        else
            ADD_FAILURE() << "texts run into each other: " << overlap;
    }
    EXPECT_TRUE(placedSo.empty()) << placedSo.front();
}

// A manager between jobs (sacked: the game puts him on Job Vacancies, whose bar offers Player Search)
// sees the search screens with no club in their title; the lookup of his club ended the game.
TEST_P(FirstNationScreenTest, AManagerWithoutAClubSeesThePlayerSearchesWithoutAClubName) {
    TakeClub();
    ASSERT_LT(TBX_FindHumanClub(2), 0);
    for (int16_t option : {16, 48}) {
        SCOPED_TRACE(option);
        CurrentManager = 2;
        Run(option, "wait 20\nmove 590 456\nwait 10\nclick 590 456\n");
        EXPECT_NE(MenuOption, option);
        EXPECT_TRUE(Drew(draws, "Player Search"));
        EXPECT_FALSE(Drew(draws, TeamName(club)));
    }
    CurrentManager = 1;
    Run(16, "wait 20\nmove 590 456\nwait 10\nclick 590 456\n");
    EXPECT_TRUE(Drew(draws, TeamName(club))); // his own club's name while he has one
}

// A manager between jobs (sacked, or out of a club by any other way) reaches the screens of his own club
// from the bar of Job Vacancies and the Office it leads to. Those that work on his squad tell him he has
// none and give back the screen he came from; the search list shows without a club. None ended the game
// on the club lookup, none shows the club he had.
TEST_P(FirstNationScreenTest, AManagerWithoutAClubIsRefusedHisOwnClubsScreensAndLosesNothing) {
    TakeClub();
    TBX_ReleaseHumanClubs(1);
    ASSERT_LT(TBX_FindHumanClub(1), 0);
    const std::string refusal = GetText(1902);
    ASSERT_EQ(refusal, "You have no club: that screen is for a club's manager.");
    const int16_t other = ClubsOf(0)[1];
    int16_t player = -1;
    for (int16_t p = 4; p < int16_t(FullPlayerCount) && player < 0; ++p)
        if (GetPlayerClub(p) == other) player = p;
    ASSERT_GE(player, 0);
    const struct {
        int16_t option;
        bool refused;
    } cases[] = {{15, true}, {17, true}, {21, true}, {22, true}, {26, true},
                 {34, true}, {35, true}, {38, true}, {28, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        CurrentManager = 1;
        ClubOnShow = club;
        OtherClubOnShow = other;
        PlayerOnShow = player;
        ForgetScreenHistory();
        RememberScreen(3);
        const std::string leave = "wait 20\nmove 590 456\nwait 10\nclick 590 456\n";
        if (!c.refused) {
            Run(c.option, leave);
            EXPECT_NE(MenuOption, c.option);
            EXPECT_FALSE(Drew(draws, refusal));
            // His club's name would stand in the title; the rows may name it as a player's club.
            for (const DrawTraceEntry& e : TextDraws(draws, TeamName(club))) EXPECT_NE(e.font, 2);
        } else {
            // The box, then the Office it gives back, left by its Squad button.
            Draws turn;
            MenuOption = c.option;
            RunScript(leave + "wait 20\nmove 200 455\nwait 10\nclick 200 455\n", [&] {
                DoMainMenuTurn();
                turn = draws;
                EXPECT_EQ(MenuOption, 3);
                DoMainMenuTurn();
            });
            EXPECT_TRUE(Drew(turn, refusal));
            EXPECT_FALSE(Drew(turn, TeamName(club)));
            EXPECT_EQ(MenuOption, 7);
        }
        EXPECT_LT(TBX_FindHumanClub(1), 0);
        EXPECT_EQ(TBX_GetClubControl(club), 0);
    }
}

TEST_P(ScreenTest, TheOfficeShowsTheClubItsManagerItsPlaceAndTheDate) {
    TakeClub();
    // Squad leaves the Office.
    Run(3, "wait 20\nmove 200 455\nwait 10\nclick 200 455\n");
    EXPECT_EQ(MenuOption, 7);
    ASSERT_EQ(passes.size(), 1u);
    const Draws& shown = passes[0];
    for (const char* text : {"Manager's Office", "Tarrowby", "1st", "Premier", "Squad", "Done"})
        EXPECT_TRUE(Drew(shown, text)) << text;
    EXPECT_TRUE(Drew(shown, DateLine1));
    EXPECT_TRUE(Drew(shown, DateLine2));
    // The club's name in the title and in the list, where it is picked out in colour 1.
    const std::vector<DrawTraceEntry> name = TextDraws(shown, TeamName(club));
    ASSERT_EQ(name.size(), 2u);
    EXPECT_EQ(name[0].font, 2);
    EXPECT_EQ(name[1].textColour, 1);
    EXPECT_EQ(ListRows(shown), TBX_GetDivisionSize(0) / 2);
}

// Between jobs the Office's heading names the manager and says he has no club; the club on show (the
// top division's first) is shown below it as any club he looks at.
TEST_P(ScreenTest, TheOfficeOfAManagerWithoutAClubSaysSo) {
    TakeClub();
    TBX_ReleaseHumanClubs(1);
    ClubOnShow = -1;
    Run(3, "wait 20\nmove 200 455\nwait 10\nclick 200 455\n");
    ASSERT_EQ(passes.size(), 1u);
    const Draws& shown = passes[0];
    const std::vector<DrawTraceEntry> own = TextDraws(shown, TBX_GetPlayerName(0));
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own[0].font, 2);
    EXPECT_EQ(own[0].x, 80);
    EXPECT_TRUE(Drew(shown, "Without A Club"));
    EXPECT_FALSE(Drew(shown, "Manager's Office"));
    const int16_t first = FirstClubOf(0);
    EXPECT_EQ(ClubOnShow, first);
    for (const DrawTraceEntry& e : TextDraws(shown, TeamName(first)))
        EXPECT_NE(e.font, 2) << "in the heading";
    EXPECT_TRUE(Drew(shown, GetText(TBX_GetPlayerTextId(TBX_FindClubManager(first)))));
}

TEST_P(ScreenTest, TheOfficesListHasARowForEachTwoClubsOfTheDivision) {
    const int16_t divisions = GetParam() == 1 ? 4 : 5;
    for (int16_t d = 0; d < divisions; ++d) {
        SCOPED_TRACE(d);
        const int16_t first = FirstClubOf(d);
        ASSERT_GE(first, 0);
        TBX_ReleaseHumanClubs(1);
        TBX_SetClubControl(first, 1);
        ClubOnShow = -1;
        Run(3, "wait 20\nmove 200 455\nwait 10\nclick 200 455\n");
        ASSERT_EQ(passes.size(), 1u);
        const int16_t size = TBX_GetDivisionSize(d);
        EXPECT_TRUE(size == 20 || size == 22 || size == 24 || size == 10 || size == 12) << size;
        EXPECT_EQ(ListRows(passes[0]), size / 2);
        EXPECT_TRUE(Drew(passes[0], GetText(int16_t(175 + d))));
        EXPECT_EQ(ClubOnShow, first);
        // Every club of the division on one row or the other, its name cut after a whole word where it
        // would pass its column: the left one ends before the right column's badge (at 219), the right
        // one with the row's stripe (at 378).
        for (int16_t c : ClubsOf(d)) {
            const std::string name = TeamName(c);
            bool shown = false;
            for (const DrawTraceEntry& e : passes[0]) {
                if (e.kind != DrawKind::Text || e.font != 1 || (e.x != 65 && e.x != 255) || e.text.empty())
                    continue;
                if (e.text != name && name.rfind(e.text + " ", 0) != 0) continue;
                shown = true;
                EXPECT_LE(e.x + e.w, e.x == 65 ? 219 : 378) << name;
            }
            EXPECT_TRUE(shown) << name;
        }
    }
}

std::string Click(int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "wait 20\nmove " + at + "\nwait 10\nclick " + at + "\n";
}
const std::string kOpenDone = Click(548, 455);
// The match-day screen's three choices.
const std::string kChooseCommentary = Click(146, 450);
const std::string kChooseHighlights = Click(363, 450);
const std::string kChooseFullMatch = Click(534, 450);

// ---- The screens a season's events bring ----

// A day as "Do a Day" plays it, without its screens: the day's wishes cleared, the day's matches (his
// own quietly, with no match-day or post-match screen), the season's day step; then the manager's
// events choose the next screen.
void PlayADay() {
    const ScreenHooks hooks = GetScreenHooks();
    SetScreenHooks({});
    SetMatchMenuCalls({});
    TBX_ClearDailyTransferLists();
    int16_t next = 0;
    while (TBX_PlayMatchDay(&next) != 0) {
    }
    TBX_DoDay();
    SetScreenHooks(hooks);
    MenuOption = 3;
    CheckManagerEvents();
}

// A box taken away by a press: the screen it stands on leaves before the release, so the turn is
// followed by a few pumps of the input, where the press ends.
const std::string kPressOnTheBox = "wait 20\nmove 320 240\nwait 10\npress\n";
void TurnThenPumps() {
    DoMainMenuTurn();
    for (int i = 0; i < 4 && !HostScriptDone(); ++i) Poll();
}

bool WishedFor(int16_t player) {
    const auto& wished = HumanSalesPlayers[0];
    return std::find(wished.begin(), wished.end(), player) != wished.end();
}

// The screen's run on the trace file, held to the golden runs' check.
void ExpectTheTraceHeldToTheCheck(const std::string& path, int16_t screen) {
    std::string error;
    const std::vector<TracePass> read = ReadDrawTrace(path, &error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(
        std::any_of(read.begin(), read.end(), [&](const TracePass& p) { return p.screen == screen; }));
    for (const std::string& fault : IconFaults(read)) ADD_FAILURE() << fault;
    for (const std::string& fault : TextPlaceFaults(read)) ADD_FAILURE() << fault;
    for (const std::string& overlap : TextOverlaps(read))
        ADD_FAILURE() << "texts run into each other: " << overlap;
}

// A computer club's request to borrow one of the manager's players, as the days bring it: his whole
// squad is on the loan list and the days are played until a club asks. No lets the request lapse; Yes
// to the next one, drawn under the golden runs' check, registers the club's loan bid, and on the day
// it is settled he goes to that club on loan or stays.
TEST_P(FirstNationScreenTest, ALoanRequestComesWithTheDaysAndNoLetsItLapseAndYesBidsForTheLoan) {
    TakeClub();
    TBX_BuildSquadList(club);
    for (int16_t p : SquadList)
        if (p >= 0 && TBX_GetPlayerClub(p) == club) TBX_SetPlayerLoanList(p, 1);
    const auto request = [] {
        for (int day = 0; day < 40; ++day) {
            PlayADay();
            if (MenuOption == 27) return true;
        }
        return false;
    };
    const std::string path = game / "trace.txt";
    struct Answer {
        const char* what;
        int x;
        bool bids;
    };
    int16_t lent = -1, borrower = -1;
    for (const Answer& a : {Answer{"No", 350, false}, Answer{"Yes", 290, true}}) {
        SCOPED_TRACE(a.what);
        ASSERT_TRUE(request()) << "no club asked for a player on loan";
        const int16_t player = PlayerOnShow, asking = OtherClubOnShow;
        EXPECT_EQ(CurrentManager, 1);
        EXPECT_EQ(ClubOnShow, club);
        ASSERT_EQ(TBX_GetPlayerClub(player), club);
        ASSERT_TRUE(WishedFor(player));
        if (a.bids) {
            ASSERT_TRUE(StartDrawTraceFile(path.c_str()));
        }
        // Yes tells of the request in a box, which a press takes away as the screen leaves.
        MenuOption = 27;
        RunScript(Click(a.x, 405) + (a.bids ? kPressOnTheBox : ""), TurnThenPumps);
        if (a.bids) {
            StopDrawTraceFile();
            ExpectTheTraceHeldToTheCheck(path, 27);
        } else {
            EXPECT_TRUE(Drew(draws, GetText(TBX_GetPlayerTextId(player))));
            EXPECT_TRUE(Drew(draws, "Do You Wish To Loan Out This Player To..."));
            EXPECT_TRUE(Drew(draws, TeamName(asking)));
        }
        // Either answer leads to his Player Data, which goes back to the Office.
        EXPECT_EQ(MenuOption, 4);
        EXPECT_EQ(PlayerDataReturn, 3);
        EXPECT_FALSE(WishedFor(player));
        EXPECT_EQ(TBX_FindBidInfo(player) >= 0, a.bids);
        EXPECT_EQ(GetClubBidPriceForPlayer(asking, player), a.bids ? kLoanBidPrice : -1);
        lent = player;
        borrower = asking;
    }
    // The loan bid is answered on its day: a loan to the club that asked, or he stays.
    for (int day = 0; day < 30 && TBX_FindBidInfo(lent) >= 0; ++day) PlayADay();
    ASSERT_LT(TBX_FindBidInfo(lent), 0) << "the loan bid was never answered";
    if (TBX_GetPlayerOnLoan(lent) != 0)
        EXPECT_EQ(TBX_GetPlayerClub(lent), borrower);
    else
        EXPECT_EQ(TBX_GetPlayerClub(lent), club);
}

// The season's end with a stadium plan, as the last day brings it: the dates walked quietly to the
// season's last day but one, that day played; the manager with stadium control and a plan gets
// Stadium Improvements in its season-end form. Confirm beyond his balance is refused and the screen
// stays; Cancel drops the plan and builds nothing; Confirm within it, drawn under the golden runs'
// check, starts the works and takes the grand total the screen showed. Either answer ends with the
// season's save advice.
TEST_P(FirstNationScreenTest, TheSeasonsEndBringsTheStadiumPlanToConfirmOrCancel) {
    TakeClub();
    TBX_SetClubStadiumClause(club, 1);
    // A new structure for the North stand with seats ordered, and seats alone for a stand with room.
    const int16_t rebuilt = 0, current = CurrentStandStyle(club, rebuilt);
    const int16_t style = current == 7 ? 6 : 7;
    int16_t seated = -1;
    for (int16_t s = 1; s < 4 && seated < 0; ++s)
        if (SeatLimit(club, s) > 0) seated = s;
    ASSERT_GE(seated, 0);
    const auto plan = [&] {
        for (int16_t s = 0; s < 4; ++s) {
            PlannedStyle(s) = -1;
            *TBX_GetStandPlan(1, s) = -1;
            *TBX_GetStandPlanCapacity(1, s) = 0;
        }
        PlannedStyle(rebuilt) = style;
        *TBX_GetStandPlan(1, rebuilt) = style;
        *TBX_GetStandPlanCapacity(1, rebuilt) = 3;
        *TBX_GetStandPlanCapacity(1, seated) = 1;
    };
    plan();
    while (TBX_GetDayNo() < LastDayOfSeason() - 1) {
        DailyStep(0);
        ++SeasonCalendar.DayNo;
    }
    PlayADay();
    ASSERT_EQ(MenuOption, 57);
    EXPECT_EQ(CurrentManager, 1);

    const int32_t seatedBefore = StandCapacityGetters[size_t(seated)](club);
    TBX_ChangeClubBalance(club, -TBX_GetClubBalance(club));
    const std::string confirm = Click(345, 406), cancel = Click(445, 406);
    MenuOption = 57;
    RunScript(confirm + Click(320, 240) + cancel + kPressOnTheBox, TurnThenPumps);
    EXPECT_TRUE(Drew(draws, "Stadium Improvements"));
    EXPECT_TRUE(Drew(draws, "You cannot afford this. Your balance is " + std::string(Price2str(0)) + "."));
    // The save advice, in lines of its box.
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const DrawTraceEntry& e) {
        return e.kind == DrawKind::Text && e.text.rfind("Program is now at the end", 0) == 0;
    }));
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(CurrentStandStyle(club, rebuilt), current);
    EXPECT_EQ(StandCapacityGetters[size_t(seated)](club), seatedBefore);
    EXPECT_EQ(TBX_GetClubBalance(club), 0);
    for (int16_t s = 0; s < 4; ++s) {
        EXPECT_EQ(*TBX_GetStandPlan(1, s), -1) << s;
        EXPECT_EQ(*TBX_GetStandPlanCapacity(1, s), 0) << s;
        EXPECT_EQ(TBX_GetStandUnderConstruction(1, s), 0) << s;
    }

    // The plan made again on the same day: the events bring the screen back, and Confirm builds.
    plan();
    constexpr int32_t kBalance = 50000000;
    TBX_ChangeClubBalance(club, kBalance);
    MenuOption = 75;
    DoMainMenuTurn();
    ASSERT_EQ(MenuOption, 57);
    const std::string path = game / "trace.txt";
    ASSERT_TRUE(StartDrawTraceFile(path.c_str()));
    MenuOption = 57;
    RunScript("release\n" + confirm + kPressOnTheBox, TurnThenPumps);
    StopDrawTraceFile();
    ExpectTheTraceHeldToTheCheck(path, 57);
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(CurrentStandStyle(club, rebuilt), style);
    EXPECT_EQ(StandCapacityGetters[size_t(rebuilt)](club), 0);
    EXPECT_EQ(TBX_GetStandUnderConstruction(1, rebuilt), 3);
    EXPECT_EQ(StandCapacityGetters[size_t(seated)](club), seatedBefore + 1);
    EXPECT_EQ(TBX_GetClubBalance(club), kBalance - StadiumScreen.grandTotal);
}

// The Cup Run's rows keep every text clear of the next: the widest weekdays ("Wed.", "Thur.") before
// two-digit days, December's month before the venue letter.
TEST_P(FirstNationScreenTest, TheCupRunsDatesStandClearOfOneAnother) {
    const std::vector<int16_t> top = ClubsOf(0);
    // Days 4, 5, 158 and 159: Wednesday 15 and Thursday 16 July, Wednesday 16 and Thursday 17 December.
    std::vector<LaidMatch> ties;
    for (const int32_t day : {4, 5, 158, 159})
        ties.push_back({day, CupCode(0, 0, 0), club, top[size_t(1 + ties.size())], 2, 1});
    LayFixtures(ties);
    ClubOnShow = club;
    Run(14, Click(585, 455));
    ASSERT_FALSE(passes.empty());
    size_t rows = 0;
    for (const DrawTraceEntry& weekday : passes[0]) {
        if (weekday.kind != DrawKind::Text || (weekday.text != "Wed." && weekday.text != "Thur.")) continue;
        ++rows;
        std::vector<DrawTraceEntry> row;
        for (const DrawTraceEntry& e : passes[0])
            if (e.kind == DrawKind::Text && e.y == weekday.y && !e.text.empty()) row.push_back(e);
        for (size_t i = 0; i < row.size(); ++i)
            for (size_t j = i + 1; j < row.size(); ++j)
                EXPECT_TRUE(row[i].x + row[i].w <= row[j].x || row[j].x + row[j].w <= row[i].x)
                    << row[i].text << " at " << row[i].x << " and " << row[j].text << " at " << row[j].x;
    }
    EXPECT_EQ(rows, ties.size());
}

// Each row of the League Table leaves a blank at least as wide as a space between a club's name and
// the games played, on both pages of every division, with two-digit figures.
TEST_P(ScreenTest, EveryClubsNameStandsClearOfThePlayedColumnInTheLeagueTable) {
    for (LeagueStandingRecord& s : LeagueStanding) s.Played = 46;
    const bool fourDivisions = GetParam() == 1;
    const int16_t divisions = fourDivisions ? 4 : 5;
    std::string script;
    for (int16_t d = 0; d < divisions; ++d) {
        const int button = fourDivisions ? 179 + 94 * d : 132 + 94 * d;
        script += Click(button, 455) + Click(45, 463);
    }
    Run(9, script + Click(590, 456));
    SetFont(1);
    int16_t space = 0;
    GetTextSize(" ", &space, nullptr);
    ASSERT_GT(space, 0);
    std::vector<std::string> names;
    for (int16_t c : LeagueClubs()) names.push_back(TeamName(c));
    size_t checked = 0;
    for (const Draws& pass : passes)
        for (const DrawTraceEntry& name : pass) {
            if (name.kind != DrawKind::Text ||
                std::find(names.begin(), names.end(), name.text) == names.end())
                continue;
            ++checked;
            for (const DrawTraceEntry& e : pass) {
                if (e.kind == DrawKind::Text && e.y == name.y && e.x > name.x && !e.text.empty()) {
                    EXPECT_GE(e.x, name.x + name.w + space) << name.text << " and " << e.text;
                }
            }
        }
    // Every club at least once.
    EXPECT_GE(checked, names.size());
}

const std::string kSquad = Click(200, 455);
// The Done list's entries, top to bottom.
constexpr int kDoneEntryX = 500;
constexpr std::array<int, 3> kDoneEntryY = {425, 445, 465};

TEST_P(FirstNationScreenTest, TheDoneListOffersTheDaysOrTheGameAndItsEntriesLeadThere) {
    TakeClub();
    const int16_t firstDay = SeasonCalendar.DayNo;
    const int16_t opponent = ClubsOf(0)[1];
    const struct {
        const char* name;
        int16_t day;
        bool playsToday;
        int entry; // 0 .. 2
        const char *first, *second;
        int16_t option, mode; // after; mode -1 unchanged
    } cases[] = {
        {"an ordinary day, a day", firstDay, false, 0, "Do a Day", "Do A Week/Match Day", 62, 0},
        {"an ordinary day, a week", firstDay, false, 1, "Do a Day", "Do A Week/Match Day", 62, 1},
        {"an ordinary day, the game it lacks", firstDay, false, 2, "Do a Day", "Do A Week/Match Day", 7, -1},
        {"the season's last day, a day", 364, false, 0, "Do a day-New season", "New Season", 62, 0},
        {"the season's last day, the new season", 364, false, 1, "Do a day-New season", "New Season", 62, 1},
        {"a match day, a day refused", firstDay, true, 0, "Do a Day", "Do A Week/Match Day", 7, -1},
        {"a match day, a week refused", firstDay, true, 1, "Do a Day", "Do A Week/Match Day", 7, -1},
        {"a match day, the game", firstDay, true, 2, "Do a Day", "Do A Week/Match Day", 62, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeasonCalendar.DayNo = c.day;
        LayFixtures({{c.playsToday ? c.day : int32_t(c.day + 3), kCompLeague, club, opponent, 15, 15}});
        DayAdvanceMode = -1;
        std::string script = kOpenDone + Click(kDoneEntryX, kDoneEntryY[size_t(c.entry)]);
        if (c.option == 7) script += kSquad;
        Run(3, script);
        EXPECT_EQ(MenuOption, c.option);
        EXPECT_EQ(DayAdvanceMode, c.mode);
        const std::array<std::string, 3> labels = {c.first, c.second, "Go To Game"};
        for (size_t i = 0; i < labels.size(); ++i) {
            const std::vector<DrawTraceEntry> label = TextDraws(draws, labels[i]);
            ASSERT_FALSE(label.empty()) << labels[i];
            const bool enabled = (i == 2) == c.playsToday;
            EXPECT_EQ(label[0].textColour == 9, !enabled) << labels[i];
        }
    }
}

// A greyed entry still runs its handler, which says why it refuses.
TEST_P(FirstNationScreenTest, AGreyedClubDataEntrySaysWhyItIsRefused) {
    TakeClub();
    ASSERT_EQ(TBX_CountClubMatchesPlayed(club), 0);
    // Club Data's list, its first entry "Attendances", the message box, then Squad.
    Run(3, Click(432, 455) + Click(450, 346) + Click(320, 240) + kSquad);
    EXPECT_EQ(MenuOption, 7);
    const std::vector<DrawTraceEntry> entry = TextDraws(draws, GetText(589));
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(entry[0].textColour, 9);
    EXPECT_TRUE(Drew(draws, GetText(1105)));
}

TEST_P(FirstNationScreenTest, ClubDataCountsTheGamesOfTheClubTheOfficeSettlesOn) {
    TakeClub();
    const int16_t fixture = TBX_FindNextClubFixture(club);
    ASSERT_GE(fixture, 0);
    SeasonCalendar.DayNo = int16_t(GetFixtureDayNo(fixture) + 1);
    ASSERT_GT(TBX_CountClubMatchesPlayed(club), 0);
    // No club on show, as after a load: the Office shows its division's first club, and Club Data
    // offers that club's "Attendances" (not greyed) and opens them.
    ClubOnShow = -1;
    Run(3, Click(432, 455) + Click(450, 346));
    EXPECT_EQ(ClubOnShow, club);
    EXPECT_EQ(MenuOption, 44);
    const std::vector<DrawTraceEntry> entry = TextDraws(draws, GetText(589));
    ASSERT_FALSE(entry.empty());
    EXPECT_NE(entry[0].textColour, 9);
}

// The screens of a game's start keep the game-start bar while a game is under way: no club screen can be
// reached from them past a name not given or a contract not settled.
TEST_P(FirstNationScreenTest, TheNameTheContractAndTheSlotsCarryTheGameStartBar) {
    TakeClub();
    const struct {
        const char* name;
        int16_t option, mode;
        std::string leave;
    } cases[] = {{"the manager's name", 23, 0, Click(590, 456)},
                 {"a pre-season contract", 6, 3, Click(110, 420)},
                 {"the load slots", 65, 0, Click(590, 460)},
                 {"the save slots", 66, 0, Click(590, 460)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContractTermsMode = c.mode;
        ClubOnShow = club;
        // The bar, its File column, then away from both.
        Run(c.option, "wait 20\nmove 320 2\nwait 10\nmove 40 8\nwait 10\nmove 320 300\nwait 10\n" + c.leave);
        for (int shown : {440, 449, 0}) EXPECT_TRUE(Drew(draws, GetText(int16_t(shown)))) << shown;
        for (int absent : {745, 746, 89}) EXPECT_FALSE(Drew(draws, GetText(int16_t(absent)))) << absent;
    }
    EXPECT_EQ(ContractTermsMode, 0);
}

TEST_P(FirstNationScreenTest, OnTheClubsFirstMatchDayGoToGamePassesBothChecksAndShowsThePreview) {
    TakeClub();
    const int16_t fixture = PlayToTheClubsNextMatchDay();
    ASSERT_GE(fixture, 0);
    ASSERT_EQ(TBX_FindNextClubFixture(club), fixture);
    // The new game's side is whole and has its captain: no message, the match day's advance.
    const int16_t home = int16_t(TBX_GetFixtureHome(fixture)), away = int16_t(TBX_GetFixtureAway(fixture));
    DayAdvanceMode = -1;
    Run(3, kOpenDone + Click(kDoneEntryX, kDoneEntryY[2]));
    EXPECT_EQ(MenuOption, 62);
    EXPECT_EQ(DayAdvanceMode, 2);
    EXPECT_FALSE(Drew(draws, "Your side has no captain."));
    EXPECT_FALSE(Drew(draws, "You don't have a full squad"));
    // The day screen opens on the preview of his match: the date and both clubs, then his match's
    // match-day screen, where he chooses the commentary, before the results. His match is played
    // quietly here, without the match screen, then the results.
    SetMatchMenuCalls({});
    RunScript("wait 30\n" + kChooseCommentary + "wait 30\n" + Click(590, 456), [] { DoDayScreen(); });
    EXPECT_EQ(MatchDayHomeClub, home);
    EXPECT_EQ(MatchDayAwayClub, away);
    // The preview's date ends at (596, 40), right and bottom aligned; the header's stands elsewhere.
    bool date = false;
    for (const DrawTraceEntry& e : TextDraws(draws, DateLine1))
        if (e.x + e.w == 596 && e.y + e.h == 40) date = true;
    EXPECT_TRUE(date);
    EXPECT_TRUE(Drew(draws, TeamName(home)));
    EXPECT_TRUE(Drew(draws, TeamName(away)));
}

// On his match day the manager looks at another division and picks a club there: Go To Game still
// plays his own club's match, with its preview, its match-day screen and its result.
TEST_P(FirstNationScreenTest, GoToGamePlaysTheManagersOwnMatchWhicheverClubTheOfficeShows) {
    TakeClub();
    const int16_t fixture = PlayToTheClubsNextMatchDay();
    ASSERT_GE(fixture, 0);
    const int16_t home = int16_t(TBX_GetFixtureHome(fixture)), away = int16_t(TBX_GetFixtureAway(fixture));
    // Div. 1 from the division list, then its second club from the club list.
    const std::vector<int16_t> second = ClubsOf(1);
    ASSERT_GE(second.size(), 2u);
    Run(3, Click(84, 455) + Click(630, 200) + kSquad);
    const std::vector<DrawTraceEntry> entry = TextDraws(draws, "Div. 1");
    ASSERT_FALSE(entry.empty());
    DayAdvanceMode = -1;
    Run(3, Click(84, 455) + Click(entry[0].x + 10, entry[0].y + 8) + Click(70, 113) + kOpenDone +
               Click(kDoneEntryX, kDoneEntryY[2]));
    const std::vector<DrawTraceEntry> shown = TextDraws(draws, TeamName(second[1]));
    ASSERT_TRUE(std::any_of(shown.begin(), shown.end(), [](const DrawTraceEntry& e) { return e.font == 2; }))
        << "the Office never showed the club picked";
    EXPECT_EQ(MenuOption, 62);
    EXPECT_EQ(DayAdvanceMode, 2);
    SetMatchMenuCalls({});
    RunScript("wait 30\n" + kChooseCommentary + "wait 30\n" + Click(590, 456), [] { DoDayScreen(); });
    EXPECT_EQ(MatchDayHomeClub, home);
    EXPECT_EQ(MatchDayAwayClub, away);
    EXPECT_TRUE(Drew(draws, TeamName(home)));
    EXPECT_TRUE(Drew(draws, TeamName(away)));
    EXPECT_NE(TBX_GetFixtureHomeGoals(fixture), 15) << "his match was not played";
}

TEST_P(ScreenTest, TheDivisionListOffersTheConferenceOnlyInTheFirstNationAndShowsTheDivisionsFirstClub) {
    TakeClub();
    // Open the list and close it with a click beside it, to see where its entries stand.
    Run(3, Click(84, 455) + Click(630, 200) + kSquad);
    EXPECT_EQ(Drew(draws, "Football Conference"), GetParam() != 1);
    const std::vector<DrawTraceEntry> entry = TextDraws(draws, "Div. 1");
    ASSERT_FALSE(entry.empty());
    EXPECT_TRUE(Drew(draws, "Div. 3"));
    const int16_t second = FirstClubOf(1);
    EXPECT_FALSE(Drew(passes[0], TeamName(second)));
    Run(3, Click(84, 455) + Click(entry[0].x + 10, entry[0].y + 8) + kSquad);
    ASSERT_GE(passes.size(), 2u);
    const std::vector<DrawTraceEntry> title = TextDraws(passes.back(), TeamName(second));
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title[0].font, 2);
    EXPECT_TRUE(Drew(passes.back(), "Div.1"));
    EXPECT_EQ(ClubOnShow, second);
}

// ---- Classified Results ----

constexpr int32_t kToday = 100;

// A cup and a round of the played nation played over two legs, and one played once.
bool FindRound(bool twoLegs, int* cup, int* round) {
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 8; ++r)
            if ((CupRule(c, r)[kRulePenalties] == kTwoLegs) == twoLegs && RuleMatchDay(CupRule(c, r)) != 0) {
                *cup = c;
                *round = r;
                return true;
            }
    return false;
}

// The Classified Results of day kToday: the fixtures laid (those marked decided on penalties), the
// script's clicks, then the exit.
void ShowResults(ScreenTest* t, const std::vector<LaidMatch>& matches, const std::vector<int>& shootOuts,
                 const std::string& clicks) {
    LayFixtures(matches);
    for (int i : shootOuts) Write(FixtureTable[size_t(i)], FixtureBits::Penalties, 1);
    SeasonCalendar.DayNo = int16_t(kToday);
    ResultsLeftToOffice = 0;
    MenuOption = 62;
    t->RunScript("wait 20\n" + clicks + "wait 20\nmove 590 456\nwait 10\nclick 590 456\n",
                 [] { DoSubMenu(ClassifiedResultsScreen); });
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(ResultsLeftToOffice, 1);
}

// A text drawn in the row boxes' column of home penalty marks (left edge), or of away ones (right edge).
constexpr int kHomeMarkLeft = 32 + 162;
constexpr int kAwayMarkRight = 32 + 218;

TEST_P(FirstNationScreenTest, ADayOfFriendliesOpensOnTheirPageAndPagesWithoutResultsCannotBeChosen) {
    const std::vector<int16_t> top = ClubsOf(0);
    ClubOnShow = top[0];
    ShowResults(this,
                {{kToday - 10, kCompLeague, top[4], top[5], 1, 0},
                 {kToday, kCompFriendly, top[0], top[1], 2, 1},
                 {kToday, kCompFriendly, top[2], top[3], 0, 0}},
                {}, "move 545 90\nwait 10\nclick 545 90\nwait 20\n");
    ASSERT_EQ(passes.size(), 1u) << "the click on an empty page draws nothing afresh";
    const Draws& shown = passes[0];
    for (const DrawTraceEntry& e : TextDraws(shown, GetText(1560))) EXPECT_EQ(e.textColour, 1);
    const std::string premier = GetText(TBX_GetDivisionNameTextId(0));
    ASSERT_FALSE(TextDraws(shown, premier).empty());
    for (const DrawTraceEntry& e : TextDraws(shown, premier)) EXPECT_EQ(e.textColour, 9);
    EXPECT_TRUE(Drew(shown, TeamName(top[3])));
    EXPECT_FALSE(Drew(shown, TeamName(top[4])));
    EXPECT_FALSE(Drew(shown, GetText(1561)));
}

TEST_P(FirstNationScreenTest, APageOfSeventeenScrollsByOneRowToItsLastResult) {
    const std::vector<int16_t> top = ClubsOf(0);
    std::vector<int16_t> others;
    for (int16_t c : LeagueClubs())
        if (FindClubDivision(c) != 0) others.push_back(c);
    ASSERT_GE(others.size(), 17u);
    std::vector<LaidMatch> matches;
    for (size_t i = 0; i < 17; ++i)
        matches.push_back({kToday, kCompLeague, top[i % top.size()], others[i], 1, 1});
    ClubOnShow = top[0];
    // Down, down again (already at the last row: nothing), then up.
    ShowResults(this, matches, {},
                "move 45 463\nwait 10\nclick 45 463\nwait 20\nmove 45 463\nwait 10\nclick 45 463\nwait "
                "20\nmove 45 443\nwait 10\nclick 45 443\nwait 20\n");
    ASSERT_EQ(passes.size(), 3u);
    const std::string first = TeamName(others[0]), last = TeamName(others[16]);
    EXPECT_TRUE(Drew(passes[0], first));
    EXPECT_FALSE(Drew(passes[0], last));
    EXPECT_FALSE(Drew(passes[1], first));
    EXPECT_TRUE(Drew(passes[1], last));
    EXPECT_TRUE(Drew(passes[2], first));
    for (const Draws& shown : passes) {
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const DrawTraceEntry& e) {
            // The strip's arrows alone: the backdrop holds the exit's tick.
            return e.kind == DrawKind::IconPart && e.number == 1210 && e.x == 24 && e.w == 36;
        }));
    }
}

TEST_P(ScreenTest, AShootOutsWinnerIsTheSideThatPlaysOnInTheSameCup) {
    int cup = 0, round = 0;
    ASSERT_TRUE(FindRound(false, &cup, &round));
    const std::vector<int16_t> top = ClubsOf(0);
    const int16_t a = top[0], b = top[1], c = top[2], d = top[3];
    const int32_t tie = CupCode(cup, 0, round), next = CupCode(cup, 0, (round + 1) % 8);
    const int32_t otherCup = CupCode((cup + 1) % 7, 0, 0);
    enum Mark { kNone, kHome, kAway };
    const struct {
        const char* name;
        std::vector<LaidMatch> later;
        Mark mark;
    } cases[] = {
        {"away side drawn next", {{kToday + 7, next, c, b, 15, 15}}, kAway},
        {"home side drawn next", {{kToday + 7, next, a, c, 15, 15}}, kHome},
        {"a league match and another cup first",
         {{kToday + 3, kCompLeague, a, d, 15, 15},
          {kToday + 4, otherCup, a, c, 15, 15},
          {kToday + 7, next, d, b, 15, 15}},
         kAway},
        {"neither plays on in the cup", {{kToday + 3, kCompLeague, b, a, 15, 15}}, kNone},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<LaidMatch> matches = {{kToday, tie, a, b, 1, 1}};
        matches.insert(matches.end(), k.later.begin(), k.later.end());
        ClubOnShow = a;
        ShowResults(this, matches, {0}, "");
        ASSERT_EQ(passes.size(), 1u);
        bool home = false, away = false;
        for (const DrawTraceEntry& e : TextDraws(passes[0], "*")) {
            home = home || e.x == kHomeMarkLeft;
            away = away || e.x + e.w == kAwayMarkRight;
        }
        EXPECT_EQ(home, k.mark == kHome);
        EXPECT_EQ(away, k.mark == kAway);
        EXPECT_EQ(Drew(passes[0], GetText(1561)), k.mark != kNone);
    }
}

TEST_P(ScreenTest, ASecondLegShowsTheAggregateInWiderBoxes) {
    int twoCup = 0, twoRound = 0, oneCup = 0, oneRound = 0;
    ASSERT_TRUE(FindRound(true, &twoCup, &twoRound));
    ASSERT_TRUE(FindRound(false, &oneCup, &oneRound));
    const std::vector<int16_t> top = ClubsOf(0);
    const int16_t a = top[0], b = top[1];
    const struct {
        const char* name;
        std::vector<LaidMatch> matches;
        bool aggregate;
    } cases[] = {
        {"second leg",
         {{kToday - 7, CupCode(twoCup, 0, twoRound), b, a, 3, 1},
          {kToday, CupCode(twoCup, 1, twoRound), a, b, 1, 0}},
         true},
        {"single leg",
         {{kToday - 7, kCompLeague, b, a, 3, 1}, {kToday, CupCode(oneCup, 0, oneRound), a, b, 1, 0}},
         false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ClubOnShow = a;
        ShowResults(this, k.matches, {}, "");
        ASSERT_EQ(passes.size(), 1u);
        std::vector<std::string> aggregate;
        for (const DrawTraceEntry& e : passes[0])
            if (e.kind == DrawKind::Text && e.textColour == 7 && !e.text.empty()) aggregate.push_back(e.text);
        const std::vector<std::string> want = {"2", "-", "3"};
        EXPECT_EQ(aggregate, k.aggregate ? want : std::vector<std::string>{});
        int boxes = 0;
        for (const DrawTraceEntry& e : passes[0])
            if (e.kind == DrawKind::ShadedBox && e.x == 24 && e.h == 20) {
                ++boxes;
                EXPECT_EQ(e.w, k.aggregate ? 430 : 400);
            }
        EXPECT_EQ(boxes, 1);
    }
}

TEST_P(ScreenTest, InternationalsAreNamedByNationAndTheTabsFollowThePlayedNation) {
    ClubOnShow = club;
    ShowResults(this, {{kToday, kCompSpecial, 3, 5, 2, 0}}, {}, "");
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_TRUE(Drew(passes[0], GetText(304 + 3)));
    EXPECT_TRUE(Drew(passes[0], GetText(304 + 5)));
    for (const DrawTraceEntry& e : TextDraws(passes[0], GetText(1559))) EXPECT_EQ(e.textColour, 1);
    int tabs = 0;
    for (const DrawTraceEntry& e : passes[0]) tabs += e.kind == DrawKind::Button && e.x == 465 && e.w == 160;
    EXPECT_EQ(tabs, GetParam() == 1 ? 12 : 14);
    EXPECT_EQ(Drew(passes[0], GetText(CupNameTextId(3))), GetParam() != 1);
    EXPECT_EQ(Drew(passes[0], GetText(TBX_GetDivisionNameTextId(4))), GetParam() != 1);
}

TEST_P(FirstNationScreenTest, AFullDayOfFriendliesListsSixteenRowsAndScrolls) {
    const std::vector<int16_t> clubs = LeagueClubs();
    std::vector<LaidMatch> matches;
    for (size_t i = 0; i < 130; ++i)
        matches.push_back(
            {kToday, kCompFriendly, clubs[i % clubs.size()], clubs[(i + 1) % clubs.size()], 0, 0});
    ClubOnShow = club;
    ShowResults(this, matches, {}, "move 45 463\nwait 10\nclick 45 463\nwait 20\n");
    ASSERT_EQ(passes.size(), 2u);
    for (const Draws& shown : passes) {
        int rows = 0;
        for (const DrawTraceEntry& e : shown)
            rows += e.kind == DrawKind::Text && e.text == "-" && e.textColour == 0;
        EXPECT_EQ(rows, 16);
    }
}

// ---- The day screen and the day advance ----

bool DrewPart(const Draws& draws, const std::string& part) {
    return std::any_of(draws.begin(), draws.end(), [&](const DrawTraceEntry& e) {
        return e.kind == DrawKind::Text && e.text.find(part) != std::string::npos;
    });
}

TEST_P(FirstNationScreenTest, ADayWithoutMatchesGoesStraightToTheBusyPanelWithTheDaysCountsCleared) {
    const std::vector<int16_t> top = ClubsOf(0);
    TBX_SetClubControl(club, 1);
    CurrentManager = 1;
    const struct {
        int16_t mode;
        bool busy, preview;
    } cases[] = {{0, true, false}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        LayFixtures({{kToday + 3, kCompLeague, club, top[1], 15, 15}});
        SeasonCalendar.DayNo = int16_t(kToday);
        DayAdvanceMode = c.mode;
        TickerMatchCount = 9;
        ScoreFlashCount = 4;
        draws.clear();
        EXPECT_EQ(DoDayScreen(), kMenuLeave);
        EXPECT_EQ(MatchesPlayedToday, 0);
        EXPECT_EQ(TickerMatchCount, 0);
        EXPECT_EQ(ScoreFlashCount, 0);
        EXPECT_FALSE(Drew(draws, GetText(1558)));
        EXPECT_EQ(DrewPart(draws, "Managers busy"), c.busy);
        EXPECT_EQ(Drew(draws, GetText(887)), c.preview);
    }
}

// The preview's places are the table's, as the Office shows them: the leader 1st, the last club of a
// division of 20 the 20th.
TEST_P(FirstNationScreenTest, ThePreviewShowsEachClubsLeaguePlaceAsTheTableHasIt) {
    const std::vector<int16_t> top = ClubsOf(0);
    ASSERT_EQ(top.size(), 20u);
    TBX_SetClubControl(club, 1);
    CurrentManager = 1;
    // His next league match, and two of today's matches of his division already played.
    LayFixtures({{kToday, kCompLeague, top[2], top[3], 1, 0},
                 {kToday, kCompLeague, top[4], top[5], 0, 0},
                 {kToday + 3, kCompLeague, club, top[1], 15, 15}});
    SeasonCalendar.DayNo = int16_t(kToday);
    const struct {
        int16_t club, place; // the stored place counts from 0
        const char* shown;
    } cases[] = {{club, 0, "(1st)"},   {top[1], 19, "(20th)"}, {top[2], 10, "(11th)"},
                 {top[3], 1, "(2nd)"}, {top[4], 2, "(3rd)"},   {top[5], 3, "(4th)"}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        LeagueStanding[size_t(c.club)].Place = c.place;
        expected.push_back(c.shown);
    }
    DayAdvanceMode = 2;
    draws.clear();
    EXPECT_EQ(DoDayScreen(), kMenuLeave);
    EXPECT_EQ(MatchesPlayedToday, 0);
    // His side's places, then each other fixture's, in the order drawn.
    std::vector<std::string> shown;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.text.size() > 2 && e.text.front() == '(' && e.text.back() == ')')
            shown.push_back(e.text);
    EXPECT_EQ(shown, expected);
}

TEST_P(FirstNationScreenTest, DoAWeekPlaysOnToTheNextSaturdayOrUntilTheManagerIsWanted) {
    TakeClub();
    ASSERT_EQ(SeasonCalendar.Weekday, kSaturday);
    const int16_t start = SeasonCalendar.DayNo;
    // No matches: no Classified Results to leave on the way.
    LayFixtures({});
    DayAdvanceMode = 1;
    draws.clear();
    DoDayAdvance();
    // It stops on the Saturday, or on the first day that wants the manager elsewhere (an offer).
    const int played = SeasonCalendar.DayNo - start;
    EXPECT_GE(played, 1);
    EXPECT_LE(played, 7);
    EXPECT_TRUE(played == 7 ? SeasonCalendar.Weekday == kSaturday && MenuOption == 3 : MenuOption != 3)
        << played << " days, MenuOption " << MenuOption;
    // A busy panel for each day.
    EXPECT_EQ(std::count_if(
                  draws.begin(), draws.end(),
                  [](const DrawTraceEntry& e) { return e.text.find("Managers busy") != std::string::npos; }),
              played);
    // "Do a Day" plays one.
    MenuOption = 3;
    DayAdvanceMode = 0;
    DoDayAdvance();
    EXPECT_EQ(SeasonCalendar.DayNo, start + played + 1);
}

// The results of every day of a week's advance answer to the advance's own number, as the first day's do,
// whatever screen the day's events have chosen to come next.
TEST_P(FirstNationScreenTest, EachDaysResultsOfAWeekAnswerToTheAdvance) {
    TakeClub();
    const std::vector<int16_t> top = ClubsOf(0);
    const int32_t today = SeasonCalendar.DayNo;
    // Two days of other clubs' friendlies; the manager's own match on the third stops the advance there.
    LayFixtures({{today, kCompFriendly, top[2], top[3], 15, 15},
                 {today + 1, kCompFriendly, top[4], top[5], 15, 15},
                 {today + 2, kCompFriendly, club, top[1], 15, 15}});
    DayAdvanceMode = 1;
    MenuOption = 62;
    // No club's offer for one of his players breaks into the days: that is another screen's.
    SetDayProcessHook([](const char* process, int16_t) {
        if (std::strcmp(process, "DoDailyCupWork") == 0) TBX_ClearHumanSales();
    });
    // The advance, then the Office it leads to (left by Squad), where its last day's step has run.
    const std::string leave = "screen 62 100000\nwait 20\nmove 590 456\nwait 10\nclick 590 456\nwait 30\n";
    RunScript(leave + leave + "screen 3 100000\n" + kSquad, [] {
        DoMainMenuTurn();
        DoMainMenuTurn();
    });
    SetDayProcessHook(nullptr);
    EXPECT_EQ(SeasonCalendar.DayNo, today + 2);
    EXPECT_EQ(MenuOption, 7);
}

// ---- The saved-game slots ----

std::string DirectoryBytes(const std::vector<std::pair<std::string, std::string>>& used) {
    std::string bytes(kSaveDirectorySize, '\0');
    for (size_t s = 0; s < used.size(); ++s) {
        char* e = bytes.data() + (s + 1) * kSlotEntrySize;
        std::snprintf(e, kSlotNameSize, "%s", used[s].first.c_str());
        e[kSlotNameSize] = used[s].first.empty() ? 0 : 1;
        std::snprintf(e + kSlotNameSize + 4, kSlotDescriptionSize, "%s", used[s].second.c_str());
    }
    return bytes;
}

TEST_P(FirstNationScreenTest, TheLoadSlotsAreBlankWithoutADirectoryAndSayOnceWhenItIsShort) {
    const struct {
        const char* name;
        int size; // -1 no file
        bool message;
    } cases[] = {{"no directory", -1, false}, {"a short one", 100, true}, {"an empty one", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(game / "SaveData");
        if (c.size >= 0)
            game.Write("SaveData/index.dat", DirectoryBytes({{"Kept", "x"}}).substr(0, size_t(c.size)));
        // The box's click when it shows, then an empty slot (drawn afresh), then Back Menu.
        Run(65, std::string(c.message ? "wait 20\nmove 320 240\nwait 10\nclick 320 240\n" : "") +
                    "wait 20\nmove 320 95\nwait 10\nclick 320 95\nwait 20\nmove 590 460\nwait 10\nclick 590 "
                    "460\n");
        EXPECT_EQ(MenuOption, kTitleScreen);
        ASSERT_EQ(passes.size(), 2u);
        EXPECT_EQ(Drew(passes[0], GetText(1634)), c.message);
        EXPECT_FALSE(Drew(passes[1], GetText(1634)));
        EXPECT_EQ(TextDraws(passes[1], GetText(1631)).size(), size_t(kSaveSlots));
        EXPECT_TRUE(Drew(passes[1], GetText(863)));
    }
}

// A directory that is missing, cut short or damaged hides no saved game: each slot's entry is made
// again from the slot's own sealed files (its game's date and manager, under the name the damaged entry
// still holds, else the club's), the box says which file and why, standard error says so too, and the
// next save keeps every game found.
TEST_P(FirstNationScreenTest, ALostDirectoryIsMadeAgainFromTheSlotsOwnGames) {
    TakeClub();
    ASSERT_EQ(SaveIntoSlot(1, "First"), SlotSave::Saved);
    const std::string first = SaveDirectory[1].description.data();
    TBX_DoDay();
    ASSERT_EQ(SaveIntoSlot(4, "Fourth"), SlotSave::Saved);
    const std::string fourth = SaveDirectory[4].description.data();
    ASSERT_NE(first, fourth);
    const std::string sound = game.Read("SaveData/index.dat");
    ASSERT_EQ(sound.size(), kSaveDirectorySize + 8);
    const std::string clubName = TeamName(club);
    const struct {
        const char* name;
        std::function<std::string(std::string)> damage; // nullptr: no directory at all
        const char* why;                                // nullptr: no box
        bool namesKept;
    } cases[] = {
        {"a bit of slot 4's description",
         [](std::string d) {
             d[4 * kSlotEntrySize + 60] ^= 0x08;
             return d;
         },
         "its checksum does not match: the file is damaged", true},
        {"the seal zeroed",
         [](std::string d) {
             std::fill(d.end() - 4, d.end(), '\0');
             return d;
         },
         "its checksum does not match: the file is damaged", true},
        {"cut inside slot 3", [](std::string d) { return d.substr(0, 3 * kSlotEntrySize + 10); },
         "it ends inside an entry", false},
        {"a byte too many", [](std::string d) { return d + "x"; }, "its length is not a directory's", true},
        {"no directory", nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.damage)
            game.Write("SaveData/index.dat", c.damage(sound));
        else
            std::filesystem::remove(game / "SaveData/index.dat");
        testing::internal::CaptureStderr();
        Run(65, std::string(c.why ? "wait 20\nmove 320 240\nwait 10\nclick 320 240\n" : "") +
                    "wait 20\nmove 590 460\nwait 10\nclick 590 460\n");
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_FALSE(passes.empty());
        EXPECT_EQ(Drew(passes.front(), GetText(1634)), c.why != nullptr);
        if (c.why) {
            // The box's lines, as wrapped, read as one text.
            std::string box;
            for (const DrawTraceEntry& e : passes.front())
                if (e.kind == DrawKind::Text) box += e.text + " ";
            EXPECT_NE(box.find("'SaveData\\index.dat': " + std::string(c.why) + ". "), std::string::npos)
                << box;
            EXPECT_NE(said.find("Warning: 'SaveData\\index.dat' not loaded: " + std::string(c.why) +
                                "; the slots are listed from their saved games' own files (2 found)"),
                      std::string::npos)
                << said;
        } else {
            EXPECT_NE(said.find("Warning: 'SaveData\\index.dat' is missing; the slots are listed from "
                                "their saved games' own files (2 found)"),
                      std::string::npos)
                << said;
        }
        const Draws& slots = passes.back();
        EXPECT_TRUE(Drew(slots, c.namesKept ? "First" : clubName));
        EXPECT_TRUE(Drew(slots, c.namesKept ? "Fourth" : clubName));
        EXPECT_TRUE(Drew(slots, first));
        EXPECT_TRUE(Drew(slots, fourth));
        EXPECT_EQ(TextDraws(slots, GetText(1631)).size(), size_t(kSaveSlots - 2));
    }
    // The next save writes what was found with its own entry, sealed.
    testing::internal::CaptureStderr();
    LoadSaveDirectory();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(SaveIntoSlot(6, "Sixth"), SlotSave::Saved);
    ASSERT_EQ(LoadSaveDirectory(), 0);
    for (int s = 0; s < kSaveSlots; ++s)
        EXPECT_EQ(SaveDirectory[size_t(s)].used, s == 1 || s == 4 || s == 6 ? 1u : 0u) << s;
    EXPECT_STREQ(SaveDirectory[1].description.data(), first.c_str());
    EXPECT_STREQ(SaveDirectory[4].description.data(), fourth.c_str());
}

TEST_P(FirstNationScreenTest, ASaveNamesItsSeasonAndAFailedOneKeepsWhatTheSlotHeld) {
    TakeClub();
    game.Write("SaveData/index.dat", DirectoryBytes({{"Old", "Old game"}, {"", ""}}));
    std::filesystem::create_directories(game / "SaveData/save1");
    std::filesystem::create_directories(game / "SaveData/save2");
    SeasonCalendar.SeasonNumber = 1;
    const struct {
        const char* name;
        int slot;
        const char* keys;
        bool saved;
        const char* line1;
    } cases[] = {
        {"a save into an empty slot", 0, "type \"Two\"\nwait 2\nkey 28\nwait 30\n", true, nullptr},
        {"a failed save over a game", 1,
         "type \"New\"\nwait 2\nkey 28\nwait 100\nmove 320 240\nwait 10\nclick 320 240\nwait 20\nmove 590 "
         "460\nwait 10\nclick 590 460\n",
         false, "Old"},
        {"a failed save into an empty slot", 2,
         "type \"New\"\nwait 2\nkey 28\nwait 100\nmove 320 240\nwait 10\nclick 320 240\nwait 20\nmove 590 "
         "460\nwait 10\nclick 590 460\n",
         false, "Blank Slot"},
        {"Escape", 3, "key 1\nwait 20\nmove 590 460\nwait 10\nclick 590 460\n", false, "Blank Slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string row = std::to_string(95 + 36 * c.slot);
        Run(66, "wait 20\nmove 320 " + row + "\nwait 10\nclick 320 " + row + "\nwait 20\n" + c.keys);
        EXPECT_EQ(MenuOption, 3);
        ASSERT_EQ(LoadSaveDirectory(), 0);
        const SaveDirectoryEntry& e = SaveDirectory[size_t(c.slot)];
        EXPECT_EQ(e.used, c.saved || c.slot == 1 ? 1u : 0u);
        if (c.saved) {
            EXPECT_EQ(std::string(e.name.data()).substr(0, 3), "Two");
            EXPECT_EQ(std::string(e.description.data()).rfind("Season : 1999/2000 Date : ", 0), 0u)
                << e.description.data();
            EXPECT_TRUE(game.Exists("SaveData/save0"));
            continue;
        }
        EXPECT_EQ(Drew(draws, GetText(1632)), c.slot != 3);
        ASSERT_FALSE(passes.empty());
        EXPECT_TRUE(Drew(passes.back(), c.line1));
        if (c.slot == 1) {
            EXPECT_STREQ(e.name.data(), "Old");
            EXPECT_STREQ(e.description.data(), "Old game");
        }
        EXPECT_FALSE(game.Exists("SaveData/save3"));
    }
}

// A name typed into a used slot replaces the slot's old name; Backspace edits the old one and Enter
// alone keeps it.
TEST_P(FirstNationScreenTest, ANameTypedIntoAUsedSlotReplacesItsOldName) {
    TakeClub();
    const struct {
        const char* name;
        const char* keys;
        const char* saved;
    } cases[] = {{"typed", "type \"Kings scr C\"\n", "Kings scr C"},
                 {"edited", "key 14\nwait 2\ntype \"C\"\n", "Kings scr C"},
                 {"kept", "", "Kings scr B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.Write("SaveData/index.dat", DirectoryBytes({{"Kings scr B", "Old game"}}));
        Run(66, std::string("wait 20\nmove 320 131\nwait 10\nclick 320 131\nwait 20\n") + c.keys +
                    "wait 2\nkey 28\nwait 30\n");
        EXPECT_EQ(MenuOption, 3);
        ASSERT_EQ(LoadSaveDirectory(), 0);
        std::string name = SaveDirectory[1].name.data();
        TrimTrailingSpaces(name.data());
        EXPECT_STREQ(name.c_str(), c.saved);
    }
}

// Wherever a save over a game fails, the slot keeps its old game and its old entry, and says so; when
// nothing fails both are the new ones. Nothing is left beside them.
TEST_P(FirstNationScreenTest, ASaveFailedAnywhereLeavesTheSlotsGameAndEntryAsTheyWere) {
    TakeClub();
    ASSERT_EQ(SaveGame(1), kFileOk);
    const std::string oldSave = game.Read("SaveData/save1"), oldPerm = game.Read("SaveData/perm1");
    game.Write("SaveData/index.dat", DirectoryBytes({{"Old", "Old game"}}));
    SeasonCalendar.SeasonNumber = 1;
    const std::string failed =
        "wait 100\nmove 320 240\nwait 10\nclick 320 240\nwait 20\nmove 590 460\nwait 10\nclick "
        "590 460\n";
    const struct {
        const char* name;
        const char* inTheWay; // a folder where a file must go
        SaveGameHook hook;
        bool saved;
    } cases[] = {
        {"the new directory cannot be written", "SaveData/index.tmp", nullptr, false},
        {"the new saved game cannot be written", "SaveData/save1.tmp", nullptr, false},
        {"the new directory cannot be put in place", nullptr,
         [](int16_t) { EXPECT_TRUE(HostRemove("SaveData\\index.tmp")); }, false},
        {"nothing fails", nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inTheWay) std::filesystem::create_directories(game / c.inTheWay);
        SetSaveGameHook(c.hook);
        Run(66, "wait 20\nmove 320 131\nwait 10\nclick 320 131\nwait 20\ntype \"New\"\nwait 2\nkey 28\n" +
                    (c.saved ? std::string("wait 30\n") : failed));
        SetSaveGameHook(nullptr);
        if (c.inTheWay) std::filesystem::remove_all(game / c.inTheWay);
        EXPECT_EQ(MenuOption, 3);
        EXPECT_EQ(Drew(draws, GetText(1632)), !c.saved);
        EXPECT_EQ(game.Read("SaveData/save1") == oldSave, !c.saved);
        if (!c.saved) {
            EXPECT_TRUE(game.Read("SaveData/perm1") == oldPerm);
        }
        ASSERT_EQ(LoadSaveDirectory(), 0);
        EXPECT_EQ(std::string(SaveDirectory[1].description.data()).substr(0, 18),
                  c.saved ? "Season : 1999/2000" : "Old game");
        for (const char* left : {"SaveData/index.tmp", "SaveData/save1.tmp", "SaveData/perm1.tmp",
                                 "SaveData/save1.old", "SaveData/perm1.old"})
            EXPECT_FALSE(game.Exists(left)) << left;
    }
}

// The step of a save at which a child process ends itself, counted through the host's file layer.
int g_stepsTaken = 0;
int g_stopAtStep = -1;
void CountStepAndStop(HostFileStep, const char*) {
    if (g_stepsTaken++ == g_stopAtStep) _exit(99);
}

// A save into a slot over a game, ended at each of its steps in turn (the directory's among them):
// once the directory is read again and the slot loaded, the slot holds the old game under its old
// entry or the new game under its new one, never a game that does not load or another's entry.
TEST_P(FirstNationScreenTest, ASaveKilledAtAnyStepLeavesTheSlotsGameAndEntryAgreeing) {
    TakeClub();
    ASSERT_EQ(SaveGame(1), kFileOk);
    const std::string oldSave = game.Read("SaveData/save1"), oldPerm = game.Read("SaveData/perm1");
    const std::string oldIndex = DirectoryBytes({{"Old", "Old game"}});
    SeasonCalendar.SeasonNumber = 1;
    auto startOver = [&] {
        std::filesystem::remove_all(game / "SaveData");
        game.Write("SaveData/save1", oldSave);
        game.Write("SaveData/perm1", oldPerm);
        game.Write("SaveData/index.dat", oldIndex);
        ASSERT_EQ(LoadSaveDirectory(), 0);
    };
    // A child's save or load: this process keeps the game it saves.
    auto inChild = [](const std::function<int()>& body) {
        const pid_t child = fork();
        if (child == 0) _exit(body());
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    startOver();
    ASSERT_EQ(inChild([] { return SaveIntoSlot(1, "New") == SlotSave::Saved ? 0 : 1; }), 0);
    const std::string newSave = game.Read("SaveData/save1"), newPerm = game.Read("SaveData/perm1");
    ASSERT_NE(newSave, oldSave);

    int steps = 0;
    bool sawOld = false;
    for (int stop = 0;; ++stop) {
        SCOPED_TRACE(stop);
        startOver();
        const int code = inChild([stop] {
            g_stepsTaken = 0;
            g_stopAtStep = stop;
            HostSetFileStepHook(CountStepAndStop);
            return SaveIntoSlot(1, "New") == SlotSave::Saved ? 0 : 1;
        });
        ASSERT_TRUE(code == 99 || code == 0) << code;
        // As the program starts again: the slots' screen reads the directory, then the slot loads.
        testing::internal::CaptureStderr();
        ASSERT_EQ(LoadSaveDirectory(), 0);
        EXPECT_EQ(inChild([] { return LoadGame(1) == kFileOk ? 0 : 1; }), 0);
        testing::internal::GetCapturedStderr();
        const bool isOld = game.Read("SaveData/save1") == oldSave && game.Read("SaveData/perm1") == oldPerm;
        const bool isNew = game.Read("SaveData/save1") == newSave && game.Read("SaveData/perm1") == newPerm;
        EXPECT_TRUE(isOld || isNew);
        const SaveDirectoryEntry& e = SaveDirectory[1];
        EXPECT_EQ(e.used, 1u);
        EXPECT_STREQ(e.name.data(), isNew ? "New" : "Old");
        // What the directory says on the disc, not only as read.
        ASSERT_EQ(LoadSaveDirectory(), 0);
        EXPECT_STREQ(e.name.data(), isNew ? "New" : "Old");
        EXPECT_FALSE(game.Exists("SaveData/index.tmp"));
        sawOld = sawOld || isOld;
        if (code == 0) {
            EXPECT_TRUE(isNew);
            steps = stop;
            break;
        }
    }
    EXPECT_TRUE(sawOld);
    // The directory and both files made, written, flushed and closed; four renames; the folder flushed.
    EXPECT_GE(steps, 17);
}

// A full disc or a write that says it took bytes it did not, at any write of the save screen's save:
// the screen says "Save Failed" and the slot keeps its game and entry. A short write that is true is
// taken up again and the save goes through without a word.
TEST_P(FirstNationScreenTest, AWriteThatFailsAnywhereIsToldAndTheSlotKeepsItsGame) {
    TakeClub();
    ASSERT_EQ(SaveGame(1), kFileOk);
    const std::string oldSave = game.Read("SaveData/save1"), oldPerm = game.Read("SaveData/perm1");
    SeasonCalendar.SeasonNumber = 1;
    const std::string save =
        "wait 20\nmove 320 131\nwait 10\nclick 320 131\nwait 20\ntype \"New\"\nwait 2\nkey 28\n";
    const std::string failed =
        "wait 100\nmove 320 240\nwait 10\nclick 320 240\nwait 20\nmove 590 460\nwait 10\nclick 590 460\n";
    HostSetWriteCallHook(AnswerWrite);
    // The write calls of a save that nothing disturbs: the directory's and each file's.
    game.Write("SaveData/index.dat", DirectoryBytes({{"Old", "Old game"}}));
    g_writeFaults.calls = 0;
    g_writeFaults.answerAtCall = -1;
    Run(66, save + "wait 30\n");
    const int calls = g_writeFaults.calls;
    ASSERT_GE(calls, 3);
    for (const WriteAnswer answer :
         {WriteAnswer::NoSpace, WriteAnswer::ShortAndFalse, WriteAnswer::ShortButTrue}) {
        const bool saved = answer == WriteAnswer::ShortButTrue;
        for (int call = 0; call < calls; ++call) {
            SCOPED_TRACE(testing::Message() << "answer " << int(answer) << " at call " << call);
            game.Write("SaveData/save1", oldSave);
            game.Write("SaveData/perm1", oldPerm);
            game.Write("SaveData/index.dat", DirectoryBytes({{"Old", "Old game"}}));
            g_writeFaults.calls = 0;
            g_writeFaults.answer = answer;
            g_writeFaults.answerAtCall = call;
            Run(66, save + (saved ? std::string("wait 30\n") : failed));
            EXPECT_EQ(MenuOption, 3);
            EXPECT_EQ(Drew(draws, GetText(1632)), !saved);
            EXPECT_EQ(game.Read("SaveData/save1") == oldSave, !saved);
            if (!saved) {
                EXPECT_TRUE(game.Read("SaveData/perm1") == oldPerm);
            }
            ASSERT_EQ(LoadSaveDirectory(), 0);
            EXPECT_EQ(std::string(SaveDirectory[1].description.data()).substr(0, 18),
                      saved ? "Season : 1999/2000" : "Old game");
            for (const char* left : {"SaveData/index.tmp", "SaveData/save1.tmp", "SaveData/perm1.tmp",
                                     "SaveData/save1.old", "SaveData/perm1.old"})
                EXPECT_FALSE(game.Exists(left)) << left;
        }
    }
    HostSetWriteCallHook(nullptr);
}

// ---- The match-day screen ----

constexpr int kMatchDayFirstRow = 170;
constexpr int kMatchDayRowStep = 20;
constexpr int kMatchDayRows = 11;

// One row of the match-day screen as drawn: each side's name and position icon, and the shirt number.
struct MatchDayRow {
    std::string home, shirt, away;
    int16_t homeIcon = -1, awayIcon = -1;
    bool operator==(const MatchDayRow&) const = default;
};
std::ostream& operator<<(std::ostream& os, const MatchDayRow& r) {
    return os << "{" << r.home << " " << r.homeIcon << " | " << r.shirt << " | " << r.away << " "
              << r.awayIcon << "}";
}

std::vector<MatchDayRow> DrawnRows(const Draws& draws) {
    std::vector<MatchDayRow> rows(kMatchDayRows);
    for (const DrawTraceEntry& e : draws) {
        const int r = (e.y - kMatchDayFirstRow) / kMatchDayRowStep;
        if (e.y < kMatchDayFirstRow || (e.y - kMatchDayFirstRow) % kMatchDayRowStep != 0 ||
            r >= kMatchDayRows)
            continue;
        MatchDayRow& row = rows[size_t(r)];
        if (e.kind == DrawKind::Text && e.x + e.w == 270) row.home = e.text;
        if (e.kind == DrawKind::Text && e.x + e.w / 2 == 320) row.shirt = e.text;
        if (e.kind == DrawKind::Text && e.x == 370) row.away = e.text;
        if (e.kind == DrawKind::Icon && e.x + e.w == 310) row.homeIcon = e.number;
        if (e.kind == DrawKind::Icon && e.x == 330) row.awayIcon = e.number;
    }
    return rows;
}

// The club's players in shirts 1 .. 11, in shirt order.
std::vector<int16_t> ShirtedEleven(int16_t club) {
    TBX_BuildSquadList(club);
    std::vector<int16_t> eleven;
    for (int16_t p : SquadList)
        if (p >= 0 && TBX_GetPlayerClub(p) == club && TBX_GetPlayerShirt(p) >= 1 &&
            TBX_GetPlayerShirt(p) <= 11)
            eleven.push_back(p);
    std::sort(eleven.begin(), eleven.end(),
              [](int16_t a, int16_t b) { return TBX_GetPlayerShirt(a) < TBX_GetPlayerShirt(b); });
    return eleven;
}

// The rows the screen should show for the two sides: a blank icon (2) where a side has nobody.
std::vector<MatchDayRow> ExpectedRows(int16_t home, int16_t away) {
    const std::vector<int16_t> sides[2] = {ShirtedEleven(home), ShirtedEleven(away)};
    std::vector<MatchDayRow> rows(kMatchDayRows);
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r].homeIcon = rows[r].awayIcon = 2;
        if (r < sides[0].size()) {
            const int16_t p = sides[0][r];
            rows[r].home = GetText(TBX_GetPlayerTextId(p));
            rows[r].shirt = std::to_string(TBX_GetPlayerShirt(p));
            rows[r].homeIcon = int16_t(92 + TBX_GetPositionType(p));
        }
        if (r < sides[1].size()) {
            const int16_t p = sides[1][r];
            rows[r].away = GetText(TBX_GetPlayerTextId(p));
            rows[r].awayIcon = int16_t(92 + TBX_GetPositionType(p));
        }
    }
    return rows;
}

// The screen shows the match being launched, whoever plays it: here two other clubs, one of them a
// second human manager's, on a day when manager 1's own club has no match at all. Both elevens stand in
// shirt order, the substitutes unlisted; the fixture is the match day's.
TEST_P(FirstNationScreenTest, TheMatchDayScreenShowsTheLaunchedMatchWithBothElevensInShirtOrder) {
    TakeClub();
    const std::vector<int16_t> top = ClubsOf(0);
    const int16_t home = top[2], away = top[3];
    ASSERT_NE(home, club);
    ASSERT_NE(away, club);
    LayFixtures({{TBX_GetDayNo(), kCompLeague, home, away, 15, 15}});
    TBX_SetClubControl(away, 2);
    MatchFlags = 0;
    RunScript(kChooseCommentary, [=] { RunMatchDayScreen(home, away, kCompLeague); });
    ASSERT_FALSE(passes.empty());
    const Draws& shown = passes.front();
    int16_t round = -1, leg = -1;
    const std::string competition = GetText(TBX_GetCompetitionTextIds(kCompLeague, &round, &leg));
    const auto at = [&](const std::string& text, int x, int y, int align) {
        for (const DrawTraceEntry& e : TextDraws(shown, text)) {
            const int anchor = align == 5 ? e.x : align == 6 ? e.x + e.w / 2 : e.x + e.w;
            if (e.font == 2 && e.y == y && anchor == x) return true;
        }
        return false;
    };
    EXPECT_TRUE(at(competition, 320, 100, 6)) << competition;
    EXPECT_TRUE(at(TeamName(home), 300, 130, 7));
    EXPECT_TRUE(at("Vs", 320, 130, 6));
    EXPECT_TRUE(at(TeamName(away), 340, 130, 5));
    EXPECT_EQ(DrawnRows(shown), ExpectedRows(home, away));
    ASSERT_EQ(ShirtedEleven(home).size(), 11u);
    // The substitutes' shirts are given, and none of them is listed.
    for (int16_t p : SquadList) {
        if (p < 0 || TBX_GetPlayerClub(p) != away || TBX_GetPlayerShirt(p) <= 11) continue;
        for (const MatchDayRow& row : DrawnRows(shown)) EXPECT_NE(row.away, GetText(TBX_GetPlayerTextId(p)));
    }
    EXPECT_EQ(MatchDayHomeClub, home);
    EXPECT_EQ(MatchDayAwayClub, away);
    EXPECT_EQ(MatchDayCompetition, kCompLeague);
    // The commentary: the screen-less day next, the match shown.
    EXPECT_EQ(MatchPresentation, kCommentaryScreen);
    EXPECT_EQ(MenuOption, 37);
    EXPECT_EQ(MatchFlag(MF::Shown), 1);
}

// A side with fewer than eleven shirted players (no reserve left to lend) leaves its lower rows blank,
// its shirt numbers too.
TEST_P(FirstNationScreenTest, AShortSideLeavesItsLowerRowsBlank) {
    TakeClub();
    const std::vector<int16_t> top = ClubsOf(0);
    const int16_t home = top[2], away = top[3];
    for (int16_t slot = 0; slot < int16_t(kReserveSlots); ++slot) SetReservePlayer(slot, kNoReserve);
    TBX_BuildSquadList(home);
    int kept = 0;
    for (int16_t p : SquadList)
        if (p >= 0 && TBX_GetPlayerClub(p) == home && ++kept > 8) SetPlayerClub(p, kReservePoolClub);
    RunScript(kChooseCommentary, [=] { RunMatchDayScreen(home, away, kCompLeague); });
    ASSERT_FALSE(passes.empty());
    const std::vector<MatchDayRow> rows = DrawnRows(passes.front());
    EXPECT_EQ(rows, ExpectedRows(home, away));
    ASSERT_EQ(ShirtedEleven(home).size(), 8u);
    for (size_t r = 8; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].home, "");
        EXPECT_EQ(rows[r].shirt, "");
        EXPECT_EQ(rows[r].homeIcon, 2);
        EXPECT_NE(rows[r].away, "");
    }
}

// Saturday's match is floodlit ("matchlig", background 8), a midweek one is not ("matchday", 7).
TEST_P(FirstNationScreenTest, TheBackgroundIsTheFloodlitOneOnASaturday) {
    TakeClub();
    const std::vector<int16_t> top = ClubsOf(0);
    for (const auto& [weekday, background] : {std::pair{0, 8}, std::pair{3, 7}}) {
        SCOPED_TRACE(weekday);
        SeasonCalendar.Weekday = int16_t(weekday);
        RunScript(kChooseCommentary, [&] { RunMatchDayScreen(top[2], top[3], kCompLeague); });
        ASSERT_FALSE(passes.empty());
        std::vector<int16_t> backgrounds;
        for (const DrawTraceEntry& e : passes.front())
            if (e.kind == DrawKind::Background) backgrounds.push_back(e.number);
        EXPECT_EQ(backgrounds, std::vector<int16_t>{int16_t(background)});
    }
}

// Escape does nothing: the screen stays as it was drawn, and the manager must choose.
TEST_P(FirstNationScreenTest, EscapeLeavesTheMatchDayScreenAsItIs) {
    TakeClub();
    const std::vector<int16_t> top = ClubsOf(0);
    MenuOption = 3;
    MatchPresentation = kWhole3D;
    RunScript("wait 20\nkey 1\nwait 40\nkey 1\nwait 40\n" + kChooseCommentary,
              [&] { RunMatchDayScreen(top[2], top[3], kCompLeague); });
    EXPECT_EQ(passes.size(), 1u) << "no pass after the entry's";
    EXPECT_EQ(MatchPresentation, kCommentaryScreen) << "left by the commentary alone";
    EXPECT_EQ(MenuOption, 37);
}

struct PresentationCase {
    const char* name;
    std::string clicks;
    uint16_t presentation;
    int shown;
};

// On a machine with the memory each choice leaves the screen at once: the commentary with the match
// shown by the simulator, a 3D choice with it not. (The low-memory refusal is the smallmatchday frames'.)
TEST_P(FirstNationScreenTest, EachChoiceLeavesTheScreenOnAMachineWithTheMemory) {
    TakeClub();
    ASSERT_EQ(IsLowMemory(), 0);
    const std::vector<int16_t> top = ClubsOf(0);
    const std::vector<PresentationCase> cases = {
        {"commentary", kChooseCommentary, kCommentaryScreen, 1},
        {"highlights", kChooseHighlights, kHighlights3D, 0},
        {"full match", kChooseFullMatch, kWhole3D, 0},
    };
    for (const PresentationCase& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPresentation = 7;
        SetMatchFlag(MF::Shown, c.shown == 0);
        RunScript(c.clicks, [&] { RunMatchDayScreen(top[2], top[3], kCompLeague); });
        EXPECT_EQ(MatchPresentation, c.presentation);
        EXPECT_FALSE(Drew(draws, "Not on a 16 Mb machine."));
        EXPECT_EQ(passes.size(), 1u) << "left at the first click";
        EXPECT_EQ(MatchFlag(MF::Shown), c.shown);
    }
}

TEST(MatchDayScreen, ALaunchWithoutBothClubsEndsTheRun) {
    for (const auto& [home, away] :
         {std::pair{-1, 3}, std::pair{3, -1}, std::pair{250, 3}, std::pair{3, 250}}) {
        SCOPED_TRACE(std::to_string(home) + " v " + std::to_string(away));
        EXPECT_FATAL(RunMatchDayScreen(int16_t(home), int16_t(away), kCompLeague),
                     "Not Valid Slot or Team in Match Day Screen\\.");
    }
}

// ---- The post-match graphs ----

// On the game's own art each graph's scale strip sits under its axis labels and clear of its title,
// its overlay under the strip, and no strip or overlay runs into the next column's, on every tab.
TEST_P(FirstNationScreenTest, TheGraphsScalesStandClearOfTheirTitlesLabelsAndNeighbours) {
    uint8_t* info = ResetEnterGameInfo();
    for (int side = 0; side < 2; ++side) {
        uint8_t* team = GetTeamInfo(info, side);
        const std::string name = TeamName(ClubsOf(0)[size_t(side)]);
        std::memset(team + kTeamName, 0, kTeamNameSize);
        std::memcpy(team + kTeamName, name.data(), std::min(name.size(), size_t(kTeamNameSize - 1)));
        team[kTeamHumanManaged] = side == 0 ? 1 : 0;
    }
    ClearMatchResult();
    const auto meet = [](const DrawTraceEntry& a, const DrawTraceEntry& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const int16_t tab : {kTabDefence, kTabPossession, kTabAttacking, kTabOther}) {
        SCOPED_TRACE(tab);
        PostMatchFlags = uint8_t(kPostMatchSideChosen | tab << 3);
        RunScript("wait 20\nmove 590 456\nwait 5\nclick 590 456\n", [] { DoSubMenu(PostMatchGraphsScreen); });
        ASSERT_FALSE(passes.empty());
        const Draws& shown = passes.back();
        Draws scales, texts;
        for (const DrawTraceEntry& e : shown) {
            if (e.kind == DrawKind::Icon && e.number >= 1244 && e.number <= 1246) scales.push_back(e);
            if (e.kind == DrawKind::Text && !e.text.empty()) texts.push_back(e);
        }
        const size_t columns = tab == kTabDefence || tab == kTabAttacking ? 4 : 3;
        EXPECT_EQ(scales.size(), 2 * columns) << "a strip and an overlay a column";
        for (size_t i = 0; i < scales.size(); ++i) {
            for (const DrawTraceEntry& t : texts)
                EXPECT_FALSE(meet(scales[i], t)) << "icon " << scales[i].number << " at " << scales[i].x
                                                 << "," << scales[i].y << " over \"" << t.text << "\"";
            for (size_t j = i + 1; j < scales.size(); ++j)
                EXPECT_FALSE(meet(scales[i], scales[j]))
                    << "icons " << scales[i].number << " at " << scales[i].x << " and " << scales[j].number
                    << " at " << scales[j].x;
        }
    }
    PostMatchFlags = 0;
}

// ---- Tactic numbers ----

TEST(TacticNumbers, ANumberOutsideTheTablesEndsTheRunWhicheverCallTakesIt) {
    for (int16_t n : {int16_t(-1), int16_t(108), int16_t(-32768)}) {
        SCOPED_TRACE(n);
        const std::string number = std::to_string(n);
        EXPECT_FATAL(FormationName(n), "FormationName\\(\\): invalid tactic " + number);
        EXPECT_FATAL(TacticName(n), "TacticName\\(\\): invalid tactic " + number);
        EXPECT_FATAL(GetTactic(n), "GetTactic\\(\\): invalid tactic " + number);
    }
}

INSTANTIATE_TEST_SUITE_P(Nations, ScreenTest, ::testing::Values(0, 1));
INSTANTIATE_TEST_SUITE_P(Nation0, FirstNationScreenTest, ::testing::Values(0));

} // namespace
