/*
 * Runs setter cases in order on one record; each value stays set for later cases.
 */
#include "support/accessors.h"

#include <gtest/gtest.h>

void ExpectSetterRules(std::span<const RuleCase> cases, int16_t record, const std::string& where) {
    for (const RuleCase& c : cases) {
        c.set(record, c.value);
        EXPECT_EQ(c.get(record), c.expected) << c.field << where;
    }
}
