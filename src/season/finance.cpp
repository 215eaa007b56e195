#include "season/finance.h"

int32_t MoneyPool = kMoneyPoolAtStart;
