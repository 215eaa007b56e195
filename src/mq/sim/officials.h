// The referee (figure 32) and the two linesmen (33, 34), each driven by the officials' own 16 states: the
// referee follows play, whistles stoppages and restarts, has a word with an offender, books him or
// sends him off; the linesmen patrol their touchlines and flag offsides and throw-ins. The phases set
// their State, ResumeState and StateAux. The linesmen are simulated but not drawn.
#pragma once

#include <array>
#include <cstdint>

using OfficialHandler = void (*)(int16_t figure);

// The officials' states.
enum : int16_t {
    kOfficialIdle = 0,
    kRefereeFollowPlay = 1,
    kLinesmanPatrolLeft = 2,  // linesman 33, the left touchline's bottom half
    kLinesmanPatrolRight = 3, // linesman 34, the right touchline's top half
    kRefereeFaceTunnel = 4,
    kLinesmanToTunnel = 5,
    kRefereeWhistling = 6,
    kRefereeHavingAWord = 7,
    kRefereeCautioning = 8,
    kRefereeSendingOff = 9,
    kLinesmanFlagLeft = 10,
    kLinesmanFlagRight = 11,
    kLinesmanThrowInLeft = 12,
    kLinesmanThrowInRight = 13,
    kOfficialIdle14 = 14,
    kOfficialToBench = 15,
    kOfficialStates = 16,
};

extern const std::array<OfficialHandler, kOfficialStates> OfficialStateTable;

// One step of figures 32, 33 and 34 in order, each through the current-figure variables as a player's
// step is; a State outside 0 .. 15 ends with an Abort.
void OfficialsUpdate();
// -1 when the ball is higher than maxHeight or the current figure is more than d from (x, y) on
// either axis, else 0.
int16_t FarFromPoint(int16_t x, int16_t y, int16_t d, int16_t maxHeight);

// The handlers.
void RefereeFollow(int16_t figure);
void LinesmanPatrol(int16_t figure);
void RefereeWhistle(int16_t figure);
void RefereeWord(int16_t figure);
void RefereeCaution(int16_t figure);
void RefereeSendOff(int16_t figure);
