// Highlights-only play and its analysis screen. The match is simulated without the 3D view; what is
// worth seeing (a goal, a chance, a card, an injury, as the options choose) arms a replay that starts a
// delay later and shows the last moments in the 3D view. Meanwhile the 640 x 480 analysis screen shows
// both team sheets with a bar a player, a top-down radar of every figure with traces of the ball and
// chosen players, the score, possession and the clock, and the buttons that set the options, pause at
// each change of possession, change the speed (1x .. 25x), ask for a replay or a side's menus, and go
// back to the full 3D view. The screen is up to 120 zones made once a match.
//
// Its palette is the game palette with entries 0 .. 47 and 156 .. 255 taken from
// "miscgfx\hilite\hilight".
#pragma once

#include <array>
#include <cstdint>

constexpr int kScreenZones = 120;
constexpr int kSpeeds = 7;
constexpr int kSheetRows = 16; // the starters and at most five substitutes
constexpr int kSheetNameChars = 20;

// Simulation steps a second at each speed: 1x, 2x, 5x, 10x, 15x, 20x, 25x.
extern const std::array<int16_t, kSpeeds> SpeedTable;

// The highlight waiting to be shown: its type (HL_NONE none) and the steps left (0 none).
struct PendingHighlightRecord {
    int32_t type;
    int32_t delay;
};
extern PendingHighlightRecord PendingHighlight;

// The analysis screen's options, kept from match to match within a run. A highlight kind shows while
// its skip flag is 0; a trace flag of 0 waits for the user to pick that many players.
struct AnalysisOptionsRecord {
    int16_t SkipGoals = 0;
    int16_t SkipChances = 1;
    int16_t SkipCards = 0;
    int16_t SkipInjuries = 0;
    int16_t SpeedIndex = 2;
    int16_t StepMode = 0;
    int16_t StepButtonFrame = 0;
    int16_t PlayButtonFrame = 2;
    int16_t TraceBallOff = 0;
    int16_t TraceOne = 1;
    int16_t TraceTwo = 1;
    int16_t TraceThree = 1;
    std::array<std::array<int16_t, 11>, 2> PlayerSelected{};
    int16_t GraphKind = 0; // 0 fatigue, 1 performance
};
extern AnalysisOptionsRecord AnalysisOptions;

// The pacing of the screen: the tick the next draw is due (in fractions of a tick), the possession a
// step-mode pause waits to change, and the screen's own pointer.
extern float PaceClock;
extern int16_t StepPossession;
struct HighlightCursorRecord {
    int16_t x, y, buttons, previousButtons;
};
extern HighlightCursorRecord HighlightCursor;

struct ScreenZone;
using ZoneOperation = void (*)(ScreenZone& zone);
// A rectangle of the screen; in use while its operation is set.
struct ScreenZone {
    int16_t left, top, width, height;
    float value;  // a bar's fill 0 .. 1
    uint8_t kind; // 0 free, 1 toggle graphic, 2 raised button, 3 plain label, 4 flat box, 5 bar
    uint16_t graphic;
    int16_t* flag; // kind 1: the frame drawn; also the flag a toggle changes
    int16_t colourTable;
    const char* text;
    int16_t textAnchor; // 9 left, 10 centre, 11 right (at the middle), 13 left and bottom
    int16_t font;
    ZoneOperation operation;
};
extern std::array<ScreenZone, kScreenZones> Zones;
extern int32_t ZoneTextAnchor;
extern int16_t ZoneFont;

// The players' names on the team sheets, per side and row.
extern std::array<std::array<std::array<char, kSheetNameChars + 1>, kSheetRows>, 2> SheetNames;
// Per side and row the name zone and the bar zone; per side the graph button and the substitution
// button (-1 where not made).
extern std::array<std::array<int16_t, kSheetRows>, 2> SheetNameZone;
extern std::array<std::array<int16_t, kSheetRows>, 2> SheetBarZone;
extern std::array<int16_t, 2> GraphZone;
extern std::array<int16_t, 2> SubstitutionZone;

void LoadHighlightPalette();

// The simulation's report: a highlight of the type (HL_GOAL .. HL_NONE; another is fatal) after delay
// steps, replacing any pending one; nothing unless the match is highlights only.
void ActivateHighLight(int16_t actionType, int32_t delay);
// Per simulated step: the pending highlight's replay asked for when its delay runs out.
void HighlightCountdown();
// One pass of the frame loop in highlights-only play: hold, display, pacing, the screen and a click.
void ProcessHighlights();

// Per match: the screen's zones.
void InitHighLights();
// The whole screen into the view bitmap.
void CreateHighlightDisplay();
// The first free zone made a toggle graphic / a box, label or bar; no free zone is fatal.
int16_t ZoneMake(int16_t left, int16_t top, ZoneOperation operation, uint16_t graphic, int16_t* flag);
int16_t ZoneBoxLutMake(int16_t left, int16_t top, int16_t width, int16_t height, ZoneOperation operation,
                       int16_t colourTable, const char* text, uint8_t kind);
void ClearZones();
// The zone whose rectangle holds the point, searched from the last; -1 none.
int16_t ZoneAt(int16_t x, int16_t y);
void ToggleGraphTeam(ScreenZone& zone);
// Frees the caption strip the screen slides in, if there is one.
void FreeCaptionStrip();

// Simulation steps in a second at the current speed, and the passes that may skip their draw in a row.
int16_t CurrentSpeed();

// The options and the screen as at the program's start.
void ResetHighlightStatics();
