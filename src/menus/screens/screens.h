// The management screens that the dispatcher runs: the front menu and the new game, the Manager's
// Office, the day advance with its Classified Results, and the saved-game slots.
// mainmenu holds the dispatcher and the screen of each MenuOption (ScreenSet).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "menus/exmenu.h"

// ---- Front menu and new game ----

extern const MenuItem FrontMenuScreen[];     // 36
extern const MenuItem NationChoiceScreen[];  // 1
extern const MenuItem SelectTeamScreen[];    // 5
extern const MenuItem ContractTermsScreen[]; // 6
extern const MenuItem ManagerNameScreen[];   // 23
extern int16_t SelectingManager;             // 1 .. 4, the human manager choosing a club
extern int16_t PleaPosted;
// The nation screen's animation frame, 0 .. 23.
extern int16_t NationFrame;

// ---- The Manager's Office ----

extern const MenuItem OfficeScreen[]; // 3
extern int16_t OfficeDivision;        // 0 .. 4
extern int16_t OfficeClubValid;
extern int16_t OfficeHumanPlaysToday;
extern int16_t OfficeGamesPlayed;
extern int16_t OfficeDivisionSize;
extern int16_t OfficeListRow;
// The division 0 .. 4 whose table holds the club, and its place there (0 top). A club in no division
// (a number outside the tables, or none at all) gives -1 for both.
int16_t FindClubDivision(int16_t club);
int16_t GetClubLeaguePlace(int16_t club);
// The Office's own club checks before "Go To Game": the squad, then the captain. Sets MenuOption and
// answers 6.
int16_t GoToGameChecks();

// ---- Day advance and the day screen ----

extern int16_t DayStopFlag;
extern int16_t ResultsLeftToOffice;
extern int32_t MatchesPlayedToday;
// The action of MenuOption 62 by DayAdvanceMode: 0 a day, 1 until the manager is needed, 2 the day of
// human manager 1's match.
void DoDayAdvance();
int16_t DoDayScreen();
int16_t OrdinalSuffixTextId(int16_t n);
// The preview of "Go To Game": 11 other fixtures of the division are shown, 12 kept.
constexpr int kPreviewFixtures = 12;
constexpr int kPreviewShown = 11;

// ---- Classified Results ----

extern const MenuItem ClassifiedResultsScreen[];
struct ResultPage {
    int8_t division; // 0 .. 4, 6 internationals, 7 friendlies, -1 a cup page or none
    int8_t cup;      // 0 .. 6, -1 none
    int8_t count;
    int8_t scroll;
};
constexpr int kResultPages = 14;
constexpr int kResultRows = 16;
constexpr int kResultListSize = 125;
extern std::array<std::array<ResultPage, kResultPages>, 2> ResultPageTable;
// A fixture's page key: its division page (0 .. 4, 6, 7) or cup, the other -1.
void ResultPageKey(int16_t fixture, int16_t* division, int16_t* cup);
// The cup name of cup c for the played nation.
int16_t CupNameTextId(int16_t cup);

// ---- Saved-game slots ----

extern const MenuItem SaveSlotsScreen[]; // 65 load, 66 save
constexpr int kSaveSlots = 10;
constexpr size_t kSlotNameSize = 50;
constexpr size_t kSlotDescriptionSize = 100;
constexpr size_t kSlotEntrySize = kSlotNameSize + 4 + kSlotDescriptionSize;
constexpr size_t kSaveDirectorySize = kSaveSlots * kSlotEntrySize;
static_assert(kSaveDirectorySize == 1540);
struct SaveDirectoryEntry {
    std::array<char, kSlotNameSize> name;
    uint32_t used;
    std::array<char, kSlotDescriptionSize> description;
};
extern std::array<SaveDirectoryEntry, kSaveSlots> SaveDirectory;
extern int16_t SaveSlot;
// 0 read; 1 no file; -1 .. -3 a name, flag or description short; -4 the close failed; -5 damaged (not
// the length of a directory, or its seal does not match). Where the file is missing or was not read
// whole and sound, every entry is made again from the slots' own files (a slot whose games loads is used
// and described by it) and standard error says so; SaveDirectoryProblem() says what was wrong. A
// directory that a save cut short left beside it is settled with the slots' files: a slot that holds
// the game the save wrote takes its new entry, written in place.
int16_t LoadSaveDirectory();
const std::string& SaveDirectoryProblem();
// What is wrong with a directory file's bytes that hold its ten entries ("" when nothing is): a file of
// the entries alone was written before directories were sealed; this build writes "END0" and the
// FileSeal of every byte before the seal after them.
const char* SaveDirectoryFault(const uint8_t* bytes, size_t size);
// 0 written; -1 open, -2 .. -4 a name, flag or description, -5 the close or the rename failed.
int16_t WriteSaveDirectory();
// Its two halves: the new directory written and flushed beside the old one (the same codes, the old
// one untouched), then put in its place (false when it cannot be, the new one removed).
int16_t WriteSaveDirectoryBeside();
bool PutSaveDirectoryInPlace();
// The entry's description of the game in play: "Season : 1998/1999 Date : <date> Manager : <name>";
// the same of a season's number, a date's text and a manager's name.
void DescribeSavedGame(SaveDirectoryEntry* entry);
void DescribeSavedGame(SaveDirectoryEntry* entry, int16_t season, const char* date, const char* manager);
// Saves the game in play into one of the ten slots under the name, with the directory read already:
// the new directory is written beside the old one first (nothing is touched when it cannot be), then
// the game's files, and the directory goes in place last. Wherever it fails, the slot's old game and
// its old entry (in SaveDirectory too) stay; for a game not saved, gameResult gets SaveGame's result and
// LastSaveFailure says where it stopped.
enum class SlotSave : uint8_t { Saved, DirectoryNotWritten, GameNotSaved };
SlotSave SaveIntoSlot(int16_t slot, const char* name, int16_t* gameResult = nullptr);
// The directory from a file's bytes, as LoadSaveDirectory reads it (its codes -1 .. -3 for a short
// file); the fuzz target and the tests read through it.
int16_t ParseSaveDirectory(const uint8_t* bytes, size_t size);
