// Feeds arbitrary bytes to the progress-file reader. Besides never crashing, reading out of bounds or
// leaking, the reader must be exact: whatever it accepts, the writer gives back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/io/ObjectStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const eng::nrbf::ReadResult result = eng::nrbf::read(input);
    if (result.record.has_value() == !result.error.empty()) std::abort();  // exactly one of the two
    if (result.record) {
        const std::vector<std::uint8_t> again = eng::nrbf::write(*result.record);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    }
    return 0;
}
