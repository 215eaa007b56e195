/*
 * Turns a code into a sentence that is drawn at once or recorded for a replay. The loaded file is
 * one block of zero-ended lines; a pick scans it for the code, chooses a variant at random and
 * copies it out. ShowCommentary then fills in the names and, by the live and record flags, draws
 * the line or puts it into a ring. Marks set before a recorded line go into the ring with it, and
 * a replay mark has the lines leading up to it drawn again. PickCommentary finds nothing until a
 * block is loaded. Without the menu calls nothing is drawn, but the flags and the ring still move
 * on.
 */
#include "predict/commentary.h"

#include <cstring>

#include "database/texts.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/random.h"
#include "predict/matchscreen.h"
#include "predict/menucalls.h"
#include "predict/predict.h"

std::array<CommentaryRingEntry, kCommentaryRingSize> CommentaryRing{};
uint8_t* CommentaryBuffer = nullptr;
const char* CurrentCommentary = nullptr;
int16_t CommentaryRingIndex = 0;
uint32_t CommentarySize = 0;

namespace {

// The owner of the block last loaded: only its block has a known size to scan.
uint8_t** g_loadedOwner = nullptr;

// Picked sentences are copies, so that a block the arena moves never leaves a caller holding a stale
// address.
constexpr int kPickedCopies = 8;
// The slots are taken in turn, so the ninth pick overwrites the sentence of the first.
char g_picked[kPickedCopies][kCommentaryTextMax + 1];
int g_nextPicked = 0;

// The display kinds' ticks at the "Normal" pace.
constexpr std::array<int16_t, 8> kHoldTicks = {38, 46, 54, 70, 86, 106, 124, 140};

// The commentary line: where it is drawn, the rectangle each frame restores first, and the one
// restored when the line is done.
constexpr int16_t kLineX = 320, kLineY = 36;
constexpr uint16_t kLineAlign = 10;
constexpr int16_t kFrameW = 638, kFrameH = 48;
constexpr int16_t kLineW = 600, kLineH = 40;

// The block of the file's size and one byte more for the zero that ends the last line.
void AllocBlock(uint8_t** owner, uint32_t size) {
    // At UINT32_MAX the size + 1 below would wrap to 0, and the closing zero would land far
    // outside the block.
    if (size == UINT32_MAX) FatalError("Error: LoadCommentary(): '%s' is too large\n", kCommentaryFileName);
    AllocMem(owner, size + 1, MemType::ManualFree);
}

void FinishBlock(uint8_t** owner, uint32_t size) {
    uint8_t* block = *owner;
    // This zero ends a last line that has no line feed, so string calls on it stop inside the
    // block.
    block[size] = 0;
    for (uint32_t i = 0; i < size; ++i)
        if (block[i] == '\n') block[i] = 0;
    // The owner is remembered rather than the block's address, because the arena rewrites *owner
    // when it moves the block.
    g_loadedOwner = owner;
    CommentarySize = size;
}

void Release(uint8_t** owner) {
    if (*owner != nullptr) FreeMem(owner);
    // Releasing some other owner's block leaves the size of the current one standing.
    if (g_loadedOwner == owner) {
        g_loadedOwner = nullptr;
        CommentarySize = 0;
    }
}

bool Drawing() {
    return MatchMenuCallsInstalled();
}

// The three frames of a live line, each held a tick with the buttons live but the last.
void DrawLineFrames(const char* text) {
    for (int16_t font = 0; font < 2; ++font) {
        MenuCalls.RestoreBackgroundRect(kLineX, kLineY, kFrameW, kFrameH, kLineAlign);
        MenuCalls.SetFont(font);
        MenuCalls.SetDrawAttribute(1, 1);
        MenuCalls.DoTextAddr(kLineX, kLineY, text, kLineAlign);
        PauseWithButtons(1);
    }
    // The last frame draws the text twice: first shifted by 2 with the other attribute, as a
    // shadow, then over it in place. It has no pause here, since each caller holds it for the
    // line's own ticks.
    MenuCalls.RestoreBackgroundRect(kLineX, kLineY, kFrameW, kFrameH, kLineAlign);
    MenuCalls.SetFont(5);
    MenuCalls.SetDrawAttribute(1, 2);
    MenuCalls.DoTextAddr(kLineX + 2, kLineY + 2, text, kLineAlign);
    MenuCalls.SetDrawAttribute(1, 1);
    MenuCalls.DoTextAddr(kLineX, kLineY, text, kLineAlign);
}

void PointerFrame() {
    int16_t x = 0, y = 0;
    int32_t buttons = 0;
    SyncPointer(&x, &y, &buttons);
}

// The remainder of a negative number is negative in C++, hence the added ring size: -1 becomes 19,
// and 20 becomes 0.
int Wrap(int entry) {
    return (entry % kCommentaryRingSize + kCommentaryRingSize) % kCommentaryRingSize;
}

// The move that ends at the newest entry, shown again line by line: a short move whole, from its start
// mark or from after the last replay; a long one by its last four lines and the key moment.
void ReplayMove(int newest) {
    int plain = 0;
    // Counts the unmarked lines before the newest. Below nine, a mark lies within nine steps and
    // the scan that follows is sure to meet it; at nine or ten it goes back only four. With newest
    // 3 and no mark near, the start is Wrap(-1), so slots 19, 0, 1, 2 and 3 are replayed.
    for (int k = 1; k <= 10; ++k) {
        const uint32_t word = CommentaryRing[size_t(Wrap(newest - k))].word;
        if (word & (kRingMoveStart | kRingMoveEnd)) break;
        ++plain;
    }
    const int reach = plain < 9 ? 9 : 4;
    int start = Wrap(newest - reach);
    for (int k = 1; k <= reach; ++k) {
        const int entry = Wrap(newest - k);
        const uint32_t word = CommentaryRing[size_t(entry)].word;
        if (word & kRingMoveStart) {
            start = entry;
            break;
        }
        // An end mark belongs to the move before, which was replayed already, so this move begins
        // one line later.
        if (word & kRingMoveEnd) {
            start = Wrap(entry + 1);
            break;
        }
    }
    while (start != newest && (CommentaryRing[size_t(start)].word & kRingNoReplay)) start = Wrap(start + 1);
    if (!Drawing()) return;
    // The count limits the walk to one round of the ring.
    for (int entry = start, shown = 0; shown < kCommentaryRingSize; entry = Wrap(entry + 1), ++shown) {
        const CommentaryRingEntry& e = CommentaryRing[size_t(entry)];
        DrawLineFrames(e.text);
        PauseWithButtons(int16_t(e.word & kRingTicks));
        if (entry == newest) break;
    }
    DrawStatistics();
    PointerFrame();
}

void RecordLine(const char* text, int16_t ticks) {
    // A line that ends a move must not carry a start mark too: a later replay tests the start mark
    // first and would open with this old key moment instead of the line after it.
    if (MatchFlag2(MF2::ReplayMark)) SetMatchFlag2(MF2::MoveStartMark, 0);
    const int index = Wrap(CommentaryRingIndex);
    CommentaryRingEntry& e = CommentaryRing[size_t(index)];
    CopyCommentary(e.text, text);
    e.word = uint32_t(ticks) & kRingTicks;
    if (MatchFlag2(MF2::NoReplayMark)) {
        SetMatchFlag2(MF2::NoReplayMark, 0);
        e.word |= kRingNoReplay;
    }
    if (MatchFlag2(MF2::MoveStartMark)) {
        SetMatchFlag2(MF2::MoveStartMark, 0);
        e.word |= kRingMoveStart;
    }
    if (MatchFlag2(MF2::ReplayMark)) {
        SetMatchFlag2(MF2::ReplayMark, 0);
        e.word |= kRingMoveEnd;
        // The entry has its text, ticks and marks by now, because the replay reads it back from
        // the ring as the newest line.
        ReplayMove(index);
    }
    CommentaryRingIndex = int16_t((index + 1) % kCommentaryRingSize);
}

// Replaces the first placeholder in out by the name, keeping at most 200 characters.
void FillPlaceholder(char* out, const char* placeholder, const char* name) {
    char* at = std::strstr(out, placeholder);
    if (at == nullptr) return;
    // Composed apart from out, because the tail is still read from there. The name goes in before
    // the tail, so the cut falls on the sentence's end: 200 characters with a ten-letter name in
    // place of "<1>" make 207, and the last seven are lost.
    char composed[kCommentaryTextMax + 1];
    size_t n = size_t(at - out);
    std::memcpy(composed, out, n);
    for (const char* part : {name, static_cast<const char*>(at + 3)})
        for (const char* c = part; *c != 0 && n < size_t(kCommentaryTextMax); ++c) composed[n++] = *c;
    composed[n] = 0;
    std::memcpy(out, composed, n + 1);
}

} // namespace

void LoadCommentary(uint8_t** owner) {
    // Freed before the new block is allocated, so the arena need not hold both at once.
    Release(owner);
    PakFileEntry* file = PakOpenFile(kCommentaryFileName);
    const uint32_t size = PakFileSize(file);
    AllocBlock(owner, size);
    if (size > 0) PakReadFile(*owner, 0, size, file);
    PakCloseFile(file);
    FinishBlock(owner, size);
}

void SetCommentaryBlock(uint8_t** owner, const uint8_t* bytes, uint32_t size) {
    Release(owner);
    AllocBlock(owner, size);
    if (size > 0) std::memcpy(*owner, bytes, size);
    FinishBlock(owner, size);
}

// Walks line by line to the first one holding the code, gathers the lines directly after it that
// hold it too, and draws one of them.
const char* PickCommentaryIn(const char* code, const uint8_t* buffer, uint32_t size) {
    if (!MatchFlag(MF::Shown) || buffer == nullptr || code == nullptr || *code == 0) return GetText(-1);
    const char* text = reinterpret_cast<const char*>(buffer);
    uint32_t at = 0;
    while (at < size) {
        const char* line = text + at;
        const size_t length = strnlen(line, size - at);
        // A line with 9999 closes the search, so codes listed below it are not found.
        if (std::strstr(line, "9999") != nullptr) return GetText(-1);
        if (std::strstr(line, code) != nullptr) break;
        at += uint32_t(length) + 1;
    }
    if (at >= size) return GetText(-1);
    const char* variants[kCommentaryVariantsMax];
    int count = 0;
    // The variants of a code must stand together, as the first line without it ends the group. The
    // line found above holds the code, so count is at least 1 and the remainder below never
    // divides by zero.
    while (at < size && count < kCommentaryVariantsMax) {
        const char* line = text + at;
        if (std::strstr(line, code) == nullptr) break;
        variants[count++] = line;
        at += uint32_t(strnlen(line, size - at)) + 1;
    }
    const int draw = ViewRandom();
    const char* line = variants[draw % count];
    // A line holding the code is at least as long as the code; the sentence follows its first four.
    const size_t length = std::strlen(line);
    char* copy = g_picked[g_nextPicked];
    g_nextPicked = (g_nextPicked + 1) % kPickedCopies;
    CopyCommentary(copy, length >= 4 ? line + 4 : line + length);
    return copy;
}

const char* PickCommentary(const char* code, const uint8_t* buffer) {
    // Compared through the owner, so the check still holds after the arena has moved the block.
    if (buffer == nullptr || g_loadedOwner == nullptr || *g_loadedOwner != buffer) return GetText(-1);
    return PickCommentaryIn(code, buffer, CommentarySize);
}

void CopyCommentary(char* out, const char* sentence) {
    size_t n = 0;
    if (sentence != nullptr)
        while (n < size_t(kCommentaryTextMax) && sentence[n] != 0) {
            out[n] = sentence[n];
            ++n;
        }
    out[n] = 0;
}

void ComposeCommentary(char* out, const char* sentence, const char* name1, const char* name2) {
    // A null sentence gives an empty line, and a null name leaves its placeholder standing in the
    // text.
    CopyCommentary(out, sentence);
    if (name1 != nullptr) FillPlaceholder(out, "<1>", name1);
    if (name2 != nullptr) FillPlaceholder(out, "<2>", name2);
}

// A kind out of range takes the nearest end of the table. Kind 2 holds for 54 ticks, 27 at pace 2
// and 13 at pace 3.
int16_t CommentaryHoldTicks(int16_t kind) {
    const int16_t ticks = kHoldTicks[size_t(kind < 0 ? 0 : kind > 7 ? 7 : kind)];
    switch (MinutePace()) {
        case 2: return int16_t(ticks / 2);
        case 3: return int16_t(ticks / 4);
        default: return ticks;
    }
}

void Commentate(const char* code, int16_t kind, const char* name1, const char* name2) {
    if (!MatchFlag(MF::Shown)) return;
    CurrentCommentary = PickCommentary(code, CommentaryBuffer);
    ShowCommentary(CurrentCommentary, name1, name2, kind);
}

void ShowCommentary(const char* sentence, const char* name1, const char* name2, int16_t kind) {
    if (!MatchFlag(MF::Shown)) return;
    char line[kCommentaryTextMax + 1];
    ComposeCommentary(line, sentence, name1, name2);
    const int16_t ticks = CommentaryHoldTicks(kind);
    if (MatchFlag2(MF2::LiveCommentary)) {
        if (Drawing()) {
            DrawLineFrames(line);
            DrawStatistics();
            PointerFrame();
            PauseWithButtons(ticks);
        }
        // A live line uses up the marks as well; left set, they would stick to the next recorded
        // line.
        SetMatchFlag2(MF2::MoveStartMark, 0);
        SetMatchFlag2(MF2::ReplayMark, 0);
        SetMatchFlag2(MF2::NoReplayMark, 0);
    } else if (MatchFlag2(MF2::RecordCommentary)) {
        RecordLine(line, ticks);
    }
    ClearCommentaryLine();
}

void GoLive() {
    SetMatchFlag2(MF2::LiveCommentary, 1);
    SetMatchFlag2(MF2::RecordCommentary, 0);
}

int16_t StartRecording() {
    // Recording cannot displace live commentary; the live flag has to be cleared first.
    if (MatchFlag2(MF2::LiveCommentary)) return 0;
    SetMatchFlag2(MF2::RecordCommentary, 1);
    return 1;
}

void ClearCommentaryLine() {
    if (Drawing()) MenuCalls.RestoreBackgroundRect(kLineX, kLineY, kLineW, kLineH, kLineAlign);
}
