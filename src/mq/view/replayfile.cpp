/*
 * Packs a match replay into one fixed-size file per slot and unpacks it again: header with
 * description, control block, match record and ring of frames. A save copies the slot's header
 * from memory as it stands, so the header must be filled first, which the menu does when a row is
 * pressed. A load reads the file into memory and changes the match only after the last check has
 * passed. Both directions use the clip lengths from ReplayClipFrames, the save to pull frames into
 * range and the load to refuse those outside it. The reason for a refused load sits in one shared
 * string that the next load replaces.
 */
#include "mq/view/replayfile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "database/handover.h"
#include "database/texts.h"
#include "host/files.h"
#include "mq/sim/entergame.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/officials.h"
#include "mq/sim/replay.h"
#include "mq/view/captions.h"
#include "mq/view/controls.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/menutrace.h"
#include "mq/view/mocap.h"
#include "mq/view/tbmenusys.h"
#include "platform/bytes.h"
#include "platform/checksum.h"
#include "platform/debug.h"
#include "platform/pakfile.h"
#include "platform/tbmenu.h"
#include "predict/teamscreens.h"

// Each header is the magic followed by the description text. SaveReplay writes it to the file
// unchanged, so whatever is put here becomes the start of the file.
std::array<ReplayHeader, kReplaySlots> ReplaySlotHeader{};
// -1 while no row is chosen; the Save item ignores presses until this is a valid slot.
int16_t ReplaySelectedSlot = -1;
int16_t ReplayLoadSlot = 0;
// The menu map holds the address of each element, so a colour is changed by writing here, with no
// need to rebuild the map.
std::array<int16_t, kReplaySlots> ReplaySlotColour{};
// This and ReplaySaveCovered are set as opposites before every draw. They feed two button items at
// the same place, one ahead of the Save text in the map and one after it.
int16_t ReplaySaveRaised = 0;
int16_t ReplaySaveCovered = 1;

namespace {

// Points only at string literals, so it needs no freeing and a caller may keep the pointer.
const char* g_refusal = "";

// The sections lie end to end: the match record stops where the ring starts, the ring stops at the
// end of the file, and the period length is the control block's last field. The chain of size
// checks in LoadReplayBytes relies on this order.
static_assert(kReplayInfoAt + kEnterGameInfoSize == kReplayRingAt);
static_assert(kReplayRingAt + size_t(kReplayFrames) * kReplayFrameBytes == kReplayFileSize);
static_assert(kReplayControlPeriodLength + 4 == kReplayControlSize);

constexpr char kMagic[kReplayMagicSize] = {'R', 'P', '0', '1'};
constexpr int16_t kTextBlankSlot = 1631;

// Where a frame keeps what the checks and the description read (the ring's layout).
constexpr size_t kFrameFigureBytes = 12;
// This offset and the next count from the start of one figure's 12-byte record, so figure 2 has
// its clip at 2 x 12 + 6 = 30. The offsets after them count from the start of the frame.
constexpr size_t kFrameClip = 6;
constexpr size_t kFrameShownFrame = 8;
constexpr size_t kFrameMatchPhase = 460;
constexpr size_t kFramePeriod = 474;
constexpr size_t kFrameCameraFigure = 462;
// Two 16-bit values, one a side: 466 and 468.
constexpr size_t kFrameGoals = 466;
constexpr size_t kFrameRefereeState = 478;
// A parked figure's clip, and a figure being carried off.
constexpr int16_t kLowestClip = -2;

// The sign matters: a stored 0xFFFF reads as -1, so the tests for values below zero catch it.
int16_t I16(const uint8_t* p) {
    return static_cast<int16_t>(GetU16LE(p));
}
int32_t I32(const uint8_t* p) {
    return static_cast<int32_t>(GetU32LE(p));
}

// Must pass before a slot indexes the header or colour arrays, which have no check of their own.
// The -1 of an empty selection fails here.
bool SlotInRange(int16_t slot) {
    return slot >= 0 && slot < kReplaySlots;
}

// Cuts the text to the field and always terminates it. The text must not be the slot's own
// description, since snprintf may not read from the buffer it writes.
void SetDescription(int16_t slot, const char* text) {
    std::snprintf(ReplayDescription(slot), kReplayDescriptionSize, "%s", text);
}

// What goes wrong with a slot's file is said on standard error and in the log, at every debug level.
[[gnu::format(printf, 1, 2)]] void Warn(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes through "%s" so that a percent sign in a file name or reason is not
    // read as a format.
    Log(1, "%s", text);
    std::fputs(text, stderr);
}

// Replaces only the description; the magic bytes in front of it stay as they were, so a blank
// slot's header may lack a valid magic.
void MakeBlank(int16_t slot) {
    char blank[kReplayDescriptionSize];
    std::snprintf(blank, sizeof blank, "<%s>", GetText(kTextBlankSlot));
    SetDescription(slot, blank);
}

// Every figure's clip in the table and its frame in the clip, the phase, the referee's state and the
// camera's figure in range.
bool FrameSound(const uint8_t* frame, const std::array<int32_t, kMocapClips>& clipFrames) {
    for (int f = 0; f < kFigures; ++f) {
        const uint8_t* p = frame + size_t(f) * kFrameFigureBytes;
        const int16_t clip = I16(p + kFrameClip);
        if (clip < kLowestClip || clip >= kMocapClips) return false;
        // The negative clips that pass, -2 and -1, have no length in the table, so their frame
        // number is not checked.
        if (clip < 0) continue;
        const int16_t shown = I16(p + kFrameShownFrame);
        // A clip of 30 frames accepts 0 to 29. A clip whose length is unknown counts as 0 frames
        // and so refuses every frame number.
        if (shown < 0 || shown >= clipFrames[size_t(clip)]) return false;
    }
    const int16_t phase = I16(frame + kFrameMatchPhase);
    const int16_t referee = I16(frame + kFrameRefereeState);
    const int16_t camera = I16(frame + kFrameCameraFigure);
    const int16_t period = I16(frame + kFramePeriod);
    // The period may equal kShootOutPeriod, while the other limits are counts and must stay above
    // their values.
    return period >= 0 && period <= kShootOutPeriod && phase >= 0 && phase < kMatchPhases && referee >= 0 &&
           referee < kOfficialStates && camera >= 0 && camera < kFigures;
}

// A figure that has just begun a clip may still show a frame of the one before, past the new clip's
// end: the view draws the clip's nearest frame, and the file keeps that frame, so that it loads.
void KeepFramesInTheirClips(uint8_t* frame, const std::array<int32_t, kMocapClips>& clipFrames) {
    for (int f = 0; f < kFigures; ++f) {
        uint8_t* p = frame + size_t(f) * kFrameFigureBytes;
        const int16_t clip = I16(p + kFrameClip);
        // A clip of no known length has no frame to move to, and clamping to 0 .. -1 would be
        // undefined. Such figures, and clips outside the table, are left as they are.
        if (clip < 0 || clip >= kMocapClips || clipFrames[size_t(clip)] <= 0) continue;
        const int32_t shown = I16(p + kFrameShownFrame);
        // In a clip of 30 frames, 34 becomes 29 and -3 becomes 0, which is the range FrameSound
        // accepts on loading.
        const int32_t drawn = std::clamp(shown, 0, clipFrames[size_t(clip)] - 1);
        if (drawn != shown) PutU16LE(p + kFrameShownFrame, static_cast<uint16_t>(drawn));
    }
}

} // namespace

// The number in the name counts from 0, so slot 3 is Replay03.sav, although ListReplaySlots shows
// it as 4.
std::string ReplayFileName(int16_t slot) {
    char name[32];
    std::snprintf(name, sizeof name, "Replay%02d.sav", slot);
    return name;
}

// Returns a pointer into the slot's header, not a copy: writing through it changes what the next
// save stores. The slot must already be in range.
char* ReplayDescription(int16_t slot) {
    return reinterpret_cast<char*>(ReplaySlotHeader[size_t(slot)].data() + kReplayMagicSize);
}

// Rereads every header from disc, so a description made in memory but not saved is lost. Callers
// that want to show one must write it after this call.
void ListReplaySlots() {
    for (int16_t slot = 0; slot < kReplaySlots; ++slot) {
        ReplayHeader& header = ReplaySlotHeader[size_t(slot)];
        size_t got = 0;
        if (std::FILE* file = HostFOpen(ReplayFileName(slot).c_str(), "rb")) {
            got = std::fread(header.data(), 1, header.size(), file);
            std::fclose(file);
        }
        // A missing file leaves got at 0 and is treated like a file too short for its header.
        if (got < header.size())
            MakeBlank(slot);
        else
            header.back() = 0;
        // The line is made beside the description it quotes.
        char line[kReplayDescriptionSize];
        // The number goes in front of whatever the file held. A description that already starts
        // with a number therefore shows two, which the pattern in FitReplayRow allows for. Text
        // pushed past the field's end is cut.
        std::snprintf(line, sizeof line, "%2d: %s", slot + 1, ReplayDescription(slot));
        SetDescription(slot, line);
    }
}

uint32_t MatchClockSeconds() {
    const MatchStateRecord& m = MatchState;
    // Behind a replay the clock is the live match's.
    return GetMatchClockSeconds(m.ReplayShowing != 0 ? LiveFrame.PeriodClock : m.PeriodClock);
}

// The layout written here, names around "a - b" and then ", m:ss", is what the pattern in
// FitReplayRow takes apart, so the two must change together.
void DescribeRunningMatch(int16_t slot, char* out, size_t size) {
    const uint8_t* info = GetEnterGameInfo();
    char names[2][kTeamNameSize + 1];
    for (int side = 0; side < 2; ++side) {
        // A name may fill its whole field without a terminator, hence the extra byte in names and
        // the zero set after the copy.
        std::memcpy(names[side], GetTeamInfo(info, side) + kTeamName, kTeamNameSize);
        names[side][kTeamNameSize] = 0;
    }
    // Behind a replay the match stands as it was when the replay began.
    const MatchStateRecord& m = MatchState;
    int goals[2] = {m.Goals[0], m.Goals[1]};
    if (m.ReplayShowing != 0)
        for (size_t s = 0; s < 2; ++s) goals[s] = I16(LiveFrame.frame.bytes + kFrameGoals + 2 * s);
    const uint32_t seconds = MatchClockSeconds();
    // 754 seconds print as 12:34.
    std::snprintf(out, size, "%2d: %s %d - %d %s, %d:%02d", slot, names[0], goals[0], goals[1], names[1],
                  static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}

// Uses the clip lengths known now; the overload below takes them from the caller.
bool SaveReplay(int16_t slot) {
    return SaveReplay(slot, ReplayClipFrames());
}

// Builds the whole image in memory, writes it under a temporary name and renames it over the
// slot's file only once the write has succeeded. A failure before the rename leaves the old replay
// untouched.
bool SaveReplay(int16_t slot, const std::array<int32_t, kMocapClips>& clipFrames) {
    if (!SlotInRange(slot) || ReplayBuffer == nullptr) {
        std::printf("Warning: SaveReplay(): no replay to save into slot %d\n", slot);
        return false;
    }
    const MatchStateRecord& m = MatchState;
    // Zero-filled, so ring slots that were never recorded go out as zeros instead of stale memory.
    std::vector<uint8_t> file(kReplayFileSize, 0);
    std::memcpy(file.data(), ReplaySlotHeader[size_t(slot)].data(), kReplayHeaderSize);
    uint8_t* control = file.data() + kReplayControlAt;
    PutU32LE(control + kReplayControlWriteIndex, static_cast<uint32_t>(m.ReplayWriteIndex));
    PutU32LE(control + kReplayControlFrameCount, static_cast<uint32_t>(m.ReplayFrameCount));
    PutU32LE(control + kReplayControlPeriodLength, m.PeriodLength);
    std::memcpy(file.data() + kReplayInfoAt, GetEnterGameInfo(), kEnterGameInfoSize);
    // Held to the ring's size so the copy cannot run past either buffer; a negative count copies
    // no frames.
    const size_t filled = static_cast<size_t>(std::clamp(m.ReplayFrameCount, 0, kReplayFrames));
    std::memcpy(file.data() + kReplayRingAt, ReplayBuffer, filled * kReplayFrameBytes);
    // Changes the copy in the file image; the ring being played from keeps its frames as recorded.
    for (size_t k = 0; k < filled; ++k)
        KeepFramesInTheirClips(file.data() + kReplayRingAt + k * kReplayFrameBytes, clipFrames);
    // Must come last: the seal covers every other byte of the image, so a later change to any of
    // them would make the load refuse the file.
    PutU32LE(control + kReplayControlSeal, ReplaySeal(file));

    const std::string name = ReplayFileName(slot);
    // CheckReplaySlots builds the same name to find leftovers, so the suffix must match there.
    const std::string temp = name + ".tmp";
    const char* why = nullptr;
    switch (HostWriteFile(temp.c_str(), file)) {
        case HostWriteResult::Ok: break;
        case HostWriteResult::OpenFailed: why = "the new file could not be made"; break;
        case HostWriteResult::WriteFailed:
            why = "a write failed or did not read back (the disc may be full)";
            break;
        case HostWriteResult::CloseFailed: why = "the new file could not be closed"; break;
    }
    if (why == nullptr && !HostRename(temp.c_str(), name.c_str()))
        why = "the new file could not take its place";
    if (why != nullptr) {
        // Tried whichever step failed. If the file stays behind, CheckReplaySlots tries again when
        // the save menu next opens.
        HostRemove(temp.c_str());
        Warn("Warning: SaveReplay(): '%s' not saved: %s; the slot keeps what it held\n", name.c_str(), why);
        return false;
    }
    // The new file is in place and the old one gone: a folder that cannot be flushed leaves it to chance
    // whether a crash now keeps it, but the replay is saved.
    if (!HostSyncFolder(name.c_str()))
        Warn("Warning: SaveReplay(): '%s' is saved, but its folder could not be flushed to the disc: a crash "
             "now could lose it\n",
             name.c_str());
    return true;
}

// A length of 0 means the clip's length is not known. The save then leaves that clip's frames
// alone, while the load refuses any frame that uses it.
std::array<int32_t, kMocapClips> ReplayClipFrames() {
    std::array<int32_t, kMocapClips> frames{};
    if (MocapClipsLoaded()) {
        for (int16_t c = 0; c < kMocapClips; ++c) frames[size_t(c)] = GetMocapFrameCount(c);
        return frames;
    }
    // With neither the clips nor the pak file at hand, all lengths stay 0.
    if (PakFileStatus() != 2) return frames;
    // A clip file that loads is its header and whole frames.
    for (int16_t c = 0; c < kMocapClips; ++c) {
        const PakFileEntry* entry = SearchFile(MocapClipPath(c));
        if (entry == nullptr) continue;
        const uint32_t size = PakEntrySize(entry);
        // The size is compared with the header first because the subtraction is unsigned and would
        // wrap. A header and three frames give 3; a header and two and a half frames leave 0.
        if (size > kMocapHeaderSize && (size - kMocapHeaderSize) % kMocapFrameSize == 0)
            frames[size_t(c)] = static_cast<int32_t>((size - kMocapHeaderSize) / kMocapFrameSize);
    }
    return frames;
}

const char* ReplayRefusal() {
    return g_refusal;
}

// The CRC runs over the bytes before the seal field and carries on over those after it. The result
// does not depend on what the field holds, so the same function serves to write the seal and to
// check it.
uint32_t ReplaySeal(std::span<const uint8_t> file) {
    const size_t at = kReplayControlAt + kReplayControlSeal;
    // Too short to contain the field, so the whole input is summed; splitting it would reach past
    // its end.
    if (file.size() < at + 4) return SealOfCrc(Crc32(file));
    return SealOfCrc(Crc32(file.subspan(at + 4), Crc32(file.first(at))));
}

// Works in two halves: first every check, reading only from the file, then the copies into the
// match state. A refusal returns before the first copy, so the running match and the ring stay as
// they were.
int32_t LoadReplayBytes(int16_t slot, std::span<const uint8_t> file,
                        const std::array<int32_t, kMocapClips>& clipFrames) {
    // Records the reason and passes the code through, so a check can set both in one return.
    const auto refuse = [](int32_t code, const char* what) {
        g_refusal = what;
        return code;
    };
    g_refusal = "";
    if (!SlotInRange(slot)) return refuse(kReplayNotOpened, "no such slot");
    if (ReplayBuffer == nullptr) ABORT("mq\\replayfile", "LoadReplay(): the replay ring is not allocated");
    // The size tests climb through the sections in file order, so the first to fail names the
    // section where the file stops. Once they have all passed, the file is exactly kReplayFileSize
    // bytes and every fixed offset below lies inside it.
    if (file.size() < kReplayHeaderSize) return refuse(kReplayShortHeader, "it ends inside the header");
    if (std::memcmp(file.data(), kMagic, kReplayMagicSize) != 0)
        return refuse(kReplayBadContent, "it does not start RP01");
    if (file.size() < kReplayInfoAt) return refuse(kReplayShortControl, "it ends inside the control block");
    if (file.size() < kReplayRingAt) return refuse(kReplayShortInfo, "it ends inside the match record");
    if (file.size() < kReplayFileSize) return refuse(kReplayShortRing, "it ends inside the ring");
    if (file.size() > kReplayFileSize) return refuse(kReplayBadContent, "it is longer than a replay");

    const uint8_t* control = file.data() + kReplayControlAt;
    const uint32_t seal = GetU32LE(control + kReplayControlSeal);
    // A stored seal of 0 counts as no seal and skips the comparison; the range checks below still
    // apply.
    if (seal != 0 && seal != ReplaySeal(file))
        return refuse(kReplayBadContent, "its checksum does not match: the file is damaged");
    const int32_t writeIndex = I32(control + kReplayControlWriteIndex);
    const int32_t frameCount = I32(control + kReplayControlFrameCount);
    const int32_t periodLength = I32(control + kReplayControlPeriodLength);
    // The write index names a ring slot and must be below kReplayFrames, whereas the frame count
    // may equal it when the ring is full.
    if (writeIndex < 0 || writeIndex >= kReplayFrames) return refuse(kReplayBadContent, "bad write index");
    if (frameCount < 0 || frameCount > kReplayFrames) return refuse(kReplayBadContent, "bad frame count");
    // Read as signed, so a stored value above 2147483647 comes out negative and is refused here
    // too.
    if (periodLength <= 0) return refuse(kReplayBadContent, "bad period length");
    // The slots a playback reaches are 0 .. frameCount - 1.
    const uint8_t* ring = file.data() + kReplayRingAt;
    for (int32_t k = 0; k < frameCount; ++k)
        if (!FrameSound(ring + size_t(k) * kReplayFrameBytes, clipFrames))
            return refuse(kReplayBadContent, "a frame out of range");
    const uint8_t* info = file.data() + kReplayInfoAt;
    if (!EnterGameInfoInRange(info))
        return refuse(kReplayBadContent, "a value of the match record out of range");

    ReplayHeader& header = ReplaySlotHeader[size_t(slot)];
    std::memcpy(header.data(), file.data(), kReplayHeaderSize);
    // Ends the description even if the file filled its last byte, since it is later read as a C
    // string.
    header.back() = 0;
    MatchStateRecord& m = MatchState;
    m.ReplayWriteIndex = writeIndex;
    m.ReplayFrameCount = frameCount;
    // Kept in a field of its own, so the PeriodLength that SaveReplay writes out is not
    // overwritten by a load.
    m.ReplayFilePeriodLength = static_cast<uint32_t>(periodLength);
    // A ring holds the steps of one period (it is emptied as each begins).
    m.ReplayFilePeriod = frameCount > 0 ? uint8_t(I16(ring + kFramePeriod)) : 0;
    uint8_t* live = GetEnterGameInfo();
    // Overwrites the live match record in place: after a load, the teams and settings in memory
    // are those of the replay.
    std::memcpy(live, info, kEnterGameInfoSize);
    // A replay file is shown, whatever the match it came from was last set to.
    live[kInfoHighlightsOnly] = 0;
    // Copies the whole ring, including slots at or beyond frameCount that no check has looked at.
    // ReplayFrameCount must stay in step with this copy to keep them out of use.
    std::memcpy(ReplayBuffer, ring, size_t(kReplayFrames) * kReplayFrameBytes);
    return kReplayLoaded;
}

int32_t LoadReplay(int16_t slot) {
    // Set before anything can fail, so both early returns leave a reason; LoadReplayBytes replaces
    // it once the file has been read.
    g_refusal = "it could not be opened";
    if (!SlotInRange(slot)) return kReplayNotOpened;
    std::FILE* in = HostFOpen(ReplayFileName(slot).c_str(), "rb");
    if (in == nullptr) return kReplayNotOpened;
    // One byte more than a replay tells a longer file from a whole one.
    std::vector<uint8_t> file(kReplayFileSize + 1);
    const size_t got = std::fread(file.data(), 1, file.size(), in);
    std::fclose(in);
    // Trimmed to what was read, so a short file meets the size check of the section it ends in,
    // and a longer one arrives as kReplayFileSize + 1 bytes and is refused.
    file.resize(got);
    return LoadReplayBytes(slot, file, ReplayClipFrames());
}

// True means the right length and the right magic, no more: neither the seal nor the frames are
// checked. The header starts as zeros but may hold part of a file after a failure, and why may be
// null.
bool ReadCompleteReplayHeader(int16_t slot, ReplayHeader* header, std::string* why) {
    header->fill(0);
    auto fail = [why](const std::string& text) {
        if (why != nullptr) *why = text;
        return false;
    };
    if (!SlotInRange(slot)) return fail("no such slot");
    std::FILE* in = HostFOpen(ReplayFileName(slot).c_str(), "rb");
    if (in == nullptr) return fail("it could not be opened");
    const size_t got = std::fread(header->data(), 1, header->size(), in);
    const bool sought = std::fseek(in, 0, SEEK_END) == 0;
    // -1 when the seek fails, as ftell itself gives on failure. It can never equal the expected
    // size, so both cases end in the length message.
    const long length = sought ? std::ftell(in) : -1;
    std::fclose(in);
    if (got != header->size()) return fail("it ends inside its header");
    if (length != static_cast<long>(kReplayFileSize))
        return fail("it is " + std::to_string(length) + " bytes long, not " +
                    std::to_string(kReplayFileSize));
    if (std::memcmp(header->data(), kMagic, kReplayMagicSize) != 0) return fail("it does not start RP01");
    return true;
}

// Removes the temporary files of interrupted saves and warns of files that are not whole replays.
// Those files are only reported, never deleted, and an empty slot passes without a word.
void CheckReplaySlots() {
    for (int16_t slot = 0; slot < kReplaySlots; ++slot) {
        const std::string name = ReplayFileName(slot);
        const std::string temp = name + ".tmp";
        // What a save that was cut short left: the slot kept what it held.
        if (HostFileExists(temp.c_str()) && HostRemove(temp.c_str()))
            Warn("Warning: '%s' removed: a save of the slot's replay was cut short\n", temp.c_str());
        if (!HostFileExists(name.c_str())) continue;
        ReplayHeader header;
        std::string why;
        if (!ReadCompleteReplayHeader(slot, &header, &why))
            Warn("Warning: '%s' is not a whole replay: %s\n", name.c_str(), why.c_str());
    }
}

// The outcome of the last LoadReplayFile; direct calls of LoadReplay do not change it.
int32_t ReplayLoadResult = kReplayLoaded;

const char* ReplayLoadRefusal() {
    return g_refusal;
}

// Loads the slot named by ReplayLoadSlot, which must be set beforehand, and reports a failure with
// its code and reason.
int32_t LoadReplayFile() {
    ReplayLoadResult = LoadReplay(ReplayLoadSlot);
    if (ReplayLoadResult != kReplayLoaded)
        Warn("Warning: LoadReplay(): '%s' not loaded (%d): %s\n", ReplayFileName(ReplayLoadSlot).c_str(),
             ReplayLoadResult, g_refusal);
    return ReplayLoadResult;
}

// ---- The save menu ----

namespace {

constexpr int16_t kTextReplay = 126;
constexpr int16_t kTextQuit = 0;
constexpr int16_t kTextSave = 89;
constexpr int16_t kTextSaveFailed = 1632;
constexpr int16_t kChosenColour = 8;
// Slot 0 is at 78 and slot 9 at 312. ReplaySlotItem works the slot back out of this spacing, so a
// row moved off it would select the wrong slot.
constexpr int16_t kSlotRow = 26; // slot k's row is at 26 (k + 3)
constexpr uint8_t kLeftMiddle = kMenuAlignLeft | kMenuAlignMiddle;
constexpr uint8_t kCentreMiddle = kMenuAlignCentre | kMenuAlignMiddle;

constexpr int16_t kSlotX = 150;
// A row ends inside the panel.
constexpr int32_t kRowRoom = kMenuPanelX + kMenuPanelW - kMenuPanelMargin - kSlotX;

// The menu map holds the address of each pointer, so a row's text can change while the map stays
// constant. The pointers lead into g_slotShown and must be set again whenever those strings are.
std::array<const char*, kReplaySlots> g_slotText{};
// The rows as shown: each slot's description fitted to the room.
std::array<std::string, kReplaySlots> g_slotShown{};

// The description as its row shows it, at most room pixels wide: a match's ("N: ... A a - b B, m:ss")
// has the wider of its two clubs' names give up its last word (or, of one word, abbreviated whole)
// until it fits, then the other's; any other text, or one still too wide, is cut at its end.
std::string FitReplayRow(const char* description, int32_t room) {
    std::string row = description;
    // Measured in the match fonts on the match's own page only.
    if (!InGameMenusUp() || MenuTextWidth(row.c_str()) <= room) return row;
    // Static, so the pattern is compiled once. Group 1 takes one or more number prefixes, 2 and 5
    // the club names, 3 and 4 the goals and 6 the clock: " 3:  3: North Town 2 - 1 South, 12:34"
    // yields "North Town", 2, 1, "South" and 12:34.
    static const std::regex kMatch(R"(^((?: *\d+: +)+)(.*\S) (\d+) - (\d+) (\S.*), (\d+:\d\d)$)");
    std::smatch m;
    if (std::regex_match(row, m, kMatch)) {
        std::string names[2] = {m[2].str(), m[5].str()};
        const std::string prefix = m[1].str(), score = " " + m[3].str() + " - " + m[4].str() + " ",
                          clock = ", " + m[6].str();
        const auto text = [&] { return prefix + names[0] + score + names[1] + clock; };
        while (MenuTextWidth(text().c_str()) > room) {
            // Chosen afresh on each round, since shortening one name may leave the other as the
            // wider; a tie goes to the first.
            const size_t wider = MenuTextWidth(names[0].c_str()) >= MenuTextWidth(names[1].c_str()) ? 0 : 1;
            size_t which = wider;
            std::string shorter = ShortenClubName(names[which]);
            // A name that comes back unchanged can give up nothing more, so the other is tried.
            // When neither changes the loop must stop, or it would never end; the cut below deals
            // with what is left.
            if (shorter == names[which]) {
                which = 1 - wider;
                shorter = ShortenClubName(names[which]);
                if (shorter == names[which]) break;
            }
            names[which] = shorter;
        }
        row = text();
    }
    // FitMenuText works on a plain character buffer, so the row is copied with its terminator and
    // the result read back up to the first zero.
    std::vector<char> cut(row.begin(), row.end());
    cut.push_back('\0');
    FitMenuText(cut.data(), room);
    return cut.data();
}

// The defaults let items without data or a handler, such as the closing one, leave those arguments
// out.
constexpr MenuMapItem Item(uint8_t kind, uint8_t type, uint8_t pass, int16_t x, int16_t y, int16_t w,
                           int16_t h, MenuMapData data = {.Number = 0}, MenuAreaHandler handler = nullptr) {
    return {kind, type, pass, x, y, w, h, data, handler};
}

// Stands directly before its slot's text in the map, so that each row gets its own colour.
constexpr MenuMapItem Colour(int slot) {
    return Item(kMapFontColour, kMapDataValue, kMapDrawingPass, 0, 0, 0, 0,
                {.Value = &ReplaySlotColour[size_t(slot)]});
}
constexpr MenuMapItem Slot(int slot) {
    return Item(kMapText, kMapDataStringPointer, kMapDrawingPass, kSlotX, int16_t(kSlotRow * (slot + 3)), 340,
                22, {.TextPointer = &g_slotText[size_t(slot)]}, ReplaySlotItem);
}

// The order carries meaning: alignment, colour and button style items come before the items they
// are meant for, and the Save text lies between its two buttons. Moving an item can change how its
// neighbours are drawn.
const MenuMapItem kReplayMenu[] = {
    Item(kMapTitle, kMapDataTextId, kMapStaticPass, 150, 26, 340, 22, {.Number = kTextReplay}),
    Item(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, {.Number = kLeftMiddle}),
    Colour(0),
    Slot(0),
    Colour(1),
    Slot(1),
    Colour(2),
    Slot(2),
    Colour(3),
    Slot(3),
    Colour(4),
    Slot(4),
    Colour(5),
    Slot(5),
    Colour(6),
    Slot(6),
    Colour(7),
    Slot(7),
    Colour(8),
    Slot(8),
    Colour(9),
    Slot(9),
    Item(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, {.Number = kCentreMiddle}),
    Item(kMapFontColour, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, {.Number = 0}),
    Item(kMapButtonStyle, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, {.Number = 1}),
    Item(kMapText, kMapDataTextId, kMapDrawingPass, 380, 364, 110, 30, {.Number = kTextQuit}, ReplayQuitItem),
    Item(kMapButtonStyle, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, {.Number = 0}),
    Item(kMapButton, kMapDataValue, kMapDrawingPass, 150, 364, 110, 30, {.Value = &ReplaySaveRaised}),
    Item(kMapText, kMapDataTextId, kMapDrawingPass, 150, 364, 110, 30, {.Number = kTextSave}, ReplaySaveItem),
    Item(kMapButton, kMapDataValue, kMapDrawingPass, 150, 364, 110, 30, {.Value = &ReplaySaveCovered}),
    Item(kMapEnd, kMapDataNone, 0, 0, 0, 0, 0),
};

// The match view's pointer where the menu's is.
void FollowPointer(const MenuEvent& e) {
    // The event gives the pointer relative to the item, so the item's own corner is added to get
    // the position on the page.
    MatchPointerX = static_cast<int16_t>(e.X + e.PointerX);
    MatchPointerY = static_cast<int16_t>(e.Y + e.PointerY);
}

} // namespace

int16_t ReplaySlotItem(const MenuEvent& e) {
    FollowPointer(e);
    // Undoes the row formula: a row at y = 130 gives 130 / 26 - 3 = 2.
    const int16_t slot = static_cast<int16_t>(e.Y / kSlotRow - 3);
    switch (e.Type) {
        case kMenuEnter:
        case kMenuLeave: return kMenuAnswerRedraw;
        case kMenuPress:
            if (!SlotInRange(slot)) return kMenuAnswerDefault;
            // Has to come before the new description is written. It puts the row pressed earlier
            // back to what its file holds, so only the latest choice shows the running match.
            ListReplaySlots();
            ReplaySlotColour[size_t(slot)] = kChosenColour;
            // A blank slot's header may have no magic, and SaveReplay copies the header as it is;
            // without this the saved file would be refused on loading.
            std::memcpy(ReplaySlotHeader[size_t(slot)].data(), kMagic, kReplayMagicSize);
            // Changes the header in memory only; the slot's file keeps its old replay until Save
            // is pressed.
            DescribeRunningMatch(slot, ReplayDescription(slot), kReplayDescriptionSize);
            ReplaySelectedSlot = slot;
            return kMenuAnswerRedraw;
        default: return kMenuAnswerDefault;
    }
}

int16_t ReplaySaveItem(const MenuEvent& e) {
    // A press with no row chosen does nothing and leaves the menu open.
    if (e.Type != kMenuPress || !SlotInRange(ReplaySelectedSlot)) return kMenuAnswerDefault;
    FollowPointer(e);
    InGameMenuId = -1;
    // The player sees the match again at once: the bar over it says what standard error says in full.
    if (!SaveReplay(ReplaySelectedSlot)) InfoBarMessage(GetText(kTextSaveFailed));
    return kMenuAnswerLeave;
}

// Leaves without saving. The description of a chosen row existed only in memory and is replaced
// when the slots are next listed.
int16_t ReplayQuitItem(const MenuEvent& e) {
    if (e.Type != kMenuPress) return kMenuAnswerDefault;
    FollowPointer(e);
    InGameMenuId = -1;
    return kMenuAnswerLeave;
}

void ReplaySaveMenu() {
    if (CurrentMenuEnvironment() != kInMatchEnvironment || MenuState() != kMenuStateReady) {
        std::printf("Warning: ReplaySaveMenu(): the match's menus are not up\n");
        return;
    }
    // Comes before the listing, so leftovers and damaged files are reported each time the menu
    // opens.
    CheckReplaySlots();
    SetMenuTraceScreen(kTraceReplaySave);
    TB_StartSetOfMenus();
    TB_MenuInit(kReplayMenu);
    for (int16_t slot = 0; slot < kReplaySlots; ++slot) ReplaySlotColour[size_t(slot)] = 0;
    ListReplaySlots();
    // Cleared before the first draw, so the menu opens with no row lit and the Save button
    // covered.
    ReplaySelectedSlot = -1;
    // The handlers change only the selection and the headers; each pass rebuilds row texts,
    // colours and button states from those two and then draws. The body runs before the first
    // test, so the menu is drawn at least once.
    do {
        // Each row its slot's description, as much of it as the panel holds.
        for (size_t slot = 0; slot < size_t(kReplaySlots); ++slot) {
            g_slotShown[slot] = FitReplayRow(ReplayDescription(int16_t(slot)), kRowRoom);
            // Taken after the assignment above, which may move the string's storage and leave the
            // old pointer dangling.
            g_slotText[slot] = g_slotShown[slot].c_str();
        }
        ReplaySlotColour.fill(0);
        const bool chosen = SlotInRange(ReplaySelectedSlot);
        if (chosen) ReplaySlotColour[size_t(ReplaySelectedSlot)] = kChosenColour;
        ReplaySaveRaised = chosen ? 1 : 0;
        ReplaySaveCovered = chosen ? 0 : 1;
        TB_MenuDraw();
    } while (TB_MenuLoop() != 1);
    TB_MenuUninit();
    TB_EndSetOfMenus();
    // A chosen slot lasts as long as the menu.
    ReplaySelectedSlot = -1;
}
