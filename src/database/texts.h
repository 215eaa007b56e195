// Texts by number: one signed 16-bit TextId space for the interface words, the players' names, the
// teams' names and the nationalities.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int16_t kPlayerTextBase = 2000;
constexpr int16_t kTeamTextBase = 12000;
constexpr int16_t kNationalityTextBase = 20000;

constexpr int kNationalityNameCount = 96;
extern const std::array<const char*, kNationalityNameCount> NationalityNames;

// Initial 0 is no initial, 1 .. 26 the letters A .. Z.
constexpr char kInitials[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Surname n is the zero-terminated text at byte 17 x n of the nation's surname block.
constexpr int kSurnameCount = 20000;
constexpr int kSurnameSize = 17;
constexpr size_t kSurnameTableSize = size_t{kSurnameCount} * kSurnameSize;
extern std::array<char, kSurnameTableSize> SurnameTable;

// Fills the SurnameTable from a block read whole (missing bytes become 0). Every entry is ended
// within its 17 bytes, whatever the block holds.
void FillSurnameTable(const uint8_t* data, size_t size);

// Reads "menus\names%d.ci" of the played nation whole through the pak files into the SurnameTable.
void LoadSurnameTable();

// The text of a TextId. Table texts stay valid; a name stays valid until the next name of its kind.
const char* GetText(int16_t id);

// The condition of the menu items that are always shown and always active.
int16_t ReturnTrue();
