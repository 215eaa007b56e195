// The cup competitions: the draws, the ties and their fixtures, the groups and the prizes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/competitions.h"

// Per cup, round and place: entry 0 the place's club, entries 1 .. 3 the other clubs that may still
// take it while it is not settled; kCupTableEmpty is empty. Places 2k and 2k + 1 are tie k, the club
// of 2k at home in a single match and a first leg; a round of groups uses runs of three or four places.
constexpr int kCupPlaces = 250;
constexpr int kCupPlaceEntries = 4;
constexpr uint16_t kCupTableEmpty = 0xFFFF;
using CupPlace = std::array<uint16_t, kCupPlaceEntries>;
using CupRound = std::array<CupPlace, kCupPlaces>;
extern std::array<std::array<CupRound, kCupRounds>, kCupTableCups> CupTable;

// Per nation and cup the whole prize of its final; the same for every nation.
extern const std::array<std::array<uint32_t, kCupTableCups>, kCupRuleNations> CupPrizeTable;

// Every entry of every cup empty, as the season's fixtures are laid out.
void ClearCupTable();
// Every day after the day number has moved on: the draws and the fixtures due.
void DoDailyCupWork();

// What the match day leaves in its result globals for the tie of a just-played cup match: the goals of
// its home and away club, over both legs after a second leg with away goals counting double when the
// totals are level.
struct CupTieScore {
    int32_t home;
    int32_t away;
};
CupTieScore CupTieScoreOfMatch();
// Settles the tie of a just-played cup fixture: the loser leaves the cup, the winner goes on (or wins
// the final, its honours and prizes), a level tie is replayed. cupBase is 5 + 16 x cup, honour 9 + 2 x cup,
// legBase the first code of the fixture's leg (cupBase, or cupBase + 8 for a second leg or replay).
void CupTieResult(int16_t fixture, int16_t cupBase, int16_t cup, int16_t honour, int16_t legBase);
// Places 0 .. n - 1 of the round get clubs drawn among those whose CupDrawFlags entry is 0; a draw that
// runs out of them leaves the places after it empty.
void DrawCupClubs(int16_t n, int16_t round, int16_t cup);
// Inserts the cup fixture days from today (the league start's count), on the first day from it on on
// which neither club has a competitive fixture the day before, the day itself or the day after: their
// league matches there are moved to a later day, any other competitive match pushes the tie two days on.
// A tie that finds no such day before the table's last day is a data error. The fixture displaces both
// clubs' friendlies of its day.
void ArrangeCupFixture(int16_t home, int16_t away, int16_t days, int16_t round, int16_t secondLeg,
                       int16_t cup, int16_t cupBase16);
// Takes the club out of every entry of rounds round .. 7 of the cup, the later entries moving up.
void RemoveClubFromCup(int16_t round, int16_t club, int16_t cup);
// Makes the fixture of the round's tie of the winner's place once both its places are settled.
void AdvanceCupWinner(int16_t round, int16_t club, int16_t cup, int16_t legBase16);
// The played result of the fixture of CupGroupTable club i at home to club j into the group table; a
// fixture not played yet adds nothing, a missing one ends the run.
void AddCupGroupResult(int16_t i, int16_t j, int16_t code);
void SwapCupGroupEntries(int16_t i, int16_t j);
// Judges the run of places first .. first + size - 1 of the round as a group of its clubs, over their
// matches of the code: the CupGroupTable holds them in table order after it.
void JudgeCupGroup(int16_t cup, int16_t round, int16_t first, int16_t size, int16_t code);

// The saved form of the CupTable: 1792 groups of 32 entries (cup, round, 32 groups of 8 places; the last
// group of a round holds places 248 and 249 only). Entry k of place 8g + j is bit 4j + k of a group.
constexpr int kCupGroups = kCupTableCups * kCupRounds * 32;
constexpr int kPackedCupPresenceWords = kCupGroups / 32;
constexpr int kPackedCupMasks = 160;
constexpr int kPackedCupEntries = 800;
struct PackedCupTableRecord {
    std::array<uint8_t, kPackedCupEntries> entries;         // low bytes of the non-empty entries
    std::array<uint32_t, kPackedCupMasks> masks;            // per group with an entry, its mask
    std::array<uint32_t, kPackedCupPresenceWords> presence; // bit i: group i holds an entry
};
extern PackedCupTableRecord PackedCupTable;

// False, leaving the packed form as it was, when the table holds more groups or entries than it has room for.
bool PackCupTable();
// True when unpacking stays inside the packed form and the places of the table, and every entry it
// gives is a club.
bool IsPackedCupTableValid(const PackedCupTableRecord& packed);
// The exact reverse of the packing; the packed form must be valid.
void UnpackCupTable();

// Per cup and club: 0 when the club may be drawn in the draw being made. Saved.
extern std::array<std::array<uint8_t, 250>, kCupTableCups> CupDrawFlags;
// The working table of the group being judged: club, points, goal difference, goals for. Saved.
using CupGroupEntry = std::array<uint8_t, 4>;
constexpr size_t kGroupClub = 0;
constexpr size_t kGroupPoints = 1;
constexpr size_t kGroupDifference = 2; // two's complement
constexpr size_t kGroupGoals = 3;
constexpr uint8_t kNoGroupClub = 0xFF;
extern std::array<CupGroupEntry, 4> CupGroupTable;
// The first four groups of the latest round of groups of four, club numbers in place order; 0xFFFF
// empty. Saved.
extern std::array<std::array<uint16_t, 4>, 4> ChampLeagueGroups;
