// The latest-scores ticker: the day's score flashes of the other fixtures revealed by their minute as
// the shown match reaches it, and the panel of the last six revealed.
#pragma once

#include <cstdint>

// The next record to reveal; those below it have been revealed. 0 at the start of every shown match.
extern int16_t TickerIndex;
constexpr int kTickerRows = 6;

// The day's records by minute, then by their event number within their own match.
void SortMatchEvents();
// Reveals at most one record due by the minute (one passed over unseen counts as none); 1 when it did.
int16_t ShowNextTickerEntry(int16_t minute);
// The panel with the revealed records up to record last (none when last < 0); sync non-zero ends with
// a pointer frame.
void DrawTicker(int16_t last, int16_t sync);
