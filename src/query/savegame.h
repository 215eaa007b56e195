// Saved games, their permanent data and exported teams: one container of length-prefixed blocks
// between a header and a trailer, whose block list is the layout of the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"

// Results of the file operations.
constexpr int16_t kFileOk = 0;
constexpr int16_t kFileOpenFailed = -1;
constexpr int16_t kFileReadWriteFailed = -2;
constexpr int16_t kFileCloseFailed = -3;
constexpr int16_t kPermFileFailed = -4;
constexpr int16_t kFileWrongFormat = -20;

// Results of reading a container; a positive result is the number of blocks the file lacks.
constexpr int16_t kBlockHeaderUnread = -1;
constexpr int16_t kBlockLengthUnread = -2;
constexpr int16_t kBlockDataUnread = -3;
constexpr int16_t kBlockTrailerUnread = -4;
constexpr int16_t kBlockBadSeal = -5; // the trailer's checksum does not match the bytes before it
constexpr int16_t kBlockBadMagic = -10;
constexpr int16_t kBlockTooMany = -11;
constexpr int16_t kBlockBadTotal = -12;
constexpr int16_t kBlockBadLength = -13;
constexpr int16_t kBlockBadTrailer = -14;
constexpr int16_t kBlockWrongKind = -20;

constexpr size_t kSaveHeaderSize = 16;
// The trailer: "END0", then the FileSeal of every byte before the seal (0 in a file written before
// files carried one).
constexpr size_t kSaveTrailerSize = 8;

// One block: its size, how its bytes are made from the game and how the game takes them back.
struct SaveBlock {
    uint32_t size;
    void (*write)(ByteWriter& out);
    void (*read)(ByteReader& in);
};
using SaveBlockList = std::span<const SaveBlock>;

extern const SaveBlockList SavedGameBlocks; // "SAV0", 79 blocks
extern const SaveBlockList PermanentBlocks; // "PRM0", 8 blocks
extern const SaveBlockList TeamBlocks;      // "TEM1", the exported team

// A file read but not yet given to the game: its bytes and where each block read lies in them.
struct StagedBlocks {
    std::vector<uint8_t> data;
    std::vector<size_t> offsets; // of each block read, in list order
    std::vector<size_t> sizes;
    std::span<const uint8_t> Block(size_t block) const;
};

// The bytes of a whole container holding the list's blocks as the game has them now.
std::vector<uint8_t> BuildDataBlockFile(SaveBlockList list, const char kind[4]);
// The container checked in file order, stopping at the first fault; the file's bytes go into staged
// (unless they are staged's own already).
int16_t ParseDataBlockFile(SaveBlockList list, std::span<const uint8_t> file, const char kind[4],
                           StagedBlocks& staged);
int16_t WriteDataBlockFile(SaveBlockList list, FILE* file, const char kind[4]);
int16_t ReadDataBlockFile(SaveBlockList list, FILE* file, const char kind[4], StagedBlocks& staged);

// Content checks of staged files: true when every count, index and text the game relies on holds.
bool IsSavedGameValid(const StagedBlocks& save, const StagedBlocks& perm);
bool IsPermanentDataValid(const StagedBlocks& perm, int32_t playerTotal);
bool IsExportedTeamValid(const StagedBlocks& team);
// What the last of those checks to fail refused ("" before any has).
const char* LastContentRefusal();
// Gives every staged block to the game, in list order.
void CommitBlocks(SaveBlockList list, const StagedBlocks& staged);

// Slot 100 is the game on the data disc: it is loaded from there and never saved.
constexpr int16_t kDiscSaveSlot = 100;

// A save whose last step is another file's (the slots' directory): the step runs once the new pair is
// in place and on the disc with the old one still aside, and when it fails the old pair comes back and
// the save fails.
using SaveGameFinalStep = bool (*)();
int16_t SaveGame(int16_t slot, SaveGameFinalStep finalStep = nullptr);
// A load that finds the slot's pair incomplete or mismatched takes the whole pair a save cut short
// left beside it (the old one while the new saved game was not in place, else the new one), puts it in
// place and says which on standard error and in the log.
int16_t LoadGame(int16_t slot);

// What a slot holds once what a save cut short left is put right.
enum class SlotState : uint8_t {
    Empty,              // no pair of the slot loads
    Whole,              // the pair in place loads, and no save's old pair lies beside it
    WholeWithOldBeside, // the pair in place loads beside an old pair: a save that finished untidied
    OldPutBack,         // a save cut short before its new game was in place: the old pair is back
    NewPutIn,           // a save cut short with no old pair to go back to: its new pair is put in
};
// The slot's files put right as a load would put them, without loading.
SlotState RecoverSlot(int16_t slot);
// The same, and an old pair left beside a pair that loads is removed, so that what lies aside during
// the next save is that save's own. A save does it first; the slots' directory before it writes.
SlotState SettleSlot(int16_t slot);
// What a slot's saved game says of itself, read from its files without giving it to the game: what the
// slots' directory describes a game by, for an entry that was lost.
struct SavedGameSummary {
    int16_t season = 0, weekday = 0, day = 0, month = 0, year = 0;
    int16_t team = -1;   // of human manager 1's club; -1 in a game without one
    std::string manager; // his name as the game shows it: as he typed it, cut to a surname
};
// The slot's files put right as a load would put them, and the game the slot holds then summed up;
// false when no pair of the slot loads.
bool SummariseSlotGame(int16_t slot, SavedGameSummary& summary);
int16_t SavePermFile(int16_t slot);
int16_t LoadPermFile(int16_t slot);
int16_t SaveTeamToFloppy();
int16_t LoadTeamFromFloppy(int16_t slot);

// The load of two files already read, from their checks to the rebuilds, with LoadGame's results.
int16_t LoadGameFromBytes(std::span<const uint8_t> save, std::span<const uint8_t> perm);
int16_t LoadTeamFromBytes(std::span<const uint8_t> team, int16_t slot);

// Recounts every club's league standing from the league fixtures played before today; each club's
// place is its place in the tables as they stand.
void RebuildLeagueStandings();
// The typed manager name as surname 0, cut to the surname's 16 characters.
void CopyTypedNameOverSurname0();

// Where the last failed SaveGame, SavePermFile or SaveTeamToFloppy stopped: which file, and which step
// of it (the result codes alone give -3 for a failed close and a failed rename both).
enum class SaveFile : uint8_t { SavedGame, Permanent, Team };
enum class SaveStep : uint8_t {
    None,     // nothing failed
    PackCups, // the cup table has more entries than the saved game has room for
    Open,
    Write,
    Close,
    SetAside,    // the slot's old file could not make way
    Rename,      // the finished file could not be put in place
    FlushFolder, // the folder's renames could not be flushed to the disc: the old pair is back
    Final,       // the step after both files failed: the old pair is back
};
struct SaveFailure {
    SaveFile file = SaveFile::SavedGame;
    SaveStep step = SaveStep::None;
    bool operator==(const SaveFailure&) const = default;
};
SaveFailure LastSaveFailure();

// Tests stop a save between its two files through the hook; null removes it.
using SaveGameHook = void (*)(int16_t slot);
void SetSaveGameHook(SaveGameHook hook);
