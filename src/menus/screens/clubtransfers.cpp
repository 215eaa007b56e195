// Club Transfers: the club on show's purchases or sales in the transfer log. And the "Tables" history,
// four seasons of one division's final order, which no control reaches.
#include <cstring>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/funcs.h"
#include "database/player.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/screens/archives.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "platform/debug.h"
#include "query/clubhistory.h"
#include "query/dates.h"
#include "query/league.h"

// 1 lists what the club bought; any other value lists what it sold.
int16_t ClubTransfersDirection = 1;
// Nonzero asks ClubTransfersInit for a new list. Entry and the switch set it and
// BuildClubTransferList clears it, so other redraws do not search the log again.
int16_t ClubTransfersRebuild = 1;
// Holds indexes into the transfer log, not players, filled from the front with -1 after the last.
std::array<int16_t, kClubTransferRows> ClubTransferList{};
int16_t TablesDivision = 0;
// How many seasons back the first column lies; the other columns go one season further each.
int16_t TablesPage = 0;
std::array<std::array<int16_t, kTablesRows>, kTablesColumns> TablesNames{};

namespace {

constexpr int16_t kTextSlash = 101;
constexpr int16_t kTextFreeAgent = 789;
constexpr int16_t kTextPlayersBought = 597, kTextPlayersSold = 598;
// On page 6 the four columns lie 6, 7, 8 and 9 seasons back.
constexpr int16_t kTablesLastPage = 6;

// One index across all the arrays makes up one line. The fee is 32 bits wide, so its item steps by
// 4 bytes where the others step by 2.
struct TransferRows {
    std::array<int16_t, kClubTransferRows> day, slash, month, year, player, other;
    std::array<int32_t, kClubTransferRows> fee;
};
TransferRows g_rows{};
int16_t g_sideHead = 595;
int16_t g_directionLabel = kTextPlayersBought;

struct TablesShown {
    std::array<int16_t, kTablesColumns> years{};
    std::array<int16_t, kTablesRows> position{};
};
TablesShown g_tables;

// The list of indexes is kept between passes, but the rows are read from the log again each time,
// after any rebuild, so that heading, label and rows agree on the direction.
void ClubTransfersInit() {
    SetScreenHeader(3);
    if (IsMenuSetEntry() != 0) {
        ClubTransfersDirection = 1;
        ClubTransfersRebuild = 1;
    }
    if (ClubTransfersRebuild != 0) BuildClubTransferList();
    const bool bought = ClubTransfersDirection == 1;
    g_sideHead = bought ? int16_t(595) : int16_t(596);
    g_directionLabel = bought ? kTextPlayersBought : kTextPlayersSold;
    for (int r = 0; r < kClubTransferRows; ++r) {
        const size_t i = size_t(r);
        const int16_t index = ClubTransferList[i];
        // Every field is blanked, as the row may still hold a transfer from the other direction.
        if (index < 0) {
            g_rows.day[i] = g_rows.month[i] = g_rows.year[i] = kItemI16Blank;
            g_rows.slash[i] = g_rows.player[i] = g_rows.other[i] = -1;
            g_rows.fee[i] = INT32_MIN;
            continue;
        }
        const LoggedTransfer t = ReadLoggedTransfer(index);
        g_rows.day[i] = t.day;
        g_rows.slash[i] = kTextSlash;
        // The log's month counts from 0, so 0 is shown as 1.
        g_rows.month[i] = int16_t(t.month + 1);
        g_rows.year[i] = t.year;
        g_rows.player[i] = TBX_GetPlayerTextId(t.player);
        // Shows the other party: the seller for a purchase, the buyer for a sale.
        g_rows.other[i] = LoggedSideTextId(bought ? t.seller : t.buyer);
        g_rows.fee[i] = t.fee;
    }
}

int16_t SwitchDirection(MenuHotspot*) {
    return ClubTransfersSwitch();
}
int16_t ToOffice(MenuHotspot*) {
    return LeaveFor(3);
}

// Runs in full after each click: division and page are reset only on entry, while the names, years
// and positions are always worked out anew.
void TablesInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(2);
        TablesDivision = 0;
        TablesPage = 0;
    }
    // Capped at kTablesRows, the length of the name and position arrays.
    const int16_t size = std::min<int16_t>(TBX_GetDivisionSize(TablesDivision), kTablesRows);
    // The list in TablesScreen gives 0 as its row count and goes by this number, so that a smaller
    // division draws fewer rows.
    SetDefaultListCount(size);
    for (int k = 0; k < kTablesColumns; ++k) {
        // Uses the same distance back, page plus column, as TablesSetVars, which keeps each
        // heading over its own season.
        g_tables.years[size_t(k)] = int16_t(TBX_GetYear() - TablesPage - k);
        TablesSetVars(int16_t(k));
    }
    for (int r = 0; r < kTablesRows; ++r)
        g_tables.position[size_t(r)] = r < size ? int16_t(r + 1) : kItemI16Blank;
}

// The page is left as it is, so the same seasons are shown for the new division.
template <int16_t Division> int16_t PickTablesDivision(MenuHotspot*) {
    TablesDivision = Division;
    return kMenuRedraw;
}
int16_t TablesPageDown(MenuHotspot*) {
    if (TablesPage > 0) --TablesPage;
    return kMenuRedraw;
}
int16_t TablesPageUp(MenuHotspot*) {
    if (TablesPage < kTablesLastPage) ++TablesPage;
    return kMenuRedraw;
}

#define TVAR(field) &g_rows.field[0]
// Number format 2 is set for the fee alone and put back to 0 after it, or the day, month and year
// of the next row would be drawn in it.
const MenuItem kTransferRow[] = {
    {kItemSpecial, 0, 0, 600, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemI16, 10, 0, 5, 2, TVAR(day), nullptr},
    {kItemTextIdVar, 30, 0, 5, 2, TVAR(slash), nullptr},
    {kItemI16, 50, 0, 7, 2, TVAR(month), nullptr},
    {kItemTextIdVar, 55, 0, 5, 2, TVAR(slash), nullptr},
    {kItemI16, 60, 0, 5, 2, TVAR(year), nullptr},
    {kItemTextIdVar, 110, 0, 5, 2, TVAR(player), nullptr},
    {kItemTextIdVar, 260, 0, 5, 2, TVAR(other), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 2, nullptr},
    {kItemI32, 426, 0, 5, 4, TVAR(fee), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef TVAR

#define NAMES(k) &TablesNames[k][0]
const MenuItem kTablesRow[] = {
    {kItemSpecial, 0, 0, 350, 26, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemI16, 0, 0, 5, 2, &g_tables.position[0], nullptr},
    {kItemTextIdVar, 30, 0, 5, 2, NAMES(0), nullptr},
    {kItemTextIdVar, 160, 0, 5, 2, NAMES(1), nullptr},
    {kItemTextIdVar, 290, 0, 5, 2, NAMES(2), nullptr},
    {kItemTextIdVar, 420, 0, 5, 2, NAMES(3), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef NAMES

} // namespace

// Decodes the record by byte offset: 16-bit values at 0, 2, 4, 10, 12 and 14, and a 32-bit one at
// 6. An entry that cannot be used comes back as -1 throughout, so callers need only test the
// player.
LoggedTransfer ReadLoggedTransfer(int16_t index) {
    const TransferLogRecord* r = TBX_GetTransferLogEntry(index);
    if (r == nullptr) return {-1, -1, -1, -1, -1, -1, -1};
    const uint8_t* b = r->data();
    // The log comes with a saved game: a record naming no player is passed over as an empty one.
    const int16_t player = int16_t(LoadU16(b + 4));
    if (player < 0 || player >= int32_t(PlayerTotal)) return {-1, -1, -1, -1, -1, -1, -1};
    return {int16_t(LoadU16(b)),     int16_t(LoadU16(b + 2)),  int16_t(LoadU16(b + 4)),
            int32_t(LoadU32(b + 6)), int16_t(LoadU16(b + 10)), int16_t(LoadU16(b + 12)),
            int16_t(LoadU16(b + 14))};
}

// Numbers from kClubNumbers to 255 stand for no club. Those above 255 are not caught here and are
// looked up as teams.
bool IsNoClubSide(int16_t side) {
    return side >= kClubNumbers && side <= 255;
}

int16_t LoggedSideTextId(int16_t side) {
    if (side < 0) return -1;
    return IsNoClubSide(side) ? kTextFreeAgent : TBX_GetTeamTextId(side);
}

// The flag is cleared first, so a club out of range leaves an empty list and does not ask for a
// rebuild on every pass.
void BuildClubTransferList() {
    ClubTransfersRebuild = 0;
    ClubTransferList.fill(-1);
    if (ClubOnShow < 0 || ClubOnShow >= kClubNumbers) return;
    // The log names its sides by team number, so the club number has to be translated before the
    // comparison.
    const int16_t team = TBX_GetClubTeamNumber(ClubOnShow);
    int found = 0;
    // Takes entries in log order and stops when the rows are full; later matches in the log are
    // then not listed.
    for (int16_t i = 0; i < kTransferLogRecords && found < kClubTransferRows; ++i) {
        const LoggedTransfer t = ReadLoggedTransfer(i);
        if (t.player < 0) continue;
        const int16_t side = ClubTransfersDirection == 1 ? t.buyer : t.seller;
        if (side == team) ClubTransferList[size_t(found++)] = i;
    }
}

// Without the flag, the next pass would show the old list under the new heading.
int16_t ClubTransfersSwitch() {
    ClubTransfersDirection = ClubTransfersDirection == 1 ? int16_t(0) : int16_t(1);
    ClubTransfersRebuild = 1;
    return kMenuRedraw;
}

// Fills one column with the names of the chosen division, by place. The column is cleared first,
// so a season without data stays empty.
void TablesSetVars(int16_t whichvar) {
    if (whichvar < 0 || whichvar >= kTablesColumns)
        FatalError("Wrong whichvar in SetVars() h_mn0 :%d", whichvar);
    std::array<int16_t, kTablesRows>& names = TablesNames[size_t(whichvar)];
    names.fill(-1);
    const int16_t division = TablesDivision;
    const int16_t size = std::min<int16_t>(TBX_GetDivisionSize(division), kTablesRows);
    const int16_t back = int16_t(TablesPage + whichvar); // 0 the season in progress
    // The season in progress has no history row yet, so its order comes from the current table.
    if (back == 0) {
        for (int16_t r = 0; r < size; ++r) {
            const int16_t club = TBX_GetClubAtTablePos(division, r);
            names[size_t(r)] = club >= 0 && club < kClubNumbers ? ClubNameTextId(club) : int16_t(-1);
        }
        return;
    }
    // History row back - 1; a season before the game began has no row.
    const int16_t entry = int16_t(back - 1);
    // With season number 2 there are rows 0 and 1. A column three seasons back asks for row 2 and
    // is left blank.
    if (entry >= TBX_GetSeasonNumber() || entry >= kClubHistoryRows) return;
    int16_t above = 0;
    // A place in the history counts on through the divisions, so the clubs in those above are
    // taken off. With 20 and 24 clubs above, place 47 becomes row 47 - 1 - 44 = 2, the third. The
    // sizes used are the present ones.
    for (int16_t d = 0; d < division; ++d) above = int16_t(above + TBX_GetDivisionSize(d));
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetClubSlot(club) < 0) continue;
        const int16_t place = TBX_GetClubHistoryPlace(entry, club);
        const int16_t row = int16_t(place - 1 - above);
        // A place of 0 means that none is stored. The row test drops clubs that finished in
        // another division and keeps the write inside the array.
        if (place > 0 && row >= 0 && row < size) names[size_t(row)] = ClubNameTextId(club);
    }
}

// The rows are 20 apart from 107, and the button's label changes with the direction through
// g_directionLabel.
const MenuItem ClubTransfersScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ClubTransfersInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, 10, 0, 590, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemTextId, 80, 80, 5, 0, 593, nullptr},
    {kItemTextId, 130, 80, 5, 0, 594, nullptr},
    {kItemTextIdVar, 290, 80, 5, 0, &g_sideHead, nullptr},
    {kItemTextId, 426, 80, 5, 0, 241, nullptr},
    {kItemButtonVar, 240, 440, 165, 30, &g_directionLabel, MenuClickHandler(SwitchDirection)},
    {kItemList, 32, 107, kClubTransferRows, 20, kTransferRow, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// The headings are 130 apart, like the name columns in kTablesRow, so a change to one spacing
// needs the same change in the other.
const MenuItem TablesScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(TablesInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, 10, 0, 539, nullptr},
    {kItemTextId, 30, 36, 9, 0, 1201, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemI16, 100, 60, 5, 0, &g_tables.years[0], nullptr},
    {kItemI16, 230, 60, 5, 0, &g_tables.years[1], nullptr},
    {kItemI16, 360, 60, 5, 0, &g_tables.years[2], nullptr},
    {kItemI16, 490, 60, 5, 0, &g_tables.years[3], nullptr},
    {kItemList, 55, 74, 0, 15, kTablesRow, nullptr},
    {kItemTextId, 122, 460, 10, 0, 175, MenuClickHandler(PickTablesDivision<0>)},
    {kItemTextId, 250, 460, 10, 0, 176, MenuClickHandler(PickTablesDivision<1>)},
    {kItemTextId, 388, 460, 10, 0, 177, MenuClickHandler(PickTablesDivision<2>)},
    {kItemTextId, 506, 460, 10, 0, 178, MenuClickHandler(PickTablesDivision<3>)},
    {kItemArea, 20, 448, 30, 30, -1, MenuClickHandler(TablesPageDown)},
    {kItemArea, 52, 448, 30, 30, -1, MenuClickHandler(TablesPageUp)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
