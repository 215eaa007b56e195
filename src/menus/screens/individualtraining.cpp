/*
 * Edits the training of one squad player at a time: five shares and a separate rest level. The
 * shared state S holds the working copy, and SwapTrainingSlot is the link to the stored
 * TrainingSlot records, writing the current player back before loading the next. The handlers that
 * leave, and the closing item of the screen, call it with -1 so that the last edit is kept.
 * IndividualTrainingInit sorts the squad and fills the row arrays for the menu tables, while
 * DrawTrainingBars moves the displayed bars step by step towards the values set.
 */
#include "menus/screens/individualtraining.h"

#include <algorithm>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/squad.h"
#include "menus/screens/trainingshares.h"
#include "platform/debug.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"

IndividualTrainingState IndividualTraining;
std::array<int16_t, 32> TrainingSortedSquad{};

namespace {

enum : int16_t {
    kTextStaffAppointments = 79,
    kTextKeeping = 41,
    kTextIndividualTraining = 600,
    kTextFatigue = 246,
    kTextFitness = 604,
    kTextAge = 61,
    kTextDefence = 608,
    kTextMidfield = 609,
    kTextForward = 567,
    kTextCoach = 411,
    kTextTeamTraining = 809,
    kTextRest = 855,
    kTextClear = 856,
    kText20 = 848,
    kText40 = 850,
    kText60 = 851,
    kText80 = 852,
    kText100 = 853,
    kTextRatings = 1495,
    kTextPlayerPerformance = 1490,
    kTextData = 536,
};
constexpr int kRows = 16;
constexpr int kCoachRows = 5;

IndividualTrainingState& S = IndividualTraining;

// The cells the menu tables point to. IndividualTrainingInit refills the squad rows on each run,
// but reads the coach levels and colours on entry alone.
std::array<int16_t, kCoachRows> g_coachTitle{}, g_coachLevel{}, g_coachColour{};
std::array<int16_t, kRows> g_name{}, g_shirt{}, g_colour{}, g_status{}, g_badge{}, g_rating{};
std::array<int16_t, 5> g_lockIcon{};
int16_t g_clubName = -1;

void IndividualTrainingInit();

int16_t Share(int k) {
    return S.value[static_cast<size_t>(k)];
}

template <int K> int16_t Drag(MenuHotspot*) {
    return DragTrainingShare(K);
}
// The lock must stay 0 or 1, because DrawTrainingBars adds the five up to notice a change.
// MoveShare passes the locks on so that a locked share is not used as a partner.
template <int K> int16_t FlipLock(MenuHotspot*) {
    int16_t& l = S.locked[static_cast<size_t>(K)];
    l = l ? 0 : 1;
    return kMenuRedraw;
}
int16_t Rest(MenuHotspot*) {
    return SetRestLevel();
}
int16_t Clear(MenuHotspot*) {
    return ClearPlayerTraining();
}
// Picking a row stores the player edited so far and loads the new one. An empty row has no player,
// so it stores and leaves nobody selected.
int16_t PickRow(MenuHotspot* h) {
    return SwapTrainingSlot(int16_t(S.scroll + h->row));
}
int16_t NameRow(MenuHotspot* h) {
    const int16_t p = TrainingSortedSquad[static_cast<size_t>(S.scroll + h->row)];
    if (p < 0) return kMenuStaySkip;
    // Stores the edit in hand before the screen is left; the clicked player was read beforehand
    // and is not touched by this. The 35 below names this screen as the one to return to.
    SwapTrainingSlot(-1);
    PlayerOnShow = p;
    PlayerDataReturn = 35;
    MenuOption = 4;
    return kMenuLeave;
}
int16_t ScrollUp(MenuHotspot*) {
    S.redraw = 1;
    if (S.scroll <= 0) return kMenuStaySkip;
    --S.scroll;
    return kMenuRedraw;
}
int16_t ScrollDown(MenuHotspot*) {
    // Sixteen rows over 32 places: the last position is 16, showing places 16 to 31.
    if (S.scroll + kRows >= 32) return kMenuStaySkip;
    ++S.scroll;
    S.redraw = 1;
    return kMenuRedraw;
}
// Every button to another screen comes through here, so the current edit is stored before
// MenuOption changes.
template <int16_t Option> int16_t GoTo(MenuHotspot*) {
    SwapTrainingSlot(-1);
    MenuOption = Option;
    return kMenuLeave;
}
int16_t DataDoesNothing(MenuHotspot*) {
    return kMenuStaySkip;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}
// Catches the ways out that do not store by themselves. After GoTo or NameRow nobody is being
// edited any more, so this second call writes nothing.
void StoreOnLeave() {
    SwapTrainingSlot(-1);
}

// The order of the three entries is the meaning of S.ratings: 0 fatigue, 1 fitness, 2 age.
// TickRatingsColumn, SetRatingsColumn and the row filling all rely on it.
PullDownEntry g_ratingsList[] = {
    {kPullTitleTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextRatings), nullptr, TickRatingsColumn},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextFatigue), SetRatingsColumn, nullptr},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextFitness), SetRatingsColumn, nullptr},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextAge), SetRatingsColumn, nullptr},
    kPullDownListEnd,
};

// Free slots of players who have left the squad, every copy of them.
void PurgeSlots() {
    for (TrainingSlotRecord& slot : TrainingSlot) {
        const int16_t p = static_cast<int16_t>(slot[0]);
        // The player number is stored unsigned; 0xFFFF reads back as -1 and marks a free slot.
        if (p < 0) continue;
        if (std::find(SquadList.begin(), SquadList.end(), p) != SquadList.end()) continue;
        // Goes over the whole table, the slot just found included, so no second copy of the player
        // remains.
        for (TrainingSlotRecord& other : TrainingSlot)
            if (static_cast<int16_t>(other[0]) == p) other[0] = 0xFFFF;
    }
}

void IndividualTrainingInit() {
    // Entry alone loads the club and clears the edit. On a redraw this would throw away the shares
    // being set.
    if (IsMenuSetEntry()) {
        S.value.fill(0);
        S.shown.fill(0);
        S.locked.fill(0);
        S.rest = S.shownRest = 0;
        SetScreenHeader(3);
        S.club = TBX_FindHumanClub(CurrentManager);
        TBX_BuildSquadList(S.club);
        const std::array<int32_t, kCoachRows> levels = {
            TBX_GetClubCoach(S.club), TBX_GetClubCoachGK(S.club), TBX_GetClubCoachDF(S.club),
            TBX_GetClubCoachMD(S.club), TBX_GetClubCoachFW(S.club)};
        const std::array<int32_t, kCoachRows> contracts = {
            TBX_GetClubCoachContract(S.club), TBX_GetClubCoachGKContract(S.club),
            TBX_GetClubCoachDFContract(S.club), TBX_GetClubCoachMDContract(S.club),
            TBX_GetClubCoachFWContract(S.club)};
        for (size_t r = 0; r < kCoachRows; ++r) {
            // The level is the low four bits, so 0x23 gives level 3.
            g_coachLevel[r] = int16_t(levels[r] & 0xF);
            g_coachColour[r] = contracts[r] == 1 ? 4 : contracts[r] == 2 ? 15 : 8;
        }
        // Must come after TBX_BuildSquadList: the slots are checked against SquadList, and a list
        // left from another club would free slots still in use.
        PurgeSlots();
        S.scroll = 0;
        S.edited = -1;
        S.ratings = 0;
        S.redraw = 1;
    }
    for (size_t r = 0; r < kCoachRows; ++r) {
        // The five titles are consecutive TextIds from 411, so the last row uses 415.
        g_coachTitle[r] = int16_t(kTextCoach + r);
        if (g_coachLevel[r] <= 0) g_coachLevel[r] = kItemI16Blank;
    }
    // Rebuilt before the rows are filled, and read again by PickRow and NameRow, so a click finds
    // the same player the row shows.
    BuildTrainingSortedSquad();
    for (size_t r = 0; r < kRows; ++r) {
        const int16_t p = TrainingSortedSquad[static_cast<size_t>(S.scroll) + r];
        if (p < 0) {
            g_name[r] = -1;
            g_shirt[r] = kItemI16Blank;
            g_colour[r] = 0;
            g_badge[r] = 2;
            g_status[r] = 2;
            g_rating[r] = kItemI16Blank;
            continue;
        }
        g_name[r] = TBX_GetPlayerTextId(p);
        const int32_t shirt = TBX_GetPlayerShirt(p);
        g_shirt[r] = shirt != 0 ? int16_t(shirt) : kItemI16Blank;
        // The edited player is tested first, as he may have a stored slot as well. Colour 12 marks
        // the others with stored training, 0 those without.
        g_colour[r] = p == S.edited ? 1 : TrainingSlotOf(p) >= 0 ? 12 : 0;
        g_status[r] = TBX_GetPlayerStatusIcon(p);
        g_badge[r] = PositionTypeBadge(p);
        g_rating[r] = int16_t(S.ratings == 0   ? TBX_GetPlayerFatiguePercent(p)
                              : S.ratings == 1 ? TBX_GetPlayerFitnessPercent(p)
                                               : TBX_GetPlayerAge(p));
    }
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(S.club));
    // Icon 6 stands for an open share and 7 for a locked one.
    for (size_t k = 0; k < 5; ++k) g_lockIcon[k] = int16_t(6 + (S.locked[k] > 0));
}

// Moves one unit between share k and the next free partner; raise: k takes, else k gives.
void MoveShare(int k, bool raise) {
    // The lambdas hand over the values and locks by index, so the shared routine needs no
    // knowledge of S. The cursor lives in S and so carries over from one unit to the next.
    const bool moved = MoveShareUnit(
        5, k, raise, [](int i) -> int16_t& { return S.value[static_cast<size_t>(i)]; },
        [](int i) { return S.locked[static_cast<size_t>(i)] > 0; }, S.cursor);
    // Without a moved unit the bars would see no change, so a repaint is asked for.
    if (!moved) S.redraw = 1;
}

// Turns the pointer's x into a percentage of the scale from 400 to 600, two pixels to a unit: 450
// gives 25, 500 gives 50, and 401 still gives 0. Nothing is clamped here; the range rests on the
// click areas that lead to it.
int16_t PointerLevel() {
    int16_t px = 0, py = 0;
    int32_t buttons = 0;
    ReadPointer(&px, &py, &buttons);
    return int16_t(100 * (px - 400) / 200);
}

// Moves one unit per call. The flag is set but never cleared, so one variable can gather the
// result of all six bars.
void Step(int16_t& shown, int16_t value, bool& moved) {
    if (shown < value) {
        ++shown;
        moved = true;
    } else if (shown > value) {
        --shown;
        moved = true;
    }
}

// Draws the base line with each tick rising 4 pixels from it, towards the bar above.
void WhiteScale(int16_t y, std::initializer_list<int16_t> ticks) {
    SetDrawAttribute(2, 0xFFFF);
    DoLine(400, y, 200, 0);
    for (int16_t t : ticks) DoLine(t, y, 0, -4);
}

const MenuAnimationRecord kBarsAnimation = {1, 1, DrawTrainingBars};

} // namespace

int TrainingSlotOf(int16_t player) {
    // Needed because a free slot reads as -1 and would otherwise match a missing player. Should a
    // player have several slots, the last one counts.
    if (player < 0) return -1;
    int found = -1;
    for (int i = 0; i < kTrainingSlots; ++i)
        if (static_cast<int16_t>(TrainingSlot[static_cast<size_t>(i)][0]) == player) found = i;
    return found;
}

void BuildTrainingSortedSquad() {
    std::copy(SquadList.begin(), SquadList.begin() + 32, TrainingSortedSquad.begin());
    // Empty places get 99 and so sink below the players, who are grouped by position type. Within
    // a type the higher player number comes first.
    auto key = [](int16_t p) { return p < 0 ? 99 : int(TBX_GetPositionType(p)); };
    std::stable_sort(TrainingSortedSquad.begin(), TrainingSortedSquad.end(), [&](int16_t a, int16_t b) {
        if (key(a) != key(b)) return key(a) < key(b);
        return a > b;
    });
}

// Works in two halves: store the player being edited, then load the one at this place in the
// sorted squad. An index outside 0 to 31, usually -1, stores and selects nobody.
int16_t SwapTrainingSlot(int16_t index) {
    if (S.edited >= 0) {
        int slot = TrainingSlotOf(S.edited);
        // A player without a slot takes the first free one; with none left the run is aborted
        // rather than the training lost.
        if (slot < 0)
            for (int i = 0; i < kTrainingSlots && slot < 0; ++i)
                if (static_cast<int16_t>(TrainingSlot[static_cast<size_t>(i)][0]) < 0) slot = i;
        if (slot < 0) ABORT("menus\\j_mn0", "j_mn0: ?? No space for training info ??");
        TrainingSlotRecord& r = TrainingSlot[static_cast<size_t>(slot)];
        // The record holds the player in word 0, the five shares in words 1 to 5 and the rest
        // level in word 6. The loading half below reads the same layout.
        r[0] = static_cast<uint16_t>(S.edited);
        for (size_t k = 0; k < 5; ++k) r[1 + k] = static_cast<uint16_t>(S.value[k]);
        r[6] = static_cast<uint16_t>(S.rest);
    }
    S.edited = index >= 0 && index < 32 ? TrainingSortedSquad[static_cast<size_t>(index)] : int16_t(-1);
    if (S.edited < 0) S.edited = -1;
    const int slot = TrainingSlotOf(S.edited);
    if (slot >= 0) {
        const TrainingSlotRecord& r = TrainingSlot[static_cast<size_t>(slot)];
        for (size_t k = 0; k < 5; ++k) S.value[k] = static_cast<int16_t>(r[1 + k]);
        S.rest = static_cast<int16_t>(r[6]);
    } else {
        // Without a stored slot the whole 100 starts on the last share, fitness, so that there is
        // something for the other shares to draw on.
        S.value = {0, 0, 0, 0, 100};
        S.rest = 0;
    }
    // Locks are not part of the record; they last just while this player is being edited.
    S.locked.fill(0);
    S.redraw = 1;
    return kMenuRedraw;
}

// Brings share k to the pointer one unit at a time, since every unit has to be exchanged with
// another share. From 40 with the pointer at x 500 the level is 50, which makes ten raises. The
// count is fixed beforehand, so the loop ends even when locks let no unit move, and the share may
// then stop short.
int16_t DragTrainingShare(int k) {
    if (S.edited < 0) return kMenuStaySkip;
    const int16_t level = PointerLevel();
    const int16_t value = Share(k);
    if (level == value) return kMenuStaySkip;
    if (level < value && value > 0) {
        for (int n = value - level; n > 0; --n) LowerTrainingShare(k);
    } else if (level > value && value < 101) {
        for (int n = level - value; n > 0; --n) RaiseTrainingShare(k);
    }
    return kMenuRedraw;
}

void RaiseTrainingShare(int k) {
    MoveShare(k, true);
}

void LowerTrainingShare(int k) {
    MoveShare(k, false);
}

// Rest is no part of the five shares, so it is set directly and takes nothing from them.
int16_t SetRestLevel() {
    if (S.edited < 0) return kMenuStaySkip;
    const int16_t level = PointerLevel();
    if (level == S.rest) return kMenuStaySkip;
    S.rest = level;
    return kMenuRedraw;
}

int16_t ClearPlayerTraining() {
    if (S.edited < 0) return kMenuStaySkip;
    const int slot = TrainingSlotOf(S.edited);
    if (slot >= 0) TrainingSlot[static_cast<size_t>(slot)][0] = 0xFFFF;
    // Deselecting matters here: with the player still selected, the next SwapTrainingSlot would
    // write the cleared training back into a slot.
    S.edited = -1;
    S.value.fill(0);
    // The displayed values are cleared too, so the bars drop at once instead of counting down.
    S.shown.fill(0);
    S.locked.fill(0);
    S.rest = S.shownRest = 0;
    return kMenuRedraw;
}

// Runs as the screen's animation: each call moves the displayed values one unit, and the bars are
// painted again only when something has changed. A share going from 40 to 50 needs ten calls to
// arrive.
void DrawTrainingBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    bool moved = false;
    for (size_t k = 0; k < 5; ++k) Step(S.shown[k], S.value[k], moved);
    Step(S.shownRest, S.rest, moved);
    int16_t locks = 0;
    for (int16_t l : S.locked) locks = int16_t(locks + l);
    // Nothing is painted while the bars stand still, the same player is selected, the number of
    // locks is unchanged and no handler has asked for a repaint.
    if (!moved && S.edited == S.lastDrawn && locks == S.lastLocks && S.redraw == 0) return;
    S.redraw = 0;
    S.lastDrawn = S.edited;
    S.lastLocks = locks;
    constexpr std::array<uint16_t, 5> colours = {0x07E0, 0x001F, 0xFFE0, 0xF800, 0x07E0};
    for (int k = 0; k < 5; ++k) {
        const int16_t y = int16_t(260 + 24 * k);
        // The background goes back first; a bar that has become shorter would otherwise leave its
        // old end on show.
        RestoreBackgroundRect(400, y, 200, 20, kAlignLeftTop);
        SetDrawAttribute(2, colours[static_cast<size_t>(k)]);
        // The reverse of PointerLevel: a share of 35 is 70 pixels wide, so a bar ends where the
        // pointer set it.
        const int16_t w = int16_t(S.shown[static_cast<size_t>(k)] * 200 / 100);
        if (w > 0) DoShadedBox(400, y, w, 20, 50);
        WhiteScale(int16_t(y + 20), {400, 450, 500, 550, 600});
    }
    RestoreBackgroundRect(400, 380, 200, 20, kAlignLeftTop);
    SetDrawAttribute(2, 0x001F);
    const int16_t w = int16_t(S.shownRest * 200 / 100);
    if (w > 0) DoShadedBox(400, 380, w, 20, 50);
    WhiteScale(400, {400, 440, 480, 520, 560, 600});
}

// The clamp keeps S.ratings within the three columns the row filling knows.
int16_t SetRatingsColumn(PullDownCall* call) {
    // The rows follow the list's title: row 0 is "Fatigue".
    S.ratings = int16_t(std::clamp<int>(call->row, 0, 2));
    S.redraw = 1;
    return kPullRedrawToo;
}

void TickRatingsColumn(PullDownOpenCall*) {
    // Entry 0 is the title, so column 1, fitness, ticks entry 2. Other flags are kept, and the old
    // tick is taken off.
    for (int i = 1; i <= 3; ++i) {
        PullDownEntry& e = g_ratingsList[i];
        e.flags = uint16_t(i - 1 == S.ratings ? (e.flags | kPullTicked) : (e.flags & ~kPullTicked));
    }
}

namespace {

const MenuItem kCoachRow[] = {
    {kItemSpecial, -12, -9, 280, 18, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, &g_coachColour[0], nullptr},
    {kItemTextIdVar, 0, 0, 9, 2, &g_coachTitle[0], nullptr},
    {kItemI16, 200, 0, 9, 2, &g_coachLevel[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// The name and the badge act differently: the name leaves for the player's page, while the badge
// picks him for editing here. A click on the rating itself does nothing. The shirt number follows
// the badge so that it is printed over it.
const MenuItem kSquadRow[] = {
    {kItemSpecial, 12, -9, 220, 18, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, &g_colour[0], nullptr},
    {kItemTextIdVar, 24, 0, 9, 2, &g_name[0], nullptr},
    {kItemArea, 24, -9, 120, 18, -1, MenuClickHandler(NameRow)},
    {kItemI16, 170, 0, 10, 2, &g_rating[0], nullptr},
    {kItemArea, 154, -9, 32, 18, -1, MenuClickHandler(DataDoesNothing)},
    {kItemPopUp, 0, 0, 0, 0, g_ratingsList, nullptr},
    {kItemIconVar, 0, 0, 10, 2, &g_badge[0], MenuClickHandler(PickRow)},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 0, 0, 10, 2, &g_shirt[0], nullptr},
    {kItemIconVar, 0, 0, 10, 2, &g_status[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

// The drag area must match the bar in DrawTrainingBars, and its left edge and width the scale in
// PointerLevel. Share 2 lies at y 308 in both.
#define TB_SHARE(K)                                                                                          \
    {kItemArea, 400, 260 + 24 * (K), 200, 20, -1, MenuClickHandler(Drag<K>)}, {                              \
        kItemArea, 368, 260 + 24 * (K), 20, 20, -1, MenuClickHandler(FlipLock<K>)                            \
    }
// The icon's point, 378 and 270 for share 0, is the middle of the 20 by 20 lock area made by
// TB_SHARE.
#define TB_SHARE_LOOK(K, TEXT)                                                                               \
    {kItemIconVar, 378, 270 + 24 * (K), 10, 0, &g_lockIcon[K], nullptr}, {                                   \
        kItemTextId, 362, 270 + 24 * (K), 11, 0, int32_t(TEXT), nullptr                                      \
    }

// IndividualTrainingInit comes first, as the lists below read what it fills. The closing item
// carries StoreOnLeave, and Escape is answered by staying on the screen.
const MenuItem IndividualTrainingScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(IndividualTrainingInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemIcon, 32, 434, 5, 0, 1210, nullptr},
    TB_SHARE(0),
    TB_SHARE(1),
    TB_SHARE(2),
    TB_SHARE(3),
    TB_SHARE(4),
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    TB_SHARE_LOOK(0, kTextKeeping),
    TB_SHARE_LOOK(1, kTextDefence),
    TB_SHARE_LOOK(2, kTextMidfield),
    TB_SHARE_LOOK(3, kTextForward),
    TB_SHARE_LOOK(4, kTextFitness),
    {kItemTextId, 362, 390, 11, 0, int32_t(kTextRest), nullptr},
    {kItemTextId, 420, 408, 10, 0, int32_t(kText20), nullptr},
    {kItemTextId, 460, 408, 10, 0, int32_t(kText40), nullptr},
    {kItemTextId, 500, 408, 10, 0, int32_t(kText60), nullptr},
    {kItemTextId, 540, 408, 10, 0, int32_t(kText80), nullptr},
    {kItemTextId, 580, 408, 10, 0, int32_t(kText100), nullptr},
    {kItemArea, 400, 380, 200, 20, -1, MenuClickHandler(Rest)},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 2, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextIndividualTraining), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemButton, 320, 236, 288, 20, int32_t(kTextClear), MenuClickHandler(Clear)},
    {kItemTextId, 490, 85, 9, 0, int32_t(kTextRatings), nullptr},
    {kItemList, 340, 108, kCoachRows, 18, kCoachRow, nullptr},
    {kItemList, 52, 108, kRows, 18, kSquadRow, nullptr},
    {kItemCallbackAnimation, 0, 0, 1, 1, &kBarsAnimation, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(GoTo<3>)},
    {kItemButton, 108, 440, 140, 36, int32_t(kTextTeamTraining), MenuClickHandler(GoTo<34>)},
    {kItemButton, 250, 440, 140, 36, int32_t(kTextStaffAppointments), MenuClickHandler(GoTo<17>)},
    {kItemButton, 392, 440, 140, 36, int32_t(kTextPlayerPerformance), MenuClickHandler(GoTo<40>)},
    {kItemArea, 35, 440, 30, 15, -1, MenuClickHandler(ScrollUp)},
    {kItemArea, 35, 460, 30, 15, -1, MenuClickHandler(ScrollDown)},
    {kItemButton, 198, 79, 48, 18, int32_t(kTextData), MenuClickHandler(DataDoesNothing)},
    {kItemPopUp, 0, 0, 0, 0, g_ratingsList, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 320, 452, 10, 0, MenuHandler(StoreOnLeave), MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_SHARE
#undef TB_SHARE_LOOK
