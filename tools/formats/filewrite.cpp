/*
 * Replaces the target with the given bytes.
 */
#include "formats/filewrite.h"

#include <fstream>

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a late write failure still shows in the test below.
    out.close();
    if (!out) *error = "cannot write " + path;
    return bool(out);
}
