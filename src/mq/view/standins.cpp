#include "mq/view/standins.h"

void ReplaySaveMenu() {}
