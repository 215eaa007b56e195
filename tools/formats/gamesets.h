// The pak sets of a built game folder, opened as the game opens them, for the data checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// C: is the folder, D: its disc/ folder; the six sets are added in the game's order.
void OpenGamePakSets(const std::string& gameFolder);
void CloseGamePakSets();

// A whole file of the sets, read the way the game reads it; false when no set holds it.
bool ReadGamePakFile(const std::string& name, std::vector<uint8_t>& bytes);
