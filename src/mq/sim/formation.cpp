#include "mq/sim/formation.h"

void InitMatchTactics() {}

void FormationUpdate() {}
