#include "season/clubsquads.h"

// Each body is filled in with the rest of its module.

void ManageAllClubSquads(int16_t /*mode*/) {}
