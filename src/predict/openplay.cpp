#include "predict/openplay.h"

int ChooseAction(int) {
    return 0;
}

void OpenPlayStep(int, int) {}
