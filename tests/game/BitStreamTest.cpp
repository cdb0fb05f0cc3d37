/*
 * Checks that values of one to eight bits survive being packed into a byte buffer and unpacked
 * again. Bits fill a byte from its most significant end, and a value may straddle two bytes. Tests
 * write through one stream, inspect the raw bytes, and in the round trips open a second stream
 * over the bytes written. A call with the wrong mode, a bad width or too little room is refused
 * whole, and a refused read returns 0.
 */
#include "game/BitStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BitStreamTest, WholeBytesWriteAndReadBack)
{
    std::uint8_t buffer[8];
    BitStream out;
    ASSERT_TRUE(out.Open(BitStream::Writing, buffer, sizeof buffer));
    for (std::uint8_t b : {0x12, 0x93, 0xFF})
        out.WriteBits(b, 8);
    EXPECT_EQ(buffer[0], 0x12);
    EXPECT_EQ(buffer[1], 0x93);
    EXPECT_EQ(buffer[2], 0xFF);
    // The array starts uninitialised, so this zero comes from Open, which clears the buffer when
    // writing.
    EXPECT_EQ(buffer[3], 0x00);
    EXPECT_EQ(out.GetUsedBytes(), 3u);
    BitStream in;
    ASSERT_TRUE(in.Open(BitStream::Reading, buffer, 3));
    EXPECT_EQ(in.ReadBits(8), 0x12);
    EXPECT_EQ(in.ReadBits(8), 0x93);
    EXPECT_EQ(in.ReadBits(8), 0xFF);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.ReadBits(8), 0); // nothing left
}

TEST(BitStreamTest, ThreeBitWritesCrossBytes)
{
    std::uint8_t buffer[4];
    BitStream out;
    ASSERT_TRUE(out.Open(BitStream::Writing, buffer, sizeof buffer));
    for (std::uint8_t v = 1; v <= 5; ++v)
        out.WriteBits(v, 3);
    // The values 001 010 011 100 101 join into 00101001 1100101, and a zero pads the last bit:
    // 0x29, 0xCA.
    EXPECT_EQ(buffer[0], 0x29);
    EXPECT_EQ(buffer[1], 0xCA);
    EXPECT_EQ(out.GetBitPosition(), 7);
    // Fifteen bits make one full byte plus seven bits; GetUsedBytes also counts the partly filled
    // byte.
    EXPECT_EQ(out.GetByteCount(), 1u);
    EXPECT_EQ(out.GetUsedBytes(), 2u);
    BitStream in;
    ASSERT_TRUE(in.Open(BitStream::Reading, buffer, 2));
    for (std::uint8_t v = 1; v <= 5; ++v)
        EXPECT_EQ(in.ReadBits(3), v);
}

TEST(BitStreamTest, MixedWidthsRoundTrip)
{
    const std::vector<std::pair<std::uint8_t, int>> items = {
        {1, 1}, {0x55, 7}, {3, 2}, {0xAB, 8}, {0, 5}, {0x1F, 5}, {6, 3}, {0x80, 8}};
    std::uint8_t buffer[16];
    BitStream out;
    ASSERT_TRUE(out.Open(BitStream::Writing, buffer, sizeof buffer));
    for (auto [v, n] : items)
        out.WriteBits(v, n);
    BitStream in;
    ASSERT_TRUE(in.Open(BitStream::Reading, buffer, out.GetUsedBytes()));
    for (auto [v, n] : items)
        EXPECT_EQ(in.ReadBits(n), v) << n;
}

TEST(BitStreamTest, ValueIsMaskedToItsWidth)
{
    std::uint8_t buffer[1];
    BitStream out;
    ASSERT_TRUE(out.Open(BitStream::Writing, buffer, 1));
    out.WriteBits(0xFF, 3);
    EXPECT_EQ(buffer[0], 0xE0);
}

TEST(BitStreamTest, OpenRulesAndZeroFill)
{
    std::uint8_t buffer[3] = {9, 9, 9};
    BitStream s;
    EXPECT_FALSE(s.Open(BitStream::Closed, buffer, 3));
    EXPECT_FALSE(s.Open(BitStream::Writing, nullptr, 3));
    EXPECT_FALSE(s.Open(7, buffer, 3));
    ASSERT_TRUE(s.Open(BitStream::Reading, buffer, 3));
    EXPECT_EQ(buffer[0], 9); // reading keeps the bytes
    s.WriteBits(1, 8);        // not in write mode
    EXPECT_EQ(buffer[0], 9);
    ASSERT_TRUE(s.Open(BitStream::Writing, buffer, 3));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(s.ReadBits(8), 0); // not in read mode
}

TEST(BitStreamTest, WritesBeyondTheBufferAreDropped)
{
    std::uint8_t buffer[3] = {};
    BitStream out;
    // The stream is told of two bytes out of three, which leaves buffer[2] as a guard against
    // overruns.
    ASSERT_TRUE(out.Open(BitStream::Writing, buffer, 2));
    out.WriteBits(0xAA, 8);
    out.WriteBits(0x3F, 6);
    out.WriteBits(0x7, 3); // would spill into byte 2: dropped whole
    EXPECT_EQ(buffer[1], 0xFC);
    EXPECT_EQ(out.GetBitPosition(), 6);
    out.WriteBits(0x3, 2); // fits exactly
    EXPECT_EQ(buffer[1], 0xFF);
    out.WriteBits(0xFF, 8);
    EXPECT_EQ(buffer[2], 0); // never touched
    EXPECT_EQ(out.GetUsedBytes(), 2u);
}

TEST(BitStreamTest, ReadThatWouldRunPastTheEndGivesZeroAndConsumesNothing)
{
    std::uint8_t buffer[1] = {0xF0};
    BitStream in;
    ASSERT_TRUE(in.Open(BitStream::Reading, buffer, 1));
    // 0xF0 is 11110000, so its first six bits are 111100, or 0x3C.
    EXPECT_EQ(in.ReadBits(6), 0x3C);
    EXPECT_EQ(in.ReadBits(3), 0); // only 2 bits remain
    // The refused read did not move the position, so the last two bits can still be read.
    EXPECT_EQ(in.ReadBits(2), 0);
    EXPECT_TRUE(in.AtEnd());
}

TEST(BitStreamTest, BadWidthsAreIgnored)
{
    std::uint8_t buffer[2];
    BitStream out;
    ASSERT_TRUE(out.Open(BitStream::Writing, buffer, 2));
    out.WriteBits(1, 0);
    out.WriteBits(1, 9);
    EXPECT_EQ(out.GetUsedBytes(), 0u);
}

} // namespace
