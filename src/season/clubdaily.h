// The computer-managed clubs' decisions of each day.
#pragma once

#include <cstdint>

// Every day: the clubs' events, pending bids, fatigue and illness, and Friday training.
void ComputerClubsDaily();
