/*
 * Checks that a tmemfile reads forward through a byte vector, can be repositioned, and throws
 * IoError instead of reading outside the block.
 */
#include "archive/memfile.h"
#include "platform/io_error.h"

#include <gtest/gtest.h>

TEST(MemFile, ReadsSeeksAndStopsAtTheBlockEnd) {
    const std::vector<uint8_t> block{1, 2, 3, 4, 5};
    tmemfile m(block);
    uint8_t buf[5] = {};
    m.MemRead(buf, 2);
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[1], 2);
    EXPECT_EQ(m.Position, 2);
    EXPECT_FALSE(m.MemEof());

    // A refused read must not move Position, or the next read of 3 would miss the end.
    EXPECT_THROW(m.MemRead(buf, 4), IoError); // only 3 bytes left
    EXPECT_EQ(m.Position, 2);
    m.MemRead(buf, 3);
    EXPECT_EQ(buf[2], 5);
    EXPECT_TRUE(m.MemEof());
    m.MemRead(buf, 0);

    m.MemSeek(4);
    m.MemRead(buf, 1);
    EXPECT_EQ(buf[0], 5);
    // The seek itself accepts -1; the read from there throws.
    m.MemSeek(-1);
    EXPECT_THROW(m.MemRead(buf, 1), IoError);
    m.MemSeek(0);
    EXPECT_THROW(m.MemRead(buf, -1), IoError);
}
