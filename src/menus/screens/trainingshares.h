// The unit step that the training screens share: a share that grows takes a unit from the next free
// partner that the round-robin cursor finds, one that shrinks gives it to one, so the group's sum never
// changes.
#pragma once

#include <cstdint>

// Raise: k + 1 from a partner above 0; lower: k - 1 to a partner below 100. Locked shares are never
// partners, and nothing moves when every other share is locked or at its limit. False when blocked.
template <typename ValueOf, typename LockedOf, typename CursorT>
bool MoveShareUnit(int size, int k, bool raise, ValueOf&& value, LockedOf&& locked, CursorT& cursor) {
    const int16_t limit = raise ? 0 : 100;
    int blocked = 0;
    for (int i = 0; i < size; ++i)
        if (locked(i) || (i != k && value(i) == limit)) ++blocked;
    if (blocked == size || (blocked == size - 1 && !locked(k))) return false;
    do {
        cursor = static_cast<CursorT>(cursor + 1);
        if (cursor >= size) cursor = 0;
    } while (cursor == k || locked(cursor) || value(cursor) == limit);
    value(k) = static_cast<int16_t>(value(k) + (raise ? 1 : -1));
    value(cursor) = static_cast<int16_t>(value(cursor) + (raise ? -1 : 1));
    return true;
}
