/*
 * Sets up the match view's screen, palettes and colour tables, and paces and draws its frames.
 * FirstInitGameEnvironment comes first and loads the palette and allocates the tables;
 * StartMatchDisplay then fills them, enters the graphics mode and creates the view bitmap. During
 * play PaceAndShowFrame decides whether a frame is due, has DrawMatchFrame paint it into the
 * bitmap and copies the visible part to the screen. EndMatchDisplay and
 * FirstDestroyGameEnvironment undo the two set-up steps. ResolutionIndex, ViewBitmap, LutSet and
 * DisplayState are shared by these paths, and a pending resolution takes effect when the match
 * view is entered again.
 */
#include "mq/view/pcmisc.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "database/texts.h"
#include "host/hostcontrol.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/controls.h"
#include "mq/view/fontgame.h"
#include "mq/view/highlite.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/mgraphic.h"
#include "mq/view/mocap.h"
#include "mq/view/pitch.h"
#include "mq/view/polyman.h"
#include "mq/view/sound.h"
#include "mq/view/stadium.h"
#include "mq/view/textures.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/sounddrv.h"
#include "platform/tbmenu.h"
#include "platform/timerint.h"

int32_t ViewWidth = 0;
int32_t ViewHeight = 0;
Buffer* ViewBitmap = nullptr;
int16_t ResolutionIndex = 0;
int16_t PendingResolution = kNoResolution;
// The names ending in 16 hold values in sixteenths of a pixel; SetViewScales computes them
// together from the view's size.
double FocalX = 0, FocalY = 0, FocalX16 = 0, FocalY16 = 0, CentreX16 = 0, CentreY16 = 0;
std::array<uint8_t, kPaletteBytes> GamePalette{};
std::array<uint8_t, kPaletteBytes> HighlightPalette{};
int32_t LutSet = 0;
// No state has been entered at -1, so the first switch to state 1 counts as a change and sets the
// view up.
int32_t DisplayState = -1;
int32_t NextDrawTick = 0;
int16_t SkippedDraws = 0;
int32_t ShadowColour = kShadowColour;
std::array<FigurePosition, kFigures> FigureDisplayPos{};
std::array<int32_t, kPlayerFigures> FigureDrawOrder{};

namespace {

constexpr int16_t kLoadingText = 866;
constexpr int kMinWidth = 320, kMaxWidth = 2048, kMinHeight = 200, kMaxHeight = 1024;
// Room for five 256-byte tables plus up to 255 bytes lost to aligning the first: 1280 + 255 =
// 1535.
constexpr size_t kLutBlockSize = 1536;

// Once set, a further FirstInitGameEnvironment keeps the chosen resolution instead of going back
// to 640x480.
bool g_modeFound = false;
// The two sets' blocks (never moved) and their 256-aligned tables.
std::array<uint8_t*, 2> g_lutBlocks{};
std::array<std::array<uint8_t*, kColourTables>, 2> g_tables{};

// The size a view bitmap takes with its guard band on both sides. Lines are rounded up to 16
// bytes, so a line of 650 becomes 656.
uint64_t BitmapBytes(int width, int height) {
    const uint64_t line = (uint64_t(width + 2 * kGuardBand) + 15) & ~uint64_t(15);
    return line * uint64_t(height + 2 * kGuardBand);
}

// What an arena block costs: the data rounded up to 16 bytes, plus the block's header. 100 bytes
// of data count as 112 and the header.
uint64_t BlockBytes(uint64_t data) {
    return ((data + 15) & ~uint64_t(15)) + MEMORY_HEADER_SIZE;
}

uint64_t LabelStripBytes() {
    if (LabelStrip == nullptr) return 0;
    return BlockBytes(uint64_t(LabelStrip->bytesPerLine) * LabelStrip->height) + BlockBytes(sizeof(Buffer));
}

// The bitmap of that mode fits in the arena once the current one is given back, with room left for
// what a frame writes with: the label strip, made again, and the largest match font, loaded again
// whenever the arena threw it away.
bool BitmapFits(const GraphicMode& mode) {
    if (!IsMemoryInitialised()) return true;
    // The label strip is counted here as given back and again in ViewDrawingReserve as needed, so
    // its present size cancels out.
    uint64_t available = GetMemorySize(2) + LabelStripBytes();
    if (ViewBitmap != nullptr)
        available +=
            BlockBytes(uint64_t(ViewBitmap->bytesPerLine) * ViewBitmap->height) + BlockBytes(sizeof(Buffer));
    return BlockBytes(BitmapBytes(mode.width, mode.height)) + BlockBytes(sizeof(Buffer)) +
               ViewDrawingReserve() <=
           available;
}

// The current mode skips the memory test because its bitmap already fits. StepResolution can
// therefore come round to it again when no other mode will do.
bool UsableMode(int index) {
    const GraphicMode& m = GraphicModes[index];
    return m.kind == GFX_KIND_8BIT && m.width >= kMinWidth && m.width <= kMaxWidth &&
           m.height >= kMinHeight && m.height <= kMaxHeight && (index == ResolutionIndex || BitmapFits(m));
}

// Fills one 256-entry colour map. Kinds 0 to 2 map each colour to the nearest match for a quarter,
// half or three quarters of its brightness. Kinds 3 and 4 map brightness onto a short run of
// indices that falls as the colour gets lighter: for kind 3 black gives 59 and a colour of 63, 63,
// 63 gives 59 - 11.8, cut to 47. Kind 4 runs from 103 to 91 in the same way.
void FillTable(uint8_t* table, int kind, const uint8_t* palette) {
    static constexpr double kScale[3] = {0.25, 0.5, 0.75};
    for (int i = 0; i < 256; ++i) {
        const int r = palette[3 * i], g = palette[3 * i + 1], b = palette[3 * i + 2];
        if (kind < 3) {
            const double s = kScale[kind];
            table[i] = FindNearestColour(int(r * s), int(g * s), int(b * s), palette);
        } else {
            const float l = (0.5f * float(g) + 0.3f * float(r) + 0.2f * float(b)) * 12.0f / 64.0f;
            table[i] = uint8_t(int((kind == 3 ? 59.0f : 103.0f) - l));
        }
    }
}

void FillSet(int set, const uint8_t* palette) {
    for (int kind : {1, 0, 2, 3, 4}) FillTable(g_tables[size_t(set)][size_t(kind)], kind, palette);
}

// The mode is entered without flipping, where the platform refuses a flip.
void FlipScreen() {
    if ((GfxModeFlags() & GFX_MODE_FLIPPABLE) != 0) GfxFlip();
}

void ClearPointer() {
    ClearKeyboard();
    MatchPointerX = kPointerHome;
    MatchPointerY = kPointerHome;
    MatchPointerButtons = 0;
}

// The match view shown again: its tables, a resolution the highlights screen left, a clean picture.
void ReenterMatchView() {
    LutSet = 0;
    if (PendingResolution != kNoResolution) {
        // The old bitmap goes first, as InitScreenResolution creates a new one in the same pointer
        // and the arena may not have room for both.
        FreeViewBitmaps();
        ResolutionIndex = PendingResolution;
        InitScreenResolution();
        PendingResolution = kNoResolution;
    }
    // Needed when no resolution was pending, as the bitmap then still holds the last picture.
    // Clearing by bytesPerLine covers the guard band and the padding too.
    std::memset(ViewBitmap->pixels, 0, size_t(ViewBitmap->bytesPerLine) * ViewBitmap->height);
    FlipScreen();
    SetPalette(GamePalette.data());
}

void SortFigureDrawOrder() {
    // With no valid camera figure, distances are measured from the ball.
    const int camera = MatchState.CameraFigure >= 0 && MatchState.CameraFigure < kFigures
                           ? MatchState.CameraFigure
                           : kBallFigure;
    const FigurePosition& c = FigureDisplayPos[size_t(camera)];
    std::array<int64_t, kPlayerFigures> distance{};
    for (int k = 0; k < kPlayerFigures; ++k) {
        const FigurePosition& p = FigureDisplayPos[size_t(k)];
        const int64_t dx = int64_t(p.x - c.x), dy = int64_t(p.y - c.y);
        // Squared distances order the same way as real ones, so no root is taken; 64 bits keep the
        // squares from overflowing.
        distance[size_t(k)] = dx * dx + dy * dy;
        FigureDrawOrder[size_t(k)] = k;
    }
    // Farthest first, so the nearest figure comes last in the order. Equal distances keep figure
    // order, which stops figures from swapping places between frames.
    std::stable_sort(FigureDrawOrder.begin(), FigureDrawOrder.end(),
                     [&](int32_t a, int32_t b) { return distance[size_t(a)] > distance[size_t(b)]; });
}

// The value counts floats, not bytes: value 5 is read from byte 20. Going through the integer
// keeps the read independent of alignment and of the machine's byte order.
float FrameFloat(const uint8_t* frame, int value) {
    return std::bit_cast<float>(GetU32LE(frame + 4 * value));
}

// Takes the position from the match record, with height scaled by 2.8 and raised by 2.5: a Height
// of 10 is shown at 30.5. The ball is placed this way when nobody holds it or the holder's pose
// cannot be read.
void PlaceAtOwnPosition(int figure) {
    const MatchPlayerRecord& b = MatchPlayer[size_t(figure)];
    FigureDisplayPos[size_t(figure)] = {float(b.X), float(b.Height * 2.8 + 2.5), float(b.Y)};
}

// A script that will not look at the screen for a while (and only a script: a player always looks)
// has its match played on without the frames' drawing, which is nearly all of a match's time. Menus
// over the match and replays are drawn as ever.
bool FrameUnseen() {
    const MatchStateRecord& m = MatchState;
    return m.MenuRequest == 0 && m.ReplayShowing == 0 && HostScriptLooksAway();
}

// What DrawMatchFrame does besides its pixels: its poll, which on a script is a tick, so the match
// keeps its time against the script; and the end of a caption's time, which later frames read.
void PassUnseenFrame() {
    Poll();
    const MatchStateRecord& m = MatchState;
    if (CaptionIndex >= 0 && m.ReplayShowing == 0 && m.MenuRequest == 0) StepEventCaption(CaptionIndex);
}

} // namespace

void FirstInitGameEnvironment() {
    PendingResolution = kNoResolution;
    if (!g_modeFound) {
        ResolutionIndex = FindGraphicMode(640, 480, GFX_KIND_8BIT);
        if (ResolutionIndex < 0)
            FatalError("FirstInitGameEnvironment(): cannot find 640x480 256 colour mode\n");
        g_modeFound = true;
    }
    SetupGamePalette();
    InstallMatchMenuEnvironment();
    TB_Init(kInMatchEnvironment);
}

void FirstDestroyGameEnvironment() {
    // The palette's tables are also set up and given back on their own (the data checks, the tests):
    // the menu layer is left only when this environment took it.
    if (MenuState() == kMenuStateReady && CurrentMenuEnvironment() == kInMatchEnvironment) TB_Uninit();
    // Both blocks must exist, so this needs a SetupGamePalette before it and cannot run twice in a
    // row.
    if (g_lutBlocks[0] == nullptr || g_lutBlocks[1] == nullptr)
        FatalError("Error: FirstDestroyGameEnvironment(): tried to free uncreated LUTs\n");
    for (uint8_t*& block : g_lutBlocks) FreeMem(&block);
    // The table pointers lead into the blocks just freed, so they must not outlive them.
    g_tables = {};
    CompactMemory();
}

void SetupGamePalette() {
    // The master palette must come first: it covers colours 1 to 254, and the next three loads
    // overwrite 10 to 15, 156 to 221 and 222 to 254 of it.
    LoadPaletteRange("PALETTES\\ingame\\master", 1, 254, 1, GamePalette.data());
    LoadPaletteRange("PALETTES\\ingame\\skinhair", 10, 15, 10, GamePalette.data());
    LoadPaletteRange("PALETTES\\ingame\\skinhair", 156, 221, 156, GamePalette.data());
    LoadPaletteRange("PALETTES\\ingame\\stad", 222, 254, 222, GamePalette.data());
    // The 8x8 "Loading..." text and menu colour 0 are drawn in colour 255.
    std::fill_n(GamePalette.begin() + 3 * 255, 3, uint8_t(63));
    LoadKitPalettes();
    // A second allocation would lose the first blocks' pointers, so FirstDestroyGameEnvironment
    // has to come between two set-ups.
    if (g_lutBlocks[0] != nullptr || g_lutBlocks[1] != nullptr)
        FatalError("Error: SetupGamePalette(): tried to re-allocate LUTs\n");
    for (size_t set = 0; set < 2; ++set) {
        AllocMem(&g_lutBlocks[set], kLutBlockSize, MemType::ManualNoMove);
        const uintptr_t base = reinterpret_cast<uintptr_t>(g_lutBlocks[set]);
        for (size_t k = 0; k < kColourTables; ++k) {
            // Rounds up to the next multiple of 256. With a base of 0x1010, table 0 lands at
            // 0x1100, which is 240 bytes into the block, and table 1 at 0x1200.
            const uintptr_t table = (base + 256 * k + 255) & ~uintptr_t(255);
            g_tables[set][k] = g_lutBlocks[set] + (table - base);
        }
    }
}

// Copies colours first to last, both included, from entry fileStart of the file. For 10, 15 and 10
// that is 18 bytes from byte 30 to byte 30. Nothing is written unless Ok is returned.
ReadStatus CopyPaletteRange(std::span<const uint8_t> file, int first, int last, int fileStart,
                            uint8_t* palette) {
    if (first < 0 || last > 255 || first > last || fileStart < 0) return ReadStatus::BadIndex;
    const uint64_t start = uint64_t(fileStart) * 3;
    const uint64_t count = uint64_t(last - first + 1) * 3;
    if (start + count > file.size()) return ReadStatus::Truncated;
    std::memcpy(palette + size_t(first) * 3, file.data() + start, size_t(count));
    return ReadStatus::Ok;
}

void LoadPaletteRange(const char* name, int first, int last, int fileStart, uint8_t* palette) {
    const char* path = MakeFilename(nullptr, name, "pal");
    char file[96];
    std::snprintf(file, sizeof file, "%s", path);
    // A bad range is caught before the file is loaded, so the failure reported further down can
    // only be a file that is too short.
    if (first < 0 || last > 255 || first > last || fileStart < 0)
        FatalError("Error: LoadPaletteRange(): colours %d..%d from %d of '%s' are not a palette range\n",
                   first, last, fileStart, file);
    uint8_t* bytes = nullptr;
    const uint32_t size = LoadPakFile(file, &bytes, MemType::ManualFree);
    const ReadStatus status = CopyPaletteRange({bytes, size}, first, last, fileStart, palette);
    FreeMem(&bytes);
    if (status != ReadStatus::Ok)
        FatalError("Error: LoadPaletteRange(): '%s' holds %u bytes, too few for colours %d..%d\n", file,
                   static_cast<unsigned>(size), fileStart, fileStart + last - first);
}

void BuildColourTables() {
    ShadowColour = kShadowColour;
    // The highlight palette must be loaded before set 1 is filled, since its nearest colours are
    // searched in that palette.
    LoadHighlightPalette();
    FillSet(1, HighlightPalette.data());
    FillSet(0, GamePalette.data());
}

// The order matters: the mode and the bitmap must exist before the loading text is centred on the
// screen, and that text is drawn before the world is created.
void StartMatchDisplay() {
    ResetScoreFlashCaptions();
    InitHighLights();
    BuildColourTables();
    InitScreenResolution();
    const char* loading = GetText(kLoadingText);
    const int32_t length = int32_t(std::strlen(loading));
    DrawText8x8((GfxScreenWidth() - 8 * length) / 2, (GfxScreenHeight() - 8) / 2, loading);
    TEXT_ClearTextures();
    NORMTEXT_Clear();
    Create3DWorld();
    SndSetActiveChannels(8);
    StartMatchSound();
    // Restarts the pacing after the loading, whose ticks would otherwise count as lateness and
    // make the first frames be skipped.
    NextDrawTick = int32_t(TickCount.load());
    ClearKeyboard();
    InitCameraView();
    // The pitch geometry is the simulation's, set by the match's set-up just before this.
    ResetInfoBar();
    FlipScreen();
    SetPalette(GamePalette.data());
    int16_t dx = 0, dy = 0;
    uint16_t buttons = 0;
    ReadMouseDriver(&dx, &dy, &buttons);
}

// The colour tables survive this; they stay allocated until FirstDestroyGameEnvironment, so
// another match can start without loading the palette again.
void EndMatchDisplay() {
    FreeCaptionStrip();
    TEXT_FreeTextures();
    StopMatchSound();
    SndClearActiveChannels();
    FreeViewBitmaps();
    Free3DWorld();
}

// Enters the mode of ResolutionIndex and makes a bitmap to suit it. An earlier bitmap must have
// been given back through FreeViewBitmaps, as ReenterMatchView does.
void InitScreenResolution() {
    SetGraphicMode(ResolutionIndex, 0);
    ResetMouseDriver();
    FlipScreen();
    ViewWidth = GfxScreenWidth();
    ViewHeight = GfxScreenHeight();
    SetPalette(GamePalette.data());
    if (ViewHeight > kLargestViewHeight)
        FatalError("Error: InitScreenResolution(): CurrentScreenHeight > LARGESTSCREENHEIGHT!\n");
    // The guard band surrounds the view, so the view's top left pixel lies at (kGuardBand,
    // kGuardBand) of the bitmap.
    CreateBuffer(&ViewBitmap, int16_t(ViewWidth + 2 * kGuardBand), int16_t(ViewHeight + 2 * kGuardBand));
    std::memset(ViewBitmap->pixels, 0, size_t(ViewBitmap->bytesPerLine) * ViewBitmap->height);
    NextDrawTick = int32_t(TickCount.load());
    InitPlayerNamesA();
    SetViewScales();
}

// Must run again whenever the view's size or bitmap changes. At 640x480 FocalX is 640 * 0.667 *
// 0.75 = 320.16 and FocalX16 is 5122.56, sixteen times that; FocalY is 240 and FocalY16 3840.
void SetViewScales() {
    SetPitchViewport(ViewBitmap, ViewWidth, ViewHeight);
    FocalX = ViewWidth * 0.667 * 3 * 0.25;
    FocalY = ViewHeight * 0.5;
    FocalX16 = ViewWidth * 10.672 * 3 * 0.25;
    FocalY16 = ViewHeight * 8.0;
    // Half the width in sixteenths is the width times 8. The bitmap's width includes the guard
    // bands, so the centre is in bitmap coordinates, not screen ones.
    CentreX16 = double(ViewBitmap->width) * 8;
    CentreY16 = double(ViewBitmap->height) * 8;
}

// The mode and the bitmap are tested first, so this may be called when either is already gone.
void FreeViewBitmaps() {
    FreePlayerLabels();
    if (IsGraphicMode()) RestoreGraphicMode();
    if (ViewBitmap != nullptr) DestroyBuffer(&ViewBitmap);
}

// Looks for the next usable mode in steps of direction, 1 or -1, wrapping at both ends. It gives
// up after one full round and then leaves ResolutionIndex alone. Only the index changes here; the
// screen follows at the next InitScreenResolution.
void StepResolution(int direction) {
    const int count = GraphicModeCount;
    if (count == 0) return;
    int index = ResolutionIndex;
    for (int tries = 0; tries < count; ++tries) {
        index += direction;
        if (index >= count) index = 0;
        if (index < 0) index = count - 1;
        if (UsableMode(index)) {
            ResolutionIndex = int16_t(index);
            return;
        }
    }
}

// Returns -1 when the state changed and 0 when it was already current. On a change the keyboard
// and pointer are cleared, so input meant for the old screen does not act on the new one.
int32_t SwitchDisplayState(int32_t state) {
    if (state == DisplayState) return 0;
    ClearPointer();
    DisplayState = state;
    return -1;
}

void SetLutSet(int32_t set) {
    LutSet = set;
}

// Picks from the set last chosen with SetLutSet. The pointer leads into the fixed blocks and holds
// until FirstDestroyGameEnvironment frees them.
uint8_t* RecturnScreenLut(int32_t table) {
    if (LutSet != 0 && LutSet != 1) FatalError("ERROR: RecturnScreenLut() default case");
    if (table < 0 || table >= kColourTables) FatalError("ERROR: RecturnScreenLut() default case");
    return g_tables[size_t(LutSet)][size_t(table)];
}

uint8_t FindNearestColour(int r, int g, int b, const uint8_t* palette) {
    int best = 0;
    int32_t bestDistance = INT32_MAX;
    for (int i = 0; i < 256; ++i) {
        const int dr = palette[3 * i] - r, dg = palette[3 * i + 1] - g, db = palette[3 * i + 2] - b;
        // Green weighs most and blue least: an error of 2 costs 20 in green, 12 in red and 8 in
        // blue. On a tie the lower index wins, as only a smaller distance replaces the best.
        const int32_t d = 3 * dr * dr + 5 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return uint8_t(best);
}

uint8_t FindNearestGameColour(int r, int g, int b) {
    return FindNearestColour(r, g, b, GamePalette.data());
}

void PaceAndShowFrame() {
    UpdateMouseAndZones();
    if (SwitchDisplayState(1) != 0) ReenterMatchView();
    NextDrawTick += 2;
    // A late frame is skipped, but at most two in a row, so the picture keeps moving on a slow
    // machine. With NextDrawTick at 100 and the clock at 105, the calls reaching 102 and 104 skip
    // and the third draws. A skipped call also leaves out UpdateControllers, and a menu request
    // rules skipping out.
    if (MatchState.MenuRequest == 0 && NextDrawTick < int32_t(TickCount.load()) && SkippedDraws < 2) {
        ++SkippedDraws;
        return;
    }
    WaitUntilTick(NextDrawTick);
    SkippedDraws = 0;
    // Counts on from the real time, so lateness is not carried over to the frames after this one.
    NextDrawTick = int32_t(TickCount.load());
    if (FrameUnseen()) {
        PassUnseenFrame();
    } else {
        DrawMatchFrame();
        ShowDBuffer((GfxScreenWidth() - ViewWidth) / 2, (GfxScreenHeight() - ViewHeight) / 2, ViewBitmap,
                    kGuardBand, kGuardBand, ViewWidth, ViewHeight);
    }
    UpdateControllers();
}

void DrawMatchFrame() {
    // A frame left undrawn does what this frame does besides its pixels (PassUnseenFrame).
    Poll();
    // Must come before the sort, which measures distances between the positions set here.
    PrepareFrameDisplay();
    DrawStadium();
    if (NamesNumbersOption != 0) SortFigureDrawOrder();
    DrawFigures();
    const MatchStateRecord& m = MatchState;
    if (m.ReplayShowing != 0 && ReplayBarShown != 0 && ReplayViewMode != 4 && m.MenuRequest == 0) {
        DrawReplayBar();
        MGraphDisplay2DGraphic(MatchPointerX, MatchPointerY, ALIGN_LEFT | ALIGN_TOP, 0, 0, MG_MOUSE, 0);
    }
    // Behind the in-game menus neither the information bar nor another ground's caption: they would
    // show through the darkened page between and over the menus' items (a menu opened at a stoppage
    // comes with no request pending). The corners keep their players as with no caption.
    const bool menus = InGameMenusUp();
    if (!menus) DrawInfoBar();
    DrawScoreBox();
    DrawMatchClock();
    if (CaptionIndex < 0 || menus)
        DrawCornerPlayers();
    else if (m.ReplayShowing == 0 && m.MenuRequest == 0)
        DisplayEvent2(CaptionIndex);
    DrawReplayMarker();
    DrawChangeMarkers();
}

void UpdateFrameDisplay() {
    UpdateCamera();
    UpdateCrowd();
    SlideInfoBar();
}

void UpdateFrameCaptions() {
    StepScoreFlashCaptions();
    HighlightCountdown();
}

void PrepareFrameDisplay() {
    for (int f = 0; f < kFigures; ++f) {
        if (f == kBallFigure) continue;
        const MatchPlayerRecord& p = MatchPlayer[size_t(f)];
        FigureDisplayPos[size_t(f)] = {float(p.X), float(p.Height * 2.8), float(p.Y)};
    }
    // Holders are numbered from 1, with 0 for nobody: a value of 5 puts the ball with figure 4.
    // KeeperHolding takes precedence over BallInHands.
    const int held = MatchState.KeeperHolding != 0 ? MatchState.KeeperHolding : MatchState.BallInHands;
    if (held > 0 && held <= kFigures && held - 1 != kBallFigure)
        PlaceHeldBall(kBallFigure, held - 1);
    else
        PlaceAtOwnPosition(kBallFigure);
}

// Puts the ball where the holder's current animation frame has it. The sideways offset is values 3
// and 4 of the frame less values 0 and 1, turned to the holder's heading and added to his place on
// the pitch; the height is value 5 on top of his own.
void PlaceHeldBall(int figure, int holder) {
    const MatchPlayerRecord& h = MatchPlayer[size_t(holder)];
    // Without a loaded clip and a frame inside it there is no pose to read, so the ball falls back
    // to its own position.
    if (h.Clip < 0 || h.Clip >= kMocapClips || !MocapClipsLoaded() || h.ShownFrame < 0 ||
        h.ShownFrame >= GetMocapFrameCount(h.Clip)) {
        PlaceAtOwnPosition(figure);
        return;
    }
    const uint8_t* frame = MocapFrame(h.Clip, h.ShownFrame);
    float v[2] = {FrameFloat(frame, 3) - FrameFloat(frame, 0), FrameFloat(frame, 4) - FrameFloat(frame, 1)};
    const float up = FrameFloat(frame, 5);
    // RotateByHeading takes no angle of its own, so the heading is selected first. The mask wraps
    // it to 0 .. 255: 260 becomes 4.
    SelectHeading(h.ShownFacing & 255);
    RotateByHeading(v);
    FigureDisplayPos[size_t(figure)] = {float(h.X) + v[0], float(h.Height * 2.8) + up, float(h.Y) + v[1]};
}

// Makes the same change as PaceAndShowFrame does on its first call, for callers that need the view
// back before a frame is due.
void EnterMatchViewState() {
    if (DisplayState == 1) return;
    ClearPointer();
    DisplayState = 1;
    ReenterMatchView();
}

// Only the largest font is counted, its pixels and its width table as two separate blocks.
uint64_t ViewDrawingReserve() {
    uint64_t largest = 0;
    for (const MatchFontItem& f : MatchFontTable)
        largest = std::max(largest,
                           BlockBytes(uint64_t(f.cellWidth) * uint64_t(f.cellHeight) * uint64_t(f.frames)) +
                               BlockBytes(f.widthCount));
    return largest + LabelStripBytes();
}

bool IsLargeView() {
    return ViewWidth >= 500;
}

// A width of 320 gives size 0, 512 and 640 give 1, and 800 gives 2.
int GetMatchFontSize() {
    if (ViewWidth > 640) return 2;
    if (ViewWidth >= 500) return 1;
    return 0;
}

// Resets values only: the bitmap and the colour table blocks are not freed, so they have to be
// given back by their own functions. With g_modeFound cleared, the next FirstInitGameEnvironment
// starts from 640x480 again.
void ResetViewStatics() {
    g_modeFound = false;
    PendingResolution = kNoResolution;
    LutSet = 0;
    DisplayState = -1;
    SkippedDraws = 0;
    NextDrawTick = 0;
    ResetCameraStatics();
    ResetHighlightStatics();
    NamesNumbersOption = 2;
}
