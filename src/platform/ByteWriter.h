/*
 * Appends each field to the end of one growing byte vector, so the order of the calls is the
 * layout of the image. Multi-byte numbers are reduced to their unsigned bits and split up in Le or
 * Be, while text and raw blocks are copied in as they are. No length is recorded for text or
 * blocks, so whoever reads the image has to know it.
 */
#pragma once
// Builds a file image field by field: little-endian, no padding
// (big-endian on request, for the sprite and picture headers).
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class ByteWriter {
public:
    void U8(std::uint8_t v) { m_bytes.push_back(v); }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void U16(std::uint16_t v) { Le(v, 2); }
    void I16(std::int16_t v) { Le(static_cast<std::uint16_t>(v), 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
    void U64(std::uint64_t v) { Le(v, 8); }
    void F32(float v) { std::uint32_t u; std::memcpy(&u, &v, 4); U32(u); }
    void F64(double v) { std::uint64_t u; std::memcpy(&u, &v, 8); U64(u); }
    void U16BE(std::uint16_t v) { Be(v, 2); }
    void U32BE(std::uint32_t v) { Be(v, 4); }
    void I32BE(std::int32_t v) { Be(static_cast<std::uint32_t>(v), 4); }
    void Bytes(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + n);
    }
    void Text(std::string_view s) { Bytes(s.data(), s.size()); }
    // A fixed-size character field: the text, cut to fit, padded with zeros.
    void FixedText(std::string_view s, std::size_t size)
    {
        std::size_t n = s.size() < size ? s.size() : size;
        Bytes(s.data(), n);
        // Text that fills the field leaves no zero after it; "AB" in a field of 4 becomes 41 42 00
        // 00.
        m_bytes.insert(m_bytes.end(), size - n, 0);
    }
    void Zeros(std::size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }

    const std::vector<std::uint8_t>& Data() const { return m_bytes; }
    std::vector<std::uint8_t>& Data() { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    void Le(std::uint64_t v, int n)
    {
        // Only the low n bytes are written: 0x1234 with n = 2 gives 34, then 12.
        for (int i = 0; i < n; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Be(std::uint64_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> m_bytes;
};
