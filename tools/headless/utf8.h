// The game's texts are Latin-1; what the tools print for a terminal or a script is UTF-8.
#pragma once

#include <string>
#include <string_view>

std::string Latin1ToUtf8(std::string_view latin1);
// The line in UTF-8, then a new line, on standard output.
void PrintUtf8Line(std::string_view latin1);
