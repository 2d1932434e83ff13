#include "input/joystick.h"

#include <gtest/gtest.h>

TEST(Joystick, ThresholdsAreTheMiddleHalfOfTheRange) {
    Tjoy j;
    j.Calibrate();
    EXPECT_EQ(j.XLow, 16384);
    EXPECT_EQ(j.XHigh, 49150);
    EXPECT_EQ(j.YLow, 16384);
    EXPECT_EQ(j.YHigh, 49150);
}

TEST(Joystick, BitsFollowButtonsAndPosition) {
    Tjoy j;
    j.Calibrate();
    j.Update(0, 65535, 0x0005);  // left and down, buttons 1 and 3
    EXPECT_TRUE(j.Button(1));
    EXPECT_FALSE(j.Button(2));
    EXPECT_TRUE(j.Button(3));
    EXPECT_TRUE(j.Direction(4));
    EXPECT_TRUE(j.Direction(2));
    EXPECT_FALSE(j.Direction(6));
    EXPECT_FALSE(j.Direction(8));
    EXPECT_EQ(j.Directions, (1 << 3) | (1 << 1));
    j.Update(49151, 16383, 0);  // just past both thresholds: right and up
    EXPECT_EQ(j.Directions, (1 << 5) | (1 << 7));
    EXPECT_TRUE(j.Direction(8));  // bit 7
    j.Update(49150, 16384, 0);    // on the thresholds: the dead zone
    EXPECT_EQ(j.Directions, 0);
}

TEST(Joystick, WithoutAControllerEverythingAnswersFalse) {
    Tjoy j;  // tests run without a controller
    EXPECT_TRUE(j.Absent);
    EXPECT_FALSE(j.Present);
    EXPECT_EQ(j.XLow, 0);
    for (uint8_t n = 1; n <= 9; ++n) {
        EXPECT_FALSE(j.Button(n));
        EXPECT_FALSE(j.Direction(n));
    }
}
