#include "mq/view/polyman.h"

#include <cmath>

#include "platform/debug.h"

namespace {

std::array<HeadingEntry, 256> MakeHeadingTable() {
    std::array<HeadingEntry, 256> table{};
    for (int h = 0; h < 256; ++h) {
        const double a = -(h * 6.2831853071854 * 0.00390625);
        const float c = float(std::cos(a));
        const float s = float(std::sin(a));
        table[size_t(h)] = {{c, s, -s, c}};
    }
    return table;
}

const HeadingEntry* g_current = nullptr;

} // namespace

const std::array<HeadingEntry, 256> HeadingTable = MakeHeadingTable();

void SelectHeading(int32_t heading) {
    if (heading < 0 || heading > 255) ABORT("mq\\polyman", "Heading error");
    g_current = &HeadingTable[size_t(heading)];
}

void RotateByHeading(float* xy) {
    const HeadingEntry& e = g_current != nullptr ? *g_current : HeadingTable[0];
    const float x = xy[0];
    const float y = xy[1];
    xy[0] = x * e.m[0] + y * e.m[1];
    xy[1] = x * e.m[2] + y * e.m[3];
}
