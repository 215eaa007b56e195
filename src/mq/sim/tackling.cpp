#include "mq/sim/tackling.h"

#include "mq/sim/playerstates.h"

int16_t FallForAngle(int16_t dirA, int16_t dirB) {
    const int turn = (dirB - dirA) & 255;
    return turn < 64 || turn > 192 ? kStateStagger : kStateBrake;
}
