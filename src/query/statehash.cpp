/*
 * Reduces the game state to 64-bit hashes and logs them around saves and loads. One table of parts
 * drives both views: GameStateHash runs a single hasher through all of them, while GameStateParts
 * starts a fresh one for each. The logged save hashes the game after SaveGame returns. The logged
 * load cannot wait that long, because squad business changes the game before LoadGame returns, so
 * a day-process hook takes the hash midway and leaves it in two file-level variables.
 */
#include "query/statehash.h"

#include <array>
#include <cinttypes>
#include <concepts>
#include <cstring>
#include <type_traits>

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/smalltables.h"
#include "database/tactics.h"
#include "platform/debug.h"
#include "query/savegame.h"
#include "season/awards.h"
#include "season/calendar.h"
#include "season/clubnumbers.h"
#include "season/cups.h"
#include "season/european.h"
#include "season/finance.h"
#include "season/friendlies.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/nationalsquads.h"
#include "season/stadiums.h"
#include "season/staffmarket.h"
#include "season/textmess.h"
#include "season/training.h"
#include "season/transferlog.h"

namespace {

// The offset basis and prime of 64-bit FNV-1a. Both the hasher and Fnv1a64 use them, and hashes
// compare only between runs that share them.
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

// Integers go in as their little-endian bytes, whatever the host, so a hash means the same everywhere.
class StateHasher {
public:
    explicit StateHasher(uint64_t start = kFnvOffset) : hash_(start) {}
    uint64_t Hash() const { return hash_; }

    // The cast to unsigned gives a negative value a fixed bit pattern: an int16_t of -2 becomes
    // 0xFFFE and goes in as FE, then FF. The type's width counts too, so widening a field changes
    // the hash even when its value stays the same. A bool does not compile here, since
    // make_unsigned has no form for it.
    template <std::integral T> void Add(T value) {
        auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (size_t i = 0; i < sizeof(T); ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    }
    // Nested arrays unwind through this same overload until an integer or one of the structs below
    // is reached. No length is hashed, which works because the size is fixed by the type.
    template <typename T, size_t N> void Add(const std::array<T, N>& values) {
        for (const T& v : values) Add(v);
    }

    // The records of a few tables are structs: field by field, in their order.
    void Add(const SquadTrainingEntry& e) {
        // Going by field keeps padding bytes, whose values are unspecified, out of the hash. A
        // field added to one of these structs must be added to its overload as well, or two games
        // that differ in it would hash alike.
        Add(e.player);
        Add(e.appearances);
        Add(e.training);
    }
    void Add(const StadiumPlanEntry& e) {
        Add(e.style);
        Add(e.planned);
        Add(e.building);
    }
    void Add(const MonthAward& e) {
        Add(e.person);
        Add(e.club);
    }
    void Add(const JobApplicationEntry& e) {
        Add(e.club);
        Add(e.day);
        Add(e.accepted);
    }

private:
    // The XOR comes before the multiplication, as FNV-1a requires. The product wraps modulo 2^64,
    // which is well defined for unsigned integers.
    void Byte(uint8_t b) { hash_ = (hash_ ^ b) * kFnvPrime; }
    uint64_t hash_;
};

void AddCalendar(StateHasher& h) {
    const SeasonCalendarRecord& c = SeasonCalendar;
    // In the saved game's order.
    for (int16_t v : {c.Weekday, c.DayOfMonth, c.Month, c.Year, c.DayNo, c.DaysSinceLeagueStart,
                      c.FirstLeagueDay, c.Finalday})
        h.Add(v);
    // Added one by one, these go in at their own declared widths, where the list above holds
    // int16_t alone. PlayedNation and CupHolder belong to the same record but are parts of their
    // own in the table below.
    h.Add(c.DeadlineDay);
    h.Add(c.ReopenDay);
    h.Add(c.SeasonNumber);
    h.Add(c.PoolTax);
    h.Add(c.TxLevy);
    h.Add(c.InterestRate);
}

// A part's lambda captures nothing, so it converts to a plain function pointer and the whole table
// can be constexpr.
struct Part {
    const char* name;
    void (*add)(StateHasher&);
};

// The saved game's blocks in their order, then the permanent data's. The cup table is hashed unpacked:
// its packed form is only made for saving. The club on show is left out: it is the screens' and a load
// sets it afresh.
constexpr Part kParts[] = {
    {"DivisionList", [](StateHasher& h) { h.Add(DivisionList); }},
    {"TableOrder", [](StateHasher& h) { h.Add(TableOrder); }},
    {"PlayOffEntrants", [](StateHasher& h) { h.Add(PlayOffEntrants); }},
    {"PlayedNation", [](StateHasher& h) { h.Add(SeasonCalendar.PlayedNation); }},
    {"CupHolder", [](StateHasher& h) { h.Add(SeasonCalendar.CupHolder); }},
    {"EuropeanEntrants",
     [](StateHasher& h) {
         // The order of these three is part of the hash; swapping two of them would change it for
         // an unchanged game.
         h.Add(Entrants32);
         h.Add(Entrants64);
         h.Add(Entrants16);
     }},
    {"CupTable", [](StateHasher& h) { h.Add(CupTable); }},
    {"CupDrawFlags", [](StateHasher& h) { h.Add(CupDrawFlags); }},
    {"CupGroupTable", [](StateHasher& h) { h.Add(CupGroupTable); }},
    {"NationalSquad", [](StateHasher& h) { h.Add(NationalSquad); }},
    {"NationalTeam", [](StateHasher& h) { h.Add(NationalTeam); }},
    {"NationalCaptain", [](StateHasher& h) { h.Add(NationalCaptain); }},
    {"MoneyPool", [](StateHasher& h) { h.Add(MoneyPool); }},
    {"SeasonCalendar", AddCalendar},
    {"StaffMarket", [](StateHasher& h) { h.Add(StaffMarket); }},
    {"PlayerCounts",
     [](StateHasher& h) {
         // Parts that join several globals, like this one, report a difference in any of them
         // under one name.
         h.Add(FullPlayerCount);
         h.Add(PlayerTotal);
     }},
    {"HonoursRoll", [](StateHasher& h) { h.Add(HonoursRoll); }},
    {"FixtureTable", [](StateHasher& h) { h.Add(FixtureTable); }},
    {"ClubRecords", [](StateHasher& h) { h.Add(ClubRecords); }},
    {"PlayerRecords", [](StateHasher& h) { h.Add(PlayerRecords); }},
    {"LoanRecords", [](StateHasher& h) { h.Add(LoanRecords); }},
    {"InjuryRecords", [](StateHasher& h) { h.Add(InjuryRecords); }},
    {"BidInfoTable", [](StateHasher& h) { h.Add(BidInfoTable); }},
    {"ReserveRecords", [](StateHasher& h) { h.Add(ReserveRecords); }},
    {"ClubMap", [](StateHasher& h) { h.Add(ClubMap); }},
    {"ClubBidSlots", [](StateHasher& h) { h.Add(ClubBidSlots); }},
    {"NewsFilter", [](StateHasher& h) { h.Add(NewsFilter); }},
    {"ScreenStateWord", [](StateHasher& h) { h.Add(ScreenStateWord); }},
    {"ClubRankingList", [](StateHasher& h) { h.Add(ClubRankingList); }},
    {"TransferLog", [](StateHasher& h) { h.Add(TransferLog); }},
    {"SquadTrainingTable", [](StateHasher& h) { h.Add(SquadTrainingTable); }},
    {"ShortList", [](StateHasher& h) { h.Add(ShortList); }},
    {"CustomTactics",
     [](StateHasher& h) {
         h.Add(CustomTactics);
         h.Add(HumanTacticNumber);
         h.Add(HumanTacticOption);
     }},
    {"TrainingSlot", [](StateHasher& h) { h.Add(TrainingSlot); }},
    {"TeamTrainingPlan", [](StateHasher& h) { h.Add(TeamTrainingPlan); }},
    {"StadiumPlan", [](StateHasher& h) { h.Add(StadiumPlan); }},
    {"SetPieceChoice", [](StateHasher& h) { h.Add(SetPieceChoice); }},
    {"ChampLeagueGroups", [](StateHasher& h) { h.Add(ChampLeagueGroups); }},
    {"MonthAwardWinners", [](StateHasher& h) { h.Add(MonthAwardWinners); }},
    {"DivisionClubLists", [](StateHasher& h) { h.Add(DivisionClubLists); }},
    {"ManagerTypedName", [](StateHasher& h) { h.Add(ManagerTypedName); }},
    {"HumanBusiness",
     [](StateHasher& h) {
         h.Add(HumanOfferSlots);
         h.Add(HumanSalesPlayers);
         h.Add(HumanSalesClubs);
     }},
    {"TransferLogNext", [](StateHasher& h) { h.Add(TransferLogNext); }},
    {"StadiumPlannerState", [](StateHasher& h) { h.Add(StadiumPlannerState); }},
    {"CareerHistory", [](StateHasher& h) { h.Add(CareerHistory); }},
    {"JobApplication", [](StateHasher& h) { h.Add(JobApplication); }},
    {"AbilityProfileTable", [](StateHasher& h) { h.Add(AbilityProfileTable); }},
    {"PhysicalProfileTable", [](StateHasher& h) { h.Add(PhysicalProfileTable); }},
    {"PersonalityProfileTable", [](StateHasher& h) { h.Add(PersonalityProfileTable); }},
    {"AgeCurveTable", [](StateHasher& h) { h.Add(AgeCurveTable); }},
    {"StatCurveTable", [](StateHasher& h) { h.Add(StatCurveTable); }},
    {"PlayerPermRecords", [](StateHasher& h) { h.Add(PlayerPermRecords); }},
    {"ExtraPlayerRecords", [](StateHasher& h) { h.Add(ExtraPlayerRecords); }},
    {"SmallClubRecords", [](StateHasher& h) { h.Add(SmallClubRecords); }},
};

} // namespace

// The same folding as StateHasher, applied to raw bytes. An empty span returns the offset basis,
// not 0.
uint64_t Fnv1a64(std::span<const uint8_t> bytes) {
    uint64_t hash = kFnvOffset;
    for (uint8_t b : bytes) hash = (hash ^ b) * kFnvPrime;
    return hash;
}

uint64_t GameStateHash() {
    // The one hasher carries its value from part to part, so the order of the table matters as
    // well as the contents. Names are not hashed, so renaming a part leaves the result alone.
    StateHasher h;
    for (const Part& part : kParts) part.add(h);
    return h.Hash();
}

std::vector<StatePart> GameStateParts() {
    std::vector<StatePart> parts;
    for (const Part& part : kParts) {
        // A fresh hasher for each part keeps a difference in one from spreading to those after it,
        // so the names that differ between two games are just the parts that differ. The name is a
        // pointer to a string literal and stays valid after the call.
        StateHasher h;
        part.add(h);
        parts.push_back({part.name, h.Hash()});
    }
    return parts;
}

namespace {

// The hook has no way to return a value, so it leaves the hash here for LoadGameLogged. The flag
// is needed because any 64-bit number, 0 included, could be a real hash.
uint64_t g_loadedHash = 0;
bool g_loadedHashTaken = false;

void TakeLoadedHash(const char* process, int16_t argument) {
    // The hook is told of other processes too, and lets pass everything except the squad business
    // called with argument 0.
    if (std::strcmp(process, "ManageAllClubSquads") != 0 || argument != 0) return;
    g_loadedHash = GameStateHash();
    g_loadedHashTaken = true;
    // Removing itself after the first match keeps a later run of the same process from overwriting
    // the hash with that of a game already changed.
    SetDayProcessHook(nullptr);
}

} // namespace

int16_t SaveGameLogged(int16_t slot, SaveGameFinalStep finalStep) {
    const int16_t result = SaveGame(slot, finalStep);
    // The level is tested before the call so that the whole state is not hashed when nothing would
    // be logged. The format pads with zeros to 16 digits: 0x1f appears as 000000000000001f.
    if (result >= 0 && DebugLevel >= kStateHashLogLevel)
        Log(kStateHashLogLevel, "Saved slot %d: state hash %016" PRIx64 "\n", slot, GameStateHash());
    return result;
}

int16_t LoadGameLogged(int16_t slot) {
    // Below the log level the load runs directly and the hook is left untouched.
    if (DebugLevel < kStateHashLogLevel) return LoadGame(slot);
    // Every load runs the squad business of every club once its rebuilds are done: the hook sees the
    // game just before, as it was saved.
    g_loadedHashTaken = false;
    // The flag is cleared before the hook goes in, so a hash from an earlier load cannot be logged
    // for this one.
    SetDayProcessHook(TakeLoadedHash);
    const int16_t result = LoadGame(slot);
    // A load that fails early may never reach the squad business, leaving the hook in place; it
    // would then fire during a later day's play. When the hook has already removed itself, this
    // changes nothing.
    SetDayProcessHook(nullptr);
    // Both tests are needed: a failed load is not logged even if the hook ran, and a successful
    // one is logged only when a hash was taken.
    if (result >= 0 && g_loadedHashTaken)
        Log(kStateHashLogLevel, "Loaded slot %d: state hash %016" PRIx64 ", surname 0 \"%s\"\n", slot,
            g_loadedHash, TBX_GetSurnameString(0));
    return result;
}
