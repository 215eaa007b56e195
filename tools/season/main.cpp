// season --nation N --seed S --days D [--game DIR]: a new game with no human manager, played for D days
// through the front end's entry points; prints each cup's final, each finished season's titles and moves,
// the league tables, the money, the players out and the state hash. --load SLOT starts from a saved game
// instead, --save SLOT saves the game after the last day, --transfers lists the transfers of the run.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/texts.h"
#include "headless/census.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/utf8.h"
#include "host/files.h"
#include "menus/screens/screens.h"
#include "platform/random.h"
#include "query/savegame.h"
#include "report.h"
#include "toolusage.h"

namespace {

// Printed after the reason by BadArguments and handed to AnswerToolHelp. The ranges it states are
// enforced by the constants below and by the limits in Parse, so a change to one needs the other.
constexpr const char kUsage[] =
    "usage: season --nation N --seed S --days D [--game DIR] [--save SLOT] [--transfers]\n"
    "       season --load SLOT --seed S --days D [--game DIR] [--save SLOT] [--transfers]\n"
    "  Creates a new game of nation N (0 or 1) with no human manager, the random generator seeded\n"
    "  with S (0 to 4294967295), plays D days (0 to 36500) and prints each division's table, the\n"
    "  money (the pool, the league clubs' balances, their total and the pool's rates), the clubs\n"
    "  (managers, caretakers, player-managers and clubs without one; staff posts under contract; the\n"
    "  places of the grounds), the players out (injured, ill, absent, suspended, on loan, out of\n"
    "  contract) and a closing line with the date and the hash of the game state. At each turn of\n"
    "  the season it prints a line per division of the season just finished: its champions and\n"
    "  runners-up, the clubs promoted and relegated and its play-off's entrants and winner. On the\n"
    "  day a cup's final is decided it prints the cup (0 to 6), the season, the winner and the\n"
    "  runner-up. After a season's lines comes its World line, the league as the season left it\n"
    "  before anyone retired or left: \"World <yyyy>/<yy>: league players <P>, per club <mean> min\n"
    "  <n> max <x>, 23 to 30 <k>, under 16 <u>, without a goalkeeper <g>, with one <o1>, mean age\n"
    "  <a>, aged 21 or less <y>, at overseas <o>, without a club <f>, managers <m>, caretakers <c>,\n"
    "  player-managers <q>, best eleven division 1 <b1> division <last> <bl>, division 1 goals a\n"
    "  match <d1>\": the players of the league clubs (managers aside; a loanee where he plays), the\n"
    "  fewest and the most at one club, the clubs holding 23 to 30, with fewer than 16, with no\n"
    "  goalkeeper and with one, the players' mean age and those aged 21 or less, the players at\n"
    "  overseas clubs (club 252) and with no club (255), the clubs run by a manager, a caretaker or\n"
    "  a player-manager, the mean over the clubs of the top and the lowest division of their eleven\n"
    "  best players' quality (each player's stats weighted as the team picker weighs them for his\n"
    "  position, 0 to 100) and the top division's goals a league match; the divisions are the lists\n"
    "  the season was played in. Names are printed in UTF-8.\n"
    "  --load SLOT  starts from the saved game of the slot (0 to 32767) instead of a new game; the\n"
    "               nation is the saved game's, and S seeds the random generator, whose state a\n"
    "               saved game does not hold. Slot 100 is the data disc's saved game. It first\n"
    "               prints \"Loaded slot <n>: state hash <16 hex digits>\": the game as it was\n"
    "               saved, hashed before the squad business that every load runs.\n"
    "  --save SLOT  saves the game to the slot after the last day (slot 100 is never written); a\n"
    "               slot 0 to 9 is entered in SaveData/index.dat too, so that Continue Game lists it.\n"
    "  --transfers  prints before the tables a line per transfer of the run, in the order of the\n"
    "               transfer log: \"Transfer: <day> <month> <year>: <surname> <seller> -> <buyer>\n"
    "               <fee>\" (\"reserves\", \"no club\" or \"overseas\" for a player without a club, the\n"
    "               fee 0 for a free transfer), then \"Transfers: <n>, free <f>, loans started <l>,\n"
    "               fees <sum>\".\n"
    "  --game DIR   the game folder (its pakfiles/, disc/ and floppy/, and SaveData/ for the saved\n"
    "               games); by default the folder game/ beside the folder that holds this program\n"
    "               (build/game/ for build/tools/season).\n"
    "  Exit code 0 on success, 2 for bad arguments, 1 for an error of the game or its data, a failed\n"
    "  load or save, a report that could not be written, or --load or --save while a copy of the\n"
    "  game uses the folder's saved games.\n";

// The largest int16_t: the slot is cast to that type for the load and save calls, and this limit
// keeps the cast exact.
constexpr long long kMaxSlot = 32767;

constexpr long kMaxDays = 36500;
constexpr int kMaxNation = 1;

// A number of -1, or an empty game folder, means "not given". Valid values start at 0, so the mark
// cannot clash with one; seed is a long long so that both -1 and 4294967295 fit.
struct Arguments {
    int nation = -1;
    long long seed = -1;
    long days = -1;
    std::string game;
    int load = -1;
    int save = -1;
    bool transfers = false;
};

// Ends the process with code 2. It is reached only from Parse and Number, before the game
// environment is started, so there is nothing to shut down.
[[noreturn]] void BadArguments(const char* why) {
    std::fprintf(stderr, "season: %s\n%s", why, kUsage);
    std::exit(2);
}

// A whole decimal number within lo .. hi, else the arguments are bad.
long long Number(const char* text, long long lo, long long hi, const char* what) {
    long long value = 0;
    // ToolNumber does both the reading and the range check; on failure BadArguments does not
    // return, so value is good once the next line is reached.
    if (!ToolNumber(text, lo, hi, value))
        BadArguments((std::string("bad ") + what + " '" + text + "'").c_str());
    return value;
}

// Checks each option as it is read and the combinations at the end, when the order in which they
// were given no longer matters. Whatever it returns has passed these checks, and main and
// SaveAndEnter rely on that without testing again.
Arguments Parse(int argc, char** argv) {
    Arguments a;
    // Has to come before the loop, which knows no help option and would refuse one as unknown.
    AnswerToolHelp(kUsage, argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--transfers") {
            if (a.transfers) BadArguments("repeated option '--transfers'");
            a.transfers = true;
            continue;
        }
        // Tested before the value is looked for, so a misspelt option at the very end is reported
        // as unknown and not as lacking a value.
        const bool known = option == "--nation" || option == "--seed" || option == "--days" ||
                           option == "--load" || option == "--save" || option == "--game";
        if (!known) BadArguments(("unknown option '" + option + "'").c_str());
        if (i + 1 >= argc) BadArguments(("'" + option + "' needs a value").c_str());
        const char* value = argv[++i];
        // Each branch passes whether its field is already set. "--days 0 --days 5" is refused too,
        // since the first 0 already counts as given.
        auto once = [&option](bool given) {
            if (given) BadArguments(("repeated option '" + option + "'").c_str());
        };
        if (option == "--nation") {
            once(a.nation >= 0);
            a.nation = static_cast<int>(Number(value, 0, kMaxNation, "nation"));
        } else if (option == "--seed") {
            once(a.seed >= 0);
            a.seed = Number(value, 0, 0xFFFFFFFFLL, "seed");
        } else if (option == "--days") {
            once(a.days >= 0);
            a.days = static_cast<long>(Number(value, 0, kMaxDays, "days"));
        } else if (option == "--load") {
            once(a.load >= 0);
            a.load = static_cast<int>(Number(value, 0, kMaxSlot, "slot"));
        } else if (option == "--save") {
            once(a.save >= 0);
            a.save = static_cast<int>(Number(value, 0, kMaxSlot, "slot"));
            // Only saving is barred here; --load accepts the same slot.
            if (a.save == kDiscSaveSlot) BadArguments("slot 100 is the data disc's and is never written");
        } else {
            once(!a.game.empty());
            // An empty string is the mark for "not given", so accepting one would quietly select
            // the default folder.
            if (value[0] == '\0') BadArguments("'--game' needs a folder");
            a.game = value;
        }
    }
    // A loaded game brings its own nation, so giving one as well is refused, while seed and days
    // are needed either way. The nation is needed only for a new game.
    if (a.load >= 0) {
        if (a.nation >= 0) BadArguments("--load takes the nation from the saved game");
        if (a.seed < 0 || a.days < 0) BadArguments("--load, --seed and --days are needed");
    } else if (a.nation < 0 || a.seed < 0 || a.days < 0) {
        BadArguments("--nation, --seed and --days are needed");
    }
    if (a.game.empty()) {
        a.game = DefaultGameFolder();
    } else if (!std::filesystem::is_directory(a.game)) {
        BadArguments(("no game folder '" + a.game + "'").c_str());
    }
    return a;
}

// Puts LoadGame's result code into words. A code without a case gets the plain "failed";
// FileFailed prints the number beside it, so it can still be told apart.
std::string LoadFailure(int16_t result) {
    switch (result) {
        case kFileOpenFailed: return "the file could not be opened";
        case kFileReadWriteFailed: return "a read failed";
        case kFileCloseFailed: return "the file could not be closed";
        case kPermFileFailed: return "its permanent data failed";
        case kFileWrongFormat: return "wrong format";
        default: return "failed";
    }
}

// Words the failure that the save code remembers, which is more exact than the result code alone.
// Call it straight after the failed save, before another save can replace that record.
std::string SaveFailureText() {
    const SaveFailure failure = LastSaveFailure();
    const std::string file =
        failure.file == SaveFile::Permanent ? "the permanent data file" : "the saved game's file";
    switch (failure.step) {
        case SaveStep::PackCups: return "the cup table does not fit in a saved game";
        case SaveStep::Open: return file + " could not be opened";
        case SaveStep::Write: return "a write to " + file + " failed";
        case SaveStep::Close: return file + " could not be closed";
        // Here the file meant is the slot's old one being moved out of the way, not the new one
        // being written, so the general file wording does not fit.
        case SaveStep::SetAside:
            return failure.file == SaveFile::Permanent
                       ? "the slot's old permanent data file could not be moved aside"
                       : "the slot's old saved game could not be moved aside";
        case SaveStep::Rename: return file + " could not be renamed into place";
        case SaveStep::FlushFolder: return "the renames could not be flushed to the disc";
        case SaveStep::Final: return "the step after both files failed; the slot holds its old game";
        // No step recorded: leaves the switch for the general text below.
        case SaveStep::None: break;
    }
    return "failed";
}

// Shuts the game environment down itself, because the exit skips the call at the end of main. The
// reason comes in as a finished string, so it is worked out before the shutdown starts.
[[noreturn]] void FileFailed(const char* what, int slot, const std::string& why, int16_t result) {
    std::fprintf(stderr, "season: %s slot %d failed: %s (%d)\n", what, slot, why.c_str(), result);
    HeadlessShutDown();
    std::exit(1);
}

// Slots 0 .. 9 are the program's own: their game is entered in the directory too, as the program's
// own save does it, so that Continue lists it. A directory that cannot be read is left as it is rather
// than rewritten without the other slots' entries.
void SaveAndEnter(const Arguments& a) {
    const auto slot = static_cast<int16_t>(a.save);
    // Higher slots have no entry in the directory: slot 12, for example, gets its files but is not
    // listed by Continue.
    if (slot >= kSaveSlots) {
        HostMakeDirectory("SaveData");
        const int16_t saved = SaveGame(slot);
        if (saved != kFileOk) FileFailed("saving", a.save, SaveFailureText(), saved);
        return;
    }
    // Checked before anything is saved, so an unreadable directory ends the run with the slot
    // untouched.
    if (LoadSaveDirectory() < 0) {
        std::fprintf(stderr, "season: SaveData/index.dat cannot be read; slot %d is not saved\n", a.save);
        HeadlessShutDown();
        std::exit(1);
    }
    char name[kSlotNameSize];
    // The entry's title records how the game was made, such as "season --seed 7 --days 365";
    // snprintf cuts it to the name's size if it is longer.
    std::snprintf(name, sizeof name, "season --seed %lld --days %ld", a.seed, a.days);
    int16_t saved = kFileOk;
    // No case runs into the next: the first returns and the other two end the process. saved
    // receives the result code that is printed when the game itself could not be saved.
    switch (SaveIntoSlot(slot, name, &saved)) {
        case SlotSave::Saved: return;
        case SlotSave::DirectoryNotWritten:
            std::fprintf(stderr, "season: SaveData/index.dat could not be written; slot %d is not saved\n",
                         a.save);
            HeadlessShutDown();
            std::exit(1);
        case SlotSave::GameNotSaved: FileFailed("saving", a.save, SaveFailureText(), saved);
    }
}

} // namespace

// The order matters: arguments are checked before the game starts, the watchers are set before the
// first day, the save comes before the report, and the report is printed while the game state
// still exists.
int main(int argc, char** argv) {
    const Arguments a = Parse(argc, argv);
    HeadlessStartUp(a.game);
    // A load may put a slot's files right and a save writes them: not under a copy of the game using them.
    if (std::string error; (a.load >= 0 || a.save >= 0) && !HostLockSaveFolder(error)) {
        std::fprintf(stderr, "season: %s\n", error.c_str());
        HeadlessShutDown();
        return 1;
    }
    if (a.load >= 0) {
        // Seeded ahead of the load because a saved game holds no random state; whatever the load
        // draws then follows from S as well.
        SeedGameRandom(static_cast<uint32_t>(a.seed));
        // Must precede LoadGame: the hash printed by LoadedLine is of the game as saved, before
        // the squad business that is part of the load.
        WatchLoadedGame();
        const int16_t loaded = LoadGame(static_cast<int16_t>(a.load));
        if (loaded != kFileOk) FileFailed("loading", a.load, LoadFailure(loaded), loaded);
        PrintUtf8Line(LoadedLine(static_cast<int16_t>(a.load)));
    } else {
        // The new game takes the seed itself, so this path needs no separate seeding.
        HeadlessNewGame(static_cast<int8_t>(a.nation), static_cast<uint32_t>(a.seed));
        HeadlessStartOfPlay();
    }
    if (a.transfers) {
        // The players' names, which the front end reads once the nation is chosen.
        LoadSurnameTable();
        // Set after the game is loaded or created and before a day is played, so that the list
        // covers this run.
        WatchTransfers();
    }
    WatchSeasonEnds();
    // With 0 days nothing is played, and the report shows the game as it was loaded or created.
    for (long day = 0; day < a.days; ++day) {
        // Both values are taken before the day is played, because the day may change them. If it
        // turns season 3 into 4, a final decided that day is still printed under 3, and the
        // difference in numbers triggers the season's lines.
        const int16_t season = SeasonCalendar.SeasonNumber;
        // The winners before the day, against which CupFinalLines can tell which finals the day
        // decided.
        const CupWinners cups = CurrentCupWinners();
        HeadlessPlayDay();
        for (const std::string& line : CupFinalLines(cups, season)) PrintUtf8Line(line);
        if (SeasonCalendar.SeasonNumber != season) {
            for (const std::string& line : SeasonEndLines()) PrintUtf8Line(line);
            WorldCensus census;
            // The World line is left out when no census is to be had, while the season's other
            // lines are printed regardless.
            if (TakeSeasonEndCensus(census)) PrintUtf8Line(WorldLine(census));
        }
    }
    // A failed save ends the process here with code 1, so the transfers and tables below are not
    // printed; the lines from the days played are.
    if (a.save >= 0) SaveAndEnter(a);

    if (a.transfers)
        for (const std::string& line : TransferLines()) PrintUtf8Line(line);
    // Asks the game for the number of divisions, as it depends on the game being played.
    for (int16_t d = 0; d < TBX_GetNumDivisions(); ++d) PrintUtf8Line(DivisionLine(d));
    PrintUtf8Line(MoneyLine());
    PrintUtf8Line(ClubsLine());
    PrintUtf8Line(PlayersLine());
    // Printed after the save, so its hash describes the state at the very end of the run.
    PrintUtf8Line(ClosingLine());
    // A report that never reached its reader (a full disc, a closed pipe) is a failed run.
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    // Copied at once, since the calls made during the shutdown may overwrite errno before the
    // message is printed.
    const int writeError = errno;
    HeadlessShutDown();
    // Output is buffered, so a write error may show only at the flush; the stream's error flag
    // also covers earlier writes. The message goes to stderr because stdout has failed.
    if (!written) {
        std::fprintf(stderr, "season: the report could not be written: %s\n", std::strerror(writeError));
        return 1;
    }
    return 0;
}
