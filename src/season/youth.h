// New players and the youth intake.
#pragma once

#include <cstdint>

// Mondays: the clubs sign young players.
void YouthIntake();
