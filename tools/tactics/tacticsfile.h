// The standard tactics' file: made from the readable source data/tactics.txt, printed back as that
// text, and checked as the game reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/tactics.h"

// The text's 96 tactics as the file's bytes (21,120). False, with "line N: why", when the text does
// not hold exactly tactics 0 to 95 in order, each of shirts 1 to 11, every value fitting its field.
bool ParseTacticsText(const std::string& text, std::vector<uint8_t>& file, std::string* error);

// The file's records as the text ParseTacticsText reads (their bands and reserved bytes left out).
std::string FormatTacticsText(const std::vector<uint8_t>& file);

// What in the standard tactic breaks the rules the game's data keeps, one line each; empty when none.
std::vector<std::string> TacticRuleFaults(int16_t tactic, const TacticRecord& record);

// Every standard tactic read through GetComputerTactics from the open pak sets (a file the game cannot
// read ends the run with its message), held to TacticRuleFaults.
std::vector<std::string> CheckStandardTactics();
