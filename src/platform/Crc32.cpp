/*
 * Computes the CRC-32 of a buffer with zlib.
 */
#include "platform/Crc32.h"

#include <zlib.h>

std::uint32_t Crc32::Of(const void* data, std::size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = static_cast<const Bytef*>(data);
    while (size > 0) {
        // uInt can be narrower than size_t, so a 3 GiB buffer goes in as three pieces of 1 GiB.
        uInt chunk = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
        crc = crc32(crc, p, chunk);
        p += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}
