#include "query/savegame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/smalltables.h"
#include "database/tactics.h"
#include "database/teamnames.h"
#include "database/teamnumbers.h"
#include "database/texts.h"
#include "host/files.h"
#include "platform/checksum.h"
#include "platform/debug.h"
#include "platform/poll.h"
#include "platform/startup.h"
#include "season/awards.h"
#include "season/calendar.h"
#include "season/clubform.h"
#include "season/clubnumbers.h"
#include "season/clubsquads.h"
#include "season/cups.h"
#include "season/european.h"
#include "season/finance.h"
#include "season/friendlies.h"
#include "season/honours.h"
#include "season/injuries.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/nationalsquads.h"
#include "season/stadiums.h"
#include "season/staffmarket.h"
#include "season/textmess.h"
#include "season/training.h"
#include "season/transferlog.h"

namespace {

constexpr const char kModule[] = "savegame";

// Every value goes to the file little-endian, one field after another.
void Put(ByteWriter& w, uint8_t v) {
    w.U8(v);
}
void Put(ByteWriter& w, int8_t v) {
    w.U8(static_cast<uint8_t>(v));
}
void Put(ByteWriter& w, uint16_t v) {
    w.U16(v);
}
void Put(ByteWriter& w, int16_t v) {
    w.U16(static_cast<uint16_t>(v));
}
void Put(ByteWriter& w, uint32_t v) {
    w.U32(v);
}
void Put(ByteWriter& w, int32_t v) {
    w.U32(static_cast<uint32_t>(v));
}
void Put(ByteWriter& w, const SquadTrainingEntry& e) {
    w.U16(e.player);
    w.U16(e.appearances);
    w.U16(e.training);
}
void Put(ByteWriter& w, const MonthAward& e) {
    Put(w, e.person);
    w.U16(e.club);
}
void Put(ByteWriter& w, const StadiumPlanEntry& e) {
    Put(w, e.style);
    Put(w, e.planned);
    Put(w, e.building);
}
void Put(ByteWriter& w, const JobApplicationEntry& e) {
    Put(w, e.club);
    Put(w, e.day);
    Put(w, e.accepted);
}
template <typename T, size_t N> void Put(ByteWriter& w, const std::array<T, N>& a) {
    // Byte records are their own layout.
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, char>) {
        w.Bytes(a.data(), N);
    } else {
        for (const T& e : a) Put(w, e);
    }
}

void Get(ByteReader& r, uint8_t& v) {
    v = r.U8();
}
void Get(ByteReader& r, int8_t& v) {
    v = static_cast<int8_t>(r.U8());
}
void Get(ByteReader& r, uint16_t& v) {
    v = r.U16();
}
void Get(ByteReader& r, int16_t& v) {
    v = r.S16();
}
void Get(ByteReader& r, uint32_t& v) {
    v = r.U32();
}
void Get(ByteReader& r, int32_t& v) {
    v = r.S32();
}
void Get(ByteReader& r, SquadTrainingEntry& e) {
    e.player = r.U16();
    e.appearances = r.U16();
    e.training = r.U16();
}
void Get(ByteReader& r, MonthAward& e) {
    Get(r, e.person);
    e.club = r.U16();
}
void Get(ByteReader& r, StadiumPlanEntry& e) {
    Get(r, e.style);
    Get(r, e.planned);
    Get(r, e.building);
}
void Get(ByteReader& r, JobApplicationEntry& e) {
    Get(r, e.club);
    Get(r, e.day);
    Get(r, e.accepted);
}
template <typename T, size_t N> void Get(ByteReader& r, std::array<T, N>& a) {
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, char>) {
        r.Bytes(a.data(), N);
    } else {
        for (T& e : a) Get(r, e);
    }
}

// The bytes a value takes in the file.
template <typename T> struct WireSize {
    static_assert(std::is_integral_v<T>);
    static constexpr size_t value = sizeof(T);
};
template <typename T, size_t N> struct WireSize<std::array<T, N>> {
    static constexpr size_t value = N * WireSize<T>::value;
};
template <> struct WireSize<SquadTrainingEntry> { static constexpr size_t value = 6; };
template <> struct WireSize<MonthAward> { static constexpr size_t value = 4; };
template <> struct WireSize<StadiumPlanEntry> { static constexpr size_t value = 6; };
template <> struct WireSize<JobApplicationEntry> { static constexpr size_t value = 6; };

// A block that is one object of the game, of the size the file gives it.
#define TB_BLOCK(bytes, object)                                                                              \
    SaveBlock {                                                                                              \
        bytes,                                                                                               \
            [](ByteWriter& w) {                                                                              \
                static_assert(WireSize<std::remove_cvref_t<decltype(object)>>::value == (bytes));            \
                Put(w, object);                                                                              \
            },                                                                                               \
            [](ByteReader& r) { Get(r, object); }                                                            \
    }

constexpr SaveBlock kSavedGame[] = {
    TB_BLOCK(144, DivisionList),
    TB_BLOCK(144, TableOrder),
    TB_BLOCK(20, PlayOffEntrants),
    TB_BLOCK(1, SeasonCalendar.PlayedNation),
    TB_BLOCK(32, Entrants32),
    TB_BLOCK(1, SeasonCalendar.CupHolder[1]),
    TB_BLOCK(64, Entrants64),
    TB_BLOCK(1, SeasonCalendar.CupHolder[0]),
    TB_BLOCK(16, Entrants16),
    TB_BLOCK(1, SeasonCalendar.CupHolder[2]),
    TB_BLOCK(800, PackedCupTable.entries), // 10
    TB_BLOCK(640, PackedCupTable.masks),
    TB_BLOCK(224, PackedCupTable.presence),
    TB_BLOCK(1750, CupDrawFlags),
    TB_BLOCK(16, CupGroupTable),
    TB_BLOCK(1536, NationalSquad),
    TB_BLOCK(1024, NationalTeam),
    TB_BLOCK(64, NationalCaptain),
    TB_BLOCK(4, MoneyPool),
    TB_BLOCK(2, SeasonCalendar.Weekday),
    TB_BLOCK(2, SeasonCalendar.DayOfMonth), // 20
    TB_BLOCK(2, SeasonCalendar.Month),
    TB_BLOCK(2, SeasonCalendar.Year),
    TB_BLOCK(2, SeasonCalendar.DayNo),
    TB_BLOCK(2, SeasonCalendar.DaysSinceLeagueStart),
    TB_BLOCK(2, SeasonCalendar.FirstLeagueDay),
    TB_BLOCK(2, SeasonCalendar.Finalday),
    TB_BLOCK(2, SeasonCalendar.DeadlineDay[0]),
    TB_BLOCK(2, SeasonCalendar.DeadlineDay[1]),
    TB_BLOCK(2, SeasonCalendar.DeadlineDay[2]),
    TB_BLOCK(2, SeasonCalendar.ReopenDay[0]), // 30
    TB_BLOCK(2, SeasonCalendar.ReopenDay[1]),
    TB_BLOCK(2, SeasonCalendar.ReopenDay[2]),
    TB_BLOCK(2, SeasonCalendar.SeasonNumber),
    // The pool tax with the byte that follows it in the game's memory: the holder of cup 5 again.
    SaveBlock{2,
              [](ByteWriter& w) {
                  Put(w, SeasonCalendar.PoolTax);
                  Put(w, SeasonCalendar.CupHolder[1]);
              },
              [](ByteReader& r) {
                  Get(r, SeasonCalendar.PoolTax);
                  Get(r, SeasonCalendar.CupHolder[1]);
              }},
    TB_BLOCK(1, SeasonCalendar.TxLevy),
    TB_BLOCK(1, SeasonCalendar.InterestRate),
    TB_BLOCK(92, StaffMarket),
    TB_BLOCK(2, FullPlayerCount),
    TB_BLOCK(2, PlayerTotal),
    TB_BLOCK(8900, HonoursRoll), // 40
    TB_BLOCK(693600, FixtureTable),
    TB_BLOCK(503766, ClubRecords),
    TB_BLOCK(336000, PlayerRecords),
    TB_BLOCK(800, LoanRecords),
    TB_BLOCK(1600, InjuryRecords),
    TB_BLOCK(1200, BidInfoTable),
    TB_BLOCK(1200, ReserveRecords),
    TB_BLOCK(500, ClubMap),
    TB_BLOCK(8000, ClubBidSlots),
    TB_BLOCK(2, ClubOnShow), // 50
    TB_BLOCK(8, NewsFilter),
    TB_BLOCK(2, ScreenStateWord),
    TB_BLOCK(256, ClubRankingList),
    TB_BLOCK(160000, TransferLog),
    TB_BLOCK(192, SquadTrainingTable),
    TB_BLOCK(80, ShortList),
    TB_BLOCK(2640, CustomTactics),
    TB_BLOCK(2, HumanTacticNumber),
    TB_BLOCK(2, HumanTacticOption),
    TB_BLOCK(192, SquadTrainingTable), // 60: the same table once more
    TB_BLOCK(448, TrainingSlot),
    TB_BLOCK(14, TeamTrainingPlan),
    TB_BLOCK(96, StadiumPlan),
    TB_BLOCK(2, SetPieceChoice[0]),
    TB_BLOCK(2, SetPieceChoice[1]),
    TB_BLOCK(2, SetPieceChoice[2]),
    TB_BLOCK(2, SetPieceChoice[3]),
    TB_BLOCK(32, ChampLeagueGroups),
    TB_BLOCK(20, MonthAwardWinners),
    TB_BLOCK(240, DivisionClubLists), // 70
    TB_BLOCK(21, ManagerTypedName),
    TB_BLOCK(32, HumanOfferSlots),
    TB_BLOCK(1024, HumanSalesPlayers),
    TB_BLOCK(1024, HumanSalesClubs),
    TB_BLOCK(2, TransferLogNext),
    TB_BLOCK(12, StadiumPlannerState),
    TB_BLOCK(600000, CareerHistory),
    TB_BLOCK(24, JobApplication),
};

// Block 7 of the permanent data: 150 small-club slots, of which the table has 140; the rest of the room
// holds the job applications and the first 24 injury records.
constexpr int kPermInjuries = 24;
constexpr size_t kPermJobBytes = 4 * 6;
constexpr uint32_t kSmallClubBlock = 1800;
static_assert(kSmallClubSlots * kSmallClubRecordSize + kPermJobBytes + kPermInjuries * sizeof(InjuryRecord) ==
              kSmallClubBlock);

void WriteSmallClubBlock(ByteWriter& w) {
    Put(w, SmallClubRecords);
    Put(w, JobApplication);
    for (int i = 0; i < kPermInjuries; ++i) Put(w, InjuryRecords[static_cast<size_t>(i)]);
}
void ReadSmallClubBlock(ByteReader& r) {
    Get(r, SmallClubRecords);
    Get(r, JobApplication);
    for (int i = 0; i < kPermInjuries; ++i) Get(r, InjuryRecords[static_cast<size_t>(i)]);
}

constexpr SaveBlock kPermanent[] = {
    TB_BLOCK(2000, AbilityProfileTable),
    TB_BLOCK(1750, PhysicalProfileTable),
    TB_BLOCK(1750, PersonalityProfileTable),
    TB_BLOCK(1500, AgeCurveTable),
    TB_BLOCK(52000, StatCurveTable),
    TB_BLOCK(100000, PlayerPermRecords),
    TB_BLOCK(24000, ExtraPlayerRecords),
    SaveBlock{kSmallClubBlock, WriteSmallClubBlock, ReadSmallClubBlock},
};

constexpr SaveBlock kTeam[] = {
    TB_BLOCK(4199, ExportedTeam),
};

#undef TB_BLOCK

constexpr size_t DataBytes(std::span<const SaveBlock> list) {
    size_t sum = 0;
    for (const SaveBlock& b : list) sum += b.size;
    return sum;
}
constexpr size_t FileBytes(std::span<const SaveBlock> list) {
    return kSaveHeaderSize + 4 * list.size() + DataBytes(list) + kSaveTrailerSize;
}
static_assert(std::size(kSavedGame) == 79 && DataBytes(kSavedGame) == 2328551 &&
              FileBytes(kSavedGame) == 2328891);
static_assert(std::size(kPermanent) == 8 && DataBytes(kPermanent) == 184800 &&
              FileBytes(kPermanent) == 184856);
static_assert(DataBytes(kTeam) == 4199 && FileBytes(kTeam) == 4227);

// The blocks of the saved game that the checks read, by their place in the list.
enum SavedBlock : size_t {
    kBlockDivisionList = 0,
    kBlockTableOrder = 1,
    kBlockPlayOffEntrants = 2,
    kBlockPlayedNation = 3,
    kBlockEntrants32 = 4,
    kBlockHolder5 = 5,
    kBlockEntrants64 = 6,
    kBlockHolder4 = 7,
    kBlockEntrants16 = 8,
    kBlockHolder6 = 9,
    kBlockCupEntries = 10,
    kBlockCupMasks = 11,
    kBlockCupPresence = 12,
    kBlockNationalSquad = 15,
    kBlockNationalTeam = 16,
    kBlockNationalCaptain = 17,
    kBlockWeekday = 19,
    kBlockDayOfMonth = 20,
    kBlockMonth = 21,
    kBlockYear = 22,
    kBlockDayNo = 23,
    kBlockSeasonNumber = 33,
    kBlockPoolTax = 34,
    kBlockTxLevy = 35,
    kBlockStaffMarket = 37,
    kBlockFullPlayers = 38,
    kBlockPlayerTotal = 39,
    kBlockHonours = 40,
    kBlockFixtures = 41,
    kBlockClubs = 42,
    kBlockLoans = 44,
    kBlockInjuries = 45,
    kBlockBids = 46,
    kBlockReserves = 47,
    kBlockClubMap = 48,
    kBlockRanking = 53,
    kBlockTrainingTable = 55,
    kBlockShortList = 56,
    kBlockPlayers = 43,
    kBlockCustomTactics = 57,
    kBlockTactic = 58,
    kBlockTrainingTableAgain = 60,
    kBlockTrainingSlots = 61,
    kBlockTeamTrainingPlan = 62,
    kBlockStadiumPlans = 63,
    kBlockSetPieceChoice = 64,
    kBlockChampLeagueGroups = 68,
    kBlockMonthAwards = 69,
    kBlockDivisionClubLists = 70,
    kBlockTypedName = 71,
    kBlockHumanOffers = 72,
    kBlockHumanSalesPlayers = 73,
    kBlockHumanSalesClubs = 74,
    kBlockTransferLogNext = 75,
    kBlockStadiumPlannerState = 76,
    kBlockCareer = 77,
    kBlockJobApplications = 78,
};
constexpr size_t kPermBlockStatCurves = 4;
constexpr size_t kPermBlockPlayers = 5;
constexpr size_t kPermBlockExtraPlayers = 6;
constexpr size_t kPermBlockSmallClubs = 7;

SaveGameHook g_saveHook = nullptr;

constexpr const char kTeamFile[] = "a:\\SaveTeam";

} // namespace

const SaveBlockList SavedGameBlocks{kSavedGame};
const SaveBlockList PermanentBlocks{kPermanent};
const SaveBlockList TeamBlocks{kTeam};

std::span<const uint8_t> StagedBlocks::Block(size_t block) const {
    if (block >= offsets.size()) return {};
    return std::span<const uint8_t>(data).subspan(offsets[block], sizes[block]);
}

// ---------------------------------------------------------------------------------------------------
// The container.

namespace {

// One buffer for every file written: the saved game's 2.3 MB are not asked for again each time.
std::vector<uint8_t>& WriteBuffer() {
    static std::vector<uint8_t> bytes;
    return bytes;
}

void BuildInto(SaveBlockList list, const char kind[4], std::vector<uint8_t>& file) {
    if (file.size() != FileBytes(list)) file.resize(FileBytes(list));
    ByteWriter w(file);
    w.Bytes("DAT0", 4);
    w.Bytes(kind, 4);
    w.U32(static_cast<uint32_t>(4 * list.size() + DataBytes(list)));
    w.U16(static_cast<uint16_t>(list.size()));
    w.U16(0);
    for (const SaveBlock& block : list) {
        w.U32(block.size);
        size_t start = w.Position();
        block.write(w);
        if (w.Position() - start != block.size) ABORT(kModule, "BuildDataBlockFile(): a block left its size");
        Poll();
    }
    w.Bytes("END0", 4);
    if (w.Overflow() || w.Position() + 4 != file.size()) ABORT(kModule, "BuildDataBlockFile(): file size");
    w.U32(FileSeal(std::span<const uint8_t>(file).first(w.Position())));
}

} // namespace

std::vector<uint8_t> BuildDataBlockFile(SaveBlockList list, const char kind[4]) {
    std::vector<uint8_t> file;
    BuildInto(list, kind, file);
    return file;
}

int16_t ParseDataBlockFile(SaveBlockList list, std::span<const uint8_t> file, const char kind[4],
                           StagedBlocks& staged) {
    if (file.data() != staged.data.data()) staged.data.assign(file.begin(), file.end());
    staged.offsets.clear();
    staged.sizes.clear();
    ByteReader r(file);
    uint8_t header[kSaveHeaderSize];
    r.Bytes(header, sizeof header);
    if (r.Overflow()) return kBlockHeaderUnread;
    if (std::memcmp(header, "DAT0", 4) != 0) return kBlockBadMagic;
    if (std::memcmp(header + 4, kind, 4) != 0) return kBlockWrongKind;
    uint16_t count = GetU16LE(header + 12);
    if (count > list.size()) return kBlockTooMany;
    uint64_t expected = 4ull * count + DataBytes(list.first(count));
    if (GetU32LE(header + 8) != expected) return kBlockBadTotal;

    std::vector<size_t> offsets;
    for (size_t i = 0; i < count; ++i) {
        uint32_t length = r.U32();
        if (r.Overflow()) return kBlockLengthUnread;
        if (length != list[i].size) return kBlockBadLength;
        offsets.push_back(r.Position());
        r.Skip(length);
        if (r.Overflow()) return kBlockDataUnread;
        Poll();
    }
    uint8_t trailer[kSaveTrailerSize];
    r.Bytes(trailer, sizeof trailer);
    if (r.Overflow()) return kBlockTrailerUnread;
    if (std::memcmp(trailer, "END0", 4) != 0) return kBlockBadTrailer;
    // A file written before files carried a seal has 0 there, and gets the content checks alone.
    const uint32_t seal = GetU32LE(trailer + 4);
    if (seal != 0 && seal != FileSeal(file.first(r.Position() - 4))) return kBlockBadSeal;
    staged.offsets = std::move(offsets);
    for (size_t i = 0; i < count; ++i) staged.sizes.push_back(list[i].size);
    return static_cast<int16_t>(list.size() - count);
}

int16_t WriteDataBlockFile(SaveBlockList list, FILE* file, const char kind[4]) {
    std::vector<uint8_t>& bytes = WriteBuffer();
    BuildInto(list, kind, bytes);
    size_t at = 0;
    auto put = [&](size_t n) {
        bool whole = std::fwrite(bytes.data() + at, 1, n, file) == n;
        at += n;
        return whole;
    };
    if (!put(kSaveHeaderSize)) return -1;
    for (const SaveBlock& block : list) {
        if (!put(4)) return -2;
        if (!put(block.size)) return -3;
    }
    if (!put(kSaveTrailerSize)) return -4;
    return kFileOk;
}

int16_t ReadDataBlockFile(SaveBlockList list, FILE* file, const char kind[4], StagedBlocks& staged) {
    // Nothing past the list's own blocks is looked at, so no more than that is read. A buffer kept from
    // an earlier load of the kind is used again as it is.
    if (staged.data.size() != FileBytes(list)) staged.data.resize(FileBytes(list));
    size_t got = std::fread(staged.data.data(), 1, staged.data.size(), file);
    return ParseDataBlockFile(list, std::span<const uint8_t>(staged.data).first(got), kind, staged);
}

void CommitBlocks(SaveBlockList list, const StagedBlocks& staged) {
    for (size_t i = 0; i < staged.offsets.size() && i < list.size(); ++i) {
        ByteReader r(staged.Block(i));
        list[i].read(r);
    }
    // The blocks may have replaced player records whole.
    RebuildPlayerClubShadow();
}

// ---------------------------------------------------------------------------------------------------
// Content checks.

namespace {

constexpr uint32_t kFree16 = 0xFFFF;

// What the last content check refused, for the load to name with its file.
const char* g_refusal = "";

// A file whose content fails a check is of the wrong format; the load says which check.
bool Refuse(const char* what) {
    g_refusal = what;
    return false;
}

bool IsClubOrNone(uint32_t club, uint32_t none) {
    return club < static_cast<uint32_t>(kClubNumbers) || club == none;
}

// Every little-endian word of a block of words: a club number or the empty code.
bool ClubWords(std::span<const uint8_t> block, int stride, int at) {
    for (size_t i = static_cast<size_t>(at); i + 2 <= block.size(); i += static_cast<size_t>(stride))
        if (!IsClubOrNone(GetU16LE(&block[i]), kFree16)) return false;
    return true;
}
bool ClubBytes(std::span<const uint8_t> block) {
    for (uint8_t club : block)
        if (!IsClubOrNone(club, 0xFF)) return false;
    return true;
}
// Every word at the stride: a player number below the total, or the free code.
bool PlayerWords(std::span<const uint8_t> block, int stride, int32_t total) {
    for (size_t i = 0; i + 2 <= block.size(); i += static_cast<size_t>(stride)) {
        uint32_t player = GetU16LE(&block[i]);
        if (player != kFree16 && player >= static_cast<uint32_t>(total)) return false;
    }
    return true;
}
bool Terminated(std::span<const uint8_t> text) {
    return std::memchr(text.data(), 0, text.size()) != nullptr;
}
int16_t S16At(std::span<const uint8_t> block, size_t at = 0) {
    return static_cast<int16_t>(GetU16LE(&block[at]));
}

bool IsClubMapValid(std::span<const uint8_t> map) {
    std::array<bool, kClubRecordSlots> full{};
    std::array<bool, kSmallClubSlots> small{};
    for (int club = 0; club < kClubNumbers; ++club) {
        int entry = S16At(map, 2 * static_cast<size_t>(club));
        if (entry == -1) continue;
        bool* used = nullptr;
        if (entry >= 0 && entry < kClubRecordSlots)
            used = &full[static_cast<size_t>(entry)];
        else if (entry >= kSmallClubMapBase && entry < kSmallClubMapBase + kSmallClubSlots)
            used = &small[static_cast<size_t>(entry - kSmallClubMapBase)];
        // Two clubs on one record would share everything.
        if (used == nullptr || *used) return false;
        *used = true;
    }
    return true;
}

bool IsDateValid(const StagedBlocks& save) {
    int16_t weekday = S16At(save.Block(kBlockWeekday));
    int16_t day = S16At(save.Block(kBlockDayOfMonth));
    int16_t month = S16At(save.Block(kBlockMonth));
    int16_t year = S16At(save.Block(kBlockYear));
    int16_t dayNo = S16At(save.Block(kBlockDayNo));
    if (weekday < 0 || weekday >= kDaysPerWeek || month < 0 || month > 11 || dayNo < 0 ||
        dayNo > kNewSeasonDay)
        return false;
    int16_t length = MonthLengths[static_cast<size_t>(month)];
    if (month == 1 && IsLeapYear(year)) ++length;
    return day >= 1 && day <= length;
}

// Every season's titles and award clubs are clubs or none, and its award winners surnames or nobody.
bool IsHonoursRollValid(std::span<const uint8_t> roll) {
    constexpr int kTitleBytes = 2 * kHonoursTitleSlots + 1;
    for (size_t e = 0; e + kHonoursEntrySize <= roll.size(); e += kHonoursEntrySize) {
        std::span<const uint8_t> entry = roll.subspan(e, kHonoursEntrySize);
        if (!ClubBytes(entry.first(kTitleBytes))) return false;
        for (size_t d = 0; d < 5; ++d) {
            for (int clubAt : {kManagerOfYearClub, kPlayerOfYearClub, kYoungPlayerClub})
                if (!IsClubOrNone(GetU32LE(&entry[static_cast<size_t>(clubAt) + 4 * d]), kNoHonour))
                    return false;
            if (!IsClubOrNone(entry[static_cast<size_t>(kGoldenBootClub) + d], kNoHonour)) return false;
            for (int personAt :
                 {kManagerOfYearPerson, kPlayerOfYearPerson, kYoungPlayerPerson, kGoldenBootPerson}) {
                const auto person =
                    static_cast<int32_t>(GetU32LE(&entry[static_cast<size_t>(personAt) + 4 * d]));
                if (person != -1 && (person < 0 || person >= kSurnameCount)) return false;
            }
        }
    }
    return true;
}

// Days never fall, the empty records come last, and each used record's code and clubs are ones the
// season knows.
bool IsFixtureTableValid(std::span<const uint8_t> table) {
    int32_t lastDay = 0;
    for (int i = 0; i < kFixtureCount; ++i) {
        FixtureRecord f;
        std::memcpy(f.data(), &table[static_cast<size_t>(i) * kFixtureRecordSize], kFixtureRecordSize);
        auto day = static_cast<int32_t>(Read(f, FixtureBits::DayNo));
        if (day < lastDay) return false;
        lastDay = day;
        if (day == kEmptyFixtureDay) continue;
        auto comp = static_cast<int32_t>(Read(f, FixtureBits::Comp));
        if (comp > kCompSpecial) return false;
        uint32_t limit =
            comp == kCompSpecial ? static_cast<uint32_t>(kNations) : static_cast<uint32_t>(kClubNumbers);
        if (comp == kCompLeague || comp == kCompSpecial) {
            if (Read(f, FixtureBits::Home) >= limit || Read(f, FixtureBits::Away) >= limit) return false;
        }
    }
    return true;
}

bool AreSmallTablesValid(std::span<const uint8_t> injuries, std::span<const uint8_t> loans,
                         std::span<const uint8_t> bids, std::span<const uint8_t> reserves, int32_t total) {
    if (!PlayerWords(injuries, sizeof(InjuryRecord), total) ||
        !PlayerWords(loans, sizeof(LoanRecord), total) || !PlayerWords(bids, sizeof(BidInfo), total))
        return false;
    // The healing looks its kind up in the injury table.
    for (size_t i = 2; i < injuries.size(); i += sizeof(InjuryRecord))
        if (injuries[i] >= kInjuryTypes) return false;
    for (size_t i = 0; i + sizeof(ReserveRecord) <= reserves.size(); i += sizeof(ReserveRecord)) {
        uint32_t player = (GetU32LE(&reserves[i]) >> 8) & 0xFFFFFu;
        if (player != 0xFFFFFu && player >= static_cast<uint32_t>(total)) return false;
    }
    return true;
}

// Every entry of a table of three signed words holds each word within its range.
bool WordsInRanges(std::span<const uint8_t> table,
                   std::initializer_list<std::pair<int16_t, int16_t>> ranges) {
    const size_t stride = 2 * ranges.size();
    for (size_t at = 0; at + stride <= table.size(); at += stride) {
        size_t word = at;
        for (const auto& [lo, hi] : ranges) {
            const int16_t value = S16At(table, word);
            if (value < lo || value > hi) return false;
            word += 2;
        }
    }
    return true;
}

// Planned styles -1 .. 7, places 0 .. 31 (what a stand's field holds); applications with a decision day
// -1 .. 365 and an answer -1 .. 1.
bool AreStadiumPlansValid(std::span<const uint8_t> plans) {
    return WordsInRanges(plans, {{-1, 7}, {0, 31}, {0, 31}});
}
bool AreJobApplicationsValid(std::span<const uint8_t> applications) {
    return WordsInRanges(applications, {{-1, kClubNumbers - 1}, {-1, kNewSeasonDay - 1}, {-1, 1}});
}

bool IsPackedCupValid(const StagedBlocks& save) {
    PackedCupTableRecord packed;
    ByteReader entries(save.Block(kBlockCupEntries));
    ByteReader masks(save.Block(kBlockCupMasks));
    ByteReader presence(save.Block(kBlockCupPresence));
    Get(entries, packed.entries);
    Get(masks, packed.masks);
    Get(presence, packed.presence);
    return IsPackedCupTableValid(packed);
}

} // namespace

namespace {

// What block 7 of the permanent data holds of the saved game's tables: the job applications, then
// the first injury records.
std::span<const uint8_t> PermJobApplications(const StagedBlocks& perm) {
    return perm.Block(kPermBlockSmallClubs).subspan(kSmallClubSlots * kSmallClubRecordSize, kPermJobBytes);
}
std::span<const uint8_t> PermInjuries(const StagedBlocks& perm) {
    return perm.Block(kPermBlockSmallClubs).subspan(kSmallClubSlots * kSmallClubRecordSize + kPermJobBytes);
}

bool SameBytes(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

bool IsPermanentDataValid(const StagedBlocks& perm, int32_t playerTotal) {
    if (perm.offsets.size() != PermanentBlocks.size()) return Refuse("permanent block count");
    if (!ClubWords(PermJobApplications(perm), 6, 0) ||
        !PlayerWords(PermInjuries(perm), sizeof(InjuryRecord), playerTotal))
        return Refuse("club or player of the permanent data");
    if (const char* fault = StatCurveFault(perm.Block(kPermBlockStatCurves))) return Refuse(fault);
    return true;
}

bool IsSavedGameValid(const StagedBlocks& save, const StagedBlocks& perm) {
    if (save.offsets.size() != SavedGameBlocks.size()) return Refuse("block count");
    auto nation = static_cast<int8_t>(save.Block(kBlockPlayedNation)[0]);
    if (nation < 0 || nation >= kTeamTableNations) return Refuse("played nation");

    int32_t full = GetU16LE(save.Block(kBlockFullPlayers).data());
    int32_t total = GetU16LE(save.Block(kBlockPlayerTotal).data());
    if (full > kMaxFullPlayers || total > kMaxPlayers || full > total || total - full > kMaxExtraPlayers)
        return Refuse("player counts");
    if (!IsClubMapValid(save.Block(kBlockClubMap))) return Refuse("club map");
    if (!AreSmallTablesValid(save.Block(kBlockInjuries), save.Block(kBlockLoans), save.Block(kBlockBids),
                             save.Block(kBlockReserves), total))
        return Refuse("player of the injuries, loans, bids or reserves, or injury kind");
    if (GetU16LE(save.Block(kBlockTransferLogNext).data()) > kTransferLogRecords)
        return Refuse("transfer log index");
    if (!Terminated(save.Block(kBlockTypedName))) return Refuse("manager's name");

    // The other numbers the game uses to find its way: clubs, players, dates and the tactic.
    for (size_t b : {kBlockDivisionList, kBlockTableOrder, kBlockPlayOffEntrants, kBlockEntrants32,
                     kBlockHolder5, kBlockEntrants64, kBlockHolder4, kBlockEntrants16, kBlockHolder6})
        if (!ClubBytes(save.Block(b))) return Refuse("club of the tables, play-offs or European cups");
    // A European entrant or holder is a club with a team: the cups draw it into their fixtures.
    for (size_t b :
         {kBlockEntrants32, kBlockHolder5, kBlockEntrants64, kBlockHolder4, kBlockEntrants16, kBlockHolder6})
        for (uint8_t club : save.Block(b))
            if (club != 0xFF && TeamTable[static_cast<size_t>(nation)][club] == kNoTeam)
                return Refuse("European club without a team");
    {
        int onMarket = 0;
        for (uint8_t flag : save.Block(kBlockStaffMarket)) {
            if (flag > 1) return Refuse("staff market flag");
            onMarket += flag;
        }
        if (onMarket != kStaffOnMarket) return Refuse("staff market count");
    }
    if (!IsClubOrNone(save.Block(kBlockPoolTax)[1], 0xFF)) return Refuse("cup holder");
    if (!IsHonoursRollValid(save.Block(kBlockHonours))) return Refuse("club or surname of the honours");
    // The pool's rates only ever move between these.
    const auto poolTax = static_cast<int8_t>(save.Block(kBlockPoolTax)[0]);
    const auto txLevy = static_cast<int8_t>(save.Block(kBlockTxLevy)[0]);
    if (poolTax < kPoolTaxLowest || poolTax > kRatesHighest) return Refuse("pool tax");
    if (txLevy < kTxLevyLowest || txLevy > kRatesHighest) return Refuse("transfer levy");
    // The tables are sorted from these each day up to the last league day: each division's row holds
    // all its clubs.
    std::span<const uint8_t> divisions = save.Block(kBlockDivisionList);
    for (int d = 0; d < kLeagueDivisions; ++d) {
        int clubs = ClubsPerDivision[static_cast<size_t>(nation)][static_cast<size_t>(d)].clubs;
        for (int i = 0; i < clubs; ++i)
            if (divisions[static_cast<size_t>(d * kTableRowSize + i)] == kNoTableClub)
                return Refuse("division list");
    }
    // The tables are taken as saved (a new season keeps the last one's order until its first day's
    // sort): each division's row holds its clubs, each once, and nothing after them.
    {
        std::span<const uint8_t> tables = save.Block(kBlockTableOrder);
        std::array<bool, 256> listed{};
        for (int d = 0; d < kLeagueDivisions; ++d) {
            const int clubs = ClubsPerDivision[static_cast<size_t>(nation)][static_cast<size_t>(d)].clubs;
            for (int i = 0; i < kTableRowSize; ++i) {
                const uint8_t club = tables[static_cast<size_t>(d * kTableRowSize + i)];
                if ((club == kNoTableClub) != (i >= clubs) || (club != kNoTableClub && listed[club]))
                    return Refuse("table order");
                if (club != kNoTableClub) listed[club] = true;
            }
        }
    }
    if (!IsPackedCupValid(save)) return Refuse("cup table");
    if (!IsDateValid(save)) return Refuse("date");
    if (!IsFixtureTableValid(save.Block(kBlockFixtures))) return Refuse("fixture table");
    for (size_t b : std::initializer_list<size_t>{
             kBlockNationalSquad, kBlockNationalTeam, kBlockNationalCaptain, kBlockShortList,
             kBlockHumanOffers, kBlockHumanSalesPlayers, kBlockSetPieceChoice, kBlockSetPieceChoice + 1,
             kBlockSetPieceChoice + 2, kBlockSetPieceChoice + 3})
        if (!PlayerWords(save.Block(b), 2, total)) return Refuse("player of the squads and lists");
    if (!PlayerWords(save.Block(kBlockTrainingTable), 6, total) ||
        !PlayerWords(save.Block(kBlockTrainingTableAgain), 6, total) ||
        !PlayerWords(save.Block(kBlockTrainingSlots), 14, total))
        return Refuse("player of the training tables");
    if (!PlayerWords(save.Block(kBlockCareer), sizeof(CareerHistoryEntry), total))
        return Refuse("player of the career history");
    for (size_t b : {kBlockRanking, kBlockDivisionClubLists, kBlockHumanSalesClubs, kBlockChampLeagueGroups})
        if (!ClubWords(save.Block(b), 2, 0)) return Refuse("club of the club lists");
    if (!ClubWords(save.Block(kBlockMonthAwards), 4, 2) ||
        !ClubWords(save.Block(kBlockJobApplications), 6, 0))
        return Refuse("club of the awards or job applications");
    if (!AreJobApplicationsValid(save.Block(kBlockJobApplications))) return Refuse("job application");
    if (!AreStadiumPlansValid(save.Block(kBlockStadiumPlans))) return Refuse("stadium plan");
    {
        // The daily training and the screen's bars run on these as shares of 100.
        std::array<uint8_t, kTeamTrainingPlanSize> plan{};
        ByteReader r(save.Block(kBlockTeamTrainingPlan));
        Get(r, plan);
        if (!IsTeamTrainingPlanValid(plan)) return Refuse("team training plan");
        // The planner's styles index its picture tables.
        std::array<int16_t, 2 + kStands> planner{};
        ByteReader p(save.Block(kBlockStadiumPlannerState));
        Get(p, planner);
        if (!IsStadiumPlannerStateValid(planner)) return Refuse("stadium planner style");
    }
    int16_t tactic = S16At(save.Block(kBlockTactic));
    if (tactic < 0 || tactic > kLastTacticNumber) return Refuse("tactic");

    // A custom tactic the manager made is played as it stands.
    for (int t = 0; t < kCustomTacticCount; ++t) {
        TacticRecord record;
        std::memcpy(record.data(), save.Block(kBlockCustomTactics).data() + t * kTacticRecordSize,
                    kTacticRecordSize);
        int entry = 0;
        if (!CustomTacticEmpty(record) && TacticRecordFault(record, &entry) != nullptr)
            return Refuse("custom tactic");
    }

    if (!IsPermanentDataValid(perm, total)) return false;
    int32_t player = 0;
    if (const char* fault = PlayerRowFault(save.Block(kBlockPlayers), perm.Block(kPermBlockExtraPlayers),
                                           perm.Block(kPermBlockPlayers), full, total, &player))
        return Refuse(fault);
    // Both files hold these tables: the permanent data of another game (or of another day) differs.
    std::span<const uint8_t> injuries =
        save.Block(kBlockInjuries).first(kPermInjuries * sizeof(InjuryRecord));
    if (!SameBytes(save.Block(kBlockJobApplications), PermJobApplications(perm)) ||
        !SameBytes(injuries, PermInjuries(perm)))
        return Refuse("pair: the permanent data is not the saved game's");
    return true;
}

const char* LastContentRefusal() {
    return g_refusal;
}

bool IsExportedTeamValid(const StagedBlocks& team) {
    if (team.offsets.size() != TeamBlocks.size())
        return Refuse("player, tactic or name of the exported team");
    std::span<const uint8_t> t = team.Block(0);
    for (int k = 0; k < kExportedShirts; ++k) {
        std::span<const uint8_t> info = t.subspan(static_cast<size_t>(k) * kPlayerInfoSize, kPlayerInfoSize);
        if (!Terminated(info.subspan(kPlayerInfoName, kPlayerInfoNameSize)))
            return Refuse("player, tactic or name of the exported team");
        if (info[kPlayerInfoType] > 13) return Refuse("player, tactic or name of the exported team");
        // Skin, hair colour and hair style pick a texture each; the other two words are -1.
        for (size_t look : {0, 2, 6})
            if (GetU16LE(&info[kPlayerInfoLook + look]) > 7)
                return Refuse("player, tactic or name of the exported team");
        int16_t position = S16At(info, kPlayerInfoPosition);
        int16_t shirt = S16At(info, kPlayerInfoShirt);
        if (position < 0 || position > 13 || shirt < 0 || shirt > kExportedShirts)
            return Refuse("player, tactic or name of the exported team");
    }
    int16_t tactic = S16At(t, kExportedTactic);
    int16_t teamNumber = S16At(t, kExportedTeamNumber);
    if (tactic < 0 || tactic > kLastTacticNumber)
        return Refuse("player, tactic or name of the exported team");
    if (teamNumber < 0 || teamNumber >= kTeamNameCount)
        return Refuse("player, tactic or name of the exported team");
    if (!Terminated(t.subspan(kExportedTeamName, kExportedTeamNameSize)))
        return Refuse("player, tactic or name of the exported team");
    // The friendly plays the chosen tactic, and its side may switch to any other made: none may be one
    // that the match cannot play.
    for (int k = 0; k < kCustomTacticCount; ++k) {
        TacticRecord record;
        std::memcpy(record.data(), t.data() + kExportedTactics + static_cast<size_t>(k) * kTacticRecordSize,
                    kTacticRecordSize);
        int entry = 0;
        const bool chosen = tactic == kFirstCustomTactic + k;
        if (CustomTacticEmpty(record) ? chosen : TacticRecordFault(record, &entry) != nullptr)
            return Refuse("custom tactic of the exported team");
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The files.

namespace {

std::string SlotPath(const char* stem, int16_t slot) {
    char name[80];
    if (slot == kDiscSaveSlot) {
        const char* root = GetCDRootPath();
        std::snprintf(name, sizeof name, "%sSaveData\\%s%d", *root != '\0' ? root : "D:\\", stem, slot);
    } else {
        std::snprintf(name, sizeof name, "SaveData\\%s%d", stem, slot);
    }
    return name;
}

std::string TempPath(const std::string& name) {
    return name + ".tmp";
}
// Where a save keeps the slot's old permanent file until the new saved game is in place.
std::string AsidePath(const std::string& name) {
    return name + ".old";
}

SaveFailure g_saveFailure;

int16_t SaveFailed(SaveFile file, SaveStep step, int16_t result) {
    g_saveFailure = {file, step};
    return result;
}

int16_t WriteFile(const std::string& name, SaveBlockList list, const char kind[4], SaveFile what) {
    std::vector<uint8_t>& bytes = WriteBuffer();
    BuildInto(list, kind, bytes);
    switch (HostWriteFile(name.c_str(), bytes)) {
        case HostWriteResult::Ok: return kFileOk;
        case HostWriteResult::OpenFailed: return SaveFailed(what, SaveStep::Open, kFileOpenFailed);
        case HostWriteResult::WriteFailed: break;
        case HostWriteResult::CloseFailed: return SaveFailed(what, SaveStep::Close, kFileCloseFailed);
    }
    return SaveFailed(what, SaveStep::Write, kFileReadWriteFailed);
}

// A file beside the old one, put in its place only when it is complete.
int16_t ReplaceFile(const std::string& name, SaveBlockList list, const char kind[4], SaveFile what) {
    g_saveFailure = {};
    std::string temp = TempPath(name);
    int16_t result = WriteFile(temp, list, kind, what);
    if (result == kFileOk && !HostRename(temp.c_str(), name.c_str()))
        result = SaveFailed(what, SaveStep::Rename, kFileCloseFailed);
    if (result == kFileOk && !HostSyncFolder(name.c_str()))
        result = SaveFailed(what, SaveStep::FlushFolder, kFileCloseFailed);
    if (result != kFileOk) HostRemove(temp.c_str());
    return result;
}

struct ReadResult {
    bool opened = false;
    int16_t code = 0; // of the container reader
    bool closed = false;
};

ReadResult ReadFile(const std::string& name, SaveBlockList list, const char kind[4], StagedBlocks& staged) {
    ReadResult result;
    FILE* file = HostFOpen(name.c_str(), "rb");
    if (file == nullptr) return result;
    result.opened = true;
    result.code = ReadDataBlockFile(list, file, kind, staged);
    result.closed = std::fclose(file) == 0;
    return result;
}

// Why the container reader stopped, in words.
const char* ContainerFault(int16_t code) {
    switch (code) {
        case kBlockHeaderUnread: return "it ends inside the header";
        case kBlockLengthUnread: return "it ends at a block's length";
        case kBlockDataUnread: return "it ends inside a block";
        case kBlockTrailerUnread: return "it ends inside the trailer";
        case kBlockBadSeal: return "its checksum does not match: the file is damaged";
        case kBlockBadMagic: return "it is not a DAT0 file";
        case kBlockTooMany: return "it has more blocks than the game";
        case kBlockBadTotal: return "its header's total does not match its blocks";
        case kBlockBadLength: return "a block's length is not the game's";
        case kBlockBadTrailer: return "its trailer is not END0";
        case kBlockWrongKind: return "it is a file of another kind";
        default: return code > 0 ? "it has fewer blocks than the game (an older layout)" : "it failed";
    }
}
const char* ReadFault(const ReadResult& read) {
    if (!read.opened) return "it could not be opened";
    if (read.code != 0) return ContainerFault(read.code);
    return read.closed ? "its content is bad" : "it could not be closed";
}

// A file a load refuses is named with what was wrong, whatever the debug level.
void ReportRefused(const std::string& file, const char* what) {
    Log(1, "Warning: '%s' not loaded: %s\n", file.c_str(), what);
    std::fprintf(stderr, "Warning: '%s' not loaded: %s\n", file.c_str(), what);
}

// A reader's code as a load's result: a failed read, or a file of another format or an older layout.
int16_t LoadResult(int16_t code) {
    if (code == 0) return kFileOk;
    return code < 0 && code > kBlockBadMagic ? kFileReadWriteFailed : kFileWrongFormat;
}
int16_t LoadResult(const ReadResult& read) {
    if (!read.opened) return kFileOpenFailed;
    if (read.code != 0) return LoadResult(read.code);
    return read.closed ? kFileOk : kFileCloseFailed;
}
// The permanent file's result as the saved game's load gives it.
int16_t PermLoadResult(int16_t result) {
    return result == kFileOk || result == kFileWrongFormat ? result : kPermFileFailed;
}

// Both files are in hand and checked as a whole: into the game, then what is not saved is rebuilt.
void CommitStaged(const StagedBlocks& save, const StagedBlocks& perm) {
    CommitBlocks(SavedGameBlocks, save);
    CommitBlocks(PermanentBlocks, perm);
    PackCareerHistory();
    BuildPositionProfileIndex();
    RebuildLeagueStandings();
    BuildClubStrengthTable();
    UnpackCupTable();
    // The day processes' hook sees the game as it was saved, just before its squad business.
    RunDayProcess("ManageAllClubSquads", ManageAllClubSquads, 0);
    CurrentManager = 1;
    ClubOnShow = FindHumanClub(1);
    JobOfferManager = 0;
    SackedManager = 0;
    NewsFilter[0] = 0;
    LoadSurnameTable();
    CopyTypedNameOverSurname0();
}

int16_t LoadStaged(const StagedBlocks& save, const StagedBlocks& perm) {
    if (!IsSavedGameValid(save, perm)) return kFileWrongFormat;
    CommitStaged(save, perm);
    return kFileOk;
}

bool IsFriendlySlot(int16_t slot) {
    return slot == 0 || slot == 1;
}

int16_t LoadTeamStaged(int16_t code, const StagedBlocks& team, int16_t slot) {
    if (code != 0 || !IsExportedTeamValid(team)) return kFileReadWriteFailed;
    CommitBlocks(TeamBlocks, team);
    ExportedTeamSlots[static_cast<size_t>(slot)] = ExportedTeam;
    return kFileOk;
}

// A slot's files: the pair in place, the old pair a save keeps aside, the new pair it writes beside.
struct SlotFiles {
    std::string save, perm, saveOld, permOld, saveTemp, permTemp;
};
SlotFiles SlotFilesOf(int16_t slot) {
    SlotFiles f;
    f.save = SlotPath("save", slot);
    f.perm = SlotPath("perm", slot);
    f.saveOld = AsidePath(f.save);
    f.permOld = AsidePath(f.perm);
    f.saveTemp = TempPath(f.save);
    f.permTemp = TempPath(f.perm);
    return f;
}

bool Exists(const std::string& name) {
    return HostFileExists(name.c_str());
}

// A seal word of 0 is what a file written before files were sealed holds, and such a file loads on its
// content checks alone. A save writes both files of its pair sealed, so a pair of one sealed file and
// one with 0 there is one file damaged, its seal with it: that file is refused as a failed read.
constexpr const char kUnsealedBesideSealed[] =
    "its seal is 0 while the other file of its pair is sealed: the file is damaged";
// The seal word of a file read whole: the trailer follows the last block.
uint32_t SealWord(const StagedBlocks& staged) {
    if (staged.offsets.empty()) return 0;
    const size_t at = staged.offsets.back() + staged.sizes.back() + 4;
    return at + 4 <= staged.data.size() ? GetU32LE(&staged.data[at]) : 0;
}
// The file of the pair refused so, or null.
const std::string* UnsealedBesideSealed(const StagedBlocks& save, const StagedBlocks& perm,
                                        const std::string& saveName, const std::string& permName) {
    const bool saveSealed = SealWord(save) != 0, permSealed = SealWord(perm) != 0;
    if (saveSealed == permSealed) return nullptr;
    return saveSealed ? &permName : &saveName;
}

// The two files read and checked as one game, with LoadGame's results; a file that is there but fails
// is named with its fault.
int16_t ReadPair(const std::string& saveName, const std::string& permName, StagedBlocks& save,
                 StagedBlocks& perm) {
    ReadResult read = ReadFile(saveName, SavedGameBlocks, "SAV0", save);
    int16_t result = LoadResult(read);
    if (result != kFileOk) {
        if (read.opened || Exists(saveName)) ReportRefused(saveName, ReadFault(read));
        return result;
    }
    read = ReadFile(permName, PermanentBlocks, "PRM0", perm);
    result = PermLoadResult(LoadResult(read));
    if (result != kFileOk) {
        ReportRefused(permName, read.opened || Exists(permName) ? ReadFault(read) : "it is missing");
        return result;
    }
    if (const std::string* unsealed = UnsealedBesideSealed(save, perm, saveName, permName)) {
        ReportRefused(*unsealed, kUnsealedBesideSealed);
        return kFileReadWriteFailed;
    }
    if (IsSavedGameValid(save, perm)) return kFileOk;
    ReportRefused(saveName + "' with '" + permName, (std::string("bad ") + g_refusal).c_str());
    return kFileWrongFormat;
}

// The slot's game found: the pair in place when it loads, else the whole pair that a save cut short left
// beside it, put in place. While a save runs the slot has no saved game in place from the moment the
// old one goes aside until the new one comes in, so a slot without one whose old pair lies aside was
// left before its new game was in place: the old pair is its game. A pair beside it of the new files
// is taken only where there is no old pair to go back to. The pair found is staged; inPlace is the
// result of the pair in place.
SlotState FindSlotGame(int16_t slot, StagedBlocks& save, StagedBlocks& perm, int16_t& inPlace) {
    const SlotFiles f = SlotFilesOf(slot);
    inPlace = ReadPair(f.save, f.perm, save, perm);
    if (inPlace == kFileOk)
        return Exists(f.saveOld) || Exists(f.permOld) ? SlotState::WholeWithOldBeside : SlotState::Whole;
    // The data disc is never written.
    if (slot == kDiscSaveSlot) return SlotState::Empty;
    struct Candidate {
        const std::string& save;
        const std::string& perm;
        bool old;
    };
    const Candidate candidates[] = {
        {f.saveOld, f.permOld, true},    {f.saveOld, f.perm, true},   {f.save, f.permOld, true},
        {f.saveTemp, f.permTemp, false}, {f.saveTemp, f.perm, false}, {f.save, f.permTemp, false},
    };
    for (const Candidate& c : candidates) {
        if (!Exists(c.save) || !Exists(c.perm) || ReadPair(c.save, c.perm, save, perm) != kFileOk) continue;
        // A file in the way belongs to no whole pair: it goes where the pair not taken would lie. The
        // saved game comes in last, as in a save.
        const std::string& permOut = c.old ? f.permTemp : f.permOld;
        const std::string& saveOut = c.old ? f.saveTemp : f.saveOld;
        bool moved = true;
        if (&c.perm != &f.perm) {
            if (Exists(f.perm)) moved = HostRename(f.perm.c_str(), permOut.c_str());
            moved = moved && HostRename(c.perm.c_str(), f.perm.c_str());
        }
        if (moved && &c.save != &f.save) {
            if (Exists(f.save)) moved = HostRename(f.save.c_str(), saveOut.c_str());
            moved = moved && HostRename(c.save.c_str(), f.save.c_str());
        }
        HostSyncFolder(f.save.c_str());
        const char* which =
            c.old ? "the game it held before the save is back" : "the game the save wrote is put in place";
        if (!moved) {
            Log(1, "Warning: slot %d: a save was cut short and its files could not be put right\n", slot);
            std::fprintf(stderr,
                         "Warning: slot %d: a save was cut short and its files could not be put right\n",
                         slot);
            return SlotState::Empty;
        }
        // The save rolled back is no game of the slot's: left beside, a later damaged pair would bring it
        // back as the game the save wrote.
        if (c.old) {
            HostRemove(f.saveTemp.c_str());
            HostRemove(f.permTemp.c_str());
            HostSyncFolder(f.save.c_str());
        }
        Log(1, "Warning: slot %d: a save was cut short; %s (%s, %s)\n", slot, which, c.save.c_str(),
            c.perm.c_str());
        std::fprintf(stderr, "Warning: slot %d: a save was cut short; %s (%s, %s)\n", slot, which,
                     c.save.c_str(), c.perm.c_str());
        return c.old ? SlotState::OldPutBack : SlotState::NewPutIn;
    }
    return SlotState::Empty;
}

// The staging copies stay from one load to the next: 2.5 MB not asked for again each time.
StagedBlocks& SaveStage() {
    static StagedBlocks save;
    return save;
}
StagedBlocks& PermStage() {
    static StagedBlocks perm;
    return perm;
}

} // namespace

void CopyTypedNameOverSurname0() {
    // Surname entries are 17 bytes; a longer name stops there rather than run into surname 1.
    size_t length = strnlen(ManagerTypedName.data(), kTypedNameSize);
    if (length > kSurnameSize - 1) length = kSurnameSize - 1;
    std::memcpy(SurnameTable.data(), ManagerTypedName.data(), length);
    std::memset(SurnameTable.data() + length, 0, kSurnameSize - length);
}

void SetSaveGameHook(SaveGameHook hook) {
    g_saveHook = hook;
}

SaveFailure LastSaveFailure() {
    return g_saveFailure;
}

SlotState RecoverSlot(int16_t slot) {
    int16_t inPlace = kFileOk;
    return FindSlotGame(slot, SaveStage(), PermStage(), inPlace);
}

SlotState SettleSlot(int16_t slot) {
    const SlotFiles f = SlotFilesOf(slot);
    // Nothing of a save beside the pair: nothing to read.
    if (!Exists(f.saveOld) && !Exists(f.permOld)) return SlotState::Whole;
    const SlotState state = RecoverSlot(slot);
    if (state == SlotState::WholeWithOldBeside) {
        HostRemove(f.permOld.c_str());
        HostRemove(f.saveOld.c_str());
    }
    return state;
}

int16_t SaveGame(int16_t slot, SaveGameFinalStep finalStep) {
    g_saveFailure = {};
    // The data disc is read-only: its game is never written, here or anywhere else.
    if (slot == kDiscSaveSlot) return SaveFailed(SaveFile::SavedGame, SaveStep::Open, kFileOpenFailed);
    HostMakeDirectory("SaveData");
    if (!PackCupTable()) return SaveFailed(SaveFile::SavedGame, SaveStep::PackCups, kFileReadWriteFailed);
    // Whatever an earlier save cut short left is put right first, so that files aside are this save's.
    SettleSlot(slot);

    const SlotFiles f = SlotFilesOf(slot);
    int16_t result = WriteFile(f.saveTemp, SavedGameBlocks, "SAV0", SaveFile::SavedGame);
    if (result != kFileOk) {
        HostRemove(f.saveTemp.c_str());
        return result;
    }
    if (g_saveHook != nullptr) g_saveHook(slot);
    if (WriteFile(f.permTemp, PermanentBlocks, "PRM0", SaveFile::Permanent) != kFileOk) {
        HostRemove(f.permTemp.c_str());
        HostRemove(f.saveTemp.c_str());
        return kPermFileFailed;
    }

    // Both new files are on the disc. The old pair goes aside, saved game first, and the new pair comes
    // in, saved game last: while the slot has no saved game in place its old pair lies aside whole, and
    // once it has one the pair in place is whole, so a load after a crash anywhere finds one game.
    bool saveAside = false, permAside = false, permIn = false, saveIn = false;
    auto putBack = [&] {
        if (saveAside) {
            if (!HostRename(f.saveOld.c_str(), f.save.c_str()))
                Log(1, "Warning: SaveGame(): the old saved game stays as '%s'\n", f.saveOld.c_str());
        } else if (saveIn) {
            HostRemove(f.save.c_str());
        }
        if (permAside) {
            if (!HostRename(f.permOld.c_str(), f.perm.c_str()))
                Log(1, "Warning: SaveGame(): the old permanent file stays as '%s'\n", f.permOld.c_str());
        } else if (permIn) {
            HostRemove(f.perm.c_str());
        }
        HostRemove(f.saveTemp.c_str());
        HostRemove(f.permTemp.c_str());
        HostSyncFolder(f.save.c_str());
    };
    if (Exists(f.save)) {
        if (!HostRename(f.save.c_str(), f.saveOld.c_str())) {
            putBack();
            return SaveFailed(SaveFile::SavedGame, SaveStep::SetAside, kFileCloseFailed);
        }
        saveAside = true;
    }
    if (Exists(f.perm)) {
        if (!HostRename(f.perm.c_str(), f.permOld.c_str())) {
            putBack();
            return SaveFailed(SaveFile::Permanent, SaveStep::SetAside, kPermFileFailed);
        }
        permAside = true;
    }
    if (!HostRename(f.permTemp.c_str(), f.perm.c_str())) {
        putBack();
        return SaveFailed(SaveFile::Permanent, SaveStep::Rename, kPermFileFailed);
    }
    permIn = true;
    if (!HostRename(f.saveTemp.c_str(), f.save.c_str())) {
        putBack();
        return SaveFailed(SaveFile::SavedGame, SaveStep::Rename, kFileCloseFailed);
    }
    saveIn = true;
    // The renames reach the disc before the final step (the slots' directory) says the game is there.
    if (!HostSyncFolder(f.save.c_str())) {
        putBack();
        return SaveFailed(SaveFile::SavedGame, SaveStep::FlushFolder, kFileCloseFailed);
    }
    if (finalStep != nullptr && !finalStep()) {
        putBack();
        return SaveFailed(SaveFile::SavedGame, SaveStep::Final, kFileCloseFailed);
    }
    if (permAside) HostRemove(f.permOld.c_str());
    if (saveAside) HostRemove(f.saveOld.c_str());
    return kFileOk;
}

bool SummariseSlotGame(int16_t slot, SavedGameSummary& summary) {
    StagedBlocks& save = SaveStage();
    StagedBlocks& perm = PermStage();
    int16_t inPlace = kFileOk;
    if (FindSlotGame(slot, save, perm, inPlace) == SlotState::Empty) return false;
    // The pair found has passed its checks: the nation and the date are in range.
    summary = {};
    summary.season = S16At(save.Block(kBlockSeasonNumber));
    summary.weekday = S16At(save.Block(kBlockWeekday));
    summary.day = S16At(save.Block(kBlockDayOfMonth));
    summary.month = S16At(save.Block(kBlockMonth));
    summary.year = S16At(save.Block(kBlockYear));
    const auto nation = static_cast<int8_t>(save.Block(kBlockPlayedNation)[0]);
    const int16_t club = FindHumanClubIn(save.Block(kBlockClubMap), save.Block(kBlockClubs), nation, 1);
    if (club < 0) return true;
    const uint16_t team = TeamTable[static_cast<size_t>(nation)][static_cast<size_t>(club)];
    summary.team = team == kNoTeam ? int16_t(-1) : static_cast<int16_t>(team);
    // The human manager's surname is the name he typed (CopyTypedNameOverSurname0).
    const std::span<const uint8_t> typed = save.Block(kBlockTypedName);
    const size_t length = strnlen(reinterpret_cast<const char*>(typed.data()), typed.size());
    summary.manager.assign(reinterpret_cast<const char*>(typed.data()),
                           std::min<size_t>(length, kSurnameSize - 1));
    return true;
}

int16_t SavePermFile(int16_t slot) {
    if (slot == kDiscSaveSlot) return SaveFailed(SaveFile::Permanent, SaveStep::Open, kFileOpenFailed);
    HostMakeDirectory("SaveData");
    return ReplaceFile(SlotPath("perm", slot), PermanentBlocks, "PRM0", SaveFile::Permanent);
}

int16_t LoadGame(int16_t slot) {
    StagedBlocks& save = SaveStage();
    StagedBlocks& perm = PermStage();
    int16_t inPlace = kFileOk;
    if (FindSlotGame(slot, save, perm, inPlace) == SlotState::Empty) {
        const std::string name = SlotPath("save", slot);
        if (!Exists(name)) ReportRefused(name, "it is missing");
        return inPlace;
    }
    CommitStaged(save, perm);
    return kFileOk;
}

int16_t LoadPermFile(int16_t slot) {
    StagedBlocks perm;
    const std::string name = SlotPath("perm", slot);
    const ReadResult read = ReadFile(name, PermanentBlocks, "PRM0", perm);
    int16_t result = LoadResult(read);
    if (result != kFileOk) {
        ReportRefused(name, ReadFault(read));
        return result;
    }
    if (!IsPermanentDataValid(perm, PlayerTotal)) {
        ReportRefused(name, (std::string("bad ") + g_refusal).c_str());
        return kFileWrongFormat;
    }
    CommitBlocks(PermanentBlocks, perm);
    PackCareerHistory();
    BuildPositionProfileIndex();
    return kFileOk;
}

int16_t LoadGameFromBytes(std::span<const uint8_t> save, std::span<const uint8_t> perm) {
    StagedBlocks savedBlocks;
    StagedBlocks permBlocks;
    int16_t result = LoadResult(ParseDataBlockFile(SavedGameBlocks, save, "SAV0", savedBlocks));
    if (result != kFileOk) return result;
    result = PermLoadResult(LoadResult(ParseDataBlockFile(PermanentBlocks, perm, "PRM0", permBlocks)));
    if (result != kFileOk) return result;
    if (UnsealedBesideSealed(savedBlocks, permBlocks, "save", "perm") != nullptr) return kFileReadWriteFailed;
    return LoadStaged(savedBlocks, permBlocks);
}

int16_t SaveTeamToFloppy() {
    return ReplaceFile(kTeamFile, TeamBlocks, "TEM1", SaveFile::Team);
}

int16_t LoadTeamFromFloppy(int16_t slot) {
    if (!IsFriendlySlot(slot)) ABORT(kModule, "LoadTeamFromFloppy(): friendly slot must be 0 or 1");
    StagedBlocks team;
    ReadResult read = ReadFile(kTeamFile, TeamBlocks, "TEM1", team);
    if (!read.opened || read.code != 0 || !read.closed) ReportRefused(kTeamFile, ReadFault(read));
    if (!read.opened) return kFileOpenFailed;
    if (read.code != 0) return kFileReadWriteFailed;
    if (!read.closed) return kFileCloseFailed;
    const int16_t result = LoadTeamStaged(read.code, team, slot);
    if (result != kFileOk) ReportRefused(kTeamFile, (std::string("bad ") + g_refusal).c_str());
    return result;
}

int16_t LoadTeamFromBytes(std::span<const uint8_t> bytes, int16_t slot) {
    if (!IsFriendlySlot(slot)) ABORT(kModule, "LoadTeamFromBytes(): friendly slot must be 0 or 1");
    StagedBlocks team;
    return LoadTeamStaged(ParseDataBlockFile(TeamBlocks, bytes, "TEM1", team), team, slot);
}

void RebuildLeagueStandings() {
    for (LeagueStandingRecord& s : LeagueStanding) {
        int16_t place = s.Place;
        s = {};
        s.Place = place;
    }
    const int32_t today = SeasonCalendar.DayNo;
    for (const FixtureRecord& f : FixtureTable) {
        if (static_cast<int32_t>(Read(f, FixtureBits::DayNo)) >= today) continue;
        if (Read(f, FixtureBits::Comp) != kCompLeague) continue;
        auto h = static_cast<int16_t>(Read(f, FixtureBits::HomeGoals));
        auto a = static_cast<int16_t>(Read(f, FixtureBits::AwayGoals));
        // A league match of a past day that was never played has no result to count.
        if (h == kUnplayedGoals && a == kUnplayedGoals) continue;
        uint32_t homeClub = Read(f, FixtureBits::Home);
        uint32_t awayClub = Read(f, FixtureBits::Away);
        if (homeClub >= LeagueStanding.size() || awayClub >= LeagueStanding.size()) continue;
        CountLeagueResult(static_cast<int16_t>(homeClub), static_cast<int16_t>(awayClub), h, a, 3);
    }
    // The tables stay as the game kept them, each club's place with them: sorted afresh they would lose
    // the order a new season keeps of the last until its first day.
    for (int d = 0; d < kLeagueDivisions; ++d)
        for (int i = 0; i < kTableRowSize; ++i)
            if (const uint8_t club = TableOrder[static_cast<size_t>(d)][static_cast<size_t>(i)];
                club != kNoTableClub)
                LeagueStanding[club].Place = static_cast<int16_t>(i);
}
