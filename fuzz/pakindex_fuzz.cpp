// Any bytes as a pak index: the reader either rejects them or hands out entries that lie inside
// the index and the data file.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/pakfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    // The first four bytes give the data file's size; the rest is the index.
    uint64_t dataSize = GetU32LE(data) & 0xFFFFF;
    std::span<const uint8_t> index(data + 4, size - 4);
    ReadStatus status = ReadPakIndex(index, dataSize, [&](const PakIndexEntry& e) {
        const uint8_t* name = reinterpret_cast<const uint8_t*>(e.name);
        if (name < index.data() || name >= index.data() + index.size()) std::abort();
        if (std::strlen(e.name) >= size_t(index.data() + index.size() - name)) std::abort();
        if (uint64_t(e.offset) + e.storedSize > dataSize) std::abort();
    });
    (void)status;
    return 0;
}
