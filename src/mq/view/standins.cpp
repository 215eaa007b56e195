#include "mq/view/standins.h"

#include <algorithm>

#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/objects.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "mq/view/stadium.h"
#include "mq/view/transform.h"
#include "platform/mouse.h"

int16_t NamesNumbersOption = 2;
int32_t CaptionIndex = -1;
int16_t MatchPointerX = 0;
int16_t MatchPointerY = 0;
int16_t MatchPointerButtons = 0;
int32_t ReplayBarShown = 1;

namespace {

// The figures' colours: the two sides, the officials, the ball.
constexpr uint8_t kSideA = 7;
constexpr uint8_t kSideB = 9;
constexpr uint8_t kOfficial = 2;
constexpr uint8_t kBall = 255;

int32_t FigureCount() {
    return kBallFigure + 1;
}

bool FigureShown(int32_t f) {
    const MatchPlayerRecord& p = MatchPlayer[size_t(f)];
    return f == kBallFigure || (p.OffPitch == 0 && p.Clip != -1);
}

float FigureDepth(int32_t f) {
    if (!FigureShown(f)) return -1.0f;
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    const NodPoint feet{p.x, p.y, 0.0f};
    NodPoint c;
    CameraPoint(&c, &feet);
    return c.z;
}

// An upright square facing the camera, standing on the figure's place.
void DrawFigure(int32_t f) {
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    const bool ball = f == kBallFigure;
    const float half = ball ? 4.0f : 12.0f, tall = ball ? 8.0f : 60.0f;
    const NodPoint feet{p.x, p.y, ball ? p.height - half : p.height};
    NodPoint c;
    CameraPoint(&c, &feet);
    if (c.z < kNearPlane) return;
    const float zoom = CameraViewRecord.Zoom;
    const float w = 1.5f * zoom * half, h = 2.0f * zoom * tall;
    const float xs[4] = {c.x - w, c.x + w, c.x + w, c.x - w};
    const float ys[4] = {c.y - h, c.y - h, c.y, c.y};
    int16_t all = -1, sum = 0;
    for (int k = 0; k < 4; ++k) {
        PolygonList[k] = {xs[k], ys[k], c.z, 0, 0};
        const int16_t code = Outcode(xs[k], ys[k], c.z);
        all = int16_t(all & code);
        sum = int16_t(sum | code);
    }
    if (all != 0) return;
    PolygonCount = 4;
    if (sum != 0 && ClipPolygon() == 0) return;
    RasterVertex v[kClipVertices];
    for (int32_t i = 0; i < PolygonCount; ++i) {
        const ClipVertex& q = PolygonList[i];
        v[i] = {int32_t(q.X * FocalX16 / q.Z + CentreX16), int32_t(q.Y * FocalY16 / q.Z + CentreY16),
                q.Z * 16.0f, 0, 0};
    }
    const uint8_t colour = ball                 ? kBall
                           : f < kSquadFigures  ? kSideA
                           : f < kPlayerFigures ? kSideB
                                                : kOfficial;
    DrawFlatPolygon(ViewBitmap, v, PolygonCount, colour * 0x01010101u);
}

} // namespace

void ResetScoreFlashCaptions() {
    CaptionIndex = -1;
}
void StepScoreFlashCaptions() {}
void ResetInfoBar() {}
void SlideInfoBar() {}
void InitPlayerNamesA() {}
void FreePlayerLabels() {}
void DrawInfoBar() {}
void DrawScoreBox() {}
void DrawMatchClock() {}
void DrawCornerPlayers() {}
void DisplayEvent2(int32_t) {}
void DrawReplayMarker() {}
void DrawChangeMarkers() {}

void InitHighLights() {}
void HighlightCountdown() {}
void FreeCaptionStrip() {}

void DrawFigures() {
    static const ObjectType kTypes[] = {{FigureCount, FigureDepth, DrawFigure, nullptr},
                                        StadiumObjectType(),
                                        {nullptr, nullptr, nullptr, nullptr}};
    ObjectDisplay(kTypes);
}

void StartMatchSound() {}
void StopMatchSound() {}
void UpdateCrowd() {}

void UpdateMouseAndZones() {
    int16_t dx = 0, dy = 0;
    uint16_t buttons = 0;
    ReadMouseDriver(&dx, &dy, &buttons);
    MatchPointerX = int16_t(std::clamp(MatchPointerX + dx, 0, std::max(0, ViewWidth - 12)));
    MatchPointerY = int16_t(std::clamp(MatchPointerY + dy, 0, std::max(0, ViewHeight - 12)));
    MatchPointerButtons = int16_t(buttons);
}

void UpdateControllers() {}
void DrawReplayBar() {}
