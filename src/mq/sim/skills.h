// The skill tests of every decision, the slow change of skills during a match (tiring, and morale by
// the score) and the bookkeeping of the players' match counters that the ratings and the statistics
// sheet read.
#pragma once

#include <cstdint>
#include <limits>

#include "mq/sim/matchstate.h"

// top - a draw of 0 .. skill; 0 without a draw when skill or top is 0 or less. The skill roll is
// SkillDraw(s, 100) < s: never for s <= 50, (2s - 100) / (s + 1) above.
int16_t SkillDraw(int16_t skill, int16_t top);
// The value, or half of it plus 1 when the figure plays on a flank it is not at home on: its tactic
// slot lies left of lateral place 4 without Left, or right of 11 without Right. A figure in no slot of
// the tactic keeps the value.
int16_t FootFactor(int16_t figure, int16_t value);
// Every 400 match-clock steps: each figure may tire, and the side behind or ahead loses or gains heart
// unless its captain steadies it.
void VarySkills();
// Each open-play step for a figure on the pitch: the first and last match-clock step he was seen.
void RecordTimeOnPitch(int16_t figure);
// A figure plays or controls the ball: his touch, the pending pass it completes or intercepts, the
// shot it ends, and he is the last toucher.
void RecordBallTouch(int16_t figure);
// 1 (and a key clearance counted) when the figure stands in his own penalty area, else 0.
int16_t CountOwnBoxTouch(int16_t figure);
// A key tackle for the figure when the current figure's place lies in the current side's own area.
void CountOwnBoxTackle(int16_t figure);
// The own penalty area of the side: towards its own goal line from the box's front line, between
// the box's sides.
bool InOwnPenaltyArea(int32_t x, int32_t y, int side);

// A counter one up, staying at the top of its type.
template <typename T> void CountUp(T& counter) {
    if (counter < std::numeric_limits<T>::max()) ++counter;
}
// Fatigue set, kept within 0 .. 127; every writer of Fatigue goes through it.
void SetFatigue(MatchPlayerRecord& f, int32_t value);
