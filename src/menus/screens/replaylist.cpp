#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/tactics.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/match3d.h"
#include "mq/sim/entergame.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/view/matchview.h"
#include "mq/view/replayfile.h"
#include "platform/poll.h"

namespace {

static_assert(kReplayListRows == kReplaySlots);

constexpr int16_t kTextReplay = 126;
constexpr int16_t kTextBackMenu = 31;
constexpr int16_t kTextBlankSlot = 1631;
constexpr int16_t kTextLoadFailed = 1633;
constexpr int16_t kAlignLeftMiddle = 9;
constexpr int16_t kAlignCentreMiddle = 10;
constexpr int16_t kRowStep = 35;

struct ListState {
    std::array<ReplayHeader, kReplaySlots> headers{};
    // Per row the line in one of two columns, the other empty: a replay's, or a blank slot's.
    std::array<const char*, kReplaySlots> replayLine{};
    std::array<const char*, kReplaySlots> blankLine{};
};
ListState g{};

char* Description(int16_t slot) {
    return reinterpret_cast<char*>(g.headers[size_t(slot)].data() + kReplayMagicSize);
}

void ReplayListInit() {
    if (!IsMenuSetEntry()) return;
    CheckReplaySlots();
    for (int16_t slot = 0; slot < kReplaySlots; ++slot) {
        ReplayHeader& header = g.headers[size_t(slot)];
        if (ReadCompleteReplayHeader(slot, &header))
            header.back() = 0;
        else
            std::snprintf(Description(slot), kReplayDescriptionSize, "<%s>", GetText(kTextBlankSlot));
        // The line is made beside the description it quotes.
        char line[kReplayDescriptionSize];
        std::snprintf(line, sizeof line, "%2d: %s", slot + 1, Description(slot));
        std::memcpy(Description(slot), line, sizeof line);
        const bool blank = line[4] == '<';
        g.replayLine[size_t(slot)] = blank ? "" : Description(slot);
        g.blankLine[size_t(slot)] = blank ? Description(slot) : "";
    }
}

int16_t ChooseRow(MenuHotspot* h) {
    const int16_t slot = int16_t(h->row);
    if (slot < 0 || slot >= kReplaySlots || g.replayLine[size_t(slot)][0] == '\0') return kMenuStaySkip;
    ReplayLoadSlot = slot;
    ReplayViewMode = kReplayFile;
    MenuOption = 72;
    return kMenuLeave;
}

int16_t BackMenu(MenuHotspot*) {
    MenuOption = kTitleScreen;
    return kMenuLeave;
}

int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

constexpr int16_t kStride = int16_t(sizeof(const char*));

const MenuItem kReplayRow[] = {
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemStringVar, 16, 16, kAlignLeftMiddle, kStride, &g.blankLine[0], nullptr},
    {kItemButtonString, 0, 0, 576, 32, "", MenuClickHandler(ChooseRow)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemStringVar, 16, 16, kAlignLeftMiddle, kStride, &g.replayLine[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

const MenuItem ReplayListScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ReplayListInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, kAlignCentreMiddle, 0, int32_t(kTextReplay), nullptr},
    {kItemList, 32, 80, kReplayListRows, kRowStep, kReplayRow, nullptr},
    {kItemArea, 564, 434, 46, 46, int32_t(kTextBackMenu), MenuClickHandler(BackMenu)},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

void PlayMatchFromFrontEnd() {
    // The match holds the menu layer for its own menus while it plays; menus that were down stay down.
    const bool menusUp = MenuEngineUp();
    if (menusUp) UninitMenuEngine();
    // The front end's matches are watched: the full view, unless the game has chosen one.
    if (!HasPresentation()) UseFullPresentation();
    RunEnterGame();
    if (menusUp) InitMenuEngine();
}

void PlayChosenReplay() {
    // Only the list asks for a replay file; anything else here has nothing to play.
    if (ReplayViewMode == kReplayFile) {
        Poll();
        TextMatchLive = 0;
        ReplayLoadResult = kReplayLoaded;
        const int16_t slot = ReplayLoadSlot;
        PlayMatchFromFrontEnd();
        // A replay that the list showed but that does not load plays nothing: the player is told why.
        if (ReplayLoadResult != kReplayLoaded) {
            const std::string text = std::string(GetText(kTextLoadFailed)) + "\n\n'" + ReplayFileName(slot) +
                                     "': " + ReplayLoadRefusal() + ".";
            DoMessageBox(text.c_str(), 0);
        }
    }
    MenuOption = kTitleScreen;
}
