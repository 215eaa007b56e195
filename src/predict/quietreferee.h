// The quiet match's referee: duel outcomes, fouls judged into free kicks and penalties, cards and
// sendings-off, knocks and injuries. Each returns the next BallState to its caller rather than setting
// it; a free kick or penalty is taken by the PossessionSide.
#pragma once

#include <algorithm>

#include "platform/random.h"
#include "predict/predict.h"

namespace referee_detail {
inline constexpr int kMaxKnocks = 7;
inline constexpr int kPlayOn = 10;
inline constexpr int kBallWon = 2;
// A duel lost to a foul (outcome 3) or a bad foul (4): the judged foul.
int DuelFoul(int side, int holder, int challenger, int outcome);
} // namespace referee_detail

// The outcome of a duel for the holder of the side against the challenger: 0 play on, 1 the holder
// beats his man, 2 the challenger wins the ball, 3 a foul, 4 a bad foul. 10, 2, or the judged foul.
// Inline: the defending line's every challenge ends here.
inline int QuietDuelOutcome(int a, int h, int q, int outcome) {
    switch (outcome) {
        case 1:
            SimPlayer(a, h).Add(PP::KeptPossession, 1);
            SimPlayer(a, h).Add(PP::ChallengesAvoided, 1);
            return referee_detail::kPlayOn;
        case 2: {
            PredictPlayer& challenger = SimPlayer(1 - a, q);
            PredictPlayer& holder = SimPlayer(a, h);
            challenger.Add(PP::Touches, 1);
            challenger.Add(PP::TacklesWon, 1);
            holder.Add(PP::TackledOff, 1);
            if (GameRandom() % 100 < challenger.Get(PP::Aggression)) {
                holder.Add(PP::InjuryPoints, challenger.Get(PP::Aggression) / 8);
                if (GameRandom() % 100 < holder.Get(PP::Resilience))
                    holder.Set(PP::Knocks, std::min(referee_detail::kMaxKnocks, holder.Get(PP::Knocks) + 1));
            }
            return referee_detail::kBallWon;
        }
        case 3:
        case 4: return referee_detail::DuelFoul(a, h, q, outcome);
        default: return referee_detail::kPlayOn;
    }
}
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
