/*
 * Checks facing, distance and clamping as plain functions without a world, chiefly at ties, sign
 * changes and the ends of the 32-bit range.
 */
#include "monsters/geometry.h"

#include <gtest/gtest.h>

#include <limits>

// Facings are 0 down, 1 right, 2 up and 3 left. A tie such as (-4, 4) goes sideways, and no move
// at all faces right.
TEST(MonsterGeometry, DirOfFacesSidewaysUnlessTheMoveIsMoreVertical) {
    struct Case {
        int32_t dx, dy, dir;
    } cases[] = {
        {3, -3, 1}, {0, 0, 1}, {-1, 5, 0}, {-1, -5, 2}, {-4, 4, 3}, {0, 1, 0}, {0, -1, 2}, {-1, 0, 3}, {5, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(DirOf(c.dx, c.dy), c.dir) << c.dx << ", " << c.dy;
}

TEST(MonsterGeometry, DistanceIsTheIntegerSquareRootRoundedDown) {
    EXPECT_EQ(Distance(0, 0, 3, 4), 5);
    EXPECT_EQ(Distance(0, 0, 99, 0), 99);
    EXPECT_EQ(Distance(10, 10, 11, 11), 1);      // √2
    EXPECT_EQ(Distance(0, 0, 70, 70), 98);       // √9800 = 98.99
    EXPECT_EQ(Distance(-5, -5, -5, -5), 0);
    // Each square fits in 32 signed bits, but their sum does not.
    EXPECT_EQ(Distance(0, 0, 46340, 46340), 65534);
    const int32_t big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(Distance(small, small, big, big), std::numeric_limits<int32_t>::max()) << "far beyond a level";
}

TEST(MonsterGeometry, ClampHoldsToTheLimitOnBothSides) {
    EXPECT_EQ(ClampTo(12, 3), 3);
    EXPECT_EQ(ClampTo(-12, 3), -3);
    EXPECT_EQ(ClampTo(2, 3), 2);
    EXPECT_EQ(ClampTo(0, 0), 0);
}
