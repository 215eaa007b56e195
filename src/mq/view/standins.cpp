#include "mq/view/standins.h"

#include <algorithm>

#include "mq/sim/matchstate.h"
#include "mq/view/mocap.h"
#include "mq/view/objects.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "platform/mouse.h"

int16_t NamesNumbersOption = 2;
int32_t CaptionIndex = -1;
int16_t MatchPointerX = 0;
int16_t MatchPointerY = 0;
int16_t MatchPointerButtons = 0;
int32_t ReplayBarShown = 1;

namespace {

// Colours of the plain scene: the master palette's grass, the lines, the two sides, the officials.
constexpr uint8_t kGrass = 20;
constexpr uint8_t kGrassStripe = 22;
constexpr uint8_t kLine = 255;
constexpr uint8_t kSideA = 7;
constexpr uint8_t kSideB = 9;
constexpr uint8_t kOfficial = 2;
constexpr uint8_t kBall = 255;

// The pitch with a margin, on its side: Y across the view, X down it.
struct TopDown {
    double scale, left, top;
};
TopDown Mapping() {
    const PitchGeometryRecord& p = PitchGeometry;
    const double spanY = (p.GoalLineBottomY - p.GoalLineTopY) * 1.1;
    const double spanX = (p.TouchLineRightX - p.TouchLineLeftX) * 1.15;
    const double scale = std::min(ViewWidth / spanY, ViewHeight / spanX);
    return {scale, kGuardBand + ViewWidth / 2.0 - p.HalfwayY * scale,
            kGuardBand + ViewHeight / 2.0 - p.CentreX * scale};
}

void Quad(double x0, double y0, double x1, double y1, uint8_t colour) {
    const auto f = [](double v) { return int32_t(v * 16.0); };
    RasterVertex v[4] = {
        {f(x0), f(y0), 1, 0, 0}, {f(x1), f(y0), 1, 0, 0}, {f(x1), f(y1), 1, 0, 0}, {f(x0), f(y1), 1, 0, 0}};
    DrawFlatPolygon(ViewBitmap, v, 4, colour * 0x01010101u);
}

// A rectangle of pitch units (X across, Y along).
void PitchRect(const TopDown& m, double xa, double ya, double xb, double yb, uint8_t colour) {
    Quad(m.left + ya * m.scale, m.top + xa * m.scale, m.left + yb * m.scale, m.top + xb * m.scale, colour);
}

void PitchOutline(const TopDown& m, double xa, double ya, double xb, double yb) {
    const double w = 1.0 / m.scale; // one pixel in pitch units
    PitchRect(m, xa, ya, xb, ya + w, kLine);
    PitchRect(m, xa, yb - w, xb, yb, kLine);
    PitchRect(m, xa, ya, xa + w, yb, kLine);
    PitchRect(m, xb - w, ya, xb, yb, kLine);
}

int32_t FigureCount() {
    return kBallFigure + 1;
}

float FigureDepth(int32_t f) {
    const MatchPlayerRecord& p = MatchPlayer[size_t(f)];
    if (f != kBallFigure && (p.OffPitch != 0 || p.Clip == -1)) return -1.0f;
    return f == kBallFigure ? 0.0f : FigureDisplayPos[size_t(f)].x;
}

void DrawFigure(int32_t f) {
    const TopDown m = Mapping();
    const FigurePosition& p = FigureDisplayPos[size_t(f)];
    const double half = (f == kBallFigure ? 6.0 : 14.0) + p.height * 0.05;
    const uint8_t colour = f == kBallFigure     ? kBall
                           : f < kSquadFigures  ? kSideA
                           : f < kPlayerFigures ? kSideB
                                                : kOfficial;
    PitchRect(m, p.x - half, p.y - half, p.x + half, p.y + half, colour);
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

void LoadKitPalettes() {}
void TEXT_ClearTextures() {}
void NORMTEXT_Clear() {}
void TEXT_FreeTextures() {}

void Create3DWorld() {
    InitRasteriser();
    LoadMocapClips();
}

void Free3DWorld() {
    FreeMocapClips();
}

void SetPitchViewport(Buffer*, int32_t, int32_t) {}

void DrawStadium() {
    const TopDown m = Mapping();
    Quad(kGuardBand, kGuardBand, kGuardBand + ViewWidth, kGuardBand + ViewHeight, kGrass);
    const PitchGeometryRecord& p = PitchGeometry;
    for (int stripe = 0; stripe < 12; stripe += 2) {
        const double a = p.GoalLineTopY + stripe * p.PitchLength / 12.0;
        PitchRect(m, p.TouchLineLeftX, a, p.TouchLineRightX, a + p.PitchLength / 12.0, kGrassStripe);
    }
    PitchOutline(m, p.TouchLineLeftX, p.GoalLineTopY, p.TouchLineRightX, p.GoalLineBottomY);
    PitchOutline(m, p.TouchLineLeftX, p.GoalLineTopY, p.TouchLineRightX, p.HalfwayY);
    PitchOutline(m, p.BoxLeftX, p.GoalLineTopY, p.BoxRightX, p.BoxTopY);
    PitchOutline(m, p.BoxLeftX, p.BoxBottomY, p.BoxRightX, p.GoalLineBottomY);
    PitchOutline(m, p.GoalAreaLeftX, p.GoalLineTopY, p.GoalAreaRightX, p.GoalAreaTopY);
    PitchOutline(m, p.GoalAreaLeftX, p.GoalAreaBottomY, p.GoalAreaRightX, p.GoalLineBottomY);
}

void DrawFigures() {
    static const ObjectType kTypes[] = {{FigureCount, FigureDepth, DrawFigure, nullptr},
                                        {nullptr, nullptr, nullptr, nullptr}};
    ObjectDisplay(kTypes);
}

void StartMatchSound() {}
void StopMatchSound() {}
void UpdateCrowd() {}

void InitCameraView() {}

void UpdateCamera() {
    MatchPlayer[kBallFigure].Height = MatchState.BallHeight;
}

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
