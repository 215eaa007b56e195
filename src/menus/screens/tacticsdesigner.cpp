/*
 * Shows a football tactic on a slanted pitch and turns clicks and drags into changes of its
 * record. DesignerInit fills the arrays that the item tables draw from, and reloads the tactic
 * when HumanTacticNumber differs from DesignerLoadedTactic. Handlers change the shared Designer
 * state and return kMenuRedraw so that the init fills everything again. Placing, run, feed and
 * habit edits pass through DesignerCustomCheck, then MarkEdit, then the write, in that order.
 * Tactic entries belong to shirts, not to people: entry k is whoever wears shirt k + 1.
 */
#include "menus/screens/tacticsdesigner.h"

#include <cmath>
#include <cstring>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/squad.h"
#include "platform/debug.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"

int16_t DesignerLoadedTactic = -2;
// Once DesignerCustomCheck has agreed, this points straight into CustomTactics, so an edit is
// stored the moment it is written. The check can redirect it, so a reference to the record must be
// taken after that call and not before.
TacticRecord* DesignerTactic = nullptr;
// What Reset gives back. It is refreshed when a tactic is loaded by a changed number or has just
// been copied into a custom slot, but not when DesignerLoadedTactic is -1.
TacticRecord DesignerSavedCopy{};
// The whole record as it stood before the last marked edit, which gives a single level of undo. It
// means something only while DesignerChanged is 1.
TacticRecord DesignerUndoCopy{};
int16_t DesignerChanged = 0;
// The style is remembered apart from the tactic number so that choosing another formation keeps
// it.
int16_t DesignerStyle = 0;
// Player number in each cell, -1 for an empty one. It is derived from the tactic's places and the
// current shirts, so a change to either must update it or call PlaceGrid.
std::array<std::array<int16_t, kTacticGridColumns>, kTacticGridRows> DesignerGrid{};
int16_t DesignerSelected = -1;
// The cell where a button went down, -1 when there is none. The release is compared with it to
// tell a click from a drag.
int16_t DesignerPickRow = -1, DesignerPickColumn = -1;
int32_t DesignerButtons = 0;
int16_t DesignerTool = -1;
int16_t DesignerSwapPlayer = -1;
int16_t DesignerScroll = 0;
std::array<int16_t, 3> DesignerListWords{};
std::array<int16_t, kDesignerRows> DesignerRowPlayer{};

namespace {

enum : int16_t {
    kTextBackMenu = 31,
    kTextSwapShirts = 90,
    kTextSideLeft = 36,
    kTextSideRight = 37,
    kTextSideBoth = 38,
    kTextReset = 401,
    kTextTactics = 605,
    kTextRuns = 606,
    kTextLongBall = 804,
    kTextFormation = 805,
    kTextShootOnSight = 1300,
    kTextDesigner = 1314,
    kTextUndo = 1316,
    kTextOverwrite = 1317,
    kTextCross = 1318,
    kTextFeeds = 1319,
    kTextCustom = 1328,
    kTextNo = 248,
};

constexpr int16_t kPitchIcon = 1215;
constexpr int16_t kHabitIcons[3] = {1231, 1232, 1233};
constexpr int16_t kFeedIcon = 1234;
constexpr int16_t kLegendIcon = 1237;
constexpr int16_t kBlankIcon = 2;
constexpr uint16_t kAlignCentreBottom = 14;
constexpr uint16_t kRunColour = 0xFFE0;
constexpr uint16_t kFeedColour = 0x07FF;
// Indexed by DesignerTool and kept in the same order as kHabitIcons, so tool 1 sets
// kTacticShootOnSight and shows icon 1232.
constexpr size_t kHabitFields[3] = {kTacticCross, kTacticShootOnSight, kTacticLongBall};

// The pitch's perspective, and the way back from a screen point.
constexpr double kAngle = -0.785398175;
constexpr double kBackU = 1.101302774277778;
constexpr double kBackV = 0.4590216000555556;
constexpr double kRowFactor = 0.006329114083200693;
constexpr double kColumnFactor = 0.004385964944958687;

int16_t g_clubName = -1;
int16_t g_club = -1;
int16_t g_squadCount = 0;
// The style text and the custom number share one place on the screen, so at any time one of them
// holds its blank value.
int16_t g_formationText = -1, g_styleText = -1, g_customNumber = kItemI16Blank;
std::array<uint16_t, 3> g_toolColour{};
// One slot for each of the sixteen list rows, the upper eleven first. The row tables hold pointers
// into these arrays, so DesignerInit must fill every slot, including those of rows without a
// player.
std::array<int16_t, kDesignerRows> g_icon{}, g_name{}, g_side{}, g_shirt{}, g_habit{};
std::array<uint16_t, kDesignerRows> g_nameColour{};
const MenuItem* g_header = StandardHeader;

// Finds the wearer by walking the squad list, where negative entries are skipped as empty. The
// first match wins and -1 means nobody wears the shirt, so asking for 0 would give just the first
// player without one.
int16_t PlayerWithShirt(int16_t shirt) {
    for (int16_t p : SquadList)
        if (p >= 0 && TBX_GetPlayerShirt(p) == shirt) return p;
    return -1;
}

// The n-th (1-based) squad player without a shirt.
int16_t UnshirtedPlayer(int n) {
    for (int16_t p : SquadList) {
        if (p < 0 || TBX_GetPlayerShirt(p) != 0) continue;
        // Counts down on each player without a shirt: for n = 2 the first brings it to 1 and the
        // second to 0, and the second is returned. If the squad runs out first, the answer is -1.
        if (--n == 0) return p;
    }
    return -1;
}

void ClearPick() {
    DesignerPickRow = DesignerPickColumn = -1;
}

// No player gives 0, the same answer as a player without a shirt, so callers need only one range
// test.
int16_t ShirtOf(int16_t player) {
    return player < 0 ? int16_t(0) : int16_t(TBX_GetPlayerShirt(player));
}

// The team-sheet entry of a grid player: his shirt less one, 1 .. 10 on the grid.
int EntryOf(int16_t player, const char* where) {
    const int16_t shirt = ShirtOf(player);
    // Stops the program on any other shirt, since the result is used as an index into the tactic
    // record. Callers pass their own name for the message.
    if (shirt < 1 || shirt > 11) FatalError("Dodgy shirt no %d in j_mn2:%s\n", shirt, where);
    return shirt - 1;
}

// Rebuilds the grid from nothing. Entry 0, shirt 1, is left out, so the goalkeeper never stands on
// the grid and cannot be picked up there. An entry whose place lies outside the grid is skipped,
// and a shirt nobody wears leaves -1 in its cell.
void PlaceGrid() {
    for (auto& row : DesignerGrid) row.fill(-1);
    if (DesignerTactic == nullptr) return;
    for (int k = 1; k < kTacticEntries; ++k) {
        const int16_t r = DesignerEntryWord(*DesignerTactic, k, kTacticRow);
        const int16_t c = DesignerEntryWord(*DesignerTactic, k, kTacticColumn);
        // Entry 9, for example, is drawn as the player in shirt 10.
        const int16_t p = PlayerWithShirt(int16_t(k + 1));
        if (r < 0 || r >= kTacticGridRows || c < 0 || c >= kTacticGridColumns) continue;
        DesignerGrid[size_t(r)][size_t(c)] = p;
    }
}

// Must run after DesignerCustomCheck, which may switch DesignerTactic to another record, and
// before the first write, or the undo copy would already contain the edit.
void MarkEdit() {
    DesignerUndoCopy = *DesignerTactic;
    DesignerChanged = 1;
}

// Every outfield run that ends on the cell goes back to its player's own place; true when any did.
bool ResetRunsTo(int16_t row, int16_t column, int keep) {
    bool any = false;
    for (int k = 1; k < kTacticEntries; ++k) {
        if (k == keep) continue;
        TacticRecord& t = *DesignerTactic;
        if (DesignerEntryWord(t, k, kTacticRunRow) != row ||
            DesignerEntryWord(t, k, kTacticRunColumn) != column)
            continue;
        SetDesignerEntryWord(t, k, kTacticRunRow, DesignerEntryWord(t, k, kTacticRow));
        SetDesignerEntryWord(t, k, kTacticRunColumn, DesignerEntryWord(t, k, kTacticColumn));
        any = true;
    }
    return any;
}

// Moves a player to a cell that the caller has found empty and inside the grid. It updates the
// grid itself, so PlaceGrid is not needed afterwards.
void PositionPlayer(int16_t player, int16_t row, int16_t column) {
    const int k = EntryOf(player, "PositionPlayer()");
    TacticRecord& t = *DesignerTactic;
    // The old place is read before anything is written, because both the clearing of the old cell
    // and the test for a missing run depend on it.
    const int16_t oldRow = DesignerEntryWord(t, k, kTacticRow),
                  oldColumn = DesignerEntryWord(t, k, kTacticColumn);
    // A stored place may lie outside the grid, as PlaceGrid also allows for, and then there is no
    // old cell to clear.
    if (oldRow >= 0 && oldRow < kTacticGridRows && oldColumn >= 0 && oldColumn < kTacticGridColumns)
        DesignerGrid[size_t(oldRow)][size_t(oldColumn)] = -1;
    DesignerGrid[size_t(row)][size_t(column)] = player;
    // A player who made no run still makes none from his new place.
    if (DesignerEntryWord(t, k, kTacticRunRow) == oldRow &&
        DesignerEntryWord(t, k, kTacticRunColumn) == oldColumn) {
        SetDesignerEntryWord(t, k, kTacticRunRow, row);
        SetDesignerEntryWord(t, k, kTacticRunColumn, column);
    }
    SetDesignerEntryWord(t, k, kTacticRow, row);
    SetDesignerEntryWord(t, k, kTacticColumn, column);
}

// Two players change places with all they were told to do; the bands and the unused bits stay.
void SwapPlayers(int16_t a, int16_t b) {
    const int ea = EntryOf(a, "PositionPlayer()"), eb = EntryOf(b, "PositionPlayer()");
    TacticRecord& t = *DesignerTactic;
    for (size_t field : {kTacticRow, kTacticColumn, kTacticRunRow, kTacticRunColumn}) {
        const int16_t va = DesignerEntryWord(t, ea, field);
        SetDesignerEntryWord(t, ea, field, DesignerEntryWord(t, eb, field));
        SetDesignerEntryWord(t, eb, field, va);
    }
    const int16_t fa = DesignerFeed(t, ea);
    SetDesignerFeed(t, ea, DesignerFeed(t, eb));
    SetDesignerFeed(t, eb, fa);
    // Habits are single bytes, unlike the 16-bit place and run fields, so they are swapped
    // directly in the record.
    for (size_t field : kHabitFields)
        std::swap(t[kTacticEntrySize * size_t(ea) + field], t[kTacticEntrySize * size_t(eb) + field]);
    // A player who fed the other would now feed himself. If entry 3 fed entry 5, the swap leaves
    // entry 5 with feed 5, which is cleared to -1. Feeds from other players are not touched and
    // still name the same shirt.
    for (int e : {ea, eb})
        if (DesignerFeed(t, e) == e) SetDesignerFeed(t, e, -1);
    PlaceGrid();
}

// Guards the four-element table in SideText, which is indexed with this value.
void CheckSide(int16_t side) {
    if (side < 0 || side > 3) FatalError("invalid case in j_mn2 for TBX_GetSide()\n");
}

int16_t SideText(int16_t player) {
    const int16_t side = TBX_GetSide(player);
    CheckSide(side);
    // Side 0 has no text, so its row shows nothing in that column.
    static constexpr int16_t kSideTexts[4] = {-1, kTextSideLeft, kTextSideRight, kTextSideBoth};
    return kSideTexts[side];
}

// ---- Pull-down lists ----

// A new formation is loaded without a saved copy; every other choice reloads because the number
// changed, and keeps the copy that Reset gives back.
int16_t ForceReload() {
    DesignerLoadedTactic = -1;
    return kPullRedraw;
}

int16_t Reload() {
    return kPullRedraw;
}

// The formation is a template argument, so each list entry has its own handler and needs no row
// number. With twelve styles, formation 3 and style 5 give tactic 3 * 12 + 5 = 41.
template <int16_t F> int16_t ChooseFormation(PullDownCall*) {
    HumanTacticNumber = int16_t(F * kTacticStyles + DesignerStyle);
    DesignerChanged = 0;
    return ForceReload();
}

int16_t ChooseCustomFormation(PullDownCall*) {
    if (CustomTacticEmpty(CustomTactics[0])) return kPullStay;
    HumanTacticNumber = kFirstCustomTactic;
    DesignerStyle = 0;
    DesignerChanged = 0;
    return Reload();
}

int16_t ChooseStyle(PullDownCall* call) {
    const int16_t s = call->row;
    DesignerStyle = s;
    // The integer division drops the old style and keeps the formation: with twelve styles, 29 /
    // 12 * 12 + 7 = 31, which is formation 2 in style 7. This holds for standard numbers only, and
    // FillTacticsList installs this handler only while such a tactic is on show.
    HumanTacticNumber = int16_t(HumanTacticNumber / kTacticStyles * kTacticStyles + s);
    return Reload();
}

int16_t ChooseCustom(PullDownCall* call) {
    // Rows count from 0 and custom tactics from 1, so row 0 is custom tactic 1 and gives
    // kFirstCustomTactic itself. An empty slot is refused before the number changes.
    const int16_t n = int16_t(call->row + 1);
    if (CustomTacticEmpty(CustomTactics[size_t(n - 1)])) return kPullStay;
    HumanTacticNumber = int16_t(kFirstCustomTactic - 1 + n);
    DesignerChanged = 0;
    return Reload();
}

constexpr PullDownEntry Entry(int16_t textId, PullDownHandler handler) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), handler, nullptr};
}

} // namespace

// The order must match the formation numbers in the handlers, and Custom must stay at index
// kFormationCount, where FillTacticsList sets its flags.
PullDownEntry DesignerFormationList[kFormationCount + 2] = {
    Entry(267, ChooseFormation<0>),
    Entry(268, ChooseFormation<1>),
    Entry(269, ChooseFormation<2>),
    Entry(270, ChooseFormation<3>),
    Entry(271, ChooseFormation<4>),
    Entry(272, ChooseFormation<5>),
    Entry(583, ChooseFormation<6>),
    Entry(584, ChooseFormation<7>),
    Entry(kTextCustom, ChooseCustomFormation),
    kPullDownListEnd,
};
PullDownEntry DesignerTacticsList[kTacticStyles + 1] = {};

namespace {

// The tactics button serves two lists from one array: the custom tactics while one is on show,
// otherwise the styles. It is refilled on each init because copying a standard tactic into a
// custom slot changes both the kind of list and which slots are empty.
void FillTacticsList(bool custom) {
    for (int16_t i = 0; i < kTacticStyles; ++i) {
        PullDownEntry& e = DesignerTacticsList[size_t(i)];
        if (custom) {
            e = Entry(FormationName(int16_t(kFirstCustomTactic + i)), ChooseCustom);
            if (CustomTacticEmpty(CustomTactics[size_t(i)])) e.flags = 0;
        } else {
            e = Entry(TacticName(i), ChooseStyle);
        }
    }
    DesignerTacticsList[kTacticStyles] = kPullDownListEnd;
    // "Custom" on the formation list stands for custom tactic 1.
    DesignerFormationList[kFormationCount].flags = CustomTacticEmpty(CustomTactics[0]) ? 0 : kPullEnabled;
}

// ---- Init ----

void DesignerInit() {
    // The state below is set up only on entering the screen. Later passes must leave it alone, or
    // a redraw would drop the selection, the scroll position and the chosen tool.
    if (IsMenuSetEntry()) {
        g_club = TBX_FindHumanClub(CurrentManager);
        ClubOnShow = g_club;
        TBX_BuildSquadList(g_club);
        TBX_CompleteClubTeam(g_club, 5, 0);
        SetScreenHeader(3);
        g_header = StandardHeader;
        g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(g_club));
        // This equals neither a tactic number nor the -1 of a forced reload, so the test further
        // down loads the tactic and also takes a saved copy.
        DesignerLoadedTactic = -2;
        // With twelve styles, tactic 29 has style 29 % 12 = 5. A custom number holds no style, so
        // 1 is used for the next formation chosen.
        DesignerStyle =
            HumanTacticNumber >= kFirstCustomTactic ? int16_t(1) : int16_t(HumanTacticNumber % kTacticStyles);
        DesignerSelected = -1;
        DesignerSwapPlayer = -1;
        ClearPick();
        DesignerTool = -1;
        DesignerScroll = 0;
        DesignerButtons = 0;
    }
    // The squad may have changed behind the screen (a shirt swap, Player Data).
    g_squadCount = TBX_BuildSquadList(g_club);
    // Only a changed number or a forced -1 gets in here, so ordinary redraws keep the selected
    // player. The selection and the pick are dropped on a load because they referred to the old
    // grid.
    if (HumanTacticNumber != DesignerLoadedTactic) {
        DesignerTactic = GetTactic(HumanTacticNumber);
        if (DesignerLoadedTactic != -1) DesignerSavedCopy = *DesignerTactic;
        PlaceGrid();
        DesignerSelected = -1;
        ClearPick();
        DesignerLoadedTactic = HumanTacticNumber;
    }
    for (int r = 0; r < kDesignerRows; ++r) {
        int16_t p = -1;
        // The upper rows are fixed to shirts 1 to 11. The five lower rows scroll through shirts 12
        // to 16 and then the players without a shirt.
        if (r < kDesignerUpperRows) {
            p = PlayerWithShirt(int16_t(r + 1));
        } else if (DesignerScroll + r + 1 <= 16) {
            p = PlayerWithShirt(int16_t(DesignerScroll + r + 1));
        } else {
            // With scroll 0, row 15 shows shirt 16. With scroll 1 it would need 17, so it asks for
            // player 1 + 15 - 15 = 1 of those without a shirt; with scroll 2, rows 14 and 15 show
            // the first and second.
            p = UnshirtedPlayer(DesignerScroll + r - 15);
        }
        const size_t i = size_t(r);
        DesignerRowPlayer[i] = p;
        // Highlights the player whose shirt has been picked up for a swap, until the second click
        // completes it.
        g_nameColour[i] = p >= 0 && p == DesignerSwapPlayer ? 1 : 0;
        g_habit[i] = kBlankIcon;
        if (p < 0) {
            g_icon[i] = kBlankIcon;
            g_name[i] = g_side[i] = -1;
            g_shirt[i] = kItemI16Blank;
            continue;
        }
        g_icon[i] = PositionTypeBadge(p);
        g_name[i] = TBX_GetPlayerTextId(p);
        g_side[i] = SideText(p);
        const int16_t shirt = ShirtOf(p);
        g_shirt[i] = shirt != 0 ? shirt : kItemI16Blank;
        if (r < kDesignerUpperRows) {
            // Row r shows shirt r + 1, whose tactic entry is r, so the row number serves directly
            // as the entry number. The first habit set decides the icon.
            const uint8_t* e = DesignerTactic->data() + kTacticEntrySize * i;
            for (int h = 0; h < 3; ++h)
                if (e[kHabitFields[h]] != 0) {
                    g_habit[i] = kHabitIcons[h];
                    break;
                }
        }
    }
    g_formationText = FormationName(HumanTacticNumber);
    const bool custom = HumanTacticNumber >= kFirstCustomTactic;
    if (custom) {
        g_formationText = kTextCustom;
        g_styleText = -1;
        g_customNumber = int16_t(HumanTacticNumber - kFirstCustomTactic + 1);
    } else {
        g_styleText = TacticName(HumanTacticNumber);
        g_customNumber = kItemI16Blank;
    }
    FillTacticsList(custom);
    for (int16_t t = 0; t < 3; ++t) g_toolColour[size_t(t)] = t == DesignerTool ? 1 : 0;
}

// ---- Handlers ----

int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}

// Writes the saved copy over the record and forces a reload, which places the players again
// without replacing the copy. Standard tactics are refused.
int16_t ResetTactic(MenuHotspot*) {
    if (HumanTacticNumber < kFirstCustomTactic) return kMenuStaySkip;
    *DesignerTactic = DesignerSavedCopy;
    DesignerLoadedTactic = -1;
    return kMenuRedraw;
}

int16_t UndoLastMove(MenuHotspot*) {
    if (HumanTacticNumber < kFirstCustomTactic || DesignerChanged == 0) return kMenuStaySkip;
    *DesignerTactic = DesignerUndoCopy;
    // Cleared so that a second undo does nothing until another edit is marked.
    DesignerChanged = 0;
    DesignerLoadedTactic = -1;
    return kMenuRedraw;
}

template <int16_t T> int16_t ChooseTool(MenuHotspot*) {
    if (DesignerTool == T) return kMenuStaySkip;
    DesignerTool = T;
    return kMenuRedraw;
}

// A player has at most one habit through this box: a click sets the chosen tool's habit if he has
// none, and otherwise clears whichever he has. Going from Cross to Long Ball therefore takes two
// clicks.
int16_t HabitBox(MenuHotspot* h) {
    if (DesignerTool < 0) return kMenuStaySkip;
    const int r = h->row;
    if (r < 0 || r >= kDesignerUpperRows || !DesignerCustomCheck()) return kMenuRedraw;
    MarkEdit();
    // Taken after the check, because a standard tactic has by then been copied and DesignerTactic
    // points to the copy.
    uint8_t* e = DesignerTactic->data() + kTacticEntrySize * size_t(r);
    const bool none = e[kTacticCross] == 0 && e[kTacticShootOnSight] == 0 && e[kTacticLongBall] == 0;
    if (none) {
        e[kHabitFields[DesignerTool]] = 1;
    } else {
        for (size_t f : kHabitFields) e[f] = 0;
    }
    return kMenuRedraw;
}

// The first click marks a player and the second exchanges his shirt with the one clicked. Clicking
// the same player twice gives him his own shirt back and just removes the mark.
int16_t SwapShirts(int row) {
    const int16_t p = DesignerRowPlayer[size_t(row)];
    if (p < 0) return kMenuStaySkip;
    if (DesignerSwapPlayer < 0) {
        DesignerSwapPlayer = p;
        return kMenuRedraw;
    }
    // Both shirts are read before either is set, as the first set would otherwise lose one of the
    // numbers.
    const int32_t a = TBX_GetPlayerShirt(DesignerSwapPlayer), b = TBX_GetPlayerShirt(p);
    TBX_SetPlayerShirt(DesignerSwapPlayer, b);
    TBX_SetPlayerShirt(p, a);
    DesignerSwapPlayer = -1;
    // Entries go with shirts, so the two players now trade roles on the pitch although the tactic
    // itself is unchanged. The init would not place them again, since the tactic number is the
    // same.
    PlaceGrid();
    return kMenuRedraw;
}
int16_t SwapUpper(MenuHotspot* h) {
    return SwapShirts(h->row);
}
int16_t SwapLower(MenuHotspot* h) {
    return SwapShirts(kDesignerUpperRows + h->row);
}

// Leaves for the player's data and names 38, this screen's own MenuOption, as the one to return
// to. A row without a player ignores the click.
int16_t ShowPlayer(int row) {
    const int16_t p = DesignerRowPlayer[size_t(row)];
    if (p < 0) return kMenuStaySkip;
    PlayerOnShow = p;
    PlayerDataReturn = 38;
    MenuOption = 4;
    return kMenuLeave;
}
int16_t NameUpper(MenuHotspot* h) {
    return ShowPlayer(h->row);
}
int16_t NameLower(MenuHotspot* h) {
    return ShowPlayer(kDesignerUpperRows + h->row);
}

int16_t ScrollDown(MenuHotspot*) {
    // Sixteen rows are on show, so a squad of 20 can scroll at most 4 steps, and one of 16 or
    // fewer not at all.
    if (DesignerScroll >= g_squadCount - 16) return kMenuStaySkip;
    ++DesignerScroll;
    return kMenuRedraw;
}
int16_t ScrollUp(MenuHotspot*) {
    if (DesignerScroll <= 0) return kMenuStaySkip;
    --DesignerScroll;
    return kMenuRedraw;
}

int16_t BackMenu(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}

int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// Sets its own draw colour for the button and puts back the previous one, so that items painted
// later are not affected.
void DrawHabitButton(int16_t x, int16_t y, int16_t w, int16_t h, int16_t) {
    const uint16_t colour = DrawColour;
    SetDrawAttribute(2, 0x4A6F);
    DoButton(x, y, w, h);
    SetDrawAttribute(2, colour);
}

// ---- The second set ----

void ListInit() {
    if (IsMenuSetEntry()) DesignerListWords.fill(-1);
}
int16_t LeaveFrontEnd(MenuHotspot*) {
    MenuOption = kLeaveFrontEnd;
    return kMenuLeave;
}

const MenuAnimationRecord kPitchAnimation = {1, 1, LogicalInfusion};

// The last element of each macro has no comma after it, so a use in a table is followed by a comma
// like any other item. The tables use 0 as the first index for the upper rows and
// kDesignerUpperRows for the lower ones.
#define DESIGNER_ROW_START                                                                                   \
    {kItemSpecial, 0, 0, 192, 18, MenuSpecialFunction(DrawRowStripe), nullptr},                              \
        {kItemFont, 0, 0, 0, 0, 0, nullptr}, {                                                               \
        kItemTextColour, 0, 0, 0, 0, 0, nullptr                                                              \
    }
#define DESIGNER_ROW_TEXTS(first)                                                                            \
    {kItemIconVar, 0, 0, kAlignLeftTop, 2, &g_icon[first], nullptr},                                         \
        {kItemI16, 12, 10, kAlignCentre, 2, &g_shirt[first], nullptr}, {kItemFont, 0, 0, 0, 0, 1, nullptr},  \
    {                                                                                                        \
        kItemTextColourVar, 0, 0, 0, 2, &g_nameColour[first], nullptr                                        \
    }

const MenuItem kUpperRow[] = {
    DESIGNER_ROW_START,
    DESIGNER_ROW_TEXTS(0),
    {kItemTextIdVar, 36, 0, kAlignLeftTop, 2, &g_name[0], MenuClickHandler(NameUpper)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 140, 0, kAlignLeftTop, 2, &g_side[0], nullptr},
    {kItemArea, 2, 1, 20, 18, int32_t(kTextSwapShirts), MenuClickHandler(SwapUpper)},
    {kItemSpecial, 168, 0, 25, 18, MenuSpecialFunction(DrawHabitButton), nullptr},
    {kItemIconVar, 180, 9, kAlignCentre, 2, &g_habit[0], nullptr},
    {kItemArea, 169, 0, 22, 18, -1, MenuClickHandler(HabitBox)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

const MenuItem kLowerRow[] = {
    DESIGNER_ROW_START,
    DESIGNER_ROW_TEXTS(kDesignerUpperRows),
    {kItemTextIdVar, 36, 0, kAlignLeftTop, 2, &g_name[kDesignerUpperRows], MenuClickHandler(NameLower)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 140, 0, kAlignLeftTop, 2, &g_side[kDesignerUpperRows], nullptr},
    {kItemArea, 2, 1, 20, 18, int32_t(kTextSwapShirts), MenuClickHandler(SwapLower)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

#undef DESIGNER_ROW_START
#undef DESIGNER_ROW_TEXTS

const MenuItem kEmptyRow[] = {{kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};

} // namespace

// ---- Geometry ----

void DesignerCellPoint(int16_t row, int16_t column, int16_t* x, int16_t* y) {
    const double c = std::cos(kAngle), s = std::sin(kAngle);
    const double px = 1.675 * (10.0 * row * c - 12.0 * column * s) + 217.0;
    const double py = 335.0 - 0.85 * (10.0 * row * s + 12.0 * column * c) - 93.0;
    *x = int16_t(px);
    *y = int16_t(py);
}

namespace {

struct Back {
    double cu, su, sv, cv;
};
// The sines and cosines are computed once and kept, because DrawDesignerGrid asks for the cell of
// each of the 430 x 217 pixels of the pitch.
const Back& BackTurn() {
    static const Back b = {std::cos(kBackU), std::sin(kBackU), std::sin(kBackV), std::cos(kBackV)};
    return b;
}

} // namespace

bool DesignerPointCell(int16_t x, int16_t y, int16_t* row, int16_t* column) {
    const Back& b = BackTurn();
    // Measured from the pitch's lower left corner, with y counted upwards: 204 is kPitchX and 335
    // is kPitchY + kPitchH.
    const double xp = x - 204, yp = 335 - y;
    const double u = xp * b.cu - yp * b.su + 80.0;
    const double v = xp * b.sv + yp * b.cv - 80.0;
    // Tested before the conversion to int, which cuts towards zero: a slightly negative value
    // would otherwise be taken for row or column 0.
    if (u < 0 || v < 0) return false;
    // A row is about 10.53 units wide and a column about 12.67. The point (228, 248) gives u of
    // about 13.27 and v of about 8.63, which is row 1, column 0, the cell DesignerCellPoint draws
    // there. The outputs are written only on success.
    const int r = int(u * 5 * 3 * kRowFactor), c = int(v * 6 * 3 * kColumnFactor);
    if (r >= kTacticGridRows || c >= kTacticGridColumns) return false;
    *row = int16_t(r);
    *column = int16_t(c);
    return true;
}

// ---- Entries ----

int16_t DesignerEntryWord(const TacticRecord& tactic, int entry, size_t field) {
    return int16_t(LoadU16(tactic.data() + kTacticEntrySize * size_t(entry) + field));
}

void SetDesignerEntryWord(TacticRecord& tactic, int entry, size_t field, int16_t value) {
    StoreU16(tactic.data() + kTacticEntrySize * size_t(entry) + field, uint16_t(value));
}

int16_t DesignerFeed(const TacticRecord& tactic, int entry) {
    const int16_t bits = int16_t(tactic[kTacticEntrySize * size_t(entry) + kTacticFeed] & 31);
    // Extends the sign of the five bits: 31 becomes -1, no feed, while 9 stays 9.
    return bits >= 16 ? int16_t(bits - 32) : bits;
}

void SetDesignerFeed(TacticRecord& tactic, int entry, int16_t feed) {
    uint8_t& low = tactic[kTacticEntrySize * size_t(entry) + kTacticFeed];
    // Only the low five bits change and the upper three keep their value: 0xE3 with feed 5 becomes
    // 0xE5. A feed of -1 is stored as 31.
    low = uint8_t((low & ~31u) | (uint16_t(feed) & 31u));
}

// ---- The custom check ----

bool DesignerCustomCheck() {
    if (HumanTacticNumber >= kFirstCustomTactic) return true;
    int target = -1;
    for (int i = 0; i < kCustomTacticCount && target < 0; ++i)
        if (CustomTacticEmpty(CustomTactics[size_t(i)])) target = i;
    if (target < 0) {
        // Button 0 is No, buttons 1 to kCustomTacticCount are the custom tactics, and an entry
        // with text -1 closes the array. The answer is read as a button index, so answer 3 picks
        // slot 2.
        QuestionButton buttons[kCustomTacticCount + 2] = {};
        buttons[0] = {320, 230, 80, 16, kTextNo, kAlignCentre, 0, 0};
        for (int i = 0; i < kCustomTacticCount; ++i)
            buttons[i + 1] = {int16_t(170 + 100 * (i % 4)),
                              int16_t(260 + 30 * (i / 4)),
                              80,
                              16,
                              FormationName(int16_t(kFirstCustomTactic + i)),
                              kAlignCentre,
                              0,
                              0};
        buttons[kCustomTacticCount + 1] = {0, 0, 0, 0, -1, 0, 0, 0};
        // Font 10 does not exist: the question is asked in the bar's font.
        const int16_t font = CurrentFont;
        SetFont(1);
        const int32_t answer = DoQuestionBox(GetText(kTextOverwrite), 0, buttons);
        SetFont(font);
        if (answer < 1 || answer > kCustomTacticCount) {
            DesignerSelected = -1;
            ClearPick();
            return false;
        }
        target = int(answer - 1);
    }
    TacticRecord& custom = CustomTactics[size_t(target)];
    custom = *DesignerTactic;
    // Reset goes back to the tactic as it was copied, before the edit that called for the copy.
    DesignerSavedCopy = custom;
    HumanTacticNumber = int16_t(kFirstCustomTactic + target);
    DesignerTactic = &custom;
    // Marks the copy as already loaded. Otherwise the next init would load it again, after the
    // edit, and take that edited state as the saved copy.
    DesignerLoadedTactic = HumanTacticNumber;
    return true;
}

// ---- The pitch ----

void LogicalInfusion(int16_t, int16_t, int16_t, int16_t, int16_t) {
    int16_t px = 0, py = 0;
    int32_t buttons = 0;
    ReadPointer(&px, &py, &buttons);
    int16_t row = -1, column = -1;
    const bool inside = px >= kPitchX && px < kPitchX + kPitchW && py >= kPitchY && py < kPitchY + kPitchH;
    const int32_t was = DesignerButtons;
    // Stored before the early return, so that a release outside the pitch is also noted and is not
    // taken for a new one when the pointer comes back.
    DesignerButtons = buttons;
    if (!inside || buttons == was || !DesignerPointCell(px, py, &row, &column) || DesignerTactic == nullptr)
        return;
    if (buttons != 0) {
        DesignerPickRow = row;
        DesignerPickColumn = column;
        return;
    }
    const bool onPick = row == DesignerPickRow && column == DesignerPickColumn;
    const int16_t picked = DesignerPickRow >= 0
                               ? DesignerGrid[size_t(DesignerPickRow)][size_t(DesignerPickColumn)]
                               : int16_t(-1);
    int16_t& cell = DesignerGrid[size_t(row)][size_t(column)];
    bool acted = false;
    // A click with button bit 1. With nobody selected it selects the player in the cell; with a
    // player selected it moves him to an empty cell, or swaps him with the player standing there.
    if ((was & 1) != 0 && onPick) {
        acted = true;
        if (DesignerSelected < 0) {
            if (cell >= 0) {
                DesignerSelected = cell;
            } else if (ResetRunsTo(row, column, -1)) {
                DesignerSelected = -1;
            }
        } else {
            ResetRunsTo(row, column, EntryOf(DesignerSelected, "PositionPlayer()"));
            if (DesignerCustomCheck()) {
                MarkEdit();
                const int16_t there = DesignerGrid[size_t(row)][size_t(column)];
                if (there < 0)
                    PositionPlayer(DesignerSelected, row, column);
                else if (there != DesignerSelected)
                    SwapPlayers(DesignerSelected, there);
            }
            // The selection ends here even if the manager refused the copy or clicked the selected
            // player again.
            DesignerSelected = -1;
        }
    } else if ((was & 1) != 0) {
        // A drag with button bit 1 sets where the player runs. It counts only from a player to an
        // empty cell; a drop on another player does nothing.
        if (picked >= 0 && cell < 0) {
            acted = true;
            if (DesignerCustomCheck()) {
                const int k = EntryOf(picked, "LogicalInfusion():Case 1");
                MarkEdit();
                SetDesignerEntryWord(*DesignerTactic, k, kTacticRunRow, row);
                SetDesignerEntryWord(*DesignerTactic, k, kTacticRunColumn, column);
            }
        }
    } else if ((was & 2) != 0 && !onPick) {
        // A drag with button bit 2 sets whom the player feeds: from shirt 4 to shirt 9, entry 3
        // gets feed 8. Dropped on an empty cell, it removes the feed.
        if (picked >= 0) {
            acted = true;
            if (DesignerCustomCheck()) {
                const int k = EntryOf(picked, "LogicalInfusion():Case 2");
                const int16_t target = DesignerGrid[size_t(row)][size_t(column)];
                MarkEdit();
                SetDesignerFeed(*DesignerTactic, k,
                                target >= 0 ? int16_t(EntryOf(target, "LogicalInfusion():Case 2"))
                                            : int16_t(-1));
            }
        }
    }
    // The flag is set before the custom check is asked, so the screen is also redrawn when the
    // manager refuses.
    if (acted) SetMenuLoopResult(kMenuRedraw);
    ClearPick();
}

void DrawDesignerGrid(int16_t, int16_t, int16_t, int16_t, int16_t) {
    const uint16_t colour = DrawColour;
    // Each screen line is scanned pixel by pixel, and neighbouring pixels of the same colour are
    // joined into one run, so the slanted cells need no polygon drawing.
    for (int16_t y = kPitchY; y < kPitchY + kPitchH; ++y) {
        int16_t start = -1, parity = -1;
        // Draws the open run up to, but not including, end, and does nothing if none is open. It
        // is called at a colour change, on leaving the grid and at the right edge of the line.
        auto flush = [&](int16_t end) {
            if (start < 0) return;
            SetDrawAttribute(2, parity == 0 ? 0x0320 : 0x04C0);
            DoShadedPixelRun(start, y, int16_t(end - start), 25);
            start = -1;
        };
        for (int16_t x = kPitchX; x < kPitchX + kPitchW; ++x) {
            int16_t r = 0, c = 0;
            if (!DesignerPointCell(x, y, &r, &c)) {
                flush(x);
                continue;
            }
            // Neighbouring cells differ in this bit, which makes the checkerboard: cell (2, 3)
            // gives 1 and cell (2, 4) gives 0.
            const int16_t p = int16_t((r ^ c) & 1);
            if (start >= 0 && p != parity) flush(x);
            if (start < 0) {
                start = x;
                parity = p;
            }
        }
        flush(int16_t(kPitchX + kPitchW));
    }
    SetDrawAttribute(2, colour);
}

namespace {

void DrawArrow(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    // DoLine takes a start point and an offset, not two end points.
    DoLine(x0, y0, int16_t(x1 - x0), int16_t(y1 - y0));
    // Without length there is no direction for the barbs. This is the case of a player who makes
    // no run.
    if (x0 == x1 && y0 == y1) return;
    const double angle = std::atan2(double(y1 - y0), double(x1 - x0));
    constexpr double kBarb = 22.5 * 3.14159265358979323846 / 180.0;
    for (double turn : {kBarb, -kBarb}) {
        // The barbs run 10 pixels back from the tip, 22.5 degrees to either side. For an arrow
        // pointing right they are (-9, -4) and (-9, 4).
        const int16_t bx = int16_t(std::lround(-10.0 * std::cos(angle + turn)));
        const int16_t by = int16_t(std::lround(-10.0 * std::sin(angle + turn)));
        DoLine(x1, y1, bx, by);
    }
}

// The figure of a player in his cell; a manager who plays stands as the figure of his playing
// position (1215 + 4 x 13 would be a digit of the clock face), one who does not as none.
int16_t PitchFigure(int16_t p) {
    const int16_t type = TBX_GetPositionType(p);
    // Types 0 to 3 have their figures four icons apart, so type 2 uses 1215 + 8 = 1223.
    if (type >= 0 && type <= 3) return int16_t(kPitchIcon + 4 * type);
    return TBX_GetPlayerTarrowby(p) ? int16_t(kPitchIcon + 4 * SquadPositionType(p)) : kBlankIcon;
}

} // namespace

void DrawDesignerPlayers(int16_t, int16_t, int16_t, int16_t, int16_t) {
    if (DesignerTactic == nullptr) return;
    const TacticRecord& t = *DesignerTactic;
    const uint16_t colour = DrawColour;
    const int16_t textColour = TextColour, font = CurrentFont;
    SetFont(1);
    for (int16_t r = 0; r < kTacticGridRows; ++r) {
        for (int16_t c = 0; c < kTacticGridColumns; ++c) {
            const int16_t p = DesignerGrid[size_t(r)][size_t(c)];
            if (p < 0) continue;
            const int16_t shirt = ShirtOf(p);
            int16_t x = 0, y = 0;
            DesignerCellPoint(r, c, &x, &y);
            DoIcon(x, int16_t(y + 10), PitchFigure(p), kAlignCentreBottom);
            SetDrawAttribute(1, p == DesignerSelected ? 1 : 0);
            DoTextNo(x, int16_t(y - 32), shirt, kAlignCentreBottom);
            // Only shirts 1 to 11 have a tactic entry, so any other player is drawn without run or
            // feed.
            if (shirt < 1 || shirt > 11) continue;
            const int k = shirt - 1;
            int16_t rx = 0, ry = 0;
            DesignerCellPoint(DesignerEntryWord(t, k, kTacticRunRow),
                              DesignerEntryWord(t, k, kTacticRunColumn), &rx, &ry);
            SetDrawAttribute(2, kRunColour);
            DrawArrow(x, y, rx, ry);
            const int16_t feed = DesignerFeed(t, k);
            // Skips -1, no feed, and any other value that is not an entry, since feed is used as
            // an index next.
            if (feed < 0 || feed >= kTacticEntries) continue;
            int16_t fx = 0, fy = 0;
            DesignerCellPoint(DesignerEntryWord(t, feed, kTacticRow),
                              DesignerEntryWord(t, feed, kTacticColumn), &fx, &fy);
            SetDrawAttribute(2, kFeedColour);
            DrawArrow(x, y, fx, fy);
            // The feed icon sits halfway along the arrow, which tells a feed from a run by more
            // than its colour.
            DoIcon(int16_t((x + fx) / 2), int16_t((y + fy) / 2), kFeedIcon, kAlignCentre);
        }
    }
    // Font and both colours are put back because the items after this one rely on them.
    SetFont(font);
    SetDrawAttribute(1, textColour);
    SetDrawAttribute(2, colour);
}

// The init comes first because the items after it read what it fills. The grid stands before the
// players so that the figures lie on top of it, and font and colour items stand before the texts
// they apply to. Each button area for a list is directly followed by its pop-up entry.
const MenuItem TacticsDesignerScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(DesignerInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 2, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, kPitchX, kPitchY, kPitchW, kPitchH, MenuSpecialFunction(DrawDesignerGrid), nullptr},
    {kItemSpecial, kPitchX, kPitchY, kPitchW, kPitchH, MenuSpecialFunction(DrawDesignerPlayers), nullptr},
    {kItemCallbackAnimation, kPitchX, kPitchY, kPitchW, kPitchH, &kPitchAnimation, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextDesigner), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 445, 378, 6, 0, int32_t(kTextFormation), nullptr},
    {kItemTextId, 556, 378, 6, 0, int32_t(kTextTactics), nullptr},
    {kItemTextId, 445, 399, 6, 0, int32_t(kTextReset), nullptr},
    {kItemTextId, 556, 399, 6, 0, int32_t(kTextUndo), nullptr},
    {kItemIcon, 24, 430, kAlignLeftTop, 0, int32_t(kLegendIcon), nullptr},
    {kItemTextId, 242, 424, 9, 0, int32_t(kTextFeeds), nullptr},
    {kItemTextId, 242, 449, 9, 0, int32_t(kTextRuns), nullptr},
    {kItemTextIdVar, 445, 354, 6, 0, &g_formationText, nullptr},
    {kItemTextIdVar, 556, 354, 6, 0, &g_styleText, nullptr},
    {kItemI16, 556, 354, 6, 0, &g_customNumber, nullptr},
    {kItemTextColourVar, 0, 0, 0, 0, &g_toolColour[0], nullptr},
    {kItemTextId, 242, 355, 9, 0, int32_t(kTextCross), MenuClickHandler(ChooseTool<0>)},
    {kItemTextColourVar, 0, 0, 0, 0, &g_toolColour[1], nullptr},
    {kItemTextId, 242, 377, 9, 0, int32_t(kTextShootOnSight), MenuClickHandler(ChooseTool<1>)},
    {kItemTextColourVar, 0, 0, 0, 0, &g_toolColour[2], nullptr},
    {kItemTextId, 242, 399, 9, 0, int32_t(kTextLongBall), MenuClickHandler(ChooseTool<2>)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 207, 346, 35, 18, -1, MenuClickHandler(ChooseTool<0>)},
    {kItemArea, 207, 368, 35, 18, -1, MenuClickHandler(ChooseTool<1>)},
    {kItemArea, 207, 390, 35, 18, -1, MenuClickHandler(ChooseTool<2>)},
    {kItemList, 12, 87, kDesignerUpperRows, 18, kUpperRow, nullptr},
    {kItemList, 12, 321, kDesignerRows - kDesignerUpperRows, 18, kLowerRow, nullptr},
    {kItemArea, 35, 440, 30, 15, -1, MenuClickHandler(ScrollUp)},
    {kItemArea, 35, 460, 30, 15, -1, MenuClickHandler(ScrollDown)},
    {kItemArea, 393, 354, 104, 24, -1, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, DesignerFormationList, nullptr},
    {kItemArea, 504, 354, 104, 24, -1, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, DesignerTacticsList, nullptr},
    {kItemArea, 393, 399, 104, 24, -1, MenuClickHandler(ResetTactic)},
    {kItemArea, 504, 399, 104, 24, -1, MenuClickHandler(UndoLastMove)},
    {kItemArea, 565, 431, 46, 46, int32_t(kTextBackMenu), MenuClickHandler(BackMenu)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

// Its sixteen list rows use a table that ends at once, so the list draws nothing; only the two
// areas below it react to clicks.
const MenuItem TacticsDesignerListScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ListInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 40, 80, 16, 12, kEmptyRow, nullptr},
    {kItemArea, 40, 440, 30, 30, -1, MenuClickHandler(LeaveFrontEnd)},
    {kItemArea, 80, 440, 30, 30, int32_t(kTextBackMenu), MenuClickHandler(BackMenu)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
