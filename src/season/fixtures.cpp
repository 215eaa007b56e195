#include "season/fixtures.h"

std::array<FixtureRecord, kFixtureCount> FixtureTable{};
