// Tables of record accessors for the record tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>

using Getter = int32_t (*)(int16_t);
using Setter = void (*)(int16_t, int32_t);

// A setter's rule: what its getter reads back after the value is set.
struct RuleCase {
    const char* field;
    Setter set;
    Getter get;
    int32_t value;
    int32_t expected;
};

// Sets each case's value on one record and expects the case's reading; where names the record.
void ExpectSetterRules(std::span<const RuleCase> cases, int16_t record, const std::string& where = "");
