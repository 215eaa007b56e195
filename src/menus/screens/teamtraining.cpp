/*
 * Shows and edits the team's training plan as wheels whose stored value runs opposite to the share
 * on screen: value 75 means 25 percent. A drag turns the pointer position into a target value, and
 * StepTo walks the wheel there by single units traded inside its group. TeamTrainingInit loads the
 * wheels on entry; on each pass it rebuilds the texts and icons the item table points at and
 * stores the settings. The animation callbacks move a second field, shown, toward value, so the
 * handlers leave drawing to them.
 */
#include "menus/screens/teamtraining.h"

#include <cstdio>

#include "database/funcs.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/trainingshares.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/training.h"

std::array<std::array<char, 21>, 13> TeamTrainingLabels{};

namespace {

enum : int16_t {
    kTextBackMenu = 31,
    kTextStaffAppointments = 79,
    kTextIndividualTraining = 600,
    kTextTeamwork = 601,
    kTextExtraTraining = 621,
    kTextTeamTraining = 809,
    kTextImprovement = 840,
    kTextTakeABreak = 846,
    kText10 = 847,
    kText20 = 848,
    kText30 = 849,
    kText40 = 850,
    kText60 = 851,
    kText80 = 852,
    kText100 = 853,
    kTextCurrent = 869,
};

// Indexed by group number. Split derives the same numbers from a wheel's index, so the order of
// the entries has to match it.
constexpr std::array<int16_t, 5> kGroupFirst = {kMainWheel, kSkillsSplitWheel, kDeadBallSplitWheel,
                                                kTeamworkSplitWheel, kIntensityWheel};
// The wheels' names: main 0-3, then the splits in the wheels' order.
constexpr std::array<int16_t, 13> kWheelName = {601, 602, 603, 604, 608, 609, 610,
                                                611, 612, 613, 605, 606, 607};
// 50 is the neutral middle: entries 0 to 2 fill the upper bar of DrawIntensityBars, 4 to 8 the
// lower one, and entry 3 leaves both empty.
constexpr std::array<int16_t, 9> kIntensities = {100, 82, 66, 50, 40, 30, 20, 10, 0};

std::array<const char*, 13> g_label{};
std::array<int16_t, kTrainingWheels> g_lockIcon{};
std::array<int16_t, 6> g_current{};
int16_t g_clubName = -1;

TrainingWheel& Wheel(int w) {
    return TeamTrainingWheels[static_cast<size_t>(w)];
}

// The entry block is skipped on later passes, so wheels under edit are not loaded again.
void TeamTrainingInit() {
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        TBX_BuildSquadList(ClubOnShow);
        // The reset has to come before the load; the other way round it would wipe the wheels just
        // loaded.
        if (TeamTrainingFirstEntry) ResetTeamTrainingWheels();
        LoadTeamTrainingWheels();
    }
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow));
    // Lock changes just the wheel; this loop turns its state into icon 6 or the one after it.
    for (int w = 0; w < kTrainingWheels; ++w)
        g_lockIcon[static_cast<size_t>(w)] = int16_t(6 + Wheel(w).Locked());
    for (int k = 0; k < 4; ++k)
        std::snprintf(TeamTrainingLabels[static_cast<size_t>(k)].data(), 21, "%s %d%%",
                      GetText(kWheelName[static_cast<size_t>(k)]), 100 - Wheel(k).value);
    // Each split with its main wheel: Teamwork, Skills, Dead ball.
    constexpr std::array<std::array<int, 2>, 3> splits = {
        {{kTeamworkSplitWheel, 0}, {kSkillsSplitWheel, 1}, {kDeadBallSplitWheel, 2}}};
    // Moving a main wheel changes the labels of its split even though the split's own wheels stand
    // still. Main wheel 3 has no split.
    for (const auto& s : splits) {
        const std::array<int16_t, 3> shown = SplitLabelPercents(s[0], s[1]);
        for (int j = 0; j < 3; ++j) {
            const size_t w = static_cast<size_t>(s[0] + j);
            std::snprintf(TeamTrainingLabels[w].data(), 21, "%s %d%%", GetText(kWheelName[w]),
                          shown[static_cast<size_t>(j)]);
        }
    }
    for (size_t i = 0; i < g_label.size(); ++i) g_label[i] = TeamTrainingLabels[i].data();
    StoreTeamTrainingSettings();
    // Slots 0 and 2 stay blank; slot 0 lies at the same spot as the heading kTextCurrent.
    g_current = {kItemI16Blank,
                 int16_t(TBX_GetClubTeamwork(ClubOnShow)),
                 kItemI16Blank,
                 int16_t(TBX_GetClubSetPieces1(ClubOnShow)),
                 int16_t(TBX_GetClubSetPieces2(ClubOnShow)),
                 int16_t(TBX_GetClubSetPieces3(ClubOnShow))};
}

int GroupSizeOf(int group) {
    return Wheel(kGroupFirst[static_cast<size_t>(group)]).GroupSize();
}

// Steps toward level L, one unit a call; a step without a partner changes nothing.
int16_t StepTo(int group, int member, int32_t level) {
    // The number of steps is fixed from the value read here, so the loops end even when no step
    // finds a partner. From value 75, level 60 makes fifteen calls to LowerTrainingWheel, which
    // move the share from 25 toward 40 percent.
    const int16_t value = Wheel(GroupFirstWheel(group) + member).value;
    if (level == value) return kMenuStaySkip;
    if (level < value && value > 0) {
        for (int32_t n = value - level; n > 0; --n) LowerTrainingWheel(group, member);
    } else if (level > value && value < 101) {
        for (int32_t n = level - value; n > 0; --n) RaiseTrainingWheel(group, member);
    }
    return kMenuRedraw;
}

// 44 is the gauge's travel in pixels, shared with the area in TB_MAIN_GAUGE and with
// DrawMainWheels; change them together.
template <int K> int16_t Gauge(MenuHotspot*) {
    return DragVerticalWheel(0, K, 44, false);
}
template <int K> int16_t GaugeTop(MenuHotspot*) {
    return DragVerticalWheel(0, K, 44, true);
}
// Finds the group from the wheel's index, which works because the Skills, Dead ball and Teamwork
// splits follow each other in that order: wheel 8 gives group 2, member 1.
template <int W> int16_t Split(MenuHotspot*) {
    const int group = W < kDeadBallSplitWheel ? 1 : W < kTeamworkSplitWheel ? 2 : 3;
    return DragHorizontalWheel(group, W - GroupFirstWheel(group), 200);
}
template <int W> int16_t Lock(MenuHotspot*) {
    Wheel(W).SetLocked(!Wheel(W).Locked());
    return kMenuRedraw;
}
template <int I> int16_t Intensity(MenuHotspot*) {
    return SetTrainingIntensity(I);
}
template <int16_t Option> int16_t GoTo(MenuHotspot*) {
    MenuOption = Option;
    return kMenuLeave;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

void DrawPanelShade(int16_t x, int16_t y, int16_t w, int16_t h, int16_t) {
    SetDrawAttribute(2, 0);
    DoShadedBox(x, y, w, h, 50);
}

// Each step moves the shown value one unit toward the value.
void StepShown(TrainingWheel& w) {
    // Once shown has reached the value, further calls change nothing. An intensity change from 50
    // to 100 takes fifty calls to show in full.
    if (w.shown < w.value)
        ++w.shown;
    else if (w.shown > w.value)
        --w.shown;
}

// The ticks are absolute x positions, not offsets from x.
void WhiteScale(int16_t x, int16_t y, int16_t length, std::initializer_list<int16_t> ticks) {
    SetDrawAttribute(2, 0xFFFF);
    DoLine(x, y, length, 0);
    for (int16_t t : ticks) DoLine(t, y, 0, -4);
}

template <int First> void DrawSplit(int16_t, int16_t, int16_t, int16_t, int16_t) {
    constexpr std::array<uint16_t, 3> colours = {0x001F, 0xFFE0, 0xF800};
    for (int j = 0; j < 3; ++j) {
        TrainingWheel& w = Wheel(First + j);
        StepShown(w);
        // The bar may be shorter than on the last call, so its whole strip is wiped first.
        RestoreBackgroundRect(w.x, w.y, 200, 20, kAlignLeftTop);
        SetDrawAttribute(2, colours[static_cast<size_t>(j)]);
        // Two pixels per percent: shown 75 leaves 25 percent, a bar of 50 pixels.
        const int16_t width = int16_t((100 - w.shown) * 200 / 100);
        if (width > 0) DoShadedBox(w.x, w.y, width, 20, 50);
    }
    const TrainingWheel& last = Wheel(First + 2);
    WhiteScale(last.x, int16_t(last.y + 20), 200, {last.x, int16_t(last.x + 200)});
}

const MenuAnimationRecord kMainWheelsAnimation = {1, 1, DrawMainWheels};
const MenuAnimationRecord kTeamworkSplitAnimation = {1, 1, DrawSplit<kTeamworkSplitWheel>};
const MenuAnimationRecord kSkillsSplitAnimation = {1, 1, DrawSplit<kSkillsSplitWheel>};
const MenuAnimationRecord kDeadBallSplitAnimation = {1, 1, DrawSplit<kDeadBallSplitWheel>};
const MenuAnimationRecord kIntensityAnimation = {1, 1, DrawIntensityBars};

} // namespace

int GroupFirstWheel(int group) {
    return kGroupFirst[static_cast<size_t>(group)];
}

// Gives each label the whole percents of its product plus the remainder carried from the labels
// before it. With a main share of 25 and splits of 33, 33 and 34 the products are 825, 825 and
// 850: 8 with carry 25, 8 with carry 50, then 900 / 100 = 9, in total 25. Plain division would
// give 8, 8, 8. The total is exact when the three split shares make 100.
std::array<int16_t, 3> SplitLabelPercents(int splitFirstWheel, int mainWheel) {
    std::array<int16_t, 3> shown{};
    int32_t carry = 0;
    const int32_t main = 100 - Wheel(mainWheel).value;
    for (int j = 0; j < 3; ++j) {
        const int32_t p = (100 - Wheel(splitFirstWheel + j).value) * main;
        shown[static_cast<size_t>(j)] = int16_t(p > 0 ? (p + carry) / 100 : p);
        carry += p % 100;
        // The carry was below 100 and gained at most 99, so one subtraction is enough.
        if (carry >= 100) carry -= 100;
    }
    return shown;
}

// With a height of 44, a pointer 11 pixels below w.y gives value 25, a share of 75 percent. toTop
// ignores the pointer and asks for value 0, the full share.
int16_t DragVerticalWheel(int group, int member, int16_t height, bool toTop) {
    int16_t px = 0, py = 0;
    int32_t buttons = 0;
    ReadPointer(&px, &py, &buttons);
    const TrainingWheel& w = Wheel(GroupFirstWheel(group) + member);
    const int32_t level = toTop ? 0 : 100 * (py - w.y) / height;
    return StepTo(group, member, level);
}

// The value falls as the pointer moves right: 50 pixels from w.x on a 200 pixel bar give 100 * 150
// / 200 = 75, a share of 25 percent. Past the bar's right end the level turns negative, which
// StepTo takes as a request to go lower.
int16_t DragHorizontalWheel(int group, int member, int16_t width) {
    int16_t px = 0, py = 0;
    int32_t buttons = 0;
    ReadPointer(&px, &py, &buttons);
    const TrainingWheel& w = Wheel(GroupFirstWheel(group) + member);
    const int32_t d = px - w.x;
    return StepTo(group, member, 100 * (width - d) / width);
}

namespace {

// Moves one unit between m and the next partner the cursor finds; lower: m gives, else m takes.
void MoveUnit(int group, int m, bool raise) {
    const int first = GroupFirstWheel(group);
    const int size = GroupSizeOf(group);
    TrainingWheel& self = Wheel(first + m);
    // A group of one has no partner to trade with, so its value moves alone and without a limit
    // check; the caller keeps it in range.
    if (size == 1) {
        self.value = int16_t(self.value + (raise ? 1 : -1));
        return;
    }
    // The first lambda returns a reference, so the wheels' values can be changed in place. One
    // cursor, TrainingWheelRoundRobin, serves every group.
    MoveShareUnit(
        size, m, raise, [&](int i) -> int16_t& { return Wheel(first + i).value; },
        [&](int i) { return Wheel(first + i).Locked(); }, TrainingWheelRoundRobin);
}

} // namespace

// Raise and lower refer to the value, so raising takes percent away from wheel m on screen.
void RaiseTrainingWheel(int group, int m) {
    MoveUnit(group, m, true);
}

void LowerTrainingWheel(int group, int m) {
    MoveUnit(group, m, false);
}

// Writes the value directly, without steps, partners or a look at the lock. i is not checked and
// must be 0 to 8. The bar still glides, because DrawIntensityBars follows with shown.
int16_t SetTrainingIntensity(int i) {
    const int16_t v = kIntensities[static_cast<size_t>(i)];
    TrainingWheel& w = Wheel(kIntensityWheel);
    if (w.value == v) return kMenuStaySkip;
    w.value = v;
    return kMenuRedraw;
}

// Each gauge is put together from two icons: 103 gives the rows down to the marker, 104 the rows
// from there to the end, and icon 105 is drawn last as the marker.
void DrawMainWheels(int16_t, int16_t, int16_t, int16_t, int16_t) {
    int16_t kw = 0, kh = 0;
    GetIconSize(105, &kw, &kh);
    int16_t tw = 0, th = 0;
    GetIconSize(104, &tw, &th);
    for (int k = 0; k < 4; ++k) {
        TrainingWheel& w = Wheel(k);
        StepShown(w);
        // Shown 75 gives 75 * 44 / 100 = 33 pixels. The icons start 18 pixels above w.y, so the
        // first part is 51 rows high.
        const int16_t o = int16_t(w.shown * 44 / 100);
        const int16_t top = int16_t(w.y - 18);
        DoIconPart(w.x, top, 103, kAlignLeftTop, 0, 0, tw, int16_t(o + 18));
        // The second part starts half the height of icon 105 before the first one ends, so that no
        // gap is left between them.
        const int16_t from = int16_t(o + 18 - kh / 2);
        DoIconPart(w.x, top, 104, kAlignLeftTop, 0, from, tw, int16_t(th - from));
        DoIcon(w.x, int16_t(w.y + o), 105, 9);
    }
}

// Each call also advances the shown values, so using this beside the separate split records would
// make the bars glide faster.
void DrawSubWheels(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame) {
    DrawSplit<kTeamworkSplitWheel>(x, y, w, h, frame);
    DrawSplit<kSkillsSplitWheel>(x, y, w, h, frame);
    DrawSplit<kDeadBallSplitWheel>(x, y, w, h, frame);
}

void DrawIntensityBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    TrainingWheel& w = Wheel(kIntensityWheel);
    StepShown(w);
    const int16_t s = w.shown;
    // Four pixels per unit away from 50: 82 gives 128 pixels in the upper bar, 30 gives 80 in the
    // lower one, and 50 gives none in either.
    const int16_t extra = int16_t(s > 50 ? (s - 50) * 400 / 100 : 0);
    const int16_t rest = int16_t(s <= 50 ? (50 - s) * 400 / 100 : 0);
    // Both strips are wiped, because a change across 50 empties one bar while the other grows.
    RestoreBackgroundRect(295, 362, 200, 20, kAlignLeftTop);
    RestoreBackgroundRect(295, 402, 200, 20, kAlignLeftTop);
    SetDrawAttribute(2, 0x07E0);
    if (extra > 0) DoShadedBox(295, 362, extra, 20, 50);
    if (rest > 0) DoShadedBox(295, 402, rest, 20, 50);
    WhiteScale(295, 382, 200, {295, 361, 427, 493});
    WhiteScale(295, 422, 200, {295, 335, 375, 415, 455, 495});
}

// K goes into template arguments, so it must be a constant. The GaugeTop strip starts 18 pixels
// above the gauge and is 20 high, so the two areas overlap by 2 pixel rows.
#define TB_MAIN_GAUGE(K)                                                                                     \
    {kItemStringVar, 92, 100 + 94 * (K)-33, 6, 4, &g_label[K], nullptr},                                     \
        {kItemArea, 80, 100 + 94 * (K), 25, 44, -1, MenuClickHandler(Gauge<K>)},                             \
        {kItemArea, 80, 100 + 94 * (K)-18, 25, 20, -1, MenuClickHandler(GaugeTop<K>)},                       \
        {kItemIconVar, 111, 100 + 94 * (K) + 10, 5, 2, &g_lockIcon[K], nullptr}, {                           \
        kItemArea, 111, 100 + 94 * (K) + 10, 16, 16, -1, MenuClickHandler(Lock<K>)                           \
    }
// The bar's 200 pixels are the width that Split passes on and DrawSplit fills. The 20 pixels to
// its right use the same handler, which makes the full share easy to hit.
#define TB_SPLIT_WHEEL(W, Y)                                                                                 \
    {kItemStringVar, 277, (Y) + 10, 11, 4, &g_label[W], nullptr},                                            \
        {kItemArea, 295, (Y), 200, 20, -1, MenuClickHandler(Split<W>)},                                      \
        {kItemArea, 495, (Y), 20, 20, -1, MenuClickHandler(Split<W>)},                                       \
        {kItemIconVar, 289, (Y) + 10, 10, 2, &g_lockIcon[W], nullptr}, {                                     \
        kItemArea, 281, (Y) + 2, 16, 16, -1, MenuClickHandler(Lock<W>)                                       \
    }

// The init entry comes first, as it fills the variables that later items point at. Wheels 10 to 12
// lie beside main gauge 0, 4 to 6 beside gauge 1 and 7 to 9 beside gauge 2, the pairing
// TeamTrainingInit uses for the labels. Intensity entries run outward from the neutral area at x
// 255: 2, 1, 0 along the upper bar and 4 to 8 along the lower.
const MenuItem TeamTrainingScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(TeamTrainingInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 32, 70, 480, 94, MenuSpecialFunction(DrawPanelShade), nullptr},
    {kItemSpecial, 32, 258, 480, 94, MenuSpecialFunction(DrawPanelShade), nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    TB_MAIN_GAUGE(0),
    TB_MAIN_GAUGE(1),
    TB_MAIN_GAUGE(2),
    TB_MAIN_GAUGE(3),
    TB_SPLIT_WHEEL(10, 80),
    TB_SPLIT_WHEEL(11, 100),
    TB_SPLIT_WHEEL(12, 120),
    TB_SPLIT_WHEEL(4, 174),
    TB_SPLIT_WHEEL(5, 194),
    TB_SPLIT_WHEEL(6, 214),
    TB_SPLIT_WHEEL(7, 268),
    TB_SPLIT_WHEEL(8, 288),
    TB_SPLIT_WHEEL(9, 308),
    {kItemArea, 295, 362, 66, 20, -1, MenuClickHandler(Intensity<2>)},
    {kItemArea, 361, 362, 66, 20, -1, MenuClickHandler(Intensity<1>)},
    {kItemArea, 427, 362, 66, 20, -1, MenuClickHandler(Intensity<0>)},
    {kItemArea, 295, 402, 40, 20, -1, MenuClickHandler(Intensity<4>)},
    {kItemArea, 335, 402, 40, 20, -1, MenuClickHandler(Intensity<5>)},
    {kItemArea, 375, 402, 40, 20, -1, MenuClickHandler(Intensity<6>)},
    {kItemArea, 415, 402, 40, 20, -1, MenuClickHandler(Intensity<7>)},
    {kItemArea, 455, 402, 40, 20, -1, MenuClickHandler(Intensity<8>)},
    {kItemArea, 255, 362, 40, 60, -1, MenuClickHandler(Intensity<3>)},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 80, 36, 9, 2, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 2, int32_t(kTextTeamTraining), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 576, 440, 30, 30, int32_t(kTextBackMenu), MenuClickHandler(GoTo<3>)},
    {kItemCallbackAnimation, 0, 0, 1, 1, &kMainWheelsAnimation, nullptr},
    {kItemCallbackAnimation, 0, 0, 1, 1, &kTeamworkSplitAnimation, nullptr},
    {kItemCallbackAnimation, 0, 0, 1, 1, &kSkillsSplitAnimation, nullptr},
    {kItemCallbackAnimation, 0, 0, 1, 1, &kDeadBallSplitAnimation, nullptr},
    {kItemCallbackAnimation, 0, 0, 1, 1, &kIntensityAnimation, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 277, 372, 11, 0, int32_t(kTextExtraTraining), nullptr},
    {kItemTextId, 277, 412, 11, 0, int32_t(kTextTakeABreak), nullptr},
    {kItemTextId, 328, 390, 10, 0, int32_t(kText10), nullptr},
    {kItemTextId, 394, 390, 10, 0, int32_t(kText20), nullptr},
    {kItemTextId, 460, 390, 10, 0, int32_t(kText30), nullptr},
    {kItemTextId, 315, 430, 10, 0, int32_t(kText20), nullptr},
    {kItemTextId, 355, 430, 10, 0, int32_t(kText40), nullptr},
    {kItemTextId, 395, 430, 10, 0, int32_t(kText60), nullptr},
    {kItemTextId, 435, 430, 10, 0, int32_t(kText80), nullptr},
    {kItemTextId, 475, 430, 10, 0, int32_t(kText100), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 151, 90, 10, 0, int32_t(kTextCurrent), nullptr},
    {kItemI16, 151, 90, 10, 0, &g_current[0], nullptr},
    {kItemI16, 151, 110, 10, 0, &g_current[1], nullptr},
    {kItemI16, 151, 130, 10, 0, &g_current[2], nullptr},
    {kItemI16, 151, 278, 10, 0, &g_current[3], nullptr},
    {kItemI16, 151, 298, 10, 0, &g_current[4], nullptr},
    {kItemI16, 151, 318, 10, 0, &g_current[5], nullptr},
    {kItemButton, 46, 436, 170, 30, int32_t(kTextIndividualTraining), MenuClickHandler(GoTo<35>)},
    {kItemButton, 220, 436, 170, 30, int32_t(kTextStaffAppointments), MenuClickHandler(GoTo<17>)},
    {kItemButton, 394, 436, 170, 30, int32_t(kTextImprovement), MenuClickHandler(GoTo<40>)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 320, 452, 10, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_MAIN_GAUGE
#undef TB_SPLIT_WHEEL
