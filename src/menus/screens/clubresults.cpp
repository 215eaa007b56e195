/*
 * Shows three successive played matches of the club in ClubOnShow, with result, competition,
 * attendance and line-up. Entry counts the matches and sets the window on the last three; every
 * pass then blanks the columns, walks the fixture table and fills in the matches inside the
 * window. FillColumn stores the raw values and the line-up, and FinishColumn turns some of them
 * into texts, so it has to come second. The arrows only move ClubResultsFirst and ask for a
 * redraw. The item tables read the shared arrays by address, so these are refilled in place.
 */
#include "menus/screens/clubresults.h"

#include <cstdio>
#include <cstring>

#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "query/dates.h"
#include "query/fixtures.h"
#include "query/records.h"

// Set on entry only; the arrows and the walk through the fixtures take it as fixed while the
// screen is up.
int16_t ClubResultsCount = 0;
// Counts among the club's played matches, not in the fixture table: the match in the left column.
// It runs from 0 to ClubResultsCount - 3, or stays 0 with three matches or fewer.
int16_t ClubResultsFirst = 0;
std::array<ClubResultsColumnEntry, kResultColumns> ClubResultsColumn{};
ClubResultsHeaderValues ClubResultsHeader{};
std::array<ClubResultsLineUpValues, kResultColumns> ClubResultsLineUps{};

namespace {

constexpr int16_t kTextSlash = 101;
constexpr int16_t kTextHome = 102;
constexpr int16_t kTextAway = 103;
constexpr int16_t kTextDash = 125;
constexpr int16_t kTextDone = 75;
constexpr uint16_t kIconBlank = 2;
constexpr uint16_t kIconRoundArrows = 1561;
// Bytes from one value to the next in the int16_t and uint16_t arrays. The two text arrays hold
// pointers and step by the size of a pointer instead.
constexpr int16_t kStride = 2;

int16_t g_clubName = -1;
// String items read a pointer, not the characters, so each column needs one. ClearColumns points
// them at the buffers in ClubResultsHeader.
std::array<const char*, kResultColumns> g_attendance{};
std::array<const char*, kResultColumns> g_competition{};

// Puts the number together from single bytes, lowest first, so the address needs no alignment: 01
// 02 00 00 gives 513. The casts come before the shifts so that a high top byte does not shift into
// the sign of an int.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Has to run before each fill: FillColumn writes only what a match has, so goals, cards and stars
// of the match shown before would otherwise remain.
void ClearColumns() {
    ClubResultsHeaderValues& h = ClubResultsHeader;
    for (int k = 0; k < kResultColumns; ++k) {
        h.day[k] = h.month[k] = h.own[k] = h.theirs[k] = kItemI16Blank;
        h.slash[k] = h.venue[k] = h.dash[k] = h.opponent[k] = -1;
        h.attendance[size_t(k)][0] = '\0';
        h.competition[size_t(k)][0] = '\0';
        g_attendance[size_t(k)] = h.attendance[size_t(k)].data();
        g_competition[size_t(k)] = h.competition[size_t(k)].data();
        ClubResultsColumn[size_t(k)] = {-1, 0, 0, 0};
        ClubResultsLineUpValues& l = ClubResultsLineUps[size_t(k)];
        for (int r = 0; r < kLineUpRows; ++r) {
            // Only the left column numbers its rows: the others' numbers, at -20, would run into the
            // ratings of the column before and make 56 read 561.
            l.number[size_t(r)] = k == 0 ? int16_t(r + 1) : kItemI16Blank;
            l.name[size_t(r)] = -1;
            l.rating[size_t(r)] = l.goals[size_t(r)] = kItemI16Blank;
            // The dash is the default for a player without a rating. FillColumn takes it away when
            // there is a rating or when the row has no player.
            l.mark[size_t(r)] = kTextDash;
            l.card1[size_t(r)] = l.card2[size_t(r)] = l.star[size_t(r)] = kIconBlank;
        }
    }
}

// Expects a column that ClearColumns has just reset. Everything is turned to the view of the club
// on show, whichever side it played on.
void FillColumn(int k, int16_t f) {
    const FixtureRecord& record = FixtureTable[size_t(f)];
    ClubResultsHeaderValues& h = ClubResultsHeader;
    int16_t day = 0, month = 0;
    TBX_GetDateOfDayNo(int16_t(TBX_GetFixtureDayNo(f)), &day, &month);
    h.day[k] = day;
    h.month[k] = month;
    h.slash[k] = kTextSlash;
    h.dash[k] = kTextDash;
    ClubResultsColumnEntry& c = ClubResultsColumn[size_t(k)];
    c.attendance = Read(record, FixtureBits::Attendance);
    const bool home = TBX_GetFixtureHome(f) == ClubOnShow;
    c.opponent = int16_t(home ? TBX_GetFixtureAway(f) : TBX_GetFixtureHome(f));
    c.side = home ? 0 : 1;
    const int16_t homeGoals = int16_t(TBX_GetFixtureHomeGoals(f)),
                  awayGoals = int16_t(TBX_GetFixtureAwayGoals(f));
    // When the club lost 2-1 away, own becomes 1 and theirs 2, so its goals stand first although
    // the fixture keeps the home side's first.
    h.own[k] = home ? homeGoals : awayGoals;
    h.theirs[k] = home ? awayGoals : homeGoals;
    c.code = uint8_t(TBX_GetFixtureComp(f));
    ClubResultsLineUpValues& l = ClubResultsLineUps[size_t(k)];
    // Each side has its own block of reports. An entry starts with two bytes for the player,
    // followed by four bytes of packed match values.
    const size_t base = home ? kFixtureHomeReports : kFixtureAwayReports;
    for (int r = 0; r < kLineUpRows; ++r) {
        const uint8_t* entry = record.data() + base + size_t(r) * kFixtureReportSize;
        // The cast to a signed number turns the bytes FF FF into -1, which the test below takes as
        // a row without a player.
        const int16_t player = int16_t(uint16_t(entry[0] | entry[1] << 8));
        const uint32_t report = ReadU32(entry + 2);
        l.name[size_t(r)] = TBX_GetPlayerTextId(player);
        if (player < 0) {
            l.mark[size_t(r)] = -1;
            continue;
        }
        // Bits 0 to 6 hold the rating, 7 to 11 the goals, 12 the booking, 13 the sending-off and
        // 15 the star. A report of 0x1148 is a rating of 72, two goals and a booking.
        const int16_t rating = int16_t(report & 0x7F);
        const int16_t goals = int16_t((report >> 7) & 0x1F);
        if (rating > 0) {
            l.mark[size_t(r)] = -1;
            l.rating[size_t(r)] = rating;
        }
        if (goals > 0) l.goals[size_t(r)] = goals;
        const bool booked = (report >> 12 & 1) != 0, sentOff = (report >> 13 & 1) != 0;
        // With both cards the booking takes the first place and the sending-off the second, drawn
        // slightly offset from it. A single card of either kind goes in the first place.
        if (booked && sentOff) {
            l.card1[size_t(r)] = kIconBooked;
            l.card2[size_t(r)] = kIconSentOff;
        } else if (booked) {
            l.card1[size_t(r)] = kIconBooked;
        } else if (sentOff) {
            l.card1[size_t(r)] = kIconSentOff;
        }
        if ((report >> 15 & 1) != 0) l.star[size_t(r)] = kIconStar;
    }
}

void FinishColumn(int k) {
    const ClubResultsColumnEntry& c = ClubResultsColumn[size_t(k)];
    ClubResultsHeaderValues& h = ClubResultsHeader;
    h.opponent[k] = ClubNameTextId(c.opponent);
    // The mask keeps the number to 24 bits. The longest text then has ten characters, which with
    // the closing zero just fits kAttendanceTextSize.
    std::snprintf(h.attendance[size_t(k)].data(), kAttendanceTextSize, "%s",
                  TBX_FormatThousands(int32_t(c.attendance & 0xFFFFFF)));
    h.venue[k] = c.side == 0 ? kTextHome : kTextAway;
    const CompetitionTexts t = GetCompetitionTexts(c.code);
    char* text = h.competition[size_t(k)].data();
    std::snprintf(text, kCompetitionTextSize, "%s", t.name >= 0 ? GetText(t.name) : "");
    // Adds the round and then the leg, each after a space; a negative id means there is none and
    // adds nothing.
    for (int16_t extra : {t.round, t.leg}) {
        if (extra < 0) continue;
        char so_far[kCompetitionTextSize];
        // The text so far is copied first because snprintf may not read from the buffer it writes
        // to. What goes beyond 29 characters is cut off.
        std::memcpy(so_far, text, kCompetitionTextSize);
        std::snprintf(text, kCompetitionTextSize, "%s %s", so_far, GetText(extra));
    }
}

// The window has to be set before the columns are built from it. The build runs on every pass,
// which is how a move by the arrows reaches the screen.
void ClubResultsInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        EnterClubResults();
    }
    BuildClubResults();
}

int16_t Left(MenuHotspot*) {
    return ClubResultsLeft();
}
int16_t Right(MenuHotspot*) {
    return ClubResultsRight();
}
int16_t Done(MenuHotspot*) {
    return LeaveFor(3);
}

#define HEADVAR(field) &ClubResultsHeader.field[0]
// Describes one column; the screen repeats it three times, 200 apart, and the steps in the fifth
// field lead to the next column's values.
const MenuItem kHeaderTemplate[] = {
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemI16, 17, 20, 11, kStride, HEADVAR(day), nullptr},
    {kItemI16, 22, 20, 9, kStride, HEADVAR(month), nullptr},
    {kItemTextIdVar, 19, 20, 10, kStride, HEADVAR(slash), nullptr},
    {kItemTextIdVar, 55, 20, 10, kStride, HEADVAR(venue), nullptr},
    {kItemStringVar, 164, 20, 10, int16_t(sizeof(const char*)), &g_attendance[0], nullptr},
    {kItemStringVar, 100, 38, 10, int16_t(sizeof(const char*)), &g_competition[0], nullptr},
    {kItemTextIdVar, 99, 0, 10, kStride, HEADVAR(opponent), nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemI16, 90, 20, 11, kStride, HEADVAR(own), nullptr},
    // Each column its own dash, so that a column without a match stays empty.
    {kItemTextIdVar, 100, 20, 10, kStride, HEADVAR(dash), nullptr},
    {kItemI16, 110, 20, 9, kStride, HEADVAR(theirs), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef HEADVAR

// Each column needs its own table, because an item holds a fixed address. Here the step leads from
// one row of the line-up to the next.
#define LINEUP(column)                                                                                       \
    const MenuItem kLineUp##column[] = {                                                                     \
        {kItemFont, 0, 0, 0, 0, 1, nullptr},                                                                 \
        {kItemI16, -20, 0, 10, kStride, &ClubResultsLineUps[column].number[0], nullptr},                     \
        {kItemTextIdVar, 0, 0, 9, kStride, &ClubResultsLineUps[column].name[0], nullptr},                    \
        {kItemI16, 176, 0, 11, kStride, &ClubResultsLineUps[column].rating[0], nullptr},                     \
        {kItemTextIdVar, 174, 0, 11, kStride, &ClubResultsLineUps[column].mark[0], nullptr},                 \
        {kItemIconVar, 188, 0, 11, kStride, &ClubResultsLineUps[column].star[0], nullptr},                   \
        {kItemI16, 130, 0, 10, kStride, &ClubResultsLineUps[column].goals[0], nullptr},                      \
        {kItemIconVar, 141, 1, 9, kStride, &ClubResultsLineUps[column].card1[0], nullptr},                   \
        {kItemIconVar, 143, 2, 9, kStride, &ClubResultsLineUps[column].card2[0], nullptr},                   \
        {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},                                                            \
    }
LINEUP(0);
LINEUP(1);
LINEUP(2);
#undef LINEUP

} // namespace

// Ten matches give a first of 7, so matches 7, 8 and 9 are shown, counted from 0. With two matches
// the first is 0 and the third column stays empty.
void EnterClubResults() {
    ClubResultsCount = TBX_CountClubMatchesPlayed(ClubOnShow);
    ClubResultsFirst = ClubResultsCount > 3 ? int16_t(ClubResultsCount - 3) : int16_t(0);
}

void BuildClubResults() {
    g_clubName = ClubNameTextId(ClubOnShow);
    ClearColumns();
    const int16_t today = TBX_GetDayNo();
    int filled = 0;
    int16_t met = 0;
    // Stops as soon as the columns are full or the counted matches have all been met, so the rest
    // of the table is not read.
    for (int16_t f = 0; f < kFixtureCount && filled < kResultColumns && met < ClubResultsCount; ++f) {
        // Leaving the loop here relies on the fixtures standing in order of day. Matches of today
        // are not shown yet.
        if (TBX_GetFixtureDayNo(f) >= today) break;
        const int32_t code = TBX_GetFixtureComp(f);
        if (code == kCompFriendly || code == kCompSpecial) continue;
        if (TBX_GetFixtureHome(f) != ClubOnShow && TBX_GetFixtureAway(f) != ClubOnShow) continue;
        // Matches before the window are counted but not filled in: with a first of 7, matches 0 to
        // 6 only raise met.
        if (met >= ClubResultsFirst) FillColumn(filled++, f);
        ++met;
    }
    // Columns without a match are left out, since their opponent is still -1 and their texts are
    // already empty.
    for (int k = 0; k < filled; ++k) FinishColumn(k);
}

int16_t ClubResultsLeft() {
    if (ClubResultsFirst <= 0) return kMenuStaySkip;
    --ClubResultsFirst;
    return kMenuRedraw;
}

// With ten matches the window stops at 7. With fewer than three the limit is negative, so the
// window does not move at all.
int16_t ClubResultsRight() {
    if (ClubResultsFirst >= ClubResultsCount - 3) return kMenuStaySkip;
    ++ClubResultsFirst;
    return kMenuRedraw;
}

// Positions are absolute and belong with those in ClubResultsScreen. The narrow box at the left
// holds the row numbers, which the first line-up draws at 38 - 20 = 18; the three columns are 200
// apart like the lists.
void DrawClubResultsBoxes(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0x2124);
    DoShadedBox(6, 135, 23, 294, 68);
    for (int16_t x : {int16_t(31), int16_t(231), int16_t(431)}) {
        DoShadedBox(x, 73, 198, 60, 68);
        DoShadedBox(x, 135, 198, 294, 68);
    }
}

// The sixteen rows are 18 apart from 145, so the last stands at 415, inside the boxes that end at
// 429.
const MenuItem ClubResultsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ClubResultsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawClubResultsBoxes), nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 2, &g_clubName, nullptr},
    {kItemColumns, 36, 82, kResultColumns, 200, kHeaderTemplate, nullptr},
    {kItemList, 38, 145, kLineUpRows, 18, kLineUp0, nullptr},
    {kItemList, 238, 145, kLineUpRows, 18, kLineUp1, nullptr},
    {kItemList, 438, 145, kLineUpRows, 18, kLineUp2, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    // Centred between its two arrow areas: from its top left it would leave the screen.
    {kItemIcon, 48, 458, kAlignCentre, 0, int32_t(kIconRoundArrows), nullptr},
    {kItemArea, 32, 442, 13, 30, -1, MenuClickHandler(Left)},
    {kItemArea, 53, 442, 13, 30, -1, MenuClickHandler(Right)},
    {kItemArea, 570, 436, 40, 40, kTextDone, MenuClickHandler(Done)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
