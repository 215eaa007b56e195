#include "season/clubdaily.h"

// Each body is filled in with the rest of its module.

void ComputerClubsDaily() {}
