// Club Records: the records the club on show keeps (gate, fees, victory, defeat, scorer) and the years
// it won each cup. League Hotshots: a division's fifteen top scorers. And the match-day screen's sort of
// both sides by shirt.
#include <algorithm>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/player.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/archives.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "query/clubhistory.h"
#include "query/dates.h"
#include "query/honours.h"
#include "query/nation.h"
#include "query/records.h"

// Player indexes by division, the highest scorer first, with -1 from the first unfilled place
// down. The initial zeros would read as player 0 in each place, so BuildHotshotTable has to run
// before LeagueHotshotsInit copies the rows.
std::array<std::array<int16_t, kHotshotPlaces>, kHotshotDivisions> HotshotTable{};
// Indexes HotshotTable and the button arrays without a check, so whoever sets it must keep it from
// 0 to kHotshotDivisions - 1.
int16_t HotshotDivision = 0;

namespace {

constexpr int16_t kTextSlash = 101, kTextDash = 125;
constexpr int kRecordRows = 6;
// Caps the scan in BuildHotshotTable together with PlayerTotal. The scan counts in int16_t, so the
// lower of the two has to stay within 32767.
constexpr int kHotshotPlayers = 7000;

// The four parts are drawn by separate items. The slash is a field of its own so that it
// disappears along with the numbers when the record has no date.
struct RecordDate {
    int16_t day = kItemI16Blank, slash = -1, month = kItemI16Blank, year = kItemI16Blank;
};

// The defaults are what a record never set shows: the blank number, text -1 or an empty string.
// The strings start as "" and not as null because the items read them even when no record is
// found.
struct ClubRecordsShown {
    int16_t teamName = -1;
    std::array<int16_t, kCups> cupNames{};
    // Zeros are not blanks here: 0 is the year 2000. BuildClubRecords therefore fills these with
    // kItemI16Blank before it looks for free places.
    std::array<std::array<int16_t, kCupHonourYears>, kCups> years{};
    // INT32_MIN means no value, which keeps a stored amount of 0 apart from a record that was
    // never set.
    int32_t crowd = INT32_MIN, paid = INT32_MIN, received = INT32_MIN;
    int16_t crowdOpponent = -1, victoryOpponent = -1, defeatOpponent = -1;
    const char* buyName = "";
    const char* saleName = "";
    const char* scorerName = "";
    int16_t victoryFor = kItemI16Blank, victoryAgainst = kItemI16Blank, victoryDash = -1;
    int16_t defeatFor = kItemI16Blank, defeatAgainst = kItemI16Blank, defeatDash = -1;
    int16_t goals = kItemI16Blank, seasonFrom = kItemI16Blank, seasonTo = kItemI16Blank, seasonDash = -1;
    std::array<RecordDate, 5> dates{}; // gate, paid, received, victory, defeat
};
// The screen tables hold the addresses of these fields, so the object is refilled in place and
// must not be moved or replaced by another.
ClubRecordsShown g;

// Adding 100 and taking the remainder again keeps a negative year within 0 to 99, since % follows
// the sign of its left side: 1999 gives 99, 2000 gives 0, and -1 gives 99.
int16_t TwoDigits(int32_t year) {
    return int16_t(((year % 100) + 100) % 100);
}

// The stored month counts from 0, so a 7 is shown as 8. The year passes through whole, and the
// number format in the DATE items cuts it to two digits.
RecordDate DateOf(const ClubRecordContext& c) {
    return {int16_t(c.day), kTextSlash, int16_t(c.month + 1), int16_t(c.year)};
}

// The range is tested on the full 32-bit number before the cast: 65536 would otherwise shrink to 0
// and name club 0. A number outside the range gives -1, no text.
int16_t OpponentName(int32_t club) {
    return club >= 0 && club < kClubNumbers ? ClubNameTextId(int16_t(club)) : int16_t(-1);
}

// Only entry builds the values. Later passes draw what g already holds, so a change of ClubOnShow
// while the screen is up would need its own call to BuildClubRecords.
void ClubRecordsInit() {
    if (IsMenuSetEntry() != 0) BuildClubRecords();
}

// The way out depends on ContractTermsMode at the moment of the click, so that mode has to survive
// for as long as this screen is shown.
int16_t ClubRecordsExit(MenuHotspot*) {
    return LeaveFor(ContractTermsMode == 1 ? 58 : 3);
}

// The arguments are ignored and the coordinates are absolute. Left and right boxes swap their
// shades on each row, which gives a chequered pattern. Record row k starts at 80 + 30 * k, the
// same heights as the six labels in ClubRecordsScreen: the last runs from 230 to 260.
void DrawClubRecordBands(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    for (int k = 0; k < kRecordRows; ++k) {
        DoShadedBox(10, int16_t(80 + 30 * k), 310, 30, k % 2 == 0 ? 50 : 25);
        DoShadedBox(320, int16_t(80 + 30 * k), 300, 30, k % 2 == 0 ? 25 : 50);
    }
    // Uses the same 305 + 15 * c as CUPROW, so the two must be changed together or the names slide
    // off their bands. Cup 6 starts at 395.
    for (int c = 0; c < kCups; ++c) {
        DoShadedBox(10, int16_t(305 + 15 * c), 100, 15, c % 2 == 0 ? 50 : 25);
        DoShadedBox(110, int16_t(305 + 15 * c), 500, 15, c % 2 == 0 ? 25 : 50);
    }
}

// ---- League Hotshots ----

struct HotshotRows {
    // Parallel arrays: the same index in all three makes up one line of the list.
    std::array<int16_t, kHotshotPlaces> name, club, goals;
};
HotshotRows g_hot{};
int16_t g_divisionName = -1;
std::array<int16_t, kHotshotDivisions> g_divisionLabels{};
// After LeagueHotshotsInit one entry is 1 and the others 0. Each button's colour item reads its
// own entry.
std::array<uint16_t, kHotshotDivisions> g_divisionSelected{};

// The click handler is not told a division, so each button gets its own instance. Only the index
// changes, because HotshotTable already holds all the divisions; the redraw lets
// LeagueHotshotsInit copy the new rows.
template <int16_t Division> int16_t PickDivision(MenuHotspot*) {
    HotshotDivision = Division;
    return kMenuRedraw;
}
int16_t ToOffice(MenuHotspot*) {
    return LeaveFor(3);
}

// The colour item has to come before its button, since it sets the colour for what follows. That
// is also why both tables close with a plain colour 0: the last button's colour would otherwise
// carry over to the list after it.
#define DIVISIONBUTTON(x, d)                                                                                 \
    {kItemTextColourVar, 0, 0, 0, 0, &g_divisionSelected[d], nullptr}, {                                     \
        kItemButtonVar, x, 440, 90, 30, &g_divisionLabels[d], MenuClickHandler(PickDivision<d>)              \
    }
// The buttons are 90 wide and 94 apart, running from 87 to 553, which centres the row on 320.
const MenuItem kFiveButtons[] = {
    DIVISIONBUTTON(87, 0),
    DIVISIONBUTTON(181, 1),
    DIVISIONBUTTON(275, 2),
    DIVISIONBUTTON(369, 3),
    DIVISIONBUTTON(463, 4),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
// One button fewer, so the row starts further in: from 134 to 506, again centred on 320.
const MenuItem kFourButtons[] = {
    DIVISIONBUTTON(134, 0),
    DIVISIONBUTTON(228, 1),
    DIVISIONBUTTON(322, 2),
    DIVISIONBUTTON(416, 3),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef DIVISIONBUTTON
// The screen's list item holds the address of this pointer, not of a table, so LeagueHotshotsInit
// can change the row of buttons while the screen itself stays constant.
const MenuItem* g_buttons = kFiveButtons;

// Entry chooses the division and builds the table; every pass then derives the labels, the
// selected button and the rows from HotshotDivision. That second part is what makes a click on a
// division take effect.
void LeagueHotshotsInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        // Manager 1 without a club (between jobs) has no division: the top one is shown.
        const int16_t club = TBX_FindHumanClub(1);
        const int16_t d = club >= 0 ? FindClubDivision(club) : int16_t(-1);
        // FindClubDivision may give a number outside the table, and HotshotDivision is used as an
        // index further down, so such a result becomes 0.
        HotshotDivision = d >= 0 && d < kHotshotDivisions ? d : int16_t(0);
        BuildHotshotTable();
    }
    g_divisionName = TBX_GetDivisionNameTextId(HotshotDivision);
    for (int16_t d = 0; d < kHotshotDivisions; ++d)
        g_divisionLabels[size_t(d)] = TBX_GetDivisionShortTextId(d);
    // Cleared before the one entry is set, or the division chosen earlier would stay marked beside
    // the new one.
    g_divisionSelected.fill(0);
    g_divisionSelected[size_t(HotshotDivision)] = 1;
    g_buttons = TBX_GetNation() == 1 ? kFourButtons : kFiveButtons;
    for (int r = 0; r < kHotshotPlaces; ++r) {
        const size_t i = size_t(r);
        const int16_t p = HotshotTable[size_t(HotshotDivision)][i];
        // The sign is tested first so that -1 is not passed on as a player. The goals are read
        // afresh on each pass, so a player whose count has fallen to 0 since the table was built
        // leaves a blank line.
        if (p < 0 || TBX_GetPlayerGoals(p) < 1) {
            g_hot.name[i] = g_hot.club[i] = -1;
            g_hot.goals[i] = kItemI16Blank;
            continue;
        }
        g_hot.name[i] = TBX_GetPlayerTextId(p);
        g_hot.goals[i] = int16_t(TBX_GetPlayerGoals(p));
        g_hot.club[i] = OpponentName(TBX_GetPlayerClub(p));
    }
}

#define CUPYEARS(c) &g.years[c][0]
// A cup's name at the left, then its years as columns 20 apart from x 150: the fourth year stands
// at 210.
#define CUPROW(c)                                                                                            \
    {kItemTextIdVar, 10, int16_t(305 + 15 * c), 5, 0, &g.cupNames[c], nullptr}, {                            \
        kItemColumns, 150, int16_t(305 + 15 * c), kCupHonourYears, 20, kCupYearRows[c], nullptr              \
    }
#define YEARROW(c)                                                                                           \
    {                                                                                                        \
        {kItemI16, 0, 0, 5, 2, CUPYEARS(c), nullptr}, {                                                      \
            kItemEnd, 0, 0, 0, 0, nullptr, nullptr                                                           \
        }                                                                                                    \
    }
// One short list for each cup, since an item holds a fixed address. A change of kCups needs a
// matching YEARROW here and a CUPROW in the screen.
const MenuItem kCupYearRows[kCups][2] = {YEARROW(0), YEARROW(1), YEARROW(2), YEARROW(3),
                                         YEARROW(4), YEARROW(5), YEARROW(6)};
#undef YEARROW
#undef CUPYEARS

// The year in two digits, so that 2000 reads "00".
#define DATE(k, y)                                                                                           \
    {kItemI16, 560, y, 5, 0, &g.dates[k].day, nullptr},                                                      \
        {kItemTextIdVar, 575, y, 5, 0, &g.dates[k].slash, nullptr},                                          \
        {kItemI16, 580, y, 5, 0, &g.dates[k].month, nullptr},                                                \
        {kItemTextIdVar, 595, y, 5, 0, &g.dates[k].slash, nullptr},                                          \
        {kItemNumberFormat, 0, 0, 0, 0, 4, nullptr}, {kItemI16, 600, y, 5, 0, &g.dates[k].year, nullptr}, {  \
        kItemNumberFormat, 0, 0, 0, 0, 0, nullptr                                                            \
    }

#define HOT(field) &g_hot.field[0]
// The 2 in the fifth field is the step in bytes from one row's value to the next, the size of an
// int16_t. Changing the element type in HotshotRows means changing the step too.
const MenuItem kHotshotRow[] = {
    {kItemSpecial, 0, 0, 580, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextIdVar, 100, 0, 5, 2, HOT(name), nullptr},
    {kItemTextIdVar, 290, 0, 6, 2, HOT(club), nullptr},
    {kItemI16, 450, 0, 7, 2, HOT(goals), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef HOT

} // namespace

// Resets everything, then fills in only what the club has, so whatever is skipped stays blank. The
// cup names come before the club check and are therefore set even when no club is on show.
void BuildClubRecords() {
    SetScreenHeader(3);
    g = ClubRecordsShown{};
    for (auto& row : g.years) row.fill(kItemI16Blank);
    const bool home = TBX_GetNation() == 0;
    // Cup 3 gets its name only in nation 0; in other nations its row has no name.
    for (int16_t c = 0; c < kCups; ++c)
        g.cupNames[size_t(c)] = home || c != 3 ? TBX_GetCupNameTextId(c) : int16_t(-1);
    const int16_t club = ClubOnShow;
    if (club < 0 || club >= kClubNumbers) return;
    g.teamName = ClubNameTextId(club);
    // Without a record only this block is passed over. The cup years further down come from
    // another source and are still filled in.
    if (GetClubRecord(club) != nullptr) {
        // A stamped date always has its day; the year alone would be 0 all through 2000.
        const ClubRecordContext crowd = GetClubRecordContext(club, ClubRecordKind::Crowd);
        if (crowd.day != 0) {
            g.crowd = TBX_GetClubRecordCrowd(club);
            g.crowdOpponent = OpponentName(crowd.club);
            g.dates[0] = DateOf(crowd);
        }
        const ClubRecordContext buy = GetClubRecordContext(club, ClubRecordKind::Buy);
        if (buy.day != 0) {
            g.paid = GetClubRecordBuy(club);
            // With a fee of 0 the surname is not looked up and the name stays empty, while the
            // amount and the date are still set.
            g.buyName = g.paid != 0 ? TBX_GetSurnameString(buy.surname) : "";
            g.dates[1] = DateOf(buy);
        }
        const ClubRecordContext sale = GetClubRecordContext(club, ClubRecordKind::Sale);
        if (sale.day != 0) {
            g.received = GetClubRecordSale(club);
            g.saleName = g.received != 0 ? TBX_GetSurnameString(sale.surname) : "";
            g.dates[2] = DateOf(sale);
        }
        // A win needs at least one goal, so 0 goals for means that none is stored.
        if (TBX_GetClubRecordWinGoalsFor(club) != 0) {
            const ClubRecordContext win = GetClubRecordContext(club, ClubRecordKind::Win);
            g.victoryOpponent = OpponentName(win.club);
            g.victoryFor = int16_t(TBX_GetClubRecordWinGoalsFor(club));
            g.victoryAgainst = int16_t(TBX_GetClubRecordWinGoalsAgainst(club));
            g.victoryDash = kTextDash;
            g.dates[3] = DateOf(win);
        }
        // The test is on goals against, because the side that lost may have scored none: a 0-5
        // defeat has to count as a record.
        if (TBX_GetClubRecordDefeatGoalsAgainst(club) != 0) {
            const ClubRecordContext defeat = GetClubRecordContext(club, ClubRecordKind::Defeat);
            g.defeatOpponent = OpponentName(defeat.club);
            g.defeatFor = int16_t(TBX_GetClubRecordDefeatGoalsFor(club));
            g.defeatAgainst = int16_t(TBX_GetClubRecordDefeatGoalsAgainst(club));
            g.defeatDash = kTextDash;
            g.dates[4] = DateOf(defeat);
        }
        const int32_t goals = TBX_GetClubRecordGoals(club);
        if (goals >= 1) {
            const ClubRecordContext scorer = GetClubRecordContext(club, ClubRecordKind::Goals);
            g.scorerName = TBX_GetSurnameString(scorer.surname);
            g.goals = int16_t(goals);
            // The stored year is taken as the one the season ends in, so the first year is one
            // less: 2000 gives 99 here, and 2000 itself is drawn as 00.
            g.seasonFrom = TwoDigits(scorer.year - 1);
            g.seasonTo = int16_t(scorer.year);
            g.seasonDash = kTextDash;
        }
    }
    // Each season by the year it ends in, as the trophy lists give it: the calendar year would name a
    // season by its first year from July to December and by its last from January.
    const int32_t year = 1999 + TBX_GetSeasonNumber();
    // Seasons form the outer loop from the latest back, so each cup's years run from newest to
    // oldest. With season number 1 the year is 2000: s = 0 writes 0 and s = 1 writes 99.
    for (int16_t s = 0; s < kTrophySeasons; ++s)
        for (int16_t c = 0; c < kCups; ++c) {
            auto& row = g.years[size_t(c)];
            const auto free = std::find(row.begin(), row.end(), kItemI16Blank);
            // The end test must come first, as it protects the write through free. Once a cup's
            // row is full, its older wins are dropped.
            if (free != row.end() && TBX_DidClubWinCup(club, c, s) == 1) *free = TwoDigits(year - s);
        }
}

// One pass over the players, each inserted into his division's list, so the lists are in order at
// every step and need no sort afterwards.
void BuildHotshotTable() {
    // The -1 is what ends the search for a place below, so it has to be set before the first
    // player is placed.
    for (auto& division : HotshotTable) division.fill(-1);
    const int32_t nation = TBX_GetNation();
    const int players = std::min<int>(kHotshotPlayers, PlayerTotal);
    for (int16_t p = 0; p < players; ++p) {
        const int32_t goals = TBX_GetPlayerGoals(p);
        if (goals <= 0 || TBX_GetPositionType(p) == 0) continue;
        // Numbers from 250 name no club of the nation, though they read as nation 0, division 0.
        const int32_t club = TBX_GetPlayerClub(p);
        // The range test stands first because the calls that follow take the number cast to
        // int16_t.
        if (club < 0 || club >= kClubNumbers || GetClubSlot(int16_t(club)) < 0) continue;
        if (TBX_GetClubNation(int16_t(club)) != nation) continue;
        const int32_t d = TBX_GetClubDivision(int16_t(club));
        if (d < 0 || d >= kHotshotDivisions) continue;
        auto& places = HotshotTable[size_t(d)];
        // Below every player with as many goals; the sixteenth falls off.
        int at = 0;
        // With 9, 7, 7 and 4 goals in place, a player with 7 stops at index 3, above the 4. Among
        // equals the lower player index therefore stays on top. The test for -1 keeps empty places
        // out of the goals lookup.
        while (at < kHotshotPlaces && places[size_t(at)] >= 0 &&
               TBX_GetPlayerGoals(places[size_t(at)]) >= goals)
            ++at;
        if (at >= kHotshotPlaces) continue;
        // Moves from the bottom up, so that each entry is copied before it is overwritten. From
        // the top down, the player at the insertion point would be repeated all the way down.
        for (int k = kHotshotPlaces - 1; k > at; --k) places[size_t(k)] = places[size_t(k - 1)];
        places[size_t(at)] = p;
    }
}

// Sorts the caller's arrays in place, since a span only refers to them. Neighbours are swapped
// only when strictly out of order, so equal shirts keep their order, and 32 passes are enough for
// 32 entries.
void SortMatchDaySquads(std::span<int16_t, 32> home, std::span<int16_t, 32> away) {
    for (std::span<int16_t, 32> list : {home, away})
        for (int pass = 0; pass < 32; ++pass)
            for (size_t i = 0; i + 1 < list.size(); ++i) {
                const int16_t a = list[i], b = list[i + 1];
                // An empty place never moves and nothing crosses it, so each run between empty
                // places is sorted by itself: shirts 9, 4, empty, 2 become 4, 9, empty, 2.
                if (a < 0 || b < 0) continue;
                if (TBX_GetPlayerShirt(a) > TBX_GetPlayerShirt(b)) std::swap(list[i], list[i + 1]);
            }
}

// Items work in order, and a font or number format holds until the next of its kind. That is why
// each fee sets format 1 and then goes back to 0 before its date. An item inserted between such a
// pair takes on its format.
const MenuItem ClubRecordsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ClubRecordsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 350, 20, 5, 0, 1216, nullptr},
    {kItemTextIdVar, 80, 20, 5, 0, &g.teamName, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ClubRecordsExit)},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 30, 66, 640, 480, MenuSpecialFunction(DrawClubRecordBands), nullptr},
    {kItemTextId, 310, 80, 7, 0, 555, nullptr},
    {kItemTextId, 310, 110, 7, 0, 556, nullptr},
    {kItemTextId, 310, 140, 7, 0, 557, nullptr},
    {kItemTextId, 310, 170, 7, 0, 558, nullptr},
    {kItemTextId, 310, 200, 7, 0, 559, nullptr},
    {kItemTextId, 310, 230, 7, 0, 560, nullptr},
    // The values in the small font, so that a long name keeps clear of its date; the gate's opponent
    // stands where a long name still does.
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    // The gate is a crowd, not money: it is shown as a plain number.
    {kItemI32, 320, 85, 5, 0, &g.crowd, nullptr},
    {kItemTextIdVar, 400, 85, 5, 0, &g.crowdOpponent, nullptr},
    DATE(0, 85),
    {kItemStringVar, 320, 115, 5, 0, &g.buyName, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 405, 115, 5, 0, &g.paid, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    DATE(1, 115),
    {kItemStringVar, 320, 145, 5, 0, &g.saleName, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 405, 145, 5, 0, &g.received, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    DATE(2, 145),
    {kItemTextIdVar, 320, 175, 5, 0, &g.victoryOpponent, nullptr},
    {kItemI16, 455, 175, 7, 0, &g.victoryFor, nullptr},
    {kItemTextIdVar, 465, 175, 6, 0, &g.victoryDash, nullptr},
    {kItemI16, 475, 175, 5, 0, &g.victoryAgainst, nullptr},
    DATE(3, 175),
    {kItemTextIdVar, 320, 205, 5, 0, &g.defeatOpponent, nullptr},
    {kItemI16, 455, 205, 7, 0, &g.defeatFor, nullptr},
    {kItemTextIdVar, 465, 205, 6, 0, &g.defeatDash, nullptr},
    {kItemI16, 475, 205, 5, 0, &g.defeatAgainst, nullptr},
    DATE(4, 205),
    {kItemStringVar, 320, 235, 5, 0, &g.scorerName, nullptr},
    {kItemI16, 467, 235, 5, 0, &g.goals, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 4, nullptr},
    {kItemI16, 570, 235, 7, 0, &g.seasonFrom, nullptr},
    {kItemTextIdVar, 580, 235, 6, 0, &g.seasonDash, nullptr},
    {kItemI16, 590, 235, 5, 0, &g.seasonTo, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 275, 6, 0, 1204, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 4, nullptr},
    CUPROW(0),
    CUPROW(1),
    CUPROW(2),
    CUPROW(3),
    CUPROW(4),
    CUPROW(5),
    CUPROW(6),
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
#undef CUPROW
#undef DATE

// The rows are 20 apart from 120, so the fifteenth stands at 400 and clears the division buttons
// at 440. More places would run into them.
const MenuItem LeagueHotshotsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(LeagueHotshotsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 570, 440, 30, 30, -1, MenuClickHandler(ToOffice)},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, 10, 0, 1476, nullptr},
    {kItemTextIdVar, 320, 80, 10, 0, &g_divisionName, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_buttons, nullptr},
    {kItemList, 30, 120, kHotshotPlaces, 20, kHotshotRow, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
