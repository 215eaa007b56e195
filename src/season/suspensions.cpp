#include "season/suspensions.h"

// Each body is filled in with the rest of its module.

void StartPendingBans() {}
void ServeSuspensions(int16_t /*club*/) {}
