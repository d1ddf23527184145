// Feeds arbitrary bytes to the settings-file reader. Whatever it accepts must be exactly the text the
// writer makes of the values read, so a file that loads is a file this game wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::SettingsStore::Values values;
    const auto refused = eng::SettingsStore::parse(text, values);
    if (refused && refused->empty()) std::abort();  // a refusal always says why
    if (!refused && eng::SettingsStore::format(values) != text) std::abort();
    return 0;
}
