#include "season/squadturnover.h"

// Each body is filled in with the rest of its module.

void EndOfSeasonSquads() {}
