// The sides of the match being prepared: who plays in which slot, the match skills of the day in the
// PlayerInfo entries of EnterGameInfo, the captain and the set-piece takers; and the pickers of a
// captain and takers that the screens offer.
#pragma once

#include <array>
#include <cstdint>

// By position in a player's cycle of form 0 .. 199, how deep his form dips (0 .. 40).
extern const std::array<int8_t, 200> FormCycle;

// One side of EnterGameInfo: the line-up from the club's shirts 1 .. 11 + n (a national side's from its
// team; a place without a player stays empty), the manager in slot 16, every player's match skills,
// then the captain and takers. A human club in a local derby hears of it.
void BuildMatchSide(int16_t club, int16_t opponent, int16_t side, int16_t neutral, int16_t substitutes,
                    int16_t code);
// The player's PlayerInfo of the slot, his skills adjusted for the day (fatigue, fitness, morale, form,
// the crowd, nerves, a derby, the club's level, its dietitian and psychologist, a grudge against the
// opponent), and his place in MatchLineUp.
void FillMatchPlayer(int16_t player, int16_t side, int16_t slot, int16_t code, int16_t neutral, int16_t club,
                     int16_t opponent);
// The side's TeamInfo: set pieces, teamwork, the human manager, the first leg's goals, the captain and
// the penalty, free-kick and corner takers, as shirts. A human manager's own choices stand while their
// players wear a first-team shirt; the automatic takers become his choices.
void SetMatchTakers(int16_t club, int16_t side, int16_t code);

// Stretches one skill of both sides' occupied slots 0 .. 15 so that the best reaches 95: 0 Keeping (of
// the goalkeepers only, against the best of everybody), 1 Heading, 2 Tackling, 3 Passing, 4 Shooting,
// 6 Control. A best of 95 or more leaves the skill as it is; other numbers do nothing.
void ScaleMatchSkills(int16_t skill);

// The captain of the club's SquadList as the team selection picks him.
int16_t PickCaptain(int16_t club);
// The screens' suggestions from the club's SquadList among its shirts 2 .. 11: the corner taker best in
// Vision and Deadball, the penalty taker in Passing and Deadball, the free-kick taker in Composure and
// Deadball. -1 for a human-controlled club or when nobody qualifies.
int16_t PickCornerTakerFromSquad(int16_t club);
int16_t PickPenaltyTakerFromSquad(int16_t club);
int16_t PickFreeKickTakerFromSquad(int16_t club);
