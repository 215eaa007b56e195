#include "mq/sim/movement.h"

#include <cmath>
#include <numbers>

#include "mq/sim/matchstate.h"

int16_t DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return DirectionToN(x1, y1, x2, y2, 256);
}

int16_t DirectionToN(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n) {
    const double a = std::atan2(static_cast<double>(x2 - x1), static_cast<double>(y1 - y2));
    // Half a unit is added before truncating toward zero, so a negative angle can come out one higher.
    const auto d = static_cast<int32_t>(a * n / (2 * std::numbers::pi) + 0.5);
    return static_cast<int16_t>(d & (n - 1));
}

void SetPlayerState(int16_t figure, int16_t state) {
    MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    f.State = state;
    f.Frame = 0;
    f.StateCount = 0;
    f.Height = 0;
    f.StateAux = 0;
    f.Kicked = 0;
}
