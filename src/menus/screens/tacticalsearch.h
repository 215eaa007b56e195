// The Tactical Search (MenuOption 15): human manager 1's squad ranked by skill weights he sets on
// eighteen bars, with the skill values that the Compare screen and the Search List read too.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

// Keeping .. Deadball (41 .. 48) the ability stats 0 .. 7; Pace, Agility, Power, Stamina, Resilience,
// Vision, Composure (49 .. 55) the physical stats 8 .. 14; Aggression, Intelligence, Leadership (56,
// 57, 58) the halved personality stats 15, 19, 20; "NONE" (402) 0; any other TextId a line on standard
// output and 0.
int16_t GiveMeValuefor(int16_t player, int16_t skill);
// The same under its second name, with a line of its own; nothing calls it.
int16_t GivemeValuefor(int16_t player, int16_t skill);

constexpr int kTacticalSkills = 18;
// The skills in screen order, as TextIds: Passing, Shooting, Tackling, Heading, Dribbling, Keeping,
// Control, Leadership, Deadball, Pace, Stamina, Agility, Power, Resilience, Vision, Composure,
// Aggression, Intelligence.
extern const std::array<int16_t, kTacticalSkills> TacticalSkillOrder;
extern std::array<int16_t, kTacticalSkills> TacticalWeights; // 0 .. 100
// The sum of weight x skill value over the skills with a weight.
int32_t TacticalScore(int16_t player);

extern const MenuItem TacticalSearchScreen[];

constexpr int kTacticalRows = 6;
constexpr int kTacticalList = 32;
// The screen's state: the bars as drawn, the order and its scores, the rows on show.
extern std::array<int16_t, kTacticalSkills> TacticalShownWeights;
extern uint32_t TacticalRepaint;
extern int16_t TacticalTypeOn;
extern int16_t TacticalTop;
extern int16_t TacticalSwapPick; // -1 none
extern uint16_t TacticalColumn;  // the value column's TextId, kept for the run
extern std::array<int16_t, kTacticalList> TacticalList;
extern std::array<int32_t, kTacticalList> TacticalScores;
extern std::array<int16_t, kTacticalSkills> TacticalSkillRank; // skill indexes, heaviest first
// The bubble sort of the list by score, with Type On by position type first.
void SortTacticalList(bool typeOn);
// The bar drawer of the weight bars' animation.
void DrawTacticalBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);
