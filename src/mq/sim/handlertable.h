// A constant table of handlers filled slot by slot, with a compile-time check that no slot is left
// empty. A function's address compared with null is no constant expression under -fsanitize=undefined,
// so each slot records that it was filled, and the check reads that mark.
#pragma once

#include <array>
#include <cstddef>

template <class Handler> struct HandlerSlot {
    Handler handler = nullptr;
    bool filled = false;
    constexpr HandlerSlot& operator=(Handler h) {
        handler = h;
        filled = true;
        return *this;
    }
    HandlerSlot& operator=(std::nullptr_t) = delete;
};

template <class Handler, size_t N>
constexpr bool EverySlotFilled(const std::array<HandlerSlot<Handler>, N>& slots) {
    for (const HandlerSlot<Handler>& slot : slots)
        if (!slot.filled) return false;
    return true;
}

template <class Handler, size_t N>
constexpr std::array<Handler, N> HandlersOf(const std::array<HandlerSlot<Handler>, N>& slots) {
    std::array<Handler, N> table{};
    for (size_t i = 0; i < N; ++i) table[i] = slots[i].handler;
    return table;
}
