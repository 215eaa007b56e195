#include "season/european.h"

// Each body is filled in with the rest of its module.

void CarryOverEuropeanHolders() {}
void SelectEuropeanEntrants() {}
void SeedEuropeanCups() {}
