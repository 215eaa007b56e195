// The save directory's reader on any bytes: a whole directory or a failure code, never a read past
// the bytes, and every text it keeps ends inside its field.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "menus/screens/screens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (SaveDirectoryEntry& e : SaveDirectory) e.name.fill('x');
    const int16_t result = ParseSaveDirectory(data, size);
    if (result > 0 || result < -3) std::abort();
    if ((result == 0) != (size >= kSaveDirectorySize)) std::abort();
    if (result != 0) return 0;
    for (const SaveDirectoryEntry& e : SaveDirectory) {
        if (std::memchr(e.name.data(), 0, e.name.size()) == nullptr) std::abort();
        if (std::memchr(e.description.data(), 0, e.description.size()) == nullptr) std::abort();
    }
    return 0;
}
