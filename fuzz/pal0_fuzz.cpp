// Any bytes as a PAL0 palette file: refused with a reason, or read to sections that each lie inside
// colours 0 .. 255, one after another inside their palette, with the section records inside the file.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "mq/view/pal0.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    Pal0Header header;
    if (ReadPal0Header(file.first(size < kPal0HeaderSize ? size : kPal0HeaderSize), size, &header) !=
        ReadStatus::Ok)
        return 0;
    if (header.recordSize < kPal0SectionRecord) std::abort();
    const uint64_t records = uint64_t(header.sectionCount) * header.recordSize;
    if (kPal0HeaderSize + records > size) std::abort();
    std::vector<Pal0Section> sections;
    if (ReadPal0Sections(file.subspan(kPal0HeaderSize, size_t(records)), header, &sections) != ReadStatus::Ok)
        return 0;
    if (sections.size() != header.sectionCount) std::abort();
    uint64_t end = 0;
    for (const Pal0Section& s : sections) {
        if (uint64_t(s.first) + s.count > 256) std::abort();
        if (s.offset != end) std::abort();
        end += uint64_t(s.count) * 3;
    }
    if (end > header.paletteSize) std::abort();
    return 0;
}
