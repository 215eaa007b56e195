#include "season/clubdaily.h"

#include "platform/poll.h"
#include "season/bids.h"

// The players' events of the day, their fatigue and illness and the clubs' Friday training come with the
// rest of the module; the pending bids are settled at their place among them.
void ComputerClubsDaily() {
    Poll();
    ResolvePendingBids();
}
