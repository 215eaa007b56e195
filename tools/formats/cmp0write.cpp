/*
 * Packs data into a block in memory, either by a given method or by trying each method and keeping
 * the smallest result.
 */
#include "formats/cmp0write.h"

#include "platform/compress.h"

std::optional<std::vector<uint8_t>> MakeCmp0Block(int method, std::vector<uint8_t> data) {
    uint32_t n = uint32_t(data.size());
    uint32_t worst = CompressWorstCase(method, n);
    // Room for the worst case comes first, since the packed size, which the header needs, is known
    // only after packing; the block is then cut to it.
    std::vector<uint8_t> block(COMPRESS_HEADER_SIZE + size_t(worst));
    uint32_t packed = 0;
    if (!CompressDataMem2Mem(method, data.data(), n, block.data() + COMPRESS_HEADER_SIZE, worst, &packed))
        return std::nullopt;
    WriteCompressHeader(MakeCompressHeader(method, packed, n), block.data());
    block.resize(COMPRESS_HEADER_SIZE + size_t(packed));
    return block;
}

std::optional<std::vector<uint8_t>> MakeBestCmp0Block(const std::vector<uint8_t>& data) {
    std::optional<std::vector<uint8_t>> best;
    for (int method = 0; method < COMPRESS_METHODS; ++method) {
        std::optional<std::vector<uint8_t>> block = MakeCmp0Block(method, data);
        // The header counts towards the block's size here.
        if (block && block->size() < data.size() && (!best || block->size() < best->size()))
            best = std::move(block);
    }
    return best;
}
