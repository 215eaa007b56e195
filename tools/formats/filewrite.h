// Writing a whole file of bytes to a host path, for every writer here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False, with the reason, when the file cannot be written.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);
