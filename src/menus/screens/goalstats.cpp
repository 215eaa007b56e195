// Goal stats: four graphs of the club on show's season from its goal list: who scored, how and when the
// goals for and against came, and the goals per home and away game.
#include <algorithm>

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
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"

// ComputeGoalStats turns the goal list of ClubOnShow into the shared tables and scales below,
// walking it twice through ForEachGoal: first for the scorers, then for the other three graphs.
// GoalStatsInit runs it on entry to the menu set, then fills g with the text ids and axis numbers
// that the menu tables point at. The Draw functions size their bars from the same tables and
// scales. GoalScorersUp and GoalScorersDown move GoalScorersTop and ask for a redraw, without
// counting again.
std::array<GoalScorerEntry, kGoalScorerEntries> GoalScorers{};
// Index into the sorted GoalScorers of the entry on the first visible row. ComputeGoalStats puts
// it back to 0.
int16_t GoalScorersTop = 0;
// Indexed by side first (0 for, 1 against), then by category in the order of kHowLabels.
std::array<std::array<uint8_t, kGoalHowCategories>, 2> GoalHowCounts{};
std::array<std::array<uint8_t, kGoalWhenBands>, 2> GoalWhenCounts{};
// Indexed by side, then venue (0 home, 1 away). The cells hold plain goal totals until
// ComputeGoalStats divides them by matches.
std::array<std::array<float, 2>, 2> GoalAverages{};
// The maximum times the pixels per unit equals the graph's length: 10 * 16 = 160 across for the
// first two, 5 * 16 and 4 * 20 = 80 up for the others.
StatScale GoalScorerScale{10, 16.0f}, GoalHowScale{10, 16.0f}, GoalWhenScale{5, 16.0f},
    GoalAverageScale{4, 20.0f};

namespace {

constexpr int kGoalRowSize = 16;
constexpr int kGoalHalfSize = 8;
constexpr int16_t kIconBlank = 2;
constexpr int16_t kIconScrollArrows = 1584;
constexpr uint8_t kLeagueGreen[3] = {41, 211, 0};
constexpr uint8_t kCupYellow[3] = {240, 240, 0};
constexpr uint8_t kForBlue[3] = {41, 134, 226};
constexpr uint8_t kAgainstRed[3] = {187, 12, 12};
constexpr int16_t kTextLeague = 111, kTextCups = 163, kTextFor = 931, kTextAgainst = 932;

// The menu tables keep raw addresses into this struct, so it must live as long as they do. An axis
// array has one more entry than its graph has steps, as both ends are labelled.
struct GoalStatsShown {
    int16_t clubName = -1;
    std::array<int16_t, 4> titles{};
    std::array<int16_t, kGoalScorerRows> names{};
    int16_t scrollIcon = kIconBlank;
    std::array<int16_t, kGoalHowCategories> howLabels{};
    std::array<int16_t, kGoalWhenBands> bandLabels{};
    std::array<int16_t, 4> averageLabels{};
    std::array<int16_t, 11> scorerAxis{}, howAxis{};
    std::array<int16_t, 6> whenAxis{};
    std::array<int16_t, 5> averageAxis{};
};
GoalStatsShown g;

// The labels in the graphs' order; the how counts fill the categories in this order.
constexpr std::array<int16_t, kGoalHowCategories> kHowLabels = {909, 911, 912, 913, 910, 613, 612, 914};
// In screen order: top left, top right, bottom left, bottom right.
constexpr std::array<int16_t, 4> kTitles = {918, 915, 919, 920};
constexpr std::array<int16_t, 4> kAverageLabels = {996, 997, 998, 999};

// Turns the low five bits of a goal's flags into an index of GoalHowCounts, or -1 for a kind with
// no bar. It never returns 0 or 4, which ComputeGoalStats fills from the area bits instead.
int16_t HowCategoryOfKind(int kind) {
    switch (kind) {
        case 4: return 1; // headers
        case 3: return 2; // close range
        case 2: return 3; // volleys
        case 5: return 5; // penalties
        case 6: return 6; // free kicks
        case 7: return 7; // own goals
        default: return -1;
    }
}

// Calls the visitor with (side, row's bytes) for every goal for (side 0) and against (side 1).
template <typename Visit> void ForEachGoal(const ClubRecord* club, Visit visit) {
    if (club == nullptr) return;
    const uint8_t* list = club->data() + kSeasonGoalListOffset;
    for (int side = 0; side < 2; ++side)
        for (int r = 0; r < kSeasonGoalRows; ++r) {
            // A 16-byte row holds two unrelated goals, one for in its first half and one against
            // in its second. Row 2 against starts at 16 * 2 + 8 = 40.
            const uint8_t* goal = list + kGoalRowSize * r + kGoalHalfSize * side;
            // The cast makes a stored 0xFFFF compare equal to -1. The break ends this side's list
            // alone, so a club with no goals for still has its goals against visited.
            if (int16_t(LoadU16(goal)) == -1) break;
            visit(side, goal);
        }
}

// Counts filled slots, including a player whose goals were all in competitions that count as
// neither league nor cup. Scrolling goes by this number, while the bars go by goals.
int ScorersWithPlayers() {
    return int(std::count_if(GoalScorers.begin(), GoalScorers.end(),
                             [](const GoalScorerEntry& e) { return e.player >= 0; }));
}

void GoalStatsInit() {
    // Counting here alone keeps GoalScorersTop across later passes; ComputeGoalStats would send
    // the list back to the top after a scroll.
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        ComputeGoalStats();
    }
    g.clubName = ClubNameTextId(ClubOnShow);
    g.titles = kTitles;
    for (int r = 0; r < kGoalScorerRows; ++r) {
        // The window can reach past the table's end, so the index is checked before the entry is
        // read.
        const int e = GoalScorersTop + r;
        g.names[size_t(r)] = e < kGoalScorerEntries ? TBX_GetPlayerTextId(GoalScorers[size_t(e)].player) : -1;
    }
    g.scrollIcon = ScorersWithPlayers() > kGoalScorerRows ? kIconScrollArrows : kIconBlank;
    g.howLabels = kHowLabels;
    for (int k = 0; k < kGoalWhenBands; ++k) g.bandLabels[size_t(k)] = int16_t(1500 + k);
    g.averageLabels = kAverageLabels;
    for (int k = 0; k <= 10; ++k) {
        // The maximum is a multiple of 10, so the division is exact: a maximum of 20 gives 0, 2, 4
        // up to 20.
        g.scorerAxis[size_t(k)] = int16_t(GoalScorerScale.maximum * k / 10);
        g.howAxis[size_t(k)] = int16_t(GoalHowScale.maximum * k / 10);
    }
    // The upright graphs list their axis from the top down, so the largest number comes first: a
    // maximum of 10 gives 10, 8, 6, 4, 2, 0.
    for (int k = 0; k <= 5; ++k) g.whenAxis[size_t(k)] = int16_t((5 - k) * GoalWhenScale.maximum / 5);
    for (int k = 0; k <= 4; ++k) g.averageAxis[size_t(k)] = int16_t((4 - k) * GoalAverageScale.maximum / 4);
}

int16_t ScrollUp(MenuHotspot*) {
    return GoalScorersUp();
}
int16_t ScrollDown(MenuHotspot*) {
    return GoalScorersDown();
}
// A click handler receives just the hotspot, so the destination is built in as a template
// argument, giving one function per option.
template <int16_t Option> int16_t Go(MenuHotspot*) {
    return LeaveFor(Option);
}

void Legend(int16_t textX, int16_t textY, int16_t text, const uint8_t* rgb) {
    DoTextId(textX, textY, text, 11);
    DoStatKey(int16_t(textX + 6), int16_t(textY - 3), rgb);
}

// The row tables name element 0 of an array, and the kItemList or kItemColumns entry using them
// gives the count. That count must match the array's length in GoalStatsShown.
#define GVAR(field) &g.field[0]
const MenuItem kNameRow[] = {{kItemTextIdVar, 0, 0, 11, 2, GVAR(names), nullptr},
                             {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kScorerAxis[] = {{kItemI16, 0, 0, 6, 2, GVAR(scorerAxis), nullptr},
                                {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kHowLabelRow[] = {{kItemTextIdVar, 0, 0, 11, 2, GVAR(howLabels), nullptr},
                                 {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kHowAxis[] = {{kItemI16, 0, 0, 6, 2, GVAR(howAxis), nullptr},
                             {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kBandLabels[] = {{kItemTextIdVar, 0, 0, 6, 2, GVAR(bandLabels), nullptr},
                                {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kWhenAxis[] = {{kItemI16, 0, 0, 11, 2, GVAR(whenAxis), nullptr},
                              {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kAverageLabelRow[] = {{kItemTextIdVar, 0, 0, 6, 2, GVAR(averageLabels), nullptr},
                                     {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kAverageAxis[] = {{kItemI16, 0, 0, 11, 2, GVAR(averageAxis), nullptr},
                                 {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
#undef GVAR

} // namespace

// The result is strictly above the value: with step 10, 0 and 7 give 10, but 10 gives 20. A scale
// maximum is therefore never zero, so it can be divided by, and the longest bar stops short of the
// graph's end.
int32_t MultipleAbove(int32_t value, int32_t step) {
    if (value < 0) return step;
    return (value / step + 1) * step;
}

// Both pointers must be valid, as they are cleared before anything is counted.
void CountLeagueMatchesPlayed(int16_t club, int16_t* home, int16_t* away) {
    *home = *away = 0;
    const int32_t today = TBX_GetDayNo();
    for (int16_t f = 0; f < kFixtureCount; ++f) {
        const int32_t day = TBX_GetFixtureDayNo(f);
        // The first empty day ends the table, so a fixture stored after a gap would not be
        // counted.
        if (day == kEmptyFixtureDay) break;
        // A match dated today is left out, whether or not it has been played.
        if (day >= today || TBX_GetFixtureComp(f) != kCompLeague) continue;
        if (TBX_GetFixtureHome(f) == club) ++*home;
        if (TBX_GetFixtureAway(f) == club) ++*away;
    }
}

// Upper bounds are inclusive: minute 45 is band 2 and 46 is band 3. Anything after 90 falls in
// band 6, so GoalWhenCounts needs at least seven bands.
int16_t MinuteBand(int32_t minute) {
    if (minute <= 15) return 0;
    if (minute <= 30) return 1;
    if (minute <= 45) return 2;
    if (minute <= 60) return 3;
    if (minute <= 75) return 4;
    if (minute <= 90) return 5;
    return 6;
}

// The order matters: the squad list comes before the scorer pass, and the sort before the scorer
// scale. With no club record the tables stay at zero and the maxima come out as 10, 10, 5 and 4,
// which still draw.
void ComputeGoalStats() {
    // Empty slots need -1, because 0 would pass as a player in ScorersWithPlayers.
    for (GoalScorerEntry& e : GoalScorers) e = {-1, 0, 0};
    for (auto& side : GoalHowCounts) side.fill(0);
    for (auto& side : GoalWhenCounts) side.fill(0);
    for (auto& side : GoalAverages) side.fill(0.0f);
    GoalScorersTop = 0;
    // Only a league club of the played nation keeps the lists; any other shows empty graphs.
    const ClubRecord* club = ClubOnShow >= 0 ? GetClubRecord(ClubOnShow) : nullptr;
    // The scorer pass searches the shared SquadList, which must hold this club's players by then.
    if (club != nullptr) TBX_BuildSquadList(ClubOnShow);

    ForEachGoal(club, [](int side, const uint8_t* goal) {
        if (side != 0) return;
        const int16_t scorer = int16_t(LoadU16(goal));
        const auto at = std::find(SquadList.begin(), SquadList.end(), scorer);
        // A scorer no longer in the squad list is left out of the scorers graph, but the second
        // pass still counts the goal in the other three.
        if (at == SquadList.end()) return;
        // The slot is the player's place in the squad list, so GoalScorers must have at least as
        // many entries as SquadList.
        GoalScorerEntry& e = GoalScorers[size_t(at - SquadList.begin())];
        e.player = scorer;
        // A code that fits neither test adds no goal, yet the player has already been entered and
        // so is still named.
        const int code = goal[7];
        if (code <= kCompPlayOffFinal)
            ++e.league;
        else if ((code >= 5 && code < kCompFriendly) || code > kCompSpecial)
            ++e.cup;
    });
    // Most goals first, then most league goals; an exchange sort keeps full ties in squad order.
    auto total = [](const GoalScorerEntry& e) { return e.league + e.cup; };
    for (int i = 0; i < kGoalScorerEntries; ++i)
        for (int j = i + 1; j < kGoalScorerEntries; ++j) {
            GoalScorerEntry &a = GoalScorers[size_t(i)], &b = GoalScorers[size_t(j)];
            // With five goals each, a player with four in the league goes ahead of one with three.
            if (total(b) > total(a) || (total(b) == total(a) && b.league > a.league)) std::swap(a, b);
        }
    // After the sort the first entry has the highest total, so no search is needed. A top total of
    // 12 gives a maximum of 20 and 8 pixels a goal.
    GoalScorerScale.maximum = MultipleAbove(total(GoalScorers[0]), 10);
    GoalScorerScale.pixels = 160.0f / float(GoalScorerScale.maximum);

    ForEachGoal(club, [](int side, const uint8_t* goal) {
        const uint8_t flags = goal[3];
        // Flags hold the kind in bits 0 to 4, the area in bits 5 and 6 and the scoring side in bit
        // 7. 0xA4 is kind 4, area 1, scored by the away side.
        const int area = (flags >> 5) & 3;
        if (area == 0) ++GoalHowCounts[size_t(side)][0];
        if (area == 1) ++GoalHowCounts[size_t(side)][4];
        const int16_t kind = HowCategoryOfKind(flags & 0x1F);
        // Area and kind are counted separately, so one goal can add to two bars: 0xA4 adds to
        // categories 4 and 1. The bars can therefore sum to more than the goals scored.
        if (kind >= 0) ++GoalHowCounts[size_t(side)][size_t(kind)];
        ++GoalWhenCounts[size_t(side)][size_t(MinuteBand(goal[2]))];
        // Bit 7 is the scoring side, as the match left it: a goal against at home was scored by the
        // away side.
        const int scorerAway = flags >> 7;
        // A goal for with bit 7 set was scored away, giving venue 1; a goal against with it set
        // was conceded at home, giving 1 - 1 = 0.
        const int venue = side == 0 ? scorerAway : 1 - scorerAway;
        GoalAverages[size_t(side)][size_t(venue)] += 1.0f;
    });
    int32_t most = 0;
    for (const auto& side : GoalHowCounts)
        for (uint8_t c : side) most = std::max<int32_t>(most, c);
    GoalHowScale.maximum = MultipleAbove(most, 10);
    GoalHowScale.pixels = 160.0f / float(GoalHowScale.maximum);
    most = 0;
    for (const auto& side : GoalWhenCounts)
        for (uint8_t c : side) most = std::max<int32_t>(most, c);
    GoalWhenScale.maximum = MultipleAbove(most, 5);
    GoalWhenScale.pixels = 80.0f / float(GoalWhenScale.maximum);

    // Every competition's goals over the league matches, as the averages have always been worked.
    int16_t home = 0, away = 0;
    if (club != nullptr) CountLeagueMatchesPlayed(ClubOnShow, &home, &away);
    float largest = 0.0f;
    for (auto& side : GoalAverages) {
        // Six home goals over three home league matches give 2.0. With no such match the division
        // is skipped and the plain total stays.
        if (home > 0) side[0] /= float(home);
        if (away > 0) side[1] /= float(away);
        largest = std::max({largest, side[0], side[1]});
    }
    // Dropping the fraction is harmless, since the next multiple still lies above it: 3.9 becomes
    // 3 and gives 4, while 4.0 gives 8.
    GoalAverageScale.maximum = MultipleAbove(int32_t(largest), 4);
    GoalAverageScale.pixels = 80.0f / float(GoalAverageScale.maximum);
}

// When all the players fit, nothing moves and no redraw is asked for. Otherwise a redraw is
// returned even at the top of the list.
int16_t GoalScorersUp() {
    if (ScorersWithPlayers() <= kGoalScorerRows) return kMenuStaySkip;
    if (GoalScorersTop > 0) --GoalScorersTop;
    return kMenuRedraw;
}

int16_t GoalScorersDown() {
    const int n = ScorersWithPlayers();
    if (n <= kGoalScorerRows) return kMenuStaySkip;
    // Stops once the last player is on the bottom row, so the highest top is n - kGoalScorerRows.
    if (GoalScorersTop + kGoalScorerRows < n) ++GoalScorersTop;
    return kMenuRedraw;
}

// The grid is fixed in pixels and only the axis numbers change with the scales. Its lengths must
// agree with the 160 and 80 used in ComputeGoalStats.
void DrawGoalStatsBackground(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0x2124);
    DoShadedBox(24, 70, 294, 227, 68);
    DoShadedBox(324, 70, 294, 227, 68);
    DoShadedBox(24, 302, 294, 126, 68);
    DoShadedBox(324, 302, 294, 126, 68);
    SetDrawAttribute(2, 0x632C);
    DoShadedBox(148, 107, 157, 183, 50);
    DoShadedBox(446, 107, 157, 183, 50);
    DoShadedBox(47, 326, 263, 77, 50);
    DoShadedBox(343, 326, 265, 77, 50);
    SetDrawAttribute(2, 0);
    DoBox(24, 70, 294, 227);
    DoBox(323, 70, 294, 227);
    DoBox(24, 302, 294, 126);
    DoBox(323, 302, 294, 126);
    SetDrawAttribute(2, 0x9470);
    for (int16_t left : {int16_t(146), int16_t(444)}) {
        // Eleven ticks 16 apart span the 160 pixels of the graph and line up with the axis
        // numbers, which the menu table also spaces by 16.
        for (int i = 0; i <= 10; ++i) DoLine(int16_t(left + 16 * i), 102, 0, 3);
        DoBox(left, 105, 160, 186);
    }
    for (int i = 0; i <= 5; ++i) DoLine(43, int16_t(324 + 16 * i), 2, 0);
    // Eight ticks mark off seven bands of 38, which fill the box: 7 * 38 = 266.
    for (int i = 0; i <= 7; ++i) DoLine(int16_t(45 + 38 * i), 404, 0, 4);
    DoBox(45, 324, 266, 80);
    for (int i = 0; i <= 4; ++i) DoLine(339, int16_t(324 + 20 * i), 2, 0);
    for (int i = 0; i <= 4; ++i) DoLine(int16_t(341 + 67 * i), 404, 0, 4);
    DoBox(341, 324, 268, 80);
}

void DrawGoalScorerBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // Counts goals rather than filled slots, so a listed player without league or cup goals does
    // not add a bar.
    const int withGoals = int(std::count_if(GoalScorers.begin(), GoalScorers.end(),
                                            [](const GoalScorerEntry& e) { return e.league + e.cup > 0; }));
    const int n = std::min(withGoals, kGoalScorerRows);
    for (int r = 0; r < n; ++r) {
        const int at = GoalScorersTop + r;
        if (at >= kGoalScorerEntries) break;
        const GoalScorerEntry& e = GoalScorers[size_t(at)];
        const int16_t y = int16_t(108 + 13 * r);
        const int16_t league = int16_t(float(e.league) * GoalScorerScale.pixels);
        const int16_t cup = int16_t(float(e.cup) * GoalScorerScale.pixels);
        // With 8 pixels a goal, five league and two cup goals give 40 and 16: the league bar
        // starts at 148 and the cup bar at 188. The second-last argument is 1 here just when no
        // cup part follows.
        DoStatBar(0, 148, y, int16_t(league - 1), 10, kLeagueGreen, 1, e.cup == 0 ? 1 : 0, 1);
        DoStatBar(0, int16_t(148 + league), y, int16_t(cup - 1), 10, kCupYellow, 1, 1, 1);
    }
    SetFont(0);
    Legend(287, 274, kTextLeague, kLeagueGreen);
    Legend(287, 284, kTextCups, kCupYellow);
    SetFont(1);
}

void DrawGoalHowBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    for (int k = 0; k < kGoalHowCategories; ++k)
        for (int side = 0; side < 2; ++side) {
            const int16_t length =
                int16_t(float(GoalHowCounts[size_t(side)][size_t(k)]) * GoalHowScale.pixels);
            // The two bars of a category sit directly under each other, 8 high, leaving 4 free of
            // the 20 per row. Category 2 against is at 108 + 40 + 8 = 156.
            DoStatBar(0, 446, int16_t(108 + 20 * k + 8 * side), int16_t(length - 1), 8,
                      side == 0 ? kForBlue : kAgainstRed, 1, 1, 1);
        }
    SetFont(0);
    Legend(585, 274, kTextFor, kForBlue);
    Legend(585, 284, kTextAgainst, kAgainstRed);
    SetFont(1);
}

void DrawGoalWhenBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    for (int k = 0; k < kGoalWhenBands; ++k)
        for (int side = 0; side < 2; ++side) {
            const int16_t length =
                int16_t(float(GoalWhenCounts[size_t(side)][size_t(k)]) * GoalWhenScale.pixels);
            // Two 15-wide bars share a 38-wide band and meet at 65 + 38 * k, the x of the band's
            // label in the menu table.
            DoStatBar(1, int16_t(50 + 38 * k + 15 * side), 403, length, 15,
                      side == 0 ? kForBlue : kAgainstRed, 1, 1, 1);
        }
    SetFont(0);
    Legend(289, 331, kTextFor, kForBlue);
    Legend(289, 341, kTextAgainst, kAgainstRed);
    SetFont(1);
}

void DrawGoalAverageBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // Home for, away for, home against, away against.
    for (int i = 0; i < 4; ++i) {
        // For i = 2 this gives side 1 and venue 0, home against, in step with the order of
        // kAverageLabels.
        const int side = i / 2, venue = i % 2;
        const int16_t length = int16_t(GoalAverages[size_t(side)][size_t(venue)] * GoalAverageScale.pixels);
        DoStatBar(1, int16_t(351 + 67 * i), 403, length, 49, side == 0 ? kForBlue : kAgainstRed, 1, 1, 1);
    }
}

// The init entry leads so that g is filled before the entries that show it, and the font and
// colour entries set up those after them. The two scroll areas stay in place when the arrow icon
// is blank; their handlers then return kMenuStaySkip.
const MenuItem GoalStatsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(GoalStatsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawGoalStatsBackground), nullptr},
    {kItemTextIdVar, 80, 36, 9, 2, &g.clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, 916, nullptr},
    // Rows 13 apart take the small font.
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 138, 112, kGoalScorerRows, 13, kNameRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 147, 90, 11, 16, kScorerAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 436, 115, kGoalHowCategories, 20, kHowLabelRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 445, 90, 11, 16, kHowAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 65, 406, kGoalWhenBands, 38, kBandLabels, nullptr},
    {kItemList, 40, 324, 6, 16, kWhenAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 375, 406, 4, 67, kAverageLabelRow, nullptr},
    {kItemList, 338, 323, 5, 20, kAverageAxis, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawGoalScorerBars), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawGoalHowBars), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawGoalWhenBars), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawGoalAverageBars), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 176, 72, 6, 2, &g.titles[0], nullptr},
    {kItemTextIdVar, 472, 72, 6, 2, &g.titles[1], nullptr},
    {kItemTextIdVar, 176, 302, 6, 2, &g.titles[2], nullptr},
    {kItemTextIdVar, 472, 302, 6, 2, &g.titles[3], nullptr},
    {kItemIconVar, 27, 269, 5, 2, &g.scrollIcon, nullptr},
    {kItemArea, 29, 269, 22, 12, -1, MenuClickHandler(ScrollUp)},
    {kItemArea, 29, 284, 22, 12, -1, MenuClickHandler(ScrollDown)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemButton, 150, 440, 160, 30, 929, MenuClickHandler(Go<44>)},
    {kItemButton, 330, 440, 160, 30, 930, MenuClickHandler(Go<46>)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Go<3>)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
