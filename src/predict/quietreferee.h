// The quiet match's referee: duel outcomes, fouls judged into free kicks and penalties, cards and
// sendings-off, knocks and injuries. Each returns the next BallState to its caller rather than setting
// it; a free kick or penalty is taken by the PossessionSide.
#pragma once

// The outcome of a duel for the holder of the side against the challenger: 0 play on, 1 the holder
// beats his man, 2 the challenger wins the ball, 3 a foul, 4 a bad foul. 10, 2, or the judged foul.
int QuietDuelOutcome(int side, int holder, int challenger, int outcome);
// The zone of the ball for the victim's side, the kind of foul (1 .. 7), the fouling side and the two
// players: 10 play on, 6 a free kick, 8 a penalty. A fall judged a dive turns possession over.
int QuietJudgeFoul(int zone, int kind, int foulSide, int fouler, int victim);
// 1 when a penalty is given to the fouled side (never beyond the match's penalty limits).
int QuietDecidePenalty(int kind, int fouledSide);
// The card for a booking kind (1, 2, 3, 6, 8; others none): 0 none, 1 yellow, 3 red. The card is
// given and a second booking or a red sends the player off.
int QuietBookPlayer(int side, int player, int kind);
// Sends the player off when booked twice or shown red; his CardState.
int QuietCheckSendingOff(int side, int player);
// The knock of the foul on the victim, and the injury it may bring: a man who must leave is carried
// off and replaced where the side has a substitution left; a goalkeeper carried off is always
// replaced in goal. The ball a carried-off holder had goes to the man in his place.
void QuietHurtPlayer(int side, int victim, int kind, int fouler);
