// Replay files: the replay ring of a running 3D match saved into one of ten slots in the game folder
// ("Replay%02d.sav"), listed by the in-game save menu and by the title's Replay screen, and loaded
// back for a playback of its own. A file is 386,924 bytes, little-endian:
//      0  the header: "RP01" and a 128-byte description, NUL-terminated
//    132  the ring's control block: u32 the file's seal, 892 zero bytes, i32 ReplayWriteIndex,
//         i32 ReplayFrameCount, 64 zero bytes, i32 the period length at saving time
//   1104  the match record, byte for byte
//   9674  the 750 frames of the ring, slot 0 first
// A save goes to a file beside the slot's and takes its place only when whole; a load is checked whole
// before anything of the match is touched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mq/sim/presentation.h"

// An event of the menu loop (mq/view/tbmenusys).
struct MenuEvent;

constexpr int16_t kReplaySlots = 10;
constexpr size_t kReplayMagicSize = 4;
constexpr size_t kReplayDescriptionSize = 128;
constexpr size_t kReplayHeaderSize = kReplayMagicSize + kReplayDescriptionSize;
constexpr size_t kReplayControlSize = 972;
// The FileSeal of every other byte of the file, in the first reserved word (0 in a file written before
// files carried one: such a file gets the checks alone).
constexpr size_t kReplayControlSeal = 0;
constexpr size_t kReplayControlWriteIndex = 896;
constexpr size_t kReplayControlFrameCount = 900;
constexpr size_t kReplayControlPeriodLength = 968;
constexpr size_t kReplayControlAt = kReplayHeaderSize;
constexpr size_t kReplayInfoAt = kReplayControlAt + kReplayControlSize;
constexpr size_t kReplayRingAt = 9674;
constexpr size_t kReplayFileSize = 386924;

// The header of each slot as last read or made: "RP01" and the description the lists show.
using ReplayHeader = std::array<uint8_t, kReplayHeaderSize>;
extern std::array<ReplayHeader, kReplaySlots> ReplaySlotHeader;
// The slot chosen in the save menu, -1 none; the slot the front end's replay list chose to play.
extern int16_t ReplaySelectedSlot;
extern int16_t ReplayLoadSlot;

// What LoadReplay answers.
enum : int32_t {
    kReplayLoaded = 0,
    kReplayNotOpened = -1,
    kReplayShortHeader = -2,
    kReplayBadContent = -3, // the tag, or any check of what the file holds
    kReplayShortControl = -4,
    kReplayShortInfo = -5,
    kReplayShortRing = -6,
};

// "Replay%02d.sav" of the slot (0 .. 9), in the game folder.
std::string ReplayFileName(int16_t slot);
// The description inside a slot's header.
char* ReplayDescription(int16_t slot);

// Every slot's header read again: a file's first 132 bytes (the tag is not looked at), "<Blank Slot>"
// for a missing or short one; then each description behind its list number, " 1: " .. "10: ".
void ListReplaySlots();
// "%2d: %s %d - %d %s, %d:%02d": the slot, the names, the score and the clock of the match as it
// stands (the live match behind a replay that shows).
void DescribeRunningMatch(int16_t slot, char* out, size_t size);
// The match clock in seconds as the clock caption shows it (GetMatchClockSeconds), at the live match's
// clock behind a replay.
uint32_t MatchClockSeconds();

// The slot's header, the ring's control block with the period length now, the match record and the
// ring (the slots beyond the frame count as zeros) into the slot's file. A file that cannot be written
// leaves the slot's old one in place and a warning naming it and why on standard error and in the log;
// false then. A new file in place whose folder cannot be flushed is saved, with a warning. A figure's frame
// past the end of its clip is saved as the clip's last, the frame the view draws (the clips' frame
// counts as ReplayClipFrames finds them, or as given).
bool SaveReplay(int16_t slot);
bool SaveReplay(int16_t slot, const std::array<int32_t, kMocapClips>& clipFrames);

// The slot's file into the replay ring, its control block and the match record. Nothing changes
// unless the whole file is sound: its parts whole, exactly one replay long, the tag, the ring's indices,
// a period length above 0, in every frame held the phase, the referee's state, each figure's clip
// and its frame in it, the camera's figure, and the record as the match takes it.
int32_t LoadReplay(int16_t slot);
// The same over a file's bytes, with the clips' frame counts to check the frames against.
// ReplayRefusal() then says what was wrong ("" when it loaded).
int32_t LoadReplayBytes(int16_t slot, std::span<const uint8_t> file,
                        const std::array<int32_t, kMocapClips>& clipFrames);
// The clips' frame counts: the loaded clips', else those their files in the pak sets make (0 for a
// clip with no file that could load).
std::array<int32_t, kMocapClips> ReplayClipFrames();
const char* ReplayRefusal();
// The seal of a replay file's bytes (its own word left out).
uint32_t ReplaySeal(std::span<const uint8_t> file);
// The front end's test of a slot: the file opens, its header reads whole, it starts "RP01" and it is
// exactly one replay long. The header read goes into header either way (zeros when none); why, when
// given, says what failed.
bool ReadCompleteReplayHeader(int16_t slot, ReplayHeader* header, std::string* why = nullptr);
// Before a list of the slots: a file that is there but is no whole replay (which the title's list shows
// as a blank slot) is named with why, and a new file that a save cut short left beside its slot is
// removed, both on standard error and in the log.
void CheckReplaySlots();

// The full view's entry of the match set-up: LoadReplay of ReplayLoadSlot, a refusal named on standard
// error and in the log. Its result stays in ReplayLoadResult, and ReplayLoadRefusal() says why.
int32_t LoadReplayFile();
extern int32_t ReplayLoadResult;
const char* ReplayLoadRefusal();

// The save menu of the replay bar, over the frozen match: the ten slots (a pressed one yellow and
// described as the running match), Save while one is chosen, and Quit. It runs in the 3D view's menu
// layer; where that is not up there is nothing to draw it on and it does nothing.
void ReplaySaveMenu();
// Its item handlers: each moves the match's pointer to where the menu's was.
int16_t ReplaySlotItem(const MenuEvent& event);
int16_t ReplaySaveItem(const MenuEvent& event);
int16_t ReplayQuitItem(const MenuEvent& event);
// The menu's colour of each slot's line (0 white, 8 yellow) and the two covers of Save: the raised
// button under it while a slot is chosen, the shaded one over it while none is.
extern std::array<int16_t, kReplaySlots> ReplaySlotColour;
extern int16_t ReplaySaveRaised;
extern int16_t ReplaySaveCovered;
