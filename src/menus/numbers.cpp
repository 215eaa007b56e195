/*
 * Turns integers into menu text, in one shared buffer. SetDrawAttribute chooses the form through
 * NumberType; Number2Str writes it and hands money to Price2str. Both return g_number, so a result
 * must be used or copied before the next call.
 */
#include "menus/numbers.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/texts.h"
#include "platform/debug.h"

namespace {

constexpr int16_t kTextMinus = 125;
constexpr int16_t kTextPound = 434;
constexpr int16_t kTextPoint = 435;
constexpr int16_t kTextBillions = 436;
constexpr int16_t kTextMillions = 437;
constexpr int16_t kTextThousands = 438;

constexpr int16_t kTextOrdinalSt = 263; // then "nd", "rd", "th"
constexpr int16_t kNumberTypeAttribute = 3;

char g_number[32];

// The digits of a part of 0 .. 999 as a fraction, without trailing zeros.
std::string Decimal(int32_t part) {
    // Zeros in front hold the place value: 500 gives 5, 50 gives 05 and 5 gives 005.
    char digits[8];
    if (part % 100 == 0)
        std::snprintf(digits, sizeof digits, "%d", part / 100);
    else if (part % 10 == 0)
        std::snprintf(digits, sizeof digits, "%02d", part / 10);
    else
        std::snprintf(digits, sizeof digits, "%03d", part);
    return digits;
}

const char* OrdinalSuffix(int32_t n) {
    const int32_t last2 = std::abs(n) % 100;
    const int32_t last = std::abs(n) % 10;
    // 11 to 13 are tested first, so 112 ends like 12 and not like 2, while 22 takes the second
    // text.
    if (last2 >= 11 && last2 <= 13) return GetText(kTextOrdinalSt + 3);
    return GetText(static_cast<int16_t>(kTextOrdinalSt + (last >= 1 && last <= 3 ? last - 1 : 3)));
}

} // namespace

int32_t NumberType = 0;

void SetDrawAttribute(int16_t kind, int32_t value) {
    if (kind == kNumberTypeAttribute) NumberType = value;
}

const char* Number2Str(int32_t number) {
    switch (NumberType) {
        case 0: std::snprintf(g_number, sizeof g_number, "%d", number); break;
        case 1: return Price2str(number);
        case 3: {
            const auto n = static_cast<int16_t>(number);
            std::snprintf(g_number, sizeof g_number, "%d%s", n, OrdinalSuffix(n));
            break;
        }
        case 4: std::snprintf(g_number, sizeof g_number, "%02d", number % 100); break;
        default: FatalError("Number2Str(): Invalid number type (%d)\n", NumberType);
    }
    return g_number;
}

const char* Price2str(int32_t amount) {
    // Widened first, as the smallest int32_t has no positive counterpart in 32 bits.
    int64_t a = std::llabs(int64_t{amount});
    auto units = static_cast<int32_t>(a % 1000);
    auto thousands = static_cast<int32_t>(a / 1000 % 1000);
    auto millions = static_cast<int32_t>(a / 1000000 % 1000);
    auto billions = static_cast<int32_t>(a / 1000000000);
    std::string text = amount < 0 ? GetText(kTextMinus) : "";
    text += GetText(kTextPound);
    // Two groups at most are written and the rest is cut, not rounded: 1,234,567 becomes 1.234
    // with the millions text, and 2,000,500 just 2, as its thousands are 0.
    auto leading = [&](int32_t value, int32_t next, int16_t unit) {
        text += std::to_string(value);
        if (next > 0) text += GetText(kTextPoint) + Decimal(next);
        text += GetText(unit);
    };
    if (billions > 0)
        leading(billions, millions, kTextBillions);
    else if (millions > 0)
        leading(millions, thousands, kTextMillions);
    else if (thousands > 0)
        leading(thousands, units, kTextThousands);
    else
        text += std::to_string(units);
    // Text longer than 31 characters is cut here.
    std::snprintf(g_number, sizeof g_number, "%s", text.c_str());
    return g_number;
}
