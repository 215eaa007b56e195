/*
 * Turns a text id into a string by the range it falls in, and fills the surname table that belongs
 * to the played nation. LoadSurnameTable reads the nation's file into a temporary block and
 * FillSurnameTable copies it into place, so the table has to be loaded again when the nation
 * changes.
 */
#include "database/texts.h"

#include <cstdio>
#include <cstring>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/texttable.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

const std::array<const char*, kNationalityNameCount> NationalityNames = {
    "English",       "Scottish",    "Italian",  "German",     "Spanish",     "Dutch",      "French",
    "Belgian",       "Norwegian",   "Swedish",  "Swiss",      "Turkish",     "Greek",      "Irish",
    "Danish",        "Portuguese",  "Ukranian", "Georgian",   "Russian",     "Croatian",   "Romanian",
    "Welsh",         "Austrian",    "Polish",   "Hungarian",  "Czechs",      "Bulgarian",  "Icelandic",
    "Slovenian",     "Yugoslavian", "Estonian", "Nirish",     "Liberian",    "Macedonian", "Bermudean",
    "Ugandan",       "Japanese",    "Angolan",  "Chinese",    "Argentinian", "Slovakian",  "Ghanaian",
    "Nigerian",      "Safrican",    "Tobagan",  "Israeli",    "Australian",  "Jamaican",   "Brazilian",
    "Finnish",       "Zimbabwean",  "Barbadan", "Zambian",    "Uruguayan",   "Costarican", "American",
    "Colombian",     "Algerian",    "Chilean",  "Canadian",   "Morrocan",    "Indian",     "Samoan",
    "Egyptian",      "Cameroonian", "Bosnian",  "Togoan",     "Newguinean",  "Skorean",    "Lithuanian",
    "Thai",          "Tajakistian", "Tunisian", "Albanian",   "Mexican",     "Malaysian",  "Senegalese",
    "Latvian",       "Indonesian",  "Kenyan",   "Moldovan",   "Peruvian",    "Gambian",    "Namibian",
    "Azerbaijanian", "Iranian",     "Bermudan", "Bolivian",   "Venezualan",  "Serbian",    "Egyption",
    "Ethiopian",     "Malawi",      "Sudanese", "Ecuadorian", "Paraguayan",
};

std::array<char, kSurnameTableSize> SurnameTable{};

namespace {

char g_emptyText[1];

} // namespace

void LoadSurnameTable() {
    char name[32];
    std::snprintf(name, sizeof(name), "menus\\names%d.ci", static_cast<int>(SeasonCalendar.PlayedNation));
    PakFileEntry* file = PakOpenFile(name);
    // A short file is the pak system's error.
    const auto size = static_cast<uint32_t>(kSurnameTableSize);
    // A temporary block is enough, since FillSurnameTable copies the bytes before it is freed.
    uint8_t* block = nullptr;
    AllocMem(&block, size, MemType::ManualFree);
    PakReadFile(block, 0, size, file);
    PakCloseFile(file);
    FillSurnameTable(block, size);
    FreeMem(&block);
}

// Null data leaves each surname empty, and bytes beyond the table's size are ignored.
void FillSurnameTable(const uint8_t* data, size_t size) {
    SurnameTable.fill(0);
    if (data) std::memcpy(SurnameTable.data(), data, size < kSurnameTableSize ? size : kSurnameTableSize);
    // Puts a zero at bytes 16, 33, 50 and so on, so a name that fills all 17 bytes is cut to 16
    // characters.
    for (size_t end = kSurnameSize - 1; end < kSurnameTableSize; end += kSurnameSize) SurnameTable[end] = 0;
}

// The bases are tested from the highest down, as each test relies on the ones before it: 12005 is
// team 5, while 11999 is still player 9999.
const char* GetText(int16_t id) {
    if (id >= kNationalityTextBase)
        return TBX_GetNationalityName(static_cast<int16_t>(id - kNationalityTextBase));
    if (id >= kTeamTextBase) return TBX_GetTeamName(static_cast<int16_t>(id - kTeamTextBase));
    if (id >= kPlayerTextBase) return TBX_GetPlayerName(static_cast<int16_t>(id - kPlayerTextBase));
    // Here id is at most 1999, within the table of 2022 entries.
    if (id >= 0) return InterfaceTexts[static_cast<size_t>(id)];
    g_emptyText[0] = 0;
    return g_emptyText;
}

int16_t ReturnTrue() {
    return 1;
}
