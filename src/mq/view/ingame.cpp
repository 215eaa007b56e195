/*
 * Runs the menus of a match: the pause menu, the team changes and the statistics sheet. The Open
 * functions set InGameMenuId and its context, then InGameMenusLoop runs the menu that the id names
 * until it is kInGameNoMenu. Item handlers choose what comes next by changing the id and answering
 * kMenuAnswerLeave, so leaving with the id unchanged opens the same menu again. The pause menu and
 * the sheet are maps built once, whose items hold the addresses of globals here; a refresh
 * function rewrites those globals before each draw. The globals must therefore stay at fixed
 * addresses.
 */
#include "mq/view/ingame.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "database/handover.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "mq/sim/formation.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/replay.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/livecalls.h"
#include "mq/view/menutrace.h"
#include "mq/view/polyman.h"
#include "mq/view/tbmenusys.h"
#include "mq/view/teamchanges.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/tbmenu.h"
#include "predict/teamscreens.h"

// Where the sheet's done item leads in a 3D match: the pause menu when opened from there,
// kInGameNoMenu when opened by OpenTeamSheet.
int16_t MenuReturnId = kInGameNoMenu;
// Page 0 to 4 of kSheet; TeamSheetMenu sets it back to 4 at each opening.
int8_t TeamSheetPage = 4;
// Text id of the help for the column under the pointer, -1 for none.
int16_t TeamSheetHelp = -1;

namespace {

// ---- Shared ----

constexpr int16_t kColourWhite = 0;
constexpr int16_t kColourYellow = 8;
constexpr uint8_t kCentred = kMenuAlignCentre | kMenuAlignMiddle;
constexpr uint8_t kRightTop = kMenuAlignRight | kMenuAlignTop;
constexpr uint8_t kLeftMiddle = kMenuAlignLeft | kMenuAlignMiddle;
constexpr int kSlots = 16;
constexpr int kStarters = 11;
// Must exceed the largest offset that kSheet reads, which is 69.
constexpr size_t kStatsBlock = 80;
// The sheet's names start at x 68 and its first column of figures at 158: a name keeps clear of it.
constexpr int16_t kSheetNameX = 68, kSheetFiguresX = 158;
// 158 - 68 - 6 leaves 84 pixels for a name.
constexpr int32_t kSheetNameWidth = kSheetFiguresX - kSheetNameX - 6;

bool TextMatch() {
    return TextMatchLive != 0;
}

// The mask keeps the result at 0 or 1, fit to index the two-entry arrays.
int16_t Side() {
    return int16_t(MenuTeam & 1);
}

const char* TeamName(int side) {
    return reinterpret_cast<const char*>(GetTeamInfo(GetEnterGameInfo(), side) + kTeamName);
}

// The player slots the sheet lists: the eleven and the substitutes of the match.
int SheetRows() {
    // Read as signed, so a negative count is treated as no substitutes. Five substitutes give 16
    // rows; seven would give 18 and are cut to 16, the number of rows that g_sheet holds.
    const int16_t subs = int16_t(GetU16LE(GetEnterGameInfo() + kInfoNumAvailableSubs));
    const int rows = kStarters + (subs > 0 ? subs : 0);
    return rows > kSlots ? kSlots : rows;
}

// ---- The pause menu ----

enum PauseItemId : int16_t {
    // Each side's three items must stay together and in this order: PauseItem finds the side by
    // the range of the B items, and PauseMenuMap reaches the second and third as first + 1 and
    // first + 2.
    kPauseSubstituteA,
    kPauseTacticsA,
    kPausePerformanceA,
    kPauseSubstituteB,
    kPauseTacticsB,
    kPausePerformanceB,
    kPauseReplay,
    kPauseCamera,
    kPauseLabels,
    kPauseResolution,
    kPauseDetail,
    kPauseHighlights,
    kPauseContinue,
};

constexpr int16_t kBoxW = 194;
constexpr int16_t kBoxH = 31;
// The order in which the camera item cycles. RefreshPauseMenu adds the position in this list to
// text id 1606, so reordering it changes which name is shown.
constexpr std::array<uint16_t, 4> kCameraViews = {6, 7, 8, 5};

PauseMenuTexts g_pause{};
// PauseMenuMap stores this buffer's address, so the text is rewritten in place.
char g_resolutionText[64] = "";
const char* g_teamNames[2] = {"", ""};
int16_t g_nameColour[2] = {kColourWhite, kColourWhite};
int16_t g_under[2] = {0, 0}; // the raised panel under an enabled item
int16_t g_over[2] = {1, 1};  // the panel over a disabled one
int16_t g_subsColour[2] = {kColourWhite, kColourWhite};

// Gives -1 for a view outside the cycle. PauseItem then computes (-1 + 1) % 4 = 0 and starts at
// the first view.
int CameraSlot() {
    for (size_t k = 0; k < kCameraViews.size(); ++k)
        if (CameraViewRecord.View == kCameraViews[k]) return int(k);
    return -1;
}

// Handles events for the whole pause menu. Ids outside the B range count as side 0, which matters
// only to items that belong to a side.
int16_t PauseItem(const MenuEvent& event) {
    MatchStateRecord& m = MatchState;
    const int16_t id = event.AreaId;
    const int16_t team = id >= kPauseSubstituteB && id <= kPausePerformanceB ? 1 : 0;
    const bool human = g_pause.human[size_t(team)] != 0;
    if (id == kPauseSubstituteA || id == kPauseSubstituteB) {
        if (!human) return kMenuAnswerDefault;
        int16_t& request = m.ChangeRequest[size_t(team)];
        // The press flips the request and asks for a redraw, so its colour changes at once; the
        // release decides whether to leave. A request going from 0 to 1 leaves for the match on
        // release, while one going from 1 to 0 keeps the menu up.
        if (event.Type == kMenuPress) {
            request = request != 0 ? 0 : 1;
            InGameMenuId = kInGameNoMenu;
            return kMenuAnswerRedraw;
        }
        if (event.Type != kMenuRelease) return kMenuAnswerDefault;
        if (request != 0) return kMenuAnswerLeave;
        // The request taken back: the pause menu stays, and stays the menu to run, so that its items
        // that reopen it do not leave for the match.
        InGameMenuId = kInGamePauseMenu;
        return kMenuAnswerDefault;
    }
    if (event.Type != kMenuPress) return kMenuAnswerDefault;
    switch (id) {
        case kPauseTacticsA:
        case kPauseTacticsB:
            if (!human) return kMenuAnswerDefault;
            InGameMenuId = kInGameTeamChanges;
            MenuTeam = team;
            return kMenuAnswerLeave;
        case kPausePerformanceA:
        case kPausePerformanceB:
            MenuTeam = team;
            // The sheet's done item reads this to come back to the pause menu.
            MenuReturnId = kInGamePauseMenu;
            InGameMenuId = kInGameTeamSheet;
            return kMenuAnswerLeave;
        case kPauseReplay:
            ReplayViewMode = kReplayFromPauseMenu;
            // With no menu left to run, InGameMenusLoop ends and the match can act on the replay
            // request.
            InGameMenuId = kInGameNoMenu;
            m.ReplayStartRequest = 1;
            return kMenuAnswerLeave;
        case kPauseCamera: {
            // Wraps round: slot 3 goes to (3 + 1) % 4 = 0.
            const int next = (CameraSlot() + 1) % int(kCameraViews.size());
            SetCameraViewNumber(kCameraViews[size_t(next)]);
            ProcessViewPoint(&CameraViewRecord);
            ApplyCameraView(&CameraViewRecord);
            // InGameMenuId still names the pause menu, so the loop runs it again and its static
            // pass draws the match frame in the new view. A redraw alone would bring back the
            // saved page with the old view behind it. Labels and model detail leave for the same
            // reason.
            return kMenuAnswerLeave;
        }
        case kPauseLabels: CycleNamesNumbers(); return kMenuAnswerLeave;
        // Changes only the mode used after the menus, so the frame behind stays valid and a redraw
        // of the text is enough.
        case kPauseResolution: ShiftMenuResolution(1); return kMenuAnswerRedraw;
        case kPauseDetail: CyclePlayerModelDetail(); return kMenuAnswerLeave;
        case kPauseHighlights: {
            uint8_t& flag = GetEnterGameInfo()[kInfoHighlightsOnly];
            flag = flag != 0 ? 0 : 1;
            InGameMenuId = kInGameNoMenu;
            return kMenuAnswerLeave;
        }
        case kPauseContinue: InGameMenuId = kInGameNoMenu; return kMenuAnswerLeave;
        default: return kMenuAnswerDefault;
    }
}

// Appends one pause item as a run of map entries whose order matters: panel, area id, text, key
// hint, then the covering panel. A null under gives a panel that is always raised; null colour,
// key or over leaves out those entries. It expects centred alignment and white text to be in force
// and leaves both so.
void AddPauseItem(std::vector<MenuMapItem>& map, int16_t id, int16_t x, int16_t y, int16_t textId,
                  const char* key, const int16_t* under, const int16_t* colour, const int16_t* over) {
    static constexpr int16_t kRaised = 1;
    map.push_back(MapItem(kMapButton, under ? kMapDataValue : kMapDataNumber, kMapDrawingPass, x, y, kBoxW,
                          kBoxH, under ? MapValue(under) : MapNumber(kRaised)));
    map.push_back(MapItem(kMapAreaId, kMapDataNumber, kMapStaticPass, 0, 0, 0, 0, MapNumber(id)));
    if (colour != nullptr)
        map.push_back(MapItem(kMapFontColour, kMapDataValue, kMapDrawingPass, 0, 0, 0, 0, MapValue(colour)));
    // A negative textId adds no text; the caller then appends its own text entry with PauseItem as
    // handler, and the area id set above still applies to it.
    if (textId >= 0)
        map.push_back(MapItem(kMapText, kMapDataTextId, kMapDrawingPass, x, y, kBoxW, kBoxH,
                              MapNumber(textId), PauseItem));
    // Puts white back so the item's colour does not run on into the entries that follow.
    if (colour != nullptr)
        map.push_back(
            MapItem(kMapFontColour, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, MapNumber(kColourWhite)));
    if (key != nullptr) {
        // Just outside the box's top-left corner, clear of its text.
        map.push_back(
            MapItem(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, MapNumber(kRightTop)));
        map.push_back(MapItem(kMapText, kMapDataString, kMapDrawingPass, int16_t(x - 4), int16_t(y + 2), 0, 0,
                              MapString(key)));
        // Later texts rely on centred alignment, so the hint's right-top setting is undone here.
        map.push_back(
            MapItem(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, MapNumber(kCentred)));
    }
    // Comes last so that the panel of a disabled item is drawn over its text.
    if (over != nullptr)
        map.push_back(
            MapItem(kMapButton, kMapDataValue, kMapDrawingPass, x, y, kBoxW, kBoxH, MapValue(over)));
}

// ---- The statistics sheet ----

// How a column reads the statistics block.
enum class Read : uint8_t { None, U8, S8, I16, Sum, Minutes, Fatigue };
// One column of the sheet: text ids for its header and help, -1 when there is none, and the byte
// offsets it reads from the statistics block. Only Read::Sum uses count.
struct Column {
    int16_t header;
    int16_t help;
    Read read;
    std::array<uint8_t, 4> at;
    uint8_t count;
};
constexpr Column U8(int16_t header, int16_t help, uint8_t at) {
    return {header, help, Read::U8, {at, 0, 0, 0}, 1};
}
constexpr Column S8(int16_t header, int16_t help, uint8_t at) {
    return {header, help, Read::S8, {at, 0, 0, 0}, 1};
}
constexpr Column I16(int16_t header, int16_t help, uint8_t at) {
    return {header, help, Read::I16, {at, 0, 0, 0}, 1};
}
constexpr Column Sum(int16_t header, int16_t help, std::array<uint8_t, 4> at, uint8_t count) {
    return {header, help, Read::Sum, at, count};
}
// Fills the pages that have fewer than eleven columns; its header of -1 is what marks a column as
// empty.
constexpr Column kNoColumn = {-1, -1, Read::None, {0, 0, 0, 0}, 0};
constexpr int kColumns = 11;
constexpr int kPages = 5;
// Column 1 of page 4, which TeamSheetValue gives only for a player who has played outfield.
constexpr size_t kWorkRateColumn = 1;

using Row = std::array<Column, kColumns>;
// Indexed by page and then by column. The pages run in the same order as kPageTexts, and a
// column's position is the area id of its header item.
constexpr std::array<Row, kPages> kSheet = {{
    Row{U8(655, 1406, 60), U8(656, 1407, 59), U8(657, 1408, 62), U8(658, 1409, 52), U8(659, 1410, 53),
        U8(660, 1411, 54), U8(661, 1412, 55), U8(696, 1400, 57), U8(662, 1413, 37), U8(663, 1414, 38),
        U8(978, 1405, 58)},
    Row{U8(664, 1415, 45), U8(665, 1416, 46), S8(666, 1417, 18), Sum(685, 1437, {47, 48, 50, 49}, 4),
        Sum(686, 1438, {47, 48, 0, 0}, 2), U8(687, 1439, 49), U8(667, 1418, 39), S8(975, 1402, 19),
        Sum(668, 1419, {60, 61, 0, 0}, 2), S8(976, 1404, 20), kNoColumn},
    Row{Sum(669, 1420, {37, 38, 0, 0}, 2), U8(670, 1421, 37), S8(977, 1403, 15), U8(971, 1447, 40),
        S8(671, 1422, 16), U8(672, 1423, 41), I16(674, 1427, 21), U8(675, 1426, 28), U8(676, 1425, 29),
        U8(690, 1443, 63), kNoColumn},
    Row{U8(677, 1428, 26), U8(678, 1429, 25), Sum(679, 1430, {43, 44, 0, 0}, 2), U8(680, 1431, 43),
        S8(974, 1401, 17), S8(673, 1424, 14), Sum(681, 1432, {30, 31, 0, 0}, 2), U8(682, 1433, 30),
        U8(683, 1434, 34), kNoColumn, kNoColumn},
    Row{Column{684, 1436, Read::Minutes, {69, 68, 0, 0}, 2}, I16(688, 1440, 6), I16(689, 1441, 8),
        Column{691, 1442, Read::Fatigue, {2, 0, 0, 0}, 1}, I16(692, 1446, 10), kNoColumn, kNoColumn,
        kNoColumn, kNoColumn, kNoColumn, kNoColumn},
}};

// Holds the texts the sheet draws. In a row, cell 0 is the shirt number, cell 1 the name and cell
// k + 2 the figure of column k. TeamSheetMap keeps the addresses of these buffers, so they are
// overwritten and never moved.
struct SheetTexts {
    std::array<std::array<char, 8>, kColumns> headers{};
    std::array<std::array<std::array<char, 24>, kColumns + 2>, kSlots> cells{};
};
SheetTexts g_sheet{};
int16_t g_pageColour[kPages] = {};
int16_t g_sideColour[2] = {};
// The sheet was opened at a stoppage of a 3D match: its side cannot change.
int16_t g_sheetLocked = 0;

// Entering a header sets the help id and leaving clears it. The redraw makes RefreshTeamSheet turn
// the id into text; an empty column has help -1 and so shows none.
int16_t SheetHeaderItem(const MenuEvent& event) {
    const int column = event.AreaId;
    if (event.Type == kMenuEnter) {
        TeamSheetHelp = TeamSheetColumn(TeamSheetPage, column).help;
        return kMenuAnswerRedraw;
    }
    if (event.Type == kMenuLeave) {
        TeamSheetHelp = -1;
        return kMenuAnswerRedraw;
    }
    return kMenuAnswerDefault;
}

int16_t SheetPageItem(const MenuEvent& event) {
    if (event.Type != kMenuRelease) return kMenuAnswerDefault;
    TeamSheetPage = int8_t(event.AreaId);
    return kMenuAnswerRedraw;
}

// The area id is the side, 0 or 1. While the sheet is locked the release is ignored.
int16_t SheetSideItem(const MenuEvent& event) {
    if (event.Type != kMenuRelease || g_sheetLocked != 0) return kMenuAnswerDefault;
    MenuTeam = event.AreaId;
    return kMenuAnswerRedraw;
}

int16_t SheetDoneItem(const MenuEvent& event) {
    if (event.Type != kMenuRelease) return kMenuAnswerDefault;
    // A text match goes from the sheet to the team changes whatever MenuReturnId holds.
    InGameMenuId = TextMatch() ? int16_t(kInGameTeamChanges) : MenuReturnId;
    return kMenuAnswerLeave;
}

const char* g_helpText = "";
const char* g_sideNames[2] = {"", ""};
constexpr std::array<int16_t, kPages> kPageTexts = {41, 608, 970, 610, 654};
// The page buttons 100 wide and 110 apart from 50, about the page's middle: in the match's 16-pixel
// font their names are wider than 70-pixel buttons, and "Possession" would run into "Attacking" even
// 100 apart.
constexpr int16_t kPageX = 50;
// The last button starts at 50 + 4 * 110 = 490 and ends at 590, leaving 50 free on the right as on
// the left.
constexpr int16_t kPageStep = 110;
constexpr int16_t kPageWidth = 100;

// Runs one menu from start to end. The refresh comes before each draw because the map's entries
// read the globals it writes; a result of 1 from TB_MenuLoop ends the menu, another goes round for
// a redraw.
void RunMenuMap(const MenuMapItem* map, void (*refresh)()) {
    TB_StartSetOfMenus();
    TB_MenuInit(map);
    do {
        refresh();
        TB_MenuDraw();
    } while (TB_MenuLoop() != 1);
    TB_MenuUninit();
    TB_EndSetOfMenus();
}

// After the changes menu of a 3D match both sides play their tactics as they now stand.
void ReloadFormations() {
    for (int16_t side = 0; side < 2; ++side) {
        // WorkTactic is one shared working copy, so each side's tactic has to be loaded and used
        // before the next side's replaces it.
        WorkTactic = MatchTactics[size_t(side)];
        ApplyTacticInstructions(side);
        BuildTeamShapes(side);
    }
}

void RunMenus() {
    InGameMenusLoop();
}

} // namespace

// Each pass runs one menu to its end and then looks at InGameMenuId again. A menu that ends
// without changing the id is run again, so a way out to the match must set kInGameNoMenu.
void InGameMenusLoop() {
    while (InGameMenuId != kInGameNoMenu) {
        switch (InGameMenuId) {
            case kInGameTeamChanges:
                TeamChangesMenu();
                // Runs each time the changes menu closes, even when another menu follows.
                ReloadFormations();
                break;
            case kInGameTeamSheet: TeamSheetMenu(); break;
            case kInGamePauseMenu: IG_P_PauseMenu(); break;
            default: FatalError("ERROR: InGameMenusLoop, Default Case hit '%d'\n", InGameMenuId);
        }
    }
}

// MenuTeam is not set, so the sheet opens on the side last used.
void OpenTeamSheet() {
    InGameMenuId = kInGameTeamSheet;
    MenuReturnId = kInGameNoMenu;
    MenuAtStoppage = 0;
    RunMenus();
}

void OpenTeamChangesAtStoppage(int16_t team) {
    InGameMenuId = kInGameTeamChanges;
    // In a 3D match this also locks the side of a sheet opened from here, through g_sheetLocked.
    MenuAtStoppage = 1;
    MenuTeam = team;
    RunMenus();
}

void OpenTeamChanges() {
    InGameMenuId = kInGameTeamChanges;
    MenuAtStoppage = 0;
    RunMenus();
}

void OpenPauseMenu() {
    // Side 1 is chosen whenever it is human, even if side 0 is too.
    MenuTeam = SideIsHuman(1) ? 1 : 0;
    InGameMenuId = kInGamePauseMenu;
    MenuAtStoppage = 0;
    RunMenus();
}

// Recomputes what the pause map points to, before each draw, so a change made by PauseItem shows
// on the next one.
void RefreshPauseMenu() {
    for (int side = 0; side < 2; ++side) {
        const size_t s = size_t(side);
        const bool human = SideIsHuman(side);
        g_pause.human[s] = human ? 1 : 0;
        g_teamNames[s] = TeamName(side);
        g_nameColour[s] = human ? kColourYellow : kColourWhite;
        // Under and over are opposites: a human side gets the raised panel beneath its text, and
        // the other side gets a panel on top of it.
        g_under[s] = human ? 1 : 0;
        g_over[s] = human ? 0 : 1;
        g_subsColour[s] = human && MatchState.ChangeRequest[s] != 0 ? kColourYellow : kColourWhite;
        g_pause.substituteColour[s] = g_subsColour[s];
    }
    // Shows the mode the game goes back to, not the one the menu runs in, so the effect of
    // ShiftMenuResolution is visible. A negative mode falls back to entry 0 to keep the index in
    // range.
    const int16_t mode = GetMenuReturnResolution();
    const GraphicMode& g = GraphicModes[mode >= 0 ? mode : 0];
    std::snprintf(g_resolutionText, sizeof g_resolutionText, "%s  %dx%d", GetText(1602), int(g.width),
                  int(g.height));
    g_pause.resolution = g_resolutionText;
    const int slot = CameraSlot();
    // View 8 is slot 2 and gives text 1608. A view outside the cycle is shown under the first
    // name.
    g_pause.camera = int16_t(1606 + (slot < 0 ? 0 : slot));
    switch (NamesNumbersOption) {
        case 0: g_pause.labels = 1603; break;
        case 1: g_pause.labels = 1604; break;
        case 2: g_pause.labels = 1605; break;
        default: FatalError("ERROR: IG_P_PauseMenu bad NamesNumbersOption '%d'", NamesNumbersOption);
    }
    switch (PlayerModelDetailLevel) {
        case 0: g_pause.detail = 1626; break;
        case 1: g_pause.detail = 1627; break;
        case 2: g_pause.detail = 1628; break;
        default:
            FatalError("ERROR: IG_P_PauseMenu bad PlayerModelDetailLevel '%d'", int(PlayerModelDetailLevel));
    }
}

// Refers to the live record, so its values are those of the last RefreshPauseMenu.
const PauseMenuTexts& PauseMenuShows() {
    return g_pause;
}

void IG_P_PauseMenu() {
    SetMenuTraceScreen(kTracePauseMenu);
    RunMenuMap(PauseMenuMap(), RefreshPauseMenu);
}

// A page or column out of range gives the same -1 ids as an empty column, so callers need to test
// only the header.
SheetColumn TeamSheetColumn(int page, int column) {
    if (page < 0 || page >= kPages || column < 0 || column >= kColumns) return {-1, -1};
    const Column& c = kSheet[size_t(page)][size_t(column)];
    return {c.header, c.help};
}

// Reads one figure from a statistics block. On false the output is unwritten, except that nothing
// is promised about its use; the caller shows a substitute text instead.
bool TeamSheetValue(int page, int column, const uint8_t* stats, bool playedOutfield, int32_t* value) {
    if (page < 0 || page >= kPages || column < 0 || column >= kColumns) return false;
    const Column& c = kSheet[size_t(page)][size_t(column)];
    const auto s8 = [stats](uint8_t at) { return int32_t(int8_t(stats[at])); };
    // Joins two bytes with the low one first and makes the result signed: 0x2C, 0x01 gives 300 and
    // 0xFE, 0xFF gives -2.
    const auto i16 = [stats](uint8_t at) { return int32_t(int16_t(stats[at] | stats[at + 1] << 8)); };
    switch (c.read) {
        case Read::None: return false;
        case Read::U8: *value = stats[c.at[0]]; break;
        case Read::S8: *value = s8(c.at[0]); break;
        case Read::I16:
            if (page == 4 && size_t(column) == kWorkRateColumn && !playedOutfield) return false;
            *value = i16(c.at[0]);
            break;
        case Read::Sum:
            *value = 0;
            // Adds unsigned bytes; count stops the loop before the unused zero offsets, which
            // would otherwise add byte 0 of the block.
            for (uint8_t k = 0; k < c.count; ++k) *value += stats[c.at[k]];
            break;
        case Read::Minutes: *value = s8(c.at[0]) - s8(c.at[1]); break;
        // Scales so that a stored 60 shows as 100 and 45 as 75. Multiplying first matters: in
        // whole numbers 45 / 60 would already be 0.
        case Read::Fatigue: *value = i16(c.at[0]) * 100 / 60; break;
    }
    return true;
}

// Rewrites the texts and colours the sheet's map points to, from the current page, side and help
// id. It runs before each draw, so the item handlers need only change those three.
void RefreshTeamSheet() {
    const int16_t side = Side();
    const int page = TeamSheetPage;
    for (int k = 0; k < kColumns; ++k) {
        const SheetColumn c = TeamSheetColumn(page, k);
        // The buffer holds 7 characters and the terminator, and a longer header is cut.
        std::snprintf(g_sheet.headers[size_t(k)].data(), g_sheet.headers[size_t(k)].size(), "%s",
                      c.header >= 0 ? GetText(c.header) : "");
    }
    g_helpText = TeamSheetHelp >= 0 ? GetText(TeamSheetHelp) : "";
    for (int p = 0; p < kPages; ++p) g_pageColour[p] = p == page ? kColourYellow : kColourWhite;
    for (int s = 0; s < 2; ++s) {
        g_sideColour[s] = s == side ? kColourYellow : kColourWhite;
        g_sideNames[s] = TeamName(s);
    }
    const int rows = SheetRows();
    // Goes over all 16 rows, not just those in use, and blanks each first, so no text from an
    // earlier refresh remains in a row that is now skipped.
    for (int r = 0; r < kSlots; ++r) {
        auto& row = g_sheet.cells[size_t(r)];
        for (auto& cell : row) cell[0] = '\0';
        if (r >= rows || !LiveMatchCallsInstalled()) continue;
        const int16_t slot = int16_t(r);
        const int16_t shirt =
            GetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), side, slot), PlayerStat::Shirt);
        std::snprintf(row[0].data(), row[0].size(), "%d", int(shirt));
        std::snprintf(row[1].data(), row[1].size(), "%s", LiveMatch.GetPlayerName(side, slot));
        // The copy above limits the name to 23 characters; this limits its drawn width to 84
        // pixels.
        FitMenuText(row[1].data(), kSheetNameWidth);
        std::array<uint8_t, kStatsBlock> stats{};
        LiveMatch.FillPlayerMatchStats(stats.data(), side, slot);
        const bool outfield = LiveMatch.HasPlayedOutfield(side, slot) != 0;
        bool played = false;
        // Page 0 counts only players who have been in goal, page 4 anyone who has played, and the
        // other pages only those who have played outfield.
        if (page == 0)
            played = LiveMatch.HasPlayedInGoal(side, slot) != 0;
        else if (page == 4)
            played = LiveMatch.HasPlayed(side, slot) != 0;
        else
            played = outfield;
        for (int k = 0; k < kColumns; ++k) {
            auto& cell = row[size_t(k + 2)];
            // An empty column stays blank, whereas a real column without a value for this player
            // gets text 125 below.
            if (TeamSheetColumn(page, k).header < 0) continue;
            int32_t value = 0;
            if (played && TeamSheetValue(page, k, stats.data(), outfield, &value))
                std::snprintf(cell.data(), cell.size(), "%d", int(value));
            else
                std::snprintf(cell.data(), cell.size(), "%s", GetText(125));
        }
    }
}

// The pointer leads into the live buffer, whose content changes at the next RefreshTeamSheet. A
// row or cell out of range gives an empty text.
const char* TeamSheetCell(int row, int cell) {
    if (row < 0 || row >= kSlots || cell < 0 || cell >= kColumns + 2) return "";
    return g_sheet.cells[size_t(row)][size_t(cell)].data();
}

void TeamSheetMenu() {
    SetMenuTraceScreen(kTraceTeamSheet);
    TB_StartSetOfMenus();
    TB_MenuInit(TeamSheetMap());
    // These are set before the first RefreshTeamSheet, so the page and help of the last opening do
    // not appear.
    TeamSheetPage = 4;
    TeamSheetHelp = -1;
    g_sheetLocked = MenuAtStoppage != 0 && !TextMatch() ? 1 : 0;
    do {
        RefreshTeamSheet();
        TB_MenuDraw();
    } while (TB_MenuLoop() != 1);
    TB_MenuUninit();
    TB_EndSetOfMenus();
}

// Builds the map on the first call and returns the same one afterwards. The vector is not changed
// once built, so the returned pointer stays valid; what varies is reached through the stored
// addresses.
const MenuMapItem* PauseMenuMap() {
    static std::vector<MenuMapItem> map;
    if (!map.empty()) return map.data();
    map.push_back(MapItem(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, MapNumber(kCentred)));
    for (int16_t team = 0; team < 2; ++team) {
        // The two columns are 194 wide, from 120 to 314 and from 326 to 520, so they lie evenly
        // about x 320.
        const int16_t x = team == 0 ? 120 : 326;
        map.push_back(MapItem(kMapFontColour, kMapDataValue, kMapDrawingPass, 0, 0, 0, 0,
                              MapValue(&g_nameColour[team])));
        map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, x, 55, kBoxW, kBoxH,
                              MapStringPointer(&g_teamNames[team])));
        map.push_back(
            MapItem(kMapFontColour, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, MapNumber(kColourWhite)));
        const int16_t first = team == 0 ? kPauseSubstituteA : kPauseSubstituteB;
        AddPauseItem(map, first, x, 90, 1332, team == 0 ? "F1" : "F11", &g_under[team], &g_subsColour[team],
                     &g_over[team]);
        AddPauseItem(map, int16_t(first + 1), x, 125, 261, team == 0 ? "F2" : "F12", &g_under[team], nullptr,
                     &g_over[team]);
        AddPauseItem(map, int16_t(first + 2), x, 160, 243, nullptr, &g_under[team], nullptr, &g_over[team]);
    }
    AddPauseItem(map, kPauseReplay, 223, 195, 126, "F4", nullptr, nullptr, nullptr);
    // Items whose text id changes while the menu is up. The array itself is temporary, but the map
    // keeps only the addresses in g_pause.
    const struct {
        int16_t id, y;
        const int16_t* text;
        const char* key;
    } variable[] = {{kPauseCamera, 230, &g_pause.camera, "F5-F8"},
                    {kPauseLabels, 265, &g_pause.labels, "F3"},
                    {kPauseDetail, 335, &g_pause.detail, nullptr}};
    for (const auto& v : variable) {
        // Passes -1 for the text because the entry after it reads the id through a pointer each
        // time it is drawn.
        AddPauseItem(map, v.id, 223, v.y, -1, v.key, nullptr, nullptr, nullptr);
        map.push_back(MapItem(kMapText, kMapDataTextIdValue, kMapDrawingPass, 223, v.y, kBoxW, kBoxH,
                              MapValue(v.text), PauseItem));
    }
    AddPauseItem(map, kPauseResolution, 223, 300, -1, "F9", nullptr, nullptr, nullptr);
    map.push_back(MapItem(kMapText, kMapDataString, kMapDrawingPass, 223, 300, kBoxW, kBoxH,
                          MapString(g_resolutionText), PauseItem));
    // The bottom pair spans 116 to 310 and 330 to 524, again centred on 320.
    AddPauseItem(map, kPauseHighlights, 116, 393, 550, nullptr, nullptr, nullptr, nullptr);
    AddPauseItem(map, kPauseContinue, 330, 393, 727, nullptr, nullptr, nullptr, nullptr);
    map.push_back(MapEndItem());
    return map.data();
}

// Built once like the pause map, over the buffers of g_sheet and the colour and name globals.
const MenuMapItem* TeamSheetMap() {
    static std::vector<MenuMapItem> map;
    if (!map.empty()) return map.data();
    map.push_back(MapItem(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, MapNumber(kCentred)));
    map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, 320, 50, 0, 0,
                          MapStringPointer(&g_helpText)));
    for (int16_t k = 0; k < kColumns; ++k) {
        // The area id is the column number, which SheetHeaderItem uses to look up the help.
        map.push_back(MapItem(kMapAreaId, kMapDataNumber, kMapStaticPass, 0, 0, 0, 0, MapNumber(k)));
        map.push_back(MapItem(kMapText, kMapDataString, kMapDrawingPass, int16_t(162 + 40 * k), 96, 40, 20,
                              MapString(g_sheet.headers[size_t(k)].data()), SheetHeaderItem));
    }
    map.push_back(MapItem(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, MapNumber(kLeftMiddle)));
    for (int r = 0; r < kSlots; ++r) {
        // The rows run from y 120 to 120 + 16 * 15 = 360 and end at 376, above the page buttons at
        // 390.
        const int16_t y = int16_t(120 + 16 * r);
        const auto& row = g_sheet.cells[size_t(r)];
        map.push_back(
            MapItem(kMapText, kMapDataString, kMapDrawingPass, 12, y, 0, 16, MapString(row[0].data())));
        map.push_back(MapItem(kMapText, kMapDataString, kMapDrawingPass, kSheetNameX, y, 0, 16,
                              MapString(row[1].data())));
        for (int k = 0; k < kColumns; ++k)
            map.push_back(MapItem(kMapText, kMapDataString, kMapDrawingPass, int16_t(kSheetFiguresX + 40 * k),
                                  y, 0, 16, MapString(row[size_t(k + 2)].data())));
    }
    map.push_back(MapItem(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, MapNumber(kCentred)));
    // Applies to the page, side and done items that follow, and is set back to 0 before the end of
    // the map.
    map.push_back(MapItem(kMapButtonStyle, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, MapNumber(1)));
    for (int16_t p = 0; p < kPages; ++p) {
        map.push_back(
            MapItem(kMapFontColour, kMapDataValue, kMapDrawingPass, 0, 0, 0, 0, MapValue(&g_pageColour[p])));
        map.push_back(MapItem(kMapAreaId, kMapDataNumber, kMapStaticPass, 0, 0, 0, 0, MapNumber(p)));
        map.push_back(MapItem(kMapText, kMapDataTextId, kMapDrawingPass, int16_t(kPageX + kPageStep * p), 390,
                              kPageWidth, 16, MapNumber(kPageTexts[size_t(p)]), SheetPageItem));
    }
    for (int16_t side = 0; side < 2; ++side) {
        map.push_back(MapItem(kMapFontColour, kMapDataValue, kMapDrawingPass, 0, 0, 0, 0,
                              MapValue(&g_sideColour[side])));
        map.push_back(MapItem(kMapAreaId, kMapDataNumber, kMapStaticPass, 0, 0, 0, 0, MapNumber(side)));
        // The sides stand at x 70 and 270, and the done item continues the same step of 200 at
        // 470.
        map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, int16_t(70 + 200 * side), 420,
                              100, 20, MapStringPointer(&g_sideNames[side]), SheetSideItem));
    }
    map.push_back(
        MapItem(kMapFontColour, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, MapNumber(kColourWhite)));
    map.push_back(
        MapItem(kMapText, kMapDataTextId, kMapDrawingPass, 470, 420, 100, 20, MapNumber(75), SheetDoneItem));
    map.push_back(MapItem(kMapButtonStyle, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, MapNumber(0)));
    map.push_back(MapEndItem());
    return map.data();
}
