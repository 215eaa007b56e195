#include "platform/random.h"

namespace {
uint32_t g_state = 1;
}

void SeedGameRandom(uint32_t seed) {
    g_state = seed;
}

int GameRandom() {
    g_state = g_state * 1103515245u + 12345u;
    return int((g_state >> 16) & 0x7fff);
}
