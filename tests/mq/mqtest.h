// What the 3D match tests share: a presentation whose clips have fixed lengths and which counts what the
// simulation reports, so the animation steps and the frame loop can be tried without the pak sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"

struct ReportLog {
    std::vector<int16_t> sounds;
    std::vector<int16_t> infoBars;
    std::vector<float> spins;            // b of each SetBallSpin
    std::vector<int16_t> highlightTypes; // of each ActivateHighLight
    int paced = 0;
    int highlights = 0;
    int replaysStarted = 0;
    int menus = 0;
};
extern ReportLog Reports;

// Every clip 10 frames long unless the test's table says otherwise.
extern int32_t TestClipFrames;
PresentationTable CountingPresentation();

// One step of the figure's state as the per-player loop runs it: the step globals from its place, the
// handler, and its place back from them.
void RunFigureStep(int16_t figure);

// A test with a clean match state and the counting presentation installed.
class MatchStateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
