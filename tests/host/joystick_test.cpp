// The host's joysticks: sixteen slots over SDL's joysticks, virtual ones here.
#include <gtest/gtest.h>

#include "host/hostcontrol.h"
#include "host/mmsystem.h"

namespace {

// An empty slot and a slot out of range differ only in the position call: slot 0 is unplugged,
// slot 16 is a bad parameter. Asking for capabilities gives a bad parameter for both. The last
// check shows that a wrong structure size is reported before the empty slot is.
TEST(HostJoystick, SixteenSlotsWithUnpluggedOnesAnsweringAsTheSystemDoes) {
    EXPECT_EQ(joyGetNumDevs(), 16u);
    JOYCAPSA caps;
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    EXPECT_EQ(joyGetDevCapsA(0, &caps, sizeof caps), JOYERR_PARMS);
    EXPECT_EQ(joyGetPosEx(0, &info), JOYERR_UNPLUGGED);
    EXPECT_EQ(joyGetPosEx(16, &info), JOYERR_PARMS);
    EXPECT_EQ(joyGetDevCapsA(16, &caps, sizeof caps), JOYERR_PARMS);
    EXPECT_EQ(joyGetDevCapsA(0, &caps, 4), MMSYSERR_INVALPARAM);
}

TEST(HostJoystick, APluggedJoystickReadsItsAxesAndButtons) {
    const int handle = HostPlugJoystick(4);
    if (handle < 0) GTEST_SKIP() << "SDL offers no joysticks here";
    JOYCAPSA caps;
    ASSERT_EQ(joyGetDevCapsA(0, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wYmax, 65535u);
    EXPECT_EQ(caps.wNumButtons, 4u);
    // SDL's signed axes move up by 32768, so -32768 reads 0 and 32767 reads 65535. 0xA sets bits 1
    // and 3, the second and fourth buttons.
    HostMoveJoystick(handle, -32768, 32767, 0xA);
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    ASSERT_EQ(joyGetPosEx(0, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwYpos, 65535u);
    EXPECT_EQ(info.dwButtons, 0xAu);
    // A second one takes the next slot; the first going leaves its slot empty.
    const int second = HostPlugJoystick(2);
    EXPECT_EQ(joyGetDevCapsA(1, &caps, sizeof caps), JOYERR_NOERROR);
    HostUnplugJoystick(handle);
    EXPECT_EQ(joyGetPosEx(0, &info), JOYERR_UNPLUGGED);
    // The second joystick stays in slot 1; it does not move down into the slot just emptied.
    EXPECT_EQ(joyGetPosEx(1, &info), JOYERR_NOERROR);
    HostUnplugJoystick(second);
    EXPECT_EQ(joyGetPosEx(1, &info), JOYERR_UNPLUGGED);
}

} // namespace
