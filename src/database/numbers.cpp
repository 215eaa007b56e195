/*
 * Turns numbers into display text, with signs, units and suffixes taken from the text table.
 * Amounts are split into groups of three digits, the highest non-zero group becomes the leading
 * unit, and the group below it supplies the decimals. Number2Str picks the format from the global
 * NumberType, which must be set before the call. Results share one static buffer, so a text must
 * be used or copied before the next call overwrites it.
 */
#include "database/numbers.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/texts.h"
#include "platform/debug.h"

int32_t NumberType = 0;

namespace {

char g_number[32];

constexpr int16_t kTextMinus = 125;
constexpr int16_t kTextSuffixes = 263; // "st", "nd", "rd", "th"
constexpr int16_t kTextFree = 433;
constexpr int16_t kTextPound = 434;
constexpr int16_t kTextPoint = 435;
constexpr int16_t kTextBillions = 436;
constexpr int16_t kTextMillions = 437;
constexpr int16_t kTextThousands = 438;

struct AmountParts {
    int32_t units, thousands, millions, billions;
};

// Taken in 64 bits: the magnitude of the smallest amount does not fit 32.
AmountParts Split(int32_t amount) {
    // The smallest amount, -2147483648, becomes 2 billions, 147 millions, 483 thousands and 648
    // units; the sign is left to the callers.
    const int64_t a = std::llabs(int64_t{amount});
    return {int32_t(a % 1000), int32_t(a / 1000 % 1000), int32_t(a / 1000000 % 1000),
            int32_t(a / 1000000000)};
}

// The digits of a part of 0 .. 999 as a fraction, without trailing zeros.
std::string ExactDecimal(int32_t part) {
    // Leading zeros count and trailing ones do not: 500 gives "5", 50 gives "05" and 125 stays
    // "125".
    char digits[16];
    if (part % 100 == 0)
        std::snprintf(digits, sizeof digits, "%d", part / 100);
    else if (part % 10 == 0)
        std::snprintf(digits, sizeof digits, "%02d", part / 10);
    else
        std::snprintf(digits, sizeof digits, "%03d", part);
    return digits;
}

const char* Keep(const std::string& text) {
    std::snprintf(g_number, sizeof g_number, "%s", text.c_str());
    return g_number;
}

// The leading unit of an amount and what follows its point.
std::string Leading(const AmountParts& p, std::string (*decimal)(int32_t)) {
    auto unit = [&](int32_t value, int32_t next, int16_t suffix) {
        std::string text = std::to_string(value);
        // Only the next lower group is looked at, so 2,000,500 has no decimals at all.
        if (next > 0) text += GetText(kTextPoint) + decimal(next);
        return text + GetText(suffix);
    };
    if (p.billions > 0) return unit(p.billions, p.millions, kTextBillions);
    if (p.millions > 0) return unit(p.millions, p.thousands, kTextMillions);
    if (p.thousands > 0) return unit(p.thousands, p.units, kTextThousands);
    return "";
}

// Cuts instead of rounding: 990 gives "9", and 50 gives "0", so 2,050,000 shows 2.0 before its
// suffix.
std::string TruncatedDecimal(int32_t part) {
    return std::to_string(part / 100);
}

} // namespace

const char* Price2str(int32_t amount) {
    const AmountParts p = Split(amount);
    std::string text = amount < 0 ? GetText(kTextMinus) : "";
    text += GetText(kTextPound);
    const std::string lead = Leading(p, ExactDecimal);
    text += lead.empty() ? std::to_string(p.units) : lead;
    return Keep(text);
}

const char* Fee2str(int32_t amount) {
    const AmountParts p = Split(amount);
    std::string text = amount < 0 ? GetText(kTextMinus) : "";
    const std::string lead = Leading(p, TruncatedDecimal);
    if (!lead.empty())
        text += lead;
    else if (p.units > 0)
        text += std::to_string(p.units);
    else
        text += GetText(kTextFree);
    return Keep(text);
}

void Ordinal2Str(char* buffer, int16_t n) {
    int16_t suffix = 3;
    // The test on n % 100 keeps 11, 12 and 13 on "th", also in 111, while 21 gets "st". Negative
    // numbers have negative remainders and take "th".
    if (n % 10 == 1 && n % 100 != 11)
        suffix = 0;
    else if (n % 10 == 2 && n % 100 != 12)
        suffix = 1;
    else if (n % 10 == 3 && n % 100 != 13)
        suffix = 2;
    std::snprintf(buffer, 12, "%d%s", n, GetText(int16_t(kTextSuffixes + suffix)));
}

const char* Number2Str(int32_t n) {
    switch (NumberType) {
        case 0: std::snprintf(g_number, sizeof g_number, "%d", n); return g_number;
        case 1: return Price2str(n);
        case 2: return Fee2str(n);
        case 3: Ordinal2Str(g_number, int16_t(n)); return g_number;
        case 4: std::snprintf(g_number, sizeof g_number, "%02d", n % 100); return g_number;
        // No return follows, so this branch relies on FatalError not coming back.
        default: FatalError("Number2Str(): Invalid number type (%d)\n", NumberType);
    }
}

const char* LastNumberText() {
    return g_number;
}
