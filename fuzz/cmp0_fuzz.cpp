// One method's decoders on any bytes: never a read or write outside their buffers, and the memory
// and the file decoder agree. The same bytes packed and unpacked again come back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes give the room for the output; the rest is the packed stream.
    uint32_t capacity = uint32_t(data[0] | (data[1] << 8));
    const uint8_t* packed = data + 2;
    uint32_t packedSize = uint32_t(size - 2);

    std::vector<uint8_t> fromMemory(capacity), fromFile(capacity);
    uint32_t producedMemory = 0, producedFile = 0;
    ReadStatus memory =
        UncompressDataMem2Mem(FUZZ_METHOD, packed, packedSize, fromMemory.data(), capacity, &producedMemory);
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr) return 0;
    std::fseek(file, 2, SEEK_SET);
    ReadStatus fromDisk =
        DecompressDataFile2Mem(FUZZ_METHOD, file, packedSize, fromFile.data(), capacity, &producedFile);
    std::fclose(file);
    if (memory != fromDisk || producedMemory != producedFile || producedMemory > capacity) std::abort();
    // No room gives empty buffers whose data() may be null, which memcmp must never see.
    if (!std::equal(fromMemory.begin(), fromMemory.begin() + producedMemory, fromFile.begin())) std::abort();

    std::vector<uint8_t> source(data, data + size);
    std::vector<uint8_t> block(CompressWorstCase(FUZZ_METHOD, uint32_t(size)) + 1024);
    uint32_t blockSize = 0;
    if (!CompressDataMem2Mem(FUZZ_METHOD, source.data(), uint32_t(size), block.data(), uint32_t(block.size()),
                             &blockSize))
        std::abort();
    if (std::memcmp(source.data(), data, size) != 0) std::abort();
    std::vector<uint8_t> back(size);
    uint32_t produced = 0;
    if (UncompressDataMem2Mem(FUZZ_METHOD, block.data(), blockSize, back.data(), uint32_t(size), &produced) !=
            ReadStatus::Ok ||
        produced != size || std::memcmp(back.data(), data, size) != 0)
        std::abort();
    return 0;
}
