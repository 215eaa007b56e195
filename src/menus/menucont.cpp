/*
 * Runs the front end's screens one at a time and keeps what surrounds them: the way back, the busy
 * pointer with its progress bar, and the export of the human club's team. InitMenuEngine comes
 * first; RunSet then holds control until a set is left, with g_screenOption naming it meanwhile.
 * RememberScreen and LeaveForPreviousScreen work as a pair over one history and one flag. The busy
 * pointer's two counts decide both what is drawn and whether WaitingForInput sees a waiting
 * screen.
 */
#include "menus/menucont.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "database/funcs.h"
#include "database/player.h"
#include "database/screendata.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/matchlaunch.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "platform/debug.h"
#include "platform/mouse.h"
#include "platform/tbmenu.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"

// The busy pointer shows only while the depth is above 0, the suspend count is 0 and the display
// is up.
int16_t BusyPointerDepth = 0;
int16_t BusySuspendCount = 0;
int16_t BusyFrame = 0;

// Calls must pair: for on, on, off, off only the first and the last draw.
void SetBusyPointer(int16_t on) {
    if (on) {
        // The increment stands first in the condition so that the depth counts even while
        // suspended or without a display.
        if (++BusyPointerDepth != 1 || BusySuspendCount != 0 || !MenuDisplayUp()) return;
        BusyFrame = 0;
        UpdatePointer();
        PresentMenuScreen();
        return;
    }
    // An off without its on is ignored; a negative depth would keep the next on from reaching 1
    // and showing the pointer.
    if (BusyPointerDepth <= 0) return;
    if (--BusyPointerDepth != 0 || BusySuspendCount != 0 || !MenuDisplayUp()) return;
    HidePointer();
    PresentMenuScreen();
}

// Only the first suspension and the last release draw. The depth is left alone, so busy work begun
// while suspended gets its pointer at the release.
void SuspendBusyPointer(int16_t on) {
    if (on) {
        if (++BusySuspendCount == 1 && BusyPointerDepth > 0 && MenuDisplayUp()) {
            HidePointer();
            PresentMenuScreen();
        }
        return;
    }
    if (BusySuspendCount <= 0) return;
    if (--BusySuspendCount == 0 && BusyPointerDepth > 0 && MenuDisplayUp()) {
        UpdatePointer();
        PresentMenuScreen();
    }
}

// The pointer comes off before its position changes and the bar is drawn, and goes back on last so
// that it lies over the bar. The buttons are read but not used.
void BusyPointerPoll() {
    if (BusyPointerDepth <= 0 || BusySuspendCount != 0 || !MenuDisplayUp()) return;
    // Frame 19 is followed by 0.
    BusyFrame = int16_t((BusyFrame + 1) % kBusyFrames);
    HidePointer();
    int16_t dx = 0, dy = 0;
    uint16_t buttons = 0;
    ReadMouseDriver(&dx, &dy, &buttons);
    MovePointer(dx, dy);
    DrawProgressBar();
    UpdatePointer();
    PresentMenuScreen();
}

void DrawProgressBar() {
    const int32_t total = int16_t(ProgressSteps.total);
    if (total <= 0 || !MenuDisplayUp()) return;
    // The poll can come in the middle of a screen's drawing, so the font, colours and button style
    // are put back at the end.
    const int16_t textColour = TextColour, font = CurrentFont;
    const uint16_t drawColour = DrawColour;
    const int32_t buttonStyle = ButtonStyle;
    SetDrawAttribute(4, 0);
    SetDrawAttribute(2, 0x18C3);
    // The frame leaves 3 pixels around a bar of one pixel per percent: 100 + 6 wide, 15 + 6 high.
    // The text is centred on it, at 265 + 53 and 419 + 10.
    DoButton(265, 419, 106, 21);
    // A step outside 0 .. total (none published, or a sequence that overran) shows as 0 or 100.
    const int32_t current = int16_t(ProgressSteps.current);
    // The division drops the fraction: step 3 of 7 shows as 42.
    const int32_t percent = std::clamp<int64_t>(int64_t(current) * 100 / total, 0, 100);
    // Below 4 percent only the figure is drawn, without a bar.
    if (percent >= 4) {
        SetDrawAttribute(2, 0x318C);
        DoButton(268, 422, int16_t(percent), 15);
    }
    char text[8];
    std::snprintf(text, sizeof text, "%d%%", int(percent));
    SetFont(0);
    SetDrawAttribute(1, 0);
    DoTextAddr(318, 429, text, kAlignCentre);
    SetDrawAttribute(1, textColour);
    SetDrawAttribute(2, drawColour);
    SetDrawAttribute(4, buttonStyle);
    SetFont(font);
}

// Only the counts are cleared; nothing is redrawn.
void ResetBusyPointer() {
    BusyPointerDepth = 0;
    BusySuspendCount = 0;
    BusyFrame = 0;
}

// ---- State words ----

int16_t MenuOption = kTitleScreen;
int16_t PlayerOnShow = -1;
int16_t OtherClubOnShow = -1;
int16_t DayAdvanceMode = 0;
int16_t ContractTermsMode = 0;
int16_t BidReturnPending = 0;
int16_t StadiumScreenMode = 0;
int32_t SaveMode = 0;

namespace {

// The screens shown before, most recent last: where the stand-in returns.

constexpr size_t kHistorySize = 32;
// The oldest screen is at index 0 and the one on show is the last of g_historyCount entries.
std::array<int16_t, kHistorySize> g_history{};
size_t g_historyCount = 0;
bool g_returning = false;
int16_t g_screenOption = kNoScreen;
// The MenuOption of the dispatcher's turn: the screens an action shows (a day's results) are its own,
// whatever it has set MenuOption to meanwhile.
int16_t g_turnOption = kNoScreen;

} // namespace

// A screen reached by going back is already the last entry, so the flag is used up instead of
// adding it again.
void RememberScreen(int16_t option) {
    if (g_returning) {
        g_returning = false;
        return;
    }
    // When all 32 places are taken the oldest entry is dropped, which limits how far back the
    // player can go.
    if (g_historyCount == kHistorySize) {
        std::copy(g_history.begin() + 1, g_history.end(), g_history.begin());
        --g_historyCount;
    }
    g_history[g_historyCount++] = option;
}

// Expects the leaving screen to have been remembered. With 36, 5, 9 in the history, leaving 9
// drops it and returns 5, and the next RememberScreen call adds nothing.
int16_t LeaveForPreviousScreen() {
    if (g_historyCount > 0) --g_historyCount; // the leaving screen's own entry
    if (g_historyCount == 0) return kNoScreen;
    g_returning = true;
    return g_history[g_historyCount - 1];
}

void SetMenuTurn(int16_t option) {
    g_turnOption = option;
}

int16_t MenuTurn() {
    return g_turnOption;
}

// Returns only when the set has been left.
void RunSet(const MenuItem* set, int16_t option) {
    // The runner keeps one screen at a time: a second one started from a handler could never return.
    if (MenuStackDepth() >= 0)
        FatalError("Error: a screen was started while another one runs (MenuOption %d)\n", option);
    PushMenuSet(set);
    // Set before the run so that ScreenRunning also answers while the screen is still drawing.
    g_screenOption = option;
    RunMenuSet();
    g_screenOption = kNoScreen;
}

int16_t InitMenuEngine() {
    InstallScreenHooks();
    InstallInMatchMenus();
    InitMenuTables();
    InitSetOfMenus();
    InitIconLists();
    TextInputActive = 0;
    return 0;
}

// The display goes down before the tables are freed, the reverse of the start.
int16_t UninitMenuEngine() {
    UninitSetOfMenus();
    FreeMenuTables();
    return 0;
}

// The flag must go too, or the first screen of the new start would not be recorded.
void ForgetScreenHistory() {
    g_historyCount = 0;
    g_returning = false;
}

// This goes through RunSet, so the action's own screen must already be off the menu stack.
void DoSubMenu(const MenuItem* set) {
    RunSet(set, g_turnOption);
}

int16_t ScreenOnShow() {
    return MenuSetWaiting() ? g_screenOption : kNoScreen;
}

// The depth test applies to the screen alone: a message box raised during busy work still counts
// as waiting.
bool WaitingForInput() {
    // A handler's long work (a load, a save) runs under the busy pointer while its screen counts as
    // waiting; the pointer's polls read the mouse, but nothing there takes a click.
    // An in-match menu waits in its loop too.
    return (MenuSetWaiting() && BusyPointerDepth == 0) || BoxWaiting() || MenuState() == kMenuStateMenu;
}

int16_t ScreenRunning() {
    return g_screenOption;
}

// ---- Exported team ----

namespace {

// Stores the low 16 bits, low byte first: 300 becomes 2C 01 in hex, and -1 becomes FF FF.
void PutWord(uint8_t* at, int32_t value) {
    at[0] = uint8_t(value & 0xFF);
    at[1] = uint8_t((value >> 8) & 0xFF);
}

// Fills one player's entry in place; a longer surname is cut to leave room for its ending zero.
void FillExportedPlayer(uint8_t* info, int16_t player, int16_t shirt) {
    const char* name = TBX_GetPlayerSurnameString(player);
    const size_t length = strnlen(name, kPlayerInfoNameSize - 1);
    std::memcpy(info + kPlayerInfoName, name, length);
    info[kPlayerInfoName + length] = 0;
    info[kPlayerInfoType] = uint8_t(GetPlayerPosition(player));
    PutWord(info + kPlayerInfoLook + 0, TBX_GetPlayerSkinColour(player));
    PutWord(info + kPlayerInfoLook + 2, TBX_GetPlayerHairColour(player));
    PutWord(info + kPlayerInfoLook + 4, -1);
    PutWord(info + kPlayerInfoLook + 6, TBX_GetPlayerHairStyle(player));
    PutWord(info + kPlayerInfoLook + 8, -1);
    auto stat = [&](PlayerStat s, int32_t v) { PutWord(info + StatOffset(s), v); };
    stat(PlayerStat::Pace, TBX_GetPlayerPhysicalStat(player, 8));
    stat(PlayerStat::Stamina, TBX_GetPlayerPhysicalStat(player, 11));
    stat(PlayerStat::Power, TBX_GetPlayerPhysicalStat(player, 10));
    stat(PlayerStat::Agility, TBX_GetPlayerPhysicalStat(player, 9));
    stat(PlayerStat::Resilience, TBX_GetPlayerPhysicalStat(player, 12));
    stat(PlayerStat::Vision, TBX_GetPlayerPhysicalStat(player, 13));
    stat(PlayerStat::Composure, TBX_GetPlayerPhysicalStat(player, 14));
    stat(PlayerStat::Keeping, TBX_GetPlayerAbilityStat(player, 0));
    stat(PlayerStat::Heading, TBX_GetPlayerAbilityStat(player, 1));
    stat(PlayerStat::Tackling, TBX_GetPlayerAbilityStat(player, 2));
    stat(PlayerStat::Passing, TBX_GetPlayerAbilityStat(player, 3));
    stat(PlayerStat::Shooting, TBX_GetPlayerAbilityStat(player, 4));
    stat(PlayerStat::Dribble, TBX_GetPlayerAbilityStat(player, 5));
    stat(PlayerStat::Deadball, TBX_GetPlayerAbilityStat(player, 7));
    stat(PlayerStat::Control, TBX_GetPlayerAbilityStat(player, 6));
    stat(PlayerStat::Aggression, TBX_GetPlayerPersonalityStat(player, 15));
    // The product comes before the division, so 150 gives 75 and 151 also gives 75; dividing first
    // would leave 0 for values under 200.
    stat(PlayerStat::Greed, TBX_GetPlayerPersonalityStat(player, 16) * 100 / 200);
    stat(PlayerStat::Loyalty, TBX_GetPlayerPersonalityStat(player, 17) * 100 / 200);
    stat(PlayerStat::Spirit, TBX_GetPlayerPersonalityStat(player, 18) * 100 / 200);
    stat(PlayerStat::Intelligence, TBX_GetPlayerPersonalityStat(player, 19));
    stat(PlayerStat::Leadership, TBX_GetPlayerPersonalityStat(player, 20));
    stat(PlayerStat::Outlook, TBX_GetPlayerPersonalityStat(player, 21) * 100 / 200);
    stat(PlayerStat::Experience, GetPlayerExperience(player));
    stat(PlayerStat::Position, GetPlayerPosition(player));
    stat(PlayerStat::Shirt, shirt);
    // Side 3 sets both the left and the right flag.
    const int16_t side = TBX_GetSide(player);
    stat(PlayerStat::Left, side == 1 || side == 3 ? 1 : 0);
    stat(PlayerStat::Right, side == 2 || side == 3 ? 1 : 0);
    stat(PlayerStat::RecInjury, 0);
    PutWord(info + kPlayerInfoId, player);
}

} // namespace

void BuildExportedTeam() {
    // Entry 17 is never written: nothing of an earlier export may stay in it.
    ExportedTeam.fill(0);
    const int16_t club = TBX_FindHumanClub(1);
    // The squad list and the completion come before the search below, which relies on SquadList
    // and the players' shirt numbers.
    TBX_BuildSquadList(club);
    TBX_CompleteClubTeam(club, 5, 0);
    const int16_t team = TBX_GetClubTeamNumber(club);
    const char* name = TBX_GetTeamName(team);
    // One byte is held back from the name; the clearing above has already put the ending zero
    // there.
    const size_t length = strnlen(name, kExportedTeamNameSize - 1);
    std::memcpy(ExportedTeam.data() + kExportedTeamName, name, length);
    for (int16_t shirt = 1; shirt <= kExportedShirts; ++shirt) {
        // One look through the 32 places: a shirt that nobody holds (a squad too small for the
        // completion) leaves its entry clear.
        for (int16_t player : SquadList) {
            // Negative places hold no player. The first holder of a shirt is taken and the search
            // stops.
            if (player < 0 || TBX_GetPlayerShirt(player) != shirt) continue;
            // Shirt 1 goes to entry 0 and shirt 16 to entry 15.
            FillExportedPlayer(ExportedTeam.data() + size_t(shirt - 1) * kPlayerInfoSize, player, shirt);
            break;
        }
    }
    // The tactic records are copied byte for byte, one after another.
    for (int i = 0; i < kCustomTacticCount; ++i)
        std::memcpy(ExportedTeam.data() + kExportedTactics + size_t(i) * kTacticRecordSize,
                    CustomTactics[size_t(i)].data(), kTacticRecordSize);
    PutWord(ExportedTeam.data() + kExportedTactic, HumanTacticNumber);
    PutWord(ExportedTeam.data() + kExportedTacticOption, HumanTacticOption);
    PutWord(ExportedTeam.data() + kExportedTeamNumber, team);
}
