/*
 * Runs the front end as a loop of turns around one shared number, MenuOption: a turn runs the
 * screen or action it names, and what ran leaves the next number behind until kLeaveFrontEnd ends
 * the loop. The handlers of the bars do not open screens themselves; they set MenuOption and
 * return a code that leaves or redraws. CheckManagerEvents can replace the player's choice with
 * something a manager must settle first. CurrentManager, ClubOnShow and PlayerOnShow carry the
 * subject from one turn to the next, so they are set before the screen that shows them runs. The
 * header works from state of its own, filled by SetScreenHeader and read when the header is drawn.
 */
#include "menus/screens/mainmenu.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/humanclub.h"
#include "database/kits.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "host/hostcontrol.h"
#include "menus/drawtrace.h"
#include "menus/gfx_gen.h"
#include "menus/machine.h"
#include "menus/matchlaunch.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "menus/playersort.h"
#include "menus/screens/archives.h"
#include "menus/screens/compare.h"
#include "menus/screens/competitions.h"
#include "menus/screens/contract.h"
#include "menus/screens/friendly.h"
#include "menus/screens/help.h"
#include "menus/screens/improvement.h"
#include "menus/screens/individualtraining.h"
#include "menus/screens/match3d.h"
#include "menus/screens/matchday.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/playerhistory.h"
#include "menus/screens/postmatch.h"
#include "menus/screens/screens.h"
#include "menus/screens/searchlist.h"
#include "menus/screens/shootouttakers.h"
#include "menus/screens/squad.h"
#include "menus/screens/squadstats.h"
#include "menus/screens/stadiumimprovements.h"
#include "menus/screens/stadiumplanner.h"
#include "menus/screens/staffappointments.h"
#include "menus/screens/tacticsdesigner.h"
#include "menus/screens/teamtraining.h"
#include "menus/screens/transferbid.h"
#include "menus/screens/transferstatus.h"
#include "menus/screens/vacancies.h"
#include "mq/view/igtbmenu.h"
#include "platform/debug.h"
#include "platform/mouse.h"
#include "platform/startup.h"
#include "platform/tbmenu.h"
#include "predict/predict.h"
#include "query/dates.h"
#include "query/humanbusiness.h"
#include "query/jobs.h"
#include "query/records.h"
#include "query/savegame.h"
#include "query/seasonentry.h"
#include "query/stadium.h"
#include "query/statehash.h"
#include "query/transfers.h"
#include "season/seasondrivers.h"
#include "season/textmess.h"

namespace {

// Interface texts.
constexpr int16_t kTextQuit = 0;
constexpr int16_t kTextSave = 89;
constexpr int16_t kTextNo = 248;
constexpr int16_t kTextYes = 249;
constexpr int16_t kTextFile = 440;
constexpr int16_t kTextHelp = 449;
constexpr int16_t kTextOffice = 700;
constexpr int16_t kTextScreenHelp = 741;
constexpr int16_t kTextClubMenus = 745;
constexpr int16_t kTextGlobalMenus = 746;
constexpr int16_t kTextCreatingGame = 749;
constexpr int16_t kTextBackground = 762;
constexpr int16_t kTextControlsHelp = 763;
constexpr int16_t kTextQuitQuestion = 769;
constexpr int16_t kTextSaveTeam = 1015;
constexpr int16_t kTextSaveTeamFailed = 1022;
constexpr int16_t kTextOnHoliday = 1034;
constexpr int16_t kTextNoStadiumControl = 1123;
constexpr int16_t kTextNoTrainingControl = 1124;
constexpr int16_t kTextNoHelp = 1125;
constexpr int16_t kTextSaveAdvice = 1160;
constexpr int16_t kTextNewContract = 1174;
constexpr int16_t kTextPreSeason = 1176;
constexpr int16_t kTextLoadFailed = 1633;
constexpr int16_t kTextNotAvailableYet = 1900;
constexpr int16_t kTextNoClub = 1902;

constexpr int16_t kDataDiscSlot = 100;
constexpr int16_t kStartOfPlaySubstitutes = 5;
constexpr int16_t kAllAreas = 17;
constexpr int16_t kNewsApplicationRefused = 73;
constexpr int16_t kNewsApplicationAccepted = 74;

// Why MenuOption became -1, said as the front end ends; a -1 from anywhere else is reported as such.
const char* g_leaveReason = nullptr;

void RunScreen(int16_t option) {
    RememberScreen(option);
    RunSet(ScreenSet(option), option);
}

// Negative when the current manager is between jobs; callers test for that before they use the
// number as a club.
int16_t ClubOfCurrentManager() {
    return TBX_FindHumanClub(CurrentManager);
}

// The screens that work on the manager's own club and squad. A manager between jobs reaches them from
// the bar of Job Vacancies or the Office it leads to: he is told, and the screen he came from comes back.
bool NeedsOwnClub(int16_t option) {
    switch (option) {
        case 15:
        case 17:
        case 21:
        case 22:
        case 26:
        case 34:
        case 35:
        case 38: return true;
        default: return false;
    }
}

void RefuseWithoutClub(int16_t option) {
    DoMessageBox(GetText(kTextNoClub), 0);
    // The refused screen is entered in the history first, so that leaving it yields the screen
    // before it. Without this step the screen the manager came from would be the one left.
    RememberScreen(option);
    const int16_t previous = LeaveForPreviousScreen();
    // With no earlier screen to return to, the Office (3) is the way out.
    MenuOption = previous == kNoScreen ? int16_t(3) : previous;
}

// ---- The stand-in screen ----

const MenuItem* g_standInHeader = nullptr;

// Must run as the first item of StandInScreen: the list item further down reads g_standInHeader
// through its address, and it is null until this has chosen a header. Flags 3 ask for the date and
// the ball, 0 for neither.
void StandInInit() {
    const bool game = GameUnderWay();
    g_standInHeader = game ? StandardHeader : GameStartHeader;
    SetScreenHeader(game ? 3 : 0);
}

int16_t StandInExit(MenuHotspot*) {
    // Coming from nowhere, it goes to the title: the root of the front end.
    const int16_t previous = LeaveForPreviousScreen();
    MenuOption = previous == kNoScreen ? kTitleScreen : previous;
    return kMenuLeave;
}

// ---- The bars' handlers ----

int16_t Message(int16_t textId) {
    DoMessageBox(GetText(textId), 0);
    return kPullRedraw;
}

// Only notes the number. The screen runs in the next turn of DoMainMenu, once kPullLeave has ended
// the present one.
int16_t GoTo(int16_t option) {
    MenuOption = option;
    return kPullLeave;
}

int16_t BarSave(PullDownCall*) {
    return GoTo(66);
}

int16_t BarQuit(PullDownCall*) {
    // The entry with text -1 ends the list. The answer is a position in it, so 0 means Yes;
    // changing the order of the buttons would change what quits the game.
    QuestionButton buttons[] = {{320, 240, 80, 30, kTextYes, kAlignCentre, 0, 0},
                                {320, 300, 80, 30, kTextNo, kAlignCentre, 0, 0},
                                {0, 0, 0, 0, -1, 0, 0, 0}};
    SetFont(1);
    SetDrawAttribute(1, 0);
    if (DoQuestionBox(GetText(kTextQuitQuestion), 0, buttons) == 0) {
        // This reason survives to the end because the loop stops at kLeaveFrontEnd before another
        // turn can clear it.
        g_leaveReason = "the player quit (File, Quit)";
        return GoTo(kLeaveFrontEnd);
    }
    return kPullRedraw;
}

int16_t BarSaveTeam(PullDownCall*) {
    // The team is built before it is saved, and a result other than 0 is reported as a failure.
    // Either way the screen stays and is redrawn.
    BuildExportedTeam();
    if (SaveTeamToFloppy() != 0) DoMessageBox(GetText(kTextSaveTeamFailed), 0);
    return kPullRedraw;
}

int16_t BarOffice(PullDownCall*) {
    return GoTo(3);
}

int16_t BarJobVacancies(PullDownCall*) {
    return GoTo(58);
}

int16_t BarViewSquad(PullDownCall*) {
    const int16_t club = ClubOfCurrentManager();
    if (club < 0) return Message(kTextNoClub);
    // ClubOnShow may still hold a club looked at earlier, so it is set before the squad is asked
    // for. Option 2 is turned into 7 by the next turn.
    ClubOnShow = club;
    return GoTo(2);
}

// The players' holidays begin when the season's last transfer period ends.
bool PlayersOnHoliday() {
    const int16_t day = TBX_GetDayNo();
    // Both end days count as holiday. Team training is refused on them from the bar.
    return day >= SeasonCalendar.ReopenDay[2] && day <= kNewSeasonDay;
}

int16_t BarTeamTraining(PullDownCall*) {
    // The club is tested first because the clause is looked up by club number, then the clause,
    // then the holidays. The first test that fails gives the one message shown.
    const int16_t club = ClubOfCurrentManager();
    if (club < 0) return Message(kTextNoClub);
    if (TBX_GetClubTrainingClause(club) == 0) return Message(kTextNoTrainingControl);
    if (PlayersOnHoliday()) return Message(kTextOnHoliday);
    return GoTo(34);
}

int16_t BarTacticalSearch(PullDownCall*) {
    return GoTo(15);
}

int16_t BarStadium(PullDownCall*) {
    const int16_t club = ClubOfCurrentManager();
    if (club < 0) return Message(kTextNoClub);
    if (TBX_GetClubStadiumClause(club) == 0) return Message(kTextNoStadiumControl);
    return GoTo(21);
}

int16_t BarFixtures(PullDownCall*) {
    return GoTo(8);
}
int16_t BarCupRun(PullDownCall*) {
    return GoTo(14);
}
int16_t BarTacticsDesigner(PullDownCall*) {
    return GoTo(38);
}
int16_t BarClubRecords(PullDownCall*) {
    return GoTo(39);
}
int16_t BarShortList(PullDownCall*) {
    return GoTo(18);
}
int16_t BarPlayerSearch(PullDownCall*) {
    // Set on the way in, so that a search opened from the bar covers all areas and not the one an
    // earlier visit left in ScoutArea.
    ScoutArea = kAllAreas;
    return GoTo(16);
}
int16_t BarLeagueFixtures(PullDownCall*) {
    return GoTo(13);
}
int16_t BarPastTransfers(PullDownCall*) {
    return GoTo(50);
}
int16_t BarLeagueResults(PullDownCall*) {
    return GoTo(32);
}
int16_t BarLeagueTable(PullDownCall*) {
    return GoTo(9);
}
int16_t BarArchives(PullDownCall*) {
    return GoTo(59);
}
int16_t BarLeagueHotshots(PullDownCall*) {
    return GoTo(49);
}
int16_t BarAllStars(PullDownCall*) {
    return GoTo(74);
}

int16_t BarScreenHelp(PullDownCall*) {
    // A screen without a topic is an ordinary case and gets a message. The two handlers below
    // abort instead, as their topics belong to no screen and are expected to exist.
    const int16_t topic = FindHelpForMenu(HelpMenuOption());
    if (topic < 0) return Message(kTextNoHelp);
    DoHelpPanel(topic);
    return kPullRedraw;
}

int16_t BarBackgroundHelp(PullDownCall*) {
    // Topics are found by menu number; -1 and -2 are keys for the general and the controls help,
    // not screens.
    const int16_t topic = FindHelpForMenu(-1);
    if (topic < 0) ABORT("mainmenu", "Failed to find general help");
    DoHelpPanel(topic);
    return kPullRedraw;
}

int16_t BarControlsHelp(PullDownCall*) {
    const int16_t topic = FindHelpForMenu(-2);
    if (topic < 0) ABORT("mainmenu", "Failed to find controls help");
    DoHelpPanel(topic);
    return kPullRedraw;
}

// A title carries no handler. In the bars below, the rows after it belong to it until the next
// title or the end of the list.
constexpr PullDownEntry Title(int16_t textId) {
    return {kPullTitleTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), nullptr, nullptr};
}

constexpr PullDownEntry Row(int16_t textId, PullDownHandler handler) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), handler, nullptr};
}

// ---- Header ----

const MenuAnimationRecord kBallAnimation = {4, 20, DrawHeaderBall};

// ---- Actions ----

void CreateNewGame() {
    SetFont(1);
    SetDrawAttribute(2, 0);
    DoShadedBox(120, 380, 400, 40, 50);
    DoTextId(320, 400, kTextCreatingGame, kAlignCentre);
    // The notice has to reach the display before the setup begins, since nothing else here updates
    // the screen until the work is done.
    UpdateMenuScreen();
    SetBusyPointer(1);
    TBX_ClearTransferLog();
    TBX_NewGameSetup();
    // A request to end the front end that arrives during the setup is kept; setting 5 without the
    // test would overwrite it and carry on to the team selection.
    if (MenuOption != kLeaveFrontEnd) MenuOption = 5;
    SetBusyPointer(0);
}

void PlayToday() {
    ScoreFlashCount = 0;
    // Today's human fixture is looked up before the matches are played. The loop then hands the
    // same fixture variable to each call, until one returns 0.
    TBX_FindHumanFixtureToday();
    int16_t fixture = 0;
    while (TBX_PlayMatchDay(&fixture) != 0) {
    }
    SetBusyPointer(1);
    TBX_DoDay();
    SetBusyPointer(0);
    // Comes last so that it judges the state after the day's work. It also chooses the next
    // MenuOption: left at 37, the next turn would play another day.
    CheckManagerEvents();
}

void LoadDiscGame() {
    SetBusyPointer(1);
    const bool loaded = LoadGameLogged(kDataDiscSlot) >= 0;
    SetBusyPointer(0);
    // Without a game loaded the Office has nothing to show: the front menu stays.
    if (!loaded) {
        DoMessageBox(GetText(kTextLoadFailed), 0);
        MenuOption = kTitleScreen;
        return;
    }
    MenuOption = 3;
}

// ---- Manager events ----

bool SeasonEndStadiumPlans(int16_t day, int16_t year) {
    // Passes on day 365, or on day 364 when the year does not divide by 4. In 2001 day 364 passes;
    // in 2004 it does not, and the plans wait for day 365.
    if (!(day == 365 || (day == 364 && year % 4 != 0))) return false;
    // A call made while MenuOption is still 57 resumes after the manager just dealt with: after
    // manager 2 it starts at 3, and after manager 4 the loop does not run and false lets the other
    // events go on.
    const int16_t first = MenuOption == 57 ? int16_t(CurrentManager + 1) : int16_t(1);
    for (int16_t m = first; m <= 4; ++m) {
        const int16_t club = TBX_FindHumanClub(m);
        if (club == -1 || TBX_GetClubStadiumClause(club) == 0) continue;
        bool planned = false;
        // One stand is enough: a plan other than -1 or a planned capacity other than 0 sends the
        // manager to screen 57.
        for (int16_t stand = 0; stand < 4; ++stand)
            if (*TBX_GetStandPlan(m, stand) != -1 || *TBX_GetStandPlanCapacity(m, stand) != 0) planned = true;
        if (planned) {
            MenuOption = 57;
            CurrentManager = m;
            return true;
        }
        // A manager with nothing planned needs no screen, so his redevelopment is run at once and
        // the search moves on.
        TBX_HumanGroundRedevelopment(m);
    }
    return false;
}

void OfferForPlayerOnSale() {
    const int16_t m = TBX_FindManagerWithSales();
    // Manager 0 means that nobody has a sale waiting. Any MenuOption but 3 means another event or
    // screen has claimed the next turn, so the sale is left for a later check.
    if (m == 0 || MenuOption != 3) return;
    CurrentManager = m;
    ClubOnShow = TBX_FindHumanClub(m);
    PlayerOnShow = TBX_FindHumanSales(m);
    OtherClubOnShow = TBX_FindHumanSalesTeam(m);
    // A player on the loan list goes to the loan screen whatever the money; the tests of the offer
    // below apply to sales only.
    if (TBX_GetPlayerLoanList(PlayerOnShow) != 0) {
        MenuOption = 27;
        return;
    }
    MenuOption = 10;
    const int32_t value = TBX_GetPlayerMarketValue(PlayerOnShow);
    int16_t patience = 0;
    const int32_t offer = TBX_ComputeClubOffer(PlayerOnShow, value, 0, OtherClubOnShow, &patience, 0);
    const bool tooLow = SaleOfferTooLow(offer, value);
    // A player with a shirt number is not offered for by a club more than one division number
    // above his own club's: from division 1, a bidder in 2 passes and one in 3 does not. Shirt 0
    // skips this test.
    const bool fromTooFarDown = TBX_GetPlayerShirt(PlayerOnShow) != 0 &&
                                TBX_GetClubDivision(OtherClubOnShow) > TBX_GetClubDivision(ClubOnShow) + 1;
    if (tooLow || fromTooFarDown) {
        // The sale is taken off the list as well as hidden, so that the next check does not find
        // the same one again.
        TBX_RemoveHumanSale(PlayerOnShow);
        MenuOption = 3;
    }
}

} // namespace

// Called as screen 23 closes. The staff and squads of the clubs are settled first, and manager 1's
// team is picked last from the result.
void CompleteNewGame() {
    SetBusyPointer(1);
    TBX_HireComputerClubStaff();
    TBX_ManageAllClubSquads(0);
    TBX_HireCoachesForHumanClubs();
    // Without a club there is no team to pick.
    const int16_t club = TBX_FindHumanClub(1);
    if (club >= 0) TBX_SelectClubTeam(club, kStartOfPlaySubstitutes);
    SetBusyPointer(0);
}

// ---- The front end ----

int FrontEndMain() {
    InitMenuEngine();
    // The screens are installed after the engine is up and before FrontEndStart, which returns
    // only when the loop of turns has ended.
    InstallMatchDayScreen();
    InstallPostMatchScreens();
    InstallShootOutTakersScreen();
    FrontEndStart();
    UninitMenuEngine();
    // The program ends after this: it says why.
    std::fprintf(stderr, "FrontEndMain(): the front end ends: %s\n", FrontEndEndText().c_str());
    return 0;
}

void InstallFrontEnd() {
    // Nothing runs here: the host is given the entry point and the functions it may ask about the
    // pointer, the screen on show and waiting input. The in-match pointer is tried first, and a
    // false answer leaves x and y untouched.
    SetFrontEndEntry({FrontEndMain,
                      [](int* x, int* y) {
                          // An in-match menu has a pointer of its own, on its page.
                          if (CurrentMenuEnvironment() == kInMatchEnvironment &&
                              MenuState() == kMenuStateMenu) {
                              *x = MenuPointerX;
                              *y = MenuPointerY;
                              return true;
                          }
                          if (!MenuDisplayUp()) return false;
                          *x = PointerX;
                          *y = PointerY;
                          return true;
                      },
                      [] { return int(ScreenOnShow()); }, WaitingForInput, LastPassIcons});
}

std::string FrontEndEndText() {
    if (g_leaveReason != nullptr) return g_leaveReason;
    return "MenuOption became -1 in the turn of " + std::to_string(MenuTurn()) + ", with no quit asked for";
}

void FrontEndStart() {
    // Lists, bids and the screen history are emptied before the title comes up, so a second start
    // in the same process does not inherit them.
    CurrentManager = 1;
    MenuOption = kTitleScreen;
    ForgetScreenHistory();
    ClearShortList();
    TBX_ClearTodaysBids();
    TBX_ClearHumanOffers();
    TBX_ClearHumanSales();
    ClearTrainingSlots();
    // Under the dummy video driver nothing but a script can give input: without one the front end
    // would wait at its title for ever.
    if (HostIsHeadless() && !HostScriptLoaded()) {
        std::printf("Warning: FrontEndMain(): no input script under the dummy video driver, so the front end "
                    "ends at its title\n");
        std::fflush(stdout);
        // Set together with kLeaveFrontEnd, so DoMainMenu runs no turn at all and FrontEndEndText
        // still finds this reason.
        g_leaveReason = "no input script under the dummy video driver";
        MenuOption = kLeaveFrontEnd;
    }
    DoMainMenu();
}

void DoMainMenu() {
    while (MenuOption != kLeaveFrontEnd) DoMainMenuTurn();
}

void DoMainMenuTurn() {
    // Copied because screens change MenuOption while they run; everything after a screen in this
    // turn goes by the number it started with.
    const int16_t option = MenuOption;
    SetMenuTurn(option);
    // Only the turn that ends the front end has a reason to give.
    g_leaveReason = nullptr;
    if (NeedsOwnClub(option) && ClubOfCurrentManager() < 0) {
        RefuseWithoutClub(option);
        return;
    }
    switch (option) {
        case -1: return;
        case 0: CreateNewGame(); return;
        case 1:
            RunScreen(1);
            LoadSurnameTable();
            return;
        case 2: MenuOption = 7; return;
        case 3:
            // An event may have made another manager current. Entering the Office puts manager 1
            // back.
            CurrentManager = 1;
            RunScreen(3);
            return;
        case 4:
            RunScreen(4);
            // With a bid waiting, leaving the player's data leads back to the bid screen, whatever
            // the screen itself chose.
            if (BidReturnPending == 1) MenuOption = 10;
            return;
        case 6:
            RunScreen(6);
            if (ContractTermsMode == 2) {
                CheckManagerEvents();
                ContractTermsMode = 0;
            }
            return;
        case 10:
            RunScreen(10);
            // While the bid is only interrupted by a look at the player, the events are held back,
            // as they would overwrite the MenuOption that leads there.
            if (BidReturnPending != 1) CheckManagerEvents();
            return;
        case 16:
            // A visit of the skill player search reads every value afresh.
            ClearSearchMarks();
            RunScreen(16);
            return;
        case 17:
        case 26:
        case 34:
        case 35:
            // These screens show the manager's own club, while ClubOnShow may hold another.
            // NeedsOwnClub lists all four numbers, so the club is not negative here.
            ClubOnShow = ClubOfCurrentManager();
            RunScreen(option);
            return;
        case 19:
        case 27:
            RunScreen(option);
            // Looks for the next matter as soon as one is settled, so several contracts or offers
            // follow each other without a stop at the Office unless none is left.
            CheckManagerEvents();
            return;
        case 23:
            RunScreen(23);
            CompleteNewGame();
            return;
        case 21:
            // The planner has a runner of its own, so the note that RunScreen would make in the
            // history is made by hand.
            RememberScreen(21);
            RunStadiumPlanner();
            return;
        case 37: PlayToday(); return;
        case 62: DoDayAdvance(); return;
        case 56:
        case 57:
            // Both numbers share one set of items and differ only by this mode: 57 is the visit
            // that SeasonEndStadiumPlans asks for.
            StadiumScreenMode = option == 56 ? 0 : 1;
            RunScreen(option);
            return;
        case 65:
        case 66:
            // One set serves both numbers, so the mode must be set before it runs. The bar's Save
            // asks for 66, which gives mode 0.
            SaveMode = option == 65 ? 1 : 0;
            RunScreen(option);
            return;
        case 67: LoadDiscGame(); return;
        case 70:
            FriendlyLaunch();
            MenuOption = 69;
            return;
        case 72: PlayChosenReplay(); return;
        case 75: CheckManagerEvents(); return;
        default:
            // Numbers outside the range, 53 to 55 and 68 stop the program. A number that passes
            // but has no set of its own shows StandInScreen.
            if (option < -1 || option > kLastMenuOption || (option >= 53 && option <= 55) || option == 68)
                FatalError("Error: DoMainMenu(): Invalid MenuOption = %d\n", option);
            // The screens that only run their set.
            RunScreen(option);
            return;
    }
}

// The order of the tests is the order of priority: the first matter that claims the turn sets
// MenuOption and what its screen needs, and returns. The rest wait for a later check.
void CheckManagerEvents() {
    const int16_t day = TBX_GetDayNo(), year = TBX_GetYear();
    if (SeasonEndStadiumPlans(day, year)) return;
    // In a year whose plans also fall on day 364, this advice comes only once
    // SeasonEndStadiumPlans has no manager left to show.
    if (day == 364) {
        DoMessageBox(GetText(kTextSaveAdvice), 0);
        MenuOption = 3;
        ClubOnShow = TBX_FindHumanClub(1);
        return;
    }
    // The pre-season contract is manager 1's with his club: without one (a game of the season tool's,
    // or a manager between jobs) there is no contract to open, and the other events go on.
    if (day == 1 && TBX_FindHumanClub(1) >= 0) {
        DoMessageBox(GetText(kTextPreSeason), 0);
        DoMessageBox(GetText(kTextNewContract), 0);
        MenuOption = 6;
        ContractTermsMode = 3;
        ClubOnShow = TBX_FindHumanClub(1);
        return;
    }
    // Managers count from 1, so 0 can stand for nobody. A dismissal is dealt with before any job
    // offer.
    if (const int16_t sacked = TBX_GetSackedManager(); sacked != 0) {
        MenuOption = 58;
        CurrentManager = sacked;
        return;
    }
    if (const int16_t offered = TBX_GetJobOfferManager(); offered != 0) {
        CurrentManager = offered;
        ClubOnShow = TBX_GetJobOfferClub();
        MenuOption = 6;
        ContractTermsMode = 2;
        return;
    }
    // The Office is the default from here on, and the steps below may still replace it. A 4 is
    // kept, which also keeps OfferForPlayerOnSale from acting, since it needs a 3.
    if (MenuOption != 4) MenuOption = 3;
    if (TBX_GetJobApplicationDay() == day) {
        const int16_t club = TBX_GetJobApplicationClub();
        // The parameters are set before ComposeNews is called in either branch; the places not
        // needed are -1.
        SetNewsParams(club, -1, -1, -1, -1, -1, -1, -1, -1);
        // A refusal is only news, so the contracts and sales below still get their turn. An
        // acceptance opens the contract terms and returns.
        if (TBX_GetJobApplicationResult() == 0) {
            // The news goes to the managers of clubs: one between jobs is told himself.
            const char* refused = ComposeNews(kNewsApplicationRefused);
            if (TBX_FindHumanClub(CurrentManager) < 0)
                DoMessageBox(refused, 0);
            else
                PostNews(refused, 2, club, TBX_FindHumanClub(1));
        } else {
            ContractTermsMode = 2;
            MenuOption = 6;
            ClubOnShow = club;
            PostNews(ComposeNews(kNewsApplicationAccepted), 3, club, TBX_FindHumanClub(1));
            return;
        }
    }
    // A contract replaces the 3 set above, so an offer for a player on sale waits until the
    // contracts are done.
    if (const int16_t m = TBX_FindManagerWithContracts(); m != 0) {
        MenuOption = 19;
        CurrentManager = m;
        ClubOnShow = TBX_FindHumanClub(m);
        PlayerOnShow = TBX_GetHumanContracts(m);
    }
    OfferForPlayerOnSale();
}

// An offer of exactly forty percent is enough: for a value of 1,000,000 the limit is 400,000, so
// 399,999 is too low and 400,000 is not. Fractions of the limit are dropped.
bool SaleOfferTooLow(int32_t offer, int32_t value) {
    // Forty percent of a value near the top of the range passes 32 bits.
    return int64_t(offer) < int64_t(value) * 40 / 100;
}

// Goes by manager 1's club alone, so it is also false while he is between jobs.
bool GameUnderWay() {
    return TBX_FindHumanClub(1) >= 0;
}

// ---- Screens ----

const MenuItem StandInScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(StandInInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_standInHeader, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 320, 240, kAlignCentre, 0, kTextNotAvailableYet, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(StandInExit)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// The three groups are asked first and answer null for a number that is not theirs. A number one
// of them claims never reaches the switch, so a case added here for it would have no effect.
const MenuItem* ScreenSet(int16_t option) {
    if (const MenuItem* set = CompetitionScreenSet(option)) return set;
    if (const MenuItem* set = SearchScreenSet(option)) return set;
    if (const MenuItem* set = ArchiveScreenSet(option)) return set;
    switch (option) {
        case 4: return PlayerDataScreen;
        case 7: return SquadScreen;
        case 22: return CompareScreen;
        case 30: return SquadStatsScreen;
        case 26: return ArrangeFriendlyScreen;
        case 38: return TacticsDesignerScreen;
        case 69: return FriendlySetupScreen;
        case 71: return ReplayListScreen;
        case 40: return ImprovementScreen;
        case 17: return StaffAppointmentsScreen;
        case 34: return TeamTrainingScreen;
        case 35: return IndividualTrainingScreen;
        case 45: return FinanceScreen;
        case 56:
        case 57: return StadiumImprovementsScreen;
        case 73: return PlayerHistoryScreen;
        case 10: return TransferBidScreen;
        case 19: return ContractScreen;
        case 20: return TransferStatusScreen;
        case 27: return LoanOfferScreen;
        case 50: return PastTransfersScreen;
        case 58: return JobVacanciesScreen;
        case 1: return NationChoiceScreen;
        case 3: return OfficeScreen;
        case 5: return SelectTeamScreen;
        case 6: return ContractTermsScreen;
        case 23: return ManagerNameScreen;
        case kTitleScreen: return FrontMenuScreen;
        case 65:
        case 66: return SaveSlotsScreen;
        default: return StandInScreen;
    }
}

// ---- The screen header ----

char DateLine1[kDateLineSize] = {};
// The header's items hold the addresses of both lines, so SetScreenHeader changes the date by
// rewriting the buffers in place; the items themselves stay constant.
char DateLine2[kDateLineSize] = {};
// The team whose kit colours the ball, or -1 for no ball.
int32_t HeaderTeam = -1;

const PullDownEntry StandardBar[] = {
    Title(kTextFile),
    Row(kTextSave, BarSave),
    Row(kTextQuit, BarQuit),
    Row(kTextSaveTeam, BarSaveTeam),
    Title(kTextClubMenus),
    Row(kTextOffice, BarOffice),
    Row(791, BarJobVacancies),
    Row(29, BarViewSquad),
    Row(809, BarTeamTraining),
    Row(1100, BarTacticalSearch),
    Row(80, BarStadium),
    Row(100, BarFixtures),
    Row(167, BarCupRun),
    Row(1314, BarTacticsDesigner),
    Row(1213, BarClubRecords),
    Row(1032, BarShortList),
    Title(kTextGlobalMenus),
    Row(kTextOffice, BarOffice),
    Row(252, BarPlayerSearch),
    Row(161, BarLeagueFixtures),
    Row(795, BarPastTransfers),
    Row(543, BarLeagueResults),
    Row(136, BarLeagueTable),
    Row(180, BarArchives),
    Row(1476, BarLeagueHotshots),
    Row(888, BarAllStars),
    Title(kTextHelp),
    Row(kTextScreenHelp, BarScreenHelp),
    Row(kTextBackground, BarBackgroundHelp),
    Row(kTextControlsHelp, BarControlsHelp),
    kPullDownListEnd,
};

// Before a game exists there is nothing to save and no club to visit, so only quitting and the
// help remain.
const PullDownEntry GameStartBar[] = {
    Title(kTextFile),
    Row(kTextQuit, BarQuit),
    Title(kTextHelp),
    Row(kTextScreenHelp, BarScreenHelp),
    Row(kTextBackground, BarBackgroundHelp),
    Row(kTextControlsHelp, BarControlsHelp),
    kPullDownListEnd,
};

// Switches to font 1 for the date and back to 0, so the items that follow do not inherit the
// date's font.
#define TB_HEADER_DATE                                                                                       \
    {kItemFont, 0, 0, 0, 0, 1, nullptr}, {kItemString, 604, 34, 15, 0, DateLine1, nullptr},                  \
        {kItemString, 604, 30, 7, 0, DateLine2, nullptr}, {                                                  \
        kItemFont, 0, 0, 0, 0, 0, nullptr                                                                    \
    }
// Holds the end item of the list, so it has to come last in every header; items placed after it
// would not be reached.
#define TB_HEADER_BALL                                                                                       \
    {kItemCallbackAnimation, 20, 10, 52, 52, &kBallAnimation, nullptr}, {                                    \
        kItemEnd, 0, 0, 0, 0, nullptr, nullptr                                                               \
    }

const MenuItem StandardHeader[] = {
    TB_HEADER_DATE, {kItemBar, 0, 0, 0, 0, StandardBar, nullptr}, TB_HEADER_BALL};
const MenuItem GameStartHeader[] = {
    TB_HEADER_DATE, {kItemBar, 0, 0, 0, 0, GameStartBar, nullptr}, TB_HEADER_BALL};
const MenuItem PlainHeader[] = {TB_HEADER_DATE, TB_HEADER_BALL};

#undef TB_HEADER_DATE
#undef TB_HEADER_BALL

// Bit 2 asks for the date and bit 1 for the ball. What is not asked for is cleared, so nothing
// stays from the screen before.
void SetScreenHeader(int16_t flags) {
    if (flags & 2) {
        // The texts lie in a row, so the number is an offset: weekday 3 reads text 5, and month 3
        // below reads text 12.
        std::snprintf(DateLine1, sizeof DateLine1, "%s %d", GetText(int16_t(TBX_GetWeekday() + 2)),
                      TBX_GetDayOfMonth());
        std::snprintf(DateLine2, sizeof DateLine2, "%s %d", GetText(int16_t(TBX_GetMonth() + 9)),
                      TBX_GetYear());
    } else {
        DateLine1[0] = DateLine2[0] = '\0';
    }
    HeaderTeam = -1;
    if (flags & 1) {
        // No club on show (after a dismissal) or a number that is no club: no ball, not a failed lookup.
        const int16_t club = ClubOnShow;
        // Three codes beyond the clubs also have a team number. So 249 and 252 are looked up,
        // while 250, 253 and -1 leave HeaderTeam at -1.
        const bool code = club == 252 || club == 254 || club == 255;
        if ((club >= 0 && club < 250) || code) HeaderTeam = TBX_GetClubTeamNumber(club);
    }
}

void DrawStripArrows(int16_t x, int16_t y, int16_t, int16_t, int16_t) {
    // The two arrows fill the strip's first 36 columns.
    int16_t w = 0, h = 0;
    // Only the height is used: it lets the part cover the full strip, while its width is fixed at
    // 36.
    GetIconSizeInUnits(kArrowStripIcon, &w, &h);
    DoIconPart(x, y, kArrowStripIcon, kAlignLeftTop, 0, 0, 36, h);
}

void DrawHeaderBall(int16_t x, int16_t y, int16_t, int16_t, int16_t frame) {
    // Tested before the kit is looked up, because -1 is no team.
    if (HeaderTeam == -1) return;
    const KitRecord& kit = HomeKitOf(int16_t(HeaderTeam), "DrawHeaderBall");
    // The kit stores two neighbouring design colours as indexes into ClubColourTable, whose
    // entries give the three components of each ramp.
    const auto& a = ClubColourTable[size_t(kit[kKitDesignColour1])];
    const auto& b = ClubColourTable[size_t(kit[kKitDesignColour1 + 1])];
    // Both ramps are set on every frame before the graphic is drawn, so the ball follows a change
    // of HeaderTeam and does not appear in colours left by another drawing.
    SetClubColourRamp(0, a[0], a[1], a[2]);
    SetClubColourRamp(1, b[0], b[1], b[2]);
    GfxGenDrawGraphic(kBallGraphic, frame, x, y);
}
