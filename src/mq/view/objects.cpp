/*
 * Runs a frame's objects through four passes over the caller's table: count, prepare, collect by
 * depth, draw. The counts are taken once at the start, so the later passes agree on them whatever
 * the callbacks change. Collected entries go into one fixed array, refilled from its start at each
 * call, and drawing goes back to the table through their type and index.
 */
#include "mq/view/objects.h"

#include <array>
#include <cstddef>

#include "platform/debug.h"

namespace {

constexpr const char* kModule = "mq\\objects";

struct VisibleObject {
    float depth;
    int32_t type;
    int32_t index;
};
static_assert(sizeof(VisibleObject) == 12);

std::array<VisibleObject, kMaxObjects> g_visible{};

} // namespace

void ObjectDisplay(const ObjectType* table) {
    std::array<int32_t, kMaxObjectTypes> counts{};
    int types = 0;
    for (; table[types].count != nullptr; ++types) {
        if (types == kMaxObjectTypes)
            ABORT(kModule, "ObjectDisplay(): too many object types - increase MAX_OBJECT_TYPES");
        counts[size_t(types)] = table[types].count();
    }
    for (int t = 0; t < types; ++t) {
        if (table[t].prepare == nullptr) continue;
        for (int32_t i = 0; i < counts[size_t(t)]; ++i) table[t].prepare(i);
    }
    size_t visible = 0;
    for (int t = 0; t < types; ++t) {
        if (table[t].depth == nullptr) continue;
        for (int32_t i = 0; i < counts[size_t(t)]; ++i) {
            const float d = table[t].depth(i);
            // Negated so that a NaN depth is left out too; the sort could not order it.
            if (!(d >= 0)) continue;
            if (visible == g_visible.size())
                ABORT(kModule, "ObjectDisplay(): too many visible objects - increase MAX_OBJECTS");
            g_visible[visible++] = {d, t, i};
        }
    }
    // Farthest first, equal depths in collected order. An insertion sort: stable without the buffer
    // std::stable_sort would allocate every frame, and the list is short and mostly in order already.
    for (size_t k = 1; k < visible; ++k) {
        const VisibleObject o = g_visible[k];
        size_t j = k;
        // The strict comparison stops at an equal depth, which keeps ties in collected order.
        for (; j > 0 && g_visible[j - 1].depth < o.depth; --j) g_visible[j] = g_visible[j - 1];
        g_visible[j] = o;
    }
    for (size_t k = 0; k < visible; ++k) table[g_visible[k].type].draw(g_visible[k].index);
}
