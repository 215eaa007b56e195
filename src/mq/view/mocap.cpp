/*
 * Reads the motion-capture clips from the pak files into memory and hands out their lengths and
 * frames by clip number. LoadMocapClips builds each path from the name table, has ReadMocapHeader
 * check the file's sizes, and copies the frames, without the header, into a static table. The flag
 * set at its end opens that table to the two accessors, which abort if asked for a clip before
 * then. FreeMocapClips empties the table and closes it again.
 */
#include "mq/view/mocap.h"

#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

// The position in this list is the clip number, so an entry inserted in the middle renumbers all
// that follow. Clip 3 is "QXR003R", read from "RAW.OSM\QXR003R.RAW".
const std::array<const char*, kMocapClips> MocapClipNames = {
    "QXR001",   "QXR002",   "QXR003",   "QXR003R",  "QXR004",   "QXR009",   "QXR010",  "QXR011",
    "QXR015",   "QXR016",   "QXR019",   "QXR020",   "QXR021",   "QXR023",   "QXR025",  "QXR026",
    "QXR027",   "QXR027B",  "QXR027BR", "QXR027C",  "QXR027CR", "QXR027D",  "QXR027R", "QXR028",
    "QXR029",   "QXR031",   "QXR035",   "QXR036",   "QXR037",   "QXR038",   "QXR039",  "QXR040",
    "QXR041",   "QXR042",   "QXR043",   "QXR044",   "QXR044R",  "QXR045",   "QXR045R", "QXR046",
    "QXR046R",  "QXR047",   "QXR048",   "QXR049",   "QXR050",   "QXR051",   "QXR052",  "QXR053",
    "QXR054",   "QXR055",   "QXR056",   "QXR057",   "QXR058",   "QXR058R",  "QXR060",  "QXR061",
    "QXR062",   "QXR063",   "QXR064",   "QXR065",   "QXR066",   "QXR067",   "QXR068",  "QXR071",
    "QXR072",   "QXR073",   "QXR074",   "QXR075",   "QXR087",   "QXR088",   "QXR089",  "QXR090",
    "QXR091",   "QXR092",   "QXR093",   "QXR094",   "QXR095",   "QXR096",   "QXR096R", "QXR097",
    "QXR097R",  "QXR098",   "QXR099",   "QXR100",   "QXR101",   "QXR102",   "QXR103",  "QXR104",
    "QXR105",   "QXR105B",  "QXR105C",  "QXR106",   "QXR107",   "QXR111",   "QXR114",  "QXR122",
    "QXR123",   "QXR124",   "QXR125",   "QXR126",   "QXR127",   "QXR128",   "QXR128B", "QXR141",
    "QXR141B",  "QXR141C",  "QXR141D",  "QXR141E",  "QXR141F",  "QXR141G",  "QXR141H", "QXR141I",
    "QXR141J",  "QXR142",   "QXR143",   "QXR144",   "QXR144B",  "QXR144C",  "QXR145",  "QXR145B",
    "QXR146",   "QXR146B",  "QXR147",   "QXR147B",  "QXR148",   "QXR148B",  "QXR149",  "QXR149B",
    "QXR150",   "QXR150B",  "QXR151",   "QXR151B",  "QXR152",   "QXR153",   "QXR154",  "QXR144R",
    "QXR144BR", "QXR144CR", "QXR145R",  "QXR145BR", "QXR146R",  "QXR146BR", "QXR147R", "QXR147BR",
    "QXR148R",  "QXR148BR", "QXR149R",  "QXR149BR", "QXR150R",  "QXR150BR", "QXR151R", "QXR151BR",
    "QXR017",   "QXR018",   "QXR024",   "QXR111R",  "QXR115B",  "QXR123R",  "AX002",
};

namespace {

// A static table: the frame blocks' owner pointers must not move with the arena.
std::array<MocapClip, kMocapClips> g_clips{};
bool g_loaded = false;

// Guards both accessors, also against calls made before the load, when the table still holds null
// frames and counts of 0. With nothing loaded the message says so, whatever the clip number.
void CheckClip(int16_t clip) {
    if (clip >= 0 && clip < kMocapClips && g_loaded) return;
    char message[48];
    std::snprintf(message, sizeof message, g_loaded ? "clip %d out of range" : "clip %d: no clips loaded",
                  clip);
    ABORT("mq\\mocap", message);
}

} // namespace

MocapStatus ReadMocapHeader(std::span<const uint8_t> file, MocapHeader* header) {
    if (file.size() < kMocapHeaderSize) return MocapStatus::WrongSize;
    header->dataSize = GetU32LE(file.data());
    header->frameCount = GetU32LE(file.data() + 4);
    // The sum and the product below are made in 64 bits, so a huge field cannot wrap round and
    // match. Two frames need a data size of 180 and a file of 188 bytes.
    if (uint64_t{header->dataSize} + kMocapHeaderSize != file.size()) return MocapStatus::WrongSize;
    if (uint64_t{header->frameCount} * kMocapFrameSize != header->dataSize) return MocapStatus::WrongDataSize;
    // A bare header with both fields 0 passes the two size tests, so an empty clip has to be
    // caught by itself.
    if (header->frameCount == 0) return MocapStatus::NoFrames;
    return MocapStatus::Ok;
}

const char* MocapClipPath(int16_t clip) {
    // One buffer serves every call: the next call overwrites the text, so use or copy it before
    // asking for another path.
    static char path[32];
    std::snprintf(path, sizeof path, "RAW.OSM\\%s.RAW", MocapClipNames[static_cast<size_t>(clip)]);
    return path;
}

void LoadMocapClips() {
    if (g_loaded) FreeMocapClips();
    for (int16_t n = 0; n < kMocapClips; ++n) {
        const char* path = MocapClipPath(n);
        uint8_t* image = nullptr;
        const uint32_t size = LoadPakFile(path, &image, MemType::ManualFree);
        MocapHeader header;
        const FatalFileScope scope(path);
        // The refusing cases need no break, because FatalError does not return.
        switch (ReadMocapHeader(std::span<const uint8_t>(image, size), &header)) {
            case MocapStatus::Ok: break;
            case MocapStatus::WrongSize: FatalError("Error: Motion capture file wrong size\n");
            case MocapStatus::WrongDataSize:
                FatalError("Error: for %d frames, data size should be %d, but was %d\n",
                           static_cast<int>(header.frameCount),
                           static_cast<int>(uint64_t{header.frameCount} * kMocapFrameSize),
                           static_cast<int>(header.dataSize));
            case MocapStatus::NoFrames: FatalError("Error: Motion capture file '%s' holds no frames\n", path);
        }
        MocapClip& clip = g_clips[static_cast<size_t>(n)];
        AllocMem(&clip.Frames, header.dataSize, MemType::ManualFree);
        // The image pointer is read after the allocation, which may have moved the file's block.
        std::memcpy(clip.Frames, image + kMocapHeaderSize, header.dataSize);
        clip.FrameCount = static_cast<int32_t>(header.frameCount);
        FreeMem(&image);
    }
    g_loaded = true;
}

void FreeMocapClips() {
    for (MocapClip& clip : g_clips) {
        // The null test lets this run on a table that was not filled.
        if (clip.Frames != nullptr) FreeMem(&clip.Frames);
        clip.FrameCount = 0;
    }
    g_loaded = false;
}

bool MocapClipsLoaded() {
    return g_loaded;
}

int32_t GetMocapFrameCount(int16_t clip) {
    CheckClip(clip);
    return g_clips[static_cast<size_t>(clip)].FrameCount;
}

const uint8_t* MocapFrame(int16_t clip, int32_t frame) {
    CheckClip(clip);
    // Frame 2 starts at byte 180, as the header was dropped at loading. The arena may move the
    // block, so fetch the pointer again after an allocation.
    return g_clips[static_cast<size_t>(clip)].Frames + kMocapFrameSize * static_cast<size_t>(frame);
}
