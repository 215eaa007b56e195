// The match clock of the running period, the end of the period, and offside: players marked when a
// team-mate plays the ball forward, and called, by a linesman who can miss a close one, when they then
// play it.
#pragma once

#include <cstdint>

// A new period of so many seconds of simulated time; the clock waits for the centre kick.
void SetPeriodLength(uint32_t seconds);
// Once a step.
void ClockUpdate();
// The whistle: the officials signal, every player leaves the pitch, the winners' players may clap.
void EndOfPeriod();
// The kicker's team-mates beyond the other side's line and the halfway line as the ball goes forward.
void MarkOffsidePlayers(int16_t kicker);
// Offside called when a marked player of CurrentTeam, still beyond both lines, plays the ball.
void CheckOffside(int16_t figure);
// Every player's mark and timer cleared (at restarts and when a goalkeeper gathers the ball).
void ClearOffsideMarks();

// Each period's minutes on the clock and the minute it starts from (halves, then extra time's halves).
inline constexpr uint32_t kClockLength[4] = {45, 45, 15, 15};
inline constexpr uint32_t kClockStart[4] = {0, 45, 90, 105};

// The minute as the match clock shows it, counted from 1 and capped at the period's last minute (45,
// 90, 105, 120; the shoot-out's is the last minute played).
uint8_t MatchClockMinute();
