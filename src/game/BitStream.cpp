/*
 * Packs values of 1 to 8 bits into a byte buffer and takes them out again in the same order. Open
 * sets the buffer and direction, and each write or read then moves one shared position, a byte
 * count plus 0 to 7 bits. Fits checks a request before anything moves, so a refused one leaves the
 * position alone. Writing only ORs bits in and relies on the zero fill done by Open.
 */
#include "game/BitStream.h"

#include "game/GameTables.h"

#include <cstring>

namespace {
// The n (1..8) low bits.
std::uint8_t LowMask(int n)
{
    return BitMasks[static_cast<std::size_t>(8 - n)];
}
} // namespace

bool BitStream::Open(std::int32_t mode, std::uint8_t* buffer, std::uint32_t length)
{
    if ((mode != Writing && mode != Reading) || !buffer)
        return false;
    m_mode = mode;
    m_buffer = buffer;
    m_length = length;
    m_byteCount = 0;
    m_bitPosition = 0;
    if (mode == Writing && length > 0)
        std::memset(buffer, 0, length);
    return true;
}

void BitStream::Close()
{
    m_mode = Closed;
    m_buffer = nullptr;
    m_length = 0;
    m_byteCount = 0;
    m_bitPosition = 0;
}

bool BitStream::Fits(int n) const
{
    if (n < 1 || n > 8 || !m_buffer || m_byteCount >= m_length)
        return false;
    // Position 6 with 5 bits needs a second byte; position 3 with 5 bits ends exactly at 8 and
    // does not.
    if (m_bitPosition + n > 8 && m_byteCount + 1 >= m_length)
        return false;
    return true;
}

void BitStream::WriteBits(std::uint8_t value, int n)
{
    if (m_mode != Writing || !Fits(n))
        return;
    value = static_cast<std::uint8_t>(value & LowMask(n));
    int free = 8 - m_bitPosition;
    if (n <= free) {
        m_buffer[m_byteCount] = static_cast<std::uint8_t>(m_buffer[m_byteCount] | (value << (free - n)));
        m_bitPosition = static_cast<std::uint16_t>(m_bitPosition + n);
        if (m_bitPosition == 8) {
            m_bitPosition = 0;
            ++m_byteCount;
        }
    } else {
        // At position 6 with 5 bits, free is 2 and rest is 3: the two high bits end this byte, and
        // the three low bits start the next.
        int rest = n - free;
        m_buffer[m_byteCount] = static_cast<std::uint8_t>(m_buffer[m_byteCount] | (value >> rest));
        ++m_byteCount;
        m_buffer[m_byteCount] = static_cast<std::uint8_t>(m_buffer[m_byteCount] | ((value << (8 - rest)) & 0xFF));
        m_bitPosition = static_cast<std::uint16_t>(rest);
    }
}

std::uint8_t BitStream::ReadBits(int n)
{
    if (m_mode != Reading || !Fits(n))
        return 0;
    int free = 8 - m_bitPosition;
    std::uint8_t value;
    if (n <= free) {
        value = static_cast<std::uint8_t>((m_buffer[m_byteCount] >> (free - n)) & LowMask(n));
        m_bitPosition = static_cast<std::uint16_t>(m_bitPosition + n);
        if (m_bitPosition == 8) {
            m_bitPosition = 0;
            ++m_byteCount;
        }
    } else {
        int rest = n - free;
        value = static_cast<std::uint8_t>((m_buffer[m_byteCount] & LowMask(free)) << rest);
        ++m_byteCount;
        value = static_cast<std::uint8_t>(value | (m_buffer[m_byteCount] >> (8 - rest)));
        m_bitPosition = static_cast<std::uint16_t>(rest);
    }
    return value;
}
