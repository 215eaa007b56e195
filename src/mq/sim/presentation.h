// The one join between the match simulation and its view: a table of the view's entries that the
// simulation calls. The simulation reports through it (sounds, the information bar, highlights, the
// ball's spin), takes the clips' frame counts from it and hands it each frame; nothing else of the view
// is reached from here. The view provides two tables, the full one and the headless one, and the caller
// of the match installs one.
#pragma once

#include <cstdint>

// The motion-capture clips, numbered 0 .. 158, whose frame counts time the animated states.
constexpr int16_t kMocapClips = 159;

struct PresentationTable {
    // Reports.
    void (*PlayMatchSound)(int16_t event);
    void (*InfoBar)(int16_t kind, int16_t a, int16_t b);
    void (*ActivateHighLight)(int16_t actionType, int32_t delay);
    void (*SetBallSpin)(float a, float b, float c);
    // The frame count of a motion-capture clip (0 .. 158), which sets the length of an animated state.
    int32_t (*GetMocapFrameCount)(int16_t clip);
    // Match set-up and tear-down. LoadReplayFile reads the chosen replay slot into the replay ring and
    // its control block; negative when it cannot.
    int32_t (*LoadReplayFile)();
    void (*FirstInitGameEnvironment)();
    void (*StartMatchDisplay)();
    void (*EndMatchDisplay)();
    void (*FirstDestroyGameEnvironment)();
    // The frame loop's menu requests, the replay's start, and the frame itself.
    void (*OpenPauseMenu)();
    void (*OpenTeamSheet)();
    void (*OpenTeamChanges)();
    // The team-changes menu of a human-managed side at a stoppage.
    void (*OpenTeamChangesAtStoppage)(int16_t team);
    void (*ReplayStarted)();
    void (*UpdateFrameCaptions)(const uint8_t* info);
    void (*UpdateFrameDisplay)();
    void (*ProcessHighlights)();
    void (*PaceAndShowFrame)();
    // False where nobody can answer a menu: human-managed sides then play as computer sides.
    bool humanSidesPlay;
};

// The table the match runs with, until another is installed. The table is copied.
void SetPresentation(const PresentationTable& table);
// The installed table; a match without one ends with an Abort.
const PresentationTable& Presentation();
bool HasPresentation();

// Sound events.
enum : int16_t {
    SFX_GOALFRAME = 0,
    SFX_BOUNCE = 1,
    SFX_BALL_STAND = 2,
    SFX_KICK_ALT = 3,
    SFX_PASS = 4,
    SFX_KICK_LIGHT = 5,
    SFX_KICK = 6,
    SFX_KICK_ALT2 = 7,
    SFX_WHISTLE_END = 8,
    SFX_WHISTLE_SHORT = 9,
    SFX_WHISTLE = 10,
    SFX_EVENT11 = 11,
    SFX_EVENT12 = 12,
    SFX_GOAL_LEVEL = 14,
    SFX_GOAL = 15,
    SFX_CHEER = 16,
    SFX_CHEER2 = 17,
    SFX_WHISTLE_ALT = 20,
    SFX_SAVE = 22,
    SFX_CLAPS = 23,
    SFX_APPLAUSE = 24,
    SFX_NEAR_MISS = 25,
    SFX_CATCALL = 26,
    SFX_CLAPS2 = 27,
    SFX_POLITE_CLAP = 28,
    SFX_PEN_WIN = 29,
    SFX_CHEAT = 30,
    SFX_CLAPS_LOOP = 31,
    SFX_EFFECT0 = 32,
};
constexpr int16_t kLastSoundEvent = SFX_EFFECT0;

// Information-bar kinds.
enum : int16_t {
    INFOBAR_RESOLUTION = -1,
    INFOBAR_CORNER = 0,
    INFOBAR_THROWIN = 1,
    INFOBAR_OFFSIDE = 2,
    INFOBAR_PENALTY = 3,
    INFOBAR_FREEKICK = 4,
    INFOBAR_STARTPLAY = 5,
    INFOBAR_YELLOW = 6,
    INFOBAR_RED = 7,
    INFOBAR_GOAL = 8,
    INFOBAR_OWNGOAL = 9,
    INFOBAR_GOALKICK = 10,
    INFOBAR_SUBSTITUTION = 11,
    INFOBAR_HANDBALL = 13,
    INFOBAR_PUSHING = 14,
    INFOBAR_FOUL = 15,
};
constexpr int16_t kFirstInfoBarKind = INFOBAR_RESOLUTION;
constexpr int16_t kLastInfoBarKind = INFOBAR_FOUL;

// Highlight action types.
enum : int16_t {
    HL_GOAL = 0,
    HL_CHANCE = 1,
    HL_INJURY = 2,
    HL_CARD = 3,
    HL_NONE = 4,
};
