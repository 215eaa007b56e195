// The commentary of the shown match: the file of sentences by code, the line shown live or recorded for
// the replay of the move, and the ring of recorded lines.
#pragma once

#include <cstdint>

// The loaded commentary file, owned by the memory arena; null until loaded.
extern uint8_t* CommentaryBuffer;
// The sentence last picked, as callers keep it for ShowCommentary.
extern const char* CurrentCommentary;
// The next slot of the ring of recorded lines.
extern int16_t CommentaryRingIndex;

// Frees the block owner points to, if any, and loads "menus\Comm_eng.dat" whole into a new one.
void LoadCommentary(uint8_t** owner);
// A sentence of the code ("0001" .. "9999"), or the empty text when the match is not shown or the code is
// not in the file.
const char* PickCommentary(const char* code, const uint8_t* buffer);
// Shows or records the sentence with "<1>" and "<2>" filled by the names (either may be null).
void ShowCommentary(const char* sentence, const char* name1, const char* name2, int16_t kind);
// 0 while the commentary is live; else starts recording and returns 1.
int16_t StartRecording();
// The commentary line's rectangle back to the background.
void ClearCommentaryLine();
