// The day advance from the Office: each day's matches, the Classified Results, and the busy panel
// while the season engine moves the calendar on.
#include <array>
#include <cstdio>

#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "predict/predict.h"
#include "query/awardteam.h"
#include "query/dates.h"
#include "query/fixtures.h"
#include "query/humanbusiness.h"
#include "query/league.h"
#include "query/records.h"
#include "query/seasonentry.h"
#include "season/clubnumbers.h"
#include "season/friendlies.h"

// Set to 1 to end the day-after-day loop of DoDayAdvance; other values let it run another day.
int16_t DayStopFlag = 0;
// At 1 it makes DoDayScreen draw the busy panel in mode 2 as well; DoDayScreen puts it back to 0
// once it has drawn the panel.
int16_t ResultsLeftToOffice = 0;
// The number of TBX_PlayMatchDay calls that returned non-zero in the last DoDayScreen. It starts
// there at -1 and goes up before each call, so returns of 1, 1, 0 take it through 0 and 1 to 2,
// and a day with no match ends at 0.
int32_t MatchesPlayedToday = 0;

// 11, 12 and 13 are caught before the last digit is looked at, or they would take the endings of
// 1, 2 and 3. So 12 gives 266 while 22 gives 264, and 0 falls to the default.
int16_t OrdinalSuffixTextId(int16_t n) {
    if (n == 11 || n == 12 || n == 13) return 266;
    switch (n % 10) {
        case 1: return 263;
        case 2: return 264;
        case 3: return 265;
        default: return 266;
    }
}

namespace {

constexpr int16_t kTextBusy = 1807;
constexpr int16_t kTextTodaysFixture = 887;
constexpr int16_t kTextVs = 152;
constexpr int16_t kTextOtherFixtures = 886;
constexpr int16_t kBusyPanelIcon = 1;
// The continuous advance stops when the calendar reaches this day number, whatever else holds.
constexpr int16_t kNewSeasonDay = 364;

// Shows the pointer for one tick and returns with it hidden, so whatever is drawn next does not
// have to work around it.
void PointerFrame() {
    UpdatePointer();
    WaitTick();
    HidePointer();
}

// The background is saved while it is still bare, before any text or box goes on it. DoDayScreen
// counts on this call having come first, since it begins by restoring the top strip.
void PrepareScreen() {
    DoBackground(15);
    SaveMenuBackground();
    PresentMenuScreen();
    PointerFrame();
}

// "(3rd)": the league place of a club with its suffix, or empty. The standing's place is already
// counted from 1, as the Office shows it.
void PositionString(char* out, size_t size, int16_t club, bool league) {
    // Ended before anything else, so a cup tie leaves an empty string that the callers can draw
    // without a test.
    out[0] = '\0';
    if (!league) return;
    int16_t played = 0, points = 0, position = 0;
    TBX_GetLeagueStanding(club, &played, &points, &position);
    // The callers' buffers hold eight bytes: "(24th)" takes six and the terminator, and anything
    // longer is cut short by snprintf.
    std::snprintf(out, size, "%s%d%s%s", GetText(1810), position, GetText(OrdinalSuffixTextId(position)),
                  GetText(1811));
}

struct Record {
    int16_t won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
};

// Draws seven columns 40 units apart. Played and points are worked out here and not stored: 10
// won, 4 drawn and 3 lost give 17 played and 3 * 10 + 4 = 34 points.
void DrawRecord(const Record& r, int16_t firstX, int16_t y) {
    const int16_t played = int16_t(r.won + r.drawn + r.lost), points = int16_t(3 * r.won + r.drawn);
    const std::array<int16_t, 7> values = {played,     r.won,          r.drawn, r.lost,
                                           r.goalsFor, r.goalsAgainst, points};
    for (size_t i = 0; i < values.size(); ++i)
        DoTextNo(int16_t(firstX + 40 * int(i)), y, values[i], kAlignCentre);
}

// Gathers everything about the manager's next fixture first and draws afterwards, from top to
// bottom. A club with no fixture ahead returns before the first drawing call, leaving the screen
// as it was.
void DrawPreviewPanel() {
    const int16_t club = TBX_FindHumanClub(CurrentManager);
    const int16_t fixture = TBX_FindNextClubFixture(club);
    if (fixture < 0) return;
    SetFont(1);
    DoTextAddr(596, 40, DateLine1, 15);
    DoTextAddr(596, 36, DateLine2, 7);
    const int16_t home = int16_t(TBX_GetFixtureHome(fixture)), away = int16_t(TBX_GetFixtureAway(fixture));
    // Competition 0 is the league; in any other competition both place strings stay empty.
    const bool league = TBX_GetFixtureComp(fixture) == 0;
    std::array<char, 8> homePlace{}, awayPlace{};
    PositionString(homePlace.data(), homePlace.size(), home, league);
    PositionString(awayPlace.data(), awayPlace.size(), away, league);

    // The division's other league fixtures of the day, in table order; a division of 24 has 11.
    struct Other {
        int16_t home, away;
        std::array<char, 8> homePlace, awayPlace;
    };
    std::array<Other, kPreviewFixtures> others{};
    int count = 0;
    const int32_t today = TBX_GetDayNo();
    const int32_t division = TBX_GetClubDivision(home);
    // The scan relies on the table being in day order with the empty entries last: the first empty
    // or later day ends it. Earlier days are passed over, and it also stops once the array is
    // full.
    for (int16_t f = 0; f < kFixtureCount && count < kPreviewFixtures; ++f) {
        const int32_t day = TBX_GetFixtureDayNo(f);
        if (day == kEmptyFixtureDay || day > today) break;
        if (day != today || TBX_GetFixtureComp(f) != 0) continue;
        const int16_t h = int16_t(TBX_GetFixtureHome(f)), a = int16_t(TBX_GetFixtureAway(f));
        // The division is judged by the home club alone. The last two tests drop the previewed
        // fixture itself, which already has its own panel above.
        if (TBX_GetClubDivision(h) != division || h == home || a == away) continue;
        Other& o = others[size_t(count++)];
        o.home = TBX_GetTeamTextId(TBX_GetClubTeamNumber(h));
        o.away = TBX_GetTeamTextId(TBX_GetClubTeamNumber(a));
        PositionString(o.homePlace.data(), o.homePlace.size(), h, true);
        PositionString(o.awayPlace.data(), o.awayPlace.size(), a, true);
    }

    const std::array<int16_t, 2> sides = {home, away};
    std::array<int16_t, 2> scorer{}, inForm{};
    std::array<const char*, 2> form{};
    std::array<std::array<char, 6>, 2> formText{};
    for (size_t s = 0; s < 2; ++s) {
        scorer[s] = TBX_GetClubTopScorer(sides[s]);
        inForm[s] = TBX_GetClubInFormPlayer(sides[s]);
        // Each side gets a copy of its own, cut to five characters and the terminator, which lasts
        // until both are drawn further down.
        std::snprintf(formText[s].data(), formText[s].size(), "%s", TBX_GetClubFormText(sides[s]));
        form[s] = formText[s].data();
    }
    // The home side is shown by its home record and the away side by its away record, not by their
    // full season totals.
    Record homeRecord, awayRecord;
    TBX_GetLeagueHomeRecord(home, &homeRecord.won, &homeRecord.drawn, &homeRecord.lost, &homeRecord.goalsFor,
                            &homeRecord.goalsAgainst);
    TBX_GetLeagueAwayRecord(away, &awayRecord.won, &awayRecord.drawn, &awayRecord.lost, &awayRecord.goalsFor,
                            &awayRecord.goalsAgainst);

    SetFont(2);
    DoTextId(320, 36, kTextTodaysFixture, kAlignCentre);
    DoTextId(270, 80, TBX_GetTeamTextId(TBX_GetClubTeamNumber(home)), 11);
    DoTextId(320, 80, kTextVs, kAlignCentre);
    DoTextId(370, 80, TBX_GetTeamTextId(TBX_GetClubTeamNumber(away)), 9);
    SetFont(1);
    SetDrawAttribute(2, 0);
    // Three boxes side by side fill 20 to 620, as 20 + 250 = 270, 270 + 95 = 365 and 365 + 255 =
    // 620. The middle one takes the opposite shade: 25, 50, 25 at 110, then 50, 25, 50 at 130.
    for (int16_t y : {110, 130, 150, 170}) {
        const bool outerDark = y == 130 || y == 170;
        DoShadedBox(20, y, 250, 20, int16_t(outerDark ? 50 : 25));
        DoShadedBox(270, y, 95, 20, int16_t(outerDark ? 25 : 50));
        DoShadedBox(365, y, 255, 20, int16_t(outerDark ? 50 : 25));
    }
    for (int16_t y : {190, 210}) {
        DoShadedBox(20, y, 300, 20, int16_t(y == 190 ? 25 : 50));
        DoShadedBox(320, y, 300, 20, int16_t(y == 190 ? 25 : 50));
    }
    // A negative player number means there is none, so neither the name nor the goals may be
    // looked up. The middle label is drawn either way.
    if (scorer[0] >= 0) {
        DoTextId(250, 120, TBX_GetPlayerTextId(scorer[0]), 11);
        DoTextNo(270, 120, TBX_GetPlayerGoals(scorer[0]), 11);
    }
    DoTextId(320, 120, 880, kAlignCentre);
    if (scorer[1] >= 0) {
        DoTextNo(370, 120, TBX_GetPlayerGoals(scorer[1]), 9);
        DoTextId(390, 120, TBX_GetPlayerTextId(scorer[1]), 9);
    }
    if (inForm[0] >= 0) DoTextId(250, 140, TBX_GetPlayerTextId(inForm[0]), 11);
    DoTextId(320, 140, 881, kAlignCentre);
    if (inForm[1] >= 0) DoTextId(390, 140, TBX_GetPlayerTextId(inForm[1]), 9);
    DoTextAddr(150, 160, homePlace.data(), 11);
    DoTextAddr(270, 160, form[0], 11);
    DoTextId(320, 160, 882, kAlignCentre);
    DoTextAddr(370, 160, form[1], 9);
    DoTextAddr(490, 160, awayPlace.data(), 9);
    DoTextId(270, 180, 883, 11);
    DoTextId(370, 180, 884, 9);
    // The headings, texts 137 to 143, use the same 40 unit step and the same starts, 40 and 360,
    // as the two DrawRecord calls below. Move one and the other has to follow.
    for (int i = 0; i < 7; ++i) {
        DoTextId(int16_t(40 + 40 * i), 200, int16_t(137 + i), kAlignCentre);
        DoTextId(int16_t(360 + 40 * i), 200, int16_t(137 + i), kAlignCentre);
    }
    DrawRecord(homeRecord, 40, 220);
    DrawRecord(awayRecord, 360, 220);
    DoTextId(320, 240, kTextOtherFixtures, kAlignCentre);
    // More fixtures may have been gathered than there is room for, so the rows are capped a second
    // time here.
    for (int i = 0; i < count && i < kPreviewShown; ++i) {
        const Other& o = others[size_t(i)];
        const int16_t y = int16_t(250 + 20 * i);
        DoShadedBox(20, y, 600, 20, int16_t(i % 2 == 0 ? 25 : 50));
        DoTextId(210, int16_t(y + 10), o.home, 11);
        DoTextAddr(300, int16_t(y + 10), o.homePlace.data(), 11);
        DoTextId(320, int16_t(y + 10), kTextVs, kAlignCentre);
        DoTextAddr(340, int16_t(y + 10), o.awayPlace.data(), 9);
        DoTextId(430, int16_t(y + 10), o.away, 9);
    }
    SaveMenuBackground();
    PointerFrame();
    int16_t x = 0, y = 0;
    int32_t buttons = 0;
    ReadPointer(&x, &y, &buttons);
}

// The icon is centred on 320, 240 and the text is wrapped into a box of just its size: an icon 200
// by 100 puts the box's corner at 220, 190.
void DrawBusyPanel() {
    PointerFrame();
    SetFont(2);
    DoTextAddr(320, 36, DateLine1, 11);
    DoTextAddr(340, 36, DateLine2, 9);
    DoIcon(320, 240, kBusyPanelIcon, kAlignCentre);
    int16_t w = 0, h = 0;
    GetIconSizeInUnits(kBusyPanelIcon, &w, &h);
    std::array<char, 128> text{};
    std::snprintf(text.data(), text.size() - 1, "%s", GetText(kTextBusy));
    DoWrappedTextAddr(int16_t(320 - w / 2), int16_t(240 - h / 2), text.data(), kAlignCentre, w, h);
    SetFont(1);
    PresentMenuScreen();
}

void OneDay() {
    TBX_ClearDailyTransferLists();
    DoDayScreen();
}

} // namespace

// Plays the day's matches one call at a time, then shows the results if there were any, then the
// busy panel. It does not move the calendar: DoDayAdvance calls TBX_DoDay after it returns.
int16_t DoDayScreen() {
    RestoreBackgroundRect(0, 0, 640, 80, kAlignLeftTop);
    SetFont(1);
    SetScreenHeader(2);
    ScoreFlashCount = 0;
    TBX_FindHumanFixtureToday();
    MatchesPlayedToday = -1;
    TickerMatchCount = 0;
    bool previewDrawn = false;
    int16_t fixture = 0;
    do {
        // In mode 2 the preview goes up before the first match is played, and the flag keeps later
        // rounds of the loop from drawing it again.
        if (!previewDrawn && DayAdvanceMode == 2) {
            DrawPreviewPanel();
            previewDrawn = true;
        }
        ++MatchesPlayedToday;
    } while (TBX_PlayMatchDay(&fixture) != 0);
    // A day without matches skips the results. After them the background has to be laid again,
    // because the results screen has been drawn over it.
    if (MatchesPlayedToday > 0) {
        DoSubMenu(ClassifiedResultsScreen);
        PrepareScreen();
    }
    if (DayAdvanceMode == 0 || DayAdvanceMode == 1 || ResultsLeftToOffice == 1) {
        ResultsLeftToOffice = 0;
        DrawBusyPanel();
    }
    return kMenuLeave;
}

// Mode 1 runs on day after day until something stops it; the other modes play a single day. In
// each case the matches come first, then TBX_DoDay under the busy pointer, then the manager's
// events.
void DoDayAdvance() {
    PrepareScreen();
    SetFont(1);
    switch (DayAdvanceMode) {
        case 1:
            do {
                ShuffleTodaysFixtures();
                OneDay();
                PointerFrame();
                SetBusyPointer(1);
                TBX_DoDay();
                SetBusyPointer(0);
                CheckManagerEvents();
                // Read after CheckManagerEvents, so a menu option changed there ends the run. It
                // goes on only with option 3, off the new season day and on a weekday other than
                // 0, and then the reordering of the new day's fixtures has the last word.
                if (MenuOption == 3 && TBX_GetDayNo() != kNewSeasonDay && TBX_GetWeekday() != 0)
                    DayStopFlag = TBX_ReorderTodaysFixtures();
                else
                    DayStopFlag = 1;
            } while (DayStopFlag != 1);
            return;
        // The reordering is done before the day and its result kept, but the single day that
        // follows is played whatever that result is.
        case 2:
            ShuffleTodaysFixtures();
            DayStopFlag = ReorderTodaysFixtures();
            [[fallthrough]];
        default:
            OneDay();
            SetBusyPointer(1);
            TBX_DoDay();
            SetBusyPointer(0);
            CheckManagerEvents();
            return;
    }
}
