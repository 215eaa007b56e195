// Building the two sides of a match from EnterGameInfo, the season's MatchLineUp and the menu system's
// MatchTactics; the referee; the side totals, the players' ratings and the player of the match.
#pragma once

#include <array>
#include <cstdint>

#include "predict/predict.h"

// PredictTactics: per side the 11 tactic entries on the pitch grid (x across 0 .. 50, y 0 .. 60).
constexpr size_t kPredictTacticSize = 14;
namespace PT {
using F = RecordField<kPredictTacticSize>;
inline constexpr F Role = U8At<kPredictTacticSize>(0); // 0-1 defence, 2-3 midfield, 4-5 attack, 6 keeper
inline constexpr F Flank = BitsAt<kPredictTacticSize>(1, 0, 4, 1); // 0-1 left, 2 centre, 3-4 right
inline constexpr F X = I16At<kPredictTacticSize>(2);
inline constexpr F Y = I16At<kPredictTacticSize>(4);
inline constexpr F RunX = I16At<kPredictTacticSize>(6);
inline constexpr F RunY = I16At<kPredictTacticSize>(8);
inline constexpr F Feed = BitsAt<kPredictTacticSize>(10, 0, 5, 1); // 31 none
inline constexpr F ShootOnSight = U8At<kPredictTacticSize>(11);
inline constexpr F LongBall = U8At<kPredictTacticSize>(12);
inline constexpr F Cross = U8At<kPredictTacticSize>(13);
} // namespace PT
struct PredictTactic {
    std::array<uint8_t, kPredictTacticSize> Data{};
    [[gnu::always_inline]] int32_t Get(PT::F f) const { return GetRecordField(Data, f); }
    [[gnu::always_inline]] void Set(PT::F f, int32_t value) { SetRecordField(Data, f, value); }
};
extern std::array<std::array<PredictTactic, kStarters>, 2> PredictTactics;
void ResetPredictTactics();

// The set-up, in this order.
void BuildSideRecords(int16_t home, int16_t away);
// Both sides' tactics onto the grid, each as if its side attacked towards row 60.
void BuildPredictTactics();
// Turns one side's tactic, its players' home places and where its men on the pitch stand round, for a side
// that attacks towards row 0; the set-ups call it for each side after the kick-off side is drawn and again at
// every change of ends.
void MirrorPredictTactics(int side);
// All 32 players, the set-piece takers, the skill scaling. An empty slot (MatchLineUp -1) is set up
// empty and off the pitch; with slot 0 empty the player on the pitch best at Keeping goes in goal. Every
// slot's FormationSlot is its own number.
void BuildMatchSides();
// Stretches eleven skills against the best of both sides; mask bit 0 side 0, bit 1 side 1.
void ScaleSkills(int mask);
// The same, skill by skill and record by record: the plain form the other is checked against.
void ScaleSkillsByRecords(int mask);
void RollMatchConditions(int16_t code, int16_t home);

// Ratings, work rates, involvement and the side totals; when final is set (and the result bonus is
// given) also the player of the match, side and slot -1 when nobody played.
void SumSideTotals(int final, int* side, int* slot);
void RatePlayers(int final);
void RateWorkrate();
void RateInvolvement();
void PickPlayerOfTheMatch(int* side, int* slot);
// A rating sum as the match reports it: 10 .. 97, 98 for 101 .. 120, 99 above.
int MapMatchRating(int sum);

// 1 when the side is the current human manager's club outside code 118.
int IsHumanSide(int side);
// The first filled slot wearing the shirt, or -1.
int SlotOfShirt(int side, int shirt);
// The 0 .. 3 position type (keeper, defender, midfielder, forward) of a Position code.
int PositionTypeOf(int position);
