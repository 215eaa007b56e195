/*
 * Loads 3D models from NOD01 files (worlds and objects) and NOD02 files (figures with a skeleton)
 * into arrays in the memory arena. ReadNodLayout first checks the whole image and notes where each
 * section lies; a fault goes to Refuse, which ends the program. Only then do the loaders copy
 * points, surfaces and texture names, look the textures up, and scale the surface coordinates by
 * the texture sizes. The copying code makes few checks of its own and relies on that first pass.
 * The image can move at each allocation, so its address is taken again after such steps.
 */
#include "mq/view/nodfiles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "mq/view/pcmisc.h"
#include "mq/view/textures.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

namespace {

constexpr const char* kModule = "mq\\nodfiles";

float F32(const uint8_t* p) {
    return std::bit_cast<float>(GetU32LE(p));
}
// Read as signed, so that the bytes FF FF give -1, the mark for no corner or no texture.
int16_t I16(const uint8_t* p) {
    return int16_t(GetU16LE(p));
}

// Steps the cursor over one section; the status of an empty one, or of one whose records are short.
NodStatus Section(uint64_t* cursor, uint64_t fileSize, NodSection* s, bool mayBeEmpty, uint32_t minSize,
                  NodStatus empty, NodLayout* layout) {
    // A section that may not be empty is refused both for no records and for records of no size.
    if (!mayBeEmpty && (s->count == 0 || s->size == 0)) return empty;
    // Records may be longer than the minimum, as the reader steps by the file's own record size,
    // but not shorter than the fields read from them.
    if (s->count != 0 && s->size < minSize) return NodStatus::ShortRecord;
    s->offset = uint32_t(*cursor);
    *cursor += uint64_t(s->count) * s->size;
    // The cursor is 64 bits wide, so two large 32-bit fields cannot wrap it back into the file.
    // With the cursor at 100, ten records of 12 bytes move it to 220; in a file of 200 bytes the
    // excess is 20. Bytes left over after the last section are accepted.
    if (*cursor > fileSize) {
        layout->excess = *cursor - fileSize;
        return NodStatus::Exceeded;
    }
    return NodStatus::Ok;
}

// Notes which record failed and the offending value, for Refuse to put in its message.
NodStatus Fault(NodLayout* layout, NodStatus status, uint32_t record, int32_t value) {
    layout->record = record;
    layout->value = value;
    return status;
}

// Makes no bounds check: i must be below the section's count, and Section must have accepted the
// section.
const uint8_t* Record(std::span<const uint8_t> file, const NodSection& s, uint32_t i) {
    return file.data() + s.offset + uint64_t(i) * s.size;
}

// The points the corners may name: a figure's end marker is not one of them.
uint32_t UsablePoints(const NodLayout& l) {
    // The count is at least 1 here because an empty point section is refused earlier, so the
    // subtraction cannot wrap. A figure file with 50 points lets corners name 0 to 48.
    return l.version == 2 ? l.points.count - 1 : l.points.count;
}

// Turns away infinities and NaN as well as values of a million or more either way.
bool Reasonable(float v) {
    return std::isfinite(v) && std::fabs(v) < 1.0e6f;
}

// Checks what both file versions share: finite coordinates, and corner and texture numbers that
// exist. The loaders later use these numbers as indices without testing them against the counts.
// It must run after the sections have been placed, as Record needs their offsets.
NodStatus CheckSurfaces(std::span<const uint8_t> file, bool worldModel, NodLayout* l) {
    for (uint32_t i = 0; i < l->points.count; ++i) {
        const uint8_t* r = Record(file, l->points, i);
        for (int k = 0; k < 3; ++k)
            if (!Reasonable(F32(r + 4 * k))) return Fault(l, NodStatus::BadNumber, i, k);
    }
    const int32_t points = int32_t(UsablePoints(*l));
    for (uint32_t i = 0; i < l->surfaces.count; ++i) {
        const uint8_t* r = Record(file, l->surfaces, i);
        // Eight floats from byte 4: four U, then four V. The three floats from byte 36 are the
        // normal, and a bad one there is reported as value 8.
        for (int k = 0; k < 8; ++k)
            if (!Reasonable(F32(r + 4 + 4 * k))) return Fault(l, NodStatus::BadNumber, i, k);
        if (!Reasonable(F32(r + 36)) || !Reasonable(F32(r + 40)) || !Reasonable(F32(r + 44)))
            return Fault(l, NodStatus::BadNumber, i, 8);
        // A surface carrying its own texture size is accepted in world models alone, and its
        // record must be long enough to hold the two sizes at bytes 58 and 62.
        if ((r[0] & kNodWidthHeight) != 0) {
            if (!worldModel) return Fault(l, NodStatus::OwnTextureSize, i, r[0]);
            if (l->surfaces.size < kNodSurfaceSizeWithTexture) return Fault(l, NodStatus::ShortRecord, i, 0);
            const int32_t w = int32_t(GetU32LE(r + 58)), h = int32_t(GetU32LE(r + 62));
            if (w < 1 || h < 1 || w > 0x7fff || h > 0x7fff) return Fault(l, NodStatus::BadNumber, i, w);
        }
        for (int k = 0; k < 4; ++k) {
            const int16_t c = I16(r + 48 + 2 * k);
            // Only the fourth corner may be -1, which makes the surface a triangle; the first
            // three must name real points.
            if (k == 3 && c == -1) continue;
            if (c < 0 || c >= points) return Fault(l, NodStatus::BadCorner, i, c);
        }
        const int16_t t = I16(r + 56);
        if (t != -1 && (t < 0 || uint32_t(t) >= l->textures.count))
            return Fault(l, NodStatus::BadTexture, i, t);
    }
    return NodStatus::Ok;
}

// Finds the first point whose parent differs from point 0's; the points before it form the root
// group. Parents -1, -1, -1, 0 give 3. The end marker is left out of the search, and 0 means that
// no parent differed.
int32_t FirstGroupEndOf(std::span<const uint8_t> file, const NodLayout& l) {
    const int16_t root = I16(Record(file, l.points, 0) + 14);
    for (uint32_t i = 1; i < l.points.count - 1; ++i)
        if (I16(Record(file, l.points, i) + 14) != root) return int32_t(i);
    return 0;
}

// Checks a figure's bones, parents, point order and part ranges. CheckSurfaces has to pass first:
// it requires corners on real points, so at least one point besides the end marker is certain
// here.
NodStatus CheckSkeleton(std::span<const uint8_t> file, NodLayout* l) {
    const uint32_t n = l->points.count - 1;
    for (uint32_t i = 0; i < n; ++i) {
        const int16_t bone = I16(Record(file, l->points, i) + 12);
        // A bone equal to the joint count still passes here; the order test below refuses it.
        if (bone < 0 || bone > l->jointCount) return Fault(l, NodStatus::BadBone, i, bone);
    }
    const int16_t marker = I16(Record(file, l->points, n) + 12);
    if (marker != kNodEndMarkerBone) return Fault(l, NodStatus::BadEndMarker, n, marker);
    const uint32_t rootEnd = uint32_t(FirstGroupEndOf(file, *l));
    // Root points are skipped because their shared parent value need not name a point. If no
    // parent differs, the root end is 0 and every point is tested as a child; point 0 then fails,
    // here or in the order test, since it can have no earlier parent.
    for (uint32_t i = rootEnd; i < n; ++i) {
        const int16_t parent = I16(Record(file, l->points, i) + 14);
        if (parent < 0 || uint32_t(parent) >= n) return Fault(l, NodStatus::BadParent, i, parent);
    }
    // The posing turns the root group as it stands, then walks the bones upwards taking each bone's
    // points in one run, and adds each point to its parent's place in point order: points out of
    // that order would be left unposed or added to a parent not yet placed.
    int16_t previous = 0;
    // Bones 0, 0, 1, 1, 2 pass if each child's parent comes before it. Bones 0, 0, 1, 2, 1 fail at
    // point 4, where the bone falls from 2 back to 1.
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* r = Record(file, l->points, i);
        const int16_t bone = I16(r + 12), parent = I16(r + 14);
        const bool root = i < rootEnd;
        const bool ordered =
            root ? bone == 0 : bone >= 1 && bone < l->jointCount && bone >= previous && uint32_t(parent) < i;
        if (!ordered) return Fault(l, NodStatus::BadPointOrder, i, bone);
        previous = bone;
    }
    // Joint and sort entries name vertices (below 0: none).
    const auto vertexEntries = [&](const NodSection& s, uint32_t used) {
        // Only the entries in use are checked. Where the file holds fewer than the header's count,
        // the rest stay 0 in the cleared model, which is a valid vertex.
        for (uint32_t j = 0; j < used && j < s.count; ++j) {
            const int32_t v = int32_t(GetU32LE(Record(file, s, j)));
            if (v >= 0 && uint32_t(v) >= n) return Fault(l, NodStatus::BadJointPoint, j, v);
        }
        return NodStatus::Ok;
    };
    NodStatus st = vertexEntries(l->joints, uint32_t(l->jointCount));
    // Each sort pair takes two entries, so three pairs check entries 0 to 5.
    if (st == NodStatus::Ok) st = vertexEntries(l->sorts, 2 * uint32_t(l->sortPairCount));
    if (st != NodStatus::Ok) return st;
    // Part p draws surfaces StartPoints[p] up to EndPoints[p].
    for (uint32_t p = 0; p < uint32_t(l->sortPairCount); ++p) {
        // A part beyond the file's table counts as 0, the value the cleared model will hold for
        // it.
        const uint32_t a = p < l->starts.count ? GetU32LE(Record(file, l->starts, p)) : 0;
        const uint32_t b = p < l->ends.count ? GetU32LE(Record(file, l->ends, p)) : 0;
        // The end is exclusive: 3 and 7 mean surfaces 3 to 6. Equal values give an empty part, and
        // an end equal to the surface count is allowed.
        if (a > b || b > l->surfaces.count) return Fault(l, NodStatus::BadPart, p, int32_t(b));
    }
    return NodStatus::Ok;
}

} // namespace

// Checks an image and describes it in the layout without copying any records. The magic is
// compared first, then the header length, then the sections in file order, and last the contents,
// so each stage reads only bytes that an earlier one has shown to exist.
NodStatus ReadNodLayout(std::span<const uint8_t> file, int version, bool worldModel, NodLayout* l) {
    *l = NodLayout{};
    // Set before the first test because Refuse and UsablePoints both read it.
    l->version = version;
    const uint32_t header = version == 2 ? kNod02HeaderSize : kNod01HeaderSize;
    if (file.size() < 5 || std::memcmp(file.data(), version == 2 ? "NOD02" : "NOD01", 5) != 0)
        return NodStatus::BadMagic;
    if (file.size() < header) {
        l->excess = header - file.size();
        return NodStatus::Exceeded;
    }
    const auto u32 = [&](size_t at) { return GetU32LE(file.data() + at); };
    uint64_t cursor = header;
    const uint64_t size = file.size();
    NodStatus st = NodStatus::Ok;
    // Once a section has failed, the later steps do nothing, so the first fault is the one
    // reported. The steps must follow the order of the sections in the file, since each offset is
    // where the previous section ended.
    const auto step = [&](NodSection* s, bool mayBeEmpty, uint32_t minSize, NodStatus empty) {
        if (st == NodStatus::Ok) st = Section(&cursor, size, s, mayBeEmpty, minSize, empty, l);
    };
    if (version == 1) {
        // Each section has a count and a record size in the header; the 0 is the offset, which
        // Section fills in.
        l->points = {u32(5), u32(9), 0};
        l->vectors = {u32(13), u32(17), 0};
        l->surfaces = {u32(21), u32(25), 0};
        l->textures = {u32(29), u32(33), 0};
        step(&l->points, false, kNodPointSize1, NodStatus::NoPoints);
        // The vectors are not loaded, but they must be stepped over for the surfaces to be found.
        step(&l->vectors, true, 0, NodStatus::Ok);
        step(&l->surfaces, false, kNodSurfaceSize, NodStatus::NoSurfaces);
        step(&l->textures, false, 1, NodStatus::NoTextures);
        if (st != NodStatus::Ok) return st;
        return CheckSurfaces(file, worldModel, l);
    }
    l->points = {u32(13), u32(17), 0};
    l->surfaces = {u32(21), u32(25), 0};
    l->textures = {u32(29), u32(33), 0};
    l->joints = {u32(37), u32(41), 0};
    l->sorts = {u32(45), u32(49), 0};
    l->starts = {u32(53), u32(57), 0};
    l->ends = {u32(61), u32(65), 0};
    const uint32_t joints = u32(69), pairs = u32(73);
    // Compared while still unsigned, so a count above the signed range is refused here and does
    // not turn negative in the conversion below.
    if (joints > uint32_t(kMaxJointCount)) return Fault(l, NodStatus::OverCount, 0, int32_t(joints));
    if (pairs > uint32_t(kSkeletonEntries)) return Fault(l, NodStatus::OverCount, 0, int32_t(pairs));
    l->jointCount = int32_t(joints);
    l->sortPairCount = int32_t(pairs);
    step(&l->points, false, kNodPointSize2, NodStatus::NoPoints);
    step(&l->surfaces, false, kNodSurfaceSize, NodStatus::NoSurfaces);
    step(&l->textures, false, 1, NodStatus::NoTextures);
    // These four sections are copied into tables of fixed size inside the model, so their counts
    // are held to the capacity before anything is copied. The sort table holds two entries for
    // each pair and gets double the limit.
    const auto skeleton = [&](NodSection* s, uint32_t capacity, NodStatus empty) {
        if (st == NodStatus::Ok && s->count > capacity)
            st = Fault(l, NodStatus::OverCount, 0, int32_t(s->count));
        step(s, false, kNodSkeletonRecordSize, empty);
    };
    skeleton(&l->joints, kSkeletonEntries, NodStatus::NoJointPoints);
    skeleton(&l->sorts, 2 * kSkeletonEntries, NodStatus::NoSortPoints);
    skeleton(&l->starts, kSkeletonEntries, NodStatus::NoStartPoints);
    skeleton(&l->ends, kSkeletonEntries, NodStatus::NoEndPoints);
    if (st != NodStatus::Ok) return st;
    st = CheckSurfaces(file, worldModel, l);
    if (st != NodStatus::Ok) return st;
    return CheckSkeleton(file, l);
}

namespace {

// The model kinds' reader names, as their messages give them.
enum Shape { kWorld = 0, kObject = 1, kFigure = 2 };
// Indexed by Shape, so a figure without points is reported by "NOD_CopyPoints3()".
const char* const kSuffix[3] = {"", "2", "3"};

// Turns a status into its message and ends the program. FatalError and ABORT do not return, which
// is why the cases have no break; a status without a message of its own reaches the general one at
// the end.
[[noreturn]] void Refuse(NodStatus status, const NodLayout& l, Shape shape, const char* path) {
    char message[128];
    const char* s = kSuffix[shape];
    switch (status) {
        case NodStatus::Exceeded:
            FatalError("NOD_LoadWorld() - exceded allocated memory by %d bytes\n", int(l.excess));
        case NodStatus::NoPoints:
            std::snprintf(message, sizeof message, "NOD_CopyPoints%s(): Invalid number of points\n", s);
            ABORT(kModule, message);
        case NodStatus::NoSurfaces:
            std::snprintf(message, sizeof message, "NOD_CopySurfaces%s(): Invalid number of surfaces\n", s);
            ABORT(kModule, message);
        case NodStatus::NoTextures:
            std::snprintf(message, sizeof message, "NOD_CopyTextures%s(): Invalid number of textures\n", s);
            ABORT(kModule, message);
        case NodStatus::NoJointPoints:
            ABORT(kModule, "NOD_CopyJointPoints(): Invalid number of joint points\n");
        case NodStatus::NoSortPoints: ABORT(kModule, "NOD_CopySortPoints(): Invalid number of points\n");
        case NodStatus::NoStartPoints: ABORT(kModule, "NOD_CopyStartPoints(): Invalid number of points\n");
        case NodStatus::NoEndPoints: ABORT(kModule, "NOD_CopyEndPoints(): Invalid number of points\n");
        case NodStatus::OwnTextureSize: ABORT(kModule, "using NOD_WIDTH_HEIGHT ????");
        case NodStatus::BadBone: FatalError("ERROR in ORG PTS %i, file '%s'\n", l.value, path);
        case NodStatus::BadEndMarker:
            FatalError("ERROR in ORG PTS (pt. 2) %i, in file '%s'\n", l.value, path);
        case NodStatus::BadMagic:
            FatalError("Error: NOD_LoadWorld(): '%s' is not a %s file\n", path,
                       l.version == 2 ? "NOD02" : "NOD01");
        case NodStatus::ShortRecord:
            FatalError("Error: NOD_LoadWorld(): '%s' has records too short for their fields\n", path);
        case NodStatus::OverCount:
            FatalError("Error: NOD_LoadWorld(): '%s' has a skeleton count of %d, more than its table holds\n",
                       path, l.value);
        case NodStatus::BadCorner:
            FatalError("Error: NOD_LoadWorld(): '%s' surface %u names point %d, which it does not have\n",
                       path, l.record, l.value);
        case NodStatus::BadTexture:
            FatalError("Error: NOD_LoadWorld(): '%s' surface %u names texture %d, which it does not have\n",
                       path, l.record, l.value);
        case NodStatus::BadParent:
            FatalError("Error: NOD_LoadWorld(): '%s' point %u has parent %d, which it does not have\n", path,
                       l.record, l.value);
        case NodStatus::BadPointOrder:
            FatalError(
                "Error: NOD_LoadWorld(): '%s' point %u (bone %d) is out of order: the root group first, "
                "then each bone's points in one run, bone by bone, each after its parent\n",
                path, l.record, l.value);
        case NodStatus::BadJointPoint:
            FatalError(
                "Error: NOD_LoadWorld(): '%s' skeleton entry %u names vertex %d, which it does not have\n",
                path, l.record, l.value);
        case NodStatus::BadPart:
            FatalError("Error: NOD_LoadWorld(): '%s' part %u draws surfaces past its surface count (%d)\n",
                       path, l.record, l.value);
        case NodStatus::BadNumber:
            FatalError("Error: NOD_LoadWorld(): '%s' record %u holds a coordinate out of reach\n", path,
                       l.record);
        case NodStatus::Ok: break;
    }
    FatalError("Error: NOD_LoadWorld(): '%s' unreadable\n", path);
}

// Gives a zeroed array, so fields that the file does not fill start at 0. The size is worked out
// in 64 bits and limited first, because AllocMem takes 32 bits and a larger product would be cut
// to a small block.
template <typename T> void Allocate(T** owner, uint64_t count) {
    const uint64_t bytes = count * sizeof(T);
    if (bytes > 0xFFFFFFF0ull)
        FatalError("Error: NOD_LoadWorld(): a model of %llu records is too large\n",
                   static_cast<unsigned long long>(count));
    AllocMem(owner, uint32_t(bytes), MemType::ManualFree);
    std::memset(static_cast<void*>(*owner), 0, size_t(bytes));
}

// The file image is movable: spans of it are taken after each allocation.
void CopyTextures(uint8_t* const* image, uint32_t size, const NodLayout& l, NodTexture** out) {
    Allocate(out, l.textures.count);
    const std::span<const uint8_t> file(*image, size);
    for (uint32_t i = 0; i < l.textures.count; ++i) {
        const uint8_t* r = Record(file, l.textures, i);
        NodTexture& t = (*out)[i];
        // Copies no more than the record holds; with shorter records the rest of the name stays
        // zero from the allocation.
        std::memcpy(t.Name, r, std::min<uint32_t>(l.textures.size, kNodTextureNameSize));
        // A 16-character name has no terminator in the file; ours always has one.
        t.Name[kNodTextureNameSize - 1] = '\0';
    }
}

// Copies the fields that both surface types share. The coordinates are still fractions of the
// texture here; TexelUVs turns them into texels once the textures are known.
template <typename S> void CopySurface(const uint8_t* r, S* s) {
    // The fifth slot is a fixed end mark, so the corner list of a four-sided surface ends in -1
    // just as a triangle's does.
    s->U[4] = s->V[4] = -1.0f;
    s->Corner[4] = -1;
    for (int k = 0; k < 4; ++k) {
        s->Corner[k] = I16(r + 48 + 2 * k);
        if (s->Corner[k] != -1) {
            s->U[k] = F32(r + 4 + 4 * k);
            s->V[k] = F32(r + 20 + 4 * k);
        }
    }
    s->TwoSided = (r[0] & kNodTwoSided) != 0 ? 0xFF : 0;
    s->Transparent = (r[0] & kNodTransparent) != 0 ? 0xFF : 0;
    s->Texture = I16(r + 56);
}

// Coordinates clamped into 0..1, then made texels by the texture's size (or the record's own).
template <typename S> void TexelUVs(const uint8_t* r, S* s, const NodTexture* textures, bool worldModel) {
    float uSize = 0, vSize = 0;
    const bool textured = s->Texture >= 0;
    // A plain colour or a hidden texture has no size, so its coordinates stay as they were in the
    // file, not even clamped.
    if (textured && !ModifyUVs(&textures[s->Texture], &uSize, &vSize)) return;
    // The record's own size takes the place of the texture's, and also serves a surface without a
    // texture.
    if ((r[0] & kNodWidthHeight) != 0) {
        if (!worldModel) ABORT(kModule, "using NOD_WIDTH_HEIGHT ????");
        uSize = float(int32_t(GetU32LE(r + 58)));
        vSize = float(int32_t(GetU32LE(r + 62)));
    }
    for (int k = 0; k < 4; ++k) {
        if (s->Corner[k] == -1) continue;
        s->U[k] = s->U[k] < 0.0f ? 0.0f : (s->U[k] > 1.0f ? 1.0f : s->U[k]);
        s->V[k] = s->V[k] < 0.0f ? 0.0f : (s->V[k] > 1.0f ? 1.0f : s->V[k]);
        // The half texel keeps the far edge inside the picture: at width 64, 1.0 becomes 63.5 and
        // 0.5 becomes 31.75, whereas a factor of 64 would put 1.0 one texel past the last column.
        // With neither a texture nor an own size the values stay in 0..1.
        if (textured || (r[0] & kNodWidthHeight) != 0) {
            s->U[k] *= uSize - 0.5f;
            s->V[k] *= vSize - 0.5f;
        }
    }
}

// The whole file, checked; the caller frees the image.
uint32_t LoadChecked(const char* path, int version, Shape shape, uint8_t** image, NodLayout* layout) {
    const uint32_t size = LoadPakFile(path, image, MemType::ManualFree);
    const NodStatus st = ReadNodLayout({*image, size}, version, shape == kWorld, layout);
    if (st != NodStatus::Ok) {
        // The layout holds offsets and counts but no pointers, so the message can still be made
        // from it after the image is freed.
        FreeMem(image);
        Refuse(st, *layout, shape, path);
    }
    return size;
}

// A NOD01 file into a world or object model.
void LoadNod01(NodModel* m, const char* path, const char* textureDir, int32_t flags, Shape shape) {
    uint8_t* image = nullptr;
    NodLayout l;
    const uint32_t size = LoadChecked(path, 1, shape, &image, &l);
    // Wipes the model, owner pointers included, so it must not own arrays at this point.
    std::memset(static_cast<void*>(m), 0, sizeof *m);
    Allocate(&m->Points, l.points.count);
    Allocate(&m->Vertices, l.points.count);
    Allocate(&m->Surfaces, l.surfaces.count);
    std::span<const uint8_t> file(image, size);
    for (uint32_t i = 0; i < l.points.count; ++i) {
        const uint8_t* r = Record(file, l.points, i);
        m->Points[i] = {F32(r), F32(r + 4), F32(r + 8)};
    }
    for (uint32_t i = 0; i < l.surfaces.count; ++i) {
        const uint8_t* r = Record(file, l.surfaces, i);
        NodSurface& s = m->Surfaces[i];
        CopySurface(r, &s);
        s.GroupEnd = (r[0] & kNodGroupEnd) != 0 ? 0xFF : 0;
        for (int k = 0; k < 3; ++k) s.FileNormal[k] = F32(r + 36 + 4 * k);
    }
    // The address of the image pointer is passed, not its value, because the allocation inside may
    // move the image.
    CopyTextures(&image, size, l, &m->Textures);
    m->SurfaceCount = int32_t(l.surfaces.count);
    m->TextureCount = int32_t(l.textures.count);
    for (int32_t t = 0; t < m->TextureCount; ++t) NOD_LoadTextures(&m->Textures[t], textureDir, flags);
    // The texture look-ups may have moved the file image: read it afresh.
    file = {image, size};
    // Has to follow the texture look-ups, which set the kind and index that the sizes are found
    // by.
    for (uint32_t i = 0; i < l.surfaces.count; ++i)
        TexelUVs(Record(file, l.surfaces, i), &m->Surfaces[i], m->Textures, shape == kWorld);
    FreeMem(&image);
    // Set last, as a count other than 0 is what marks an object model as loaded.
    m->PointCount = int32_t(l.points.count);
}

} // namespace

// Loads a figure from a NOD02 file; a model that already has points is left as it is, whatever
// name is asked for. The name must bring its own extension, unlike those of the two loaders below,
// and the textures come from the model's own directory.
void NOD_LoadWorld(NodFigureModel* m, const char* name, const char* dir, int32_t textureFlags) {
    if (m->PointCount != 0) return;
    char path[160];
    std::snprintf(path, sizeof path, "%s\\%s", dir, name);
    uint8_t* image = nullptr;
    NodLayout l;
    const uint32_t size = LoadChecked(path, 2, kFigure, &image, &l);
    std::memset(static_cast<void*>(m), 0, sizeof *m);
    const uint32_t n = l.points.count;
    Allocate(&m->Points, n);
    Allocate(&m->Vertices, n);
    Allocate(&m->Surfaces, l.surfaces.count);
    std::span<const uint8_t> file(image, size);
    // The end marker is copied along with the points, but the count set further down leaves it
    // out.
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* r = Record(file, l.points, i);
        m->Points[i] = {F32(r), F32(r + 4), F32(r + 8), I16(r + 12), I16(r + 14)};
    }
    for (uint32_t i = 0; i < l.surfaces.count; ++i) CopySurface(Record(file, l.surfaces, i), &m->Surfaces[i]);
    CopyTextures(&image, size, l, &m->Textures);
    file = {image, size};
    m->SurfaceCount = int32_t(l.surfaces.count);
    m->TextureCount = int32_t(l.textures.count);
    // Writes without a limit of its own; ReadNodLayout has already refused counts above the
    // tables' capacity.
    const auto skeleton = [&](const NodSection& s, uint32_t* out) {
        for (uint32_t j = 0; j < s.count; ++j) out[j] = GetU32LE(Record(file, s, j));
    };
    skeleton(l.joints, m->JointPoints);
    skeleton(l.sorts, m->SortPoints);
    skeleton(l.starts, m->StartPoints);
    skeleton(l.ends, m->EndPoints);
    m->JointCount = l.jointCount;
    m->SortPairCount = l.sortPairCount;
    for (int32_t t = 0; t < m->TextureCount; ++t) NOD_LoadTextures(&m->Textures[t], dir, textureFlags);
    file = {image, size};
    for (uint32_t i = 0; i < l.surfaces.count; ++i)
        TexelUVs(Record(file, l.surfaces, i), &m->Surfaces[i], m->Textures, false);
    FreeMem(&image);
    // From here on the count covers the real points only: 50 records in the file give 49. The
    // search below follows the same rule as FirstGroupEndOf, so the group found is the one that
    // was checked.
    m->PointCount = int32_t(n - 1);
    m->FirstGroupEnd = 0;
    for (int32_t i = 1; i < m->PointCount; ++i)
        if (m->Points[i].Parent != m->Points[0].Parent) {
            m->FirstGroupEnd = i;
            break;
        }
    Allocate(&m->PointVertex, uint64_t(m->PointCount));
    for (int32_t i = 0; i < m->PointCount; ++i) m->PointVertex[i] = m->Points[i].Parent;
    // The vertex numbers start out equal to the corners, with -1 kept for a triangle's missing
    // fourth.
    for (int32_t i = 0; i < m->SurfaceCount; ++i) {
        NodFigureSurface& s = m->Surfaces[i];
        for (int k = 0; k < 4; ++k) s.Vertex[k] = s.Corner[k];
    }
}

void NOD_LoadObjectModel(NodObjectModel* models, const char* name, const char* dir, int32_t index,
                         int32_t textureFlags) {
    NodObjectModel* m = &models[index];
    // A slot that is already filled is kept, even if another name is given; free it first to load
    // a different model into it.
    if (m->PointCount != 0) return;
    char path[160];
    std::snprintf(path, sizeof path, "%s\\%s.nod", dir, name);
    LoadNod01(m, path, dir, textureFlags, kObject);
}

void NOD_LoadWorldModel(NodWorldModel** modelRef, const char* name, const char* dir, const char* textureDir,
                        int32_t textureFlags) {
    char path[160];
    std::snprintf(path, sizeof path, "%s\\%s.nod", dir, name);
    // The record holds its arrays' owners, so it never moves.
    AllocMem(modelRef, sizeof(NodWorldModel), MemType::ManualNoMove);
    // The new record needs no clearing here, since LoadNod01 zeroes it before filling it.
    LoadNod01(*modelRef, path, textureDir, textureFlags, kWorld);
}

namespace {
// Frees the four arrays that all model kinds have. The null tests allow a cleared model that was
// not loaded, and the point count of 0 lets the figure and object loaders fill the model again.
template <typename M> void FreeArrays(M* m) {
    if (m->Points != nullptr) FreeMem(&m->Points);
    if (m->Vertices != nullptr) FreeMem(&m->Vertices);
    if (m->Surfaces != nullptr) FreeMem(&m->Surfaces);
    if (m->Textures != nullptr) FreeMem(&m->Textures);
    m->SurfaceCount = m->TextureCount = 0;
    m->PointCount = 0;
}
} // namespace

void NOD_FreeFigureModel(NodFigureModel* model) {
    if (model->PointCount != 0) ++model->PointCount;
    // Only figures have this array, so it is freed here and not in FreeArrays.
    if (model->PointVertex != nullptr) FreeMem(&model->PointVertex);
    FreeArrays(model);
}

void NOD_FreeObjectModel(NodObjectModel* model) {
    FreeArrays(model);
}

void NOD_FreeWorldModel(NodWorldModel** modelRef) {
    if (*modelRef == nullptr) return;
    // The arrays go first, because their owner pointers lie inside the record freed next.
    FreeArrays(*modelRef);
    FreeMem(modelRef);
}

// Decides from the name what a texture is: a plain colour (kind 1), a hidden end (kind 3), or a
// picture, whose source is chosen by the low four bits of the flags (kind 0 or 2).
void NOD_LoadTextures(NodTexture* t, const char* dir, int32_t flags) {
    if (t->Name[0] == '\0') return;
    // Any name starting with a capital R is taken as a colour, so a picture named that way ends
    // the program unless it fits the pattern. "R255G128B0" gives 255, 128 and 0.
    if (t->Name[0] == 'R') {
        int r = 0, g = 0, b = 0;
        if (std::sscanf(t->Name, "R%iG%iB%i", &r, &g, &b) < 3)
            FatalError("ERROR:NOD_LoadTextures RGB has bad read `%s'\n", t->Name);
        // Dividing by 4 brings 0..255 down to 0..63, so 255, 128, 0 become 63, 32, 0. The
        // multiplication repeats the colour index in all four bytes: 0x2A becomes 0x2A2A2A2A.
        t->Colour = FindNearestGameColour(r / 4, g / 4, b / 4) * 0x01010101u;
        t->Kind = 1;
        return;
    }
    // An underscore name that the flags do not hide goes on to be loaded as an ordinary picture.
    if (t->Name[0] == '_') {
        const char c = t->Name[1];
        if (((flags & kHideLeftEnds) != 0 && (c == 'L' || c == 'l')) ||
            ((flags & kHideRightEnds) != 0 && (c == 'R' || c == 'r'))) {
            t->Kind = 3;
            return;
        }
    }
    if ((flags & 15) == 0) {
        char path[160];
        std::snprintf(path, sizeof path, "%s\\%s", dir, t->Name);
        t->Index = uint16_t(NORMTEXT_LoadTexture(path));
        t->Kind = 0;
    } else if ((flags & 15) == 1) {
        t->Index = uint16_t(KITPLR_GetTextureIndexFromName(t->Name));
        t->Kind = 2;
    }
}

// Asks the store that the texture's index belongs to for the picture's size. Kinds 1 and 3 have no
// picture: the result is false and the sizes are left untouched.
bool ModifyUVs(const NodTexture* texture, float* uSize, float* vSize) {
    int32_t w = 0, h = 0;
    switch (texture->Kind) {
        case 0: KIT_GetTextureSizeFromIndex(texture->Index, &w, &h); break;
        case 2: KITPLR_GetTextureSizeFromIndex(texture->Index, &w, &h); break;
        case 1:
        case 3: return false;
        default: ABORT(kModule, "ModifyUVs(): unknown texture type");
    }
    *uSize = float(w);
    *vSize = float(h);
    return true;
}
