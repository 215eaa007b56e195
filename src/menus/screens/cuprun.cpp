/*
 * Shows one club's matches in one cup, with date, venue, score, opponent, round and leg. Entering
 * the screen selects cup 0, and the pop-up lists change the cup by moving a range of competition
 * codes. Every pass then scans the fixtures for that range and for ClubOnShow, and writes the
 * matches into column arrays that the constant item tables point at. The opponents are kept beside
 * the columns, so that a click on a name can open that club's squad.
 */
#include "menus/screens/cuprun.h"

#include "database/funcs.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/competitions.h"
#include "menus/screens/cupfixtures.h"
#include "menus/screens/mainmenu.h"
#include "query/dates.h"
#include "query/nation.h"
#include "query/records.h"

int16_t CupRunLowCode = 5;
// 5 .. 20 covers both the first and the second codes of cup 0, so a tie and its replay appear in
// one list.
int16_t CupRunHighCode = 20;
std::array<int16_t, kCupRunRows> CupRunRowClub{};
CupRunRowValues CupRunRows{};
int16_t CupRunMessage = -1;

namespace {

constexpr int16_t kTextNoMatchesPlayed = 1489;
constexpr int16_t kTextDomestic = 540;
constexpr int16_t kTextEuropean = 541;
constexpr int16_t kTextDone = 75;
constexpr int16_t kFixtureCount = 3400;

int16_t g_title = -1;

// The cup is reset only on entry. Doing it on every pass would undo a choice from the pop-up lists
// before it was drawn.
void CupRunInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        CupRunLowCode = 5;
        CupRunHighCode = 20;
    }
    BuildCupRun();
}

int16_t RowClick(MenuHotspot* h) {
    return ShowClubSquad(CupRunRowClub[h->row % kCupRunRows]);
}
int16_t Done(MenuHotspot*) {
    return LeaveFor(3);
}
constexpr const PullDownEntry* kDomesticFour = DomesticCupLists<ChooseCupRunCup>::four;
constexpr const PullDownEntry* kDomesticThree = DomesticCupLists<ChooseCupRunCup>::three;
const PullDownEntry kEuropean[] = {CupLabelEntry(4, PickCupThrough<ChooseCupRunCup, 4>),
                                   CupLabelEntry(5, PickCupThrough<ChooseCupRunCup, 5>),
                                   CupLabelEntry(6, PickCupThrough<ChooseCupRunCup, 6>), kPullDownListEnd};

const MenuItem kDomesticFourButton[] = {
    {kItemButton, 165, 400, 75, 30, kTextDomestic, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, kDomesticFour, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
const MenuItem kDomesticThreeButton[] = {
    {kItemButton, 165, 400, 75, 30, kTextDomestic, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, kDomesticThree, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
// The screen's item holds the address of this pointer, so BuildCupRun can swap the button and its
// list while the item table stays constant.
const MenuItem* g_domesticButton = kDomesticFourButton;

constexpr int16_t kStride = 2;
#define RUNVAR(field) &CupRunRows.field[0]
const MenuItem kCupRunRow[] = {
    {kItemSpecial, 0, 0, 600, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    // Font 1's "Wed." and "Thur." are wider than the 45 pixels left before the day's right edge at
    // 50: the weekday stands at 1 and the day at 51, clear of each other and of the "/".
    {kItemTextIdVar, 1, 0, 5, kStride, RUNVAR(weekday), nullptr},
    {kItemI16, 51, 0, 7, kStride, RUNVAR(day), nullptr},
    {kItemTextIdVar, 55, 0, 6, kStride, RUNVAR(slash), nullptr},
    {kItemI16, 60, 0, 5, kStride, RUNVAR(month), nullptr},
    {kItemTextIdVar, 80, 0, 5, kStride, RUNVAR(venue), nullptr},
    {kItemI16, 100, 0, 7, kStride, RUNVAR(own), nullptr},
    {kItemTextIdVar, 110, 0, 6, kStride, RUNVAR(dash), nullptr},
    {kItemI16, 120, 0, 5, kStride, RUNVAR(theirs), nullptr},
    {kItemTextIdVar, 140, 0, 5, kStride, RUNVAR(name), MenuClickHandler(RowClick)},
    {kItemTextIdVar, 400, 0, 5, kStride, RUNVAR(round), nullptr},
    {kItemTextIdVar, 455, 0, 5, kStride, RUNVAR(leg), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef RUNVAR

} // namespace

// Takes all 16 codes of the cup, from round 0 on: cup 4 gives 69 .. 84. The list is rebuilt by the
// redraw that PickCupThrough asks for.
void ChooseCupRunCup(int16_t cup) {
    CupRunLowCode = int16_t(5 + 16 * cup);
    CupRunHighCode = int16_t(CupRunLowCode + 15);
}

// Rows follow the order of the fixture numbers, not a sort by day. Matches beyond kCupRunRows are
// left out, as the scan stops when the rows are full.
void BuildCupRun() {
    g_title = GetCompetitionTexts(CupRunLowCode).name;
    CupRunRowValues& v = CupRunRows;
    // The loop below fills only the rows it uses and leaves the score of a coming match alone, so
    // old values have to go first. Numbers get the blank marker because 0 is a real score.
    for (auto* a : {&v.weekday, &v.slash, &v.venue, &v.dash, &v.name, &v.round, &v.leg}) a->fill(-1);
    for (auto* a : {&v.day, &v.month, &v.own, &v.theirs}) a->fill(kItemI16Blank);
    CupRunRowClub.fill(-1);
    const int16_t today = TBX_GetDayNo();
    int r = 0;
    for (int16_t f = 0; f < kFixtureCount && r < kCupRunRows; ++f) {
        const int32_t code = TBX_GetFixtureComp(f);
        if (code < CupRunLowCode || code > CupRunHighCode) continue;
        const bool home = TBX_GetFixtureHome(f) == ClubOnShow;
        if (!home && TBX_GetFixtureAway(f) != ClubOnShow) continue;
        const int16_t dayNo = int16_t(TBX_GetFixtureDayNo(f));
        int16_t day = 0, month = 0, weekday = 0;
        TBX_GetDateAndWeekdayOfDayNo(dayNo, &day, &month, &weekday, SeasonStartYear());
        // Weekday names are consecutive texts from 127 on, so weekday 2 shows text 129.
        v.weekday[size_t(r)] = int16_t(127 + weekday);
        v.day[size_t(r)] = day;
        v.month[size_t(r)] = month;
        v.slash[size_t(r)] = 101;
        v.venue[size_t(r)] = home ? int16_t(102) : int16_t(103);
        const int16_t opponent = int16_t(home ? TBX_GetFixtureAway(f) : TBX_GetFixtureHome(f));
        v.name[size_t(r)] = ClubNameTextId(opponent);
        CupRunRowClub[size_t(r)] = opponent;
        const CompetitionTexts t = GetCompetitionTexts(int16_t(code));
        v.round[size_t(r)] = t.round;
        v.leg[size_t(r)] = t.leg;
        // A match dated today has no score yet. Goals are turned to the club's view: an away match
        // that ended 1 to 3 shows 3 as own and 1 as theirs.
        if (dayNo < today) {
            const int16_t hg = int16_t(TBX_GetFixtureHomeGoals(f)), ag = int16_t(TBX_GetFixtureAwayGoals(f));
            v.own[size_t(r)] = home ? hg : ag;
            v.theirs[size_t(r)] = home ? ag : hg;
            v.dash[size_t(r)] = 125;
        }
        ++r;
    }
    CupRunMessage = r == 0 ? kTextNoMatchesPlayed : int16_t(-1);
    SetCupLabels();
    // Nation 1 gets the list without cup 3. In other nations than 0 the entry is still in the list
    // of four, but PickCupThrough ignores it.
    g_domesticButton = TBX_GetNation() == 1 ? kDomesticThreeButton : kDomesticFourButton;
}

// The init item stands first, since it fills the title, the rows and the button pointer that the
// items after it read.
const MenuItem CupRunScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(CupRunInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 20, 6, 2, &g_title, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 570, 440, 30, 30, kTextDone, MenuClickHandler(Done)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_domesticButton, nullptr},
    {kItemButton, 400, 400, 75, 30, kTextEuropean, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, kEuropean, nullptr},
    {kItemList, 0, 0, 1, 0, CompetitionTabRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 35, 85, kCupRunRows, 20, kCupRunRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 240, 10, 2, &CupRunMessage, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
