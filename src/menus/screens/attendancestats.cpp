// Attendance stats: the crowd of each of the club on show's home league matches so far, and the average
// crowd of every club of its division, largest first.
#include <cstdio>
#include <cstring>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/statistics.h"
#include "menus/statbars.h"
#include "query/dates.h"
#include "query/league.h"
#include "query/nation.h"
#include "query/records.h"

// Both charts share this one table, and each sorts it in place for itself, so a position means
// nothing until the caller has run the sort it needs.
std::array<AttendanceEntry, kAttendanceEntries> AttendanceTable{};
// AttendanceEntriesUsed counts the table's live entries, AttendanceDivisionSize the clubs. They
// differ where a club has two entries.
int16_t AttendanceEntriesUsed = 0;
int16_t AttendanceDivisionSize = 0;
int16_t AttendanceMatches = 0;
StatScale AttendanceHomeScale{4000, 0.03f}, AttendanceAverageScale{4000, 0.03f};

namespace {

constexpr int kAxisLabels = 3;
constexpr size_t kAxisTextSize = 16;

// The menu items below hold pointers into this object, so it must outlive the screen and its
// arrays must stay in place.
struct AttendanceShown {
    int16_t clubName = -1;
    std::array<int16_t, kAttendanceEntries> homeNames{}, averageNames{};
    // The axis pointers aim at these buffers. Each label has its own copy, so a later call of the
    // formatter cannot change it.
    std::array<std::array<char, kAxisTextSize>, kAxisLabels> homeAxisText{}, averageAxisText{};
    std::array<const char*, kAxisLabels> homeAxis{}, averageAxis{};
    int16_t homeTitle = 927, averageTitle = 928;
};
AttendanceShown g;

int32_t Attendance24(int32_t v) {
    return v & 0xFFFFFF;
}
// The signed 24 bits of the average.
int32_t Average24(int32_t v) {
    // Bit 23 is the sign: 0xFFFFFF comes out as -1, 0x7FFFFF as 8388607.
    const uint32_t low = uint32_t(v) & 0xFFFFFFu;
    return (low & 0x800000u) != 0 ? int32_t(low | 0xFF000000u) : int32_t(low);
}

// The test gets the lower entry first and says whether it belongs above the other. Equal entries
// are not kept in their former order.
template <typename Before> void ExchangeSort(Before before) {
    for (int i = 0; i < AttendanceEntriesUsed; ++i)
        for (int j = i + 1; j < AttendanceEntriesUsed; ++j)
            if (before(AttendanceTable[size_t(j)], AttendanceTable[size_t(i)]))
                std::swap(AttendanceTable[size_t(i)], AttendanceTable[size_t(j)]);
}

// Fits an axis 120 pixels wide to the largest value. A largest crowd of 5000 gives a maximum of
// 6000, 0.02 pixels a head and the labels 0, 3000 and 6000.
void FillAxis(StatScale& scale, int32_t largest,
              std::array<std::array<char, kAxisTextSize>, kAxisLabels>& text,
              std::array<const char*, kAxisLabels>& shown) {
    scale.maximum = AttendanceAxis(largest);
    scale.pixels = 120.0f / float(scale.maximum);
    for (int k = 0; k < kAxisLabels; ++k) {
        // The multiplication comes first; k / 2 on its own would make the middle label 0.
        std::snprintf(text[size_t(k)].data(), kAxisTextSize, "%s",
                      TBX_FormatThousands(scale.maximum * k / 2));
        shown[size_t(k)] = text[size_t(k)].data();
    }
}

int16_t TeamNameOf(int16_t club) {
    return club < 0 ? int16_t(-1) : ClubNameTextId(club);
}

// The table is rebuilt on entry to the menu set and kept on later passes. Placing must follow
// building, and each name list is read straight after its own sort, since the second sort undoes
// the first.
void AttendanceStatsInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        BuildAttendanceTable();
    }
    // Rows past the filled ones must read -1, or names from the club shown before would remain.
    g.homeNames.fill(-1);
    g.averageNames.fill(-1);
    PlaceHomeAttendances();
    SortAttendanceByOrder();
    int32_t largest = 0;
    // Orders run from 0 without gaps, so after the sort the placed matches are the first
    // AttendanceMatches entries.
    for (int i = 0; i < AttendanceMatches && i < kAttendanceEntries; ++i) {
        const AttendanceEntry& e = AttendanceTable[size_t(i)];
        g.homeNames[size_t(i)] = TeamNameOf(e.club);
        largest = std::max(largest, e.attendance);
    }
    FillAxis(AttendanceHomeScale, largest, g.homeAxisText, g.homeAxis);
    SortAttendanceByAverage();
    largest = 0;
    for (int i = 0; i < AttendanceDivisionSize && i < kAttendanceEntries; ++i) {
        const AttendanceEntry& e = AttendanceTable[size_t(i)];
        g.averageNames[size_t(i)] = TeamNameOf(e.club);
        largest = std::max(largest, e.average);
    }
    FillAxis(AttendanceAverageScale, largest, g.averageAxisText, g.averageAxis);
    g.clubName = ClubNameTextId(ClubOnShow);
}

// A click handler receives just the hotspot, so the target screen's number is built into the
// function.
template <int16_t Option> int16_t Go(MenuHotspot*) {
    return LeaveFor(Option);
}

// Each bar's colour steps on from the one before, the bytes wrapping.
void StepColour(uint8_t* rgb, int red, int green, int blue) {
    // The sum is made in int and cut back to a byte: 4 - 8 gives 252.
    rgb[0] = uint8_t(rgb[0] + red);
    rgb[1] = uint8_t(rgb[1] + green);
    rgb[2] = uint8_t(rgb[2] + blue);
}

#define AVAR(field) &g.field[0]
// The fifth value is the byte size of one array element, by which the list steps from row to row:
// 2 here, a pointer's size for the axis strings.
const MenuItem kHomeNameRow[] = {{kItemTextIdVar, 0, 0, 11, 2, AVAR(homeNames), nullptr},
                                 {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kAverageNameRow[] = {{kItemTextIdVar, 0, 0, 11, 2, AVAR(averageNames), nullptr},
                                    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kHomeAxis[] = {
    {kItemStringVar, 0, 0, 6, int16_t(sizeof(const char*)), AVAR(homeAxis), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kAverageAxis[] = {
    {kItemStringVar, 0, 0, 6, int16_t(sizeof(const char*)), AVAR(averageAxis), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
#undef AVAR

} // namespace

// The axis starts at 4000 and grows by 2000 until it is above the largest value, so no bar reaches
// the full 120 pixels: 3999 keeps 4000, but 4000 gives 6000.
int32_t AttendanceAxis(int32_t largest) {
    int32_t axis = 4000;
    while (axis <= largest) axis += 2000;
    return axis;
}

// Clears the whole table, placed matches included, then enters the clubs of the division in club
// number order. With no club on show the size is 0 and no entry is used.
void BuildAttendanceTable() {
    for (AttendanceEntry& e : AttendanceTable) e = {-1, 0, kAttendanceNoMatch, 0};
    const int16_t division = ClubOnShow >= 0 ? int16_t(TBX_GetClubDivision(ClubOnShow)) : int16_t(-1);
    const int16_t size = division >= 0 ? TBX_GetDivisionSize(division) : int16_t(0);
    // In nation 1 a club gets two entries, one for each home match against it: 10 clubs take 20
    // entries, as far as the table has room.
    const int16_t meetings = TBX_GetNation() == 1 ? 2 : 1;
    AttendanceDivisionSize = std::min<int16_t>(size, kAttendanceEntries);
    AttendanceEntriesUsed = std::min<int16_t>(int16_t(size * meetings), kAttendanceEntries);
    int16_t filled = 0;
    // Every club number, not only the first 114: a club of the division may have any of them.
    for (int16_t c = 0; c < kClubNumbers && filled < AttendanceEntriesUsed; ++c) {
        if (GetClubSlot(c) == -1 || TBX_GetClubDivision(c) != division ||
            TBX_GetClubNation(c) != TBX_GetNation())
            continue;
        // The second entry's average of -1 sorts it below clubs with an average of 0 or more, so
        // the average chart names a club once.
        AttendanceTable[size_t(filled++)] = {c, 0, kAttendanceNoMatch, Average24(TBX_GetClubAvgAtt(c))};
        if (meetings == 2 && filled < AttendanceEntriesUsed)
            AttendanceTable[size_t(filled++)] = {c, 0, kAttendanceNoMatch, -1};
    }
}

// Each past home league match takes the first free entry of its away club; if none is free, the
// match is left out.
void PlaceHomeAttendances() {
    // The matches placed on an earlier pass of the visit still count, so a redraw keeps their names and
    // their scale.
    AttendanceMatches = 0;
    for (int i = 0; i < AttendanceEntriesUsed; ++i)
        if (AttendanceTable[size_t(i)].order != kAttendanceNoMatch) ++AttendanceMatches;
    const int32_t today = TBX_GetDayNo();
    for (int16_t f = 0; f < kFixtureCount; ++f) {
        const int32_t day = TBX_GetFixtureDayNo(f);
        // The first empty record ends the table; nothing after it is read.
        if (day == kEmptyFixtureDay) break;
        // Today's match does not count yet, as the day must be before today.
        if (day >= today || TBX_GetFixtureHome(f) != ClubOnShow || TBX_GetFixtureComp(f) != kCompLeague)
            continue;
        const int32_t away = TBX_GetFixtureAway(f);
        for (int i = 0; i < AttendanceEntriesUsed; ++i) {
            AttendanceEntry& e = AttendanceTable[size_t(i)];
            if (e.club != away || e.order != kAttendanceNoMatch) continue;
            e.attendance =
                Attendance24(int32_t(ReadBits(GetFixtureRecord(f)->data(), FixtureBits::Attendance)));
            // The number follows the fixture table's order and goes on from the matches already
            // counted above.
            e.order = uint8_t(AttendanceMatches++);
            break;
        }
    }
}

// Entries without a match must come last, so kAttendanceNoMatch has to be greater than any order
// given out.
void SortAttendanceByOrder() {
    ExchangeSort(
        [](const AttendanceEntry& later, const AttendanceEntry& e) { return later.order < e.order; });
}

// Clubs with equal averages may change places between sorts. Their bars are equally long, so the
// names still fit.
void SortAttendanceByAverage() {
    ExchangeSort(
        [](const AttendanceEntry& later, const AttendanceEntry& e) { return later.average > e.average; });
}

void DrawAttendanceBackground(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0x2124);
    DoShadedBox(24, 74, 294, 348, 68);
    DoShadedBox(324, 74, 294, 348, 68);
    SetDrawAttribute(2, 0x632C);
    DoShadedBox(170, 117, 117, 291, 50);
    DoShadedBox(471, 117, 117, 291, 50);
    SetDrawAttribute(2, 0);
    DoBox(24, 74, 294, 348);
    DoBox(324, 74, 294, 348);
    SetDrawAttribute(2, 0x9470);
    DoBox(168, 115, 120, 294);
    // The ticks at 168, 228 and 288 mark zero, half and maximum, 60 apart like the axis labels.
    for (int i = 0; i < 3; ++i) DoLine(int16_t(168 + 60 * i), 112, 0, 4);
    DoBox(469, 115, 120, 294);
    for (int i = 0; i < 3; ++i) DoLine(int16_t(469 + 60 * i), 111, 0, 4);
}

void DrawHomeAttendanceBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // The table was last sorted by average, by the init or by the other chart, so it must be
    // sorted again before the bars are drawn.
    SortAttendanceByOrder();
    uint8_t rgb[3] = {180, 80, 50};
    for (int i = 0; i < AttendanceEntriesUsed; ++i) {
        const AttendanceEntry& e = AttendanceTable[size_t(i)];
        // This stop relies on the sort having put the unplaced entries at the end.
        if (e.order == kAttendanceNoMatch) break;
        StepColour(rgb, 2, -1, 3);
        // Bars lie 12 apart, as do the rows of the name list. Nothing else ties a name to its bar,
        // so change both together. A crowd of 3000 on a 4000 axis is about 90 pixels long.
        DoStatBar(0, 170, int16_t(120 + 12 * i), int16_t(float(e.attendance) * AttendanceHomeScale.pixels), 8,
                  rgb, 1, 1, 0);
    }
}

void DrawAverageAttendanceBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SortAttendanceByAverage();
    uint8_t rgb[3] = {240, 240, 0};
    // Stops at the number of clubs, which leaves out the second entries of nation 1.
    for (int i = 0; i < AttendanceDivisionSize; ++i) {
        const AttendanceEntry& e = AttendanceTable[size_t(i)];
        // The colour steps before drawing, so the first bar is 232, 238, 8 and not the starting
        // colour.
        StepColour(rgb, -8, -2, 8);
        DoStatBar(0, 471, int16_t(120 + 12 * i), int16_t(float(e.average) * AttendanceAverageScale.pixels), 8,
                  rgb, 1, 1, 0);
    }
}

// Font and colour items set the state for the items after them, so moving an item can change its
// look. The background comes before the bars, which would otherwise be covered.
const MenuItem AttendanceStatsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(AttendanceStatsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawAttendanceBackground), nullptr},
    {kItemTextIdVar, 80, 36, 9, 2, &g.clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, 929, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    // Rows 12 apart take the small font.
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 160, 123, kAttendanceEntries, 12, kHomeNameRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 169, 99, kAxisLabels, 60, kHomeAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 461, 123, kAttendanceEntries, 12, kAverageNameRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 470, 99, kAxisLabels, 60, kAverageAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawHomeAttendanceBars), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawAverageAttendanceBars), nullptr},
    {kItemTextColour, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 176, 78, 6, 2, &g.homeTitle, nullptr},
    {kItemTextIdVar, 472, 78, 6, 2, &g.averageTitle, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemButton, 150, 440, 160, 30, 916, MenuClickHandler(Go<43>)},
    {kItemButton, 330, 440, 160, 30, 930, MenuClickHandler(Go<46>)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Go<3>)},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
