// The stadium world: a horizon, eight stand pieces (four sides and four corners) chosen from the
// home ground's stand levels and building state, two goals of four pieces each with three detail
// steps, and four corner flags. Create3DWorld loads every piece once a match and moves it into world
// coordinates for good (turned, scaled, translated, normals computed); DrawStadium paints the grass,
// the markings, the horizon and the stands in a fixed order for the eye's quadrant, and the goals and
// flags go through the object display list among the figures.
#pragma once

#include <array>
#include <cstdint>

#include "mq/view/nodmodel.h"
#include "mq/view/objects.h"

constexpr int32_t kStandPieces = 8;
constexpr int32_t kStadiumObjects = 12;
constexpr int32_t kDetailSteps = 3;

struct StadiumObject {
    const char* File; // below WORLDGFX\misc, without extension
    uint8_t Placement;
    std::array<NodWorldModel*, kDetailSteps> Models;
};

extern NodWorldModel* HorizonModel;
extern std::array<NodWorldModel*, kStandPieces> StandModels;
extern std::array<uint8_t, kStandPieces> StandTextureFlags;
extern std::array<StadiumObject, kStadiumObjects> StadiumObjects;
extern const std::array<const char*, kStandPieces> StandPieceNames;
extern const int32_t StandDrawOrder[4][kStandPieces];

// Where each stand piece is read from and with what texture flags, for given stand levels and
// building states (sides 0 north, 1 east, 2 south, 3 west).
struct StandChoice {
    std::array<char[48], kStandPieces> Directory;
    std::array<uint8_t, kStandPieces> Flags;
};
StandChoice ChooseStands(const int32_t levels[4], const uint8_t underConstruction[4]);

void Create3DWorld();
void Free3DWorld();
void CreateStands();
void DrawStadium();
int32_t EyeQuadrant();

int32_t StadiumObjectCount();
float StadiumObjectDepth(int32_t index);
void DrawStadiumObject(int32_t index);
// The detail step an object is drawn with at its present depth.
int32_t StadiumObjectDetail(int32_t index);
// The object type of the goals and flags, for the object display list.
ObjectType StadiumObjectType();

void ComputeSurfaceNormals(NodWorldModel* model, int32_t first, int32_t count);
void RotateWorldModel(NodWorldModel* model, double angle);
void TurnPointsHalf(NodWorldModel* model, int32_t first, int32_t count);
void ScalePoints(NodWorldModel* model, int32_t first, int32_t count, float sx, float sy, float sz);
void TranslatePoints(NodWorldModel* model, int32_t first, int32_t count, float tx, float ty, float tz);
void ModifyFlagWorld(NodWorldModel* model, uint8_t code);
