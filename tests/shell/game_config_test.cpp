/*
 * Parses small texts with ParseGameConfig and checks the globals it fills, StartX, StartY and
 * StartLevel, or the IoError it throws for a malformed text.
 */
#include "platform/io_error.h"
#include "shell/globals.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

TEST(GameConfig, IntegerLinesAndTheStartLevel) {
    struct Case {
        const char* text;
        int32_t x, y;
        const char* level;
    };
    const Case cases[] = {
        {"  120\n-40 and the rest\nTown\nanything at all\n", 120, -40, "Town"},
        {"\t7\r\n+8\r\nfield two\r\n", 7, 8, "field two"},
        // Every 32-bit value is a position, however many digits it takes.
        {"2147483647\n-2147483648\nx\n", 2147483647, -2147483647 - 1, "x"},
        {"0000000000120\n0\nx\n", 120, 0, "x"},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a coordinate left unset shows up.
        StartX = StartY = -1;
        ParseGameConfig(c.text);
        EXPECT_EQ(StartX, c.x) << c.text;
        EXPECT_EQ(StartY, c.y) << c.text;
        EXPECT_EQ(StartLevel, c.level) << c.text;
    }
    // Both out-of-range numbers are one past a 32-bit limit; the text of two lines lacks the
    // level.
    for (const char* bad : {"abc\n1\nx\n", "2147483648\n0\nx\n", "1\n-2147483649\nx\n", "1\n2\n", "-\n1\nx\n"})
        EXPECT_THROW(ParseGameConfig(bad), IoError) << bad;
    StartX = StartY = 0;
    StartLevel.clear();
}
