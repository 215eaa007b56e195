/*
 * Writes the texts laid over the match picture and prepares the strip of figure labels. Step
 * functions advance state and draw functions show it: InfoBar sets a message that SlideInfoBar
 * moves and DrawInfoBar paints, while StepScoreFlashCaptions picks the next due event from
 * ScoreFlashes by the match clock and DisplayEvent2 shows it until its end tick.
 * ResetScoreFlashCaptions must come before the first step, since it sorts the events.
 * InitPlayerNamesA builds the label strip ahead of drawing, for the present view size and names
 * option.
 */
#include "mq/view/captions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/funcs.h"
#include "database/handover.h"
#include "database/player.h"
#include "database/teamnumbers.h"
#include "database/texts.h"
#include "mq/sim/clock.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/view/fontgame.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "platform/debug.h"
#include "platform/timerint.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/ticker.h"

std::array<char, kInfoBarTextSize> InfoBarText{};
// How far the bar has come down, in pixels; 0 hides it.
int32_t InfoBarSlide = 0;
// Calls of SlideInfoBar left before the bar starts back; the slide down is counted in.
int32_t InfoBarTime = 0;
int32_t CaptionIndex = -1;
int32_t CaptionActive = 0;
int32_t CaptionStartTick = 0;
int32_t CaptionEndTick = 0;
std::array<char, kTickerTextSize> TickerText{};
Buffer* TickerBitmap = nullptr;
// 0 leaves the labels blank, 1 shows numbers and 2 names; in the small view 2 gives numbers as
// well.
int16_t NamesNumbersOption = 2;
Buffer* LabelStrip = nullptr;
// Start and width of each label within LabelStrip, in pixels.
std::array<int32_t, kLabels> LabelX{};
std::array<int32_t, kLabels> LabelWidth{};

namespace {

namespace SF = ScoreFlashBits;

constexpr int16_t kReplayText = 126;
// Text numbers indexed by the bar's kind. 1652, absent from the run, is kPlayerOnText, the second
// half of a substitution's line.
constexpr int16_t kInfoBarTexts[16] = {1640, 1641, 1642, 1643, 1644, 1645, 1646, 1647,
                                       1648, 1649, 1650, 1651, -1,   1653, 1654, 1655};
constexpr int16_t kPlayerOnText = 1652;
constexpr int kBoxTable = 1;
constexpr int kShootOutKind = 7;

int32_t Now() {
    return int32_t(TickCount.load());
}

// On for 64 ticks, then off for 64. The markers share this bit and so blink in step.
bool Blink() {
    return (TickCount.load() & 64u) != 0;
}

// A figure's name, which fills its 20 bytes when it is that long.
std::string FigureName(int16_t figure) {
    if (figure < 0 || figure >= kFigures) return "";
    const char* name = MatchPlayer[size_t(figure)].Name;
    return std::string(name, strnlen(name, sizeof MatchPlayer[0].Name));
}

// The name field need not end in a zero byte, so its length is bounded by the field's size.
std::string PlayerInfoName(int side, int index) {
    const char* name =
        reinterpret_cast<const char*>(GetPlayerInfo(GetEnterGameInfo(), side, index) + kPlayerInfoName);
    return std::string(name, strnlen(name, kPlayerInfoNameSize));
}

int PlayerInfoShirt(int side, int index) {
    return GetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), side, index), PlayerStat::Shirt);
}

std::string TeamName(int side) {
    const char* name = reinterpret_cast<const char*>(GetTeamInfo(GetEnterGameInfo(), side) + kTeamName);
    return std::string(name, strnlen(name, kTeamNameSize));
}

// The rows that can appear: the starters and the substitutes named for the match.
int LabelRows() {
    // Read as signed, so a negative count ends up as the starters alone; too large a count is held
    // to the squad's size, which keeps the label index inside its side's block.
    const int subs = int16_t(GetU16LE(GetEnterGameInfo() + kInfoNumAvailableSubs));
    return std::clamp(kStartingPlayers + subs, kStartingPlayers, kSquadFigures);
}

// A box in view coordinates.
void Box(int32_t x, int32_t y, int32_t w, int32_t h) {
    RemapRectangle(x + kGuardBand, y + kGuardBand, w, h, RecturnScreenLut(kBoxTable));
}

int32_t FontHeight(uint32_t font) {
    return FONT_GetItem(font).cellHeight;
}

// Clamped to the array's size, so an index below this count is valid in ScoreFlashes.
int FlashCount() {
    return std::clamp<int>(ScoreFlashCount, 0, kScoreFlashRecords);
}

int FlashField(int32_t index, BitField f) {
    return int(ReadBits(ScoreFlashes[size_t(index)].data(), f));
}

// The record's two sides as the watched screen shows them: the home side first.
struct FlashSide {
    int club, goals, firstLeg;
};
struct FlashSides {
    FlashSide home, away;
    bool recordHome; // the record's own club is the home side
};

// A record is told from its own club's point of view. With Side 1, Goals 2 and OtherGoals 1, the
// own club is away, so the result reads home 1, away 2.
FlashSides SidesOf(int32_t index) {
    const FlashSide own{FlashField(index, SF::Club), FlashField(index, SF::Goals),
                        FlashField(index, SF::FirstLegGoals)};
    const FlashSide other{FlashField(index, SF::OtherClub), FlashField(index, SF::OtherGoals),
                          FlashField(index, SF::OtherFirstLegGoals)};
    const bool recordHome = FlashField(index, SF::Side) == 0;
    return recordHome ? FlashSides{own, other, true} : FlashSides{other, own, false};
}

std::string ClubName(int club) {
    return TBX_GetTeamName(GetClubTeamNumber(int16_t(club)));
}

// The watched match's flag decides this for the captions of all records.
bool Aggregate() {
    return MatchFlag(MF::SecondLeg) != 0;
}

// The name stays empty when the player number is negative or past PlayerTotal. The kinds differ in
// their added text and in whether it stands before or after the minute; a kind outside 1 to 7 is
// fatal.
std::string DetailLine(int32_t index) {
    const int32_t player = ReadSignedBits(ScoreFlashes[size_t(index)].data(), SF::Player);
    const std::string name =
        player >= 0 && player < int32_t(PlayerTotal) ? TBX_GetPlayerSurnameString(int16_t(player)) : "";
    const std::string minute = std::to_string(FlashField(index, SF::Minute));
    const int kind = FlashField(index, SF::Kind);
    switch (kind) {
        case 1: return name + " " + minute;
        case 2: return name + " " + minute + " " + GetText(630);
        case 3: return name + " " + minute + " " + GetText(698);
        case 4: return name + " " + GetText(632) + " " + minute;
        case 5: return name + " " + GetText(631) + " " + minute;
        case 6: return name + " " + GetText(699) + " " + minute;
        case kShootOutKind: return "";
        default: FatalError("ERROR:DisplayEvent2 default case hit, event=%d", kind);
    }
}

// Text that doesn't fit is cut off without notice. TickerText must already hold a terminator, or
// the room left would wrap below zero; the write at the end keeps that true for the next call.
void Append(const std::string& text) {
    const size_t used = strnlen(TickerText.data(), TickerText.size());
    const size_t room = TickerText.size() - 1 - used;
    std::memcpy(TickerText.data() + used, text.data(), std::min(room, text.size()));
    TickerText[used + std::min(room, text.size())] = '\0';
}

void FreeTickerBitmap() {
    if (TickerBitmap != nullptr) DestroyBuffer(&TickerBitmap);
}

void ClearBuffer(Buffer* b) {
    std::memset(b->pixels, 0, size_t(b->bytesPerLine) * b->height);
}

void Text(int32_t x, int32_t y, uint8_t screen, const std::string& text, uint8_t align) {
    FONT_DisplayText(x, y, screen, text.c_str(), align);
}

} // namespace

// The kind is checked first because it indexes kInfoBarTexts. For a substitution b is named first
// and a follows the "player on" text; for the resolution the two are plain numbers, 640 and 480
// giving "640 x 480".
void InfoBar(int16_t kind, int16_t a, int16_t b) {
    if (kind < INFOBAR_RESOLUTION || kind > INFOBAR_FOUL)
        FatalError("Error: InfoBar(): unknown type (%d)\n", kind);
    std::string text;
    switch (kind) {
        case INFOBAR_RESOLUTION: text = std::to_string(a) + " x " + std::to_string(b); break;
        case INFOBAR_YELLOW:
        case INFOBAR_RED:
        case INFOBAR_GOAL:
        case INFOBAR_OWNGOAL: text = std::string(GetText(kInfoBarTexts[kind])) + " " + FigureName(a); break;
        case INFOBAR_SUBSTITUTION:
            text = std::string(GetText(kInfoBarTexts[kind])) + " : " + FigureName(b) + " " +
                   GetText(kPlayerOnText) + " : " + FigureName(a);
            break;
        default: text = GetText(kInfoBarTexts[kind]); break;
    }
    InfoBarMessage(text.c_str());
}

// Replaces the text and restarts the hold but leaves the slide alone, so a message arriving while
// the bar is out appears in place. Longer texts are cut to the buffer.
void InfoBarMessage(const char* text) {
    const size_t n = std::min(std::strlen(text), InfoBarText.size() - 1);
    std::memcpy(InfoBarText.data(), text, n);
    InfoBarText[n] = '\0';
    InfoBarTime = kInfoBarHold;
}

void SlideInfoBar() {
    if (InfoBarTime > 0) {
        if (InfoBarSlide < kInfoBarShown) InfoBarSlide += 2;
        --InfoBarTime;
    } else if (InfoBarSlide >= 2) {
        InfoBarSlide -= 2;
    }
}

void ResetInfoBar() {
    InfoBarSlide = 0;
    InfoBarTime = 0;
}

void DrawInfoBar() {
    if (InfoBarSlide == 0) return;
    const uint32_t font = uint32_t(GetMatchFontSize());
    FONT_SetCurrent(font);
    const int32_t w = FONT_TextWidth(InfoBarText.data(), font), h = FontHeight(font);
    // The box leaves 6 pixels round the text: its top is at slide - 64 and the text's at slide -
    // 58. A slide of 64 brings the box flush with the top edge.
    Box(ViewWidth / 2 - w / 2 - 6, InfoBarSlide - 64, w + 12, h + 12);
    FONT_DisplayText(0, InfoBarSlide - 58, ALIGN_HCENTRE | ALIGN_TOP, InfoBarText.data(),
                     ALIGN_HCENTRE | ALIGN_TOP);
}

// The names are used whole here; FittedScoreBoxText is the variant that shortens them. In the
// shoot-out its own goals replace the match's.
std::string ScoreBoxText() {
    const MatchStateRecord& m = MatchState;
    const bool shootOut = m.Period == kShootOutPeriod;
    const int a = shootOut ? m.ShootOutGoals[0] : m.Goals[0], b = shootOut ? m.ShootOutGoals[1] : m.Goals[1];
    char text[128];
    std::snprintf(text, sizeof text, "%s %2d - %-2d %s", TeamName(0).c_str(), a, b, TeamName(1).c_str());
    return text;
}

// Drops the last word, or turns a single word into its first three letters in capitals: "North
// Town United" gives "North Town", then "North", then "NOR". "NOR" gives itself, and the callers'
// loops rely on that to know that nothing more can go. Letters outside a to z keep their case.
std::string ShortenClubName(const std::string& name) {
    const size_t space = name.find_last_of(' ');
    if (space != std::string::npos) {
        std::string head = name.substr(0, space);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        if (!head.empty()) return head;
    }
    const size_t first = name.find_first_not_of(' ');
    std::string abbreviation = first == std::string::npos ? std::string() : name.substr(first, 3);
    for (char& c : abbreviation)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return abbreviation;
}

// The result can still be wider than the room when even the abbreviation doesn't fit.
std::string FitClubName(const std::string& name, int32_t room, uint32_t font) {
    std::string fitted = name;
    while (FONT_TextWidth(fitted.c_str(), font) > room) {
        const std::string shorter = ShortenClubName(fitted);
        if (shorter == fitted) break;
        fitted = shorter;
    }
    return fitted;
}

std::string FittedScoreBoxText(int32_t room) {
    const MatchStateRecord& m = MatchState;
    const bool shootOut = m.Period == kShootOutPeriod;
    const int a = shootOut ? m.ShootOutGoals[0] : m.Goals[0], b = shootOut ? m.ShootOutGoals[1] : m.Goals[1];
    std::string names[2] = {TeamName(0), TeamName(1)};
    // Captures the names by reference, so each call builds the line from their current, perhaps
    // shortened, form.
    const auto text = [&] {
        char t[128];
        std::snprintf(t, sizeof t, "%s %2d - %-2d %s", names[0].c_str(), a, b, names[1].c_str());
        return std::string(t);
    };
    // The wider name gives up its last word first (or, of one word, is abbreviated), while it can.
    std::string t = text();
    while (FONT_TextWidth(t.c_str(), 1) > room) {
        // Measured anew each round, since the name just cut may now be the narrower one. On a tie
        // the first gives way.
        const bool firstWider = FONT_TextWidth(names[0].c_str(), 1) >= FONT_TextWidth(names[1].c_str(), 1);
        const size_t wider = firstWider ? 0 : 1;
        std::string shorter = ShortenClubName(names[wider]);
        size_t which = wider;
        // The wider name is already at its shortest, so the other gives up a word; if it can't
        // either, the line stays too wide.
        if (shorter == names[wider]) {
            which = 1 - wider;
            shorter = ShortenClubName(names[which]);
            if (shorter == names[which]) break;
        }
        names[which] = shorter;
        t = text();
    }
    return t;
}

void DrawScoreBox() {
    // Our club names run to 39 letters: in a small view both whole would run the box into the clock's,
    // so they give up words until the box ends short of the widest clock; while a replay shows, short
    // of the blinking "Replay" in the middle of the top edge too.
    const int32_t clock = std::max(46, FONT_TextWidth("120:00", 1) + 10);
    int32_t end = ViewWidth - clock;
    if (MatchState.ReplayShowing != 0)
        end = std::min(end, ViewWidth / 2 - FONT_TextWidth(GetText(kReplayText), 2) / 2);
    // Left margin, box padding and a gap before the limit. With a view of 640 and a clock of 46,
    // end is 594 and the room 578, so the box ends at 588 at most.
    const std::string score = FittedScoreBoxText(end - 6 - 4 - 6);
    const char* text = score.c_str();
    FONT_SetCurrent(1);
    Box(6, 6, FONT_TextWidth(text, 1) + 4, FontHeight(1) + 4);
    FONT_DisplayText(8, 8, ALIGN_LEFT | ALIGN_TOP, text, ALIGN_LEFT | ALIGN_TOP);
}

// Uses whichever font is current, so one must be selected before. DrawScoreBox leaves font 1
// selected, the one it measured the clock in.
void DrawMatchClock() {
    const MatchStateRecord& m = MatchState;
    if (m.ClockRunning == 0 || m.Period == kShootOutPeriod) return;
    const uint32_t s = GetMatchClockSeconds();
    char text[32];
    std::snprintf(text, sizeof text, "%3u:%02u", s / 60, s % 60);
    const uint32_t font = FONT_GetCurrent();
    // The box ends 6 pixels from the right edge as the score box starts 6 from the left; a fixed left
    // edge 46 from the right would cut the match fonts' wider digits off.
    const int32_t w = FONT_TextWidth(text, font), right = std::max(46, w + 10);
    Box(ViewWidth - right, 6, w + 4, FontHeight(font) + 4);
    // With the screen aligned right, x counts from the right edge, so right - 2 puts the text 2
    // pixels inside the box's left side.
    FONT_DisplayText(right - 2, 8, ALIGN_RIGHT | ALIGN_TOP, text, ALIGN_LEFT | ALIGN_TOP);
}

uint32_t GetMatchClockSeconds() {
    return GetMatchClockSeconds(MatchState.PeriodClock);
}

uint32_t GetMatchClockSeconds(uint32_t periodClock) {
    const MatchStateRecord& m = MatchState;
    // The tables end with extra time: the shoot-out shows the match's last minute.
    if (m.Period >= kShootOutPeriod) return (m.ExtraTimePlayed != 0 ? 120u : 90u) * 60u;
    // Scales the period's own clock to match time. For a 45-minute period of length 9000, a clock
    // of 3000 gives 45 * 3000 * 60 / 9000 = 900 seconds. The 64-bit product keeps long periods
    // from overflowing, and a length of zero counts as nothing played.
    const uint32_t played =
        m.PeriodLength == 0 ? 0
                            : uint32_t(uint64_t(kClockLength[m.Period]) * periodClock * 60 / m.PeriodLength);
    return played + kClockStart[m.Period] * 60;
}

void DrawCornerPlayers() {
    const MatchStateRecord& m = MatchState;
    for (int side = 0; side < 2; ++side) {
        const int16_t figure = m.LastTeamToucher[size_t(side)];
        // Skips a side whose last toucher isn't one of its own players.
        if (SideOf(figure) != side || figure < 0 || figure >= kPlayerFigures) continue;
        const int slot = SquadIndexOf(figure);
        char text[64];
        // The number is the place in the squad plus one, not the shirt: slot 8 shows as 9.
        std::snprintf(text, sizeof text, "%2d %s", slot + 1, PlayerInfoName(side, slot).c_str());
        // Font 4 singles out the player who touched the ball last of both sides.
        FONT_SetCurrent(figure == m.LastToucher ? 4 : 1);
        const uint8_t corner = uint8_t((side == 0 ? ALIGN_LEFT : ALIGN_RIGHT) | ALIGN_BOTTOM);
        FONT_DisplayText(8, 8, corner, text, corner);
    }
}

void DrawReplayMarker() {
    if (MatchState.ReplayShowing == 0 || !Blink()) return;
    FONT_SetCurrent(2);
    FONT_DisplayText(0, 4, ALIGN_HCENTRE | ALIGN_TOP, GetText(kReplayText), ALIGN_HCENTRE | ALIGN_TOP);
}

void DrawChangeMarkers() {
    if (!Blink()) return;
    for (int side = 0; side < 2; ++side) {
        if (MatchState.ChangeRequest[size_t(side)] == 0) continue;
        FONT_SetCurrent(2);
        const uint8_t corner = uint8_t((side == 0 ? ALIGN_LEFT : ALIGN_RIGHT) | ALIGN_BOTTOM);
        FONT_DisplayText(18, 34, corner, "S", corner);
    }
}

void ResetScoreFlashCaptions() {
    CaptionIndex = -1;
    if (FlashCount() > 0) {
        TickerIndex = 0;
        // StepScoreFlashCaptions needs the records in order of minute, because it stops at the
        // first one not yet due.
        SortMatchEvents();
    }
    CaptionActive = 0;
}

// Starts one caption at a time: while one is active nothing happens, and events that fall due
// meanwhile wait. With events at minutes 12, 12 and 30, the second follows once the first has
// ended, and the third waits for the clock. CaptionActive is cleared in StepEventCaption, so that
// has to be called for the captions to move on.
void StepScoreFlashCaptions() {
    const int count = FlashCount();
    if (CaptionActive != 0 || count == 0) return;
    const int32_t minute = int32_t(GetMatchClockSeconds() / 60);
    CaptionIndex = -1;
    while (TickerIndex >= 0 && TickerIndex < count && minute >= FlashField(TickerIndex, SF::Minute)) {
        // The index advances before the kind is looked at, so shoot-out records are used up
        // without a caption.
        const int32_t index = TickerIndex++;
        if (FlashField(index, SF::Kind) == kShootOutKind) continue;
        CaptionIndex = index;
        break;
    }
    if (CaptionIndex < 0) return;
    CaptionStartTick = Now();
    // DisplayEvent2Text appends, so the previous caption has to be wiped first.
    TickerText.fill('\0');
    DisplayEvent2Text(CaptionIndex);
    FreeTickerBitmap();
    const int32_t width = std::max(1, FONT_TextWidth(TickerText.data(), 1));
    // Buffer sizes are 16-bit, hence the limit of 32767; the minimum of 1 avoids a bitmap without
    // width when the text is empty.
    CreateBuffer(&TickerBitmap, int16_t(std::min(width, 32767)), int16_t(FontHeight(1)));
    ClearBuffer(TickerBitmap);
    FONT_DrawTextToBitmap(TickerBitmap, 0, 0, TickerText.data(), 1);
    CaptionActive = 1;
    CaptionEndTick = Now() + kCaptionTicks;
}

// Builds a line such as "North Town 2  South Vale 1   (3-2)   Name 55", where the bracket, first
// leg included, appears for a second leg alone. Shoot-out records and bad indexes add nothing.
void DisplayEvent2Text(int32_t index) {
    if (index < 0 || index >= FlashCount() || FlashField(index, SF::Kind) >= kShootOutKind) return;
    const FlashSides s = SidesOf(index);
    const std::string detail = DetailLine(index);
    Append(ClubName(s.home.club) + " " + std::to_string(s.home.goals) + "  ");
    Append(ClubName(s.away.club) + " " + std::to_string(s.away.goals));
    Append("   ");
    if (Aggregate())
        Append("(" + std::to_string(s.home.goals + s.home.firstLeg) + "-" +
               std::to_string(s.away.goals + s.away.firstLeg) + ")");
    Append("   ");
    Append(detail);
}

// Returns true once more on the call that finds the time over, so the caption is drawn a last time
// and the next call returns false.
bool StepEventCaption(int32_t index) {
    if (index < 0 || index >= FlashCount() || CaptionActive == 0) return false;
    if (FlashField(index, SF::Kind) == kShootOutKind) return false;
    if (Now() > CaptionEndTick) CaptionActive = 0;
    return true;
}

void DisplayEvent2(int32_t index) {
    if (!StepEventCaption(index)) return;
    const FlashSides s = SidesOf(index);
    const int size = GetMatchFontSize();
    FONT_SetCurrent(uint32_t(size));
    const int32_t h = FontHeight(uint32_t(size));
    // Margins of 8 on all sides: the box starts 4 * h + 16 above the bottom edge and is 4 * h + 8
    // high.
    Box(8, ViewHeight - 4 * h - 16, ViewWidth - 16, 4 * h + 8);
    // Heights count up from the bottom edge. With h = 10 the score stands at 36, and the aggregate
    // and the detail share 24.
    const int32_t line = 3 * (h + 2);
    const uint8_t foot = ALIGN_HCENTRE | ALIGN_BOTTOM;
    Text(0, line, foot, "-", ALIGN_HCENTRE | ALIGN_VCENTRE);
    // The home side ends 20 pixels left of the middle and the away side starts 20 right of it, so
    // the dash keeps its place whatever the names' lengths.
    Text(-20, line, foot, ClubName(s.home.club) + "   " + std::to_string(s.home.goals),
         ALIGN_RIGHT | ALIGN_VCENTRE);
    Text(20, line, foot, std::to_string(s.away.goals) + "   " + ClubName(s.away.club),
         ALIGN_LEFT | ALIGN_VCENTRE);
    if (Aggregate())
        Text(0, 2 * (h + 2), foot,
             "(" + std::to_string(s.home.goals + s.home.firstLeg) + "-" +
                 std::to_string(s.away.goals + s.away.firstLeg) + ")",
             ALIGN_HCENTRE | ALIGN_VCENTRE);
    FONT_SetCurrent(size == 2 ? 4 : 3);
    const std::string detail = DetailLine(index);
    // The scorer's line goes under the record's own club.
    if (s.recordHome)
        Text(-20, 2 * h + 4, foot, detail, ALIGN_RIGHT | ALIGN_VCENTRE);
    else
        Text(20, 2 * h + 4, foot, detail, ALIGN_LEFT | ALIGN_VCENTRE);
}

// TickerIndex stays where it is, so the caption that was cut short isn't shown again and the next
// step goes on with the following record.
void EndScoreFlashCaption() {
    CaptionActive = 0;
    FreeTickerBitmap();
}

// Must run again after a change of view size or option, as both decide the strip's layout. In the
// large view it holds text in font 0, in the small view digit pictures of equal width.
void InitPlayerNamesA() {
    FreePlayerLabels();
    const int rows = LabelRows();
    if (IsLargeView()) {
        std::array<std::string, kLabels> labels{};
        for (int i = 0; i < rows; ++i)
            for (int side = 0; side < 2; ++side)
                labels[size_t(side * kSquadFigures + i)] = NamesNumbersOption == 2
                                                               ? PlayerInfoName(side, i)
                                                               : std::to_string(PlayerInfoShirt(side, i));
        int32_t x = 0;
        // Lays the labels end to end: widths of 30, 42 and 1 give starts of 0, 30 and 72.
        for (int k = 0; k < kLabels; ++k) {
            LabelWidth[size_t(k)] = std::max(1, FONT_TextWidth(labels[size_t(k)].c_str(), 0));
            LabelX[size_t(k)] = x;
            x += LabelWidth[size_t(k)];
        }
        CreateBuffer(&LabelStrip, int16_t(std::min(x, 32767)), int16_t(FontHeight(0)));
        ClearBuffer(LabelStrip);
        // With option 0 the strip still exists, merely cleared, so the label positions stay
        // usable.
        if (NamesNumbersOption != 0)
            for (int k = 0; k < kPlayerFigures; ++k)
                FONT_DrawTextToBitmap(LabelStrip, LabelX[size_t(k)], 0, labels[size_t(k)].c_str(), 0);
        return;
    }
    const MGraphicEntry& digits = MGraphGetItem(MG_6HIGH);
    for (int k = 0; k < kLabels; ++k) {
        LabelX[size_t(k)] = k * digits.width;
        LabelWidth[size_t(k)] = digits.width;
    }
    CreateBuffer(&LabelStrip, int16_t(kLabels * digits.width), digits.height);
    ClearBuffer(LabelStrip);
    if (NamesNumbersOption == 0) return;
    for (int k = 0; k < kPlayerFigures; ++k) {
        const int shirt = PlayerInfoShirt(SideOf(k), SquadIndexOf(k));
        // A number without a digit picture leaves its label blank.
        if (shirt < 1 || shirt > digits.frames) continue;
        // The pictures lie one after another, number 1 first: shirt 7 starts six whole pictures
        // in.
        const uint8_t* frame =
            digits.block + size_t(shirt - 1) * size_t(digits.width) * size_t(digits.height);
        // The source rows are packed, so their skip is 0; the destination skips the rest of the
        // strip's row to reach the same label one line down.
        BlitRectTrans(digits.height, 0, int32_t(LabelStrip->bytesPerLine) - digits.width, digits.width, frame,
                      LabelStrip->pixels + LabelX[size_t(k)]);
    }
}

void FreePlayerLabels() {
    if (LabelStrip != nullptr) DestroyBuffer(&LabelStrip);
}

// The large view goes 0, 1, 2 and back to 0. The small view switches between 0 and 1, and a 2 left
// over from the large view turns to 0.
void CycleNamesNumbers() {
    FreePlayerLabels();
    if (IsLargeView())
        NamesNumbersOption = int16_t((NamesNumbersOption + 1) % 3);
    else
        NamesNumbersOption = NamesNumbersOption == 0 ? 1 : 0;
    InitPlayerNamesA();
}
