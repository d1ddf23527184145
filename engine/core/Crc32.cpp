/*
 * Computes the checksum one byte at a time through a 256-entry table built on the first call.
 */
#include "engine/core/Crc32.h"

#include <array>

namespace eng {

std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    // Undoes the starting value for empty input, whose checksum is therefore 0.
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace eng
