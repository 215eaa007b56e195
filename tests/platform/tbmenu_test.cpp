#include "platform/tbmenu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_calls;

class MenuEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        SetMenuEnvironment(0, {[] { g_calls += "front-end up;"; }, [] { g_calls += "front-end down;"; }});
        SetMenuEnvironment(1, {[] { g_calls += "view up;"; }, nullptr});
    }
    void TearDown() override {
        TB_Uninit();
        SetMenuEnvironment(0, {});
        SetMenuEnvironment(1, {});
    }
};

// The 3D view takes the menus over from the front end and hands them back.
TEST_F(MenuEnvironmentTest, EachEnvironmentIsSetUpAndTornDownByItsOwnCalls) {
    TB_Init(0);
    EXPECT_EQ(CurrentMenuEnvironment(), 0);
    TB_Uninit();
    TB_Init(1);
    EXPECT_EQ(CurrentMenuEnvironment(), 1);
    TB_Uninit();
    TB_Uninit(); // nothing is current any more
    EXPECT_EQ(CurrentMenuEnvironment(), -1);
    EXPECT_EQ(g_calls, "front-end up;front-end down;view up;");
}

TEST_F(MenuEnvironmentTest, AnEnvironmentOutsideTheTableEndsTheRun) {
    EXPECT_EXIT(TB_Init(2), ::testing::ExitedWithCode(1), "TB_Init\\(\\): no environment 2");
    EXPECT_EXIT(SetMenuEnvironment(-1, {}), ::testing::ExitedWithCode(1),
                "SetMenuEnvironment\\(\\): no environment -1");
}

} // namespace
