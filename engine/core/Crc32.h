#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

/// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320), used to check stored files.
std::uint32_t crc32(std::string_view bytes);

}  // namespace eng
