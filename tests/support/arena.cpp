/*
 * Walks the arena's block headers to free or list them, and gives each ArenaTest a fresh arena.
 */
#include "support/arena.h"

#include "support/host.h"

void ReleaseArena() {
    if (!IsMemoryInitialised()) return;
    for (;;) {
        // The search starts again from the first block after each free, because the header just
        // freed may no longer be valid.
        MemoryHeaderT* h = FirstMem();
        while (MemHeaderType(h) == MemType::Free) h = GetNextMem(h);
        if (MemHeaderType(h) == MemType::MemEnd) break;
        FreeMem(MemHeaderOwner(h));
    }
    UninitMemory();
}

std::vector<std::pair<MemType, uint32_t>> ArenaLayout() {
    std::vector<std::pair<MemType, uint32_t>> layout;
    for (MemoryHeaderT* h = FirstMem();; h = GetNextMem(h)) {
        layout.emplace_back(MemHeaderType(h), MemHeaderSize(h));
        if (MemHeaderType(h) == MemType::MemEnd) break;
    }
    return layout;
}

void ArenaTest::SetUp() {
    ResetHostState();
    ReleaseArena();
    InitMemory(kb_);
}

void ArenaTest::TearDown() {
    ReleaseArena();
    ResetHostState();
}
