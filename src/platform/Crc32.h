#pragma once
// The standard CRC-32 (reflected 0xEDB88320, initial all ones, final complement).
#include <cstddef>
#include <cstdint>

class Crc32 {
public:
    static std::uint32_t Of(const void* data, std::size_t size);
};
