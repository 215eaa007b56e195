// The NOD model files: the readers' layout checks, the three loaders over small fixture files, and
// the faults refused: skeleton counts above their tables, corner and texture indices outside the
// model, short files; and a model whose arrays the arena moves between load and draw.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "formats/nodwrite.h"
#include "formats/pakwrite.h"
#include "formats/texwrite.h"
#include "host/files.h"
#include "mq/view/nodfiles.h"
#include "mq/view/pcmisc.h"
#include "mq/view/textures.h"
#include "mq/view/transform.h"
#include "mq/viewtest.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/arena.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// The coordinates run round the four corners, from (0, 1) by (1, 1) and (1, 0) to (0, 0), and use
// both ends of the range so that the scaling to texels shows.
NodWriteSurface Surface(std::array<int16_t, 4> corners, int16_t texture, uint8_t flags = 0) {
    NodWriteSurface s;
    s.corner = corners;
    s.texture = texture;
    s.flags = flags;
    s.u = {0, 1, 1, 0};
    s.v = {1, 1, 0, 0};
    return s;
}

// A square of side 100 on the ground facing up, textured with "tile.gfx".
NodWriteModel Square() {
    NodWriteModel m;
    m.points = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    m.surfaces = {Surface({0, 1, 2, 3}, 0)};
    m.textures = {"tile.gfx"};
    return m;
}

// A figure of three points (the root and a bone of two) and its end marker, one triangle.
NodWriteModel Figure() {
    NodWriteModel m;
    // Each entry is x, y, z, bone and parent, and the root's parent is -1. The marker is stored as
    // a fourth point but is not counted as one.
    m.points = {{0, 0, 0, 0, -1}, {0, 0, 10, 1, 0}, {0, 0, 20, 1, 1}, {0, 0, 0, kNodEndMarkerBone, 0}};
    // A fourth corner of -1 makes the surface a triangle.
    m.surfaces = {Surface({0, 1, 2, -1}, 0)};
    // The name spells out a colour, so the figure loads without a texture file.
    m.textures = {"R0G0B252"};
    m.joints = {0, 1};
    m.sorts = {0, 2};
    m.starts = {0};
    m.ends = {1};
    m.jointCount = 2;
    m.sortPairCount = 1;
    return m;
}

// Squares of four texels in two neighbouring colours. Neither is 0, so a pixel that was drawn can
// be told from the background.
uint8_t Checks(int x, int y) {
    return uint8_t(((x / 4 + y / 4) % 2) != 0 ? 40 : 41);
}

class NodLoadTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The arena is set up afresh before the texture tables are cleared, so no test meets a
        // model or texture of the one before.
        ReleaseArena();
        InitMemory(4 * 1024);
        TEXT_ClearTextures();
        NORMTEXT_Clear();
        // A palette where index 7 is the only red.
        GamePalette.fill(20);
        // Three bytes make an entry, so entry 7 starts at byte 21. The others are grey at 20.
        GamePalette[21] = 63, GamePalette[22] = 0, GamePalette[23] = 0;
    }
    void TearDown() override {
        // The textures are given back first, while the arena still exists.
        TEXT_FreeTextures();
        if (PakFileStatus() != 0) PakFileUninit();
        ReleaseArena();
        WindowTest::TearDown();
    }
    // Adds the two textures the fixtures name to the files given, so a test lists just its model.
    void Install(std::vector<PakSource> files) {
        files.push_back({"MODELS\\tile.gfx", MakeTexture(32, 16, Checks)});
        files.push_back({"MODELS\\_Lend.gfx", MakeTexture(8, 8, Checks)});
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        ASSERT_TRUE(WritePakSet(folder / "models", std::move(files), PAK_STORE_BEST, &error)) << error;
        PakFileInit();
        PakAddFile("models");
        PakFileAddDone();
    }
    // The arena owns the model through this test's pointer, which must stay put.
    NodWorldModel* LoadWorld(const NodWriteModel& m, int32_t flags = 0) {
        // Some tests load several times, and the set of the load before must be closed before a
        // new one is written and opened.
        if (PakFileStatus() != 0) PakFileUninit();
        Install({{"MODELS\\piece.nod", MakeNod01(m)}});
        NOD_LoadWorldModel(&model, "piece", "MODELS", "MODELS", flags);
        return model;
    }
    NodWorldModel* model = nullptr;
    TempDir folder;
};

TEST(NodLayout, AFileIsWalkedSectionBySection) {
    NodWriteModel m = Square();
    m.vectors = {{0, 0, 1}};
    const std::vector<uint8_t> file = MakeNod01(m);
    NodLayout l;
    ASSERT_EQ(ReadNodLayout(file, 1, true, &l), NodStatus::Ok);
    // Points and vectors take 12 bytes each and a surface 66. With four points and one vector, the
    // surfaces start 5 x 12 bytes after the header and the textures 66 bytes later.
    EXPECT_EQ(l.points.offset, kNod01HeaderSize);
    EXPECT_EQ(l.vectors.offset, kNod01HeaderSize + 4 * 12);
    EXPECT_EQ(l.surfaces.offset, kNod01HeaderSize + 5 * 12);
    EXPECT_EQ(l.textures.offset, kNod01HeaderSize + 5 * 12 + 66);
    EXPECT_EQ(ReadNodLayout(MakeNod02(Figure()), 2, false, &l), NodStatus::Ok);
}

TEST(NodLayout, FaultsAreNamed) {
    // Writes the model out and reads it back, so a fault is found in the file's bytes. Each case
    // below starts from a good model and spoils one thing, which ties the status to that fault.
    const auto status = [](const NodWriteModel& m, int version = 1, bool world = true) {
        NodLayout l;
        return ReadNodLayout(version == 1 ? MakeNod01(m) : MakeNod02(m), version, world, &l);
    };
    NodWriteModel m = Square();
    // The square has points 0 to 3, so 4 is the first number outside.
    m.surfaces[0].corner[2] = 4;
    EXPECT_EQ(status(m), NodStatus::BadCorner);
    m = Square();
    m.surfaces[0].texture = 1;
    EXPECT_EQ(status(m), NodStatus::BadTexture);
    m = Square();
    // Shorter than the 66 bytes of a surface record.
    m.surfaceSize = 50;
    EXPECT_EQ(status(m), NodStatus::ShortRecord);
    m = Square();
    m.surfaces[0].flags = kNodWidthHeight;
    m.surfaces[0].width = m.surfaces[0].height = 8;
    // The same file is good as a world model and refused otherwise, because the texture size of
    // its own is accepted for world models alone.
    EXPECT_EQ(status(m, 1, true), NodStatus::Ok);
    EXPECT_EQ(status(m, 1, false), NodStatus::OwnTextureSize);
    m = Square();
    // A coordinate that is not a number would spread through each sum it enters, so it is refused
    // on reading.
    m.points[1].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(status(m), NodStatus::BadNumber);
    m = Square();
    m.points.clear();
    EXPECT_EQ(status(m), NodStatus::NoPoints);
    NodWriteModel f = Figure();
    f.points[2].parent = 7;
    EXPECT_EQ(status(f, 2), NodStatus::BadParent);
    f = Figure();
    // The figure has two joints, so bone 3 lies beyond them.
    f.points[1].bone = 3;
    EXPECT_EQ(status(f, 2), NodStatus::BadBone);
    // Joint and sort entries name one of the three posed points or none; the end marker is no vertex.
    const struct {
        bool joint;
        int32_t entry;
        NodStatus expected;
    } entries[] = {
        {true, 2, NodStatus::Ok},
        {true, -1, NodStatus::Ok},
        {true, 3, NodStatus::BadJointPoint},
        {true, 9, NodStatus::BadJointPoint},
        {false, 2, NodStatus::Ok},
        {false, 3, NodStatus::BadJointPoint},
    };
    // Entry 3 is the one to watch: the file does hold a point 3, but it is the end marker.
    for (const auto& e : entries) {
        f = Figure();
        (e.joint ? f.joints : f.sorts)[1] = uint32_t(e.entry);
        EXPECT_EQ(status(f, 2), e.expected) << (e.joint ? "joint " : "sort ") << e.entry;
    }
    f = Figure();
    f.ends[0] = 2;
    EXPECT_EQ(status(f, 2), NodStatus::BadPart);
    f = Figure();
    f.starts.clear();
    EXPECT_EQ(status(f, 2), NodStatus::NoStartPoints);
}

// The counts are refused before anything is copied to a table of fixed size. For the joint count
// both sides of the limit are tried, 22 accepted and 23 refused. The other cases try one value
// that is too large for each table.
TEST(NodLayout, SkeletonCountsAboveTheirTablesAreRefused) {
    const auto status = [](const NodWriteModel& m) {
        NodLayout l;
        return ReadNodLayout(MakeNod02(m), 2, false, &l);
    };
    NodWriteModel f = Figure();
    f.jointCount = 22;
    EXPECT_EQ(status(f), NodStatus::Ok);
    f.jointCount = 23;
    EXPECT_EQ(status(f), NodStatus::OverCount);
    f = Figure();
    f.sortPairCount = 28;
    EXPECT_EQ(status(f), NodStatus::OverCount);
    f = Figure();
    f.joints.assign(28, 0);
    EXPECT_EQ(status(f), NodStatus::OverCount);
    f = Figure();
    f.sorts.assign(55, 0);
    EXPECT_EQ(status(f), NodStatus::OverCount);
    f = Figure();
    f.ends.assign(28, 0);
    EXPECT_EQ(status(f), NodStatus::OverCount);
}

TEST(NodLayout, AShortFileSaysByHowMuch) {
    std::vector<uint8_t> file = MakeNod01(Square());
    file.resize(file.size() - 5);
    NodLayout l;
    EXPECT_EQ(ReadNodLayout(file, 1, true, &l), NodStatus::Exceeded);
    // The excess equals the bytes cut off, and the loader's fatal message quotes such a number.
    EXPECT_EQ(l.excess, 5u);
    file.resize(20);
    EXPECT_EQ(ReadNodLayout(file, 1, true, &l), NodStatus::Exceeded);
    // The file is also too short, yet the wrong version is what gets reported, so the mark at its
    // start is looked at before the lengths.
    EXPECT_EQ(ReadNodLayout(file, 2, false, &l), NodStatus::BadMagic);
}

TEST_F(NodLoadTest, ATriangleKeepsItsFourthCoordinatesAtZero) {
    NodWriteModel m = Square();
    m.surfaces[0].corner[3] = -1;
    // Given a value on purpose, to show that the loader clears it and does not merely pass on a
    // zero.
    m.surfaces[0].u[3] = 0.7f;
    model = LoadWorld(m);
    const NodSurface& s = model->Surfaces[0];
    EXPECT_EQ(s.Corner[3], -1);
    EXPECT_EQ(s.U[3], 0.0f);
    EXPECT_EQ(s.V[3], 0.0f);
    // The entry after the four coordinates holds -1 once the model is loaded.
    EXPECT_EQ(s.U[4], -1.0f);
    // Texels of the 32 x 16 texture: 1.0 becomes width - 0.5.
    EXPECT_FLOAT_EQ(s.U[1], 31.5f);
    EXPECT_FLOAT_EQ(s.V[0], 15.5f);
    NOD_FreeWorldModel(&model);
    // Freeing also clears the caller's pointer, so the test can load into it again.
    EXPECT_EQ(model, nullptr);
}

TEST_F(NodLoadTest, CoordinatesAreClampedBeforeTheyBecomeTexels) {
    NodWriteModel m = Square();
    // -0.5 becomes 0 and 1.5 becomes 1 before the scaling, so they end as 0 and 31.5. Without the
    // clamp the second would read beyond the texture. In between, 0.5 x 31.5 is 15.75.
    m.surfaces[0].u = {-0.5f, 1.5f, 0.5f, 0.0f};
    model = LoadWorld(m);
    EXPECT_FLOAT_EQ(model->Surfaces[0].U[0], 0.0f);
    EXPECT_FLOAT_EQ(model->Surfaces[0].U[1], 31.5f);
    EXPECT_FLOAT_EQ(model->Surfaces[0].U[2], 15.75f);
    NOD_FreeWorldModel(&model);
}

TEST_F(NodLoadTest, ColourNamesBecomeTheNearestPaletteEntry) {
    NodWriteModel m = Square();
    m.textures = {"R255G0B0"};
    model = LoadWorld(m);
    EXPECT_EQ(model->Textures[0].Kind, 1);
    // Palette entry 7 repeated in each of the four bytes.
    EXPECT_EQ(model->Textures[0].Colour, 0x07070707u);
    NOD_FreeWorldModel(&model);
    // The blue part is missing, so the name starts like a colour but cannot be read as one. That
    // is fatal and is not tried as a file's name.
    m.textures = {"R255G0"};
    EXPECT_FATAL(LoadWorld(m), "ERROR:NOD_LoadTextures RGB has bad read `R255G0'");
}

TEST_F(NodLoadTest, EndTexturesAreHiddenOnlyByTheirFlag) {
    NodWriteModel m = Square();
    m.textures = {"_Lend.gfx"};
    // The flag for this side marks the texture as Kind 3. With the other side's flag the same file
    // loads as an ordinary picture of Kind 0.
    model = LoadWorld(m, kHideLeftEnds);
    EXPECT_EQ(model->Textures[0].Kind, 3);
    NOD_FreeWorldModel(&model);
    model = LoadWorld(m, kHideRightEnds);
    EXPECT_EQ(model->Textures[0].Kind, 0);
    EXPECT_STREQ(NormTextTable[model->Textures[0].Index].Name, "MODELS\\_Lend.gfx");
    NOD_FreeWorldModel(&model);
}

TEST_F(NodLoadTest, TwoNamesOfOneFileShareATexture) {
    NodWriteModel m = Square();
    // The names differ in case alone. Both lead to one entry of the texture table, so the picture
    // is held once.
    m.textures = {"tile.gfx", "TILE.GFX"};
    m.surfaces.push_back(Surface({0, 1, 2, 3}, 1));
    model = LoadWorld(m);
    EXPECT_EQ(model->Textures[0].Index, model->Textures[1].Index);
    NOD_FreeWorldModel(&model);
}

TEST_F(NodLoadTest, BadFilesStopTheGame) {
    NodWriteModel m = Square();
    m.surfaces[0].corner[1] = 9;
    // The fatal messages give the surface and the number it named, so a bad model can be found
    // from the message.
    EXPECT_FATAL(LoadWorld(m), "surface 0 names point 9, which it does not have");
    m = Square();
    m.surfaces[0].texture = 3;
    EXPECT_FATAL(LoadWorld(m), "surface 0 names texture 3, which it does not have");
    m = Square();
    m.points.clear();
    EXPECT_FATAL(LoadWorld(m), "NOD_CopyPoints\\(\\): Invalid number of points");
    std::vector<uint8_t> shortFile = MakeNod01(Square());
    // Three bytes short, and the message must say 3.
    shortFile.resize(shortFile.size() - 3);
    EXPECT_FATAL(
        {
            Install({{"MODELS\\piece.nod", shortFile}});
            NodWorldModel* model = nullptr;
            NOD_LoadWorldModel(&model, "piece", "MODELS", "MODELS", 0);
        },
        "NOD_LoadWorld\\(\\) - exceded allocated memory by 3 bytes");
}

TEST_F(NodLoadTest, AnObjectWithItsOwnTextureSizeIsRefused) {
    NodWriteModel m = Square();
    m.surfaces[0].flags = kNodWidthHeight;
    m.surfaces[0].width = m.surfaces[0].height = 8;
    EXPECT_FATAL(
        {
            Install({{"MODELS\\ball.nod", MakeNod01(m)}});
            static NodObjectModel objects[2];
            NOD_LoadObjectModel(objects, "ball", "MODELS", 1, 0);
        },
        "using NOD_WIDTH_HEIGHT \\?\\?\\?\\?");
    // A world model scales by the record's own size.
    model = LoadWorld(m);
    // The record's width of 8 is used in place of the texture's 32, so 1.0 becomes 8 - 0.5.
    EXPECT_FLOAT_EQ(model->Surfaces[0].U[1], 7.5f);
    NOD_FreeWorldModel(&model);
}

TEST_F(NodLoadTest, AFigureLoadsOnceWithItsSkeleton) {
    Install({{"FIG\\man.nod", MakeNod02(Figure())}});
    static NodFigureModel figure;
    // The model is static and outlives the test, so it is zeroed to count as not loaded. Otherwise
    // the load below could be skipped.
    std::memset(static_cast<void*>(&figure), 0, sizeof figure);
    NOD_LoadWorld(&figure, "man.nod", "FIG", 0);
    // The file holds four points. The last is the end marker and is left out of the count.
    EXPECT_EQ(figure.PointCount, 3);
    EXPECT_EQ(figure.FirstGroupEnd, 1);
    // Point 2 hangs from point 1, the parent its file entry gives.
    EXPECT_EQ(figure.PointVertex[2], 1);
    EXPECT_EQ(figure.Surfaces[0].Vertex[3], -1);
    EXPECT_EQ(figure.Surfaces[0].Vertex[2], 2);
    EXPECT_EQ(figure.JointCount, 2);
    EXPECT_EQ(figure.SortPoints[1], 2u);
    EXPECT_EQ(figure.Textures[0].Kind, 1);
    // Loading again does nothing; freeing and loading reads the file anew.
    const NodFigurePoint* points = figure.Points;
    NOD_LoadWorld(&figure, "man.nod", "FIG", 0);
    // The same array as before shows that the second load left the figure alone and did not read
    // it again.
    EXPECT_EQ(figure.Points, points);
    NOD_FreeFigureModel(&figure);
    // A count of 0 after freeing is what lets the next load read the file.
    EXPECT_EQ(figure.PointCount, 0);
    NOD_LoadWorld(&figure, "man.nod", "FIG", 0);
    EXPECT_EQ(figure.PointCount, 3);
    NOD_FreeFigureModel(&figure);
}

// The posing takes the points as the file holds them: the root group as it stands, then each bone's
// run, every point added to a parent placed before it. A file in another order is refused.
TEST(NodLayout, FigurePointsOutOfThePosingsOrderAreRefused) {
    const auto status = [](const NodWriteModel& m) {
        NodLayout l;
        const NodStatus st = ReadNodLayout(MakeNod02(m), 2, false, &l);
        // The record number is returned too, so that a case can check which point was blamed as
        // well as the fault.
        return std::make_pair(st, l.record);
    };
    // Three bones: the root, bone 1 of two points and bone 2 of one.
    NodWriteModel base = Figure();
    base.points = {{0, 0, 0, 0, -1},
                   {0, 0, 10, 1, 0},
                   {0, 0, 20, 1, 1},
                   {0, 0, 30, 2, 2},
                   {0, 0, 0, kNodEndMarkerBone, 0}};
    base.jointCount = 3;
    EXPECT_EQ(status(base).first, NodStatus::Ok);
    // Bone 3 in the last case equals the joint count of 3, where bones 0 to 2 have a joint. It is
    // reported as an order fault, whereas bone 3 in a figure of two joints is a BadBone.
    const struct {
        const char* what;
        std::array<std::array<int16_t, 2>, 4> points; // bone and parent of points 0 .. 3
        uint32_t at;                                  // the point reported
    } cases[] = {
        {"a bone's run split by another bone's point", {{{0, -1}, {1, 0}, {2, 1}, {1, 2}}}, 3},
        {"a root-group point of a bone", {{{0, -1}, {1, -1}, {1, 0}, {2, 2}}}, 1},
        {"a parent after its child", {{{0, -1}, {1, 0}, {1, 3}, {2, 1}}}, 2},
        {"a point its own parent", {{{0, -1}, {1, 0}, {1, 2}, {2, 2}}}, 2},
        {"bone 0 after the root group", {{{0, -1}, {1, 0}, {1, 1}, {0, 2}}}, 3},
        {"a bone no frame turns", {{{0, -1}, {1, 0}, {1, 1}, {3, 2}}}, 3},
    };
    for (const auto& c : cases) {
        NodWriteModel m = base;
        // Four points are rewritten and the end marker at index 4 stays, so the file still ends
        // properly. Coordinates are kept, as the order depends on bone and parent alone.
        for (size_t i = 0; i < 4; ++i) {
            m.points[i].bone = c.points[i][0];
            m.points[i].parent = c.points[i][1];
        }
        const auto [st, at] = status(m);
        EXPECT_EQ(st, NodStatus::BadPointOrder) << c.what;
        // The point blamed is the first that breaks the order, not the bone's first point: in the
        // split run it is point 3, where bone 1 comes back after bone 2.
        EXPECT_EQ(at, c.at) << c.what;
    }
    // Points that all share one parent leave no root group: nothing would stand the figure anywhere.
    NodWriteModel shared = Figure();
    for (NodWritePoint& p : shared.points) p.parent = 0;
    EXPECT_EQ(status(shared).first, NodStatus::BadPointOrder);
}

TEST_F(NodLoadTest, FigureFaultsStopTheGame) {
    const auto load = [this](const NodWriteModel& f) {
        Install({{"FIG\\man.nod", MakeNod02(f)}});
        static NodFigureModel figure;
        NOD_LoadWorld(&figure, "man.nod", "FIG", 0);
    };
    NodWriteModel f = Figure();
    // Spoils the end marker itself, so the figure has no proper end.
    f.points[3].bone = 31999;
    EXPECT_FATAL(load(f), "ERROR in ORG PTS \\(pt\\. 2\\) 31999, in file 'FIG\\\\man\\.nod'");
    f = Figure();
    f.jointCount = 23;
    EXPECT_FATAL(load(f), "skeleton count of 23, more than its table holds");
    f = Figure();
    // The list's own length is checked as well as the stated joint count, and both share one
    // message.
    f.joints.assign(30, 0);
    EXPECT_FATAL(load(f), "skeleton count of 30, more than its table holds");
    f = Figure();
    f.points[1].bone = 5;
    EXPECT_FATAL(load(f), "ERROR in ORG PTS 5, file 'FIG\\\\man\\.nod'");
    f = Figure();
    // Point 2 returns to bone 0 after bone 1 has begun, which the posing could not follow.
    f.points[2].bone = 0;
    EXPECT_FATAL(load(f), "'FIG\\\\man\\.nod' point 2 \\(bone 0\\) is out of order");
}

// The model's arrays moved by the arena between load and draw: the picture is the same.
TEST_F(NodLoadTest, ACompactionBetweenLoadAndDrawChangesNothing) {
    uint8_t* spacer = nullptr;
    Install({{"MODELS\\piece.nod", MakeNod01(Square())}});
    // Allocated before the model so that freeing it later leaves a gap in the arena, which gives
    // the compaction a reason to move the model.
    AllocMem(&spacer, 64 * 1024, MemType::ManualFree);
    NodWorldModel* model = nullptr;
    NOD_LoadWorldModel(&model, "piece", "MODELS", "MODELS", 0);
    // Makes the surface face up, towards the camera that is placed above it.
    model->Surfaces[0].Normal[2] = 20.0f;
    ViewWidth = 160, ViewHeight = 120;
    // The bitmap is 64 pixels larger than the view on each side, so drawing outside the view lands
    // in a border that can be checked.
    CanaryBitmap bitmap(160 + 128, 120 + 128);
    FocalX16 = ViewWidth * 8.004, FocalY16 = ViewHeight * 8.0;
    // The middle of the bitmap in sixteenths of a pixel: 288 / 2 x 16 is the same as 288 x 8.
    CentreX16 = (160 + 128) * 8.0, CentreY16 = (120 + 128) * 8.0;
    // Above the middle of the square, whose corners run from 0 to 100 on both axes.
    SetCamera3D(50, 50, 400, 1.57079632679635f, 3.1415926535927f, 1.0f);
    DrawNodObject(model);
    // A copy is needed because the second drawing goes into the same bitmap. It takes in the
    // border too, 120 + 128 = 248 rows.
    const std::vector<uint8_t> before(bitmap.buffer()->pixels,
                                      bitmap.buffer()->pixels + bitmap.buffer()->bytesPerLine * 248);
    size_t drawn = 0;
    for (uint8_t p : before) drawn += p != 0;
    // Two empty pictures would also be equal, so the first must really show the square.
    EXPECT_GT(drawn, 1000u);
    const NodPoint* points = model->Points;
    // The order matters: without the gap this leaves, compacting would have no room to move the
    // model into.
    FreeMem(&spacer);
    CompactMemory();
    // Stops here if nothing moved, as the comparison below would then prove nothing. The model's
    // pointer was brought up to date by the arena.
    ASSERT_NE(model->Points, points) << "the arena did not move the model";
    // Wiped so that the second picture cannot pass on the pixels of the first.
    bitmap.Clear();
    DrawNodObject(model);
    const std::vector<uint8_t> after(bitmap.buffer()->pixels,
                                     bitmap.buffer()->pixels + bitmap.buffer()->bytesPerLine * 248);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(bitmap.BorderIntact());
    NOD_FreeWorldModel(&model);
}

} // namespace
