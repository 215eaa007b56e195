#include "season/clubform.h"

// Each body is filled in with the rest of its module.

void CheckSquadHarmony() {}
void BoardFormReview() {}
void BuildClubStrengthTable() {}
