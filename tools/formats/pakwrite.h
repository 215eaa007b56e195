// Writing pak sets: an index file (.pki) and its data file (.pkd).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PakSource {
    std::string name; // as the game asks for it: any case, backslashes or slashes
    std::vector<uint8_t> data;
};

// How a set stores its files. Files that are read in parts (sounds, films) are always stored
// as they are, whatever the choice.
constexpr int PAK_STORE_BEST = -1; // the method that packs a file best, or as it is when none helps
constexpr int PAK_STORE_RAW = -2;  // every file as it is
// 0-3: that method for every file it can pack.

// The name as it stands in an index: upper case (a to z only), backslashes.
std::string PakIndexName(const std::string& name);

// True for the files that the game reads in parts and so must not be compressed.
bool PakReadInParts(const std::string& indexName);

// Writes base.pki and base.pkd (host paths). False, with the reason, on an I/O failure or when
// two files have one name.
bool WritePakSet(const std::string& base, std::vector<PakSource> files, int store, std::string* error);

// Every ordinary file below a host folder, named by its path inside it.
bool CollectPakFolder(const std::string& folder, std::vector<PakSource>& files, std::string* error);
