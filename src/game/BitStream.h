#pragma once
// A bit-level view of a caller's buffer, written and read most significant
// bit first. The stream never owns the buffer.
#include <cstdint>

class BitStream {
public:
    enum Mode : std::int32_t { Writing = 0, Reading = 1, Closed = 2 };

    BitStream() = default;

    // Refuses the closed mode and a null buffer. Writing zero-fills the buffer.
    bool Open(std::int32_t mode, std::uint8_t* buffer, std::uint32_t length);
    void Close();

    // Stores the n (1..8) low bits of value; a write that would touch a byte
    // outside the buffer is dropped whole.
    void WriteBits(std::uint8_t value, int n);
    // The next n (1..8) bits, or 0 when fewer remain (nothing is consumed then).
    std::uint8_t ReadBits(int n);

    std::int32_t GetMode() const { return m_mode; }
    std::uint32_t GetLength() const { return m_length; }
    std::uint32_t GetByteCount() const { return m_byteCount; }
    std::uint16_t GetBitPosition() const { return m_bitPosition; }
    // Whole bytes done plus a pending partial byte.
    std::uint32_t GetUsedBytes() const { return m_byteCount + (m_bitPosition ? 1u : 0u); }
    // No bit of the buffer is left to read or write.
    bool AtEnd() const { return m_byteCount >= m_length; }

private:
    bool Fits(int n) const;

    std::int32_t m_mode = Closed;
    std::uint8_t* m_buffer = nullptr;
    std::uint32_t m_length = 0;
    std::uint32_t m_byteCount = 0;
    std::uint16_t m_bitPosition = 0;
};
