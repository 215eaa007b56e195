// Numbers as the menus write them.
#pragma once

#include <cstdint>

// An amount of money: the pound sign, the leading unit and the exact part below it (2,500,500 is
// 2.5M). One buffer, overwritten by the next call.
const char* Price2str(int32_t amount);
