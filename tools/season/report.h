// What the season tool prints of a game.
#pragma once

#include <cstdint>
#include <string>

// "Division 1: <club> (P<played> Pts<points> GD<difference>), ..." in table order.
std::string DivisionLine(int16_t division);
// "<weekday> <day> <month> <year>, season <n> day <day>: state hash <16 hex digits>", with
// " (stand-in results)" when the match-day stand-in gave results.
std::string ClosingLine(bool standInResults);
