/*
 * Walks a cursor over bytes that the caller owns and must keep in place while the reader is in
 * use. The number readers assemble their values in Le or Be, which fetch through Bytes, so the
 * bounds checks sit in Bytes and Skip alone. A failed step moves the cursor to the end and Ok
 * stays false from then on, so a caller can read a whole record and test Ok once afterwards.
 */
#pragma once
// Reads a file image field by field: little-endian, no padding (big-endian on
// request). Reading past the end yields zeros and clears Ok(), so a short file
// never reads outside its bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit ByteReader(const std::vector<std::uint8_t>& bytes)
        : m_data(bytes.data()), m_size(bytes.size())
    {
    }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Le(1)); }
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Le(2)); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Le(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64() { return Le(8); }
    float F32() { std::uint32_t u = U32(); float f; std::memcpy(&f, &u, 4); return f; }
    double F64() { std::uint64_t u = U64(); double d; std::memcpy(&d, &u, 8); return d; }
    std::uint16_t U16BE() { return static_cast<std::uint16_t>(Be(2)); }
    std::uint32_t U32BE() { return static_cast<std::uint32_t>(Be(4)); }
    std::int32_t I32BE() { return static_cast<std::int32_t>(U32BE()); }
    bool Bytes(void* out, std::size_t n)
    {
        // Comparing n with what is left, instead of adding it to the position, cannot wrap round
        // for a huge n. With 2 bytes left, a 4-byte read takes neither of them.
        if (n > Remaining()) {
            std::memset(out, 0, n);
            m_pos = m_size;
            m_ok = false;
            return false;
        }
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    // A fixed-size character field, cut at its first zero byte.
    std::string FixedText(std::size_t size)
    {
        std::string s(size, '\0');
        Bytes(s.data(), size);
        // c_str ends in a zero even when the field has none, so a full field keeps all its
        // characters. The cursor has passed the whole field either way.
        s.resize(std::strlen(s.c_str()));
        return s;
    }
    void Skip(std::size_t n)
    {
        if (n > Remaining()) {
            m_pos = m_size;
            m_ok = false;
        } else {
            m_pos += n;
        }
    }

    bool Ok() const { return m_ok; }
    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_size - m_pos; }
    const std::uint8_t* Current() const { return m_data + m_pos; }

private:
    std::uint64_t Le(int n)
    {
        std::uint8_t b[8] = {};
        Bytes(b, static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        // Starts at the last byte, the most significant: 34 12 gives 0x12, then 0x1234.
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | b[i];
        return v;
    }
    std::uint64_t Be(int n)
    {
        std::uint8_t b[8] = {};
        Bytes(b, static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | b[i];
        return v;
    }
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};
