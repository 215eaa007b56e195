// Misc stats: shots, corners and cards per game for and against the club on show at home and away, and
// when its players were booked or sent off.
#include <algorithm>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/statistics.h"
#include "menus/statbars.h"

// Turns the season counters in a club's record into averages per match and draws them as four bar
// charts. On entry MiscStatsInit calls ComputeMiscStats, which fills MiscStatsValues and then
// derives the four scales from it. The axis labels and the drawing functions read those same
// values and scales, so the computation has to come first. Each scale pairs the axis maximum with
// the pixels of one unit, which keeps bars and labels in step. The item table MiscStatsScreen then
// sets the drawing order: boxes, labels, bars, titles and buttons.
MiscStats MiscStatsValues{};
// In each pair the product is the height of the plot: 10 * 12.5 = 125 for shots, 5 * 25 = 125 for
// corners, 2 * 56 = 112 for cards and 10 * 11 = 110 for bookings.
StatScale MiscShotScale{10, 12.5f}, MiscCornerScale{5, 25.0f}, MiscCardScale{2, 56.0f},
    MiscBookingScale{10, 11.0f};

namespace {

// Each counter takes two bytes, so one side's block is 10 bytes long and one venue's, with both
// sides, is 20.
constexpr int kCountersPerSide = 5;
// The on-target colours also serve the corner bars, which have a single part.
constexpr uint8_t kForOn[3] = {41, 134, 226}, kForOff[3] = {26, 26, 86};
constexpr uint8_t kAgainstOn[3] = {187, 12, 12}, kAgainstOff[3] = {65, 12, 19};
constexpr uint8_t kRed[3] = {187, 12, 12}, kYellow[3] = {240, 240, 0};
constexpr int16_t kTextOffTarget = 967, kTextOnTarget = 955;
constexpr std::array<int16_t, 4> kBarLabels = {996, 997, 998, 999};

// The item tables below keep pointers into this object. An axis array has one element more than
// the axis has steps, for the label at zero: 6 for five steps, 3 for two, 11 for ten.
struct MiscShown {
    int16_t clubName = -1;
    std::array<int16_t, 4> titles{991, 993, 992, 926};
    std::array<int16_t, 4> barLabels{};
    std::array<int16_t, kGoalWhenBands> bandLabels{};
    std::array<int16_t, 6> shotAxis{}, cornerAxis{};
    std::array<int16_t, 3> cardAxis{};
    std::array<int16_t, 11> bookingAxis{};
};
MiscShown g;

// Bar i: 0 home for, 1 away for, 2 home against, 3 away against.
float BarValue(const MiscStatValues& v, int i) {
    // Splits the bar number into side and venue: bar 2 reads v[1][0], against at home.
    return v[size_t(i / 2)][size_t(i % 2)];
}

// The figures are computed on entry alone; the labels are rebuilt from the stored scales at each
// call.
void MiscStatsInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        ComputeMiscStats();
    }
    g.clubName = ClubNameTextId(ClubOnShow);
    g.titles = {991, 993, 992, 926};
    g.barLabels = kBarLabels;
    for (int k = 0; k < kGoalWhenBands; ++k) g.bandLabels[size_t(k)] = int16_t(1500 + k);
    for (int k = 0; k <= 5; ++k) {
        // Labels run from the top of the axis down. With a maximum of 20 they are 20, 16, 12, 8, 4
        // and 0. Multiplying before dividing keeps them exact as long as the maximum is a multiple
        // of the number of steps.
        g.shotAxis[size_t(k)] = int16_t((5 - k) * MiscShotScale.maximum / 5);
        g.cornerAxis[size_t(k)] = int16_t((5 - k) * MiscCornerScale.maximum / 5);
    }
    for (int k = 0; k <= 2; ++k) g.cardAxis[size_t(k)] = int16_t((2 - k) * MiscCardScale.maximum / 2);
    for (int k = 0; k <= 10; ++k)
        g.bookingAxis[size_t(k)] = int16_t((10 - k) * MiscBookingScale.maximum / 10);
}

// A click handler gets the hotspot and nothing else, so the target option is built into the
// function as a template argument.
template <int16_t Option> int16_t Go(MenuHotspot*) {
    return LeaveFor(Option);
}

// A bar of two parts, the second stacked on the first (from the base line when the first is empty).
void StackedBar(int16_t x, int16_t base, int16_t thickness, float bottom, float top, float pixels,
                const uint8_t* bottomColour, const uint8_t* topColour) {
    // Each part is cut to whole pixels separately. With 6.25 pixels a unit, a bottom of 6 and a
    // top of 4 give 37 and 25; on base 215 the second part then starts at 178.
    const int16_t low = int16_t(bottom * pixels), high = int16_t(top * pixels);
    DoStatBar(1, x, base, low, thickness, bottomColour, 1, 1, 1);
    DoStatBar(1, x, int16_t(base - low), high, thickness, topColour, 1, 1, 1);
}

// Gives the address of a column's first value; the 2 in the same item is the step in bytes to the
// next one.
#define MVAR(field) &g.field[0]
// Shared by the shot, corner and card charts, whose four bars stand for the same sides and venues.
const MenuItem kBarLabelColumns[] = {{kItemTextIdVar, 0, 0, 6, 2, MVAR(barLabels), nullptr},
                                     {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kBandLabelColumns[] = {{kItemTextIdVar, 0, 0, 6, 2, MVAR(bandLabels), nullptr},
                                      {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kShotAxis[] = {{kItemI16, 0, 0, 11, 2, MVAR(shotAxis), nullptr},
                              {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kCornerAxis[] = {{kItemI16, 0, 0, 11, 2, MVAR(cornerAxis), nullptr},
                                {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kCardAxis[] = {{kItemI16, 0, 0, 11, 2, MVAR(cardAxis), nullptr},
                              {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kBookingAxis[] = {{kItemI16, 0, 0, 11, 2, MVAR(bookingAxis), nullptr},
                                 {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
#undef MVAR

} // namespace

// The values are cleared first, and a missing club or record skips the reading but not the scales,
// so the drawing functions find zeros and a newly set scale instead of the last club's figures.
void ComputeMiscStats() {
    MiscStats& m = MiscStatsValues;
    m = MiscStats{};
    const ClubRecord* club = ClubOnShow >= 0 ? GetClubRecord(ClubOnShow) : nullptr;
    if (club != nullptr) {
        for (int venue = 0; venue < 2; ++venue) {
            // Venues come first in the record, then sides. The away block of the side against
            // starts 20 + 10 = 30 bytes in, and its bookings, the fourth counter, are 6 bytes
            // further at 36.
            const uint8_t* block =
                club->data() + kSeasonMatchCountersOffset + 2 * 2 * kCountersPerSide * venue;
            for (int side = 0; side < 2; ++side) {
                const uint8_t* c = block + 2 * kCountersPerSide * side;
                // The record is ordered by venue and then side, but the values are indexed by side
                // and then venue, the order BarValue expects.
                m.corners[size_t(side)][size_t(venue)] = float(LoadU16(c));
                m.shotsOn[size_t(side)][size_t(venue)] = float(LoadU16(c + 2));
                m.shotsOff[size_t(side)][size_t(venue)] = float(LoadU16(c + 4));
                m.bookings[size_t(side)][size_t(venue)] = float(LoadU16(c + 6));
                m.sendingsOff[size_t(side)][size_t(venue)] = float(LoadU16(c + 8));
            }
        }
        // Every match the counters hold, over the league matches only.
        int16_t home = 0, away = 0;
        CountLeagueMatchesPlayed(ClubOnShow, &home, &away);
        for (MiscStatValues* v : {&m.shotsOn, &m.shotsOff, &m.corners, &m.bookings, &m.sendingsOff})
            for (auto& side : *v) {
                // With no match at a venue the counter stays undivided, which avoids a division by
                // zero.
                if (home > 0) side[0] /= float(home);
                if (away > 0) side[1] /= float(away);
            }
        // Pairs of bytes, the minute and then the kind. The list ends at minute -1 or, when it is
        // full, after kSeasonBookings pairs.
        const uint8_t* list = club->data() + kSeasonBookingListOffset;
        for (int k = 0; k < kSeasonBookings; ++k) {
            // Read as signed so that a stored byte of 255 compares equal to -1.
            const int8_t minute = int8_t(list[2 * k]);
            if (minute == -1) break;
            // Kind 1 is counted in slot 0, drawn yellow by DrawMiscBookingBars, and any other kind
            // in slot 1, drawn red.
            const int kind = list[2 * k + 1] == 1 ? 0 : 1;
            auto& band = m.bands[size_t(MinuteBand(minute))][size_t(kind)];
            band = uint8_t(band + 1);
        }
    }

    // The scales must fit the tallest bar. Shots on and off target are stacked in one bar, so they
    // are added before the comparison.
    float shots = 0.0f, corners = 0.0f;
    for (int i = 0; i < 4; ++i) {
        shots = std::max(shots, BarValue(m.shotsOn, i) + BarValue(m.shotsOff, i));
        corners = std::max(corners, BarValue(m.corners, i));
    }
    // Cut to a whole number, raised by a quarter for headroom and cut again: 13.6 becomes 13, then
    // 16.25, then 16, which goes into MultipleAbove. Corners get no such headroom.
    const int32_t shotTop = int32_t(float(int32_t(shots)) * 1.25f);
    MiscShotScale.maximum = MultipleAbove(shotTop, 10);
    // 125 is the height of the plot box, so a bar at the maximum just fills it; a maximum of 20
    // gives 6.25 pixels a unit.
    MiscShotScale.pixels = 125.0f / float(MiscShotScale.maximum);
    MiscCornerScale.maximum = MultipleAbove(int32_t(corners), 5);
    MiscCornerScale.pixels = 125.0f / float(MiscCornerScale.maximum);

    float cards = 0.0f;
    for (int side = 0; side < 2; ++side) {
        // Home and away are added together here, while a bar shows one venue, so this sum is at
        // least as high as either of the side's two bars.
        const float sum = m.bookings[size_t(side)][0] + m.sendingsOff[size_t(side)][0] +
                          m.bookings[size_t(side)][1] + m.sendingsOff[size_t(side)][1];
        cards = std::max(cards, sum);
    }
    MiscCardScale.maximum = MultipleAbove(int32_t(float(int32_t(cards)) * 1.25f), 2);
    MiscCardScale.pixels = 112.0f / float(MiscCardScale.maximum);

    // The bands hold season totals and not averages, so whole numbers are enough. Both kinds are
    // added because they share one bar.
    int32_t band = 0;
    for (const auto& b : m.bands) band = std::max<int32_t>(band, b[0] + b[1]);
    MiscBookingScale.maximum = MultipleAbove(band, 10);
    MiscBookingScale.pixels = 110.0f / float(MiscBookingScale.maximum);
}

// The positions are fixed for the whole screen, so the item's rectangle is ignored. The attribute
// set before each group holds for the drawing calls after it: fills first, then outlines, then the
// axes on top.
void DrawMiscStatsBackground(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0x2124);
    DoShadedBox(23, 72, 292, 175, 68);
    DoShadedBox(324, 72, 288, 175, 68);
    DoShadedBox(23, 255, 292, 175, 68);
    DoShadedBox(324, 255, 288, 175, 68);
    SetDrawAttribute(2, 0x632C);
    DoShadedBox(48, 93, 257, 122, 50);
    DoShadedBox(347, 93, 257, 122, 50);
    DoShadedBox(48, 287, 257, 109, 50);
    DoShadedBox(347, 289, 256, 107, 50);
    SetDrawAttribute(2, 0);
    DoBox(23, 72, 292, 175);
    DoBox(324, 72, 288, 175);
    DoBox(23, 255, 292, 175);
    DoBox(324, 255, 288, 175);
    SetDrawAttribute(2, 0x9470);
    // The two upper plots share one layout. Six ticks 25 apart span the 125 pixels from 91 to 216,
    // which is also the spacing of the axis label lists.
    for (int16_t left : {int16_t(44), int16_t(343)}) {
        for (int i = 0; i <= 5; ++i) DoLine(left, int16_t(91 + 25 * i), 2, 0);
        for (int i = 0; i <= 4; ++i) DoLine(int16_t(left + 2 + 65 * i), 216, 0, 4);
        DoBox(int16_t(left + 2), 91, 260, 125);
    }
    // The card plot has three ticks 56 apart for its 112 pixels.
    for (int i = 0; i <= 2; ++i) DoLine(44, int16_t(285 + 56 * i), 2, 0);
    for (int i = 0; i <= 4; ++i) DoLine(int16_t(46 + 65 * i), 397, 0, 4);
    DoBox(46, 285, 260, 112);
    // Eleven ticks 11 apart cover 110 pixels. Across, ticks 37 apart run from 345 to 345 + 7 * 37
    // = 604, the right edge of the box.
    for (int i = 0; i <= 10; ++i) DoLine(343, int16_t(287 + 11 * i), 2, 0);
    for (int i = 0; i <= 7; ++i) DoLine(int16_t(345 + 37 * i), 397, 0, 4);
    DoBox(345, 287, 259, 110);
}

void DrawMiscShotBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    const MiscStats& m = MiscStatsValues;
    // Bars start at 56, 121, 186 and 251 and are 47 thick, which centres them on the label columns
    // at 79 + 65 * i. Base 215 lies just above the bottom line of the box at 216.
    for (int i = 0; i < 4; ++i) {
        const bool against = i >= 2;
        StackedBar(int16_t(56 + 65 * i), 215, 47, BarValue(m.shotsOn, i), BarValue(m.shotsOff, i),
                   MiscShotScale.pixels, against ? kAgainstOn : kForOn, against ? kAgainstOff : kForOff);
    }
    // The key is written in font 0, and font 1 is put back for whatever is drawn next.
    SetFont(0);
    DoTextId(280, 98, kTextOffTarget, 11);
    DoStatKey(286, 95, kForOff);
    DoStatKey(295, 95, kAgainstOff);
    DoTextId(280, 108, kTextOnTarget, 11);
    DoStatKey(286, 105, kForOn);
    DoStatKey(295, 105, kAgainstOn);
    SetFont(1);
}

void DrawMiscCornerBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    for (int i = 0; i < 4; ++i)
        DoStatBar(1, int16_t(355 + 65 * i), 215,
                  int16_t(BarValue(MiscStatsValues.corners, i) * MiscCornerScale.pixels), 47,
                  i >= 2 ? kAgainstOn : kForOn, 1, 1, 1);
}

// Red lies at the bottom and yellow is stacked on it, the same order as in the bookings chart.
void DrawMiscCardBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    const MiscStats& m = MiscStatsValues;
    for (int i = 0; i < 4; ++i)
        StackedBar(int16_t(56 + 65 * i), 396, 47, BarValue(m.sendingsOff, i), BarValue(m.bookings, i),
                   MiscCardScale.pixels, kRed, kYellow);
}

void DrawMiscBookingBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // The step of 37 is that of the ticks and band labels; a bar of 29 starting 5 pixels after its
    // tick leaves a gap before the next.
    for (int k = 0; k < kGoalWhenBands; ++k) {
        const auto& b = MiscStatsValues.bands[size_t(k)];
        StackedBar(int16_t(350 + 37 * k), 396, 29, float(b[1]), float(b[0]), MiscBookingScale.pixels, kRed,
                   kYellow);
    }
}

// Drawing follows the order of the items, so the panels must come before the labels and bars that
// lie on them. Font and colour items hold until the next one of their kind. Label positions repeat
// the numbers in the drawing functions, so a chart has to be moved in both places.
const MenuItem MiscStatsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(MiscStatsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawMiscStatsBackground), nullptr},
    {kItemTextIdVar, 80, 36, 9, 2, &g.clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, 930, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 79, 218, 4, 65, kBarLabelColumns, nullptr},
    {kItemList, 41, 91, 6, 25, kShotAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 378, 218, 4, 65, kBarLabelColumns, nullptr},
    {kItemList, 341, 91, 6, 25, kCornerAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 79, 399, 4, 65, kBarLabelColumns, nullptr},
    {kItemList, 41, 285, 3, 56, kCardAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 364, 399, kGoalWhenBands, 37, kBandLabelColumns, nullptr},
    {kItemList, 340, 287, 11, 11, kBookingAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawMiscBookingBars), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawMiscCardBars), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawMiscCornerBars), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawMiscShotBars), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 176, 72, 6, 2, &g.titles[0], nullptr},
    {kItemTextIdVar, 472, 72, 6, 2, &g.titles[1], nullptr},
    {kItemTextIdVar, 176, 260, 6, 2, &g.titles[2], nullptr},
    {kItemTextIdVar, 472, 260, 6, 2, &g.titles[3], nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 150, 440, 160, 30, 916, MenuClickHandler(Go<43>)},
    {kItemButton, 330, 440, 160, 30, 929, MenuClickHandler(Go<44>)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Go<3>)},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
