// The front menu, the nation choice, Select Team To Manage, Contract Terms and the manager's name.
#include <cstdio>
#include <cstring>

#include "database/club.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/gfx_gen.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "platform/startup.h"
#include "query/jobs.h"
#include "query/league.h"
#include "query/nation.h"
#include "query/records.h"
#include "query/savegame.h"
#include "query/seasonentry.h"
#include "query/teamsheet.h"
#include "season/textmess.h"
#include "season/training.h"

// The manager, 1 to 4, whose club is being chosen. AcceptContract moves it on after each new-game
// contract, and entering Select Team sets it back to 1.
int16_t SelectingManager = 1;
// Set once the news of the board's plea has been posted, so one visit to Contract Terms posts it
// at most once.
int16_t PleaPosted = 0;
// Runs from 0 to 23 and picks the picture for both nations at once.
int16_t NationFrame = 0;

namespace {

constexpr int16_t kTextDivisionButtons = 175;
constexpr int16_t kTextManagerDefault = 861;
constexpr int16_t kNewsBoardPlea = 75;
// A club's badge is this plus its team number: team 5 has icon 115.
constexpr int16_t kBadgeIconBase = 110;
constexpr int16_t kNoBadge = 2;
constexpr int kListRows = 32;

// Leaves the current screen with the next one chosen; MenuOption has to be set before the menu is
// left.
int16_t Go(int16_t option) {
    MenuOption = option;
    return kMenuLeave;
}

// ---- Front menu ----

void FrontMenuInit() {
    SetScreenHeader(0);
}

int16_t NewGame(MenuHotspot*) {
    return Go(1);
}
int16_t ContinueGame(MenuHotspot*) {
    return Go(65);
}
// The nation is put to 0 before the friendly screen opens, whichever one was in play.
int16_t Friendly(MenuHotspot*) {
    TBX_SetNation(0);
    return Go(69);
}
int16_t Replay(MenuHotspot*) {
    return Go(71);
}
// Used as the escape handler of the sets below, so they can be left only through their own
// buttons.
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// ---- Nation choice ----

void NationInit() {
    // The division goes back to 0 because the one left from earlier may not exist in the nation
    // about to be chosen.
    SetScreenHeader(0);
    OfficeDivision = 0;
}

int16_t ChooseNation(int16_t nation) {
    TBX_SetNation(nation);
    return Go(0);
}
int16_t LeftNation(MenuHotspot*) {
    return ChooseNation(0);
}
int16_t RightNation(MenuHotspot*) {
    return ChooseNation(1);
}

// The frame moves on even when low memory keeps the pictures from being drawn. The two strips are
// 24 icons each and lie end to end: 1489 to 1512 on the left, 1513 to 1536 on the right.
void NationAnimation(int16_t, int16_t, int16_t, int16_t, int16_t) {
    NationFrame = int16_t(NationFrame >= 23 ? 0 : NationFrame + 1);
    if (IsLowMemory()) return;
    DoIcon(103, 223, int16_t(1489 + NationFrame), kAlignLeftTop);
    DoIcon(403, 215, int16_t(1513 + NationFrame), kAlignLeftTop);
}
const MenuAnimationRecord kNationAnimation = {4, 1, NationAnimation};

// ---- Select Team ----

struct ClubRows {
    std::array<int16_t, kListRows> leftName, rightName, leftBadge, rightBadge, rightColour;
    std::array<int16_t, kListRows> leftClub, rightClub;
};
// What SelectTeamInit laid out, by row. The club numbers stand beside the texts and badges so that
// a click can be turned back into a club.
ClubRows g_select{};
std::array<int16_t, 5> g_divisionColour{};

// Splits the division over two columns in club number order. With 20 clubs half is 10: the first
// ten fill rows 0 to 9 on the left, and the eleventh, n = 10, goes to row 0 on the right.
void SelectTeamInit() {
    // The manager and division are reset only on entry; a division button redraws the screen and
    // must keep its choice.
    if (IsMenuSetEntry()) {
        SelectingManager = 1;
        OfficeDivision = 0;
    }
    const int16_t size = TBX_GetDivisionSize(OfficeDivision);
    const int16_t half = int16_t(size / 2);
    SetDefaultListCount(half);
    // All rows are blanked first, or a smaller division would leave clubs of the larger one before
    // it in the lower rows.
    g_select.leftName.fill(-1);
    g_select.rightName.fill(-1);
    g_select.leftBadge.fill(kNoBadge);
    g_select.rightBadge.fill(kNoBadge);
    g_select.rightColour.fill(0);
    g_select.leftClub.fill(-1);
    g_select.rightClub.fill(-1);
    int16_t n = 0;
    for (int16_t club = 0; club < 250 && n < 2 * kListRows; ++club) {
        if (TBX_GetClubDivision(club) != OfficeDivision || TBX_GetClubNation(club) != TBX_GetNation())
            continue;
        const int16_t team = TBX_GetClubTeamNumber(club);
        const bool left = n < half;
        const size_t row = size_t(left ? n : n - half);
        // Keeps the row inside the fixed arrays whatever size the division reports.
        if (row >= size_t(kListRows)) break;
        (left ? g_select.leftName : g_select.rightName)[row] = TBX_GetTeamTextId(team);
        (left ? g_select.leftBadge : g_select.rightBadge)[row] = int16_t(team + kBadgeIconBase);
        (left ? g_select.leftClub : g_select.rightClub)[row] = club;
        if (!left) g_select.rightColour[row] = TBX_GetClubControl(club) > 0 ? 1 : 0;
        ++n;
    }
    for (size_t d = 0; d < g_divisionColour.size(); ++d) g_divisionColour[d] = d == size_t(OfficeDivision);
    SetScreenHeader(2);
}

// A blank row holds -1 and is ignored. Otherwise the club goes on show, and the contract is opened
// only if the club is free or already held by the manager now choosing; one held by another
// manager just redraws.
int16_t PickClub(int16_t club) {
    if (club < 0) return kMenuRedraw;
    ClubOnShow = club;
    const int32_t control = TBX_GetClubControl(club);
    if (control == 0 || control == SelectingManager) return Go(6);
    return kMenuRedraw;
}
int16_t PickLeftClub(MenuHotspot* h) {
    // The remainder keeps the index within the array; rows without a club still give -1, which
    // PickClub turns away.
    return PickClub(g_select.leftClub[size_t(h->row) % kListRows]);
}
int16_t PickRightClub(MenuHotspot* h) {
    return PickClub(g_select.rightClub[size_t(h->row) % kListRows]);
}

// The redraw runs SelectTeamInit again, which lays out the new division and colours its button.
template <int16_t D> int16_t SelectDivision(MenuHotspot*) {
    OfficeDivision = D;
    return kMenuRedraw;
}

// A colour entry followed by the button it colours. d is a template argument as well as an index,
// so it has to be a constant.
#define TB_DIVISION_BUTTON(d, x)                                                                             \
    {kItemTextColourVar, 0, 0, 0, 0, &g_divisionColour[d], nullptr}, {                                       \
        kItemButton, x, 440, 90, 30, int32_t(kTextDivisionButtons + d), MenuClickHandler(SelectDivision<d>)  \
    }
const MenuItem kFourDivisionButtons[] = {TB_DIVISION_BUTTON(0, 134),
                                         TB_DIVISION_BUTTON(1, 228),
                                         TB_DIVISION_BUTTON(2, 322),
                                         TB_DIVISION_BUTTON(3, 416),
                                         {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kFiveDivisionButtons[] = {
    TB_DIVISION_BUTTON(0, 87),  TB_DIVISION_BUTTON(1, 181), TB_DIVISION_BUTTON(2, 275),
    TB_DIVISION_BUTTON(3, 369), TB_DIVISION_BUTTON(4, 463), {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
#undef TB_DIVISION_BUTTON
// Read through its address by the screen table, so the set of buttons can change with the nation
// while the table stays constant.
const MenuItem* g_divisionButtons = kFiveDivisionButtons;

void SelectTeamButtons() {
    // Nation 1 gets four division buttons, any other five.
    g_divisionButtons = TBX_GetNation() == 1 ? kFourDivisionButtons : kFiveDivisionButtons;
}
void SelectTeamFullInit() {
    SelectTeamInit();
    SelectTeamButtons();
}

// The step in bytes from one row's value to the next: every array in ClubRows holds 16 bit
// numbers.
constexpr int16_t kRowStride = 2;
const MenuItem kSelectRow[] = {
    {kItemSpecial, 32, 0, 576, 30, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemIconVar, 130, 0, kAlignLeftTop, kRowStride, &g_select.leftBadge, MenuClickHandler(PickLeftClub)},
    {kItemTextIdVar, 170, 8, kAlignLeftTop, kRowStride, &g_select.leftName, MenuClickHandler(PickLeftClub)},
    {kItemTextColourVar, 0, 0, 0, kRowStride, &g_select.rightColour, nullptr},
    {kItemIconVar, 340, 0, kAlignLeftTop, kRowStride, &g_select.rightBadge, MenuClickHandler(PickRightClub)},
    {kItemString, 370, 0, 7, 0, "", nullptr},
    {kItemTextIdVar, 380, 8, kAlignLeftTop, kRowStride, &g_select.rightName, MenuClickHandler(PickRightClub)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// ---- Contract Terms ----

std::array<int32_t, 6> g_clauses{}; // contract, training, financial, hiring, stadium, tarrowby
// One of the two is 1 and the other 0, so just one of a row's Yes and No buttons is marked.
struct ClauseRowColours {
    int16_t yes, no;
};
std::array<ClauseRowColours, 4> g_clauseColours{};
int16_t g_contractClub = -1;

// Maps a screen row to the clause behind it. Row 1 stands for training and hiring together and
// writes both. No row writes the financial clause, which keeps the 1 that ContractTermsInit gives
// it.
void WriteClause(int16_t row, int32_t value) {
    const int16_t club = ClubOnShow;
    switch (row) {
        case 0: TBX_SetClubContractClause(club, value); break;
        case 1:
            TBX_SetClubTrainingClause(club, value);
            TBX_SetClubHiringClause(club, value);
            break;
        case 2: TBX_SetClubTarrowbyClause(club, value); break;
        default: TBX_SetClubStadiumClause(club, value); break;
    }
}

// The reading side of the same mapping, taken from the g_clauses copy: row 2 is element 5 and row
// 3 element 4. Row 1 can look at training alone because WriteClause sets hiring with it.
int32_t ShownClause(int16_t row) {
    switch (row) {
        case 0: return g_clauses[0];
        case 1: return g_clauses[1];
        case 2: return g_clauses[5];
        default: return g_clauses[4];
    }
}

// On entry every clause is set to 1. After that each redraw reads them back from the club, so the
// buttons show what is stored there.
void ContractTermsInit() {
    const int16_t club = ClubOnShow;
    if (IsMenuSetEntry()) {
        PleaPosted = 0;
        g_contractClub = int16_t(TBX_GetTeamTextId(TBX_GetClubTeamNumber(club)));
        SetScreenHeader(1);
        TBX_SetClubContractClause(club, 1);
        TBX_SetClubTrainingClause(club, 1);
        TBX_SetClubFinancialClause(club, 1);
        TBX_SetClubHiringClause(club, 1);
        TBX_SetClubStadiumClause(club, 1);
        TBX_SetClubTarrowbyClause(club, 1);
    }
    // The order here is what the indexes in ShownClause rely on; a clause put in between would
    // shift them.
    g_clauses = {TBX_GetClubContractClause(club),  TBX_GetClubTrainingClause(club),
                 TBX_GetClubFinancialClause(club), TBX_GetClubHiringClause(club),
                 TBX_GetClubStadiumClause(club),   TBX_GetClubTarrowbyClause(club)};
    for (int16_t row = 0; row < 4; ++row) {
        const bool on = ShownClause(row) == 1;
        g_clauseColours[size_t(row)] = {int16_t(on ? 1 : 0), int16_t(on ? 0 : 1)};
    }
    SetScreenHeader(3);
}

template <int16_t Row> int16_t ClauseYes(MenuHotspot*) {
    WriteClause(Row, 1);
    return kMenuRedraw;
}
template <int16_t Row> int16_t ClauseNo(MenuHotspot*) {
    WriteClause(Row, 0);
    return kMenuRedraw;
}
// Works from the value last shown: 1 becomes 0, and anything else becomes 1.
template <int16_t Row> int16_t ClauseToggle(MenuHotspot*) {
    WriteClause(Row, ShownClause(Row) == 1 ? 0 : 1);
    return kMenuRedraw;
}

int16_t RejectContract(MenuHotspot*) {
    // Mode 3 cannot be refused and stays on the screen. Mode 1 drops the offer and goes to option
    // 58. Mode 2 withdraws the application and leaves MenuOption as it was. Otherwise, as in a new
    // game, the manager's clubs are released and option 5 follows.
    switch (ContractTermsMode) {
        case 3: return kMenuRedraw;
        case 1: ContractTermsMode = 0; return Go(58);
        case 2:
            TBX_ClearJobApplication();
            TBX_SetJobOfferManager(0);
            return kMenuLeave;
        default: TBX_ReleaseHumanClubs(SelectingManager); return Go(5);
    }
}

// Posts only if the manager has a club that is doing well on both counts: a position rating of 12
// or a form rating of 45 is not enough.
void PostBoardPlea() {
    const int16_t current = TBX_FindHumanClub(CurrentManager);
    if (current < 0 || TBX_GetClubLeaguePosRating(current) <= 12 || TBX_GetClubFormRating(current) <= 45)
        return;
    PleaPosted = 1;
    // The parameters go in before ComposeNews builds the text: first the club that would be left,
    // then the one making the offer.
    SetNewsParams(current, ClubOnShow, -1, -1, -1, -1, -1, -1, -1);
    PostNews(ComposeNews(kNewsBoardPlea), 2, ClubOnShow, -1);
}

// Mode 3 only closes the screen. The other modes install the manager at the club on show, and then
// each finishes in its own way: 1 and 2 return to option 3, while a new game goes on to option 23.
int16_t AcceptContract(MenuHotspot*) {
    if (ContractTermsMode == 3) {
        ContractTermsMode = 0;
        return Go(3);
    }
    // Has to come before the clubs are released below, since it looks up the club the manager
    // still holds.
    if (ContractTermsMode == 2 && PleaPosted == 0) PostBoardPlea();
    SetBusyPointer(1);
    // Only the new game steps through the managers; every other contract is the current manager's.
    if (ContractTermsMode != 0) SelectingManager = CurrentManager;
    // The new game's next screen; cases 1 and 2 replace it with 3.
    MenuOption = 23;
    // The old clubs are released before the new one is taken, so the lookup two lines on can find
    // only the new club. After it, the manager in charge of that club is the one replaced.
    TBX_ReleaseHumanClubs(SelectingManager);
    TBX_SetClubControl(ClubOnShow, SelectingManager);
    ClubOnShow = TBX_FindHumanClub(SelectingManager);
    TBX_InstallHumanManager(SelectingManager, TBX_FindClubManager(ClubOnShow));
    TBX_ManageAllClubSquads(1);
    ResetCustomTactics();
    switch (ContractTermsMode) {
        case 2:
            ContractTermsMode = 0;
            MenuOption = 3;
            TBX_ClearJobApplication();
            BuildSquadTrainingTable(TBX_FindHumanClub(1));
            TBX_SetPlayerShirt(int16_t(CurrentManager - 1), 0);
            TBX_SetJobOfferManager(0);
            break;
        case 1:
            ContractTermsMode = 0;
            MenuOption = 3;
            BuildSquadTrainingTable(TBX_FindHumanClub(1));
            break;
        default: {
            // The manager installed is the one who chose; the step to the next comes after.
            const int16_t manager = int16_t(SelectingManager - 1);
            // A manager rated below his club gets three quarters of the club's figure, but at
            // least 12. A club at 80 gives 60; one at 10 gives 7, raised to 12. A manager at or
            // above the club's figure keeps his own.
            const int32_t rep = GetPlayerReputation(manager), clubRep = GetClubRep(ClubOnShow);
            if (rep < clubRep) {
                int32_t lowered = clubRep * 75 / 100;
                if (lowered < 12) lowered = 12;
                SetPlayerRep(manager, lowered);
            }
            // Steps to the next manager and from 4 back to 1. The manager index used below was
            // taken before this, so it still means the one just installed.
            SelectingManager = int16_t(SelectingManager >= 4 ? 1 : SelectingManager + 1);
            SetPieceChoice.fill(-1);
            TBX_SetPlayerShirt(manager, 0);
            TBX_SetJobOfferManager(0);
            BuildSquadTrainingTable(TBX_FindHumanClub(1));
            break;
        }
    }
    SetBusyPointer(0);
    return kMenuLeave;
}

// Three buttons, with a colour entry before each: the label toggles the clause, the other two set
// it outright. r picks both the handlers and the colours, so it has to be a constant from 0 to 3.
#define TB_CLAUSE_ROW(r, y, label)                                                                           \
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},                                                               \
        {kItemButton, 90, y, 280, 30, int32_t(label), MenuClickHandler(ClauseToggle<r>)},                    \
        {kItemTextColourVar, 0, 0, 0, 0, &g_clauseColours[r].yes, nullptr},                                  \
        {kItemButton, 430, y, 50, 30, 249, MenuClickHandler(ClauseYes<r>)},                                  \
        {kItemTextColourVar, 0, 0, 0, 0, &g_clauseColours[r].no, nullptr}, {                                 \
        kItemButton, 500, y, 50, 30, 248, MenuClickHandler(ClauseNo<r>)                                      \
    }

// ---- The manager's name ----

int16_t g_nameClub = -1;

// Works only on entry. A redraw after typing would otherwise put the default word back over the
// name.
void ManagerNameInit() {
    if (!IsMenuSetEntry()) return;
    std::snprintf(ManagerTypedName.data(), ManagerTypedName.size(), "%s", GetText(kTextManagerDefault));
    g_nameClub = TBX_GetTeamTextId(TBX_GetClubTeamNumber(TBX_FindHumanClub(1)));
    SetScreenHeader(3);
}

// The typed text is already in ManagerTypedName when this is called, so a redraw is enough to show
// it.
int16_t NameEntered(int16_t) {
    return kMenuRedraw;
}

// The same font as ManagerNameScreen sets for the name; if they differ, the input field no longer
// covers the drawn text.
constexpr int16_t kNameFont = 2;

int16_t EditName(MenuHotspot*) {
    // The field is the name's own: in its font, so that it opens over the name erased whole and the
    // cursor stands right after the default word; a typed name replaces the word, Backspace edits it.
    SetFont(kNameFont);
    // The one buffer is both the starting text and the place the result goes, and the position is
    // that of the name in ManagerNameScreen.
    InitTextInput(220, 240, 200, kAlignLeftTop, ManagerTypedName.data(), ManagerTypedName.data(), nullptr,
                  NameEntered);
    ReplaceTextInputOnType();
    return kMenuStaySkip;
}

int16_t NameFrame(MenuHotspot*) {
    return kMenuStaySkip;
}

// The spaces are trimmed before the name is copied, so they do not become part of the surname. The
// initial of entry 0, the first manager's, is then cleared.
int16_t LeaveName(MenuHotspot*) {
    TrimTrailingSpaces(ManagerTypedName.data());
    CopyTypedNameOverSurname0();
    TBX_SetPlayerInitial(0, 0);
    return Go(3);
}

} // namespace

// ---- The sets ----

// Each carries the game-start bar, also in a game under way: the club screens' entries would let the
// manager leave his name or a contract unsettled.

const MenuItem FrontMenuScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(FrontMenuInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 16, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemString, 630, 10, 7, 0, "v1.4", nullptr},
    {kItemFont, 0, 0, 0, 0, 3, nullptr},
    {kItemButton, 130, 100, 380, 54, 726, MenuClickHandler(NewGame)},
    {kItemButton, 130, 166, 380, 54, 727, MenuClickHandler(ContinueGame)},
    {kItemButton, 130, 232, 380, 54, 169, MenuClickHandler(Friendly)},
    {kItemButton, 130, 298, 380, 54, 126, MenuClickHandler(Replay)},
    {kItemList, 0, 0, 1, 0, GameStartHeader, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

// The two click areas lie over the left and right pictures that NationAnimation draws; neither has
// a text of its own.
const MenuItem NationChoiceScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(NationInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 10, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, GameStartHeader, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 58, 206, 234, 250, -1, MenuClickHandler(LeftNation)},
    {kItemArea, 348, 206, 234, 250, -1, MenuClickHandler(RightNation)},
    {kItemCallbackAnimation, 0, 0, 640, 480, &kNationAnimation, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

// The list of clubs is given a count of 0 here: the number of rows comes from SetDefaultListCount
// in SelectTeamInit, as it changes with the division.
const MenuItem SelectTeamScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(SelectTeamFullInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 15, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 40, kAlignCentre, 0, 728, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_divisionButtons, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 76, 0, 30, kSelectRow, nullptr},
    {kItemList, 0, 0, 1, 0, GameStartHeader, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

// The first number of each clause row has to agree with WriteClause and ShownClause, and the label
// with the clause they handle. That is why the third row has text 81 and the fourth 80.
const MenuItem ContractTermsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ContractTermsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 15, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 480, 36, 11, 0, 729, nullptr},
    {kItemTextId, 320, 420, kAlignCentre, 0, 730, nullptr},
    {kItemButton, 60, 400, 100, 40, 82, MenuClickHandler(AcceptContract)},
    {kItemButton, 500, 400, 100, 40, 83, MenuClickHandler(RejectContract)},
    {kItemTextIdVar, 90, 25, kAlignLeftTop, 0, &g_contractClub, nullptr},
    TB_CLAUSE_ROW(0, 100, 76),
    TB_CLAUSE_ROW(1, 180, 77),
    TB_CLAUSE_ROW(2, 260, 81),
    TB_CLAUSE_ROW(3, 340, 80),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, GameStartHeader, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_CLAUSE_ROW

// The name is drawn straight from the ManagerTypedName buffer, so what was typed appears at the
// next redraw without being copied. The large button makes most of the screen open the input
// field.
const MenuItem ManagerNameScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ManagerNameInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemButton, 64, 80, 512, 360, -1, MenuClickHandler(EditName)},
    {kItemButton, 150, 230, 340, 40, -1, MenuClickHandler(NameFrame)},
    {kItemTextId, 320, 130, kAlignCentre, 0, 761, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_nameClub, nullptr},
    {kItemString, 220, 240, kAlignLeftTop, 0, ManagerTypedName.data(), nullptr},
    {kItemTextId, 320, 380, kAlignCentre, 0, 1812, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(LeaveName)},
    {kItemList, 0, 0, 1, 0, GameStartHeader, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
