#include "season/selectionmorale.h"

// Each body is filled in with the rest of its module.

void SelectionMoraleEvents(int16_t /*club*/) {}
void BorrowPlayerStatistics(int16_t /*player*/) {}
