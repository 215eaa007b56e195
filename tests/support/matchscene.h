// The full match view over a match that OpenMatch3D set up headless: the display platform on the
// dummy driver with the timer driven by hand (a tick at every pump), the view's display mode and the
// display's own set-up (the world, the clips, every figure's kit textures, the figure models, the
// ball); and all of it taken down again. For the view's tests and benchmarks.
#pragma once

// After OpenMatch3D; the mode must be one the dummy driver offers (8-bit, 320x200 .. 2048x1024).
void OpenMatchScene(int width, int height);
// Before CloseMatch3D.
void CloseMatchScene();
// The display platform alone, for a match whose presentation sets the view up itself.
void OpenMatchPlatform();
void CloseMatchPlatform();
// The display taken down and set up again (the platform stays).
void StopMatchScene();
void StartMatchScene();
// The starters and the referee drawn in round the ball, as at a corner or a goal-mouth scramble,
// each keeping his clip, frame and facing, so every figure is in the picture.
void GatherFigures();
