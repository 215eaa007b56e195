#include "season/weeklywages.h"

// Each body is filled in with the rest of its module.

void PayPlayerWages() {}
void DecayTeamSkills() {}
