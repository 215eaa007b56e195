#include "mq/sim/marking.h"

void MarkingUpdate() {}

void OffsideReturn() {}
