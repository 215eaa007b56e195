// A figure posed from its clip frame, as every figure is twice a frame (its shadow and itself): the
// root group as it stands, each bone's points turned and hung from their parents, the whole turned to
// its heading and stood at its place. Per detail step, 500 polygons down to 60 (target: 8
// microseconds for the 500-polygon model); and the same figure posed and drawn whole at 640x480.
#include <benchmark/benchmark.h>

#include "host/hostcontrol.h"
#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/mocap.h"
#include "mq/view/pcmisc.h"
#include "mq/view/polyman.h"
#include "platform/winlib.h"
#include "support/match3d.h"
#include "support/matchscene.h"

namespace {

class Figures {
public:
    Figures() {
        HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
        WinInit(HostInstance(), "Tarrowby bench", WIN_FLAG_WINDOWED);
        OpenMatch3D();
        OpenMatchScene(640, 480);
    }
    ~Figures() {
        CloseMatchScene();
        CloseMatch3D();
        WinUninit();
        HostResetMessageQueue();
    }
};

constexpr int16_t kRunClip = 12;

void BM_PoseFigure(benchmark::State& state) {
    Figures figures;
    NodFigureModel& m = FigureModels[0][size_t(state.range(0))];
    const int32_t frames = GetMocapFrameCount(kRunClip);
    int32_t frame = 0, heading = 0;
    for (auto _ : state) {
        PoseFigureVertices(&m, kRunClip, frame, 800, 1000, 0, heading);
        benchmark::DoNotOptimize(m.Vertices[0].x);
        frame = frame + 1 == frames ? 0 : frame + 1;
        heading = (heading + 7) & 255;
    }
    state.counters["polygons"] = m.SurfaceCount;
    state.counters["points"] = m.PointCount;
}
BENCHMARK(BM_PoseFigure)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One figure 60 units from the camera (the 500-polygon model), posed and drawn with its shadow.
void BM_PoseAndDrawFigure(benchmark::State& state) {
    Figures figures;
    MatchPlayerRecord& p = MatchPlayer[5];
    p.X = 796;
    p.Y = 1082;
    p.Clip = kRunClip;
    p.OffPitch = 0;
    CameraViewRecord.Target = {796, 1082, 18};
    CameraViewRecord.Yaw = 1.57079632679635;
    CameraViewRecord.Pitch = 4.2;
    CameraViewRecord.Distance = 70;
    CameraViewRecord.Zoom = 1.0f;
    ApplyCameraView(&CameraViewRecord);
    FigureDisplayPos[5] = {796, 0, 1082};
    const ObjectType type = FigureObjectType();
    int32_t frame = 0;
    for (auto _ : state) {
        p.ShownFrame = int16_t(frame);
        p.ShownFacing = int16_t((frame * 5) & 255);
        type.prepare(5);
        type.draw(5);
        benchmark::ClobberMemory();
        frame = (frame + 1) % GetMocapFrameCount(kRunClip);
    }
    state.counters["detail_step"] = CurrentDetailStep;
}
BENCHMARK(BM_PoseAndDrawFigure)->Unit(benchmark::kMicrosecond);

} // namespace
