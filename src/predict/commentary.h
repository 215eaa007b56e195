// The commentary of the shown match: the file of sentences by code, the line shown live or recorded for
// the replay of the move, and the ring of recorded lines.
#pragma once

#include <array>
#include <cstdint>

constexpr const char kCommentaryFileName[] = "menus\\Comm_eng.dat";
// A sentence kept, composed or recorded is cut to this many characters (a zero byte follows).
constexpr int kCommentaryTextMax = 200;
// The variants of a code that count, and the recorded lines a move is replayed from.
constexpr int kCommentaryVariantsMax = 20;
constexpr int kCommentaryRingSize = 20;

// A recorded line: its text, and a word of its display time in ticks (bits 0-12) and its marks.
struct CommentaryRingEntry {
    char text[kCommentaryTextMax + 1];
    uint32_t word;
};
constexpr uint32_t kRingTicks = 0x1FFFu;
constexpr uint32_t kRingMoveStart = 1u << 13;
constexpr uint32_t kRingMoveEnd = 1u << 14; // the key moment: the move is replayed
constexpr uint32_t kRingNoReplay = 1u << 15;
extern std::array<CommentaryRingEntry, kCommentaryRingSize> CommentaryRing;

// The loaded commentary file, owned by the memory arena; null until loaded.
extern uint8_t* CommentaryBuffer;
// The sentence last picked, as callers keep it for ShowCommentary.
extern const char* CurrentCommentary;
// The next slot of the ring of recorded lines.
extern int16_t CommentaryRingIndex;
// The bytes of the file last loaded (the block holds one more, a zero).
extern uint32_t CommentarySize;

// Frees the block owner points to, if any, and loads "menus\Comm_eng.dat" whole into a new one, every
// line feed a zero byte and a zero byte after the last. owner lives as long as the block (the arena
// rewrites it when the block moves).
void LoadCommentary(uint8_t** owner);
// The same with the file's bytes given.
void SetCommentaryBlock(uint8_t** owner, const uint8_t* bytes, uint32_t size);
// A sentence of the code ("0001" .. "9999"), or the empty text when the match is not shown or the code is
// not in the file. buffer is the block the last load's owner holds; any other gives the empty text. The
// sentence is a copy of at most 200 characters outside the arena, valid over the next seven picks:
// CopyCommentary keeps it longer.
const char* PickCommentary(const char* code, const uint8_t* buffer);
// The scan itself, over size bytes of lines ended by zero bytes, with buffer[size] zero.
const char* PickCommentaryIn(const char* code, const uint8_t* buffer, uint32_t size);
// At most 200 characters of the sentence and a zero into out (kCommentaryTextMax + 1 bytes).
void CopyCommentary(char* out, const char* sentence);
// Shows or records the sentence with "<1>" and "<2>" filled by the names (either may be null).
void ShowCommentary(const char* sentence, const char* name1, const char* name2, int16_t kind);
// A sentence of the code picked into CurrentCommentary and shown; nothing when the match is not shown.
void Commentate(const char* code, int16_t kind, const char* name1 = nullptr, const char* name2 = nullptr);
// The sentence with the first "<1>" and then the first "<2>" replaced by the names given, cut to 200
// characters, into out (kCommentaryTextMax + 1 bytes).
void ComposeCommentary(char* out, const char* sentence, const char* name1, const char* name2);
// How long a line of the display kind (0 .. 7) stays at the running MinutePace.
int16_t CommentaryHoldTicks(int16_t kind);
// The commentary goes live: the lines from here on are shown, not recorded for a replay.
void GoLive();
// 0 while the commentary is live; else starts recording and returns 1.
int16_t StartRecording();
// The commentary line's rectangle back to the background.
void ClearCommentaryLine();
