// The game's own tables for a nation's world, as the check compares the files with them.
#pragma once

#include "world/worldcheck.h"

WorldTables GameWorldTables(int nation);
