/*
 * Runs the highlights-only match screen, a 640 x 480 picture with a radar, two team sheets, the
 * score and option boxes. InitHighLights lays out the clickable zones, which keep pointers to
 * option flags and text buffers, so a press that changes an option shows at the next draw without
 * the zone being touched. ProcessHighlights makes one pass: it decides whether the simulation
 * holds, sets up the display, paces itself, reads the mouse, draws, and gives a fresh press to the
 * zone under the pointer. ActivateHighLight and HighlightCountdown stand apart and turn a match
 * event into a delayed replay.
 */
#include "mq/view/highlite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "database/handover.h"
#include "database/texts.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/view/captions.h"
#include "mq/view/fontgame.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "platform/blit.h"
#include "platform/bytes.h"
#include "platform/colconv.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timerint.h"
#include "predict/teamscreens.h"

// In steps of 50 to one unit of the shown speed: 50 reads x1 and 1250 reads x25. A pass takes 100
// / speed ticks, so 2 ticks at x1 and 0.08 at x25.
const std::array<int16_t, kSpeeds> SpeedTable = {50, 100, 250, 500, 750, 1000, 1250};
// A delay of 0 means that nothing is armed.
PendingHighlightRecord PendingHighlight{HL_NONE, 0};
AnalysisOptionsRecord AnalysisOptions{};
// The tick at which the next pass is due, with its fraction.
float PaceClock = 0;
// The possession last acknowledged; step mode holds the match as soon as the current one differs
// from it.
int16_t StepPossession = 0;
HighlightCursorRecord HighlightCursor{};
std::array<ScreenZone, kScreenZones> Zones{};
int32_t ZoneTextAnchor = 10;
int16_t ZoneFont = 0;
// The name zones point straight at these buffers, so rewriting a row here changes what its zone
// shows.
std::array<std::array<std::array<char, kSheetNameChars + 1>, kSheetRows>, 2> SheetNames{};
// Zone indices by side and row, -1 where the row has no zone.
std::array<std::array<int16_t, kSheetRows>, 2> SheetNameZone{};
std::array<std::array<int16_t, kSheetRows>, 2> SheetBarZone{};
std::array<int16_t, 2> GraphZone{-1, -1};
std::array<int16_t, 2> SubstitutionZone{-1, -1};

namespace {

constexpr int32_t kScreenWidth = 640, kScreenHeight = 480;
constexpr int16_t kGrabKey = 34; // G
constexpr int kSheetLeft[2] = {28, 540};
constexpr int kIconLeft[2] = {7, 519};
constexpr int kShirtCentre[2] = {16, 528};
constexpr int kMarkLeft[2] = {114, 625};
constexpr int kSentOffLeft[2] = {116, 627};
constexpr int kSelectLeft[2] = {103, 616};
constexpr int16_t kSheetNameWidth = 84;
constexpr int kOptionTextSize = 32;

// Texts of the screen.
enum : int16_t {
    kTextGoals = 64,
    kTextReplay = 126,
    kTextPerformance = 243,
    kTextFatigue = 246,
    kTextTactics = 261,
    kTextWatch = 549,
    kTextMatchSheet = 573,
    kTextSubstitutions = 694,
    kTextSpeed = 1389,
    kTextShowHighlights = 1390,
    kTextCards = 1391,
    kTextInjuries = 1392,
    kTextAnalysisMode = 1394,
    kTextTraceBall = 1395,
    kTextTraceOne = 1396,
    kTextTraceTwo = 1397,
    kTextNearMisses = 1623,
    kTextStep = 1624,
    kTextPlay = 1625,
};

// The frames the two speed buttons always show.
int16_t g_fasterFrame = 0;
int16_t g_slowerFrame = 3;
// The speed zone points at this text; each draw formats it again before the zones are drawn.
char g_speedText[kOptionTextSize] = "XXXX";
// Figures 0 .. 31 and the ball traced on the next draw.
std::array<bool, kFigures> g_traced{};
// Whether the background covers every pixel (then it is copied, not blitted): -1 not looked at yet.
int g_backgroundOpaque = -1;

bool HighlightsOnly() {
    return GetEnterGameInfo()[kInfoHighlightsOnly] == 1;
}

// The stored count is read as signed, so a negative one falls back to the starters alone, and a
// large one stops at kSheetRows.
int SheetRows() {
    const int subs = int16_t(GetU16LE(GetEnterGameInfo() + kInfoNumAvailableSubs));
    return std::clamp(kStartingPlayers + subs, kStartingPlayers, kSheetRows);
}

bool HumanManaged(int side) {
    return GetTeamInfo(GetEnterGameInfo(), side)[kTeamHumanManaged] != 0;
}

int32_t RowHeight() {
    return FONT_GetItem(3).cellHeight + 6;
}

// Substitutes sit 8 pixels lower, apart from the starters. With a font 12 high a row takes 18
// pixels, so row 2 starts at 120.
int32_t RowTop(int i) {
    return 84 + i * RowHeight() + (i >= kStartingPlayers ? 8 : 0);
}

// The figure in the side's team-sheet position, -1 none.
int16_t FigureInPosition(int side, int position) {
    // The mask keeps the index within 16 entries. A figure outside the side's own block is treated
    // as an empty place.
    const int16_t f = MatchState.SlotFigure[size_t(side)][size_t(position & 15)];
    return f >= side * kSquadFigures && f < (side + 1) * kSquadFigures ? f : int16_t(-1);
}

void Remap(int32_t x, int32_t y, int32_t w, int32_t h, int table) {
    RemapRectangle(x + kGuardBand, y + kGuardBand, w, h, RecturnScreenLut(table));
}

void Graphic(int32_t x, int32_t y, int32_t graphic, int32_t frame) {
    MGraphDisplay2DGraphic(x, y, ALIGN_LEFT | ALIGN_TOP, 0, 0, graphic, frame);
}

void GraphicCentred(int32_t x, int32_t y, int32_t graphic, int32_t frame) {
    const MGraphicEntry& e = MGraphGetItem(graphic);
    Graphic(x - e.width / 2, y - e.height / 2, graphic, frame);
}

void TextAt(int32_t x, int32_t y, uint32_t font, const char* text, uint8_t align) {
    FONT_SetCurrent(font);
    FONT_DisplayText(x, y, ALIGN_LEFT | ALIGN_TOP, text, align);
}

// ---- Zone operations ----

void DoNothing(ScreenZone&) {}

// Flags hold 0 or 1, and the value is also the frame a tick box draws. A zone without a flag
// ignores the press.
void ToggleFlag(ScreenZone& z) {
    if (z.flag != nullptr) *z.flag = int16_t(1 - *z.flag);
}

// A skip flag of 1 keeps ActivateHighLight from arming that kind. Tracing and step mode use this
// to switch off all four highlights.
void SkipAll() {
    AnalysisOptionsRecord& o = AnalysisOptions;
    o.SkipGoals = o.SkipChances = o.SkipCards = o.SkipInjuries = 1;
}

// For these flags 0 means waiting for players and 1 means off. The chosen trace is flipped, the
// other two are switched off and earlier picks are dropped, so the count of picked players starts
// at none. Pressing the same trace again before enough are picked cancels it.
void TracePlayers(int16_t* chosen) {
    AnalysisOptionsRecord& o = AnalysisOptions;
    SkipAll();
    for (auto& side : o.PlayerSelected) side.fill(0);
    for (int16_t* t : {&o.TraceOne, &o.TraceTwo, &o.TraceThree})
        if (t != chosen) *t = 1;
    *chosen = int16_t(1 - *chosen);
}

void TraceOnePlayer(ScreenZone&) {
    TracePlayers(&AnalysisOptions.TraceOne);
}

void TraceTwoPlayers(ScreenZone&) {
    TracePlayers(&AnalysisOptions.TraceTwo);
}

// Makes the same request as the match view's replay key.
void ActionReplay(ScreenZone&) {
    ReplayViewMode = kReplayByKey;
    MatchState.ReplayStartRequest = 1;
}

// The full view never decides the hold: one the screen set would stop the match for good.
void LeaveHighlights(ScreenZone&) {
    // With this byte cleared ActivateHighLight arms nothing more.
    GetEnterGameInfo()[kInfoHighlightsOnly] = 0;
    MatchState.SimulationHold = 0;
}

// An operation receives only its zone, which knows no side, so each side gets a function of its
// own from the template.
template <int Side> void TeamSheetMenu(ScreenZone&) {
    MatchState.MenuRequest = 2;
    MenuTeam = Side;
}

template <int Side> void TeamChangesMenu(ScreenZone&) {
    MatchState.MenuRequest = 3;
    MenuTeam = Side;
    InGameMenuId = 1;
}

template <int Side> void ToggleChangeRequest(ScreenZone&) {
    int16_t& r = MatchState.ChangeRequest[Side];
    r = int16_t(1 - r);
}

void StepModeOn(ScreenZone&) {
    AnalysisOptionsRecord& o = AnalysisOptions;
    SkipAll();
    o.StepButtonFrame = 2;
    o.PlayButtonFrame = 0;
    o.StepMode = 1;
    // Taking over the current possession releases a hold already in force, so each further press
    // of Step lets the match run to the next change.
    StepPossession = MatchState.Possession;
}

void StepModeOff(ScreenZone&) {
    AnalysisOptionsRecord& o = AnalysisOptions;
    o.StepButtonFrame = 0;
    o.PlayButtonFrame = 2;
    o.StepMode = 0;
    // Kept up to date although ProcessHighlights ignores it while step mode is off.
    StepPossession = MatchState.Possession;
}

void SpeedUp(ScreenZone&) {
    // Stops at the last entry of the table instead of wrapping round.
    AnalysisOptions.SpeedIndex = int16_t(std::min<int>(AnalysisOptions.SpeedIndex + 1, kSpeeds - 1));
}

void SpeedDown(ScreenZone&) {
    AnalysisOptions.SpeedIndex = int16_t(std::max(AnalysisOptions.SpeedIndex - 1, 0));
}

const char* GraphText() {
    switch (AnalysisOptions.GraphKind) {
        case 0: return GetText(kTextFatigue);
        case 1: return GetText(kTextPerformance);
        default: ABORT("mq\\highlite", "ERROR:ToggleGraphTeam()");
    }
}

int16_t ZoneKind1(int16_t left, int16_t top, ZoneOperation op, uint16_t graphic, int16_t* flag) {
    return ZoneMake(left, top, op, graphic, flag);
}

// Kind 2 is the framed box. ZoneFont stays at 1 afterwards, so callers that want another font for
// a later box must set it again.
int16_t Button(int16_t left, int16_t top, int16_t w, int16_t h, ZoneOperation op, int16_t text) {
    ZoneFont = 1;
    return ZoneBoxLutMake(left, top, w, h, op, 1, GetText(text), 2);
}

// Font 1 where it draws every one of the texts within the room, else the small font 0: our match fonts
// are wider than the screen's art leaves room for, and font 1 would run "Near misses" into its box,
// "Trace two players" over the panel's edge and "Speed x25" over the "+" button.
int16_t FontWithin(std::initializer_list<const char*> texts, int32_t room) {
    // One text that is too wide puts the whole group in font 0, so a column never mixes fonts.
    for (const char* text : texts)
        if (FONT_TextWidth(text, 1) > room) return 0;
    return 1;
}

// Kind 3 draws no box, only its text, but the area w by h still takes presses. Given the tick
// box's own flag, the label works as a larger target for the same option.
void Label(int16_t left, int16_t top, int16_t w, int16_t h, ZoneOperation op, int16_t* flag, int16_t text,
           int16_t font) {
    ZoneFont = font;
    const int16_t z = ZoneBoxLutMake(left, top, w, h, op, 1, GetText(text), 3);
    Zones[size_t(z)].flag = flag;
}

// ---- Drawing ----

struct RadarPoint {
    int32_t x, y;
    bool shown;
};

// Turns the pitch on its side: its length runs along the screen's x over 365 pixels and its width
// along y over 245. Halfway along a length of 1000 gives 138 + 182 = 320, and halfway across a
// width of 600 gives 85 + 122 = 207. Points up to 20 pixels outside the pitch still count as
// shown. The max with 1 avoids dividing by zero when no pitch size is set.
RadarPoint ToRadar(int32_t X, int32_t Y) {
    const PitchGeometryRecord& g = PitchGeometry;
    const int32_t x = 138 + (g.GoalLineBottomY - Y) * 365 / std::max<int32_t>(g.PitchLength, 1);
    const int32_t y = 85 + (X - g.TouchLineLeftX) * 245 / std::max<int32_t>(g.PitchWidth, 1);
    return {x, y, x >= 118 && x <= 523 && y >= 65 && y <= 350};
}

// Spreads the 256 directions over 35 frames: 128 gives 17 and 255 gives 34, so the result never
// reaches 35.
int32_t FacingFrame(int16_t facing) {
    return int32_t((facing & 255) * 35 / 256);
}

void DrawShirtDigit(int32_t x, int32_t y, int shirt) {
    // Frame 0 is number 1. A number without a frame is left off and the marker stays plain.
    if (shirt < 1 || shirt > MGraphGetItem(MG_6HIGH).frames) return;
    GraphicCentred(x, y, MG_6HIGH, shirt - 1);
}

void DrawRadar() {
    for (int f = 0; f < kPlayerFigures; ++f) {
        const MatchPlayerRecord& p = MatchPlayer[size_t(f)];
        // Figures without a clip are not drawn.
        if (p.Clip == -1) continue;
        const RadarPoint r = ToRadar(p.X, p.Y);
        if (!r.shown) continue;
        GraphicCentred(r.x, r.y, f < kSquadFigures ? MG_SPIN : MG_SPIN2, FacingFrame(p.ShownFacing));
        DrawShirtDigit(r.x, r.y, p.Shirt);
    }
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    const RadarPoint b = ToRadar(ball.X, ball.Y);
    if (b.shown) GraphicCentred(b.x, b.y, MG_BALL2, 0);
    const int16_t last = MatchState.LastToucher;
    // While the match is held, the last man on the ball is marked on top of everything else on the
    // radar. His number has to be drawn again because the mark goes over it.
    if (MatchState.SimulationHold != 0 && last >= 0 && last < kPlayerFigures) {
        const MatchPlayerRecord& p = MatchPlayer[size_t(last)];
        const RadarPoint r = ToRadar(p.X, p.Y);
        if (r.shown) {
            GraphicCentred(r.x, r.y, MG_SPINOUT, FacingFrame(p.ShownFacing));
            DrawShirtDigit(r.x, r.y, p.Shirt);
        }
    }
}

// A dashed line stepped pixel by pixel; the counter runs on from segment to segment.
void DashedSegment(RadarPoint a, RadarPoint b, const uint8_t* table, uint32_t* counter) {
    // Bresenham's line: err carries the distance from the true line and decides at each step
    // whether x, y or both move, so every slope is walked without gaps and ends exactly on b.
    int32_t x = a.x, y = a.y;
    const int32_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int32_t err = dx + dy;
    for (;;) {
        ++*counter;
        // Bit 2 of the counter makes the dashes: steps 4 to 7 are drawn, 8 to 11 left out, 12 to
        // 15 drawn. Since the caller keeps the counter, the pattern does not start afresh in each
        // short segment.
        if ((*counter & 4u) != 0) RemapRectangle(x + kGuardBand, y + kGuardBand, 2, 2, table);
        if (x == b.x && y == b.y) break;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

RadarPoint FramePoint(int32_t slot, int figure) {
    // A recorded frame holds 12 bytes a figure, beginning with X and Y as signed 16-bit values;
    // figure 3 starts at byte 36.
    const uint8_t* p = ReplayBuffer[slot].bytes + figure * 12;
    return ToRadar(int16_t(GetU16LE(p)), int16_t(GetU16LE(p + 2)));
}

void DrawTraces() {
    const MatchStateRecord& m = MatchState;
    if (ReplayBuffer == nullptr || m.ReplayFrameCount < 2) return;
    // The buffer is a ring that starts at the write index. With 100 frames and the index at 30, k
    // = 98 joins slots 28 and 29, the newest pair, and k = 0 joins 30 and 31, the oldest.
    const int32_t count = m.ReplayFrameCount, first = m.ReplayWriteIndex % count;
    for (int f = 0; f < kFigures; ++f) {
        if (!g_traced[size_t(f)]) continue;
        const uint8_t* table = RecturnScreenLut(f == kBallFigure ? 2 : f < kSquadFigures ? 3 : 4);
        // While the match is held the start moves with the tick count, so the dashes crawl along
        // the line; while it runs, the pattern begins at 0 on each draw.
        uint32_t counter = m.SimulationHold != 0 ? TickCount.load() / 4 : 0;
        for (int32_t k = count - 2; k >= 0; --k) {
            const RadarPoint a = FramePoint((first + k) % count, f);
            const RadarPoint b = FramePoint((first + k + 1) % count, f);
            // A jump of five pixels or more along either axis between two frames is not joined, so
            // a figure put elsewhere leaves no line across the pitch.
            if (!a.shown || !b.shown || std::abs(a.x - b.x) >= 5 || std::abs(a.y - b.y) >= 5) continue;
            DashedSegment(a, b, table, &counter);
        }
    }
}

void DrawClock() {
    const MatchStateRecord& m = MatchState;
    if (m.ClockRunning == 0 || m.Period == kShootOutPeriod) return;
    // While the match is held the clock blinks, 32 ticks shown and 32 hidden.
    if (m.SimulationHold != 0 && (TickCount.load() & 32u) != 0) return;
    const uint32_t s = GetMatchClockSeconds();
    char text[16];
    // 65 seconds give "  1:05" and 5400 give " 90:00"; the padding keeps the colon in one place up
    // to 999 minutes.
    std::snprintf(text, sizeof text, "%3u:%02u", s / 60, s % 60);
    const int32_t digit = MGraphGetItem(MG_DIGIFONT).width;
    int32_t x = 413;
    for (const char* c = text; *c != 0; ++c) {
        // The colon follows 9 in ASCII, so it picks frame 10 of the digits; it moves on by only
        // half a digit.
        if (*c != ' ') Graphic(x, 88, MG_DIGIFONT, *c - '0');
        x += *c == ':' ? digit / 2 : digit;
    }
}

// A null operation marks a free zone. Kind 1 is a graphic, 2 a framed box, 3 text alone, 4 a flat
// box, and 5 a flat box with a bar in it. Any kind but the graphic may also have a text, which is
// drawn last.
void DrawZone(const ScreenZone& z) {
    if (z.operation == nullptr) return;
    // The frame is 2 pixels thick with fonts 1 and 4, and 1 pixel with the others.
    const int32_t b = z.font == 1 || z.font == 4 ? 2 : 1;
    switch (z.kind) {
        case 1: Graphic(z.left, z.top, z.graphic, z.flag != nullptr ? *z.flag : 0); break;
        case 2:
            // The five rectangles cover the box without overlapping. They must not overlap,
            // because a pixel remapped twice would go through two colour tables.
            Remap(z.left + b, z.top + b, z.width - 2 * b, z.height - 2 * b, 1);
            Remap(z.left, z.top, z.width, b, 2);
            Remap(z.left, z.top + b, b, z.height - b, 2);
            Remap(z.left + b, z.top + z.height - b, z.width - b, b, 0);
            Remap(z.left + z.width - b, z.top + b, b, z.height - 2 * b, 0);
            break;
        case 4:
        case 5: {
            Remap(z.left, z.top, z.width, z.height, std::clamp<int>(z.colourTable, 0, 4));
            if (z.kind == 4) break;
            const int32_t inner = z.width - 2 * b;
            // In a bar 84 wide with a frame of 1, the inside is 82 pixels and a value of 0.5 fills
            // 41 of them. Values above 1 stop at the full width.
            const int32_t fill = std::min(int32_t(float(inner) * z.value), inner);
            if (fill >= 1 && z.height - 2 * b >= 1)
                FillRect(0x02020202u, z.height - 2 * b, fill, int32_t(ViewBitmap->bytesPerLine) - fill,
                         ViewBitmap->pixels + size_t(z.top + b + kGuardBand) * ViewBitmap->bytesPerLine +
                             size_t(z.left + b + kGuardBand));
            break;
        }
        default: break;
    }
    if (z.text == nullptr) return;
    const uint32_t font = uint32_t(std::clamp<int>(z.font, 0, int(kMatchFonts) - 1));
    const int32_t middle = z.top + z.height / 2;
    // Anchor 9 starts the text at the left edge, 11 ends it at the right edge, 13 sets it at the
    // bottom left, and any other value centres it.
    switch (z.textAnchor) {
        case 9: TextAt(z.left, middle, font, z.text, ALIGN_LEFT | ALIGN_VCENTRE); break;
        case 11: TextAt(z.left + z.width, middle, font, z.text, ALIGN_RIGHT | ALIGN_VCENTRE); break;
        case 13: TextAt(z.left, z.top + z.height, font, z.text, ALIGN_LEFT | ALIGN_BOTTOM); break;
        default: TextAt(z.left + z.width / 2, middle, font, z.text, ALIGN_HCENTRE | ALIGN_VCENTRE); break;
    }
}

// The caption of the day's other matches, sliding in from the right of its window.
void DrawCaptionStrip() {
    if (TickerBitmap == nullptr) return;
    constexpr int32_t kWindow = 388, kLeft = 126, kTop = 333;
    // The strip moves one pixel every two ticks.
    const int32_t offset = (int32_t(TickCount.load()) - CaptionStartTick) / 2;
    const int32_t width = int32_t(TickerBitmap->width);
    if (offset > width + kWindow) {
        // Gone by: the next caption may come.
        EndScoreFlashCaption();
        return;
    }
    // The strip's column at the window's left edge, and where in the window it starts.
    const int32_t start = std::max(0, kWindow - offset), column = std::max(0, offset - kWindow);
    // With a strip 300 wide, offset 100 shows its first 100 columns from 288 in the window on;
    // offset 500 starts at the window's left edge with column 112 and shows the last 188.
    const int32_t shown = std::min(kWindow - start, width - column);
    if (shown <= 0) return;
    const int32_t rows = int32_t(TickerBitmap->height);
    BlitRectTrans(rows, int32_t(TickerBitmap->bytesPerLine) - shown,
                  int32_t(ViewBitmap->bytesPerLine) - shown, shown, TickerBitmap->pixels + column,
                  ViewBitmap->pixels + size_t(kTop + kGuardBand) * ViewBitmap->bytesPerLine +
                      size_t(kLeft + start + kGuardBand));
}

// The name of the side's squad slot, which fills its 20 bytes when it is that long; cut at its end where
// the sheet's fonts (0, or 3 for the last toucher) draw it wider than its zone, which would run it into
// the row's marks.
void CopySheetName(int side, int slot, std::array<char, kSheetNameChars + 1>* sheet) {
    const char* name =
        reinterpret_cast<const char*>(GetPlayerInfo(GetEnterGameInfo(), side, slot) + kPlayerInfoName);
    size_t n = strnlen(name, kPlayerInfoNameSize);
    std::memcpy(sheet->data(), name, n);
    (*sheet)[n] = '\0';
    const auto wide = [](const char* t) { return std::max(FONT_TextWidth(t, 0), FONT_TextWidth(t, 3)); };
    while (n > 0 && wide(sheet->data()) > kSheetNameWidth) (*sheet)[--n] = '\0';
}

// Refreshes the row's zones as well as drawing: the name buffer, the bar's value and the name's
// font. It therefore has to run before the zones are drawn in the same pass.
void DrawSheetRow(int side, int row) {
    const int16_t figure = FigureInPosition(side, row);
    if (figure < 0) return;
    const MatchPlayerRecord& p = MatchPlayer[size_t(figure)];
    // A substitution or a swap of places puts another man in the row.
    CopySheetName(side, SquadIndexOf(figure), &SheetNames[size_t(side)][size_t(row)]);
    uint8_t stats[80] = {};
    FillFigureMatchStats(stats, int16_t(side), int16_t(SquadIndexOf(figure)));
    // The figure for the chosen graph is a 16-bit hundredth: bytes 2 and 3 for fatigue, 10 and 11
    // for performance. A value of 80 aims the bar at 0.8.
    const int16_t value = int16_t(GetU16LE(stats + (AnalysisOptions.GraphKind == 0 ? 2 : 10)));
    if (AnalysisOptions.GraphKind != 0 && AnalysisOptions.GraphKind != 1)
        ABORT("mq\\highlite", "ERROR:CreateHighlightDisplay");
    const float target = 0.01f * float(value);
    const int16_t barZone = SheetBarZone[size_t(side)][size_t(row)];
    if (barZone >= 0) {
        float& v = Zones[size_t(barZone)].value;
        // The bar glides by at most 0.1 a draw: from its starting 0.05 to 0.8 takes eight draws,
        // the last one a shorter step.
        v += std::clamp(target - v, -0.1f, 0.1f);
    }
    const int32_t top = RowTop(row);
    const int type = p.Position;
    // Position 0 has icon 0, 1 to 4 icon 1, 5 to 9 and also 13 icon 2, 10 to 12 icon 3; other
    // positions get none.
    const int icon = type == 0 ? 0 : type <= 4 ? 1 : type <= 9 ? 2 : type <= 12 ? 3 : type == 13 ? 2 : -1;
    if (icon >= 0) Graphic(kIconLeft[side], top, MG_SMSHIRTS, icon);
    char shirt[8];
    std::snprintf(shirt, sizeof shirt, "%d", p.Shirt);
    TextAt(kShirtCentre[side], top + 7, 0, shirt, ALIGN_HCENTRE | ALIGN_VCENTRE);
    // Bits 6 and 7 hold the discipline value and bits 8 and 9 a separate mark: 0x0040 reads as
    // discipline 1 without the mark. Frames 4 and 5 share one place, so when both apply frame 5 is
    // drawn over frame 4.
    const uint16_t state = GetU16LE(stats + 76);
    const int discipline = (state >> 6) & 3;
    if (((state >> 8) & 3) != 0) Graphic(kMarkLeft[side], top + 1, MG_SMSHIRTS, 4);
    if (discipline == 1) Graphic(kMarkLeft[side], top + 1, MG_SMSHIRTS, 5);
    if (discipline == 3) Graphic(kSentOffLeft[side], top + 3, MG_SMSHIRTS, 6);
    if (row < kStartingPlayers) {
        const bool last = figure == MatchState.LastToucher;
        const int16_t nameZone = SheetNameZone[size_t(side)][size_t(row)];
        // Set on every draw, so the name goes back to font 0 as soon as another man touches the
        // ball.
        if (nameZone >= 0) Zones[size_t(nameZone)].font = last ? 3 : 0;
        if (last) TextAt(kShirtCentre[side], top + 7, 1, shirt, ALIGN_HCENTRE | ALIGN_VCENTRE);
    }
}

// The background picture, copied row by row where it has no transparent pixel.
void DrawBackground() {
    const MGraphicEntry& e = MGraphGetItem(MG_HILIGHT);
    const size_t pixels = size_t(e.width) * size_t(e.height);
    // Pixel value 0 is transparent. The whole picture is searched once and the answer kept until
    // ResetHighlightStatics.
    if (g_backgroundOpaque < 0) g_backgroundOpaque = std::memchr(e.block, 0, pixels) == nullptr ? 1 : 0;
    // The plain copy does no scaling or skipping, so it is used only for an opaque picture of
    // exactly the screen's size in the large view.
    if (g_backgroundOpaque == 0 || e.width != kScreenWidth || e.height != kScreenHeight || !IsLargeView()) {
        Graphic(0, 0, MG_HILIGHT, 0);
        return;
    }
    // Limited to what the bitmap holds beyond its guard band, so the copy cannot run past its end.
    const int32_t rows = std::min<int32_t>(e.height, int32_t(ViewBitmap->height) - kGuardBand);
    const int32_t width = std::min<int32_t>(e.width, int32_t(ViewBitmap->width) - kGuardBand);
    for (int32_t y = 0; y < rows; ++y)
        std::memcpy(ViewBitmap->pixels + size_t(y + kGuardBand) * ViewBitmap->bytesPerLine + kGuardBand,
                    e.block + size_t(y) * size_t(e.width), size_t(width));
}

std::string TeamName(int side) {
    const char* name = reinterpret_cast<const char*>(GetTeamInfo(GetEnterGameInfo(), side) + kTeamName);
    return std::string(name, strnlen(name, kTeamNameSize));
}

void DrawPossession() {
    const MGraphicEntry& bar = MGraphGetItem(MG_BARS);
    const uint64_t a = MatchState.PossessionTicks[0], b = MatchState.PossessionTicks[1];
    // One tick is added to each side, so the bar is split in half before anyone has had the ball
    // and nothing is divided by zero. In a bar 300 wide, 30 ticks against 10 give 300 * 31 / 42 =
    // 221. The product is taken in 64 bits.
    const int32_t split = int32_t(uint64_t(bar.width) * (a + 1) / (a + b + 2));
    constexpr int32_t x = 173, y = 49;
    if (split > 0) MGraphDisplay2DGraphic(x, y, ALIGN_LEFT | ALIGN_TOP, split, 0, MG_BARS, 0);
    const int32_t rest = bar.width - split;
    // The right part comes from the second frame, starting at the split column, so the two frames
    // meet without a shift in the pattern.
    if (rest > 0)
        BlitTransClipped(ViewBitmap, x + split + kGuardBand, y + kGuardBand,
                         bar.block + size_t(bar.width) * size_t(bar.height) + size_t(split), bar.width, rest,
                         bar.height);
}

} // namespace

// A new event replaces whatever was armed. An event of a skipped kind still clears the earlier one
// and then arms nothing.
void ActivateHighLight(int16_t actionType, int32_t delay) {
    if (actionType < HL_GOAL || actionType > HL_NONE) FatalError("ActivateHighLight(): Error bad ActionType");
    // The cancel holds whatever the play: a highlight armed before Watch would otherwise still fire.
    if (actionType == HL_NONE) PendingHighlight = {HL_NONE, 0};
    if (!HighlightsOnly()) return;
    PendingHighlight = {HL_NONE, 0};
    const AnalysisOptionsRecord& o = AnalysisOptions;
    // Indexed by the action type, so the order has to follow the HL_ codes; it is not the order of
    // the tick boxes on the screen.
    const int16_t skip[4] = {o.SkipGoals, o.SkipChances, o.SkipInjuries, o.SkipCards};
    if (actionType < HL_NONE && skip[actionType] == 0) PendingHighlight = {actionType, delay};
}

void HighlightCountdown() {
    if (PendingHighlight.delay <= 0) return;
    // Fires once, on the call that brings the delay to 0: a delay of 3 starts the replay on the
    // third call, and after that the first test returns.
    if (--PendingHighlight.delay == 0) {
        MatchState.ReplayStartRequest = 1;
        ReplayViewMode = kReplayHighlight;
    }
}

int16_t CurrentSpeed() {
    return SpeedTable[size_t(std::clamp<int>(AnalysisOptions.SpeedIndex, 0, kSpeeds - 1))];
}

// The hold is decided at the top of each pass, even one that skips its draw. The press is dealt
// with after drawing, so its effect on the picture shows one pass later.
void ProcessHighlights() {
    MatchStateRecord& m = MatchState;
    AnalysisOptionsRecord& o = AnalysisOptions;
    // 1. Hold while a trace waits for its players, or in step mode at a change of possession.
    if (o.TraceOne == 0 || o.TraceTwo == 0 || o.TraceThree == 0) {
        m.SimulationHold = 1;
        int n = 0;
        for (int i = 0; i < kStartingPlayers; ++i)
            if (o.PlayerSelected[0][size_t(i)] == 1 || o.PlayerSelected[1][size_t(i)] == 1) ++n;
        int16_t* const traces[3] = {&o.TraceOne, &o.TraceTwo, &o.TraceThree};
        // Trace number k + 1 waits for exactly that many picked starters, both sides together.
        // When the count is met the flag goes back to off and the match runs on, while the picks
        // remain and keep their lines drawn.
        for (int k = 0; k < 3; ++k)
            if (*traces[k] == 0 && n == k + 1) {
                *traces[k] = 1;
                m.SimulationHold = 0;
            }
    } else {
        // Worked out anew on each pass, so the hold ends by itself once StepPossession is brought
        // up to date or step mode is left.
        m.SimulationHold = o.StepMode != 0 && m.ClockRunning > 0 && m.Possession != StepPossession ? 1 : 0;
    }
    // 2. The screen, entered at 640 x 480 in its own palette.
    if (SwitchDisplayState(0) != 0) {
        // The pointer starts where the switch puts the match view's, with no button down.
        HighlightCursor = {kPointerHome, kPointerHome, 0, 0};
        SetLutSet(1);
        if (ViewWidth != kScreenWidth || ViewHeight != kScreenHeight) {
            const int16_t previous = ResolutionIndex;
            FreeViewBitmaps();
            const int16_t mode = FindGraphicMode(kScreenWidth, kScreenHeight, GFX_KIND_8BIT);
            if (mode < 0) ABORT("mq\\highlite", "ProcessHighlights(): failed to find hi-res mode");
            // Remembers the resolution to go back to, but only if none is waiting already;
            // otherwise that earlier one would be lost.
            if (PendingResolution == kNoResolution) PendingResolution = previous;
            ResolutionIndex = mode;
            InitScreenResolution();
        }
        const size_t line = ViewBitmap->bytesPerLine;
        std::memset(ViewBitmap->pixels + line * size_t(kGuardBand + 64), 0,
                    line * (ViewBitmap->height - size_t(kGuardBand + 64)));
        // The palette is prepared before the flip and set after it.
        LoadHighlightPalette();
        if ((GfxModeFlags() & GFX_MODE_FLIPPABLE) != 0) GfxFlip();
        SetPalette(HighlightPalette.data());
    }
    // 3. Pacing: behind the clock, a few passes skip their draw.
    const int16_t speed = CurrentSpeed();
    PaceClock += 100.0f / float(speed);
    // At speed 50 at most 2 draws in a row are skipped, at 1250 at most 62, so the picture still
    // moves when drawing is slow. With a menu asked for, every pass draws.
    if (m.MenuRequest == 0 && float(TickCount.load()) > PaceClock && SkippedDraws < speed / 20) {
        ++SkippedDraws;
        // Shifts the start back by a tick for each skipped draw, which moves the caption strip on
        // by half a pixel.
        --CaptionStartTick;
        return;
    }
    // A pass waits only for the tick its share falls in, and the clock keeps the passes' fractions: a
    // pass that rounded up to a whole tick, or a clock put back to the tick, would hold every speed
    // above x2 to one step a tick. It is only brought up to the tick when the loop fell behind.
    WaitUntilTick(int32_t(std::floor(PaceClock)));
    NextDrawTick = int32_t(TickCount.load());
    PaceClock = std::max(PaceClock, float(TickCount.load()));
    // 4. The captions, the messages and the pointer.
    StepScoreFlashCaptions();
    Poll();
    int16_t dx = 0, dy = 0;
    uint16_t buttons = 0;
    ReadMouseDriver(&dx, &dy, &buttons);
    HighlightCursor.x = int16_t(std::clamp(HighlightCursor.x + dx, 0, kScreenWidth - 6));
    HighlightCursor.y = int16_t(std::clamp(HighlightCursor.y + dy, 0, kScreenHeight - 6));
    // The old state is kept so that only the change from up to down counts as a press; a button
    // held down does not repeat.
    HighlightCursor.previousButtons = HighlightCursor.buttons;
    HighlightCursor.buttons = int16_t(buttons);
    // 5. The screen.
    CreateHighlightDisplay();
    // 6. A press reaches one zone.
    if (HighlightCursor.buttons != 0 && HighlightCursor.previousButtons == 0) {
        const int16_t z = ZoneAt(HighlightCursor.x, HighlightCursor.y);
        if (z >= 0) Zones[size_t(z)].operation(Zones[size_t(z)]);
    }
    // 7. Shown centred.
    ShowDBuffer((GfxScreenWidth() - kScreenWidth) / 2, (GfxScreenHeight() - kScreenHeight) / 2, ViewBitmap,
                kGuardBand, kGuardBand, kScreenWidth, kScreenHeight);
    if (KeyDown(kGrabKey) != 0) SaveScreenGrab();
    // Only a pass that was drawn gives back the full allowance of skips.
    SkippedDraws = 0;
}

// The null operation is what frees a zone; the other fields may keep old values until the zone is
// made again.
void ClearZones() {
    for (ScreenZone& z : Zones) {
        z.kind = 0;
        z.text = nullptr;
        z.operation = nullptr;
    }
}

// Takes the first free zone and its size from the graphic. Since a null operation means free, a
// zone that should do nothing needs DoNothing; with null the next call would take its place.
int16_t ZoneMake(int16_t left, int16_t top, ZoneOperation operation, uint16_t graphic, int16_t* flag) {
    for (size_t k = 0; k < Zones.size(); ++k) {
        ScreenZone& z = Zones[k];
        if (z.operation != nullptr) continue;
        const MGraphicEntry& g = MGraphGetItem(graphic);
        z.left = left;
        z.top = top;
        z.width = g.width;
        z.height = g.height;
        z.kind = 1;
        z.graphic = graphic;
        z.flag = flag;
        z.text = nullptr;
        z.operation = operation;
        return int16_t(k);
    }
    FatalError("ERROR:ZoneMake(), no free zones");
}

// Font and text anchor are taken from ZoneFont and ZoneTextAnchor as they stand at the call. The
// text is kept as a pointer, so its buffer has to outlive the zone.
int16_t ZoneBoxLutMake(int16_t left, int16_t top, int16_t width, int16_t height, ZoneOperation operation,
                       int16_t colourTable, const char* text, uint8_t kind) {
    for (size_t k = 0; k < Zones.size(); ++k) {
        ScreenZone& z = Zones[k];
        if (z.operation != nullptr) continue;
        z.left = left;
        z.top = top;
        z.width = width;
        z.height = height;
        z.value = 0.05f;
        z.kind = kind;
        z.flag = nullptr;
        z.colourTable = z.colourTable == -1 ? int16_t(1) : colourTable;
        z.text = text;
        z.textAnchor = int16_t(ZoneTextAnchor);
        z.font = ZoneFont;
        z.operation = operation;
        return int16_t(k);
    }
    FatalError("ERROR:ZoneBoxLutMake(), no free zones");
}

int16_t ZoneAt(int16_t x, int16_t y) {
    // Searched from the last zone down because zones are drawn in rising order: where two overlap,
    // the one seen on top gets the press. The right and bottom edges are outside, so a zone at 380
    // and 64 wide ends at 443.
    for (int k = kScreenZones - 1; k >= 0; --k) {
        const ScreenZone& z = Zones[size_t(k)];
        if (z.operation != nullptr && x >= z.left && x < z.left + z.width && y >= z.top &&
            y < z.top + z.height)
            return int16_t(k);
    }
    return -1;
}

void ToggleGraphTeam(ScreenZone&) {
    if (AnalysisOptions.GraphKind != 0 && AnalysisOptions.GraphKind != 1)
        ABORT("mq\\highlite", "ERROR:ToggleGraphTeam()");
    AnalysisOptions.GraphKind = int16_t((AnalysisOptions.GraphKind + 1) % 2);
    // Both sides' buttons show the same choice, so both texts change whichever was pressed.
    for (int16_t z : GraphZone)
        if (z >= 0) Zones[size_t(z)].text = GraphText();
}

// The order in which the zones are made counts: it settles who is drawn on top and who gets a
// press where zones overlap. The texts, fonts and graphics must be obtainable at this point, since
// labels are measured here.
void InitHighLights() {
    AnalysisOptionsRecord& o = AnalysisOptions;
    PendingHighlight = {HL_NONE, 0};
    // Neither screen is set up yet: a match that ended on this screen left it 0, and the next one's
    // first pass would otherwise keep the match palette and the pointer where it was.
    DisplayState = -1;
    ZoneFont = 0;
    ZoneTextAnchor = 10;
    ClearZones();
    ZoneKind1(300, 414, ToggleFlag, MG_TICKBOX, &o.SkipGoals);
    ZoneKind1(300, 428, ToggleFlag, MG_TICKBOX, &o.SkipCards);
    ZoneKind1(300, 442, ToggleFlag, MG_TICKBOX, &o.SkipChances);
    ZoneKind1(300, 456, ToggleFlag, MG_TICKBOX, &o.SkipInjuries);
    ZoneKind1(330, 414, ToggleFlag, MG_TICKBOX, &o.TraceBallOff);
    ZoneKind1(330, 428, TraceOnePlayer, MG_TICKBOX, &o.TraceOne);
    ZoneKind1(330, 442, TraceTwoPlayers, MG_TICKBOX, &o.TraceTwo);
    Button(380, 359, 64, 25, ActionReplay, kTextReplay);
    Button(450, 359, 64, 25, LeaveHighlights, kTextWatch);
    GraphZone[0] = Button(22, 57, 90, 19, ToggleGraphTeam, kTextFatigue);
    GraphZone[1] = Button(534, 57, 90, 19, ToggleGraphTeam, kTextFatigue);
    // The options may carry over from the match before, so the text both buttons were made with is
    // replaced by the one for the current graph.
    for (int16_t z : GraphZone) Zones[size_t(z)].text = GraphText();
    Button(11, 446, 110, 25, TeamSheetMenu<0>, kTextMatchSheet);
    Button(519, 446, 110, 25, TeamSheetMenu<1>, kTextMatchSheet);
    SubstitutionZone = {-1, -1};
    if (HumanManaged(0)) {
        SubstitutionZone[0] = Button(11, 392, 110, 25, ToggleChangeRequest<0>, kTextSubstitutions);
        Button(11, 419, 110, 25, TeamChangesMenu<0>, kTextTactics);
    }
    if (HumanManaged(1)) {
        SubstitutionZone[1] = Button(519, 392, 110, 25, ToggleChangeRequest<1>, kTextSubstitutions);
        Button(519, 419, 110, 25, TeamChangesMenu<1>, kTextTactics);
    }
    ZoneKind1(134, 359, StepModeOn, MG_ARROWS2, &o.StepButtonFrame);
    ZoneKind1(184, 359, StepModeOff, MG_ARROWS, &o.PlayButtonFrame);
    // The tiny zone only gives the text a centre, at 147, 372; the press is meant for the arrow
    // beside it.
    Label(145, 370, 4, 4, DoNothing, nullptr, kTextStep, 0);
    Label(196, 370, 4, 4, DoNothing, nullptr, kTextPlay, 0);
    // The speed text centred in its box keeps 2 pixels off the "+" at 339, whatever the speed.
    char widest[kOptionTextSize];
    // Measured at the highest speed, the longest text the box will show, so the font does not
    // change with the speed. The room is 2 * (337 - 297) = 80 pixels.
    std::snprintf(widest, sizeof widest, "%s x%d", GetText(kTextSpeed), SpeedTable[kSpeeds - 1] / 50);
    ZoneFont = FontWithin({widest}, 2 * (339 - 2 - (252 + 90 / 2)));
    std::snprintf(g_speedText, sizeof g_speedText, "XXXX");
    // The box reaches from 252 to 341 and the "+" starts at 339. Made after the box, the "+" is
    // drawn over it and gets the presses there.
    ZoneBoxLutMake(252, 363, 90, 19, DoNothing, 1, g_speedText, 4);
    ZoneKind1(222, 359, SpeedDown, MG_PLUS, &g_slowerFrame);
    ZoneKind1(339, 359, SpeedUp, MG_PLUS, &g_fasterFrame);
    // The team sheets: a name and a bar a row; only the starters can be picked to trace.
    const int rows = SheetRows();
    for (int i = 0; i < rows; ++i) {
        const int32_t top = RowTop(i);
        for (int side = 0; side < 2; ++side) {
            auto& sheet = SheetNames[size_t(side)][size_t(i)];
            // The row starts with squad slot i; from the first draw on, DrawSheetRow puts in the
            // man who holds that position.
            CopySheetName(side, i, &sheet);
            const bool starter = i < kStartingPlayers;
            int16_t* flag = starter ? &o.PlayerSelected[size_t(side)][size_t(i)] : nullptr;
            const ZoneOperation op = starter ? ToggleFlag : DoNothing;
            ZoneFont = 0;
            ZoneTextAnchor = 13;
            const int16_t nameZone = ZoneBoxLutMake(int16_t(kSheetLeft[side]), int16_t(top), kSheetNameWidth,
                                                    12, op, 1, sheet.data(), 2);
            Zones[size_t(nameZone)].flag = flag;
            SheetNameZone[size_t(side)][size_t(i)] = nameZone;
            // The bar shares the name's flag, so a press on either picks the player.
            const int16_t barZone = ZoneBoxLutMake(int16_t(kSheetLeft[side]), int16_t(top + 12),
                                                   kSheetNameWidth, 5, op, 2, nullptr, 5);
            Zones[size_t(barZone)].flag = flag;
            SheetBarZone[size_t(side)][size_t(i)] = barZone;
        }
    }
    for (int i = rows; i < kSheetRows; ++i)
        for (int side = 0; side < 2; ++side) {
            // Rows without a man get no zone; -1 tells DrawSheetRow to leave zones alone.
            SheetNameZone[size_t(side)][size_t(i)] = -1;
            SheetBarZone[size_t(side)][size_t(i)] = -1;
            SheetNames[size_t(side)][size_t(i)][0] = '\0';
        }
    // The boxes and labels below keep the sheet's anchor: their texts start at the zone's left edge.
    const int32_t selectHeight = RowHeight();
    for (int i = 0; i < kStartingPlayers; ++i)
        for (int side = 0; side < 2; ++side)
            ZoneKind1(int16_t(kSelectLeft[side]), int16_t(86 + i * selectHeight), ToggleFlag, MG_SMLLTCK,
                      &o.PlayerSelected[size_t(side)][size_t(i)]);
    // Each column of labels in one font: the right one up to the panel's edge at 503, the left one up to
    // its boxes at 300, both with 2 pixels to spare.
    const int16_t traceFont =
        FontWithin({GetText(kTextTraceBall), GetText(kTextTraceOne), GetText(kTextTraceTwo)}, 503 - 2 - 348);
    // The right column has 153 pixels of room and the left one 106, so the two may end up in
    // different fonts.
    const int16_t skipFont = FontWithin(
        {GetText(kTextGoals), GetText(kTextCards), GetText(kTextNearMisses), GetText(kTextInjuries)},
        300 - 2 - 192);
    Label(348, 412, 100, 14, ToggleFlag, &o.TraceBallOff, kTextTraceBall, traceFont);
    Label(348, 426, 100, 14, TraceOnePlayer, &o.TraceOne, kTextTraceOne, traceFont);
    Label(348, 440, 100, 14, TraceTwoPlayers, &o.TraceTwo, kTextTraceTwo, traceFont);
    Label(192, 412, 100, 14, ToggleFlag, &o.SkipGoals, kTextGoals, skipFont);
    Label(192, 426, 100, 14, ToggleFlag, &o.SkipCards, kTextCards, skipFont);
    Label(192, 440, 100, 14, ToggleFlag, &o.SkipChances, kTextNearMisses, skipFont);
    Label(192, 454, 100, 14, ToggleFlag, &o.SkipInjuries, kTextInjuries, skipFont);
    ZoneTextAnchor = 10;
    // Starts the pacing from the tick the frame loop had reached, so the first pass is not taken
    // for late.
    PaceClock = float(NextDrawTick);
    g_traced.fill(false);
}

// Rows come before zones because they update the zones' names, fonts and bars, and the pointer
// comes after the zones so that it is never covered by one. The radar's traces use the picks
// gathered by the previous draw.
void CreateHighlightDisplay() {
    const MatchStateRecord& m = MatchState;
    const AnalysisOptionsRecord& o = AnalysisOptions;
    DrawBackground();
    const int rows = SheetRows();
    for (int i = 0; i < rows; ++i)
        for (int side = 0; side < 2; ++side) DrawSheetRow(side, i);
    const bool shootOut = m.Period == kShootOutPeriod;
    char goals[8];
    for (int side = 0; side < 2; ++side) {
        std::snprintf(goals, sizeof goals, "%2d",
                      shootOut ? m.ShootOutGoals[size_t(side)] : m.Goals[size_t(side)]);
        const int32_t centre = side == 0 ? 128 : 512, score = side == 0 ? 267 : 371;
        // Centred on its place, the name keeps 6 pixels off its score and 4 off the screen's edge.
        const int32_t half = FONT_TextWidth(goals, 2) / 2;
        // Centred text grows both ways, so the room is twice the shorter distance. With a score 24
        // wide, side 0 has min(124, 121) * 2 = 242 pixels and side 1 min(124, 123) * 2 = 246.
        const int32_t room =
            2 * std::min(side == 0 ? centre - 4 : kScreenWidth - 4 - centre,
                         side == 0 ? score - half - 6 - centre : centre - (score + half + 6));
        const std::string name = FitClubName(TeamName(side), room, 2);
        TextAt(centre, 26, 2, name.c_str(), ALIGN_HCENTRE | ALIGN_VCENTRE);
        TextAt(score, 26, 2, goals, ALIGN_HCENTRE | ALIGN_VCENTRE);
    }
    DrawPossession();
    DrawRadar();
    DrawTraces();
    TextAt(240, 395, 4, GetText(kTextShowHighlights), ALIGN_HCENTRE | ALIGN_VCENTRE);
    TextAt(400, 395, 4, GetText(kTextAnalysisMode), ALIGN_HCENTRE | ALIGN_VCENTRE);
    // Has to be formatted before the zones are drawn, as the speed box shows this buffer.
    std::snprintf(g_speedText, sizeof g_speedText, "%s x%d", GetText(kTextSpeed), CurrentSpeed() / 50);
    for (int side = 0; side < 2; ++side) {
        const int16_t z = SubstitutionZone[size_t(side)];
        // Font 4 marks a pending request. Both fonts give a frame 2 thick, so only the text
        // changes.
        if (z >= 0) Zones[size_t(z)].font = m.ChangeRequest[size_t(side)] != 0 ? 4 : 1;
    }
    // Gathered anew on each draw by position, so after a substitution the trace follows the man
    // now in the picked row.
    g_traced.fill(false);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < kStartingPlayers; ++i) {
            const int16_t figure = FigureInPosition(side, i);
            if (figure >= 0 && o.PlayerSelected[size_t(side)][size_t(i)] != 0)
                g_traced[size_t(figure)] = true;
        }
    // The ball's flag says off, so 0 means traced.
    g_traced[kBallFigure] = o.TraceBallOff == 0;
    for (const ScreenZone& z : Zones) DrawZone(z);
    DrawClock();
    Graphic(HighlightCursor.x, HighlightCursor.y, MG_MOUSE, 0);
    DrawCaptionStrip();
}

void FreeCaptionStrip() {
    EndScoreFlashCaption();
}

void ResetHighlightStatics() {
    PendingHighlight = {HL_NONE, 0};
    AnalysisOptions = {};
    PaceClock = 0;
    StepPossession = 0;
    HighlightCursor = {};
    ClearZones();
    // -1 keeps later code from touching zones that have just been freed.
    GraphZone = {-1, -1};
    SubstitutionZone = {-1, -1};
    g_traced.fill(false);
    // The background is searched again for transparent pixels at the next draw.
    g_backgroundOpaque = -1;
}

void LoadHighlightPalette() {
    // Starts from the game's colours and replaces entries 0 to 47 and 156 to 255. Entries 48 to
    // 155 keep the game's colours.
    HighlightPalette = GamePalette;
    LoadPaletteRange("miscgfx\\hilite\\hilight", 0, 47, 0, HighlightPalette.data());
    LoadPaletteRange("miscgfx\\hilite\\hilight", 156, 255, 156, HighlightPalette.data());
}
