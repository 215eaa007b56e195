// The match simulator's records of the running match and its one entry point, PlayMatch. A player is
// addressed by (side, slot): side 0 home, 1 away; slots 0 .. 10 the starters in team-sheet order (slot
// 0 the goalkeeper), 11 and up the substitutes. The records keep their values after the final whistle
// until the next match's set-up, so the screens can read them.
// PlayMatch finds the current human manager's club through the season's CurrentManager.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "database/bitfield.h"
#include "database/handover.h"

// A field of a record of Size bytes, with its sign: reads give the value (sign-extended where signed),
// writes store its low bits.
template <size_t Size> struct RecordField {
    Field<Size> bits;
    bool isSigned;
};
template <size_t Size> consteval RecordField<Size> U8At(int at) {
    return {Field<Size>(at, 0, 8, 1), false};
}
template <size_t Size> consteval RecordField<Size> I8At(int at) {
    return {Field<Size>(at, 0, 8, 1), true};
}
template <size_t Size> consteval RecordField<Size> U16At(int at) {
    return {Field<Size>(at, 0, 16, 2), false};
}
template <size_t Size> consteval RecordField<Size> I16At(int at) {
    return {Field<Size>(at, 0, 16, 2), true};
}
template <size_t Size> consteval RecordField<Size> U32At(int at) {
    return {Field<Size>(at, 0, 32, 4), false};
}
template <size_t Size> consteval RecordField<Size> BitsAt(int at, int bit, int width, int bytes = 4) {
    return {Field<Size>(at, bit, width, bytes), false};
}
template <size_t Size>
[[gnu::always_inline]] inline int32_t GetRecordField(const std::array<uint8_t, Size>& r,
                                                     RecordField<Size> f) {
    return f.isSigned ? ReadSignedBits(r.data(), f.bits) : static_cast<int32_t>(ReadBits(r.data(), f.bits));
}
template <size_t Size>
[[gnu::always_inline]] inline void SetRecordField(std::array<uint8_t, Size>& r, RecordField<Size> f,
                                                  int32_t value) {
    WriteBits(r.data(), f.bits, static_cast<uint32_t>(value));
}

constexpr int kSlotsPerSide = 16;
constexpr int kStarters = 11;
constexpr int kMaxBench = 5;

// PredictPlayer: a name pointer, then its bytes. The bytes from PlayerId on are the player's
// PlayerMatchStats block, laid out as the match report's PlayerResult carries it.
constexpr size_t kPredictPlayerSize = 120;
constexpr int kPlayerStatsBlock = 26;
namespace PP {
using F = RecordField<kPredictPlayerSize>;
inline constexpr F Filled = U8At<kPredictPlayerSize>(0); // 0 for an empty slot
inline constexpr F FormationSlot = I8At<kPredictPlayerSize>(1);
inline constexpr F Shirt = U8At<kPredictPlayerSize>(2);
inline constexpr F Control = U8At<kPredictPlayerSize>(3);
inline constexpr F Dribble = U8At<kPredictPlayerSize>(4);
inline constexpr F Greed = U8At<kPredictPlayerSize>(5);
inline constexpr F Vision = U8At<kPredictPlayerSize>(6);
inline constexpr F Passing = U8At<kPredictPlayerSize>(7);
inline constexpr F Pace = U8At<kPredictPlayerSize>(8);
inline constexpr F Agility = U8At<kPredictPlayerSize>(9);
inline constexpr F Composure = U8At<kPredictPlayerSize>(10);
inline constexpr F Power = U8At<kPredictPlayerSize>(11);
inline constexpr F Shooting = U8At<kPredictPlayerSize>(12);
inline constexpr F Heading = U8At<kPredictPlayerSize>(13);
inline constexpr F Deadball = U8At<kPredictPlayerSize>(14);
inline constexpr F Keeping = U8At<kPredictPlayerSize>(15);
inline constexpr F Tackling = U8At<kPredictPlayerSize>(16);
inline constexpr F Aggression = U8At<kPredictPlayerSize>(17);
inline constexpr F Intelligence = U8At<kPredictPlayerSize>(18);
inline constexpr F Experience = U8At<kPredictPlayerSize>(19);
inline constexpr F Leadership = U8At<kPredictPlayerSize>(20);
inline constexpr F Resilience = U8At<kPredictPlayerSize>(21);
inline constexpr F Spirit = U8At<kPredictPlayerSize>(22);
inline constexpr F Urgency = U8At<kPredictPlayerSize>(23);
inline constexpr F Outlook = U8At<kPredictPlayerSize>(24);
inline constexpr F Stamina = U8At<kPredictPlayerSize>(25);

consteval int S(size_t statsOffset) {
    return kPlayerStatsBlock + static_cast<int>(statsOffset);
}
inline constexpr F PlayerId = I16At<kPredictPlayerSize>(S(kStatsPlayerId));
inline constexpr F Tiredness = I16At<kPredictPlayerSize>(S(kStatsTiredness));
inline constexpr F WorkDone = I16At<kPredictPlayerSize>(S(kStatsWorkDone));
inline constexpr F Workrate = I16At<kPredictPlayerSize>(S(kStatsWorkrate));
inline constexpr F Involvement = I16At<kPredictPlayerSize>(S(kStatsInvolvement));
inline constexpr F MatchRating = I16At<kPredictPlayerSize>(S(kStatsMatchRating));
inline constexpr F Touches = I16At<kPredictPlayerSize>(S(kStatsTouches));
// Assists, then the six key counters in key-move kind order.
inline constexpr F Assists = I8At<kPredictPlayerSize>(S(kStatsKeyCounters));
inline constexpr F KeyPasses = I8At<kPredictPlayerSize>(S(kStatsKeyCounters) + 1);
inline constexpr F KeyRuns = I8At<kPredictPlayerSize>(S(kStatsKeyCounters) + 2);
inline constexpr F KeyCrosses = I8At<kPredictPlayerSize>(S(kStatsKeyCounters) + 3);
inline constexpr F KeyTackles = I8At<kPredictPlayerSize>(S(kStatsKeyCounters) + 4);
inline constexpr F KeyInterceptions = I8At<kPredictPlayerSize>(S(kStatsKeyCounters) + 5);
inline constexpr F KeyClearances = I8At<kPredictPlayerSize>(S(kStatsKeyCounters) + 6);
inline constexpr F KeptPossession = I16At<kPredictPlayerSize>(S(kStatsKeptPossession));
consteval F C(int k) {
    return U8At<kPredictPlayerSize>(S(kStatsByteCounters) + k);
}
inline constexpr F TackledOff = C(0);
inline constexpr F Challenged = C(1);
inline constexpr F CrossesReceivedSetPieces = C(2);
inline constexpr F CrossesReceivedOpenPlay = C(3);
inline constexpr F ControlKept = C(4);
inline constexpr F CaughtInPossession = C(5);
inline constexpr F LostControl = C(6);
inline constexpr F ShotsOnTarget = C(7);
inline constexpr F ShotsOffTarget = C(8);
inline constexpr F WideShots = C(9);
inline constexpr F PenaltiesWide = C(10);
inline constexpr F Goals = C(11);
inline constexpr F GoalsFromRuns = C(12);
inline constexpr F OwnGoals = C(13);
inline constexpr F CompletedPasses = C(14);
inline constexpr F PoorPasses = C(15);
inline constexpr F Interceptions = C(16);
inline constexpr F ProgressiveRuns = C(17);
inline constexpr F ChallengesAvoided = C(18);
inline constexpr F AttackingBalls = C(19);
inline constexpr F UsefulCrosses = C(20);
inline constexpr F PoorCrosses = C(21);
inline constexpr F TackleAttempts = C(22);
inline constexpr F TacklesWon = C(23);
inline constexpr F UnnecessaryFouls1 = C(24);
inline constexpr F UnnecessaryFouls2 = C(25);
inline constexpr F DirtyFouls = C(26);
inline constexpr F CynicalFouls = C(27);
inline constexpr F OtherFouls = C(28);
inline constexpr F ShotsHeld = C(29);
inline constexpr F ShotsParried = C(30);
inline constexpr F ShotsTipped = C(31);
inline constexpr F ShotsFumbled = C(32);
inline constexpr F PenaltiesFaced = C(33);
inline constexpr F PenaltiesSaved = C(34);
inline constexpr F GoalsConceded = C(35);
inline constexpr F CrossesHeld = C(36);
inline constexpr F SafeClearances1 = C(37);
inline constexpr F SafeClearances2 = C(38);
inline constexpr F CrossesFumbled = C(39);
inline constexpr F ClearanceMistakes = C(40);
inline constexpr F Knocks = I16At<kPredictPlayerSize>(S(kStatsKnocks));
inline constexpr F InjuryPoints = I16At<kPredictPlayerSize>(S(kStatsInjuryPoints));
inline constexpr F TimeOn = U8At<kPredictPlayerSize>(S(kStatsTimeOn));
inline constexpr F TimeOff = U8At<kPredictPlayerSize>(S(kStatsTimeOff));
inline constexpr F CardMinute = U8At<kPredictPlayerSize>(S(kStatsCardMinute)); // 0xFF none
inline constexpr F Status = U8At<kPredictPlayerSize>(S(kStatsStatus));
inline constexpr F InjuryType = U8At<kPredictPlayerSize>(S(kStatsInjuryType)); // 0xFF none
inline constexpr F PlayedInGoal = BitsAt<kPredictPlayerSize>(S(kStatsPlayedInGoal), 0, 1, 1);
inline constexpr F PlayedOutfield = BitsAt<kPredictPlayerSize>(S(kStatsPlayedOutfield), 0, 1, 1);
inline constexpr F PlayerFlags = U32At<kPredictPlayerSize>(S(kStatsFlags));
inline constexpr F ShootOutState = BitsAt<kPredictPlayerSize>(S(kStatsFlags), 0, 2);
inline constexpr F ShootOutOrder = BitsAt<kPredictPlayerSize>(S(kStatsFlags), 2, 4);
inline constexpr F CardState = BitsAt<kPredictPlayerSize>(S(kStatsFlags), 6, 2);
inline constexpr F InjuryState = BitsAt<kPredictPlayerSize>(S(kStatsFlags), 8, 2);
inline constexpr F PosX = I16At<kPredictPlayerSize>(106);
inline constexpr F PosY = I16At<kPredictPlayerSize>(108);
inline constexpr F HomeX = I16At<kPredictPlayerSize>(110);
inline constexpr F HomeY = I16At<kPredictPlayerSize>(112);
inline constexpr F LineUpSlot = I16At<kPredictPlayerSize>(114); // PredictTactics entry, -1 off the pitch
inline constexpr F PlayerKind = U32At<kPredictPlayerSize>(116);
inline constexpr F PlayerType = BitsAt<kPredictPlayerSize>(116, 0, 2); // 0 keeper .. 3 forward
inline constexpr F Foot = BitsAt<kPredictPlayerSize>(116, 2, 2);       // 0 both, 1 left, 2 right
inline constexpr F OutOfMove = BitsAt<kPredictPlayerSize>(116, 6, 1);
inline constexpr F OldInjury = BitsAt<kPredictPlayerSize>(116, 7, 1);
} // namespace PP
static_assert(PP::PlayerFlags.bits.byte + 4 == kPlayerStatsBlock + kMatchStatsSize);
static_assert(PP::PosX.bits.byte == kPlayerStatsBlock + kMatchStatsSize);
static_assert(PP::PlayerKind.bits.byte + 4 == kPredictPlayerSize);

// Status codes.
constexpr int kOnPitch = 0;
constexpr int kOnBench = 1;
constexpr int kCarriedOff = 2;
constexpr int kSubstituted = 3;
constexpr int kSentOff = 4;

// What each byte counter weighs in a player's tiredness load, by byte of the record; 0 for every other
// byte.
namespace PP {
inline constexpr std::array<int16_t, kPredictPlayerSize> kCounterWeights = [] {
    std::array<int16_t, kPredictPlayerSize> w{};
    const std::pair<F, int16_t> weights[] = {{ShotsHeld, 40},     {ShotsParried, 40},    {ShotsTipped, 40},
                                             {PoorCrosses, 3},    {CompletedPasses, 3},  {PoorPasses, 3},
                                             {UsefulCrosses, 3},  {CrossesHeld, 30},     {SafeClearances1, 4},
                                             {TackleAttempts, 5}, {ChallengesAvoided, 5}};
    for (const auto& [field, weight] : weights) {
        if (field.bits.bytes != 1 || field.bits.width != 8) throw "a weighed counter is a byte";
        w[field.bits.byte] = weight;
    }
    return w;
}();
} // namespace PP

struct PredictPlayer {
    const char* Name = nullptr; // the surname text; null for an empty slot
    std::array<uint8_t, kPredictPlayerSize> Data{};

    [[gnu::always_inline]] int32_t Get(PP::F f) const { return GetRecordField(Data, f); }
    [[gnu::always_inline]] inline void Set(PP::F f, int32_t value);
    [[gnu::always_inline]] void Add(PP::F f, int32_t delta) { Set(f, Get(f) + delta); }
};

// PredictSide.
constexpr size_t kPredictSideSize = 289;
constexpr int kTeamNameLength = 30;
constexpr int kGoalListEntries = 20;
constexpr int kGoalEntrySize = 5; // scorer slot (0xFF empty), minute, goal kind, assist slot, event
constexpr int kMissedPenaltyEntries = 16;
constexpr int kMissedPenaltyEntrySize = 4; // kicker slot, minute, saving keeper (0xFF none), spare
constexpr int kDismissalEntries = 16;
constexpr int kDismissalEntrySize = 3; // slot, minute, event
constexpr int kSideTeamName = 2;
constexpr int kSideGoalList = 36;
constexpr int kSideMissedPenaltyList = kSideGoalList + kGoalListEntries * kGoalEntrySize;
constexpr int kSideDismissalList = kSideMissedPenaltyList + kMissedPenaltyEntries * kMissedPenaltyEntrySize;
namespace PS {
using F = RecordField<kPredictSideSize>;
inline constexpr F Club = I16At<kPredictSideSize>(0);
inline constexpr F Goals = U8At<kPredictSideSize>(32);
inline constexpr F DefenceCount = U8At<kPredictSideSize>(33);
inline constexpr F MidfieldCount = U8At<kPredictSideSize>(34);
inline constexpr F AttackCount = U8At<kPredictSideSize>(35);
inline constexpr F Shots = I16At<kPredictSideSize>(248);
inline constexpr F ShotsOnTarget = I16At<kPredictSideSize>(250);
inline constexpr F FreeKicks = I16At<kPredictSideSize>(252);
inline constexpr F Corners = I16At<kPredictSideSize>(254);
inline constexpr F Possession = I16At<kPredictSideSize>(256);
inline constexpr F CrossCounter = I16At<kPredictSideSize>(258);
inline constexpr F HeaderCounter = I16At<kPredictSideSize>(260);
inline constexpr F Fouls = I16At<kPredictSideSize>(262);
inline constexpr F PenaltiesAwarded = I16At<kPredictSideSize>(264);
inline constexpr F Bookings = I16At<kPredictSideSize>(266);
inline constexpr F Dismissals = I16At<kPredictSideSize>(268);
inline constexpr F OtherFoulTotal = I16At<kPredictSideSize>(270);
inline constexpr F Injuries = I16At<kPredictSideSize>(272);
// Slots; -1 where no player qualified.
inline constexpr F Keeper = I8At<kPredictSideSize>(274);
inline constexpr F Captain = I8At<kPredictSideSize>(275);
inline constexpr F PenaltyTaker = I8At<kPredictSideSize>(276);
inline constexpr F DirectFreeKickTaker = I8At<kPredictSideSize>(277);
inline constexpr F FreeKickTaker = I8At<kPredictSideSize>(278);
inline constexpr F CornerTaker = I8At<kPredictSideSize>(279);
inline constexpr F OnPitch = U8At<kPredictSideSize>(280);
inline constexpr F ShootOutGoals = U8At<kPredictSideSize>(281);
inline constexpr F FirstLegGoals = U8At<kPredictSideSize>(282);
inline constexpr F WoodworkHits = U8At<kPredictSideSize>(283);
inline constexpr F MissedPenalties = U8At<kPredictSideSize>(284);
inline constexpr F SideFlags = U32At<kPredictSideSize>(285);
inline constexpr F HumanSide = BitsAt<kPredictSideSize>(285, 0, 1);
inline constexpr F SubstitutionsUsed = BitsAt<kPredictSideSize>(285, 1, 2);
} // namespace PS
static_assert(kSideTeamName + kTeamNameLength == 32);
static_assert(kSideDismissalList + kDismissalEntries * kDismissalEntrySize == PS::Shots.bits.byte);
static_assert(PS::SideFlags.bits.byte + 4 == kPredictSideSize);

struct PredictSide {
    std::array<uint8_t, kPredictSideSize> Data{};

    [[gnu::always_inline]] int32_t Get(PS::F f) const { return GetRecordField(Data, f); }
    [[gnu::always_inline]] void Set(PS::F f, int32_t value) { SetRecordField(Data, f, value); }
    [[gnu::always_inline]] void Add(PS::F f, int32_t delta) { Set(f, Get(f) + delta); }
    const char* TeamName() const { return reinterpret_cast<const char*>(Data.data() + kSideTeamName); }
    uint8_t* GoalEntry(int k) { return Data.data() + kSideGoalList + kGoalEntrySize * k; }
    const uint8_t* GoalEntry(int k) const { return Data.data() + kSideGoalList + kGoalEntrySize * k; }
    uint8_t* MissedPenaltyEntry(int k) {
        return Data.data() + kSideMissedPenaltyList + kMissedPenaltyEntrySize * k;
    }
    uint8_t* DismissalEntry(int k) { return Data.data() + kSideDismissalList + kDismissalEntrySize * k; }
};

extern uint8_t PlayersPerSide; // 11 + the bench, at most 16
extern std::array<std::array<PredictPlayer, kSlotsPerSide>, 2> PredictPlayers;
extern std::array<PredictSide, 2> PredictSides;

// Per record of PredictPlayers (side x 16 + slot), the weighed sum of its byte counters, which the end of
// every step asks of every player. Every write through Set keeps it; a record written otherwise (the
// set-up's) is counted afresh by CountCounterLoads.
extern std::array<int32_t, 2 * kSlotsPerSide> PlayerCounterLoads;
void CountCounterLoads();

// Per record of PredictPlayers, in the same order, the fields the step's end reads of every player, as
// their reads give them, side by side so that it can work on several players at once. Every write
// through Set keeps them; a record written otherwise is copied afresh by CopyPlayerLanes.
namespace PP {
inline constexpr std::array<F, 7> kLaneFields = {Pace,     Urgency,      Tiredness,  Stamina,
                                                 WorkDone, InjuryPoints, InjuryState};
enum LaneField : size_t {
    kLanePace,
    kLaneUrgency,
    kLaneTiredness,
    kLaneStamina,
    kLaneWorkDone,
    kLaneInjuryPoints,
    kLaneInjuryState,
};
// By byte of the record, the lanes whose fields hold bits of it, padded for a word at the end.
inline constexpr std::array<uint8_t, kPredictPlayerSize + 3> kLanesOfByte = [] {
    std::array<uint8_t, kPredictPlayerSize + 3> lanes{};
    for (size_t k = 0; k < kLaneFields.size(); ++k) {
        const BitField f = kLaneFields[k].bits;
        for (int bit = f.bit; bit < f.bit + f.width; ++bit)
            lanes[static_cast<size_t>(f.byte + bit / 8)] |= static_cast<uint8_t>(1u << k);
    }
    return lanes;
}();
// The lanes a write of the field can change, as bits. Looked up by the field's bytes alone, so that it
// folds away where the field is known.
[[gnu::always_inline]] constexpr uint32_t LanesOf(BitField f) {
    const size_t first = f.byte + f.bit / 8u;
    const size_t last = f.byte + (f.bit + f.width - 1u) / 8u;
    uint32_t lanes = kLanesOfByte[first];
    if (last > first) lanes |= kLanesOfByte[first + 1];
    if (last > first + 1) lanes |= kLanesOfByte[first + 2];
    if (last > first + 2) lanes |= kLanesOfByte[first + 3];
    return lanes;
}
} // namespace PP
struct alignas(16) PlayerLaneCopies {
    std::array<std::array<int32_t, 2 * kSlotsPerSide>, PP::kLaneFields.size()> field;
};
extern PlayerLaneCopies PlayerLanes;
// Both: the counter loads and the lanes of every record.
void CopyPlayerLanes();

namespace predict_detail {
template <size_t... K>
[[gnu::always_inline]] inline void CopyLanes(const PredictPlayer& p, uint32_t lanes, size_t at,
                                             std::index_sequence<K...>) {
    ((((lanes >> K) & 1u) != 0 ? (void)(PlayerLanes.field[K][at] = p.Get(PP::kLaneFields[K])) : (void)0),
     ...);
}
} // namespace predict_detail

[[gnu::always_inline]] inline void PredictPlayer::Set(PP::F f, int32_t value) {
    // The field is known where Set is called, so for all but the weighed counters and the fields with
    // lanes this folds away.
    const int weight = f.bits.bytes == 1 && f.bits.width == 8 ? PP::kCounterWeights[f.bits.byte] : 0;
    const uint32_t lanes = PP::LanesOf(f.bits);
    size_t at = PlayerCounterLoads.size();
    if (weight != 0 || lanes != 0) {
        at = (reinterpret_cast<uintptr_t>(this) - reinterpret_cast<uintptr_t>(PredictPlayers.data())) /
             sizeof(PredictPlayer);
        // A record outside PredictPlayers (a copy) has no entry.
        if (weight != 0 && at < PlayerCounterLoads.size())
            PlayerCounterLoads[at] += weight * (static_cast<int32_t>(value & 0xFF) - Data[f.bits.byte]);
    }
    SetRecordField(Data, f, value);
    if (lanes != 0 && at < PlayerCounterLoads.size())
        predict_detail::CopyLanes(*this, lanes, at, std::make_index_sequence<PP::kLaneFields.size()>{});
}

inline PredictPlayer& SimPlayer(int side, int slot) {
    return PredictPlayers[static_cast<size_t>(side & 1)][static_cast<size_t>(slot & 15)];
}
// A field of the player in the slot of the side.
[[gnu::always_inline]] inline int32_t SimSkill(int side, int slot, PP::F f) {
    return SimPlayer(side, slot).Get(f);
}
inline PredictSide& SimSide(int side) {
    return PredictSides[static_cast<size_t>(side & 1)];
}
inline bool IsFilledSlot(int side, int slot) {
    return slot >= 0 && slot < PlayersPerSide && SimPlayer(side, slot).Get(PP::Filled) != 0;
}
inline bool IsOnPitch(int side, int slot) {
    return IsFilledSlot(side, slot) && SimPlayer(side, slot).Get(PP::Status) == kOnPitch;
}

// MatchFlags and MatchFlags2: single bits by number.
namespace MF {
enum : int {
    HumanPlays = 0,
    HumanAway = 1,
    TickerMatch = 2,
    Shown = 3,
    PossessionSide = 4,
    AttackingSide = 5,
    DefendingSide = 6,
    ScoringSide = 7,
    StartingSide = 8,
    TieMustBeDecided = 9,
    ExtraTimeRule = 10,
    ExtraTimeBegun = 11,
    SecondLeg = 12,
    AwayGoalsAfter90 = 13,
    GoldenGoalRule = 14,
    MatchOver = 15,
    PenaltiesRule = 16,
    ShootOutPlayed = 17,
    SuddenDeath = 18,
    TeamChangeRequest = 20,
    MinutePace = 21, // and 22
    ReboundChance = 23,
    PenaltySaved = 26,
    EndsChanged = 28,
};
}
namespace MF2 {
enum : int {
    Injuries = 0, // bits 0-2
    LiveCommentary = 4,
    RecordCommentary = 5,
    MoveStartMark = 6,
    ReplayMark = 7,
    NoReplayMark = 8,
    PrecautionOff = 9,
    PlayStopped = 13,
    QuietMatch = 14,
    LateEventHidden = 16,
    RunAnnounced = 17,
    LatestScoresView = 18,
    PlayerInfoView = 19,
};
}
extern uint32_t MatchFlags;
extern uint32_t MatchFlags2;
inline int MatchFlag(int bit) {
    return static_cast<int>((MatchFlags >> bit) & 1u);
}
inline void SetMatchFlag(int bit, int value) {
    MatchFlags = (MatchFlags & ~(1u << bit)) | (static_cast<uint32_t>(value != 0) << bit);
}
inline int MatchFlag2(int bit) {
    return static_cast<int>((MatchFlags2 >> bit) & 1u);
}
inline void SetMatchFlag2(int bit, int value) {
    MatchFlags2 = (MatchFlags2 & ~(1u << bit)) | (static_cast<uint32_t>(value != 0) << bit);
}
int MinutePace();
void SetMinutePace(int pace);
int MatchInjuryCount();
void SetMatchInjuryCount(int count);

// Match-state globals.
extern uint8_t MatchMinute;
extern uint8_t PeriodEndMinute;
extern uint8_t StoppageTime;
extern uint8_t MatchCompetitionCode;
extern int16_t BallX; // across 0 .. 50
extern int16_t BallY; // along 0 .. 60; the centre spot is (25, 30)
extern int16_t PrevBallX;
extern int16_t PrevBallY;
extern int8_t BallHalf; // -1 while BallY < 31, else +1
extern int16_t PassLength;
extern int8_t BallHolder;
extern uint8_t PrevHolder; // bit 0 side, bits 1-7 slot
extern uint8_t BallState;
extern uint8_t RestartType;
extern uint32_t MatchConditions; // the referee's four values, 4 bits each
extern int16_t MatchEventNumber;
extern int16_t ScoreFlashCount;  // lives for a day
extern uint8_t TickerMatchCount; // lives for a day
extern uint8_t MatchOutcome;     // 0 side 0 won, 1 side 1 won, 2 draw, 3 not decided yet
extern uint32_t KeyMove;         // bit 0 side, bits 1-7 slot (-1 none), bits 8-10 kind
extern uint32_t LastPlayerOff;   // bit 0 side, bits 1-7 slot
extern uint8_t LeftLineUpSlot;
// The current human manager's club (-1 none) as PlayMatch found it, for the rest of that match;
// kHumanClubNotLooked outside PlayMatch. HumanClubOfMatch looks it up there.
constexpr int16_t kHumanClubNotLooked = -2;
extern int16_t MatchHumanClub;
int16_t HumanClubOfMatch();
constexpr uint8_t kOutcomeUndecided = 3;

int RefereeValue(int k); // k 0 .. 3
// A side and a slot packed as PrevHolder, KeyMove and LastPlayerOff hold them; the slot sign-extends.
constexpr uint32_t PackSideSlot(int side, int slot) {
    return static_cast<uint32_t>(side & 1) | (static_cast<uint32_t>(slot & 0x7F) << 1);
}
constexpr int PackedSide(uint32_t packed) {
    return static_cast<int>(packed & 1u);
}
constexpr int PackedSlot(uint32_t packed) {
    const int slot = static_cast<int>((packed >> 1) & 0x7Fu);
    return slot >= 64 ? slot - 128 : slot;
}
inline int KeyMoveKind() {
    return static_cast<int>((KeyMove >> 8) & 7u);
}

// Every static of the match simulation as before any match (the day's flash and ticker counts aside),
// and MatchResult cleared with its end markers. Each match starts here.
void ResetMatchState();

// The end of every match, in either engine: no button pressed, the pace back to its low bit, no late
// event held back, only the flags the screens read kept.
void ResetMatchScreenState();

// Plays one fixture: the clubs, the CompetitionCode, the rules (non-zero = on) and whether it is a
// fixture of the human manager's competition of the day. The current human manager's club outside code
// 118 is shown: the watched match (PlayWatchedMatch) plays it on the match screen; every other match is
// played quietly. The engine's own result is returned.
int16_t PlayMatch(int16_t home, int16_t away, int16_t code, int16_t extraTime, int16_t goldenGoal,
                  int16_t penalties, int16_t ticker);
