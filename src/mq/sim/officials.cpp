#include "mq/sim/officials.h"

void OfficialsUpdate() {}
