/*
 * Runs two menu screens: one pairs two exported teams loaded from floppy for a match, the other
 * books a friendly or a tour for the club on show. Both are tables of MenuItem entries whose click
 * handlers change shared state and ask for a redraw, and the init handlers turn that state into
 * the texts and colours the tables point at. In the booking screen, choosing a free day fills a
 * candidate list, the division tab filters it, and choosing a team inserts the fixture. A day must
 * therefore be chosen before a team, and booking clears both the day and the list.
 */
#include "menus/screens/friendly.h"

#include <algorithm>
#include <utility>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "platform/random.h"
#include "query/dates.h"
#include "query/fixtures.h"
#include "query/nation.h"
#include "query/records.h"
#include "query/savegame.h"

std::array<int16_t, 2> FriendlySlotLoaded{};
int16_t FriendlyFirstDay = 0;
// A day number, or -1 while no day is chosen; with -1 the team rows stay blank and clicks on them
// are ignored.
int16_t FriendlyChosenDay = -1;
int16_t FriendlyDivision = 0;
// 0 puts the human club at home, 1 away. The index is a position in FriendlyTeams, not a club
// number, so the same club can have another venue once the list before it changes.
std::array<int16_t, 250> FriendlyVenue{};
std::array<FriendlyDayEntry, kFriendlyDays> FriendlyDays{};
// The clubs free around the chosen day, from all divisions, packed at the front with -1 after
// them.
std::array<int16_t, 250> FriendlyCandidates{};
// The candidates that pass the division and nation filter. ArrangeInit rebuilds it from
// FriendlyCandidates at each run, so a change made only here does not last.
std::array<int16_t, 250> FriendlyTeams{};
int16_t FriendlyTeamCount = 0;
int16_t FriendlyTeamTop = 0;

// ChooseTour uses the clicked row as an index here, so this order and that of kTourList have to
// stay the same.
const std::array<FriendlyTour, 16> FriendlyTours = {{{772, 0},
                                                     {773, 6},
                                                     {774, 3},
                                                     {775, 4},
                                                     {776, 2},
                                                     {777, 5},
                                                     {778, 15},
                                                     {779, 1},
                                                     {780, 9},
                                                     {781, 11},
                                                     {782, 18},
                                                     {783, 10},
                                                     {784, 14},
                                                     {785, 7},
                                                     {786, 8},
                                                     {787, 12}}};

namespace {

enum : int16_t {
    kTextDone = 75,
    kTextSlash = 101,
    kTextHome = 102,
    kTextAway = 103,
    kTextWeekdays = 127,
    kTextVs = 152,
    kTextNoFixture = 168,
    kTextDivisions = 175,
    kTextTeamsAvailable = 553,
    kTextArrangeFriendly = 701,
    kTextFriendlyTour = 771,
    kTextLoadA = 1016,
    kTextLoadB = 1017,
    kTextPlayMatch = 1018,
    kTextExchangeVenue = 1019,
    kTextNotTwoTeams = 1020,
    kTextFriendlySetup = 1021,
    kTextNoConference = 1103,
    kTextNoRoom = 1126,
    kTextLoadFailed = 1633,
};

constexpr int16_t kDivisionTabs = 5;

// ---- Friendly Setup ----

constexpr int16_t kNameFont = 2;
constexpr int16_t kNameAX = 220, kVsX = 320, kNameBX = 440;
constexpr int16_t kVsGap = 4;
// The screen table holds the addresses of g_nameA and g_nameB, which keep pointing at these
// buffers; SetupInit only refills the buffers.
std::array<char, kExportedTeamNameSize> g_fittedA{}, g_fittedB{};
const char* g_nameA = g_fittedA.data();
const char* g_nameB = g_fittedB.data();

// Each name, centred on its place, gives up its last words rather than run into the "Vs" between them.
void FitName(const uint8_t* name, int16_t halfWidth, std::array<char, kExportedTeamNameSize>* out) {
    FitTextToWidth(reinterpret_cast<const char*>(name), kNameFont, int16_t(2 * halfWidth), out->data(),
                   out->size());
}

// Measures the "Vs" in the font it is drawn in, then puts the caller's font back. With a "Vs" 30
// wide its edges are 305 and 335, so the left name gets 305 - 4 - 220 = 81 each way, 162 in all,
// and the right one 440 - 335 - 4 = 101, or 202.
void SetupInit() {
    const int16_t was = CurrentFont;
    SetFont(kNameFont);
    const int16_t vs = GetTextIdSize(kTextVs, nullptr, nullptr);
    SetFont(was);
    // An odd width is rounded up on the right, so the two halves together still cover the whole
    // text.
    const int16_t vsLeft = int16_t(kVsX - vs / 2), vsRight = int16_t(kVsX + (vs + 1) / 2);
    FitName(ExportedTeamSlots[0].data() + kExportedTeamName, int16_t(vsLeft - kVsGap - kNameAX), &g_fittedA);
    FitName(ExportedTeamSlots[1].data() + kExportedTeamName, int16_t(kNameBX - vsRight - kVsGap), &g_fittedB);
}

// Asks for a redraw, since the box has been drawn over the screen.
int16_t Message(int16_t textId) {
    DoMessageBox(GetText(textId), 0);
    return kMenuRedraw;
}

// The flag is set only after a load that succeeded. A failed one leaves the flag as it was, so a
// slot filled earlier still counts as filled.
int16_t LoadSlot(int16_t slot) {
    if (LoadTeamFromFloppy(slot) < 0) return Message(kTextLoadFailed);
    FriendlySlotLoaded[size_t(slot)] = 1;
    return kMenuRedraw;
}
int16_t LoadA(MenuHotspot*) {
    return LoadSlot(0);
}
int16_t LoadB(MenuHotspot*) {
    return LoadSlot(1);
}

bool BothLoaded() {
    return FriendlySlotLoaded[0] != 0 && FriendlySlotLoaded[1] != 0;
}

// Both slots have to be filled before the nation and the menu option are touched, so a refusal
// leaves the player on this screen with nothing changed.
int16_t PlayMatch(MenuHotspot*) {
    if (!BothLoaded()) return Message(kTextNotTwoTeams);
    TBX_SetNation(0);
    MenuOption = 70;
    return kMenuLeave;
}

// Slot 0 becomes side 0 of the match in FillFriendlyTeams, so exchanging the whole records is what
// exchanges the venue. The redraw then has the names fitted again for their new places.
int16_t ExchangeVenue(MenuHotspot*) {
    if (!BothLoaded()) return Message(kTextNotTwoTeams);
    std::swap(ExportedTeamSlots[0], ExportedTeamSlots[1]);
    std::swap(FriendlySlotLoaded[0], FriendlySlotLoaded[1]);
    return kMenuRedraw;
}

int16_t SetupDone(MenuHotspot*) {
    MenuOption = 36;
    return kMenuLeave;
}

// ---- Arrange Friendly ----

int16_t g_clubName = -1;
// The list entry near the end of ArrangeFriendlyScreen reads the header through this pointer, so
// it has to be set before the screen is drawn.
const MenuItem* g_header = StandardHeader;
std::array<uint16_t, kDivisionTabs> g_tabColour{};
std::array<int16_t, kDivisionTabs> g_tabLabel{};
// One element for each row shown; ArrangeInit fills them and the row tables below step through
// them.
std::array<int16_t, kFriendlyDays> g_weekday{}, g_dayOfMonth{}, g_month{}, g_fixtureText{};
std::array<uint16_t, kFriendlyDays> g_dayColour{};
std::array<int16_t, kFriendlyRows> g_teamName{}, g_venue{};

// The booking is made for whichever club is on show, not for one looked up by manager number.
int16_t HumanClub() {
    return ClubOnShow;
}

// Looks at five days, two on each side and the day itself: for day 10, days 8 to 12. Season
// fixtures and friendlies both count as busy.
bool ClubBusyAround(int16_t club, int16_t day) {
    for (int16_t d = int16_t(day - 2); d <= day + 2; ++d)
        if (TBX_FindClubFixtureOnDay(club, d) >= 0 || TBX_FindClubFriendlyOnDay(club, d) >= 0) return true;
    return false;
}

// Leaves FriendlyTeams and the chosen day alone; the next run of ArrangeInit empties the former,
// as it finds no candidates.
void ClearTeamList() {
    FriendlyTeamTop = 0;
    FriendlyTeamCount = 0;
    FriendlyCandidates.fill(-1);
}

// Does the one-time setup on entry, then rebuilds each day row and team row from the state the
// click handlers left. The handlers therefore need only change that state and return kMenuRedraw.
void ArrangeInit() {
    // Only on entry: doing this at each redraw would lose the chosen day and draw new venues after
    // every click.
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        g_header = StandardHeader;
        FriendlyFirstDay = TBX_GetDayNo();
        FriendlyChosenDay = -1;
        ClearTeamList();
        FriendlyTeams.fill(-1);
        g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(HumanClub()));
        for (int16_t i = 0; i < kDivisionTabs; ++i) g_tabLabel[size_t(i)] = int16_t(kTextDivisions + i);
        FriendlyDivision = 0;
        // The venues decide a fixture: the game's own generator draws them.
        for (int16_t& venue : FriendlyVenue) {
            const int draw = GameRandom();
            venue = int16_t(draw % 2);
        }
    }
    for (int16_t i = 0; i < kDivisionTabs; ++i) g_tabColour[size_t(i)] = i == FriendlyDivision ? 1 : 0;
    const int16_t today = TBX_GetDayNo();
    const int16_t weekday = TBX_GetWeekday();
    const int16_t club = HumanClub();
    for (int16_t i = 0; i < kFriendlyDays; ++i) {
        const size_t k = size_t(i);
        const int16_t d = int16_t(FriendlyFirstDay + 1 + i);
        int16_t day = 0, month = 0;
        TBX_GetDateOfDayNo(d, &day, &month);
        g_dayOfMonth[k] = day;
        g_month[k] = month;
        // Counts on from today's weekday. Weekday 5 and a day three ahead give 8 % 7 = 1, text
        // 128. The added 7 keeps the index within 0 to 6 even if the difference were negative.
        g_weekday[k] = int16_t(kTextWeekdays + ((weekday + d - today) % 7 + 7) % 7);
        int16_t fixture = TBX_FindClubFixtureOnDay(club, d);
        // A friendly is looked up only where no season fixture was found. Either result is read
        // through the same fixture getters below.
        if (fixture < 0) fixture = TBX_FindClubFriendlyOnDay(club, d);
        FriendlyDays[k].day = d;
        if (fixture < 0) {
            g_fixtureText[k] = kTextNoFixture;
            FriendlyDays[k].busy = -1;
            FriendlyDays[k].competition = -1;
        } else {
            const int16_t home = int16_t(TBX_GetFixtureHome(fixture)),
                          away = int16_t(TBX_GetFixtureAway(fixture));
            // The row names the opponent, whichever side the club on show plays on.
            const int16_t other = home == club ? away : home;
            g_fixtureText[k] = TBX_GetTeamTextId(TBX_GetClubTeamNumber(other));
            FriendlyDays[k].busy = 1;
            FriendlyDays[k].competition = int16_t(TBX_GetFixtureComp(fixture));
        }
        g_dayColour[k] = d == FriendlyChosenDay ? 1 : 0;
    }
    FriendlyTeams.fill(-1);
    FriendlyTeamCount = 0;
    const int16_t nation = TBX_GetNation();
    // Keeps the candidates' order, so the list runs by rising club number. Filtering here and not
    // in ChooseDay lets a division tab work without a new search for free clubs.
    for (int16_t candidate : FriendlyCandidates) {
        if (candidate < 0) continue;
        if (TBX_GetClubDivision(candidate) != FriendlyDivision || TBX_GetClubNation(candidate) != nation)
            continue;
        FriendlyTeams[size_t(FriendlyTeamCount++)] = candidate;
    }
    for (int16_t r = 0; r < kFriendlyRows; ++r) {
        const size_t k = size_t(r);
        // -1 leaves a row blank: without a chosen day, or past the last team, nothing may be read
        // from FriendlyTeams.
        g_teamName[k] = g_venue[k] = -1;
        const int position = FriendlyTeamTop + r;
        if (FriendlyChosenDay < 0 || position >= FriendlyTeamCount) continue;
        g_teamName[k] = TBX_GetTeamTextId(TBX_GetClubTeamNumber(FriendlyTeams[size_t(position)]));
        g_venue[k] = FriendlyVenue[size_t(position)] == 0 ? kTextHome : kTextAway;
    }
}

// The old list goes first, whichever day was clicked. A free day then gathers the clubs that have
// a record, are not the club on show and have no match within two days; a busy day gathers none.
int16_t ChooseDay(MenuHotspot* h) {
    const FriendlyDayEntry& entry = FriendlyDays[h->row];
    ClearTeamList();
    if (entry.busy == -1) {
        FriendlyChosenDay = entry.day;
        int16_t n = 0;
        for (int16_t club = 0; club < kClubNumbers; ++club) {
            if (club == HumanClub() || !ClubHasRecord(club) || ClubBusyAround(club, entry.day)) continue;
            FriendlyCandidates[size_t(n++)] = club;
        }
    }
    return kMenuRedraw;
}

// Turns the clicked row into a list position by adding the scroll offset: row 3 with the top at 5
// is position 8. Blank rows are clickable too, so the position is checked before any array is
// read.
int16_t ChooseTeam(MenuHotspot* h) {
    const int position = FriendlyTeamTop + h->row;
    if (FriendlyChosenDay < 0 || position >= FriendlyTeamCount) return kMenuStaySkip;
    const int16_t other = FriendlyTeams[size_t(position)];
    const bool home = FriendlyVenue[size_t(position)] == 0;
    // The home club is passed first, so a venue of 0 puts the club on show there and 1 puts the
    // opponent there.
    TBX_InsertFixture(FriendlyChosenDay, int16_t(kCompFriendly), home ? HumanClub() : other,
                      home ? other : HumanClub(), 0);
    // The day holds a friendly now: a second click must not book another one there.
    FriendlyChosenDay = -1;
    ClearTeamList();
    return kMenuRedraw;
}

// The fifth tab has a division behind it only in nation 0; elsewhere the message is shown and the
// current division stays.
template <int16_t D> int16_t ChooseDivision(MenuHotspot*) {
    if (D == 4 && TBX_GetNation() != 0) return Message(kTextNoConference);
    FriendlyDivision = D;
    return kMenuRedraw;
}

// Goes back a whole page but not before today: with the first day at 40 and today at 30, 25 is
// raised to 30. The rows start one day after this value, so today itself is not offered.
int16_t DaysUp(MenuHotspot*) {
    FriendlyFirstDay = std::max<int16_t>(int16_t(FriendlyFirstDay - kFriendlyDays), TBX_GetDayNo());
    return kMenuRedraw;
}
int16_t DaysDown(MenuHotspot*) {
    // Turns the page only if the new first day is no later than the season's end.
    if (FriendlyFirstDay + kFriendlyDays <= TBX_GetSeasonEndDay())
        FriendlyFirstDay = int16_t(FriendlyFirstDay + kFriendlyDays);
    return kMenuRedraw;
}
int16_t TeamsUp(MenuHotspot*) {
    if (FriendlyTeamTop > 0) --FriendlyTeamTop;
    return kMenuRedraw;
}
int16_t TeamsDown(MenuHotspot*) {
    // Stops once the last team is on the bottom row: 20 teams allow a top of up to 5, and 15 or
    // fewer do not scroll at all.
    if (FriendlyTeamTop + 1 <= FriendlyTeamCount - kFriendlyRows) ++FriendlyTeamTop;
    return kMenuRedraw;
}
// The click itself does nothing; the list belongs to the pop-up entry that follows this button in
// the table.
int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}
int16_t ArrangeExit(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}

// Asks whether a tour can be arranged before arranging one; a refusal shows the message and books
// nothing. Row 1 passes nation 6, from the second entry of FriendlyTours.
int16_t ChooseTour(PullDownCall* call) {
    const int16_t club = ClubOnShow;
    if (TBX_CanArrangeFriendlyTour(club) == 0) {
        DoMessageBox(GetText(kTextNoRoom), 0);
        return kPullRedraw;
    }
    TBX_ArrangeFriendlyTour(club, FriendlyTours[size_t(call->row)].nation);
    return kPullRedraw;
}

// Takes its text from FriendlyTours, so a tour's name and nation are kept in one place. The row it
// stands on must equal i, because ChooseTour gets only the row.
constexpr PullDownEntry Tour(int i) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(FriendlyTours[size_t(i)].textId),
            ChooseTour,  nullptr};
}

const PullDownEntry kTourList[] = {
    Tour(0), Tour(1),  Tour(2),  Tour(3),  Tour(4),  Tour(5),  Tour(6),  Tour(7),          Tour(8),
    Tour(9), Tour(10), Tour(11), Tour(12), Tour(13), Tour(14), Tour(15), kPullDownListEnd,
};

// The 2 in the variable entries is the step in bytes from one row's value to the next. It fits the
// 16 bit arrays they point at and would have to change with their type.
const MenuItem kDayRow[] = {
    {kItemSpecial, -10, 0, 600, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, &g_dayColour[0], nullptr},
    {kItemTextIdVar, 5, 0, kAlignLeftTop, 2, &g_weekday[0], nullptr},
    {kItemI16, 55, 0, 7, 2, &g_dayOfMonth[0], nullptr},
    {kItemTextId, 63, 0, 7, 0, int32_t(kTextSlash), nullptr},
    {kItemI16, 66, 0, kAlignLeftTop, 2, &g_month[0], nullptr},
    {kItemTextIdVar, 100, 0, kAlignLeftTop, 2, &g_fixtureText[0], MenuClickHandler(ChooseDay)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

const MenuItem kTeamRow[] = {
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, -5, 0, kAlignLeftTop, 2, &g_venue[0], nullptr},
    {kItemTextIdVar, 30, 0, kAlignLeftTop, 2, &g_teamName[0], MenuClickHandler(ChooseTeam)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// Expands to two entries, the colour and then the button it applies to. n is also a template
// argument, so it has to be a constant; tab 3 stands at 60 + 300 = 360.
#define FRIENDLY_TAB(n)                                                                                      \
    {kItemTextColourVar, 0, 0, 0, 0, &g_tabColour[n], nullptr}, {                                            \
        kItemButtonVar, int16_t(60 + 100 * (n)), 440, 100, 30, &g_tabLabel[n],                               \
            MenuClickHandler(ChooseDivision<n>)                                                              \
    }

} // namespace

// The names and the "Vs" are placed at 220, 440 and 320 in font 2, the same numbers as kNameAX,
// kNameBX, kVsX and kNameFont. SetupInit fits the names to those, so both have to be changed
// together.
const MenuItem FriendlySetupScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(SetupInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 34, kAlignCentre, 0, int32_t(kTextFriendlySetup), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemButton, 120, 200, 200, 60, int32_t(kTextLoadA), MenuClickHandler(LoadA)},
    {kItemButton, 340, 200, 200, 60, int32_t(kTextLoadB), MenuClickHandler(LoadB)},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemStringVar, 220, 300, kAlignCentre, 0, &g_nameA, nullptr},
    {kItemTextId, 320, 300, kAlignCentre, 0, int32_t(kTextVs), nullptr},
    {kItemStringVar, 440, 300, kAlignCentre, 0, &g_nameB, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemButton, 120, 380, 200, 50, int32_t(kTextPlayMatch), MenuClickHandler(PlayMatch)},
    {kItemButton, 340, 380, 200, 50, int32_t(kTextExchangeVenue), MenuClickHandler(ExchangeVenue)},
    {kItemArea, 570, 436, 40, 40, int32_t(kTextDone), MenuClickHandler(SetupDone)},
    {kItemEnd, 320, 452, 0, 0, nullptr, nullptr},
};

// The arrow strips only draw; the two areas after each take the clicks, the upper one for up. The
// list lengths are the constants that size the row arrays, so the rows cannot run past them.
const MenuItem ArrangeFriendlyScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ArrangeInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextArrangeFriendly), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ArrangeExit)},
    {kItemSpecial, 6, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemArea, 10, 436, 30, 15, -1, MenuClickHandler(DaysUp)},
    {kItemArea, 10, 456, 30, 15, -1, MenuClickHandler(DaysDown)},
    {kItemSpecial, 590, 390, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemArea, 594, 396, 30, 15, -1, MenuClickHandler(TeamsUp)},
    {kItemArea, 594, 416, 30, 15, -1, MenuClickHandler(TeamsDown)},
    FRIENDLY_TAB(0),
    FRIENDLY_TAB(1),
    FRIENDLY_TAB(2),
    FRIENDLY_TAB(3),
    FRIENDLY_TAB(4),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 340, 70, kAlignLeftTop, 0, int32_t(kTextTeamsAvailable), nullptr},
    {kItemList, 30, 90, kFriendlyDays, 20, kDayRow, nullptr},
    {kItemList, 330, 90, kFriendlyRows, 20, kTeamRow, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 255, 400, 150, 30, int32_t(kTextFriendlyTour), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, kTourList, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, nullptr},
};

#undef FRIENDLY_TAB
