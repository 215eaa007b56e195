/*
 * Converts Latin-1 text to UTF-8 byte by byte, and prints it as a line.
 */
#include "headless/utf8.h"

#include <cstdio>

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Latin-1 codes equal Unicode's, so two bytes suffice: 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void PrintUtf8Line(std::string_view latin1) {
    const std::string line = Latin1ToUtf8(latin1);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}
