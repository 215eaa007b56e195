#include "season/clubdaily.h"

#include "platform/poll.h"
#include "season/bids.h"
#include "season/injuries.h"

// The players' events of the day and the clubs' Friday training come with the rest of the module; the
// pending bids and the fatigue and illness run at their places among them.
void ComputerClubsDaily() {
    Poll();
    ResolvePendingBids();
    Poll();
    DailyFatigueAndIllness();
}
