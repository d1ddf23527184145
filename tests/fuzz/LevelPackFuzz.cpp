// Feeds arbitrary text to the level-pack reader. A pack it reads without a fault must pass validation
// and come back unchanged through the writer; faults are listed in level order and name a level the
// text has (or 0, the pack as a whole).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenes/levelpack/LevelPack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const levelpack::Pack pack = levelpack::parse(text);
    int previous = 0;
    for (const levelpack::Fault& fault : pack.faults) {
        if (fault.level < previous || fault.message.empty() || levelpack::describe(fault).empty()) std::abort();
        previous = fault.level;
    }
    if (pack.faults.empty()) {
        if (!levelpack::validate(pack.levels).empty()) std::abort();
        const levelpack::Pack again = levelpack::parse(levelpack::format(pack.levels));
        if (!again.faults.empty() || again.levels != pack.levels) std::abort();
    }
    return 0;
}
