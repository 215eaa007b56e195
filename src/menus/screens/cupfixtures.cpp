// Cup codes: cup c's round k is played under 5 + 16c + k, and its second leg or replay under that + 8.
#include "menus/screens/cupfixtures.h"

#include "database/funcs.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "query/dates.h"
#include "query/nation.h"
#include "query/records.h"

// The arrows decide from CupSecondCode, not from this code, which way to step, so the flag must be
// 1 exactly while a second code is on show.
int16_t CupScreenCode = 5;
int16_t CupLowCode = 5;
int16_t CupLastCode = 12;
int16_t CupSecondCode = 0;
int16_t CupTopRow = 0;
int16_t CupFixtureCount = 0;
std::array<int16_t, kCupFixtureListSize> CupFixtureList{};
// The clubs behind the visible rows, -1 where a row is empty. The names on screen are text ids, so
// a click needs these to find its club.
std::array<int16_t, kCupRows> CupRowHome{};
std::array<int16_t, kCupRows> CupRowAway{};
// The value 1 opens the screen at code 102. EnterCupScreen clears it, so it holds for one entry.
uint16_t CupOpensChampLeague = 0;
int16_t CupChosenLowCode = -1;
std::array<int16_t, 7> CupLabels{};
CupRowValues CupRows{};
int16_t CupMessage = -1;
CupResultsListState CupResultsList{};
CupRowValues CupResultsRows{};

namespace {

constexpr int16_t kTextDash = 125;
constexpr int16_t kTextVs = 152;
constexpr int16_t kTextNotDrawnYet = 1480;
constexpr int16_t kTextNoReplays = 1481;
constexpr int16_t kTextNoResults = 160;
constexpr int16_t kTextCups = 163;
constexpr int16_t kTextResults = 538;
constexpr int16_t kTextDomestic = 540;
constexpr int16_t kTextEuropean = 541;
constexpr int16_t kTextDone = 75;
// Cup 6, round 1: 5 + 16 * 6 + 1 = 102.
constexpr int16_t kChampLeagueKnockOut = 102;
constexpr int16_t kChampLeagueScreen = 64;
constexpr int16_t kFixtureCount = 3400;
constexpr uint16_t kIconRoundArrows = 1561;
// Bytes from one row's value to the next. The row arrays hold int16_t, so another element type
// would need another stride.
constexpr int16_t kStride = 2;

CompetitionTexts g_texts{-1, -1, -1};
CompetitionTexts g_listTexts{-1, -1, -1};
std::array<int16_t, kCupRows> g_listHome{}, g_listAway{};

// FillRow writes only rows that have a fixture, and no goals for a tie still to come, so without
// this the values of the round shown before would stay. Goals get the blank marker because 0 is a
// real score.
void ClearRows(CupRowValues& rows) {
    rows.home.fill(-1);
    rows.away.fill(-1);
    rows.middle.fill(-1);
    rows.homeGoals.fill(kItemI16Blank);
    rows.awayGoals.fill(kItemI16Blank);
}

// Row r of a list from fixture f: the score once its day is past.
void FillRow(CupRowValues& rows, int r, int16_t f, std::array<int16_t, kCupRows>& home,
             std::array<int16_t, kCupRows>& away, bool alwaysScore) {
    home[size_t(r)] = int16_t(TBX_GetFixtureHome(f));
    away[size_t(r)] = int16_t(TBX_GetFixtureAway(f));
    rows.home[size_t(r)] = ClubNameTextId(home[size_t(r)]);
    rows.away[size_t(r)] = ClubNameTextId(away[size_t(r)]);
    // Strictly before today: a tie dated today still shows no goals. The Results list passes
    // alwaysScore because it has already dropped the fixtures not yet past.
    if (alwaysScore || TBX_GetFixtureDayNo(f) < TBX_GetDayNo()) {
        rows.homeGoals[size_t(r)] = int16_t(TBX_GetFixtureHomeGoals(f));
        rows.awayGoals[size_t(r)] = int16_t(TBX_GetFixtureAwayGoals(f));
        rows.middle[size_t(r)] = kTextDash;
    } else {
        rows.middle[size_t(r)] = kTextVs;
    }
}

// The second code of the round that lies rounds - 1 after lowCode: 21 with 5 rounds gives 21 + 5 -
// 1 + 8 = 33.
int16_t LastSecondCode(int16_t lowCode, int16_t cup) {
    return int16_t(lowCode + TBX_GetCupRounds(cup) - 1 + 8);
}

// The entry part sets the cup and round once; the build runs on every pass. The handlers below
// therefore only change the state and ask for a redraw.
void CupInit() {
    if (IsMenuSetEntry() != 0) EnterCupScreen();
    BuildCupScreen();
}

int16_t CupUp(MenuHotspot*) {
    if (CupTopRow > 0) --CupTopRow;
    return kMenuRedraw;
}
// Steps first, then clamps so that the last page stays full: with 20 ties and 15 rows the top row
// ends at 5, since 6 + 15 is past 20.
int16_t CupDown(MenuHotspot*) {
    ++CupTopRow;
    if (CupTopRow + kCupRows > CupFixtureCount)
        CupTopRow = CupFixtureCount < kCupRows ? int16_t(0) : int16_t(CupFixtureCount - kCupRows);
    return kMenuRedraw;
}
int16_t RoundLeft(MenuHotspot*) {
    return CupRoundLeft();
}
int16_t RoundRight(MenuHotspot*) {
    return CupRoundRight();
}
int16_t HomeClick(MenuHotspot* h) {
    return ShowClubSquad(CupRowHome[h->row % kCupRows]);
}
int16_t AwayClick(MenuHotspot* h) {
    return ShowClubSquad(CupRowAway[h->row % kCupRows]);
}
int16_t ToOffice(MenuHotspot*) {
    return LeaveFor(3);
}

// Cup 6 does not go through ChooseCup like cups 4 and 5: this sets the next menu itself and leaves
// the cup screen.
int16_t PickChampLeague(PullDownCall*) {
    MenuOption = kChampLeagueScreen;
    return kPullLeave;
}

constexpr const PullDownEntry* kDomesticFour = DomesticCupLists<ChooseCup>::four;
constexpr const PullDownEntry* kDomesticThree = DomesticCupLists<ChooseCup>::three;
const PullDownEntry kEuropean[] = {CupLabelEntry(4, PickCupThrough<ChooseCup, 4>),
                                   CupLabelEntry(5, PickCupThrough<ChooseCup, 5>),
                                   CupLabelEntry(6, PickChampLeague), kPullDownListEnd};

#define CUPROW(rows, field) &rows.field[0]
// One row of ties, repeated by the list item that names it. Each column is bound to the first
// element of its array. The cup screen and the Results list share the layout but pass their own
// arrays and click handlers, as each keeps its own clubs behind the rows.
#define TIE_ROW(SET, rows, stripeY, middleType, homeClick, awayClick)                                        \
    const MenuItem SET[] = {                                                                                 \
        {kItemFont, 0, 0, 0, 0, 1, nullptr},                                                                 \
        {kItemSpecial, 30, stripeY, 600, 20, MenuSpecialFunction(DrawRowStripe), nullptr},                   \
        {kItemTextIdVar, 300, 0, 7, kStride, CUPROW(rows, home), MenuClickHandler(homeClick)},               \
        {kItemI16, 320, 0, 7, kStride, CUPROW(rows, homeGoals), nullptr},                                    \
        {middleType, 330, 0, 6, kStride, CUPROW(rows, middle), nullptr},                                     \
        {kItemI16, 340, 0, 5, kStride, CUPROW(rows, awayGoals), nullptr},                                    \
        {kItemTextIdVar, 360, 0, 5, kStride, CUPROW(rows, away), MenuClickHandler(awayClick)},               \
        {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},                                                            \
    }

TIE_ROW(kCupRow, CupRows, -2, kItemTextIdVar, HomeClick, AwayClick);

// ---- Cups chooser ----

int16_t g_chooserTitle = -1;
// The choice has to travel in CupChosenLowCode, because EnterCupScreen sets CupLowCode anew and
// would otherwise fall back to cup 0. Cup 3 is refused for a nation other than 0, where its label
// is -1.
template <int16_t Cup> int16_t ChooseFromList(MenuHotspot*) {
    if (Cup == 3 && TBX_GetNation() != 0) return kMenuStaySkip;
    CupLowCode = CupFirstCode(Cup);
    CupChosenLowCode = CupLowCode;
    return LeaveFor(25);
}
void ChooserInit() {
    if (IsMenuSetEntry() != 0) SetCupLabels();
    g_chooserTitle = kTextCups;
}

// ---- Results list ----

void ResultsInit() {
    if (IsMenuSetEntry() != 0) EnterCupResultsList();
    BuildCupResultsList();
}
int16_t ResultsUp(MenuHotspot*) {
    if (CupResultsList.topRow > 0) --CupResultsList.topRow;
    return kMenuRedraw;
}
// With fewer results than rows, count - 15 is negative, hence the last test: 10 results take the
// top row to 1, then -5, then 0.
int16_t ResultsDown(MenuHotspot*) {
    CupResultsList.topRow = int16_t(CupResultsList.topRow + 1);
    if (CupResultsList.topRow > CupResultsList.count - kCupRows)
        CupResultsList.topRow = int16_t(CupResultsList.count - kCupRows);
    if (CupResultsList.topRow < 0) CupResultsList.topRow = 0;
    return kMenuRedraw;
}
int16_t ResultsHomeClick(MenuHotspot* h) {
    return ShowClubSquad(g_listHome[h->row % kCupRows]);
}
int16_t ResultsAwayClick(MenuHotspot* h) {
    return ShowClubSquad(g_listAway[h->row % kCupRows]);
}
int16_t g_resultsMessage = -1;
TIE_ROW(kResultsRow, CupResultsRows, 0, kItemTextIdVar, ResultsHomeClick, ResultsAwayClick);
#undef TIE_ROW
#undef CUPROW

} // namespace

// Cup 2 gives 37 and cup 4 gives 5 + 64 + 1 = 70. EnterCupScreen gets the cup back by (code - 5) /
// 16, which the extra 1 does not disturb: 65 / 16 = 4.
int16_t CupFirstCode(int16_t cup) {
    // The continental cups 4 and 5 have no round 0.
    return int16_t(5 + 16 * cup + (cup == 4 || cup == 5 ? 1 : 0));
}

// The chooser's rows and the pop-up lists of both this screen and the cup run point at these
// elements, so they have to be filled before those are drawn.
void SetCupLabels() {
    for (int16_t c = 0; c < 7; ++c) CupLabels[size_t(c)] = TBX_GetCupNameTextId(c);
    if (TBX_GetNation() != 0) CupLabels[3] = -1;
}

// A Champions League request comes before the chooser's choice, and cup 0 is the fallback. Both
// requests are cleared at the end, even one that was passed over, so neither leaks into a later
// entry.
void EnterCupScreen() {
    SetScreenHeader(2);
    CupTopRow = 0;
    CupSecondCode = 0;
    if (CupOpensChampLeague == 1) {
        CupScreenCode = CupLowCode = kChampLeagueKnockOut;
        CupLastCode = int16_t(TBX_GetCupRounds(6) + 108);
    } else if (CupChosenLowCode >= 5) {
        // The cups chooser's cup.
        CupScreenCode = CupLowCode = CupChosenLowCode;
        const int16_t cup = int16_t((CupLowCode - 5) / 16);
        CupLastCode = LastSecondCode(CupFirstCode(cup), cup);
    } else {
        CupScreenCode = CupLowCode = 5;
        CupLastCode = int16_t(TBX_GetCupRounds(0) + 12);
    }
    CupOpensChampLeague = 0;
    CupChosenLowCode = -1;
}

// Collects the ties of CupScreenCode afresh, then fills the rows from CupTopRow on. CupDown and
// CupRoundRight test the CupFixtureCount of this pass on the next click.
void BuildCupScreen() {
    g_texts = GetCompetitionTexts(CupScreenCode);
    CupFixtureCount = 0;
    // A list of 250 is room for every tie of a round; more are not listed.
    for (int16_t f = 0; f < kFixtureCount && CupFixtureCount < kCupFixtureListSize; ++f)
        if (TBX_GetFixtureComp(f) == CupScreenCode) CupFixtureList[size_t(CupFixtureCount++)] = f;
    ClearRows(CupRows);
    CupRowHome.fill(-1);
    CupRowAway.fill(-1);
    for (int r = 0; r < kCupRows && CupTopRow + r < CupFixtureCount; ++r)
        FillRow(CupRows, r, CupFixtureList[size_t(CupTopRow + r)], CupRowHome, CupRowAway, false);
    CupMessage =
        CupFixtureCount == 0 ? (CupSecondCode == 0 ? kTextNotDrawnYet : kTextNoReplays) : int16_t(-1);
    SetCupLabels();
}

// Visits each round's first code and then its second, by +8 and -7: 5, 13, 6, 14, 7. An empty
// second code can be passed, since a round may have no replays.
int16_t CupRoundRight() {
    if (CupSecondCode == 0) {
        // A round not yet drawn cannot be passed.
        if (CupFixtureCount == 0) return kMenuRedraw;
        CupScreenCode = int16_t(CupScreenCode + 8);
        CupSecondCode = 1;
    } else {
        // CupLastCode is a second code, so the end needs testing only in this branch. For cup 0
        // with 5 rounds it is 17.
        if (CupScreenCode == CupLastCode) return kMenuRedraw;
        CupScreenCode = int16_t(CupScreenCode - 7);
        CupSecondCode = 0;
    }
    CupTopRow = 0;
    return kMenuRedraw;
}

// The same walk backwards, by -8 and +7: 14, 6, 13, 5.
int16_t CupRoundLeft() {
    if (CupSecondCode == 1) {
        CupScreenCode = int16_t(CupScreenCode - 8);
        CupSecondCode = 0;
    } else if (CupScreenCode - 1 + 8 < CupLowCode + 8) {
        // The test above comes down to CupScreenCode <= CupLowCode: no round lies before this one.
        // The list stays the same, so the top row is kept.
        CupScreenCode = CupLowCode;
        if (CupLowCode == kChampLeagueKnockOut) return LeaveFor(kChampLeagueScreen);
        return kMenuRedraw;
    } else {
        CupScreenCode = int16_t(CupScreenCode + 7);
        CupSecondCode = 1;
    }
    CupTopRow = 0;
    return kMenuRedraw;
}

void ChooseCup(int16_t cup) {
    CupScreenCode = CupLowCode = CupFirstCode(cup);
    CupLastCode = LastSecondCode(CupLowCode, cup);
    CupSecondCode = 0;
}

// Starts on codes 5 .. 12, the first codes of cup 0. The rebuild flag has to be set here, or the
// build would keep the list of an earlier visit.
void EnterCupResultsList() {
    SetScreenHeader(2);
    CupResultsList.secondLeg = 0;
    CupResultsList.lowCode = 5;
    CupResultsList.highCode = 12;
    CupResultsList.topRow = 0;
    CupResultsList.count = 0;
    CupResultsList.rebuild = 1;
}

// Scans and sorts only when rebuild is set; scrolling just refills the 15 rows from the stored
// list. Whatever changes the code range must therefore set rebuild too.
void BuildCupResultsList() {
    CupResultsListState& s = CupResultsList;
    ClearRows(CupResultsRows);
    g_listHome.fill(-1);
    g_listAway.fill(-1);
    if (s.rebuild != 0) {
        const int16_t today = TBX_GetDayNo();
        s.count = 0;
        for (int16_t f = 0; f < kFixtureCount; ++f) {
            const int32_t code = TBX_GetFixtureComp(f);
            // The list has 3400 places, one for each fixture number scanned, so the count needs no
            // bound even if all of them match.
            if (code >= s.lowCode && code <= s.highCode && TBX_GetFixtureDayNo(f) < today)
                s.list[size_t(s.count++)] = f;
        }
        SortFixturesByDay(std::span<int16_t>(s.list.data(), size_t(s.count)), false);
        s.rebuild = 0;
    }
    for (int r = 0; r < kCupRows && s.topRow + r < s.count; ++r)
        FillRow(CupResultsRows, r, s.list[size_t(s.topRow + r)], g_listHome, g_listAway, true);
    g_resultsMessage = s.count == 0 ? kTextNoResults : int16_t(-1);
    // The name comes from the range and so stands even without results. Round and leg are taken
    // from the first fixture after sorting, and describe that one rather than the whole list.
    g_listTexts = GetCompetitionTexts(s.lowCode);
    if (s.count > 0) {
        const CompetitionTexts first = GetCompetitionTexts(int16_t(TBX_GetFixtureComp(s.list[0])));
        g_listTexts.round = first.round;
        g_listTexts.leg = first.leg;
    } else {
        g_listTexts.round = g_listTexts.leg = -1;
    }
}

// A range is eight codes, one leg of a cup's rounds: cup 2 gives 37 .. 44, or 45 .. 52 with
// secondLeg set. A cup outside 0 .. 6 changes nothing.
int16_t CupResultsChooseCup(int16_t cup) {
    if (cup < 0 || cup > 6) return kPullStay;
    CupResultsList.lowCode = int16_t(5 + 16 * cup + (CupResultsList.secondLeg != 0 ? 8 : 0));
    CupResultsList.highCode = int16_t(CupResultsList.lowCode + 7);
    CupResultsList.rebuild = 1;
    return kPullRedrawToo;
}

int16_t CupResultsFlipLeg() {
    CupResultsListState& s = CupResultsList;
    s.secondLeg = int16_t(s.secondLeg != 0 ? 0 : 1);
    if (s.count > 0) {
        const int16_t code = int16_t(TBX_GetFixtureComp(s.list[0]));
        const int16_t cup = TBX_GetCupOfCompetition(code);
        // Rounds are numbered eight to a cup here, and the remainder drops the 8 of a second code:
        // code 47 in cup 2 gives 42 % 8 = 2, so 16 + 2 = 18.
        const int16_t cupRound = int16_t(cup * 8 + (code - 5) % 8);
        if (cup >= 0 && cup <= 6 && TBX_IsTwoLegRound(cupRound) == 0) {
            const int16_t step = s.secondLeg != 0 ? int16_t(9) : int16_t(-9);
            s.lowCode = int16_t(s.lowCode + step);
            s.highCode = int16_t(s.highCode + step);
        }
    }
    s.rebuild = 1;
    return kPullRedrawToo;
}

// The two screens differ only in their domestic pop-up list. The init item comes first because it
// builds the values the later items show, and each pop-up list directly follows the button that
// opens it. The two round areas meet at x 320, where the arrow icon stands: 305 to 320 goes left,
// 320 to 335 goes right.
#define CUP_SCREEN(SET, domestic)                                                                            \
    const MenuItem SET[] = {                                                                                 \
        {kItemInit, 0, 0, 0, 0, MenuHandler(CupInit), nullptr},                                              \
        {kItemBackground, 0, 0, 0, 0, 0, nullptr},                                                           \
        {kItemStatic, 0, 0, 0, 0, 0, nullptr},                                                               \
        {kItemFont, 0, 0, 0, 0, 2, nullptr},                                                                 \
        {kItemTextIdVar, 320, 36, 10, 0, &g_texts.name, nullptr},                                            \
        {kItemTextIdVar, 320, 70, 6, 2, &g_texts.round, nullptr},                                            \
        {kItemTextIdVar, 370, 70, 5, 2, &g_texts.leg, nullptr},                                              \
        {kItemFont, 0, 0, 0, 0, 1, nullptr},                                                                 \
        {kItemSpecial, 24, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},                      \
        {kItemArea, 30, 436, 30, 15, -1, MenuClickHandler(CupUp)},                                           \
        {kItemArea, 30, 456, 30, 15, -1, MenuClickHandler(CupDown)},                                         \
        {kItemIcon, 320, 400, 6, 0, int32_t(kIconRoundArrows), nullptr},                                     \
        {kItemArea, 305, 405, 15, 30, -1, MenuClickHandler(RoundLeft)},                                      \
        {kItemArea, 320, 405, 15, 30, -1, MenuClickHandler(RoundRight)},                                     \
        {kItemList, 0, 0, 1, 0, CompetitionTabRow, nullptr},                                                 \
        {kItemButton, 165, 400, 75, 30, kTextDomestic, MenuClickHandler(OpensPopUp)},                        \
        {kItemPopUp, 0, 0, 0, 0, domestic, nullptr},                                                         \
        {kItemButton, 400, 400, 75, 30, kTextEuropean, MenuClickHandler(OpensPopUp)},                        \
        {kItemPopUp, 0, 0, 0, 0, kEuropean, nullptr},                                                        \
        {kItemList, 0, 100, kCupRows, 20, kCupRow, nullptr},                                                 \
        {kItemFont, 0, 0, 0, 0, 2, nullptr},                                                                 \
        {kItemTextIdVar, 320, 240, 6, 2, &CupMessage, nullptr},                                              \
        {kItemFont, 0, 0, 0, 0, 1, nullptr},                                                                 \
        {kItemArea, 580, 440, 30, 30, kTextDone, MenuClickHandler(ToOffice)},                                \
        {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},                                                    \
        {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},                                     \
    }

CUP_SCREEN(CupScreen, kDomesticFour);
CUP_SCREEN(CupScreenThreeCups, kDomesticThree);
#undef CUP_SCREEN

// One k picks the label, the handler's cup and the height, so a row cannot open another cup than
// it names. Row 0 stands at 70, row 6 at 190.
#define CHOOSER_ROW(k)                                                                                       \
    { kItemTextIdVar, 50, int16_t(70 + 20 * k), 5, 2, &CupLabels[k], MenuClickHandler(ChooseFromList<k>) }
const MenuItem CupsChooserScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ChooserInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 20, 6, 2, &g_chooserTitle, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 40, 440, 30, 30, -1, MenuClickHandler(ToOffice)},
    {kItemArea, 500, 440, 30, 30, kTextDone, MenuClickHandler(ToOffice)},
    CHOOSER_ROW(0),
    CHOOSER_ROW(1),
    CHOOSER_ROW(2),
    CHOOSER_ROW(3),
    CHOOSER_ROW(4),
    CHOOSER_ROW(5),
    CHOOSER_ROW(6),
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
#undef CHOOSER_ROW

// Heading and rows point at g_listTexts and CupResultsRows, kept apart from the cup screen's
// values so that building one screen leaves the other's untouched.
const MenuItem CupResultsListScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ResultsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 26, 36, 9, 0, kTextResults, nullptr},
    {kItemTextIdVar, 320, 36, 10, 2, &g_listTexts.name, nullptr},
    {kItemTextIdVar, 320, 70, 7, 2, &g_listTexts.round, nullptr},
    {kItemTextIdVar, 340, 70, 5, 2, &g_listTexts.leg, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemArea, 30, 436, 30, 15, -1, MenuClickHandler(ResultsUp)},
    {kItemArea, 30, 456, 30, 15, -1, MenuClickHandler(ResultsDown)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 0, 1, 0, CompetitionTabRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 100, kCupRows, 20, kResultsRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 240, 10, 2, &g_resultsMessage, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemSpecial, 24, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
