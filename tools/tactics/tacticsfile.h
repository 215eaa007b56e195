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

// The styles whose rules a record shows.
constexpr int kStyleWingers = 3;
constexpr int kStyleLongBall = 6;
constexpr int kStyleTight = 8;
constexpr int kStyleWide = 9;
constexpr int kStyleAllOutAttack = 11;
// What in the standard tactic breaks its style's rule: Wingers' crossers run to rows 0-1 or 13-14,
// Tight stands on rows 3 to 11, Wide has men on rows 0-1 and 13-14, Long Ball's defenders feed the
// forwards the long ball, All Out Attack's forwards shoot on sight.
std::vector<std::string> TacticStyleFaults(int16_t tactic, const TacticRecord& record);
// Two styles of one formation whose places, runs, feeds and habits are the same, one line each.
std::vector<std::string> AlikeStyleFaults(const std::vector<TacticRecord>& records);

// Every standard tactic read through GetComputerTactics from the open pak sets (a file the game cannot
// read ends the run with its message), held to TacticRuleFaults and TacticStyleFaults, and the
// styles of each formation to AlikeStyleFaults.
std::vector<std::string> CheckStandardTactics();
