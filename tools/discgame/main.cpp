// discgame make GAME SCRATCH OUT: the saved game of the data disc, a new game of nation 0 on its first day
// with human manager 1 at a club under his typed name, made as the front end makes one (the nation,
// the game, the club, Contract Terms' Accept, the name, the start of play) and written by SaveGame
// into a slot of the scratch installation folder SCRATCH, then moved to OUT/save100 and OUT/perm100.
// discgame check GAME: loads slot 100 from GAME's data disc as the game does and checks it is the
// game made afresh. Exit code 0 on success, 2 for bad arguments (GAME no game folder, a scratch folder
// that holds GAME or OUT), 1 when the game cannot be made, saved or loaded.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/utf8.h"
#include "menus/exmenu.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "query/dates.h"
#include "query/nation.h"
#include "query/records.h"
#include "query/savegame.h"
#include "query/statehash.h"
#include "season/calendar.h"
#include "toolusage.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUsage[] = "usage: discgame make GAME SCRATCH OUT | discgame check GAME\n";
constexpr uint32_t kSeed = 1998;
// The club is the first that Select Team lists for this division.
constexpr int16_t kDivision = 1;
constexpr const char kManagerName[] = "Hartley";
// The slot the scratch folder's save goes to before it moves to the disc's names.
constexpr int16_t kScratchSlot = 1;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "discgame: %s\n", why.c_str());
    std::exit(1);
}

// The click handler of the set's item of this type at (x, y): the screen's own button.
MenuClickHandler ClickAt(const MenuItem* set, uint16_t type, int16_t x, int16_t y) {
    for (const MenuItem* item = set; item->type != kItemEnd; ++item)
        if (item->type == type && item->a == x && item->b == y && item->q.click != nullptr)
            return item->q.click;
    Fail("a screen has no item " + std::to_string(type) + " at " + std::to_string(x) + ", " +
         std::to_string(y));
}

int16_t FirstClubOfDivision(int16_t division) {
    for (int16_t club = 0; club < 250; ++club)
        if (TBX_GetClubDivision(club) == division && TBX_GetClubNation(club) == TBX_GetNation()) return club;
    Fail("division " + std::to_string(division) + " has no club");
}

// The front end's new game, screen by screen, without drawing them.
void MakeGame() {
    // The nation choice, and the surnames the dispatcher loads after it; then the game is made.
    TBX_SetNation(0);
    LoadSurnameTable();
    HeadlessNewGame(0, kSeed);

    // Select Team To Manage picks the club for manager 1; Contract Terms opens with every clause on.
    SelectingManager = 1;
    OfficeDivision = kDivision;
    ClubOnShow = FirstClubOfDivision(kDivision);
    ContractTermsMode = 0;
    PleaPosted = 0;
    const int16_t club = ClubOnShow;
    TBX_SetClubContractClause(club, 1);
    TBX_SetClubTrainingClause(club, 1);
    TBX_SetClubFinancialClause(club, 1);
    TBX_SetClubHiringClause(club, 1);
    TBX_SetClubStadiumClause(club, 1);
    TBX_SetClubTarrowbyClause(club, 1);
    ClickAt(ContractTermsScreen, kItemButton, 60, 400)(nullptr); // Accept
    if (MenuOption != 23 || TBX_FindHumanClub(1) != club) Fail("Accept did not give manager 1 the club");

    // The name typed, then the exit; the start of play follows the name screen.
    std::snprintf(ManagerTypedName.data(), ManagerTypedName.size(), "%s", kManagerName);
    ClickAt(ManagerNameScreen, kItemArea, 570, 436)(nullptr); // the exit tick
    if (MenuOption != 3 || std::strcmp(TBX_GetSurnameString(0), kManagerName) != 0)
        Fail("the name screen did not name the manager");
    CompleteNewGame();
}

// Moves a finished file into place; across file systems by a copy.
void MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) Fail("cannot write " + to.string() + ": " + ec.message());
    fs::remove(from, ec);
}

// A scratch installation folder over GAME's pak sets, so that the save touches none of GAME's slots.
void MakeScratchFolder(const fs::path& game, const fs::path& scratch) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    if (ec) Fail("cannot make " + scratch.string() + ": " + ec.message());
    for (const char* entry : {"pakfiles", "disc"}) {
        fs::create_directory_symlink(fs::absolute(game / entry), scratch / entry, ec);
        if (ec) Fail("cannot link " + (scratch / entry).string() + ": " + ec.message());
    }
}

[[noreturn]] void BadFolder(const std::string& why) {
    std::fprintf(stderr, "discgame: %s\n%s", why.c_str(), kUsage);
    std::exit(2);
}

// True when inner is folder or lies inside it.
bool Within(const fs::path& inner, const fs::path& folder) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(fs::absolute(inner), ec),
                   b = fs::weakly_canonical(fs::absolute(folder), ec);
    auto i = a.begin();
    for (auto j = b.begin(); j != b.end(); ++j, ++i) {
        if (j->empty()) continue;
        if (i == a.end() || *i != *j) return false;
    }
    return true;
}

// The folders are looked at before anything is made: GAME must be a game folder, and the scratch
// folder, which is cleared first, must hold neither GAME nor OUT.
void CheckGameFolder(const fs::path& game) {
    for (const char* entry : {"pakfiles", "disc"})
        if (!fs::is_directory(game / entry))
            BadFolder("'" + game.string() + "' is no game folder: it has no " + entry + "/");
}
void CheckScratchFolder(const fs::path& game, const fs::path& scratch, const fs::path& out) {
    for (const fs::path* kept : {&game, &out})
        if (Within(*kept, scratch))
            BadFolder("the scratch folder '" + scratch.string() + "' would take '" + kept->string() +
                      "' with it when it is cleared");
}

int Make(const fs::path& game, const fs::path& scratch, const fs::path& out) {
    CheckGameFolder(game);
    CheckScratchFolder(game, scratch, out);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) Fail("cannot make " + out.string() + ": " + ec.message());
    MakeScratchFolder(game, scratch);
    HeadlessStartUp(scratch.string());
    MakeGame();
    // SaveGame never writes slot 100: the game goes to a slot of the scratch folder, then moves.
    const int16_t saved = SaveGame(kScratchSlot);
    if (saved != kFileOk) Fail("SaveGame failed (" + std::to_string(saved) + ")");
    const std::string date = TBX_GetDateText();
    const std::string club = TBX_GetTeamName(TBX_GetClubTeamNumber(TBX_FindHumanClub(1)));
    HeadlessShutDown();
    const std::string slot = std::to_string(kScratchSlot);
    MoveFile(scratch / "SaveData" / ("save" + slot), out / "save100");
    MoveFile(scratch / "SaveData" / ("perm" + slot), out / "perm100");
    fs::remove_all(scratch, ec);
    PrintUtf8Line("disc game: " + club + ", manager " + kManagerName + ", " + date);
    return 0;
}

uint64_t g_loadedHash = 0;

void TakeLoadedHash(const char* process, int16_t argument) {
    if (std::strcmp(process, "ManageAllClubSquads") != 0 || argument != 0) return;
    g_loadedHash = GameStateHash();
    SetDayProcessHook(nullptr);
}

int Check(const fs::path& game) {
    CheckGameFolder(game);
    HeadlessStartUp(game.string());
    // The game made afresh, against which the disc's is held: as it was saved, before the squad
    // business that every load runs.
    MakeGame();
    const uint64_t made = GameStateHash();
    SetDayProcessHook(TakeLoadedHash);
    const int16_t loaded = LoadGame(kDiscSaveSlot);
    SetDayProcessHook(nullptr);
    if (loaded != kFileOk) Fail("slot 100 of the data disc does not load (" + std::to_string(loaded) + ")");
    if (g_loadedHash != made) Fail("slot 100 of the data disc is not the game that discgame makes");
    const int16_t club = TBX_FindHumanClub(1);
    if (SeasonCalendar.PlayedNation != 0 || SeasonCalendar.SeasonNumber != 0)
        Fail("the disc game is not of nation 0's first season");
    if (club < 0) Fail("manager 1 of the disc game has no club");
    if (std::strcmp(TBX_GetSurnameString(0), kManagerName) != 0)
        Fail(std::string("the disc game's manager is \"") + TBX_GetSurnameString(0) + "\"");
    PrintUtf8Line(std::string("disc game: slot 100 loads: ") + TBX_GetTeamName(TBX_GetClubTeamNumber(club)) +
                  ", manager " + TBX_GetSurnameString(0) + ", " + TBX_GetDateText());
    HeadlessShutDown();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CheckToolOptions("discgame", kUsage, argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
    std::fputs(kUsage, stderr);
    return 2;
}
