/*
 * Shows one player's career, a season to a row, fourteen rows at a time. On entry HistoryInit
 * reads the career of PlayerOnShow into HistoryBuffer; on each run it also unpacks the entries
 * from HistoryScroll on into column arrays, to which the row template kHistoryRow points. The
 * arrow handlers just move HistoryScroll and ask for a redraw, so they depend on HistoryInit
 * running again to refill the columns. The two pop-up lists stand apart from this and lead to
 * other screens by setting MenuOption.
 */
#include "menus/screens/playerhistory.h"

#include "database/club.h"
#include "database/funcs.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "query/records.h"

std::array<CareerHistoryEntry, kHistoryEntries> HistoryBuffer{};
int16_t HistoryCount = 0;
// Index of the entry in the top row. ScrollDown holds it at HistoryCount - kHistoryRows at most,
// or at 0 when the career fits on one page.
int16_t HistoryScroll = 0;

namespace {

enum : int16_t {
    kTextClub = 173,
    kTextAppearances = 62,
    kTextGoals = 64,
    kTextDash = 125,
    kTextSeason = 554,
    kTextPlayerHistory = 1035,
    kTextOnLoan = 1180,
};

std::array<int16_t, kHistoryRows> g_firstYear{}, g_dash{}, g_secondYear{}, g_goals{}, g_apps{}, g_loan{};
// A club's name runs from x 200 to short of the goals at 300: a longer one of ours gives up its last words.
constexpr int16_t kClubRoom = 300 - 200 - 6;
// Holds the characters of the fitted names; g_club points into it, or is null for an empty row.
std::array<std::array<char, 64>, kHistoryRows> g_clubText{};
std::array<const char*, kHistoryRows> g_club{};
int16_t g_playerName = -1;
const MenuItem* g_header = StandardHeader;

void HistoryInit() {
    // Entry work alone: on a redraw the fetched career and the scroll position must survive, or
    // the arrows would have no effect.
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        g_header = StandardHeader;
        HistoryScroll = 0;
        HistoryBuffer.fill({0xFF, 0xFF, 0, 0, 0, 0});
        const int32_t count =
            PlayerOnShow >= 0 ? TBX_GetPlayerCareerHistory(PlayerOnShow, HistoryBuffer.data()) : 0;
        // The clamp keeps the index of the row loop inside HistoryBuffer; a negative answer counts
        // as an empty career.
        HistoryCount = int16_t(count < 0 ? 0 : (count > kHistoryEntries ? kHistoryEntries : count));
        g_playerName = TBX_GetPlayerTextId(PlayerOnShow);
    }
    for (int16_t r = 0; r < kHistoryRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        const int index = HistoryScroll + r;
        // Rows past the end are blanked, not skipped, so nothing of an earlier player stays in
        // them. With 5 entries, rows 5 to 13 are emptied.
        if (index >= HistoryCount) {
            g_firstYear[i] = g_secondYear[i] = g_goals[i] = g_apps[i] = -32768;
            g_dash[i] = g_loan[i] = -1;
            g_club[i] = nullptr;
            continue;
        }
        const CareerHistoryEntry& e = HistoryBuffer[static_cast<size_t>(index)];
        const int32_t season = CareerEntrySeason(e);
        // Season 0 is 1998 - 1999, so season 3 shows 2001 - 2002.
        g_firstYear[i] = int16_t(1998 + season);
        g_dash[i] = kTextDash;
        g_secondYear[i] = int16_t(1999 + season);
        const int16_t club = HistoryClubTextId(CareerEntryClub(e));
        // Measured in font 1, the font the screen table sets just before the list; the two have to
        // change together.
        FitTextToWidth(club >= 0 ? GetText(club) : "", 1, kClubRoom, g_clubText[i].data(),
                       g_clubText[i].size());
        g_club[i] = g_clubText[i].data();
        g_goals[i] = int16_t(CareerEntryGoals(e));
        g_apps[i] = int16_t(CareerEntryApps(e));
        g_loan[i] = CareerEntryOnLoan(e) ? int16_t(kTextOnLoan) : int16_t(-1);
    }
}

int16_t ScrollUp(MenuHotspot*) {
    if (HistoryScroll > 0) --HistoryScroll;
    return kMenuRedraw;
}
int16_t ScrollDown(MenuHotspot*) {
    ++HistoryScroll;
    // Steps first and takes the step back past the last full page: with 20 entries the limit is 6,
    // so 7 returns to 6.
    if (HistoryScroll > HistoryCount - kHistoryRows) --HistoryScroll;
    if (HistoryScroll < 0) HistoryScroll = 0;
    return kMenuRedraw;
}
int16_t Exit(MenuHotspot*) {
    MenuOption = 4;
    return kMenuLeave;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// Each variable item names the first element and the byte step to the next row's: 2 for the
// int16_t columns, the size of a pointer for g_club.
const MenuItem kHistoryRow[] = {
    {kItemSpecial, 45, -4, 550, 24, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemI16, 90, 0, 7, 2, &g_firstYear[0], nullptr},
    {kItemTextIdVar, 100, 0, 6, 2, &g_dash[0], nullptr},
    {kItemI16, 110, 0, kAlignLeftTop, 2, &g_secondYear[0], nullptr},
    {kItemStringVar, 200, 0, kAlignLeftTop, int16_t(sizeof(const char*)), &g_club[0], nullptr},
    {kItemI16, 300, 0, kAlignLeftTop, 2, &g_goals[0], nullptr},
    {kItemI16, 400, 0, kAlignLeftTop, 2, &g_apps[0], nullptr},
    {kItemTextIdVar, 500, 0, kAlignLeftTop, 2, &g_loan[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// The target is a template argument because the handler's call is not used to tell which entry was
// picked.
template <int16_t Option> int16_t GoTo(PullDownCall*) {
    MenuOption = Option;
    return kPullLeave;
}
constexpr PullDownEntry Entry(int16_t textId, PullDownHandler handler) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), handler, nullptr};
}

} // namespace

const PullDownEntry FixturesListEntries[] = {Entry(1496, GoTo<25>), Entry(161, GoTo<13>),
                                             Entry(1497, GoTo<8>), kPullDownListEnd};
const PullDownEntry ResultsListEntries[] = {Entry(167, GoTo<14>), Entry(546, GoTo<25>), Entry(543, GoTo<32>),
                                            kPullDownListEnd};

int16_t HistoryClubTextId(int32_t club) {
    // The range test comes before the cast to int16_t below. A code that fails both tests gives
    // -1, which HistoryInit shows as an empty name.
    const bool record = club >= 0 && club < kClubNumbers;
    const bool noClub = club == 252 || club == 254 || club == 255;
    if (!record && !noClub) return -1;
    return TBX_GetTeamTextId(TBX_GetClubTeamNumber(int16_t(club)));
}

const MenuItem PlayerHistoryScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(HistoryInit), nullptr},
    // The arrow strip carries its own exit tick: the backdrop without one.
    {kItemBackground, 0, 0, 0, 0, 1, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 100, 70, kAlignLeftTop, 0, int32_t(kTextSeason), nullptr},
    {kItemTextId, 200, 70, kAlignLeftTop, 0, int32_t(kTextClub), nullptr},
    {kItemTextId, 300, 70, kAlignLeftTop, 0, int32_t(kTextGoals), nullptr},
    {kItemTextId, 400, 70, kAlignLeftTop, 0, int32_t(kTextAppearances), nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_playerName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextPlayerHistory), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 100, kHistoryRows, 24, kHistoryRow, nullptr},
    {kItemIcon, 34, 432, kAlignLeftTop, 0, 1210, nullptr},
    {kItemArea, 40, 440, 30, 15, 450, MenuClickHandler(ScrollUp)},
    {kItemArea, 40, 455, 30, 15, 451, MenuClickHandler(ScrollDown)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
