/*
 * Builds a pak set in memory and then writes it out: WritePakSet puts the names in index form,
 * sorts them, packs each file or keeps it raw, and lays out the index as a header, fixed-size
 * entries and a block of NUL-terminated names. The offsets in an entry count from the start of the
 * data file and of the name block, not from the start of the index. CollectPakFolder fills the
 * same list of sources from a host folder, with slashes in the names that WritePakSet later turns
 * round.
 */
#include "formats/pakwrite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/cmp0write.h"
#include "formats/filewrite.h"
#include "platform/bytes.h"
#include "platform/pakfile.h"

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

} // namespace

std::string PakIndexName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c == '/') c = '\\';
    }
    return out;
}

// Expects a name already passed through PakIndexName, since the comparisons are case-sensitive and
// look for backslashes.
bool PakReadInParts(const std::string& indexName) {
    // The standard tactics are read one record at a time.
    return EndsWith(indexName, ".WAV") || EndsWith(indexName, ".FIL") || indexName == "TACTICS\\TACTICS.DAT";
}

bool WritePakSet(const std::string& base, std::vector<PakSource> files, int store, std::string* error) {
    // Names are converted before the sort so that two spellings of one name become neighbours:
    // "a/b.wav" and "A\B.WAV" are then equal, and comparing each entry with the one before finds
    // them.
    for (PakSource& f : files) f.name = PakIndexName(f.name);
    std::sort(files.begin(), files.end(),
              [](const PakSource& a, const PakSource& b) { return a.name < b.name; });
    for (size_t i = 1; i < files.size(); ++i)
        if (files[i].name == files[i - 1].name) {
            *error = "two files named " + files[i].name;
            return false;
        }
    struct Stored {
        uint16_t flags;
        uint32_t offset, stored, nameOffset, size;
    };
    std::vector<Stored> entries;
    std::vector<uint8_t> data;
    std::string strings;
    for (const PakSource& f : files) {
        // Stays empty when the file is to be stored as it is: for a file read in parts, for
        // PAK_STORE_RAW (-2, which passes neither test below), or when the packer returns nothing.
        std::optional<std::vector<uint8_t>> block;
        if (!PakReadInParts(f.name)) {
            if (store == PAK_STORE_BEST) block = MakeBestCmp0Block(f.data);
            if (store >= 0) block = MakeCmp0Block(store, f.data);
        }
        const std::vector<uint8_t>& bytes = block ? *block : f.data;
        // Checked before the casts below, as offsets and sizes are held in 32 bits.
        if (data.size() + bytes.size() > 0xFFFFFFFFu) {
            *error = "data file too large";
            return false;
        }
        // Both offsets are the sizes before this file is appended, so the entry must be made
        // before the two inserts.
        entries.push_back({uint16_t(block ? PAK_FLAG_COMPRESSED : 0), uint32_t(data.size()),
                           uint32_t(bytes.size()), uint32_t(strings.size()), uint32_t(f.data.size())});
        data.insert(data.end(), bytes.begin(), bytes.end());
        strings += f.name;
        strings += '\0';
    }
    uint32_t tableOffset = PAK_INDEX_HEADER_SIZE;
    uint32_t stringsOffset = tableOffset + uint32_t(entries.size()) * PAK_INDEX_ENTRY_SIZE;
    std::vector<uint8_t> index(stringsOffset + strings.size());
    ByteWriter w(index);
    w.Bytes("PAK0", 4);
    w.U32(tableOffset);
    w.U32(uint32_t(entries.size()));
    w.U32(PAK_INDEX_ENTRY_SIZE);
    w.U32(stringsOffset);
    for (const Stored& e : entries) {
        w.U16(e.flags);
        w.U16(0);
        w.U32(e.offset);
        w.U32(e.stored);
        w.U32(e.nameOffset);
        w.U32(e.size);
    }
    w.Bytes(strings.data(), strings.size());
    if (w.Overflow()) {
        *error = "index layout";
        return false;
    }
    return WriteBytes(base + ".pki", index, error) && WriteBytes(base + ".pkd", data, error);
}

bool CollectPakFolder(const std::string& folder, std::vector<PakSource>& files, std::string* error) {
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, ec), end;
    if (ec) {
        *error = "cannot read " + folder;
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        PakSource source;
        source.name = fs::relative(it->path(), folder, ec).generic_string();
        source.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that could not be opened has its fail bit set without the end-of-file bit, and is
        // caught here.
        if (!in.good() && !in.eof()) {
            *error = "cannot read " + it->path().string();
            return false;
        }
        files.push_back(std::move(source));
    }
    // A failed step ends the loop with ec set, so a walk cut short is reported; the files found
    // until then stay in the list.
    if (ec) {
        *error = "cannot read " + folder;
        return false;
    }
    return true;
}
