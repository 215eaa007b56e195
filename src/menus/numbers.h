// Numbers as the menus write them.
#pragma once

#include <cstdint>

// An amount of money: the pound sign, the leading unit and the exact part below it (2,500,500 is
// 2.5M). One buffer, overwritten by the next call.
const char* Price2str(int32_t amount);

// Stand-ins until the menu system's drawing attributes: how Number2Str writes a number (0 plainly, 1 as
// money, 3 as an ordinal, 4 as the last two digits) and the setter of the attributes, of which only
// kind 3 (this one) is kept yet.
extern int32_t NumberType;
void SetDrawAttribute(int16_t kind, int32_t value);
// The number in the current NumberType, in Price2str's buffer.
const char* Number2Str(int32_t number);
