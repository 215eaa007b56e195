// The post-match table and graphs: one side's players of the match just played, their figures by tab.
#include "menus/screens/postmatch.h"

#include <algorithm>
#include <cstring>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/statbars.h"
#include "season/screenhooks.h"

namespace {

constexpr int16_t kTextDash = 125;
constexpr int16_t kTextDone = 75;
constexpr int16_t kTextShowGraphs = 933;
constexpr int16_t kTextShowStats = 934;
constexpr int16_t kBlankIcon = 2;
constexpr int16_t kIconInjured = 1214;
constexpr int16_t kIconBooked = 1213;
constexpr int16_t kIconSentOff = 1212;
constexpr int16_t kIconStar = 1483;
constexpr int16_t kColourOn = 1;
constexpr int16_t kColourGrey = 9;
// PostMatchFlags packs the state of both screens: bit 0 holds the side, bits 3 to 6 the tab, and
// further bits are the kPostMatch flags that steer RunPostMatchLoop.
constexpr uint8_t kSideBit = 1u << 0;
constexpr int kTabShift = 3;
constexpr uint8_t kTabBits = 0x0F << kTabShift;
// Rows for the starting players; PostMatchRowCount adds the substitutes.
constexpr int kFirstRows = 11;
// MatchLength rounds down to a multiple of this, which takes stoppage time off the minutes.
constexpr int16_t kPeriodMinutes = 30;
// The font every match leaves behind it, as the screens expect.
constexpr int16_t kMatchEndFont = 1;

// PlayerResult offsets the screens read.
constexpr size_t kResPlayer = 10;
constexpr size_t kResFatigue = 12;
constexpr size_t kResWorkRate = 16;
constexpr size_t kResInvolvement = 18;
constexpr size_t kResPerformance = 20;
constexpr size_t kResMinuteOn = 78;
constexpr size_t kResMinuteOff = 79;
constexpr size_t kResInGoal = 83;
constexpr size_t kResOutfield = 85;
constexpr size_t kResCards = 86;
constexpr size_t kResInjury = 87;

// How a figure lies in a player's result entry. The choice matters for bytes that can be negative:
// 255 reads as 255 with U8 and as -1 with S8.
enum class Width : uint8_t { U8, S8, U16 };
struct Part {
    uint8_t at;
    Width width;
};
// A 16-bit figure is returned as signed, so a stored value above 32767 would come out negative.
int16_t Read(const uint8_t* entry, Part p) {
    switch (p.width) {
        case Width::U8: return entry[p.at];
        case Width::S8: return static_cast<int8_t>(entry[p.at]);
        case Width::U16: return static_cast<int16_t>(LoadU16(entry + p.at));
    }
    return 0;
}
// B, S and W build a Part for an unsigned byte, a signed byte and a 16-bit figure at the given
// offset.
constexpr Part B(uint8_t at) {
    return {at, Width::U8};
}
constexpr Part S(uint8_t at) {
    return {at, Width::S8};
}
constexpr Part W(uint8_t at) {
    return {at, Width::U16};
}

// Marks columns that PostMatchCellOf treats by a rule of their own. WorkRate still sums its part
// but is withheld from players who were not outfield; Minutes and Fatigue have no parts and are
// worked out.
enum class Special : uint8_t { None, Minutes, WorkRate, Fatigue };
// One column of the table: the sum of the first count parts, unless special says otherwise.
struct Column {
    int16_t heading;
    int16_t hint;
    std::array<Part, 4> parts;
    uint8_t count;
    Special special = Special::None;
};
// The unused places repeat the first part as filler; count keeps them out of the sum.
constexpr Column C1(int16_t h, int16_t t, Part a) {
    return {h, t, {a, a, a, a}, 1};
}
constexpr Column C2(int16_t h, int16_t t, Part a, Part b) {
    return {h, t, {a, b, a, a}, 2};
}
constexpr Column C4(int16_t h, int16_t t, Part a, Part b, Part c, Part d) {
    return {h, t, {a, b, c, d}, 4};
}

// Only the first columns entries of column are filled; readers must stop there.
struct Tab {
    int16_t label;
    uint8_t columns;
    std::array<Column, kPostMatchColumns> column;
};

// The order is that of the tab numbers held in PostMatchFlags. Some columns share their bytes: in
// the second tab one column sums bytes 57 to 60, the next sums 57 and 58, and the one after shows
// 59 alone.
const std::array<Tab, kPostMatchTabs> kTabs = {{
    {41,
     11,
     {C1(655, 1406, B(70)), C1(656, 1407, B(69)), C1(657, 1408, B(72)), C1(658, 1409, B(62)),
      C1(659, 1410, B(63)), C1(660, 1411, B(64)), C1(661, 1412, B(65)), C1(696, 1400, B(67)),
      C1(662, 1413, B(47)), C1(663, 1414, B(48)), C1(978, 1405, B(68))}},
    {608,
     10,
     {C1(664, 1415, B(55)), C1(665, 1416, B(56)), C1(666, 1417, S(28)),
      C4(685, 1437, B(57), B(58), B(59), B(60)), C2(686, 1438, B(57), B(58)), C1(687, 1439, B(59)),
      C1(667, 1418, B(49)), C1(975, 1402, S(29)), C2(668, 1419, B(70), B(71)), C1(976, 1404, S(30))}},
    {970,
     10,
     {C2(669, 1420, B(47), B(48)), C1(670, 1421, B(47)), C1(977, 1403, S(25)), C1(971, 1447, B(50)),
      C1(671, 1422, S(26)), C1(672, 1423, B(51)), C1(674, 1427, W(31)), C1(675, 1426, B(38)),
      C1(676, 1425, B(39)), C1(690, 1443, B(73))}},
    {610,
     9,
     {C1(677, 1428, B(36)), C1(678, 1429, B(35)), C2(679, 1430, B(53), B(54)), C1(680, 1431, B(53)),
      C1(974, 1401, S(27)), C1(673, 1424, S(24)), C2(681, 1432, B(40), B(41)), C1(682, 1433, B(40)),
      C1(683, 1434, B(44))}},
    {654,
     5,
     {Column{684, 1436, {}, 0, Special::Minutes}, Column{688, 1440, {W(16)}, 1, Special::WorkRate},
      C1(689, 1441, W(18)), Column{691, 1442, {}, 0, Special::Fatigue}, C1(692, 1446, W(20))}},
}};

// ---- What both screens read ----

const uint8_t* Info() {
    return GetEnterGameInfo();
}
int16_t ShownSide() {
    return PostMatchFlags & kSideBit;
}
// Four bits can hold up to 15, so a number beyond the tabs falls back to kTabOther and the result
// can index kTabs.
int16_t CurrentTab() {
    const int16_t tab = static_cast<int16_t>((PostMatchFlags & kTabBits) >> kTabShift);
    return tab < kPostMatchTabs ? tab : static_cast<int16_t>(kTabOther);
}
// The old tab is masked out first, and the side and loop flags in the same byte stay as they are.
// The number must fit in four bits.
void SetTab(int16_t tab) {
    PostMatchFlags = static_cast<uint8_t>((PostMatchFlags & ~kTabBits) | (tab << kTabShift));
}
// A pointer into the match result itself, not a copy. The row has to be below PostMatchRowCount.
const uint8_t* Entry(int side, int row) {
    return GetMatchResultSide(side) + kMatchResultPlayerResults +
           kPlayerResultSize * static_cast<size_t>(row);
}
bool InGoal(const uint8_t* e) {
    return (e[kResInGoal] & 1) != 0;
}
bool Outfield(const uint8_t* e) {
    return (e[kResOutfield] & 1) != 0;
}
// The minutes are read as signed bytes, so a stored 255 means -1.
int16_t MinuteOn(const uint8_t* e) {
    return static_cast<int8_t>(e[kResMinuteOn]);
}
int16_t MinuteOff(const uint8_t* e) {
    return static_cast<int8_t>(e[kResMinuteOff]);
}
const char* TeamName(int side) {
    return reinterpret_cast<const char*>(GetTeamInfo(Info(), side) + kTeamName);
}

// The longest stay on the pitch tells how long the match was, by whole division: a last minute of
// 93 gives 90, and 122 gives 120.
int16_t MatchLength(int side, int16_t rows) {
    int16_t longest = 0;
    for (int r = 0; r < rows; ++r) longest = std::max(longest, MinuteOff(Entry(side, r)));
    return static_cast<int16_t>(longest / kPeriodMinutes * kPeriodMinutes);
}

// What both screens show of the match and the side's rows.
struct Common {
    std::array<int16_t, kPostMatchTabs> tabLabel{};
    std::array<int16_t, kPostMatchTabs> tabColour{};
    // Label of the button that leads to the other screen, and its colour: grey on the tab that has
    // no graphs.
    int16_t buttonLabel = -1;
    int16_t buttonColour = 0;
    // The shown side and its opponent change places with SwitchSide; firstName and secondName keep
    // the order of the match for the score line.
    const char* sideName = "";
    const char* otherName = "";
    const char* firstName = "";
    const char* secondName = "";
    int16_t firstGoals = 0;
    int16_t secondGoals = 0;
    std::array<int16_t, kPostMatchRows> name{};
    std::array<int16_t, kPostMatchRows> shirt{};
    std::array<int16_t, kPostMatchRows> injury{};
    std::array<int16_t, kPostMatchRows> card1{};
    std::array<int16_t, kPostMatchRows> card2{};
    std::array<int16_t, kPostMatchRows> star{};
    // Number of rows in use, for DrawStripes.
    int16_t stripes = 0;
};
// The menu tables of both screens hold addresses inside this object, so it must stay in one place
// for the life of the program.
Common g;

// Entry work of both screens: Done not pressed, the side chosen once a match.
void EnterScreen() {
    // Redraws stop here. The header and the flags below belong to the entry of a screen.
    if (IsMenuSetEntry() == 0) return;
    // Must be cleared before the first click, since RunPostMatchLoop ends as soon as it finds the
    // bit set.
    PostMatchFlags &= static_cast<uint8_t>(~kPostMatchLeave);
    // Going from table to graphs enters a screen again; this bit keeps the side that the user has
    // switched to. RunPostMatchLoop clears it after the match.
    if ((PostMatchFlags & kPostMatchSideChosen) == 0) {
        const bool firstHuman = GetTeamInfo(Info(), 0)[kTeamHumanManaged] != 0;
        // Side 0 when a human manages it, else side 1, also when neither side has a human manager.
        PostMatchFlags = static_cast<uint8_t>((PostMatchFlags & ~kSideBit) | (firstHuman ? 0 : 1));
        PostMatchFlags |= kPostMatchSideChosen;
    }
    SetScreenHeader(2);
}

// Called by both init functions on each run, so a new side or tab shows after a plain redraw.
void FillCommon(int16_t buttonLabel) {
    const int16_t tab = CurrentTab();
    for (int k = 0; k < kPostMatchTabs; ++k) {
        g.tabLabel[static_cast<size_t>(k)] = kTabs[static_cast<size_t>(k)].label;
        g.tabColour[static_cast<size_t>(k)] = k == tab ? kColourOn : 0;
    }
    g.buttonLabel = buttonLabel;
    // Matches ShowGraphs, which refuses to leave the keeping tab.
    g.buttonColour = tab == kTabKeeping ? kColourGrey : 0;
    const int side = ShownSide();
    g.sideName = TeamName(side);
    g.otherName = TeamName(1 - side);
    g.firstName = TeamName(0);
    g.secondName = TeamName(1);
    g.firstGoals = static_cast<int16_t>(LoadU16(GetMatchResultSide(0) + kMatchResultGoals));
    g.secondGoals = static_cast<int16_t>(LoadU16(GetMatchResultSide(1) + kMatchResultGoals));
    // Everything is blanked first, because the loop below writes a name or an icon only where
    // there is one, and another side's marks would otherwise remain.
    g.name.fill(-1);
    g.shirt.fill(kItemI16Blank);
    for (auto* icons : {&g.injury, &g.card1, &g.card2, &g.star}) icons->fill(kBlankIcon);
    const int16_t rows = PostMatchRowCount(Info());
    g.stripes = rows;
    const int16_t best = static_cast<int16_t>(LoadU16(GetMatchResultSide(side) + kMatchResultPlayerOfMatch));
    for (int r = 0; r < rows; ++r) {
        const uint8_t* e = Entry(side, r);
        const auto row = static_cast<size_t>(r);
        const int16_t player = static_cast<int16_t>(LoadU16(e + kResPlayer));
        // A negative number is a row without a player: its name stays blank.
        if (player >= 0) g.name[row] = TBX_GetPlayerTextId(player);
        g.shirt[row] = GetPlayerInfoStat(GetPlayerInfo(Info(), side, r), PlayerStat::Shirt);
        if ((e[kResInjury] & 3) != 0) g.injury[row] = kIconInjured;
        // The top two bits give the cards: 1 is a booking, 2 a booking followed by a sending-off,
        // 3 a sending-off alone. A byte of 0x80 is case 2 and shows both icons.
        switch (e[kResCards] >> 6) {
            case 1: g.card1[row] = kIconBooked; break;
            case 2:
                g.card1[row] = kIconBooked;
                g.card2[row] = kIconSentOff;
                break;
            case 3: g.card1[row] = kIconSentOff; break;
            default: break;
        }
        // The test for a negative number keeps an empty row from matching when no player of the
        // match is recorded as -1.
        if (player >= 0 && player == best) g.star[row] = kIconStar;
    }
}

void DrawStripes() {
    // Shades rows 1, 3, 5 and so on. A row is 16 high and its stripe starts at 104 + 16 * r, eight
    // above the text line of the list at 112.
    for (int16_t r = 1; r < g.stripes; r += 2)
        DoStatPanel(14, static_cast<int16_t>(104 + 16 * r), 610, 16, 75);
}
// Gives DrawStripes the five parameters that a special item's function takes.
void DrawStripesItem(int16_t, int16_t, int16_t, int16_t, int16_t) {
    DrawStripes();
}

// Leaving the menu is not enough, as RunPostMatchLoop would open a screen again; the flag ends the
// loop.
int16_t PressDone(MenuHotspot*) {
    PostMatchFlags |= kPostMatchLeave;
    return kMenuLeave;
}
// Flips bit 0. The redraw runs the init function again, which reads the other side's entries.
int16_t SwitchSide(MenuHotspot*) {
    PostMatchFlags ^= kSideBit;
    return kMenuRedraw;
}
// For items that are there for their text or look and must not react to a click.
int16_t DoNothing(MenuHotspot*) {
    return kMenuStaySkip;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// ---- The table ----

struct Table {
    // The grids are indexed by row, then column. A cell has both a number and a text, and
    // PostMatchCellOf leaves one of them blank, so the two items drawn at one place do not clash.
    std::array<int16_t, kPostMatchColumns> heading{};
    std::array<int16_t, kPostMatchColumns> hint{};
    std::array<std::array<int16_t, kPostMatchColumns>, kPostMatchRows> number{};
    std::array<std::array<int16_t, kPostMatchColumns>, kPostMatchRows> text{};
    std::array<std::array<int16_t, kPostMatchColumns>, kPostMatchRows> colour{};
};
Table t;

void TableInit() {
    EnterScreen();
    FillCommon(kTextShowGraphs);
    const int16_t tab = CurrentTab();
    const Tab& shown = kTabs[static_cast<size_t>(tab)];
    // The tabs have between 5 and 11 columns, so the headings and hints beyond the tab's own must
    // be emptied when the tab changes.
    t.heading.fill(-1);
    t.hint.fill(-1);
    for (int k = 0; k < shown.columns; ++k) {
        t.heading[static_cast<size_t>(k)] = shown.column[static_cast<size_t>(k)].heading;
        t.hint[static_cast<size_t>(k)] = shown.column[static_cast<size_t>(k)].hint;
    }
    for (auto& row : t.number) row.fill(kItemI16Blank);
    for (auto& row : t.text) row.fill(-1);
    for (auto& row : t.colour) row.fill(0);
    const int side = ShownSide();
    const int16_t rows = PostMatchRowCount(Info());
    // Worked out once over the whole side and passed to each cell, because a player's minutes are
    // judged against the length of the match.
    const int16_t length = MatchLength(side, rows);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < shown.columns; ++k) {
            const PostMatchCell cell = PostMatchCellOf(Entry(side, r), tab, k, length);
            t.number[static_cast<size_t>(r)][static_cast<size_t>(k)] = cell.number;
            t.text[static_cast<size_t>(r)][static_cast<size_t>(k)] = cell.text;
            t.colour[static_cast<size_t>(r)][static_cast<size_t>(k)] = cell.colour;
        }
}

void DrawTablePanel(int16_t, int16_t, int16_t, int16_t, int16_t) {
    DoStatPanel(6, 80, 628, 300, 50);
    SetDrawAttribute(2, 0);
    DoBox(6, 80, 628, 300);
}

// The tab number is part of the handler's type, so each button has its own function. The redraw
// refills the table or the graphs, whichever is open.
template <int K> int16_t ChooseTab(MenuHotspot*) {
    SetTab(K);
    return kMenuRedraw;
}
// Sets the flag and leaves; RunPostMatchLoop then opens the graphs because of the flag.
int16_t ShowGraphs(MenuHotspot*) {
    // The keeping tab has no graphs, so the click is ignored.
    if (CurrentTab() == kTabKeeping) return kMenuStaySkip;
    PostMatchFlags |= kPostMatchGraphs;
    return kMenuLeave;
}
int16_t ShowStats(MenuHotspot*) {
    PostMatchFlags &= static_cast<uint8_t>(~kPostMatchGraphs);
    return kMenuLeave;
}

// Byte steps by which a list moves from one row's variable to the next: one element in the per-row
// arrays, a whole row of cells in the grids of Table.
constexpr int16_t kRowStride = static_cast<int16_t>(sizeof(int16_t));
constexpr int16_t kCellStride = static_cast<int16_t>(sizeof(int16_t) * kPostMatchColumns);

constexpr MenuItem End() {
    return {kItemEnd, 0, 0, 0, 0, nullptr, nullptr};
}

// The marks in front of a name, shared by both screens. The second card lies two pixels right of
// and one below the first, so that both can be seen.
#define PM_ROW_MARKS                                                                                         \
    {kItemI16, 12, 0, 11, kRowStride, &g.shirt[0], nullptr},                                                 \
        {kItemIconVar, 124, 0, 9, kRowStride, &g.injury[0], nullptr},                                        \
        {kItemIconVar, 144, 0, 9, kRowStride, &g.card1[0], nullptr},                                         \
        {kItemIconVar, 146, 1, 9, kRowStride, &g.card2[0], nullptr}, {                                       \
        kItemIconVar, 156, 0, 9, kRowStride, &g.star[0], nullptr                                             \
    }

// One cell as three items: the colour, then the number and the text that it applies to. The
// address is that of column k in row 0, and kCellStride takes it down the rows; columns are 34
// pixels apart.
#define PM_CELL(k)                                                                                           \
    {kItemTextColourVar, 0, 0, 0, kCellStride, &t.colour[0][k], nullptr},                                    \
        {kItemI16, 240 + 34 * (k), 0, 11, kCellStride, &t.number[0][k], nullptr}, {                          \
        kItemTextIdVar, 238 + 34 * (k), 0, 11, kCellStride, &t.text[0][k], nullptr                           \
    }

// The colour is set back after the last cell, or the name would take over that cell's grey.
const MenuItem kTableRow[] = {
    PM_ROW_MARKS,
    PM_CELL(0),
    PM_CELL(1),
    PM_CELL(2),
    PM_CELL(3),
    PM_CELL(4),
    PM_CELL(5),
    PM_CELL(6),
    PM_CELL(7),
    PM_CELL(8),
    PM_CELL(9),
    PM_CELL(10),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 22, 0, 9, kRowStride, &g.name[0], nullptr},
    End(),
};

const MenuItem kHeadingColumn[] = {
    {kItemTextIdVar, 240, 0, 7, kRowStride, &t.heading[0], nullptr},
    End(),
};

// The colour item comes before its button, so the tab in force is lit by the value that FillCommon
// put in tabColour.
#define PM_TAB(k)                                                                                            \
    {kItemTextColourVar, 0, 0, 0, 0, &g.tabColour[k], nullptr}, {                                            \
        kItemButtonVar, int16_t(20 + 110 * (k)), 420, 100, 22, &g.tabLabel[k],                               \
            MenuClickHandler(ChooseTab<k>)                                                                   \
    }

// An invisible area over the whole height of column k that carries its hint text.
#define PM_HINT(k)                                                                                           \
    { kItemAreaTextVar, int16_t(232 + 34 * (k)), 88, 30, 300, &t.hint[k], MenuClickHandler(DoNothing) }

// A name of font 2 that would run into what stands beside it is drawn in font 1, centred on the line
// it would have had: x and y its place, right the first pixel it must stay clear of.
void DrawFittingName(int16_t x, int16_t y, const char* name, uint16_t align, int16_t right) {
    constexpr int16_t kGap = 6;
    int16_t w = 0, h2 = 0, h1 = 0;
    SetFont(2);
    GetTextSize(name, &w, &h2);
    // For the alignments whose low two bits are 3, x is the right edge: a name 250 wide at x 240
    // starts at -10 and so fails the test below.
    const int16_t left = (align & 3) == 3 ? static_cast<int16_t>(x - w) : x;
    // Too long means past the screen's left edge or closer than kGap to the neighbour. With a
    // limit of 500 a name at x 320 may be 174 wide.
    if (left < 0 || left + w + kGap > right) {
        SetFont(1);
        GetTextSize(name, &w, &h1);
        // Moves the smaller text down by half the difference in height: with heights of 20 and 14
        // it goes 3 lower.
        y = static_cast<int16_t>(y + (h2 - h1) / 2);
    }
    DoTextAddr(x, y, name, align);
    // Font 2 is restored because the goals of the score line follow in it.
    SetFont(2);
}

// The header's date as it will stand, right-aligned at x 604 in font 1: its left edge.
int16_t DateLeft() {
    // Measures both lines of the date, since the longer one decides, and leaves font 2 set for the
    // caller.
    int16_t w1 = 0, w2 = 0, h = 0;
    SetFont(1);
    GetTextSize(DateLine1, &w1, &h);
    GetTextSize(DateLine2, &w2, &h);
    SetFont(2);
    return static_cast<int16_t>(604 - std::max(w1, w2));
}

// The side's name clear of the first column (the table's headings, the graphs' first axis), the score
// line's names clear of the screen's edge and of the header's date.
template <int16_t SideRight> void DrawNames(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // The side's name is drawn in the highlight colour, and the colour goes back to 0 for the
    // score line.
    SetDrawAttribute(1, kColourOn);
    DrawFittingName(22, 80, g.sideName, 5, SideRight);
    SetDrawAttribute(1, 0);
    DrawFittingName(240, 24, g.firstName, 7, 270);
    DrawFittingName(320, 24, g.secondName, 5, DateLeft());
}

// The font is set before the names and kept for the goals. The argument is the x that the side's
// name must stay clear of: 232 at the table, 193 at the graphs.
#define PM_SCORE_LINE(sideRight)                                                                             \
    {kItemFont, 0, 0, 0, 0, 2, nullptr},                                                                     \
        {kItemSpecial, -1, -1, 0, 0, MenuSpecialFunction(DrawNames<sideRight>), nullptr},                    \
        {kItemTextColour, 0, 0, 0, 0, 0, nullptr}, {kItemI16, 270, 24, 7, 2, &g.firstGoals, nullptr}, {      \
        kItemI16, 290, 24, 5, 2, &g.secondGoals, nullptr                                                     \
    }

} // namespace

// The init item stands first because the items after it read what TableInit fills. Panel and
// stripes precede the texts that lie on them. The opponent's name is placed at 410, 461, the
// middle of the switch button, which has no label of its own.
const MenuItem PostMatchTableScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(TableInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawTablePanel), nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawStripesItem), nullptr},
    PM_SCORE_LINE(232),
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemColumns, 22, 88, kPostMatchColumns, 34, kHeadingColumn, nullptr},
    {kItemList, 22, 112, kPostMatchRows, 16, kTableRow, nullptr},
    PM_TAB(0),
    PM_TAB(1),
    PM_TAB(2),
    PM_TAB(3),
    PM_TAB(4),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 325, 450, 170, 22, -1, MenuClickHandler(SwitchSide)},
    {kItemStringVar, 410, 461, 10, 4, &g.otherName, nullptr},
    {kItemTextColourVar, 0, 0, 0, 0, &g.buttonColour, nullptr},
    {kItemButtonVar, 145, 450, 170, 22, &g.buttonLabel, MenuClickHandler(ShowGraphs)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    PM_HINT(0),
    PM_HINT(1),
    PM_HINT(2),
    PM_HINT(3),
    PM_HINT(4),
    PM_HINT(5),
    PM_HINT(6),
    PM_HINT(7),
    PM_HINT(8),
    PM_HINT(9),
    PM_HINT(10),
    {kItemArea, 570, 436, 40, 40, kTextDone, MenuClickHandler(PressDone)},
    {kItemList, 0, 0, 1, 0, PlainHeader, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 320, 452, 10, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

// ---- The graphs ----

namespace {

constexpr int kGraphs = 4;
// Labels at 0 and at each fifth up to the top.
constexpr int kAxisLabels = 6;
// One label place for each 15 minutes from 0 to 120.
constexpr int kMinuteLabels = 9;
// Places 0 to 2 serve the layout with three graphs, places 3 to 6 the one with four.
constexpr int kFrameIcons = 7;
constexpr int16_t kFrameIcon = 1244;
constexpr int16_t kMinutesFrameIcon = 1245;
constexpr int16_t kOverlayIcon = 1246;
constexpr int16_t kBarThickness = 12;
// Half of kBarThickness, for graphs that put two bars into one player's row.
constexpr int16_t kHalfBar = 6;
constexpr uint8_t kYellow[3] = {240, 240, 0};
constexpr uint8_t kBlue[3] = {41, 134, 226};
constexpr uint8_t kRed[3] = {187, 12, 12};
constexpr uint8_t kGreen[3] = {41, 211, 0};
// Left edges of the graphs, 150 or 112 apart. The axis tables and the icon and title items below
// repeat these distances as numbers, so a change has to be made in all of them.
constexpr std::array<int16_t, 3> kThreeColumns = {193, 343, 493};
constexpr std::array<int16_t, 4> kFourColumns = {193, 305, 417, 529};

// What GraphsInit works out for the tab. The entries of the layout not in use stay blank, since
// the screen table lists the items of both layouts at once.
struct Graphs {
    std::array<int16_t, 7> title{};
    std::array<int16_t, kGraphs> top{};
    std::array<float, kGraphs> scale{};
    std::array<std::array<int16_t, kAxisLabels>, 3> axis3{};
    std::array<std::array<int16_t, kAxisLabels>, 4> axis4{};
    std::array<int16_t, kMinuteLabels> minutes{};
    std::array<int16_t, kFrameIcons> frame{};
    std::array<int16_t, kFrameIcons> overlay{};
};
Graphs gr;

// A segment of a stacked bar: its count, colour and legend label (-1 none).
struct Segment {
    int16_t count;
    // Points at one of the colour constants above, so a Segment owns nothing.
    const uint8_t* rgb;
    int16_t legend;
};

// The column must be one that the tab has; DrawGraph checks that against ColumnsOf before it asks.
int16_t X0(int column) {
    const int16_t tab = CurrentTab();
    const bool four = tab == kTabDefence || tab == kTabAttacking;
    return four ? kFourColumns[static_cast<size_t>(column)] : kThreeColumns[static_cast<size_t>(column)];
}
// The keeping tab gives 0, which stops both GraphsInit and DrawGraph before they use the null
// result of SpecOf.
int16_t ColumnsOf(int16_t tab) {
    if (tab == kTabKeeping) return 0;
    return tab == kTabDefence || tab == kTabAttacking ? 4 : 3;
}

int16_t B8(const uint8_t* e, size_t at) {
    return e[at];
}
// The signed reading of a byte, next to the unsigned one of B8.
int16_t K8(const uint8_t* e, size_t at) {
    return static_cast<int8_t>(e[at]);
}
int16_t W16(const uint8_t* e, size_t at) {
    return static_cast<int16_t>(LoadU16(e + at));
}

// The graphs: title, first top, the measure for the top, the segments of a player's bar.
struct GraphSpec {
    int16_t title;
    int16_t firstTop;
    bool fixed; // top 100, scale 0.9
    // Gives the player's figure that the axis must have room for; null for a fixed graph, where it
    // is not called.
    int16_t (*measure)(const uint8_t* e);
    // Fills out and returns the number of segments. Null means that DrawGraph draws the bars of
    // this graph by its own rules.
    int (*segments)(const uint8_t* e, std::array<Segment, 3>& out);
};

// The list may hold three segments at most, the size of out.
int SegmentsOf(std::array<Segment, 3>& out, std::initializer_list<Segment> list) {
    int n = 0;
    for (const Segment& s : list) out[static_cast<size_t>(n++)] = s;
    return n;
}

const std::array<GraphSpec, 4> kDefenceGraphs = {{
    {43, 20, false, [](const uint8_t* e) { return B8(e, 55); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         // Splits one total into parts that do not overlap: with 10 in byte 55, 7 in byte 56 and 2
         // in byte 28 the segments are 2, 5 and 3. They add up to 10 again, the figure that the
         // measure returns.
         return SegmentsOf(o, {{K8(e, 28), kYellow, 940},
                               {int16_t(B8(e, 56) - K8(e, 28)), kBlue, 941},
                               {int16_t(B8(e, 55) - B8(e, 56)), kRed, 968}});
     }},
    {964, 10, false, [](const uint8_t* e) { return int16_t(B8(e, 57) + B8(e, 58) + B8(e, 59) + B8(e, 60)); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         return SegmentsOf(o, {{B8(e, 60), kBlue, 960},
                               {B8(e, 59), kRed, 961},
                               {int16_t(B8(e, 57) + B8(e, 58)), kYellow, 962}});
     }},
    {935, 5, false, [](const uint8_t* e) { return B8(e, 49); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         // The second part has no legend label, so DrawLegend leaves it out.
         return SegmentsOf(o, {{K8(e, 29), kYellow, 942}, {int16_t(B8(e, 49) - K8(e, 29)), kBlue, -1}});
     }},
    {936, 5, false, [](const uint8_t* e) { return int16_t(B8(e, 70) + B8(e, 71) + B8(e, 73)); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         // Byte 30 is taken out of the sum of bytes 70 and 71 and shown as a part of its own; the
         // three segments together match the measure.
         return SegmentsOf(o, {{K8(e, 30), kYellow, 943},
                               {int16_t(B8(e, 70) + B8(e, 71) - K8(e, 30)), kBlue, 973},
                               {B8(e, 73), kRed, 957}});
     }},
}};

const std::array<GraphSpec, 4> kAttackingGraphs = {{
    {938, 5, false, [](const uint8_t* e) { return int16_t(B8(e, 36) + B8(e, 35)); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         return SegmentsOf(o, {{B8(e, 36), kBlue, 951}, {B8(e, 35), kGreen, 952}});
     }},
    {939, 5, false, [](const uint8_t* e) { return int16_t(B8(e, 53) + B8(e, 54)); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         // Byte 27 is a part of byte 53 and is subtracted from it, so the bar's length stays at 53
         // plus 54.
         return SegmentsOf(o, {{K8(e, 27), kBlue, 953},
                               {int16_t(B8(e, 53) - K8(e, 27)), kGreen, 954},
                               {B8(e, 54), kRed, 966}});
     }},
    {45, 5, false, [](const uint8_t* e) { return int16_t(B8(e, 40) + B8(e, 41)); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         return SegmentsOf(o, {{B8(e, 40), kGreen, 955}, {B8(e, 41), kRed, 967}});
     }},
    {64, 5, false, [](const uint8_t* e) { return int16_t(B8(e, 44) + K8(e, 24)); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         return SegmentsOf(o, {{B8(e, 44), kBlue, 64}, {K8(e, 24), kYellow, 956}});
     }},
}};

const std::array<GraphSpec, 3> kPossessionGraphs = {{
    {44, 20, false, [](const uint8_t* e) { return int16_t(B8(e, 47) + B8(e, 48)); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         return SegmentsOf(o, {{K8(e, 25), kYellow, 944},
                               {int16_t(B8(e, 47) - K8(e, 25)), kBlue, 945},
                               {B8(e, 48), kRed, 969}});
     }},
    {46, 20, false, [](const uint8_t* e) { return std::max(B8(e, 50), B8(e, 51)); },
     [](const uint8_t* e, std::array<Segment, 3>& o) {
         return SegmentsOf(o, {{K8(e, 26), kYellow, 946}, {int16_t(B8(e, 50) - K8(e, 26)), kBlue, 972}});
     }},
    {937, 10, false, [](const uint8_t* e) { return std::max(W16(e, 31), int16_t(B8(e, 38) + B8(e, 39))); },
     nullptr},
}};

const std::array<GraphSpec, 3> kOtherGraphs = {{
    {963, 120, false, [](const uint8_t* e) { return int16_t(static_cast<int8_t>(e[kResMinuteOff])); },
     nullptr},
    {965, 100, true, nullptr, nullptr},
    {243, 100, true, nullptr, nullptr},
}};

// The column has to be below ColumnsOf(tab); the arrays have no check of their own.
const GraphSpec* SpecOf(int16_t tab, int column) {
    switch (tab) {
        case kTabDefence: return &kDefenceGraphs[static_cast<size_t>(column)];
        case kTabAttacking: return &kAttackingGraphs[static_cast<size_t>(column)];
        case kTabPossession: return &kPossessionGraphs[static_cast<size_t>(column)];
        case kTabOther: return &kOtherGraphs[static_cast<size_t>(column)];
        default: return nullptr;
    }
}

// The stacked bar of row r from x: each segment (count x scale - 1) long, drawn where its count is
// above 0, the end line where nothing of a length of 1 follows.
void DrawStackedBar(int16_t x, int16_t y, int16_t thickness, const Segment* segs, int n, float scale) {
    // Kept as a float, so the fractions of the segments add up along the bar and are cut off only
    // when a segment is drawn.
    float start = static_cast<float>(x);
    for (int k = 0; k < n; ++k) {
        // Also passes over negative counts, which the subtractions in the segment functions could
        // give.
        if (segs[k].count <= 0) continue;
        const float length = static_cast<float>(segs[k].count) * scale - 1.0f;
        // The end line closes the bar, so a later segment cancels it, but only one that will be at
        // least a pixel long: at a scale of 1.8 a count of 1 gives 0.8, which is cut to 0 and does
        // not count.
        bool endLine = true;
        for (int j = k + 1; j < n; ++j)
            if (segs[j].count > 0 && static_cast<int>(static_cast<float>(segs[j].count) * scale - 1.0f) >= 1)
                endLine = false;
        DoStatBar(0, static_cast<int16_t>(start), y, static_cast<int16_t>(length), thickness, segs[k].rgb, 1,
                  endLine ? 1 : 0, 1);
        start += length;
    }
}

void DrawSingleBar(int16_t x, int16_t y, int16_t thickness, int16_t length, const uint8_t* rgb) {
    DoStatBar(0, x, y, length, thickness, rgb, 1, 1, 1);
}

void DrawLegend(int16_t x0, const std::array<Segment, 3>& segs, int n) {
    SetFont(0);
    // Counts the labels drawn, not the segments, so a segment without a label leaves no gap
    // between the lines.
    int j = 0;
    for (int k = 0; k < n; ++k) {
        if (segs[static_cast<size_t>(k)].legend < 0) continue;
        DoStatBar(0, static_cast<int16_t>(x0 + 89), static_cast<int16_t>(373 + 10 * j), 7, 7,
                  segs[static_cast<size_t>(k)].rgb, 1, 1, 1);
        DoTextId(static_cast<int16_t>(x0 + 83), static_cast<int16_t>(376 + 10 * j),
                 segs[static_cast<size_t>(k)].legend, 11);
        ++j;
    }
    // The legend uses font 0; what follows expects font 1.
    SetFont(1);
}

void DrawGraph(int column) {
    const int16_t tab = CurrentTab();
    // The screen table has four graph items for each tab, so with three graphs the last one ends
    // here, and on the keeping tab all four do.
    if (column >= ColumnsOf(tab)) return;
    const GraphSpec* graph = SpecOf(tab, column);
    const int side = ShownSide();
    const int16_t rows = PostMatchRowCount(Info());
    const int16_t x0 = X0(column);
    const float scale = gr.scale[static_cast<size_t>(column)];
    const int16_t top = gr.top[static_cast<size_t>(column)];
    std::array<Segment, 3> segs{};
    for (int r = 0; r < rows; ++r) {
        const uint8_t* e = Entry(side, r);
        // The bar is 12 high in a row of 16, and 106 centres it on the text line at 112.
        const auto y = static_cast<int16_t>(106 + 16 * r);
        if (graph->segments != nullptr) {
            const int n = graph->segments(e, segs);
            DrawStackedBar(static_cast<int16_t>(x0 + 2), y, kBarThickness, segs.data(), n, scale);
            // Labels and colours are the same for each player, so the first row's segments do for
            // the legend.
            if (r == 0) DrawLegend(x0, segs, n);
            continue;
        }
        // The possession graph without segments splits the row: the 16-bit figure on top, the
        // stacked pair of bytes 38 and 39 below, both on one scale.
        if (tab == kTabPossession) {
            DrawSingleBar(static_cast<int16_t>(x0 + 2), y, kHalfBar,
                          static_cast<int16_t>(static_cast<float>(W16(e, 31)) * scale), kYellow);
            const Segment lost[2] = {{B8(e, 38), kBlue, 949}, {B8(e, 39), kGreen, 950}};
            DrawStackedBar(static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y + kHalfBar), kHalfBar, lost,
                           2, scale);
        } else if (column == 0) {
            // In whole numbers, with 88 pixels for the top value: 90 minutes at a top of 120 give
            // 66. Unlike the table, the graph does not cut the minutes to the match length.
            const int16_t minutes = static_cast<int16_t>(MinuteOff(e) - MinuteOn(e));
            DrawSingleBar(static_cast<int16_t>(x0 + 1), y, kBarThickness,
                          static_cast<int16_t>(minutes * 88 / top), kGreen);
        } else if (column == 1) {
            // With the fixed scale of 0.9 a value of 100 is 90 pixels long.
            DrawSingleBar(static_cast<int16_t>(x0 + 2), y, kHalfBar,
                          static_cast<int16_t>(static_cast<float>(W16(e, kResWorkRate)) * scale), kBlue);
            DrawSingleBar(static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y + kHalfBar), kHalfBar,
                          static_cast<int16_t>(static_cast<float>(W16(e, kResInvolvement)) * scale), kYellow);
        } else {
            const int16_t performance = W16(e, kResPerformance);
            if (performance > 0)
                DrawSingleBar(static_cast<int16_t>(x0 + 2), y, kBarThickness,
                              static_cast<int16_t>(static_cast<float>(performance) * scale), kGreen);
        }
    }
    // The legends of the graphs drawn without stacked bars.
    if (graph->segments == nullptr) {
        if (tab == kTabPossession) {
            // The counts are fillers, as DrawLegend looks at the colour and the label only.
            const std::array<Segment, 3> legend = {{{1, kYellow, 948}, {1, kBlue, 949}, {1, kGreen, 950}}};
            DrawLegend(x0, legend, 3);
        } else if (column == 1) {
            // The third segment just fills the array; the 2 passed below keeps it out.
            const std::array<Segment, 3> legend = {{{1, kBlue, 958}, {1, kYellow, 959}, {0, kRed, -1}}};
            DrawLegend(x0, legend, 2);
        }
    }
}

// A special item has no room for a column number, so each column gets a function of its own.
template <int K> void DrawGraphItem(int16_t, int16_t, int16_t, int16_t, int16_t) {
    DrawGraph(K);
}

void GraphsInit() {
    EnterScreen();
    FillCommon(kTextShowStats);
    // Blanks all that the tab may not use, so nothing of the other layout or an earlier tab shows
    // through.
    gr.title.fill(-1);
    gr.top.fill(0);
    gr.scale.fill(0.0f);
    for (auto& labels : gr.axis3) labels.fill(kItemI16Blank);
    for (auto& labels : gr.axis4) labels.fill(kItemI16Blank);
    gr.minutes.fill(kItemI16Blank);
    gr.frame.fill(kBlankIcon);
    gr.overlay.fill(kBlankIcon);
    const int16_t tab = CurrentTab();
    const int16_t columns = ColumnsOf(tab);
    const int side = ShownSide();
    const int16_t rows = PostMatchRowCount(Info());
    for (int c = 0; c < columns; ++c) {
        const GraphSpec* graph = SpecOf(tab, c);
        // The top grows from the graph's first value in steps of 5 until the largest figure fits:
        // from 20, a largest figure of 27 gives 30. It never shrinks below the first value, so low
        // figures do not fill the axis.
        int16_t top = graph->firstTop;
        if (!graph->fixed) {
            int16_t largest = 0;
            for (int r = 0; r < rows; ++r) largest = std::max(largest, graph->measure(Entry(side, r)));
            while (top < largest) top = static_cast<int16_t>(top + 5);
        }
        gr.top[static_cast<size_t>(c)] = top;
        // The top value is 90 pixels long: a top of 30 gives a scale of 3, so a count of 4 takes
        // 12 pixels before DrawStackedBar shortens it by one.
        gr.scale[static_cast<size_t>(c)] = graph->fixed ? 0.9f : 90.0f / static_cast<float>(top);
        const bool four = columns == 4;
        gr.title[static_cast<size_t>(four ? 3 + c : c)] = graph->title;
        auto& axis = four ? gr.axis4[static_cast<size_t>(c)] : gr.axis3[static_cast<size_t>(c)];
        // The minutes graph has its own labels and frame; its axis3 entries stay blank.
        const bool minutes = tab == kTabOther && c == 0;
        // The first tops and the step are multiples of 5, so the fifths come out whole: a top of
        // 30 gives 0, 6, 12, 18, 24, 30.
        if (!minutes)
            for (int k = 0; k < kAxisLabels; ++k)
                axis[static_cast<size_t>(k)] = static_cast<int16_t>(top * k / 5);
        const size_t icon = static_cast<size_t>(four ? 3 + c : c);
        gr.frame[icon] = minutes ? kMinutesFrameIcon : kFrameIcon;
        gr.overlay[icon] = kOverlayIcon;
    }
    if (tab == kTabOther) {
        // Places are 15 minutes and 11 pixels apart, so 120 at place 8 stands 88 pixels along,
        // where DrawGraph ends a bar of 120 minutes at the first top. The places in between stay
        // blank.
        gr.minutes[0] = 0;
        gr.minutes[3] = 45;
        gr.minutes[6] = 90;
        gr.minutes[8] = 120;
    }
}

void DrawGraphsPanel(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    DoShadedBox(12, 72, 616, 338, 25);
    DoBox(12, 72, 616, 338);
}

const MenuItem kGraphRow[] = {
    PM_ROW_MARKS,
    {kItemTextIdVar, 22, 0, 9, kRowStride, &g.name[0], nullptr},
    End(),
};
// Offsets from the list's x of 193, equal to the distances in kThreeColumns.
const MenuItem kThreeAxes[] = {
    {kItemI16, 0, 0, 6, kRowStride, &gr.axis3[0][0], nullptr},
    {kItemI16, 150, 0, 6, kRowStride, &gr.axis3[1][0], nullptr},
    {kItemI16, 300, 0, 6, kRowStride, &gr.axis3[2][0], nullptr},
    End(),
};
const MenuItem kFourAxes[] = {
    {kItemI16, 0, 0, 6, kRowStride, &gr.axis4[0][0], nullptr},
    {kItemI16, 112, 0, 6, kRowStride, &gr.axis4[1][0], nullptr},
    {kItemI16, 224, 0, 6, kRowStride, &gr.axis4[2][0], nullptr},
    {kItemI16, 336, 0, 6, kRowStride, &gr.axis4[3][0], nullptr},
    End(),
};
const MenuItem kMinutesAxis[] = {
    {kItemI16, 0, 0, 6, kRowStride, &gr.minutes[0], nullptr},
    End(),
};

#define PM_ICON(k, x, var, align)                                                                            \
    { kItemIconVar, x, 105, align, 2, &gr.var[k], nullptr }

} // namespace

// Lists the frames, axes and titles of both layouts; GraphsInit has blanked those not in use.
// Titles stand 46 right of their graph's left edge. The first tab's button is grey and does
// nothing, because that tab has no graphs, while the other tabs can be changed here.
const MenuItem PostMatchGraphsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(GraphsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawGraphsPanel), nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawStripesItem), nullptr},
    PM_ICON(0, 193, frame, 13),
    PM_ICON(1, 343, frame, 13),
    PM_ICON(2, 493, frame, 13),
    PM_ICON(3, 193, frame, 13),
    PM_ICON(4, 305, frame, 13),
    PM_ICON(5, 417, frame, 13),
    PM_ICON(6, 529, frame, 13),
    PM_ICON(0, 192, overlay, 5),
    PM_ICON(1, 342, overlay, 5),
    PM_ICON(2, 492, overlay, 5),
    PM_ICON(3, 192, overlay, 5),
    PM_ICON(4, 304, overlay, 5),
    PM_ICON(5, 416, overlay, 5),
    PM_ICON(6, 528, overlay, 5),
    PM_SCORE_LINE(193),
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 22, 112, kPostMatchRows, 16, kGraphRow, nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawGraphItem<0>), nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawGraphItem<1>), nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawGraphItem<2>), nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawGraphItem<3>), nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 193, 88, kAxisLabels, 18, kThreeAxes, nullptr},
    {kItemColumns, 193, 88, kAxisLabels, 18, kFourAxes, nullptr},
    {kItemColumns, 193, 88, kMinuteLabels, 11, kMinutesAxis, nullptr},
    {kItemTextIdVar, 239, 88, 14, 2, &gr.title[0], nullptr},
    {kItemTextIdVar, 389, 88, 14, 2, &gr.title[1], nullptr},
    {kItemTextIdVar, 539, 88, 14, 2, &gr.title[2], nullptr},
    {kItemTextIdVar, 239, 88, 14, 2, &gr.title[3], nullptr},
    {kItemTextIdVar, 351, 88, 14, 2, &gr.title[4], nullptr},
    {kItemTextIdVar, 463, 88, 14, 2, &gr.title[5], nullptr},
    {kItemTextIdVar, 575, 88, 14, 2, &gr.title[6], nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, kColourGrey, nullptr},
    {kItemButtonVar, 20, 420, 100, 22, &g.tabLabel[0], MenuClickHandler(DoNothing)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    PM_TAB(1),
    PM_TAB(2),
    PM_TAB(3),
    PM_TAB(4),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButtonVar, 145, 450, 170, 22, &g.buttonLabel, MenuClickHandler(ShowStats)},
    {kItemButton, 325, 450, 170, 22, -1, MenuClickHandler(SwitchSide)},
    {kItemStringVar, 410, 461, 10, 4, &g.otherName, nullptr},
    {kItemArea, 570, 436, 40, 40, kTextDone, MenuClickHandler(PressDone)},
    {kItemList, 0, 0, 1, 0, PlainHeader, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

#undef PM_ROW_MARKS
#undef PM_CELL
#undef PM_TAB
#undef PM_HINT
#undef PM_SCORE_LINE
#undef PM_ICON

// Eleven plus the substitutes allowed, up to the rows that the arrays hold. Loops over the players
// rely on this limit, as they index the arrays of Common and Table with the row.
int16_t PostMatchRowCount(const uint8_t* info) {
    const uint16_t subs = static_cast<uint16_t>(LoadU16(info + kInfoNumAvailableSubs));
    return static_cast<int16_t>(std::min<int>(kPostMatchRows, kFirstRows + subs));
}

// The tab must be a valid index into kTabs; the column may be too high and then gives a blank
// cell. matchLength comes from MatchLength for the same side.
PostMatchCell PostMatchCellOf(const uint8_t* e, int16_t tab, int column, int16_t matchLength) {
    const Tab& shown = kTabs[static_cast<size_t>(tab)];
    PostMatchCell cell{kItemI16Blank, -1, 0};
    if (column >= shown.columns) return cell;
    // Keeping figures need time in goal, the other tab accepts either role, and the remaining tabs
    // need time outfield. A player who does not qualify gets a dash instead of a number.
    const bool shownRow =
        tab == kTabKeeping ? InGoal(e) : (tab == kTabOther ? InGoal(e) || Outfield(e) : Outfield(e));
    const Column& c = shown.column[static_cast<size_t>(column)];
    if (!shownRow || (c.special == Special::WorkRate && !Outfield(e))) {
        cell.text = kTextDash;
    } else if (c.special == Special::Minutes) {
        const int16_t on = MinuteOn(e);
        int16_t m = static_cast<int16_t>(MinuteOff(e) - on);
        // A starter who went off at 93 in a match of 90 shows 90. A player who came on at 60 and
        // stayed to 93 has 33, less than the match, and loses one to show 32. One on from minute 0
        // keeps his full figure, and a stay of 1 is not cut to 0.
        if (m > matchLength)
            m = matchLength;
        else if (m < matchLength && m > 1 && on > 0)
            --m;
        cell.number = m;
    } else if (c.special == Special::Fatigue) {
        // Turns a scale of 60 into a percentage, cut to a whole number: 30 gives 50, and 50 gives
        // 83. Multiplying first keeps the precision.
        cell.number = static_cast<int16_t>(static_cast<int16_t>(LoadU16(e + kResFatigue)) * 100 / 60);
    } else {
        int sum = 0;
        for (int k = 0; k < c.count; ++k) sum += Read(e, c.parts[static_cast<size_t>(k)]);
        cell.number = static_cast<int16_t>(sum);
    }
    // Dashes, zeros and negative numbers are drawn grey. The blank mark is tested by name, so this
    // does not depend on its value.
    if (cell.number == kItemI16Blank || cell.number < 1) cell.colour = kColourGrey;
    return cell;
}

void RunPostMatchLoop() {
    if (!MenuEngineUp()) return;
    SetFont(kMatchEndFont);
    // Each match opens on the table, whatever was shown last.
    PostMatchFlags &= static_cast<uint8_t>(~kPostMatchGraphs);
    do {
        // Returns when a handler leaves the menu. Changing between table and graphs also ends a
        // submenu, and the loop then opens the screen that the graphs flag names; only Done sets
        // the flag that ends it.
        DoSubMenu((PostMatchFlags & kPostMatchGraphs) == 0 ? PostMatchTableScreen : PostMatchGraphsScreen);
    } while ((PostMatchFlags & kPostMatchLeave) == 0);
    // Lets the next match choose its side afresh. The tab bits are not touched, so the last tab is
    // still in force then.
    PostMatchFlags &= static_cast<uint8_t>(~kPostMatchSideChosen);
}

void InstallPostMatchScreens() {
    // Changes one hook in a copy of the present set and stores it, so the hooks that others have
    // installed are kept.
    ScreenHooks hooks = GetScreenHooks();
    hooks.postMatchScreens = RunPostMatchLoop;
    SetScreenHooks(hooks);
}
