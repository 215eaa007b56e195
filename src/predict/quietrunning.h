// The step's end charges the players for the ball's travel and works out their tiredness after it
// (AddRunningWork and AddRunningWorkThenTiredness, declared with the contest). The lanes of every
// player are worked four, eight or sixteen at a time: eight where the processor has AVX2, else four,
// chosen once; a build without any of them walks the records one by one, and says so. Every form gives
// what the records walked one by one give.
#pragma once

enum class RunningKernel { Records, Sse2, Avx2, Avx512 };

// Whether this processor runs the form (the records walk runs everywhere).
bool RunningKernelRuns(RunningKernel kernel);
// The form of every call from now on (tests ask each in turn); false, and nothing changed, where the
// processor lacks it.
bool UseRunningKernel(RunningKernel kernel);
RunningKernel RunningKernelInUse();
