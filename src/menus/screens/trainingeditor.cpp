/*
 * Edits five training levels for the team and for single squad players through one working copy,
 * S.levels. On entry GetPastTrainingInfo moves the club's training history into S.records.
 * SelectEditorRow writes the working copy back to the record under edit and loads the chosen one;
 * Back does this once more before StoreEditorLevels returns the records to the history. A record
 * with own set keeps its levels, while the other players follow the team's. Levels run opposite to
 * the stored history value, which is 100 - level.
 */
#include "menus/screens/trainingeditor.h"

#include <algorithm>

#include "database/funcs.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/trainingshares.h"
#include "platform/debug.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "query/trainingchanges.h"
#include "season/squadlist.h"
#include "season/traininghistory.h"

TrainingEditorState TrainingEditor;

namespace {

enum : int16_t {
    kTextBackMenu = 31,
    kTextKeeperShort = 32,
    kTextEditTeamTraining = 400,
    kTextReset = 401,
};
constexpr int kRows = 16;
// Five levels at the middle position 50. GetPastTrainingInfo rejects a set with another total, so
// edits must keep it.
constexpr int kLevelSum = 250;

TrainingEditorState& S = TrainingEditor;

std::array<int16_t, 2 * kRows> g_name{}, g_shirt{}, g_position{}, g_colour{};
int16_t g_teamName = -1, g_managerName = -1;
std::array<int16_t, kEditorLevels> g_current{};

// A control of 0 gives row -1, so the callers check the range before they use it.
int16_t HistoryRow() {
    return int16_t(TBX_GetClubControl(ClubOnShow) - 1);
}

// The screen has 32 places whatever the size of the squad list. A result of 0 or more also proves
// that n is a valid index into S.records.
int16_t SquadPlayer(int n) {
    return n >= 0 && n < kEditorTeamRow ? SquadList[static_cast<size_t>(n)] : int16_t(-1);
}

int Sum(const std::array<int16_t, kEditorLevels>& levels) {
    int s = 0;
    for (int16_t v : levels) s += v;
    return s;
}

void EditorInit() {
    if (IsMenuSetEntry()) {
        // The squad list must be built first, because GetPastTrainingInfo finds a player's record
        // by his place in it.
        TBX_BuildSquadList(ClubOnShow);
        GetPastTrainingInfo();
        S.edited = kEditorTeamRow;
        S.levels = S.records[kEditorTeamRow].level;
        S.shown = S.levels;
        S.locks.fill(0);
        S.cursor = 0;
    }
    g_teamName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow));
    g_managerName = TBX_GetPlayerTextId(TBX_FindClubManager(ClubOnShow));
    for (int n = 0; n < 2 * kRows; ++n) {
        const size_t i = static_cast<size_t>(n);
        const int16_t p = SquadPlayer(n);
        if (p < 0) {
            g_name[i] = -1;
            g_shirt[i] = kItemI16Blank;
            g_position[i] = -1;
            g_colour[i] = 0;
            continue;
        }
        g_name[i] = TBX_GetPlayerTextId(p);
        const int32_t shirt = TBX_GetPlayerShirt(p);
        // The shirt stays blank when the number is 0 or the player's club is not the one on show.
        g_shirt[i] = shirt > 0 && TBX_GetPlayerClub(p) == ClubOnShow ? int16_t(shirt) : kItemI16Blank;
        const int16_t type = TBX_GetPositionType(p);
        g_position[i] = type >= 0 && type <= 3 ? int16_t(kTextKeeperShort + type) : int16_t(-1);
        // Colour 1 marks the row under edit, even if it has own levels; 2 marks the other rows
        // with own levels.
        g_colour[i] = n == S.edited ? 1 : S.records[i].own ? 2 : 0;
    }
    // The third slot takes set pieces 3 and the fourth set pieces 2; the last has no club value
    // and shows 0.
    g_current = {int16_t(TBX_GetClubTeamwork(ClubOnShow)), int16_t(TBX_GetClubSetPieces1(ClubOnShow)),
                 int16_t(TBX_GetClubSetPieces3(ClubOnShow)), int16_t(TBX_GetClubSetPieces2(ClubOnShow)), 0};
}

// Works on S.levels, so a change reaches the record when SelectEditorRow next runs.
void MoveLevel(int k, bool raise) {
    MoveShareUnit(
        kEditorLevels, k, raise, [](int i) -> int16_t& { return S.levels[static_cast<size_t>(i)]; },
        [](int i) { return S.locks[static_cast<size_t>(i)] != 0; }, S.cursor);
}

// A list row holds two players, so R is 0 for the left half and 16 for the right: row 5 selects
// place 5 or 21.
template <int R> int16_t LeftRow(MenuHotspot* h) {
    return SelectEditorRow(int16_t(h->row + R));
}
int16_t TeamRow(MenuHotspot*) {
    return SelectEditorRow(kEditorTeamRow);
}
// One pixel is one level, counted from the track's top at y 40. With the pointer at 70 and a value
// of 50, level 30 makes twenty calls to LowerEditorLevel; the count is fixed beforehand, so the
// loop ends even if locks stop the moves.
template <int K> int16_t DragLevel(MenuHotspot*) {
    int16_t px = 0, py = 0;
    int32_t buttons = 0;
    ReadPointer(&px, &py, &buttons);
    const int16_t level = int16_t(py - 40);
    const int16_t value = S.levels[K];
    if (level == value) return kMenuStaySkip;
    if (level < value && value > 0) {
        for (int n = value - level; n > 0; --n) LowerEditorLevel(K);
    } else if (level > value && value < 101) {
        for (int n = level - value; n > 0; --n) RaiseEditorLevel(K);
    }
    return kMenuRedraw;
}
template <int K> int16_t FlipLock(MenuHotspot*) {
    S.locks[K] = S.locks[K] ? 0 : 1;
    return kMenuRedraw;
}
// For a player this also clears own, so he follows the team again; for the team row it drops
// changes not yet written to its record.
int16_t Reset(MenuHotspot*) {
    S.levels = S.records[kEditorTeamRow].level;
    if (S.edited >= 0 && S.edited <= kEditorTeamRow) S.records[static_cast<size_t>(S.edited)].own = 0;
    return kMenuRedraw;
}
int16_t Back(MenuHotspot*) {
    // StoreEditorLevels reads S.records, so the working levels have to be written back first,
    // which selecting the team row does.
    SelectEditorRow(kEditorTeamRow);
    StoreEditorLevels();
    MenuOption = 3;
    return kMenuLeave;
}
int16_t EndFrontEnd(MenuHotspot*) {
    MenuOption = -1;
    return kMenuLeave;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// 100 percent is 60 pixels. Place 18 lies in the right half, third row: x 520, y 154 + 16 * 2 =
// 186, with fatigue in the 4 pixels under fitness.
void DrawRowBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    for (int n = 0; n < 2 * kRows; ++n) {
        const int16_t p = SquadPlayer(n);
        if (p < 0) continue;
        const int16_t x = n < kRows ? 200 : 520;
        const int16_t y = int16_t(154 + 16 * (n % kRows));
        SetDrawAttribute(2, 0xF800);
        DoFilledBox(x, y, int16_t(TBX_GetPlayerFitnessPercent(p) * 60 / 100), 4);
        SetDrawAttribute(2, 0x07E0);
        DoFilledBox(x, int16_t(y + 4), int16_t(TBX_GetPlayerFatiguePercent(p) * 60 / 100), 4);
    }
}

void DrawLevelBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    for (int k = 0; k < kEditorLevels; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (S.shown[i] < S.levels[i])
            ++S.shown[i];
        else if (S.shown[i] > S.levels[i])
            --S.shown[i];
        const int16_t x = int16_t(100 + 80 * k);
        SetDrawAttribute(2, 0xC800);
        DoBox(x, 39, 42, 102);
        RestoreBackgroundRect(int16_t(x + 1), 40, 40, 100, kAlignLeftTop);
        SetDrawAttribute(2, S.locks[i] ? 0xFFEF : 0x07EF);
        // The marker is 4 pixels high, so starting at 38 + shown puts its middle at 40 + shown,
        // where DragLevel reads that level.
        DoFilledBox(int16_t(x + 1), int16_t(38 + S.shown[i]), 40, 4);
    }
}

const MenuAnimationRecord kLevelAnimation = {1, 1, DrawLevelBars};

// The left items start at element 0 and the right ones at kRows, so one list row covers places n
// and n + 16.
const MenuItem kEditorRow[] = {
    {kItemTextColourVar, 0, 0, 0, 2, &g_colour[0], nullptr},
    {kItemTextIdVar, 50, 0, kAlignLeftTop, 2, &g_name[0], nullptr},
    {kItemI16, 20, 0, kAlignLeftTop, 2, &g_shirt[0], nullptr},
    {kItemTextIdVar, 150, 0, kAlignLeftTop, 2, &g_position[0], nullptr},
    {kItemArea, 0, 0, 320, 16, -1, MenuClickHandler(LeftRow<0>)},
    {kItemTextColourVar, 0, 0, 0, 2, &g_colour[kRows], nullptr},
    {kItemTextIdVar, 370, 0, kAlignLeftTop, 2, &g_name[kRows], nullptr},
    {kItemI16, 340, 0, kAlignLeftTop, 2, &g_shirt[kRows], nullptr},
    {kItemTextIdVar, 470, 0, kAlignLeftTop, 2, &g_position[kRows], nullptr},
    {kItemArea, 320, 0, 320, 16, -1, MenuClickHandler(LeftRow<kRows>)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

// A negative player gives -2 without a log line, one missing from the squad list gives -1 with it.
int16_t getplaceintable(int16_t player) {
    if (player < 0) return -2;
    for (int i = 0; i < kEditorTeamRow; ++i)
        if (SquadList[static_cast<size_t>(i)] == player) return int16_t(i);
    Log(30, "getplaceintable(): Playernumber not in team - Problem with packet data - or player sold \n");
    return -1;
}

// Reads the team's entries, which have a negative player, then the players' entries, fills in what
// is incomplete and clears the history row last. From then on the levels live in S.records until
// StoreEditorLevels writes them back.
void GetPastTrainingInfo() {
    for (EditorLevelRecord& r : S.records) {
        // -1 marks a level not found, so a record without any entry sums to -5.
        r.level.fill(-1);
        r.own = 1;
    }
    const int16_t row = HistoryRow();
    auto level = [](int16_t type) {
        const auto* it = std::find(kEditorHistoryTypes.begin(), kEditorHistoryTypes.end(), type);
        return it == kEditorHistoryTypes.end() ? -1 : int(it - kEditorHistoryTypes.begin());
    };
    if (row < 0 || row >= kTrainingHistoryRows) {
        S.records[kEditorTeamRow].level.fill(50);
        for (int i = 0; i < kEditorTeamRow; ++i)
            S.records[static_cast<size_t>(i)] = {S.records[kEditorTeamRow].level, 0};
        return;
    }
    EditorLevelRecord& team = S.records[kEditorTeamRow];
    for (int16_t e = 0; e < kTrainingHistoryEntries; ++e) {
        const int k = level(TBX_GetTrainingHistoryType(row, e));
        if (k >= 0 && TBX_GetTrainingHistoryPlayer(row, e) < 0)
            team.level[static_cast<size_t>(k)] = int16_t(100 - TBX_GetTrainingHistoryValue(row, e));
    }
    // An incomplete set is dropped as a whole: four levels of 50 and one -1 total 199, so all five
    // go to 50.
    if (Sum(team.level) != kLevelSum) {
        if (Sum(team.level) == -5)
            Log(30, "GetPastTrainingInfo(): No past team training info found - centering\n");
        else
            Log(30, "GetPastTrainingInfo(): Past team training info incompleate or corrupt - centering\n");
        team.level.fill(50);
    }
    for (int16_t e = 0; e < kTrainingHistoryEntries; ++e) {
        const int k = level(TBX_GetTrainingHistoryType(row, e));
        const int16_t p = TBX_GetTrainingHistoryPlayer(row, e);
        if (k < 0 || p < 0) continue;
        const int16_t place = getplaceintable(p);
        if (place >= 0)
            S.records[static_cast<size_t>(place)].level[static_cast<size_t>(k)] =
                int16_t(100 - TBX_GetTrainingHistoryValue(row, e));
    }
    // A player whose set totals 250 keeps own at 1. The rest take the team's levels, so those have
    // to be settled before this loop.
    for (int i = 0; i < kEditorTeamRow; ++i) {
        EditorLevelRecord& r = S.records[static_cast<size_t>(i)];
        if (Sum(r.level) == kLevelSum) continue;
        if (Sum(r.level) == -5)
            Log(30, "GetPastTrainingInfo(): No past player training info found - applying team data\n");
        else
            Log(30, "GetPastTrainingInfo(): Past training player info incompleate or corrupt - applying team "
                    "data\n");
        r.level = team.level;
        r.own = 0;
    }
    TBX_ClearTrainingHistory(row);
}

int16_t SelectEditorRow(int16_t n) {
    if (n < 0 || n > kEditorTeamRow) return kMenuStaySkip;
    // Selecting the team row again is let through, because that is how its working levels get
    // committed and passed on.
    if (n == S.edited && n != kEditorTeamRow) return kMenuStaySkip;
    if (n < kEditorTeamRow && SquadPlayer(n) < 0) return kMenuStaySkip;
    // Players without own levels get the team's new ones before the load below, so such a player
    // chosen now shows the fresh levels.
    if (S.edited == kEditorTeamRow)
        for (int i = 0; i < kEditorTeamRow; ++i)
            if (!S.records[static_cast<size_t>(i)].own) S.records[static_cast<size_t>(i)].level = S.levels;
    EditorLevelRecord& r = S.records[static_cast<size_t>(S.edited)];
    r.level = S.levels;
    // own is not cleared here when the levels match the team's again; Reset does that. For the
    // team row both sides are the same record, so its own stays as it is.
    if (r.level != S.records[kEditorTeamRow].level) r.own = 1;
    S.levels = S.records[static_cast<size_t>(n)].level;
    S.locks.fill(0);
    S.edited = n;
    return kMenuRedraw;
}

void RaiseEditorLevel(int k) {
    MoveLevel(k, true);
}

void LowerEditorLevel(int k) {
    MoveLevel(k, false);
}

// Writes five entries for each player with own levels, then the team's five under player -1.
// Followers are left out, since the next load gives them the team's levels. Without a free entry,
// store gives up on the rest of that record.
void StoreEditorLevels() {
    const int16_t row = HistoryRow();
    if (row < 0 || row >= kTrainingHistoryRows) return;
    auto store = [row](int16_t player, const std::array<int16_t, kEditorLevels>& levels) {
        for (int k = 0; k < kEditorLevels; ++k) {
            const int16_t entry = TBX_FindFreeTrainingHistory(row);
            if (entry < 0) return;
            TBX_SetTrainingHistory(row, entry, kEditorHistoryTypes[static_cast<size_t>(k)], player,
                                   int16_t(100 - levels[static_cast<size_t>(k)]));
        }
    };
    for (int i = 0; i < kEditorTeamRow; ++i) {
        const EditorLevelRecord& r = S.records[static_cast<size_t>(i)];
        const int16_t p = SquadPlayer(i);
        if (r.own && p >= 0) store(p, r.level);
    }
    store(-1, S.records[kEditorTeamRow].level);
}

// The track's position and size match DrawLevelBars, and its top at y 40 is the zero point in
// DragLevel.
#define TB_LEVEL(K)                                                                                          \
    {kItemArea, 100 + 80 * (K), 40, 40, 100, -1, MenuClickHandler(DragLevel<K>)}, {                          \
        kItemArea, 144 + 80 * (K), 50, 12, 30, -1, MenuClickHandler(FlipLock<K>)                             \
    }

// TeamRow can be reached from the area at the bottom and from the strip over the team and manager
// names. The g_current numbers stand at x 120 plus 80 per level, the middle of each track.
const MenuItem TrainingEditorScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(EditorInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 150, kRows, 16, kEditorRow, nullptr},
    {kItemTextIdVar, 316, 10, 7, 0, &g_teamName, nullptr},
    {kItemTextIdVar, 324, 10, kAlignLeftTop, 0, &g_managerName, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    TB_LEVEL(0),
    TB_LEVEL(1),
    TB_LEVEL(2),
    TB_LEVEL(3),
    TB_LEVEL(4),
    {kItemArea, 40, 440, 30, 30, -1, MenuClickHandler(EndFrontEnd)},
    {kItemArea, 80, 440, 30, 30, int32_t(kTextBackMenu), MenuClickHandler(Back)},
    {kItemArea, 120, 440, 30, 30, int32_t(kTextEditTeamTraining), MenuClickHandler(TeamRow)},
    {kItemArea, 160, 440, 30, 30, int32_t(kTextReset), MenuClickHandler(Reset)},
    {kItemArea, 120, 4, 400, 20, int32_t(kTextEditTeamTraining), MenuClickHandler(TeamRow)},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawRowBars), nullptr},
    {kItemCallbackAnimation, 0, 0, 1, 1, &kLevelAnimation, nullptr},
    {kItemI16, 120, 28, 10, 0, &g_current[0], nullptr},
    {kItemI16, 200, 28, 10, 0, &g_current[1], nullptr},
    {kItemI16, 280, 28, 10, 0, &g_current[2], nullptr},
    {kItemI16, 360, 28, 10, 0, &g_current[3], nullptr},
    {kItemI16, 440, 28, 10, 0, &g_current[4], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_LEVEL
