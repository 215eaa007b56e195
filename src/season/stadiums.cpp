#include "season/stadiums.h"

// Each body is filled in with the rest of its module.

void UpdateClubStadiums() {}
