// The check of the game's sound banks as the game finds them in the pak sets that are open: every
// sample present, stored as it is (it is read in parts), a readable WAVE of 8-bit mono PCM at
// 22,050 Hz with sound in it, the loop flag exactly where the bank loops, and the banks held in
// memory within their budget.
#pragma once

#include <string>
#include <vector>

// One line per problem; empty when every sample holds.
std::vector<std::string> CheckGameSounds();
