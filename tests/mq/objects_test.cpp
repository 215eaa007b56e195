// The object display list: what is visible, the order of drawing and the two limits.
#include <gtest/gtest.h>

#include <vector>

#include "mq/view/objects.h"
#include "support/fatal.h"

namespace {

// The callbacks in the type tables receive only an index, so their data lives in these shared
// lists. They keep their contents between tests, which is why each test calls Reset before its
// first display.
std::vector<float> g_depths;
std::vector<int> g_drawn, g_prepared;
int32_t Count() {
    return int32_t(g_depths.size());
}
float Depth(int32_t i) {
    return g_depths[size_t(i)];
}
void Draw(int32_t i) {
    g_drawn.push_back(i);
}
void Prepare(int32_t i) {
    g_prepared.push_back(i);
}
int32_t Three() {
    return 3;
}
// Type 2's three objects at 3, 0.25 and 1.
float OtherDepth(int32_t i) {
    return i == 0 ? 3.0f : i == 1 ? 0.25f : 1.0f;
}
// Adding 100 keeps this type's draws apart from Draw's in the shared list: index 1 is logged as
// 101.
void DrawOther(int32_t i) {
    g_drawn.push_back(100 + i);
}

void Reset(std::vector<float> depths) {
    g_depths = std::move(depths);
    g_drawn.clear();
    g_prepared.clear();
}

TEST(ObjectDisplay, FarthestFirstZeroDrawnNegativeNotEqualDepthsInCollectedOrder) {
    Reset({2.0f, 5.0f, 0.0f, -0.001f, 5.0f});
    const ObjectType table[] = {{Count, Depth, Draw, Prepare}, {Three, nullptr, DrawOther, Prepare}, {}};
    ObjectDisplay(table);
    // Depth 5 at indexes 1 and 4 comes first, then 2 and then 0. Index 3, just below zero, is left
    // out, and so is the whole second type, which has no depth callback.
    EXPECT_EQ(g_drawn, (std::vector<int>{1, 4, 0, 2}));
    EXPECT_EQ(g_prepared, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2}))
        << "a type without depths is still prepared";
}

// Ties across types keep type order, then index order, among depths in any order.
TEST(ObjectDisplay, EqualDepthsAcrossTypesDrawTypeByTypeIndexByIndex) {
    Reset({1.0f, 3.0f, 1.0f, 3.0f, 7.5f, 0.5f, 3.0f});
    const ObjectType table[] = {{Count, Depth, Draw, nullptr}, {Three, OtherDepth, DrawOther, nullptr}, {}};
    ObjectDisplay(table);
    // Depth 3 shows the tie rule: 1, 3 and 6 of the first type, then 100 of the second.
    EXPECT_EQ(g_drawn, (std::vector<int>{4, 1, 3, 6, 100, 0, 2, 102, 5, 101}));
}

TEST(ObjectDisplay, TheLimits) {
    Reset(std::vector<float>(256, 1.0f));
    const ObjectType one[] = {{Count, Depth, Draw, nullptr}, {}};
    ObjectDisplay(one);
    EXPECT_EQ(g_drawn.size(), 256u);
    g_depths.push_back(3.0f);
    EXPECT_FATAL(ObjectDisplay(one), "ObjectDisplay\\(\\): too many visible objects - increase MAX_OBJECTS");
    // Without depths nothing is collected for drawing, so only the number of types can be fatal
    // here. Emptying entry 16 then ends the table after 16 types, which is accepted.
    std::vector<ObjectType> many(17, ObjectType{Three, nullptr, DrawOther, nullptr});
    many.push_back({});
    EXPECT_FATAL(ObjectDisplay(many.data()), "too many object types - increase MAX_OBJECT_TYPES");
    many[16] = {};
    ObjectDisplay(many.data());
}

} // namespace
