// The match-day ("Vs") screen: the launched fixture with both elevens in shirt order, and the three
// ways of playing it, which the background's picture labels.
#include "menus/screens/matchday.h"

#include <algorithm>
#include <array>

#include "database/club.h"
#include "database/funcs.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/archives.h"
#include "menus/screens/match3d.h"
#include "menus/screens/squad.h"
#include "platform/debug.h"
#include "platform/startup.h"
#include "predict/predict.h"
#include "query/dates.h"
#include "query/fixtures.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/screenhooks.h"
#include "season/squadlist.h"

namespace {

// Lets the manager look over a fixture and choose how it is played. RunMatchDayScreen keeps the
// fixture in g_launched and runs the item table MatchDayScreen, whose init handler MatchDayInit
// turns it into the text ids and rows of g that the table's items point at. The click areas all
// end in ChooseMatchPresentation, which records the choice and decides whether the screen closes
// or is drawn again. Season code reaches the screen through the hooks that InstallMatchDayScreen
// sets, so that call has to come first.
constexpr int kSideListSize = 32;
constexpr int16_t kShownRows = 11;
constexpr int16_t kLastShownShirt = 11;
constexpr int16_t kTextVs = 152;
constexpr int16_t kTextNotOnSmallMachine = 1129;
constexpr int16_t kBlankIcon = 2;
constexpr int16_t kBackgroundMidweek = 7;
constexpr int16_t kBackgroundSaturday = 8;
constexpr int16_t kScreenlessDay = 37;
constexpr int16_t kSubstitutes = 5;

using SideList = std::array<int16_t, kSideListSize>;
using Rows = std::array<int16_t, kSideListSize>;

// The init handler takes no arguments, so the fixture waits here between RunMatchDayScreen and
// MatchDayInit.
struct Launched {
    int16_t home = -1, away = -1, code = -1;
};
Launched g_launched;

// The item tables hold the addresses of these fields, so this has to stay one static object that
// is refilled in place.
struct MatchDayShown {
    int16_t competition = -1, homeName = -1, awayName = -1;
    int16_t background = kBackgroundMidweek;
    Rows homePlayer{}, homeShirt{}, homeIcon{}, awayPlayer{}, awayShirt{}, awayIcon{};
};
MatchDayShown g;
// Each side's players, in shirt order once sorted; -1 after the last.
std::array<SideList, 2> g_sides{};

// The list draws 11 rows however few players a side has, so each row needs its filler or the last
// fixture's players would remain in it.
void ClearRows() {
    for (Rows* names : {&g.homePlayer, &g.awayPlayer}) names->fill(-1);
    for (Rows* shirts : {&g.homeShirt, &g.awayShirt}) shirts->fill(kItemI16Blank);
    for (Rows* icons : {&g.homeIcon, &g.awayIcon}) icons->fill(kBlankIcon);
}

// The club's players of its squad list, once its shirts 1 .. 16 are all given.
SideList CollectSide(int16_t club) {
    // SquadList is shared and rebuilt for each club, which is why the players are copied into a
    // list of the side's own before the other club is collected.
    TBX_BuildSquadList(club);
    TBX_CompleteClubTeam(club, kSubstitutes, 0);
    SideList side;
    side.fill(-1);
    size_t n = 0;
    for (int16_t p : SquadList)
        if (p >= 0 && TBX_GetPlayerClub(p) == club && n < side.size()) side[n++] = p;
    return side;
}

// The side's eleven, each on the next row; the substitutes are not listed.
void FillRows(const SideList& side, Rows& names, Rows& shirts, Rows& icons) {
    size_t row = 0;
    for (int16_t p : side) {
        if (p < 0) break;
        const int32_t shirt = TBX_GetPlayerShirt(p);
        // A skipped player does not move row on, so no gap is left: shirts 1, 2, 14, 3 fill rows
        // 0, 1 and 2.
        if (shirt < 1 || shirt > kLastShownShirt || row >= names.size()) continue;
        names[row] = TBX_GetPlayerTextId(p);
        shirts[row] = int16_t(shirt);
        icons[row] = PositionTypeBadge(p);
        ++row;
    }
}

void MatchDayInit() {
    // Building and completing the squads is done once, on entry. The sorting and the rows below
    // are done at each call, so a redraw after a refused choice works from the lists kept in
    // g_sides.
    if (IsMenuSetEntry()) {
        ClearRows();
        int16_t round = -1, leg = -1;
        g.competition = TBX_GetCompetitionTextIds(g_launched.code, &round, &leg);
        g.homeName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(g_launched.home));
        g.awayName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(g_launched.away));
        g_sides[0] = CollectSide(g_launched.home);
        g_sides[1] = CollectSide(g_launched.away);
        MatchDayHomeClub = g_launched.home;
        MatchDayAwayClub = g_launched.away;
        MatchDayCompetition = g_launched.code;
    }
    // FillRows takes the players as they come, so the sort must precede it for the rows to run in
    // shirt order.
    SortMatchDaySquads(g_sides[0], g_sides[1]);
    ClearRows();
    FillRows(g_sides[0], g.homePlayer, g.homeShirt, g.homeIcon);
    FillRows(g_sides[1], g.awayPlayer, g.awayShirt, g.awayIcon);
    g.background = TBX_GetWeekday() == 0 ? kBackgroundSaturday : kBackgroundMidweek;
}

// A refused choice keeps the screen up and redraws it, since a message box has just been shown
// over it.
int16_t Choose(uint16_t choice) {
    return ChooseMatchPresentation(choice) ? kMenuLeave : kMenuRedraw;
}
int16_t Commentary(MenuHotspot*) {
    return Choose(kCommentaryScreen);
}
int16_t Highlights(MenuHotspot*) {
    return Choose(kHighlights3D);
}
int16_t FullMatch(MenuHotspot*) {
    return Choose(kWhole3D);
}

// The manager must choose.
int16_t EscapeDoesNothing() {
    return kMenuStay;
}

// Bytes from one row's value to the next in the int16_t columns of g; it must change if their
// element type does.
constexpr int16_t kStride = 2;
// The y values are offsets within a row. The list starts at 170 and steps by 20, so row 3 is drawn
// at 170 + 3 * 20 = 230.
const MenuItem kPlayerRow[] = {
    {kItemIconVar, 310, 0, 7, kStride, &g.homeIcon, nullptr},
    {kItemTextIdVar, 270, 0, 7, kStride, &g.homePlayer, nullptr},
    {kItemI16, 320, 0, 6, kStride, &g.homeShirt, nullptr},
    {kItemTextIdVar, 370, 0, 5, kStride, &g.awayPlayer, nullptr},
    {kItemIconVar, 330, 0, 5, kStride, &g.awayIcon, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

const MenuItem MatchDayScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(MatchDayInit), nullptr},
    {kItemBackgroundVar, 0, 0, 0, 0, &g.background, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 100, 6, 0, &g.competition, nullptr},
    {kItemTextIdVar, 300, 130, 7, 0, &g.homeName, nullptr},
    {kItemTextId, 320, 130, 6, 0, kTextVs, nullptr},
    {kItemTextIdVar, 340, 130, 5, 0, &g.awayName, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 170, kShownRows, 20, kPlayerRow, nullptr},
    {kItemArea, 40, 430, 212, 40, -1, MenuClickHandler(Commentary)},
    {kItemArea, 276, 430, 174, 40, -1, MenuClickHandler(Highlights)},
    {kItemArea, 470, 430, 128, 40, -1, MenuClickHandler(FullMatch)},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

// The commentary choice also sets MenuOption, because that way of playing is a screen of its own;
// a 3D choice leaves MenuOption alone and clears MF::Shown.
bool ChooseMatchPresentation(uint16_t choice) {
    if (choice == kCommentaryScreen) {
        MatchPresentation = kCommentaryScreen;
        SetMatchFlag(MF::Shown, 1);
        MenuOption = kScreenlessDay;
        return true;
    }
    // Tested before anything is written, so a refusal changes neither MatchPresentation nor the
    // flag.
    if (IsLowMemory() != 0) {
        DoMessageBox(GetText(kTextNotOnSmallMachine), 0);
        return false;
    }
    MatchPresentation = choice;
    SetMatchFlag(MF::Shown, 0);
    return true;
}

void RunMatchDayScreen(int16_t home, int16_t away, int16_t code) {
    const auto isClub = [](int16_t club) { return club >= 0 && club < kClubNumbers; };
    // Checked before the clubs are used as indices or shown, and also in a run without menus.
    if (!isClub(home) || !isClub(away)) FatalError("Not Valid Slot or Team in Match Day Screen.\n");
    g_launched = {home, away, code};
    if (!MenuEngineUp()) {
        MatchPresentation = kCommentaryScreen;
        return;
    }
    DoSubMenu(MatchDayScreen);
}

void InstallMatchDayScreen() {
    // Starting from the hooks in force matters: a fresh ScreenHooks would wipe the entries set by
    // other modules.
    ScreenHooks hooks = GetScreenHooks();
    hooks.matchDayScreen = RunMatchDayScreen;
    hooks.match3D = PlayMatchFromFrontEnd;
    SetScreenHooks(hooks);
}
