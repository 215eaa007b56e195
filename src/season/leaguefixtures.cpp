#include "season/leaguefixtures.h"

// Filled in later.
void BuildSeasonFixtures() {}
