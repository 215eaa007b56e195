// The small operations both match engines share: the grid and the ball, skill values, the standard
// rolls, the line-up and the set-piece takers, substitutions, tiredness, spirit and key moves.
// Every draw comes from the game's generator, in the order written here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/random.h"
#include "predict/predict.h"
#include "predict/sides.h"

// 1 while the ball is in the air (a cross or a high ball): control is then a matter of heading.
extern uint8_t DeliveryKind;

// Per PlayerType (keeper, defender, midfielder, forward) the weights of Keeping, Tackling, Passing,
// Shooting, Heading, Dribble, Agility, Vision and Pace when a substitute is chosen; each row sums to 100.
extern const std::array<std::array<uint8_t, 9>, 4> SubstituteWeights;
// Injury types by severity 1 .. 7, -1 an empty entry.
extern const std::array<std::array<int8_t, 4>, 7> InjuryTableA;
extern const std::array<std::array<int8_t, 2>, 7> InjuryTableB;

// Pitch and ball; the step asks these many times, so they are inline. The grid runs 0 .. 50 across
// and 0 .. 60 along, in bands of 10.
constexpr int kPitchWidth = 50;
constexpr int kPitchLength = 60;
constexpr int kZoneBandSize = 10;
constexpr int kNearGoalDistance = 15;
// +1 towards row 60, -1 towards row 0.
inline int AttackDirection(int side) {
    const bool starting = (side & 1) == MatchFlag(MF::StartingSide);
    return starting != (MatchFlag(MF::EndsChanged) != 0) ? 1 : -1;
}
inline int RowBand(int y) {
    return y >= 0 && y <= kPitchLength ? y / kZoneBandSize : -1;
}
inline int ColumnBand(int x) {
    return x >= 0 && x <= kPitchWidth ? x / kZoneBandSize : -1;
}
// 0 own third, 1 middle third, 2 wide in the attacking third, 3 the attacking third, 4 near the goal.
// The ball's place changes from step to step, so the zone is looked up rather than branched to.
namespace zone_detail {
// The band at the edge of the attacking third: 3 in the quiet match or within 15 rows of the goal line,
// else 1.
constexpr int kEdge = 5;
// By direction (towards row 0, towards row 60), row band + 1 (-1 off the grid .. 6) and whether the
// column band is wide (0 or 4).
inline constexpr uint8_t kZones[2][8][2] = {
    {{4, 2}, {4, 2}, {kEdge, 2}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}},
    {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {kEdge, 2}, {4, 2}, {4, 2}},
};
} // namespace zone_detail
inline int ZoneForSide(int side, int x, int y) {
    const bool towardsEnd = AttackDirection(side) > 0;
    const bool wide = (static_cast<unsigned>(x) < kZoneBandSize) |
                      (static_cast<unsigned>(x - 4 * kZoneBandSize) < kZoneBandSize);
    const int yb = RowBand(y);
    const int zone = zone_detail::kZones[towardsEnd][yb + 1][wide];
    // Outside the quiet match the attacking third ends 15 rows from the goal line. Here y is in row
    // band 1 or 4, so the distance is a whole number and needs no root.
    const int toGoalLine = towardsEnd ? kPitchLength - y : y;
    const bool near = MatchFlag2(MF2::QuietMatch) != 0 || toGoalLine < kNearGoalDistance;
    const int edge = near ? 3 : 1;
    return zone == zone_detail::kEdge ? edge : zone;
}
void UpdateBallHalf();
void UpdateTerritory();
// when 0: the previous place is the ball's place before the move; when 1 the new place.
void MoveBall(int x, int y, int when);
void SetPassLength(int n);
inline void SetBallHolder(int side, int slot) {
    if (side == MatchFlag(MF::PossessionSide) && slot == BallHolder) return;
    PrevHolder = static_cast<uint8_t>(PackSideSlot(MatchFlag(MF::PossessionSide), BallHolder));
    SetMatchFlag2(MF2::RunAnnounced, 0);
    SetMatchFlag(MF::PossessionSide, side);
    BallHolder = static_cast<int8_t>(slot);
}
// SetBallHolder for each of count different men of the side in turn, with nothing looking at the
// holder in between: the first change, then the last man holding and the one before him as the
// previous holder.
inline void SetBallHolders(int side, const int8_t* slots, int count) {
    if (count <= 0) return;
    SetBallHolder(side, slots[0]);
    if (count == 1) return;
    PrevHolder = static_cast<uint8_t>(PackSideSlot(side, slots[count - 2]));
    SetMatchFlag2(MF2::RunAnnounced, 0);
    BallHolder = slots[count - 1];
}
int IntSqrtRounded(int32_t n);
int GridDistance(int x1, int y1, int x2, int y2);
void MovePlayer(int side, int slot, int x, int y, int quiet);
int IsBehindBall(int side, int slot);
int LastDefender(int side);
int IsOffsidePosition(int side, int slot);
// The depth of a side's last defender, looked up at the first offside check that needs it, for a run
// of checks during which none of that side moves or leaves the pitch.
class OffsideLine {
public:
    explicit OffsideLine(int defendingSide) : side_(defendingSide) {}
    // -1 when the side has no last defender.
    int Y();

private:
    static constexpr int kNotLooked = -2;
    int side_;
    int y_ = kNotLooked;
};
inline int IsOffsidePosition(int side, int slot, OffsideLine& line) {
    const PredictPlayer& p = SimPlayer(side, slot);
    if (p.Get(PP::InjuryState) != 0) return 0;
    const int zone = ZoneForSide(side, p.Get(PP::PosX), p.Get(PP::PosY));
    if (zone != 3 && zone != 4) return 0;
    // A last defender stands within 0 .. 60.
    const int lastY = line.Y();
    if (lastY < 0) return 0;
    return AttackDirection(side) > 0 ? (p.Get(PP::PosY) > lastY ? 1 : 0) : (p.Get(PP::PosY) < lastY ? 1 : 0);
}

// n / d as the division gives it; a multiplication where 0 <= n < 2^23 and 1 <= d <= 512, which holds
// for the step's most frequent divisions (a skill lowered by tiredness). With m = ceil(2^32 / d) =
// (2^32 + e) / d, e < d: n m / 2^32 = n / d + n e / (d 2^32), and n e < 2^32 keeps the floor.
namespace quotient_detail {
constexpr int kShift = 32;
constexpr int kMaxDivisor = 512;
constexpr uint32_t kMaxDividend = 1u << 23;
inline constexpr std::array<uint64_t, kMaxDivisor + 1> kReciprocals = [] {
    std::array<uint64_t, kMaxDivisor + 1> table{};
    for (uint64_t d = 1; d < table.size(); ++d) table[d] = ((uint64_t{1} << kShift) + d - 1) / d;
    return table;
}();
} // namespace quotient_detail
inline int Quotient(int n, int d) {
    using namespace quotient_detail;
    if (static_cast<uint32_t>(n) >= kMaxDividend || static_cast<unsigned>(d - 1) >= kMaxDivisor) return n / d;
    return static_cast<int>((static_cast<uint64_t>(n) * kReciprocals[static_cast<size_t>(d)]) >> kShift);
}

// n % d, by Quotient: a draw against a sum of skills waits on no division.
inline int Remainder(int n, int d) {
    return n - Quotient(n, d) * d;
}
// The same for a draw, which always lies in 0 .. GAME_RAND_MAX: only the divisor is checked.
inline int DrawRemainder(int draw, int d) {
    if (static_cast<unsigned>(draw) > GAME_RAND_MAX) __builtin_unreachable();
    return Remainder(draw, d);
}

// Skill values of a player; the four used at every step are here in full.
// x raised by urgency and lowered by tiredness.
inline int Eff(int side, int slot, int x) {
    const PredictPlayer& p = SimPlayer(side, slot);
    return x + (p.Get(PP::Urgency) - 50) * x / 50 - p.Get(PP::Tiredness) * x / 60;
}
// x lowered by tiredness.
inline int Fresh(int side, int slot, int x) {
    return x - Quotient(SimSkill(side, slot, PP::Tiredness) * x, x + 100);
}
// 1 when his foot suits the flank of his place: a left flank (0, 1) wants both feet or the left, a
// right flank (3, 4) both or the right.
inline int PlaysInPosition(int side, int slot);
// The same from the records, whatever the rosters hold.
inline int PlaysInPositionByRecords(int side, int slot) {
    const int entry = SimSkill(side, slot, PP::LineUpSlot);
    if (entry < 0 || entry >= kStarters) return 1;
    const int flank =
        PredictTactics[static_cast<size_t>(side & 1)][static_cast<size_t>(entry)].Get(PT::Flank);
    const int foot = SimSkill(side, slot, PP::Foot);
    if (flank < 2) return foot == 0 || foot == 1 ? 1 : 0;
    if (flank == 2) return 1;
    if (flank <= 4) return foot == 0 || foot == 2 ? 1 : 0;
    return 0;
}
// x lowered for a man out of position, the less the more experienced he is.
inline int MisplacedSkill(int x, int experience) {
    return x - x * ((63 - experience) * 30 + 510) / 6000;
}
inline int Misplaced(int side, int slot, int x) {
    if (PlaysInPosition(side, slot) != 0) return x;
    return MisplacedSkill(x, SimSkill(side, slot, PP::Experience));
}
int BallControlValue(int side, int slot);
// n / kDivisor for 0 <= n < 2^23 and 1 <= kDivisor <= 512, by Quotient's multiplication with the
// divisor known: no table and no check.
template <uint32_t kDivisor> [[gnu::always_inline]] inline int SmallQuotient(int n) {
    static_assert(kDivisor >= 1 && kDivisor <= static_cast<uint32_t>(quotient_detail::kMaxDivisor));
    constexpr uint64_t m = ((uint64_t{1} << quotient_detail::kShift) + kDivisor - 1) / kDivisor;
    return static_cast<int>((static_cast<uint64_t>(static_cast<uint32_t>(n)) * m) >> quotient_detail::kShift);
}
static_assert(PP::Pace.bits.width == 8 && PP::Control.bits.width == 8 && PP::Vision.bits.width == 8 &&
              PP::Greed.bits.width == 8 && PP::Tiredness.bits.width == 16);
inline int RunningValue(int side, int slot) {
    // Two skills of a byte each: at most 1,785 to divide.
    const int c =
        SmallQuotient<7>(SimSkill(side, slot, PP::Pace) * 5 + SimSkill(side, slot, PP::Control) * 2);
    return c - Quotient(c * SimSkill(side, slot, PP::Tiredness), c + 100);
}
int SelfishnessValue(int side, int slot);
int ShotPower(int side, int slot);
inline int PassingInstinct(int side, int slot) {
    if (SimSide(side).Get(PS::Goals) > 4) return 25;
    const int vision = SimSkill(side, slot, PP::Vision);
    const int greed = SimSkill(side, slot, PP::Greed);
    const int tired = SimSkill(side, slot, PP::Tiredness);
    const int v =
        95 - (((vision + 100 - greed) * 8 + tired) / 19 + (2 * std::min(greed, vision) + tired) / 30);
    return v - v * tired / 300;
}

// Rolls.
// A draw as an unsigned number: every draw, scripted or not, is 0 .. GAME_RAND_MAX, and an unsigned
// remainder costs less than a signed one.
[[gnu::always_inline]] inline uint32_t UnsignedDraw() {
    return static_cast<uint32_t>(GameRandom());
}
[[gnu::always_inline]] inline int ControlsBall(int side, int slot) {
    const int t = (SimSkill(side, slot, PP::Composure) + SimSkill(side, slot, PP::Control) + 150) / 2;
    for (int k = 0; k < 3; ++k)
        if (static_cast<int>(UnsignedDraw() % 150u) < t) return 1;
    return 0;
}
[[gnu::always_inline]] inline int Hesitates(int side, int slot) {
    const PredictPlayer& p = SimPlayer(side, slot);
    // Misplaced only where it lowers anything: most men play in position.
    const int composure = p.Get(PP::Composure);
    int c = PlaysInPosition(side, slot) != 0 ? composure : MisplacedSkill(composure, p.Get(PP::Experience));
    c -= Quotient(p.Get(PP::Tiredness) * c, c + 100);
    if (static_cast<int>(UnsignedDraw() % 100u) < c) return 0;
    if (static_cast<int>(UnsignedDraw() % 60u) < p.Get(PP::Experience)) return 0;
    return static_cast<int>(UnsignedDraw() % 100u) >= p.Get(PP::Vision) ? 1 : 0;
}
int ChoosesToRun(int side, int slot);
int ChoosesToRun(int side, int slot, OffsideLine& line);
// ChoosesToRun in two halves, for a caller that works out its players' choices before their draws:
// decided 1 or 2 where no draw is needed, else 0 and the threshold under which a draw of 100 runs.
struct RunChoice {
    int decided;
    int threshold;
};
inline RunChoice RunChoiceOf(int side, int slot, OffsideLine& line) {
    if (SimSkill(side, slot, PP::InjuryState) != 0) return {2, 0};
    if (IsOffsidePosition(side, slot, line) != 0) return {1, 0};
    const int a = PassingInstinct(side, slot);
    const int r = RunningValue(side, slot);
    return {0, a - (100 - r) * a / 200};
}
inline int DrawRunChoice(RunChoice c) {
    if (c.decided != 0) return c.decided;
    return static_cast<int>(UnsignedDraw() % 100u) < c.threshold ? 1 : 2;
}
// The same choice for the men of one line, who all stand on the ball's row (the line meets the ball):
// the zone of that row, whether it lies beyond the offside line and the side's capped instinct are
// worked out once for the line. A man elsewhere, and values outside the ranges of the skills and the
// tiredness a match gives, take RunChoiceOf.
struct LineRunChoices {
    int y = 0;           // the row the line stands on
    bool beyond = false; // a man on it not wide of the area is offside
    bool capped = false; // a side of five goals or more passes less
};
// Either outer fifth of the pitch, as ZoneForSide has it: never offside.
[[gnu::always_inline]] inline bool IsWideColumn(int x) {
    return (static_cast<unsigned>(x) < kZoneBandSize) |
           (static_cast<unsigned>(x - 4 * kZoneBandSize) < kZoneBandSize);
}
inline LineRunChoices LineRunChoicesOf(int side, int y, OffsideLine& line) {
    LineRunChoices l;
    l.y = y;
    // A column of no wide band: the zone then follows the row alone.
    const int zone = ZoneForSide(side, 2 * kZoneBandSize, y);
    if (zone == 3 || zone == 4) {
        const int lastY = line.Y();
        l.beyond = lastY >= 0 && (AttackDirection(side) > 0 ? y > lastY : y < lastY);
    }
    l.capped = SimSide(side).Get(PS::Goals) > 4;
    return l;
}
[[gnu::always_inline]] inline RunChoice RunChoiceInLine(int side, int slot, const LineRunChoices& l,
                                                        OffsideLine& line) {
    const PredictPlayer& p = SimPlayer(side, slot);
    if (p.Get(PP::InjuryState) != 0) return {2, 0};
    if (p.Get(PP::PosY) != l.y) [[unlikely]]
        return RunChoiceOf(side, slot, line);
    if (l.beyond && !IsWideColumn(p.Get(PP::PosX))) return {1, 0};
    int a = 25;
    if (!l.capped) {
        // PassingInstinct with every quotient of a whole number below 2^23 taken by SmallQuotient.
        const int vision = p.Get(PP::Vision);
        const int greed = p.Get(PP::Greed);
        const int tired = p.Get(PP::Tiredness);
        const int n1 = (vision + 100 - greed) * 8 + tired;
        const int n2 = 2 * std::min(greed, vision) + tired;
        if ((n1 | n2 | tired) < 0) [[unlikely]]
            return RunChoiceOf(side, slot, line);
        const int v = 95 - (SmallQuotient<19>(n1) + SmallQuotient<30>(n2));
        if (v < 0) [[unlikely]]
            return RunChoiceOf(side, slot, line);
        a = v - SmallQuotient<300>(v * tired);
    }
    const int slack = 100 - RunningValue(side, slot);
    if ((slack | a) < 0) [[unlikely]]
        return RunChoiceOf(side, slot, line);
    return {0, a - SmallQuotient<200>(slack * a)};
}
int ProvokesFoul(int side, int slot, int opponent);
// 1 the holder beats the challenge, 2 the challenger wins the ball, 3 foul by the challenger.
int DuelTest(int side, int holder, int challenger);
// 1 the attacker goes round the goalkeeper, 2 the goalkeeper takes the ball, 3 foul by him.
int OneOnOneTest(int side, int attacker);
int ShotAccuracyTest(int side, int slot, int value, int kind, int* quality);
// The goalkeeper of the side against a shot: 0 held, 1 parried, 2 tipped away, 3 fumbled, 8 beaten.
int KeeperSaveContest(int side, int kind, int power, int situation);

// Who of a side is on the pitch, as the step walks it many times over: the men on the pitch in slot
// order, those of them with a place in the line-up (with its role and depth), the line-up by formation
// place (FillLineUp's) and the outfield men on the pitch as bits by slot. While a match is played the
// roster is kept from step to step; every change inside the engine to Status, LineUpSlot or
// FormationSlot, or to the tactics' places, marks it stale. Outside a match it is worked out afresh on
// every ask, so records written by hand are always seen.
struct SideRoster {
    int count = 0; // on the pitch
    std::array<int8_t, kSlotsPerSide> slots{};
    int placed = 0; // of those, with a PredictTactics entry
    std::array<int8_t, kSlotsPerSide> placedSlots{};
    std::array<int8_t, kSlotsPerSide> entries{};
    std::array<uint8_t, kSlotsPerSide> roles{};
    std::array<int16_t, kSlotsPerSide> depths{}; // the entry's Y
    std::array<uint8_t, kStarters> lineUp{};
    uint32_t onPitch = 0;    // slots as bits
    uint32_t outfield = 0;   // on the pitch with an entry 1 .. 10
    uint32_t inPosition = 0; // by slot, every slot: PlaysInPositionByRecords
    bool fresh = false;
};
namespace roster_detail {
extern std::array<SideRoster, 2> rosters;
extern bool kept;
void Build(int side);
} // namespace roster_detail
inline const SideRoster& RosterOf(int side) {
    SideRoster& r = roster_detail::rosters[static_cast<size_t>(side & 1)];
    if (!r.fresh) [[unlikely]]
        roster_detail::Build(side);
    return r;
}
// Both sides' rosters are worked out again at their next ask.
inline void MarkRostersStale() {
    roster_detail::rosters[0].fresh = false;
    roster_detail::rosters[1].fresh = false;
}
// On while a match engine plays and nothing but the engine writes the records.
void KeepRosters(bool keep);
// His foot and his place change only where the rosters are marked stale.
inline int PlaysInPosition(int side, int slot) {
    if (!roster_detail::kept) return PlaysInPositionByRecords(side, slot);
    return static_cast<int>((RosterOf(side).inPosition >> (slot & 15)) & 1u);
}
// On the pitch with a place in the line-up other than the goalkeeper's.
inline bool IsOutfieldOnPitch(int side, int slot) {
    return static_cast<unsigned>(slot) < kSlotsPerSide && ((RosterOf(side).outfield >> slot) & 1u) != 0;
}

// Line-up and takers. The picks give -1 when nobody qualifies (a skill of 0 never does).
int PredictGetFormationSlot(int side, int place);
int PredictGetLineUp(int side, std::array<uint8_t, kStarters>& lineUp);
// The same line-up without the count.
void FillLineUp(int side, std::array<uint8_t, kStarters>& lineUp);
void SwapPlayerPlaces(int side, int a, int b);
void PredictSetCornerTaker(int side, int slot);
void PredictSetFreeKickTaker(int side, int slot);
void PredictSetDirectFreeKickTaker(int side, int slot);
void PredictSetPenaltyTaker(int side, int slot);
void PredictSetCaptain(int side, int slot);
int PredictPickBestPasser(int side);
int PredictPickBestDeadBall(int side);
int PredictPickCaptain(int side);
void PickRetakers(int side, int slot);

// Players leaving and substitutions.
void TakePlayerOff(int side, int slot, int status);
// The man just sent off entered in the side's list of sendings-off, in the entry of his number among
// them, with the minute (at least 1) and the event number.
void ListSendingOff(int side, int slot);
void GiveCard(int side, int slot, int card);
// Player n comes on for f: a man on the pitch is substituted, one already taken off keeps his status;
// refused once three substitutions are made.
void MakeSubstitution(int side, int n, int f);
int PickSubstitute(int side, int f);
void SubstitutePlayer(int side, int f);
// The new goalkeeper after the side's keeper has left; off the outfield player taken off for a reserve
// goalkeeper, else -1. -1 when nobody is left on the pitch.
int ReplaceGoalkeeper(int side, int* off);
int MaySubstituteForOldInjury(int side, int slot);

// Fitness, morale and key moves.
// min(60, load / (2 x stamina + 1)), as UpdateTiredness sets it.
constexpr int kMaxTiredness = 60;
inline int TirednessOf(int load, int stamina) {
    return std::min(kMaxTiredness, Quotient(load, stamina * 2 + 1));
}
// One player's tiredness from what he has done so far; an injured man loses stamina as he goes on.
[[gnu::always_inline]] inline void UpdatePlayerTiredness(PredictPlayer& p, int counterLoad) {
    using namespace PP;
    const int load = counterLoad + (p.Get(InjuryState) + 1) * p.Get(WorkDone) + p.Get(InjuryPoints) * 2;
    if (p.Get(InjuryState) != 0 && p.Get(Stamina) > 4) p.Add(Stamina, -4);
    p.Set(Tiredness, TirednessOf(load, p.Get(Stamina)));
}
// Every player on the pitch.
void UpdateTiredness();
void AddSpirit(int side, int slot, int delta);
void AddTeamSpirit(int side, int delta);
void AfterGoalMorale(int side);
// kind 0 pass, 1 run, 2 cross, 3 tackle, 4 interception, 5 clearance.
void NoteKeyMove(int side, int slot, int kind, int credit);
void RecordMissedPenalty(int side, int slot, int reason);

// Small queries.
const char* SideNameText(int side);
const char* PlayerNameText(int side, int slot);
int PossessionPercentOf(int side);
int PenaltyIncidentRecently(int side, int minute);
int PickInjuryType(int severity, int foulKind);
int SeriousFouls(int side, int slot);
int MinorFouls(int side, int slot);
void ClearOutOfMove();
