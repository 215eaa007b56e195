// The formats in which numbers, money and places are shown.
#pragma once

#include <cstdint>

// How Number2Str writes: 0 plain, 1 Price2str, 2 Fee2str, 3 Ordinal2Str, 4 two digits.
extern int32_t NumberType;

// One buffer of 32 bytes holds the result of Number2Str, Price2str and Fee2str.
const char* Number2Str(int32_t n);
// An amount of money: the pound sign, the leading unit and the exact part below it (2,500,500 is
// 2.5M).
const char* Price2str(int32_t amount);
// A fee: no pound sign, one truncated decimal, "Free" for nothing.
const char* Fee2str(int32_t amount);
// "%d" and the English ordinal suffix; the buffer needs 12 bytes.
void Ordinal2Str(char* buffer, int16_t n);
// The text the last of the three calls left.
const char* LastNumberText();
