/*
 * Runs the in-match page on which a side's men, formation and instructions are changed.
 * TeamChangesMap builds one table whose items point at this file's variables, and TeamChangesMenu
 * loops over it: RefreshTeamChanges writes the variables from the live match and the side's
 * tactic, TB_MenuDraw shows them, and TB_MenuLoop passes the pointer to the handlers. A handler
 * changes the page's state, the tactic or the match and answers whether to go on, draw again or
 * leave. Nearly all calls act on the side given by MenuTeam. While QuestionPending is set, only
 * Yes, No and the substitution request still act, so a half-answered question keeps its players.
 */
#include "mq/view/teamchanges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "database/handover.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "mq/sim/matchstate.h"
#include "mq/view/fontgame.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/ingame.h"
#include "mq/view/livecalls.h"
#include "mq/view/menutrace.h"
#include "mq/view/tbmenusys.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/tbmenu.h"
#include "predict/teamscreens.h"

// Set when the page opens from the side's human-managed byte. Editable() reads it, and the
// handlers that change the side go through that.
int16_t SideIsComputer = 0;
// The player slot standing in each cell, -1 for an empty one. It is rebuilt from the tactic at
// every refresh, so the tactic entries are the lasting record and this is a view of them for
// drawing and hit testing.
std::array<std::array<int16_t, kPitchColumns>, kPitchRows> PitchGrid{};
// The slot picked on the diagram by a left click, waiting for the click that places him; -1 for
// none. It is separate from PlayerOff, which is chosen in the list of rows.
int16_t PickedPlayer = -1;
// Cell of the last press on the diagram, -1 once a release has used it. Press and release arrive
// as separate events, so the start of a drag has to be kept here.
int16_t PressRow = -1, PressColumn = -1;
uint32_t PressButtons = 0;
// Which instruction a click beside a starter gives: 1 shoot on sight, 2 long ball, 3 cross. The
// order must match the flags in InstructionClick and the icons and texts in TeamChangesMap.
int16_t InstructionMode = 1;
// The style within the formation, 0 to kTacticStyles - 1. It keeps its value while a custom tactic
// is chosen, so FormationItem can go back to a formation with the style last used.
int16_t TacticIndex = 0;
// Slots chosen to come on and to go off, -1 for none. PlayerOff also serves as the first of two
// starters who are to change places.
int8_t PlayerOn = -1, PlayerOff = -1;
// QuestionPending says that Yes and No are live; PlayOnQuestion tells which question it is: 1 for
// playing on with men short, 0 for confirming a substitution.
int16_t QuestionPending = 0, PlayOnQuestion = 0, NoKeeperWarning = 0;
int8_t PlayersOnPitch = 0, InjuredInFormation = 0;

namespace {

constexpr int16_t kNone = -1;
constexpr int16_t kColourWhite = 0;
constexpr int16_t kColourYellow = 8;
constexpr uint8_t kLeftTop = kMenuAlignLeft | kMenuAlignTop;
constexpr uint8_t kLeftMiddle = kMenuAlignLeft | kMenuAlignMiddle;
constexpr uint8_t kCentred = kMenuAlignCentre | kMenuAlignMiddle;
constexpr uint8_t kCentreBottom = kMenuAlignCentre | kMenuAlignBottom;
constexpr int kSlots = 16;
constexpr int kStarters = 11;
constexpr int kRows = 16;
constexpr size_t kStatsBlock = 80;
constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kRightButton = 2;
// An eighth of pi, 22.5 degrees: the angle between the shaft and each stroke of an arrow's head.
constexpr double kArrowHead = 0.3926990875;
constexpr double kArrowStroke = 10;
// Picture numbers of the menu calls.
constexpr int16_t kPitchPicture = 1;
constexpr int16_t kBallPicture = 2;
constexpr int16_t kBookedPicture = 4;
constexpr int16_t kSentOffPicture = 3;
constexpr int16_t kInjuredPicture = 5;
constexpr int16_t kFigurePictures[4] = {6, 10, 14, 18};
constexpr int16_t kShirtPictures[4] = {22, 23, 24, 25};
constexpr int16_t kCrossPicture = 32, kShootPicture = 33, kLongBallPicture = 34;
constexpr int16_t kPositionTexts[4] = {32, 33, 34, 35};
// The message lines start under the rows' shirts: from x 240 the match font's longest second line
// ("You still have 3 substitutes available", some 350 px) ran under Yes and No.
constexpr int16_t kMessageX = 35, kYesX = 460, kNoX = 500;
// A row's name starts at x 60 and its position at 170: the name keeps clear of it.
constexpr int16_t kNameX = 60, kPositionX = 170;
// 170 - 60 - 8 = 102: the room up to the position column less a gap of 8.
constexpr int32_t kNameWidth = kPositionX - kNameX - 8;

// The low bit alone is used, so the result is 0 or 1 whatever else MenuTeam holds.
int16_t Side() {
    return int16_t(MenuTeam & 1);
}

bool TextMatch() {
    return TextMatchLive != 0;
}

// Points into the game info itself, so a write through it, as in SetTacticNumber, changes the
// team's record.
uint8_t* Team() {
    return GetTeamInfo(GetEnterGameInfo(), Side());
}

int16_t TacticNumber() {
    return int16_t(GetU16LE(Team() + kTeamTactic));
}

// Changes the number alone. Football_LoadTeamTactic has to follow, since Entry() reads the loaded
// tactic and not this number.
void SetTacticNumber(int16_t tactic) {
    PutU16LE(Team() + kTeamTactic, uint16_t(tactic));
}

// A custom record counts as existing unless the row in its first entry is -1. The index c is not
// checked here, so the caller keeps it below kCustomTacticCount.
bool CustomTacticExists(int c) {
    const uint8_t* record = Team() + kTeamCustomTactics + kTeamTacticSize * size_t(c);
    return int16_t(GetU16LE(record + kTacticRow)) != -1;
}

// The position is not checked: callers pass a place in the formation, not a player slot. The
// pointer leads into the loaded tactic, so writes take effect there.
uint8_t* Entry(int position) {
    return Football_GetTeamTactic(Side())->data() + kTacticEntrySize * size_t(position);
}
int16_t Word(int position, size_t field) {
    return int16_t(GetU16LE(Entry(position) + field));
}
void SetWord(int position, size_t field, int16_t value) {
    PutU16LE(Entry(position) + field, uint16_t(value));
}
// The feed is a signed number in the low five bits: a stored 10 reads as 10, a stored 31 as 31 -
// 32 = -1.
int16_t Feed(int position) {
    const int16_t bits = int16_t(Entry(position)[kTacticFeed] & 0x1F);
    return bits >= 16 ? int16_t(bits - 32) : bits;
}
// The upper three bits of the byte are kept. A negative feed is cut to five bits, so -1 is stored
// as 31 and Feed() gives -1 again.
void SetFeed(int position, int16_t feed) {
    uint8_t& byte = Entry(position)[kTacticFeed];
    byte = uint8_t((byte & ~0x1F) | (feed & 0x1F));
}
bool OnGrid(int16_t row, int16_t column) {
    return row >= 0 && row < kPitchRows && column >= 0 && column < kPitchColumns;
}

// Can fall below zero if more were used than are allowed, so callers compare with 0 by sign and
// not by equality.
int16_t Remaining() {
    const int16_t allowed = int16_t(GetU16LE(GetEnterGameInfo() + kInfoNumSubstitutionsAllowed));
    return int16_t(allowed - LiveMatch.GetSubstitutionsUsed(Side()));
}

// Held within 0 to 5, the 16 slots less the 11 starters, so that row numbers made from it stay
// inside g_rows.
int AvailableSubs() {
    const int16_t subs = int16_t(GetU16LE(GetEnterGameInfo() + kInfoNumAvailableSubs));
    return std::clamp<int>(subs, 0, kSlots - kStarters);
}

int16_t PlayerIn(int position) {
    return LiveMatch.GetPlayerInPosition(Side(), int16_t(position));
}

// Takes -1 as well, so the result of PlayerIn can be passed straight in.
bool OnPitch(int16_t player) {
    return player >= 0 && LiveMatch.IsPlayerOnPitch(Side(), player) != 0;
}

// The card bits (0 none, 1 booked, 2 booked twice and sent off, 3 sent off) and the injury bits of the
// player's statistics.
struct Discipline {
    int cards;
    int injury;
};
Discipline DisciplineOf(int16_t player) {
    std::array<uint8_t, kStatsBlock> stats{};
    LiveMatch.FillPlayerMatchStats(stats.data(), Side(), player);
    // Cards sit in bits 6 and 7, the injury in bits 8 and 9. Flags of 0x180 give (0x180 >> 6) & 3
    // = 2, booked twice, and (0x180 >> 8) & 3 = 1, injured.
    const uint32_t flags = GetU32LE(stats.data() + 76);
    return {int((flags >> 6) & 3), int((flags >> 8) & 3)};
}
bool SentOff(int16_t player) {
    return DisciplineOf(player).cards >= 2;
}

// The player's group by his position code: 0 keeper, 1 defender, 2 midfielder (the manager's code
// too), 3 forward; -1 for no player.
int PlayerGroup(int16_t player) {
    // Guards the lookup below, which would otherwise be asked for a slot that does not exist.
    if (player < 0 || player >= kSlots) return -1;
    const uint8_t type = GetPlayerInfo(GetEnterGameInfo(), Side(), player)[kPlayerInfoType];
    if (type == 0) return 0;
    if (type >= 1 && type <= 4) return 1;
    if (type >= 10 && type <= 12) return 3;
    // Reached with 5 to 9 and 13, since the tests above have taken 0 to 4 and 10 to 12. Moving
    // this line up would turn forwards into midfielders.
    if (type <= 13) return 2;
    return -1;
}

int16_t ShirtOf(int16_t player) {
    return GetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), Side(), player), PlayerStat::Shirt);
}

// The outfield position 1 .. 10 of the player; another is fatal (the tactic has no entry for it).
int OutfieldPosition(int16_t player, const char* where) {
    const int16_t position = LiveMatch.GetPlayersPosition(Side(), player);
    if (position < 1 || position >= kTacticEntries)
        FatalError("Dodgy position %d in s_mn0:%s\n", position, where);
    return position;
}

// Takes back each run that ends in the cell by pointing it at the man's own place, which is how an
// entry says "no run": DrawArrow draws nothing for a zero length. Passing -1 as except spares
// nobody. The flag is only ever set to true, so the caller must start it at false.
void ResetRunsEndingAt(int16_t row, int16_t column, int16_t except, bool* any) {
    for (int p = 1; p < kTacticEntries; ++p) {
        if (p == except) continue;
        if (Word(p, kTacticRunRow) != row || Word(p, kTacticRunColumn) != column) continue;
        SetWord(p, kTacticRunRow, Word(p, kTacticRow));
        SetWord(p, kTacticRunColumn, Word(p, kTacticColumn));
        *any = true;
    }
}

// A computer side can be looked at; only a human side's changes count.
bool Editable() {
    return SideIsComputer == 0;
}

// In the 3D match nothing of this menu can fill the goalkeeper's place, so a missing keeper is no
// reason to hold the menu; in the commentary match he can be replaced.
bool KeeperMissing() {
    if (!Editable() || !TextMatch()) return false;
    return !OnPitch(PlayerIn(0));
}

// Every role whose holder is not on the pitch in the first eleven places gets one who is.
void ReassignRoles() {
    if (!Editable()) return;
    const int16_t side = Side();
    // Looks for a holder among the men on the pitch in places 0 to 10. One who was sent off,
    // carried off or replaced no longer counts, even if the match still has the role against his
    // name.
    const auto held = [&](int16_t (*is)(int16_t, int16_t)) {
        for (int p = 0; p < kStarters; ++p) {
            const int16_t q = PlayerIn(p);
            if (OnPitch(q) && is(side, q) != 0) return true;
        }
        return false;
    };
    const LiveMatchCalls& c = LiveMatch;
    // A pick that finds nobody leaves the role as it was.
    const auto give = [side](void (*set)(int16_t, int16_t), int16_t slot) {
        if (slot >= 0 && slot < kSlots) set(side, slot);
    };
    if (!held(c.IsCaptain)) give(c.SetCaptain, c.PickCaptain(side));
    if (!held(c.IsPenaltyTaker)) give(c.SetPenaltyTaker, c.PickPenaltyTaker(side));
    if (!held(c.IsDirectFreeKickTaker)) give(c.SetDirectFreeKickTaker, c.PickDirectFreeKickTaker(side));
    if (!held(c.IsFreeKickTaker)) give(c.SetFreeKickTaker, c.PickFreeKickTaker(side));
    // The corner taker comes from the same pick as the free kick taker, so one man may be given
    // both roles.
    if (!held(c.IsCornerTaker)) give(c.SetCornerTaker, c.PickFreeKickTaker(side));
}

// ---- What the page shows ----

struct RowTexts {
    int16_t shirtPicture = 0;
    char shirt[8] = "";
    char nameText[kPlayerInfoNameSize] = "";
    const char* name = "";
    int16_t nameColour = kColourWhite;
    const char* position = "";
    int16_t card1 = 0, card2 = 0, injury = 0, instruction = 0;
};
// The map keeps addresses of these fields, so rows are overwritten in place and the array must not
// move. A row's name points into its own nameText, so a row copied elsewhere would still point at
// the old one.
std::array<RowTexts, kRows> g_rows{};
constexpr size_t kShortName = 14;
char g_sideNames[2][kShortName + 1] = {"", ""};
int16_t g_sideColour[2] = {};

// The side buttons' names are centred 150 apart: a longer name is cut after its last whole word that
// fits in 14 characters and in the room between the two in the match font, white or yellow (or
// within its first word when that alone is too wide), so that the two stay apart.
constexpr int32_t kSideNameRoom = 150 - 8;
// A width of 0 outside the in-match environment makes every name fit, which leaves the 14
// characters as the one limit there.
int32_t SideNameWidth(const char* text) {
    // The watched commentary match draws the menu on the front end's screen, in its own fonts.
    if (CurrentMenuEnvironment() != kInMatchEnvironment) return 0;
    // The wider of the two is taken, so a name does not change its cut when its side is selected
    // and its colour changes.
    return std::max(FONT_TextWidth(text, 1), FONT_TextWidth(text, 4));
}
// Cuts name into out, which needs kShortName + 1 bytes. "North East United" starts at 14
// characters, inside the last word, steps back to the space at 10 and, if that fits the room,
// gives "North East".
void ShortName(const char* name, char* out) {
    size_t n = 0;
    while (n < kShortName && name[n] != '\0') ++n;
    // Writes the first k characters to out as well as measuring them, so out holds whatever length
    // was tried last.
    const auto fits = [&](size_t k) {
        std::memcpy(out, name, k);
        out[k] = '\0';
        return SideNameWidth(out) <= kSideNameRoom;
    };
    size_t k = n;
    // A cut is allowed where a space or the end of the name follows. The inner loop jumps to the
    // space before, so no length in the middle of a word is tried here.
    while (k > 0 && !((name[k] == '\0' || name[k] == ' ') && fits(k))) {
        --k;
        while (k > 0 && name[k] != ' ') --k;
    }
    if (k == 0)
        for (k = n; k > 1 && !fits(k); --k) {
        }
    // Writes the final length. This is needed when the loop above stopped at one character without
    // trying it, and for an empty name, where neither loop has written anything.
    fits(k);
}
char g_line1[96] = "";
char g_line2[96] = "";
const char* g_yes = "";
const char* g_no = "";
const char* g_substitute = "";
int16_t g_formationText = -1;
const char* g_tacticText = "";
char g_customNumber[8] = "";
int16_t g_modeColour[3] = {};

// Fills the rows that the map's items point at. Each row is blanked first, so an empty place, a
// slot beyond the bench or a bench hidden during play shows nothing and keeps no text from an
// earlier refresh.
void RefreshRows() {
    const int16_t side = Side();
    const int shown = AvailableSubs() + kStarters;
    for (int k = 0; k < kRows; ++k) {
        RowTexts& r = g_rows[size_t(k)];
        r = RowTexts{};
        // Without a stoppage the bench rows stay blank, and the substitution request is shown in
        // their area instead.
        if (k >= shown || (k >= kStarters && MenuAtStoppage == 0)) continue;
        const int16_t q = PlayerIn(k);
        if (q < 0 || q >= kSlots) continue;
        const int group = PlayerGroup(q);
        if (group >= 0) {
            r.shirtPicture = kShirtPictures[group];
            r.position = GetText(kPositionTexts[group]);
        }
        std::snprintf(r.shirt, sizeof r.shirt, "%d", int(ShirtOf(q)));
        std::snprintf(r.nameText, sizeof r.nameText, "%s", LiveMatch.GetPlayerName(side, q));
        FitMenuText(r.nameText, kNameWidth);
        r.name = r.nameText;
        // Both chosen men are marked until the choice is used or taken back. An unset choice is -1
        // and cannot match, since q is at least 0 here.
        r.nameColour = q == PlayerOn || q == PlayerOff ? kColourYellow : kColourWhite;
        const Discipline d = DisciplineOf(q);
        // Value 2, booked twice, passes both this test and the next and so shows both cards; 1
        // shows the booking alone and 3 the sending-off alone.
        if (d.cards == 1 || d.cards == 2) r.card1 = kBookedPicture;
        if (d.cards == 2 || d.cards == 3) r.card2 = kSentOffPicture;
        if (d.injury != 0) r.injury = kInjuredPicture;
        if (k < kStarters) {
            const uint8_t* e = Entry(k);
            // One icon is shown even if an entry has several flags set: cross goes before shoot,
            // and shoot before long ball.
            if (e[kTacticCross] != 0)
                r.instruction = kCrossPicture;
            else if (e[kTacticShootOnSight] != 0)
                r.instruction = kShootPicture;
            else if (e[kTacticLongBall] != 0)
                r.instruction = kLongBallPicture;
        }
    }
}

// Chooses one message by rank: the missing keeper, then no substitutes left, then playing on
// short, then confirming a substitution. Texts 907, 900, 902 and 693 are used as formats, so a
// changed text must keep its conversions: one number in the first three, two names in 693.
void RefreshMessages() {
    const int16_t r = Remaining();
    g_line1[0] = g_line2[0] = '\0';
    if (NoKeeperWarning != 0) {
        std::snprintf(g_line1, sizeof g_line1, "%s", GetText(908));
    } else if (r <= 0) {
        std::snprintf(g_line1, sizeof g_line1, "%s", GetText(906));
        // With no substitutes left the question of playing on goes to the second line, because the
        // first already says that none remain.
        if (PlayOnQuestion != 0) std::snprintf(g_line2, sizeof g_line2, GetText(907), int(PlayersOnPitch));
    } else if (QuestionPending != 0 && PlayOnQuestion != 0) {
        std::snprintf(g_line1, sizeof g_line1, GetText(900), int(PlayersOnPitch));
        if (r == 1)
            std::snprintf(g_line2, sizeof g_line2, "%s", GetText(901));
        else
            std::snprintf(g_line2, sizeof g_line2, GetText(902), int(r));
    } else if (QuestionPending != 0 && PlayerOn >= 0 && PlayerOff >= 0) {
        std::snprintf(g_line1, sizeof g_line1, GetText(693), LiveMatch.GetPlayerName(Side(), PlayerOn),
                      LiveMatch.GetPlayerName(Side(), PlayerOff));
    }
    const bool asks = QuestionPending != 0;
    // Empty texts hide the two answers, but their hot areas stay registered; YesItem and NoItem
    // therefore test QuestionPending themselves.
    g_yes = asks ? GetText(249) : "";
    g_no = asks ? GetText(248) : "";
}

// Rebuilds the grid from the tactic entries of the men on the pitch. It starts at position 1, so
// the goalkeeper is never on the diagram and cannot be picked there. If two entries name the same
// cell, the higher position is the one shown.
void RefreshGrid() {
    for (auto& row : PitchGrid) row.fill(kNone);
    bool picked = false;
    for (int p = 1; p < kTacticEntries; ++p) {
        const int16_t q = PlayerIn(p);
        if (!OnPitch(q)) continue;
        const int16_t row = Word(p, kTacticRow), column = Word(p, kTacticColumn);
        if (!OnGrid(row, column)) continue;
        PitchGrid[size_t(row)][size_t(column)] = q;
        picked = picked || q == PickedPlayer;
    }
    // A substitution or a swap can take the picked man off the diagram (to the bench or into goal);
    // a pick he no longer answers to would move a man with no outfield place.
    if (!picked) PickedPlayer = kNone;
}

// Lets a handler that may have changed nothing avoid a needless new drawing.
int16_t Answer(bool redraw) {
    return redraw ? kMenuAnswerRedraw : kMenuAnswerDefault;
}

bool Released(const MenuEvent& event) {
    return event.Type == kMenuRelease;
}

// ---- The map ----

MenuMapItem Align(uint8_t alignment) {
    // Belongs to both passes, so the alignment is set again whichever pass the following items are
    // drawn in.
    return MapItem(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, MapNumber(alignment));
}
MenuMapItem Colour(const int16_t* colour) {
    // Passes the address and not the colour, so a refresh changes what is drawn without building
    // the map again.
    return MapItem(kMapFontColour, kMapDataValue, kMapDrawingPass, 0, 0, 0, 0, MapValue(colour));
}
MenuMapItem White() {
    return MapItem(kMapFontColour, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, MapNumber(kColourWhite));
}
// Has to stand before the item whose handler is to receive the id. It is in the static pass, in
// which TB_MenuInit registers the areas.
MenuMapItem Id(int16_t id) {
    return MapItem(kMapAreaId, kMapDataNumber, kMapStaticPass, 0, 0, 0, 0, MapNumber(id));
}
MenuMapItem Style(int16_t style) {
    return MapItem(kMapButtonStyle, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, MapNumber(style));
}

} // namespace

// Turns a screen point into a cell. The clamps put a point on or beyond the edge into the nearest
// cell, so the result can index PitchGrid without a further test.
void PitchCellAt(int32_t x, int32_t y, int16_t* row, int16_t* column) {
    *row = int16_t(std::clamp<int32_t>((y - kPitchY) * kPitchRows / kPitchH, 0, kPitchRows - 1));
    *column = int16_t(std::clamp<int32_t>((x - kPitchX) * kPitchColumns / kPitchW, 0, kPitchColumns - 1));
}

// Moves an outfield man in the grid and in his tactic entry together. A cell off the grid takes
// him out of the old cell and leaves his entry as it was.
void PositionPlayer(int16_t player, int16_t row, int16_t column) {
    const int16_t position = LiveMatch.GetPlayersPosition(Side(), player);
    if (position < 1 || position >= kTacticEntries)
        FatalError("Dodgy position %d in s_mn0:PositionPlayer()\n", position);
    const int16_t oldRow = Word(position, kTacticRow), oldColumn = Word(position, kTacticColumn);
    // The old cell is cleared only if he is the one shown in it; another man with the same
    // coordinates stays.
    if (OnGrid(oldRow, oldColumn) && PitchGrid[size_t(oldRow)][size_t(oldColumn)] == player)
        PitchGrid[size_t(oldRow)][size_t(oldColumn)] = kNone;
    if (!OnGrid(row, column)) return;
    PitchGrid[size_t(row)][size_t(column)] = player;
    SetWord(position, kTacticRow, row);
    SetWord(position, kTacticColumn, column);
}

// Exchanges the whole entries, so each man takes over the other's place, run, feed and
// instructions while keeping his position number. The coordinates are read first, because after
// the exchange the entries hold each other's.
void SwapGridPlayers(int16_t a, int16_t b) {
    const int pa = OutfieldPosition(a, "SwapGridPlayers()");
    const int pb = OutfieldPosition(b, "SwapGridPlayers()");
    const int16_t ar = Word(pa, kTacticRow), ac = Word(pa, kTacticColumn);
    const int16_t br = Word(pb, kTacticRow), bc = Word(pb, kTacticColumn);
    if (OnGrid(ar, ac)) PitchGrid[size_t(ar)][size_t(ac)] = b;
    if (OnGrid(br, bc)) PitchGrid[size_t(br)][size_t(bc)] = a;
    std::swap_ranges(Entry(pa), Entry(pa) + kTacticEntrySize, Entry(pb));
    // A feed names a position, so a man who fed the other would now feed himself. With positions 3
    // and 7, if 7 fed 3, entry 3 holds feed 3 after the exchange and is set to no feed.
    if (Feed(pa) == pa) SetFeed(pa, int16_t(kTacticNoFeed));
    if (Feed(pb) == pb) SetFeed(pb, int16_t(kTacticNoFeed));
}

void DrawArrow(int16_t x, int16_t y, int16_t dx, int16_t dy) {
    // A man without a run has his own cell as its end, which arrives here as a zero offset.
    if (dx == 0 && dy == 0) return;
    const int16_t tx = int16_t(x + dx), ty = int16_t(y + dy);
    TB_DrawLine(x, y, tx, ty, 0);
    const double angle = std::atan2(double(dy), double(dx));
    // Each stroke runs back from the tip. From (50, 50) with offset (100, 0) the tip is (150, 50);
    // 10 * cos 22.5° cuts to 9 and 10 * sin 22.5° to 3, so the strokes end at (141, 47) and (141,
    // 53).
    for (const double side : {kArrowHead, -kArrowHead}) {
        const int16_t sx = int16_t(tx - std::trunc(kArrowStroke * std::cos(angle + side)));
        const int16_t sy = int16_t(ty - std::trunc(kArrowStroke * std::sin(angle + side)));
        TB_DrawLine(tx, ty, sx, sy, 0);
    }
}

// Draws from PitchGrid, so RefreshGrid must have run since the last change. Each man gets his
// figure and shirt number, then an arrow for his run and one for his feed.
void DrawPitchDiagram(int16_t x, int16_t y, int16_t w, int16_t h) {
    // The middle of column c is (2c + 1) half columns from the left edge. Multiplying before
    // dividing keeps the rounding of whole numbers to the last step.
    const auto centreX = [x, w](int c) { return int16_t(x + w * (2 * c + 1) / (2 * kPitchColumns)); };
    const auto centreY = [y, h](int r) { return int16_t(y + h * (2 * r + 1) / (2 * kPitchRows)); };
    for (int16_t r = 0; r < kPitchRows; ++r)
        for (int16_t c = 0; c < kPitchColumns; ++c) {
            const int16_t q = PitchGrid[size_t(r)][size_t(c)];
            if (q < 0) continue;
            const int16_t cx = centreX(c), cy = centreY(r);
            const int group = PlayerGroup(q);
            if (group >= 0) TB_DrawGraphic(cx, int16_t(cy + 5), kCentreBottom, kFigurePictures[group]);
            TB_DrawTextNo(cx, cy, kCentreBottom, ShirtOf(q));
            const int16_t p = LiveMatch.GetPlayersPosition(Side(), q);
            if (p < 1 || p >= kTacticEntries) continue;
            const int16_t rr = Word(p, kTacticRunRow), rc = Word(p, kTacticRunColumn);
            if (OnGrid(rr, rc)) DrawArrow(cx, cy, int16_t(centreX(rc) - cx), int16_t(centreY(rr) - cy));
            const int16_t feed = Feed(p);
            // Skips "no feed", which lies outside the outfield positions, and a receiver who has
            // left the pitch. Such a feed stays in the tactic and is merely not drawn.
            if (feed < 1 || feed >= kTacticEntries || !OnPitch(PlayerIn(feed))) continue;
            const int16_t fr = Word(feed, kTacticRow), fc = Word(feed, kTacticColumn);
            if (!OnGrid(fr, fc)) continue;
            const int16_t dx = int16_t(centreX(fc) - cx), dy = int16_t(centreY(fr) - cy);
            DrawArrow(cx, cy, dx, dy);
            // The ball halfway along tells a feed from a run, as both use the same arrow.
            TB_DrawGraphic(int16_t(cx + dx / 2), int16_t(cy + dy / 2), kCentred, kBallPicture);
        }
}

// Clears what an earlier visit left behind. It runs once per opening and not per drawing, or every
// choice would be lost at the next redraw. PlayersOnPitch needs no reset: TeamChangesDoneItem sets
// it before the question that shows it.
void OpenTeamChangesState() {
    InstructionMode = 1;
    PlayerOn = PlayerOff = -1;
    QuestionPending = PlayOnQuestion = NoKeeperWarning = 0;
    PickedPlayer = kNone;
    PressRow = PressColumn = kNone;
    PressButtons = 0;
    TacticIndex = 0;
    SideIsComputer = Team()[kTeamHumanManaged] != 0 ? 0 : 1;
}

// Brings everything the map points at up to date. It must run before each TB_MenuDraw, since
// handlers change the state and leave the texts and the grid alone.
void RefreshTeamChanges() {
    const int16_t side = Side();
    for (int s = 0; s < 2; ++s) {
        ShortName(reinterpret_cast<const char*>(GetTeamInfo(GetEnterGameInfo(), s) + kTeamName),
                  g_sideNames[s]);
        g_sideColour[s] = s == side ? kColourYellow : kColourWhite;
    }
    const int16_t tactic = TacticNumber();
    if (tactic >= 0 && tactic < kFirstCustomTactic) {
        // A built-in tactic number is formation * kTacticStyles + style, so the remainder is the
        // style. Custom numbers skip this and leave TacticIndex alone.
        TacticIndex = int16_t(tactic % kTacticStyles);
        g_formationText = FormationName(tactic);
        g_tacticText = GetText(TacticName(tactic));
    } else {
        g_formationText = 1328;
        std::snprintf(g_customNumber, sizeof g_customNumber, "%d", int(tactic - 95));
        g_tacticText = g_customNumber;
    }
    RefreshGrid();
    RefreshRows();
    RefreshMessages();
    // Modes count from 1 and the array from 0, hence m + 1.
    for (int m = 0; m < 3; ++m) g_modeColour[m] = m + 1 == InstructionMode ? kColourYellow : kColourWhite;
    g_substitute = MenuAtStoppage == 0 ? GetText(1332) : "";
}

const char* TeamChangesMessage(int line) {
    return line == 0 ? g_line1 : g_line2;
}

bool TeamChangesAsks() {
    return QuestionPending != 0;
}

const char* TeamChangesFormationText() {
    return GetText(g_formationText);
}

const char* TeamChangesTacticText() {
    return g_tacticText;
}

// Opens the page and returns when a handler answers that it is to end. What comes next is left in
// InGameMenuId and MenuTeam, which the handlers set before leaving.
void TeamChangesMenu() {
    if (!LiveMatchCallsInstalled()) {
        Log(1, "TeamChangesMenu(): no live-match calls installed; left\n");
        // Marks that no menu is open, so that the page is not left selected when it cannot run.
        InGameMenuId = kInGameNoMenu;
        return;
    }
    SetMenuTraceScreen(kTraceTeamChanges);
    TB_StartSetOfMenus();
    // The areas are registered once here and serve every redraw. The state may be set afterwards
    // because the items showing it belong to the drawing pass and read it through their pointers.
    TB_MenuInit(TeamChangesMap());
    OpenTeamChangesState();
    // TB_MenuLoop returns 0 for a redraw, which refreshes and draws again, and 1 to end the page.
    do {
        RefreshTeamChanges();
        TB_MenuDraw();
    } while (TB_MenuLoop() != 1);
    // Has to be reached before another menu starts, since a second TB_MenuInit without it aborts.
    TB_MenuUninit();
    TB_EndSetOfMenus();
}

// ---- The handlers ----

int16_t Func_SMN0Pitch(const MenuEvent& event) {
    if (!Editable() || QuestionPending != 0) return kMenuAnswerDefault;
    int16_t row = 0, column = 0;
    // The pointer is given from the area's corner, so the corner is added back to get the screen
    // point that PitchCellAt expects.
    PitchCellAt(event.X + event.PointerX, event.Y + event.PointerY, &row, &column);
    if (event.Type == kMenuPress) {
        PressRow = row;
        PressColumn = column;
        PressButtons = TB_GetMouseButtons();
        return kMenuAnswerDefault;
    }
    // A release with no press on record began outside the diagram or was already used, so it does
    // nothing.
    if (event.Type != kMenuRelease || PressRow < 0) return kMenuAnswerDefault;
    const int16_t pressed = PitchGrid[size_t(PressRow)][size_t(PressColumn)];
    const int16_t here = PitchGrid[size_t(row)][size_t(column)];
    const bool same = row == PressRow && column == PressColumn;
    const uint32_t buttons = PressButtons;
    // Cleared before the branches, so no way out leaves an old press for a later release.
    PressRow = PressColumn = kNone;
    if ((buttons & kLeftButton) != 0) {
        if (same) {
            bool any = false;
            if (PickedPlayer < 0) {
                if (here >= 0) {
                    PickedPlayer = here;
                    return kMenuAnswerRedraw;
                }
                // With nobody picked, a click on an empty cell removes the runs ending there; the
                // page is drawn again if one was found.
                ResetRunsEndingAt(row, column, kNone, &any);
                return Answer(any);
            }
            const int16_t picked = PickedPlayer;
            // The cell is about to get a new man, so others' runs to it are taken back. The picked
            // man is left out of this.
            ResetRunsEndingAt(row, column, int16_t(OutfieldPosition(picked, "Func_SMN0Pitch()")), &any);
            if (here < 0)
                PositionPlayer(picked, row, column);
            else
                SwapGridPlayers(picked, here);
            PickedPlayer = kNone;
            return kMenuAnswerRedraw;
        }
        // A run starts from a man and ends in an empty cell; a drag onto another man is ignored.
        if (pressed < 0 || here >= 0) return kMenuAnswerDefault;
        const int16_t position = LiveMatch.GetPlayersPosition(Side(), pressed);
        if (position < 1 || position >= kTacticEntries)
            FatalError("Dodgy position %d in s_mn0:Func_SMN0Pitch():Case 1\n", position);
        SetWord(position, kTacticRunRow, row);
        SetWord(position, kTacticRunColumn, column);
        return kMenuAnswerRedraw;
    }
    // Tested after the left button, so a press with both counts as a left one. A right click
    // without moving does nothing.
    if ((buttons & kRightButton) != 0 && !same && pressed >= 0) {
        const int16_t position = LiveMatch.GetPlayersPosition(Side(), pressed);
        if (position < 1 || position >= kTacticEntries)
            FatalError("Dodgy position %d in s_mn0:Func_SMN0Pitch():Case 2\n", position);
        // Stores the receiver's position and not his slot, so the feed goes to whoever fills that
        // position later. Letting go over an empty cell removes the feed.
        SetFeed(position, here >= 0 ? LiveMatch.GetPlayersPosition(Side(), here) : int16_t(kTacticNoFeed));
        return kMenuAnswerRedraw;
    }
    return kMenuAnswerDefault;
}

// Changes to the other side by ending the page with MenuTeam set to the area's id, 0 or 1.
// InGameMenuId stays as it is.
int16_t TeamChangesSideItem(const MenuEvent& event) {
    if (!Released(event) || QuestionPending != 0) return kMenuAnswerDefault;
    // At a stoppage of the 3D match the page stays with the side it was opened for.
    if (MenuAtStoppage != 0 && !TextMatch()) return kMenuAnswerDefault;
    if (event.AreaId == Side()) return kMenuAnswerDefault;
    if (KeeperMissing()) {
        NoKeeperWarning = 1;
        return kMenuAnswerRedraw;
    }
    MenuTeam = event.AreaId;
    return kMenuAnswerLeave;
}

int16_t TeamChangesStatisticsItem(const MenuEvent& event) {
    if (!Released(event) || QuestionPending != 0) return kMenuAnswerDefault;
    // Remembers this page as the one to come back to before the statistics sheet takes its place.
    MenuReturnId = InGameMenuId;
    InGameMenuId = kInGameTeamSheet;
    return kMenuAnswerLeave;
}

// Closes the page, unless the keeper is missing or a man carried off still holds one of the first
// eleven places. In that second case the player is asked whether to go on short, and YesItem
// finishes the closing.
int16_t TeamChangesDoneItem(const MenuEvent& event) {
    if (!Released(event) || QuestionPending != 0) return kMenuAnswerDefault;
    if (KeeperMissing()) {
        NoKeeperWarning = 1;
        return kMenuAnswerRedraw;
    }
    int on = 0, injured = 0;
    for (int p = 0; p < kStarters; ++p) {
        const int16_t q = PlayerIn(p);
        if (OnPitch(q)) ++on;
        // Counts men carried off who were not replaced. A man sent off lowers the count of those
        // on the pitch but raises no question by himself.
        if (q >= 0 && LiveMatch.IsPlayerStretcheredOff(Side(), q) != 0) ++injured;
    }
    PlayersOnPitch = int8_t(on);
    InjuredInFormation = int8_t(injured);
    if (injured > 0) {
        QuestionPending = 1;
        PlayOnQuestion = 1;
        return kMenuAnswerRedraw;
    }
    ReassignRoles();
    InGameMenuId = kInGameNoMenu;
    return kMenuAnswerLeave;
}

// Gives a click on a starter one of two meanings. With a substitute already chosen he is the man
// to go off; otherwise the first click marks him, the same again unmarks him, and a click on
// another starter makes the two change places.
int16_t StarterClick(const MenuEvent& event) {
    if (!Released(event) || !Editable() || QuestionPending != 0) return kMenuAnswerDefault;
    const int16_t p = event.AreaId;
    // The goalkeeper's place can be changed in the commentary match alone.
    if (p == 0 && !TextMatch()) return kMenuAnswerDefault;
    const int16_t side = Side();
    const int16_t q = PlayerIn(p);
    if (Remaining() > 0 && PlayerOff < 0) {
        if (PlayerOn < 0) {
            // A man sent off may be marked here, because he can still change places with another.
            // BenchClick refuses him if a substitute is chosen next.
            PlayerOff = int8_t(q);
        } else if (OnPitch(q) || LiveMatch.IsPlayerStretcheredOff(side, q) != 0) {
            PlayerOff = int8_t(q);
            // A man sent off cannot be replaced: the mark is dropped and the chosen substitute
            // stays, waiting for another starter.
            if (SentOff(q))
                PlayerOff = -1;
            else
                QuestionPending = 1;
        }
    } else if (q == PlayerOff) {
        PlayerOff = -1;
    } else if (PlayerOff >= 0) {
        LiveMatch.SwapPlayers(side, PlayerOff, q);
        PlayerOn = PlayerOff = -1;
        QuestionPending = 0;
    } else {
        // Reached with no substitutions left and nobody marked: starters can still be marked to
        // change places.
        PlayerOff = int8_t(q);
    }
    NoKeeperWarning = 0;
    return kMenuAnswerRedraw;
}

// Chooses the man to come on. The question is asked as soon as both men are known, whichever was
// clicked first; a second click on the same man takes him back.
int16_t BenchClick(const MenuEvent& event) {
    if (!Released(event) || !Editable() || MenuAtStoppage == 0) return kMenuAnswerDefault;
    const int16_t k = event.AreaId;
    // Areas are registered for all five bench rows, so rows beyond the available substitutes are
    // refused here.
    if (k >= AvailableSubs() + kStarters || QuestionPending != 0 || Remaining() <= 0)
        return kMenuAnswerDefault;
    const int16_t q = PlayerIn(k);
    if (q == PlayerOn) {
        PlayerOn = -1;
    } else if (LiveMatch.IsPlayerOnBench(Side(), q) != 0) {
        PlayerOn = int8_t(q);
        if (PlayerOff >= 0) {
            // The man marked to go off was sent off, so the substitute is dropped and the mark
            // stays, free for a change of places.
            if (SentOff(PlayerOff))
                PlayerOn = -1;
            else
                QuestionPending = 1;
        }
    }
    NoKeeperWarning = 0;
    return kMenuAnswerRedraw;
}

// Gives the starter the current instruction if he has none and clears all three if he has one.
// Going from one instruction to another therefore takes two clicks.
int16_t InstructionClick(const MenuEvent& event) {
    if (!Released(event) || !Editable() || QuestionPending != 0) return kMenuAnswerDefault;
    uint8_t* e = Entry(event.AreaId);
    if (e[kTacticShootOnSight] == 0 && e[kTacticLongBall] == 0 && e[kTacticCross] == 0) {
        const size_t flags[3] = {kTacticShootOnSight, kTacticLongBall, kTacticCross};
        // Mode 1 picks index 0, shoot on sight, and mode 3 index 2, cross. The clamp keeps any
        // other mode inside the array.
        e[flags[std::clamp<int>(InstructionMode, 1, 3) - 1]] = 1;
    } else {
        e[kTacticShootOnSight] = e[kTacticLongBall] = e[kTacticCross] = 0;
    }
    return kMenuAnswerRedraw;
}

// Works during play, when the bench cannot be used: it notes the side's wish for a change and
// closes the page.
int16_t SubstituteRequestItem(const MenuEvent& event) {
    if (!Released(event) || MenuAtStoppage != 0 || !Editable()) return kMenuAnswerDefault;
    MatchState.ChangeRequest[size_t(Side())] = 1;
    InGameMenuId = kInGameNoMenu;
    return kMenuAnswerLeave;
}

// Open for a computer side too, as it changes the page's own state and nothing of the team.
int16_t InstructionModeItem(const MenuEvent& event) {
    if (!Released(event) || QuestionPending != 0) return kMenuAnswerDefault;
    InstructionMode = event.AreaId;
    return kMenuAnswerRedraw;
}

// Steps to the next formation with the style kept. After the last comes the first custom tactic,
// if there is one, and then the first formation again.
int16_t FormationItem(const MenuEvent& event) {
    if (!Released(event) || !Editable() || QuestionPending != 0) return kMenuAnswerDefault;
    int f = TacticNumber() / kTacticStyles + 1;
    // From a custom tactic the division can give a number past the custom step, which starts again
    // at the first formation.
    if (f > kFormationCount) f = 0;
    if (f == kFormationCount) {
        if (CustomTacticExists(0)) {
            SetTacticNumber(kFirstCustomTactic);
            // Follows the new number, because the load is told the side alone and must find the
            // tactic through the team's record.
            Football_LoadTeamTactic(Side());
            return kMenuAnswerRedraw;
        }
        f = 0;
    }
    SetTacticNumber(int16_t(f * kTacticStyles + TacticIndex));
    Football_LoadTeamTactic(Side());
    return kMenuAnswerRedraw;
}

int16_t TacticItem(const MenuEvent& event) {
    if (!Released(event) || !Editable() || QuestionPending != 0) return kMenuAnswerDefault;
    const int16_t tactic = TacticNumber();
    if (tactic < kFirstCustomTactic) {
        TacticIndex = int16_t((TacticIndex + 1) % kTacticStyles);
        // Dividing and multiplying again in whole numbers strips the old style and leaves the
        // formation's first tactic, to which the new style is added.
        SetTacticNumber(int16_t(tactic / kTacticStyles * kTacticStyles + TacticIndex));
    } else {
        int c = tactic - 95;
        // Past the last record, or at the first empty one, the choice goes back to custom tactic
        // 0; records after a gap are not reached from here.
        if (c >= kCustomTacticCount || !CustomTacticExists(c)) c = 0;
        SetTacticNumber(int16_t(kFirstCustomTactic + c));
    }
    Football_LoadTeamTactic(Side());
    return kMenuAnswerRedraw;
}

// Answers whichever question is open: playing on short closes the page, and otherwise the chosen
// substitution is made and the page goes on with both choices cleared.
int16_t YesItem(const MenuEvent& event) {
    if (!Released(event) || QuestionPending == 0) return kMenuAnswerDefault;
    if (PlayOnQuestion != 0) {
        // Playing on with men short: a role that left with them is given to one on the pitch.
        ReassignRoles();
        InGameMenuId = kInGameNoMenu;
        return kMenuAnswerLeave;
    }
    LiveMatch.SubstitutePlayer(Side(), PlayerOn, PlayerOff);
    PlayerOn = PlayerOff = -1;
    QuestionPending = 0;
    return kMenuAnswerRedraw;
}

// Refusing to play on keeps the page open with the marked men untouched; refusing a substitution
// drops both of them.
int16_t NoItem(const MenuEvent& event) {
    if (!Released(event) || QuestionPending == 0) return kMenuAnswerDefault;
    if (PlayOnQuestion != 0)
        PlayOnQuestion = 0;
    else
        PlayerOn = PlayerOff = -1;
    QuestionPending = 0;
    return kMenuAnswerRedraw;
}

// Builds the table at the first call and returns the same one afterwards. The items hold addresses
// of this file's variables, so new values show without a rebuild. Order matters: alignment,
// colour, style and id items apply to what follows them.
const MenuMapItem* TeamChangesMap() {
    static std::vector<MenuMapItem> map;
    if (!map.empty()) return map.data();
    map.push_back(Align(kLeftTop));
    map.push_back(MapItem(kMapGraphic, kMapDataNumber, kMapDrawingPass, kPitchX, kPitchY, 0, 0,
                          MapNumber(kPitchPicture)));
    // One item both draws the diagram and answers the pointer, so the drawn and the clickable
    // rectangle are the same.
    map.push_back(MapItem(kMapCall, kMapDataFunction, kMapDrawingPass, kPitchX, kPitchY, kPitchW, kPitchH,
                          MapFunction(DrawPitchDiagram), Func_SMN0Pitch));
    map.push_back(Align(kCentred));
    map.push_back(Style(1));
    for (int16_t side = 0; side < 2; ++side) {
        map.push_back(Colour(&g_sideColour[side]));
        map.push_back(Id(side));
        map.push_back(MapItem(kMapText, kMapDataString, kMapDrawingPass, int16_t(45 + 150 * side), 420, 100,
                              20, MapString(g_sideNames[side]), TeamChangesSideItem));
    }
    map.push_back(White());
    map.push_back(MapItem(kMapText, kMapDataTextId, kMapDrawingPass, 345, 420, 100, 20, MapNumber(570),
                          TeamChangesStatisticsItem));
    map.push_back(MapItem(kMapText, kMapDataTextId, kMapDrawingPass, 495, 420, 100, 20, MapNumber(75),
                          TeamChangesDoneItem));
    map.push_back(MapItem(kMapText, kMapDataTextIdValue, kMapDrawingPass, 330, 243, 100, 20,
                          MapValue(&g_formationText), FormationItem));
    map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, 330, 267, 100, 20,
                          MapStringPointer(&g_tacticText), TacticItem));
    map.push_back(Style(0));
    for (int16_t k = 0; k < kRows; ++k) {
        // Rows are 20 apart: row 0 at y 40, the first bench row at 260 and the last at 340, above
        // the messages at 365.
        const int16_t y = int16_t(40 + 20 * k);
        RowTexts& r = g_rows[size_t(k)];
        map.push_back(Align(kLeftMiddle));
        map.push_back(
            MapItem(kMapGraphic, kMapDataValue, kMapDrawingPass, 35, y, 0, 20, MapValue(&r.shirtPicture)));
        map.push_back(Align(kCentred));
        map.push_back(MapItem(kMapText, kMapDataString, kMapDrawingPass, 35, y, 16, 20, MapString(r.shirt)));
        map.push_back(Align(kLeftMiddle));
        map.push_back(Colour(&r.nameColour));
        map.push_back(Id(k));
        map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, kNameX, y, 80, 20,
                              MapStringPointer(&r.name), k < kStarters ? StarterClick : BenchClick));
        map.push_back(White());
        map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, kPositionX, y, 0, 20,
                              MapStringPointer(&r.position)));
        map.push_back(
            MapItem(kMapGraphic, kMapDataValue, kMapDrawingPass, 230, y, 0, 20, MapValue(&r.injury)));
        map.push_back(
            MapItem(kMapGraphic, kMapDataValue, kMapDrawingPass, 246, y, 0, 20, MapValue(&r.card1)));
        // Two to the right of the first card and drawn after it, so that for a second booking both
        // can be seen.
        map.push_back(
            MapItem(kMapGraphic, kMapDataValue, kMapDrawingPass, 248, y, 0, 20, MapValue(&r.card2)));
        // Instructions belong to a place in the formation, and Entry() has none for the bench, so
        // bench rows get no such area.
        if (k < kStarters) {
            map.push_back(Id(k));
            map.push_back(MapItem(kMapGraphic, kMapDataValue, kMapDrawingPass, 260, y, 26, 16,
                                  MapValue(&r.instruction), InstructionClick));
        }
    }
    map.push_back(Align(kLeftMiddle));
    // Lies at the height of row 12, a bench row. The two do not clash: the bench shows at a
    // stoppage and this text without one, and the handlers test MenuAtStoppage in the same way.
    map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, 170, 280, 100, 20,
                          MapStringPointer(&g_substitute), SubstituteRequestItem));
    const int16_t modeIcons[3] = {kShootPicture, kLongBallPicture, kCrossPicture};
    const int16_t modeTexts[3] = {1300, 804, 1318};
    for (int16_t m = 0; m < 3; ++m) {
        map.push_back(Align(kLeftTop));
        // The icon and the text are two areas for one mode, so the id, 1 to 3, is given before
        // each of them.
        map.push_back(Id(int16_t(m + 1)));
        map.push_back(MapItem(kMapGraphic, kMapDataNumber, kMapDrawingPass, 322, int16_t(296 + 20 * m), 26,
                              16, MapNumber(modeIcons[m]), InstructionModeItem));
        map.push_back(Colour(&g_modeColour[m]));
        map.push_back(Id(int16_t(m + 1)));
        map.push_back(MapItem(kMapText, kMapDataTextId, kMapDrawingPass, 360, int16_t(295 + 20 * m), 120, 18,
                              MapNumber(modeTexts[m]), InstructionModeItem));
        map.push_back(White());
    }
    map.push_back(Align(kLeftTop));
    map.push_back(
        MapItem(kMapText, kMapDataString, kMapDrawingPass, kMessageX, 365, 0, 0, MapString(g_line1)));
    map.push_back(
        MapItem(kMapText, kMapDataString, kMapDrawingPass, kMessageX, 385, 0, 0, MapString(g_line2)));
    map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, kYesX, 385, 40, 20,
                          MapStringPointer(&g_yes), YesItem));
    map.push_back(MapItem(kMapText, kMapDataStringPointer, kMapDrawingPass, kNoX, 385, 40, 20,
                          MapStringPointer(&g_no), NoItem));
    // Ends the walk over the table, which is passed on as a bare pointer without a length.
    map.push_back(MapEndItem());
    return map.data();
}
